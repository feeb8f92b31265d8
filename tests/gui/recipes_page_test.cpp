/*
 * Tests the recipe library page of the main window: captions and hints, how categories and recipe
 * names fill the two choosers, the search with its results dialog, copying, editing, and deleting.
 * Each test calls start() from the fixture, which opens the main window with the recipe page still
 * empty. showPage() then brings the page forward, and that showing is what fills it. pickCategory
 * and pickRecipe drive the choosers the way a user would. Message boxes go to the fixture's
 * `boxes`, which records each one shown and hands out queued answers. The data is the three
 * fixture recipes plus whatever a test stores with addRecipe.
 */
#include "fooddb/SearchFrm.h"
#include "gui/recipes_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>

using namespace torval;

namespace {

using RecipesPageTest = test::RecipesTest;

// Answers the results dialog "Suchergebnisse" with an entry, or cancels.
void answerSearch(const QString &choice, QStringList *offered = nullptr)
{
    // The handler runs against the next modal search form, so it has to be registered before the
    // click that opens it. For that reason the search loop calls answerSearch before
    // Button1->click().
    test::whenModal<fooddb::TSearchForm>([=](fooddb::TSearchForm *d) {
        // Collects every entry the dialog offers, in list order, so a case can compare the whole
        // list and not just one hit.
        if (offered)
            for (int i = 0; i < d->ListBox->count(); ++i)
                *offered << d->ListBox->item(i)->text();
        // An empty choice stands for "Abbrechen": reject() closes the dialog without picking
        // anything.
        if (choice.isEmpty()) {
            d->reject();
            return;
        }
        // The match is exact. value(0) gives nullptr when the name is not listed, so in that case
        // no item becomes current before the confirming click.
        d->ListBox->setCurrentItem(d->ListBox->findItems(choice, Qt::MatchExactly).value(0));
        // Button1 of the dialog confirms the current entry, as a user's click would.
        d->Button1->click();
    });
}

} // namespace

