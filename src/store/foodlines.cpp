/*
 * Shared steps for a header table whose records own lines in a detail table of food lines.
 * appendFoodLines writes one detail record per line for a given header value.
 * deleteHeaderWithLines removes the current header and its lines inside one transaction. When that
 * fails, it calls restoreHeader to cancel pending edits and put the header handle back before
 * rethrowing.
 */
#include "foodlines.h"
#include "database.h"
#include "table.h"

namespace torval::store {

void appendFoodLines(Table &links, const QVariant &header, const QList<FoodLine> &lines)
{
    for (const FoodLine &line : lines) {
        // Each line goes through append, set and post as a separate record, all pointing to the
        // same header value.
        links.append();
        links.setValue(QStringLiteral("Rezept_Nr"), header);
        links.setValue(QStringLiteral("NM_Nr"), line.food);
        links.setString(QStringLiteral("Menge"), line.amount);
        links.post();
    }
}

bool deleteHeaderWithLines(Database &db, Table &head, Table &links)
{
    if (!head.hasRecord())
        return false;
    // The record id is taken before the transaction starts, so a failure can return the handle to
    // the header it stood on.
    const qint64 before = head.recordId();
    try {
        // Emptying the lines and removing the header share one transaction, so a single commit
        // makes both take effect.
        Database::Transaction t(db);
        links.emptyTable();
        head.remove();
        t.commit();
    } catch (...) {
        restoreHeader(head, links, before);
        throw;
    }
    return true;
}

void restoreHeader(Table &head, Table &links, qint64 headerRecord)
{
    // Errors during restoring are swallowed, so the exception the caller rethrows stays the
    // original one.
    try {
        links.cancel();
        head.cancel();
        // A header record of 0, or one that can no longer be found, falls back to the first
        // record.
        if (headerRecord == 0 || !head.gotoRecordId(headerRecord))
            head.first();
    } catch (...) {
    }
}

} // namespace torval::store
