/*
 * Shows the recipe library: a chooser panel of categories, recipe names and a search on the left,
 * and the name and text of RezepteTable's current record on the right. A choice flows from
 * category to recipe to store::locateRecipe, and the table's recordChanged signal redraws the page
 * through showCurrentRecord. Text typed after "Bearbeiten" is tracked by m_textPending together
 * with m_shownRecord and written by storePendingText, which handlers that move away from the
 * recipe or use it call first. Other buttons copy, delete, export and print the recipe, save the
 * day's intake as a new recipe, and hand a recipe's ingredients to the analysis through the m_host
 * callbacks.
 */
#include "RecipesPage.h"
#include "RezeptSaveFrm.h"
#include "core/clock.h"
#include "core/error.h"
#include "core/intake.h"
#include "core/numfmt.h"
#include "core/textfile.h"
#include "fooddb/SearchFrm.h"
#include "gui/ChooserPanel.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/help.h"
#include "gui/sortedcombobox.h"
#include "gui/widgets.h"
#include "report/PrintTable.h"
#include "store/recipes.h"
#include "store/tables.h"

#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace torval::recipes {

namespace {

// The recipe text as the page shows it: line ends of any kind as one.
QString shownText(const QString &text)
{
    // "\r\n" is replaced before lone "\r", so "a\r\nb\rc" becomes "a\nb\nc" and not a text with
    // two breaks after a. showCurrentRecord compares this form with the field's text, which holds
    // "\n" only.
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(u'\r', u'\n');
    return s;
}

} // namespace

RecipesPage::RecipesPage(store::Tables &tables, QWidget *parent) : QWidget(parent), m_tables(tables)
{
    buildUi();
    gui::setPageDefaultButton(this, Button1);
    connect(KategorieCombo3, &gui::SortedComboBox::picked, this,
            [this] { gui::guarded([this] { KategorieCombo3Change(); }); });
    connect(RezeptCombo, &gui::SortedComboBox::picked, this, [this] { gui::guarded([this] { RezeptComboChange(); }); });
    const std::pair<QPushButton *, void (RecipesPage::*)()> handlers[] = {
        {Button1, &RecipesPage::Button1Click},
        {CopyBtn, &RecipesPage::CopyBtnClick},
        {BearbeitenBtn, &RecipesPage::BearbeitenBtnClick},
        {DeleteRezeptBtn, &RecipesPage::DeleteRezeptBtnClick},
        {TextEditorBtn, &RecipesPage::TextEditorBtnClick},
        {BtnRezeptDruck, &RecipesPage::BtnRezeptDruckClick},
        {SpeedButton4, &RecipesPage::SpeedButton4Click},
        {UebernehmenBtn, &RecipesPage::UebernehmenBtnClick},
    };
    for (const auto &[button, handler] : handlers)
        gui::onClick(button, this, handler);
    // Typing after "Bearbeiten" changes the recipe shown; the change is
    // stored when the page moves to another recipe, loses the text field or
    // is left.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        // m_showing is true while showCurrentRecord loads a text, so only typing into an editable
        // field counts as a change.
        if (!m_showing && !DBMemo1->isReadOnly())
            m_textPending = true;
    });
    // The filter lets eventFilter see the text field's FocusOut and store pending text there.
    DBMemo1->installEventFilter(this);
    // Any move of the table's current record, from this page or elsewhere, redraws the name and
    // text.
    connect(&m_tables.RezepteTable, &store::Table::recordChanged, this, &RecipesPage::showCurrentRecord);
    // Fills the fields for whatever record is current when the page is made.
    showCurrentRecord();
}

