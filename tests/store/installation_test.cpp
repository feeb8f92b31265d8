/*
 * Checks how locateInstallation decides where program, data, help and sources live, and how
 * refreshUserData builds and updates a per-user data folder. InstalledProgram lays out a fake
 * machine in a temporary root: an empty usr/bin, the fixture sources copied under
 * usr/share/torval/quellen with a stamp file, and home folders derived from user names. update
 * rewrites the shipped food CSV and changes the stamp, and the tests expect the next
 * refreshUserData to return true after it. The static helpers open a user's tables to count users,
 * add one, or look up a food by name.
 */
#include "store/databuilder.h"
#include "store/installation.h"
#include "store/tables.h"
#include "support/testdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torval;
using namespace torval::store;

namespace {

// Creates parent folders first and overwrites any existing file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A machine with the program installed under usr/ (the fixture's sources
// as the shipped ones) and two users' home folders.
class InstalledProgram : public ::testing::Test
{
protected:
    QTemporaryDir root;
    QString bin() const { return root.filePath(QStringLiteral("usr/bin")); }
    QString sources() const { return root.filePath(QStringLiteral("usr/share/torval/quellen")); }
    QString home(const char *user) const
    {
        // For example, home("anna") gives <root>/home/anna/torval.
        return root.filePath(QStringLiteral("home/%1/torval").arg(QLatin1String(user)));
    }

    void SetUp() override
    {
        QDir().mkpath(bin());
        copyFolder(test::fixtureDir(), sources());
        // Stamp "1" marks the first package, and update writes "2".
        writeFile(QDir(sources()).filePath(sourcesStampFileName()), "1\n");
    }
    // The next package: new sources with another stamp.
    void update(const QString &from, const QString &to)
    {
        const QString foods = QDir(sources()).filePath(QStringLiteral("tables/Nahrung.adt.csv"));
        QFile f(foods);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Replaces every occurrence of from in the food CSV as plain text.
        const QString text = QString::fromUtf8(f.readAll()).replace(from, to);
        f.close();
        writeFile(foods, text.toUtf8());
        writeFile(QDir(sources()).filePath(sourcesStampFileName()), "2\n");
    }
    static int users(const Installation &i)
    {
        // Opened read-only, so counting cannot change the user's data.
        Tables t(i.dataDir(), Database::Mode::ReadOnly);
        t.openAll();
        int n = 0;
        for (t.UserTable.first(); !t.UserTable.eof(); t.UserTable.next())
            ++n;
        return n;
    }
    static void addUser(const Installation &i, const QString &name)
    {
        Tables t(i.dataDir());
        t.openAll();
        t.UserTable.append();
        t.UserTable.setString(QStringLiteral("Name"), name);
        t.UserTable.post();
    }
    static bool foodNamed(const Installation &i, const QString &name)
    {
        Tables t(i.dataDir(), Database::Mode::ReadOnly);
        t.openAll();
        return t.NMTable.locate(QStringLiteral("Nahrungsmittel"), name, {});
    }
};

} // namespace

TEST_F(InstalledProgram, TheLayoutFollowsWhereTheProgramRuns)
{
    // Installed: the user's folder, the help of the package.
    const Installation installed = locateInstallation(bin(), home("anna"));
    // A program folder at usr/bin makes the layout per user: data goes under the user's home,
    // while help and sources come from usr/share/torval.
    EXPECT_TRUE(installed.perUser());
    EXPECT_EQ(installed.programDir, home("anna"));
    EXPECT_EQ(installed.dataDir(), home("anna") + QStringLiteral("/Data"));
    EXPECT_EQ(installed.helpDir, root.filePath(QStringLiteral("usr/share/torval")));
    EXPECT_EQ(installed.sourcesDir(), sources());

    // A build folder: everything beside the program, as before.
    const test::TempProgramDir build;
    const Installation beside = locateInstallation(build.path(), home("anna"));
    EXPECT_FALSE(beside.perUser());
    EXPECT_EQ(beside.programDir, build.path());
    EXPECT_EQ(beside.helpDir, build.path());
    // A build-folder layout is not per user, so there is nothing to refresh and the call returns
    // false.
    EXPECT_FALSE(refreshUserData(beside));

    // Neither: beside the program, where opening the tables says what is missing.
    QTemporaryDir bare;
    EXPECT_EQ(locateInstallation(bare.path(), home("anna")).programDir, bare.path());
}

TEST_F(InstalledProgram, TheFirstStartBuildsTheUsersDataOnce)
{
    const Installation anna = locateInstallation(bin(), home("anna"));
    EXPECT_FALSE(QFileInfo::exists(anna.dataDir()));
    // Before the first refresh, data is read from the installed Data folder, and afterwards from
    // the user's own folder.
    EXPECT_EQ(anna.readableDataDir(), root.filePath(QStringLiteral("usr/share/torval/Data")));
    // Returns true when it built the data. A second call with an unchanged stamp returns false.
    EXPECT_TRUE(refreshUserData(anna));
    EXPECT_TRUE(QFileInfo::exists(QDir(anna.dataDir()).filePath(Database::fileName())));
    EXPECT_EQ(anna.readableDataDir(), anna.dataDir());
    EXPECT_FALSE(refreshUserData(anna));
    // Nothing of it went into the installed folders.
    EXPECT_FALSE(QFileInfo::exists(QDir(sources()).filePath(Database::fileName())));
}

TEST_F(InstalledProgram, AnUpdateRefreshesTheShippedTablesAndKeepsTheUsersOwn)
{
    const Installation anna = locateInstallation(bin(), home("anna"));
    ASSERT_TRUE(refreshUserData(anna));
    const int shippedUsers = users(anna);
    addUser(anna, QStringLiteral("Anna"));
    ASSERT_TRUE(foodNamed(anna, QStringLiteral("Vollmilch")));

    // Renames a shipped food and bumps the stamp to 2. The refresh picks up the new name and keeps
    // Anna's added user.
    update(QStringLiteral(";Vollmilch;"), QStringLiteral(";Vollmilch 3,5 % Fett;"));
    EXPECT_TRUE(refreshUserData(anna));
    EXPECT_TRUE(foodNamed(anna, QStringLiteral("Vollmilch 3,5 % Fett")));
    // shippedUsers counts the rows the shipped data already had, so this check is relative to
    // them.
    EXPECT_EQ(users(anna), shippedUsers + 1);
    EXPECT_FALSE(refreshUserData(anna));
}

TEST_F(InstalledProgram, TwoUsersOfTheMachineKeepTheirDataApart)
{
    const Installation anna = locateInstallation(bin(), home("anna"));
    const Installation ben = locateInstallation(bin(), home("ben"));
    ASSERT_TRUE(refreshUserData(anna));
    ASSERT_TRUE(refreshUserData(ben));
    // Each home gets its own data folder, so a user added for anna does not appear for ben.
    EXPECT_NE(anna.dataDir(), ben.dataDir());
    addUser(anna, QStringLiteral("Anna"));
    EXPECT_EQ(users(anna), users(ben) + 1);
}
