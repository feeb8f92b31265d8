/*
 * Runs the command-line program's analyse and evaluate commands on a day file and checks exit
 * code, standard output and error text. Each test gets a fresh test program directory and a
 * temporary folder. day() writes the day's bytes to one file, tag.txt, and run() passes the
 * arguments with the fixture's data directory to test::runCli. In the tests below, rc 0 means a
 * result was printed, 1 a refused value or failed lookup with nothing on standard output, and 2 a
 * wrong call.
 */
#include "core/textfile.h"
#include "support/clirun.h"
#include "support/testdata.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torval;

namespace {

class AnalysisCli : public ::testing::Test
{
protected:
    test::TempProgramDir dir;
    QTemporaryDir files;

    // Writes the bytes unchanged, truncating whatever an earlier call left in tag.txt, and returns
    // the same path each time. So each day must be run before the next call to day() overwrites
    // it.
    QString day(const QByteArray &content)
    {
        const QString path = files.filePath(QStringLiteral("tag.txt"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    test::CliResult run(const QStringList &args) { return test::runCli(args, dir.dataDir()); }
};

} // namespace

TEST_F(AnalysisCli, AnalysePrintsTheResultLinesAndTheRatio)
{
    // CRLF, an empty line and a bare LF are mixed here. The run still succeeds with no message, so
    // both line endings are read and the empty line does not count as a faulty line.
    const test::CliResult r = run({QStringLiteral("analyse"), day("Apfel, roh;250\r\n\r\nEigelb;20\n")});
    ASSERT_EQ(r.rc, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty());
    const QStringList lines = r.out.split(u'\n');
    ASSERT_EQ(lines.size(), 30); // 26 + 3 + the empty rest after the last LF
    // 250 g apple and 20 g yolk give 194,4 kcal against the default target of 2300 kcal: 194,4 /
    // 2300 is about 8,45 %, printed as 8 %, with a decimal comma.
    EXPECT_EQ(lines[0], QStringLiteral("Energie;kcal;194,4;2300;8 %"));
    EXPECT_EQ(lines[25].section(u';', 0, 0), QStringLiteral("Vitamin C"));
    // The last three lines are the energy nutrients with two decimals. 10,09 + 14,89 + 75,02 add
    // up to 100, so they give each one's share of the ratio.
    EXPECT_EQ(lines[26], QStringLiteral("Eiweiß;10,09"));
    EXPECT_EQ(lines[27], QStringLiteral("Fett;14,89"));
    EXPECT_EQ(lines[28], QStringLiteral("Kohlenhydrate;75,02"));
}

TEST_F(AnalysisCli, GroupAndCalculatorTotal)
{
    const QString file = day("Apfel, roh;250\n");
    const test::CliResult men =
        run({QStringLiteral("analyse"), QStringLiteral("--group"), QStringLiteral("Männer 19-24"), file});
    ASSERT_EQ(men.rc, 0);
    // Männer 19-24 moves the targets to 2760 kcal and 3240 g water. 130 / 2760 is 4,7 %, printed
    // as 5 %, and 214 / 3240 is 6,6 %, printed as 7 %.
    EXPECT_TRUE(men.out.startsWith(QStringLiteral("Energie;kcal;130;2760;5 %\nWasser;g;214;3240;7 %\n")));
    const test::CliResult kcal =
        run({QStringLiteral("analyse"), QStringLiteral("--kcal"), QStringLiteral("2600"), file});
    ASSERT_EQ(kcal.rc, 0);
    // --kcal replaces the energy target, and water's target changes with it to 2700. 130 / 2600
    // gives 5 % and 214 / 2700 is 7,9 %, printed as 8 %.
    EXPECT_TRUE(kcal.out.startsWith(QStringLiteral("Energie;kcal;130;2600;5 %\nWasser;g;214;2700;8 %\n")));
    const test::CliResult zero = run({QStringLiteral("analyse"), QStringLiteral("--kcal"), QStringLiteral("0"), file});
    // --kcal 0 is accepted, because the allowed range starts at 0, but it leaves the default 2300
    // kcal in place. 130 / 2300 is 5,65 %, printed as 6 %.
    EXPECT_TRUE(zero.out.startsWith(QStringLiteral("Energie;kcal;130;2300;6 %\n")));
}

TEST_F(AnalysisCli, WindowsTextAndMessages)
{
    // "Öl, pflanzlich" in Windows-1252, a food that does not exist twice.
    const test::CliResult r =
        run({QStringLiteral("analyse"), day("\xD6l, pflanzlich;10\nMarsriegel;5\nMarsriegel;5\n")});
    ASSERT_EQ(r.rc, 0);
    // Each line with an unknown food warns on its own, so the doubled line warns twice. The run
    // still ends with rc 0, and the oil line is counted.
    EXPECT_EQ(r.err, QStringLiteral("Das Nahrungsmittel Marsriegel wurde nicht gefunden.\n"
                                    "Das Nahrungsmittel Marsriegel wurde nicht gefunden.\n"));
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Energie;kcal;88,4;")));
}

TEST_F(AnalysisCli, NegativeOrHugeAmountsAreRefusedWithTheirLine)
{
    for (const QByteArray &day :
         {QByteArray("Apfel, roh;250\nEigelb;-20\n"), QByteArray("Apfel, roh;250\nEigelb;1e20\n")}) {
        const test::CliResult r = run({QStringLiteral("analyse"), this->day(day)});
        EXPECT_EQ(r.rc, 1);
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Zeile 2: Die Menge "))) << r.err.toStdString();
    }
}

TEST_F(AnalysisCli, Failures)
{
    const test::CliResult bad = run({QStringLiteral("analyse"), day("Marsriegel;1\nApfel, roh;viel\n")});
    EXPECT_EQ(bad.rc, 1);
    EXPECT_TRUE(bad.out.isEmpty());
    EXPECT_EQ(bad.err, QStringLiteral("Das Nahrungsmittel Marsriegel wurde nicht gefunden.\n"
                                      "'viel' ist kein gültiger Gleitkommawert\n"));
    const test::CliResult group = run(
        {QStringLiteral("analyse"), QStringLiteral("--group"), QStringLiteral("Männer 25-50"), day("Apfel, roh;1\n")});
    EXPECT_EQ(group.rc, 1);
    EXPECT_EQ(group.err, QStringLiteral("Die Personengruppe Männer 25-50 wurde in der Datenbank nicht gefunden.\n"));
    const test::CliResult missing = run({QStringLiteral("evaluate"), files.filePath(QStringLiteral("fehlt.txt"))});
    EXPECT_EQ(missing.rc, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("Datei ")));
    // rc 2 for a wrong call: first no day file at all, then an unknown option.
    EXPECT_EQ(run({QStringLiteral("analyse")}).rc, 2);
    EXPECT_EQ(run({QStringLiteral("analyse"), QStringLiteral("--farbe"), QStringLiteral("rot"), day("")}).rc, 2);
    // -5 and 1e9 lie outside 0 to 100000, so each is refused with rc 1 and no output.
    for (const char *kcal : {"-5", "1e9"}) {
        const test::CliResult target =
            run({QStringLiteral("analyse"), QStringLiteral("--kcal"), QString::fromLatin1(kcal), day("Apfel, roh;1\n")});
        EXPECT_EQ(target.rc, 1) << kcal;
        EXPECT_TRUE(target.out.isEmpty()) << kcal;
        EXPECT_EQ(target.err, QStringLiteral("Der Energiebedarf (--kcal) muss zwischen 0 und 100000 kcal liegen.\n"));
    }
}

TEST_F(AnalysisCli, EvaluatePrintsTheBlocksWithLf)
{
    // An empty day is valid input for evaluate. It leads to the verdict that too little energy was
    // taken in.
    const test::CliResult r = run({QStringLiteral("evaluate"), day("")});
    ASSERT_EQ(r.rc, 0);
    EXPECT_FALSE(r.out.contains(u'\r'));
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("ENERGIE:\nDie Energieaufnahme dieses Tages fiel zu gering aus.")));
    EXPECT_TRUE(
        r.out.contains(QStringLiteral("ALKOHOL:\nSie haben keine schädliche Menge an Alkohol zu sich genommen.\n\n")));
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Essen Sie mehr Gemüse und Obst!\n\n")));
    // Each block ends with an empty line, as the ALKOHOL block and the last block show. The total
    // of 26 double line breaks fixes the output's layout.
    EXPECT_EQ(r.out.count(QStringLiteral("\n\n")), 26);
    // With the calculator total the energy verdict follows it.
    const test::CliResult high =
        run({QStringLiteral("evaluate"), QStringLiteral("--kcal"), QStringLiteral("100"), day("Apfel, roh;300\n")});
    // 300 g apple is 156 kcal, since 250 g give 130 kcal. That is above a 100 kcal target, so the
    // energy verdict turns to too much.
    EXPECT_TRUE(high.out.startsWith(QStringLiteral("ENERGIE:\nSie haben für diesen Tag zu viel Energie aufgenommen.")));
}