void RecipesPage::buildUi()
{
    auto *panel = new gui::ChooserPanel(
        QStringLiteral("Navigation"),
        {QStringLiteral("KategorieCombo3"), QStringLiteral("&Kategorie:"), QStringLiteral("Rezeptekategorie auswählen"),
         QStringLiteral("RezeptCombo"), QStringLiteral("&Rezept:"),
         QStringLiteral("Rezept der aktuellen Kategorie auswählen"), QStringLiteral("SearchEdit3"),
         QStringLiteral("Suchbegriff für Rezepte"), QStringLiteral("Button1"), QStringLiteral("Rezept finden")},
        this);
    panel->setObjectName(QStringLiteral("NavigationPanel"));
    KategorieCombo3 = panel->categories;
    RezeptCombo = panel->items;
    SearchEdit3 = panel->search;
    Button1 = panel->searchButton;

    SpeedButton4 =
        gui::namedButton(QStringLiteral("SpeedButton4"), QStringLiteral("Eigenes Rezept ..."), QString(), panel);
    UebernehmenBtn = gui::namedButton(QStringLiteral("UebernehmenBtn"), QStringLiteral("In Tagesanalyse übernehmen"),
                                      QStringLiteral("Die Zutaten des Rezeptes als Tagesanalyse auf ihre Inhaltsstoffe "
                                                     "untersuchen"),
                                      panel);
    BtnHelp6 = gui::helpButton(QStringLiteral("BtnHelp6"), 11, panel);
    QVBoxLayout *pl = panel->panelLayout();
    pl->addSpacing(8);
    pl->addWidget(SpeedButton4);
    pl->addWidget(UebernehmenBtn);
    pl->addStretch(1);
    pl->addWidget(BtnHelp6);
    gui::keepAtLeastWide(panel, 200);
    // A fixed horizontal policy keeps the panel at its width; the extra width goes to the recipe
    // group through its stretch of 1.
    panel->setSizePolicy(QSizePolicy::Fixed, panel->sizePolicy().verticalPolicy());

    auto *recipe = new QGroupBox(QStringLiteral("Rezeptebibliothek"), this);
    recipe->setObjectName(QStringLiteral("RecipePanel"));
    DBText1 = new QLabel(recipe);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    QFont nameFont = DBText1->font();
    nameFont.setBold(true);
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    DBText1->setFont(nameFont);
    DBText1->setTextInteractionFlags(Qt::TextSelectableByMouse);
    DBMemo1 = new QPlainTextEdit(recipe);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setAccessibleName(QStringLiteral("Rezepttext"));
    DBMemo1->setTabChangesFocus(true); // Tab goes on to the buttons, also while editing
    DBText1->setBuddy(DBMemo1);

    CopyBtn = gui::namedButton(QStringLiteral("CopyBtn"), QStringLiteral("Kopieren"), QString(), recipe);
    BearbeitenBtn = gui::namedButton(QStringLiteral("BearbeitenBtn"), QStringLiteral("Bearbeiten"), QString(), recipe);
    DeleteRezeptBtn =
        gui::namedButton(QStringLiteral("DeleteRezeptBtn"), QStringLiteral("Rezept löschen"), QString(), recipe);
    TextEditorBtn =
        gui::namedButton(QStringLiteral("TextEditorBtn"), QStringLiteral("zur Textverarbeitung"), QString(), recipe);
    BtnRezeptDruck =
        gui::namedButton(QStringLiteral("BtnRezeptDruck"), QStringLiteral("Drucken / Vorschau"), QString(), recipe);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {CopyBtn, BearbeitenBtn, DeleteRezeptBtn, TextEditorBtn, BtnRezeptDruck})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *rl = new QVBoxLayout(recipe);
    rl->addWidget(DBText1);
    rl->addWidget(DBMemo1, 1);
    rl->addLayout(buttons);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    layout->addWidget(recipe, 1);
}

QString RecipesPage::programDir() const
{
    // Without a host directory, the folder that holds the data directory is used, e.g. "/opt/x"
    // for a data directory "/opt/x/data".
    if (!m_host.programDir.isEmpty())
        return m_host.programDir;
    return QFileInfo(m_tables.dataDir()).absolutePath();
}

