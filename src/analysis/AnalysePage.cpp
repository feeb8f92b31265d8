/*
 * The day-analysis page: the user picks a food and a gram amount on the left, collects them in the
 * intake list in the middle, and sees the day's nutrients against target values on the right.
 * m_lines holds the intake lines as text and NMListBox shows them at the same indexes; the
 * handlers that change m_lines go on to RecalcAnalyse, which computes the day from the tables and
 * fills m_results, NSListBox and the three ratio labels. Saving, loading, printing and the written
 * evaluation work from m_lines and m_results. The actions handed to m_host are checked before use
 * and do nothing while unset.
 */
#include "AnalysePage.h"
#include "AnalyseLoadFrm.h"
#include "AnalyseSaveFrm.h"
#include "MengenFrm.h"
#include "core/catalogue.h"
#include "core/daylists.h"
#include "core/evaluation.h"
#include "core/intake.h"
#include "core/measures.h"
#include "core/recalc.h"
#include "core/runstate.h"
#include "core/textfile.h"
#include "fooddb/FoodChooser.h"
#include "gui/ChooserPanel.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/help.h"
#include "gui/sortedcombobox.h"
#include "gui/widgets.h"
#include "report/PrintTable.h"
#include "store/analyses.h"
#include "store/tables.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace torval::analysis {

namespace {

constexpr auto kRight = Qt::AlignRight | Qt::AlignVCenter;

// Wraps the texts of the first column onto further lines where the column
// is too narrow for them: each row is as high as its text needs in the
// column's present width. (The list asks its items for their heights
// without telling them the width.)
class WrappingDelegate final : public QStyledItemDelegate
{
public:
    explicit WrappingDelegate(QTreeView *view) : QStyledItemDelegate(view), m_view(view) {}

    // Only the first column gets the column's width: its height hint then counts the lines the
    // wrapped text needs; the other columns keep the default hint.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Column headers that double as the field names read in fillGrid, so a header changed here
        // must still name a field of the analysis table.
        if (index.column() != 0)
            return QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o(option);
        // The height is kept at least 1, because a row's rect can come with a height of 0 before
        // the list has laid it out.
        o.rect = QRect(0, 0, m_view->columnWidth(0), std::max(1, option.rect.height()));
        return QStyledItemDelegate::sizeHint(o, index);
    }

private:
    QTreeView *m_view;
};

// Settings shared by both lists: flat, read-only, one whole row selected at a time. The intake
// list later turns off uniform row heights so that its rows can wrap.
QTreeWidget *makeList(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(int(headers.size()));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsMovable(false);
    return list;
}

} // namespace

AnalysePage::AnalysePage(store::Tables &tables, RunState &run, QWidget *parent)
    : QWidget(parent), m_tables(tables), m_run(run)
{
    buildUi();
    gui::setPageDefaultButton(this, SearchBtn2);
    // Pairs each button with its handler, and all are connected the same way in the loop that
    // follows.
    const std::pair<QPushButton *, void (AnalysePage::*)()> handlers[] = {
        {AddBtn, &AnalysePage::AddBtnClick},
        {MengenBtn, &AnalysePage::MengenBtnClick},
        {MengeBtn, &AnalysePage::MengeBtnClick},
        {DeleteBtn, &AnalysePage::DeleteBtnClick},
        {DeleteAllBtn, &AnalysePage::DeleteAllBtnClick},
        {PersDatenBtn, &AnalysePage::PersDatenBtnClick},
        {AuswertgBtn, &AnalysePage::AuswertgBtnClick},
        {SaveBtn, &AnalysePage::SaveBtnClick},
        {RezeptSaveBtn, &AnalysePage::RezeptSaveBtnClick},
        {LoadBtn, &AnalysePage::LoadBtnClick},
        {SpeedButton1, &AnalysePage::SpeedButton1Click},
        {SpeedButton2, &AnalysePage::SpeedButton2Click},
    };
    for (const auto &[button, handler] : handlers)
        gui::onClick(button, this, handler);
    // A double click on an intake line does the same as "Menge ändern" on that line.
    connect(NMListBox, &QTreeWidget::itemDoubleClicked, this, [this] { gui::guarded([this] { MengeBtnClick(); }); });
    connect(NSListBox, &QTreeWidget::itemDoubleClicked, this,
            [this] { gui::guarded([this] { NSListBoxDblClick(); }); });
}

