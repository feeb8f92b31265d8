/*
 * Checks the help at three levels: the topic number each page and dialog asks for, with a recorder
 * standing in for the global help; how ProgramHelp reacts to a help file in the program folder
 * that is absent, unreadable or complete, and what its window offers (contents, index, full-text
 * search, German texts, widths); and the first-run welcome form, with its texts, width limit,
 * links and single showing. HelpTest installs the recorder, ProgramHelpTest copies the built help
 * file in when asked, and WelcomeTest starts a main window with the welcome option set.
 */
#include "analysis/MengenFrm.h"
#include "app/PassRequestFrm.h"
#include "app/User2Frm.h"
#include "core/helptopics.h"
#include "gui/help.h"
#include "help/HelpFrm.h"
#include "help/HelpWindow.h"
#include "help/ProgramHelp.h"
#include "info/LinkLabel.h"
#include "support/programtest.h"

#include <QFile>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpSearchEngine>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace torval;

namespace {

// Records the topics asked for instead of showing them.
class RecordingHelp final : public gui::Help
{
public:
    // The topics in the order they were asked for; tests clear it before each action.
    QList<int> topics;
    void showTopic(int topic) override { topics << topic; }
};

class HelpTest : public test::ProgramTest
{
protected:
    RecordingHelp recorded;
    void SetUp() override
    {
        ProgramTest::SetUp();
        // Installs the recorder as the global help. TearDown sets it back to nullptr, so the
        // global no longer points at the recorder once the fixture is destroyed.
        gui::setHelp(&recorded);
    }
    void TearDown() override
    {
        gui::setHelp(nullptr);
        ProgramTest::TearDown();
    }
};

// The program's help on a program folder that holds the built help file.
class ProgramHelpTest : public test::ProgramTest
{
protected:
    // Copies the help file built with the program, from a path fixed at compile time, to the name
    // that helpFileName gives. The ASSERT returns only from this helper.
    void installHelpFile() { ASSERT_TRUE(QFile::copy(QStringLiteral(TORVAL_HELP_FILE), dir.file(helpFileName()))); }
};

} // namespace

TEST_F(HelpTest, F1OnEveryPageOpensThatPagesTopic)
{
    auto w = newMainWindow();
    w->setFirstShowPending(false);
    w->show();
    // F1 goes through the window's key handling, so the window must be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    // The topic expected for page index i, for pages 0 to 7.
    const QList<int> expected = {5, 6, 7, 8, 9, 11, 12, 13};
    for (int i = 0; i < 8; ++i) {
        w->pageControl()->setCurrentIndex(i);
        recorded.topics.clear();
        QTest::keyClick(w.get(), Qt::Key_F1);
        EXPECT_EQ(recorded.topics, QList<int>{expected[i]}) << "page " << i;
    }
    // The recipe page has 11; 10 belongs to the dialog of household measures.
    EXPECT_FALSE(expected.contains(10));
    recorded.topics.clear();
    // This button asks for topic 9999, not a page topic.
    w->findChild<QPushButton *>(QStringLiteral("SpeedButton7"))->click();
    EXPECT_EQ(recorded.topics, QList<int>{9999});
    w->shutDown();
}

TEST_F(HelpTest, DialogsOpenTheirTopics)
{
    auto w = newMainWindow();
    // name labels failures, make builds a fresh dialog, and topic is the number its help button
    // must ask for.
    struct Case
    {
        const char *name;
        std::function<QDialog *()> make;
        int topic;
    };
    const Case cases[] = {
        {"household measures", [] { return new analysis::TMengenForm; }, 10},
        {"user selection", [&] { return new app::TPassRequestForm(*w); }, 3},
        {"user management", [&] { return new app::TUser2Form(*w); }, 3},
    };
    for (const Case &c : cases) {
        // Owns the dialog for one case and deletes it before the next.
        std::unique_ptr<QDialog> d(c.make());
        QList<QPushButton *> help;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == u"F1 - Hilfe")
                help << b;
        // Exactly one button must carry the caption "F1 - Hilfe".
        ASSERT_EQ(help.size(), 1) << c.name;
        recorded.topics.clear();
        help.first()->click();
        EXPECT_EQ(recorded.topics, QList<int>{c.topic}) << c.name;
    }
    w->shutDown();
}