void RecipesPage::showCurrentRecord()
{
    store::Table &recipes = m_tables.RezepteTable;
    // A closed table or no record shows an empty name and text with record 0, which stands for no
    // recipe in m_shownRecord.
    const bool has = recipes.isOpen() && recipes.hasRecord();
    const qint64 record = has ? recipes.recordId() : 0;
    const QString name = has ? recipes.asString(QStringLiteral("Bezeichnung")) : QString();
    const QString text = has ? shownText(recipes.asString(QStringLiteral("Text"))) : QString();
    DBText1->setText(name);
    // The text being typed stays as it is while the same recipe is shown.
    if (record == m_shownRecord && (m_textPending || DBMemo1->toPlainText() == text))
        return;
    // A different record drops pending typing without storing it, so callers must call
    // storePendingText before they move the table.
    m_shownRecord = record;
    m_textPending = false;
    // The flag covers the textChanged that setPlainText emits, so loaded text is not taken for
    // typing.
    m_showing = true;
    DBMemo1->setPlainText(text);
    m_showing = false;
}

void RecipesPage::storePendingText()
{
    if (!m_textPending)
        return;
    // The flag is cleared first, so one change is stored at most once. With record 0 or a closed
    // table the typing is dropped.
    m_textPending = false;
    if (m_shownRecord != 0 && m_tables.RezepteTable.isOpen())
        store::storeRecipeText(m_tables, m_shownRecord, DBMemo1->toPlainText());
}

void RecipesPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Brought to the front, not a window restored by the window manager.
    if (!event->spontaneous())
        gui::guarded([this] { RezepteSheetShow(); });
}

void RecipesPage::hideEvent(QHideEvent *event)
{
    // Leaving the page stores pending typing before the base handler runs.
    gui::guarded([this] { storePendingText(); });
    QWidget::hideEvent(event);
}

bool RecipesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBMemo1 && event->type() == QEvent::FocusOut)
        gui::guarded([this] { storePendingText(); });
    // The base result is returned, so the focus change still reaches the text field.
    return QWidget::eventFilter(watched, event);
}

void RecipesPage::RezepteSheetShow()
{
    // Stored before the categories are rebuilt, because selecting category and recipe again moves
    // the record and would drop the typing.
    storePendingText();
    KategorieCombo3->setSortedItems(store::recipeCategories(m_tables.Query1));
    if (KategorieCombo3->count() == 0) {
        // An empty library: nothing left to choose or to show.
        RezeptCombo->clear();
        SearchEdit3->clear();
        showCurrentRecord();
        return;
    }
    // The first category is selected and its recipes loaded by calling the handler directly.
    KategorieCombo3->selectSilently(0);
    KategorieCombo3Change();
}

void RecipesPage::KategorieCombo3Change()
{
    storePendingText();
    RezeptCombo->clear();
    SearchEdit3->clear();
    // With an empty category no recipe is selected and the table's record stays where it was.
    RezeptCombo->setSortedItems(store::recipeNames(m_tables, KategorieCombo3->currentText()));
    if (RezeptCombo->count() > 0) {
        RezeptCombo->selectSilently(0);
        RezeptComboChange();
    }
}

void RecipesPage::RezeptComboChange()
{
    storePendingText();
    // An index of -1 means no recipe is chosen, and the table is not moved.
    if (RezeptCombo->currentIndex() >= 0)
        store::locateRecipe(m_tables.RezepteTable, RezeptCombo->currentText());
}

void RecipesPage::Button1Click()
{
    const QString word = SearchEdit3->text();
    if (word.isEmpty())
        return;
    // The hits hold parallel lists of names and categories, indexed by the row chooseSearchHit
    // returns; a negative row means the choice was cancelled.
    const store::RecipeHits hits = store::searchRecipes(m_tables.Query1, word);
    const int row = fooddb::chooseSearchHit(hits.names, window(), QStringLiteral("Gefundene Rezepte"));
    if (row < 0)
        return;
    const QString category = hits.categories.at(row);
    const QString name = hits.names.at(row);
    // A recipe without category: no category is selected, and the recipe
    // chooser lists the recipes without one.
    const int k = category.isEmpty() ? -1 : KategorieCombo3->indexOfText(category, Qt::CaseSensitive);
    KategorieCombo3->selectSilently(k);
    KategorieCombo3Change();
    // An exact-case match is tried first, then indexOfText with its default matching. If neither
    // finds the name, the category's first recipe, chosen by KategorieCombo3Change, stays shown.
    int p = RezeptCombo->indexOfText(name, Qt::CaseSensitive);
    if (p < 0)
        p = RezeptCombo->indexOfText(name);
    if (p >= 0) {
        RezeptCombo->selectSilently(p);
        RezeptComboChange();
    }
}

