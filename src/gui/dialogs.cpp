/*
 * Implements the widget-based Dialogs on Qt's message, input, file, font and print dialogs, and
 * holds the process-wide choice of which Dialogs object answers. Each WidgetDialogs method runs
 * its dialog modally with parentOr(m_parent) as parent, so a box without an explicit parent still
 * sits over the active modal or ordinary window. dialogs() lazily installs a static WidgetDialogs
 * without a parent when setDialogs has supplied none; after setDialogs(nullptr) the next call
 * returns that fallback again.
 */
#include "dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace torval::gui {

QString Dialogs::errorText(const QString &text)
{
    QString t = text;
    // A full stop is added only when absent: "Datei fehlt" becomes "Datei fehlt.", "Fertig."
    // stays, and an empty text becomes ".".
    if (!t.endsWith(u'.'))
        t += u'.';
    return t;
}

namespace {

// The active modal widget is tried before the active window so a box raised from inside a dialog
// stays above it; nullptr results when neither exists.
QWidget *parentOr(QWidget *p)
{
    if (p)
        return p;
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

} // namespace

void WidgetDialogs::showMessage(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, parentOr(m_parent));
    box.exec();
}

void WidgetDialogs::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, applicationTitle(), errorText(text), QMessageBox::Ok, parentOr(m_parent));
    box.exec();
}

Dialogs::Button WidgetDialogs::messageDlg(const QString &text, Type type, int buttons)
{
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type) {
    case Type::Warning:
        caption = QStringLiteral("Warnung");
        icon = QMessageBox::Warning;
        break;
    case Type::Error:
        caption = QStringLiteral("Fehler");
        icon = QMessageBox::Critical;
        break;
    case Type::Information:
        caption = QStringLiteral("Information");
        icon = QMessageBox::Information;
        break;
    case Type::Confirmation:
        caption = QStringLiteral("Bestätigung");
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parentOr(m_parent));
    // Buttons are kept in the order added (Yes, No, Ok, Cancel), so the first one requested
    // becomes the default: for Yes|No that is "Ja".
    QList<std::pair<QPushButton *, Button>> map;
    auto add = [&](Button b, const QString &label, QMessageBox::ButtonRole role) {
        if (buttons & b)
            map.append({box.addButton(label, role), b});
    };
    add(Yes, QStringLiteral("&Ja"), QMessageBox::YesRole);
    add(No, QStringLiteral("&Nein"), QMessageBox::NoRole);
    add(Ok, QStringLiteral("OK"), QMessageBox::AcceptRole);
    add(Cancel, QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    if (!map.isEmpty())
        box.setDefaultButton(map.first().first);
    box.exec();
    // The clicked button is matched against the created ones to get its flag back; without a match
    // the fallback prefers Cancel, then No, else Ok, so Yes|No closed by Esc yields No and buttons
    // 0 yields Ok.
    for (const auto &[button, b] : map)
        if (box.clickedButton() == button)
            return b;
    // Closed by the window's close box or Esc.
    return (buttons & Cancel) ? Cancel : (buttons & No) ? No : Ok;
}

std::optional<QString> WidgetDialogs::inputQuery(const QString &caption, const QString &prompt, const QString &value)
{
    QInputDialog dlg(parentOr(m_parent));
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    dlg.setTextValue(value);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Abbrechen"));
    // Cancel gives nullopt, so an accepted empty text stays distinguishable from cancelling.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QString WidgetDialogs::openFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parentOr(m_parent), caption, dir, filter);
}

QString WidgetDialogs::saveFileName(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getSaveFileName(parentOr(m_parent), caption, dir, filter);
}

Dialogs::OpenedDocument WidgetDialogs::openDocument(const QString &caption, const QString &dir, const QString &filter)
{
    QFileDialog dialog(parentOr(m_parent), caption, dir, filter);
    dialog.setObjectName(QStringLiteral("OpenDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The box for opening read-only lives in Qt's own dialog only.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The checkbox is a child of the dialog and goes into a new row spanning all columns of Qt's
    // grid layout; with a layout that is no grid it is placed in no layout.
    auto *readOnly = new QCheckBox(QStringLiteral("Schreib&geschützt öffnen"), &dialog);
    readOnly->setObjectName(QStringLiteral("ReadOnlyBox"));
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(readOnly, grid->rowCount(), 0, 1, grid->columnCount());
    // An empty OpenedDocument (empty fileName, readOnly false) stands for cancelling.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return {dialog.selectedFiles().constFirst(), readOnly->isChecked()};
}

QString WidgetDialogs::saveDocumentName(const QString &caption, const QString &dir, const QString &filter,
                                        const QString &defaultSuffix)
{
    QFileDialog dialog(parentOr(m_parent), caption, dir, filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The base versions report cancel, so a Dialogs that does not override them never changes the font
// or the printer.
bool Dialogs::chooseFont(QFont &)
{
    return false;
}

bool Dialogs::setUpPrinter(QPrinter &)
{
    return false;
}

bool WidgetDialogs::chooseFont(QFont &font)
{
    bool ok = false;
    // font is overwritten only when the user accepts; on cancel it keeps its value.
    const QFont chosen = QFontDialog::getFont(&ok, font, parentOr(m_parent));
    if (ok)
        font = chosen;
    return ok;
}

bool WidgetDialogs::setUpPrinter(QPrinter &printer)
{
    QPrintDialog dialog(&printer, parentOr(m_parent));
    dialog.setOption(QAbstractPrintDialog::PrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies);
    return dialog.exec() == QDialog::Accepted;
}

// Every even-indexed part is kept as a description and the patterns between are dropped, so "A
// (*.a)|*.a" gives "A (*.a)"; with an odd count the last part is kept as a description too.
QString fileFilter(const QString &pairs)
{
    const QStringList parts = pairs.split(u'|');
    QStringList descriptions;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        descriptions << parts.at(i);
    return descriptions.join(QStringLiteral(";;"));
}

namespace {
// A function-local static pointer shared by dialogs() and setDialogs; it starts null.
Dialogs *&current()
{
    static Dialogs *d = nullptr;
    return d;
}
} // namespace

Dialogs &dialogs()
{
    if (!current()) {
        // The fallback lives until the program ends and has no parent, so its boxes find theirs
        // through parentOr.
        static WidgetDialogs fallback;
        current() = &fallback;
    }
    return *current();
}

void setDialogs(Dialogs *d)
{
    // Only the pointer is stored: the caller keeps ownership of d and must keep it alive while
    // installed.
    current() = d;
}

} // namespace torval::gui
