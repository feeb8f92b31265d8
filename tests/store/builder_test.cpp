/*
 * Exercises buildDataDirectory, which builds the program's data folder from a sources folder of
 * tables, nutrient texts, recipes and optional Markdown articles. The tests also check what a
 * later build over an existing folder keeps and what it replaces. SourceCopy copies the fixture
 * sources into a temporary folder, so a test can rewrite the food CSV or add recipe files before
 * building. Tables then opens the built folder for inspection, and each instance lives in a braced
 * scope that ends before the next build runs over the same folder. The cases cover user tables
 * surviving, shipped foods refreshed only while unedited, saved days following renamed and moved
 * foods, recipes merged by name, failed builds changing nothing, and articles becoming RTF files.
 */
#include "core/error.h"
#include "store/analyses.h"
#include "store/databuilder.h"
#include "store/tables.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace torval;
using namespace torval::store;

namespace {

// A copy of the fixture sources that a test may change.
class SourceCopy
{
public:
    // Copies the three source subfolders. The temporary folder and its contents are removed when
    // the object goes away.
    SourceCopy()
    {
        for (const QString &sub : {QStringLiteral("tables"), QStringLiteral("naehrstoffe"), QStringLiteral("rezepte")})
            copyFolder(QDir(test::fixtureDir()).filePath(sub), m_dir.filePath(sub));
    }
    QString path() const { return m_dir.path(); }
    // Plain text replacement over the whole food CSV, so from must not also occur in rows that
    // should stay. The file is read as UTF-8 and rewritten truncated.
    void replaceInFoods(const QString &from, const QString &to)
    {
        QFile f(m_dir.filePath(QStringLiteral("tables/Nahrung.adt.csv")));
        f.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(f.readAll());
        f.close();
        text.replace(from, to);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
    }

    // The food file's rows (header first), to be changed by the caller.
    void rewriteFoods(const std::function<void(QStringList &)> &change)
    {
        QFile f(m_dir.filePath(QStringLiteral("tables/Nahrung.adt.csv")));
        f.open(QIODevice::ReadOnly);
        // Empty lines are dropped on reading, and the file is written back with a single trailing
        // newline.
        QStringList rows = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        f.close();
        change(rows);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((rows.join(u'\n') + u'\n').toUtf8());
    }

    // Writes a recipe source in the key: value layout with one ingredient line and the given text
    // after "Text:". An existing file of the same name is overwritten.
    void writeRecipe(const QString &file, const QString &name, const QString &text)
    {
        QFile f(m_dir.filePath(QStringLiteral("rezepte/") + file));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write((QStringLiteral("Bezeichnung: ") + name
                 + QStringLiteral("\nKategorie: Suppen\nDatum: 05.12.2026\nAutor: A\nInfo: 2 Teller\n"
                                  "Zutaten:\n11;300;Vollmilch\nText:\n")
                 + text + u'\n')
                    .toUtf8());
    }

private:
    QTemporaryDir m_dir;
};

// Name -> text of every recipe in the library.
QMap<QString, QString> recipeTexts(const QString &dataDir)
{
    Tables t(dataDir);
    t.openAll();
    QMap<QString, QString> out;
    // first() returns false on an empty table, and eof() ends the walk otherwise. A later recipe
    // with the same name replaces the earlier entry in the map.
    for (bool ok = t.RezepteTable.first(); ok && !t.RezepteTable.eof(); ok = t.RezepteTable.next())
        out.insert(t.RezepteTable.asString(QStringLiteral("Bezeichnung")),
                   t.RezepteTable.asString(QStringLiteral("Text")));
    return out;
}

QString foodName(Tables &t, int number)
{
    // Moves NMTable to the food with that number and reads its name, so the table's current record
    // changes as a side effect.
    t.NMTable.locate(QStringLiteral("NM_Nr"), number);
    return t.NMTable.asString(QStringLiteral("Nahrungsmittel"));
}

} // namespace

