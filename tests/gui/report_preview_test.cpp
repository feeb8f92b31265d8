/*
 * Tests the report preview by printing rows through a report definition into the shared print
 * table and inspecting the preview window that opens. Each test calls start() first. Definition
 * names are looked up under the fixture's data directory. The tests check how rows replace earlier
 * prints, how CSV, RTF and PDF exports read back, how pages are navigated and zoomed, and how
 * errors are reported. The clock is pinned to one date, so printed dates can be compared
 * literally.
 */
#include "core/clock.h"
#include "core/sourcedata.h"
#include "core/textfile.h"
#include "gui/info_test_support.h"
#include "report/PrintTable.h"
#include "report/ReportPreviewFrm.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace torval;

namespace {

class ReportPreviewTest : public test::InfoPagesTest
{
protected:
    // Export targets go here. The directory is removed with the fixture, so each test starts with
    // it empty; the file count at the end of the export test depends on that.
    QTemporaryDir out;

    void SetUp() override
    {
        InfoPagesTest::SetUp();
        // Pinning the date makes the RTF footer read "Gedruckt am 29.02.2024". The clock is reset
        // before the base teardown, so no later test sees the fixed date.
        Clock::setSource([] { return QDate(2024, 2, 29); });
    }
    void TearDown() override
    {
        Clock::reset();
        InfoPagesTest::TearDown();
    }
    // qobject_cast yields null when there is no last preview or it is another type. That is why
    // the tests can expect a falsy result after closePreviews() or after a failed run.
    report::TReportPreviewForm *preview() { return qobject_cast<report::TReportPreviewForm *>(report::lastPreview()); }

