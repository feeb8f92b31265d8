/*
 * Tests HandleTemplateTables, the view through which runFormTemplate reads the open tables while
 * filling a template with <<"table"."field">> and <<REPEAT "table">> placeholders. The fixture
 * opens a fresh program folder's tables, adds two recipes with ingredient lines and leaves the
 * recipe table on Linseneintopf for the templates to read. The tests check that the view follows
 * the current records and limits the link table to the current recipe. They also check that it
 * names foods by number without moving the food table, and that it reports field kinds from the
 * schema, matching table and field names regardless of case.
 */
#include "store/tables.h"
#include "store/templatetables.h"
#include "support/testdata.h"

#include <gtest/gtest.h>

using namespace torval;
using namespace torval::store;

namespace {

class TemplateTablesTest : public ::testing::Test
{
protected:
    test::TempProgramDir dir;
    // Initialised after dir in member order, because it opens dir's data folder.
    Tables tables{dir.dataDir()};
    void SetUp() override
    {
        tables.openAll();
        // Each pair is a food number and its amount as text; "7,5" keeps the decimal comma.
        addRecipe(QStringLiteral("Linseneintopf"), {{1, QStringLiteral("250")}, {2, QStringLiteral("7,5")}});
        addRecipe(QStringLiteral("Apfelmus"), {{3, QStringLiteral("500")}});
        // Leaves Linseneintopf as the current recipe, which the templates read.
        tables.RezepteTable.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Linseneintopf"));
    }
    void addRecipe(const QString &name, const QList<std::pair<int, QString>> &lines)
    {
        Table &r = tables.RezepteTable;
        r.append();
        r.setString(QStringLiteral("Bezeichnung"), name);
        // Every added recipe gets this date, which the first template prints as 01.12.2026.
        r.setDate(QStringLiteral("Datum"), QDate(2026, 12, 1));
        r.post();
        for (const auto &[food, grams] : lines) {
            Table &l = tables.Rezept_LinkTable;
            l.append();
            l.setInteger(QStringLiteral("NM_Nr"), food);
            l.setString(QStringLiteral("Menge"), grams);
            l.post();
        }
    }
    MergeResult run(const QStringList &lines)
    {
        HandleTemplateTables view(tables);
        return runFormTemplate(lines, view, QDate(2026, 12, 11));
    }
};

TEST_F(TemplateTablesTest, TemplatesReadTheHandlesCurrentRecords)
{
    // Table names match regardless of case (REZEPTE.ADT, Rezepte.adt). "Menge,5" pads the value to
    // width 5, giving "250  " and "7,5  ", and a false boolean prints as "nein".
    const MergeResult r = run({QStringLiteral("<<\"REZEPTE.ADT\".\"Bezeichnung\">> vom <<\"Rezepte.adt\".\"Datum\">>"),
                               QStringLiteral("- <<REPEAT \"Rezept_Link.adt\">><<\"Rezept_Link.adt\".\"Menge,5\">>|"),
                               QStringLiteral("Artikel: <<\"Artikel.adt\".\"Artikel\">>."),
                               QStringLiteral("Summe: <<\"USER.ADT\".\"SumkcalCheckBox\">>")});
    EXPECT_TRUE(r.messages.isEmpty());
    // The detail table shows the current recipe's lines only; the article
    // table is out of reach; an empty table gives empty values.
    EXPECT_EQ(r.lines,
              (QStringList{QStringLiteral("Linseneintopf vom 01.12.2026"), QStringLiteral("- 250  |"),
                           QStringLiteral("- 7,5  |"), QStringLiteral("Artikel: ."), QStringLiteral("Summe: nein")}));
    // After the REPEAT, the link table is left past its last line.
    EXPECT_TRUE(tables.Rezept_LinkTable.eof());

    tables.RezepteTable.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Apfelmus"));
    // Apfelmus has a single line, for food 3.
    EXPECT_EQ(run({QStringLiteral("<<REPEAT \"Rezept_Link.adt\">><<\"Rezept_Link.adt\".\"NM_Nr\">>")}).lines,
              QStringList{QStringLiteral("3")});
}

TEST_F(TemplateTablesTest, FoodLinesNameTheirFoodsWithoutMovingTheFoodTable)
{
    addRecipe(QStringLiteral("Rätselsuppe"), {{2, QStringLiteral("400")}, {99999, QStringLiteral("5")}});
    tables.RezepteTable.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Linseneintopf"));
    // NMTable is put on food 4 (APFELMUS) to show that naming the foods leaves it there.
    tables.NMTable.locate(QStringLiteral("NM_Nr"), 4);
    const QString line = QStringLiteral(
        "<<REPEAT \"Rezept_Link.adt\">><<\"Rezept_Link.adt\".\"Menge\">> g <<\"Rezept_Link.adt\".\"NAHRUNGSMITTEL,8\">>|");
    // "NAHRUNGSMITTEL,8" cuts or pads the food name to 8 characters, so "Apfel, roh" becomes
    // "Apfel, r" and "Bratapfel" becomes "Bratapfe".
    EXPECT_EQ(run({line}).lines, (QStringList{QStringLiteral("250 g Apfel, r|"), QStringLiteral("7,5 g Bratapfe|")}));
    // A number that names no food gives an empty name.
    tables.RezepteTable.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Rätselsuppe"));
    // Food 99999 names no food, so its column is eight blanks.
    EXPECT_EQ(run({line}).lines, (QStringList{QStringLiteral("400 g Bratapfe|"), QStringLiteral("5 g         |")}));
    EXPECT_EQ(tables.NMTable.asString(QStringLiteral("Nahrungsmittel")), QStringLiteral("APFELMUS"));

    // The lines of a saved day have it too; the food table's own field is
    // its column, and tables without food numbers have no such field.
    HandleTemplateTables view(tables);
    // The computed Nahrungsmittel column exists on Analyse_Link.adt too, while on Rezept_Link.adt
    // its kind is Other.
    EXPECT_TRUE(view.find(QStringLiteral("Analyse_Link.adt"))->hasField(QStringLiteral("Nahrungsmittel")));
    EXPECT_EQ(view.find(QStringLiteral("Rezept_Link.adt"))->kind(QStringLiteral("Nahrungsmittel")),
              TemplateFieldKind::Other);
    EXPECT_EQ(view.find(QStringLiteral("Nahrung.adt"))->text(QStringLiteral("Nahrungsmittel")),
              QStringLiteral("APFELMUS"));
    EXPECT_FALSE(view.find(QStringLiteral("Rezepte.adt"))->hasField(QStringLiteral("Nahrungsmittel")));
    EXPECT_FALSE(view.find(QStringLiteral("PRINT.ADT"))->hasField(QStringLiteral("Nahrungsmittel")));
}

TEST_F(TemplateTablesTest, FieldKindsFollowTheSchema)
{
    HandleTemplateTables view(tables);
    TemplateTable *food = view.find(QStringLiteral("nahrung.ADT"));
    ASSERT_NE(food, nullptr);
    // Energie reports Float, and field names match regardless of case, as ENERGIE shows.
    EXPECT_EQ(food->kind(QStringLiteral("Energie")), TemplateFieldKind::Float);
    EXPECT_EQ(food->kind(QStringLiteral("Nahrungsmittel")), TemplateFieldKind::Other);
    EXPECT_TRUE(food->hasField(QStringLiteral("ENERGIE")));
    EXPECT_FALSE(food->hasField(QStringLiteral("Preis")));
    EXPECT_EQ(view.find(QStringLiteral("USER.ADT"))->kind(QStringLiteral("SumkcalCheckBox")),
              TemplateFieldKind::Boolean);
    // The view offers no Artikel.adt, which is why the article value above came out empty; an
    // unknown name also gives nullptr.
    EXPECT_EQ(view.find(QStringLiteral("Artikel.adt")), nullptr);
    EXPECT_EQ(view.find(QStringLiteral("Fehlt.adt")), nullptr);
}

} // namespace
