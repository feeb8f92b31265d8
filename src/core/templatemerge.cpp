/*
 * Merges form templates. runFormTemplate decides once whether the template is RTF, expands each
 * REPEAT line over the records of the named table, and hands every line to mergeLine. mergeLine
 * replaces declarations from left to right and rescans the line after each replacement. Field
 * values are formed by kind, cut or padded to a declared width, and escaped for RTF when needed.
 * Messages collect in the MergeResult, while an unknown field throws.
 */
#include "templatemerge.h"
#include "error.h"
#include "numfmt.h"
#include "reportexport.h"

#include <cmath>

namespace torval {

namespace {

const QString kOpen = QStringLiteral("<<");
const QString kClose = QStringLiteral(">>");

QString tooManyReplacementsMessage()
{
    return QStringLiteral("Eine Zeile der Formularvorlage hat mehr als %1 Felddeklarationen ersetzt; vermutlich "
                          "enthält ein Feldwert seine eigene Deklaration. Die Zeile wurde an dieser Stelle "
                          "abgebrochen.")
        .arg(kMaxReplacementsPerLine);
}

// The value of a field as the merge writes it, before the width.
QString fieldValue(const TemplateTable &table, const QString &field, TemplateFieldKind kind)
{
    switch (kind) {
    case TemplateFieldKind::Boolean:
        return table.boolean(field) ? QStringLiteral("ja") : QStringLiteral("nein");
    case TemplateFieldKind::Float: {
        const std::optional<double> v = table.number(field);
        if (!v)
            return QStringLiteral(" ");
        // Four decimals first, then the amount format.
        const double rounded = double(roundHalfEven(static_cast<long double>(*v) * 10000.0L) / 10000.0L);
        return formatAmount(formatGeneral(rounded));
    }
    case TemplateFieldKind::Other:
        return table.text(field);
    }
    return QString();
}

QString applyWidth(const QString &value, int width, bool rightAligned)
{
    // A width of 0 means none was declared, and a negative width empties the value; only Float
    // values are right aligned.
    if (width == 0)
        return value;
    if (width < 0)
        return QString();
    if (value.size() > width)
        return value.left(width);
    return rightAligned ? value.rightJustified(width, u' ') : value.leftJustified(width, u' ');
}

} // namespace

TemplateText templateTextOf(const QStringList &lines)
{
    for (const QString &line : lines) {
        qsizetype i = 0;
        while (i < line.size() && (line.at(i).isSpace() || line.at(i) == QChar::ByteOrderMark))
            ++i;
        if (i < line.size())
            return QStringView(line).sliced(i).startsWith(QLatin1String("{\\rtf")) ? TemplateText::Rtf
                                                                                   : TemplateText::Plain;
    }
    return TemplateText::Plain;
}

QString unclosedDeclarationMessage()
{
    return QStringLiteral("Eine Felddeklaration, die mit << eingeleitet wurde, wurde nicht mit >> abgeschlossen.");
}

QString formatAmount(const QString &numberText)
{
    const double v = parseFloat(numberText);
    // nearbyintl rounds in the current rounding mode. Example: "1234567,891" gives 123456789.1
    // hundredths, then 123456789, then "1234567,89". Dots go in where 3, 6 or 9 digits remain to
    // the right, giving "1.234.567,89".
    const long double hundredths = std::nearbyintl(static_cast<long double>(v) * 100.0L);
    const QString shortest = formatGeneral(static_cast<double>(hundredths / 100.0L));
    const qsizetype comma = shortest.indexOf(u',');
    QString integer = comma < 0 ? shortest : shortest.left(comma);
    // mid keeps the comma and at most two digits; the padding below makes "1,5" end in ",50".
    QString fraction = comma < 0 ? QStringLiteral(",00") : shortest.mid(comma, 3);
    QString grouped;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        grouped += integer.at(i);
        const qsizetype right = integer.size() - 1 - i;
        if (right == 3 || right == 6 || right == 9)
            grouped += u'.';
    }
    // For a negative number with a digit count that is a multiple of three, the minus sign itself
    // is followed by a dot ("-123" would give "-.123"), and removing it restores "-123".
    if (grouped.startsWith(QStringLiteral("-.")))
        grouped.remove(1, 1);
    while (fraction.size() < 3)
        fraction += u'0';
    return grouped + fraction;
}

