/*
 * Supplies the editor's tool button icons: toolIcon looks up an icon-theme name through
 * gui::themeIcon and, when there is no name or the lookup gives a null icon, paints its own
 * picture with QPainter. Bold, Italic, Underline and Time have no theme name and are therefore
 * always painted. Painted icons are built at 1× and 2× scale from one drawing on a 22 × 22 logical
 * grid, so QIcon can choose the sharper pixmap on high-density screens.
 */
#include "icons.h"
#include "gui/themeicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace torval::editor {

namespace {

// Maps each picture to a freedesktop icon-naming name, or to nullptr for those painted here.
const char *themeName(ToolIcon which)
{
    switch (which) {
    case ToolIcon::New:
        return "document-new";
    case ToolIcon::Open:
        return "document-open";
    case ToolIcon::Save:
        return "document-save";
    case ToolIcon::Print:
        return "document-print";
    case ToolIcon::Run:
        return "media-playback-start";
    case ToolIcon::Undo:
        return "edit-undo";
    case ToolIcon::Cut:
        return "edit-cut";
    case ToolIcon::Copy:
        return "edit-copy";
    case ToolIcon::Paste:
        return "edit-paste";
    case ToolIcon::Find:
        return "edit-find";
    case ToolIcon::AlignLeft:
        return "format-justify-left";
    case ToolIcon::AlignCenter:
        return "format-justify-center";
    case ToolIcon::AlignRight:
        return "format-justify-right";
    case ToolIcon::Bullets:
        return "format-list-unordered";
    case ToolIcon::Date:
        return "x-office-calendar";
    // Drawn: the themes' letters are English ("B", "I") and their clocks
    // read as alarms.
    case ToolIcon::Bold:
    case ToolIcon::Italic:
    case ToolIcon::Underline:
    case ToolIcon::Time:
        return nullptr;
    }
    // Only reached for a value that is not one of the enumerators; nullptr sends it to the painted
    // path.
    return nullptr;
}

// kInk draws outlines, strokes and letters, kPaper fills sheets and faces, kAccent fills the
// printer's band.
const QColor kInk(0x2e, 0x34, 0x36);
const QColor kPaper(0xfa, 0xfa, 0xf7);
const QColor kAccent(0x34, 0x65, 0xa4);

// Horizontal strokes from x0 to x1 at each y, in the pen already set.
void drawLines(QPainter &p, int x0, int x1, const QList<int> &ys)
{
    for (int y : ys)
        p.drawLine(x0, y, x1, y);
}

// The glyph is centred in the whole 22 × 22 cell.
void drawGlyph(QPainter &p, const QString &text, const QFont &font)
{
    p.setFont(font);
    p.setPen(kInk);
    p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, text);
}

