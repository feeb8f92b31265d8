// The recipe page over 10,000 generated recipes in 20 categories, through
// the real page: showing it (the category refresh), a category change and
// the search.
#include "gui/sortedcombobox.h"
#include "recipes/RecipesPage.h"
#include "store/database.h"
#include "store/databuilder.h"
#include "store/recipes.h"
#include "store/tables.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The categories take recipes in turn (i % 20), so each of the 20 holds 500 recipes.
constexpr int kRecipes = 10000;
constexpr int kCategories = 20;

// The shipped data with the generated recipes added, each with a text of
// about a kilobyte and five food lines; their categories come first, so the
// page opens on 500 recipes.
void addRecipes(const QString &dataDir)
{
    torval::store::Database db(dataDir);
    // All inserts run in one transaction, committed after the last recipe.
    torval::store::Database::Transaction t(db);
    // One text of 20 numbered lines, shared by every recipe.
    QString text;
    for (int i = 0; i < 20; ++i)
        text += QStringLiteral("%1. Die Zutaten gut verrühren und bei mittlerer Hitze garen.\n").arg(i + 1);
    for (int i = 1; i <= kRecipes; ++i) {
        // The category is "Allerlei" with i % 20 in two digits: recipe 7777 gets "Allerlei 17" and
        // recipe 20 gets "Allerlei 00".
        db.exec(QStringLiteral("INSERT INTO \"Rezepte.adt\" (\"Kategorie\", \"Bezeichnung\", \"Datum\", \"Autor\", "
                               "\"Info\", \"Text\") VALUES (?, ?, '2026-12-01', 'Küche', '4 Portionen', ?)"),
                {QStringLiteral("Allerlei %1").arg(i % kCategories, 2, 10, QLatin1Char('0')),
                 QStringLiteral("Rezept Nr. %1").arg(i), text});
        // Five food links per recipe, to numbers from 1 to 1500: recipe 3 links to 22, 23, 24, 25
        // and 26.
        for (int l = 0; l < 5; ++l)
            db.exec(QStringLiteral("INSERT INTO \"Rezept_Link.adt\" VALUES (?, ?, '100')"),
                    {i, 1 + (i * 7 + l) % 1500});
    }
    t.commit();
}

// Members are destroyed in reverse order, so the page goes before the tables and the tables go
// before the folder that holds their files.
struct World
{
    QTemporaryDir dir;
    std::unique_ptr<torval::store::Tables> tables;
    std::unique_ptr<torval::recipes::RecipesPage> page;

    World()
    {
        const QString data = dir.filePath(QStringLiteral("Data"));
        // Builds the data directory from the source directory the build passes in, then adds the
        // generated recipes.
        torval::store::buildDataDirectory(QStringLiteral(TORVAL_DATA_SOURCE_DIR), data);
        addRecipes(data);
        tables = std::make_unique<torval::store::Tables>(data);
        tables->openAll();
        page = std::make_unique<torval::recipes::RecipesPage>(*tables);
    }
};

// Created by the first benchmark that runs and shared by all of them, so the data is built only
// once.
std::unique_ptr<World> theWorld;

World &world()
{
    if (!theWorld)
        theWorld = std::make_unique<World>();
    return *theWorld;
}

void ShowPage(benchmark::State &state)
{
    World &w = world();
    for (auto _ : state) {
        // Showing the page refreshes the categories, and that refresh is the time measured.
        w.page->RezepteSheetShow();
        benchmark::DoNotOptimize(w.page->RezeptCombo->count());
        w.tables->releaseReads();
    }
    state.counters["categories"] = w.page->KategorieCombo3->count();
    state.counters["recipes_listed"] = w.page->RezeptCombo->count();
}

void CategoryChange(benchmark::State &state)
{
    World &w = world();
    // The page is shown once before timing, so the category box is filled when the loop starts.
    w.page->RezepteSheetShow();
    int i = 0;
    for (auto _ : state) {
        // Walks through all the categories in turn, and the change handler is called directly each
        // time.
        w.page->KategorieCombo3->selectSilently(i++ % w.page->KategorieCombo3->count());
        w.page->KategorieCombo3Change();
        benchmark::DoNotOptimize(w.page->RezeptCombo->count());
        w.tables->releaseReads();
    }
}

void SearchSingleMatch(benchmark::State &state)
{
    // One hit: the page switches category and recipe.
    World &w = world();
    w.page->RezepteSheetShow();
    for (auto _ : state) {
        // Only recipe 7777's name contains "Nr. 7777", since the names run from 1 to 10,000.
        w.page->SearchEdit3->setText(QStringLiteral("Nr. 7777"));
        w.page->Button1Click();
        benchmark::DoNotOptimize(w.page->RezeptCombo->currentIndex());
        w.tables->releaseReads();
    }
}

void SearchManyMatches(benchmark::State &state)
{
    // The statement behind a search that offers every recipe.
    World &w = world();
    for (auto _ : state) {
        const torval::store::RecipeHits hits = torval::store::searchRecipes(w.tables->Query1, QStringLiteral("rezept"));
        benchmark::DoNotOptimize(hits.names.size());
        // Set in every iteration; the value from the last one is reported.
        state.counters["matches"] = double(hits.names.size());
    }
}

} // namespace

BENCHMARK(ShowPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(CategoryChange)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SearchSingleMatch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(SearchManyMatches)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The world holds widgets, so it is destroyed here, while the QApplication still exists.
    theWorld.reset();
    return 0;
}
