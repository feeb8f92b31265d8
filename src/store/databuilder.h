#pragma once

#include <QString>

namespace torval::store {

// Creates or updates the database in dataDir from the shipped sources in
// sourceDir (tables/*.csv, naehrstoffe/*.txt, rezepte/*.txt, artikel/*.md, files/*):
// - tables that only carry shipped data are replaced by the sources;
// - the food table is loaded when it is empty, and replaced by newer
//   sources only while nobody has edited it;
// - users, saved days and recipes are never touched once they exist;
// - a shipped recipe is added once, when no recipe of its name (letter case
//   ignored) exists; one the user deleted is not added again;
// - the articles become RTF files beside the database, listed in
//   Artikel.adt (articlebuilder.h);
// - the files under files/ are copied beside the database.
// Throws Error on unreadable sources.
void buildDataDirectory(const QString &sourceDir, const QString &dataDir);

// Copies every file below from into to, keeping the folders; a file that is
// there already with the same contents is left alone, a copy is writable.
// Throws Error when a file cannot be written.
void copyFolder(const QString &from, const QString &to);

} // namespace torval::store
