/*
 * Shows the foods richest in the nutrient chosen in a combo box as a ranked list of cells, each
 * with name, value and bar, and prints a longer list on request. The constructor builds the cells
 * once and keeps their name labels, value labels and gauges in arrays. NSComboChange refills every
 * cell from store::rankedFoods and reads unit and daily requirement from the nutrient table.
 * SpeedButton6Click asks for a count and hands the rows to the report. Both handlers start from
 * chosenColumn, so combo text that names no nutrient does nothing. A click on a filled name emits
 * foodClicked with the food's name.
 */
#include "BestListPage.h"
#include "BarGauge.h"
#include "LinkLabel.h"
#include "core/catalogue.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/help.h"
#include "gui/sortedcombobox.h"
#include "gui/widgets.h"
#include "report/PrintTable.h"
#include "store/bestlistquery.h"
#include "store/tables.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace torval::info {

namespace {

const QColor kGaugeGreen(0, 150, 0);
constexpr int kRows = 7;

} // namespace

BestListPage::BestListPage(store::Tables &tables, QWidget *parent) : QWidget(parent), m_tables(tables)
{
    NSCombo = new gui::SortedComboBox(this);
    NSCombo->setObjectName(QStringLiteral("NSCombo"));
    NSCombo->setToolTip(QStringLiteral("Nährstoff auswählen"));
    QStringList entries;
    for (const Nutrient &n : nutrients())
        entries << n.fullName();
    // The combo shows each nutrient's full name; chosenColumn maps that exact caption back to a
    // nutrient, so the entries must stay as fullName gives them.
    NSCombo->setSortedItems(entries);
    NSCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *comboLabel = new QLabel(QStringLiteral("&Nährstoff:"), this);
    // The buddy lets the mnemonic of "&Nährstoff" move focus to the combo.
    comboLabel->setBuddy(NSCombo);

    NSLabel = new QLabel(this);
    NSLabel->setObjectName(QStringLiteral("NSLabel"));
    QFont title = NSLabel->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.25);
    NSLabel->setFont(title);
    NSLabel->setWordWrap(true);
    BedarfLabel = new QLabel(this);
    BedarfLabel->setObjectName(QStringLiteral("BedarfLabel"));
    QFont bold = BedarfLabel->font();
    bold.setBold(true);
    BedarfLabel->setFont(bold);
    TagesbedarfLabel = new QLabel(this);
    TagesbedarfLabel->setObjectName(QStringLiteral("TagesbedarfLabel"));

    auto *top = new QHBoxLayout;
    top->addWidget(comboLabel);
    top->addWidget(NSCombo);
    top->addSpacing(24);
    top->addWidget(BedarfLabel);
    top->addWidget(TagesbedarfLabel);
    top->addStretch();

    // Positions 1 to 7 down the first column, 8 to 14 the second, 15 to 21
    // the third. A window too small for them (large fonts) scrolls the page.
    auto *listWidget = new QWidget(this);
    listWidget->setObjectName(QStringLiteral("ListPanel"));
    auto *grid = new QGridLayout(listWidget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    for (int i = 0; i < kBestListPositions; ++i) {
        const QString pos = QString::number(i + 1);
        auto *cell = new QFrame(listWidget);
        cell->setObjectName(QStringLiteral("Position") + pos);
        cell->setFrameShape(QFrame::StyledPanel);
        cell->setAutoFillBackground(true);
        cell->setBackgroundRole(QPalette::Base);
        auto *rank = new QLabel(pos + u'.', cell);
        rank->setObjectName(QStringLiteral("RangLabel") + pos);
        rank->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // Every rank label is at least as wide as "21.", so rank texts of different widths line up
        // across the cells.
        rank->setMinimumWidth(rank->fontMetrics().horizontalAdvance(QStringLiteral("21.")));
        auto *name = new LinkLabel(QString(), cell);
        name->setObjectName(QStringLiteral("NMLabel") + pos);
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto *value = new QLabel(cell);
        value->setObjectName(QStringLiteral("WertLabel") + pos);
        value->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        // Room for seven zero digits keeps the right-aligned values on one edge in every cell.
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
        auto *gauge = new BarGauge(kGaugeGreen, cell);
        gauge->setObjectName(QStringLiteral("Gauge") + pos);
        gauge->setFixedSize(15, 40);

        // One line per food: rank, name (wrapping), value, bar.
        auto *cl = new QHBoxLayout(cell);
        cl->setContentsMargins(4, 2, 4, 2);
        cl->setSpacing(5);
        cl->addWidget(rank, 0, Qt::AlignTop);
        cl->addWidget(name, 1);
        cl->addWidget(value, 0, Qt::AlignBottom);
        cl->addWidget(gauge, 0, Qt::AlignVCenter);
        // Room for the bar and for a name over three lines, no more: word
        // wrapped labels would otherwise ask for ever more height.
        cell->setFixedHeight(std::max(gauge->height(), 3 * name->fontMetrics().lineSpacing()) + 6);

        NMLabels[i] = name;
        WertLabels[i] = value;
        Gauges[i] = gauge;
        // Index i goes to row i % kRows and column i / kRows; index 9 (position 10) lands at row
        // 2, column 1.
        grid->addWidget(cell, i % kRows, i / kRows);
        // The lambda keeps its own cell's label. Cells with no food have empty text, so a click on
        // them emits nothing.
        connect(name, &LinkLabel::clicked, this, [this, name] {
            if (!name->text().isEmpty())
                Q_EMIT foodClicked(name->text());
        });
    }
    // Equal stretch gives the three columns equal shares of the width.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);

    NoteLabel = new QLabel(
        QStringLiteral("genauere Werte finden Sie bei den Tagesanalysen in Verbindung mit dem Energiebedarfsrechner"),
        this);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    SpeedButton6 = gui::namedButton(QStringLiteral("SpeedButton6"), QStringLiteral("Bestenliste drucken..."),
                                    QStringLiteral("Die Bestenliste dieses Nährstoffs drucken"), this);
    BtnHelp2 = gui::helpButton(QStringLiteral("BtnHelp2"), 6, this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(NoteLabel, 1);
    bottom->addWidget(SpeedButton6);
    bottom->addWidget(BtnHelp2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(6);
    layout->addLayout(top);
    layout->addWidget(NSLabel);
    layout->addWidget(listWidget);
    layout->addStretch(1); // a higher window leaves the room under the list
    layout->addLayout(bottom);

    connect(NSCombo, &gui::SortedComboBox::picked, this, [this] { gui::guarded([this] { NSComboChange(); }); });
    gui::onClick(SpeedButton6, this, &BestListPage::SpeedButton6Click);
}

QString BestListPage::chosenColumn() const
{
    // A negative index means no nutrient has that caption; the column is then empty and both
    // handlers return at once.
    const int n = nutrientByFullCaption(NSCombo->currentText());
    return n < 0 ? QString() : nutrients()[n].columnName();
}

void BestListPage::NSComboChange()
{
    const QString column = chosenColumn();
    if (column.isEmpty())
        return;
    // Foods are asked for by the nutrient's column name, at most one per position.
    const QList<RankedFood> foods = store::rankedFoods(m_tables, column, kBestListPositions);
    // The first ranked food's value is the reference handed to bestListBar for every bar. A
    // missing value, or an empty list, makes it 0.
    const double best = foods.isEmpty() ? 0.0 : foods.first().value.value_or(0.0);

    store::Table &ns = m_tables.NSTable;
    // A failed lookup is only reported; the labels are still set, with unit and requirement empty
    // when the table has no current record.
    if (!ns.locate(QStringLiteral("Kurzbezeichng"), column, {true, true}))
        gui::dialogs().showMessage(nutrientNotFoundText(column));
    const QString unit = ns.hasRecord() ? ns.asString(QStringLiteral("Einheit")) : QString();
    const QString requirement = ns.hasRecord() ? ns.asString(QStringLiteral("Tagesbedarf")) : QString();
    BedarfLabel->setText(requirementCaption(column));
    TagesbedarfLabel->setText(requirementText(requirement, unit));
    NSLabel->setText(bestListTitle(NSCombo->currentText(), unit));

    // Positions a short food table does not reach are emptied, so that no
    // food of the previous nutrient stays in the list.
    for (int i = 0; i < kBestListPositions; ++i) {
        const bool used = i < foods.size();
        NMLabels[i]->setText(used ? foods.at(i).name : QString());
        WertLabels[i]->setText(used ? rankedValueText(foods.at(i)) : QString());
        Gauges[i]->setValue(used && foods.at(i).value ? bestListBar(*foods.at(i).value, best) : 0);
        // Empty cells leave the tab order, so Tab stops only at names that can be clicked.
        NMLabels[i]->setFocusPolicy(used ? Qt::TabFocus : Qt::NoFocus);
        NMLabels[i]->setToolTip(used ? foods.at(i).name + QStringLiteral(" – in den Einzelanalysen zeigen")
                                     : QString());
    }
}

void BestListPage::SpeedButton6Click()
{
    const QString column = chosenColumn();
    if (column.isEmpty())
        return;
    // The unit is read back from the requirement label that NSComboChange filled. Before a first
    // choice that label is empty.
    const QString unit = unitOfRequirementText(TagesbedarfLabel->text());
    const std::optional<QString> answer = gui::dialogs().inputQuery(
        QStringLiteral("Eingabe"), QStringLiteral("Zahl der zu druckenden Nahrungsmittel:"), QStringLiteral("50"));
    if (!answer)
        return;
    // Input that parsePrintCount cannot read as a count is reported, and nothing is printed.
    const std::optional<int> count = parsePrintCount(*answer);
    if (!count) {
        gui::dialogs().showMessage(invalidPrintCountText(*answer));
        return;
    }
    // A count of zero or less prints an empty list without asking the store.
    const QList<RankedFood> foods = *count > 0 ? store::rankedFoods(m_tables, column, *count) : QList<RankedFood>();
    // Besides the rows, the report gets the nutrient's caption and its unit as named values.
    report::printRows(m_tables, QStringLiteral("Bestenliste.frf"),
                      bestListPrintRows(foods, unit, NSCombo->currentText()), window(),
                      {{QStringLiteral("Naehrstoff"), NSCombo->currentText()}, {QStringLiteral("Einheit"), unit}});
}

} // namespace torval::info
