// Checks the shipped recipe library data/rezepte/*.txt against the shipped
// food table: every food line names an existing food by number (and the
// name beside the number is that food's), amounts are positive, every
// recipe has a category and a text, and names are unique ignoring case.

#include "core/error.h"
#include "core/recipesource.h"
#include "core/sourcedata.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

using namespace torval;

namespace {

QString dataDir()
{
    return QString::fromUtf8(TORVAL_DATA_SOURCE_DIR);
}

// Reads the recipe library and the food table once per test suite, and every TEST_F here shares
// them. TearDownTestSuite frees both, so the pointers are valid only between suite setup and
// teardown.
class ShippedRecipes : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        recipes = new QList<SourceRecipe>(readRecipeSources(dataDir() + QStringLiteral("/rezepte")));
        // Only the measured food table is used here, so a recipe line must refer to a food number
        // in Nahrung.adt.csv.
        const SourceTable foods = readSourceTable(dataDir() + QStringLiteral("/tables/Nahrung.adt.csv"));
        // Maps NM_Nr to the food's name. A number that does not parse becomes 0, and a repeated
        // number keeps the name of its last row, because QHash::insert replaces an existing entry.
        foodNames = new QHash<qint64, QString>;
        for (const QStringList &row : foods.rows)
            foodNames->insert(row.value(foods.column(QStringLiteral("NM_Nr"))).toLongLong(),
                              row.value(foods.column(QStringLiteral("Nahrungsmittel"))));
    }
    static void TearDownTestSuite()
    {
        delete recipes;
        delete foodNames;
    }
    // Defining the pointers inline in the class needs no separate definition, and they stay null
    // until SetUpTestSuite runs.
    static inline QList<SourceRecipe> *recipes = nullptr;
    static inline QHash<qint64, QString> *foodNames = nullptr;
};

TEST_F(ShippedRecipes, EnoughRecipesInEnoughCategories)
{
    QSet<QString> categories;
    for (const SourceRecipe &r : *recipes)
        categories.insert(r.category);
    EXPECT_GE(recipes->size(), 60);
    EXPECT_GE(categories.size(), 8);
}

TEST_F(ShippedRecipes, EveryHeaderAndTextIsThere)
{
    QSet<QString> names;
    for (const SourceRecipe &r : *recipes) {
        const std::string name = r.name.toStdString();
        EXPECT_FALSE(r.category.trimmed().isEmpty()) << name;
        EXPECT_FALSE(r.text.trimmed().isEmpty()) << name;
        // An invalid date would also cover a Datum header that is missing, if the parser leaves
        // the date unset in that case.
        EXPECT_TRUE(r.date.isValid()) << name;
        EXPECT_FALSE(r.lines.isEmpty()) << name;
        // The fields of the recipe table hold 60 characters.
        for (const QString &field : {r.name, r.category, r.author, r.info})
            EXPECT_LE(field.size(), 60) << name << ": " << field.toStdString();
        // The name is case-folded before the check and the insert, so "Kakao" and "KAKAO" count as
        // the same name and the second one is reported.
        EXPECT_FALSE(names.contains(r.name.toCaseFolded())) << "twice: " << name;
        names.insert(r.name.toCaseFolded());
    }
}

TEST_F(ShippedRecipes, EveryLineNamesAnExistingFoodWithAPositiveAmount)
{
    for (const SourceRecipe &r : *recipes)
        for (const SourceRecipeLine &l : r.lines) {
            // Labels each failure with the recipe and the food number, for example "Kakao, 1342".
            const std::string where = r.name.toStdString() + ", " + QString::number(l.food).toStdString();
            // ASSERT ends the test at the first unknown number. The checks below would otherwise
            // compare against the empty name that value() returns for a missing key.
            ASSERT_TRUE(foodNames->contains(l.food)) << where << " is no food";
            EXPECT_EQ(foodNames->value(l.food), l.foodName) << where;
            EXPECT_GT(l.grams, 0) << where;
            // Grams for the whole recipe, never a typing slip of a few kilos.
            EXPECT_LT(l.grams, 5000) << where;
        }
}

TEST(RecipeSource, ReadsTheThreeParts)
{
    // Food lines read number;grams;name. Datum reads day first, then month, then year. The text
    // part follows the Text: header and runs to the end of the input.
    const SourceRecipe r = parseRecipeSource(QStringLiteral("Bezeichnung: Kakao\nKategorie: Getränke\n"
                                                            "Datum: 01.12.2026\nAutor: A\nInfo: 1 Becher\n"
                                                            "Zutaten:\n1342;250;Vollmilch, pasteurisiert\n"
                                                            "Text:\nZutaten:\n\n1. Erwärmen.\n\n"));
    EXPECT_EQ(r.name, QStringLiteral("Kakao"));
    EXPECT_EQ(r.date, QDate(2026, 12, 1));
    ASSERT_EQ(r.lines.size(), 1);
    EXPECT_EQ(r.lines[0].food, 1342);
    // The two trailing newlines of the input are gone, so the text comes back without trailing
    // blank lines.
    EXPECT_EQ(r.lines[0].grams, 250);
    // A "Zutaten:" inside the text is text.
    EXPECT_EQ(r.text, QStringLiteral("Zutaten:\n\n1. Erwärmen."));
}

TEST(RecipeSource, RefusesBrokenFiles)
{
    // Each case pairs a label for the failure message with an input that must be refused.
    const struct
    {
        const char *name;
        const char *text;
    } cases[] = {
        {"line without grams", "Bezeichnung: X\nZutaten:\n12;;Apfel\nText:\nt"},
        {"no text part", "Bezeichnung: X\nZutaten:\n12;5;Apfel\n"},
        {"unknown header", "Bezeichnung: X\nPortionen: 4\nZutaten:\nText:\nt"},
        {"bad date", "Bezeichnung: X\nDatum: 31.02.2026\nZutaten:\nText:\nt"},
        {"no name", "Kategorie: X\nZutaten:\nText:\nt"},
    };
    // Unlike the parse above, this one passes a file name as the second argument. Each broken
    // input must throw Error, not just return an incomplete recipe.
    for (const auto &c : cases)
        EXPECT_THROW(parseRecipeSource(QString::fromUtf8(c.text), QStringLiteral("x.txt")), Error) << c.name;
}

} // namespace
