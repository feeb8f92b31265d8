// Every food the household measures name must be findable in the shipped food
// tables (measured and computed) with the search the program offers: the word
// as typed, first letter made capital or every letter made small, anywhere in
// the name.

#include "core/measures.h"
#include "core/search.h"
#include "core/sourcedata.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

using namespace torval;

namespace {

// Reads the measured table and then the computed table into one flat list of food names, in file
// order, for the searches below.
QStringList shippedFoodNames()
{
    QStringList names;
    // Both paths are joined to TORVAL_DATA_SOURCE_DIR, so each string must start with its own
    // slash.
    for (const char *file : {"/tables/Nahrung.adt.csv", "/tables/Nahrung.berechnet.csv"}) {
        const SourceTable t = readSourceTable(QString::fromUtf8(TORVAL_DATA_SOURCE_DIR) + QString::fromUtf8(file));
        // The column index is looked up per table, because the two CSV files need not place
        // "Nahrungsmittel" at the same position.
        const int column = t.column(QStringLiteral("Nahrungsmittel"));
        // QList::value returns an empty string for a row shorter than the column index, so a
        // ragged row adds an empty name rather than failing; an empty name never matches a
        // non-empty search form.
        for (const QStringList &row : t.rows)
            names << row.value(column);
    }
    return names;
}

// The foods behind each measure, as a user would search for them (the
// measures keep their printed spelling: "Broccolikopf", "Poree", "Mozarella").
const QHash<QString, QStringList> &searchWords()
{
    // Built once, on the first call, as a function-local static. Keys must equal Measure::name
    // exactly, case and spelling included, because the test looks them up with constFind. Each
    // value lists every word a user would type for that measure, and each word must find a food on
    // its own. Entries such as "grieß" and "braten" start with a small letter, so they test the
    // search forms on words typed in lower case. Two measures may share a word, as both sugar
    // measures use "Zucker".
    static const QHash<QString, QStringList> words = {
        // Brot/Brötchen
        {QStringLiteral("Helles Brötchen"), {QStringLiteral("Brötchen")}},
        {QStringLiteral("Knäckebrot"), {QStringLiteral("Knäckebrot")}},
        {QStringLiteral("Toastbrot"), {QStringLiteral("Toastbrot")}},
        {QStringLiteral("Vollkornbrot, Mischbrot"), {QStringLiteral("Vollkornbrot"), QStringLiteral("Mischbrot")}},
        {QStringLiteral("Vollkornbrötchen"), {QStringLiteral("Vollkornbrötchen")}},
        {QStringLiteral("Weißbrot"), {QStringLiteral("Weißbrot")}},
        {QStringLiteral("Zwieback"), {QStringLiteral("Zwieback")}},
        // Brotaufstrich
        {QStringLiteral("Honig"), {QStringLiteral("Honig")}},
        {QStringLiteral("Marmelade"), {QStringLiteral("Marmelade")}},
        {QStringLiteral("Nuss-Nougat-Creme"), {QStringLiteral("Nuss-Nougat-Creme")}},
        {QStringLiteral("Pflaumenmus"), {QStringLiteral("Pflaumenmus")}},
        {QStringLiteral("Sirup"), {QStringLiteral("Sirup")}},
        // Getreide
        {QStringLiteral("Cornflakes"), {QStringLiteral("Cornflakes")}},
        {QStringLiteral("Gräupchen"), {QStringLiteral("Gräupchen")}},
        {QStringLiteral("Grieß"), {QStringLiteral("grieß")}},
        {QStringLiteral("Mehl"), {QStringLiteral("Mehl")}},
        {QStringLiteral("Reis, Nudeln (gestr.)"), {QStringLiteral("Reis"), QStringLiteral("Nudeln")}},
        {QStringLiteral("Vollkornhaferflocken"), {QStringLiteral("Vollkornhaferflocken")}},
        // Kartoffeln, Gemüse
        {QStringLiteral("Aubergine"), {QStringLiteral("Aubergine")}},
        {QStringLiteral("Blattsalat (kleiner Kopf)"), {QStringLiteral("Blattsalat"), QStringLiteral("Kopfsalat")}},
        {QStringLiteral("Blumenkohl (klein)"), {QStringLiteral("Blumenkohl")}},
        {QStringLiteral("Broccolikopf (klein)"), {QStringLiteral("Brokkoli")}},
        {QStringLiteral("Champignon"), {QStringLiteral("Champignon")}},
        {QStringLiteral("Chocorée-Staude"), {QStringLiteral("Chicorée")}},
        {QStringLiteral("Erbsen"), {QStringLiteral("Erbsen")}},
        {QStringLiteral("Fenchelknolle"), {QStringLiteral("Fenchel")}},
        {QStringLiteral("Gemüsezwiebel"), {QStringLiteral("Gemüsezwiebel")}},
        {QStringLiteral("Grüne Bohnen (mittelgroß)"), {QStringLiteral("Grüne Bohnen")}},
        {QStringLiteral("Hülsenfrüchte"), {QStringLiteral("Hülsenfrüchte")}},
        {QStringLiteral("Kartoffelbrei"), {QStringLiteral("Kartoffelbrei")}},
        {QStringLiteral("Kartoffelpuffer (klein)"), {QStringLiteral("Kartoffelpuffer")}},
        {QStringLiteral("Knödel"), {QStringLiteral("Knödel")}},
        {QStringLiteral("Kohlrabi (mittelgroß)"), {QStringLiteral("Kohlrabi")}},
        {QStringLiteral("Kopf-, Rot-, Wirsing- oder Spitzkohl"),
         {QStringLiteral("Weißkohl"), QStringLiteral("Rotkohl"), QStringLiteral("Wirsing"),
          QStringLiteral("Spitzkohl")}},
        {QStringLiteral("Krokette"), {QStringLiteral("Krokette")}},
        {QStringLiteral("Kürbis (ohne Schale)"), {QStringLiteral("Kürbis")}},
        {QStringLiteral("mittelgroße Kartoffel"), {QStringLiteral("Kartoffeln")}},
        {QStringLiteral("Möhren"), {QStringLiteral("Möhre")}},
        {QStringLiteral("Paprikaschote"), {QStringLiteral("Paprika")}},
        {QStringLiteral("Pommes Frites"), {QStringLiteral("Pommes frites")}},
        {QStringLiteral("Poree"), {QStringLiteral("Porree")}},
        {QStringLiteral("Radieschen"), {QStringLiteral("Radieschen")}},
        {QStringLiteral("Rhababerstange"), {QStringLiteral("Rhabarber")}},
        {QStringLiteral("Rosenkohlröschen"), {QStringLiteral("Rosenkohl")}},
        {QStringLiteral("Rote Bete"), {QStringLiteral("Rote Bete")}},
        {QStringLiteral("Salatgurke (mittelgroß)"), {QStringLiteral("Salatgurke")}},
        {QStringLiteral("Sojakeimlinge"), {QStringLiteral("Sojakeimlinge")}},
        {QStringLiteral("Spargel, geschält, gekocht"), {QStringLiteral("Spargel")}},
        {QStringLiteral("Spinat"), {QStringLiteral("Spinat")}},
        {QStringLiteral("Tomaten"), {QStringLiteral("Tomaten")}},
        {QStringLiteral("Zucchini (mittelgroß)"), {QStringLiteral("Zucchini")}},
        {QStringLiteral("Zuckermais"), {QStringLiteral("Zuckermais")}},
        {QStringLiteral("Zwiebel"), {QStringLiteral("Zwiebel")}},
        // Obst
        {QStringLiteral("Ananas"), {QStringLiteral("Ananas")}},
        {QStringLiteral("Apfel, Birne (klein)"), {QStringLiteral("Apfel"), QStringLiteral("Birne")}},
        {QStringLiteral("Aprikose (ohne Stein)"), {QStringLiteral("Aprikose")}},
        {QStringLiteral("Banane (mittelgroß, ohne Schale)"), {QStringLiteral("Banane")}},
        {QStringLiteral("Erdbeere"), {QStringLiteral("Erdbeere")}},
        {QStringLiteral("Grapefruit (ohne Schale)"), {QStringLiteral("Grapefruit")}},
        {QStringLiteral("Johannes-, Heidel- oder Himbeeren"),
         {QStringLiteral("Johannisbeere"), QStringLiteral("Heidelbeere"), QStringLiteral("Himbeere")}},
        {QStringLiteral("Kiwi (mittelgroß)"), {QStringLiteral("Kiwi")}},
        {QStringLiteral("Mandarine (ohne Schale)"), {QStringLiteral("Mandarine")}},
        {QStringLiteral("Nektarine (ohne Stein)"), {QStringLiteral("Nektarine")}},
        {QStringLiteral("Orange (mittelgroß, ohne Schale)"), {QStringLiteral("Orange")}},
        {QStringLiteral("Pfirsisch (ohne Stein)"), {QStringLiteral("Pfirsich")}},
        {QStringLiteral("Pflaumen (ohne Steine)"), {QStringLiteral("Pflaumen")}},
        {QStringLiteral("Stachelbeere"), {QStringLiteral("Stachelbeere")}},
        {QStringLiteral("Süßkirschen"), {QStringLiteral("Süßkirschen")}},
        {QStringLiteral("Wassermelone (mittelgroße Portion)"), {QStringLiteral("Wassermelone")}},
        {QStringLiteral("Weintraube (mittelgroß)"), {QStringLiteral("Weintraube")}},
        // Milchprodukte
        {QStringLiteral("Camembert (klein)"), {QStringLiteral("Camembert")}},
        {QStringLiteral("Harzer Roller, Korbkäse"), {QStringLiteral("Harzer"), QStringLiteral("Handkäse")}},
        {QStringLiteral("Hüttenkäse"), {QStringLiteral("Hüttenkäse")}},
        {QStringLiteral("Magerquark"), {QStringLiteral("Magerquark")}},
        {QStringLiteral("Mozarella"), {QStringLiteral("Mozzarella")}},
        {QStringLiteral("Parmesankäse"), {QStringLiteral("Parmesan")}},
        {QStringLiteral("Schlagsahne"), {QStringLiteral("Schlagsahne")}},
        {QStringLiteral("Schmelzkäse"), {QStringLiteral("Schmelzkäse")}},
        {QStringLiteral("Schnittkäse"), {QStringLiteral("Schnittkäse")}},
        // Wurst, Fleisch u. Fisch
        {QStringLiteral("Brathering (klein)"), {QStringLiteral("Brathering")}},
        {QStringLiteral("Bratwurst (mittelgroß)"), {QStringLiteral("Bratwurst")}},
        {QStringLiteral("Fischstäbchen"), {QStringLiteral("Fischstäbchen")}},
        {QStringLiteral("Forelle"), {QStringLiteral("Forelle")}},
        {QStringLiteral("Frikadelle"), {QStringLiteral("Frikadelle")}},
        {QStringLiteral("Geflügelschnitzel"), {QStringLiteral("Hähnchenschnitzel"), QStringLiteral("Putenschnitzel")}},
        {QStringLiteral("Grillhähnchen"), {QStringLiteral("Grillhähnchen")}},
        {QStringLiteral("Salami, Lachsschinken u. Mortadella"),
         {QStringLiteral("Salami"), QStringLiteral("Lachsschinken"), QStringLiteral("Mortadella")}},
        {QStringLiteral("Scholle"), {QStringLiteral("Scholle")}},
        {QStringLiteral("Schweineschnitzel"), {QStringLiteral("Schweineschnitzel")}},
        {QStringLiteral("Streichwurst (fingerdick)"), {QStringLiteral("Teewurst"), QStringLiteral("Leberwurst")}},
        {QStringLiteral("Wiener Würstchen"), {QStringLiteral("Wiener Würstchen")}},
        {QStringLiteral("Wurst und Braten"), {QStringLiteral("Aufschnitt"), QStringLiteral("braten")}},
        // Fette, Desserts u. Süßes
        {QStringLiteral("Bonbon"), {QStringLiteral("Bonbon")}},
        {QStringLiteral("Butter, Margarine"), {QStringLiteral("Butter"), QStringLiteral("Margarine")}},
        {QStringLiteral("Dominostein"), {QStringLiteral("Dominostein")}},
        {QStringLiteral("Ei"), {QStringLiteral("Hühnerei")}},
        {QStringLiteral("Eis"), {QStringLiteral("Vanilleeis")}},
        {QStringLiteral("Gummibär"), {QStringLiteral("Gummibär")}},
        {QStringLiteral("Kartoffelchip"), {QStringLiteral("Kartoffelchips")}},
        {QStringLiteral("Keks"), {QStringLiteral("Keks")}},
        {QStringLiteral("Kräcker"), {QStringLiteral("Kräcker")}},
        {QStringLiteral("Kuchen"), {QStringLiteral("Kuchen")}},
        {QStringLiteral("Mayonnaise"), {QStringLiteral("Mayonnaise")}},
        {QStringLiteral("Öl"), {QStringLiteral("Rapsöl"), QStringLiteral("Olivenöl")}},
        {QStringLiteral("Praline"), {QStringLiteral("Praline")}},
        {QStringLiteral("Pudding, Obst, Götterspeise"), {QStringLiteral("Pudding"), QStringLiteral("Götterspeise")}},
        {QStringLiteral("Rosinen"), {QStringLiteral("Rosinen")}},
        {QStringLiteral("Salzstange"), {QStringLiteral("Salzstange")}},
        {QStringLiteral("Torte"), {QStringLiteral("Torte")}},
        {QStringLiteral("Zucker"), {QStringLiteral("Zucker")}},
        {QStringLiteral("Zuckerwürfel"), {QStringLiteral("Zucker")}},
    };
    // The reference stays valid for the whole run, since it points at the static map.
    return words;
}

// Returns true at the first name that matches either search form of the word. It returns false
// when names is empty or no name matches.
bool found(const QStringList &names, const QString &word)
{
    // searchForms gives the two spellings the program searches with. Both are tried, and a food
    // counts as found if either one matches.
    const auto [first, second] = searchForms(word);
    // Wrapping the form in % on both sides lets it stand anywhere in the name. For example, "Reis"
    // becomes "%Reis%", which matches a name such as "Vollkornreis, gekocht" as well as "Reis".
    const std::string a = QString(u'%' + first + u'%').toStdString();
    const std::string b = QString(u'%' + second + u'%').toStdString();
    for (const QString &name : names) {
        // The conversion runs once per name and pattern pair, because sqlLikeMatch takes
        // std::string on both sides.
        const std::string n = name.toStdString();
        if (sqlLikeMatch(n, a) || sqlLikeMatch(n, b))
            return true;
    }
    return false;
}

} // namespace

