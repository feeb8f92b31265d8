// The report editor window, headless: hand-over, the save questions, find,
// the tool bar's states, the ruler, printing and form templates.

#include "core/ruler.h"
#include "editor/REMain.h"
#include "editor/Ruler.h"
#include "gui/dialogs.h"
#include "support/programtest.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace torval;
using torval::editor::TRichMainForm;

namespace {

// Gives the bare editor a program directory, the temporary test folder, and no template tables.
// Template runs are tested further down through the main window's tables.
class FolderHost final : public editor::EditorHost
{
public:
    explicit FolderHost(QString dir) : m_dir(std::move(dir)) {}
    QString programDir() const override { return m_dir; }
    TemplateTables *templateTables() override { return nullptr; }

private:
    QString m_dir;
};

// A file that cannot be opened reads as an empty array, so a missing file fails the comparison
// instead of throwing.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE in a void helper ends only the helper, not the calling test. The file is closed when
// `f` goes out of scope, so the bytes are on disk before the caller reads or opens the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Each test gets a fresh bare editor window on an empty temporary folder, with every dialog
// answered by the script in `boxes`.
class ReportEditor : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    test::ScriptedDialogs boxes;
    // Members are built in declaration order, so `dir` already exists and has its path when `host`
    // is made from it.
    FolderHost host{dir.path()};
    std::unique_ptr<TRichMainForm> w;

    void SetUp() override
    {
        // Dialogs are redirected before the window is built, so any box shown during construction
        // is scripted too. TearDown removes the redirection only after the window is gone.
        gui::setDialogs(&boxes);
        w = std::make_unique<TRichMainForm>(&host);
    }
    void TearDown() override
    {
        // discardAndClose asks no save question (see the end of
        // TheSaveQuestionGuardsNewOpenAndClose), so text left unsaved by a test shows no box
        // during teardown.
        w->discardAndClose();
        w.reset();
        gui::setDialogs(nullptr);
    }
    QString file(const QString &name) const { return QDir(dir.path()).filePath(name); }
    // A missing child is reported by name, and null is returned. A function that returns a value
    // cannot use ASSERT.
    template<typename T = QToolButton>
    T *child(const char *name) const
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Menu items are QAction children of the window and are found by object name like the tool
    // buttons.
    QAction *item(const char *name) const { return child<QAction>(name); }
    // Inserts at the current caret with the editor focused. After such an insert the status bar
    // shows "Modified", as the first test checks.
    void type(const QString &text)
    {
        w->Editor->setFocus();
        w->Editor->textCursor().insertText(text);
    }
    // The anchor goes to `from` and the caret to `to`. With `to` smaller than `from` the selection
    // runs backward, which the status line test uses.
    void select(int from, int to)
    {
        QTextCursor c(w->Editor->document());
        c.setPosition(from);
        c.setPosition(to, QTextCursor::KeepAnchor);
        w->Editor->setTextCursor(c);
    }
    // Drops the files on the editor as the desktop does; false when the
    // editor refuses them.
    bool drop(const QStringList &paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data.setUrls(urls);
        // Drag events go to the viewport, because that is the widget under the mouse in a scroll
        // area.
        QWidget *target = w->Editor->viewport();
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        // If the editor does not accept the drag enter, no drop is sent.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
        return true;
    }
};

TEST_F(ReportEditor, AHandedOverPlainTextIsShownAtTwelvePointsAndSavedBackAsRichText)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));
    const QString path = file(QStringLiteral("Rezept.rtf"));
    // Plain text with CRLF line ends under an ".rtf" name. The file is not UTF-8, and the expected
    // text shows how its byte is read.
    writeFile(path, "Apfelkuchen\r\n\r\nZutaten: 500 g \xc4pfel\r\n");
    w->OpenInReportEditor(path);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rezept.rtf"));
    EXPECT_EQ(w->documentName(), QFileInfo(path).absoluteFilePath());
    // CRLF pairs become paragraph breaks, and the final line end adds no empty paragraph.
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("Apfelkuchen\n\nZutaten: 500 g Äpfel"));
    QTextCursor c(w->Editor->document());
    // Position 5 lies inside "Apfelkuchen". The char format at that position is the one checked
    // for 12 point.
    c.setPosition(5);
    EXPECT_EQ(c.charFormat().fontPointSize(), 12);
    EXPECT_EQ(w->Editor->textCursor().position(), 0);
    EXPECT_EQ(w->StatusPanel2->text(), QString());
    EXPECT_EQ(child<QLineEdit>("FontSize")->text(), QStringLiteral("12"));

    type(QStringLiteral("Omas "));
    EXPECT_EQ(w->StatusPanel2->text(), QStringLiteral("Modified"));
    // A document that has a name is saved without a dialog. It is written as RTF to the same path,
    // although it was read as plain text.
    item("FileSaveItem")->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(w->StatusPanel2->text(), QString());
    const QByteArray saved = readAll(path);
    EXPECT_TRUE(saved.startsWith("{\\rtf1"));
    // The umlaut is written as an RTF hex escape.
    EXPECT_TRUE(saved.contains("\\'c4pfel"));

    // Read again, the saved file gives the same text.
    w->LoadDocument(path);
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("Omas Apfelkuchen\n\nZutaten: 500 g Äpfel"));
}

