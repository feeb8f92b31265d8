/*
 * Tests the recipes, recipe and analyse --recipe commands against the fixture's recipe library.
 * Some tests first save extra recipes through a store::Tables object in an inner block, and that
 * block ends before the command runs. An unknown category or recipe gives rc 1 with a message, and
 * recipe without a name gives rc 2.
 */
#include "store/recipes.h"
#include "store/tables.h"
#include "support/clirun.h"
#include "support/testdata.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torval;

namespace {

// The fixture library: "Apfelkuchen" (Kuchen), "Bratapfel" and "Milchreis"
// (Desserts).
class RecipeCli : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so recipes saved in one test never show up in
    // another.
    test::TempProgramDir dir;
    test::CliResult run(const QStringList &args) { return test::runCli(args, dir.dataDir()); }
};

} // namespace

TEST_F(RecipeCli, RecipesListsCategoriesAndNames)
{
    {
        // A second name in other letter case is listed once; a recipe
        // without category is left out, as the page lists no empty one.
        store::Tables t(dir.dataDir());
        t.openAll();
        // milchreis differs from the fixture's Milchreis only in letter case. The listing below
        // still shows Desserts;Milchreis once.
        store::saveRecipe(t, {QStringLiteral("milchreis"), QStringLiteral("Desserts"), {}, {}, {}, {}}, {});
        store::saveRecipe(t, {QStringLiteral("Restesuppe"), QString(), {}, {}, {}, {}}, {});
    }
    const test::CliResult all = run({QStringLiteral("recipes")});
    ASSERT_EQ(all.rc, 0) << all.err.toStdString();
    // Each line is category;name, ordered by category and then by name within it.
    EXPECT_EQ(all.out, QStringLiteral("Desserts;Bratapfel\nDesserts;Milchreis\nKuchen;Apfelkuchen\n"));
    const test::CliResult desserts = run({QStringLiteral("recipes"), QStringLiteral("Desserts")});
    EXPECT_EQ(desserts.out, QStringLiteral("Bratapfel\nMilchreis\n"));
    const test::CliResult none = run({QStringLiteral("recipes"), QStringLiteral("Suppen")});
    // An unknown category is an error with rc 1, not an empty list.
    EXPECT_EQ(none.rc, 1);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_EQ(none.err, QStringLiteral("Keine Rezepte in der Kategorie 'Suppen'\n"));
}

TEST_F(RecipeCli, ACategoryWithAQuoteListsWhatItNames)
{
    {
        store::Tables t(dir.dataDir());
        t.openAll();
        // The quotes must be taken as part of the category. Omas, saved next, is a second category
        // that is a prefix of this one.
        store::saveRecipe(t, {QStringLiteral("Zwetschgendatschi"), QStringLiteral("Omas 'Beste'"), {}, {}, {}, {}}, {});
        store::saveRecipe(t, {QStringLiteral("Kaiserschmarrn"), QStringLiteral("Omas"), {}, {}, {}, {}}, {});
    }
    const test::CliResult all = run({QStringLiteral("recipes")});
    ASSERT_EQ(all.rc, 0) << all.err.toStdString();
    EXPECT_TRUE(all.out.contains(QStringLiteral("\nOmas 'Beste';Zwetschgendatschi\n"))) << all.out.toStdString();
    const test::CliResult quoted = run({QStringLiteral("recipes"), QStringLiteral("Omas 'Beste'")});
    ASSERT_EQ(quoted.rc, 0) << quoted.err.toStdString();
    EXPECT_EQ(quoted.out, QStringLiteral("Zwetschgendatschi\n"));
    // Only the quote and what follows it differ: no other category answers.
    const test::CliResult cut = run({QStringLiteral("recipes"), QStringLiteral("Omas '")});
    EXPECT_EQ(cut.rc, 1);
    // The category is quoted as given, so its own trailing quote sits next to the closing one.
    EXPECT_EQ(cut.err, QStringLiteral("Keine Rezepte in der Kategorie 'Omas ''\n"));
}

TEST_F(RecipeCli, RecipePrintsHeaderLinesAndText)
{
    const test::CliResult r = run({QStringLiteral("recipe"), QStringLiteral("apfelkuchen")});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // The header lines come first, then the ingredients as name;grams, an empty line, and the text
    // lines.
    EXPECT_EQ(r.out, QStringLiteral("Bezeichnung;Apfelkuchen\nKategorie;Kuchen\nDatum;01.12.2026\nAutor;Testküche\n"
                                    "Info;12 Stücke\nApfel, roh;600\nVollmilch;100\n\n"
                                    "Äpfel schälen und schneiden.\nBacken.\n"));
    const test::CliResult unknown = run({QStringLiteral("recipe"), QStringLiteral("Gulasch")});
    EXPECT_EQ(unknown.rc, 1);
    EXPECT_EQ(unknown.err, QStringLiteral("Rezept 'Gulasch' nicht gefunden\n"));
    // recipe without a name is a wrong call, rc 2.
    EXPECT_EQ(run({QStringLiteral("recipe")}).rc, 2);
}

TEST_F(RecipeCli, AnalyseOfARecipeEqualsThatOfTheSameIntakeFile)
{
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("tag.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The same 600 g apple and 100 g milk as Apfelkuchen's ingredients, so the two analyses must
    // match line for line.
    f.write("Apfel, roh;600\nVollmilch;100\n");
    f.close();
    // Checked once with the default group and once with --group, so --recipe is shown to work
    // together with the group option.
    for (const QStringList &group :
         {QStringList{}, QStringList{QStringLiteral("--group"), QStringLiteral("Männer 19-24")}}) {
        const test::CliResult fromFile = run(QStringList{QStringLiteral("analyse")} + group + QStringList{path});
        const test::CliResult fromRecipe =
            run(QStringList{QStringLiteral("analyse")} + group
                + QStringList{QStringLiteral("--recipe"), QStringLiteral("Apfelkuchen")});
        ASSERT_EQ(fromRecipe.rc, 0) << fromRecipe.err.toStdString();
        EXPECT_EQ(fromRecipe.out, fromFile.out);
        // 26 nutrient lines plus 3 ratio lines, each ending in LF.
        EXPECT_EQ(fromRecipe.out.count(u'\n'), 29);
    }
    const test::CliResult unknown =
        run({QStringLiteral("analyse"), QStringLiteral("--recipe"), QStringLiteral("Gulasch")});
    EXPECT_EQ(unknown.rc, 1);
    EXPECT_EQ(unknown.err, QStringLiteral("Rezept 'Gulasch' nicht gefunden\n"));
}