// Our own drawing on a 22 × 22 grid.
void draw(QPainter &p, ToolIcon which)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Every stroke uses this 1.6-wide round-capped pen unless a case sets its own; Find thickens
    // it for the handle.
    QPen pen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    QFont bold(QStringLiteral("DejaVu Sans"));
    // One 15-pixel font object, made bold, italic or underlined by the case that uses it.
    bold.setPixelSize(15);
    switch (which) {
    case ToolIcon::New:
    case ToolIcon::Open:
    case ToolIcon::Save:
    case ToolIcon::Print:
    case ToolIcon::Copy:
    // These six share one painted sheet with three text lines, so Open, Save, Copy and Paste fall
    // back to the same picture as New; only Print adds a band.
    case ToolIcon::Paste: {
        p.setBrush(kPaper);
        p.drawRect(QRectF(5.5, 2.5, 11, 17));
        drawLines(p, 8, 14, {7, 10, 13});
        if (which == ToolIcon::Print) {
            p.setBrush(kAccent);
            // The band lies over the lower half of the sheet, from y 11.5 to 18.5, and is wider
            // than it.
            p.drawRoundedRect(QRectF(2.5, 11.5, 17, 7), 1.5, 1.5);
        }
        break;
    }
    case ToolIcon::Run: {
        QPainterPath path;
        path.moveTo(6, 4);
        path.lineTo(18, 11);
        path.lineTo(6, 18);
        path.closeSubpath();
        // A filled triangle with no outline, unlike the stroked pictures.
        p.fillPath(path, QColor(0x4e, 0x9a, 0x06));
        break;
    }
    case ToolIcon::Bullets:
        p.setBrush(kInk);
        for (int y : {5, 11, 17})
            p.drawEllipse(QPointF(5, y), 1.6, 1.6);
        drawLines(p, 9, 19, {5, 11, 17});
        break;
    case ToolIcon::Date:
        p.setBrush(kPaper);
        p.drawRect(QRectF(3.5, 4.5, 15, 14));
        // The coloured top band sits just inside the outline drawn above.
        p.fillRect(QRectF(4, 5, 14, 4), QColor(0xcc, 0x00, 0x00));
        drawLines(p, 7, 15, {12, 15});
        break;
    case ToolIcon::Time:
        p.setBrush(kPaper);
        p.drawEllipse(QPointF(11, 11), 8, 8);
        // Two hands from the centre: one 5 pixels up, one toward the lower right.
        p.drawLine(QPointF(11, 11), QPointF(11, 6));
        p.drawLine(QPointF(11, 11), QPointF(15, 13));
        break;
    case ToolIcon::Bold:
        bold.setBold(true);
        drawGlyph(p, QStringLiteral("F"), bold);
        break;
    case ToolIcon::Italic:
        bold.setItalic(true);
        drawGlyph(p, QStringLiteral("K"), bold);
        break;
    case ToolIcon::Underline:
        bold.setUnderline(true);
        drawGlyph(p, QStringLiteral("U"), bold);
        break;
    case ToolIcon::AlignLeft:
        // All three alignments share the long lines at 5 and 13; only where the short lines at 9
        // and 17 start and end tells them apart.
        drawLines(p, 3, 19, {5, 13});
        drawLines(p, 3, 13, {9, 17});
        break;
    case ToolIcon::AlignCenter:
        drawLines(p, 3, 19, {5, 13});
        drawLines(p, 6, 16, {9, 17});
        break;
    case ToolIcon::AlignRight:
        drawLines(p, 3, 19, {5, 13});
        drawLines(p, 9, 19, {9, 17});
        break;
    case ToolIcon::Undo: {
        QPainterPath path;
        path.moveTo(7, 13);
        // An arc from (7, 13) to (18, 14); the two short strokes from its start form the
        // arrowhead.
        path.cubicTo(9, 6, 18, 6, 18, 14);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.drawLine(QPointF(7, 13), QPointF(4, 9));
        p.drawLine(QPointF(7, 13), QPointF(11, 12));
        break;
    }
    case ToolIcon::Cut:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(7, 16), 2.5, 2.5);
        p.drawEllipse(QPointF(15, 16), 2.5, 2.5);
        p.drawLine(QPointF(8.5, 14), QPointF(15, 3));
        p.drawLine(QPointF(13.5, 14), QPointF(7, 3));
        break;
    case ToolIcon::Find:
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(9, 9), 5, 5);
        // The handle is drawn with a thicker pen, from the lens's edge outward.
        p.setPen(QPen(kInk, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 13), QPointF(18.5, 18.5));
        break;
    }
}

QIcon drawn(ToolIcon which)
{
    QIcon icon;
    // Pixmaps of 22 and 44 pixels with matching device pixel ratio, so the painter works in the
    // same 22-unit coordinates for both.
    for (int scale : {1, 2}) {
        QPixmap pm(22 * scale, 22 * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        draw(p, which);
        // The painter must end before the pixmap is added, so the drawing is complete.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

QIcon toolIcon(ToolIcon which)
{
    if (const char *name = themeName(which)) {
        const QIcon themed = gui::themeIcon(name);
        // A null icon means the theme has no picture under that name.
        if (!themed.isNull())
            return themed;
    }
    return drawn(which);
}

} // namespace torval::editor