TEST_F(ReportEditor, TheSaveQuestionGuardsNewOpenAndClose)
{
    type(QStringLiteral("Entwurf"));
    // "Abbrechen": nothing happens.
    boxes.buttonAnswers << gui::Dialogs::Cancel;
    item("FileNewItem")->trigger();
    ASSERT_EQ(boxes.texts(QStringLiteral("dlg")), QStringList{QStringLiteral("Veränderungen speichern Untitled?")});
    EXPECT_EQ(boxes.shown.last().buttons, gui::Dialogs::Yes | gui::Dialogs::No | gui::Dialogs::Cancel);
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("Entwurf"));

    // "Ja" for an untitled text, the save dialog cancelled: nothing is
    // saved and the new document comes anyway.
    boxes.buttonAnswers << gui::Dialogs::Yes;
    item("FileNewItem")->trigger();
    EXPECT_EQ(boxes.texts(QStringLiteral("save")).size(), 1);
    EXPECT_EQ(w->Editor->toPlainText(), QString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));
    // The cancelled save wrote nothing into the folder.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    // "Ja" with a name saves, as rich text even under ".txt".
    type(QStringLiteral("Zweiter Entwurf"));
    boxes.buttonAnswers << gui::Dialogs::Yes;
    // This time a name is queued for the save dialog.
    boxes.fileNames << file(QStringLiteral("notiz.txt"));
    item("FileNewItem")->trigger();
    EXPECT_TRUE(readAll(file(QStringLiteral("notiz.txt"))).startsWith("{\\rtf1"));

    // Closing the window asks as well; "Nein" discards, empties and
    // minimizes, and the window lives on.
    w->show();
    type(QStringLiteral("Verworfen"));
    boxes.buttonAnswers << gui::Dialogs::Cancel;
    // The answer queued just before is "Abbrechen", so the close is refused and window and text
    // stay.
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("Verworfen"));
    boxes.buttonAnswers << gui::Dialogs::No;
    w->close();
    // "Nein" discards: the text is emptied and the window minimized instead of closed.
    EXPECT_TRUE(w->isMinimized());
    EXPECT_EQ(w->Editor->toPlainText(), QString());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));

    // The next hand-over finds the empty window and restores it.
    const QString path = file(QStringLiteral("Auswertg.txt"));
    writeFile(path, "ENERGIE:");
    // A hand-over to the minimized, empty window restores it.
    w->OpenInReportEditor(path);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("ENERGIE:"));

    // Ending the program asks nothing.
    type(QStringLiteral("ungesichert"));
    const qsizetype asked = boxes.shown.size();
    // discardAndClose skips the question even with unsaved text and hides the window.
    w->discardAndClose();
    EXPECT_EQ(boxes.shown.size(), asked);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ReportEditor, SaveAsAsksBeforeReplacingAFile)
{
    const QString path = file(QStringLiteral("brief.rtf"));
    writeFile(path, "alt");
    type(QStringLiteral("neu"));
    boxes.fileNames << path;
    // "Nein" to the overwrite question keeps the old file and the title.
    boxes.buttonAnswers << gui::Dialogs::No;
    item("FileSaveAsItem")->trigger();
    EXPECT_EQ(boxes.texts(QStringLiteral("dlg")), QStringList{QStringLiteral("Überschreiben von ") + path});
    EXPECT_EQ(readAll(path), QByteArray("alt"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Untitled"));

    // A name without an extension gets ".rtf".
    boxes.fileNames << file(QStringLiteral("ohne"));
    item("FileSaveAsItem")->trigger();
    // The missing extension is added before saving and appears in the title.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ohne.rtf"));
    EXPECT_TRUE(readAll(file(QStringLiteral("ohne.rtf"))).startsWith("{\\rtf1"));
}

TEST_F(ReportEditor, FindSelectsTheFirstOccurrenceEveryTime)
{
    type(QStringLiteral("Ein Apfel am Tag.\nNoch ein Apfel; apfel klein."));
    child("ToolButton6")->click();
    auto *find = w->findChild<QDialog *>(QStringLiteral("FindDialog1"));
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    // The find dialog is modeless, so the editor stays usable while it is open.
    EXPECT_FALSE(find->isModal());
    find->findChild<QLineEdit *>(QStringLiteral("FindText"))->setText(QStringLiteral("Apfel"));
    auto *next = find->findChild<QPushButton *>(QStringLiteral("FindNextButton"));
    // Each click selects the first match again, at position 4 after "Ein ". The second "Apfel" is
    // never reached.
    for (int i = 0; i < 2; ++i) {
        next->click();
        EXPECT_EQ(w->Editor->textCursor().selectionStart(), 4);
        EXPECT_EQ(w->Editor->textCursor().selectedText(), QStringLiteral("Apfel"));
    }
    find->findChild<QLineEdit *>(QStringLiteral("FindText"))->setText(QStringLiteral("Birne"));
    next->click();
    // A miss reports the search word as a message.
    EXPECT_EQ(boxes.texts(QStringLiteral("message")), QStringList{QStringLiteral("Birne nicht gefunden")});
}

TEST_F(ReportEditor, ToolBarFollowsSelectionUndoAndClipboard)
{
    // Line and column are right-aligned in three places and count from 1.
    EXPECT_EQ(w->StatusPanel1->text(), QStringLiteral("Zeile:   1   Spalte:   1"));
    EXPECT_FALSE(child("ExeBtn")->isEnabled());
    EXPECT_FALSE(child("UndoButton")->isEnabled());
    EXPECT_FALSE(w->Editor->document()->isModified());
    type(QStringLiteral("erste\nzweite Zeile"));
    EXPECT_EQ(w->StatusPanel1->text(), QStringLiteral("Zeile:   2   Spalte:  13"));
    EXPECT_TRUE(child("UndoButton")->isEnabled());
    EXPECT_TRUE(item("EditUndoItem")->isEnabled());

    // An empty selection at position 2 disables copy and cut on both the tool bar and the menu.
    select(2, 2);
    EXPECT_FALSE(child("CopyButton")->isEnabled());
    EXPECT_FALSE(child("CutButton")->isEnabled());
    EXPECT_FALSE(item("EditCopyItem")->isEnabled());
    select(2, 3);
    EXPECT_TRUE(child("CopyButton")->isEnabled());
    EXPECT_TRUE(child("CutButton")->isEnabled());
    EXPECT_TRUE(item("EditCutItem")->isEnabled());

    // The paste controls follow clipboard changes without any action in the editor.
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(child("PasteButton")->isEnabled());
    EXPECT_FALSE(item("EditPasteItem")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("Quark"));
    EXPECT_TRUE(child("PasteButton")->isEnabled());
    EXPECT_TRUE(item("EditPasteItem")->isEnabled());

    // Bold from the menu moves the button, and the button follows the text.
    select(0, 5);
    // Makes "erste" bold from the menu.
    item("FormatBoldItem")->trigger();
    EXPECT_TRUE(child("BoldButton")->isChecked());
    // Position 8 lies in "zweite", which is not bold. Position 6 is the paragraph break.
    select(8, 8);
    EXPECT_FALSE(child("BoldButton")->isChecked());
    select(2, 2);
    EXPECT_TRUE(child("BoldButton")->isChecked());

    // A size that is no number is refused with the conversion message.
    auto *size = child<QLineEdit>("FontSize");
    size->setText(QStringLiteral("zwölf"));
    // setModified and editingFinished together stand in for the user finishing an edit of the
    // field.
    size->setModified(true);
    Q_EMIT size->editingFinished();
    EXPECT_EQ(boxes.texts(QStringLiteral("error")),
              QStringList{QStringLiteral("'zwölf' ist kein gültiger Integerwert.")});
}

TEST_F(ReportEditor, DraggingTheRightMarkerSetsTheRightIndentByTheRulerFormula)
{
    w->resize(700, 400);
    w->show();
    // Events are processed so the ruler has its laid-out width before its markers are read.
    QApplication::processEvents();
    type(QStringLiteral("Ein Absatz."));
    QLabel *marker = w->Ruler->RightInd;
    const int width = w->Ruler->width();
    // With all indents at zero, the marker stands where rulerMarkers places the right indent for
    // this width.
    EXPECT_EQ(marker->x(), rulerMarkers({}, width).right);

    // Presses, moves with the left button held, reads the marker's x after the move, then
    // releases. The returned x is where the drag left the marker.
    const auto drag = [&](int dx) {
        QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(4, 5));
        QMouseEvent move(QEvent::MouseMove, QPointF(4 + dx, 5), marker->mapToGlobal(QPointF(4 + dx, 5)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(marker, &move);
        const int left = marker->x();
        QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(4 + dx, 5));
        return left;
    };
    const int offset = marker->width() / 2;
    int left = drag(-60);
    // The right indent in points comes from the marker's left edge. For example, width 680, left
    // 600 and offset 4 give (680 - 600 + 4 - 2) * 3 / 4 - 12 = 246 / 4 - 12 = 61 - 12 = 49, using
    // integer division.
    const int expected = (width - left + offset - 2) * 3 / 4 - 12;
    EXPECT_GT(expected, 0);
    // indentsOfBlock turns the block's right margin back into indents, so the check compares what
    // the drag stored.
    EXPECT_EQ(indentsOfBlock({0, 0, w->Editor->textCursor().blockFormat().rightMargin()}).right, expected);
    // The marker is placed again from the indent it set.
    EXPECT_EQ(marker->x(), rulerMarkers({0, 0, expected}, width).right);

    // Past the line's end the indent turns negative.
    left = drag(100);
    EXPECT_LT((width - left + offset - 2) * 3 / 4 - 12, 0);
    EXPECT_EQ(indentsOfBlock({0, 0, w->Editor->textCursor().blockFormat().rightMargin()}).right,
              (width - left + offset - 2) * 3 / 4 - 12);

    // A double click on the ruler reports the three indents. The right one starts with "-" after
    // the last drag.
    QTest::mouseDClick(w->Ruler, Qt::LeftButton, {}, QPoint(200, 20));
    ASSERT_EQ(boxes.texts(QStringLiteral("message")).size(), 1);
    EXPECT_TRUE(
        boxes.texts(QStringLiteral("message"))
            .constFirst()
            .startsWith(QStringLiteral("Erster Einzug:  0 Pixel\n\nLinker Einzug:   0 Pixel\n\nRechter Einzug: -")));
}

TEST_F(ReportEditor, EachCopyIsAPrintJobOfItsOwn)
{
    type(QStringLiteral("Einkaufsliste"));
    QSignalSpy jobs(w.get(), &TRichMainForm::printJobSent);
    // With no copies or file scripted, the print dialog is refused. It is shown with the document
    // title, and no job is sent.
    child("PrintButton")->click();
    EXPECT_EQ(jobs.count(), 0);
    EXPECT_EQ(boxes.texts(QStringLiteral("print")), QStringList{QStringLiteral("Untitled")});
    boxes.printCopies = 2;
    boxes.printFile = file(QStringLiteral("druck.pdf"));
    child("PrintButton")->click();
    // Two copies send printJobSent twice, once per copy, each with the document name.
    ASSERT_EQ(jobs.count(), 2);
    EXPECT_EQ(jobs.at(1).at(0).toString(), QStringLiteral("Untitled"));
    // The scripted output file receives a PDF.
    EXPECT_TRUE(readAll(boxes.printFile).startsWith("%PDF"));
}

TEST_F(ReportEditor, OpeningAndDroppingFiles)
{
    const QString text = file(QStringLiteral("liste.txt"));
    writeFile(text, "Milch\nBrot\n");
    boxes.fileNames << text;
    // The open dialog's read-only option is answered "yes", so the document opens read-only.
    boxes.readOnlyAnswers << true;
    child("OpenButton")->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("liste.txt"));
    EXPECT_TRUE(w->Editor->isReadOnly());
    // A plain text file keeps the run button disabled.
    EXPECT_FALSE(child("ExeBtn")->isEnabled());

    // A template opened for editing enables the run button.
    const QString form = file(QStringLiteral("Brief.FVL"));
    writeFile(form, "Datum: <<Date>>\r\n");
    boxes.fileNames << form;
    // "Ja" to the template question opens the template for editing instead of running it.
    boxes.buttonAnswers << gui::Dialogs::Yes;
    child("OpenButton")->click();
    EXPECT_EQ(boxes.texts(QStringLiteral("dlg")).constLast(),
              QStringLiteral("Möchten Sie die Formularvorlage bearbeiten?\n\nAnderenfalls wird diese ausgeführt."));
    EXPECT_FALSE(w->Editor->isReadOnly());
    EXPECT_TRUE(child("ExeBtn")->isEnabled());

    // A dropped file replaces the document after the question.
    type(QStringLiteral("geändert "));
    // "Nein" to the save question for the edited text lets the drop replace it.
    boxes.buttonAnswers << gui::Dialogs::No;
    ASSERT_TRUE(drop({text, form}));
    // Of the two dropped files only the first is loaded.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("liste.txt"));
    EXPECT_EQ(w->Editor->toPlainText(), QStringLiteral("Milch\nBrot"));

    // A file that cannot be read leaves the document as it was.
    boxes.fileNames << file(QStringLiteral("fehlt.rtf"));
    child("OpenButton")->click();
    EXPECT_EQ(boxes.texts(QStringLiteral("error")).constLast(),
              QStringLiteral("Datei ") + QDir::toNativeSeparators(file(QStringLiteral("fehlt.rtf")))
                  + QStringLiteral(" kann nicht geöffnet werden."));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("liste.txt"));
}

