/*
 * Builds the dialog that completes a recipe header and stores it with its food lines. The
 * constructor fills the fields from the given header and category list, keeps the lines and the
 * name asked for, and wires Speichern to SaveBtnClick and Abbrechen to reject. SaveBtnClick reads
 * every field back into a fresh header, refuses a changed name that another recipe already has,
 * parses the date and hands header and kept lines to store::saveRecipe. Only a successful store
 * closes the dialog with accept; the two text functions give the messages shown otherwise.
 */
#include "RezeptSaveFrm.h"
#include "core/error.h"
#include "core/numfmt.h"
#include "gui/dialogs.h"
#include "gui/widgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torval::recipes {

QString recipeSaveFailedText()
{
    // Shown for any Error caught in SaveBtnClick, whether it came from parseDate or from
    // store::saveRecipe, even though the second sentence speaks only of the date.
    return QStringLiteral("Ein Fehler beim Speichern ist aufgetreten.\n\n"
                          "Eventuell ist das Datumsformat falsch eingetragen wurden?");
}

QString recipeNameTakenText()
{
    return QStringLiteral("Ein Rezept mit dieser Bezeichnung existiert schon.\n\n"
                          "Bitte geben Sie einen anderen Namen ein!");
}

// m_lines is kept as given and stored unchanged on save; m_askedName lets a name left as it was,
// or changed only in letter case, pass without the existence check.
TRezeptSaveForm::TRezeptSaveForm(store::Tables &tables, const store::RecipeHeader &header,
                                 const QStringList &categories, const QList<store::RecipeLine> &lines, QWidget *parent)
    : QDialog(parent), m_tables(tables), m_lines(lines), m_askedName(header.name)
{
    setObjectName(QStringLiteral("RezeptSaveForm"));
    setWindowTitle(QStringLiteral("Als Rezept speichern"));

    // Each line edit gets its object name, a length limit and its starting text; every field here
    // is limited to 60 characters except the date, which gets 10.
    auto edit = [this](const QString &name, int maxLength, const QString &text) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(maxLength);
        e->setText(text);
        e->setCursorPosition(0); // a text longer than its field shows its beginning
        return e;
    };
    BezeichngEdit = edit(QStringLiteral("BezeichngEdit"), 60, header.name);
    // An invalid header date leaves the field empty, and an empty field leaves the stored header's
    // date as default-constructed.
    DatumEdit = edit(QStringLiteral("DatumEdit"), 10, header.date.isValid() ? formatDate(header.date) : QString());
    AutorEdit = edit(QStringLiteral("AutorEdit"), 60, header.author);
    InfoEdit = edit(QStringLiteral("InfoEdit"), 60, header.info);
    DBComboBox1 = new QComboBox(this);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setEditable(true);
    // The user may type a category that is not in the list; currentText then returns it, but the
    // list itself does not grow.
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox1->addItems(categories);
    DBComboBox1->setEditText(header.category);
    // lineEdit only exists because the box was made editable above, so this must come after
    // setEditable.
    DBComboBox1->lineEdit()->setMaxLength(60);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setPlainText(header.text);
    // Tab leaves the text instead of inserting a tab character, so the tab chain below reaches the
    // buttons.
    DBMemo1->setTabChangesFocus(true);

    SaveBtn = gui::namedButton(QStringLiteral("SaveBtn"), QStringLiteral("&Speichern"), QString(), this);
    // As the default button, Speichern is pressed by Enter in any of the line edits.
    SaveBtn->setDefault(true);
    CancelBtn = gui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Abbrechen"), QString(), this);
    gui::onClick(SaveBtn, this, &TRezeptSaveForm::SaveBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    auto row = [&](const QString &caption, QWidget *field) {
        form->addRow(gui::buddyLabel(caption, field, this), field);
    };
    row(QStringLiteral("&Bezeichnung:"), BezeichngEdit);
    row(QStringLiteral("&Kategorie:"), DBComboBox1);
    row(QStringLiteral("&Datum:"), DatumEdit);
    row(QStringLiteral("&Autor:"), AutorEdit);
    row(QStringLiteral("&Info:"), InfoEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gui::buddyLabel(QStringLiteral("&Rezeptbeschreibung:"), DBMemo1, this));
    layout->addWidget(DBMemo1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    // The tab order follows the rows as laid out, then the text, then the buttons.
    gui::setTabChain({BezeichngEdit, DBComboBox1, DatumEdit, AutorEdit, InfoEdit, DBMemo1, SaveBtn, CancelBtn});
    gui::fixDialogSize(this, {480, 420});
}

void TRezeptSaveForm::SaveBtnClick()
{
    store::RecipeHeader h;
    h.name = BezeichngEdit->text();
    h.category = DBComboBox1->currentText();
    h.author = AutorEdit->text();
    h.info = InfoEdit->text();
    h.text = DBMemo1->toPlainText();
    // A name changed in the dialog is checked as the one asked for: a second
    // recipe of a name could never be chosen.
    if (h.name.compare(m_askedName, Qt::CaseInsensitive) != 0 && store::recipeExists(m_tables, h.name)) {
        // The dialog stays open, with the focus back on the name so it can be changed at once.
        gui::dialogs().messageDlg(recipeNameTakenText(), gui::Dialogs::Type::Warning, gui::Dialogs::Ok);
        BezeichngEdit->setFocus();
        return;
    }
    // Nothing is stored unless all of it can be; the dialog keeps what was
    // typed so that the user can put it right.
    try {
        // Only a non-empty date is parsed; a date that cannot be parsed throws Error and nothing
        // is stored.
        if (!DatumEdit->text().trimmed().isEmpty())
            h.date = parseDate(DatumEdit->text().trimmed());
        store::saveRecipe(m_tables, h, m_lines);
    } catch (const Error &) {
        gui::dialogs().showMessage(recipeSaveFailedText());
        return;
    }
    // Reached only after store::saveRecipe returned without throwing.
    accept();
}

} // namespace torval::recipes
