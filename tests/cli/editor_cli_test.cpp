/*
 * Tests the text and merge commands. text turns an RTF or Windows-1252 text file into plain lines.
 * merge fills the <<...>> fields of a form file from the tables and either prints the result or
 * writes it with --out. SetUp fixes the clock so that <<Date>> gives 11.12.2026, and TearDown
 * resets it. Users are added through store::Tables before a merge runs, while foods and recipes
 * come from the test data in the program directory.
 */
#include "core/clock.h"
#include "store/tables.h"
#include "support/clirun.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torval;

namespace {

class EditorCli : public ::testing::Test
{
protected:
    test::TempProgramDir dir;
    QTemporaryDir files;

    void SetUp() override
    {
        // Clock::setSource is a static call, so this source stays in effect after the test unless
        // TearDown resets it.
        Clock::setSource([] { return QDate(2026, 12, 11); });
    }
    void TearDown() override { Clock::reset(); }

    QString file(const QString &name, const QByteArray &content)
    {
        const QString path = files.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    test::CliResult run(const QStringList &args) { return test::runCli(args, dir.dataDir()); }
    // Opens all tables, then appends and posts one user row with weight 64. It closes all tables
    // again before the command runs and reads them.
    void addUser(const QString &name, const QString &first, const QString &place)
    {
        store::Tables t(dir.dataDir());
        t.openAll();
        t.UserTable.append();
        t.UserTable.setString(QStringLiteral("Name"), name);
        t.UserTable.setString(QStringLiteral("Vorname"), first);
        t.UserTable.setString(QStringLiteral("Wohnort"), place);
        t.UserTable.setInteger(QStringLiteral("Gewicht"), 64);
        t.UserTable.post();
        t.closeAll();
    }
};

TEST_F(EditorCli, TextPrintsOneLinePerParagraph)
{
    // Code page 1252: \'e4 becomes ä, \par ends a line, and a table row becomes one line with its
    // cells separated by a tab.
    const QString rtf = file(QStringLiteral("a.rtf"), "{\\rtf1\\ansi\\ansicpg1252 {\\b K\\'e4se}\\par "
                                                      "\\trowd\\cellx1000\\cellx2000 100\\cell g\\cell\\row }");
    EXPECT_EQ(run({QStringLiteral("text"), rtf}).out, QStringLiteral("Käse\n100\tg\n"));
    // A Windows text file: CRLF becomes LF and the byte E4 becomes ä.
    const QString txt = file(QStringLiteral("b.txt"), "Zeile 1\r\nZeile \xe4\r\n");
    EXPECT_EQ(run({QStringLiteral("text"), txt}).out, QStringLiteral("Zeile 1\nZeile ä\n"));
    const test::CliResult missing = run({QStringLiteral("text"), files.filePath(QStringLiteral("fehlt.rtf"))});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_TRUE(missing.out.isEmpty());
    EXPECT_TRUE(missing.err.endsWith(QStringLiteral(" kann nicht geöffnet werden\n")));
}

TEST_F(EditorCli, MergePositionsTheNamedRecords)
{
    addUser(QStringLiteral("Albers"), QStringLiteral("Anna"), QStringLiteral("Bremen"));
    addUser(QStringLiteral("Berger"), QStringLiteral("Bernd"), QStringLiteral("Kassel"));
    const QString form =
        file(QStringLiteral("f.FVL"), "<<Date>>: <<\"USER.ADT\".\"Vorname\">> aus "
                                      "<<\"USER.ADT\".\"Wohnort\",3>> (<<\"USER.ADT\".\"Gewicht,4\">>)\r\n");
    // Without --user the first user row, Albers, is filled in. The ",4" inside the quoted field
    // name pads 64 to four characters, while ",3" after the quote leaves Bremen at all six
    // letters. The form's CRLF is printed as LF.
    EXPECT_EQ(run({QStringLiteral("merge"), form}).out, QStringLiteral("11.12.2026: Anna aus Bremen (64  )\n"));
    // --user takes "Name, Vorname" and matches berger, bernd regardless of letter case.
    EXPECT_EQ(run({QStringLiteral("merge"), QStringLiteral("--user"), QStringLiteral("berger, bernd"), form}).out,
              QStringLiteral("11.12.2026: Bernd aus Kassel (64  )\n"));

    // An unclosed << is not fatal: rc 0 and the message on standard error. The --out file gets
    // only the text before the bad field, with its CRLF kept.
    const QString unclosed = file(QStringLiteral("u.FVL"), "gut\r\n<<Date\r\n");
    const QString out = files.filePath(QStringLiteral("unbenannt.rtf"));
    const test::CliResult r = run({QStringLiteral("merge"), QStringLiteral("--out"), out, unclosed});
    EXPECT_EQ(r.rc, 0);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err, QStringLiteral("Eine Felddeklaration, die mit << eingeleitet wurde, wurde nicht mit >> "
                                    "abgeschlossen.\n"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("gut\r\n"));
}

TEST_F(EditorCli, AStoppedMergePrintsNothingButItsMessage)
{
    struct Case
    {
        QByteArray form;
        QStringList options;
        QString message;
    };
    // Each case stops the merge with rc 1: an unknown field, a width that is not an integer, an
    // unknown user, an unknown food. Standard output must stay empty, so no partly filled text is
    // printed.
    const Case cases[] = {
        {"a\r\n<<\"Nahrung.adt\".\"Preis\">>\r\n", {}, QStringLiteral("Das Feld 'Preis' wurde nicht gefunden\n")},
        {"<<\"Nahrung.adt\".\"Nahrungsmittel,zehn\">>\r\n",
         {},
         QStringLiteral("'zehn' ist kein gültiger Integerwert\n")},
        {"x\r\n",
         {QStringLiteral("--user"), QStringLiteral("Niemand, Nina")},
         QStringLiteral("Der Benutzer Niemand, Nina wurde nicht gefunden\n")},
        {"x\r\n",
         {QStringLiteral("--food"), QStringLiteral("Drachenfrucht-Eis")},
         QStringLiteral("Das Nahrungsmittel Drachenfrucht-Eis wurde nicht gefunden\n")},
    };
    for (const Case &c : cases) {
        const test::CliResult r =
            run(QStringList{QStringLiteral("merge")} + c.options + QStringList{file(QStringLiteral("s.FVL"), c.form)});
        EXPECT_EQ(r.rc, 1) << c.form.constData();
        EXPECT_TRUE(r.out.isEmpty()) << c.form.constData();
        EXPECT_EQ(r.err, c.message);
    }
}

TEST_F(EditorCli, TheShippedTemplatesRunWithoutMessages)
{
    addUser(QStringLiteral("Albers"), QStringLiteral("Anna"), QStringLiteral("Bremen"));
    for (const QString &name : {QStringLiteral("Brief.FVL"), QStringLiteral("Rezeptkarte.FVL")}) {
        const QString path = QDir(QStringLiteral(TORVAL_SHIPPED_FILES_DIR)).filePath(name);
        const test::CliResult r = run({QStringLiteral("merge"), path});
        EXPECT_EQ(r.rc, 0) << name.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("<<"))) << r.out.toStdString();
        // The result is a document the editor reads.
        const QString out = file(QStringLiteral("out.rtf"), r.out.toLatin1());
        EXPECT_EQ(run({QStringLiteral("text"), out}).rc, 0);
    }
    // The only user added here is greeted by first and last name.
    EXPECT_TRUE(run({QStringLiteral("merge"),
                     QDir(QStringLiteral(TORVAL_SHIPPED_FILES_DIR)).filePath(QStringLiteral("Brief.FVL"))})
                    .out.contains(QStringLiteral("Guten Tag Anna Albers,")));
}

TEST_F(EditorCli, TheRecipeCardNamesTheFoodsAndKeepsTheTextsLines)
{
    // The file exists but is empty before the merge. Its text is read only after merge --out has
    // written the card into it.
    const QString card = file(QStringLiteral("karte.rtf"), QByteArray());
    const test::CliResult r =
        run({QStringLiteral("merge"), QStringLiteral("--out"), card,
             QDir(QStringLiteral(TORVAL_SHIPPED_FILES_DIR)).filePath(QStringLiteral("Rezeptkarte.FVL"))});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    const QString text = run({QStringLiteral("text"), card}).out;
    // The first recipe of the test data: its two weighed foods by name, its
    // two-line text on two lines.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Apfelkuchen\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\n\t600 g\tApfel, roh\n\t100 g\tVollmilch\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nÄpfel schälen und schneiden.\nBacken.\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Nr."))) << text.toStdString();
}

} // namespace
