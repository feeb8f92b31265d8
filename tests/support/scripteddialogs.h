#pragma once

#include "gui/dialogs.h"

#include <QFileInfo>
#include <QFont>
#include <QList>
#include <QPrinter>
#include <QQueue>
#include <QStringList>

namespace torval::test {

// Answers every box by script and records what was shown.
class ScriptedDialogs final : public gui::Dialogs
{
public:
    struct Shown
    {
        QString kind; // "message", "error", "dlg", "input", "open", "save"
        QString text;
        Type type = Type::Information;
        int buttons = 0;
    };

    QList<Shown> shown;
    QQueue<Button> buttonAnswers;          // for messageDlg; default: first offered of Yes, Ok
    QQueue<std::optional<QString>> inputs; // for inputQuery; default: cancelled
    QQueue<QString> fileNames;             // for file dialogs; default: cancelled
    QQueue<bool> readOnlyAnswers;          // the open dialog's read-only box; default: not ticked
    std::optional<QFont> font;             // the font dialog's choice; none: cancelled
    int printCopies = 0;                   // copies asked in the print dialog; 0: cancelled
    QString printFile;                     // scripted printing goes to this PDF file
    // Caption and proposed value of every input box, in order.
    QList<std::pair<QString, QString>> inputBoxes;

    void showMessage(const QString &text) override { shown.append({QStringLiteral("message"), text}); }
    void showError(const QString &text) override { shown.append({QStringLiteral("error"), errorText(text)}); }
    Button messageDlg(const QString &text, Type type, int buttons) override
    {
        shown.append({QStringLiteral("dlg"), text, type, buttons});
        if (!buttonAnswers.isEmpty())
            return buttonAnswers.dequeue();
        return (buttons & Yes) ? Yes : Ok;
    }
    std::optional<QString> inputQuery(const QString &caption, const QString &prompt, const QString &value) override
    {
        shown.append({QStringLiteral("input"), prompt});
        inputBoxes.append({caption, value});
        return inputs.isEmpty() ? std::nullopt : inputs.dequeue();
    }
    QString openFileName(const QString &caption, const QString &, const QString &) override
    {
        shown.append({QStringLiteral("open"), caption});
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    QString saveFileName(const QString &caption, const QString &, const QString &) override
    {
        shown.append({QStringLiteral("save"), caption});
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }

    OpenedDocument openDocument(const QString &caption, const QString &dir, const QString &filter) override
    {
        const QString name = openFileName(caption, dir, filter);
        return {name, !readOnlyAnswers.isEmpty() && readOnlyAnswers.dequeue()};
    }
    QString saveDocumentName(const QString &caption, const QString &dir, const QString &filter,
                             const QString &defaultSuffix) override
    {
        QString name = saveFileName(caption, dir, filter);
        if (!name.isEmpty() && QFileInfo(name).suffix().isEmpty())
            name += u'.' + defaultSuffix;
        return name;
    }
    bool chooseFont(QFont &f) override
    {
        shown.append({QStringLiteral("font"), f.family()});
        if (!font)
            return false;
        f = *font;
        return true;
    }
    bool setUpPrinter(QPrinter &printer) override
    {
        shown.append({QStringLiteral("print"), printer.docName()});
        if (printCopies <= 0)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        printer.setCopyCount(printCopies);
        return true;
    }

    QStringList texts(const QString &kind) const
    {
        QStringList out;
        for (const Shown &s : shown)
            if (s.kind == kind)
                out << s.text;
        return out;
    }
};

} // namespace torval::test
