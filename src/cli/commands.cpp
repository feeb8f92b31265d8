/*
 * Runs the command-line tool. run takes an optional leading "--data DIR", answers --help and
 * --version itself, and looks the first argument up in a static table of command functions. The
 * chosen function gets a Context with the data directory, the remaining arguments and both
 * streams. Each command checks its arguments first and returns 2 through usage on a wrong call,
 * then opens the tables read-only, writes semicolon-separated lines to standard output and returns
 * 0. A torval::Error thrown inside a command is caught in run, its message goes to the error
 * stream, and the exit code is 1; analyse and evaluate share the day computation in computeDay.
 */
#include "commands.h"
#include "core/catalogue.h"
#include "core/clock.h"
#include "core/diet.h"
#include "core/energy.h"
#include "core/error.h"
#include "core/evaluation.h"
#include "core/groups.h"
#include "core/intake.h"
#include "core/numfmt.h"
#include "core/templatemerge.h"
#include "core/textfile.h"
#include "richtext/rtfreader.h"
#include "store/analyses.h"
#include "store/bestlistquery.h"
#include "store/foodlookup.h"
#include "store/recipes.h"
#include "store/requirement.h"
#include "store/tables.h"
#include "store/templatetables.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <map>
#include <memory>

namespace torval::cli {

namespace {

// The per-call state handed to every command; out and err are references to the streams given to
// run, so a Context must not outlive them.
struct Context
{
    QString dataDir;
    QStringList args; // after the command name
    QTextStream &out;
    QTextStream &err;