TEST(DataBuilder, LoadsNutrientTextsWithCrLf)
{
    test::TempProgramDir dir;
    Tables t(dir.dataDir());
    t.openAll();
    ASSERT_TRUE(t.NSTable.locate(QStringLiteral("Kurzbezeichng"), QStringLiteral("Vitamin_C")));
    // The CRLF inside the text and the µ of the unit survive the build unchanged.
    EXPECT_EQ(t.NSTable.asString(QStringLiteral("Wirkung")), QStringLiteral("Schützt die Zellen.\r\nZweite Zeile."));
    EXPECT_EQ(t.NSTable.asString(QStringLiteral("Einheit")), QStringLiteral("µg"));
    // Energie exists but has no Wirkung text, which must read as null.
    EXPECT_TRUE(t.NSTable.locate(QStringLiteral("Kurzbezeichng"), QStringLiteral("Energie")));
    EXPECT_TRUE(t.NSTable.isNull(QStringLiteral("Wirkung")));
    EXPECT_EQ(t.BedarfTable.recordCount(), 4);
}

// A data folder built from a copy of the fixture sources, for tests of the
// next build over it.
class DataBuilderRebuild : public ::testing::Test
{
protected:
    // Every test of this fixture starts from one completed build, so the build a test runs is a
    // rebuild.
    void SetUp() override { buildDataDirectory(src.path(), data); }

    SourceCopy src;
    QTemporaryDir program;
    // Declared after program, because it is computed from program's path and members initialise in
    // declaration order.
    const QString data = QDir(program.path()).filePath(QStringLiteral("Data"));
};

TEST_F(DataBuilderRebuild, KeepsTheUsersOwnDataAndRefreshesShippedFoods)
{
    {
        // User and analysis rows are added inside a scope, so these tables are closed before the
        // rebuild.
        Tables t(data);
        t.openAll();
        t.UserTable.append();
        t.UserTable.setString(QStringLiteral("Name"), QStringLiteral("Meier"));
        t.UserTable.post();
        t.AnalyseTable.append();
        t.AnalyseTable.setString(QStringLiteral("Bezeichnung"), QStringLiteral("Montag"));
        t.AnalyseTable.post();
    }
    // A newer food table arrives: taken over, since nobody edited the foods.
    src.replaceInFoods(QStringLiteral("Bratapfel"), QStringLiteral("Bratapfel, gebacken"));
    // No food was edited yet, so the rebuild takes over the new food table while the user and
    // analysis rows stay.
    buildDataDirectory(src.path(), data);
    {
        Tables t(data);
        t.openAll();
        EXPECT_EQ(t.UserTable.recordCount(), 1);
        EXPECT_EQ(t.AnalyseTable.recordCount(), 1);
        EXPECT_EQ(foodName(t, 2), QStringLiteral("Bratapfel, gebacken"));
        // The user edits a food ...
        t.NMTable.edit();
        t.NMTable.setString(QStringLiteral("Nahrungsmittel"), QStringLiteral("Bratapfel nach Omas Art"));
        t.NMTable.post();
    }
    // ... and the next update leaves the food table as the user made it.
    src.replaceInFoods(QStringLiteral("Bratapfel, gebacken"), QStringLiteral("Bratapfel, neu"));
    // Since a food was edited, this build keeps the user's food table and ignores the new shipped
    // name.
    buildDataDirectory(src.path(), data);
    Tables t(data);
    t.openAll();
    EXPECT_EQ(foodName(t, 2), QStringLiteral("Bratapfel nach Omas Art"));
    EXPECT_EQ(t.UserTable.recordCount(), 1);
}

