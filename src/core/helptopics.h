#pragma once

#include <QList>
#include <QString>

namespace torval {

// The pages of the program's help and the topic numbers by which the help
// buttons ask for them. The help file holds one HTML page per topic, in the
// folder of the help's namespace.
struct HelpTopic
{
    int number;            // 0: a page reached only through the contents
    const char16_t *file;  // the page's file in the help
    const char16_t *title; // its title in the contents
};

// Every page, in the order of the contents.
const QList<HelpTopic> &helpTopics();

// The page of a topic number; null for a number no help button asks for.
const HelpTopic *helpTopic(int number);

// Where the help pages live in the help file: "qthelp://" + namespace +
// "/" + folder + "/" + file.
QString helpNamespace();
QString helpFolder();
QString helpPageUrl(const HelpTopic &topic);

// The help file beside the program.
QString helpFileName();

} // namespace torval