void mergeLine(const QString &line, TemplateTables &tables, const QDate &today, MergeResult &out, TemplateText text)
{
    QString working = line;
    // The search starts again at the beginning of the line after each replacement, so a value that
    // brings in "<<" is merged as well; the counter bounds this.
    for (int replaced = 0;; ++replaced) {
        const qsizetype p1 = working.indexOf(kOpen);
        if (p1 < 0) {
            out.lines << working;
            return;
        }
        const qsizetype p2 = working.indexOf(kClose, p1 + 2);
        // An unclosed "<<" drops the whole line, including anything already replaced; only the
        // message is added.
        if (p2 < 0) {
            out.messages << unclosedDeclarationMessage();
            return;
        }
        // This is checked only when one more declaration is found, so a line that needs exactly
        // the limit still goes out complete.
        if (replaced >= kMaxReplacementsPerLine) {
            out.messages << tooManyReplacementsMessage();
            out.lines << working;
            return;
        }
        const QString before = working.left(p1);
        const QString after = working.mid(p2 + 2);
        // Letter case is ignored. Any declaration text up to the first ">>" that contains
        // "<<DATE>>" is replaced whole by the date: in "<<x<<DATE>>" both parts go.
        const qsizetype date = working.toUpper().indexOf(QStringLiteral("<<DATE>>"), p1);
        if (date >= 0 && date <= p2) {
            working = before + formatDate(today) + after;
            continue;
        }
        // <<"Table"."Field">> or <<"Table"."Field,width">>: the table name
        // from the second character after "<<" to the first "."".
        const QString declaration = working.mid(p1, p2 - p1);
        // Example: for <<"Kunde.adt"."Name,10">> the separator is found at 12, so the table is
        // "Kunde.adt", the field runs to the next quote, and "Name,10" splits into the field
        // "Name" and width 10.
        const qsizetype dot = declaration.indexOf(QStringLiteral("\".\""), 3);
        TemplateTable *table = nullptr;
        QString field;
        int width = 0;
        if (dot >= 0) {
            const QString tableName = declaration.mid(3, dot - 3);
            const qsizetype fieldStart = p1 + dot + 3;
            const qsizetype quote = working.indexOf(u'"', fieldStart);
            field = quote < 0 ? working.mid(fieldStart) : working.mid(fieldStart, quote - fieldStart);
            const qsizetype comma = field.indexOf(u',');
            if (comma >= 0) {
                width = parseInt(field.mid(comma + 1).trimmed());
                field = field.left(comma);
            }
            table = tables.find(tableName);
        }
        // A declaration whose table is not found, or that names no field, is removed without a
        // message.
        if (!table || field.isEmpty()) {
            working = before + after;
            continue;
        }
        if (!table->hasField(field))
            throw Error(QStringLiteral("Das Feld '") + field + QStringLiteral("' wurde nicht gefunden"));
        const TemplateFieldKind kind = table->kind(field);
        const QString value = applyWidth(fieldValue(*table, field, kind), width, kind == TemplateFieldKind::Float);
        // rtfText yields bytes, which are read back as Latin-1 into the line.
        working = before + (text == TemplateText::Rtf ? QString::fromLatin1(rtfText(value)) : value) + after;
    }
}

MergeResult runFormTemplate(const QStringList &lines, TemplateTables &tables, const QDate &today)
{
    MergeResult out;
    const TemplateText text = templateTextOf(lines);
    for (const QString &line : lines) {
        const QString upper = line.toUpper();
        // "<<REPEAT" is found anywhere in the line, letter case ignored. The copied line is the
        // text before the first "<<" plus the text after the first ">>", so the first declaration
        // of the line is left out of every copy.
        const qsizetype repeat = upper.indexOf(QStringLiteral("<<REPEAT"));
        if (repeat < 0) {
            mergeLine(line, tables, today, out, text);
            continue;
        }
        if (!line.contains(kClose)) {
            out.messages << unclosedDeclarationMessage();
            continue;
        }
        const QString prefix = line.left(line.indexOf(kOpen));
        const QString rest = line.mid(line.indexOf(kClose) + 2);
        // The table name: after the first quote behind "<<REPEAT" (blanks
        // and control characters skipped) up to the next quote before ">>".
        TemplateTable *table = nullptr;
        qsizetype i = repeat + 8;
        while (i < line.size() && line.at(i).unicode() <= u' ')
            ++i;
        const qsizetype quote = line.indexOf(u'"', i);
        if (quote >= 0) {
            const qsizetype end = line.indexOf(QStringLiteral("\">>"), quote + 1);
            if (end >= 0)
                table = tables.find(line.mid(quote + 1, end - quote - 1));
        }
        // With no table found, the line is merged as it is. Its REPEAT declaration has no quoted
        // "." separator, so it is simply removed.
        if (!table) {
            mergeLine(line, tables, today, out, text);
            continue;
        }
        // A table with no records yields no line at all. Each copy is merged against the record
        // that is current at that step.
        for (table->first(); !table->atEnd(); table->next())
            mergeLine(prefix + rest, tables, today, out, text);
    }
    return out;
}

} // namespace torval
