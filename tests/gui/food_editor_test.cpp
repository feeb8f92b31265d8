/*
 * Drives the food editor dialog from the food page of a real main window and checks how edits,
 * inserts and deletes reach the food table and the choosers that are refilled after the dialog
 * closes. Each test gets a fresh window in SetUp, which is dropped before the base tear-down. The
 * helpers queue a handler with whenModal before clicking the button that opens the modal dialog,
 * so the handler runs inside the dialog's loop and must close it. A second fixture adds a splash
 * form to watch the refill. Three tests break or rebuild the database around the dialog and read
 * the recorded message boxes in boxes.
 */
#include "analysis/AnalysePage.h"
#include "app/animatFrm.h"
#include "fooddb/FoodPage.h"
#include "fooddb/NMEditFrm.h"
#include "fooddb/SearchFrm.h"
#include "gui/sortedcombobox.h"
#include "info/BestListPage.h"
#include "info/LinkLabel.h"
#include "info/NutrientDetailsPage.h"
#include "info/SingleFoodView.h"
#include "store/databuilder.h"
#include "store/foodlookup.h"
#include "store/recipes.h"
#include "store/tables.h"
#include "support/programtest.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace torval;

namespace {

using Editor = fooddb::TNMEditForm;

// Reaches the food page and the tables only through the window w, so a test that resets and
// rebuilds w sees the data afresh.
class FoodEditorTest : public test::ProgramTest
{
protected:
    // Owned here; TearDown resets it before ProgramTest::TearDown runs, and a test may reset it
    // and build a new one over the same data directory.
    std::unique_ptr<app::TZudorMainForm> w;

    void SetUp() override
    {
        ProgramTest::SetUp();
        w = newMainWindow();
    }
    void TearDown() override
    {
        // The window goes first, in reverse of SetUp's order.
        w.reset();
        ProgramTest::TearDown();
    }
    fooddb::FoodPage &page() { return *w->foodPage(); }
    store::Tables &tables() { return *w->tables(); }

