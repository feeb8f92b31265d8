/*
 * A dialog that edits the food table NMTable record by record. It offers a row of navigation,
 * insert, delete, post and cancel buttons above a scroll area with one line edit for the category,
 * one for the name and one per nutrient. showRecord loads the current record into the fields with
 * m_loading set, and every later keystroke adds the field's column to m_changed. storePending
 * checks the changed numeric fields, puts the table into insert or edit mode, writes only the
 * changed columns and posts. Every move goes through moveBy, which stores first and stays put if a
 * value is refused. done stores or discards what is left, and leaving a changed field checks it at
 * once.
 */
#include "NMEditFrm.h"
#include "core/catalogue.h"
#include "core/numfmt.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/widgets.h"
#include "store/recipes.h"
#include "store/tables.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace torval::fooddb {

namespace {

// The two text columns; every other field is treated as a number.
const QString kCategory = QStringLiteral("Kategorie");
const QString kName = QStringLiteral("Nahrungsmittel");

// The caption above each nutrient field: name and unit, short where the
// field is narrow.
QString nutrientLabel(const QString &column)
{
    // Keys are table column names; the values are the captions above the fields.
    static const QHash<QString, QString> labels = {
        {QStringLiteral("Energie"), QStringLiteral("Energie (kcal)")},
        {QStringLiteral("Wasser"), QStringLiteral("Wasser (g)")},
        {QStringLiteral("Eiweiss"), QStringLiteral("Eiweiss (g)")},
        {QStringLiteral("Fett"), QStringLiteral("Fett (g)")},
        {QStringLiteral("Kohlenhydrate"), QStringLiteral("Kohlenh. (g)")},
        {QStringLiteral("Unges_Fetts"), QStringLiteral("Unges_Fetts (mg)")},
        {QStringLiteral("Cholesterin"), QStringLiteral("Cholest. (mg)")},
        {QStringLiteral("Alkohol"), QStringLiteral("Alkohol (mg)")},
        {QStringLiteral("Harnsaeure"), QStringLiteral("Purine (mg)")},
        {QStringLiteral("Tier_EW"), QStringLiteral("Tier_EW (g)")},
        {QStringLiteral("Ballaststoffe"), QStringLiteral("Ballastst. (g)")},
        {QStringLiteral("Natrium"), QStringLiteral("Natrium (mg)")},
        {QStringLiteral("Kalium"), QStringLiteral("Kalium (mg)")},
        {QStringLiteral("Magnesium"), QStringLiteral("Magnes. (mg)")},
        {QStringLiteral("Calcium"), QStringLiteral("Calcium (mg)")},
        {QStringLiteral("Phosphor"), QStringLiteral("Phosphor (mg)")},
        {QStringLiteral("Eisen"), QStringLiteral("Eisen (µg)")},
        {QStringLiteral("Zink"), QStringLiteral("Zink (µg)")},
        {QStringLiteral("Vitamin_A"), QStringLiteral("Vitam_A (µg)")},
        {QStringLiteral("Carotin"), QStringLiteral("Carotin (µg)")},
        {QStringLiteral("Vitamin_E"), QStringLiteral("Vitam_E (µg)")},
        {QStringLiteral("Folsaeure"), QStringLiteral("Folsaeure(µg)")},
        {QStringLiteral("Vitamin_B1"), QStringLiteral("Vitam_B1 (µg)")},
        {QStringLiteral("Vitamin_B2"), QStringLiteral("Vitamin_B2 (µg)")},
        {QStringLiteral("Vitamin_B6"), QStringLiteral("Vitam_B6 (µg)")},
        {QStringLiteral("Vitamin_C"), QStringLiteral("Vitamin_C (µg)")},
    };
    // A column without an entry is captioned with its own name.
    return labels.value(column, column);
}

// Quotes the text as typed and the column name in the error shown for a value that is not a
// number.
QString refusedText(const QString &text, const QString &column)
{
    return QStringLiteral("'") + text + QStringLiteral("' ist kein gültiger Fließkommawert für Feld '") + column
           + QStringLiteral("'");
}

} // namespace

