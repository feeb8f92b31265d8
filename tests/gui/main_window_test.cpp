/*
 * Tests the main window from start-up to shutdown. Building it fills both category choosers and
 * the eight pages, warns about narrow screens, and reads and later rewrites the nine-line
 * ZudorOpt.cfg options file. A missing or empty database and an unwritable file are reported
 * through the fixture's recorded message boxes. Windows are made by newMainWindow and usually
 * ended with shutDown() or close(), which write the options and close the tables. Further tests
 * cover F1 help, the logo's position, database reads left open after handlers, and the question
 * asked at close when another connection holds a write.
 */
#include "app/UserSession.h"
#include "app/ZudorMainFrm.h"
#include "core/textfile.h"
#include "editor/REMain.h"
#include "energy/EnergyPage.h"
#include "fooddb/FoodPage.h"
#include "gui/MaskEdit.h"
#include "gui/sortedcombobox.h"
#include "info/BestListPage.h"
#include "store/tables.h"
#include "support/programtest.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace torval;

namespace {

class MainWindowTest : public test::ProgramTest
{
protected:
    // The default width of 1024 is above the 800 threshold, so no screen warning is raised.
    std::unique_ptr<app::TZudorMainForm> start(int width = 1024) { return newMainWindow(width); }
    // Returns a combo's items in display order, for comparison with the sorted expected list.
    QStringList items(QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

} // namespace

TEST_F(MainWindowTest, StartUpFillsBothCategoryChoosersAndShowsTheFirstFood)
{
    auto w = start();
    // Both SortedComboBox choosers must list the categories in this order.
    const QStringList expected = {QStringLiteral("Eier"),
                                  QStringLiteral("Fette und Öle"),
                                  QStringLiteral("Gerichte"),
                                  QStringLiteral("Getränke"),
                                  QStringLiteral("Getreide und Teigwaren"),
                                  QStringLiteral("Käse"),
                                  QStringLiteral("Milch und Milchprodukte"),
                                  QStringLiteral("Obst"),
                                  QStringLiteral("Süßwaren")};
    auto *kat = w->findChild<gui::SortedComboBox *>(QStringLiteral("KategorieCombo"));
    auto *kat2 = w->findChild<gui::SortedComboBox *>(QStringLiteral("KategorieCombo2"));
    ASSERT_TRUE(kat && kat2);
    EXPECT_EQ(items(kat), expected);
    EXPECT_EQ(items(kat2), expected);
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("SearchEdit"))->text(), QStringLiteral("Eigelb"));
    EXPECT_EQ(w->findChild<QLineEdit *>(QStringLiteral("SearchEdit2"))->text(), QStringLiteral("Eigelb"));
    EXPECT_EQ(w->findChild<QLabel *>(QStringLiteral("HeadingLabel"))->text(), QStringLiteral("Eigelb (100 g)"));
    EXPECT_EQ(w->pageControl()->count(), 8);
    EXPECT_EQ(w->pageControl()->tabText(w->pageControl()->currentIndex()), QStringLiteral("Tagesanalysen"));
    // USER.ADT is empty: the label is built from the empty name, first name and weight.
    EXPECT_EQ(w->userLabel()->text(), QStringLiteral("< ,  ( kg) >"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("TORVAL Ernährungsberater"));
    EXPECT_EQ(w->size(), QSize(792, 599));
    // Filtering is off again: the day's computation sees every food.
    EXPECT_FALSE(w->tables()->NMTable.filtered());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(MainWindowTest, PagesInTheirOrder)
{
    auto w = start();
    const QStringList captions = {QStringLiteral("Einzelanalysen"),   QStringLiteral("Bestenlisten"),
                                  QStringLiteral("Nährstoffdetails"), QStringLiteral("Energiebedarfsrechner"),
                                  QStringLiteral("Tagesanalysen"),    QStringLiteral("Rezeptebibliothek"),
                                  QStringLiteral("Artikeldatenbank"), QStringLiteral("Infos und Links")};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(w->pageControl()->tabText(i), captions[i]);
}

TEST_F(MainWindowTest, ScreenWidthWarningBelow800Only)
{
    // 799 is the widest width still warned about; from 800 on no warning appears.
    for (const auto &[width, warned] : {std::pair{799, true}, std::pair{800, false}, std::pair{1920, false}}) {
        boxes.shown.clear();
        auto w = start(width);
        // Picks out only the recorded boxes of kind "dlg".
        const QStringList dlgs = boxes.texts(QStringLiteral("dlg"));
        EXPECT_EQ(!dlgs.isEmpty(), warned) << width;
        if (warned) {
            EXPECT_TRUE(dlgs.first().startsWith(QStringLiteral("Das Programm wurde für eine Bildschirmauflösung")));
            EXPECT_TRUE(dlgs.first().contains(QStringLiteral("zu klein.\n\nBitte ändern Sie")));
            EXPECT_EQ(boxes.shown.first().type, gui::Dialogs::Type::Warning);
            // The warning offers the Yes button alone.
            EXPECT_EQ(boxes.shown.first().buttons, int(gui::Dialogs::Yes));
        }
        w->shutDown();
    }
}

TEST_F(MainWindowTest, OptionsFileRoundTripCarriesLineSeven)
{
    // Writes nine lines. Line seven (index 6) is free text that the session must carry through
    // unchanged, non-ASCII letters included, on the round trip.
    writeLines(dir.file(QStringLiteral("ZudorOpt.cfg")),
               {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("x"),
                QStringLiteral("x"), QStringLiteral("Farbe=blau; ÄÖÜ"), QString(), QString()});
    auto w = start();
    EXPECT_EQ(w->session()->carriedLine(), QStringLiteral("Farbe=blau; ÄÖÜ"));
    // close() rewrites the options file and closes the tables.
    w->close();
    const QStringList lines = readLines(dir.file(QStringLiteral("ZudorOpt.cfg")));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[6], QStringLiteral("Farbe=blau; ÄÖÜ"));
    EXPECT_FALSE(w->tables()->NMTable.isOpen());
}

TEST_F(MainWindowTest, FirstRunWritesTheOptionsFileAtTheEnd)
{
    // No options file exists yet, so this is the first run.
    ASSERT_FALSE(QFile::exists(dir.file(QStringLiteral("ZudorOpt.cfg"))));
    auto w = start();
    w->shutDown();
    const QStringList lines = readLines(dir.file(QStringLiteral("ZudorOpt.cfg")));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("Frauen 19-24")); // no stored group: the default group
    EXPECT_EQ(lines[6], QString());
}