    // Checks for the database file before opening, so a wrong --data directory gives a readable
    // German message; the caller owns the returned tables and releases them when the command
    // returns.
    std::unique_ptr<store::Tables> openTables() const
    {
        if (!QFileInfo(QDir(dataDir).filePath(store::Database::fileName())).exists())
            throw Error(QStringLiteral("Datenverzeichnis ") + QDir::toNativeSeparators(dataDir)
                        + QStringLiteral(" nicht gefunden oder ohne Datenbank"));
        // Every command only reads: the database is never written to.
        auto t = std::make_unique<store::Tables>(dataDir, store::Database::Mode::ReadOnly);
        t->openAll();
        return t;
    }
};

using Command = std::function<int(Context &)>;

// Shared by usage, which writes it to the error stream, and by --help, which writes it to standard
// output.
const char *usageText()
{
    return "Aufruf: torval-cli [--data VERZEICHNIS] BEFEHL ...\n"
           "Befehle:\n"
           "  search WORT   Nahrungsmittel suchen\n"
           "  food NAME     Nährwerte eines Nahrungsmittels je 100 g\n"
           "  bestlist SPALTE [N]\n"
           "                die N (21) Nahrungsmittel mit dem höchsten Gehalt, je Zeile Name;Wert\n"
           "  energy [--weight KG] [--sex 0|1] [--activity 0..3] [--hours H] [--sport KCAL]\n"
           "                Grundumsatz;Arbeitsumsatz;Gesamtumsatz in kcal\n"
           "  diet [--start TT.MM.JJJJ] --from KG --to KG [--kcal KCAL]\n"
           "                Ende einer Reduktionsdiät\n"
           "  analyse [--group NAME] [--kcal N] DATEI\n"
           "                Tagesanalyse der Zeilen Nahrungsmittel;Menge der Datei\n"
           "  analyse [--group NAME] [--kcal N] --recipe NAME\n"
           "                Tagesanalyse der Nahrungsmittel eines Rezeptes\n"
           "  recipes [KATEGORIE]\n"
           "                Rezepte als Kategorie;Bezeichnung, oder die Namen einer Kategorie\n"
           "  recipe NAME   Kopf, Zutaten (Nahrungsmittel;Menge) und Text eines Rezeptes\n"
           "  evaluate [--group NAME] [--kcal N] DATEI\n"
           "                schriftliche Gesamtauswertung dieses Tages\n"
           "  text DATEI    Text eines Dokuments (RTF oder Text), eine Zeile je Absatz\n"
           "  merge [--food NAME] [--user \"NAME, VORNAME\"] [--group NAME] [--out DATEI] VORLAGE\n"
           "                Formularvorlage mit den Werten der Tabellen füllen\n"
           "  --help        diese Hilfe\n"
           "  --version     die Version des Programms\n";
}

const char *exitCodesText()
{
    return "Rückgabewerte:\n"
           "  0  erfolgreich\n"
           "  1  Fehler, auf der Standardfehlerausgabe beschrieben (etwa ein unbekanntes Nahrungsmittel,\n"
           "     eine unlesbare Datei oder fehlende Daten)\n"
           "  2  falscher Aufruf\n";
}

// Every wrong call ends here with exit code 2, the "falscher Aufruf" of exitCodesText.
int usage(QTextStream &err)
{
    err << usageText() << "Hilfe: torval-cli --help\n";
    return 2;
}

int searchCommand(Context &c)
{
    if (c.args.size() != 1)
        return usage(c.err);
    auto tables = c.openTables();
    // The tables are opened before the empty-word check, so a missing data directory is still
    // reported; an empty word then prints nothing and exits 0.
    if (c.args.first().isEmpty())
        return 0;
    for (const QString &name : store::searchFoodNames(tables->Query1, c.args.first()))
        c.out << name << '\n';
    return 0;
}

int foodCommand(Context &c)
{
    if (c.args.size() != 1)
        return usage(c.err);
    auto tables = c.openTables();
    store::Table &foods = tables->NMTable;
    // foodValues and asString below read the food that locateFood found in the table, so the
    // lookup must come first.
    if (!store::locateFood(foods, c.args.first()))
        throw Error(QStringLiteral("Nahrungsmittel '") + c.args.first() + QStringLiteral("' nicht gefunden"));
    c.out << foods.asString(QStringLiteral("Nahrungsmittel")) << '\n';
    const FoodValues values = store::foodValues(foods);
    // One line per nutrient in the order of nutrients(), as column;value;unit; a column without a
    // value prints as "column;;unit".
    for (int i = 0; i < kNutrientCount; ++i) {
        const Nutrient &n = nutrients()[i];
        // A value the food table does not know stays empty, not 0.
        c.out << n.columnName() << ';' << (values[i] ? formatGeneral(*values[i]) : QString()) << ';' << n.unitName()
              << '\n';
    }
    return 0;
}

// Reads "--name value" pairs into the options given (their defaults); false
// for an unknown name or a name without value.
bool readOptions(const QStringList &args, std::map<QString, QString> &options)
{
    // Steps through the arguments two at a time, and only names already in the map are accepted,
    // so its initial entries are both the allowed names and the defaults. For example
    // ["--sex","1"] sets --sex to "1". ["--sex"] alone fails because i+1 = 1 is not less than 1. A
    // repeated name keeps its last value.
    for (qsizetype i = 0; i < args.size(); i += 2) {
        const auto it = options.find(args.at(i));
        if (it == options.end() || i + 1 >= args.size())
            return false;
        it->second = args.at(i + 1);
    }
    return true;
}

// The energy calculator with the page's defaults; a weight or hours that is
// empty or not a number prints nothing (exit 1), as the page keeps its values.
int energyCommand(Context &c)
{
    // The defaults are held as text so they pass through the same parsing as values given on the
    // command line.
    std::map<QString, QString> o = {{QStringLiteral("--weight"), QString::number(CalculatorDefaults::weightKg)},
                                    {QStringLiteral("--sex"), QString::number(CalculatorDefaults::sex)},
                                    {QStringLiteral("--activity"), QString::number(CalculatorDefaults::activity)},
                                    {QStringLiteral("--hours"), QString::number(CalculatorDefaults::hours)},
                                    {QStringLiteral("--sport"), QStringLiteral("0")}};
    int sex = 0;
    int activity = 0;
    // A sex outside 0..1 or an activity outside 0..3 counts as a wrong call (exit 2); weight,
    // hours and sport are checked below as values (exit 1).
    if (!readOptions(c.args, o) || !tryParseInt(o[QStringLiteral("--sex")], &sex) || sex < 0 || sex > 1
        || !tryParseInt(o[QStringLiteral("--activity")], &activity) || activity < 0 || activity > 3)
        return usage(c.err);
    double sport = 0;
    // A sport value that is not a number ends with exit 1 and no message.
    if (!tryParseFloat(o[QStringLiteral("--sport")], &sport))
        return 1;
    // The page's fields take no more than their digit places; the same
    // limits hold here.
    double weight = 0;
    double hours = 0;
    // Only a weight that parses is range-checked; an empty or non-numeric weight is passed on as
    // text, and the empty result of computeEnergy then gives exit 1.
    if (tryParseFloat(o[QStringLiteral("--weight")], &weight) && (weight < 0 || weight > kMaxWeightKg)) {
        c.err << QStringLiteral("Das Körpergewicht muss zwischen 0 und %1 kg liegen.\n").arg(kMaxWeightKg);
        return 1;
    }
    if (tryParseFloat(o[QStringLiteral("--hours")], &hours) && (hours < 0 || hours > kMaxHours)) {
        c.err << QStringLiteral("Die Stundenzahl muss zwischen 0 und %1 liegen.\n").arg(kMaxHours);
        return 1;
    }
    if (sport < 0 || sport > 1000000) {
        c.err << QStringLiteral("Die Sportenergie muss zwischen 0 und 1000000 kcal liegen.\n");
        return 1;
    }
    // Weight and hours go in as the original strings, not the doubles parsed above; only sport is
    // passed as a parsed Fixed4.
    const auto v = computeEnergy(o[QStringLiteral("--weight")], sex, activity, o[QStringLiteral("--hours")],
                                 Fixed4::fromDouble(sport));
    if (!v)
        return 1;
    c.out << v->basal << ';' << v->activity << ';' << v->total << '\n';
    return 0;
}

// The end date of a reduction diet; a failing computation prints nothing.
int dietCommand(Context &c)
{
    std::map<QString, QString> o = {{QStringLiteral("--start"), formatDate(Clock::today())},
                                    {QStringLiteral("--from"), QString()},
                                    {QStringLiteral("--to"), QString()},
                                    {QStringLiteral("--kcal"), QString::number(CalculatorDefaults::dietSavedKcal)}};
    // --from and --to default to empty text, so their names must appear among the arguments for
    // the call to be accepted.
    if (!readOptions(c.args, o) || !c.args.contains(QStringLiteral("--from"))
        || !c.args.contains(QStringLiteral("--to")))
        return usage(c.err);
    // The default start is today formatted with formatDate, so parseDate reads it back the same
    // way as a date the user gives.
    const QDate start = parseDate(o[QStringLiteral("--start")]);
    const auto end =
        dietEndDate(start, o[QStringLiteral("--from")], o[QStringLiteral("--to")], o[QStringLiteral("--kcal")]);
    if (!end)
        return 1;
    c.out << formatDate(*end) << '\n';
    return 0;
}

// The best list of a nutrient column as the page builds it: name;value,
// the value empty where the food table has none.
int bestlistCommand(Context &c)
{
    // One or two arguments: the column and an optional count, which defaults to
    // kBestListPositions.
    if (c.args.isEmpty() || c.args.size() > 2)
        return usage(c.err);
    int count = kBestListPositions;
    if (c.args.size() == 2) {
        // A count that parsePrintCount rejects is a wrong call (exit 2), not an error.
        const std::optional<int> n = parsePrintCount(c.args.at(1));
        if (!n)
            return usage(c.err);
        count = *n;
    }
    // The column is checked against the nutrient list before the tables are opened, so an unknown
    // column fails even without a data directory.
    const int nutrient = nutrientByColumn(c.args.first());
    if (nutrient < 0)
        throw Error(QStringLiteral("Unbekannter Nährstoff ") + c.args.first());
    auto tables = c.openTables();
    // A count of 0 or less prints nothing, but only after the tables were opened, so a missing
    // database is still reported.
    if (count <= 0)
        return 0;
    for (const RankedFood &f : store::rankedFoods(*tables, nutrients()[nutrient].columnName(), count))
        c.out << f.name << ';' << (f.value ? formatGeneral(*f.value) : QString()) << '\n';
    return 0;
}

// The day of an intake file: "--group NAME" is the requirement group
// (default "Frauen 19-24"), "--kcal N" stands for a ticked "Diese Summe für
// die Tagesanalyse nutzen" with that calculator total. The messages of the
// computation go to the error stream; nullopt with exit code when it cannot
// be computed.
std::optional<RecalcResult> computeDay(Context &c, int &exitCode)
{
    // --group defaults to defaultGroup(); an empty --kcal means the calculator sum is not used.
    std::map<QString, QString> o = {{QStringLiteral("--group"), defaultGroup()}, {QStringLiteral("--kcal"), QString()}};
    // "--recipe NAME" takes the place of the file: the recipe's food lines.
    QStringList args = c.args;
    std::optional<QString> recipe;
    // The --recipe pair is removed from the list before option parsing, so it may stand anywhere
    // among the options.
    if (const qsizetype r = args.indexOf(QStringLiteral("--recipe")); r >= 0 && r + 1 < args.size()) {
        recipe = args.at(r + 1);
        args.remove(r, 2);
    }
    // Without a recipe the last argument is the intake file and everything before it is an option,
    // e.g. ["--kcal","2000","tag.txt"] gives options ["--kcal","2000"] and path "tag.txt"; with a
    // recipe every remaining argument is an option.
    const QStringList options = recipe ? args : args.mid(0, args.size() - 1);
    if ((!recipe && args.isEmpty()) || !readOptions(options, o)) {
        exitCode = usage(c.err);
        return std::nullopt;
    }
    const QString kcal = o[QStringLiteral("--kcal")];
    const Fixed4 total = kcal.isEmpty() ? Fixed4() : Fixed4::fromDouble(parseFloat(kcal));
    // The calculator never gives less than nothing, nor more than a person
    // could need.
    if (!kcal.isEmpty() && (total < Fixed4() || total > Fixed4::fromDouble(100000)))
        throw Error(QStringLiteral("Der Energiebedarf (--kcal) muss zwischen 0 und 100000 kcal liegen."));
    QStringList lines;
    // The intake file is read before the tables are opened, so an unreadable file is reported even
    // when the data directory is also wrong; the bytes may be UTF-8 or Windows-1252.
    if (!recipe) {
        const QString path = args.last();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Datei ") + path + QStringLiteral(" kann nicht geöffnet werden"));
        lines = readIntakeText(decodeUtf8OrWindows1252(file.readAll()));
    }

    auto tables = c.openTables();
    if (recipe) {
        if (!store::locateRecipe(tables->RezepteTable, *recipe))
            throw Error(QStringLiteral("Rezept '") + *recipe + QStringLiteral("' nicht gefunden"));
        // locateRecipe makes the recipe the current record of RezepteTable, and
        // currentRecipeIntakeLines reads that current record.
        lines = store::currentRecipeIntakeLines(*tables);
    }
    const QString group = o[QStringLiteral("--group")];
    // recalcDay below receives no group; the record located here in BedarfTable is the only place
    // the group enters, so this lookup must come first. An exact name is tried, then
    // locateGroupByPrefix.
    if (!tables->BedarfTable.locate(QStringLiteral("Gruppe"), group)
        && !store::locateGroupByPrefix(tables->BedarfTable, group))
        throw Error(groupNotFoundText(group));
    // The messages are written even when the computation fails; a set error adds its own line and
    // ends with exit 1.
    RecalcResult r = store::recalcDay(*tables, lines, !kcal.isEmpty(), total);
    for (const QString &message : std::as_const(r.messages))
        c.err << message << '\n';
    if (r.error) {
        c.err << *r.error << '\n';
        exitCode = 1;
        return std::nullopt;
    }
    return r;
}

// Prints the day's result lines, then one line each for protein, fat and carbohydrates.
int analyseCommand(Context &c)
{
    int rc = 0;
    const auto r = computeDay(c, rc);
    if (!r)
        return rc;
    for (const QString &line : r->lines)
        c.out << line << '\n';
    c.out << QStringLiteral("Eiweiß;") << r->protein << '\n';
    c.out << QStringLiteral("Fett;") << r->fat << '\n';
    c.out << QStringLiteral("Kohlenhydrate;") << r->carbohydrates << '\n';
    return 0;
}

// Uses the same day computation as analyse, but prints the written evaluation that evaluationLines
// makes from the result lines.
int evaluateCommand(Context &c)
{
    int rc = 0;
    const auto r = computeDay(c, rc);
    if (!r)
        return rc;
    for (const QString &line : evaluationLines(r->lines))
        c.out << line << '\n';
    return 0;
}

QByteArray readFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Datei ") + QDir::toNativeSeparators(path)
                    + QStringLiteral(" kann nicht geöffnet werden"));
    return file.readAll();
}