TEST_F(ReportEditor, TypingAfterALoadGoesOnInTheFirstCharactersFormat)
{
    const QString path = file(QStringLiteral("Kopf.rtf"));
    // The body text is 9 point (fs18 in half points). The first group, "Titel", is 16 point
    // (fs32), bold, italic and underlined in the second font.
    writeFile(path, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\f0\\fs18 "
                    "{\\f1\\b\\i\\ul\\fs32 Titel}\\par Text in 9 Punkt\\par}");
    struct Load
    {
        const char *how;
        std::function<void()> load;
    };
    // The same file reaches the editor by four different routes, and each must give the same
    // state.
    const Load loads[] = {
        {"LoadDocument", [&] { w->LoadDocument(path); }},
        {"open dialog",
         [&] {
             boxes.fileNames << path;
             child("OpenButton")->click();
         }},
        {"drop", [&] { ASSERT_TRUE(drop({path})); }},
        {"command line",
         [&] {
             w->setStartDocument(path);
             w->show();
         }},
    };
    for (const Load &l : loads) {
        SCOPED_TRACE(l.how);
        // A fresh window, typing plain 8-point text as it starts.
        w->discardAndClose();
        w = std::make_unique<TRichMainForm>(&host);
        l.load();
        ASSERT_EQ(w->windowTitle(), QStringLiteral("Kopf.rtf"));
        // After loading, the tool bar shows the format of the first character, not the 8-point
        // default.
        EXPECT_EQ(child<QLineEdit>("FontSize")->text(), QStringLiteral("16"));
        EXPECT_EQ(child<QComboBox>("FontName")->currentText(), QStringLiteral("Courier New"));
        EXPECT_TRUE(child("BoldButton")->isChecked());
        EXPECT_TRUE(child("ItalicButton")->isChecked());
        EXPECT_TRUE(child("UnderlineButton")->isChecked());
        // The caret stands at 0 after loading, so the typed text takes the first character's
        // format.
        QTest::keyClicks(w->Editor, QStringLiteral("Der "));
        EXPECT_TRUE(w->Editor->toPlainText().startsWith(QStringLiteral("Der Titel\n")));
        QTextCursor typed(w->Editor->document());
        typed.setPosition(1);
        EXPECT_EQ(typed.charFormat().fontPointSize(), 16);
        EXPECT_EQ(typed.charFormat().fontWeight(), QFont::Bold);
        EXPECT_TRUE(typed.charFormat().fontItalic());
        EXPECT_EQ(typed.charFormat().fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
        EXPECT_EQ(w->Editor->document()->firstBlock().text(), QStringLiteral("Der Titel"));
    }

    // A new document starts plain again, whatever the caret stood in.
    boxes.buttonAnswers << gui::Dialogs::No;
    item("FileNewItem")->trigger();
    EXPECT_EQ(child<QLineEdit>("FontSize")->text(), QStringLiteral("8"));
    EXPECT_FALSE(child("BoldButton")->isChecked());
    // Typing and deleting back to empty must not leave a format behind. The text typed afterwards
    // still has no explicit point size.
    QTest::keyClicks(w->Editor, QStringLiteral("neu"));
    QTest::keyClick(w->Editor, Qt::Key_Backspace);
    QTest::keyClick(w->Editor, Qt::Key_Backspace);
    QTest::keyClick(w->Editor, Qt::Key_Backspace);
    QTest::keyClicks(w->Editor, QStringLiteral("leer"));
    QTextCursor typed(w->Editor->document());
    typed.setPosition(1);
    EXPECT_NE(typed.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(typed.charFormat().hasProperty(QTextFormat::FontPointSize));
    EXPECT_FALSE(child("BoldButton")->isChecked());
}

TEST_F(ReportEditor, AHintShowsWholeInTheThirdPanelWhileTheMouseIsOverItsControl)
{
    w->show();
    QApplication::processEvents();
    // The position is read before typing, for the check after the loop.
    const QString position = w->StatusPanel1->text();
    type(QStringLiteral("x"));
    ASSERT_EQ(w->StatusPanel2->text(), QStringLiteral("Modified"));
    for (const char *name : {"FileNewButton", "OpenButton", "ExeBtn", "PasteButton", "FontName", "FontSize",
                             "BoldButton", "LeftAlign", "BulletsButton", "ToolButton4"}) {
        auto *control = child<QWidget>(name);
        ASSERT_NE(control, nullptr);
        ASSERT_FALSE(control->statusTip().isEmpty()) << name;
        // A synthetic enter event stands in for the mouse moving over the control.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(control, &enter);
        // The third panel shows the whole status tip, including any part after "|".
        EXPECT_EQ(w->StatusPanel3->text(), control->statusTip()) << name;
        EXPECT_TRUE(w->StatusPanel3->isVisible());
        // The hint leaves the position and "Modified" panels as they are.
        EXPECT_EQ(w->StatusPanel1->text(), QStringLiteral("Zeile:   1   Spalte:   2"));
        EXPECT_EQ(w->StatusPanel2->text(), QStringLiteral("Modified"));
        QEvent leave(QEvent::Leave);
        // Leaving the control empties the hint panel.
        QApplication::sendEvent(control, &leave);
        EXPECT_EQ(w->StatusPanel3->text(), QString()) << name;
    }
    EXPECT_EQ(position, QStringLiteral("Zeile:   1   Spalte:   1"));
    // The whole of the longest hint fits in the panel.
    w->resize(720, 520);
    QApplication::processEvents();
    EXPECT_GE(w->StatusPanel3->width(),
              w->StatusPanel3->fontMetrics().horizontalAdvance(child("PasteButton")->statusTip()));
}

TEST_F(ReportEditor, TheLineInTheStatusBarCountsScreenLines)
{
    w->resize(400, 300);
    w->show();
    QApplication::processEvents();
    QString words;
    // Sixty "Wort " give 300 characters, enough to wrap several times in a 400-pixel window.
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("Wort ");
    type(QStringLiteral("kurz\n") + words + QStringLiteral("\nEnde"));
    QApplication::processEvents();
    const QTextBlock wrapped = w->Editor->document()->findBlockByNumber(1);
    const QTextLayout *layout = wrapped.layout();
    // The wrapped paragraph needs at least three screen lines for the checks below.
    ASSERT_GE(layout->lineCount(), 3);
    const auto caretAt = [&](int position) {
        QTextCursor c(w->Editor->document());
        c.setPosition(position);
        w->Editor->setTextCursor(c);
        return w->StatusPanel1->text();
    };
    // The second screen line of the wrapped paragraph is line 3; its first
    // character column 1.
    const int second = wrapped.position() + layout->lineAt(1).textStart();
    EXPECT_EQ(caretAt(second), QStringLiteral("Zeile:   3   Spalte:   1"));
    EXPECT_EQ(caretAt(second + 4), QStringLiteral("Zeile:   3   Spalte:   5"));
    // The paragraph after it starts below all of its lines.
    EXPECT_EQ(caretAt(wrapped.next().position() + 2), caretPositionText(2 + layout->lineCount(), 3));
    // A selection counts from its start.
    select(second + 6, second + 1);
    EXPECT_EQ(w->StatusPanel1->text(), QStringLiteral("Zeile:   3   Spalte:   2"));
}

TEST_F(ReportEditor, MenusHoldEveryItemWithItsShortcut)
{
    struct Expected
    {
        const char *menu;
        QStringList items; // "-" for a separator, "Text\tShortcut"
    };
    const Expected menus[] = {
        {"FileMenu",
         {QStringLiteral("&Neu\tCtrl+N"), QStringLiteral("&Öffnen...\tCtrl+O"), QStringLiteral("&Speichern\tCtrl+S"),
          QStringLiteral("Speichern &als..."), QStringLiteral("-"), QStringLiteral("&Drucken...\tCtrl+P"),
          QStringLiteral("-"), QStringLiteral("Schli&eßen\tAlt+X")}},
        {"EditMenu",
         {QStringLiteral("&Rückgängig\tCtrl+Z"), QStringLiteral("-"), QStringLiteral("&Ausschneiden\tCtrl+X"),
          QStringLiteral("&Kopieren\tCtrl+C"), QStringLiteral("&Einfügen\tCtrl+V"), QStringLiteral("Alles &markieren"),
          QStringLiteral("-"), QStringLiteral("&Suchen...\tF3")}},
        {"FormatMenu",
         {QStringLiteral("Sch&rift..."), QStringLiteral("-"), QStringLiteral("&Fett\tCtrl+F"),
          QStringLiteral("&Kursiv\tCtrl+K"), QStringLiteral("&Unterstrichen\tCtrl+U"), QStringLiteral("-"),
          QStringLiteral("&Linksbündig"), QStringLiteral("&Rechtsbündig"), QStringLiteral("&Zentriert"),
          QStringLiteral("-"), QStringLiteral("Aufzä&hlung")}},
        {"InsertMenu", {QStringLiteral("&Datum"), QStringLiteral("&Uhrzeit"), QStringLiteral("Datum u&nd Uhrzeit")}},
        {"ViewMenu", {QStringLiteral("&Symbolleiste"), QStringLiteral("Status&leiste")}},
    };
    QStringList titles;
    for (QAction *a : w->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("&Text-Datei"), QStringLiteral("&Bearbeiten"), QStringLiteral("&Format"),
                           QStringLiteral("&Einfügen"), QStringLiteral("&Ansicht")}));
    for (const Expected &m : menus) {
        auto *menu = w->findChild<QMenu *>(QString::fromLatin1(m.menu));
        ASSERT_NE(menu, nullptr) << m.menu;
        QStringList got;
        for (QAction *a : menu->actions()) {
            // Each item is written as "text", "text\tshortcut" or "-" for a separator, to match
            // the expected lists.
            QString t = a->isSeparator() ? QStringLiteral("-") : a->text();
            if (!a->shortcut().isEmpty())
                t += u'\t' + a->shortcut().toString();
            got << t;
        }
        EXPECT_EQ(got, m.items) << m.menu;
    }
    // Hints: the tooltip is the text before "|", the status bar the whole.
    EXPECT_EQ(child("OpenButton")->toolTip(), QStringLiteral("Öffnen"));
    EXPECT_EQ(child("OpenButton")->statusTip(), QStringLiteral("Öffnen|Öffnet eine vorhandene Datei"));
    EXPECT_EQ(child("ExeBtn")->toolTip(), QStringLiteral("Formular ausführen"));
    // The listed buttons must have icons.
    for (const char *name : {"FileNewButton", "OpenButton", "SaveButton", "PrintButton", "ExeBtn", "BoldButton",
                             "LeftAlign", "BulletsButton", "ToolButton3", "ToolButton4"})
        EXPECT_FALSE(child(name)->icon().isNull()) << name;

    // The view menu hides and shows the tool area and the status bar.
    w->show();
    item("ViewToolBarItem")->trigger();
    EXPECT_FALSE(w->CoolBar1->isVisible());
    item("ViewStatusBarItem")->trigger();
    EXPECT_FALSE(w->statusBar()->isVisible());
    // Toggling the tool area twice brings it back, with the menu item checked.
    item("ViewToolBarItem")->trigger();
    EXPECT_TRUE(w->CoolBar1->isVisible());
    EXPECT_TRUE(item("ViewToolBarItem")->isChecked());
}

