/*
 * The page that shows one food at a time. On the left is a navigation panel with category and
 * product combos, a search field and button, plus print, edit and help buttons; on the right is a
 * SingleFoodView. A FoodChooser runs the combos and the search and calls ProduktComboChange
 * whenever a product is reported. That method copies the product name into the search field and
 * shows the food if NMTable can be positioned on it. Editing repeats that search, runs the food
 * editor modally on the same table, and then calls the handler set through setFoodsEdited.
 */
#include "FoodPage.h"
#include "FoodChooser.h"
#include "NMEditFrm.h"
#include "gui/ChooserPanel.h"
#include "gui/dialogs.h"
#include "gui/help.h"
#include "gui/sortedcombobox.h"
#include "gui/widgets.h"
#include "info/SingleFoodView.h"
#include "store/foodlookup.h"
#include "store/tables.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torval::fooddb {

FoodPage::FoodPage(store::Tables &tables, QWidget *parent) : QWidget(parent), m_tables(tables)
{
    // Object name, caption and tooltip or hint for the category combo, the product combo, the
    // search field and the search button, in that order.
    auto *panel = new gui::ChooserPanel(
        QStringLiteral("Navigation"),
        {QStringLiteral("KategorieCombo"), QStringLiteral("&Kategorie:"),
         QStringLiteral("Nahrungsmittelkategorie auswählen"), QStringLiteral("ProduktCombo"),
         QStringLiteral("&Produkt:"), QStringLiteral("Nahrungsmittel oder Gericht auswählen"),
         QStringLiteral("SearchEdit"), QStringLiteral("Schnellsuche über ein Suchwort, Enter wenn fertig"),
         QStringLiteral("SearchBtn"), QStringLiteral("Suche wird mit obigem Wort gestartet (Enter)")},
        this);
    panel->setObjectName(QStringLiteral("NavigationPanel"));
    KategorieCombo = panel->categories;
    ProduktCombo = panel->items;
    SearchEdit = panel->search;
    SearchBtn = panel->searchButton;
    SpeedButton5 =
        gui::namedButton(QStringLiteral("SpeedButton5"), QStringLiteral("Ansicht drucken"), QString(), panel);
    EditBtn = gui::namedButton(QStringLiteral("EditBtn"), QStringLiteral("Nahrungsmittel bearbeiten"),
                               QStringLiteral("Bearbeiten Sie das aktuell gewählte Nahrungsmittel"), panel);
    BtnHelp = gui::helpButton(QStringLiteral("BtnHelp"), 5, panel);

    QVBoxLayout *pl = panel->panelLayout();
    pl->addStretch();
    pl->addWidget(SpeedButton5);
    pl->addWidget(EditBtn);
    pl->addWidget(BtnHelp);
    // At least 200 pixels, wider where a larger font needs it.
    gui::keepAtLeastWide(panel, 200);
    // Only the width is fixed; the panel keeps its vertical policy and still fills the page's
    // height.
    panel->setSizePolicy(QSizePolicy::Fixed, panel->sizePolicy().verticalPolicy());

    FoodView = new info::SingleFoodView(this);
    FoodView->setObjectName(QStringLiteral("SingleFoodView"));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(FoodView, 1);

    // The chooser is a child of the page, and the callback captures this, so it never outlives the
    // page.
    m_chooser = new FoodChooser(
        tables, panel, [this] { ProduktComboChange(); }, this);
    // The search button is the page's default, so Enter in the search field starts a search, as
    // the field's tooltip says.
    gui::setPageDefaultButton(this, SearchBtn);
    gui::onClick(EditBtn, this, &FoodPage::EditBtnClick);
}

void FoodPage::EditBtnClick()
{
    // The search for the name shown makes that food the current record, so
    // the editor opens on it (after the results dialog when other foods
    // contain the name as well).
    SearchBtnClick();
    {
        // The inner scope destroys the dialog before m_foodsEdited runs.
        TNMEditForm dlg(m_tables, window());
        dlg.exec();
    }
    // Runs whether the editor was closed by accepting or rejecting; with no handler set, nothing
    // more happens.
    if (m_foodsEdited)
        m_foodsEdited();
}

void FoodPage::KategorieComboChange()
{
    m_chooser->categoryChanged();
}

void FoodPage::SearchBtnClick()
{
    m_chooser->searchClicked();
}

void FoodPage::ProduktComboChange()
{
    // Keeping the search field on the product's name is what lets EditBtnClick's search find it
    // again.
    SearchEdit->setText(ProduktCombo->currentText());
    // Only when locateFood finds the name does the view change; otherwise it keeps showing the
    // previous food.
    if (store::locateFood(m_tables.NMTable, ProduktCombo->currentText()))
        FoodView->showFood(m_tables.NMTable);
}

} // namespace torval::fooddb
