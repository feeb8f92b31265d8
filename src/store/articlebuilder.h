#pragma once

#include <QString>

namespace torval::store {

class Database;

// The articles of sourceDir/artikel/*.md: each becomes dataDir/<name>.rtf,
// written by our RTF writer, and Artikel.adt lists exactly their names.
// Without that folder nothing changes. Throws Error on an unreadable source,
// a name longer than the table's field or a file that cannot be written.
void buildArticles(Database &db, const QString &sourceDir, const QString &dataDir);

} // namespace torval::store
