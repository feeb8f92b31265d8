/*
 * Turns the light markup into a Document of paragraphs. documentFromMarkup walks the lines,
 * collecting running text in a buffer until an empty line, a bullet or a heading ends it, and
 * turns each block into a paragraph. appendInline cuts a paragraph's text into runs at the star
 * markers, switching bold and italic on and off; sized gives the base format for body text, title
 * or heading. An empty paragraph is put between blocks, but never before the first block or twice
 * in a row.
 */
#include "markup.h"

#include <QStringList>

namespace torval::richtext {

namespace {

constexpr double kBodySize = 11;
constexpr double kTitleSize = 16;
constexpr double kHeadingSize = 13;
// Used as left indent and as negative first-line indent, giving bullets a hanging indent.
constexpr int kBulletIndentTwips = 360;

// Appends a line of running text with its bold and italic spans.
void appendInline(Paragraph &p, const QString &line, CharFormat base)
{
    int i = 0;
    bool bold = false;
    bool italic = false;
    QString pending;
    // Each run carries the current bold and italic state added onto the base format, so flush must
    // run before each toggle.
    auto flush = [&] {
        CharFormat f = base;
        f.bold = base.bold || bold;
        f.italic = base.italic || italic;
        appendText(p, pending, f);
        pending.clear();
    };
    while (i < line.size()) {
        const bool doubleStar = line.mid(i, 2) == u"**";
        // An opening ** counts only if another ** follows with at least one character between;
        // "****" thus stays four literal stars, while a closing ** is taken whenever bold is on.
        if (doubleStar && (bold || line.indexOf(QStringLiteral("**"), i + 2) > i + 2)) {
            flush();
            bold = !bold;
            i += 2;
            continue;
        }
        // A single star opens italic only when a non-blank follows and a later star exists, so "2
        // * 3" keeps its star.
        if (!doubleStar && line.at(i) == u'*'
            && (italic || (i + 1 < line.size() && line.at(i + 1) != u' ' && line.indexOf(u'*', i + 1) > i + 1))) {
            flush();
            italic = !italic;
            ++i;
            continue;
        }
        pending += line.at(i);
        ++i;
    }
    // A span still open at the end of the line simply ends with it.
    flush();
}

CharFormat sized(double points, bool bold)
{
    CharFormat f;
    f.pointSize = points;
    f.bold = bold;
    return f;
}

} // namespace

Document documentFromMarkup(const QString &markup)
{
    Document doc;
    QString text; // the running paragraph, its lines joined by blanks
    // Adds an empty paragraph only after one that has runs, so separators never stack and the
    // first block gets none.
    auto separate = [&] {
        if (!doc.paragraphs.isEmpty() && !doc.paragraphs.last().runs.isEmpty())
            doc.paragraphs.append(Paragraph());
    };
    auto endText = [&] {
        if (text.isEmpty())
            return;
        separate();
        Paragraph p;
        appendInline(p, text, sized(kBodySize, false));
        doc.paragraphs.append(p);
        text.clear();
    };
    bool inList = false;
    for (QString line : markup.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        const bool bullet = trimmed.startsWith(QStringLiteral("- "));
        // A line starting with '#' but not "# " or "## " ends the running text here and then
        // starts new running text.
        if (trimmed.isEmpty() || bullet || trimmed.startsWith(u'#'))
            endText();
        // Empty lines keep the list state and any other non-bullet line ends it, so bullets
        // separated by blank lines form one list without separators.
        if (!bullet)
            inList = trimmed.isEmpty() && inList;
        if (trimmed.isEmpty())
            continue;
        if (bullet) {
            if (!inList)
                separate();
            inList = true;
            Paragraph p;
            p.format.bullet = true;
            p.format.leftIndentTwips = kBulletIndentTwips;
            p.format.firstIndentTwips = -kBulletIndentTwips;
            appendInline(p, trimmed.mid(2).trimmed(), sized(kBodySize, false));
            doc.paragraphs.append(p);
            continue;
        }
        if (trimmed.startsWith(QStringLiteral("## ")) || trimmed.startsWith(QStringLiteral("# "))) {
            // "## " does not start with "# ", so this tells title from section heading.
            const bool title = trimmed.startsWith(QStringLiteral("# "));
            separate();
            Paragraph p;
            appendInline(p, trimmed.mid(title ? 2 : 3).trimmed(), sized(title ? kTitleSize : kHeadingSize, true));
            doc.paragraphs.append(p);
            continue;
        }
        if (!text.isEmpty())
            text += u' ';
        text += trimmed;
    }
    // Text running to the end of the markup becomes the last paragraph.
    endText();
    return doc;
}

} // namespace torval::richtext
