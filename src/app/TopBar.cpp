/*
 * Lays out the main window's top bar by hand rather than with a layout. arrange() places the title
 * and its shadow, the two buttons, the user label and the logo from the bar's current size, and it
 * shrinks the title to fit. sizeHint() and minimumSizeHint() use the same constants and button
 * sizes. The preferred width fits the 18-point title and the logo; the minimum width fits the
 * 10-point title without the logo. Resize, show and layout-request events re-run arrange(); font
 * and style changes also empty the cache of measured title widths.
 */
#include "TopBar.h"
#include "gui/widgets.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

namespace torval::app {

namespace {

// The bar's height while the buttons and label fit within it; sizeHint() takes the larger of this
// and the block's height.
const int kHeight = 55;
// The distance from the bar's right edge to the logo's left edge, and the room sizeHint() adds for
// the logo.
const int kLogoOffset = 145;
const int kLeft = 10;     // the title's left edge
const int kGap = 16;      // between the title and the buttons
const int kMargin = 8;    // around the logo and at the right edge
const int kTop = 6;       // the buttons' top edge
const int kLargest = 18;  // the title's size in points where there is room
const int kSmallest = 10; // and where there is not

// Makes a bold italic label at kLargest in the given colour and sizes it to its text; used for
// both the title and its shadow.
QLabel *titleLabel(const QString &name, const QString &text, const QColor &colour, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPointSize(kLargest);
    f.setBold(true);
    f.setItalic(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->adjustSize();
    return l;
}

// Copies the base font and changes only its size, so bold and italic carry over.
QFont titleFont(const QFont &base, int points)
{
    QFont f = base;
    f.setPointSize(points);
    return f;
}

} // namespace

TopBar::TopBar(const QString &title, QWidget *parent)
    : QWidget(parent), TitleShadow(titleLabel(QStringLiteral("TitleShadow"), title, QColor(0xc0, 0xc0, 0xc0), this)),
      TitleLabel(titleLabel(QStringLiteral("TitleLabel"), title, QColor(0x00, 0x00, 0x80), this)),
      UserBtn(gui::namedButton(QStringLiteral("UserBtn"), QStringLiteral("Benutzer ..."), QString(), this)),
      SpeedButton7(
          gui::namedButton(QStringLiteral("SpeedButton7"), QStringLiteral("Hilfe - Übersicht"), QString(), this)),
      UserLabel(new QLabel(QStringLiteral("< Hauptbenutzer >"), this)), LogoImage(new QLabel(this))
{
    setObjectName(QStringLiteral("TopBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The shadow carries no accessible name; the title text is reachable through TitleLabel.
    TitleShadow->setAccessibleName(QString());
    UserLabel->setObjectName(QStringLiteral("UserLabel"));
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    const QPixmap logo(QStringLiteral(":/torval/logo.jpg"));
    LogoImage->setPixmap(logo);
    LogoImage->setAccessibleName(QStringLiteral("Logo"));
    // arrange() moves the logo but never resizes it, so it is sized to the pixmap here; its height
    // is also what the vertical centring uses.
    LogoImage->resize(logo.size());
    // Does nothing until the bar is visible; showEvent() arranges it then.
    arrange();
}

int TopBar::titleWidth(int points) const
{
    // Measuring a font size loads it: each size is measured once.
    if (const auto it = m_titleWidths.constFind(points); it != m_titleWidths.constEnd())
        return it.value();
    // The italic letters lean out beyond their advance.
    const QFontMetrics m(titleFont(TitleLabel->font(), points));
    // For example, an advance of 300 pixels plus an average character width of 12 gives 312.
    const int width = m.horizontalAdvance(TitleLabel->text()) + m.averageCharWidth();
    m_titleWidths.insert(points, width);
    return width;
}

QSize TopBar::buttonSize(const QPushButton *button, int minimumWidth) const
{
    const QSize hint = button->sizeHint();
    // A button is never narrower than minimumWidth nor lower than 22 pixels, whatever its hint.
    return {std::max(minimumWidth, hint.width()), std::max(22, hint.height())};
}

int TopBar::blockHeight() const
{
    // The button row, a 3-pixel gap, and the user label at least 20 pixels high; these match the
    // label's placement in arrange().
    return buttonSize(UserBtn, 0).height() + 3 + std::max(20, UserLabel->sizeHint().height());
}

QSize TopBar::sizeHint() const
{
    // The 110 and 120 minimum widths and the 6-pixel gap match arrange(). For example, with a
    // title width of 300 and buttons at their minimums the width is 10 + 300 + 16 + 236 + 8 + 145
    // = 715.
    const int block = buttonSize(UserBtn, 110).width() + 6 + buttonSize(SpeedButton7, 120).width();
    return {kLeft + titleWidth(kLargest) + kGap + block + kMargin + kLogoOffset,
            std::max(kHeight, kTop + blockHeight() + 4)};
}

QSize TopBar::minimumSizeHint() const
{
    const int block = buttonSize(UserBtn, 110).width() + 6 + buttonSize(SpeedButton7, 120).width();
    // The smallest title and no room for the logo, with the preferred height, so the bar is never
    // made lower than its contents.
    return {kLeft + titleWidth(kSmallest) + kGap + block + kMargin, sizeHint().height()};
}

bool TopBar::event(QEvent *event)
{
    // The base class handles the event first, so a changed font is already in force when the
    // widths are measured again.
    const bool done = QWidget::event(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Widths measured with the old font no longer hold.
        m_titleWidths.clear();
        [[fallthrough]];
    case QEvent::LayoutRequest: // a child's text or font changed
        // updateGeometry() makes the parent layout ask for the new size hints.
        updateGeometry();
        arrange();
        break;
    default:
        break;
    }
    return done;
}

void TopBar::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first; arrange() then reads width() and height() as the new size.
    QWidget::resizeEvent(event);
    arrange();
}

void TopBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrange();
}

void TopBar::arrange()
{
    // Arranged for the size it is shown at.
    if (!isVisible())
        return;
    const int w = width();
    const int h = height();
    const QSize user = buttonSize(UserBtn, 110);
    const QSize overview = buttonSize(SpeedButton7, 120);
    const int buttons = user.width() + 6 + overview.width();
    const int block = std::max({buttons, UserLabel->sizeHint().width(), 236});

    // The title as large as the room beside the buttons allows.
    int points = kLargest;
    // Steps down one point at a time, measuring each size once. For example, with w = 500 and
    // buttons 236 wide, the title may take at most 500 − 10 − 16 − 236 − 8 = 230 pixels. The loop
    // stops at kSmallest even when that still does not fit. The test counts the buttons but not
    // the user label.
    while (points > kSmallest && kLeft + titleWidth(points) + kGap + buttons + kMargin > w)
        --points;
    // Both labels are kept at the same size, so the shadow matches the title; setFont runs only
    // when the size changes.
    if (TitleLabel->font().pointSize() != points) {
        TitleLabel->setFont(titleFont(TitleLabel->font(), points));
        TitleShadow->setFont(titleFont(TitleShadow->font(), points));
    }
    TitleLabel->adjustSize();
    TitleShadow->adjustSize();
    // Centred vertically and raised by 2 pixels, never above the bar's top; the shadow sits 2
    // pixels right of and below the title.
    const int titleTop = std::max(0, (h - TitleLabel->height()) / 2 - 2);
    TitleLabel->move(kLeft, titleTop);
    TitleShadow->move(kLeft + 2, titleTop + 2);

    // The buttons start after the title's actual width, so a smaller title moves them left.
    const int x = kLeft + TitleLabel->width() + kGap;
    UserBtn->setGeometry(x, kTop, user.width(), user.height());
    SpeedButton7->setGeometry(x + user.width() + 6, kTop, overview.width(), overview.height());

    const int logoLeft = w - kLogoOffset;
    // The logo shows only if its left edge leaves kMargin after the widest of the buttons, the
    // label's hint and 236 pixels. For example, at w = 792 the logo's left edge is 647.
    const bool logo = logoLeft >= x + block + kMargin;
    LogoImage->move(logoLeft, (h - LogoImage->height()) / 2);
    LogoImage->setVisible(logo);
    const int right = logo ? logoLeft - kMargin : w - kMargin;
    // The label reaches to the logo or to the right margin, but is never narrower than the button
    // row.
    UserLabel->setGeometry(x, kTop + user.height() + 3, std::max(right - x, buttons),
                           std::max(20, UserLabel->sizeHint().height()));
}

} // namespace torval::app
