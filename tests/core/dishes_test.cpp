#include "core/dishes.h"
#include "core/error.h"
#include "core/sourcedata.h"

#include <gtest/gtest.h>

using namespace torval;

namespace {

// Three foods: a grain (dry, with thiamin), milk (with vitamin C and
// calcium) and a wine (alcohol), values per 100 g.
QHash<qint64, FoodValues> foods()
{
    // Every column from dishValueColumns starts at 0. A value left out of the list therefore
    // counts as a measured zero, not as unknown.
    auto food = [](std::initializer_list<std::pair<const char *, double>> values) {
        FoodValues v;
        for (const QString &c : dishValueColumns())
            v.insert(c, 0.0);
        for (const auto &[c, x] : values)
            v.insert(QString::fromLatin1(c), x);
        return v;
    };
    QHash<qint64, FoodValues> f;
    f.insert(1, food({{"Energie", 350},
                      {"Wasser", 12},
                      {"Eiweiss", 12},
                      {"Kohlenhydrate", 70},
                      {"Vitamin_B1", 400},
                      {"Calcium", 20},
                      {"Harnsaeure", 50}}));
    f.insert(2, food({{"Energie", 64},
                      {"Wasser", 87.5},
                      {"Eiweiss", 3.3},
                      {"Fett", 3.5},
                      {"Kohlenhydrate", 4.8},
                      {"Vitamin_C", 1000},
                      {"Calcium", 120},
                      {"Tier_EW", 3.3}}));
    f.insert(3, food({{"Energie", 70}, {"Wasser", 88}, {"Alkohol", 10000}}));
    // Only the wine's vitamin K is unknown. The test of unknown values relies on it.
    f[3].insert(QStringLiteral("Vitamin_K"), std::nullopt);
    return f;
}

DishSource dish(const char *method, double yield, QList<std::pair<qint64, double>> lines)
{
    DishSource d;
    d.number = 9000;
    d.name = QStringLiteral("Testgericht");
    d.category = QStringLiteral("Beilagen");
    d.method = QString::fromLatin1(method);
    d.yield = yield;
    d.file = QStringLiteral("gerichte/test.txt");
    d.line = 1;
    int line = 2;
    for (const auto &[food, grams] : lines)
        d.ingredients << DishIngredient{food, grams, QString(), line++};
    return d;
}

FoodValues derive(const DishSource &d)
{
    const QHash<qint64, FoodValues> f = foods();
    // The pointer points into the local hash f, which lives until deriveDish returns. An unknown
    // number gives nullptr.
    return deriveDish(d, [&](qint64 n) { return f.contains(n) ? &f.find(n).value() : nullptr; });
}

double value(const FoodValues &v, const char *column)
{
    // An unknown value reads as -1, which no expected value below equals.
    return v.value(QString::fromLatin1(column)).value_or(-1);
}

} // namespace

