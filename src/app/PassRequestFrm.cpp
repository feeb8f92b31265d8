/*
 * Lets the user pick the current user from the user table and, on OK, makes that record current
 * and has the main window load its settings. The constructor builds the dialog and fills the name
 * chooser, preselecting the record that is current at that moment. OK locates the chosen entry and
 * compares its stored "Passwort" field with the edit's text. Only on a match does it load the
 * settings, set m_chosen and accept. The management button opens TUser2Form and refills the
 * chooser afterwards. The caller reads chosen() and managementOpened() after exec() returns.
 */
#include "PassRequestFrm.h"
#include "User2Frm.h"
#include "ZudorMainFrm.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/help.h"
#include "gui/widgets.h"
#include "store/tables.h"
#include "store/users.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace torval::app {

TPassRequestForm::TPassRequestForm(TZudorMainForm &main, QWidget *parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("PassRequestForm"));
    setWindowTitle(QStringLiteral("Benutzerauswahl"));

    NameCombo = new QComboBox(this);
    NameCombo->setObjectName(QStringLiteral("NameCombo"));
    NameCombo->setEditable(false);
    NameCombo->setMinimumWidth(240);
    NameLabel = new QLabel(QStringLiteral("&Benutzername:"), this);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->setBuddy(NameCombo);
    PassEdit = new QLineEdit(this);
    PassEdit->setObjectName(QStringLiteral("PassEdit"));
    PassEdit->setEchoMode(QLineEdit::Password);
    PassLabel = new QLabel(QStringLiteral("Paßwort:"), this);
    PassLabel->setObjectName(QStringLiteral("PassLabel"));
    PassLabel->setBuddy(PassEdit);
    // Passwords are not asked for: the password given is always empty.
    PassEdit->hide();
    PassLabel->hide();

    SpeedButton1 =
        gui::namedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Benutzerverwaltung ..."), QString(), this);
    OKBtn = gui::namedButton(QStringLiteral("OKBtn"), QStringLiteral("OK"), QString(), this);
    OKBtn->setDefault(true);
    BtnHelp = gui::helpButton(QStringLiteral("BtnHelp"), 3, this);

    auto *grid = new QGridLayout;
    grid->addWidget(NameLabel, 0, 0);
    grid->addWidget(NameCombo, 0, 1);
    grid->addWidget(PassLabel, 1, 0);
    grid->addWidget(PassEdit, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(BtnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, BtnHelp, &QPushButton::click);
    gui::onClick(OKBtn, this, &TPassRequestForm::OKBtnClick);
    gui::onClick(SpeedButton1, this, &TPassRequestForm::SpeedButton1Click);

    // The chooser is filled once at construction; SpeedButton1Click fills it again after the user
    // management.
    gui::guarded([this] { fillNames(); });
}

void TPassRequestForm::fillNames()
{
    // Cleared first, so a refill never doubles entries and a closed or missing table leaves the
    // chooser empty.
    NameCombo->clear();
    store::Tables *t = m_main.tables();
    if (!t || !t->UserTable.isOpen())
        return;
    store::Table &users = t->UserTable;
    // With no current record this stays empty, so the chooser falls back to the first entry below.
    const QString current = users.hasRecord() ? store::userEntry(users) : QString();
    const QStringList entries = store::userEntries(users);
    NameCombo->addItems(entries);
    // indexOf gives -1 when the current entry is not listed, and std::max turns that into 0. For
    // example, with entries A, B, C and current B the index is 1; with current empty it is 0.
    if (!entries.isEmpty())
        NameCombo->setCurrentIndex(std::max(0, int(entries.indexOf(current))));
}

void TPassRequestForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the chooser on every show, because the password edit is hidden.
    NameCombo->setFocus();
}

void TPassRequestForm::keyPressEvent(QKeyEvent *event)
{
    // Esc presses OK as Enter does; only the close box leaves without a choice.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        OKBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPassRequestForm::OKBtnClick()
{
    store::Tables *t = m_main.tables();
    // With no entries, OK does nothing and the dialog stays open; Esc ends here too, because it
    // clicks OK.
    if (!t || NameCombo->count() == 0)
        return;
    store::Table &users = t->UserTable;
    if (!store::locateUserEntry(users, NameCombo->currentText()))
        return;
    // The stored value must equal the edit's text exactly; on a mismatch a warning shows and the
    // dialog stays open.
    if (users.asString(QStringLiteral("Passwort")) != PassEdit->text()) {
        gui::dialogs().messageDlg(QStringLiteral("Benutzername und/bzw. Passwort sind ungültig."),
                                  gui::Dialogs::Type::Warning, gui::Dialogs::Ok);
        PassEdit->selectAll();
        return;
    }
    // The settings are loaded while the located record is current, and before accept, so the main
    // window reads the chosen user's record.
    m_main.LoadUserSettings();
    m_chosen = true;
    accept();
}

void TPassRequestForm::SpeedButton1Click()
{
    store::Tables *t = m_main.tables();
    if (!t)
        return;
    if (NameCombo->count() > 0)
        store::locateUserEntry(t->UserTable, NameCombo->currentText());
    // Tells the caller that records may have changed, even if the user closes this dialog without
    // choosing.
    m_managementOpened = true;
    {
        // The scope destroys the management dialog before the chooser is refilled.
        TUser2Form dlg(m_main, this);
        dlg.exec();
    }
    // Users may have been added, renamed or removed; the refill preselects whichever record the
    // management left current.
    fillNames();
}

} // namespace torval::app