// ---- form templates through the main window's tables ----------------------

class ReportTemplates : public test::ProgramTest
{
protected:
    // The main window built on the test's program directory, with its own tables and its embedded
    // editor.
    void SetUp() override
    {
        test::ProgramTest::SetUp();
        // A fixed clock makes the text that <<Date>> produces known in advance.
        Clock::setSource([] { return QDate(2026, 3, 7); });
        w = newMainWindow();
        // The editor is obtained from the main window, not created by the test.
        editor = w->RichMainForm();
    }
    void TearDown() override
    {
        // shutDown runs before the window is destroyed.
        w->shutDown();
        w.reset();
        test::ProgramTest::TearDown();
    }
    std::unique_ptr<app::TZudorMainForm> w;
    TRichMainForm *editor = nullptr;
};

TEST_F(ReportTemplates, ATemplateRunFromTheOpenDialogShowsUnbenannt)
{
    const QString form = dir.file(QStringLiteral("Brief.FVL"));
    // Contains the date, a field of the nutrient table padded to width 6 with "|" after it, and an
    // article field.
    writeFile(form, "{\\rtf1\\ansi Datum: <<Date>>\\par\r\n"
                    "<<\"Naehrstoff.adt\".\"Kurzbezeichng\">> in <<\"Naehrstoff.adt\".\"Einheit,6\">>|\\par\r\n"
                    "<<\"Artikel.adt\".\"Artikel\">>Ende\\par }\r\n");
    boxes.fileNames << form;
    // "Nein" to the template question runs the template instead of opening it for editing.
    boxes.buttonAnswers << gui::Dialogs::No;
    editor->findChild<QToolButton *>(QStringLiteral("OpenButton"))->click();
    EXPECT_TRUE(boxes.texts(QStringLiteral("error")).isEmpty())
        << boxes.texts(QStringLiteral("error")).join(u'|').toStdString();
    // The run writes its result as "unbenannt.rtf" into the program directory and shows it.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("unbenannt.rtf"));
    // The result is not a template, so the run button is disabled.
    EXPECT_FALSE(editor->findChild<QToolButton *>(QStringLiteral("ExeBtn"))->isEnabled());
    const QByteArray out = readAll(dir.file(QStringLiteral("unbenannt.rtf")));
    // The date field is filled in as day.month.year with dots.
    EXPECT_TRUE(out.startsWith("{\\rtf1\\ansi Datum: 07.03.2026\\par\r\n")) << out.constData();
    EXPECT_TRUE(out.endsWith("\r\nEnde\\par }\r\n"));
    const QList<QByteArray> lines = out.split('\n');
    // The three CRLF-ended lines plus the empty rest after the last "\n" give four pieces.
    ASSERT_EQ(lines.size(), 4);
    const QByteArray unit = lines[1].mid(lines[1].indexOf(" in ") + 4);
    // The unit field is padded to its declared width of 6, so "|" follows at index 6.
    EXPECT_EQ(unit.indexOf('|'), 6) << lines[1].constData(); // padded to its width
    const QString text = editor->Editor->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Datum: 07.03.2026\n"))) << text.toStdString();
    // The freshly loaded result counts as unmodified.
    EXPECT_FALSE(editor->Editor->document()->isModified());

    // An unknown field stops the run: no file, the document stays.
    QFile::remove(dir.file(QStringLiteral("unbenannt.rtf")));
    // A field that does not exist in its table.
    writeFile(form, "<<\"Nahrung.adt\".\"Preis\">>\r\n");
    boxes.fileNames << form;
    // "Ja" opens the template for editing, and the run is started with ExeBtn.
    boxes.buttonAnswers << gui::Dialogs::Yes;
    editor->findChild<QToolButton *>(QStringLiteral("OpenButton"))->click();
    ASSERT_TRUE(editor->findChild<QToolButton *>(QStringLiteral("ExeBtn"))->isEnabled());
    editor->findChild<QToolButton *>(QStringLiteral("ExeBtn"))->click();
    EXPECT_EQ(boxes.texts(QStringLiteral("error")),
              QStringList{QStringLiteral("Das Feld 'Preis' wurde nicht gefunden.")});
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("unbenannt.rtf"))));
    // The failed run leaves the template open under its own name.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Brief.FVL"));

    // Run for a document that has no file.
    editor->findChild<QAction *>(QStringLiteral("FileNewItem"))->trigger();
    // The button is forced on, so the run starts for a document without a file.
    editor->findChild<QToolButton *>(QStringLiteral("ExeBtn"))->setEnabled(true);
    editor->findChild<QToolButton *>(QStringLiteral("ExeBtn"))->click();
    // The run looks for the file by the document's title and reports it as not found.
    EXPECT_EQ(boxes.texts(QStringLiteral("message")).constLast(), QStringLiteral("Untitled wurde nicht gefunden."));
}

