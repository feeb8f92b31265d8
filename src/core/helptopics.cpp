/*
 * Holds the fixed table of help pages and builds the qthelp addresses through which the help
 * viewer opens them. helpTopic searches the table that helpTopics returns, and helpPageUrl joins
 * the namespace, the folder and a topic's file into one address.
 */
#include "helptopics.h"

namespace torval {

const QList<HelpTopic> &helpTopics()
{
    // A function-local static, built once on the first call, so the pointers that helpTopic
    // returns into it stay valid for the rest of the run.
    static const QList<HelpTopic> topics = {
        {9999, u"uebersicht.html", u"Übersicht"},
        {3, u"benutzer.html", u"Benutzer und Benutzerauswahl"},
        {5, u"einzelanalysen.html", u"Einzelanalysen"},
        {6, u"bestenlisten.html", u"Bestenlisten"},
        {7, u"naehrstoffdetails.html", u"Nährstoffdetails"},
        {8, u"energiebedarf.html", u"Energiebedarfsrechner"},
        {9, u"tagesanalysen.html", u"Tagesanalysen"},
        {10, u"mengen.html", u"Alternative Mengenangaben"},
        {11, u"rezepte.html", u"Rezeptebibliothek"},
        {12, u"artikel.html", u"Artikeldatenbank"},
        {13, u"links.html", u"Infos und Links"},
        {0, u"datenquellen.html", u"Datenquellen und Lizenzen"},
    };
    return topics;
}

const HelpTopic *helpTopic(int number)
{
    // Number 0 marks the page reached only through the contents, so a request for 0 gets no page
    // even though that entry exists.
    if (number == 0)
        return nullptr;
    for (const HelpTopic &t : helpTopics())
        if (t.number == number)
            return &t;
    return nullptr;
}

QString helpNamespace()
{
    return QStringLiteral("de.torval.ernaehrungsberater");
}

QString helpFolder()
{
    return QStringLiteral("hilfe");
}

QString helpPageUrl(const HelpTopic &topic)
{
    return QStringLiteral("qthelp://") + helpNamespace() + u'/' + helpFolder() + u'/' + QString::fromUtf16(topic.file);
}

QString helpFileName()
{
    return QStringLiteral("ERNAEHRUNG.qch");
}

} // namespace torval
