#pragma once

// Checks of what a user sees of a window's layout: controls that a layout
// gave less room than they need (their texts are cut), controls that cover
// each other, and controls outside the visible part of a scroll area.

#include <QApplication>
#include <QFont>
#include <QLayout>
#include <QRect>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>
#include <algorithm>

namespace torval::test {

// The application's font at another size for as long as it lives (a user's
// larger system font).
class AppFont
{
public:
    explicit AppFont(qreal points) : m_old(QApplication::font())
    {
        QFont f = m_old;
        f.setPointSizeF(points);
        QApplication::setFont(f);
    }
    ~AppFont() { QApplication::setFont(m_old); }
    AppFont(const AppFont &) = delete;
    AppFont &operator=(const AppFont &) = delete;

private:
    QFont m_old;
};

// Whether the layout (or one nested in it) places the widget.
inline bool placedBy(const QLayout *layout, const QWidget *w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == w)
            return true;
        if (item->layout() && placedBy(item->layout(), w))
            return true;
    }
    return false;
}

// The least size a layout should give the widget, as the layouts reckon
// it: the widget's own minimum size where it has one, else its minimum size
// hint, or its size hint where it may not shrink.
inline QSize leastSize(const QWidget *w)
{
    const QSizePolicy p = w->sizePolicy();
    const auto least = [](QSizePolicy::Policy policy, int minimum, int hint, int own) {
        if (own > 0)
            return own;
        if (policy == QSizePolicy::Ignored)
            return 0;
        return (policy & QSizePolicy::ShrinkFlag) ? minimum : std::max(minimum, hint);
    };
    const QSize minimum = w->minimumSizeHint();
    const QSize hint = w->sizeHint();
    return {least(p.horizontalPolicy(), minimum.width(), hint.width(), w->minimumWidth()),
            least(p.verticalPolicy(), minimum.height(), hint.height(), w->minimumHeight())};
}

// The visible controls inside root that a layout made smaller than they
// need, each with its size and its need.
inline QStringList squeezed(const QWidget *root)
{
    QStringList out;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        const QWidget *parent = w->parentWidget();
        if (!w->isVisibleTo(root) || !parent || !parent->layout() || !placedBy(parent->layout(), w))
            continue;
        const QSize need = leastSize(w);
        // A text that wraps needs the height it has at its width.
        const int needHeight = w->hasHeightForWidth() ? w->heightForWidth(w->width()) : need.height();
        if (w->width() < need.width() || w->height() < needHeight)
            out << QStringLiteral("%1 %2x%3 < %4x%5")
                       .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                      : w->objectName())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(needHeight);
    }
    return out;
}

// The visible children of parent that cover one another or reach beyond
// it, in pairs; the children named in `apart` are left out (a shadow that
// lies under its text by design).
inline QStringList overlapping(const QWidget *parent, const QStringList &apart = {})
{
    QList<const QWidget *> shown;
    for (const QWidget *w : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(parent) && !apart.contains(w->objectName()))
            shown << w;
    QStringList out;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (!parent->rect().contains(shown.at(i)->geometry()))
            out << shown.at(i)->objectName() + QStringLiteral(" reaches beyond ") + parent->objectName();
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (shown.at(i)->geometry().intersects(shown.at(j)->geometry()))
                out << shown.at(i)->objectName() + QStringLiteral(" covers ") + shown.at(j)->objectName();
    }
    return out;
}

// Whether the whole widget lies in the visible part of the scroll area.
inline bool inSight(const QScrollArea *area, const QWidget *w)
{
    const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    return area->viewport()->rect().contains(r);
}

} // namespace torval::test