    // "Nahrungsmittel bearbeiten" with the editor worked by f, then closed.
    void edit(std::function<void(Editor *)> f)
    {
        // Queued before the click below, because that click does not return until the modal dialog
        // closes; CloseBtn is what lets it return, so by the time edit returns the tests can see
        // what closing did, such as the reset choosers.
        whenModal<Editor>([f](Editor *d) {
            f(d);
            d->CloseBtn->click();
        });
        page().EditBtn->click();
    }
    // Typing into a field, as the user does.
    static void type(Editor *d, const char *column, const QString &text)
    {
        // Fields are found by their column name. The ASSERT inside this void helper returns only
        // from the helper, not from the test.
        QLineEdit *e = d->field(QString::fromLatin1(column));
        ASSERT_NE(e, nullptr) << column;
        // Selecting all makes the typed text replace the old value. An empty text becomes a Delete
        // keypress, since typing an empty string would leave the old, selected value in place.
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    int foodCount() { return tables().NMTable.recordCount(); }
    // Texts in the combo's own item order, so a test can check which categories stand next to a
    // new one.
    static QStringList items(const gui::SortedComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Each combo is set silently and its change handler is then called directly. The category goes
    // first, so the food is looked up in the food chooser as the category change left it. The food
    // lookup is case-sensitive; the category lookup uses the default.
    void choose(const QString &category, const QString &food)
    {
        page().KategorieCombo->selectSilently(page().KategorieCombo->indexOfText(category));
        page().KategorieComboChange();
        page().ProduktCombo->selectSilently(page().ProduktCombo->indexOfText(food, Qt::CaseSensitive));
        page().ProduktComboChange();
    }
    // locateFood moves the table's current record onto the named food, and asFloat reads the
    // column from that record. EXPECT rather than ASSERT lets a helper that returns a value report
    // a food it cannot find.
    double valueOf(const QString &food, const char *column)
    {
        store::Table &foods = tables().NMTable;
        EXPECT_TRUE(store::locateFood(foods, food)) << food.toStdString();
        return foods.asFloat(QString::fromLatin1(column));
    }
};

} // namespace

TEST_F(FoodEditorTest, OpensOnTheShownFoodWithEveryField)
{
    EXPECT_EQ(page().EditBtn->toolTip(), QStringLiteral("Bearbeiten Sie das aktuell gewählte Nahrungsmittel"));
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    edit([this](Editor *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Nahrungsmittel bearbeiten"));
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Vollmilch"));
        EXPECT_EQ(d->field(QStringLiteral("Kategorie"))->text(), QStringLiteral("Milch und Milchprodukte"));
        EXPECT_EQ(d->field(QStringLiteral("Energie"))->text(), tables().NMTable.asString(QStringLiteral("Energie")));
        EXPECT_EQ(d->field(QStringLiteral("Kategorie"))->maxLength(), 40);
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->maxLength(), 40);
        // The two texts and the 26 nutrients, each with its caption.
        EXPECT_EQ(d->columns().size(), 28);
        // Every editable column needs some label whose buddy is its field, so that each field
        // carries a caption.
        for (const QString &column : d->columns()) {
            bool labelled = false;
            for (const QLabel *l : d->findChildren<QLabel *>())
                labelled = labelled || l->buddy() == d->field(column);
            EXPECT_TRUE(labelled) << column.toStdString();
        }
        QStringList captions;
        for (const QLabel *l : d->findChildren<QLabel *>())
            captions << l->text();
        // A sample of the captions, with the units in parentheses, as the editor shows them.
        for (const char *c : {"Energie (kcal)", "Kohlenh. (g)", "Purine (mg)", "Magnes. (mg)", "Eisen (µg)",
                              "Folsaeure(µg)", "Vitamin_C (µg)"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
        // The hints in navigator order: first, prior, next, last, insert, delete, post, cancel.
        const QStringList hints = {d->FirstBtn->toolTip(), d->PriorBtn->toolTip(),  d->NextBtn->toolTip(),
                                   d->LastBtn->toolTip(),  d->InsertBtn->toolTip(), d->DeleteBtn->toolTip(),
                                   d->PostBtn->toolTip(),  d->CancelBtn->toolTip()};
        EXPECT_EQ(hints,
                  (QStringList{QStringLiteral("Erstes Nahrungsmittel"), QStringLiteral("Vorheriges Nahrungsmittel"),
                               QStringLiteral("Nächstes Nahrungsmittel"), QStringLiteral("Letztes Nahrungsmittel"),
                               QStringLiteral("Nahrungsmittel einfügen"), QStringLiteral("Nahrungsmittel löschen"),
                               QStringLiteral("Übernehmen"), QStringLiteral("Bearbeiten abbrechen")}));
        EXPECT_EQ(d->CloseBtn->text(), QStringLiteral("&Schließen"));
        EXPECT_EQ(d->InsertBtn->text(), QStringLiteral("+"));
        // Walking: next, last, first.
        d->NextBtn->click();
        EXPECT_NE(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Vollmilch"));
        d->FirstBtn->click();
        // The walk covers the whole food table, not only the chosen category: from Vollmilch,
        // First lands on "Apfel, roh" and Last on "Rosinenbrötchen" in the fixture's order.
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Apfel, roh"));
        d->LastBtn->click();
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Rosinenbrötchen"));
    });
}

TEST_F(FoodEditorTest, AChangedValueIsShownAfterTheRefillAndSurvivesARebuild)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    // The comma is the decimal separator, so "99,5" is stored as 99.5. There is no Post click
    // here: closing the editor is enough to store the change.
    edit([](Editor *d) { type(d, "Energie", QStringLiteral("99,5")); });
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Energie"), 99.5);
    // The page starts again at the first category.
    EXPECT_EQ(page().KategorieCombo->currentIndex(), 0);
    EXPECT_EQ(w->analysePage()->KategorieCombo2->currentIndex(), 0);

    // The data build leaves an edited food table alone.
    w.reset();
    // The window is dropped before the build and a new one is made afterwards, so the value below
    // is read afresh from the rebuilt directory.
    store::buildDataDirectory(test::fixtureDir(), dir.dataDir());
    w = newMainWindow();
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Energie"), 99.5);
}

TEST_F(FoodEditorTest, ANewFoodInANewCategoryIsListedInBothChoosers)
{
    const int before = foodCount();
    edit([](Editor *d) {
        // Insert starts an empty record, and Post below stores it with only the three fields that
        // were typed.
        d->InsertBtn->click();
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QString());
        type(d, "Kategorie", QStringLiteral("Pilze"));
        type(d, "Nahrungsmittel", QStringLiteral("Champignon, roh"));
        type(d, "Energie", QStringLiteral("22"));
        d->PostBtn->click();
    });
    EXPECT_EQ(foodCount(), before + 1);
    // Both the food page's chooser and the analysis page's chooser must list the new category.
    for (const gui::SortedComboBox *combo : {page().KategorieCombo, w->analysePage()->KategorieCombo2}) {
        const QStringList categories = items(combo);
        const int at = int(categories.indexOf(QStringLiteral("Pilze")));
        ASSERT_GE(at, 0);
        // The list is sorted by text: "Obst" < "Pilze" < "Süßwaren".
        EXPECT_EQ(categories.at(at - 1), QStringLiteral("Obst"));
        EXPECT_EQ(categories.at(at + 1), QStringLiteral("Süßwaren"));
    }
    EXPECT_EQ(valueOf(QStringLiteral("Champignon, roh"), "Energie"), 22);
    // The values not typed stay empty.
    EXPECT_TRUE(tables().NMTable.isNull(QStringLiteral("Fett")));

    // "+" and closing without typing adds nothing.
    edit([](Editor *d) { d->InsertBtn->click(); });
    // The count is still before + 1, so the empty record that Insert began is dropped when the
    // editor closes.
    EXPECT_EQ(foodCount(), before + 1);
}

TEST_F(FoodEditorTest, DeletingAsksAndTheLastFoodTakesItsCategoryAlong)
{
    choose(QStringLiteral("Eier"), QStringLiteral("Eigelb"));
    const int before = foodCount();
    // The queued Cancel answers the confirmation box, so the first delete stores nothing.
    boxes.buttonAnswers.enqueue(gui::Dialogs::Cancel);
    edit([](Editor *d) { d->DeleteBtn->click(); });
    EXPECT_EQ(foodCount(), before);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Datensatz löschen?"));
    EXPECT_EQ(boxes.shown[0].type, gui::Dialogs::Type::Confirmation);
    EXPECT_EQ(boxes.shown[0].buttons, int(gui::Dialogs::Ok | gui::Dialogs::Cancel));

    // Chosen again, because the refill after the first close put the page back on its first
    // category.
    choose(QStringLiteral("Eier"), QStringLiteral("Eigelb"));
    // No answer is queued this time and the food is deleted, so the recorder confirms when its
    // queue is empty.
    edit([](Editor *d) { d->DeleteBtn->click(); });
    EXPECT_EQ(foodCount(), before - 1);
    // Eigelb was the only food in "Eier", so deleting it removes the category from both choosers.
    EXPECT_FALSE(page().KategorieCombo->containsText(QStringLiteral("Eier")));
    EXPECT_FALSE(w->analysePage()->KategorieCombo2->containsText(QStringLiteral("Eier")));
}

TEST_F(FoodEditorTest, AFoodInRecipesIsDeletedButTheLinesStay)
{
    // The fixture's "Milchreis" names Reis (8) and Vollmilch (11).
    choose(QStringLiteral("Getreide und Teigwaren"), QStringLiteral("Reis"));
    // Confirmed by the recorder's default answer, as above.
    edit([](Editor *d) { d->DeleteBtn->click(); });
    ASSERT_EQ(boxes.shown.size(), 1);
    // The confirmation text gains the number of recipes that use the food, after a blank line.
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Datensatz löschen?\n\n")));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("1 Rezept"))) << boxes.shown[0].text.toStdString();
    ASSERT_TRUE(store::locateRecipe(tables().RezepteTable, QStringLiteral("Milchreis")));
    // Milchreis keeps both of its lines; the first one, which named Reis, now has no food name.
    const QList<store::RecipeIngredient> lines = store::currentRecipeIngredients(tables());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].foodName.has_value());
    // The intake lines list only the ingredients that still name a food, so only the Vollmilch
    // line is left.
    EXPECT_EQ(store::currentRecipeIntakeLines(tables()), QStringList{QStringLiteral("Vollmilch;1000")});
}

