#include "analysis/AnalysePage.h"
#include "fooddb/FoodPage.h"
#include "fooddb/NMEditFrm.h"
#include "fooddb/SearchFrm.h"
#include "gui/sortedcombobox.h"
#include "store/databuilder.h"
#include "store/foodlookup.h"
#include "store/recipes.h"
#include "store/tables.h"
#include "support/programtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace torval;

namespace {

using Editor = fooddb::TNMEditForm;

class FoodEditorTest : public test::ProgramTest
{
protected:
    std::unique_ptr<app::TZudorMainForm> w;

    void SetUp() override
    {
        ProgramTest::SetUp();
        w = newMainWindow();
    }
    void TearDown() override
    {
        w.reset();
        ProgramTest::TearDown();
    }
    fooddb::FoodPage &page() { return *w->foodPage(); }
    store::Tables &tables() { return *w->tables(); }

    // "Nahrungsmittel bearbeiten" with the editor worked by f, then closed.
    void edit(std::function<void(Editor *)> f)
    {
        whenModal<Editor>([f](Editor *d) {
            f(d);
            d->CloseBtn->click();
        });
        page().EditBtn->click();
    }
    // Typing into a field, as the user does.
    static void type(Editor *d, const char *column, const QString &text)
    {
        QLineEdit *e = d->field(QString::fromLatin1(column));
        ASSERT_NE(e, nullptr) << column;
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        else
            QTest::keyClicks(e, text);
    }
    int foodCount() { return tables().NMTable.recordCount(); }
    static QStringList items(const gui::SortedComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    void choose(const QString &category, const QString &food)
    {
        page().KategorieCombo->selectSilently(page().KategorieCombo->indexOfText(category));
        page().KategorieComboChange();
        page().ProduktCombo->selectSilently(page().ProduktCombo->indexOfText(food, Qt::CaseSensitive));
        page().ProduktComboChange();
    }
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
        for (const QString &column : d->columns()) {
            bool labelled = false;
            for (const QLabel *l : d->findChildren<QLabel *>())
                labelled = labelled || l->buddy() == d->field(column);
            EXPECT_TRUE(labelled) << column.toStdString();
        }
        QStringList captions;
        for (const QLabel *l : d->findChildren<QLabel *>())
            captions << l->text();
        for (const char *c : {"Energie (kcal)", "Kohlenh. (g)", "Purine (mg)", "Magnes. (mg)", "Eisen (µg)",
                              "Folsaeure(µg)", "Vitamin_C (µg)"})
            EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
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
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Apfel, roh"));
        d->LastBtn->click();
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Rosinenbrötchen"));
    });
}

TEST_F(FoodEditorTest, AChangedValueIsShownAfterTheRefillAndSurvivesARebuild)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    edit([](Editor *d) { type(d, "Energie", QStringLiteral("99,5")); });
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Energie"), 99.5);
    // The page starts again at the first category.
    EXPECT_EQ(page().KategorieCombo->currentIndex(), 0);
    EXPECT_EQ(w->analysePage()->KategorieCombo2->currentIndex(), 0);

    // The data build leaves an edited food table alone.
    w.reset();
    store::buildDataDirectory(test::fixtureDir(), dir.dataDir());
    w = newMainWindow();
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Energie"), 99.5);
}

TEST_F(FoodEditorTest, ANewFoodInANewCategoryIsListedInBothChoosers)
{
    const int before = foodCount();
    edit([](Editor *d) {
        d->InsertBtn->click();
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QString());
        type(d, "Kategorie", QStringLiteral("Pilze"));
        type(d, "Nahrungsmittel", QStringLiteral("Champignon, roh"));
        type(d, "Energie", QStringLiteral("22"));
        d->PostBtn->click();
    });
    EXPECT_EQ(foodCount(), before + 1);
    for (const gui::SortedComboBox *combo : {page().KategorieCombo, w->analysePage()->KategorieCombo2}) {
        const QStringList categories = items(combo);
        const int at = int(categories.indexOf(QStringLiteral("Pilze")));
        ASSERT_GE(at, 0);
        EXPECT_EQ(categories.at(at - 1), QStringLiteral("Obst"));
        EXPECT_EQ(categories.at(at + 1), QStringLiteral("Süßwaren"));
    }
    EXPECT_EQ(valueOf(QStringLiteral("Champignon, roh"), "Energie"), 22);
    // The values not typed stay empty.
    EXPECT_TRUE(tables().NMTable.isNull(QStringLiteral("Fett")));

    // "+" and closing without typing adds nothing.
    edit([](Editor *d) { d->InsertBtn->click(); });
    EXPECT_EQ(foodCount(), before + 1);
}

