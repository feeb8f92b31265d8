#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace torval::store {

class Database;
class Table;

// A food with its amount in grams, as a line of a saved day or a recipe
// stores it.
struct FoodLine
{
    qint64 food = 0;
    QString amount;
};

// The two header tables with a detail table of food lines (saved days,
// recipes) share these steps.

// Appends one line per food line to the detail handle, for that header.
void appendFoodLines(Table &links, const QVariant &header, const QList<FoodLine> &lines);

// Deletes the current header with its lines in one transaction; false when
// there is none. On failure the handles are put back and the error thrown.
bool deleteHeaderWithLines(Database &db, Table &head, Table &links);

// After a failed write: cancels what the handles were editing and puts the
// header handle back on that record (or the first one).
void restoreHeader(Table &head, Table &links, qint64 headerRecord);

} // namespace torval::store
