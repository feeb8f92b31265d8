#pragma once

#include <QString>

namespace torval::store {

// Where the program finds its files. Run from its build folder (or any
// folder with a writable Data/ beside the program) everything stays beside
// the program. Installed (the shipped data under ../share/torval), each user
// of the machine has a folder of their own: the "program directory" of the
// options file, the evaluation text, the recipe export and the editor's
// documents, and Data/ with the database, built from the installed sources
// on the first start and refreshed when a newer package brings new ones.
struct Installation
{
    // The program directory: options file, texts, Data/.
    QString programDir;
    // The installed share/torval; empty when the program runs beside its data.
    QString shippedDir;
    // Where the help file is.
    QString helpDir;

    bool perUser() const { return !shippedDir.isEmpty(); }
    QString dataDir() const;
    // The shipped sources the user's data are built from.
    QString sourcesDir() const;
    // The data a reading command uses: the user's when they were built, else
    // the installed copy.
    QString readableDataDir() const;
};

// The user's folder for an installed program: the generic data location
// (usually ~/.local/share) + "/torval".
QString defaultUserFolder();

// The layout for the program in appDir. userFolder is where an installed
// program keeps the user's files.
Installation locateInstallation(const QString &appDir, const QString &userFolder = defaultUserFolder());

// Builds the user's data folder from the installed sources when it has not
// been built from them yet: on the first start, and after an update whose
// sources differ. The rules are those of a rebuild: shipped tables are
// refreshed, the foods only while the user has not edited them; users,
// saved days and recipes are never touched. Returns true when it built.
// Does nothing beside a build folder. Throws Error.
bool refreshUserData(const Installation &installation);

// The name of the file in the installed sources that identifies them (a
// hash of their contents, written when the package is built).
QString sourcesStampFileName();

} // namespace torval::store
