#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QScrollArea;

namespace torval::info {
class LinkLabel;
}

namespace torval::help {

// "Erste Hilfe": a short guided tour of the eight pages. Each section's link
// asks the host to bring its page to the front (by the page's caption) and
// closes the window; Esc closes it and changes nothing.
class THelpForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(THelpForm)

public:
    using ShowPage = std::function<void(const QString &pageCaption)>;
    explicit THelpForm(ShowPage showPage, QWidget *parent = nullptr);

    static constexpr int kMaxWidth = 710;

    // The caption of the page of section 1 to 8.
    static QString pageOfSection(int section);

    QScrollArea *ScrollBox = nullptr;
    QList<info::LinkLabel *> Links; // sections 1 to 8

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ShowPage m_showPage;
};

} // namespace torval::help
