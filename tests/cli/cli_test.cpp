/*
 * Checks the search, food, help and version commands of the command-line program and the exit code
 * of each. Every test here runs against one shared test program directory, built on the first call
 * to runCli and kept for the whole test program. The tests only read its data, so no test may
 * change it.
 */
#include "support/clirun.h"
#include "support/testdata.h"

#include <gtest/gtest.h>

using namespace torval;

namespace {

test::CliResult runCli(const QStringList &args)
{
    // Static: it is built once on the first call, and every test in this file reuses it.
    static test::TempProgramDir dir;
    return test::runCli(args, dir.dataDir());
}

} // namespace

TEST(Cli, SearchPrintsNamesInResultOrder)
{
    const test::CliResult r = runCli({QStringLiteral("search"), QStringLiteral("apfel")});
    EXPECT_EQ(r.rc, 0);
    // Apfel, roh is printed twice: the names follow the result order, duplicates included.
    EXPECT_EQ(r.out, QStringLiteral("Apfel, roh\nBratapfel\nApfelsaft\nApfel, roh\nApfelsine\n"));
    const test::CliResult none = runCli({QStringLiteral("search"), QStringLiteral("Birne")});
    EXPECT_EQ(none.rc, 0);
    EXPECT_TRUE(none.out.isEmpty());
}

TEST(Cli, FoodPrintsTheCatalogueInOrder)
{
    // A lower-case word with an umlaut still finds Olivenöl.
    const test::CliResult r = runCli({QStringLiteral("food"), QStringLiteral("olivenöl")});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    // The first line is the food's name, then 26 lines of column;value;unit. The values are given
    // in the unit shown, so 86000 mg rather than grams.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines[0], QStringLiteral("Olivenöl"));
    EXPECT_EQ(lines[1], QStringLiteral("Energie;884;kcal"));
    EXPECT_EQ(lines[6], QStringLiteral("Unges_Fetts;86000;mg"));
    EXPECT_EQ(lines[26], QStringLiteral("Vitamin_C;0;µg"));
}

TEST(Cli, ErrorsAreGermanWithExitCodeOne)
{
    const test::CliResult unknown = runCli({QStringLiteral("food"), QStringLiteral("Marsriegel")});
    EXPECT_EQ(unknown.rc, 1);
    EXPECT_EQ(unknown.err, QStringLiteral("Nahrungsmittel 'Marsriegel' nicht gefunden\n"));
    QString out, err;
    QTextStream o(&out), e(&err);
    // cli::run is called directly to pass --data with a directory that does not exist. e is
    // flushed before err is read, because QTextStream buffers its output.
    EXPECT_EQ(cli::run({QStringLiteral("--data"), QStringLiteral("/nonexistent"), QStringLiteral("search"),
                        QStringLiteral("x")},
                       QString(), o, e),
              1);
    e.flush();
    EXPECT_TRUE(err.startsWith(QStringLiteral("Datenverzeichnis"))) << err.toStdString();
}

TEST(Cli, HelpVersionAndWrongCallsHaveTheirExitCodes)
{
    const test::CliResult help = runCli({QStringLiteral("--help")});
    EXPECT_EQ(help.rc, 0);
    EXPECT_TRUE(help.err.isEmpty());
    for (const char *word : {"Aufruf: torval-cli", "search WORT", "merge", "Rückgabewerte:", "2  falscher Aufruf"})
        EXPECT_TRUE(help.out.contains(QString::fromUtf8(word))) << word;
    EXPECT_EQ(runCli({QStringLiteral("-h")}).out, help.out);

    const test::CliResult version = runCli({QStringLiteral("--version")});
    EXPECT_EQ(version.rc, 0);
    EXPECT_EQ(version.out, QStringLiteral("torval-cli (TORVAL Ernährungsberater) " TORVAL_VERSION "\n"));

    // No arguments, an unknown command, and search without its word all give rc 2. The short usage
    // text goes to standard error.
    for (const QStringList &wrong : {QStringList{}, QStringList{QStringLiteral("fliegen")},
                                     QStringList{QStringLiteral("search")}}) {
        const test::CliResult r = runCli(wrong);
        EXPECT_EQ(r.rc, 2) << wrong.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Aufruf: torval-cli")));
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("Hilfe: torval-cli --help\n")));
    }
}
