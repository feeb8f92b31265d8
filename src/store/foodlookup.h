#pragma once

#include "core/singlefood.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace torval::store {

class Database;
class Query;
class Table;

// The distinct categories of the food table, through the query handle.
QStringList categoryNames(Query &query);

// Names of the records the handle shows, walked from the first record in its
// order, each name once (letter case ignored), in the order met.
QStringList distinctNames(Table &table, const QString &field);

// What the food search found, in result order, duplicates kept.
struct FoodHits
{
    QStringList names;
    QStringList categories;
    // Index of the first hit whose name equals name exactly, -1 if none.
    int indexOf(const QString &name) const { return int(names.indexOf(name)); }
};

// Runs the food search for a word through the query handle. The query stays
// on its result, released from the database.
FoodHits searchFoods(Query &query, const QString &word);
QStringList searchFoodNames(Query &query, const QString &word);

// The 26 values of the current record of the food table.
FoodValues foodValues(const Table &foods);

// The name of the food with that number; none when the food table has no
// such food (it was deleted).
std::optional<QString> foodName(Database &db, qint64 number);

// Makes the first food of that name (letter case ignored) the current record
// of the food table; false when there is none.
bool locateFood(Table &foods, const QString &name);

} // namespace torval::store
