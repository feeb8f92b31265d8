#pragma once

#include <QWidget>

class QFrame;
class QLabel;

namespace torval::editor {

// The editor's ruler: a tick at every tab stop, a line across, and three
// markers the user drags: the first line's indent (upper row), the other
// lines' indent (lower row) and the right indent (right end).
class TRuler final : public QWidget
{
    Q_OBJECT

public:
    explicit TRuler(QWidget *parent = nullptr);

    QLabel *FirstInd;
    QLabel *LeftInd;
    QLabel *RightInd;
    QFrame *RulerLine;

    void setTabStopDistance(int pixels);
    void placeMarkers(int first, int left, int right);
    int dragOffset() const { return m_dragOffset; }
    bool dragging() const { return m_dragging; }

Q_SIGNALS:
    // A marker was let go at its current place.
    void markerReleased(QLabel *marker);
    void doubleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *marker(const QString &name, const QString &glyph, const QString &tip);

    int m_tabStop = 48;
    int m_dragOffset = 0;
    bool m_dragging = false;
};

} // namespace torval::editor