void RecipesPage::CopyBtnClick()
{
    DBMemo1->selectAll();
    // The whole text goes to the clipboard whatever was selected before; selectAll shows the user
    // what was copied.
    QGuiApplication::clipboard()->setText(DBMemo1->toPlainText());
    gui::dialogs().messageDlg(
        QStringLiteral("Der gesamte Text wurde jetzt in die Zwischenablage kopiert.\n\n"
                       "Wenn Sie Teile kopieren wollen, dann makieren Sie manuell und nutzen Sie die rechte "
                       "Maustaste oder die Tastatur zum Kopieren!"),
        gui::Dialogs::Type::Information, gui::Dialogs::Yes);
}

void RecipesPage::BearbeitenBtnClick()
{
    DBMemo1->setReadOnly(false);
    gui::dialogs().messageDlg(QStringLiteral("Der linksstehende Text wurde jetzt in den Bearbeiten-Modus gesetzt "
                                             "und kann geändert werden."),
                              gui::Dialogs::Type::Information, gui::Dialogs::Yes);
    DBMemo1->setFocus();
}

void RecipesPage::DeleteRezeptBtnClick()
{
    if (!m_tables.RezepteTable.hasRecord())
        return;
    if (gui::dialogs().messageDlg(QStringLiteral("Wollen Sie das aktuelle Rezept wirklich löschen?"),
                                  gui::Dialogs::Type::Confirmation, gui::Dialogs::Yes | gui::Dialogs::No)
        != gui::Dialogs::Yes)
        return;
    // What was typed into the recipe that goes needs no storing.
    if (m_shownRecord == m_tables.RezepteTable.recordId())
        m_textPending = false;
    // The category list is rebuilt afterwards, because the deleted recipe may have been the last
    // one of its category.
    store::deleteCurrentRecipe(m_tables);
    RezepteSheetShow();
}

void RecipesPage::TextEditorBtnClick()
{
    // Called before and after: it stores pending typing and puts the table on the chosen recipe,
    // so the exported text belongs to that recipe.
    RezeptComboChange();
    // The file holds a "REZEPT:" line, a "KATEGORIE:" line, one empty line, then the recipe text
    // line by line.
    QStringList lines = {QStringLiteral("REZEPT: ") + RezeptCombo->currentText(),
                         QStringLiteral("KATEGORIE: ") + KategorieCombo3->currentText(), QString()};
    const QString text = DBMemo1->toPlainText();
    if (!text.isEmpty())
        lines << text.split(u'\n');
    const QString path = QDir(programDir()).filePath(QStringLiteral("Rezept.rtf"));
    writeLines(path, lines);
    // Without a host editor callback the file is only written.
    if (m_host.openInReportEditor)
        m_host.openInReportEditor(path);
    RezeptComboChange();
}

void RecipesPage::BtnRezeptDruckClick()
{
    // Pending typing is stored first so the report reads the text as it is shown.
    storePendingText();
    // The food lines go to the report beside the fields of the recipe.
    QStringList ingredients;
    for (const store::RecipeIngredient &r : store::currentRecipeIngredients(m_tables))
        if (r.foodName)
            ingredients << *r.foodName + QStringLiteral(": ") + r.amount + QStringLiteral(" g");
    report::runReport(m_tables, QStringLiteral("Rezepte.frf"), window(),
                      {{QStringLiteral("Zutaten"), ingredients.join(u'\n')}});
}

void RecipesPage::SpeedButton4Click()
{
    // An own recipe: no intake lines and withLines false, so the info line counts 0 foods and no
    // lines are passed on.
    saveRecipe({}, false);
}

void RecipesPage::RezeptSaveBtnClick(const QStringList &intakeLines)
{
    if (intakeLines.isEmpty()) {
        gui::dialogs().messageDlg(QStringLiteral("Es wurden keine Nahrungsmittel ausgewählt.\n\n"
                                                 "Somit kann nichts gespeichert werden."),
                                  gui::Dialogs::Type::Information, gui::Dialogs::Ok);
        return;
    }
    saveRecipe(intakeLines, true);
}