// The text of a document as the report editor reads it.
int textCommand(Context &c)
{
    if (c.args.size() != 1)
        return usage(c.err);
    // readDocument turns the bytes into a document, and plainText turns that into text with one
    // line per paragraph, as usageText describes.
    c.out << richtext::plainText(richtext::readDocument(readFileBytes(c.args.first()))) << '\n';
    return 0;
}

// A form template over the tables, each on its first record unless named:
// the food, the user ("Name, Vorname") and the requirement group. The
// merged lines go to standard output, or whole into the --out file.
int mergeCommand(Context &c)
{
    std::map<QString, QString> o = {{QStringLiteral("--food"), QString()},
                                    {QStringLiteral("--user"), QString()},
                                    {QStringLiteral("--group"), QString()},
                                    {QStringLiteral("--out"), QString()}};
    // The last argument is the template and everything before it is an option; the template is
    // read before the tables are opened.
    if (c.args.isEmpty() || !readOptions(c.args.mid(0, c.args.size() - 1), o))
        return usage(c.err);
    const QStringList lines = readLines(c.args.last());
    auto tables = c.openTables();
    // Every table is put on its first record, so a table that no option names is merged from its
    // first record.
    for (const auto &[name, table] : tables->handles())
        table->first();
    // The food and user lookups ignore case; the group lookup is exact first, then by prefix, as
    // in computeDay.
    if (const QString food = o[QStringLiteral("--food")];
        !food.isEmpty() && !tables->NMTable.locate(QStringLiteral("Nahrungsmittel"), food, {.caseInsensitive = true}))
        throw Error(QStringLiteral("Das Nahrungsmittel ") + food + QStringLiteral(" wurde nicht gefunden"));
    if (const QString user = o[QStringLiteral("--user")]; !user.isEmpty()) {
        // "Abc, Def" gives name "Abc" and first name "Def"; without a comma the first name is
        // empty.
        const QString name = user.section(u',', 0, 0).trimmed();
        const QString first = user.section(u',', 1).trimmed();
        if (!tables->UserTable.locate({QStringLiteral("Name"), QStringLiteral("Vorname")}, {name, first},
                                      {.caseInsensitive = true}))
            throw Error(QStringLiteral("Der Benutzer ") + user + QStringLiteral(" wurde nicht gefunden"));
    }
    if (const QString group = o[QStringLiteral("--group")];
        !group.isEmpty() && !tables->BedarfTable.locate(QStringLiteral("Gruppe"), group)
        && !store::locateGroupByPrefix(tables->BedarfTable, group))
        throw Error(groupNotFoundText(group));
    // The view is made after the records are positioned, so the template is filled from the
    // located food, user and group.
    store::HandleTemplateTables view(*tables);
    const MergeResult r = runFormTemplate(lines, view, Clock::today());
    for (const QString &message : r.messages)
        c.err << message << '\n';
    // With --out the lines go whole to that file and nothing to standard output; the messages go
    // to the error stream in both cases.
    if (const QString out = o[QStringLiteral("--out")]; !out.isEmpty()) {
        writeLines(out, r.lines);
        return 0;
    }
    for (const QString &line : r.lines)
        c.out << line << '\n';
    return 0;
}

