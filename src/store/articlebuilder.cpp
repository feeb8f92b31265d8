/*
 * Turns the markup article sources into RTF files in the data directory and lists their names in
 * Artikel.adt. nameWidth reads the width of the table's Artikel field from the schema, readSource
 * and writeIfChanged do the file input and output, and buildArticles runs over the sources in file
 * name order. Every name is checked against the width and every file written before the table is
 * touched, so a failure partway leaves Artikel.adt as it was.
 */
#include "articlebuilder.h"
#include "core/error.h"
#include "database.h"
#include "richtext/markup.h"
#include "richtext/rtfwriter.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace torval::store {

namespace {

const QString kTable = QStringLiteral("Artikel.adt");

int nameWidth()
{
    const TableDef *def = tableDef(kTable);
    const int field = def ? def->fieldIndex(QStringLiteral("Artikel")) : -1;
    // A table or field missing from the schema gives 0, which turns the name length check off.
    return field >= 0 ? def->fields.at(field).width : 0;
}

QByteArray readSource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Datei ") + path + QStringLiteral(" kann nicht gelesen werden"));
    return f.readAll();
}

// Leaves a file that already holds the bytes alone.
void writeIfChanged(const QString &path, const QByteArray &bytes)
{
    QFile old(path);
    // A missing or unreadable old file falls through to writing; identical bytes leave the file
    // and its time stamp untouched.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return;
    old.close();
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file in
    // place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw Error(QStringLiteral("Datei ") + path + QStringLiteral(" kann nicht geschrieben werden"));
}

} // namespace

void buildArticles(Database &db, const QString &sourceDir, const QString &dataDir)
{
    const QDir sources(QDir(sourceDir).filePath(QStringLiteral("artikel")));
    if (!sources.exists())
        return;
    const int width = nameWidth();
    QStringList names;
    for (const QString &file : sources.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        // Drops the ".md" suffix; e.g. "Vitamine.md" becomes "Vitamine".
        const QString name = file.chopped(3);
        if (width > 0 && name.size() > width)
            throw Error(QStringLiteral("Der Artikelname ") + name + QStringLiteral(" ist länger als ")
                        + QString::number(width) + QStringLiteral(" Zeichen"));
        const QString markup = QString::fromUtf8(readSource(sources.filePath(file)));
        writeIfChanged(QDir(dataDir).filePath(name + QStringLiteral(".rtf")),
                       richtext::writeRtf(richtext::documentFromMarkup(markup)));
        names << name;
    }
    // The table is emptied and refilled, so names whose source is gone disappear from it.
    db.exec(QStringLiteral("DELETE FROM ") + quoteIdent(kTable));
    Statement ins(db.handle(), QStringLiteral("INSERT INTO ") + quoteIdent(kTable) + QStringLiteral(" (")
                                   + quoteIdent(QStringLiteral("Artikel")) + QStringLiteral(") VALUES (?)"));
    for (const QString &name : names) {
        // One prepared statement serves every name, reset before each row.
        ins.reset();
        ins.bind(1, name);
        ins.step();
    }
}

} // namespace torval::store
