/*
 * Turns dish recipes written as text into rows of the food table. readDishSources reads every .txt
 * file of a folder through parseDishSources, which builds DishSource records and checks each with
 * checkDish. deriveDishes then checks numbers, names and categories against the measured table. It
 * computes each dish's nutrients per 100 g from its ingredients, which may be measured foods or
 * other dishes, using the cooking method's retention shares from kMethods and the yield.
 * dishTableText writes the results as semicolon-separated lines, using formatTableValue and
 * dishDecimals for the printed precision.
 */
#include "dishes.h"
#include "error.h"
#include "sourcedata.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <map>

namespace torval {

namespace {

// Builds the message from the source, then Zeile and the 1-based line number, then the text, so
// every parse and check error points at a recipe line.
Error sourceError(const QString &source, int line, const QString &what)
{
    return Error(source + QStringLiteral(", Zeile ") + QString::number(line) + QStringLiteral(": ") + what);
}

// Accepts a decimal comma as well as a point, so "1,5" and " 1.5 " both give 1.5; empty or
// non-numeric text, infinity and NaN give no value.
std::optional<double> parseDecimal(QString text)
{
    text = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Runs after a whole file is parsed, so it sees each dish's final fields; the first broken rule
// throws, naming the file, the header line and the dish.
void checkDish(const DishSource &d)
{
    auto fail = [&](const QString &what) { return sourceError(d.file, d.line, d.name + QStringLiteral(": ") + what); };
    // The name later becomes a cell of a semicolon-separated row in dishTableText, so a ';' in it
    // would split that row.
    if (d.name.isEmpty() || d.name.size() > 40 || d.name.contains(u';') || d.name.contains(u'\''))
        throw fail(QStringLiteral("Name leer, länger als 40 Zeichen oder mit ; oder '"));
    if (d.category.isEmpty())
        throw fail(QStringLiteral("keine Kategorie"));
    if (!cookingMethods().contains(d.method))
        throw fail(QStringLiteral("unbekanntes Garverfahren '") + d.method + QStringLiteral("'"));
    // The yield is the finished weight per gram of raw ingredients, since deriveDish multiplies
    // the two: 0.8 means a fifth of the weight is lost in cooking.
    if (!(d.yield > 0 && d.yield <= 6))
        throw fail(QStringLiteral("Ausbeute muss größer als 0 und höchstens 6 sein"));
    if (d.ingredients.isEmpty())
        throw fail(QStringLiteral("keine Zutaten"));
}

// The share of each nutrient that survives a cooking method. Vitamins that
// heat, air and cooking water destroy or wash out; minerals only where the
// cooking water is poured away; alcohol by the time it simmers.
struct Method
{
    // Compared exactly, letter case included, by findMethod; this is also the text accepted after
    // Garen: in a recipe.
    const char *name;
    // Shares from 0 to 1, looked up per column through retention; a column that no field covers
    // keeps its whole amount.
    double vitaminC, b1, b2, b6, folate, vitaminA, carotene, vitaminE, vitaminK;
    double minerals; // Na, K, Mg, Ca, P, Fe, Zn
    double alcohol;
};

// clang-format off
const Method kMethods[] = {
    // name         C     B1    B2    B6    Fol   A     Car   E     K     Min   Alk
    {"roh",         1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00},
    {"gekocht",     0.50, 0.80, 0.90, 0.80, 0.60, 0.90, 0.90, 0.90, 0.90, 1.00, 0.25},
    {"abgegossen",  0.60, 0.75, 0.80, 0.75, 0.55, 0.90, 0.90, 0.90, 0.90, 0.85, 0.25},
    {"gedünstet",   0.70, 0.85, 0.90, 0.85, 0.70, 0.95, 0.95, 0.95, 0.95, 1.00, 0.40},
    {"gebraten",    0.70, 0.80, 0.90, 0.80, 0.80, 0.85, 0.85, 0.80, 0.90, 1.00, 0.40},
    {"geschmort",   0.50, 0.60, 0.85, 0.60, 0.60, 0.85, 0.85, 0.85, 0.90, 1.00, 0.05},
    {"gebacken",    0.50, 0.80, 0.90, 0.90, 0.75, 0.85, 0.85, 0.85, 0.90, 1.00, 0.25},
    {"frittiert",   0.70, 0.80, 0.90, 0.80, 0.75, 0.85, 0.85, 0.70, 0.90, 1.00, 0.10},
};
// clang-format on

const Method *findMethod(const QString &name)
{
    // Linear search in table order; an unknown name gives null, which retention treats as no loss.
    for (const Method &m : kMethods)
        if (name == QString::fromUtf8(m.name))
            return &m;
    return nullptr;
}

// Rounds by way of the printed text, so the result equals what the table shows: roundTo(123.456,
// 1) gives 123.5.
double roundTo(double v, int decimals)
{
    return formatTableValue(v, decimals).toDouble();
}

} // namespace

const QStringList &cookingMethods()
{
    // Built once, in the order of kMethods, and shared by every later call.
    static const QStringList names = [] {
        QStringList l;
        for (const Method &m : kMethods)
            l << QString::fromUtf8(m.name);
        return l;
    }();
    return names;
}

double retention(const QString &method, const QString &column)
{
    const Method *m = findMethod(method);
    if (!m)
        return 1;
    // Maps column names to the Method field holding their share; the seven minerals share one
    // field. Columns not listed, such as Energie or Fett, keep a share of 1, as does any column
    // under an unknown method: retention("abgegossen", "Kalium") is 0.85, retention("abgegossen",
    // "Fett") is 1.
    static const QHash<QString, double Method::*> vitamins = {
        {QStringLiteral("Vitamin_C"), &Method::vitaminC}, {QStringLiteral("Vitamin_B1"), &Method::b1},
        {QStringLiteral("Vitamin_B2"), &Method::b2},      {QStringLiteral("Vitamin_B6"), &Method::b6},
        {QStringLiteral("Folsaeure"), &Method::folate},   {QStringLiteral("Vitamin_A"), &Method::vitaminA},
        {QStringLiteral("Carotin"), &Method::carotene},   {QStringLiteral("Vitamin_E"), &Method::vitaminE},
        {QStringLiteral("Vitamin_K"), &Method::vitaminK}, {QStringLiteral("Natrium"), &Method::minerals},
        {QStringLiteral("Kalium"), &Method::minerals},    {QStringLiteral("Magnesium"), &Method::minerals},
        {QStringLiteral("Calcium"), &Method::minerals},   {QStringLiteral("Phosphor"), &Method::minerals},
        {QStringLiteral("Eisen"), &Method::minerals},     {QStringLiteral("Zink"), &Method::minerals},
        {QStringLiteral("Alkohol"), &Method::alcohol},
    };
    const auto it = vitamins.constFind(column);
    return it == vitamins.constEnd() ? 1.0 : m->*(it.value());
}

const QStringList &dishValueColumns()
{
    // The columns deriveDish fills for every dish, in the order it fills them.
    static const QStringList columns = {
        QStringLiteral("Energie"),     QStringLiteral("Wasser"),        QStringLiteral("Eiweiss"),
        QStringLiteral("Fett"),        QStringLiteral("Kohlenhydrate"), QStringLiteral("Unges_Fetts"),
        QStringLiteral("Cholesterin"), QStringLiteral("Alkohol"),       QStringLiteral("Harnsaeure"),
        QStringLiteral("Tier_EW"),     QStringLiteral("Pflanzl_EW"),    QStringLiteral("Ballaststoffe"),
        QStringLiteral("Natrium"),     QStringLiteral("Kalium"),        QStringLiteral("Magnesium"),
        QStringLiteral("Calcium"),     QStringLiteral("Phosphor"),      QStringLiteral("Eisen"),
        QStringLiteral("Zink"),        QStringLiteral("Vitamin_A"),     QStringLiteral("Carotin"),
        QStringLiteral("Vitamin_E"),   QStringLiteral("Folsaeure"),     QStringLiteral("Vitamin_B1"),
        QStringLiteral("Vitamin_B2"),  QStringLiteral("Vitamin_B6"),    QStringLiteral("Vitamin_C"),
        QStringLiteral("Vitamin_K"),
    };
    return columns;
}

const QStringList &dishCategories()
{
    // The built-in dish categories; deriveDishes with a SourceTable adds the categories found in
    // the measured table to these.
    static const QStringList names = {
        QStringLiteral("Fleischgerichte"),
        QStringLiteral("Fischgerichte"),
        QStringLiteral("Vegetarische Gerichte"),
        QStringLiteral("Beilagen"),
        QStringLiteral("Salate"),
        QStringLiteral("Imbiss und Fast Food"),
        QStringLiteral("Frühstück und belegte Brote"),
        QStringLiteral("Süßspeisen"),
    };
    return names;
}

QHash<qint64, FoodValues> foodValuesOf(const SourceTable &table)
{
    // Without a number column no row could be keyed, so this throws; a missing value column only
    // leaves that column without a value in every row.
    const int number = table.column(QStringLiteral("NM_Nr"));
    if (number < 0)
        throw Error(QStringLiteral("Lebensmitteltabelle ohne Spalte NM_Nr"));
    QList<std::pair<QString, int>> columns;
    for (const QString &c : dishValueColumns())
        columns << std::pair{c, table.column(c)};
    QHash<qint64, FoodValues> out;
    // Each cell goes through parseDecimal, so empty or non-numeric cells give no value. Rows are
    // keyed by their NM_Nr read as an integer, and a later row with the same number replaces an
    // earlier one.
    for (const QStringList &row : table.rows) {
        FoodValues v;
        for (const auto &[name, index] : columns)
            v.insert(name, index >= 0 ? parseDecimal(row.value(index)) : std::nullopt);
        out.insert(row.value(number).toLongLong(), v);
    }
    return out;
}

QString implausibility(const FoodValues &v)
{
    // Missing values count as 0 here. Alkohol is divided by 1000 because it is kept in mg, while
    // the other nutrients are grams per 100 g.
    auto g = [&](const char *c) { return v.value(QString::fromLatin1(c)).value_or(0); };
    const double dry = g("Eiweiss") + g("Fett") + g("Kohlenhydrate") + g("Ballaststoffe") + g("Alkohol") / 1000;
    QStringList off;
    // Up to 2 g above 100 g is let through before it is reported.
    if (dry + g("Wasser") > 102)
        off << QStringLiteral("Trockenmasse und Wasser ergeben %1 g").arg(dry + g("Wasser"), 0, 'f', 1);
    // Energy from the nutrients at 4, 9, 4, 2 and 7 kcal per gram of protein, fat, carbohydrate,
    // fibre and alcohol.
    const double atwater =
        4 * g("Eiweiss") + 9 * g("Fett") + 4 * g("Kohlenhydrate") + 2 * g("Ballaststoffe") + 7 * g("Alkohol") / 1000;
    const double kcal = g("Energie");
    // Reports a difference above 15 % of the larger value but at least 5 kcal: 100 against 110
    // kcal passes (10 within 16.5), 20 against 27 kcal is reported (7 above 5).
    if (std::abs(kcal - atwater) > std::max(0.15 * std::max(kcal, atwater), 5.0))
        off << QStringLiteral("Energie %1 kcal, aus den Nährstoffen %2 kcal")
                   .arg(kcal, 0, 'f', 0)
                   .arg(atwater, 0, 'f', 0);
    // Empty when both checks pass, otherwise the findings joined by "; ".
    return off.join(QStringLiteral("; "));
}

// Joule is printed as whole numbers, the gram-valued columns with two decimals and all others with
// one.
int dishDecimals(const QString &column)
{
    static const QSet<QString> grams = {QStringLiteral("Wasser"),        QStringLiteral("Eiweiss"),
                                        QStringLiteral("Fett"),          QStringLiteral("Kohlenhydrate"),
                                        QStringLiteral("Ballaststoffe"), QStringLiteral("Tier_EW"),
                                        QStringLiteral("Pflanzl_EW")};
    if (column == u"Joule")
        return 0;
    return grams.contains(column) ? 2 : 1;
}

QString formatTableValue(std::optional<double> value, int decimals)
{
    if (!value)
        return {};
    QString text = QString::number(*value, 'f', decimals);
    // Only text with a point has zeros stripped, so 100 printed without decimals keeps its zeros,
    // while 2.50 becomes 2.5 and 3.00 becomes 3.
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // -0.04 with one decimal gives -0.0, which the stripping leaves as -0; it is printed as 0.
    if (text == u"-0" || text.isEmpty())
        text = QStringLiteral("0");
    return text;
}

// Reads one recipe file: a header [number] name opens a dish, lines Kategorie:, Garen:, Ausbeute:,
// Hinweis: and Zutaten: fill it, and after Zutaten: each line with a ';' is an ingredient
// NM_Nr;Gramm;Name. Blank lines and lines starting with # are skipped.
QList<DishSource> parseDishSources(const QString &textIn, const QString &source)
{
    QString text = textIn;
    // Windows line ends and a leading byte order mark are removed so the line split and the first
    // header match work; line numbers still count from 1 as in the file.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    static const QRegularExpression head(QStringLiteral("^\\[(\\d+)\\]\\s*(.*)$"));
    QList<DishSource> dishes;
    bool inIngredients = false;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        const int number = i + 1;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // A header starts a new dish and ends the ingredient list of the previous one; its number
        // and line are kept for duplicate checks and error messages.
        if (line.startsWith(u'[')) {
            const QRegularExpressionMatch m = head.match(line);
            if (!m.hasMatch())
                throw sourceError(source, number, QStringLiteral("Kopfzeile nicht in der Form [Nummer] Name"));
            DishSource d;
            d.number = m.captured(1).toLongLong();
            d.name = m.captured(2).trimmed();
            d.file = source;
            d.line = number;
            dishes << d;
            inIngredients = false;
            continue;
        }
        // Every other line belongs to the dish opened last.
        if (dishes.isEmpty())
            throw sourceError(source, number, QStringLiteral("Zeile vor dem ersten Gericht"));
        DishSource &d = dishes.last();
        // Only a colon after the first character makes a key. An ingredient line holding a colon
        // gets a key that matches none of the known ones and falls through to the ingredient
        // branch. A repeated key overwrites its earlier value.
        const qsizetype colon = line.indexOf(u':');
        const QString key = colon > 0 ? line.left(colon).trimmed() : QString();
        const QString value = colon > 0 ? line.mid(colon + 1).trimmed() : QString();
        if (key == u"Kategorie") {
            d.category = value;
        } else if (key == u"Garen") {
            d.method = value;
        } else if (key == u"Ausbeute") {
            const auto y = parseDecimal(value);
            if (!y)
                throw sourceError(source, number, QStringLiteral("Ausbeute ist keine Zahl"));
            d.yield = *y;
        } else if (key == u"Hinweis") {
            d.note = value;
        } else if (key == u"Zutaten") {
            inIngredients = true;
        } else if (inIngredients && line.contains(u';')) {
            const QStringList cells = line.split(u';');
            DishIngredient ing;
            bool ok = false;
            ing.food = cells.value(0).trimmed().toLongLong(&ok);
            const auto grams = parseDecimal(cells.value(1));
            if (cells.size() < 2 || !ok || !grams || *grams <= 0)
                throw sourceError(source, number,
                                  QStringLiteral("Zutat nicht in der Form NM_Nr;Gramm;Name mit Gramm über 0"));
            ing.grams = *grams;
            // Everything after the second ';' is the name, so a name may itself contain
            // semicolons.
            ing.name = cells.mid(2).join(u';').trimmed();
            ing.line = number;
            d.ingredients << ing;
        } else {
            // Any other line, including an ingredient line before Zutaten:, stops the whole file
            // with an error.
            throw sourceError(source, number, QStringLiteral("unbekannte Zeile: ") + line);
        }
    }
    // Content checks run once all lines are read, so a dish's key lines may come in any order.
    for (const DishSource &d : dishes)
        checkDish(d);
    return dishes;
}

QList<DishSource> readDishSources(const QString &dir)
{
    QList<DishSource> all;
    const QDir d(dir);
    const QString folder = d.dirName();
    // Only plain files ending in .txt, sorted by name, so the dish order of the result is the same
    // on every run; each file's errors name it as folder/file.
    for (const QString &name : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Die Datei ") + f.fileName() + QStringLiteral(" kann nicht gelesen werden"));
        // A file that cannot be read or parsed throws, and no dish of the folder is returned.
        all << parseDishSources(QString::fromUtf8(f.readAll()), folder + u'/' + name);
    }
    return all;
}

// lookup gives the per-100 g values for an ingredient number, from a measured food or a derived
// dish, or null for an unknown number.
FoodValues deriveDish(const DishSource &dish, const std::function<const FoodValues *(qint64)> &lookup)
{
    QList<const FoodValues *> found;
    double raw = 0;
    for (const DishIngredient &ing : dish.ingredients) {
        const FoodValues *v = lookup(ing.food);
        if (!v)
            throw sourceError(dish.file, ing.line,
                              dish.name + QStringLiteral(": Nahrungsmittel Nr. ") + QString::number(ing.food)
                                  + QStringLiteral(" gibt es nicht"));
        found << v;
        raw += ing.grams;
    }
    // Weight of the pot after cooking: 500 g of ingredients with yield 0.8 weigh 400 g.
    const double finished = raw * dish.yield;
    // The amount of a column in the whole pot, before cooking; none when
    // too much of the pot has no value for it.
    auto total = [&](const QString &column) -> std::optional<double> {
        double sum = 0;
        double missing = 0;
        // Values are per 100 g, so each is scaled by its grams / 100; an ingredient with no value
        // adds its grams to the missing amount instead.
        for (int i = 0; i < dish.ingredients.size(); ++i) {
            const std::optional<double> v = found.at(i)->value(column);
            if (v)
                sum += *v * dish.ingredients.at(i).grams / 100;
            else
                missing += dish.ingredients.at(i).grams;
        }
        // The column has no value only when the missing grams exceed the share
        // kMissingShareAllowed of the raw weight; below that, missing ingredients count as 0.
        if (missing > raw * kMissingShareAllowed)
            return std::nullopt;
        return sum;
    };
    FoodValues out;
    // Alcohol is worked out before the loop because Energie, which comes first in
    // dishValueColumns, needs to know how much of it boils off.
    const std::optional<double> alcoholRaw = total(QStringLiteral("Alkohol")); // mg
    const double alcoholKept = alcoholRaw.value_or(0) * retention(dish.method, QStringLiteral("Alkohol"));
    for (const QString &column : dishValueColumns()) {
        std::optional<double> amount = total(column);
        // Each column is adjusted for cooking, then scaled to 100 g of the finished dish: 10 g fat
        // in a 400 g pot gives 2.5. Energie loses 7 kcal per gram of alcohol that boils off,
        // Alkohol takes the kept amount, and every other column is multiplied by its retention
        // share.
        if (amount) {
            // The weight lost or gained in cooking is taken as water: 500 g raw and 400 g finished
            // take 100 g off the water.
            if (column == u"Wasser") {
                *amount += finished - raw;
                // A shortfall below zero water of more than half a percent of the raw weight is an
                // error; smaller ones are set to 0.
                if (*amount < -0.005 * raw)
                    throw sourceError(dish.file, dish.line,
                                      dish.name
                                          + QStringLiteral(": die Ausbeute ist zu klein, es bliebe weniger "
                                                           "als kein Wasser"));
                *amount = std::max(0.0, *amount);
            } else if (column == u"Energie") {
                *amount -= (alcoholRaw.value_or(0) - alcoholKept) / 1000 * 7;
            } else if (column == u"Alkohol") {
                *amount = alcoholKept;
            } else {
                *amount *= retention(dish.method, column);
            }
            *amount = *amount / finished * 100;
        }
        // Columns without enough data are still inserted, with no value, so every dish carries all
        // columns of dishValueColumns.
        out.insert(column, amount);
    }
    return out;
}

// Checks the dishes against each other and against the measured table, then derives every dish,
// deriving dishes used as ingredients first.
QList<DerivedDish> deriveDishes(const QList<DishSource> &dishes, const QHash<qint64, FoodValues> &measured,
                                const QStringList &measuredNames, const QStringList &categories)
{
    QHash<qint64, int> byNumber;
    // Names are compared case-folded; the value tells where a name was first seen, for the error
    // message.
    QHash<QString, QString> names; // folded name -> where
    for (const QString &n : measuredNames)
        names.insert(n.toCaseFolded(), QStringLiteral("der Lebensmitteltabelle"));
    for (int i = 0; i < dishes.size(); ++i) {
        const DishSource &d = dishes.at(i);
        const QString where = d.file + QStringLiteral(", Zeile ") + QString::number(d.line);
        // A dish number may be neither a measured food's number nor that of another dish.
        if (measured.contains(d.number) || byNumber.contains(d.number))
            throw Error(where + QStringLiteral(": die Nummer ") + QString::number(d.number)
                        + QStringLiteral(" ist schon vergeben"));
        byNumber.insert(d.number, i);
        const QString key = d.name.toCaseFolded();
        if (names.contains(key))
            throw Error(where + QStringLiteral(": den Namen ") + d.name + QStringLiteral(" gibt es schon in ")
                        + names.value(key));
        names.insert(key, where);
        if (!categories.contains(d.category))
            throw Error(where + QStringLiteral(": unbekannte Kategorie ") + d.category);
    }
    // std::map keeps pointers to its elements valid across later inserts; lookup hands out such
    // pointers, and deriveDish keeps them while further dishes are derived and inserted.
    std::map<qint64, FoodValues> done;
    QSet<qint64> busy;
    // Measured foods are looked up first; a dish is derived on first request and its result
    // cached, so a dish used in several recipes is computed once.
    std::function<const FoodValues *(qint64)> lookup = [&](qint64 number) -> const FoodValues * {
        if (const auto it = measured.constFind(number); it != measured.constEnd())
            return &it.value();
        const auto di = byNumber.constFind(number);
        if (di == byNumber.constEnd())
            return nullptr;
        if (const auto it = done.find(number); it != done.end())
            return &it->second;
        const DishSource &d = dishes.at(di.value());
        // busy holds the dishes being derived right now; reaching one of them again means a dish
        // contains itself, directly or through other dishes.
        if (busy.contains(number))
            throw Error(d.file + QStringLiteral(", Zeile ") + QString::number(d.line) + QStringLiteral(": ") + d.name
                        + QStringLiteral(" enthält sich selbst"));
        busy.insert(number);
        FoodValues v = deriveDish(d, lookup);
        busy.remove(number);
        return &done.emplace(number, std::move(v)).first->second;
    };
    QList<DerivedDish> out;
    // Every number here is in byNumber, so lookup never returns null for it.
    for (const DishSource &d : dishes)
        out << DerivedDish{d, *lookup(d.number)};
    // Sorted by dish number, whatever the file order.
    std::sort(out.begin(), out.end(),
              [](const DerivedDish &a, const DerivedDish &b) { return a.source.number < b.source.number; });
    return out;
}

// Collects the measured table's food names for the name check and adds its categories, each once,
// to the built-in ones.
QList<DerivedDish> deriveDishes(const QList<DishSource> &dishes, const SourceTable &measured)
{
    const int name = measured.column(QStringLiteral("Nahrungsmittel"));
    const int category = measured.column(QStringLiteral("Kategorie"));
    QStringList names;
    QStringList categories = dishCategories();
    for (const QStringList &row : measured.rows) {
        names << row.value(name);
        if (!categories.contains(row.value(category)))
            categories << row.value(category);
    }
    return deriveDishes(dishes, foodValuesOf(measured), names, categories);
}

// Writes a header line and one line per dish, its cells in the order of header and separated by
// ';'.
QString dishTableText(const QStringList &header, const QList<DerivedDish> &dishes)
{
    QString text = header.join(u';') + u'\n';
    for (const DerivedDish &d : dishes) {
        QStringList cells;
        const std::optional<double> energy = d.values.value(QStringLiteral("Energie"));
        // Number, category, name and source come from the recipe. Joule comes from Energie as
        // printed: 123.46 kcal rounds to 123.5, times 4.184 gives 516.724, printed as 517. A
        // column that is neither special nor derived stays empty, as does one with no value.
        for (const QString &column : header) {
            if (column == u"NM_Nr")
                cells << QString::number(d.source.number);
            else if (column == u"Kategorie")
                cells << d.source.category;
            else if (column == u"Nahrungsmittel")
                cells << d.source.name;
            else if (column == u"Joule")
                cells << (energy ? formatTableValue(
                              std::nearbyint(roundTo(*energy, dishDecimals(QStringLiteral("Energie"))) * 4.184), 0)
                                 : QString());
            else if (column == u"#Quelle")
                cells << QStringLiteral("berechnet:") + d.source.file;
            else if (column == u"#Harnsaeure_Quelle")
                cells << QStringLiteral("berechnet");
            else if (d.values.contains(column))
                cells << formatTableValue(d.values.value(column), dishDecimals(column));
            else
                cells << QString();
        }
        text += cells.join(u';') + u'\n';
    }
    return text;
}

} // namespace torval