// Checks the page's static setup: its tab caption, object names, button captions and tooltips, the
// default button, the read-only memo, and the label buddies.
TEST_F(RecipesPageTest, ControlsCarryTheirCaptionsAndHints)
{
    start();
    auto &p = page();
    // The recipe page sits at tab index 5 of the main window's page control.
    EXPECT_EQ(w->pageControl()->tabText(5), QStringLiteral("Rezeptebibliothek"));
    EXPECT_EQ(p.objectName(), QStringLiteral("RezepteSheet"));
    // The buttons of the page carry no hint but "Finden" and the button
    // that is ours beyond the page's own.
    const struct
    {
        const char *name;
        const char *caption;
        // An empty hint asserts that the tooltip is the empty string; it does not leave the
        // tooltip unchecked.
        const char *hint;
    } buttons[] = {
        {"Button1", "&Finden", "Rezept finden"},
        {"CopyBtn", "Kopieren", ""},
        {"BearbeitenBtn", "Bearbeiten", ""},
        {"DeleteRezeptBtn", "Rezept löschen", ""},
        {"TextEditorBtn", "zur Textverarbeitung", ""},
        {"BtnRezeptDruck", "Drucken / Vorschau", ""},
        {"SpeedButton4", "Eigenes Rezept ...", ""},
        {"UebernehmenBtn", "In Tagesanalyse übernehmen",
         "Die Zutaten des Rezeptes als Tagesanalyse auf ihre Inhaltsstoffe untersuchen"},
        {"BtnHelp6", "F1 - Hilfe", ""},
    };
    for (const auto &b : buttons) {
        // Buttons are found by object name, so renaming one on the page makes this lookup fail.
        auto *button = p.findChild<QPushButton *>(QString::fromLatin1(b.name));
        // ASSERT ends the test on a missing button instead of dereferencing null, and the streamed
        // name tells which one is missing.
        ASSERT_NE(button, nullptr) << b.name;
        // Captions and hints contain umlauts and are written as UTF-8 literals, so they go through
        // fromUtf8. Object names are plain ASCII and use fromLatin1.
        EXPECT_EQ(button->text(), QString::fromUtf8(b.caption)) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
    }
    EXPECT_EQ(p.KategorieCombo3->toolTip(), QStringLiteral("Rezeptekategorie auswählen"));
    EXPECT_EQ(p.RezeptCombo->toolTip(), QStringLiteral("Rezept der aktuellen Kategorie auswählen"));
    EXPECT_EQ(p.SearchEdit3->toolTip(), QStringLiteral("Suchbegriff für Rezepte"));
    // Finden has to be the page's default button.
    EXPECT_TRUE(p.Button1->isDefault());
    // The memo starts read-only. Only BearbeitenBtn makes it editable, as the editing test below
    // shows.
    EXPECT_TRUE(p.DBMemo1->isReadOnly());
    // Every field has its caption as buddy.
    for (QWidget *field : {static_cast<QWidget *>(p.KategorieCombo3), static_cast<QWidget *>(p.RezeptCombo),
                           static_cast<QWidget *>(p.SearchEdit3)}) {
        // A field counts as labelled when any QLabel on the page names it as buddy. The order of
        // the labels does not matter.
        bool labelled = false;
        for (const QLabel *l : p.findChildren<QLabel *>())
            labelled = labelled || l->buddy() == field;
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
}

TEST_F(RecipesPageTest, ShowingListsTheCategoriesAndTheFirstRecipe)
{
    start();
    // Nothing is listed before the page is first shown.
    EXPECT_EQ(page().KategorieCombo3->count(), 0);
    // showPage passes through the analysis page first, so every call is a new showing that
    // refreshes the page.
    auto &p = showPage();
    // Categories come out in alphabetical order, and the first one is selected along with its
    // first recipe by name.
    EXPECT_EQ(items(p.KategorieCombo3), (QStringList{QStringLiteral("Desserts"), QStringLiteral("Kuchen")}));
    EXPECT_EQ(p.KategorieCombo3->currentText(), QStringLiteral("Desserts"));
    EXPECT_EQ(items(p.RezeptCombo), (QStringList{QStringLiteral("Bratapfel"), QStringLiteral("Milchreis")}));
    EXPECT_EQ(shownName(), QStringLiteral("Bratapfel"));
    EXPECT_EQ(shownText(), QStringLiteral("Im Ofen garen."));

    // Switching the category shows that category's first recipe at once.
    pickCategory(QStringLiteral("Kuchen"));
    EXPECT_EQ(shownName(), QStringLiteral("Apfelkuchen"));
    EXPECT_EQ(shownText(), QStringLiteral("Äpfel schälen und schneiden.\nBacken."));

    // A recipe stored meanwhile appears at the next showing, which starts
    // again at the first category.
    addRecipe(QStringLiteral("Apfelschorle"), QStringLiteral("Getränke"));
    // addRecipe writes straight to the store without telling the page, so the chooser still holds
    // the old two entries.
    EXPECT_EQ(p.KategorieCombo3->count(), 2);
    // This showing rebuilds the list and resets the choice to the first category, even though
    // "Kuchen" was picked before.
    showPage();
    EXPECT_EQ(items(p.KategorieCombo3),
              (QStringList{QStringLiteral("Desserts"), QStringLiteral("Getränke"), QStringLiteral("Kuchen")}));
    EXPECT_EQ(p.KategorieCombo3->currentText(), QStringLiteral("Desserts"));
}

TEST_F(RecipesPageTest, NamesAreListedOnceAndTheLowestNumberIsShown)
{
    start();
    // Differs from the fixture's "Apfelkuchen" only in case.
    addRecipe(QStringLiteral("apfelkuchen"), QStringLiteral("Kuchen"), QStringLiteral("klein geschrieben"));
    // The second "Bratapfel", filed under another category than the fixture's.
    addRecipe(QStringLiteral("Bratapfel"), QStringLiteral("Kuchen"), QStringLiteral("zweiter Bratapfel"));
    auto &p = showPage();
    pickCategory(QStringLiteral("Kuchen"));
    // The lower-case duplicate merges into the fixture entry: names are compared without case, and
    // the list keeps the fixture's spelling.
    EXPECT_EQ(items(p.RezeptCombo), (QStringList{QStringLiteral("Apfelkuchen"), QStringLiteral("Bratapfel")}));
    // The text is the fixture recipe's, not "klein geschrieben".
    EXPECT_EQ(shownText(), QStringLiteral("Äpfel schälen und schneiden.\nBacken."));
    // The same name in two categories: listed in both, either shows the
    // recipe with the lower number (the one in "Desserts").
    pickRecipe(QStringLiteral("Bratapfel"));
    // The text is looked up by name, not by category and name, so the "Kuchen" entry still shows
    // the "Desserts" recipe.
    EXPECT_EQ(shownText(), QStringLiteral("Im Ofen garen."));
    pickCategory(QStringLiteral("Desserts"));
    EXPECT_EQ(shownText(), QStringLiteral("Im Ofen garen."));
}

TEST_F(RecipesPageTest, SearchFindsBothFormsOfTheWord)
{
    start();
    addRecipe(QStringLiteral("Äpfel im Schlafrock"), QStringLiteral("Desserts"));
    addRecipe(QStringLiteral("Omas 'Spezial'"), QStringLiteral("Kuchen"), QStringLiteral("geheim"));
    auto &p = showPage();

    struct Case
    {
        const char *word;
        QStringList offered; // empty: no results dialog
        const char *choice;  // what the user picks; empty cancels
        bool found;          // the choosers moved and the search field is empty again
        const char *category;
        const char *shown;
    };
    // The two fixture names that contain "apfel" in either case. "Äpfel im Schlafrock" is not
    // among them, because Ä is not A.
    const QStringList both = {QStringLiteral("Apfelkuchen"), QStringLiteral("Bratapfel")};
    const Case cases[] = {
        // "apfel" looks for "Apfel" and "apfel".
        {"apfel", both, "Apfelkuchen", true, "Kuchen", "Apfelkuchen"},
        {"apfel", both, "Bratapfel", true, "Desserts", "Bratapfel"},
        // A single hit needs no dialog.
        {"milch", {}, "", true, "Desserts", "Milchreis"},
        // The umlaut keeps its case: "äpfel" does not reach "Äpfel".
        {"äpfel", {}, "", false, "Desserts", "Milchreis"},
        {"Äpfel", {}, "", true, "Desserts", "Äpfel im Schlafrock"},
        // A quote is part of the word.
        {"'Spez", {}, "", true, "Kuchen", "Omas 'Spezial'"},
        // Nothing found, and cancelled: the page stays as it was.
        {"Gulasch", {}, "", false, "Kuchen", "Omas 'Spezial'"},
        {"apfel", both, "", false, "Kuchen", "Omas 'Spezial'"},
    };
    // The cases run in order on the same page, so each one starts where the previous one left off.
    // The failed "äpfel" stays on "Milchreis" from the "milch" case, and the last two stay on
    // "Omas 'Spezial'".
    for (const Case &c : cases) {
        const QString word = QString::fromUtf8(c.word);
        QStringList offered;
        // A dialog handler is registered only for cases that expect the dialog. Otherwise
        // `offered` stays empty, and the check after the click proves that no dialog came.
        if (!c.offered.isEmpty())
            answerSearch(QString::fromUtf8(c.choice), &offered);
        p.SearchEdit3->setText(word);
        p.Button1->click();
        EXPECT_EQ(offered, c.offered) << c.word;
        EXPECT_EQ(p.KategorieCombo3->currentText(), QString::fromUtf8(c.category)) << c.word;
        EXPECT_EQ(shownName(), QString::fromUtf8(c.shown)) << c.word;
        // A hit empties the search field; a miss or a cancel keeps the word so it can be searched
        // again.
        EXPECT_EQ(p.SearchEdit3->text(), c.found ? QString() : word) << c.word;
    }
    // Neither "nothing found" nor a cancel shows a message box.
    EXPECT_TRUE(boxes.shown.isEmpty());
    // An empty word does nothing.
    p.SearchEdit3->clear();
    // Clicking with an empty field leaves the recipe shown from the last case.
    p.Button1->click();
    EXPECT_EQ(shownName(), QStringLiteral("Omas 'Spezial'"));
}

TEST_F(RecipesPageTest, ARecipeWithoutCategoryIsFoundOnlyBySearch)
{
    start();
    // The empty category gives this recipe no entry in the category chooser.
    addRecipe(QStringLiteral("Restesuppe"), QString(), QStringLiteral("was da ist"));
    auto &p = showPage();
    EXPECT_EQ(items(p.KategorieCombo3), (QStringList{QStringLiteral("Desserts"), QStringLiteral("Kuchen")}));
    p.SearchEdit3->setText(QStringLiteral("Reste"));
    p.Button1->click();
    // -1 means no category is selected, because the recipe's empty category has no entry to
    // select.
    EXPECT_EQ(p.KategorieCombo3->currentIndex(), -1);
    // The recipe chooser then holds only the recipe that was found.
    EXPECT_EQ(items(p.RezeptCombo), QStringList{QStringLiteral("Restesuppe")});
    EXPECT_EQ(shownText(), QStringLiteral("was da ist"));
}

TEST_F(RecipesPageTest, ACategoryWithAQuoteListsWhatItNames)
{
    start();
    const QString quoted = QStringLiteral("Omas 'Beste'");
    addRecipe(QStringLiteral("Zwetschgendatschi"), quoted, QStringLiteral("Hefeteig ausrollen."));
    addRecipe(QStringLiteral("Omas Pflaumenmus"), quoted, QStringLiteral("Lange einkochen."));
    // A category the quote would cut the name down to.
    addRecipe(QStringLiteral("Kaiserschmarrn"), QStringLiteral("Omas "), QStringLiteral("In der Pfanne zerreißen."));
    auto &p = showPage();
    // containsText checks the whole quoted name, not the part before the quote.
    EXPECT_TRUE(p.KategorieCombo3->containsText(quoted));

    pickCategory(quoted);
    EXPECT_EQ(p.KategorieCombo3->currentText(), quoted);
    // Only the two recipes of the quoted category, sorted by name. "Kaiserschmarrn" from "Omas "
    // does not leak in.
    EXPECT_EQ(items(p.RezeptCombo),
              (QStringList{QStringLiteral("Omas Pflaumenmus"), QStringLiteral("Zwetschgendatschi")}));
    // The first name in the list is shown first.
    EXPECT_EQ(shownText(), QStringLiteral("Lange einkochen."));
    pickRecipe(QStringLiteral("Zwetschgendatschi"));
    EXPECT_EQ(shownText(), QStringLiteral("Hefeteig ausrollen."));

    // The search moves both choosers to the recipe in that category.
    pickCategory(QStringLiteral("Kuchen"));
    // The search starts from "Kuchen" and has to find its way back to the quoted category.
    p.SearchEdit3->setText(QStringLiteral("Zwetschgen"));
    p.Button1->click();
    EXPECT_EQ(p.KategorieCombo3->currentText(), quoted);
    EXPECT_EQ(p.RezeptCombo->currentText(), QStringLiteral("Zwetschgendatschi"));
    EXPECT_EQ(shownName(), QStringLiteral("Zwetschgendatschi"));
    // The single hit needs neither a results dialog nor a message.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(RecipesPageTest, CopyPutsTheWholeTextOnTheClipboard)
{
    start();
    auto &p = showPage();
    p.CopyBtn->click();
    // The whole memo text goes to the clipboard, not just a selection.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Im Ofen garen."));
    // Copying selects all of the memo, and the selection stays after the click.
    EXPECT_EQ(p.DBMemo1->textCursor().selectedText(), QStringLiteral("Im Ofen garen."));
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Der gesamte Text wurde jetzt in die Zwischenablage kopiert.\n\nWenn Sie Teile kopieren "
                             "wollen, dann makieren Sie manuell und nutzen Sie die rechte Maustaste oder die "
                             "Tastatur zum Kopieren!"));
    // The notice offers one button only.
    EXPECT_EQ(boxes.shown[0].buttons, int(gui::Dialogs::Yes));
}

