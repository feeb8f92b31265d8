/*
 * Checks documentFromMarkup, which turns a small markup into a Document of paragraphs and
 * formatted runs: # and ## headings, - bullets, blank-line separated blocks and * or ** spans. The
 * texts helper flattens a document into its paragraph texts, so whole structures can be compared
 * as one list. One test passes the result through writeRtf and readRtf and expects text, bullets
 * and bold to come back.
 */
#include "richtext/markup.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"

#include <gtest/gtest.h>

using namespace torval::richtext;

namespace {

// The paragraphs' texts, an empty paragraph as "".
QStringList texts(const Document &d)
{
    QStringList out;
    for (const Paragraph &p : d.paragraphs)
        out << p.text();
    return out;
}

// Mixes LF and CRLF line endings. The two lines of the second block join with a space into a
// single paragraph.
const char16_t *const kArticle = u"# Titel\n"
                                 u"\n"
                                 u"Erste Zeile\r\n"
                                 u"zweite Zeile mit **fett** und *kursiv*.\n"
                                 u"\n"
                                 u"## Abschnitt\n"
                                 u"- eins\n"
                                 u"- zwei **wichtig**\n"
                                 u"Danach Text.\n";

TEST(Markup, BlocksBecomeParagraphsSeparatedByOneEmptyParagraph)
{
    const Document d = documentFromMarkup(QString::fromUtf16(kArticle));
    // Paragraphs 0, 2, 4, 6, 7 and 9 hold text, and 1, 3, 5 and 8 are empty separators. No
    // separator lies between the two bullets, yet one appears between the list and "Danach Text."
    // although the source has no blank line there.
    EXPECT_EQ(texts(d), (QStringList{QStringLiteral("Titel"), QString(),
                                     QStringLiteral("Erste Zeile zweite Zeile mit fett und kursiv."), QString(),
                                     QStringLiteral("Abschnitt"), QString(), QStringLiteral("eins"),
                                     QStringLiteral("zwei wichtig"), QString(), QStringLiteral("Danach Text.")}));
    // Bullet items follow each other without a gap and hang their bullet.
    EXPECT_TRUE(d.paragraphs[6].format.bullet);
    EXPECT_TRUE(d.paragraphs[7].format.bullet);
    // A negative first-line indent combined with a positive left indent gives the hanging bullet.
    EXPECT_LT(d.paragraphs[6].format.firstIndentTwips, 0);
    EXPECT_GT(d.paragraphs[6].format.leftIndentTwips, 0);
    EXPECT_FALSE(d.paragraphs[9].format.bullet);
}

TEST(Markup, HeadingsAreBoldAndLargerThanTheText)
{
    const Document d = documentFromMarkup(QString::fromUtf16(kArticle));
    const CharFormat title = d.paragraphs[0].runs.at(0).format;
    const CharFormat heading = d.paragraphs[4].runs.at(0).format;
    const CharFormat body = d.paragraphs[2].runs.at(0).format;
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(heading.bold);
    EXPECT_FALSE(body.bold);
    // Point sizes strictly decrease from # to ## to body text.
    EXPECT_GT(title.pointSize, heading.pointSize);
    EXPECT_GT(heading.pointSize, body.pointSize);
}

TEST(Markup, StarsMarkBoldAndItalicSpans)
{
    struct Case
    {
        const char16_t *line;
        QList<std::tuple<QString, bool, bool>> runs; // text, bold, italic
    };
    // Each case is a single line, so it yields one paragraph. Runs split wherever bold or italic
    // changes.
    const QList<Case> cases = {
        {u"a **b** c",
         {{QStringLiteral("a "), false, false},
          {QStringLiteral("b"), true, false},
          {QStringLiteral(" c"), false, false}}},
        {u"*x* y", {{QStringLiteral("x"), false, true}, {QStringLiteral(" y"), false, false}}},
        // A star without its partner, and one followed by a blank, stay text.
        {u"5 * 3 = 15", {{QStringLiteral("5 * 3 = 15"), false, false}}},
        {u"Stern* allein", {{QStringLiteral("Stern* allein"), false, false}}},
        {u"**offen", {{QStringLiteral("**offen"), false, false}}},
        {u"**fett mit *kursiv* darin**",
         {{QStringLiteral("fett mit "), true, false},
          {QStringLiteral("kursiv"), true, true},
          {QStringLiteral(" darin"), true, false}}},
    };
    for (const Case &c : cases) {
        const Document d = documentFromMarkup(QString::fromUtf16(c.line));
        // ASSERT stops at the first structural mismatch, and the streamed line names the failing
        // case.
        ASSERT_EQ(d.paragraphs.size(), 1) << QString::fromUtf16(c.line).toStdString();
        const QList<torval::richtext::Run> &runs = d.paragraphs[0].runs;
        ASSERT_EQ(runs.size(), c.runs.size()) << QString::fromUtf16(c.line).toStdString();
        for (qsizetype i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, std::get<0>(c.runs[i])) << QString::fromUtf16(c.line).toStdString();
            EXPECT_EQ(runs[i].format.bold, std::get<1>(c.runs[i])) << QString::fromUtf16(c.line).toStdString();
            EXPECT_EQ(runs[i].format.italic, std::get<2>(c.runs[i])) << QString::fromUtf16(c.line).toStdString();
        }
    }
}

TEST(Markup, SurvivesTheRtfWriterAndReader)
{
    // Umlauts, ß and the euro sign check that the RTF encoding round-trips. Paragraphs 2 and 3 are
    // the bullets that follow the heading and its separator.
    const Document d = documentFromMarkup(QStringLiteral("# Größe\n\n- Äpfel für 2 €\n- **Öl**"));
    const QByteArray rtf = writeRtf(d);
    ASSERT_TRUE(isRtf(rtf));
    const Document back = readRtf(rtf);
    EXPECT_EQ(texts(back), texts(d));
    EXPECT_TRUE(back.paragraphs[2].format.bullet);
    EXPECT_TRUE(back.paragraphs[3].runs.at(0).format.bold);
    EXPECT_TRUE(back.paragraphs[0].runs.at(0).format.bold);
}

TEST(Markup, EmptySourceGivesAnEmptyDocument)
{
    EXPECT_TRUE(documentFromMarkup(QString()).paragraphs.isEmpty());
    // Blank and whitespace-only lines produce no paragraphs at all, not empty ones.
    EXPECT_TRUE(documentFromMarkup(QStringLiteral("\n\n  \n")).paragraphs.isEmpty());
}

} // namespace
