/*
 * A dialog that collects sport activities, each with minutes and the kcal they burn. The
 * constructor reads each record's Bezeichnung from the SPORTFAKTOR.ADT table into m_names. That
 * list fills the radio group, and a name's position in it is the activity index kept in each row.
 * The list also turns the entries passed in as text back into rows. Adding looks up the chosen
 * name's Faktor, computes kcal from minutes, factor and the weight given at construction, and
 * replaces any row of that name. entries reads the rows back in list order. done closes the table
 * however the dialog ends.
 */
#include "SportFrm.h"
#include "gui/MaskEdit.h"
#include "gui/RadioGroup.h"
#include "gui/dialogs.h"
#include "gui/widgets.h"
#include "store/table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torval::energy {

namespace {

// Column positions in lv, in the order appendRow fills them; Index holds the activity's position
// in m_names as text.
enum Column { Name = 0, Minutes, Kcal, Index };

const QString kBezeichnung = QStringLiteral("Bezeichnung");

} // namespace

TSportForm::TSportForm(store::Database &db, const QString &sportList, int weight, QWidget *parent)
    : QDialog(parent), m_weight(weight)
{
    setObjectName(QStringLiteral("SportForm"));
    setWindowTitle(QStringLiteral("Sportliche Aktivitäten"));

    // The activities first, so that Tab goes from them down to the buttons.
    RadioGroup1 = new gui::RadioGroup(QStringLiteral("Sportliche Aktivitäten:"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The table must be opened before setItems, since m_names is filled from it. If opening fails,
    // the group gets whatever names were read, possibly none.
    TableSport = std::make_unique<store::Table>(db, QStringLiteral("SPORTFAKTOR.ADT"));
    openActivities();
    RadioGroup1->setItems(m_names, 3);

    MinutenEdit = new gui::MaskEdit(3, this);
    MinutenEdit->setObjectName(QStringLiteral("MinutenEdit"));
    MinutenEdit->setMaskText(QStringLiteral("10 "));
    auto *minutenLabel = new QLabel(QStringLiteral("Anzahl in &Minuten:"), this);
    minutenLabel->setObjectName(QStringLiteral("MinutenLabel"));
    minutenLabel->setBuddy(MinutenEdit);
    SpeedButton1 = gui::namedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Hinzufügen"), QString(), this);
    SpeedButton2 = gui::namedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Entfernen"), QString(), this);
    // With auto-default off, neither button takes over as default when it has focus, so Enter
    // still goes to DoItBtn.
    for (QPushButton *b : {SpeedButton1, SpeedButton2})
        b->setAutoDefault(false);

    lv = new QTreeWidget(this);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setAccessibleName(QStringLiteral("Eingetragene Aktivitäten"));
    lv->setHeaderLabels(
        {QStringLiteral("Tätigkeit"), QStringLiteral("Minuten"), QStringLiteral("Kalorien"), QStringLiteral("ID")});
    lv->setRootIsDecorated(false);
    lv->setSelectionMode(QAbstractItemView::SingleSelection);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv->setSortingEnabled(false);
    lv->header()->setSectionsClickable(false);
    lv->header()->setSectionsMovable(false);
    lv->headerItem()->setTextAlignment(Minutes, Qt::AlignRight | Qt::AlignVCenter);
    lv->headerItem()->setTextAlignment(Kcal, Qt::AlignRight | Qt::AlignVCenter);
    lv->setColumnWidth(Name, gui::widthForText(lv, QStringLiteral("Bergwandern (ohne Gepäck)"), 220, 24));
    lv->setColumnWidth(Minutes, gui::widthForText(lv, QStringLiteral("Minuten"), 80, 24));
    lv->setColumnWidth(Kcal, gui::widthForText(lv, QStringLiteral("Kalorien"), 80, 24));

    DoItBtn = gui::namedButton(QStringLiteral("DoItBtn"), QStringLiteral("&Übernehmen"), QString(), this);
    DoItBtn->setDefault(true);
    CloseBtn = gui::namedButton(QStringLiteral("CloseBtn"), QStringLiteral("Abbrechen"), QString(), this);

    auto *entry = new QHBoxLayout;
    entry->addWidget(minutenLabel);
    entry->addWidget(MinutenEdit);
    entry->addWidget(SpeedButton1);
    entry->addWidget(SpeedButton2);
    entry->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(DoItBtn);
    buttons->addWidget(CloseBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(entry);
    layout->addWidget(lv, 1);
    layout->addLayout(buttons);

    gui::onClick(SpeedButton1, this, &TSportForm::SpeedButton1Click);
    gui::onClick(SpeedButton2, this, &TSportForm::SpeedButton2Click);
    connect(DoItBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    // m_names.value gives an empty name for any index outside the list, such as -1. Such a row
    // keeps its minutes and kcal but shows no activity.
    for (const SportEntry &e : parseSportList(sportList)) {
        int i = -1;
        tryParseInt(e.index, &i);
        appendRow(m_names.value(i), e);
    }

    gui::fixDialogSize(this, {640, 520});
}

// Defaulted here, where store/table.h is included, so the unique_ptr can destroy the Table.
TSportForm::~TSportForm() = default;

void TSportForm::openActivities()
{
    try {
        TableSport->open();
        // Both first's result and eof end the loop, so an empty table adds nothing. Names are
        // appended in table order, which fixes every activity index.
        for (bool more = TableSport->first(); more && !TableSport->eof(); TableSport->next())
            m_names << TableSport->asString(kBezeichnung);
    } catch (const Error &) {
        gui::dialogs().showMessage(QStringLiteral("Tabelle mit den Sportdaten konnte nicht geöffnet werden."));
    }
}

void TSportForm::appendRow(const QString &name, const SportEntry &e)
{
    // The entry's three strings are stored as given; name is looked up separately because
    // SportEntry carries only the index.
    auto *item = new QTreeWidgetItem(lv, {name, e.minutes, e.kcal, e.index});
    item->setTextAlignment(Minutes, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(Kcal, Qt::AlignRight | Qt::AlignVCenter);
}

void TSportForm::SpeedButton1Click()
{
    // A negative index means no activity is chosen, so nothing is added.
    const int index = RadioGroup1->itemIndex();
    if (index < 0)
        return;
    const QString name = RadioGroup1->itemText(index);
    const QString minutesText = MinutenEdit->maskText().trimmed();
    // The row later stores this trimmed text; the number is used only for the kcal.
    const int minutes = parseInt(minutesText);
    // locate moves the table's cursor to the record of this name, so the Faktor read next is that
    // activity's. A closed table or an unknown name ends the add.
    if (!TableSport->isOpen() || !TableSport->locate(kBezeichnung, name))
        return;
    const double factor = TableSport->asFloat(QStringLiteral("Faktor"));
    const qint64 kcal = sportKcal(minutes, factor, m_weight);
    // Only the first row with the same name is removed, and the new row goes to the end. Re-adding
    // an activity therefore moves it last with the new minutes.
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(Name) == name) {
            delete lv->takeTopLevelItem(i);
            break;
        }
    appendRow(name, {minutesText, QString::number(kcal), QString::number(index)});
}

void TSportForm::SpeedButton2Click()
{
    QTreeWidgetItem *item = lv->currentItem();
    // A current item that is not selected is left alone, which together with the clearing below
    // stops repeated removals.
    if (!item || !item->isSelected())
        return;
    delete lv->takeTopLevelItem(lv->indexOfTopLevelItem(item));
    // No row is chosen afterwards, so a second press removes nothing.
    lv->clearSelection();
    lv->setCurrentItem(nullptr);
}

QList<SportEntry> TSportForm::entries() const
{
    QList<SportEntry> out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lv->topLevelItem(i);
        // The name column is not returned; the index is enough to recover it from m_names.
        out.append({item->text(Minutes), item->text(Kcal), item->text(Index)});
    }
    return out;
}

void TSportForm::done(int result)
{
    // accept, reject and closing by Escape all end in done, so the table is closed on every path.
    if (TableSport)
        TableSport->close();
    QDialog::done(result);
}

} // namespace torval::energy
