#pragma once

#include "gui/handler.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <initializer_list>
#include <utility>

class QScrollArea;

namespace torval::gui {

// A caption for a field, its buddy: a screen reader reads them together and
// the caption's mnemonic moves to the field.
inline QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// A button with its control name and hint that Enter does not press.
inline QPushButton *namedButton(const QString &name, const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Runs handler, guarded, whenever the button is clicked.
template<typename F>
void onClick(QAbstractButton *button, F handler)
{
    QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)] { guarded(h); });
}

// The same for a handler of an object that outlives the connection only as
// long as it lives: the connection ends with the object.
template<typename T>
void onClick(QAbstractButton *button, T *object, void (T::*handler)())
{
    QObject::connect(button, &QAbstractButton::clicked, object,
                     [object, handler] { guarded([&] { (object->*handler)(); }); });
}

// Keeps a panel at least about `width` pixels wide, and wider where its
// contents need more (a larger font). A minimum width of the panel itself
// would let a layout squeeze its buttons below their captions.
void keepAtLeastWide(QWidget *panel, int width);

// Fixes a dialog's size: the size given, or larger where its contents need
// more room (a larger font), but never larger than the screen.
void fixDialogSize(QWidget *dialog, QSize size);

// Makes a scroll area as large as its contents need, as far as the screen
// allows: it scrolls them only where the screen is too small for them.
void showWholeContents(QScrollArea *area);

// A width for a column or field of w: at least `atLeast` pixels, and wide
// enough for the sample text in w's font with `padding` to spare (a larger
// font).
int widthForText(const QWidget *w, const QString &sample, int atLeast, int padding);

// The order in which Tab walks the controls: each follows the one before.
void setTabChain(std::initializer_list<QWidget *> widgets);

} // namespace torval::gui