void RecipesPage::saveRecipe(const QStringList &intakeLines, bool withLines)
{
    storePendingText();
    QList<store::RecipeLine> lines;
    if (withLines) {
        try {
            // On a ConversionError each amount is parsed again to name the first bad entry and
            // stop; if every amount parses, the error is rethrown as it is.
            lines = store::recipeLinesOfIntake(m_tables, intakeLines);
        } catch (const ConversionError &) {
            // Said before the user names the recipe: nothing could be stored.
            for (const QString &text : intakeLines) {
                const IntakeLine line = splitIntakeLine(text);
                double amount = 0;
                if (!tryParseFloat(line.amount, &amount)) {
                    gui::dialogs().messageDlg(QStringLiteral("Die Menge '") + line.amount
                                                  + QStringLiteral("' des Eintrags ") + line.name
                                                  + QStringLiteral(" ist keine gültige Zahl.\n\nÄndern Sie bitte "
                                                                   "die Menge, bevor Sie das Rezept speichern."),
                                              gui::Dialogs::Type::Warning, gui::Dialogs::Ok);
                    return;
                }
            }
            throw;
        }
    }
    const QString today = formatDate(Clock::today());
    // The suggested name is "Rezept vom " with today's date; cancelling the query saves nothing.
    const auto name = gui::dialogs().inputQuery(QStringLiteral("Eingabe"), QStringLiteral("Name des Rezeptes:"),
                                                QStringLiteral("Rezept vom ") + today);
    if (!name)
        return;
    // A name already in the library stops the save before the save dialog opens.
    if (store::recipeExists(m_tables, *name)) {
        gui::dialogs().messageDlg(recipeNameTakenText(), gui::Dialogs::Type::Warning, gui::Dialogs::Ok);
        return;
    }
    store::RecipeHeader header;
    header.name = *name;
    header.date = Clock::today();
    header.author = QStringLiteral("Hauptbenutzer");
    // An own recipe takes no food along, and says so.
    header.info = QStringLiteral("Anzahl der einbezogenen Nahrungsmittel: ")
                  + QString::number(withLines ? intakeLines.size() : 0);
    QStringList categories;
    // The dialog is offered every category currently in the category combo.
    for (int i = 0; i < KategorieCombo3->count(); ++i)
        categories << KategorieCombo3->itemText(i);
    // The dialog gets the header, the categories and the converted lines; storing the recipe is
    // left to it.
    TRezeptSaveForm dlg(m_tables, header, categories, lines, window());
    dlg.exec();
}

void RecipesPage::UebernehmenBtnClick()
{
    storePendingText();
    if (!m_tables.RezepteTable.hasRecord())
        return;
    // An empty list means the recipe has no foods from the food table, which is reported instead.
    const QStringList lines = store::currentRecipeIntakeLines(m_tables);
    if (lines.isEmpty()) {
        gui::dialogs().showMessage(QStringLiteral("Dieses Rezept enthält keine Nahrungsmittel aus der "
                                                  "Nahrungsmitteltabelle. Es gibt daher nichts, was in die "
                                                  "Tagesanalyse übernommen werden kann."));
        return;
    }
    // The question comes only when the host can report the analysis and it already holds foods;
    // any answer but Yes leaves it as it is.
    if (m_host.intakeLines && !m_host.intakeLines().isEmpty()
        && gui::dialogs().messageDlg(QStringLiteral("In der Tagesanalyse stehen schon Nahrungsmittel.\n\n"
                                                    "Sollen sie durch die Zutaten dieses Rezeptes ersetzt werden?"),
                                     gui::Dialogs::Type::Confirmation, gui::Dialogs::Yes | gui::Dialogs::No)
               != gui::Dialogs::Yes)
        return;
    // Without a host callback for the analysis, nothing is handed on.
    if (m_host.useInAnalysis)
        m_host.useInAnalysis(lines);
}

} // namespace torval::recipes