TNMEditForm::TNMEditForm(store::Tables &tables, QWidget *parent) : QDialog(parent), m_tables(tables)
{
    setObjectName(QStringLiteral("NMEditForm"));
    setWindowTitle(QStringLiteral("Nahrungsmittel bearbeiten"));
    buildUi();
    // showRecord needs the fields buildUi creates, and it shows whichever record the table is on
    // when the dialog opens.
    showRecord();
}

void TNMEditForm::buildUi()
{
    auto nav = [this](const QString &name, const QString &caption, const QString &hint, void (TNMEditForm::*h)()) {
        QPushButton *b = gui::namedButton(name, caption, hint, this);
        // The captions are symbols, so the hint also serves as the accessible name.
        b->setAccessibleName(hint);
        gui::onClick(b, this, h);
        return b;
    };
    FirstBtn = nav(QStringLiteral("FirstBtn"), QStringLiteral("|◀"), QStringLiteral("Erstes Nahrungsmittel"),
                   &TNMEditForm::FirstBtnClick);
    PriorBtn = nav(QStringLiteral("PriorBtn"), QStringLiteral("◀"), QStringLiteral("Vorheriges Nahrungsmittel"),
                   &TNMEditForm::PriorBtnClick);
    NextBtn = nav(QStringLiteral("NextBtn"), QStringLiteral("▶"), QStringLiteral("Nächstes Nahrungsmittel"),
                  &TNMEditForm::NextBtnClick);
    LastBtn = nav(QStringLiteral("LastBtn"), QStringLiteral("▶|"), QStringLiteral("Letztes Nahrungsmittel"),
                  &TNMEditForm::LastBtnClick);
    InsertBtn = nav(QStringLiteral("InsertBtn"), QStringLiteral("+"), QStringLiteral("Nahrungsmittel einfügen"),
                    &TNMEditForm::InsertBtnClick);
    DeleteBtn = nav(QStringLiteral("DeleteBtn"), QStringLiteral("−"), QStringLiteral("Nahrungsmittel löschen"),
                    &TNMEditForm::DeleteBtnClick);
    PostBtn =
        nav(QStringLiteral("PostBtn"), QStringLiteral("✓"), QStringLiteral("Übernehmen"), &TNMEditForm::PostBtnClick);
    CancelBtn = nav(QStringLiteral("CancelBtn"), QStringLiteral("✗"), QStringLiteral("Bearbeiten abbrechen"),
                    &TNMEditForm::CancelBtnClick);
    CloseBtn = gui::namedButton(QStringLiteral("CloseBtn"), QStringLiteral("&Schließen"), QString(), this);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(2);
    for (QPushButton *b : {FirstBtn, PriorBtn, NextBtn, LastBtn, InsertBtn, DeleteBtn, PostBtn, CancelBtn}) {
        b->setFixedWidth(34);
        bar->addWidget(b);
    }
    bar->addStretch(1);
    bar->addWidget(CloseBtn);

    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("FieldArea"));
    area->setWidgetResizable(true);
    area->setFocusPolicy(Qt::NoFocus); // Tab goes to the fields, which scroll into sight
    auto *inner = new QWidget(area);
    auto *grid = new QGridLayout(inner);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    // maxLength above zero marks a text field; zero means a numeric field, right-aligned and
    // without a length limit. Each field takes two grid rows, the label at row*2 and the edit at
    // row*2+1. m_columns keeps the order in which fields are loaded, checked and stored.
    auto addField = [&](const QString &column, const QString &label, int row, int col, int span, int maxLength) {
        auto *e = new QLineEdit(inner);
        e->setObjectName(column + QStringLiteral("Edit"));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        else
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The filter lets eventFilter check a changed numeric field when it loses focus.
        e->installEventFilter(this);
        // textEdited fires only on typing, not on setText; m_loading adds a guard while showRecord
        // fills the fields.
        connect(e, &QLineEdit::textEdited, this, [this, column] {
            if (!m_loading)
                m_changed.insert(column);
        });
        grid->addWidget(gui::buddyLabel(label, e, inner), row * 2, col, 1, span);
        grid->addWidget(e, row * 2 + 1, col, 1, span);
        m_fields.insert(column, e);
        m_columnOf.insert(e, column);
        m_columns << column;
    };
    addField(kCategory, QStringLiteral("Kategorie"), 0, 0, 3, 40);
    addField(kName, QStringLiteral("Nahrungsmittel"), 0, 3, 3, 40);
    int i = 0;
    for (const Nutrient &n : nutrients()) {
        // Six nutrients per row after the name row: for example i = 13 gives field row 1 + 2 = 3
        // and column 1, which is grid rows 6 and 7.
        addField(n.columnName(), nutrientLabel(n.columnName()), 1 + i / 6, i % 6, 1, 0);
        ++i;
    }
    auto *hint = new QLabel(QStringLiteral("Drücken Sie das Plus-Symbol, um neue Lebensmittel anzufügen. Tragen Sie "
                                           "eine neue oder vorhandene Kategorie ein und prüfen Sie bitte vorher, ob "
                                           "es ein Lebensmittel mit diesem Namen bereits gibt.\n"
                                           "Geben Sie dann alle Nährwerte ein."),
                            inner);
    hint->setObjectName(QStringLiteral("HintLabel"));
    hint->setWordWrap(true);
    // (kNutrientCount + 5) / 6 rounds the count of nutrient rows up; with 26 nutrients that is 5
    // rows, using grid rows 2 to 11, so the hint goes into grid row 12.
    grid->addWidget(hint, 2 + (kNutrientCount + 5) / 6 * 2, 0, 1, 6);
    area->setWidget(inner);
    gui::showWholeContents(area);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(area, 1);
    gui::fixDialogSize(this, {720, 420});
}