TEST_F(MainWindowTest, UnwritableOptionsFileShowsTheErrorAndStillClosesTables)
{
    auto w = start();
    // A directory where the file should go makes the write fail.
    QDir().mkpath(dir.file(QStringLiteral("ZudorOpt.cfg")));
    w->shutDown();
    const QStringList errors = boxes.texts(QStringLiteral("error"));
    // Exactly one error, even though the tables are closed after the failed write.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ZudorOpt.cfg"))) << errors.first().toStdString();
    // The message ends with a full stop.
    EXPECT_TRUE(errors.first().endsWith(u'.'));
    EXPECT_FALSE(w->tables()->NMTable.isOpen());
}

TEST_F(MainWindowTest, MissingTablesEndStartUpWithTheErrorAndTheWindowStillOpens)
{
    // The options the file holds before start; they must still be there unchanged after shutdown.
    const QStringList options = {QStringLiteral("Frauen 19-24"),
                                 QStringLiteral("75 "),
                                 QStringLiteral("0"),
                                 QStringLiteral("1"),
                                 QStringLiteral("7 "),
                                 QStringLiteral("not checked"),
                                 QStringLiteral("MEINE OPTION"),
                                 QStringLiteral("Meier"),
                                 QStringLiteral("Anna")};
    writeLines(dir.file(QStringLiteral("ZudorOpt.cfg")), options);
    // Without the database file, start-up ends with an error before the options are read.
    QFile::remove(dir.file(QStringLiteral("Data/torval.db")));
    auto w = start();
    const QStringList errors = boxes.texts(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("kann nicht geöffnet werden"))) << errors.first().toStdString();
    // The pages are still built despite the failed start-up.
    EXPECT_EQ(w->pageControl()->count(), 8);
    w->show();
    w->shutDown();
    // The options file was never read, so it is left as it was.
    EXPECT_EQ(readLines(dir.file(QStringLiteral("ZudorOpt.cfg"))), options);
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesTheEditorToo)
{
    auto w = start();
    writeLines(dir.file(QStringLiteral("notiz.txt")), {QStringLiteral("Hallo")});
    // Opening a file in the report editor makes its form visible.
    w->OpenInReportEditor(dir.file(QStringLiteral("notiz.txt")));
    ASSERT_TRUE(w->RichMainForm() && w->RichMainForm()->isVisible());
    w->shutDown();
    // shutDown() hides the editor, while the form object stays available for this check.
    EXPECT_FALSE(w->RichMainForm()->isVisible());
}

