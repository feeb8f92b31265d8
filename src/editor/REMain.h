#pragma once

#include <QMainWindow>
#include <QPointer>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace torval {
class TemplateTables;
}

namespace torval::editor {

class TFindDialog;
class TRuler;

// What the editor needs of the program around it.
class EditorHost
{
public:
    virtual ~EditorHost() = default;
    // The folder of the program's own files: the dialogs start there and a
    // template's result "unbenannt.rtf" is written there.
    virtual QString programDir() const = 0;
    // The tables a form template reads; nullptr when there are none.
    virtual TemplateTables *templateTables() = 0;
};

// The report editor window: a small word processor for the texts the
// program hands over (the day's evaluation, a recipe text), for the user's
// own rich-text and plain-text files, and for form templates (".FVL") that
// it fills from the program's tables. Created hidden at start; closing it
// empties and minimizes it.
class TRichMainForm final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRichMainForm)

public:
    explicit TRichMainForm(EditorHost *host = nullptr, QWidget *parent = nullptr);
    ~TRichMainForm() override;

    // Shows the file as the editor's document, replacing the previous one
    // without asking: whole text at 12 points, caret at the start, window
    // shown, restored if minimized and brought to the front.
    void OpenInReportEditor(const QString &path);

    // Reads the file (rich text if it is RTF, otherwise plain text) and makes
    // it the document. Throws Error when the file cannot be read.
    void LoadDocument(const QString &path);
    void AssignDocumentName(const QString &name);
    QString documentName() const { return m_documentName; }

    // Runs a form template file and shows the result "unbenannt.rtf".
    void RunFormTemplate(const QString &file);

    // The file named on the command line: loaded once, when the window is
    // first shown, without asking about changes (there are none yet). The
    // program shows the window at start-up when it names a file, so that
    // the file is seen at once; were the window first shown by a hand-over,
    // the handed file would replace it straight away.
    void setStartDocument(const QString &path) { m_startDocument = path; }
    // Ending the program: the window goes without asking about changes.
    void discardAndClose();

    // The editor's document as rich text.
    void saveDocumentTo(const QString &path);

    QTextEdit *Editor;
    TRuler *Ruler;
    QWidget *CoolBar1;
    QToolBar *ToolBar;
    QToolBar *ToolBar1;
    QLabel *StatusPanel1;
    QLabel *StatusPanel2;
    QLabel *StatusPanel3;

Q_SIGNALS:
    // One print job was sent, titled as given.
    void printJobSent(const QString &title);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    QAction *action(const QString &name, const QString &text, const QKeySequence &shortcut = {});
    QToolButton *toolButton(QToolBar *bar, const QString &name, const QString &hint, const QIcon &icon,
                            bool checkable = false);
    void connectEditor();

    // Window operations.
    bool QuerySaveChanges();
    void ShowCaretPosition();
    void ShowModifiedFlag(bool modified);
    void RefreshPasteState();
    void FillFontNames();
    void ApplyEditMargins();
    void SelectionChange();
    void TextChange();

    // Commands.
    bool FileNew();
    void FileOpen();
    void FileSave();
    bool FileSaveAs();
    void FilePrint();
    void FileExit();
    void FindText();
    void FindNext(const QString &text);
    void ExeBtnClick();
    void InsertText(const QString &text);
    void SetBold(bool on);
    void SetItalic(bool on);
    void SetUnderline(bool on);
    void SetBullets(bool on);
    void SetAlignment(int value);
    void FontNameChange();
    void FontSizeChange();
    void StepFontSize(int by);
    void SelectFont();
    void RulerReleased(QLabel *marker);
    void RulerDoubleClick();
    void FormatMenuShow();
    void ViewMenuShow();
    void FilesDropped(const QStringList &files);
    void loadFile(const QString &path, double pointSize = 0);
    void adoptDocument(QTextDocument *doc);
    void resetTypingFormat(const QTextCharFormat &format);
    void showLoaded(const QString &path);
    static void applyEditMargins(QTextDocument &doc);

    EditorHost *m_host;
    QString m_documentName;
    QString m_startDocument;
    bool m_startDocumentDone = false;
    bool m_updating = false;
    bool m_discarding = false;

    QToolButton *FileNewButton = nullptr;
    QToolButton *OpenButton = nullptr;
    QToolButton *SaveButton = nullptr;
    QToolButton *PrintButton = nullptr;
    QToolButton *ExeBtn = nullptr;
    QToolButton *UndoButton = nullptr;
    QToolButton *CutButton = nullptr;
    QToolButton *CopyButton = nullptr;
    QToolButton *PasteButton = nullptr;
    QToolButton *ToolButton6 = nullptr;
    QComboBox *FontName = nullptr;
    QLineEdit *FontSize = nullptr;
    QWidget *UpDown1 = nullptr;
    QToolButton *BoldButton = nullptr;
    QToolButton *ItalicButton = nullptr;
    QToolButton *UnderlineButton = nullptr;
    QToolButton *LeftAlign = nullptr;
    QToolButton *CenterAlign = nullptr;
    QToolButton *RightAlign = nullptr;
    QButtonGroup *m_alignGroup = nullptr;
    QToolButton *BulletsButton = nullptr;
    QToolButton *ToolButton3 = nullptr;
    QToolButton *ToolButton4 = nullptr;

    struct Actions;
    std::unique_ptr<Actions> m_a;
    QMenu *m_formatMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QPointer<TFindDialog> m_find;
};

} // namespace torval::editor