TEST(Dishes, ValuesPerHundredGramsOfTheFinishedDish)
{
    struct Case
    {
        const char *name;
        DishSource dish;
        const char *column;
        double expected;
    };
    // Worked numbers. Mixing 100 g grain and 100 g milk gives (350 + 64) / 2 = 207 kcal and (20 +
    // 120) / 2 = 70 calcium per 100 g. Their uric acid, 50 in 200 g, gives 25, and their animal
    // protein 3,3 / 2 = 1,65. Baking 200 g milk at yield 0,75 leaves 150 g, holding 175 − 50 = 125
    // g water, so every amount is divided by 1,5. Alcohol is in mg, so 10000 mg is 10 g, and the 5
    // % that stays is 500.
    const Case cases[] = {
        // 100 g grain + 100 g milk, nothing lost: the mean of the two.
        {"a raw mixture is the weighted mean", dish("roh", 1, {{1, 100}, {2, 100}}), "Energie", 207},
        {"... also for calcium", dish("roh", 1, {{1, 100}, {2, 100}}), "Calcium", 70},
        // Boiled pasta: 100 g dry takes up 150 g water; the energy spreads over 250 g.
        {"water taken up dilutes", dish("abgegossen", 2.5, {{1, 100}}), "Energie", 140},
        {"the water taken up is water", dish("abgegossen", 2.5, {{1, 100}}), "Wasser", (12 + 150) / 2.5},
        {"poured-away water takes minerals", dish("abgegossen", 2.5, {{1, 100}}), "Calcium", 20 * 0.85 / 2.5},
        {"and thiamin", dish("abgegossen", 2.5, {{1, 100}}), "Vitamin_B1", 400 * 0.75 / 2.5},
        // Baking 200 g milk down to 150 g: water lost, the rest concentrated.
        {"water lost in baking", dish("gebacken", 0.75, {{2, 200}}), "Wasser", (175 - 50) / 1.5},
        {"the rest concentrated", dish("gebacken", 0.75, {{2, 200}}), "Eiweiss", 6.6 / 1.5},
        {"vitamin C lost in baking", dish("gebacken", 0.75, {{2, 200}}), "Vitamin_C", 2000 * 0.5 / 1.5},
        {"uric acid stays", dish("gekocht", 1, {{1, 100}, {2, 100}}), "Harnsaeure", 25},
        {"animal protein adds up", dish("roh", 1, {{1, 100}, {2, 100}}), "Tier_EW", 1.65},
        // 100 g wine braised for hours: 5 % of the 10 g alcohol stays; 9.5 g take 66.5 kcal with them.
        {"alcohol cooks away", dish("geschmort", 1, {{3, 100}}), "Alkohol", 500},
        {"and takes its energy with it", dish("geschmort", 1, {{3, 100}}), "Energie", 70 - 66.5},
    };
    // EXPECT_NEAR with 1e-9, because factors such as 0,85 and 1 / 2,5 leave small rounding
    // differences.
    for (const Case &c : cases)
        EXPECT_NEAR(value(derive(c.dish), c.column), c.expected, 1e-9) << c.name;
}

TEST(Dishes, AValueTooManyIngredientsLackIsNotKnown)
{
    // Wine lacks vitamin K: 4 % of the weight counts as 0, 50 % makes it unknown.
    const FoodValues little = derive(dish("roh", 1, {{1, 96}, {3, 4}}));
    EXPECT_TRUE(little.value(QStringLiteral("Vitamin_K")).has_value());
    const FoodValues much = derive(dish("roh", 1, {{1, 50}, {3, 50}}));
    EXPECT_FALSE(much.value(QStringLiteral("Vitamin_K")).has_value());
    // Only the column that the wine lacks turns unknown. Energy is known in every food and stays
    // known.
    EXPECT_TRUE(much.value(QStringLiteral("Energie")).has_value());
}

TEST(Dishes, FaultsInAFormulationAreNamed)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *message;
    };
    // Each text breaks one rule. The fragment is matched with contains, so only its distinctive
    // part is fixed. In "no grams", 1;0;A is the sixth line, after header, Kategorie, Garen,
    // Ausbeute and Zutaten.
    const Case cases[] = {
        {"header", "[x] Suppe\n", "Zeile 1: Kopfzeile"},
        {"before the first dish", "Kategorie: Suppen\n", "Zeile 1: Zeile vor dem ersten Gericht"},
        {"unknown method", "[1] Suppe\nKategorie: K\nGaren: gegrillt\nAusbeute: 1\nZutaten:\n1;100;A\n",
         "unbekanntes Garverfahren 'gegrillt'"},
        {"yield", "[1] Suppe\nKategorie: K\nGaren: roh\nAusbeute: 0\nZutaten:\n1;100;A\n", "Ausbeute muss"},
        {"no grams", "[1] Suppe\nKategorie: K\nGaren: roh\nAusbeute: 1\nZutaten:\n1;0;A\n", "Zeile 6: Zutat"},
        {"no ingredients", "[1] Suppe\nKategorie: K\nGaren: roh\nAusbeute: 1\n", "keine Zutaten"},
        {"quote in the name", "[1] Omas' Suppe\nKategorie: K\nGaren: roh\nAusbeute: 1\nZutaten:\n1;1;A\n", "Name leer"},
        {"unknown line", "[1] Suppe\nFarbe: rot\n", "Zeile 2: unbekannte Zeile"},
    };
    for (const Case &c : cases) {
        try {
            parseDishSources(QString::fromUtf8(c.text), QStringLiteral("gerichte/t.txt"));
            // Reached only if no exception was thrown. ADD_FAILURE records the failure and lets
            // the loop go on to the next case.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message)))
                << c.name << ": " << e.message().toStdString();
            // Every message starts with the file name passed to the parser.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("gerichte/t.txt"))) << c.name;
        }
    }
}

