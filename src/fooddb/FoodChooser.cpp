/*
 * Ties a chooser panel's category combo, product combo, search field and search button to the food
 * tables. Picking a category filters NMTable to that category and refills the products with its
 * distinct names. It then selects the first product and reports it through the productChanged
 * callback. A search queries Query1, lets the user pick one hit, selects that hit's category the
 * same way, and then selects and reports its product. The filter on NMTable is lifted again after
 * each refill.
 */
#include "FoodChooser.h"
#include "SearchFrm.h"
#include "core/search.h"
#include "gui/ChooserPanel.h"
#include "gui/handler.h"
#include "gui/sortedcombobox.h"
#include "gui/widgets.h"
#include "store/foodlookup.h"
#include "store/tables.h"

#include <QLineEdit>
#include <QPushButton>

namespace torval::fooddb {

FoodChooser::FoodChooser(store::Tables &tables, gui::ChooserPanel *panel, std::function<void()> productChanged,
                         QObject *parent)
    : QObject(parent), m_tables(tables), m_categories(panel->categories), m_products(panel->items),
      m_search(panel->search), m_productChanged(std::move(productChanged))
{
    connect(m_categories, &gui::SortedComboBox::picked, this, [this] { gui::guarded([this] { categoryChanged(); }); });
    connect(m_products, &gui::SortedComboBox::picked, this,
            [this] { gui::guarded([this] { this->productChanged(); }); });
    gui::onClick(panel->searchButton, this, &FoodChooser::searchClicked);
}

void FoodChooser::productChanged()
{
    if (m_productChanged)
        m_productChanged();
}

void FoodChooser::categoryChanged()
{
    store::Table &foods = m_tables.NMTable;
    m_products->clear();
    m_search->clear();
    // Lifts the filter when the scope ends, even if distinctNames throws. Errors while lifting it
    // are swallowed, so the destructor itself never throws.
    struct FilterOff
    {
        store::Table &t;
        ~FilterOff()
        {
            try {
                t.setFilter(QString());
                t.setFiltered(false);
            } catch (...) {
            }
        }
    };
    foods.setFilter(categoryFilter(m_categories->currentText()));
    foods.setFiltered(true);
    FilterOff off{foods};
    m_products->setSortedItems(store::distinctNames(foods, QStringLiteral("Nahrungsmittel")));
    // An empty category leaves the product list empty, and no callback runs.
    if (m_products->count() > 0) {
        m_products->selectSilently(0);
        productChanged();
    }
}

void FoodChooser::searchClicked()
{
    const QString word = m_search->text();
    if (word.isEmpty())
        return;
    const store::FoodHits hits = store::searchFoods(m_tables.Query1, word);
    const int row = chooseSearchHit(hits.names, m_search->window());
    // A negative row ends the search with the combos unchanged.
    if (row < 0)
        return;
    const QString category = hits.categories.at(row);
    const QString name = hits.names.at(row);
    const int k = m_categories->indexOfText(category);
    // A category not in the combo leaves the current one selected; categoryChanged still refills
    // from it, and the product may then not be found.
    if (k >= 0)
        m_categories->selectSilently(k);
    categoryChanged();
    // An exact match with case is preferred; only without one is the default comparison of
    // indexOfText used.
    const int p = m_products->indexOfText(name, Qt::CaseSensitive) >= 0
                      ? m_products->indexOfText(name, Qt::CaseSensitive)
                      : m_products->indexOfText(name);
    if (p >= 0) {
        m_products->selectSilently(p);
        productChanged();
    }
}

} // namespace torval::fooddb
