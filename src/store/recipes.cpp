/*
 * Operations on the recipe table "Rezepte.adt" and its line table "Rezept_Link.adt". Category
 * listing and search use the shared Query handle, which is released by a scope guard. Name
 * listing, existence checks and food-use counts use statements that leave the handles where they
 * are. Saving and deleting write header and lines in one transaction and rely on the foodlines
 * helpers to restore the handles on failure. Ingredient reading walks the line handle as the
 * current recipe's lines and puts it back on its first line afterwards.
 */
#include "recipes.h"
#include "analyses.h"
#include "core/error.h"
#include "core/intake.h"
#include "core/numfmt.h"
#include "core/search.h"
#include "database.h"
#include "foodlookup.h"
#include "query.h"
#include "tables.h"

#include <QScopeGuard>
#include <QSet>

namespace torval::store {

namespace {

const QString kName = QStringLiteral("Bezeichnung");
const QString kCategory = QStringLiteral("Kategorie");

} // namespace

QStringList recipeCategories(Query &query)
{
    // Grouping yields one row per category, and an empty category is dropped below.
    query.setSql(QStringLiteral(
        "Select \"Rezepte.adt\".\"Kategorie\" from \"Rezepte.adt\" Group by \"Rezepte.adt\".\"Kategorie\""));
    const auto done = qScopeGuard([&] { query.release(); });
    query.open();
    QStringList out;
    for (bool ok = query.first(); ok; ok = query.next()) {
        const QString k = query.asString(kCategory);
        if (!k.isEmpty())
            out << k;
    }
    return out;
}

QStringList recipeNames(Tables &tables, const QString &category)
{
    // Without a category: the recipes whose category is empty.
    CachedStatement s = tables.db().cached(QStringLiteral(
        "SELECT \"Bezeichnung\" FROM \"Rezepte.adt\" WHERE coalesce(\"Kategorie\",'') = ? ORDER BY rowid"));
    s.bind(1, category);
    QStringList out;
    QSet<QString> seen;
    while (s.step()) {
        const QString name = s.column(0).toString();
        // Case folding keeps one spelling per name: the one with the lowest rowid.
        const QString key = name.toCaseFolded();
        if (!seen.contains(key)) {
            seen.insert(key);
            out << name;
        }
    }
    // The statement is reset after the walk so it is ready for its next use.
    s.reset();
    return out;
}

bool locateRecipe(Table &recipes, const QString &name)
{
    return recipes.locate(kName, name, {true, false});
}

QString recipeSearchSql(const QString &word)
{
    // Each form is passed through sqlEscape before being quoted into the LIKE pattern, and the "%"
    // on both sides lets a match occur anywhere in the name.
    const auto [first, second] = searchForms(word);
    return QStringLiteral("Select * from \"Rezepte.adt\" where \"Rezepte.adt\".\"Bezeichnung\" like '%")
           + sqlEscape(first) + QStringLiteral("%' or \"Rezepte.adt\".\"Bezeichnung\" like '%") + sqlEscape(second)
           + QStringLiteral("%'");
}

RecipeHits searchRecipes(Query &query, const QString &word)
{
    query.setSql(recipeSearchSql(word));
    const auto done = qScopeGuard([&] { query.release(); });
    query.open();
    RecipeHits hits;
    // Names and categories stay parallel, with index i of both belonging to the same recipe.
    for (bool ok = query.hasRecord(); ok; ok = query.next()) {
        hits.names << query.asString(kName);
        hits.categories << query.asString(kCategory);
    }
    return hits;
}

bool recipeExists(Tables &tables, const QString &name)
{
    CachedStatement s = tables.db().cached(
        QStringLiteral("SELECT 1 FROM \"Rezepte.adt\" WHERE torval_ieq(coalesce(\"Bezeichnung\",''), ?) LIMIT 1"));
    s.bind(1, name);
    const bool found = s.step();
    s.reset();
    return found;
}

QList<RecipeLine> recipeLinesOfIntake(Tables &tables, const QStringList &intakeLines)
{
    QList<RecipeLine> out;
    for (const QString &text : intakeLines) {
        const IntakeLine line = splitIntakeLine(text);
        // Lines for which foodNumber finds no food are skipped. The amount is parsed by
        // intakeAmount and written back in general number format.
        if (const auto nr = foodNumber(tables, line.name))
            out.append({*nr, formatGeneral(intakeAmount(line.amount))});
    }
    return out;
}

void saveRecipe(Tables &tables, const RecipeHeader &header, const QList<RecipeLine> &lines)
{
    Table &head = tables.RezepteTable;
    Table &links = tables.Rezept_LinkTable;
    // The position is kept so that restoreHeader can return the handle to the recipe shown before.
    const qint64 before = head.recordId();
    try {
        Database::Transaction t(tables.db());
        head.append();
        head.setString(kName, header.name);
        head.setString(kCategory, header.category);
        head.setDate(QStringLiteral("Datum"), header.date);
        head.setString(QStringLiteral("Autor"), header.author);
        head.setString(QStringLiteral("Info"), header.info);
        head.setString(QStringLiteral("Text"), header.text);
        // The header must be posted first, because its Rezept_Nr value is read afterwards as the
        // key for the lines.
        head.post();
        appendFoodLines(links, head.value(QStringLiteral("Rezept_Nr")), lines);
        // A throw from any step before commit lands in the catch, which puts the handles back and
        // rethrows.
        t.commit();
    } catch (...) {
        restoreHeader(head, links, before);
        throw;
    }
}

bool deleteCurrentRecipe(Tables &tables)
{
    return deleteHeaderWithLines(tables.db(), tables.RezepteTable, tables.Rezept_LinkTable);
}

bool storeRecipeText(Tables &tables, qint64 recipe, const QString &text)
{
    Table &head = tables.RezepteTable;
    // The update goes through a statement rather than the handle, so the handle's position and
    // editing state stay untouched.
    tables.db().exec(QStringLiteral("UPDATE \"Rezepte.adt\" SET \"Text\" = ? WHERE \"Rezept_Nr\" = ?"), {text, recipe});
    // changes() counts the rows touched by the last statement, so 0 means no recipe has that
    // number.
    CachedStatement changed = tables.db().cached(QStringLiteral("SELECT changes()"));
    const bool stored = changed.step() && changed.column(0).toInt() > 0;
    changed.reset();
    // Refreshing only in Browse state on the same recipe leaves a handle that is being edited
    // alone.
    if (stored && head.recordId() == recipe && head.state() == Table::State::Browse)
        head.refresh();
    return stored;
}

QList<RecipeIngredient> currentRecipeIngredients(Tables &tables)
{
    QList<RecipeIngredient> out;
    if (!tables.RezepteTable.hasRecord())
        return out;
    Table &links = tables.Rezept_LinkTable;
    // Both the first/next result and eof end the walk.
    for (bool ok = links.first(); ok && !links.eof(); ok = links.next()) {
        RecipeIngredient r;
        r.food = links.value(QStringLiteral("NM_Nr")).toLongLong();
        r.amount = links.asString(QStringLiteral("Menge"));
        r.foodName = foodName(tables.db(), r.food);
        out << r;
    }
    // Afterwards the line handle is put back on the first line.
    links.first();
    return out;
}

QStringList currentRecipeIntakeLines(Tables &tables)
{
    QStringList lines;
    for (const RecipeIngredient &r : currentRecipeIngredients(tables))
        if (r.foodName)
            lines << joinIntakeLine(*r.foodName, r.amount);
    return lines;
}

FoodUse foodUse(Tables &tables, qint64 food)
{
    FoodUse use;
    // Each line table is paired with the counter its result goes into.
    for (auto [table, count] :
         {std::pair{u"Rezept_Link.adt", &use.recipes}, std::pair{u"Analyse_Link.adt", &use.days}}) {
        // Counting distinct Rezept_Nr means a recipe or day that names the food twice counts once.
        // Both line tables key their header by that column.
        CachedStatement s =
            tables.db().cached(QStringLiteral("SELECT count(DISTINCT \"Rezept_Nr\") FROM ")
                               + quoteIdent(QString::fromUtf16(table)) + QStringLiteral(" WHERE \"NM_Nr\" = ?"));
        s.bind(1, food);
        // When no row comes back, the count stays at 0.
        if (s.step())
            *count = s.column(0).toInt();
        s.reset();
    }
    return use;
}

} // namespace torval::store