// Every food measure must have an entry in searchWords, and every word of that entry must find
// some shipped food.
TEST(ShippedMeasures, EveryHouseholdMeasureFoodIsFoundByTheSearch)
{
    const QStringList names = shippedFoodNames();
    // More than 2000 names shows that both tables were read. Without this check, a missing file
    // would make every search fail with a misleading message.
    ASSERT_GT(names.size(), 2000);
    // Counts the food measure rows, for the comparison with the map's size at the end.
    int rows = 0;
    // Pages 0 and 1 are units and spoons, the others name foods.
    for (int p = 2; p < kMeasurePageCount; ++p)
        for (const Measure &m : measurePages()[std::size_t(p)].rows) {
            // Rows without a key are counted too, so the final check sees every row of pages 2 and
            // up.
            ++rows;
            const auto words = searchWords().constFind(m.name);
            // A measure name with no key is reported and skipped instead of aborting the test, so
            // one run lists every measure that still lacks search words.
            if (words == searchWords().constEnd()) {
                ADD_FAILURE() << "no search word for the measure " << m.name.toStdString();
                continue;
            }
            // Each word is checked separately, so "Kopf-, Rot-, Wirsing- oder Spitzkohl" fails
            // only for those of its four words that find no food.
            for (const QString &word : *words)
                EXPECT_TRUE(found(names, word)) << m.name.toStdString() << ": nothing found for " << word.toStdString();
        }
    // Once every row has found its key, equal counts mean no entry in searchWords is left over
    // from a measure that no longer exists. This holds only while measure names do not repeat,
    // since a repeated name adds a row but no key.
    EXPECT_EQ(rows, int(searchWords().size()));
}

// The everyday products a German household names by these words.
TEST(ShippedMeasures, EverydayWordsFindAFood)
{
    // The same combined name list as in the test above, searched the same way with found.
    const QStringList names = shippedFoodNames();
    // The literals are decoded as UTF-8 so that umlauts and ß reach the search intact. The word
    // "1,5 % Fett" carries its own percent sign, so its pattern holds one more % between "1,5 "
    // and " Fett" than the two wrapped around it.
    for (const char *word : {"Schwarzbrot", "Brezel", "Skyr", "Handkäse", "Harzer", "Dickmilch", "Bergkäse",
                             "Teewurst", "Matjes", "Bismarckhering", "Weizenbier", "Apfelschorle", "Malzbier",
                             "Lachsschinken", "Dominostein", "Knödel", "Götterspeise", "1,5 % Fett", "Backpulver",
                             "Natron", "Röstzwiebeln", "Worcestersoße", "Tortellini", "Gnocchi", "Räuchermakrele",
                             "Süßer Senf", "Weißwurstfrühstück", "Mohnkuchen", "Mohnschnecke", "Mohnnudeln"})
        EXPECT_TRUE(found(names, QString::fromUtf8(word))) << word;
}
