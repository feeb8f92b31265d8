/*
 * Parses the text files of shipped recipes into SourceRecipe values. parseRecipeSource walks the
 * lines once as a small state machine of header, ingredient and text sections. readRecipeSources
 * feeds it each *.txt of a folder with the file name as the source, so every error names the file
 * and the line.
 */
#include "recipesource.h"
#include "error.h"
#include "numfmt.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace torval {

namespace {

Error sourceError(const QString &source, int line, const QString &what)
{
    QString where = source.isEmpty() ? QStringLiteral("Rezept") : source;
    if (line > 0)
        where += QStringLiteral(", Zeile ") + QString::number(line);
    return Error(where + QStringLiteral(": ") + what);
}

} // namespace

SourceRecipe parseRecipeSource(const QString &textIn, const QString &source)
{
    QString text = textIn;
    // Windows line ends and a leading byte order mark are removed first, so header keys and the
    // "Zutaten:" and "Text:" markers compare exactly.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');

    SourceRecipe r;
    enum class Section { Header, Lines, Text } section = Section::Header;
    QStringList body;
    bool sawLines = false;
    bool sawText = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const int number = i + 1;
        // Once "Text:" is seen, every later line belongs to the body, blank or not, and nothing
        // after it is parsed.
        if (section == Section::Text) {
            body << line;
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        // The markers must stand alone on their line with no blanks. "Text:" is checked before the
        // ingredient lines, so it also ends that section.
        if (line == u"Text:") {
            section = Section::Text;
            sawText = true;
            continue;
        }
        if (section == Section::Lines) {
            const QStringList cells = line.split(u';');
            bool numberOk = false;
            SourceRecipeLine l;
            // Cells from the third on are joined again, so a food name may hold ";": "123;50;Salz;
            // jodiert" gives the name "Salz; jodiert". value() yields empty text for a missing
            // cell, which is why the size check can come after reading.
            l.food = cells.value(0).trimmed().toLongLong(&numberOk);
            bool gramsOk = false;
            l.grams = cells.value(1).trimmed().toDouble(&gramsOk);
            l.foodName = cells.mid(2).join(u';').trimmed();
            if (cells.size() < 3 || !numberOk || !gramsOk)
                throw sourceError(source, number, QStringLiteral("Zutat nicht in der Form NM_Nr;Gramm;Nahrungsmittel"));
            r.lines << l;
            continue;
        }
        if (line == u"Zutaten:") {
            section = Section::Lines;
            sawLines = true;
            continue;
        }
        // A colon at position 0, which would leave an empty key, is treated like a missing colon.
        const qsizetype colon = line.indexOf(u':');
        if (colon <= 0)
            throw sourceError(source, number, QStringLiteral("Kopfzeile ohne Doppelpunkt"));
        const QString key = line.left(colon).trimmed();
        const QString value = line.mid(colon + 1).trimmed();
        if (key == u"Bezeichnung")
            r.name = value;
        else if (key == u"Kategorie")
            r.category = value;
        else if (key == u"Datum") {
            try {
                r.date = parseDate(value);
            } catch (const Error &e) {
                throw sourceError(source, number, e.message());
            }
        } else if (key == u"Autor")
            r.author = value;
        else if (key == u"Info")
            r.info = value;
        else
            throw sourceError(source, number, QStringLiteral("unbekannte Kopfzeile ") + key);
    }
    // Both markers are required even when the ingredient list or the text is empty.
    if (!sawLines || !sawText)
        throw sourceError(source, 0, QStringLiteral("die Zeilen \"Zutaten:\" und \"Text:\" fehlen"));
    // Blank lines around the text are trimmed, while blank lines inside it stay.
    while (!body.isEmpty() && body.last().trimmed().isEmpty())
        body.removeLast();
    while (!body.isEmpty() && body.first().trimmed().isEmpty())
        body.removeFirst();
    r.text = body.join(u'\n');
    if (r.name.isEmpty())
        throw sourceError(source, 0, QStringLiteral("keine Bezeichnung"));
    return r;
}

QList<SourceRecipe> readRecipeSources(const QString &dir)
{
    QList<SourceRecipe> out;
    const QDir d(dir);
    for (const QString &name : d.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Datei ") + f.fileName() + QStringLiteral(" kann nicht geöffnet werden"));
        out << parseRecipeSource(QString::fromUtf8(f.readAll()), name);
    }
    return out;
}

} // namespace torval
