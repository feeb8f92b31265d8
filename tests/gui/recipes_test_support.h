#pragma once

// Shared by the tests of the recipe library: the main window on a fresh
// program directory (three fixture recipes: "Apfelkuchen" in "Kuchen",
// "Bratapfel" and "Milchreis" in "Desserts"), shown, with short ways to add
// recipes and read the page.

#include "analysis/AnalysePage.h"
#include "app/ZudorMainFrm.h"
#include "gui/sortedcombobox.h"
#include "recipes/RecipesPage.h"
#include "store/recipes.h"
#include "store/tables.h"
#include "support/programtest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace torval::test {

class RecipesTest : public ProgramTest
{
protected:
    std::unique_ptr<app::TZudorMainForm> w;

    void TearDown() override
    {
        closePreviews();
        w.reset();
        ProgramTest::TearDown();
    }

    // The window shown on the page "Tagesanalysen"; the recipe page not yet.
    app::TZudorMainForm &start()
    {
        w = newMainWindow();
        w->setFirstShowPending(false);
        w->show();
        return *w;
    }
    // Brings the recipe page to the front (it refreshes on showing).
    recipes::RecipesPage &showPage()
    {
        w->showPage(w->analysePage());
        w->showPage(w->recipesPage());
        return page();
    }
    recipes::RecipesPage &page() { return *w->recipesPage(); }
    store::Tables &tables() { return *w->tables(); }

    // Stores a recipe directly (lines as food number and grams).
    void addRecipe(const QString &name, const QString &category, const QString &text = QString(),
                   const QList<store::RecipeLine> &lines = {})
    {
        store::RecipeHeader h;
        h.name = name;
        h.category = category;
        h.text = text;
        store::saveRecipe(tables(), h, lines);
    }
    int recipeCount() { return countOf(QStringLiteral("Rezepte.adt")); }
    int lineCount() { return countOf(QStringLiteral("Rezept_Link.adt")); }
    int countOf(const QString &table)
    {
        store::CachedStatement s =
            tables().db().cached(QStringLiteral("SELECT count(*) FROM ") + store::quoteIdent(table));
        s.step();
        const int n = s.column(0).toInt();
        s.reset();
        return n;
    }

    static QStringList items(const gui::SortedComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // Chooses an entry as the user does.
    void pickCategory(const QString &category)
    {
        auto &p = page();
        p.KategorieCombo3->selectSilently(p.KategorieCombo3->indexOfText(category));
        p.KategorieCombo3Change();
    }
    void pickRecipe(const QString &name)
    {
        auto &p = page();
        p.RezeptCombo->selectSilently(p.RezeptCombo->indexOfText(name, Qt::CaseSensitive));
        p.RezeptComboChange();
    }
    QString shownName() { return page().DBText1->text(); }
    QString shownText() { return page().DBMemo1->toPlainText(); }
    qint64 currentNumber() { return tables().RezepteTable.value(QStringLiteral("Rezept_Nr")).toLongLong(); }
};

} // namespace torval::test
