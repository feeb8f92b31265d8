/*
 * Tests the ruler helpers: indents in points are turned into marker pixels for a given width, and
 * dropped markers are turned back into indents. It also checks that indents survive a round trip
 * through block margins, and it checks the German caret and indent texts.
 */
#include "core/ruler.h"

#include <gtest/gtest.h>

using namespace torval;

TEST(Ruler, MarkersSitWhereTheIndentsSay)
{
    struct Case
    {
        ParagraphIndents indents;
        int width;
        RulerMarkers markers;
    };
    // The fourth case traces negatives: first -9 pt gives trunc(-12) - 4 + 6 = -10; left counts
    // from first, so (-9 + 18) * 4/3 = 12 gives 14; right -12 gives 400 - 6 - trunc((-12 + 6) *
    // 4/3) = 402.
    const Case cases[] = {
        {{0, 0, 0}, 585, {2, 2, 571}},     // 585 - 6 - trunc(6 * 4/3)
        {{36, 0, 0}, 585, {50, 50, 571}},  // half an inch
        {{10, 8, 20}, 585, {15, 26, 545}}, // trunc(13.3) - 4 + 6; trunc(24) - 4 + 6; 579 - trunc(34.6)
        {{-9, 18, -12}, 400, {-10, 14, 402}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rulerMarkers(c.indents, c.width), c.markers) << c.indents.first << " " << c.width;
}

TEST(Ruler, DroppedMarkersGiveIndentsCutTowardZero)
{
    EXPECT_EQ(firstIndentAt(50, 4), 36);       // (50 + 4 - 6) * 3/4
    EXPECT_EQ(firstIndentAt(0, 4), -1);        // -2 * 3/4 = -1.5 cut to -1
    EXPECT_EQ(leftIndentAt(74, 4, 36), 18);    // 54 - 36
    EXPECT_EQ(rightIndentAt(571, 4, 585), 0);  // (585 - 571 + 4 - 2) * 3/4 - 12
    EXPECT_EQ(rightIndentAt(500, 4, 585), 53); // trunc(87 * 3/4) - 12
    // Past the line's end the right indent turns negative.
    EXPECT_EQ(rightIndentAt(590, 4, 585), -14); // trunc(-3 * 3/4) - 12
}

// Positive, negative and zero indents must all come back unchanged from
// indentsOfBlock(blockOfIndents(i)).
TEST(Ruler, IndentsSurviveTheWayThroughBlockMargins)
{
    for (const ParagraphIndents i : {ParagraphIndents{0, 0, 0}, ParagraphIndents{36, -18, 12},
                                     ParagraphIndents{-9, 27, 0}, ParagraphIndents{72, 36, 144}})
        EXPECT_EQ(indentsOfBlock(blockOfIndents(i)), i);
    // A hanging bullet: the first line 18 pt further left than the others.
    const BlockMargins m = blockOfIndents({18, 18, 0});
    // leftMargin 48 is (18 + 18) * 4/3 and textIndent -24 is -18 * 4/3, so the first line starts
    // at 24 px.
    EXPECT_DOUBLE_EQ(m.leftMargin, 48);
    EXPECT_DOUBLE_EQ(m.textIndent, -24);
}

// The expected strings pin the padding: the line number fills four places and the column three, so
// both stay aligned as they grow.
TEST(Ruler, StatusAndMessageTexts)
{
    EXPECT_EQ(caretPositionText(1, 1), QStringLiteral("Zeile:   1   Spalte:   1"));
    EXPECT_EQ(caretPositionText(1234, 56), QStringLiteral("Zeile: 1234   Spalte:  56"));
    EXPECT_EQ(indentsMessage({1, -2, 30}),
              QStringLiteral("Erster Einzug:  1 Pixel\n\nLinker Einzug:   -2 Pixel\n\nRechter Einzug: 30 Pixel"));
}