TEST_F(DataBuilderRebuild, ASavedDayKeepsItsFoodsWhenTheShippedFoodsAreRenamedAndResorted)
{
    {
        Tables t(data);
        t.openAll();
        // Saves a day with two foods given as name;grams.
        saveAnalysis(t, {QStringLiteral("Montag"), QDate(2026, 12, 7), QStringLiteral("A"), QString()},
                     {QStringLiteral("Bratapfel;150"), QStringLiteral("Weintraube;80")}, false);
    }
    // The next food table renames food 2 and files it under another
    // category, so its row moves to another place in the file, and brings a
    // new food under the next free number.
    src.rewriteFoods([](QStringList &rows) {
        // Row 0 is the header, so the food row must be found at index 1 or later.
        const qsizetype at = rows.indexOf(QRegularExpression(QStringLiteral("^2;.*")));
        ASSERT_GT(at, 0);
        QString moved = rows.takeAt(at);
        // Food 2 is renamed, moved to Desserts and put at the end of the file. The new food 17
        // becomes the first data row, so row positions no longer follow the numbers.
        moved.replace(QStringLiteral("2;Obst;Bratapfel;"), QStringLiteral("2;Desserts;Apfel, gebacken (Bratapfel);"));
        rows.insert(1, QStringLiteral("17;Obst;Birne, roh;;57;238"));
        rows.append(moved);
    });
    buildDataDirectory(src.path(), data);
    Tables t(data);
    t.openAll();
    ASSERT_TRUE(t.AnalyseTable.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Montag")));
    // The saved day shows food 2 under its new name, even though both its name and its row
    // position changed.
    EXPECT_EQ(loadAnalysisLines(t),
              (QStringList{QStringLiteral("Apfel, gebacken (Bratapfel);150"), QStringLiteral("Weintraube;80")}));
    EXPECT_EQ(foodName(t, 17), QStringLiteral("Birne, roh"));
}

TEST(DataBuilder, MissingDatabaseIsReportedNotCreated)
{
    QTemporaryDir program;
    // Opening Tables on a folder without a database throws Error and must not leave a database
    // file behind.
    EXPECT_THROW(Tables{QDir(program.path()).filePath(QStringLiteral("Data"))}, Error);
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(QStringLiteral("Data/torval.db"))));
}