TEST(Dishes, ReadsAFormulationWithCommentsAndDecimalCommas)
{
    // A comment line and an empty line are skipped. Both ',' and '.' work as the decimal sign, and
    // Hinweis gives the note.
    const QList<DishSource> d =
        parseDishSources(QStringLiteral("# Suppen\n\n[5001] Kartoffelsuppe\nKategorie: Suppen "
                                        "und Eintöpfe\nGaren: gekocht\nAusbeute: 0,92\n"
                                        "Zutaten:\n1033;800;Kartoffeln, roh\n637;60,5;Zwiebeln\n"
                                        "Hinweis: 4 Teller\n[5002] Brühe\nKategorie: K\n"
                                        "Garen: roh\nAusbeute: 1.0\nZutaten:\n1;1;A\n"),
                         QStringLiteral("gerichte/suppen.txt"));
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].number, 5001);
    EXPECT_EQ(d[0].category, QStringLiteral("Suppen und Eintöpfe"));
    EXPECT_DOUBLE_EQ(d[0].yield, 0.92);
    ASSERT_EQ(d[0].ingredients.size(), 2);
    EXPECT_DOUBLE_EQ(d[0].ingredients[1].grams, 60.5);
    EXPECT_EQ(d[0].ingredients[1].name, QStringLiteral("Zwiebeln"));
    // Lines count from 1, including the comment and the empty line. So the onion line is the
    // ninth, and the second dish's header line the eleventh.
    EXPECT_EQ(d[0].ingredients[1].line, 9);
    EXPECT_EQ(d[0].note, QStringLiteral("4 Teller"));
    EXPECT_EQ(d[1].line, 11);
}

TEST(Dishes, DishesUseDishesAndRefuseWhatCannotBe)
{
    const QHash<qint64, FoodValues> measured = foods();
    const QStringList names = {QStringLiteral("Weizen"), QStringLiteral("Milch"), QStringLiteral("Wein")};
    const QStringList categories = {QStringLiteral("Beilagen")};
    DishSource porridge = dish("gekocht", 1, {{1, 50}, {2, 150}});
    porridge.number = 9001;
    porridge.name = QStringLiteral("Brei");
    DishSource gratin = dish("gebacken", 0.8, {{9001, 200}});
    gratin.number = 9002;
    gratin.name = QStringLiteral("Überbackener Brei");
    // The gratin uses dish 9001 and is passed first, yet the porridge comes out first, before the
    // dish that uses it.
    const QList<DerivedDish> out = deriveDishes({gratin, porridge}, measured, names, categories);
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].source.number, 9001);
    // The gratin is the porridge with water baked off.
    EXPECT_NEAR(value(out[1].values, "Eiweiss"), value(out[0].values, "Eiweiss") / 0.8, 1e-9);

    // Returns an AssertionResult, so a failing check shows the actual message or "no error".
    auto refused = [&](QList<DishSource> dishes, const char *message) {
        try {
            deriveDishes(dishes, measured, names, categories);
            return ::testing::AssertionFailure() << "no error";
        } catch (const Error &e) {
            if (e.message().contains(QString::fromUtf8(message)))
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << e.message().toStdString();
        }
    };
    DishSource self = porridge;
    self.ingredients << DishIngredient{9001, 10, QString(), 9};
    EXPECT_TRUE(refused({self}, "enthält sich selbst"));
    DishSource taken = porridge;
    taken.number = 2;
    EXPECT_TRUE(refused({taken}, "Nummer 2 ist schon vergeben"));
    DishSource twice = gratin;
    twice.name = QStringLiteral("MILCH");
    EXPECT_TRUE(refused({porridge, twice}, "den Namen MILCH gibt es schon"));
    DishSource lost = porridge;
    lost.category = QStringLiteral("Nirgends");
    EXPECT_TRUE(refused({lost}, "unbekannte Kategorie"));
    DishSource unknown = porridge;
    unknown.ingredients << DishIngredient{77, 10, QString(), 9};
    EXPECT_TRUE(refused({unknown}, "Zeile 9: Brei: Nahrungsmittel Nr. 77 gibt es nicht"));
    // Baking milk down to a tenth would take more water than there is.
    EXPECT_TRUE(refused({dish("gebacken", 0.1, {{2, 100}})}, "Ausbeute ist zu klein"));
}