TEST_F(FoodEditorTest, ANonNumberIsRefusedAndNothingStored)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    const double fat = valueOf(QStringLiteral("Vollmilch"), "Fett");
    edit([this](Editor *d) {
        // "3,x" is not a number in the comma format, so Post is refused, and so is Next, because
        // the record cannot be left.
        type(d, "Fett", QStringLiteral("3,x"));
        d->PostBtn->click();
        d->NextBtn->click();
        // Both refused; the record stays.
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Vollmilch"));
        // Each of the two refused actions shows the same error once.
        EXPECT_EQ(boxes.texts(QStringLiteral("error")),
                  QStringList(2, QStringLiteral("'3,x' ist kein gültiger Fließkommawert für Feld 'Fett'.")));
        // Cancel discards the typed text and shows the stored value again.
        d->CancelBtn->click();
        EXPECT_EQ(d->field(QStringLiteral("Fett"))->text(), tables().NMTable.asString(QStringLiteral("Fett")));
    });
    // The refused and cancelled text never reached the table.
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Fett"), fat);
}

TEST_F(FoodEditorTest, ANameOtherFoodsContainOpensTheResultsFirst)
{
    // "Bergkäse" is the name of two foods.
    choose(QStringLiteral("Käse"), QStringLiteral("Bergkäse"));
    bool results = false;
    // The food's name matches two foods, so the search results come up before the editor. The
    // editor's handler is queued inside this one, before Button1 opens the editor from the
    // results.
    whenModal<fooddb::TSearchForm>([&](fooddb::TSearchForm *s) {
        results = true;
        EXPECT_EQ(s->ListBox->count(), 2);
        whenModal<Editor>([](Editor *d) {
            EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Bergkäse"));
            d->CloseBtn->click();
        });
        s->Button1->click();
    });
    page().EditBtn->click();
    // Makes sure the results dialog actually came up and its handler ran.
    EXPECT_TRUE(results);
}