TEST_F(FoodEditorTest, DeletingAsksAndTheLastFoodTakesItsCategoryAlong)
{
    choose(QStringLiteral("Eier"), QStringLiteral("Eigelb"));
    const int before = foodCount();
    boxes.buttonAnswers.enqueue(gui::Dialogs::Cancel);
    edit([](Editor *d) { d->DeleteBtn->click(); });
    EXPECT_EQ(foodCount(), before);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Datensatz löschen?"));
    EXPECT_EQ(boxes.shown[0].type, gui::Dialogs::Type::Confirmation);
    EXPECT_EQ(boxes.shown[0].buttons, int(gui::Dialogs::Ok | gui::Dialogs::Cancel));

    choose(QStringLiteral("Eier"), QStringLiteral("Eigelb"));
    edit([](Editor *d) { d->DeleteBtn->click(); });
    EXPECT_EQ(foodCount(), before - 1);
    EXPECT_FALSE(page().KategorieCombo->containsText(QStringLiteral("Eier")));
    EXPECT_FALSE(w->analysePage()->KategorieCombo2->containsText(QStringLiteral("Eier")));
}

TEST_F(FoodEditorTest, AFoodInRecipesIsDeletedButTheLinesStay)
{
    // The fixture's "Milchreis" names Reis (8) and Vollmilch (11).
    choose(QStringLiteral("Getreide und Teigwaren"), QStringLiteral("Reis"));
    edit([](Editor *d) { d->DeleteBtn->click(); });
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("Datensatz löschen?\n\n")));
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("1 Rezept"))) << boxes.shown[0].text.toStdString();
    ASSERT_TRUE(store::locateRecipe(tables().RezepteTable, QStringLiteral("Milchreis")));
    const QList<store::RecipeIngredient> lines = store::currentRecipeIngredients(tables());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_FALSE(lines[0].foodName.has_value());
    EXPECT_EQ(store::currentRecipeIntakeLines(tables()), QStringList{QStringLiteral("Vollmilch;1000")});
}

TEST_F(FoodEditorTest, ANonNumberIsRefusedAndNothingStored)
{
    choose(QStringLiteral("Milch und Milchprodukte"), QStringLiteral("Vollmilch"));
    const double fat = valueOf(QStringLiteral("Vollmilch"), "Fett");
    edit([this](Editor *d) {
        type(d, "Fett", QStringLiteral("3,x"));
        d->PostBtn->click();
        d->NextBtn->click();
        // Both refused; the record stays.
        EXPECT_EQ(d->field(QStringLiteral("Nahrungsmittel"))->text(), QStringLiteral("Vollmilch"));
        EXPECT_EQ(boxes.texts(QStringLiteral("error")),
                  QStringList(2, QStringLiteral("'3,x' ist kein gültiger Fließkommawert für Feld 'Fett'.")));
        d->CancelBtn->click();
        EXPECT_EQ(d->field(QStringLiteral("Fett"))->text(), tables().NMTable.asString(QStringLiteral("Fett")));
    });
    EXPECT_EQ(valueOf(QStringLiteral("Vollmilch"), "Fett"), fat);
}

TEST_F(FoodEditorTest, ANameOtherFoodsContainOpensTheResultsFirst)
{
    // "Bergkäse" is the name of two foods.
    choose(QStringLiteral("Käse"), QStringLiteral("Bergkäse"));
    bool results = false;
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
    EXPECT_TRUE(results);
}