TEST_F(ReportTemplates, ATemplateWrittenInTheEditorRunsAfterSaving)
{
    // Typed in the editor, partly bold: each declaration stays one piece of
    // the saved file, so the merge finds it.
    editor->show();
    // "Stand: " is inserted bold and the declarations plain, so the saved RTF has a format change
    // right before them.
    QTextCursor c = editor->Editor->textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Stand: "), bold);
    c.insertText(QStringLiteral("<<Date>> für <<\"Naehrstoff.adt\".\"Einheit,3\">>|"), QTextCharFormat());
    editor->Editor->setTextCursor(c);
    // "Ja" answers the save question that the run asks for the unsaved text, and the queued name
    // is where it is saved.
    boxes.buttonAnswers << gui::Dialogs::Yes;
    boxes.fileNames << dir.file(QStringLiteral("Eigen.FVL"));
    editor->findChild<QToolButton *>(QStringLiteral("ExeBtn"))->setEnabled(true);
    editor->findChild<QToolButton *>(QStringLiteral("ExeBtn"))->click();
    EXPECT_EQ(boxes.texts(QStringLiteral("dlg")).constFirst(),
              QStringLiteral("Sollen die Änderungen gespeichert werden?"));
    EXPECT_TRUE(boxes.texts(QStringLiteral("error")).isEmpty());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("unbenannt.rtf"));
    const QString text = editor->Editor->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Stand: 07.03.2026 für "))) << text.toStdString();
    // "für " is 4 characters and the unit is padded to width 3, so "|" lies 7 places after "für ".
    EXPECT_EQ(text.indexOf(u'|') - text.indexOf(QStringLiteral("für ")), 4 + 3);
}

TEST_F(ReportTemplates, TheCommandLineDocumentOpensTheEditorAndEndingTheProgramAsksNothing)
{
    // The fixture's window is ended first, so this test can build one from launch options.
    w->shutDown();
    w.reset();
    const QString doc = dir.file(QStringLiteral("Notiz.txt"));
    writeFile(doc, "Montag: Linsen");
    app::LaunchOptions o;
    o.programDir = dir.path();
    o.screenWidth = 1024;
    // A document path in the launch options opens the editor with it after start.
    o.documentPath = doc;
    w = std::make_unique<app::TZudorMainForm>(o);
    editor = w->RichMainForm();
    // Processing events lets the editor open the start document.
    QApplication::processEvents();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Notiz.txt"));
    EXPECT_EQ(editor->Editor->toPlainText(), QStringLiteral("Montag: Linsen"));

    editor->Editor->textCursor().insertText(QStringLiteral("ungesichert "));
    const qsizetype asked = boxes.shown.size();
    // Ending the program neither asks nor saves, so the file on disk keeps its old text.
    w->shutDown();
    EXPECT_EQ(boxes.shown.size(), asked);
    EXPECT_EQ(readAll(doc), QByteArray("Montag: Linsen"));
}

} // namespace