TEST_F(FoodEditorTest, ANonNumberIsRefusedWhenTheFieldIsLeftAndKeepsTheFocus)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    edit([this](Editor *d) {
        // Focus changes and Tab handling need an active window, so the test waits for it before
        // touching the fields.
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        QLineEdit *fat = d->field(QStringLiteral("Fett"));
        fat->setFocus();
        type(d, "Fett", QStringLiteral("viel"));
        // Tab leaves the field: refused, and the cursor stays in it.
        QTest::keyClick(fat, Qt::Key_Tab);
        EXPECT_EQ(boxes.texts(QStringLiteral("error")),
                  QStringList{QStringLiteral("'viel' ist kein gültiger Fließkommawert für Feld 'Fett'.")});
        // The refused field keeps the focus and the text the user typed.
        EXPECT_EQ(d->focusWidget(), fat);
        EXPECT_EQ(fat->text(), QStringLiteral("viel"));
        // A number is taken, and Tab moves on.
        type(d, "Fett", QStringLiteral("3,8"));
        QTest::keyClick(fat, Qt::Key_Tab);
        // Still one error: the valid "3,8" raised no new box.
        EXPECT_EQ(boxes.texts(QStringLiteral("error")).size(), 1);
        EXPECT_NE(d->focusWidget(), fat);
        // The text fields take anything.
        QLineEdit *name = d->field(QStringLiteral("Nahrungsmittel"));
        name->setFocus();
        type(d, "Nahrungsmittel", QStringLiteral("Vollmilch 3,8 %"));
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_EQ(boxes.texts(QStringLiteral("error")).size(), 1);
    });
    // Both edits were stored together: the food is now found under its new name, with the new fat
    // value 3.8.
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch 3,8 %"), "Fett"), 3.8);
}