void AnalysePage::buildUi()
{
    // Left: choosing a food and its amount.
    auto *panel = new gui::ChooserPanel(
        QStringLiteral("Nahrungsmittel wählen"),
        {QStringLiteral("KategorieCombo2"), QStringLiteral("&Kategorie:"),
         QStringLiteral("Nahrungsmittelkategorie auswählen"), QStringLiteral("ProduktCombo2"),
         QStringLiteral("&Produkt:"), QStringLiteral("Produkt der aktuellen Kategorie auswählen"),
         QStringLiteral("SearchEdit2"), QStringLiteral("Schnellsuche über ein Suchwort, Enter wenn fertig"),
         QStringLiteral("SearchBtn2"), QStringLiteral("Suche wird mit obigem Wort gestartet (Enter)")},
        this);
    panel->setObjectName(QStringLiteral("ChooserPanel"));
    KategorieCombo2 = panel->categories;
    ProduktCombo2 = panel->items;
    SearchEdit2 = panel->search;
    SearchBtn2 = panel->searchButton;
    m_chooser = new fooddb::FoodChooser(
        m_tables, panel, [this] { ProduktCombo2Change(); }, this);
    MengenEdit = new QLineEdit(QStringLiteral("100"), panel);
    MengenEdit->setObjectName(QStringLiteral("MengenEdit"));
    // Whole grams of up to four digits when typed; what the program writes
    // (a merged total, 7,5 from a household measure) is shown as it is.
    MengenEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*\\d{0,4}\\s*")), MengenEdit));
    MengenEdit->setAlignment(kRight);
    // Room for nine digits plus 12 pixels, so a merged total longer than the four digits that can
    // be typed is still visible.
    MengenEdit->setMaximumWidth(MengenEdit->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
    MengenBtn = gui::namedButton(QStringLiteral("MengenBtn"), QStringLiteral("Alternative Mengenangaben"),
                                 QStringLiteral("Mengenangaben für Löffel, Gemüse oder Brotscheiben"), panel);
    AddBtn = gui::namedButton(QStringLiteral("AddBtn"), QStringLiteral("&Gewähltes Produkt hinzufügen"),
                              QStringLiteral("Produkt nach rechts in die Tagesanalyse übernehmen"), panel);
    BtnHelp5 = gui::helpButton(QStringLiteral("BtnHelp5"), 9, this);

    QVBoxLayout *pl = panel->panelLayout();
    pl->addSpacing(4);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(gui::buddyLabel(QStringLiteral("&Menge in Gramm:"), MengenEdit, panel));
    amountRow->addWidget(MengenEdit);
    pl->addLayout(amountRow);
    pl->addWidget(MengenBtn);
    pl->addWidget(AddBtn);

    // Actions on the whole day.
    auto *actions = new QGroupBox(QStringLiteral("Tagesanalyse"), this);
    actions->setObjectName(QStringLiteral("ActionPanel"));
    PersDatenBtn = gui::namedButton(QStringLiteral("PersDatenBtn"), QStringLiteral("Persönliche Daten (Bedarf)"),
                                    QStringLiteral("Personenkreis für die Soll-Werte auswählen"), actions);
    AuswertgBtn = gui::namedButton(QStringLiteral("AuswertgBtn"), QStringLiteral("Gesamtauswertung"),
                                   QStringLiteral("Schriftliche Auswertung des Tages im Editor"), actions);
    SaveBtn = gui::namedButton(QStringLiteral("SaveBtn"), QStringLiteral("Analyse speichern ..."),
                               QStringLiteral("Die Nahrungsmittel dieses Tages speichern"), actions);
    RezeptSaveBtn = gui::namedButton(QStringLiteral("RezeptSaveBtn"), QStringLiteral("Als Rezept speichern ..."),
                                     QStringLiteral("Die Nahrungsmittel dieses Tages als Rezept speichern"), actions);
    LoadBtn = gui::namedButton(QStringLiteral("LoadBtn"), QStringLiteral("Analyse laden ..."),
                               QStringLiteral("Einen gespeicherten Tag laden oder löschen"), actions);
    SpeedButton1 = gui::namedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Tabelle Nährstoffe"),
                                    QStringLiteral("Die Nährstoffe des Tages drucken"), actions);
    SpeedButton2 = gui::namedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Nahrungsmittel-/Einkaufsliste"),
                                    QStringLiteral("Die Nahrungsmittel des Tages drucken"), actions);
    auto *al = new QGridLayout(actions);
    al->setSpacing(3);
    int row = 0;
    // The buttons go into the grid in this order, which the tab chain below follows too.
    for (QPushButton *b : {PersDatenBtn, AuswertgBtn, SaveBtn, LoadBtn, RezeptSaveBtn, SpeedButton1, SpeedButton2})
        al->addWidget(b, row++, 0);

    auto *left = new QVBoxLayout;
    left->addWidget(panel);
    left->addWidget(actions);
    left->addStretch(1);

    // Middle: the intake list.
    auto *hint = new QLabel(QStringLiteral("Wählen Sie links Ihre heute gegessenen Nahrungsmittel und fügen Sie "
                                           "diese in der richtigen Menge mit dem unteren Schalter nacheinander "
                                           "hinzu!"),
                            this);
    hint->setObjectName(QStringLiteral("HintLabel"));
    hint->setWordWrap(true);
    NMListBox =
        makeList(QStringLiteral("NMListBox"), {QStringLiteral("Nahrungsmittel"), QStringLiteral("Menge (g)")}, this);
    NMListBox->headerItem()->setTextAlignment(1, kRight);
    NMListBox->header()->setStretchLastSection(false);
    NMListBox->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    NMListBox->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // A long food name takes a second line rather than being cut where the
    // list is narrow; the rows follow the width of the column.
    NMListBox->setWordWrap(true);
    NMListBox->setUniformRowHeights(false);
    // This delegate lets the first column's row heights follow the column's width.
    NMListBox->setItemDelegate(new WrappingDelegate(NMListBox));
    NMListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // When the name column changes width, the items are laid out again so that each row's height
    // is asked for anew under the new width.
    connect(NMListBox->header(), &QHeaderView::sectionResized, NMListBox, [this](int column) {
        if (column == 0)
            NMListBox->doItemsLayout();
    });
    auto *intakeLabel = gui::buddyLabel(QStringLiteral("&Nahrungsaufnahme eines Tages:"), NMListBox, this);
    MengeBtn = gui::namedButton(QStringLiteral("MengeBtn"), QStringLiteral("Menge ändern"), QString(), this);
    DeleteBtn =
        gui::namedButton(QStringLiteral("DeleteBtn"), QStringLiteral("Gewählten Eintrag löschen"), QString(), this);
    DeleteAllBtn =
        gui::namedButton(QStringLiteral("DeleteAllBtn"), QStringLiteral("Alle Einträge löschen"), QString(), this);

    auto *ratio = new QGroupBox(QStringLiteral("Nährstoffverhältnis:"), this);
    ratio->setObjectName(QStringLiteral("RatioPanel"));
    auto *rl = new QGridLayout(ratio);
    rl->setVerticalSpacing(2);
    // Builds one row of the ratio box, made of a caption, a right-aligned value that is at least
    // as wide as "100,00", and a percent sign, and returns the value label for RecalcAnalyse to
    // fill.
    auto ratioRow = [&](int row, const QString &caption, const QString &name) {
        auto *value = new QLabel(QStringLiteral("-"), ratio);
        value->setObjectName(name);
        value->setAlignment(kRight);
        value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("100,00")));
        auto *captionLabel = new QLabel(caption, ratio);
        captionLabel->setBuddy(value);
        rl->addWidget(captionLabel, row, 0);
        rl->addWidget(value, row, 1);
        rl->addWidget(new QLabel(QStringLiteral("%"), ratio), row, 2);
        return value;
    };
    EWPLabel = ratioRow(0, QStringLiteral("Eiweiß"), QStringLiteral("EWPLabel"));
    FTPLabel = ratioRow(1, QStringLiteral("Fett"), QStringLiteral("FTPLabel"));
    KHPLabel = ratioRow(2, QStringLiteral("Kohlenhydrate"), QStringLiteral("KHPLabel"));
    rl->setColumnStretch(0, 1);

    auto *middle = new QVBoxLayout;
    middle->setSpacing(3);
    middle->addWidget(hint);
    middle->addWidget(intakeLabel);
    middle->addWidget(NMListBox, 1);
    middle->addWidget(MengeBtn);
    middle->addWidget(DeleteBtn);
    middle->addWidget(DeleteAllBtn);
    middle->addWidget(ratio);

    // Right: the day's result.
    NSListBox = makeList(QStringLiteral("NSListBox"),
                         {QStringLiteral("Inhaltsstoffe"), QStringLiteral("Einheit"), QStringLiteral("Ist"),
                          QStringLiteral("Soll"), QStringLiteral("Prozent")},
                         this);
    NSListBox->setAccessibleName(QStringLiteral("Ergebnis des Tages"));
    // The three number columns of the result list (actual, target, percent) are right-aligned.
    for (int c = 2; c < 5; ++c)
        NSListBox->headerItem()->setTextAlignment(c, kRight);
    // Every column at least as wide as its texts: the list is always wide
    // enough for them (fitResultList), and space beyond goes to the captions.
    NSListBox->header()->setStretchLastSection(false);
    NSListBox->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 5; ++c)
        NSListBox->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    NSListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither scroll bar appears: fitResultList gives the list a minimum size that holds every
    // line and column.
    NSListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto *right = new QVBoxLayout;
    right->setSpacing(3);
    right->addWidget(NSListBox, 1);
    auto *helpRow = new QHBoxLayout;
    helpRow->addStretch(1);
    helpRow->addWidget(BtnHelp5);
    right->addLayout(helpRow);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(5);
    layout->addLayout(left);
    // The intake list takes what the result list leaves; a wider window is
    // shared by both.
    layout->addLayout(middle, 1);
    layout->addLayout(right, 1);
    // Tab walks the columns from top to bottom, left to right, and ends at
    // the help button.
    gui::setTabChain({KategorieCombo2, ProduktCombo2, SearchEdit2,  SearchBtn2,   MengenEdit,
                      MengenBtn,       AddBtn,        PersDatenBtn, AuswertgBtn,  SaveBtn,
                      LoadBtn,         RezeptSaveBtn, SpeedButton1, SpeedButton2, NMListBox,
                      MengeBtn,        DeleteBtn,     DeleteAllBtn, NSListBox,    BtnHelp5});
    // The food chooser and the day's actions get a fixed width, so any extra width goes to the two
    // lists.
    for (QGroupBox *box : {static_cast<QGroupBox *>(panel), actions}) {
        // At least 200 pixels, wider where a larger font needs it.
        box->layout()->setContentsMargins(4, 4, 4, 6);
        gui::keepAtLeastWide(box, 200);
        box->setSizePolicy(QSizePolicy::Fixed, box->sizePolicy().verticalPolicy());
    }
}

