/*
 * Drives the food page of a fresh main window through its search box, results dialog, category
 * combo and Enter key handling, then checks which category, food, search text and heading end up
 * shown. The fixture builds the window on top of ProgramTest in SetUp and drops it before the base
 * teardown. The search helper registers a handler for the modal results dialog before pressing the
 * search button, because the dialog opens from within that click. The handler records the listed
 * names and then runs the test's callback, or presses Button2, which the cancel test expects to
 * leave the page unchanged.
 */
#include "app/ZudorMainFrm.h"
#include "fooddb/FoodPage.h"
#include "fooddb/NMEditFrm.h"
#include "fooddb/SearchFrm.h"
#include "gui/sortedcombobox.h"
#include "info/SingleFoodView.h"
#include "store/tables.h"
#include "support/programtest.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace torval;

namespace {

class SearchTest : public test::ProgramTest
{
protected:
    // Owns the window for one test. TearDown resets it before ProgramTest::TearDown, so the window
    // is destroyed before the base fixture tears down what it set up.
    std::unique_ptr<app::TZudorMainForm> w;
    // Borrowed from w and not owned, so it is valid only while w lives.
    fooddb::FoodPage *page = nullptr;

    void SetUp() override
    {
        ProgramTest::SetUp();
        w = newMainWindow();
        page = w->foodPage();
    }
    void TearDown() override
    {
        w.reset();
        ProgramTest::TearDown();
    }

    // Searches for word; when the results dialog opens, act on it.
    QStringList search(const QString &word, std::function<void(fooddb::TSearchForm *)> onDialog = {})
    {
        QStringList listed;
        bool opened = false;
        // Set up before the click, since the results dialog opens from within it. The handler must
        // end the dialog itself, either through the caller's callback or by pressing Button2.
        test::ifModal<fooddb::TSearchForm>([&](fooddb::TSearchForm *dlg) {
            opened = true;
            // Names are read before onDialog runs, so the list shows the dialog as it opened, in
            // row order and with duplicates kept.
            for (int i = 0; i < dlg->ListBox->count(); ++i)
                listed << dlg->ListBox->item(i)->text();
            if (onDialog)
                onDialog(dlg);
            else
                dlg->Button2->click();
        });
        page->SearchEdit->setText(word);
        page->SearchBtn->click();
        if (!opened)
            QCoreApplication::processEvents(); // let the timer pass when no dialog opened
        // Stays empty when no dialog opened, which happens both for a single match and for no
        // match.
        return listed;
    }
    // The name selected in the product combo, which every test treats as the food currently shown.
    QString shown() const { return page->ProduktCombo->currentText(); }
};

} // namespace

TEST_F(SearchTest, SeveralMatchesOpenTheResultsInResultOrder)
{
    QString selected;
    // Five matches open the dialog with row 0 current. The test picks row 2 ("Apfelsaft") and
    // confirms with Button1.
    const QStringList listed = search(QStringLiteral("apfel"), [&](fooddb::TSearchForm *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Suchergebnisse"));
        EXPECT_EQ(dlg->ListBox->currentRow(), 0);
        dlg->ListBox->setCurrentRow(2);
        dlg->Button1->click();
    });
    // The list keeps result order, not alphabetical order, and "Apfel, roh" appears twice, so
    // duplicate names stay in the dialog.
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Apfel, roh"), QStringLiteral("Bratapfel"), QStringLiteral("Apfelsaft"),
                           QStringLiteral("Apfel, roh"), QStringLiteral("Apfelsine")}));
    // Choosing a food that lies in another category also switches the category combo. The search
    // box and the heading take the chosen name.
    EXPECT_EQ(page->KategorieCombo->currentText(), QStringLiteral("Getränke"));
    EXPECT_EQ(shown(), QStringLiteral("Apfelsaft"));
    EXPECT_EQ(page->SearchEdit->text(), QStringLiteral("Apfelsaft"));
    EXPECT_EQ(page->FoodView->HeadingLabel->text(), QStringLiteral("Apfelsaft (100 g)"));
}

TEST_F(SearchTest, CancelLeavesEverythingAsItWas)
{
    const QString category = page->KategorieCombo->currentText();
    const QString food = shown();
    // The default handler presses Button2. The typed word stays in the search box untouched.
    search(QStringLiteral("apfel"));
    EXPECT_EQ(page->KategorieCombo->currentText(), category);
    EXPECT_EQ(shown(), food);
    EXPECT_EQ(page->SearchEdit->text(), QStringLiteral("apfel"));
}

TEST_F(SearchTest, SingleMatchSwitchesAtOnce)
{
    // "öl" has exactly one match, so no dialog opens and the returned list is empty. The page
    // jumps straight to Olivenöl and its category.
    const QStringList listed = search(QStringLiteral("öl"));
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_EQ(page->KategorieCombo->currentText(), QStringLiteral("Fette und Öle"));
    EXPECT_EQ(shown(), QStringLiteral("Olivenöl"));
    EXPECT_EQ(page->SearchEdit->text(), QStringLiteral("Olivenöl"));
}

