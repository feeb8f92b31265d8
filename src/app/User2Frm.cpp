/*
 * Edits the records of the user table. One line edit per kFields entry is bound by field name to
 * the current record, and navigator buttons move, insert, delete and cancel. Typing in an edit
 * puts the table into edit mode and writes the text at once. showRecord() refills the edits
 * whenever the table reports a record change or a navigator step has run. updateNavigator()
 * enables the controls from the table's state. Fertig, Esc and the close box all go through
 * storePending(), which posts the record and keeps the dialog open when that fails. m_users is
 * null when the main window has no tables; every edit then shows empty and read-only.
 */
#include "User2Frm.h"
#include "ZudorMainFrm.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/help.h"
#include "gui/widgets.h"
#include "store/tables.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace torval::app {

namespace {

// Ties a table field to its label caption, where & marks the mnemonic, and to the edit's maximum
// length.
struct FieldSpec
{
    const char16_t *field;
    const char16_t *caption;
    int width;
};

// The order here is the order of `fields`, so fields.at(i) and fieldName(i) refer to the same
// column.
const FieldSpec kFields[] = {
    {u"Name", u"&Name", 40},       {u"Vorname", u"&Vorname", 40}, {u"Strasse", u"S&trasse", 60},
    {u"PLZ", u"&PLZ", 5},          {u"Wohnort", u"&Wohnort", 60}, {u"Email", u"&Email", 80},
    {u"Telefon", u"Te&lefon", 30}, {u"Fax", u"&Fax", 30},         {u"Gewicht", u"&Gewicht (kg)", 3},
};
// The index of the "Gewicht" entry in kFields; only that field goes to the second group box.
const int kGewicht = 8;

QString fieldName(int i)
{
    return QString::fromUtf16(kFields[i].field);
}

} // namespace

TUser2Form::TUser2Form(TZudorMainForm &main, QWidget *parent)
    : QDialog(parent), m_main(main), m_users(main.tables() ? &main.tables()->UserTable : nullptr)
{
    setObjectName(QStringLiteral("User2Form"));
    setWindowTitle(QStringLiteral("Benutzer"));

    auto *personal = new QGroupBox(QStringLiteral("Benutzerdaten:"), this);
    personal->setObjectName(QStringLiteral("GroupBox1"));
    auto *more = new QGroupBox(QStringLiteral("Weitere Daten:"), this);
    more->setObjectName(QStringLiteral("GroupBox2"));
    auto *pl = new QGridLayout(personal);
    auto *ml = new QGridLayout(more);
    // Every field but Gewicht takes the row of its index in the first group, so row 8 there stays
    // unused.
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        QWidget *box = i == kGewicht ? more : personal;
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("DBEdit") + fieldName(i));
        edit->setMaxLength(kFields[i].width);
        auto *label = new QLabel(QString::fromUtf16(kFields[i].caption), box);
        label->setBuddy(edit);
        if (i == kGewicht) {
            // Up to three digits only, matching the field's length of 3; an empty text is
            // accepted.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}")), edit));
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
            ml->addWidget(label, 0, 0);
            ml->addWidget(edit, 0, 1);
        } else {
            pl->addWidget(label, i, 0);
            pl->addWidget(edit, i, 1);
        }
        fields << edit;
        // textEdited fires only for the user's typing, not for setText() in showRecord(), so
        // refreshing an edit never writes back to the table.
        connect(edit, &QLineEdit::textEdited, this,
                [this, i](const QString &text) { gui::guarded([&] { fieldEdited(i, text); }); });
    }
    // Index 3 is "PLZ", which gets a narrow fixed width like Gewicht's.
    fields.at(3)->setFixedWidth(fields.at(3)->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    pl->setColumnMinimumWidth(1, 280);
    PersDatenBtn = gui::namedButton(QStringLiteral("PersDatenBtn"), QStringLiteral("Persönliche Daten (Bedarf) ..."),
                                    QString(), more);
    ml->addWidget(PersDatenBtn, 0, 2);
    ml->setColumnStretch(3, 1);

    auto *nav = new QWidget(this);
    nav->setObjectName(QStringLiteral("DBNavigator1"));
    auto *nl = new QHBoxLayout(nav);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(2);
    auto navButton = [&](const QString &name, const QString &glyph, const QString &tip) {
        auto *b = new QToolButton(nav);
        b->setObjectName(name);
        b->setText(glyph);
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setMinimumSize(30, 26);
        nl->addWidget(b);
        return b;
    };
    NavFirst = navButton(QStringLiteral("NavFirst"), QStringLiteral("|◀"), QStringLiteral("Erster Datensatz"));
    NavPrior = navButton(QStringLiteral("NavPrior"), QStringLiteral("◀"), QStringLiteral("Vorheriger Datensatz"));
    NavNext = navButton(QStringLiteral("NavNext"), QStringLiteral("▶"), QStringLiteral("Nächster Datensatz"));
    NavLast = navButton(QStringLiteral("NavLast"), QStringLiteral("▶|"), QStringLiteral("Letzter Datensatz"));
    NavInsert = navButton(QStringLiteral("NavInsert"), QStringLiteral("+"), QStringLiteral("Datensatz einfügen"));
    NavDelete = navButton(QStringLiteral("NavDelete"), QStringLiteral("−"), QStringLiteral("Datensatz löschen"));
    NavCancel = navButton(QStringLiteral("NavCancel"), QStringLiteral("✕"), QStringLiteral("Bearbeitung abbrechen"));

    FertigBtn = gui::namedButton(QStringLiteral("FertigBtn"), QStringLiteral("Fertig"), QString(), this);
    FertigBtn->setDefault(true);
    BtnHelp = gui::helpButton(QStringLiteral("BtnHelp"), 3, this);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(nav);
    bottom->addStretch();
    bottom->addWidget(FertigBtn);
    bottom->addWidget(BtnHelp);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(personal);
    layout->addWidget(more);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, BtnHelp, &QPushButton::click);
    // close() runs closeEvent(), which stores the record; m_closing then keeps done() from storing
    // a second time.
    connect(FertigBtn, &QPushButton::clicked, this, &QDialog::close);
    gui::onClick(PersDatenBtn, this, &TUser2Form::PersDatenBtnClick);
    // Each navigator step goes through navigate(), which refreshes the edits even when the step
    // fails.
    connect(NavFirst, &QToolButton::clicked, this, [this] { navigate([](store::Table &t) { t.first(); }); });
    connect(NavPrior, &QToolButton::clicked, this, [this] { navigate([](store::Table &t) { t.prior(); }); });
    connect(NavNext, &QToolButton::clicked, this, [this] { navigate([](store::Table &t) { t.next(); }); });
    connect(NavLast, &QToolButton::clicked, this, [this] { navigate([](store::Table &t) { t.last(); }); });
    connect(NavInsert, &QToolButton::clicked, this, [this] { navigate([](store::Table &t) { t.append(); }); });
    connect(NavCancel, &QToolButton::clicked, this, [this] { navigate([](store::Table &t) { t.cancel(); }); });
    connect(NavDelete, &QToolButton::clicked, this, [this] {
        navigate([](store::Table &t) {
            // The record is removed only on Ok; Cancel leaves it in place.
            if (gui::dialogs().messageDlg(QStringLiteral("Datensatz löschen?"), gui::Dialogs::Type::Confirmation,
                                          gui::Dialogs::Ok | gui::Dialogs::Cancel)
                == gui::Dialogs::Ok)
                t.remove();
        });
    });
    if (m_users)
        connect(m_users, &store::Table::recordChanged, this, [this] { showRecord(); });
    showRecord();
}

