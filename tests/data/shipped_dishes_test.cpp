// Checks the computed foods: tables/Nahrung.berechnet.csv must be what the
// formulations in gerichte/ give today (run "torval-datagen --derive data"
// after changing either), and every computed food must be plausible.

#include "core/dishes.h"
#include "core/sourcedata.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace torval;

namespace {

// Joins a path relative to the data source directory given by the compile-time macro
// TORVAL_DATA_SOURCE_DIR.
QString sourcePath(const char *rel)
{
    return QString::fromUtf8(TORVAL_DATA_SOURCE_DIR) + u'/' + QString::fromUtf8(rel);
}

} // namespace

TEST(ShippedDishes, TheComputedTableIsTheDerivationOfTheFormulations)
{
    // The measured foods and the dish formulations are derived and rendered with the measured
    // header, so the expected text can be compared with the shipped file line by line.
    const SourceTable measured = readSourceTable(sourcePath("tables/Nahrung.adt.csv"));
    const QList<DerivedDish> derived = deriveDishes(readDishSources(sourcePath("gerichte")), measured);
    QFile f(sourcePath("tables/Nahrung.berechnet.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList shipped = QString::fromUtf8(f.readAll()).split(u'\n');
    const QStringList expected = dishTableText(measured.header, derived).split(u'\n');
    // Sizes are asserted first so the loop never indexes past the shorter list; a trailing newline
    // must match too, since it adds an empty last element.
    ASSERT_EQ(shipped.size(), expected.size()) << "run torval-datagen --derive data";
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shipped.at(i).toStdString(), expected.at(i).toStdString()) << "line " << i + 1;
}

TEST(ShippedDishes, EveryComputedFoodIsPlausible)
{
    const SourceTable computed = readSourceTable(sourcePath("tables/Nahrung.berechnet.csv"));
    // Keyed by NM_Nr, so each row finds its own values; a missing key gives a default-constructed
    // FoodValues.
    const QHash<qint64, FoodValues> values = foodValuesOf(computed);
    const int name = computed.column(QStringLiteral("Nahrungsmittel"));
    const int number = computed.column(QStringLiteral("NM_Nr"));
    for (const QStringList &row : computed.rows) {
        const FoodValues &v = values.value(row.value(number).toLongLong());
        // An empty string means plausible, so comparing with an empty string prints any reason
        // found.
        EXPECT_EQ(implausibility(v).toStdString(), std::string()) << row.value(name).toStdString();
        for (const QString &c : dishValueColumns())
            EXPECT_GE(v.value(c).value_or(0), 0) << row.value(name).toStdString() << " " << c.toStdString();
        EXPECT_TRUE(v.value(QStringLiteral("Energie")).has_value()) << row.value(name).toStdString();
        const qint64 n = row.value(number).toLongLong();
        // Computed dishes must keep numbers from 5000 to 8999.
        EXPECT_TRUE(n >= 5000 && n <= 8999) << row.value(name).toStdString();
    }
}
