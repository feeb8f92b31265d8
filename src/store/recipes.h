#pragma once

#include "foodlines.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace torval::store {

class Query;
class Table;
class Tables;

// The distinct categories of the recipe table, through the query handle;
// an empty category is left out.
QStringList recipeCategories(Query &query);

// The names of the recipes of one category (letter case counts; the empty
// category stands for the recipes without one), each once (letter case
// ignored), in record order. The recipe handle does not move.
QStringList recipeNames(Tables &tables, const QString &category);

// Makes the first recipe of that name (letter case ignored, the lowest
// number first) the current record; false, and no move, when none.
bool locateRecipe(Table &recipes, const QString &name);

// What the recipe search found, in result order, duplicates kept.
struct RecipeHits
{
    QStringList names;
    QStringList categories;
};

// The recipe search statement for a word: names containing either search
// form of it. A quote in the word is part of what is looked for.
QString recipeSearchSql(const QString &word);
// Runs it through the query handle, which then lets go of the database.
RecipeHits searchRecipes(Query &query, const QString &word);

// Whether any recipe has that name, letter case ignored.
bool recipeExists(Tables &tables, const QString &name);

struct RecipeHeader
{
    QString name;
    QString category;
    QDate date;
    QString author;
    QString info;
    QString text;
};

using RecipeLine = FoodLine;

// One line per intake line whose food exists (name compared without
// regard to letter case), with that food's number; lines of unknown foods
// are left out. Throws ConversionError when the amount of such a line is
// not a number.
QList<RecipeLine> recipeLinesOfIntake(Tables &tables, const QStringList &intakeLines);

// Stores a recipe with its lines in one transaction; on any failure the
// tables are as they were and the error is thrown. The new recipe becomes
// the current record of the recipe table.
void saveRecipe(Tables &tables, const RecipeHeader &header, const QList<RecipeLine> &lines);

// Deletes the current recipe with its lines in one transaction. False when
// there is no current recipe.
bool deleteCurrentRecipe(Tables &tables);

// Stores the text of the recipe with that number; the recipe handle, when
// it stands on it, shows the new text. False when the recipe is gone.
bool storeRecipeText(Tables &tables, qint64 recipe, const QString &text);

// A line of the current recipe with the name of its food, none when the
// food no longer exists.
struct RecipeIngredient
{
    qint64 food = 0;
    std::optional<QString> foodName;
    QString amount;
};
// The lines of the current recipe in the line table's order (by food
// number).
QList<RecipeIngredient> currentRecipeIngredients(Tables &tables);
// The same as intake lines "name;amount"; lines of unknown foods are left
// out.
QStringList currentRecipeIntakeLines(Tables &tables);

// How many recipes and saved days name a food.
struct FoodUse
{
    int recipes = 0;
    int days = 0;
};
FoodUse foodUse(Tables &tables, qint64 food);

} // namespace torval::store