TEST_F(SearchTest, NoMatchAndEmptyWordChangeNothing)
{
    const QString food = shown();
    // No match, an empty word and a word containing an apostrophe run one after another. None of
    // them may change the shown food, and boxes.shown must stay empty afterwards.
    search(QStringLiteral("Birne"));
    search(QString());
    search(QStringLiteral("o'brien")); // a quote finds what it names instead of failing
    EXPECT_EQ(shown(), food);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(SearchTest, EiMatchesEigelbAndReis)
{
    // "Ei" matches regardless of case and anywhere in the name: at the start of Eigelb and inside
    // Reis and Weintraube. Row 1 is Reis.
    QStringList listed = search(QStringLiteral("Ei"), [](fooddb::TSearchForm *dlg) {
        dlg->ListBox->setCurrentRow(1);
        dlg->Button1->click();
    });
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Eigelb"), QStringLiteral("Reis"), QStringLiteral("Weintraube")}));
    EXPECT_EQ(shown(), QStringLiteral("Reis"));
}

TEST_F(SearchTest, CategoryListsDuplicateNamesOnceAndShowsTheFirstAlphabetically)
{
    // indexOfText finds the category by its text. KategorieComboChange is then called directly so
    // the product combo refills for that category.
    page->KategorieCombo->setCurrentIndex(page->KategorieCombo->indexOfText(QStringLiteral("Käse")));
    page->KategorieComboChange();
    // Käse holds duplicate names, which collapse into a single entry.
    EXPECT_EQ(page->ProduktCombo->count(), 1);
    page->KategorieCombo->setCurrentIndex(page->KategorieCombo->indexOfText(QStringLiteral("Obst")));
    page->KategorieComboChange();
    QStringList names;
    for (int i = 0; i < page->ProduktCombo->count(); ++i)
        names << page->ProduktCombo->itemText(i);
    // The names are sorted ignoring case, so "APFELMUS" falls between "Apfel, roh" and "Apfelsine"
    // because ',' sorts before 'm'. Each name appears once, although "Apfel, roh" appeared twice
    // among the search results.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Apfel, roh"), QStringLiteral("APFELMUS"), QStringLiteral("Apfelsine"),
                                  QStringLiteral("Bratapfel"), QStringLiteral("Weintraube")}));
    EXPECT_EQ(shown(), QStringLiteral("Apfel, roh"));
    EXPECT_EQ(page->SearchEdit->text(), QStringLiteral("Apfel, roh"));
    // Filling the product list must leave NMTable without a filter.
    EXPECT_FALSE(w->tables()->NMTable.filtered());
}

TEST_F(SearchTest, EnterAnywhereOnThePagePressesTheSearchButton)
{
    // The page is made current so the key press reaches it. Return on the product combo still runs
    // the search for the text in the search box.
    w->showPage(page);
    page->SearchEdit->setText(QStringLiteral("Weintr"));
    page->ProduktCombo->setFocus();
    QTest::keyClick(page->ProduktCombo, Qt::Key_Return);
    EXPECT_EQ(shown(), QStringLiteral("Weintraube"));
}

TEST_F(SearchTest, EnterInAnOpenDropDownListChoosesTheEntryAndDoesNotSearch)
{
    // The window is really shown here, because the drop-down list's view has to be visible for the
    // assertion below.
    w->setFirstShowPending(false);
    w->showPage(page);
    w->show();
    page->KategorieCombo->setCurrentIndex(page->KategorieCombo->indexOfText(QStringLiteral("Obst")));
    page->KategorieComboChange();
    bool searched = false;
    // A results dialog appearing would mean a search ran. None is expected, and the handler
    // rejects it if one does.
    test::ifModal<fooddb::TSearchForm>([&](fooddb::TSearchForm *dlg) {
        searched = true;
        dlg->reject();
    });
    page->ProduktCombo->setFocus();
    page->ProduktCombo->showPopup();
    QAbstractItemView *list = page->ProduktCombo->view();
    ASSERT_TRUE(list->isVisible());
    // Down moves from "Apfel, roh" to "APFELMUS", and Return picks it, closes the list and copies
    // the name into the search box.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Runs queued events, so a search set off late by the Return would still be caught.
    QCoreApplication::processEvents();
    EXPECT_FALSE(searched);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(shown(), QStringLiteral("APFELMUS"));
    EXPECT_EQ(page->SearchEdit->text(), QStringLiteral("APFELMUS"));
}

TEST_F(SearchTest, EnterOnAFocusedButtonPressesThatButton)
{
    w->setFirstShowPending(false);
    w->showPage(page);
    w->show();
    // The spies count clicks. Return on the focused EditBtn must click that button once and
    // SearchBtn never.
    QSignalSpy edit(page->EditBtn, &QPushButton::clicked);
    QSignalSpy search(page->SearchBtn, &QPushButton::clicked);
    page->EditBtn->setFocus();
    // The button opens the food editor (after the results dialog when the
    // name shown is part of other names).
    test::ifModal<fooddb::TSearchForm>([](fooddb::TSearchForm *d) { d->reject(); });
    test::whenModal<fooddb::TNMEditForm>([](fooddb::TNMEditForm *editor) { editor->reject(); });
    QTest::keyClick(page->EditBtn, Qt::Key_Return);
    EXPECT_EQ(edit.count(), 1);
    EXPECT_EQ(search.count(), 0);
}

TEST_F(SearchTest, EnterInTheSearchBoxSearches)
{
    // "Weintr" has a single match, so Return in the search edit switches directly without a
    // dialog.
    page->SearchEdit->setText(QStringLiteral("Weintr"));
    QTest::keyClick(page->SearchEdit, Qt::Key_Return);
    EXPECT_EQ(shown(), QStringLiteral("Weintraube"));
}