void TUser2Form::showRecord()
{
    for (int i = 0; i < fields.size(); ++i) {
        // With no open table every edit is cleared.
        const QString text = m_users && m_users->isOpen() ? m_users->asString(fieldName(i)) : QString();
        // Only an edit whose text differs is set, so the edit the user is typing in keeps its
        // cursor.
        if (fields.at(i)->text() != text)
            fields.at(i)->setText(text);
    }
    updateNavigator();
}

void TUser2Form::updateNavigator()
{
    const bool open = m_users && m_users->isOpen();
    // Any state other than Browse counts as editing, which is what enables NavCancel.
    const bool editing = open && m_users->state() != store::Table::State::Browse;
    // Moving and deleting need a record, or an insert or edit in progress.
    const bool any = open && (m_users->hasRecord() || editing);
    for (QToolButton *b : {NavFirst, NavPrior, NavNext, NavLast})
        b->setEnabled(any);
    NavInsert->setEnabled(open);
    NavDelete->setEnabled(any);
    NavCancel->setEnabled(editing);
    for (QLineEdit *e : std::as_const(fields))
        e->setReadOnly(!open);
    PersDatenBtn->setEnabled(open);
}

void TUser2Form::fieldEdited(int index, const QString &text)
{
    if (!m_users)
        return;
    // The first keystroke switches the record from Browse to edit mode; later keystrokes write in
    // that mode.
    if (m_users->state() == store::Table::State::Browse)
        m_users->edit();
    m_users->setString(fieldName(index), text);
    updateNavigator();
}

void TUser2Form::navigate(const std::function<void(store::Table &)> &step)
{
    // gui::guarded keeps a failing step from skipping the refresh below.
    gui::guarded([&] {
        if (m_users)
            step(*m_users);
    });
    showRecord();
}

void TUser2Form::PersDatenBtnClick()
{
    // The main window's group dialog works on the same table, so the edits are refreshed
    // afterwards.
    m_main.PersDatenBtnClick();
    showRecord();
}

bool TUser2Form::storePending()
{
    // ok is false when post() failed; the edits are refreshed either way.
    const bool ok = gui::guarded([this] {
        if (m_users && m_users->isOpen())
            m_users->post();
    });
    showRecord();
    return ok;
}

void TUser2Form::closeEvent(QCloseEvent *event)
{
    if (!storePending()) {
        event->ignore();
        return;
    }
    // Marks that the record was already stored, for the done() call that the base close handling
    // leads to.
    m_closing = true;
    QDialog::closeEvent(event);
}

void TUser2Form::done(int result)
{
    // Esc and the close box end here too: store first, and stay open when
    // the record cannot be stored.
    if (!m_closing && !storePending())
        return;
    // Reset so that the next close stores again.
    m_closing = false;
    QDialog::done(result);
}

} // namespace torval::app