// The host's directory when set, and otherwise the parent of the data directory: a data directory
// of /opt/prog/Data gives /opt/prog.
QString AnalysePage::programDir() const
{
    if (!m_host.programDir.isEmpty())
        return m_host.programDir;
    return QFileInfo(m_tables.dataDir()).absolutePath();
}

void AnalysePage::KategorieCombo2Change()
{
    m_chooser->categoryChanged();
}

void AnalysePage::SearchBtn2Click()
{
    m_chooser->searchClicked();
}

void AnalysePage::ProduktCombo2Change()
{
    // The chosen product's name is copied into the search field.
    SearchEdit2->setText(ProduktCombo2->currentText());
}

// Replaces all intake lines and rebuilds every row, adding the items in one call rather than one
// by one.
void AnalysePage::setIntakeLines(const QStringList &lines)
{
    m_lines = lines;
    NMListBox->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(lines.size());
    for (const QString &text : lines) {
        // Splits a stored line into the name and amount shown in the two columns.
        const IntakeLine line = splitIntakeLine(text);
        auto *item = new QTreeWidgetItem({line.name, line.amount});
        item->setTextAlignment(1, kRight);
        item->setToolTip(0, line.name);
        items << item;
    }
    NMListBox->addTopLevelItems(items);
}

// Redraws one row from m_lines; an index equal to the row count adds the row, as after a new line
// has been appended. The index must be valid in m_lines.
void AnalysePage::showIntakeLine(int index)
{
    const IntakeLine line = splitIntakeLine(m_lines.at(index));
    QTreeWidgetItem *item = NMListBox->topLevelItem(index);
    if (!item) {
        item = new QTreeWidgetItem(NMListBox);
        item->setTextAlignment(1, kRight);
    }
    item->setText(0, line.name);
    item->setToolTip(0, line.name);
    item->setText(1, line.amount);
}

