#pragma once

#include <QHash>
#include <QWidget>

class QLabel;
class QPushButton;

namespace torval::app {

// The main window's top bar: the title as a large heading with its silver
// shadow, the buttons "Benutzer ..." and "Hilfe - Übersicht" with the
// current-user label below them, and the logo. The logo's left edge stays
// 145 pixels left of the bar's right edge while there is room for it beside
// the buttons and the label; a narrower bar leaves the logo out rather than
// covering them, and gives the title a smaller size before that. A larger
// font makes the bar higher than its usual 55 pixels.
class TopBar final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TopBar)

public:
    explicit TopBar(const QString &title, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QLabel *const TitleShadow;
    QLabel *const TitleLabel;
    QPushButton *const UserBtn;
    QPushButton *const SpeedButton7;
    QLabel *const UserLabel;
    QLabel *const LogoImage;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void arrange();
    // The title's width at a size in points.
    int titleWidth(int points) const;
    int blockHeight() const;
    QSize buttonSize(const QPushButton *button, int minimumWidth) const;

    mutable QHash<int, int> m_titleWidths;
};

} // namespace torval::app
