/*
 * Builds or refreshes the data directory from the source folder. buildDataDirectory opens the
 * database in create mode and, inside one transaction, goes through the schema's tables: shipped
 * tables are reloaded on each run, user tables get their examples once, and the food table is
 * reloaded when its sources change unless the user edited it. Shipped recipes and articles are
 * added next, the transaction is committed, and the files folder is copied over last. Metadata
 * keys remember seeding, source hashes and the recipes already offered between runs.
 */
#include "databuilder.h"
#include "articlebuilder.h"
#include "core/error.h"
#include "core/numfmt.h"
#include "core/recipesource.h"
#include "core/sourcedata.h"
#include "database.h"
#include "schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace torval::store {

namespace {

QVariant sourceValue(const FieldDef &f, const QString &cell)
{
    // An empty cell becomes a null value whatever the field type.
    if (cell.isEmpty())
        return {};
    bool ok = true;
    QVariant v;
    switch (f.type) {
    case FieldType::Float:
        v = cell.toDouble(&ok);
        break;
    case FieldType::Integer:
    case FieldType::AutoInc:
        v = cell.toLongLong(&ok);
        break;
    case FieldType::Logical:
        // "1" or "true" in any letter case gives 1; every other text gives 0, never an error.
        v = qlonglong(cell == u"1" || cell.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0);
        break;
    default:
        // Text longer than the field is cut; width 60 and a 75-character cell keep the first 60.
        v = (f.width > 0 && cell.size() > f.width) ? cell.left(f.width) : cell;
    }
    // ok can only turn false in the number cases.
    if (!ok)
        throw Error(QStringLiteral("Ungültiger Wert '") + cell + QStringLiteral("' im Feld ") + f.name);
    return v;
}

// Replaces the contents of a table with the rows of its source file.
void loadTable(Database &db, const TableDef &def, const SourceTable &src, const QString &sourceDir)
{
    db.exec(QStringLiteral("DELETE FROM ") + quoteIdent(def.fileName));
    QList<int> fieldOfColumn;
    QStringList cols;
    for (const QString &h : src.header) {
        // Columns starting with '#' keep -1 in fieldOfColumn, so cells stay matched to columns by
        // position; any other unknown header throws.
        const int fi = h.startsWith(u'#') ? -1 : def.fieldIndex(h);
        fieldOfColumn << fi;
        if (fi >= 0)
            cols << quoteIdent(def.fields.at(fi).name);
        else if (!h.startsWith(u'#'))
            throw Error(def.fileName + QStringLiteral(": unbekannte Spalte ") + h);
    }
    // The descriptive texts of the nutrients come from their own files.
    const bool nutrientTexts = def.fileName == u"Naehrstoff.adt";
    QStringList textFields;
    if (nutrientTexts)
        for (const FieldDef &f : def.fields)
            if (f.type == FieldType::Memo) {
                // The memo columns go after the source columns, and are bound in that same order
                // after them.
                textFields << f.name;
                cols << quoteIdent(f.name);
            }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    Statement ins(db.handle(), QStringLiteral("INSERT INTO ") + quoteIdent(def.fileName) + QStringLiteral(" (")
                                   + cols.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')');
    for (const QStringList &row : src.rows) {
        ins.reset();
        int p = 1;
        for (int c = 0; c < fieldOfColumn.size(); ++c)
            if (fieldOfColumn.at(c) >= 0)
                ins.bind(p++, sourceValue(def.fields.at(fieldOfColumn.at(c)), row.value(c)));
        if (nutrientTexts) {
            const QString key = row.value(src.column(QStringLiteral("Kurzbezeichng")));
            const QString path =
                QDir(sourceDir).filePath(QStringLiteral("naehrstoffe/") + key + QStringLiteral(".txt"));
            QList<std::pair<QString, QString>> sections;
            if (QFileInfo::exists(path))
                sections = readSectionText(path);
            for (const QString &f : textFields) {
                QVariant text;
                for (const auto &[name, body] : sections)
                    if (name.compare(f, Qt::CaseInsensitive) == 0)
                        text = QString(body).replace(u'\n', QStringLiteral("\r\n"));
                ins.bind(p++, text);
            }
        }
        ins.step();
    }
}

// The measured foods and the computed ones (when there are any) as one
// table. The table stands in the order of the food numbers, whatever the
// order of the rows.
SourceTable foodTable(const QString &measuredPath, const QString &computedPath)
{
    SourceTable t = readSourceTable(measuredPath);
    if (QFileInfo::exists(computedPath)) {
        const SourceTable computed = readSourceTable(computedPath);
        // Headers must agree in names and order, since rows are joined by position.
        if (computed.header != t.header)
            throw Error(computedPath + QStringLiteral(": die Spalten weichen von ") + measuredPath
                        + QStringLiteral(" ab"));
        t.rows += computed.rows;
    }
    return t;
}

QString fileHash(const QString &path)
{
    QFile f(path);
    // An unreadable or missing file hashes to an empty string.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
}

// The shipped recipes join the user's library: a recipe goes in once, when
// no recipe of its name (letter case ignored) is there; recipes already in
// the library are never changed or deleted, and a shipped recipe the user
// has deleted does not come back.
void addShippedRecipes(Database &db, const QString &sourceDir)
{
    const QString dir = QDir(sourceDir).filePath(QStringLiteral("rezepte"));
    if (!QFileInfo(dir).isDir())
        return;
    const QString metaKey = QStringLiteral("Rezepte.adt.shipped");
    // Case-folded names, one per line, of every shipped recipe already offered.
    QStringList added = db.meta(metaKey).split(u'\n', Qt::SkipEmptyParts);
    Statement taken(db.handle(), QStringLiteral("SELECT 1 FROM \"Rezepte.adt\" WHERE "
                                                "torval_ieq(coalesce(\"Bezeichnung\",''), ?) LIMIT 1"));
    Statement head(db.handle(), QStringLiteral("INSERT INTO \"Rezepte.adt\" (\"Kategorie\", \"Bezeichnung\", "
                                               "\"Datum\", \"Autor\", \"Info\", \"Text\") VALUES (?,?,?,?,?,?)"));
    Statement line(db.handle(), QStringLiteral("INSERT INTO \"Rezept_Link.adt\" (\"Rezept_Nr\", \"NM_Nr\", "
                                               "\"Menge\") VALUES (?,?,?)"));
    for (const SourceRecipe &r : readRecipeSources(dir)) {
        const QString key = r.name.toCaseFolded();
        if (added.contains(key))
            continue;
        // A name is recorded even when it turns out taken, so a shipped recipe is offered only
        // once.
        added << key;
        taken.reset();
        taken.bind(1, r.name);
        const bool exists = taken.step();
        taken.reset();
        if (exists)
            continue;
        head.reset();
        // The date goes in as ISO text, or NULL when invalid.
        head.bindAll({r.category, r.name, r.date.isValid() ? QVariant(r.date.toString(Qt::ISODate)) : QVariant(),
                      r.author, r.info, r.text});
        head.step();
        // The lines use the rowid of the header just inserted as their Rezept_Nr.
        const qint64 number = sqlite3_last_insert_rowid(db.handle());
        for (const SourceRecipeLine &l : r.lines) {
            line.reset();
            // Grams are stored as text via formatGeneral.
            line.bindAll({number, l.food, formatGeneral(l.grams)});
            line.step();
        }
    }
    // Written on every run, even when nothing was added.
    db.setMeta(metaKey, added.join(u'\n'));
}

} // namespace