int AnalysePage::selectedLine() const
{
    const QList<QTreeWidgetItem *> selected = NMListBox->selectedItems();
    // -1 when no line is selected; callers check for it.
    return selected.isEmpty() ? -1 : NMListBox->indexOfTopLevelItem(selected.first());
}

void AnalysePage::RecalcAnalyse()
{
    // Computes the whole day from m_lines; when the run state says so, the energy calculator's
    // total is used.
    const RecalcResult r = store::recalcDay(m_tables, m_lines, m_run.useCalculatorTotal(), m_run.calculatorTotal());
    for (const QString &message : r.messages)
        gui::dialogs().showMessage(message);
    if (r.error) {
        // Reported here, so that no caller (the energy calculator among them)
        // can swallow it.
        gui::dialogs().showError(*r.error);
        // Returning here leaves the result list and the ratio labels as they were before the
        // failed calculation.
        return;
    }
    showResults(r.lines);
    EWPLabel->setText(r.protein);
    FTPLabel->setText(r.fat);
    KHPLabel->setText(r.carbohydrates);
}

// Shows the result lines in the right-hand list and keeps them in m_results for the double click,
// printing and the written evaluation.
void AnalysePage::showResults(const QStringList &lines)
{
    m_results = lines;
    // Items are built again only when the number of lines changes; otherwise the existing rows get
    // new texts in place.
    if (NSListBox->topLevelItemCount() != lines.size()) {
        NSListBox->clear();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            auto *item = new QTreeWidgetItem(NSListBox);
            for (int c = 2; c < 5; ++c)
                item->setTextAlignment(c, kRight);
        }
    }
    const QList<QStringList> rows = nutrientTableRows(lines);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem *item = NSListBox->topLevelItem(int(i));
        for (int c = 0; c < 5; ++c)
            item->setText(c, rows.at(i).value(c));
    }
    fitResultList();
}