TEST_F(ProgramHelpTest, MissingHelpFileIsReportedAndNothingOpens)
{
    // No help file was installed, so the file is not found.
    help::ProgramHelp h(dir.path());
    h.showTopic(9);
    EXPECT_EQ(boxes.texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Die Hilfedatei ") + QDir::toNativeSeparators(h.helpFilePath())
                          + QStringLiteral(" wurde nicht gefunden. Bitte installieren Sie das Programm erneut, wenn "
                                           "Sie die Hilfe benötigen.")});
    // Nothing opens when the file is absent: no window is created.
    EXPECT_EQ(h.window(), nullptr);
}

TEST_F(ProgramHelpTest, EveryTopicOpensItsPageInTheHelpWindow)
{
    installHelpFile();
    help::ProgramHelp h(dir.path());
    for (const HelpTopic &t : helpTopics()) {
        // Topic 0 is skipped; every other listed topic must open its own page and title.
        if (t.number == 0)
            continue;
        h.showTopic(t.number);
        ASSERT_TRUE(h.window()) << t.number;
        EXPECT_TRUE(h.window()->isVisible());
        EXPECT_EQ(h.window()->currentPage(), QUrl(helpPageUrl(t))) << t.number;
        EXPECT_EQ(h.window()->HelpBrowser->documentTitle(), QString::fromUtf16(t.title)) << t.number;
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
    // One window for the whole run.
    help::HelpWindow *first = h.window();
    h.showTopic(5);
    EXPECT_EQ(h.window(), first);
}

TEST_F(ProgramHelpTest, UnknownTopicIsReportedAndTheWindowStaysAsItWas)
{
    installHelpFile();
    help::ProgramHelp h(dir.path());
    // Topic 12 opens first, so there is a page to compare with after the failed request.
    h.showTopic(12);
    const QUrl shown = h.window()->currentPage();
    // Topic 4 is not in the help file; the message names it, and the window keeps showing topic
    // 12's page.
    h.showTopic(4);
    EXPECT_EQ(boxes.texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Das Hilfethema 4 ist in der Hilfedatei nicht enthalten.")});
    EXPECT_EQ(h.window()->currentPage(), shown);
}

TEST_F(ProgramHelpTest, UnreadableHelpFileIsReported)
{
    // Plain text under the help file's name: the file exists but cannot be read as a help file.
    QFile f(dir.file(helpFileName()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keine Hilfedatei");
    f.close();
    help::ProgramHelp h(dir.path());
    h.showTopic(9999);
    EXPECT_EQ(boxes.texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Die Hilfedatei ") + QDir::toNativeSeparators(h.helpFilePath())
                          + QStringLiteral(" kann nicht gelesen werden.")});
    EXPECT_EQ(h.window(), nullptr);
}

TEST_F(ProgramHelpTest, WindowHasContentsIndexAndFullTextSearch)
{
    installHelpFile();
    help::ProgramHelp h(dir.path());
    h.showTopic(9999);
    help::HelpWindow *w = h.window();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->HelpTabs->count(), 3);
    EXPECT_EQ(w->HelpTabs->tabText(0), QStringLiteral("Inhalt"));
    EXPECT_EQ(w->HelpTabs->tabText(1), QStringLiteral("Index"));
    EXPECT_EQ(w->HelpTabs->tabText(2), QStringLiteral("Suche"));

    // The contents: the overview with the pages below it.
    QHelpContentWidget *contents = w->engine()->contentWidget();
    // The help engine fills its contents model after setup, so the test retries until rows appear.
    QTRY_VERIFY(contents->model()->rowCount() > 0);
    const QModelIndex top = contents->model()->index(0, 0);
    EXPECT_EQ(top.data().toString(), QStringLiteral("TORVAL Ernährungsberater"));
    EXPECT_GE(contents->model()->rowCount(top), 10);

    // The index finds a keyword and opens its page.
    QHelpIndexWidget *index = w->engine()->indexWidget();
    QTRY_VERIFY(index->model()->rowCount() > 0);
    // Filters the index down to the keyword; its first hit must open energiebedarf.html.
    index->filterIndices(QStringLiteral("Grundumsatz"));
    ASSERT_GE(index->model()->rowCount(), 1);
    index->setCurrentIndex(index->model()->index(0, 0));
    index->activateCurrentItem();
    EXPECT_EQ(w->currentPage().fileName(), QStringLiteral("energiebedarf.html"));

    // The full-text search finds a word that only the text of a page holds.
    QHelpSearchEngine *search = w->engine()->searchEngine();
    // The full-text index is built in the background; up to 20 seconds are allowed before
    // searching.
    QTRY_VERIFY_WITH_TIMEOUT(w->searchReady(), 20000);
    QSignalSpy done(search, &QHelpSearchEngine::searchingFinished);
    search->search(QStringLiteral("Bild"));
    // The spy counts the signal even if it fired before wait started, so a count above zero also
    // counts as done.
    ASSERT_TRUE(done.wait(10000) || done.count() > 0);
    ASSERT_GE(search->searchResultCount(), 1);
    QStringList pages;
    for (const QHelpSearchResult &r : search->searchResults(0, search->searchResultCount()))
        pages << r.url().fileName();
    EXPECT_TRUE(pages.contains(QStringLiteral("artikel.html"))) << pages.join(u',').toStdString();
}

TEST_F(ProgramHelpTest, TheSearchSpeaksGermanWithQtsCatalogueOfTheHelpModule)
{
    // The catalogue the program loads beside that of the standard dialogs.
    QTranslator german;
    // Loads Qt's German catalogue for its help module from Qt's translations folder. It is
    // installed before the window is built, so the window's texts are translated when they are
    // created.
    ASSERT_TRUE(german.load(QLocale(QLocale::German), QStringLiteral("qt_help"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&german);
    // Removes the translator when the test ends, including an early return from a failed ASSERT.
    const auto remove = qScopeGuard([&] { QCoreApplication::removeTranslator(&german); });
    installHelpFile();
    help::ProgramHelp h(dir.path());
    h.showTopic(9999);
    ASSERT_TRUE(h.window());
    QStringList buttons;
    for (const QPushButton *b : h.window()->findChildren<QPushButton *>())
        buttons << b->text();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Suche"))) << buttons.join(u',').toStdString();
    EXPECT_FALSE(buttons.contains(QStringLiteral("Search")));
}

TEST_F(ProgramHelpTest, EveryTitleOfTheContentsShowsWhole)
{
    installHelpFile();
    help::ProgramHelp h(dir.path());
    h.showTopic(10);
    help::HelpWindow *w = h.window();
    ASSERT_TRUE(w);
    // Exposed, so that the widths below come from a real layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QHelpContentWidget *contents = w->engine()->contentWidget();
    QTRY_VERIFY(contents->model()->rowCount() > 0);
    // The deepest title, "Alternative Mengenangaben", included.
    QTRY_VERIFY(contents->minimumWidth() > 0);
    QApplication::processEvents();
    QStringList titles;
    // Held in a std::function so that the lambda can call itself for each child. Each title's left
    // edge plus its text width must fit the viewport.
    const std::function<void(const QModelIndex &)> check = [&](const QModelIndex &parent) {
        for (int row = 0; row < contents->model()->rowCount(parent); ++row) {
            const QModelIndex i = contents->model()->index(row, 0, parent);
            const QString title = i.data().toString();
            titles << title;
            const QRect r = contents->visualRect(i);
            EXPECT_LE(r.left() + contents->fontMetrics().horizontalAdvance(title), contents->viewport()->width())
                << title.toStdString();
            check(i);
        }
    };
    check(QModelIndex());
    EXPECT_TRUE(titles.contains(QStringLiteral("Alternative Mengenangaben")));
    // The page beside it keeps most of the window.
    EXPECT_GT(w->HelpBrowser->width(), w->HelpTabs->width());
}

namespace {

class WelcomeTest : public test::ProgramTest
{
protected:
    // The main window as the program starts it, with the welcome of a first
    // run, shown without the user selection.
    std::unique_ptr<app::TZudorMainForm> start()
    {
        app::LaunchOptions o;
        o.programDir = dir.path();
        o.screenWidth = 1024;
        // Asks for the first-run welcome when the window starts.
        o.welcome = true;
        auto w = std::make_unique<app::TZudorMainForm>(o);
        w->setFirstShowPending(false);
        w->show();
        // EXPECT rather than ASSERT, because this helper returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        return w;
    }
};

} // namespace

TEST_F(WelcomeTest, TextsOfTheTourAsTheyAreShown)
{
    // Built with an empty callback, since only the texts are checked here.
    help::THelpForm f({});
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Erste Hilfe"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("HeadingLabel"))->text(), QStringLiteral("Erste Hilfe"));
    EXPECT_TRUE(f.findChild<QLabel *>(QStringLiteral("HeadingLabel"))->font().bold());
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("NoteLabel"))->text(),
              QStringLiteral("Dieses Fenster können Sie jederzeit mit der Taste F1 starten und mit Esc schließen."));
    ASSERT_EQ(f.Links.size(), 8);
    for (int i = 1; i <= 8; ++i) {
        auto *number = f.findChild<QLabel *>(QStringLiteral("NumberLabel%1").arg(i));
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text(), QString::number(i) + QStringLiteral(".)"));
        EXPECT_TRUE(number->font().bold());
        const info::LinkLabel *link = f.Links[i - 1];
        EXPECT_TRUE(link->font().underline()) << i;
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << i;
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << i;
    }
    // Doubled blanks, the quotes of text 3 and the line breaks stay.
    EXPECT_TRUE(
        f.findChild<QLabel *>(QStringLiteral("TextLabel1"))->text().contains(QStringLiteral("Gerichte  (jeweils")));
    EXPECT_TRUE(f.findChild<QLabel *>(QStringLiteral("TextLabel3"))
                    ->text()
                    .startsWith(QStringLiteral("Mit der Übersicht \"Nährstoffdetails\" können")));
    EXPECT_TRUE(f.findChild<QLabel *>(QStringLiteral("TextLabel5"))
                    ->text()
                    .contains(QStringLiteral("gespeichert werden.\nFür eine korrekte")));
    EXPECT_EQ(f.Links[6]->text(), QStringLiteral("Drücken Sie hier, um zu der Artikeldatenbank zu gelangen"));
    // The scrolled content uses the form's tooltip background colour.
    EXPECT_EQ(f.ScrollBox->widget()->palette().color(QPalette::Window), f.palette().color(QPalette::ToolTipBase));
}

TEST_F(WelcomeTest, EverySectionReadsCharacterForCharacter)
{
    // The eight sections as the tour must show them: number, text (doubled
    // blanks, quotes and line breaks included), link, and the page the link
    // opens.
    const struct
    {
        const char *number;
        const char *text;
        const char *link;
        const char *page;
    } sections[] = {
        {"1.)",
         "Mit der Einzelanalyse können Sie einzelne Lebensmittel oder Gerichte  (jeweils 100 g) auf deren"
         " Inhaltsstoffe untersuchen. Von dort gelangen Sie auch leicht zu den Nährstoffdetails.",
         "Drücken Sie hier, um zur Einzelanalyse zu gelangen", "Einzelanalysen"},
        {"2.)",
         "Mit der Bestenliste können Sie für jeden Nährstoff die 14 am höchsten konzentrierten "
         "Lebensmittel einsehen (jeweils 100 g). Von dort gelangen Sie auch leicht zu der Einzelanalyse "
         "des jeweiligen Nahrungsmittels.",
         "Drücken Sie hier, um zur Bestenliste zu gelangen", "Bestenlisten"},
        {"3.)",
         "Mit der Übersicht \"Nährstoffdetails\" können Sie für einzelne Nähr- und Vitalstoffe "
         "Beschreibungen einsehen, die z.B. Mangelerscheinungen und Wirkungen erläutern. Von dort "
         "gelangen Sie einfach zu den Bestenlisten.",
         "Drücken Sie hier, um zu den Nährstoffdetails zu gelangen", "Nährstoffdetails"},
        {"4.)",
         "Mit dem Energiebedarfsrechner können Sie Ihren persönlichen Tagesbedarf an Energie ausrechnen. "
         "Dazu müssen Sie einige persönliche Informationen eintragen. Den ermittelten Wert können Sie in "
         "die Tagesanalyse übernehmen. Es ist dort außerdem möglich, eine Reduktionsdiät errechnen.",
         "Drücken Sie hier, um zum Energiebedarfsrechner zu gelangen", "Energiebedarfsrechner"},
        {"5.)",
         "Mit der Tagesanalyse können Sie die an einem Tag verspeisten Lebensmittel oder Gerichte  in der"
         " entsprechenden Menge eintragen und eine Soll-Ist-Analyse der Nährstoffe vornehmen. Per "
         "Knopfdruck drucken Sie eine Textanalyse, eine Einkaufsliste oder einen Nährstofftabelle. Einmal"
         " eingetragene Analysen können gespeichert werden.\nFür eine korrekte Analyse können Sie auch "
         "Ihren Personenkreis (Alter / Geschlecht) spezifizieren.",
         "Drücken Sie hier, um zur Tagesanalyse zu gelangen", "Tagesanalysen"},
        {"6.)",
         "In der Rezeptebibliothek können Sie einzelne Rezepte einsehen oder ändern. Sie können auch die "
         "eingetragenen Rezepte wie eine Tagesanalyse auf deren Inhaltsstoffe untersuchen.",
         "Drücken Sie hier, um zur Rezeptebibliothek zu gelangen", "Rezeptebibliothek"},
        {"7.)",
         "In der Artikeldatenbank finden Sie viele nützliche Artikel rund um Gesundheit und Ernährung. "
         "Regelmäßig werden neue Artikel hinzugefügt, weshalb sich eine Programmaktualisierung empfiehlt.",
         "Drücken Sie hier, um zu der Artikeldatenbank zu gelangen", "Artikeldatenbank"},
        {"8.)",
         "Unter Infos und Links finden Sie u.a. viele Internetadressen, die in Sachen Ernährung und "
         "Gesundheit neueste Informationen liefern.\nZudem ist hier ein Schalter für die automatische "
         "Programmaktualisierung über das Internet zu finden.",
         "Drücken Sie hier, um zu den Infos und Links zu gelangen", "Infos und Links"},
    };
    help::THelpForm f({});
    ASSERT_EQ(f.Links.size(), 8);
    for (int i = 1; i <= 8; ++i) {
        const auto &expected = sections[i - 1];
        const auto *number = f.findChild<QLabel *>(QStringLiteral("NumberLabel%1").arg(i));
        const auto *text = f.findChild<QLabel *>(QStringLiteral("TextLabel%1").arg(i));
        ASSERT_TRUE(number && text) << i;
        EXPECT_EQ(number->text(), QString::fromUtf8(expected.number)) << i;
        EXPECT_EQ(text->text(), QString::fromUtf8(expected.text)) << i;
        // Plain text, so the quotes and line breaks are shown exactly as written, not read as
        // markup.
        EXPECT_EQ(text->textFormat(), Qt::PlainText) << i;
        EXPECT_EQ(f.Links[i - 1]->text(), QString::fromUtf8(expected.link)) << i;
        // pageOfSection maps a section number to the caption of the tab its link opens.
        EXPECT_EQ(help::THelpForm::pageOfSection(i), QString::fromUtf8(expected.page)) << i;
    }
}

TEST_F(WelcomeTest, NeverWiderThan710)
{
    help::THelpForm f({});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.width(), 710); // it asks for 715 at first
    f.resize(900, 500);
    // The limit may take effect only after the resize events are handled, so the width is polled.
    QTRY_COMPARE(f.width(), 710);
    EXPECT_EQ(f.height(), 500);
    f.resize(600, 400);
    // Shrinking below 710 is allowed; after a short wait the width is exactly 600.
    QTest::qWait(20);
    EXPECT_EQ(f.width(), 600);
}