TEST_F(FoodEditorTest, EscClosesAndStoresWhatWasTyped)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    bool open = false;
    whenModal<Editor>([&](Editor *d) {
        open = true;
        // The close button is enabled as the dialog opens.
        EXPECT_TRUE(d->CloseBtn->isEnabled());
        type(d, "Wasser", QStringLiteral("88"));
        // Escape inside a field closes the dialog, and the typed value is stored as on a normal
        // close, with no box shown.
        QTest::keyClick(d->field(QStringLiteral("Wasser")), Qt::Key_Escape);
    });
    page().EditBtn->click();
    EXPECT_TRUE(open);
    // No editor is left among the window's children once it has closed.
    EXPECT_TRUE(w->findChildren<Editor *>().isEmpty());
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Wasser"), 88);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(FoodEditorTest, TheChangedEnergyAndItsKilojoulesAreShownWhenTheFoodIsChosenAgain)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    const info::SingleFoodView *view = page().FoodView;
    // Values[0] shows the energy in kcal. The kJ label matches 4.184 kJ per kcal, rounded: 64 ×
    // 4.184 = 267.8, shown as 268.
    EXPECT_EQ(view->Values[0]->text(), QStringLiteral("64"));
    EXPECT_EQ(view->KJValueLabel->text(), QStringLiteral("268"));
    edit([](Editor *d) { type(d, "Energie", QStringLiteral("100")); });
    // The page starts again at the first food of the first category.
    EXPECT_EQ(page().ProduktCombo->currentText(), QStringLiteral("Eigelb"));
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    EXPECT_EQ(view->Values[0]->text(), QStringLiteral("100"));
    // 100 × 4.184 = 418.4, shown as 418, taken from the changed value once the food is chosen
    // again.
    EXPECT_EQ(view->KJValueLabel->text(), QStringLiteral("418"));
}

namespace {

// The window as the program starts it, with its splash window.
class FoodEditorSplashTest : public FoodEditorTest
{
protected:
    // Declared after w, so it is destroyed before w would be, but TearDown resets w before any
    // fixture member is destroyed, so the window never outlives the splash it was given.
    app::TAnimatForm splash;

    void SetUp() override
    {
        // Calls ProgramTest::SetUp directly, skipping FoodEditorTest::SetUp, so that the window is
        // built once, here, with launch options and the splash.
        ProgramTest::SetUp();
        app::LaunchOptions o;
        o.programDir = dir.path();
        o.screenWidth = 1024;
        w = std::make_unique<app::TZudorMainForm>(o, &splash);
    }
    // Every page that the refill resets somewhere else first: the food
    // pages on another category, both nutrient pages on another nutrient.
    void moveEveryPage()
    {
        choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
        analysis::AnalysePage *day = w->analysePage();
        day->KategorieCombo2->selectSilently(day->KategorieCombo2->indexOfText(QStringLiteral("Obst")));
        day->KategorieCombo2Change();
        // Any nutrient index other than 0 will do, so that a reset to the first nutrient can be
        // seen.
        w->bestListPage()->NSCombo->selectSilently(3);
        w->bestListPage()->NSComboChange();
        w->detailsPage()->NSComboBox->selectSilently(3);
        w->detailsPage()->NSComboBoxChange();
    }
    // The caption of the details page on its first nutrient.
    QString firstDetailsCaption()
    {
        info::NutrientDetailsPage *details = w->detailsPage();
        const int at = details->NSComboBox->currentIndex();
        details->NSComboBox->selectSilently(0);
        details->NSComboBoxChange();
        const QString caption = details->NSLabel2->text();
        details->NSComboBox->selectSilently(at);
        details->NSComboBoxChange();
        return caption;
    }
};

} // namespace