void AnalysePage::fitResultList()
{
    // As wide as the widest text of each column, so that no total, however
    // large, pushes "Prozent" out of sight, and as high as all 26 lines, so
    // that none needs a scroll bar: a window too small scrolls the page.
    const QFontMetrics metrics(NSListBox->font());
    // Space for the item's margins: twice the style's focus frame margin plus 8 pixels, added to
    // each measured text.
    const int padding = 2 * NSListBox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, NSListBox) + 8;
    // Every line is one line of text in the list's font: as high as the first.
    const int rows = NSListBox->topLevelItemCount();
    // Frames, header and every row at the first row's height: 26 rows of 20 pixels under a
    // 24-pixel header with 1-pixel frames give 2 + 24 + 520 = 546.
    const int height = 2 * NSListBox->frameWidth() + NSListBox->header()->sizeHint().height()
                       + (rows > 0 ? rows * NSListBox->sizeHintForRow(0) : 0);
    NSListBox->setMinimumHeight(height);
    // Each column adds the larger of its header's hint and its widest text plus padding.
    int width = 2 * NSListBox->frameWidth() + 4;
    for (int c = 0; c < NSListBox->columnCount(); ++c) {
        int column = NSListBox->header()->sectionSizeHint(c);
        for (int i = 0; i < NSListBox->topLevelItemCount(); ++i)
            column = std::max(column, metrics.horizontalAdvance(NSListBox->topLevelItem(i)->text(c)) + padding);
        width += column;
    }
    NSListBox->setMinimumWidth(width);
}

