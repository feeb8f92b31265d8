#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace torval {

struct SourceTable;

// A dish or mixture whose values are computed from a standard recipe of
// raw ingredients (data/gerichte/*.txt).
struct DishIngredient
{
    qint64 food = 0;
    double grams = 0;
    QString name; // as the formulation spells it: only a check for readers
    int line = 0;
};

struct DishSource
{
    qint64 number = 0;
    QString name;
    QString category;
    QString method;   // cooking method: selects the retention factors
    double yield = 1; // finished weight / raw weight of the ingredients
    QList<DishIngredient> ingredients;
    QString note;
    QString file; // "gerichte/suppen.txt"
    int line = 0;
};

// Reads the formulations of one file; source names it in messages. Throws
// Error naming the file and the line at fault.
QList<DishSource> parseDishSources(const QString &text, const QString &source);
// Every *.txt of the folder (not the README), in file name order, each
// dish's file given as "gerichte/<name>". Throws Error.
QList<DishSource> readDishSources(const QString &dir);

// The cooking methods a formulation may name.
const QStringList &cookingMethods();
// The share of a nutrient (a food-table column) that survives the method.
double retention(const QString &method, const QString &column);

// Values per 100 g by food-table column; no value: not known.
using FoodValues = QHash<QString, std::optional<double>>;

// The columns a derivation computes, in the food table's order (Joule is
// derived from Energie when the table is written).
const QStringList &dishValueColumns();

// An ingredient may lack a value of a column (vitamin K of many foods, a
// spice); up to this share of the raw weight such ingredients count as 0,
// beyond it the dish's value is not known either.
inline constexpr double kMissingShareAllowed = 0.05;

// The dish's values per 100 g of the finished dish: every ingredient's
// amount of each nutrient (value x grams / 100), times the method's
// retention, over the finished weight (raw weight x yield). The weight
// change is water; alcohol that cooks away takes its 7 kcal per g with it.
// lookup gives the values of a food number, null for an unknown one.
// Throws Error for an unknown food or a yield that leaves less than no water.
FoodValues deriveDish(const DishSource &dish, const std::function<const FoodValues *(qint64)> &lookup);

struct DerivedDish
{
    DishSource source;
    FoodValues values;
};

// Derives every dish against the measured foods; a dish may use other
// dishes as ingredients. Throws Error on a number or name used twice (also
// against the measured foods), an unknown category, a cycle, or a failed
// derivation.
QList<DerivedDish> deriveDishes(const QList<DishSource> &dishes, const QHash<qint64, FoodValues> &measured,
                                const QStringList &measuredNames, const QStringList &categories);

// The categories for dishes besides those of the measured foods.
const QStringList &dishCategories();

// The values of every food of a food-table source, by number.
QHash<qint64, FoodValues> foodValuesOf(const SourceTable &table);

// Plausibility of derived values per 100 g: the dry matter and water add up
// to at most about 100 g, and the energy agrees with 4/9/4/2/7 kcal per g
// of protein, fat, carbohydrates, fibre and alcohol within 15 %. Empty when
// plausible, else what is off.
QString implausibility(const FoodValues &values);

// The same against the measured food table as its source file holds it: its
// names and categories (and the dish categories) are those the dishes must
// keep to.
QList<DerivedDish> deriveDishes(const QList<DishSource> &dishes, const SourceTable &measured);

// Decimal places a column is written with.
int dishDecimals(const QString &column);
// A value as the food tables write it: fixed decimals without trailing
// zeros, a point as the decimal separator, empty when not known.
QString formatTableValue(std::optional<double> value, int decimals);

// The derived dishes as a food-table source file with the given header
// (that of tables/Nahrung.adt.csv), in number order: "#Quelle" names the
// formulation file ("berechnet:gerichte/suppen.txt"), "#Harnsaeure_Quelle"
// says "berechnet".
QString dishTableText(const QStringList &header, const QList<DerivedDish> &dishes);

} // namespace torval