// Every file below from goes to the same relative path below to, with folders made as needed.
void copyFolder(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = QDir(to).filePath(rel);
        QDir().mkpath(QFileInfo(dst).absolutePath());
        // A target with the same hash is kept; an unreadable target hashes empty and is copied
        // again.
        if (QFileInfo::exists(dst) && fileHash(dst) == fileHash(src))
            continue;
        // QFile::copy does not overwrite an existing file, so the old one is removed first.
        QFile::remove(dst);
        if (!QFile::copy(src, dst))
            throw Error(QStringLiteral("Datei ") + dst + QStringLiteral(" kann nicht geschrieben werden"));
        // The copy gets owner write permission so that later runs can replace it.
        QFile::setPermissions(dst, QFile::permissions(dst) | QFileDevice::WriteOwner);
    }
}

void buildDataDirectory(const QString &sourceDir, const QString &dataDir)
{
    QDir().mkpath(dataDir);
    Database db(dataDir, Database::Mode::Create);
    // All table work shares one transaction; the copying of files comes after the commit.
    Database::Transaction t(db);
    for (const TableDef &def : tableDefs()) {
        const QString path =
            QDir(sourceDir).filePath(QStringLiteral("tables/") + def.fileName + QStringLiteral(".csv"));
        // A table without a CSV source is left untouched.
        if (!QFileInfo::exists(path))
            continue;
        // Shipped tables are replaced wholesale on every run.
        if (def.shipped) {
            loadTable(db, def, readSourceTable(path), sourceDir);
            continue;
        }
        if (def.userData) {
            // Shipped examples go in once, into an empty table.
            Statement count(db.handle(), QStringLiteral("SELECT count(*) FROM ") + quoteIdent(def.fileName));
            count.step();
            // Only an empty table that was never seeded gets the examples, so a table the user
            // emptied stays empty.
            if (count.column(0).toInt() == 0 && db.meta(def.fileName + QStringLiteral(".seeded")).isEmpty()) {
                loadTable(db, def, readSourceTable(path), sourceDir);
                db.setMeta(def.fileName + QStringLiteral(".seeded"), QStringLiteral("1"));
            }
            continue;
        }
        if (def.fileName == u"Nahrung.adt") {
            const QString computed = QDir(sourceDir).filePath(QStringLiteral("tables/Nahrung.berechnet.csv"));
            // Both hashes joined; a missing computed file adds an empty part.
            const QString hash = fileHash(path) + fileHash(computed);
            Statement count(db.handle(), QStringLiteral("SELECT count(*) FROM \"Nahrung.adt\""));
            count.step();
            const bool empty = count.column(0).toInt() == 0;
            const bool edited = db.meta(QStringLiteral("Nahrung.adt.edited")) == u"1";
            // An empty table is always loaded; otherwise a changed source hash reloads it only
            // when the edited flag is not "1", and loading resets the flag to "0".
            if (empty || (!edited && db.meta(QStringLiteral("Nahrung.adt.hash")) != hash)) {
                loadTable(db, def, foodTable(path, computed), sourceDir);
                db.setMeta(QStringLiteral("Nahrung.adt.hash"), hash);
                db.setMeta(QStringLiteral("Nahrung.adt.edited"), QStringLiteral("0"));
            }
        }
    }
    addShippedRecipes(db, sourceDir);
    buildArticles(db, sourceDir, dataDir);
    // Committed before the files folder is copied, so a failed copy throws with the database
    // already written.
    t.commit();
    const QString files = QDir(sourceDir).filePath(QStringLiteral("files"));
    if (QFileInfo::exists(files))
        copyFolder(files, dataDir);
}

} // namespace torval::store