// Adds the chosen food with the typed amount to the day, either as a new line or merged into an
// existing one, and recalculates.
void AnalysePage::AddBtnClick()
{
    QString amount = MengenEdit->text();
    // What the merge writes into the amount field stays there, also when a
    // later question is declined or a conversion fails.
    const auto writeBack = qScopeGuard([&] {
        if (MengenEdit->text() != amount)
            MengenEdit->setText(amount);
    });
    const QString name = ProduktCombo2->currentText();
    if (name.isEmpty())
        return; // no food to add (an empty food table)
    // The add works on a copy, so an empty amount or a declined question leaves m_lines and the
    // list unchanged.
    QStringList lines = m_lines;
    // Each question from addToIntake is shown as a yes/no dialog; only "Yes" lets it go on.
    const AddOutcome outcome = addToIntake(lines, name, amount, [](const QString &question) {
        return gui::dialogs().messageDlg(question, gui::Dialogs::Type::Confirmation,
                                         gui::Dialogs::Yes | gui::Dialogs::No)
               == gui::Dialogs::Yes;
    });
    switch (outcome) {
    case AddOutcome::EmptyAmount:
        gui::dialogs().showMessage(QStringLiteral("Tragen Sie bitte auch die Menge in Gramm ein!"));
        return;
    case AddOutcome::Declined:
        return;
    case AddOutcome::Appended:
        m_lines = lines;
        // Appended lines always come last, so only the new last row needs drawing.
        showIntakeLine(int(m_lines.size() - 1));
        break;
    // Only the lines that differ from the copy are taken over and redrawn; the loop indexes both
    // lists alike, so they must be of the same length.
    case AddOutcome::Merged:
        for (int i = 0; i < m_lines.size(); ++i)
            if (m_lines.at(i) != lines.at(i)) {
                m_lines[i] = lines.at(i);
                showIntakeLine(i);
            }
        break;
    }
    // Reached only when a line was appended or merged, since the other outcomes return earlier.
    RecalcAnalyse();
}

void AnalysePage::MengeBtnClick()
{
    const int index = selectedLine();
    if (index < 0) {
        gui::dialogs().showMessage(QStringLiteral("Wählen Sie bitte vorher einen Eintrag aus!"));
        return;
    }
    const IntakeLine line = splitIntakeLine(m_lines.at(index));
    // The dialog opens with the line's present amount; cancelling gives no value and leaves
    // everything unchanged.
    const auto answer =
        gui::dialogs().inputQuery(QStringLiteral("Eingabe"), QStringLiteral("Neue Menge (in Gramm):"), line.amount);
    if (!answer)
        return;
    // The new text goes in as it was typed: the page's validator does not apply here.
    m_lines[index] = withAmount(m_lines.at(index), *answer);
    showIntakeLine(index);
    RecalcAnalyse();
}

void AnalysePage::DeleteBtnClick()
{
    const int index = selectedLine();
    if (index >= 0) {
        // The line and its row are removed at the same index, so the list and m_lines stay in
        // step.
        m_lines.removeAt(index);
        delete NMListBox->takeTopLevelItem(index);
        // No other line becomes the target of the next action by itself.
        NMListBox->clearSelection();
        NMListBox->setCurrentItem(nullptr);
    }
    // The day is recalculated even when nothing was selected and nothing was removed.
    RecalcAnalyse();
}

