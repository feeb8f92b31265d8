#include "core/clock.h"
#include "gui/recipes_test_support.h"
#include "recipes/RezeptSaveFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace torval;

namespace {

using SaveDlg = recipes::TRezeptSaveForm;

const QString kSaveFailed = QStringLiteral("Ein Fehler beim Speichern ist aufgetreten.\n\n"
                                           "Eventuell ist das Datumsformat falsch eingetragen wurden?");

class RecipeSaveTest : public test::RecipesTest
{
protected:
    void SetUp() override
    {
        RecipesTest::SetUp();
        Clock::setSource([] { return QDate(2026, 12, 11); });
    }
    analysis::AnalysePage &day() { return *w->analysePage(); }
    // "Als Rezept speichern ..." with the name given to the input box and
    // the dialog answered by f.
    void saveDay(const std::optional<QString> &name, std::function<void(SaveDlg *)> f = {})
    {
        boxes.inputs.enqueue(name);
        if (f)
            whenModal<SaveDlg>(std::move(f));
        day().RezeptSaveBtn->click();
    }
    static void accept(SaveDlg *d) { d->SaveBtn->click(); }
    // The header fields of the current recipe.
    QString field(const char *name) { return tables().RezepteTable.asString(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(RecipeSaveTest, TheDayBecomesARecipeWithOneLinePerFoodFound)
{
    start();
    // The same food twice, a name in other letter case, a food the table
    // does not know.
    day().setIntakeLines({QStringLiteral("Apfel, roh;150"), QStringLiteral("vollmilch;250"),
                          QStringLiteral("Apfel, roh;50"), QStringLiteral("Mondkäse;80")});
    saveDay(QStringLiteral("Mein Frühstück"), [](SaveDlg *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Als Rezept speichern"));
        EXPECT_EQ(d->BezeichngEdit->text(), QStringLiteral("Mein Frühstück"));
        EXPECT_EQ(d->DatumEdit->text(), QStringLiteral("11.12.2026"));
        EXPECT_EQ(d->AutorEdit->text(), QStringLiteral("Hauptbenutzer"));
        EXPECT_EQ(d->InfoEdit->text(), QStringLiteral("Anzahl der einbezogenen Nahrungsmittel: 4"));
        EXPECT_EQ(d->DBComboBox1->currentText(), QString());
        // The recipe page was never shown: no categories to offer.
        EXPECT_EQ(d->DBComboBox1->count(), 0);
        EXPECT_TRUE(d->SaveBtn->isDefault());
        d->DBComboBox1->setEditText(QStringLiteral("Frühstück"));
        d->DBMemo1->setPlainText(QStringLiteral("Alles zusammen."));
        d->SaveBtn->click();
    });
    // No message about the unknown food.
    EXPECT_EQ(boxes.texts(QStringLiteral("input")), QStringList{QStringLiteral("Name des Rezeptes:")});
    EXPECT_TRUE(boxes.texts(QStringLiteral("dlg")).isEmpty());
    EXPECT_EQ(boxes.inputBoxes, (QList<std::pair<QString, QString>>{
                                    {QStringLiteral("Eingabe"), QStringLiteral("Rezept vom 11.12.2026")}}));

    EXPECT_EQ(recipeCount(), 4);
    // The new recipe is the current one.
    EXPECT_EQ(field("Bezeichnung"), QStringLiteral("Mein Frühstück"));
    EXPECT_EQ(field("Kategorie"), QStringLiteral("Frühstück"));
    EXPECT_EQ(field("Datum"), QStringLiteral("11.12.2026"));
    EXPECT_EQ(field("Text"), QStringLiteral("Alles zusammen."));
    EXPECT_EQ(store::currentRecipeIntakeLines(tables()),
              (QStringList{QStringLiteral("Apfel, roh;150"), QStringLiteral("Apfel, roh;50"),
                           QStringLiteral("Vollmilch;250")}));
    // The typed category is listed at the next showing of the recipe page.
    auto &p = showPage();
    EXPECT_TRUE(p.KategorieCombo3->containsText(QStringLiteral("Frühstück")));
}

TEST_F(RecipeSaveTest, RefusalsStoreNothing)
{
    start();
    // An empty day.
    day().RezeptSaveBtn->click();
    EXPECT_EQ(boxes.texts(QStringLiteral("dlg")),
              QStringList{QStringLiteral("Es wurden keine Nahrungsmittel ausgewählt.\n\n"
                                         "Somit kann nichts gespeichert werden.")});
    EXPECT_TRUE(boxes.texts(QStringLiteral("input")).isEmpty());

    day().setIntakeLines({QStringLiteral("Apfel, roh;150")});
    const QString taken = QStringLiteral("Ein Rezept mit dieser Bezeichnung existiert schon.\n\n"
                                         "Bitte geben Sie einen anderen Namen ein!");
    struct Case
    {
        const char *name;
        std::optional<QString> input;
        bool refused;
    };
    const Case cases[] = {
        {"cancelled", std::nullopt, false},
        {"other letter case", QStringLiteral("apfelKUCHEN"), true},
    };
    for (const Case &c : cases) {
        boxes.shown.clear();
        saveDay(c.input);
        EXPECT_EQ(boxes.texts(QStringLiteral("dlg")).contains(taken), c.refused) << c.name;
        EXPECT_EQ(recipeCount(), 3) << c.name;
    }
    // The dialog cancelled.
    saveDay(QStringLiteral("Neu"), [](SaveDlg *d) { d->CancelBtn->click(); });
    EXPECT_EQ(recipeCount(), 3);

    // A name changed in the dialog to a taken one: refused there, the dialog
    // stays open; its own letter case may change.
    boxes.shown.clear();
    saveDay(QStringLiteral("Neu"), [&](SaveDlg *d) {
        d->BezeichngEdit->setText(QStringLiteral("Milchreis"));
        d->SaveBtn->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(boxes.texts(QStringLiteral("dlg")), QStringList{taken});
        d->BezeichngEdit->setText(QStringLiteral("NEU"));
        d->SaveBtn->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(recipeCount(), 4);
    EXPECT_EQ(field("Bezeichnung"), QStringLiteral("NEU"));

    // The proposed name taken twice on one day: the second time refused.
    saveDay(QStringLiteral("Rezept vom 11.12.2026"), accept);
    EXPECT_EQ(recipeCount(), 5);
    boxes.shown.clear();
    saveDay(QStringLiteral("Rezept vom 11.12.2026"));
    EXPECT_EQ(boxes.texts(QStringLiteral("dlg")), QStringList{taken});
    EXPECT_EQ(recipeCount(), 5);

    // A line whose amount is no number: said before the name is asked.
    day().setIntakeLines({QStringLiteral("Apfel, roh;viel")});
    boxes.shown.clear();
    day().RezeptSaveBtn->click();
    ASSERT_EQ(boxes.texts(QStringLiteral("dlg")).size(), 1);
    EXPECT_TRUE(boxes.texts(QStringLiteral("dlg")).first().startsWith(QStringLiteral("Die Menge 'viel'")));
    EXPECT_TRUE(boxes.texts(QStringLiteral("input")).isEmpty());
}

TEST_F(RecipeSaveTest, AnEmptyNameIsTakenOnce)
{
    start();
    day().setIntakeLines({QStringLiteral("Reis;80")});
    saveDay(QString(), [](SaveDlg *d) {
        EXPECT_EQ(d->BezeichngEdit->text(), QString());
        d->SaveBtn->click();
    });
    EXPECT_EQ(recipeCount(), 4);
    boxes.shown.clear();
    saveDay(QString());
    EXPECT_EQ(recipeCount(), 4);
    EXPECT_EQ(boxes.texts(QStringLiteral("dlg")).size(), 1);
}

TEST_F(RecipeSaveTest, AFailedSaveKeepsTheDialogAndStoresNothing)
{
    start();
    day().setIntakeLines({QStringLiteral("Apfel, roh;150"), QStringLiteral("Reis;80")});
    // A date the field does not take, then a line that cannot be written:
    // each time the message, the dialog stays open with what was typed.
    saveDay(QStringLiteral("Versuch"), [this](SaveDlg *d) {
        d->DBMemo1->setPlainText(QStringLiteral("Mein Text"));
        d->DatumEdit->setText(QStringLiteral("31.02.2026"));
        d->SaveBtn->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(boxes.texts(QStringLiteral("message")), QStringList{kSaveFailed});

        d->DatumEdit->setText(QStringLiteral("10.12.2026"));
        tables().db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON \"Rezept_Link.adt\" "
                                          "WHEN NEW.\"NM_Nr\" = 8 BEGIN SELECT RAISE(ABORT, 'voll'); END"));
        d->SaveBtn->click();
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(boxes.texts(QStringLiteral("message")).size(), 2);
        EXPECT_EQ(recipeCount(), 3);
        EXPECT_EQ(lineCount(), 5);
        EXPECT_EQ(d->DBMemo1->toPlainText(), QStringLiteral("Mein Text"));

        // Once the cause is gone, the same dialog stores it all.
        tables().db().exec(QStringLiteral("DROP TRIGGER refuse"));
        d->SaveBtn->click();
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(recipeCount(), 4);
    EXPECT_EQ(lineCount(), 7);
    EXPECT_EQ(field("Datum"), QStringLiteral("10.12.2026"));
}

TEST_F(RecipeSaveTest, AnOwnRecipeHasNoLinesAndOffersTheListedCategories)
{
    start();
    auto &p = showPage();
    day().setIntakeLines({QStringLiteral("Apfel, roh;150")});
    boxes.inputs.enqueue(QStringLiteral("Omas Suppe"));
    whenModal<SaveDlg>([](SaveDlg *d) {
        QStringList offered;
        for (int i = 0; i < d->DBComboBox1->count(); ++i)
            offered << d->DBComboBox1->itemText(i);
        EXPECT_EQ(offered, (QStringList{QStringLiteral("Desserts"), QStringLiteral("Kuchen")}));
        EXPECT_EQ(d->InfoEdit->text(), QStringLiteral("Anzahl der einbezogenen Nahrungsmittel: 0"));
        d->DBComboBox1->setCurrentIndex(1);
        d->DBMemo1->setPlainText(QStringLiteral("Zeile 1\nZeile 2"));
        d->SaveBtn->click();
    });
    p.SpeedButton4->click();
    EXPECT_EQ(recipeCount(), 4);
    EXPECT_EQ(lineCount(), 5);
    EXPECT_EQ(field("Kategorie"), QStringLiteral("Kuchen"));
    // The page shows the new recipe while its choosers still name another.
    EXPECT_EQ(shownName(), QStringLiteral("Omas Suppe"));
    EXPECT_EQ(p.RezeptCombo->currentText(), QStringLiteral("Bratapfel"));
}
