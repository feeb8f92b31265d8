/*
 * Implements a rich-text editor window that wraps a QTextEdit in tool bars, menus, a ruler and a
 * three-panel status bar, and edits RTF, plain text and form template (.FVL) files. A file is read
 * into a separate QTextDocument by loadFile, handed to the editor by adoptDocument, and then
 * announced by showLoaded. Templates can instead be run through runFormTemplate, and the merged
 * result is loaded as a new document. SelectionChange copies the caret's formats into the buttons,
 * the font boxes and the ruler. While it runs, m_updating makes the format handlers ignore the
 * toggles it causes. The constructor must create Editor before buildActions, and the status panels
 * and font boxes before the first SelectionChange.
 */
#include "REMain.h"
#include "FindDialog.h"
#include "Ruler.h"
#include "core/clock.h"
#include "core/error.h"
#include "core/numfmt.h"
#include "core/ruler.h"
#include "core/templatemerge.h"
#include "core/textfile.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/widgets.h"
#include "icons.h"
#include "richtext/textdocument.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace torval::editor {

namespace {

// Document name used until a file is loaded or saved. FileSave treats any name starting with these
// eight characters as not yet saved.
const QString kUntitled = QStringLiteral("Untitled");
// Filter strings for the open and save dialogs, with description and pattern pairs separated by
// "|". They are converted by gui::fileFilter before use.
const QString kOpenFilter = QStringLiteral("Rich Text Dateien (*.RTF)|*.RTF|Text-Dateien (*.TXT)|*.TXT|"
                                           "Formularvorlagen (*.FVL)|*.FVL|Alle Dateien (*.*)|*.*");
const QString kSaveFilter = QStringLiteral("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT|"
                                           "Formularvorlagen (*.FVL)|*.FVL|Alle Dateien (*.*)|*.*");
// Left and right margin of the root frame, applied by applyEditMargins. The top and bottom margins
// are always set to 0.
constexpr int kEditMargin = 6;
// Given to both the editor and the ruler, so that the ruler's tab marks match the editor's tab
// positions.
constexpr int kTabStop = 48; // half an inch

// What typing starts with in an empty document: the default font, black.
QTextCharFormat plainTypingFormat()
{
    // Only the foreground is set; the family and size come from the document's default font
    // (Arial, 11 pixels, set in the constructor).
    QTextCharFormat f;
    f.setForeground(Qt::black);
    return f;
}

// The format of the document's first character, or of its first paragraph
// when that is empty.
QTextCharFormat firstCharFormat(const QTextDocument &doc)
{
    // Walks the fragments of the first block and returns the format of the first valid one. An
    // empty first block has no fragments, so its block character format is used instead.
    const QTextBlock first = doc.begin();
    for (QTextBlock::iterator it = first.begin(); !it.atEnd(); ++it)
        if (it.fragment().isValid())
            return it.fragment().charFormat();
    return first.charFormat();
}

// The suffix check ignores case, so "a.fvl" and "a.FVL" both count as templates.
bool isTemplateFile(const QString &path)
{
    return QFileInfo(path).suffix().toUpper() == QLatin1String("FVL");
}

// Returns only the URLs that point to local files. Empty or null mime data, and data without URLs,
// give an empty list, which makes both drag handlers fall back to default behaviour.
QStringList localFiles(const QMimeData *data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl &u : data->urls())
        if (u.isLocalFile())
            files << u.toLocalFile();
    return files;
}

// The editor control: files dropped on it open as documents instead of
// landing in the text as their names.
class RichEdit final : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;
    // Set by TRichMainForm. When it is empty, drops of files are handled by QTextEdit as usual.
    std::function<void(const QStringList &)> onFilesDropped;

protected:
    // Accepting on enter and on every move is what lets the drop reach dropEvent; without it,
    // QTextEdit would decide by its own rules whether to take the file URLs.
    void dragEnterEvent(QDragEnterEvent *e) override
    {
        if (!localFiles(e->mimeData()).isEmpty())
            e->acceptProposedAction();
        else
            QTextEdit::dragEnterEvent(e);
    }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        if (!localFiles(e->mimeData()).isEmpty())
            e->acceptProposedAction();
        else
            QTextEdit::dragMoveEvent(e);
    }
    void dropEvent(QDropEvent *e) override
    {
        // Non-file drops, such as text dragged from elsewhere, go to the base class and are
        // inserted as usual.
        const QStringList files = localFiles(e->mimeData());
        if (files.isEmpty() || !onFilesDropped) {
            QTextEdit::dropEvent(e);
            return;
        }
        e->acceptProposedAction();
        onFilesDropped(files);
    }
};

// Tables that know none: every declaration of a template disappears.
class NoTables final : public TemplateTables
{
public:
    // Every lookup fails, whatever the name.
    TemplateTable *find(const QString &) override { return nullptr; }
};

} // namespace

// QAction pointers for the menus, parented to the window so Qt deletes them with it. The struct
// only groups them; it owns nothing.
struct TRichMainForm::Actions
{
    QAction *FileNew, *FileOpen, *FileSave, *FileSaveAs, *FilePrint, *FileExit;
    QAction *EditUndo, *EditCut, *EditCopy, *EditPaste, *EditSelectAll, *EditFind;
    QAction *FormatFont, *FormatBold, *FormatItalic, *FormatUnderline;
    QAction *FormatLeft, *FormatRight, *FormatCenter, *FormatBullets;
    QAction *InsertDate, *InsertTime, *InsertDateTime;
    QAction *ViewToolBar, *ViewStatusBar;
};

TRichMainForm::TRichMainForm(EditorHost *host, QWidget *parent)
    : QMainWindow(parent), m_host(host), m_a(std::make_unique<Actions>())
{
    setObjectName(QStringLiteral("RichMainForm"));
    setWindowTitle(QStringLiteral("Report"));
    setAcceptDrops(true);

    // Editor must exist before buildActions, because the edit actions are connected straight to
    // its slots.
    auto *editor = new RichEdit(this);
    // Drops on the editor take the same path as drops on the window, through FilesDropped inside
    // gui::guarded.
    editor->onFilesDropped = [this](const QStringList &files) { gui::guarded([&] { FilesDropped(files); }); };
    Editor = editor;
    Editor->setObjectName(QStringLiteral("Editor"));
    Editor->setAccessibleName(QStringLiteral("Dokument"));
    Editor->setAcceptRichText(true);
    Editor->setTabChangesFocus(false);
    Editor->setLineWrapMode(QTextEdit::WidgetWidth);
    Editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Editor->setTabStopDistance(kTabStop);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    Editor->document()->setDefaultFont(f);
    // Sets the typing format for the initially empty document, so the first characters typed are
    // black in the default font.
    Editor->setCurrentCharFormat(plainTypingFormat());

    // The ruler and both tool bars must exist before CoolBar1's layout below adds them.
    Ruler = new TRuler(this);
    Ruler->setTabStopDistance(kTabStop);
    buildActions();
    buildToolBars();
    buildMenus();
    buildStatusBar();

    // Container stacking the two tool bars and the ruler above the editor. View > Symbolleiste
    // hides or shows it as one unit.
    CoolBar1 = new QWidget(this);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    auto *bands = new QVBoxLayout(CoolBar1);
    bands->setContentsMargins(0, 0, 0, 0);
    bands->setSpacing(0);
    bands->addWidget(ToolBar);
    bands->addWidget(ToolBar1);
    bands->addWidget(Ruler);

    auto *client = new QWidget(this);
    auto *layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CoolBar1);
    // Stretch factor 1 gives all extra height to the editor; the bands keep their natural height.
    layout->addWidget(Editor, 1);
    setCentralWidget(client);

    // FormCreate.
    AssignDocumentName(kUntitled);
    // FontName is created in buildToolBars, so this must come after it.
    FillFontNames();
    // Turning undo off around the margin change keeps it out of the user's undo history. Disabling
    // undo/redo also clears any stack the document already had.
    Editor->document()->setUndoRedoEnabled(false);
    ApplyEditMargins();
    Editor->document()->setUndoRedoEnabled(true);
    Editor->document()->setModified(false);
    connectEditor();
    // Fills the buttons, the font boxes, the ruler and the status panels for the empty document.
    // TextChange then sets the undo state and the modified flag.
    SelectionChange();
    TextChange();
    // The paste button and action follow the clipboard, so they turn on as soon as another program
    // copies something pasteable.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { RefreshPasteState(); });
    RefreshPasteState();
    resize(720, 520);
}

