/*
 * Builds the documents for the rich-text benchmarks. mixedParagraphs derives each paragraph's
 * format, runs and words from its index alone, so the same n always gives the same document.
 * mixedDocument chooses the number of paragraphs so that the writer's RTF comes close to a wanted
 * size, using the mean bytes per paragraph of a sample.
 */
#include "rtfgen.h"
#include "richtext/rtfwriter.h"

#include <QStringList>

using namespace torval::richtext;

Document mixedParagraphs(int n)
{
    const QStringList words = {
        QStringLiteral("Vollkornbrot"), QStringLiteral("enthält"), QStringLiteral("Ballaststoffe,"),
        QStringLiteral("Vitamin"),      QStringLiteral("B1"),      QStringLiteral("und"),
        QStringLiteral("Eisen"),        QStringLiteral("(12 mg)"), QStringLiteral("–"),
        QStringLiteral("„gesund“"),     QStringLiteral("Ω-3"),     QStringLiteral("łódź"),
        QStringLiteral("{Klammer}")};
    CharFormat plain;
    CharFormat bold;
    bold.bold = true;
    CharFormat red;
    red.italic = true;
    red.color = 0xC00000;
    CharFormat arial;
    arial.fontFamily = QStringLiteral("Arial");
    arial.pointSize = 10.5;
    arial.underline = true;
    // Six run formats, taken in turn by (i + r) % 6, so each paragraph starts one format further
    // on than the one before.
    const CharFormat formats[] = {plain, bold, plain, red, plain, arial};

    Document doc;
    for (int i = 0; i < n; ++i) {
        Paragraph p;
        // The patterns repeat every 7 (bullet), 4 (alignment), 3 (indent) and 5 (tab stops)
        // paragraphs.
        p.format.bullet = i % 7 == 3;
        p.format.align = static_cast<ParagraphFormat::Align>(i % 4);
        p.format.leftIndentTwips = (i % 3) * 360;
        p.format.firstIndentTwips = p.format.bullet ? -360 : 0;
        if (i % 5 == 0)
            p.format.tabStopsTwips = {1440, 2880};
        for (int r = 0; r < 6; ++r) {
            QString text;
            for (int w = 0; w < 4; ++w)
                text += words.at((i * 7 + r * 3 + w) % words.size()) + u' ';
            if (r == 2)
                text += QStringLiteral("\t");
            appendText(p, text, formats[(i + r) % 6]);
        }
        doc.paragraphs << p;
    }
    return doc;
}

Document mixedDocument(qsizetype bytes)
{
    // 420 is the least common multiple of 7, 4, 3 and 5, and 6 divides it too, so the sample holds
    // each combination once.
    const int sample = 420; // every combination of the paragraph patterns
    const qsizetype perParagraph = writeRtf(mixedParagraphs(sample)).size() / sample;
    // The division rounds down: at 700 bytes per paragraph, 1 MB gives 1,048,576 / 700 = 1,497
    // paragraphs.
    return mixedParagraphs(int(bytes / perParagraph));
}
