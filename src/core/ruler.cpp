/*
 * Converts between a paragraph's indents in points, the ruler's marker positions in pixels and a
 * text layout's block margins. The integer conversions cut toward zero, and only the conversion
 * from block margins rounds.
 */
#include "ruler.h"

#include <cmath>

namespace torval {

namespace {

constexpr int kEdge = 6;

// Points to pixels, cut toward zero.
int pixels(int points)
{
    return points * 4 / 3;
}

// Pixels to points, cut toward zero.
int points(int pixels)
{
    return pixels * 3 / 4;
}

int roundedPoints(double px)
{
    return static_cast<int>(std::lround(px * 3.0 / 4.0));
}

} // namespace

RulerMarkers rulerMarkers(const ParagraphIndents &indents, int rulerWidth)
{
    // Example on a ruler 300 pixels wide: a first indent of 9 points gives pixels(9) = 12, so the
    // first marker sits at 12 - 4 + 6 = 14. A right indent of 0 gives 294 - pixels(6) = 294 - 8 =
    // 286.
    return {pixels(indents.first) - 4 + kEdge, pixels(indents.left + indents.first) - 4 + kEdge,
            (rulerWidth - kEdge) - pixels(indents.right + kEdge)};
}

int firstIndentAt(int markerLeft, int dragOffset)
{
    return points(markerLeft + dragOffset - kEdge);
}

int leftIndentAt(int markerLeft, int dragOffset, int firstIndent)
{
    return points(markerLeft + dragOffset - kEdge) - firstIndent;
}

int rightIndentAt(int markerLeft, int dragOffset, int rulerWidth)
{
    return points(rulerWidth - markerLeft + dragOffset - 2) - 12;
}

ParagraphIndents indentsOfBlock(const BlockMargins &m)
{
    // The lines after the first are measured from the first line: margins of 20 px with a text
    // indent of 8 px give first = 28 × 3/4 = 21 points and left = -6 points.
    return {roundedPoints(m.leftMargin + m.textIndent), roundedPoints(-m.textIndent), roundedPoints(m.rightMargin)};
}

BlockMargins blockOfIndents(const ParagraphIndents &i)
{
    return {(i.first + i.left) * 4.0 / 3.0, -i.left * 4.0 / 3.0, i.right * 4.0 / 3.0};
}

QString caretPositionText(int line, int column)
{
    return QStringLiteral("Zeile: %1   Spalte: %2").arg(line, 3).arg(column, 3);
}

QString indentsMessage(const ParagraphIndents &i)
{
    return QStringLiteral("Erster Einzug:  ") + QString::number(i.first) + QStringLiteral(" Pixel\n\n")
           + QStringLiteral("Linker Einzug:   ") + QString::number(i.left) + QStringLiteral(" Pixel\n\n")
           + QStringLiteral("Rechter Einzug: ") + QString::number(i.right) + QStringLiteral(" Pixel");
}

} // namespace torval