TEST_F(WelcomeTest, EachLinkBringsItsPageToTheFrontAndCloses)
{
    auto w = start();
    for (int i = 1; i <= 8; ++i) {
        // Starts each round on a page other than the target: index 7 for section 1, index 0 for
        // the others.
        w->pageControl()->setCurrentIndex(i == 1 ? 7 : 0);
        // The callback shows the page by its caption; the form is a child of the window.
        help::THelpForm f([&](const QString &caption) { w->showPageByCaption(caption); }, w.get());
        f.show();
        // The link's clicked signal is emitted directly, without any mouse events.
        f.Links[i - 1]->clicked();
        EXPECT_FALSE(f.isVisible()) << i;
        // The current tab's caption must equal the caption mapped to section i.
        EXPECT_EQ(w->pageControl()->tabText(w->pageControl()->currentIndex()), help::THelpForm::pageOfSection(i)) << i;
    }
    w->shutDown();
}

TEST_F(WelcomeTest, FirstRunShowsTheTourOnceAndEscChangesNothing)
{
    auto w = start();
    const int page = w->pageControl()->currentIndex();
    int shown = 0;
    // The handler presses Escape, so the test can check that the current page does not change.
    test::whenModal<help::THelpForm>([&](help::THelpForm *f) {
        ++shown;
        QTest::keyClick(f, Qt::Key_Escape);
    });
    // The first activation shows the tour as a modal dialog; QTRY waits until it has come up once.
    w->FormActivate();
    QTRY_COMPARE(shown, 1);
    EXPECT_EQ(w->pageControl()->currentIndex(), page);
    // Later activations show it no more.
    w->FormActivate();
    // A short wait gives a second, unwanted showing time to appear.
    QTest::qWait(50);
    EXPECT_EQ(shown, 1);
    w->shutDown();
}

TEST_F(WelcomeTest, NotShownWhenTheOptionsFileExists)
{
    // An empty options file is enough: its existence alone keeps the welcome from showing.
    QFile f(dir.file(QStringLiteral("ZudorOpt.cfg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto w = start();
    w->FormActivate();
    QTest::qWait(50);
    // No modal dialog is active after the activation.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    w->shutDown();
}
