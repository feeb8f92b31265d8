// TORVAL Ernährungsberater: program entry.
#include "ZudorMainFrm.h"
#include "animatFrm.h"
#include "core/error.h"
#include "gui/dialogs.h"
#include "help/ProgramHelp.h"
#include "store/installation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TORVAL Ernährungsberater"));
    QApplication::setApplicationDisplayName(QStringLiteral("TORVAL Ernährungsberater"));
    QApplication::setDesktopFileName(QStringLiteral("de.torval.ernaehrungsberater"));

    // Standard dialogs and buttons in German, and the help window's search
    // and index.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);
    QTranslator qtHelpGerman;
    if (qtHelpGerman.load(QLocale(QLocale::German), QStringLiteral("qt_help"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtHelpGerman);

    torval::gui::WidgetDialogs boxes;
    torval::gui::setDialogs(&boxes);
    // Beside the program in its build folder; installed, in the user's own
    // folder, built from the installed data on the first start and after
    // an update.
    const torval::store::Installation installation =
        torval::store::locateInstallation(QApplication::applicationDirPath());
    torval::help::ProgramHelp programHelp(installation.helpDir);
    torval::gui::setHelp(&programHelp);

    torval::app::TAnimatForm splash;
    splash.start();
    try {
        torval::store::refreshUserData(installation);
    } catch (const torval::Error &e) {
        splash.stop();
        boxes.showError(QStringLiteral("Ihre Daten konnten nicht eingerichtet werden: ") + e.message());
        splash.start();
    }
    torval::app::LaunchOptions options;
    options.programDir = installation.programDir;
    // One argument: a document for the report editor.
    if (const QStringList args = QApplication::arguments(); args.size() > 1)
        options.documentPath = args.at(1);
    options.welcome = true;
    torval::app::TZudorMainForm mainForm(options, &splash);
    boxes.setParent(&mainForm);
    splash.stop();
    mainForm.show();
    // For start-up measurements: say so and leave as soon as the window is
    // up and idle.
    if (qEnvironmentVariableIsSet("TORVAL_EXIT_WHEN_IDLE"))
        QTimer::singleShot(0, &mainForm, [] {
            std::fputs("idle\n", stdout);
            std::fflush(stdout);
            QApplication::exit(0);
        });
    const int rc = QApplication::exec();
    mainForm.shutDown();
    torval::gui::setHelp(nullptr);
    return rc;
}
