/*
 * Shows help topics by number as pages of a help file in the program directory. showTopic first
 * checks that the file exists, then makes one HelpWindow on first need and keeps it in m_window
 * for every later topic. A file the window cannot read, or a topic with no page in it, is reported
 * in a message and nothing is shown.
 */
#include "ProgramHelp.h"
#include "HelpWindow.h"
#include "core/helptopics.h"
#include "gui/dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace torval::help {

ProgramHelp::ProgramHelp(const QString &programDir) : m_programDir(programDir)
{}

ProgramHelp::~ProgramHelp()
{
    // m_window is a QPointer, so it reads null here when the window was already destroyed
    // elsewhere, and deleting null does nothing.
    delete m_window;
}

HelpWindow *ProgramHelp::window() const
{
    return m_window;
}

QString ProgramHelp::helpFilePath() const
{
    return QDir(m_programDir).filePath(helpFileName());
}

void ProgramHelp::showTopic(int topic)
{
    const QString file = helpFilePath();
    if (!QFileInfo(file).isFile()) {
        gui::dialogs().showMessage(QStringLiteral("Die Hilfedatei ") + QDir::toNativeSeparators(file)
                                   + QStringLiteral(" wurde nicht gefunden. Bitte installieren Sie das Programm "
                                                    "erneut, wenn Sie die Hilfe benötigen."));
        return;
    }
    // The window is made once. One that fails isValid is deleted and not kept, so the next topic
    // tries again.
    if (!m_window) {
        auto *w = new HelpWindow(file);
        if (!w->isValid()) {
            delete w;
            gui::dialogs().showMessage(QStringLiteral("Die Hilfedatei ") + QDir::toNativeSeparators(file)
                                       + QStringLiteral(" kann nicht gelesen werden."));
            return;
        }
        m_window = w;
    }
    const HelpTopic *t = helpTopic(topic);
    const QUrl url = t ? QUrl(helpPageUrl(*t)) : QUrl();
    if (!t || !m_window->hasPage(url)) {
        gui::dialogs().showMessage(QStringLiteral("Das Hilfethema ") + QString::number(topic)
                                   + QStringLiteral(" ist in der Hilfedatei nicht enthalten."));
        return;
    }
    m_window->showPage(url);
}

} // namespace torval::help