TEST_F(MainWindowTest, F1PressesTheHelpButtonOfTheActivePage)
{
    auto w = start();
    w->setFirstShowPending(false); // no user selection on showing (tested with the users)
    w->show();
    // Waits until the window is exposed, so the F1 key events reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    const QStringList buttons = {QStringLiteral("BtnHelp"),  QStringLiteral("BtnHelp2"), QStringLiteral("BtnHelp3"),
                                 QStringLiteral("BtnHelp4"), QStringLiteral("BtnHelp5"), QStringLiteral("BtnHelp6"),
                                 QStringLiteral("BtnHelp7"), QStringLiteral("BtnHelp8")};
    // On each page, F1 must click that page's own help button exactly once; the ancestor check
    // ties each button to its page.
    for (int i = 0; i < 8; ++i) {
        w->pageControl()->setCurrentIndex(i);
        auto *b = w->findChild<QPushButton *>(buttons[i]);
        ASSERT_TRUE(b) << i;
        EXPECT_TRUE(w->pageControl()->widget(i)->isAncestorOf(b)) << i;
        QSignalSpy spy(b, &QPushButton::clicked);
        QTest::keyClick(w.get(), Qt::Key_F1);
        EXPECT_EQ(spy.count(), 1) << i;
    }
}

TEST_F(MainWindowTest, FirstRunSetsTheDefaultGroupAndTheDayFollows)
{
    {
        // Scoped so this connection is closed before the window opens the same database.
        store::Tables t(dir.dataDir());
        t.openAll();
        // Stores one user with a group other than the default group.
        t.UserTable.append();
        t.UserTable.setString(QStringLiteral("Name"), QStringLiteral("Meier"));
        t.UserTable.setString(QStringLiteral("BedarfGruppe"), QStringLiteral("Männer 19-24"));
        t.UserTable.post();
    }
    auto w = start();
    auto *results = w->findChild<QTreeWidget *>(QStringLiteral("NSListBox"));
    ASSERT_TRUE(results);
    EXPECT_EQ(w->tables()->BedarfTable.asString(QStringLiteral("Gruppe")), QStringLiteral("Männer 19-24"));
    // Column 3 of the first result row follows the group: 2760 for the stored group, 2300 after
    // the default group is set.
    EXPECT_EQ(results->topLevelItem(0)->text(3), QStringLiteral("2760"));
    w->FormActivate(); // the first activation without an options file
    EXPECT_EQ(w->tables()->BedarfTable.asString(QStringLiteral("Gruppe")), QStringLiteral("Frauen 19-24"));
    EXPECT_EQ(results->topLevelItem(0)->text(3), QStringLiteral("2300"));
    w->shutDown();
}

TEST_F(MainWindowTest, LogoKeepsItsDistanceFromTheRightEdge)
{
    auto w = start();
    w->setFirstShowPending(false); // no user selection on showing (tested with the users)
    w->show();
    // qWait(0) runs the resize handling, which places the logo 145 pixels left of the right edge.
    w->resize(1000, 700);
    QTest::qWait(0);
    EXPECT_EQ(w->logo()->x(), w->width() - 145);
}

