/*
 * Tests the recipe page's three exports: writing the current recipe to Rezept.rtf and opening it
 * in the report editor, printing it through the report preview, and taking its food lines over as
 * a day on the analysis page. The RecipesTest fixture provides start, showPage, pickCategory and
 * pickRecipe. Written files are read back as raw bytes to check their encoding and line ends.
 * Failures are covered too: a folder where the file should go, a missing report file, and a recipe
 * without food lines.
 */
#include "editor/REMain.h"
#include "gui/recipes_test_support.h"
#include "recipes/RezeptSaveFrm.h"
#include "report/PrintTable.h"
#include "report/ReportPreviewFrm.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace torval;

namespace {

using RecipeExportTest = test::RecipesTest;

// Returns an empty array when the file cannot be opened, so a missing file simply fails the
// comparison.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(RecipeExportTest, TheTextGoesToTheEditorWithTwoHeadingLines)
{
    start();
    auto &p = showPage();
    // After picking this category, the recipe shown in the heading line below is the current one.
    pickCategory(QStringLiteral("Kuchen"));
    p.TextEditorBtn->click();
    const QString path = dir.file(QStringLiteral("Rezept.rtf"));
    // Five lines in the Windows code page, each ended by CR LF.
    EXPECT_EQ(fileBytes(path), QByteArray("REZEPT: Apfelkuchen\r\nKATEGORIE: Kuchen\r\n\r\n"
                                          "\xc4pfel sch\xe4len und schneiden.\r\nBacken.\r\n"));
    // The export keeps one editor form, which the window hands out.
    editor::TRichMainForm *editor = w->RichMainForm();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // Comparing through QFileInfo lets different spellings of the same path match.
    EXPECT_EQ(QFileInfo(editor->documentName()), QFileInfo(path));
    EXPECT_TRUE(editor->Editor->toPlainText().startsWith(QStringLiteral("REZEPT: Apfelkuchen\n")));
    // The heading lines never reach the recipe.
    EXPECT_EQ(shownText(), QStringLiteral("Äpfel schälen und schneiden.\nBacken."));

    // Again, after the editor's text was changed: replaced without a question.
    editor->Editor->setPlainText(QStringLiteral("anders"));
    pickCategory(QStringLiteral("Desserts"));
    p.TextEditorBtn->click();
    EXPECT_EQ(fileBytes(path), QByteArray("REZEPT: Bratapfel\r\nKATEGORIE: Desserts\r\n\r\nIm Ofen garen.\r\n"));
    EXPECT_TRUE(editor->Editor->toPlainText().startsWith(QStringLiteral("REZEPT: Bratapfel")));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(RecipeExportTest, ExportTakesTheRecipeTheChoosersName)
{
    start();
    auto &p = showPage();
    // An own recipe stored while the choosers name "Bratapfel".
    boxes.inputs.enqueue(QStringLiteral("Notiz"));
    whenModal<recipes::TRezeptSaveForm>([](recipes::TRezeptSaveForm *d) { d->SaveBtn->click(); });
    p.SpeedButton4->click();
    ASSERT_EQ(shownName(), QStringLiteral("Notiz"));
    // A pending change of the text is stored on the way.
    p.BearbeitenBtn->click();
    pickRecipe(QStringLiteral("Milchreis"));
    p.DBMemo1->setPlainText(QStringLiteral("Neu geschrieben."));
    p.TextEditorBtn->click();
    EXPECT_EQ(shownName(), QStringLiteral("Milchreis"));
    EXPECT_EQ(fileBytes(dir.file(QStringLiteral("Rezept.rtf"))),
              QByteArray("REZEPT: Milchreis\r\nKATEGORIE: Desserts\r\n\r\nNeu geschrieben.\r\n"));
    EXPECT_EQ(tables().RezepteTable.asString(QStringLiteral("Text")), QStringLiteral("Neu geschrieben."));
}

TEST_F(RecipeExportTest, AFileThatCannotBeWrittenOpensNoEditor)
{
    start();
    auto &p = showPage();
    // A folder in the way of the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Rezept.rtf")));
    p.TextEditorBtn->click();
    ASSERT_EQ(boxes.texts(QStringLiteral("error")).size(), 1);
    EXPECT_TRUE(boxes.texts(QStringLiteral("error")).first().contains(QStringLiteral("Rezept.rtf")));
    // The editor form exists but was not shown.
    EXPECT_FALSE(w->RichMainForm()->isVisible());
}

TEST_F(RecipeExportTest, PrintingShowsTheCurrentRecipeWithItsFoods)
{
    start();
    auto &p = showPage();
    pickCategory(QStringLiteral("Kuchen"));
    p.BtnRezeptDruck->click();
    // The cast checks that the latest preview is a report preview form.
    auto *preview = qobject_cast<report::TReportPreviewForm *>(report::lastPreview());
    ASSERT_NE(preview, nullptr);
    // Joins the first page's texts, so each expected fragment is searched for in the whole page.
    const QString page = preview->layout().pageTexts(0).join(u'\n');
    for (const char *text : {"Apfelkuchen", "Kategorie: Kuchen", "Datum: 01.12.2026", "Testküche", "12 Stücke",
                             "Apfel, roh: 600 g", "Vollmilch: 100 g", "Äpfel schälen und schneiden.", "Backen."})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
    // The print table is not touched.
    EXPECT_EQ(countOf(QStringLiteral("PRINT.ADT")), 0);

    // Without the report file: the file error, no preview.
    test::closePreviews();
    // Removing the report file makes printing fail before any preview is made.
    ASSERT_TRUE(QFile::remove(QDir(dir.dataDir()).filePath(QStringLiteral("Rezepte.frf"))));
    p.BtnRezeptDruck->click();
    EXPECT_EQ(report::lastPreview(), nullptr);
    ASSERT_EQ(boxes.texts(QStringLiteral("error")).size(), 1);
    EXPECT_TRUE(boxes.texts(QStringLiteral("error")).first().startsWith(QStringLiteral("Datei ")));
    EXPECT_TRUE(boxes.texts(QStringLiteral("error")).first().contains(QStringLiteral("kann nicht geöffnet werden")));
}

TEST_F(RecipeExportTest, ARecipeCanBeAnalysedAsADay)
{
    start();
    auto &day = *w->analysePage();
    auto &p = showPage();
    pickCategory(QStringLiteral("Kuchen"));
    // Taking the recipe over switches to the analysis page and fills the day with one line per
    // food.
    p.UebernehmenBtn->click();
    EXPECT_EQ(w->currentPage(), w->analysePage());
    EXPECT_EQ(day.intakeLines(), (QStringList{QStringLiteral("Apfel, roh;600"), QStringLiteral("Vollmilch;100")}));
    // The day is computed for its lines.
    EXPECT_NE(day.NSListBox->topLevelItem(0)->text(2), QStringLiteral("0"));
    EXPECT_TRUE(boxes.shown.isEmpty());

    // A day that holds foods is replaced only when the user says so.
    showPage();
    // Answering No keeps the day's two lines and stays on the recipes page; the next click, with
    // no No queued, replaces them.
    boxes.buttonAnswers.enqueue(gui::Dialogs::No);
    p.UebernehmenBtn->click();
    ASSERT_EQ(boxes.texts(QStringLiteral("dlg")).size(), 1);
    EXPECT_EQ(day.intakeLines().size(), 2);
    EXPECT_EQ(w->currentPage(), w->recipesPage());
    p.UebernehmenBtn->click();
    EXPECT_EQ(day.intakeLines(), QStringList{QStringLiteral("Bratapfel;400")});

    // A recipe without food lines says so.
    addRecipe(QStringLiteral("Nur Text"), QStringLiteral("Desserts"), QStringLiteral("Ohne Zutaten"));
    showPage();
    pickRecipe(QStringLiteral("Nur Text"));
    boxes.shown.clear();
    p.UebernehmenBtn->click();
    // A single message box, and the day keeps its line.
    ASSERT_EQ(boxes.texts(QStringLiteral("message")).size(), 1);
    EXPECT_EQ(day.intakeLines(), QStringList{QStringLiteral("Bratapfel;400")});
}