void AnalysePage::DeleteAllBtnClick()
{
    m_lines.clear();
    NMListBox->clear();
    RecalcAnalyse();
}

void AnalysePage::MengenBtnClick()
{
    TMengenForm dlg(this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Only fills the amount field with what the dialog worked out from its label and multiplier;
    // the user still adds the food.
    MengenEdit->setText(takeOverAmount(dlg.Label1->text(), dlg.multiplier()));
}

void AnalysePage::NSListBoxDblClick()
{
    const QList<QTreeWidgetItem *> selected = NSListBox->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = NSListBox->indexOfTopLevelItem(selected.first());
    // The full caption is the first ';'-separated field of the stored result line; a row without a
    // known nutrient gives -1, and nothing is shown.
    const QString caption = m_results.value(row).section(u';', 0, 0);
    const int nutrient = nutrientByFullCaption(caption);
    if (nutrient < 0 || !m_host.showNutrientDetails)
        return;
    // Hands the nutrient's column name to the host, which shows its details.
    m_host.showNutrientDetails(nutrients()[std::size_t(nutrient)].columnName());
}

void AnalysePage::AuswertgBtnClick()
{
    // The evaluation is built from the last results, written to a file in the program directory
    // and then opened in the report editor, if the host provides one.
    const QStringList text = evaluationLines(m_results);
    const QString path = QDir(programDir()).filePath(evaluationFileName());
    writeLines(path, text);
    if (m_host.openInReportEditor)
        m_host.openInReportEditor(path);
}

void AnalysePage::SaveBtnClick()
{
    // The message has only a "Yes" button; its answer is ignored.
    if (m_lines.isEmpty()) {
        gui::dialogs().messageDlg(QStringLiteral("Es wurden keine Nahrungsmittel ausgewählt.\n\n"
                                                 "Somit kann nichts gespeichert werden."),
                                  gui::Dialogs::Type::Information, gui::Dialogs::Yes);
        return;
    }
    // A line whose amount is not a number cannot be stored; say so before
    // the user fills in the dialog.
    if (const auto message = store::unsavableLineMessage(m_tables, m_lines)) {
        gui::dialogs().messageDlg(*message, gui::Dialogs::Type::Warning, gui::Dialogs::Ok);
        return;
    }
    // The dialog does the saving itself; its result does not matter here.
    TAnalyseSaveForm dlg(m_tables, m_lines, this);
    dlg.exec();
}

void AnalysePage::RezeptSaveBtnClick()
{
    if (m_host.rezeptSaveBtnClick)
        m_host.rezeptSaveBtnClick(m_lines);
}

void AnalysePage::LoadBtnClick()
{
    // The dialog moves the analysis table to the chosen record; after it is accepted, that
    // record's lines replace the whole day.
    TAnalyseLoadForm dlg(m_tables, this);
    if (dlg.exec() != QDialog::Accepted)
        return;
    setIntakeLines(store::loadAnalysisLines(m_tables));
    RecalcAnalyse();
}

void AnalysePage::SpeedButton1Click()
{
    // Prints the result rows as they were last shown, whether the day has foods or not.
    report::printRows(m_tables, nutrientTableReport(), nutrientTableRows(m_results), this);
}

void AnalysePage::SpeedButton2Click()
{
    // With no foods there is nothing to list, so a message is shown instead of an empty printout.
    if (m_lines.isEmpty()) {
        gui::dialogs().showMessage(emptyShoppingListMessage());
        return;
    }
    report::printRows(m_tables, shoppingListReport(), shoppingListRows(m_lines), this);
}

void AnalysePage::PersDatenBtnClick()
{
    if (m_host.persDatenBtnClick)
        m_host.persDatenBtnClick();
}

} // namespace torval::analysis