TEST_F(FoodEditorSplashTest, ClosingRefillsEveryChooserWhileTheSplashShows)
{
    // The splash must be hidden before the edit, so that any visibility seen later comes from the
    // refill.
    ASSERT_FALSE(splash.isVisible());
    const QString alcohol = firstDetailsCaption();
    moveEveryPage();
    // Proves that moveEveryPage really moved the details page away from the first nutrient.
    ASSERT_NE(w->detailsPage()->NSLabel2->text(), alcohol);
    // Whether the splash is up while the category choosers are filled.
    QList<bool> splashUp;
    // Called for each row insertion into the category model. With the splash as context object,
    // the connection ends when the splash is destroyed.
    QObject::connect(page().KategorieCombo->model(), &QAbstractItemModel::rowsInserted, &splash,
                     [&] { splashUp << splash.isVisible(); });

    // Vollmilch with more alcohol than the beer that leads the list.
    edit([](Editor *d) { type(d, "Alkohol", QStringLiteral("5000")); });

    // Rows were inserted at least once, and the splash was visible at every insertion.
    EXPECT_FALSE(splashUp.isEmpty());
    EXPECT_FALSE(splashUp.contains(false));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(w->findChildren<Editor *>().isEmpty());
    // Both category choosers anew, on the first category and its first food.
    for (const gui::SortedComboBox *combo : {page().KategorieCombo, w->analysePage()->KategorieCombo2}) {
        // All nine categories are back, and both choosers stand on the first one.
        EXPECT_EQ(combo->count(), 9);
        EXPECT_EQ(combo->currentText(), QStringLiteral("Eier"));
    }
    EXPECT_EQ(page().ProduktCombo->currentText(), QStringLiteral("Eigelb"));
    EXPECT_TRUE(page().FoodView->HeadingLabel->text().contains(QStringLiteral("Eigelb")));
    EXPECT_EQ(w->analysePage()->ProduktCombo2->currentText(), QStringLiteral("Eigelb"));
    // The best list on its first nutrient, alcohol, with the changed food on
    // top; the details on their first nutrient.
    EXPECT_EQ(w->bestListPage()->NSCombo->currentIndex(), 0);
    // 5000 puts Vollmilch above "Bier, hell", which led the list before the edit.
    EXPECT_EQ(w->bestListPage()->NMLabels[0]->text(), QStringLiteral("Vollmilch"));
    EXPECT_EQ(w->bestListPage()->NMLabels[1]->text(), QStringLiteral("Bier, hell"));
    EXPECT_EQ(w->detailsPage()->NSComboBox->currentIndex(), 0);
    EXPECT_EQ(w->detailsPage()->NSLabel2->text(), alcohol);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(FoodEditorSplashTest, AnErrorInTheRefillIsShownAndEndsItButTheSplashCloses)
{
    moveEveryPage();
    const QString details = w->detailsPage()->NSLabel2->text();
    // The nutrient table goes while the editor is open: the best list,
    // which reads it, fails.
    edit([this](Editor *d) {
        type(d, "Energie", QStringLiteral("100"));
        // Renamed inside the handler, after the change was typed but before the close, so only the
        // refill that follows the close meets the missing table.
        tables().db().exec(QStringLiteral("ALTER TABLE \"Naehrstoff.adt\" RENAME TO \"Naehrstoff_weg\""));
    });
    // Renamed back after the dialog, so valueOf and the rest of the test run on the normal schema.
    tables().db().exec(QStringLiteral("ALTER TABLE \"Naehrstoff_weg\" RENAME TO \"Naehrstoff.adt\""));

    const QStringList errors = boxes.texts(QStringLiteral("error"));
    // The failure is shown exactly once, and its text names the missing table.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Naehrstoff.adt"))) << errors.first().toStdString();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(w->findChildren<Editor *>().isEmpty());
    // What came before the failing step is done: the change is stored, the
    // choosers are filled anew.
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Energie"), 100);
    EXPECT_EQ(page().KategorieCombo->currentText(), QStringLiteral("Eier"));
    EXPECT_EQ(w->analysePage()->KategorieCombo2->currentText(), QStringLiteral("Eier"));
    // What comes after it is skipped: the details page stays as it was.
    EXPECT_EQ(w->detailsPage()->NSComboBox->currentIndex(), 3);
    EXPECT_EQ(w->detailsPage()->NSLabel2->text(), details);
}

TEST_F(FoodEditorTest, AChangeTheTableRefusesIsShownOnceAndDroppedAndTheRefillRuns)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    // A temporary trigger that aborts every update of the food table, so storing the typed energy
    // fails with the given message.
    tables().db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON \"Nahrung.adt\" "
                                      "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    edit([](Editor *d) { type(d, "Energie", QStringLiteral("100")); });
    // Dropped once the dialog has closed, so the checks below run on a table that accepts updates
    // again.
    tables().db().exec(QStringLiteral("DROP TRIGGER refuse"));

    const QStringList errors = boxes.texts(QStringLiteral("error"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QStringLiteral("Datenträger voll"))) << errors.first().toStdString();
    // The table is back in Browse state with no pending edit: the refused change was dropped, not
    // kept.
    EXPECT_EQ(tables().NMTable.state(), store::Table::State::Browse);
    // 64 is the stored energy from before the edit.
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Energie"), 64);
    // The refill still ran: nine categories, and the food chooser is on the first food.
    EXPECT_EQ(page().KategorieCombo->count(), 9);
    EXPECT_EQ(page().ProduktCombo->currentText(), QStringLiteral("Eigelb"));
}