TEST_F(RecipesPageTest, AnEditedTextIsStoredWhenTheRecipeIsLeft)
{
    start();
    auto &p = showPage();
    // Read-only until "Bearbeiten".
    QTest::keyClicks(p.DBMemo1, QStringLiteral("xyz"));
    EXPECT_EQ(shownText(), QStringLiteral("Im Ofen garen."));
    p.BearbeitenBtn->click();
    EXPECT_FALSE(p.DBMemo1->isReadOnly());
    // Bearbeiten shows exactly one dialog, with this notice.
    EXPECT_EQ(boxes.texts(QStringLiteral("dlg")),
              QStringList{QStringLiteral("Der linksstehende Text wurde jetzt in den Bearbeiten-Modus gesetzt und kann "
                                         "geändert werden.")});
    // The caret is moved to the end so the typed words are appended.
    p.DBMemo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(p.DBMemo1, QStringLiteral(" Mit Zimt."));
    // The record number is taken before leaving, so the stored row can be looked up afterwards.
    const qint64 bratapfel = currentNumber();
    // Leaving the recipe is what writes the edited text to the table.
    pickRecipe(QStringLiteral("Milchreis"));
    EXPECT_EQ(shownText(), QStringLiteral("Reis in der Milch quellen lassen."));
    // gotoRecordId positions RezepteTable on that row, and asString then reads from the current
    // row. ASSERT stops the test if the row is gone.
    ASSERT_TRUE(tables().RezepteTable.gotoRecordId(bratapfel));
    EXPECT_EQ(tables().RezepteTable.asString(QStringLiteral("Text")), QStringLiteral("Im Ofen garen. Mit Zimt."));
    pickRecipe(QStringLiteral("Bratapfel"));
    EXPECT_EQ(shownText(), QStringLiteral("Im Ofen garen. Mit Zimt."));
    // It stays editable; a change is also stored when the page is left.
    EXPECT_FALSE(p.DBMemo1->isReadOnly());
    // Editing continues without pressing Bearbeiten again.
    QTest::keyClicks(p.DBMemo1, QStringLiteral("!"));
    // Switching away from the recipe page is the second moment at which the text is stored.
    w->showPage(w->analysePage());
    // The test checks only for the "!", because where it lands depends on where the caret stood
    // after the reload.
    EXPECT_TRUE(tables().RezepteTable.asString(QStringLiteral("Text")).contains(u'!'));
}