TEST(Dishes, TheTableIsWrittenWithTheColumnsOfTheFoodTable)
{
    const QStringList header = {QStringLiteral("NM_Nr"),          QStringLiteral("Kategorie"),
                                QStringLiteral("Nahrungsmittel"), QStringLiteral("Food"),
                                QStringLiteral("Energie"),        QStringLiteral("Joule"),
                                QStringLiteral("Wasser"),         QStringLiteral("Vitamin_K"),
                                QStringLiteral("#Quelle"),        QStringLiteral("#Harnsaeure_Quelle")};
    // Number, name, category and file come from the first dish. The values come from a mix of 60 g
    // grain and 40 g milk: 0,6 × 350 + 0,4 × 64 = 235,6 kcal and 0,6 × 12 + 0,4 × 87,5 = 42,2 g
    // water.
    DerivedDish d{dish("roh", 1, {{1, 100}}), derive(dish("roh", 1, {{1, 60}, {2, 40}}))};
    // Columns follow the header's order, and Food stays empty. Joule 986 equals 235,6 × 4,184
    // rounded, and #Quelle names the dish's file after "berechnet:".
    const QString text = dishTableText(header, {d});
    EXPECT_EQ(text,
              QStringLiteral("NM_Nr;Kategorie;Nahrungsmittel;Food;Energie;Joule;Wasser;Vitamin_K;#Quelle;"
                             "#Harnsaeure_Quelle\n"
                             "9000;Beilagen;Testgericht;;235.6;986;42.2;0;berechnet:gerichte/test.txt;berechnet\n"));
    // It reads back as a source table.
    const SourceTable t = parseSourceTable(text);
    EXPECT_EQ(t.rows.size(), 1);
    // Values are rounded to the given decimals without trailing zeros: 0,1 + 0,2 prints 0.3,
    // −0,0001 at one decimal prints 0 without a sign, and an unknown value prints empty.
    EXPECT_EQ(formatTableValue(0.1 + 0.2, 2), QStringLiteral("0.3"));
    EXPECT_EQ(formatTableValue(-0.0001, 1), QStringLiteral("0"));
    EXPECT_EQ(formatTableValue(std::nullopt, 1), QString());
}

TEST(Dishes, PlausibilityOfTheResult)
{
    // Porridge made from real foods raises nothing; an empty string means plausible.
    EXPECT_EQ(implausibility(derive(dish("gekocht", 1, {{1, 50}, {2, 150}}))), QString());
    FoodValues v = derive(dish("roh", 1, {{1, 100}}));
    // The grain is set to 100 kcal, although its 12 g protein and 70 g carbohydrate alone hold
    // more. Adding 50 g water then makes dry matter and water weigh more than 100 g.
    v.insert(QStringLiteral("Energie"), 100.0);
    EXPECT_TRUE(implausibility(v).contains(QStringLiteral("Energie 100 kcal")));
    v.insert(QStringLiteral("Wasser"), 50.0);
    EXPECT_TRUE(implausibility(v).contains(QStringLiteral("Trockenmasse und Wasser")));
}
