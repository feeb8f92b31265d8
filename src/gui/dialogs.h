#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QFont;
class QPrinter;
class QWidget;

namespace torval::gui {

// Every message box, question, input box and file dialog of the program goes
// through this interface, so tests can answer them by script.
class Dialogs
{
public:
    enum class Type { Warning, Error, Information, Confirmation };
    enum Button { Yes = 0x1, No = 0x2, Ok = 0x4, Cancel = 0x8 };

    virtual ~Dialogs() = default;

    // Plain message: application title, one "OK".
    virtual void showMessage(const QString &text) = 0;
    // The standard error box: text (full stop added), application title,
    // error icon, "OK".
    virtual void showError(const QString &text) = 0;
    // Typed box with the caption of its type and the given buttons
    // (a combination of Button); returns the button pressed.
    virtual Button messageDlg(const QString &text, Type type, int buttons) = 0;
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value) = 0;
    // File dialogs; empty when cancelled.
    virtual QString openFileName(const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(const QString &caption, const QString &dir, const QString &filter) = 0;

    // The editor's open dialog with its box for opening a file read-only.
    struct OpenedDocument
    {
        QString fileName; // empty when cancelled
        bool readOnly = false;
    };
    virtual OpenedDocument openDocument(const QString &caption, const QString &dir, const QString &filter)
    {
        return {openFileName(caption, dir, filter), false};
    }
    // A save dialog that appends defaultSuffix to a name without one and
    // leaves the question about an existing file to the caller.
    virtual QString saveDocumentName(const QString &caption, const QString &dir, const QString &filter,
                                     const QString &defaultSuffix)
    {
        Q_UNUSED(defaultSuffix)
        return saveFileName(caption, dir, filter);
    }
    // The font dialog preset with initial; false when cancelled.
    virtual bool chooseFont(QFont &font);
    // The print dialog for printer (printer, copies …); false when cancelled.
    virtual bool setUpPrinter(QPrinter &printer);

    // The text shown in the standard error box for an error text.
    static QString errorText(const QString &text);
    static QString applicationTitle() { return QStringLiteral("TORVAL Ernährungsberater"); }
};

// The real boxes.
class WidgetDialogs final : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void showMessage(const QString &text) override;
    void showError(const QString &text) override;
    Button messageDlg(const QString &text, Type type, int buttons) override;
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value) override;
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override;
    OpenedDocument openDocument(const QString &caption, const QString &dir, const QString &filter) override;
    QString saveDocumentName(const QString &caption, const QString &dir, const QString &filter,
                             const QString &defaultSuffix) override;
    bool chooseFont(QFont &font) override;
    bool setUpPrinter(QPrinter &printer) override;

private:
    QWidget *m_parent;
};

// A file dialog filter from pairs of description and pattern separated by
// "|" ("Texte (*.TXT)|*.TXT|Alle (*.*)|*.*"): the descriptions, which name
// their patterns, joined by ";;".
QString fileFilter(const QString &pairs);

// The dialogs in use by the running program.
Dialogs &dialogs();
void setDialogs(Dialogs *d);

} // namespace torval::gui