TEST_F(RecipesPageTest, AnEditedTextIsStoredWhenTheProgramCloses)
{
    start();
    auto &p = showPage();
    p.BearbeitenBtn->click();
    // setPlainText works here because the memo was made editable just before.
    p.DBMemo1->setPlainText(QStringLiteral("Zuletzt geändert."));
    // Destroying the main window has to store the pending edit. No page change happens in between.
    w.reset();
    // A new window on the same program directory reads the text back from the store.
    start();
    showPage();
    EXPECT_EQ(shownText(), QStringLiteral("Zuletzt geändert."));
}

TEST_F(RecipesPageTest, DeletingAsksAndTakesTheLinesAlong)
{
    start();
    auto &p = showPage();
    pickCategory(QStringLiteral("Kuchen"));
    // "Apfelkuchen" is current. Five is the number of lines across all three fixture recipes.
    ASSERT_EQ(lineCount(), 5);
    // The first confirmation is answered "Nein", so the first click must not delete anything.
    boxes.buttonAnswers.enqueue(gui::Dialogs::No);
    p.DeleteRezeptBtn->click();
    EXPECT_EQ(recipeCount(), 3);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Wollen Sie das aktuelle Rezept wirklich löschen?"));
    // The question offers "Ja" and "Nein".
    EXPECT_EQ(boxes.shown[0].buttons, int(gui::Dialogs::Yes | gui::Dialogs::No));

    // The only recipe of "Kuchen": its category goes at once, the page shows
    // the first recipe of the first category.
    p.DeleteRezeptBtn->click();
    EXPECT_EQ(recipeCount(), 2);
    // Five lines drop to three: the two lines of "Apfelkuchen" go with its header.
    EXPECT_EQ(lineCount(), 3);
    EXPECT_EQ(items(p.KategorieCombo3), QStringList{QStringLiteral("Desserts")});
    EXPECT_EQ(shownName(), QStringLiteral("Bratapfel"));

    // The last recipe of the library: nothing is left to show.
    p.DeleteRezeptBtn->click();
    p.DeleteRezeptBtn->click();
    EXPECT_EQ(recipeCount(), 0);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(p.KategorieCombo3->count(), 0);
    EXPECT_EQ(p.RezeptCombo->count(), 0);
    EXPECT_EQ(shownName(), QString());
    EXPECT_EQ(shownText(), QString());
    // From here on, a box shown by the click would show up in `boxes.shown`.
    boxes.shown.clear();
    p.DeleteRezeptBtn->click();
    // With no recipe left, deleting asks nothing.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(RecipesPageTest, AFailedDeletionLeavesTheRecipeWhole)
{
    start();
    auto &p = showPage();
    pickCategory(QStringLiteral("Kuchen"));
    // The header refuses to go after its lines went.
    tables().db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON \"Rezepte.adt\" "
                                      "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    p.DeleteRezeptBtn->click();
    // The lines were deleted before the header refused. The count staying at 5 shows that their
    // deletion was undone together with the failed header deletion.
    EXPECT_EQ(recipeCount(), 3);
    EXPECT_EQ(lineCount(), 5);
    ASSERT_EQ(boxes.texts(QStringLiteral("error")).size(), 1);
    // The error box passes on the database's own message.
    EXPECT_TRUE(boxes.texts(QStringLiteral("error")).first().contains(QStringLiteral("Datenträger voll")));
    EXPECT_EQ(shownName(), QStringLiteral("Apfelkuchen"));
    // The current recipe keeps its intake lines, each as "food;grams".
    EXPECT_EQ(store::currentRecipeIntakeLines(tables()),
              (QStringList{QStringLiteral("Apfel, roh;600"), QStringLiteral("Vollmilch;100")}));
}
