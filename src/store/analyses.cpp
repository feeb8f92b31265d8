/*
 * Reads and writes stored day analyses and gathers what recomputing a day needs. recalcInput
 * collects the day's lines, the nutrient values of each named food, the unit of each nutrient and
 * the reference values of BedarfTable's current record; recalcAnalyse turns these into the result.
 * saveAnalysis checks the amounts and resolves every line to a food number before any write, then
 * in one transaction replaces or appends the header in AnalyseTable and its lines in
 * Analyse_LinkTable, putting the header table back on its old record when anything fails.
 * loadAnalysisLines turns the current header's stored lines back into intake lines.
 */
#include "analyses.h"
#include "core/error.h"
#include "core/intake.h"
#include "core/numfmt.h"
#include "database.h"
#include "foodlines.h"
#include "foodlookup.h"
#include "tables.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

namespace torval::store {

namespace {

// Builds ",col1,col2,..." in catalogue order, so column i+1 of the select holds nutrient i.
QString foodColumns()
{
    QString s;
    for (const Nutrient &n : nutrients())
        s += QStringLiteral(",") + quoteIdent(n.columnName());
    return s;
}

void loadFoods(Database &db, const QStringList &lines, FoodValuesByName &foods)
{
    // Lines whose names give the same key are asked for only once.
    QSet<QString> keys;
    QJsonArray wanted;
    for (const QString &line : lines) {
        const QString key = FoodValuesByName::key(splitIntakeLine(line).name);
        if (!keys.contains(key)) {
            keys.insert(key);
            wanted.append(key);
        }
    }
    if (wanted.isEmpty())
        return;
    // One pass over the food table for all names of the day; the first food
    // of a name in record order is the one found.
    static const QString sql = QStringLiteral("SELECT \"Nahrungsmittel\"") + foodColumns()
                               + QStringLiteral(" FROM \"Nahrung.adt\" WHERE torval_fold(\"Nahrungsmittel\") IN "
                                                "(SELECT value FROM json_each(?)) ORDER BY rowid");
    // The names are bound as one JSON array that json_each expands, so the statement text is the
    // same for any count of names and can be cached.
    CachedStatement s = db.cached(sql);
    s.bind(1, QString::fromUtf8(QJsonDocument(wanted).toJson(QJsonDocument::Compact)));
    while (s.step()) {
        NutrientValues v{};
        for (int i = 0; i < kNutrientCount; ++i)
            v[std::size_t(i)] = s.column(i + 1).toDouble();
        foods.insert(s.column(0).toString(), v);
    }
    // Resetting hands the cached statement back ready for its next use.
    s.reset();
}

void loadUnits(Database &db, std::array<std::optional<QString>, kNutrientCount> &units)
{
    CachedStatement s =
        db.cached(QStringLiteral("SELECT \"Kurzbezeichng\", \"Einheit\" FROM \"Naehrstoff.adt\" ORDER BY rowid"));
    const auto &catalogue = nutrients();
    while (s.step()) {
        const QString key = s.column(0).toString();
        for (int i = 0; i < kNutrientCount; ++i) {
            auto &unit = units[std::size_t(i)];
            // The first catalogue row with a matching key gives the unit; a nutrient without any
            // row keeps no unit.
            if (!unit && key == catalogue[std::size_t(i)].columnName())
                unit = s.column(1).toString();
        }
    }
    s.reset();
}

void loadReference(Table &bedarf, std::array<std::optional<double>, kNutrientCount> &reference)
{
    // Without an open table or a current record, every reference value stays empty; otherwise only
    // non-null columns are filled.
    if (!bedarf.isOpen() || !bedarf.hasRecord())
        return;
    const auto &catalogue = nutrients();
    for (int i = 0; i < kNutrientCount; ++i) {
        const QString column = catalogue[std::size_t(i)].bedarfName();
        if (!bedarf.isNull(column))
            reference[std::size_t(i)] = bedarf.asFloat(column);
    }
}

QString storedAmount(const QString &amountText)
{
    // The amount text is normalised through intakeAmount, so what is stored is a formatted number.
    return formatGeneral(intakeAmount(amountText));
}

} // namespace

RecalcInput recalcInput(Tables &tables, const QStringList &lines, bool useCalculatorTotal, Fixed4 calculatorTotal)
{
    RecalcInput in;
    in.lines = lines;
    loadFoods(tables.db(), lines, in.foods);
    loadUnits(tables.db(), in.units);
    loadReference(tables.BedarfTable, in.reference);
    in.useCalculatorTotal = useCalculatorTotal;
    in.calculatorTotal = calculatorTotal;
    return in;
}

RecalcResult recalcDay(Tables &tables, const QStringList &lines, bool useCalculatorTotal, Fixed4 calculatorTotal)
{
    return recalcAnalyse(recalcInput(tables, lines, useCalculatorTotal, calculatorTotal));
}

// Takes the first food in record order whose name matches with torval_ieq; none gives nullopt.
std::optional<qint64> foodNumber(Tables &tables, const QString &name)
{
    CachedStatement s = tables.db().cached(QStringLiteral(
        "SELECT \"NM_Nr\" FROM \"Nahrung.adt\" WHERE torval_ieq(\"Nahrungsmittel\", ?) ORDER BY rowid LIMIT 1"));
    s.bind(1, name);
    std::optional<qint64> nr;
    if (s.step())
        nr = s.column(0).toLongLong();
    s.reset();
    return nr;
}

bool analysisExists(Tables &tables, const QString &name)
{
    CachedStatement s =
        tables.db().cached(QStringLiteral("SELECT 1 FROM \"Analyse.adt\" WHERE \"Bezeichnung\" = ? LIMIT 1"));
    s.bind(1, name);
    const bool found = s.step();
    s.reset();
    return found;
}

std::optional<QString> unsavableLineMessage(Tables &tables, const QStringList &lines)
{
    for (const QString &text : lines) {
        const IntakeLine line = splitIntakeLine(text);
        double amount = 0;
        // Only amounts of lines whose food exists are checked, since saveAnalysis drops the other
        // lines anyway; the first bad line gives the message.
        if (!tryParseFloat(line.amount, &amount) && foodNumber(tables, line.name))
            return QStringLiteral("Die Menge '") + line.amount + QStringLiteral("' des Eintrags ") + line.name
                   + QStringLiteral(" ist keine gültige Zahl.\n\n")
                   + QStringLiteral("Ändern Sie bitte die Menge, bevor Sie die Analyse speichern. "
                                    "Es wurde nichts gespeichert.");
    }
    return std::nullopt;
}

void saveAnalysis(Tables &tables, const AnalysisHeader &header, const QStringList &lines, bool replaceExisting)
{
    if (const auto message = unsavableLineMessage(tables, lines))
        throw Error(*message);
    // Everything to store is known before the first write.
    QList<FoodLine> rows;
    // Lines naming no known food are left out without a message.
    for (const QString &text : lines) {
        const IntakeLine line = splitIntakeLine(text);
        if (const auto nr = foodNumber(tables, line.name))
            rows.append({*nr, storedAmount(line.amount)});
    }

    Table &head = tables.AnalyseTable;
    Table &links = tables.Analyse_LinkTable;
    // The header record current before the save, so restoreHeader can return to it after a
    // failure.
    const qint64 before = head.recordId();
    try {
        Database::Transaction t(tables.db());
        // With replaceExisting, the header of the same name is located first; its lines are
        // emptied before the header itself is removed.
        if (replaceExisting && head.locate(QStringLiteral("Bezeichnung"), header.name)) {
            links.emptyTable();
            head.remove();
        }
        head.append();
        head.setString(QStringLiteral("Bezeichnung"), header.name);
        head.setDate(QStringLiteral("Datum"), header.date);
        head.setString(QStringLiteral("Autor"), header.author);
        head.setString(QStringLiteral("Info"), header.info);
        // The header is posted before its Rezept_Nr is read, so the new lines are tied to the
        // record just written.
        head.post();
        appendFoodLines(links, head.value(QStringLiteral("Rezept_Nr")), rows);
        t.commit();
    } catch (...) {
        // The exception goes on to the caller after the tables are put back on the earlier header.
        restoreHeader(head, links, before);
        throw;
    }
}

QStringList loadAnalysisLines(Tables &tables)
{
    QStringList lines;
    Table &head = tables.AnalyseTable;
    Table &links = tables.Analyse_LinkTable;
    // Without a current header the list is empty.
    if (!head.hasRecord())
        return lines;
    for (bool ok = links.first(); ok; ok = links.next()) {
        // A stored line whose food number no longer names a food is skipped.
        if (const auto name = foodName(tables.db(), links.value(QStringLiteral("NM_Nr")).toLongLong())) {
            const QString stored = links.asString(QStringLiteral("Menge"));
            double amount = 0;
            // A numeric amount is reformatted; any other stored text is shown as it is.
            lines << joinIntakeLine(*name, tryParseFloat(stored, &amount) ? formatGeneral(amount) : stored);
        }
    }
    return lines;
}

bool deleteCurrentAnalysis(Tables &tables)
{
    return deleteHeaderWithLines(tables.db(), tables.AnalyseTable, tables.Analyse_LinkTable);
}

} // namespace torval::store