TEST(DataBuilder, ShippedRecipesJoinTheLibraryWithoutTouchingTheUsersRecipes)
{
    SourceCopy src;
    QTemporaryDir data;
    buildDataDirectory(src.path(), data.path());
    {
        Tables t(data.path());
        t.openAll();
        // The fixture ships three recipes.
        EXPECT_EQ(t.RezepteTable.recordCount(), 3);
        ASSERT_TRUE(t.RezepteTable.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Milchreis")));
        EXPECT_EQ(t.RezepteTable.asString(QStringLiteral("Kategorie")), QStringLiteral("Desserts"));
        EXPECT_EQ(t.RezepteTable.asDate(QStringLiteral("Datum")), QDate(2026, 12, 3));
        // Milchreis has two ingredient lines, 250 and 1000.
        EXPECT_EQ(t.Rezept_LinkTable.fieldTexts(QStringLiteral("Menge")),
                  (QStringList{QStringLiteral("250"), QStringLiteral("1000")}));
        // The user changes a shipped recipe, deletes one, and writes one
        // whose name a later update ships as well.
        t.RezepteTable.edit();
        t.RezepteTable.setString(QStringLiteral("Text"), QStringLiteral("meine Art"));
        t.RezepteTable.post();
        ASSERT_TRUE(t.RezepteTable.locate(QStringLiteral("Bezeichnung"), QStringLiteral("Bratapfel")));
        // Bratapfel's ingredient lines are cleared before its recipe row is removed.
        t.Rezept_LinkTable.emptyTable();
        t.RezepteTable.remove();
        t.RezepteTable.append();
        t.RezepteTable.setString(QStringLiteral("Bezeichnung"), QStringLiteral("Kürbissuppe"));
        t.RezepteTable.setString(QStringLiteral("Text"), QStringLiteral("von mir"));
        t.RezepteTable.post();
    }
    // KÜRBISSUPPE differs from the user's Kürbissuppe only in case and counts as the same name, so
    // the user's text wins.
    src.writeRecipe(QStringLiteral("kuerbis.txt"), QStringLiteral("KÜRBISSUPPE"), QStringLiteral("geliefert"));
    src.writeRecipe(QStringLiteral("linsen.txt"), QStringLiteral("Linsensuppe"), QStringLiteral("neu dabei"));
    // The second build must add no duplicates and must not bring back the deleted Bratapfel.
    buildDataDirectory(src.path(), data.path());
    buildDataDirectory(src.path(), data.path());
    // Milchreis keeps the user's text, Bratapfel stays deleted, and only Linsensuppe is new.
    const QMap<QString, QString> expected = {
        {QStringLiteral("Apfelkuchen"), QStringLiteral("Äpfel schälen und schneiden.\nBacken.")},
        {QStringLiteral("Milchreis"), QStringLiteral("meine Art")},
        {QStringLiteral("Kürbissuppe"), QStringLiteral("von mir")},
        {QStringLiteral("Linsensuppe"), QStringLiteral("neu dabei")}};
    EXPECT_EQ(recipeTexts(data.path()), expected);
}

TEST(DataBuilder, ABrokenRecipeFileStopsTheBuildAndChangesNothing)
{
    SourceCopy src;
    QTemporaryDir data;
    buildDataDirectory(src.path(), data.path());
    src.writeRecipe(QStringLiteral("gut.txt"), QStringLiteral("Gute Suppe"), QStringLiteral("t"));
    QFile f(src.path() + QStringLiteral("/rezepte/kaputt.txt"));
    f.open(QIODevice::WriteOnly);
    // The ingredient line holds a word where the other recipes hold numbers.
    f.write("Bezeichnung: Kaputt\nZutaten:\nacht;Gramm\nText:\nt\n");
    f.close();
    // The build throws, and even the good recipe written beside the broken one is not added, so
    // the library still has its three shipped recipes.
    EXPECT_THROW(buildDataDirectory(src.path(), data.path()), Error);
    EXPECT_EQ(recipeTexts(data.path()).size(), 3);
}

namespace {

QStringList articleNames(Tables &t)
{
    QStringList names;
    // The walk ends when eof() becomes true.
    for (bool more = t.Artikeltable.first(); more && !t.Artikeltable.eof(); t.Artikeltable.next())
        names << t.Artikeltable.asString(QStringLiteral("Artikel"));
    // Sorted by code point, so "Brot" comes before "Äpfel und Birnen" because Ä lies above the
    // ASCII letters.
    names.sort();
    return names;
}

void writeSource(const QString &path, const QByteArray &text)
{
    // Creates missing parent folders first, so a file inside a new artikel folder can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

TEST(DataBuilder, ArticlesBecomeRtfFilesListedInTheArticleTable)
{
    SourceCopy src;
    // Only .md files count as articles, so Notiz.txt must be ignored.
    writeSource(src.path() + QStringLiteral("/artikel/Äpfel und Birnen.md"), "# Äpfel und Birnen\n\nText **fett**.\n");
    writeSource(src.path() + QStringLiteral("/artikel/Brot.md"), "# Brot\n\n- Vollkorn\n");
    writeSource(src.path() + QStringLiteral("/artikel/Notiz.txt"), "kein Artikel");
    QTemporaryDir data;
    buildDataDirectory(src.path(), data.path());
    {
        Tables t(data.path());
        t.openAll();
        // The table's own shipped row gives way to the articles.
        EXPECT_EQ(articleNames(t), (QStringList{QStringLiteral("Brot"), QStringLiteral("Äpfel und Birnen")}));
    }
    QFile rtf(data.filePath(QStringLiteral("Äpfel und Birnen.rtf")));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    const QByteArray bytes = rtf.readAll();
    // The file starts with the rtf1 header and contains the bold control word produced by
    // **fett**.
    EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
    EXPECT_TRUE(bytes.contains("\\b "));
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral("Notiz.rtf"))));

    // A removed article leaves the table at the next build.
    QFile::remove(src.path() + QStringLiteral("/artikel/Brot.md"));
    // Rebuilding after Brot.md is deleted removes its row from the table.
    buildDataDirectory(src.path(), data.path());
    Tables t(data.path());
    t.openAll();
    EXPECT_EQ(articleNames(t), QStringList{QStringLiteral("Äpfel und Birnen")});
}

TEST(DataBuilder, WithoutArticleSourcesTheTableKeepsItsShippedRows)
{
    SourceCopy src;
    QTemporaryDir data;
    buildDataDirectory(src.path(), data.path());
    Tables t(data.path());
    t.openAll();
    // The sources have no artikel folder, so the table keeps its one shipped row.
    EXPECT_EQ(articleNames(t), QStringList{QStringLiteral("Gesund essen")});
}

TEST(DataBuilder, RefusesAnArticleNameLongerThanTheField)
{
    SourceCopy src;
    // The base name is 81 x's, and the build must throw Error for it.
    writeSource(src.path() + QStringLiteral("/artikel/") + QString(81, u'x') + QStringLiteral(".md"), "# x\n");
    QTemporaryDir data;
    EXPECT_THROW(buildDataDirectory(src.path(), data.path()), Error);
}