TEST_F(MainWindowTest, AnEmptyDatabaseFileGivesOneMessageAndIsLeftAlone)
{
    QFile f(dir.file(QStringLiteral("Data/torval.db")));
    // Truncating leaves a zero-byte database file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    auto w = start();
    // The empty file yields a single box in total.
    EXPECT_EQ(boxes.shown.size(), 1);
    const QStringList errors = boxes.texts(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("ist leer"))) << errors.first().toStdString();
    // tables() is null when the database is empty, yet all pages are still built.
    EXPECT_EQ(w->tables(), nullptr);
    EXPECT_EQ(w->pageControl()->count(), 8);
    w->shutDown();
    // Start-up created nothing in the file; it still has zero bytes.
    EXPECT_EQ(QFileInfo(dir.file(QStringLiteral("Data/torval.db"))).size(), 0);
}

TEST_F(MainWindowTest, NoReadOfTheDatabaseOutlivesStartUpOrAHandler)
{
    auto w = start();
    // Kept so that after each action the test can ask whether any read is still open.
    store::Database &db = w->tables()->db();
    EXPECT_FALSE(db.hasOpenRead());
    // A search with many results, a category change, a best list.
    w->foodPage()->SearchEdit->setText(QStringLiteral("a"));
    // Rejects any modal dialog the broad search opens.
    test::ifModal<QDialog>([](QDialog *d) { d->reject(); });
    w->foodPage()->SearchBtn->click();
    EXPECT_FALSE(db.hasOpenRead());
    w->bestListPage()->NSCombo->setCurrentIndex(7);
    // The picked signal is emitted by hand after the index is set.
    Q_EMIT w->bestListPage()->NSCombo->picked();
    EXPECT_FALSE(db.hasOpenRead());
    w->shutDown();
}

TEST_F(MainWindowTest, TheStatusBarNamesTheProgramNotAnAddress)
{
    auto w = start();
    EXPECT_EQ(w->statusText(), QStringLiteral("TORVAL Ernährungsberater"));
}

TEST_F(MainWindowTest, SettingsThatCannotBeStoredAtCloseAreAskedAbout)
{
    // Each case pairs the answer to the question with whether close() should succeed.
    struct Case
    {
        gui::Dialogs::Button answer;
        bool closed;
    };
    // No lets the window close without storing; Cancel keeps it open.
    for (const Case c : {Case{gui::Dialogs::No, true}, Case{gui::Dialogs::Cancel, false}}) {
        boxes.shown.clear();
        auto w = start();
        w->setFirstShowPending(false);
        w->show();
        // Another program window writes for longer than the store waits.
        store::Tables other(dir.dataDir());
        const int wait = store::Database::busyWait();
        // The original wait is saved for restoring later; 100 makes the save give up quickly.
        w->tables()->db().setBusyWait(100);
        // The open transaction with an insert holds the write lock until the rollback below.
        other.db().begin();
        other.db().exec(QStringLiteral("INSERT INTO \"PRINT.ADT\" (Text1) VALUES ('x')"));
        // The recorded question box returns this queued answer.
        boxes.buttonAnswers.enqueue(c.answer);
        EXPECT_EQ(w->close(), c.closed);
        const auto asked = boxes.texts(QStringLiteral("dlg"));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Ihre Einstellungen konnten nicht gespeichert werden:\n\n"
                                                            "Die Datenbank wird gerade von einem anderen "
                                                            "Programmfenster benutzt.")))
            << asked.first().toStdString();
        // Rolling back releases the lock, and restoring the wait leaves other tests unaffected.
        other.db().rollback();
        w->tables()->db().setBusyWait(wait);
        if (!c.closed) {
            // Kept open: once the other window is done, closing stores them.
            w->energyPage()->StundenEdit->setMaskText(QStringLiteral("3 "));
            EXPECT_TRUE(w->close());
            store::Tables check(dir.dataDir());
            check.openAll();
            EXPECT_EQ(check.UserTable.asString(QStringLiteral("Stunden")), QStringLiteral("3"));
        }
    }
}