    // The day's 26 result lines as the nutrient table prints them.
    static QList<QStringList> resultLines()
    {
        QList<QStringList> rows;
        rows << QStringList{QStringLiteral("Energie"), QStringLiteral("kcal"), QStringLiteral("1234,5"),
                            QStringLiteral("2300"), QStringLiteral("54 %")};
        rows << QStringList{QStringLiteral("Unges. Fettsäuren"), QStringLiteral("mg"), QStringLiteral("0,25"),
                            QStringLiteral("50000"), QStringLiteral("0 %")};
        rows << QStringList{QStringLiteral("Vitamin C"), QStringLiteral("µg"), QStringLiteral("100000"),
                            QStringLiteral("100000"), QStringLiteral("100 %")};
        // Indices 3 to 25 add 23 filler lines, so the list holds 3 + 23 = 26 rows, the count every
        // test checks.
        for (int i = 3; i < 26; ++i)
            rows << QStringList{QStringLiteral("Stoff ") + QString::number(i), QStringLiteral("g"), QStringLiteral("0"),
                                QStringLiteral("1"), QStringLiteral("0 %")};
        return rows;
    }
};

// The rows of a CSV export, its header first (the reader of our own data
// sources reads the same format).
QList<QStringList> readCsv(const QString &text)
{
    // The export is parsed with the same reader as the data sources. The header is prepended so
    // index 0 is the column titles and index i + 1 is printed row i.
    const SourceTable t = parseSourceTable(text);
    return QList<QStringList>{t.header} + t.rows;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file gives an empty array, so the checks below fail instead of the test
    // aborting.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ReportPreviewTest, PrintingTwiceLeavesTheRowsOfTheLastPrintOnly)
{
    start();
    // Two rounds show that the second print replaces the first one's rows instead of appending to
    // them, since the size stays 26. They also show that each preview opens non-modal and closes
    // cleanly.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(report::printRows(tables(), QStringLiteral("Naehrstoff.frf"), resultLines(), w.get()));
        const QList<QStringList> rows = printRows();
        ASSERT_EQ(rows.size(), 26) << round;
        EXPECT_EQ(rows.at(0), resultLines().at(0));
        EXPECT_TRUE(rows.at(0).at(4).endsWith(QStringLiteral(" %")));
        ASSERT_TRUE(preview());
        EXPECT_TRUE(preview()->isVisible());
        EXPECT_FALSE(preview()->isModal());
        test::closePreviews();
        EXPECT_FALSE(preview());
    }
    // Missing fields are stored empty.
    report::printRows(tables(), QStringLiteral("Naehrmittel.frf"),
                      {{QStringLiteral("Apfel, roh"), QStringLiteral("250 ")}}, w.get());
    // The definition has five columns. The single two-field row is padded with three empty
    // strings, and the trailing space in "250 " is kept as printed.
    EXPECT_EQ(printRows(), (QList<QStringList>{{QStringLiteral("Apfel, roh"), QStringLiteral("250 "), QString(),
                                                QString(), QString()}}));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ReportPreviewTest, ExportsReadBackAsTheyWerePrinted)
{
    start();
    ASSERT_TRUE(report::printRows(tables(), QStringLiteral("Naehrstoff.frf"), resultLines(), w.get()));
    const QString csv = out.filePath(QStringLiteral("naehrstoffe.csv"));
    const QString rtf = out.filePath(QStringLiteral("naehrstoffe")); // suffix added
    const QString pdf = out.filePath(QStringLiteral("naehrstoffe.pdf"));
    // File names are queued in the order the three actions below ask for them.
    boxes.fileNames << csv << rtf << pdf;
    preview()->CsvAction->trigger();
    preview()->RtfAction->trigger();
    preview()->PdfAction->trigger();
    EXPECT_EQ(boxes.texts(QStringLiteral("save")),
              (QStringList{QStringLiteral("Als CSV speichern"), QStringLiteral("Als RTF speichern"),
                           QStringLiteral("Als PDF speichern")}));
    EXPECT_TRUE(boxes.texts(QStringLiteral("error")).isEmpty())
        << boxes.texts(QStringLiteral("error")).join(u'\n').toStdString();

    const QList<QStringList> back = readCsv(decodeWindows1252(fileBytes(csv)));
    ASSERT_EQ(back.size(), 27);
    EXPECT_EQ(back.at(0), (QStringList{QStringLiteral("Inhaltsstoffe"), QStringLiteral("Einheit"),
                                       QStringLiteral("Ist"), QStringLiteral("Soll"), QStringLiteral("Prozent")}));
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(back.at(i + 1), resultLines().at(i)) << i;
    // These are the raw bytes: Windows-1252 encoding, semicolon separators and CRLF line ends.
    EXPECT_TRUE(fileBytes(csv).contains("Unges. Fetts\xe4uren;mg;0,25;50000;0 %\r\n"));

    // The name was given without a suffix, so the export appended ".rtf".
    const QByteArray rtfBytes = fileBytes(rtf + QStringLiteral(".rtf"));
    EXPECT_TRUE(rtfBytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // 27 table rows are one header plus 26 data rows. Each has five cells, giving 27 * 5 = 135
    // cell ends.
    EXPECT_EQ(rtfBytes.count("\\trowd"), 27);
    EXPECT_EQ(rtfBytes.count("\\cell\n"), 27 * 5);
    EXPECT_TRUE(rtfBytes.contains("Unges. Fetts\\'e4uren\\cell"));
    EXPECT_TRUE(rtfBytes.contains("Gedruckt am 29.02.2024"));

    const QByteArray pdfBytes = fileBytes(pdf);
    EXPECT_TRUE(pdfBytes.startsWith("%PDF"));
    // Every "/Type /Pages" also matches "/Type /Page". Subtracting it leaves only the page
    // objects, which must equal the preview's page count.
    EXPECT_EQ(pdfBytes.count("/Type /Page") - pdfBytes.count("/Type /Pages"), preview()->layout().pageCount());
    // A cancelled file dialog writes nothing.
    preview()->CsvAction->trigger();
    // The fourth trigger finds no file name left, so the dialog counts as cancelled and no fourth
    // file appears.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(ReportPreviewTest, PagesNavigateAndCarryTheirNumbers)
{
    start();
    QList<QStringList> rows;
    for (int i = 1; i <= 200; ++i)
        rows << QStringList{QStringLiteral("Nahrungsmittel ") + QString::number(i), QStringLiteral("100")};
    ASSERT_TRUE(report::printRows(tables(), QStringLiteral("Naehrmittel.frf"), rows, w.get()));
    report::TReportPreviewForm *p = preview();
    const int pages = p->layout().pageCount();
    // 200 two-column rows must span at least three pages for the first, next and last navigation
    // to be distinct.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(p->PageLabel->text(), QStringLiteral("Seite 1 von ") + QString::number(pages));
    EXPECT_FALSE(p->PriorPageAction->isEnabled());
    p->NextPageAction->trigger();
    // currentPage() is zero-based, while the label counts from 1.
    EXPECT_EQ(p->currentPage(), 1);
    EXPECT_EQ(p->PageLabel->text(), QStringLiteral("Seite 2 von ") + QString::number(pages));
    p->LastPageAction->trigger();
    EXPECT_EQ(p->currentPage(), pages - 1);
    EXPECT_FALSE(p->NextPageAction->isEnabled());
    p->FirstPageAction->trigger();
    EXPECT_EQ(p->currentPage(), 0);
    // Every row once, in order; headings and footer on every page.
    QStringList seen;
    for (int page = 0; page < pages; ++page) {
        const QStringList texts = p->layout().pageTexts(page);
        EXPECT_TRUE(texts.contains(QStringLiteral("Nahrungsmittel"))) << page;
        EXPECT_TRUE(texts.contains(QStringLiteral("Seite ") + QString::number(page + 1) + QStringLiteral(" von ")
                                   + QString::number(pages)))
            << page;
        for (const QString &t : texts)
            if (t.startsWith(QStringLiteral("Nahrungsmittel ")))
                seen << t;
    }
    ASSERT_EQ(seen.size(), 200);
    EXPECT_EQ(seen.first(), QStringLiteral("Nahrungsmittel 1"));
    EXPECT_EQ(seen.last(), QStringLiteral("Nahrungsmittel 200"));
    // Zoom: the natural size at 100 %.
    p->setZoom(100);
    // At 100 % the scale is the screen's logical DPI divided by 1440. For example, 96 DPI gives
    // 0.0667.
    EXPECT_DOUBLE_EQ(p->scale(), p->logicalDpiX() / 1440.0);
    EXPECT_EQ(p->ZoomCombo->currentText(), QStringLiteral("100 %"));
}

TEST_F(ReportPreviewTest, BrokenOrMissingDefinitionsAreReported)
{
    start();
    const QString missing = QDir::toNativeSeparators(QDir(dir.dataDir()).filePath(QStringLiteral("Fehlt.frf")));
    // The missing file is reported with its full native path.
    EXPECT_FALSE(report::printRows(tables(), QStringLiteral("Fehlt.frf"), resultLines(), w.get()));
    EXPECT_EQ(boxes.texts(QStringLiteral("error")),
              QStringList{QStringLiteral("Datei ") + missing + QStringLiteral(" kann nicht geöffnet werden.")});
    // The 26 rows still reach the print table even though the definition could not be opened. Only
    // the preview is skipped.
    EXPECT_EQ(printRows().size(), 26);
    EXPECT_FALSE(preview());

    writeTextFile(QDir(dir.dataDir()).filePath(QStringLiteral("Kaputt.frf")),
                  QStringLiteral("[Bericht]\nTitel = x\n[Spalte]\nFeld = Text7\n"));
    EXPECT_FALSE(report::runReport(tables(), QStringLiteral("Kaputt.frf"), w.get()));
    const QString error = boxes.texts(QStringLiteral("error")).last();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Berichtsdefinition "))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("{Text7}"))) << error.toStdString();
    EXPECT_FALSE(preview());
}

TEST_F(ReportPreviewTest, TheShippedDefinitionsAllRun)
{
    start();
    for (const QString &name : test::shippedDefinitionNames()) {
        // The recipe definition runs over the recipe table instead of the print table and is
        // tested on its own below.
        if (name == u"Rezepte.frf")
            continue;
        // The extra map supplies report values that some shipped definitions appear to use.
        ASSERT_TRUE(report::printRows(tables(), name, resultLines(), w.get(),
                                      {{QStringLiteral("Naehrstoff"), QStringLiteral("Alkohol")},
                                       {QStringLiteral("Einheit"), QStringLiteral("mg")}}))
            << name.toStdString();
        // Every shipped definition must show all 26 printed rows.
        EXPECT_EQ(preview()->layout().report().rows.size(), 26);
        test::closePreviews();
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ReportPreviewTest, RecipeReportRunsOverTheCurrentRecipe)
{
    start();
    store::Table &recipes = tables().RezepteTable;
    recipes.append();
    recipes.setString(QStringLiteral("Kategorie"), QStringLiteral("Kuchen"));
    recipes.setString(QStringLiteral("Bezeichnung"), QStringLiteral("Apfelkuchen"));
    recipes.setDate(QStringLiteral("Datum"), QDate(2024, 1, 2));
    recipes.setString(QStringLiteral("Autor"), QStringLiteral("Anna"));
    recipes.setString(QStringLiteral("Text"), QStringLiteral("Teig kneten.\r\nÄpfel schneiden."));
    recipes.post();
    // The print table is snapshotted so the end of the test can show that runReport leaves it
    // unchanged.
    const QList<QStringList> before = printRows();
    // The program gives the food lines as a value of the report.
    ASSERT_TRUE(report::runReport(tables(), QStringLiteral("Rezepte.frf"), w.get(),
                                  {{QStringLiteral("Zutaten"), QStringLiteral("Weizenmehl: 250 g")}}));
    const QStringList texts = preview()->layout().pageTexts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Weizenmehl: 250 g")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Apfelkuchen")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Kategorie: Kuchen")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Datum: 02.01.2024    Autor: Anna")));
    // The recipe text's CRLF splits it into lines, so its second line appears as its own page
    // text.
    EXPECT_TRUE(texts.contains(QStringLiteral("Äpfel schneiden.")));
    EXPECT_EQ(printRows(), before); // the print table is not touched
}