TRichMainForm::~TRichMainForm() = default;

// Creates a named action parented to the window. An empty key sequence leaves the action without a
// shortcut.
QAction *TRichMainForm::action(const QString &name, const QString &text, const QKeySequence &shortcut)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

void TRichMainForm::buildActions()
{
    Actions &a = *m_a;
    // Connects an action to a member function through a pointer-to-member captured by value. The
    // call runs inside gui::guarded. Any return value of the handler is discarded.
    const auto cmd = [this](QAction *act, auto handler) {
        connect(act, &QAction::triggered, this, [this, handler] { gui::guarded([&] { (this->*handler)(); }); });
    };
    a.FileNew = action(QStringLiteral("FileNewItem"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    a.FileOpen =
        action(QStringLiteral("FileOpenItem"), QStringLiteral("&Öffnen..."), QKeySequence(QStringLiteral("Ctrl+O")));
    a.FileSave =
        action(QStringLiteral("FileSaveItem"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    a.FileSaveAs = action(QStringLiteral("FileSaveAsItem"), QStringLiteral("Speichern &als..."));
    a.FilePrint =
        action(QStringLiteral("FilePrintItem"), QStringLiteral("&Drucken..."), QKeySequence(QStringLiteral("Ctrl+P")));
    a.FileExit =
        action(QStringLiteral("FileExitItem"), QStringLiteral("Schli&eßen"), QKeySequence(QStringLiteral("Alt+X")));
    connect(a.FileNew, &QAction::triggered, this, [this] { gui::guarded([this] { FileNew(); }); });
    cmd(a.FileOpen, &TRichMainForm::FileOpen);
    cmd(a.FileSave, &TRichMainForm::FileSave);
    connect(a.FileSaveAs, &QAction::triggered, this, [this] { gui::guarded([this] { FileSaveAs(); }); });
    cmd(a.FilePrint, &TRichMainForm::FilePrint);
    cmd(a.FileExit, &TRichMainForm::FileExit);

    a.EditUndo =
        action(QStringLiteral("EditUndoItem"), QStringLiteral("&Rückgängig"), QKeySequence(QStringLiteral("Ctrl+Z")));
    a.EditCut =
        action(QStringLiteral("EditCutItem"), QStringLiteral("&Ausschneiden"), QKeySequence(QStringLiteral("Ctrl+X")));
    a.EditCopy =
        action(QStringLiteral("EditCopyItem"), QStringLiteral("&Kopieren"), QKeySequence(QStringLiteral("Ctrl+C")));
    a.EditPaste =
        action(QStringLiteral("EditPasteItem"), QStringLiteral("&Einfügen"), QKeySequence(QStringLiteral("Ctrl+V")));
    a.EditSelectAll = action(QStringLiteral("EditSelectAllItem"), QStringLiteral("Alles &markieren"));
    a.EditFind = action(QStringLiteral("EditFindItem"), QStringLiteral("&Suchen..."), QKeySequence(Qt::Key_F3));
    // Undo, cut, copy, paste and select all go straight to the editor's slots. Their enabled state
    // is managed by TextChange, ShowCaretPosition and RefreshPasteState.
    connect(a.EditUndo, &QAction::triggered, Editor, &QTextEdit::undo);
    connect(a.EditCut, &QAction::triggered, Editor, &QTextEdit::cut);
    connect(a.EditCopy, &QAction::triggered, Editor, &QTextEdit::copy);
    connect(a.EditPaste, &QAction::triggered, Editor, &QTextEdit::paste);
    connect(a.EditSelectAll, &QAction::triggered, Editor, &QTextEdit::selectAll);
    cmd(a.EditFind, &TRichMainForm::FindText);

    a.FormatFont = action(QStringLiteral("FormatFontItem"), QStringLiteral("Sch&rift..."));
    a.FormatBold =
        action(QStringLiteral("FormatBoldItem"), QStringLiteral("&Fett"), QKeySequence(QStringLiteral("Ctrl+F")));
    a.FormatItalic =
        action(QStringLiteral("FormatItalicItem"), QStringLiteral("&Kursiv"), QKeySequence(QStringLiteral("Ctrl+K")));
    a.FormatUnderline = action(QStringLiteral("FormatUnderlineItem"), QStringLiteral("&Unterstrichen"),
                               QKeySequence(QStringLiteral("Ctrl+U")));
    a.FormatLeft = action(QStringLiteral("FormatLeftItem"), QStringLiteral("&Linksbündig"));
    a.FormatRight = action(QStringLiteral("FormatRightItem"), QStringLiteral("&Rechtsbündig"));
    a.FormatCenter = action(QStringLiteral("FormatCenterItem"), QStringLiteral("&Zentriert"));
    a.FormatBullets = action(QStringLiteral("FormatBulletsItem"), QStringLiteral("Aufzä&hlung"));
    // Made checkable so FormatMenuShow can show the current state. These actions are triggered
    // only from the menu.
    for (QAction *c : {a.FormatBold, a.FormatItalic, a.FormatUnderline, a.FormatLeft, a.FormatRight, a.FormatCenter,
                       a.FormatBullets})
        c->setCheckable(true);
    cmd(a.FormatFont, &TRichMainForm::SelectFont);

    a.InsertDate = action(QStringLiteral("InsertDateItem"), QStringLiteral("&Datum"));
    a.InsertTime = action(QStringLiteral("InsertTimeItem"), QStringLiteral("&Uhrzeit"));
    a.InsertDateTime = action(QStringLiteral("InsertDateTimeItem"), QStringLiteral("Datum u&nd Uhrzeit"));

    a.ViewToolBar = action(QStringLiteral("ViewToolBarItem"), QStringLiteral("&Symbolleiste"));
    a.ViewStatusBar = action(QStringLiteral("ViewStatusBarItem"), QStringLiteral("Status&leiste"));
    a.ViewToolBar->setCheckable(true);
    a.ViewStatusBar->setCheckable(true);
    // isVisibleTo(this) reads the band's own visibility setting, so the toggle works even while
    // the window itself is hidden or minimized.
    connect(a.ViewToolBar, &QAction::triggered, this, [this] {
        CoolBar1->setVisible(!CoolBar1->isVisibleTo(this));
        ViewMenuShow();
    });
    connect(a.ViewStatusBar, &QAction::triggered, this, [this] {
        statusBar()->setVisible(!statusBar()->isVisibleTo(this));
        ViewMenuShow();
    });
}

// Builds a tool button and adds it to the bar. For example, "Neu|Eine neue Datei wird angelegt"
// gives the text and tooltip "Neu", and the status bar gets the whole string. A hint without "|"
// is used whole in all places.
QToolButton *TRichMainForm::toolButton(QToolBar *bar, const QString &name, const QString &hint, const QIcon &icon,
                                       bool checkable)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(name);
    // The text before "|" is the tooltip; the whole hint shows in the status
    // bar.
    const QString shortHint = hint.section(u'|', 0, 0);
    b->setText(shortHint);
    b->setToolTip(shortHint);
    b->setStatusTip(hint);
    b->setAccessibleName(shortHint);
    b->setIcon(icon);
    b->setCheckable(checkable);
    b->setAutoRaise(true);
    // With tab focus only, a mouse click on a button leaves keyboard focus in the editor.
    b->setFocusPolicy(Qt::TabFocus);
    bar->addWidget(b);
    return b;
}

void TRichMainForm::buildToolBars()
{
    ToolBar = new QToolBar(QStringLiteral("Symbolleiste"), this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMinimumHeight(30);
    ToolBar->setIconSize(QSize(22, 22));
    ToolBar1 = new QToolBar(QStringLiteral("Formatleiste"), this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMinimumHeight(28);
    ToolBar1->setIconSize(QSize(22, 22));
    Actions &a = *m_a;

    FileNewButton = toolButton(ToolBar, QStringLiteral("FileNewButton"),
                               QStringLiteral("Neu|Eine neue Datei wird angelegt"), toolIcon(ToolIcon::New));
    OpenButton = toolButton(ToolBar, QStringLiteral("OpenButton"),
                            QStringLiteral("Öffnen|Öffnet eine vorhandene Datei"), toolIcon(ToolIcon::Open));
    SaveButton = toolButton(ToolBar, QStringLiteral("SaveButton"),
                            QStringLiteral("Speichern|Speichert die aktuelle Datei"), toolIcon(ToolIcon::Save));
    PrintButton = toolButton(ToolBar, QStringLiteral("PrintButton"),
                             QStringLiteral("Drucken|Druckt die aktuelle Datei"), toolIcon(ToolIcon::Print));
    // ExeBtn starts disabled. showLoaded enables it after a .FVL file is loaded, and
    // RunFormTemplate disables it again.
    ExeBtn =
        toolButton(ToolBar, QStringLiteral("ExeBtn"), QStringLiteral("Formular ausführen"), toolIcon(ToolIcon::Run));
    ExeBtn->setEnabled(false);
    ToolBar->addSeparator();
    UndoButton = toolButton(ToolBar, QStringLiteral("UndoButton"),
                            QStringLiteral("Rückgängig|Macht die letzte Aktion ungeschehen"), toolIcon(ToolIcon::Undo));
    UndoButton->setEnabled(false);
    CutButton = toolButton(ToolBar, QStringLiteral("CutButton"),
                           QStringLiteral("Ausschneiden|Entfernt und merkt sich den markierten Bereich"),
                           toolIcon(ToolIcon::Cut));
    CopyButton = toolButton(ToolBar, QStringLiteral("CopyButton"),
                            QStringLiteral("Kopieren|Kopiert den markierten Bereich in die Zwischenablage"),
                            toolIcon(ToolIcon::Copy));
    PasteButton = toolButton(ToolBar, QStringLiteral("PasteButton"),
                             QStringLiteral("Einfügen|Fügt an aktueller Position den Inhalt der Zwischenablage ein"),
                             toolIcon(ToolIcon::Paste));
    ToolButton6 = toolButton(ToolBar, QStringLiteral("ToolButton6"),
                             QStringLiteral("Suchen|Sucht ein Wort in der aktuellen Datei"), toolIcon(ToolIcon::Find));
    gui::onClick(FileNewButton, [this] { FileNew(); });
    gui::onClick(OpenButton, this, &TRichMainForm::FileOpen);
    gui::onClick(SaveButton, this, &TRichMainForm::FileSave);
    gui::onClick(PrintButton, this, &TRichMainForm::FilePrint);
    gui::onClick(ExeBtn, this, &TRichMainForm::ExeBtnClick);
    // Buttons for actions that have state trigger the action itself, so each command has one code
    // path whether it comes from the menu, the tool bar or a shortcut.
    connect(UndoButton, &QToolButton::clicked, a.EditUndo, &QAction::trigger);
    connect(CutButton, &QToolButton::clicked, a.EditCut, &QAction::trigger);
    connect(CopyButton, &QToolButton::clicked, a.EditCopy, &QAction::trigger);
    connect(PasteButton, &QToolButton::clicked, a.EditPaste, &QAction::trigger);
    gui::onClick(ToolButton6, this, &TRichMainForm::FindText);

    const QString fontHint = QStringLiteral("Schriftart|Wählt Schriftart aus");
    FontName = new QComboBox(ToolBar);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setEditable(true);
    // The combo box is editable so a family can be typed in, but typed names are never added to
    // the list. They take effect only through textActivated.
    FontName->setInsertPolicy(QComboBox::NoInsert);
    FontName->setMinimumContentsLength(14);
    FontName->setToolTip(fontHint.section(u'|', 0, 0));
    FontName->setStatusTip(fontHint);
    FontName->setAccessibleName(QStringLiteral("Schriftart"));
    ToolBar->addWidget(FontName);
    connect(FontName, &QComboBox::textActivated, this, [this] { gui::guarded([this] { FontNameChange(); }); });

    const QString sizeHint = QStringLiteral("Schriftgröße|Wählt Schriftgröße aus");
    auto *sizeBox = new QWidget(ToolBar);
    auto *sizeLayout = new QHBoxLayout(sizeBox);
    sizeLayout->setContentsMargins(2, 0, 2, 0);
    sizeLayout->setSpacing(0);
    // Shows the caret's size in whole points, as written by SelectionChange. It starts at "0"
    // until the first SelectionChange.
    FontSize = new QLineEdit(QStringLiteral("0"), sizeBox);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    // Wide enough for four digits plus padding.
    FontSize->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    FontSize->setToolTip(sizeHint.section(u'|', 0, 0));
    FontSize->setStatusTip(sizeHint);
    FontSize->setAccessibleName(QStringLiteral("Schriftgröße"));
    UpDown1 = new QWidget(sizeBox);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    auto *steps = new QVBoxLayout(UpDown1);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(0);
    // Two small arrow buttons that call StepFontSize with +1 and -1. Auto-repeat keeps stepping
    // while a button is held down, and no-focus keeps the caret where it is.
    for (const auto &[arrow, by, name] : {std::tuple{Qt::UpArrow, 1, QStringLiteral("Größer")},
                                          std::tuple{Qt::DownArrow, -1, QStringLiteral("Kleiner")}}) {
        auto *step = new QToolButton(UpDown1);
        step->setArrowType(arrow);
        step->setAccessibleName(name);
        step->setToolTip(sizeHint.section(u'|', 0, 0));
        step->setFixedSize(16, 11);
        step->setAutoRepeat(true);
        step->setFocusPolicy(Qt::NoFocus);
        steps->addWidget(step);
        gui::onClick(step, [this, by] { StepFontSize(by); });
    }
    sizeLayout->addWidget(FontSize);
    sizeLayout->addWidget(UpDown1);
    ToolBar->addWidget(sizeBox);
    // editingFinished fires both on Return and when focus is lost. The modified check applies a
    // size only when the user actually typed. Resetting the flag afterwards stops one edit from
    // being applied twice.
    connect(FontSize, &QLineEdit::editingFinished, this, [this] {
        if (FontSize->isModified())
            gui::guarded([this] { FontSizeChange(); });
        FontSize->setModified(false);
    });

    BoldButton =
        toolButton(ToolBar, QStringLiteral("BoldButton"), QStringLiteral("Fett"), toolIcon(ToolIcon::Bold), true);
    ItalicButton =
        toolButton(ToolBar, QStringLiteral("ItalicButton"), QStringLiteral("Kursiv"), toolIcon(ToolIcon::Italic), true);
    UnderlineButton = toolButton(ToolBar, QStringLiteral("UnderlineButton"), QStringLiteral("Unterstrichen"),
                                 toolIcon(ToolIcon::Underline), true);
    connect(BoldButton, &QToolButton::toggled, this, [this](bool on) { gui::guarded([&] { SetBold(on); }); });
    connect(ItalicButton, &QToolButton::toggled, this, [this](bool on) { gui::guarded([&] { SetItalic(on); }); });
    connect(UnderlineButton, &QToolButton::toggled, this, [this](bool on) { gui::guarded([&] { SetUnderline(on); }); });

    LeftAlign =
        toolButton(ToolBar1, QStringLiteral("LeftAlign"), QStringLiteral("Linksbündig|Formatiert den Text linksbündig"),
                   toolIcon(ToolIcon::AlignLeft), true);
    CenterAlign =
        toolButton(ToolBar1, QStringLiteral("CenterAlign"),
                   QStringLiteral("Zentriert|Formatiert den Text in die Mitte"), toolIcon(ToolIcon::AlignCenter), true);
    RightAlign = toolButton(ToolBar1, QStringLiteral("RightAlign"),
                            QStringLiteral("Rechtsbündig|Formatiert den Text rechtsbündig"),
                            toolIcon(ToolIcon::AlignRight), true);
    // The ids 0 (left), 1 (right) and 2 (center) match the order of alignmentValue and of kAlign
    // in SetAlignment. Note that the ids are not in the order the buttons appear.
    m_alignGroup = new QButtonGroup(this);
    m_alignGroup->setExclusive(true);
    m_alignGroup->addButton(LeftAlign, 0);
    m_alignGroup->addButton(RightAlign, 1);
    m_alignGroup->addButton(CenterAlign, 2);
    LeftAlign->setChecked(true);
    // idClicked fires only on user clicks, not on the setChecked calls in SelectionChange, so the
    // alignment buttons need no m_updating check on this path.
    connect(m_alignGroup, &QButtonGroup::idClicked, this, [this](int id) { gui::guarded([&] { SetAlignment(id); }); });
    ToolBar1->addSeparator();
    BulletsButton =
        toolButton(ToolBar1, QStringLiteral("BulletsButton"), QStringLiteral("Aufzählung|Aufzählungsmodus aktivieren"),
                   toolIcon(ToolIcon::Bullets), true);
    connect(BulletsButton, &QToolButton::toggled, this, [this](bool on) { gui::guarded([&] { SetBullets(on); }); });
    ToolButton3 =
        toolButton(ToolBar1, QStringLiteral("ToolButton3"),
                   QStringLiteral("Datum|Fügt an aktueller Position das heutige Datum ein"), toolIcon(ToolIcon::Date));
    ToolButton4 = toolButton(ToolBar1, QStringLiteral("ToolButton4"),
                             QStringLiteral("Uhrzeit|Fügt an aktueller Position die jetzige Uhrzeit ein"),
                             toolIcon(ToolIcon::Time));
    connect(ToolButton3, &QToolButton::clicked, a.InsertDate, &QAction::trigger);
    connect(ToolButton4, &QToolButton::clicked, a.InsertTime, &QAction::trigger);

    // The menu's format items move their buttons first, then act as they do.
    connect(a.FormatBold, &QAction::triggered, BoldButton, &QToolButton::toggle);
    connect(a.FormatItalic, &QAction::triggered, ItalicButton, &QToolButton::toggle);
    connect(a.FormatUnderline, &QAction::triggered, UnderlineButton, &QToolButton::toggle);
    connect(a.FormatBullets, &QAction::triggered, BulletsButton, &QToolButton::toggle);
    // Alignment menu items bypass the button group. SetAlignment then checks the matching button
    // itself.
    connect(a.FormatLeft, &QAction::triggered, this, [this] { gui::guarded([this] { SetAlignment(0); }); });
    connect(a.FormatRight, &QAction::triggered, this, [this] { gui::guarded([this] { SetAlignment(1); }); });
    connect(a.FormatCenter, &QAction::triggered, this, [this] { gui::guarded([this] { SetAlignment(2); }); });
    // Each inserted date or time is followed by a space. The time always uses 24-hour HH:mm:ss
    // format.
    connect(a.InsertDate, &QAction::triggered, this,
            [this] { gui::guarded([this] { InsertText(formatDate(Clock::today()) + u' '); }); });
    connect(a.InsertTime, &QAction::triggered, this, [this] {
        gui::guarded([this] { InsertText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + u' '); });
    });
    connect(a.InsertDateTime, &QAction::triggered, this, [this] {
        gui::guarded([this] {
            InsertText(formatDate(Clock::today()) + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
                       + u' ');
        });
    });
}

void TRichMainForm::buildMenus()
{
    Actions &a = *m_a;
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = bar->addMenu(QStringLiteral("&Text-Datei"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addActions({a.FileNew, a.FileOpen, a.FileSave, a.FileSaveAs});
    file->addSeparator();
    file->addAction(a.FilePrint);
    file->addSeparator();
    file->addAction(a.FileExit);

    QMenu *edit = bar->addMenu(QStringLiteral("&Bearbeiten"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(a.EditUndo);
    edit->addSeparator();
    edit->addActions({a.EditCut, a.EditCopy, a.EditPaste, a.EditSelectAll});
    edit->addSeparator();
    edit->addAction(a.EditFind);

    m_formatMenu = bar->addMenu(QStringLiteral("&Format"));
    m_formatMenu->setObjectName(QStringLiteral("FormatMenu"));
    m_formatMenu->addAction(a.FormatFont);
    m_formatMenu->addSeparator();
    m_formatMenu->addActions({a.FormatBold, a.FormatItalic, a.FormatUnderline});
    m_formatMenu->addSeparator();
    m_formatMenu->addActions({a.FormatLeft, a.FormatRight, a.FormatCenter});
    m_formatMenu->addSeparator();
    m_formatMenu->addAction(a.FormatBullets);
    // The actions are not kept in step with the caret, so the menu's check marks are refreshed
    // just before it opens.
    connect(m_formatMenu, &QMenu::aboutToShow, this, [this] { FormatMenuShow(); });

    QMenu *insert = bar->addMenu(QStringLiteral("&Einfügen"));
    insert->setObjectName(QStringLiteral("InsertMenu"));
    insert->addActions({a.InsertDate, a.InsertTime, a.InsertDateTime});

    m_viewMenu = bar->addMenu(QStringLiteral("&Ansicht"));
    m_viewMenu->setObjectName(QStringLiteral("ViewMenu"));
    m_viewMenu->addActions({a.ViewToolBar, a.ViewStatusBar});
    connect(m_viewMenu, &QMenu::aboutToShow, this, [this] { ViewMenuShow(); });
}

void TRichMainForm::buildStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    // Sized for caretPositionText(999, 999), so the panel does not grow while line and column stay
    // within three digits.
    StatusPanel1->setMinimumWidth(fontMetrics().horizontalAdvance(caretPositionText(999, 999)) + 12);
    StatusPanel2 = new QLabel(this);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel2->setAlignment(Qt::AlignCenter);
    StatusPanel2->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Modified")) + 24);
    StatusPanel3 = new QLabel(this);
    StatusPanel3->setObjectName(QStringLiteral("StatusPanel3"));
    statusBar()->addPermanentWidget(StatusPanel1);
    statusBar()->addPermanentWidget(StatusPanel2);
    // Stretch 1 makes the hint panel take the remaining width. The caret and modified panels keep
    // their minimum widths.
    statusBar()->addPermanentWidget(StatusPanel3, 1);
}

void TRichMainForm::connectEditor()
{
    // Moving the caret refreshes everything, while a change in selection alone refreshes just the
    // caret text and the cut and copy state.
    connect(Editor, &QTextEdit::cursorPositionChanged, this, [this] { SelectionChange(); });
    connect(Editor, &QTextEdit::selectionChanged, this, [this] { ShowCaretPosition(); });
    connect(Editor, &QTextEdit::textChanged, this, [this] { TextChange(); });
    // These two connections cover only the initial document. adoptDocument makes the same
    // connections for each loaded document.
    connect(Editor->document(), &QTextDocument::modificationChanged, this, [this](bool m) { ShowModifiedFlag(m); });
    connect(Editor->document(), &QTextDocument::undoAvailable, this, [this] { TextChange(); });
    connect(Ruler, &TRuler::markerReleased, this, [this](QLabel *m) { gui::guarded([&] { RulerReleased(m); }); });
    connect(Ruler, &TRuler::doubleClicked, this, [this] { gui::guarded([this] { RulerDoubleClick(); }); });
}

// ---- window operations ---------------------------------------------------

void TRichMainForm::AssignDocumentName(const QString &name)
{
    // The full path is kept in m_documentName for saving and messages, and only the file name goes
    // into the title. For "Untitled" both are the same.
    m_documentName = name;
    setWindowTitle(QFileInfo(name).fileName());
}

void TRichMainForm::loadFile(const QString &path, double pointSize)
{
    QFile file(path);
    // Both failures throw before the editor is touched, so the open document stays as it was.
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Datei ") + QDir::toNativeSeparators(path)
                    + QStringLiteral(" kann nicht geöffnet werden"));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Datei ") + QDir::toNativeSeparators(path)
                    + QStringLiteral(" kann nicht gelesen werden"));
    // The document is built apart from the window and laid out once, when
    // the editor takes it; loading is no step the user can undo.
    auto *doc = new QTextDocument(Editor);
    doc->setDefaultFont(Editor->document()->defaultFont());
    doc->setUndoRedoEnabled(false);
    richtext::loadRtf(bytes, *doc);
    // A positive pointSize is merged over the whole text, changing only the size and keeping each
    // run's other formatting. A value of 0 or less leaves the file's sizes untouched.
    if (pointSize > 0) {
        QTextCursor c(doc);
        c.select(QTextCursor::Document);
        QTextCharFormat size;
        size.setFontPointSize(pointSize);
        c.mergeCharFormat(size);
    }
    // Margins and the modified flag are set while the document is still detached. That way the
    // editor takes a finished, unmodified document with an empty undo history.
    applyEditMargins(*doc);
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    adoptDocument(doc);
    // The caret stands at the start and typing goes on in the first
    // character's format, which the tool bar shows; the editor would keep
    // the format of the document it had before.
    resetTypingFormat(firstCharFormat(*doc));
}

void TRichMainForm::resetTypingFormat(const QTextCharFormat &format)
{
    // A cursor made from the document alone stands at position 0, which moves the caret to the
    // start.
    Editor->setTextCursor(QTextCursor(Editor->document()));
    Editor->setCurrentCharFormat(format);
}

void TRichMainForm::adoptDocument(QTextDocument *doc)
{
    // The editor deletes the document it owned before.
    Editor->setDocument(doc);
    // The tab stop is stored in the document's default text option, so each new document needs it
    // again.
    Editor->setTabStopDistance(kTabStop);
    // The old document's connections end with its deletion. The new one must be connected, or the
    // modified flag and undo button would stop updating.
    connect(doc, &QTextDocument::modificationChanged, this, [this](bool m) { ShowModifiedFlag(m); });
    connect(doc, &QTextDocument::undoAvailable, this, [this] { TextChange(); });
}

void TRichMainForm::showLoaded(const QString &path)
{
    // The absolute path becomes the document name, so FileSave later writes back to the same file
    // whatever the working directory.
    AssignDocumentName(QFileInfo(path).absoluteFilePath());
    Editor->setFocus();
    Editor->document()->setModified(false);
    ShowModifiedFlag(false);
    // Only template files turn the run button on. Other files leave it as it was.
    if (isTemplateFile(path))
        ExeBtn->setEnabled(true);
    TextChange();
    SelectionChange();
}

void TRichMainForm::LoadDocument(const QString &path)
{
    loadFile(path);
    showLoaded(path);
}

void TRichMainForm::OpenInReportEditor(const QString &path)
{
    // The window is made visible before loading, and brought to the front at the end whether it
    // was minimized or just hidden.
    setVisible(true);
    // The whole text at 12 points, the caret at the start.
    loadFile(path, 12);
    showLoaded(path);
    // The caret is set to the start again after showLoaded, as an explicit step of this path.
    QTextCursor c(Editor->document());
    c.movePosition(QTextCursor::Start);
    Editor->setTextCursor(c);
    // Typing at the start goes on at the new size.
    Editor->setFontPointSize(12);
    // Clears the modified flag once more after the typing size change, so the freshly opened file
    // counts as unchanged.
    Editor->document()->setModified(false);
    ShowModifiedFlag(false);
    SelectionChange();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

// Returns false only when the user presses Cancel. "No" discards the changes, and "Yes" saves
// through FileSave, which goes to Save As for an untitled document. An unmodified document returns
// true without asking.
bool TRichMainForm::QuerySaveChanges()
{
    if (!Editor->document()->isModified())
        return true;
    const auto answer = gui::dialogs().messageDlg(QStringLiteral("Veränderungen speichern %1?").arg(m_documentName),
                                                  gui::Dialogs::Type::Confirmation,
                                                  gui::Dialogs::Yes | gui::Dialogs::No | gui::Dialogs::Cancel);
    if (answer == gui::Dialogs::Cancel)
        return false;
    if (answer == gui::Dialogs::Yes)
        FileSave();
    return true;
}

namespace {

// The screen line that holds a document position, counted from 0, and the
// position at which that line starts. A paragraph wrapped onto several
// lines counts each of them, as the user sees them; one not yet laid out
// counts as one line.
std::pair<int, int> screenLineAt(const QTextDocument &doc, int position)
{
    // Counts screen lines for every block before the caret's block, using at least one per block.
    // The caret's own line within its block is added afterwards. For example, with a first
    // paragraph wrapped onto three lines and the caret on the second line of the next one, this
    // gives 3 + 1 = 4.
    const QTextBlock block = doc.findBlock(position);
    int line = 0;
    for (QTextBlock b = doc.begin(); b.isValid() && b != block; b = b.next())
        line += qMax(1, b.layout() ? b.layout()->lineCount() : 0);
    const QTextLayout *layout = block.layout();
    // If there is no layout, or no line holds the position, the caret is taken to be on the
    // block's first line, which starts at the block's position.
    if (!layout || layout->lineCount() == 0)
        return {line, block.position()};
    const QTextLine l = layout->lineForTextPosition(position - block.position());
    if (!l.isValid())
        return {line, block.position()};
    return {line + l.lineNumber(), block.position() + l.textStart()};
}

} // namespace

void TRichMainForm::ShowCaretPosition()
{
    const QTextCursor c = Editor->textCursor();
    // The selection start is used, so with a selection the panel shows where it begins, not where
    // the caret is.
    const auto [line, lineStart] = screenLineAt(*Editor->document(), c.selectionStart());
    StatusPanel1->setText(caretPositionText(line + 1, c.selectionStart() - lineStart + 1));
    const bool selected = c.hasSelection();
    CopyButton->setEnabled(selected);
    m_a->EditCopy->setEnabled(selected);
    // Cut follows copy: both are available exactly when text is selected.
    CutButton->setEnabled(CopyButton->isEnabled());
    m_a->EditCut->setEnabled(CopyButton->isEnabled());
}

void TRichMainForm::ShowModifiedFlag(bool modified)
{
    StatusPanel2->setText(modified ? QStringLiteral("Modified") : QString());
}

void TRichMainForm::TextChange()
{
    ShowModifiedFlag(Editor->document()->isModified());
    const bool canUndo = Editor->document()->isUndoAvailable();
    UndoButton->setEnabled(canUndo);
    m_a->EditUndo->setEnabled(canUndo);
}

void TRichMainForm::RefreshPasteState()
{
    // Asks the editor whether the current clipboard contents can be inserted. Called from the
    // constructor, on clipboard changes and on each show.
    const bool canPaste = Editor->canPaste();
    PasteButton->setEnabled(canPaste);
    m_a->EditPaste->setEnabled(canPaste);
}

void TRichMainForm::FillFontNames()
{
    FontName->addItems(QFontDatabase::families());
    // Sorts the list alphabetically through the combo box's model, whatever order the font
    // database returned.
    FontName->model()->sort(0);
}

void TRichMainForm::ApplyEditMargins()
{
    applyEditMargins(*Editor->document());
}

void TRichMainForm::applyEditMargins(QTextDocument &doc)
{
    QTextFrame *root = doc.rootFrame();
    QTextFrameFormat f = root->frameFormat();
    // Returns early when the margins are already right. This matters because resizeEvent calls
    // this on every resize, and setFrameFormat would otherwise reset the frame format each time.
    if (f.leftMargin() == kEditMargin && f.rightMargin() == kEditMargin && f.topMargin() == 0 && f.bottomMargin() == 0)
        return;
    // setMargin(0) clears the general margin first, then the four sides are set one by one.
    f.setMargin(0);
    f.setLeftMargin(kEditMargin);
    f.setRightMargin(kEditMargin);
    f.setTopMargin(0);
    f.setBottomMargin(0);
    root->setFrameFormat(f);
}

namespace {

ParagraphIndents indentsOf(const QTextBlockFormat &b)
{
    // Converts the block's left margin, first-line indent and right margin into the ruler's indent
    // values through indentsOfBlock.
    return indentsOfBlock({b.leftMargin(), b.textIndent(), b.rightMargin()});
}

int alignmentValue(Qt::Alignment a)
{
    // Right is tested before center and everything else counts as left, so justified text shows as
    // left (0).
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

// The size of a character format in whole points, the default font's when
// the format sets none.
int pointSizeOf(const QTextCharFormat &format, const QFont &defaultFont)
{
    // The resolved font fills in whatever the format leaves unset from the document's default
    // font.
    const QFont f = format.font().resolve(defaultFont);
    if (format.fontPointSize() > 0)
        return qRound(format.fontPointSize());
    if (f.pointSizeF() > 0)
        return qRound(f.pointSizeF());
    // Converts pixels to points at 96 pixels per inch, using integer division. The default 11
    // pixels gives 11 * 72 / 96 = 8, which is what the size box shows for plain text.
    return f.pixelSize() * 72 / 96;
}

} // namespace

void TRichMainForm::SelectionChange()
{
    // The setChecked calls below emit toggled, which reaches SetBold and the other format
    // handlers. The flag makes them return, so showing the caret's format never writes it back to
    // the text. The scope guard clears the flag even if something throws.
    m_updating = true;
    const auto done = qScopeGuard([this] { m_updating = false; });
    const QTextCursor c = Editor->textCursor();
    const ParagraphIndents ind = indentsOf(c.blockFormat());
    // The markers are positioned from the paragraph's indents and the ruler's current width, so
    // this must run again after a resize.
    const RulerMarkers m = rulerMarkers(ind, Ruler->width());
    Ruler->placeMarkers(m.first, m.left, m.right);
    const QTextCharFormat cf = Editor->currentCharFormat();
    BoldButton->setChecked(cf.fontWeight() >= QFont::Bold);
    ItalicButton->setChecked(cf.fontItalic());
    UnderlineButton->setChecked(cf.fontUnderline());
    BulletsButton->setChecked(c.currentList() != nullptr);
    FontSize->setText(QString::number(pointSizeOf(cf, Editor->document()->defaultFont())));
    const QStringList families = cf.fontFamilies().toStringList();
    // A format without a family shows the default font's family.
    FontName->setEditText(families.isEmpty() ? Editor->document()->defaultFont().family() : families.constFirst());
    // The block's alignment, mapped to a group id, checks exactly one of the three exclusive
    // buttons.
    m_alignGroup->button(alignmentValue(c.blockFormat().alignment()))->setChecked(true);
    ShowCaretPosition();
}

// ---- format commands -----------------------------------------------------

void TRichMainForm::SetBold(bool on)
{
    if (m_updating)
        return;
    // With no selection this only sets the typing format. With a selection it changes all selected
    // text.
    Editor->setFontWeight(on ? QFont::Bold : QFont::Normal);
}

void TRichMainForm::SetItalic(bool on)
{
    if (!m_updating)
        Editor->setFontItalic(on);
}

void TRichMainForm::SetUnderline(bool on)
{
    if (!m_updating)
        Editor->setFontUnderline(on);
}

void TRichMainForm::SetBullets(bool on)
{
    if (m_updating)
        return;
    // The edit block makes creating or removing the list one undo step, however many paragraphs it
    // covers.
    QTextCursor c = Editor->textCursor();
    c.beginEditBlock();
    if (on) {
        // Turning bullets on while the caret's block is already in a list does nothing. Otherwise
        // a disc list at indent 1 is created over the selected paragraphs.
        if (!c.currentList()) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(1);
            c.createList(lf);
        }
    } else if (QTextList *list = c.currentList()) {
        // Turning bullets off walks the paragraphs from selection start to selection end. Each one
        // is taken out of the caret's list if it belongs to that list, and every paragraph in the
        // range gets indent 0.
        const QTextBlock first = Editor->document()->findBlock(c.selectionStart());
        const QTextBlock last = Editor->document()->findBlock(c.selectionEnd());
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            if (b.textList() == list)
                list->remove(b);
            QTextCursor bc(b);
            QTextBlockFormat bf = b.blockFormat();
            bf.setIndent(0);
            bc.setBlockFormat(bf);
            if (b == last)
                break;
        }
    }
    c.endEditBlock();
}

void TRichMainForm::SetAlignment(int value)
{
    if (m_updating)
        return;
    // AlignAbsolute keeps left and right from being mirrored in right-to-left text. The order
    // matches the group ids 0, 1 and 2.
    static const Qt::Alignment kAlign[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignRight | Qt::AlignAbsolute,
                                           Qt::AlignHCenter};
    Editor->setAlignment(kAlign[qBound(0, value, 2)]);
    // Checks the button for this value, so the group also shows alignment set from the menu.
    m_alignGroup->button(value)->setChecked(true);
}

void TRichMainForm::FontNameChange()
{
    if (m_updating)
        return;
    // A blank or all-space entry is ignored. Otherwise only the family is merged, and size, weight
    // and other properties stay as they were.
    const QString family = FontName->currentText().trimmed();
    if (family.isEmpty())
        return;
    QTextCharFormat f;
    f.setFontFamilies({family});
    Editor->mergeCurrentCharFormat(f);
}

void TRichMainForm::FontSizeChange()
{
    if (m_updating)
        return;
    const QString text = FontSize->text();
    bool ok = false;
    // Space around the number is allowed: " 14 " becomes 14, while "14pt" fails and throws an
    // Error carrying the untrimmed text.
    const int size = text.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    // No text is written at no size at all.
    if (size <= 0)
        return;
    Editor->setFontPointSize(size);
}

void TRichMainForm::StepFontSize(int by)
{
    bool ok = false;
    // An unreadable entry counts as 0. The result never goes below 0: stepping down from "0" gives
    // "0", which FontSizeChange then ignores.
    const int size = FontSize->text().trimmed().toInt(&ok);
    FontSize->setText(QString::number(qMax(0, (ok ? size : 0) + by)));
    // Called directly because setText clears the line edit's modified flag, so no editingFinished
    // path applies the value.
    FontSizeChange();
}

void TRichMainForm::SelectFont()
{
    // Focus returns to the editor on every way out: a chosen font, a cancelled dialog or an
    // exception.
    const auto back = qScopeGuard([this] { Editor->setFocus(); });
    QFont font = Editor->currentCharFormat().font().resolve(Editor->document()->defaultFont());
    if (!gui::dialogs().chooseFont(font))
        return;
    QTextCharFormat f;
    // Only the properties the chosen font sets explicitly are merged, so the rest of the text's
    // format stays as it was.
    f.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
    Editor->mergeCurrentCharFormat(f);
    // Needed because merging a format does not move the caret, so no cursorPositionChanged would
    // refresh the tool bar.
    SelectionChange();
}

void TRichMainForm::FormatMenuShow()
{
    const QTextCharFormat cf = Editor->currentCharFormat();
    m_a->FormatBold->setChecked(cf.fontWeight() >= QFont::Bold);
    m_a->FormatItalic->setChecked(cf.fontItalic());
    m_a->FormatUnderline->setChecked(cf.fontUnderline());
    // The alignment checks below use the same 0, 1, 2 mapping as the tool bar group.
    m_a->FormatBullets->setChecked(Editor->textCursor().currentList() != nullptr);
    const int align = alignmentValue(Editor->textCursor().blockFormat().alignment());
    m_a->FormatLeft->setChecked(align == 0);
    m_a->FormatRight->setChecked(align == 1);
    m_a->FormatCenter->setChecked(align == 2);
}

void TRichMainForm::ViewMenuShow()
{
    // Called when the menu opens and after each toggle, using the same visibility test as the
    // toggles.
    m_a->ViewToolBar->setChecked(CoolBar1->isVisibleTo(this));
    m_a->ViewStatusBar->setChecked(statusBar()->isVisibleTo(this));
}

void TRichMainForm::InsertText(const QString &text)
{
    // Inserts at the caret through the editor's own cursor, replacing any selection, as one
    // undoable step.
    Editor->textCursor().insertText(text);
}

// ---- ruler ---------------------------------------------------------------

void TRichMainForm::RulerReleased(QLabel *marker)
{
    QTextCursor c = Editor->textCursor();
    ParagraphIndents ind = indentsOf(c.blockFormat());
    // The offset from the ruler is passed to each conversion below.
    const int offset = Ruler->dragOffset();
    // A moved first-line marker changes both the first and the left indent, because the left
    // indent is computed relative to the first one. A moved left marker changes only the left
    // indent, and a moved right marker only the right one.
    if (marker == Ruler->FirstInd)
        ind.first = firstIndentAt(Ruler->FirstInd->x(), offset);
    if (marker == Ruler->FirstInd || marker == Ruler->LeftInd)
        ind.left = leftIndentAt(Ruler->LeftInd->x(), offset, ind.first);
    if (marker == Ruler->RightInd)
        ind.right = rightIndentAt(Ruler->RightInd->x(), offset, Ruler->width());
    const BlockMargins m = blockOfIndents(ind);
    QTextBlockFormat bf;
    bf.setLeftMargin(m.leftMargin);
    bf.setTextIndent(m.textIndent);
    bf.setRightMargin(m.rightMargin);
    // Merging applies the new margins to every paragraph in the selection, not only the caret's
    // one.
    c.mergeBlockFormat(bf);
    // Re-places the markers from the margins actually stored.
    SelectionChange();
}

void TRichMainForm::RulerDoubleClick()
{
    gui::dialogs().showMessage(indentsMessage(indentsOf(Editor->textCursor().blockFormat())));
}

// ---- file commands ---------------------------------------------------------

bool TRichMainForm::FileNew()
{
    // Returns false when the user cancels the save question. closeEvent relies on this to keep the
    // window open.
    if (!QuerySaveChanges())
        return false;
    AssignDocumentName(kUntitled);
    QTextDocument *doc = Editor->document();
    // Turning undo off around clearing empties the undo history, so the new document cannot be
    // undone back into the old one.
    doc->setUndoRedoEnabled(false);
    Editor->clear();
    // A new text starts plain, whatever the last one ended in.
    QTextCursor(doc).setBlockCharFormat(plainTypingFormat());
    resetTypingFormat(plainTypingFormat());
    ApplyEditMargins();
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    ShowModifiedFlag(false);
    TextChange();
    SelectionChange();
    return true;
}

void TRichMainForm::FileOpen()
{
    if (!QuerySaveChanges())
        return;
    // Without a host, the dialog starts in the program's own directory.
    const QString dir = m_host ? m_host->programDir() : QCoreApplication::applicationDirPath();
    const auto chosen = gui::dialogs().openDocument(QStringLiteral("Öffnen"), dir, gui::fileFilter(kOpenFilter));
    if (chosen.fileName.isEmpty())
        return;
    if (!isTemplateFile(chosen.fileName)) {
        LoadDocument(chosen.fileName);
    } else {
        // For templates, "Yes" opens the file for editing and "No" runs it through
        // RunFormTemplate.
        const auto answer = gui::dialogs().messageDlg(
            QStringLiteral("Möchten Sie die Formularvorlage bearbeiten?\n\nAnderenfalls wird diese ausgeführt."),
            gui::Dialogs::Type::Confirmation, gui::Dialogs::Yes | gui::Dialogs::No);
        if (answer == gui::Dialogs::Yes)
            LoadDocument(chosen.fileName);
        else
            RunFormTemplate(chosen.fileName);
    }
    // The read-only choice from the dialog is applied after loading or running, and it holds until
    // the next open.
    Editor->setReadOnly(chosen.readOnly);
}

void TRichMainForm::saveDocumentTo(const QString &path)
{
    // Serializes the whole document as RTF with richtext::saveRtf, then writes it through
    // writeFileAtomically, whatever suffix the path has.
    writeFileAtomically(path, richtext::saveRtf(*Editor->document()));
}

void TRichMainForm::FileSave()
{
    // Any name starting with "Untitled" goes to Save As instead of being written.
    if (m_documentName.left(8) == kUntitled) {
        FileSaveAs();
        return;
    }
    saveDocumentTo(m_documentName);
    Editor->document()->setModified(false);
    ShowModifiedFlag(false);
}

bool TRichMainForm::FileSaveAs()
{
    const QString dir = m_host ? m_host->programDir() : QCoreApplication::applicationDirPath();
    const QString file = gui::dialogs().saveDocumentName(QStringLiteral("Speichern unter"), dir,
                                                         gui::fileFilter(kSaveFilter), QStringLiteral("rtf"));
    // Returns false when the dialog is cancelled. It also returns false when the user answers No
    // or Cancel to overwriting an existing file, and then nothing is written.
    if (file.isEmpty())
        return false;
    if (QFileInfo::exists(file)
        && gui::dialogs().messageDlg(QStringLiteral("Überschreiben von %1").arg(file), gui::Dialogs::Type::Confirmation,
                                     gui::Dialogs::Yes | gui::Dialogs::No | gui::Dialogs::Cancel)
               != gui::Dialogs::Yes)
        return false;
    saveDocumentTo(file);
    // The document takes on the new name only after the write succeeded. If saveDocumentTo throws,
    // the old name and the modified flag stay.
    AssignDocumentName(QFileInfo(file).absoluteFilePath());
    Editor->document()->setModified(false);
    ShowModifiedFlag(false);
    return true;
}

void TRichMainForm::FilePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_documentName);
    printer.setCopyCount(1);
    // Returns without printing when the printer setup is cancelled.
    if (!gui::dialogs().setUpPrinter(printer))
        return;
    // Each copy is a print job of its own.
    const int copies = qMax(1, printer.copyCount());
    printer.setCopyCount(1);
    for (int i = 0; i < copies; ++i) {
        printer.setDocName(m_documentName);
        Editor->document()->print(&printer);
        Q_EMIT printJobSent(m_documentName);
    }
}

void TRichMainForm::FileExit()
{
    close();
}

void TRichMainForm::FilesDropped(const QStringList &files)
{
    if (files.isEmpty())
        return;
    if (!QuerySaveChanges())
        return;
    // Only the first dropped file is opened; any others are ignored.
    LoadDocument(files.constFirst());
}

// ---- find ----------------------------------------------------------------

void TRichMainForm::FindText()
{
    // The dialog is created once, on first use, and then reused. Its find signal stays connected
    // for the window's lifetime.
    if (!m_find) {
        m_find = new TFindDialog(this);
        connect(m_find, &TFindDialog::find, this,
                [this](const QString &text) { gui::guarded([&] { FindNext(text); }); });
    }
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
    // Selecting the old search term lets new typing replace it at once.
    m_find->FindText->setFocus();
    m_find->FindText->selectAll();
}

void TRichMainForm::FindNext(const QString &text)
{
    // Always the first occurrence from the start, with exact case.
    const QTextCursor found = Editor->document()->find(text, 0, QTextDocument::FindCaseSensitively);
    // A null cursor means no match. The caret is moved only on success, selecting the match.
    if (found.isNull()) {
        gui::dialogs().showMessage(text + QStringLiteral(" nicht gefunden"));
        return;
    }
    Editor->setFocus();
    Editor->setTextCursor(found);
}

// ---- form templates ------------------------------------------------------

void TRichMainForm::RunFormTemplate(const QString &file)
{
    // The template lines are merged against the host's tables. Without a host or tables, NoTables
    // is used, so every lookup finds nothing.
    const QStringList lines = readLines(file);
    NoTables none;
    TemplateTables *tables = m_host ? m_host->templateTables() : nullptr;
    const MergeResult result = runFormTemplate(lines, tables ? *tables : none, Clock::today());
    // Each message from the merge is shown in its own message box before the result is opened.
    for (const QString &message : result.messages)
        gui::dialogs().showMessage(message);
    const QString dir = m_host ? m_host->programDir() : QCoreApplication::applicationDirPath();
    // The merged text goes to a fixed file name in the program directory, so each run writes to
    // the same file.
    const QString out = QDir(dir).filePath(QStringLiteral("unbenannt.rtf"));
    writeLines(out, result.lines);
    // The merged output is opened like any other file and becomes the named document.
    loadFile(out);
    AssignDocumentName(QFileInfo(out).absoluteFilePath());
    Editor->setFocus();
    Editor->document()->setModified(false);
    ShowModifiedFlag(false);
    // The loaded result is not a template, so it cannot be run again from here.
    ExeBtn->setEnabled(false);
    TextChange();
}

void TRichMainForm::ExeBtnClick()
{
    if (Editor->document()->isModified()
        && gui::dialogs().messageDlg(QStringLiteral("Sollen die Änderungen gespeichert werden?"),
                                     gui::Dialogs::Type::Confirmation, gui::Dialogs::Yes | gui::Dialogs::No)
               == gui::Dialogs::Yes)
        FileSave();
    // The template is run from disk. Changes the user chose not to save take no part, and a
    // document never saved, such as "Untitled", only shows a not-found message.
    if (!QFileInfo::exists(m_documentName)) {
        gui::dialogs().showMessage(m_documentName + QStringLiteral(" wurde nicht gefunden."));
        return;
    }
    RunFormTemplate(m_documentName);
}

// ---- window events -------------------------------------------------------

void TRichMainForm::discardAndClose()
{
    // Marks the close as final, so closeEvent lets the window close instead of emptying it.
    m_discarding = true;
    close();
}

bool TRichMainForm::event(QEvent *event)
{
    // A hint's whole text shows in the third status panel while the mouse
    // is over its control; the first two panels keep the caret position and
    // the modified flag.
    if (event->type() == QEvent::StatusTip) {
        // Returning true keeps the event from QMainWindow's default handling, so the tip goes only
        // to the third panel.
        StatusPanel3->setText(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TRichMainForm::closeEvent(QCloseEvent *event)
{
    if (m_discarding) {
        event->accept();
        return;
    }
    // The window stays for the whole run: closing empties and minimizes it.
    event->ignore();
    gui::guarded([this] {
        // The window is brought forward first, so the save question appears over a visible window.
        if (!isActiveWindow()) {
            show();
            raise();
            activateWindow();
        }
        // If the user cancels the save question, the window stays as it is. Otherwise it is
        // emptied and then minimized.
        if (!FileNew())
            return;
        showMinimized();
    });
}

void TRichMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Refreshes the caret, undo, focus and paste states, which may have changed while the window
    // was hidden.
    ShowCaretPosition();
    TextChange();
    Editor->setFocus();
    RefreshPasteState();
    // The file named on the command line comes once, at the first showing
    // (see setStartDocument): later showings never replace what the user
    // has open.
    if (!m_startDocumentDone) {
        m_startDocumentDone = true;
        // Loads the start document only if the name is not empty and names an existing regular
        // file. Otherwise nothing is loaded, and the one-time chance is used up either way.
        if (!m_startDocument.isEmpty() && QFileInfo(m_startDocument).isFile())
            gui::guarded([this] { LoadDocument(m_startDocument); });
    }
}

void TRichMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Activating the window while it is minimized, for example from the task bar, restores it to
    // normal size.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized())
        showNormal();
}

void TRichMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The ruler's width changes with the window, so the margins are checked and the markers
    // re-placed on every resize.
    ApplyEditMargins();
    SelectionChange();
}

void TRichMainForm::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that carry local files are accepted, and others are not passed to the base class.
    // Drops on the editor itself are handled by RichEdit.
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TRichMainForm::dropEvent(QDropEvent *event)
{
    const QStringList files = localFiles(event->mimeData());
    // The drop is accepted even if it holds no local files. FilesDropped then returns at once on
    // an empty list.
    event->acceptProposedAction();
    gui::guarded([&] { FilesDropped(files); });
}

} // namespace torval::editor
