#pragma once

#include <QString>

namespace torval {

// The report editor's ruler and paragraph indents. The editor states a
// paragraph's indents in points: the first line's indent from the left edge
// of the text, the other lines' indent relative to the first line, and the
// right indent. The ruler places its markers in pixels, 4/3 pixels to a
// point, leaving 6 pixels at either edge; every product is cut toward zero.
struct ParagraphIndents
{
    int first = 0; // points
    int left = 0;  // points, relative to first
    int right = 0; // points
    bool operator==(const ParagraphIndents &) const = default;
};

// Left edges of the three markers on a ruler of the given client width.
struct RulerMarkers
{
    int first = 0;
    int left = 0;
    int right = 0;
    bool operator==(const RulerMarkers &) const = default;
};

RulerMarkers rulerMarkers(const ParagraphIndents &indents, int rulerWidth);

// The indents a marker dropped at markerLeft gives; dragOffset is half the
// marker's width.
int firstIndentAt(int markerLeft, int dragOffset);
int leftIndentAt(int markerLeft, int dragOffset, int firstIndent);
int rightIndentAt(int markerLeft, int dragOffset, int rulerWidth);

// Between the indents in points and a text layout's block margins in pixels
// (left margin of the lines after the first, the first line's offset from
// it, right margin).
struct BlockMargins
{
    double leftMargin = 0;
    double textIndent = 0;
    double rightMargin = 0;
};
ParagraphIndents indentsOfBlock(const BlockMargins &margins);
BlockMargins blockOfIndents(const ParagraphIndents &indents);

// Status text of the caret: line and column counted from 1, each right
// aligned in three places.
QString caretPositionText(int line, int column);

// The ruler's double-click message.
QString indentsMessage(const ParagraphIndents &indents);

} // namespace torval