void TNMEditForm::showRecord()
{
    const store::Table &foods = m_tables.NMTable;
    m_loading = true;
    for (const QString &column : std::as_const(m_columns)) {
        QString text;
        // Fields stay blank when the table has no record and is not inserting, and a null value
        // shows as blank too.
        if (foods.hasRecord() || foods.state() == store::Table::State::Insert)
            text = foods.isNull(column) ? QString() : foods.asString(column);
        m_fields.value(column)->setText(text);
    }
    m_loading = false;
    // Cleared after loading, so nothing just shown counts as changed.
    m_changed.clear();
}

bool TNMEditForm::checkField(const QString &column)
{
    // Text columns are never checked.
    if (column == kCategory || column == kName)
        return true;
    QLineEdit *e = m_fields.value(column);
    const QString text = e->text().trimmed();
    double v = 0;
    // An empty field is accepted; storePending clears that column instead of writing a number.
    if (text.isEmpty() || tryParseFloat(text, &v))
        return true;
    // The message shows the untrimmed text, and focus goes back to the field so it can be
    // corrected.
    gui::dialogs().showError(refusedText(e->text(), column));
    e->setFocus();
    return false;
}

bool TNMEditForm::storePending()
{
    store::Table &foods = m_tables.NMTable;
    if (!pending()) {
        // A new record nothing was typed into is dropped.
        if (foods.state() != store::Table::State::Browse)
            foods.checkBrowseMode();
        return true;
    }
    // Every changed field is checked before the table is touched, so one refused value leaves the
    // record unwritten.
    for (const QString &column : std::as_const(m_columns))
        if (m_changed.contains(column) && !checkField(column))
            return false;
    // From browse mode an empty table gets a new record and otherwise the current one is edited.
    // In insert or edit mode the table stays as it is.
    if (foods.state() == store::Table::State::Browse) {
        if (!foods.hasRecord())
            foods.append();
        else
            foods.edit();
    }
    // Only changed columns are written, so the others keep their stored values. An emptied numeric
    // field becomes null; otherwise its trimmed text is stored as a float.
    for (const QString &column : std::as_const(m_columns)) {
        if (!m_changed.contains(column))
            continue;
        const QString text = m_fields.value(column)->text();
        if (column == kCategory || column == kName)
            foods.setString(column, text);
        else if (text.trimmed().isEmpty())
            foods.clearField(column);
        else
            foods.setFloat(column, parseFloat(text.trimmed()));
    }
    foods.post();
    // Cleared only once post has returned.
    m_changed.clear();
    return true;
}

