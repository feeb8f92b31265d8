/*
 * Read-only lookups on the food table "Nahrung.adt". Category listing and the food search run SQL
 * through a shared Query handle, and a scope guard releases it on every exit. distinctNames and
 * locateFood work on a Table handle. foodName uses a statement obtained from the database, so the
 * food handle does not move.
 */
#include "foodlookup.h"
#include "core/search.h"
#include "database.h"
#include "query.h"
#include "table.h"

#include <QScopeGuard>
#include <QSet>

namespace torval::store {

QStringList categoryNames(Query &query)
{
    query.setSql(QStringLiteral("Select Kategorie from \"Nahrung.adt\" group by Kategorie"));
    // The guard releases the query even when open or reading throws.
    const auto done = qScopeGuard([&] { query.release(); });
    query.open();
    QStringList out;
    // Categories are compared exactly here, unlike names in distinctNames.
    QSet<QString> seen;
    for (bool ok = query.first(); ok; ok = query.next()) {
        const QString k = query.asString(QStringLiteral("Kategorie"));
        if (!seen.contains(k)) {
            seen.insert(k);
            out << k;
        }
    }
    return out;
}

QStringList distinctNames(Table &table, const QString &field)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &name : table.fieldTexts(field)) {
        // Case folding makes "Apfel" and "APFEL" one key, and the spelling met first is the one
        // kept.
        const QString key = name.toCaseFolded();
        if (!seen.contains(key)) {
            seen.insert(key);
            out << name;
        }
    }
    return out;
}

FoodHits searchFoods(Query &query, const QString &word)
{
    query.setSql(foodSearchSql(word));
    const auto done = qScopeGuard([&] { query.release(); });
    query.open();
    FoodHits hits;
    const QString name = QStringLiteral("Nahrungsmittel");
    const QString category = QStringLiteral("Kategorie");
    // The walk starts from the position open leaves, and an empty result yields empty lists. Entry
    // i of names and entry i of categories belong to the same hit.
    for (bool ok = query.hasRecord(); ok; ok = query.next()) {
        hits.names << query.asString(name);
        hits.categories << query.asString(category);
    }
    return hits;
}

QStringList searchFoodNames(Query &query, const QString &word)
{
    return searchFoods(query, word).names;
}

FoodValues foodValues(const Table &foods)
{
    FoodValues values;
    const auto &list = nutrients();
    for (int i = 0; i < kNutrientCount; ++i) {
        const QString column = list[i].columnName();
        // A null column becomes nullopt, so a missing value stays distinct from 0.
        values[i] = foods.isNull(column) ? std::nullopt : std::optional<double>(foods.asFloat(column));
    }
    return values;
}

bool locateFood(Table &foods, const QString &name)
{
    return foods.locate(QStringLiteral("Nahrungsmittel"), name, {true, false});
}

std::optional<QString> foodName(Database &db, qint64 number)
{
    CachedStatement s = db.cached(QStringLiteral("SELECT \"Nahrungsmittel\" FROM \"Nahrung.adt\" WHERE \"NM_Nr\" = ?"));
    s.bind(1, number);
    // When step returns false, no food has that number.
    if (!s.step())
        return std::nullopt;
    return s.column(0).toString();
}

} // namespace torval::store
