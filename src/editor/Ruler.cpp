/*
 * Draws the editor's ruler: a sunken line, a tick at every tab stop, and three draggable QLabel
 * markers whose mouse events the ruler itself filters. A left press starts a drag, each move keeps
 * the marker's centre under the pointer, and the release emits markerReleased with that marker;
 * the receiver then reads where the marker now stands. While a drag runs, placeMarkers does
 * nothing, so positions pushed from the document cannot pull a marker out of the user's hand. A
 * double click on the ruler or on a marker emits doubleClicked.
 */
#include "Ruler.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace torval::editor {

namespace {
// Vertical places: kUpperRow and kLowerRow are the markers' y, kLineRow the line's y; kEdge is the
// left inset of the line and the x the ticks count from.
constexpr int kUpperRow = 0;
constexpr int kLowerRow = 13;
constexpr int kLineRow = 12;
constexpr int kEdge = 6;
} // namespace

TRuler::TRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ruler"));
    setMinimumHeight(26);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(11);
    setFont(f);
    setAccessibleName(QStringLiteral("Lineal"));

    RulerLine = new QFrame(this);
    RulerLine->setObjectName(QStringLiteral("RulerLine"));
    RulerLine->setFrameShape(QFrame::HLine);
    RulerLine->setFrameShadow(QFrame::Sunken);
    // The width of 100 lasts only until the first resizeEvent, which stretches the line to keep
    // the same inset on both sides.
    RulerLine->setGeometry(kEdge, kLineRow, 100, 2);

    FirstInd = marker(QStringLiteral("FirstInd"), QStringLiteral("▼"), QStringLiteral("Einzug der ersten Zeile"));
    LeftInd = marker(QStringLiteral("LeftInd"), QStringLiteral("▲"), QStringLiteral("Linker Einzug"));
    RightInd = marker(QStringLiteral("RightInd"), QStringLiteral("▲"), QStringLiteral("Rechter Einzug"));
    // Only the rows are set here; each marker keeps its starting x until placeMarkers gives it
    // one.
    FirstInd->move(FirstInd->x(), kUpperRow);
    LeftInd->move(LeftInd->x(), kLowerRow);
    RightInd->move(RightInd->x(), kLowerRow);
}

QLabel *TRuler::marker(const QString &name, const QString &glyph, const QString &tip)
{
    auto *m = new QLabel(glyph, this);
    m->setObjectName(name);
    m->setToolTip(tip);
    m->setAccessibleName(tip);
    m->setAlignment(Qt::AlignCenter);
    // Nine pixels wide, so the drag offset of width()/2 is 4.
    m->setFixedSize(9, 12);
    m->setCursor(Qt::SizeHorCursor);
    // The ruler's eventFilter sees each marker's mouse events before the label does.
    m->installEventFilter(this);
    return m;
}

void TRuler::setTabStopDistance(int pixels)
{
    // Held at 4 pixels or more, so paintEvent's loop always advances; 0 or a negative value
    // becomes 4.
    m_tabStop = qMax(4, pixels);
    update();
}

void TRuler::placeMarkers(int first, int left, int right)
{
    if (m_dragging)
        return;
    FirstInd->move(first, kUpperRow);
    LeftInd->move(left, kLowerRow);
    RightInd->move(right, kLowerRow);
}

bool TRuler::eventFilter(QObject *watched, QEvent *event)
{
    auto *m = qobject_cast<QLabel *>(watched);
    // Events of any other object pass through unchanged.
    if (!m || (m != FirstInd && m != LeftInd && m != RightInd))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton)
            break;
        // The event's x is relative to the marker, so moving by it minus half the width centres
        // the marker on the pointer: marker at 40, press at local 7, offset 4, new x 43, centre
        // 47, where the pointer is.
        m_dragOffset = m->width() / 2;
        m->move(m->x() + qRound(e->position().x()) - m_dragOffset, m->y());
        m_dragging = true;
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_dragging)
            break;
        const auto *e = static_cast<QMouseEvent *>(event);
        // No clamping: a marker can be dragged past either end of the ruler.
        m->move(m->x() + qRound(e->position().x()) - m_dragOffset, m->y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging)
            break;
        // Cleared before the signal, so a placeMarkers call made by the receiver takes effect.
        m_dragging = false;
        Q_EMIT markerReleased(m);
        return true;
    }
    // A double click is consumed and does not start a drag.
    case QEvent::MouseButtonDblClick:
        Q_EMIT doubleClicked();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void TRuler::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    Q_EMIT doubleClicked();
}

void TRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    // Ticks start one tab stop right of kEdge and stop before the right inset: width 200, tab 48
    // gives 54, 102 and 150, each drawn 4 to 8 pixels below the line's row.
    for (int x = kEdge + m_tabStop; x < width() - kEdge; x += m_tabStop)
        p.drawLine(x, kLineRow + 4, x, kLineRow + 8);
}

void TRuler::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The line's own x serves as the inset on both sides.
    RulerLine->setGeometry(RulerLine->x(), kLineRow, width() - 2 * RulerLine->x(), 2);
}

} // namespace torval::editor