void TNMEditForm::moveBy(const std::function<void()> &step)
{
    // A refused value leaves both the cursor and the typed text where they are.
    if (!storePending())
        return;
    step();
    showRecord();
}

void TNMEditForm::FirstBtnClick()
{
    moveBy([this] { m_tables.NMTable.first(); });
}

void TNMEditForm::PriorBtnClick()
{
    moveBy([this] { m_tables.NMTable.prior(); });
}

void TNMEditForm::NextBtnClick()
{
    moveBy([this] { m_tables.NMTable.next(); });
}

void TNMEditForm::LastBtnClick()
{
    moveBy([this] { m_tables.NMTable.last(); });
}

void TNMEditForm::InsertBtnClick()
{
    // The append runs inside moveBy, so any pending edit of the current record is stored first.
    moveBy([this] { m_tables.NMTable.append(); });
    m_fields.value(kCategory)->setFocus();
}

void TNMEditForm::DeleteBtnClick()
{
    store::Table &foods = m_tables.NMTable;
    // A new record that was never stored is dropped without asking.
    if (foods.state() == store::Table::State::Insert) {
        // A new record not yet stored is simply dropped.
        foods.cancel();
        showRecord();
        return;
    }
    if (!foods.hasRecord())
        return;
    QString question = QStringLiteral("Datensatz löschen?");
    // Recipes and saved days keep the lines of a deleted food; analyses
    // leave them out from then on.
    const store::FoodUse use = store::foodUse(m_tables, foods.value(QStringLiteral("NM_Nr")).toLongLong());
    if (use.recipes > 0 || use.days > 0)
        question += QStringLiteral("\n\nDas Nahrungsmittel kommt noch in %1 Rezept(en) und %2 gespeicherten "
                                   "Tagesanalyse(n) vor. Dort bleibt es eingetragen, wird aber nicht mehr "
                                   "ausgewertet.")
                        .arg(use.recipes)
                        .arg(use.days);
    if (gui::dialogs().messageDlg(question, gui::Dialogs::Type::Confirmation, gui::Dialogs::Ok | gui::Dialogs::Cancel)
        != gui::Dialogs::Ok)
        return;
    // A pending edit is cancelled before the record is removed, so it is never written.
    if (foods.state() == store::Table::State::Edit)
        foods.cancel();
    foods.remove();
    showRecord();
}

void TNMEditForm::PostBtnClick()
{
    if (storePending())
        showRecord();
}

// Unstored edits are dropped, and reloading shows the stored values again; in browse mode only the
// typed text is discarded.
void TNMEditForm::CancelBtnClick()
{
    store::Table &foods = m_tables.NMTable;
    if (foods.state() != store::Table::State::Browse)
        foods.cancel();
    showRecord();
}

void TNMEditForm::done(int result)
{
    // A change that is refused, as no number or by the table, is shown once
    // and dropped here, so that the table leaves editing and the refill
    // after closing starts from what is stored.
    bool stored = false;
    // stored stays false both when storePending refuses and when guarded ends without it
    // returning.
    gui::guarded([this, &stored] { stored = storePending(); });
    if (!stored) {
        // The typed changes and any open insert or edit are dropped, so the dialog closes with the
        // table in its stored state.
        m_changed.clear();
        m_tables.NMTable.cancel();
    }
    QDialog::done(result);
}

bool TNMEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && !m_loading) {
        // A watched object that is not a field maps to an empty column and is skipped, and so are
        // unchanged fields, so only typed text is checked.
        const QString column = m_columnOf.value(watched);
        if (!column.isEmpty() && m_changed.contains(column))
            gui::guarded([&] { checkField(column); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace torval::fooddb
