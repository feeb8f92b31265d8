/*
 * Works out where the program's files live and keeps an installed user's data folder built from
 * the shipped sources. locateInstallation picks one of three layouts, and the Installation methods
 * derive the data, sources and readable paths from it. refreshUserData compares the stamp in the
 * sources with the one recorded in the user's Data folder. On a mismatch it rebuilds and writes
 * the stamp only after the build succeeded.
 */
#include "installation.h"
#include "core/error.h"
#include "database.h"
#include "databuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace torval::store {

namespace {

QString readStamp(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file yields an empty stamp.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Trimming keeps a trailing newline from making equal stamps differ.
    return QString::fromUtf8(f.readAll()).trimmed();
}

// Where the user's folder records which sources it was built from.
QString builtStampPath(const Installation &i)
{
    return QDir(i.dataDir()).filePath(QStringLiteral(".quellen-stand"));
}

} // namespace

QString Installation::dataDir() const
{
    return QDir(programDir).filePath(QStringLiteral("Data"));
}

QString Installation::sourcesDir() const
{
    // Without a shipped folder there are no separate sources, so the path is empty.
    return shippedDir.isEmpty() ? QString() : QDir(shippedDir).filePath(QStringLiteral("quellen"));
}

QString Installation::readableDataDir() const
{
    // For example, when installed but the user's Data lacks the database file, the installed
    // share/torval/Data is read instead.
    if (!perUser() || QFileInfo::exists(QDir(dataDir()).filePath(Database::fileName())))
        return dataDir();
    return QDir(shippedDir).filePath(QStringLiteral("Data"));
}

QString sourcesStampFileName()
{
    return QStringLiteral("STAND");
}

QString defaultUserFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("torval"));
}

Installation locateInstallation(const QString &appDir, const QString &userFolder)
{
    const QDir app(appDir);
    const QString beside = app.filePath(QStringLiteral("Data"));
    // cleanPath resolves "..", so an appDir of /usr/bin gives /usr/share/torval.
    const QString shipped = QDir::cleanPath(app.filePath(QStringLiteral("../share/torval")));
    Installation i;
    // A writable Data folder beside the program wins even when installed sources also exist.
    if (QFileInfo(beside).isDir() && Database::isWritable(beside)) {
        i.programDir = appDir;
        i.helpDir = appDir;
    } else if (QFileInfo(QDir(shipped).filePath(QStringLiteral("quellen"))).isDir()) {
        i.programDir = userFolder;
        i.shippedDir = shipped;
        i.helpDir = shipped;
    } else {
        // A program folder without its data: what goes wrong is said when
        // the tables are opened.
        i.programDir = appDir;
        i.helpDir = appDir;
    }
    return i;
}

bool refreshUserData(const Installation &i)
{
    if (!i.perUser())
        return false;
    const QString stamp = readStamp(QDir(i.sourcesDir()).filePath(sourcesStampFileName()));
    const bool built = QFileInfo::exists(QDir(i.dataDir()).filePath(Database::fileName()));
    // The rebuild is skipped only when the database exists, the sources carry a non-empty stamp
    // and the recorded stamp equals it. An empty stamp therefore causes a rebuild on every start.
    if (built && !stamp.isEmpty() && readStamp(builtStampPath(i)) == stamp)
        return false;
    if (!QDir().mkpath(i.dataDir()))
        throw Error(QStringLiteral("Der Ordner ") + QDir::toNativeSeparators(i.dataDir())
                    + QStringLiteral(" kann nicht angelegt werden."));
    buildDataDirectory(i.sourcesDir(), i.dataDir());
    // The stamp is written after the build, so a build that throws leaves the old stamp in place
    // and the next start tries again.
    QSaveFile f(builtStampPath(i));
    if (!f.open(QIODevice::WriteOnly) || f.write(stamp.toUtf8()) < 0 || !f.commit())
        throw Error(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(f.fileName())
                    + QStringLiteral(" kann nicht geschrieben werden."));
    return true;
}

} // namespace torval::store
