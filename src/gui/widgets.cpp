/*
 * Sizing and tab-order helpers for dialogs and panels; each reads sizes and layouts already built,
 * so they belong after the contents are in place.
 */
#include "widgets.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

namespace torval::gui {

void keepAtLeastWide(QWidget *panel, int width)
{
    QLayout *layout = panel->layout();
    if (!layout)
        return;
    // The strut excludes both margins: width 300 with layout margins 9 and 9 and none on the panel
    // gives a 282-pixel strut. Layouts other than box or grid are left as they are.
    const QMargins m = layout->contentsMargins() + panel->contentsMargins();
    const int inner = width - m.left() - m.right();
    if (auto *box = qobject_cast<QBoxLayout *>(layout))
        box->addStrut(inner);
    else if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grid->setColumnMinimumWidth(0, inner);
}

void fixDialogSize(QWidget *dialog, QSize size)
{
    // Growth comes first and the screen bound last, so on a small screen the screen wins even over
    // the contents' minimum.
    QSize s = size.expandedTo(dialog->sizeHint()).expandedTo(dialog->minimumSizeHint());
    if (const QScreen *screen = dialog->screen())
        s = s.boundedTo(screen->availableGeometry().size());
    dialog->setFixedSize(s);
}

void showWholeContents(QScrollArea *area)
{
    const QWidget *contents = area->widget();
    if (!contents)
        return;
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    QSize need = contents->minimumSizeHint();
    // Wrapped texts need the height they take at that width.
    if (contents->hasHeightForWidth())
        need.setHeight(std::max(need.height(), contents->heightForWidth(need.width())));
    need += QSize(2 * area->frameWidth(), 2 * area->frameWidth());
    if (const QScreen *screen = area->screen()) {
        // Room for the window's frame and the controls around the area.
        const QSize room = screen->availableGeometry().size() * 3 / 4;
        if (need.height() > room.height())
            need = QSize(need.width() + bar, room.height());
        if (need.width() > room.width())
            need = QSize(room.width(), need.height() + bar);
    }
    area->setMinimumSize(need);
}

int widthForText(const QWidget *w, const QString &sample, int atLeast, int padding)
{
    return std::max(atLeast, w->fontMetrics().horizontalAdvance(sample) + padding);
}

void setTabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *w : widgets) {
        // Each pair is linked in turn, so {a, b, c} gives a, b, c; an empty or single-widget list
        // changes nothing.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace torval::gui