// Case-insensitive German collation; stable_sort keeps texts that compare equal, such as "apfel"
// and "Apfel", in the order they came.
void sortGerman(QStringList &texts)
{
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(texts.begin(), texts.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

// The recipe library as the page lists it: categories and names in
// alphabetical order, each name once per category.
int recipesCommand(Context &c)
{
    // No argument lists every category with its names; one argument lists the names of that
    // category only.
    if (c.args.size() > 1)
        return usage(c.err);
    auto tables = c.openTables();
    if (c.args.size() == 1) {
        QStringList names = store::recipeNames(*tables, c.args.first());
        // A category without recipes is reported as an error (exit 1), not as empty output.
        if (names.isEmpty())
            throw Error(QStringLiteral("Keine Rezepte in der Kategorie '") + c.args.first() + u'\'');
        sortGerman(names);
        for (const QString &name : std::as_const(names))
            c.out << name << '\n';
        return 0;
    }
    // The categories come from Query1, and the names of each category come from recipeNames, each
    // sorted with sortGerman.
    QStringList categories = store::recipeCategories(tables->Query1);
    sortGerman(categories);
    for (const QString &category : std::as_const(categories)) {
        QStringList names = store::recipeNames(*tables, category);
        sortGerman(names);
        for (const QString &name : std::as_const(names))
            c.out << category << ';' << name << '\n';
    }
    return 0;
}

// One recipe: the header fields, a line Nahrungsmittel;Menge per food line
// (a food no longer in the food table by its number), an empty line, the
// text.
int recipeCommand(Context &c)
{
    if (c.args.size() != 1)
        return usage(c.err);
    auto tables = c.openTables();
    store::Table &recipes = tables->RezepteTable;
    if (!store::locateRecipe(recipes, c.args.first()))
        throw Error(QStringLiteral("Rezept '") + c.args.first() + QStringLiteral("' nicht gefunden"));
    // The header fields are printed in this fixed order as field;value, read from the recipe that
    // locateRecipe made current.
    for (const char *field : {"Bezeichnung", "Kategorie", "Datum", "Autor", "Info"})
        c.out << field << ';' << recipes.asString(QString::fromLatin1(field)) << '\n';
    for (const store::RecipeIngredient &r : store::currentRecipeIngredients(*tables))
        c.out << (r.foodName ? *r.foodName : QStringLiteral("Nahrungsmittel Nr. %1 (nicht mehr vorhanden)").arg(r.food))
              << ';' << r.amount << '\n';
    c.out << '\n';
    QString text = recipes.asString(QStringLiteral("Text"));
    // CRLF in the stored text becomes LF so the output has uniform line ends; an empty text prints
    // nothing after the blank separator line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty())
        c.out << text << '\n';
    return 0;
}

// The function-local static is built on the first call and reused afterwards; lookup is by the
// exact command name.
const std::map<QString, Command> &commands()
{
    static const std::map<QString, Command> map = {
        {QStringLiteral("search"), searchCommand},     {QStringLiteral("analyse"), analyseCommand},
        {QStringLiteral("evaluate"), evaluateCommand}, {QStringLiteral("food"), foodCommand},
        {QStringLiteral("bestlist"), bestlistCommand}, {QStringLiteral("energy"), energyCommand},
        {QStringLiteral("diet"), dietCommand},         {QStringLiteral("text"), textCommand},
        {QStringLiteral("merge"), mergeCommand},       {QStringLiteral("diet"), dietCommand},
        {QStringLiteral("recipes"), recipesCommand},   {QStringLiteral("recipe"), recipeCommand},
    };
    return map;
}

} // namespace

int run(const QStringList &argsIn, const QString &defaultDataDir, QTextStream &out, QTextStream &err)
{
    QStringList args = argsIn;
    QString dataDir = defaultDataDir;
    // --data is recognised only as the very first argument and only when a value follows; the rest
    // is shifted by two.
    if (args.size() >= 2 && args.first() == u"--data") {
        dataDir = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty())
        return usage(err);
    // --help and --version are answered before the command lookup and do not open any tables.
    if (args.first() == u"--help" || args.first() == u"-h") {
        out << "torval-cli: Suchen und Rechnen des TORVAL Ernährungsberaters auf der Kommandozeile.\n\n"
            << usageText()
            << "\nOhne --data liest torval-cli die Daten des Programms: bei einem installierten Programm die des\n"
               "Benutzers (~/.local/share/torval/Data), solange es noch nicht gestartet wurde die mitgelieferten.\n"
               "torval-cli verändert keine Daten.\n\n"
            << exitCodesText();
        return 0;
    }
    if (args.first() == u"--version") {
        out << "torval-cli (TORVAL Ernährungsberater) " << TORVAL_VERSION << '\n';
        return 0;
    }
    // An unknown command name is a wrong call (exit 2), not an error.
    const auto it = commands().find(args.first());
    if (it == commands().end())
        return usage(err);
    Context c{dataDir, args.mid(1), out, err};
    // Only torval::Error is turned into a message and exit 1; exceptions of other types pass out
    // of run.
    try {
        return it->second(c);
    } catch (const Error &e) {
        err << e.message() << '\n';
        return 1;
    }
}

} // namespace torval::cli
