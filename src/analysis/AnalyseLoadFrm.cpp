#include "AnalyseLoadFrm.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/widgets.h"
#include "store/analyses.h"
#include "store/tables.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace torval::analysis {

namespace {
const QStringList kColumns = {QStringLiteral("Bezeichnung"), QStringLiteral("Datum"), QStringLiteral("Autor"),
                              QStringLiteral("Info")};
}

// The grid is filled in the constructor, so the dialog opens on the table's current record when
// that record is listed, and otherwise on the first row.
TAnalyseLoadForm::TAnalyseLoadForm(store::Tables &tables, QWidget *parent) : QDialog(parent), m_tables(tables)
{
    setObjectName(QStringLiteral("AnalyseLoadForm"));
    setWindowTitle(QStringLiteral("Analyse laden"));

    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Gespeicherte Analysen"));
    DBGrid1->setColumnCount(int(kColumns.size()));
    DBGrid1->setHorizontalHeaderLabels(kColumns);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    // One row is as high as one line of the grid's font plus 6 pixels, so a larger font gives
    // taller rows.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Room for a name as the program proposes it, a date and an author.
    DBGrid1->setColumnWidth(0, gui::widthForText(DBGrid1, QStringLiteral("Analyse vom 00.00.0000"), 200, 16));
    // The date column fits a date in the dd.mm.yyyy form, with at least 80 pixels and 16 added.
    DBGrid1->setColumnWidth(1, gui::widthForText(DBGrid1, QStringLiteral("00.00.0000"), 80, 16));
    DBGrid1->setColumnWidth(2, gui::widthForText(DBGrid1, QStringLiteral("Hauptbenutzer"), 110, 16));
    // Tab leaves the grid for the next control; the arrows move in it.
    DBGrid1->setTabKeyNavigation(false);

    RadioGroup1 = new QGroupBox(QStringLiteral("Sortierung:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    ByNameRadio = new QRadioButton(QStringLiteral("nach Bezeichnung"), RadioGroup1);
    ByNameRadio->setObjectName(QStringLiteral("ByNameRadio"));
    ByNameRadio->setChecked(true);
    ByDateRadio = new QRadioButton(QStringLiteral("nach Datum"), RadioGroup1);
    ByDateRadio->setObjectName(QStringLiteral("ByDateRadio"));
    auto *rl = new QHBoxLayout(RadioGroup1);
    rl->addWidget(ByNameRadio);
    rl->addWidget(ByDateRadio);
    rl->addStretch(1);

    Button1 = gui::namedButton(QStringLiteral("Button1"), QStringLiteral("Laden"), QString(), this);
    Button1->setDefault(true);
    Button2 = gui::namedButton(QStringLiteral("Button2"), QStringLiteral("Löschen"), QString(), this);
    Button3 = gui::namedButton(QStringLiteral("Button3"), QStringLiteral("Abbrechen"), QString(), this);
    // "Laden" only accepts: selecting a row has already made its record the table's current one,
    // and the caller reads the analysis from there.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    gui::onClick(Button2, this, &TAnalyseLoadForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // The order acts only when the user clicks an entry.
    gui::onClick(ByNameRadio, [this] { RadioGroup1Click(0); });
    gui::onClick(ByDateRadio, [this] { RadioGroup1Click(1); });
    // Selection changes only move the table's position; m_filling keeps fillGrid's own changes
    // from doing so too.
    connect(DBGrid1, &QTableWidget::itemSelectionChanged, this, [this] { gui::guarded([this] { gridRowChanged(); }); });
    // A double click on a row acts like "Laden": that row is already selected, so its record is
    // the one loaded.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, Button1, &QPushButton::click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(RadioGroup1, 1);
    buttons->addWidget(Button1, 0, Qt::AlignBottom);
    buttons->addWidget(Button2, 0, Qt::AlignBottom);
    buttons->addWidget(Button3, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    gui::fixDialogSize(this, {720, 360});

    fillGrid();
}

// Rebuilds the grid from the analysis table in the order of its current index, keeping m_records
// in step row for row and ending with the table on the record of the selected row.
void TAnalyseLoadForm::fillGrid()
{
    store::Table &head = m_tables.AnalyseTable;
    // The record current before the refill, found again by its id so that changing the order keeps
    // the same analysis selected.
    const qint64 current = head.recordId();
    // While this is set, gridRowChanged ignores signals: clearing and inserting rows, and walking
    // the table with first and next, must not move the table to a half-built row.
    m_filling = true;
    DBGrid1->setRowCount(0);
    m_records.clear();
    int currentRow = -1;
    for (bool ok = head.first(); ok; ok = head.next()) {
        const int row = DBGrid1->rowCount();
        DBGrid1->insertRow(row);
        for (int c = 0; c < kColumns.size(); ++c)
            DBGrid1->setItem(row, c, new QTableWidgetItem(head.asString(kColumns.at(c))));
        // m_records[row] holds the record id of grid row `row`; gridRowChanged relies on this to
        // map a selection to a record.
        m_records << head.recordId();
        if (head.recordId() == current)
            currentRow = row;
    }
    // Where the previous record is no longer listed (after a delete, say), the first row is
    // chosen; an empty table leaves nothing selected.
    if (currentRow < 0 && !m_records.isEmpty())
        currentRow = 0;
    m_filling = false;
    if (currentRow >= 0) {
        // The walk has left the table past its last record, so it is moved back to the chosen one;
        // the selection change that follows goes to the same record.
        head.gotoRecordId(m_records.at(currentRow));
        DBGrid1->selectRow(currentRow);
        DBGrid1->scrollToItem(DBGrid1->item(currentRow, 0));
    }
}

// Makes the record of the selected row the table's current one.
void TAnalyseLoadForm::gridRowChanged()
{
    if (m_filling)
        return;
    const QList<QTableWidgetSelectionRange> ranges = DBGrid1->selectedRanges();
    if (ranges.isEmpty())
        return;
    // Single selection allows only one range, so its top row is the selected row.
    const int row = ranges.first().topRow();
    // The range check covers a selection that points past the rows in m_records.
    if (row >= 0 && row < m_records.size())
        m_tables.AnalyseTable.gotoRecordId(m_records.at(row));
}

void TAnalyseLoadForm::RadioGroup1Click(int index)
{
    // Index 1 ("nach Datum") sorts by the date index and any other value by the name index; the
    // refill then shows the table in the new order.
    m_tables.AnalyseTable.setIndexName(index == 1 ? QStringLiteral("Datum_IDX") : QStringLiteral("Bezeichng_IDX"));
    fillGrid();
}

void TAnalyseLoadForm::Button2Click()
{
    // With nothing stored there is nothing to ask about.
    if (!m_tables.AnalyseTable.hasRecord())
        return;
    if (gui::dialogs().messageDlg(QStringLiteral("Wollen Sie den ausgewählten Analysedatensatz wirklich löschen?"),
                                  gui::Dialogs::Type::Confirmation, gui::Dialogs::Yes | gui::Dialogs::No)
        != gui::Dialogs::Yes)
        return;
    // Deletes the table's current record, which is the record of the selected row.
    store::deleteCurrentAnalysis(m_tables);
    // The deleted id no longer appears, so the refill selects the first row, if any is left.
    fillGrid();
}

} // namespace torval::analysis
