#pragma once

#include "gui/help.h"

#include <QPointer>
#include <QString>

namespace torval::help {

class HelpWindow;

// The program's help: topic numbers shown as pages of the help file beside
// the program, in one help window for the whole run. A missing help file
// or topic is reported in a message, and the program goes on.
class ProgramHelp final : public gui::Help
{
public:
    explicit ProgramHelp(const QString &programDir);
    ~ProgramHelp() override;
    ProgramHelp(const ProgramHelp &) = delete;
    ProgramHelp &operator=(const ProgramHelp &) = delete;

    void showTopic(int topic) override;

    QString helpFilePath() const;
    // The window once a topic was shown; null before.
    HelpWindow *window() const;

private:
    QString m_programDir;
    QPointer<HelpWindow> m_window;
};

} // namespace torval::help
