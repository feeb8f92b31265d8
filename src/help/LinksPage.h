#pragma once

#include "BrowserControl.h"
#include "core/browserhistory.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace torval::help {

// The browser module beside the program (or where the package installs it).
BrowserFactory moduleBrowserFactory();

// The page "Infos und Links": an embedded browser that opens with the local
// start page of links, an address box with the addresses asked for, most
// recent first, and Back, Forward and Home through the addresses of the run.
// The browser is made when the page is first shown; what is asked for
// before that opens then.
class LinksPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinksPage)

public:
    LinksPage(const QString &startPage, BrowserFactory factory, QWidget *parent = nullptr);
    ~LinksPage() override;

    void NavigateToAddress();
    void HomeBtnClick();
    void BackBtnClick();
    void ForwardBtnClick();
    // Enter in the address box.
    void URLsKeyDown();
    // An entry of the address box's list was chosen.
    void URLsClick();
    // The browser reports a navigation to address before it starts.
    void WebBrowser1BeforeNavigate2(const QString &address);

    const BrowserHistory &history() const { return m_history; }
    // The browser, once the page was shown; null before or when it could not
    // be made.
    BrowserControl *browser() const { return m_browser.get(); }
    // Makes the browser now (the page does it when it is first shown).
    void ensureBrowser();

    QPushButton *BackBtn;
    QPushButton *ForwardBtn;
    QPushButton *HomeBtn;
    QComboBox *URLs;
    QPushButton *BtnHelp8;

Q_SIGNALS:
    // The address of the navigation reported last, for the status bar.
    void addressReported(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBoxList();

    QString m_startPage;
    BrowserFactory m_factory;
    BrowserHistory m_history;
    std::unique_ptr<BrowserControl> m_browser;
    bool m_browserTried = false;
    // What was asked for before the browser existed.
    QString m_pending;
    QWidget *m_browserArea;
    QVBoxLayout *m_browserLayout;
};

} // namespace torval::help
