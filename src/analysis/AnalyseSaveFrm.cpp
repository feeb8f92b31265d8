/*
 * Asks for a name, date, author and info for the day's intake lines and stores them as a saved
 * analysis. The constructor fills the fields with defaults built from today's date and the number
 * of lines, then lays out the form. SaveBtnClick checks the date, then the name, then whether a
 * record with that name exists; only when all pass does it hand the fields and lines to
 * store::saveAnalysis and close with accept. Abbrechen rejects without writing anything.
 */
#include "AnalyseSaveFrm.h"
#include "core/clock.h"
#include "core/error.h"
#include "core/numfmt.h"
#include "gui/dialogs.h"
#include "gui/widgets.h"
#include "store/analyses.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torval::analysis {

TAnalyseSaveForm::TAnalyseSaveForm(store::Tables &tables, const QStringList &lines, QWidget *parent)
    : QDialog(parent), m_tables(tables), m_lines(lines)
{
    setObjectName(QStringLiteral("AnalyseSaveForm"));
    setWindowTitle(QStringLiteral("Analyse speichern"));

    // Builds one named line edit; a length of zero or less leaves Qt's default maximum in place.
    auto edit = [this](const QString &name, int maxLength) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    BezeichngEdit = edit(QStringLiteral("BezeichngEdit"), 60);
    DatumEdit = edit(QStringLiteral("DatumEdit"), 10);
    AutorEdit = edit(QStringLiteral("AutorEdit"), 60);
    InfoEdit = edit(QStringLiteral("InfoEdit"), 60);
    // The default name contains today's date, so two saves on one day without editing the name
    // reach the duplicate question in SaveBtnClick.
    const QString today = formatDate(Clock::today());
    BezeichngEdit->setText(QStringLiteral("Analyse vom ") + today);
    DatumEdit->setText(today);
    AutorEdit->setText(QStringLiteral("Hauptbenutzer"));
    InfoEdit->setText(QStringLiteral("Anzahl der einbezogenen Nahrungsmittel: ") + QString::number(lines.size()));
    for (QLineEdit *e : {BezeichngEdit, DatumEdit, AutorEdit, InfoEdit})
        e->setCursorPosition(0); // a text longer than its field shows its beginning

    SaveBtn = gui::namedButton(QStringLiteral("SaveBtn"), QStringLiteral("&Speichern"), QString(), this);
    SaveBtn->setDefault(true);
    CancelBtn = gui::namedButton(QStringLiteral("CancelBtn"), QStringLiteral("Abbrechen"), QString(), this);
    gui::onClick(SaveBtn, this, &TAnalyseSaveForm::SaveBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *form = new QFormLayout;
    auto row = [&](const QString &caption, QLineEdit *field) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    row(QStringLiteral("&Bezeichnung:"), BezeichngEdit);
    row(QStringLiteral("&Datum:"), DatumEdit);
    row(QStringLiteral("&Autor:"), AutorEdit);
    row(QStringLiteral("&Info:"), InfoEdit);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    gui::fixDialogSize(this, {440, 0});
}

void TAnalyseSaveForm::SaveBtnClick()
{
    QDate date;
    try {
        // A date that parseDate rejects with an Error becomes a message, and focus goes back to
        // the date field, so nothing is saved.
        date = parseDate(DatumEdit->text());
    } catch (const Error &) {
        gui::dialogs().showMessage(QStringLiteral("Das Datum ist ungültig."));
        DatumEdit->setFocus();
        return;
    }
    const QString name = BezeichngEdit->text();
    // A name of only spaces counts as empty, but an accepted name is stored as typed, spaces
    // included.
    if (name.trimmed().isEmpty()) {
        gui::dialogs().showMessage(QStringLiteral("Es wurde keine Bezeichnung eingetragen."));
        BezeichngEdit->setFocus();
        return;
    }
    const bool exists = store::analysisExists(m_tables, name);
    // The question is asked only when the name exists; any answer but Yes keeps the dialog open
    // for a new name, while Yes goes on to overwrite.
    if (exists
        && gui::dialogs().messageDlg(QStringLiteral("Ein Datensatz mit einer solchen Bezeichnung existiert bereits.\n\n"
                                                    "Wollen Sie diesen überschreiben?"),
                                     gui::Dialogs::Type::Confirmation, gui::Dialogs::Yes | gui::Dialogs::No)
               != gui::Dialogs::Yes) {
        gui::dialogs().showMessage(QStringLiteral("Ändern Sie bitte die Bezeichnung!"));
        BezeichngEdit->setFocus();
        return;
    }
    // The exists flag from the check above is passed along with the four fields and the lines
    // given to the constructor.
    store::saveAnalysis(m_tables, {name, date, AutorEdit->text(), InfoEdit->text()}, m_lines, exists);
    accept();
}

} // namespace torval::analysis
