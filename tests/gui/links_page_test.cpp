/*
 * Tests the links help page with a fake BrowserControl that the fixture's BrowserFactory creates
 * and keeps in its browser pointer. Through it the tests see which addresses the page asks to
 * open, and they imitate the page's own link clicks with follow(). The page is built and
 * HomeBtnClick() is called before it is shown, and the browser is made only at the first show. The
 * tests cover walking the history with the buttons and the address box, the label shown when the
 * factory fails, and the main window's status bar following reported addresses.
 */
#include "help/LinksPage.h"
#include "support/programtest.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace torval;

namespace {

// A browser that records what it is asked to open and reports each as the
// real one does, before it starts; a page's own navigations (links, frames)
// are reported with follow().
class FakeBrowser final : public help::BrowserControl
{
public:
    // The widget is given the parent the page passes in, so the Qt parent deletes it. The report
    // callback is kept so every navigation can be echoed back to the page.
    FakeBrowser(QWidget *parent, help::NavigationReport report)
        : m_widget(new QWidget(parent)), m_report(std::move(report))
    {
        // The first test uses this object name to find the browser widget among the page's
        // children.
        m_widget->setObjectName(QStringLiteral("WebBrowser1"));
    }
    QWidget *widget() override { return m_widget; }
    // The address is recorded and then reported at once, so the page gets the report inside the
    // navigate call.
    void navigate(const QString &address) override
    {
        asked << address;
        m_report(address);
    }
    // Reports without recording, so asked holds only what the page itself requested.
    void follow(const QString &address) { m_report(address); }

    QStringList asked;

private:
    QWidget *m_widget;
    help::NavigationReport m_report;
};

class LinksPageTest : public test::ProgramTest
{
protected:
    FakeBrowser *browser = nullptr;
    std::unique_ptr<help::LinksPage> page;

    // The fixture's browser pointer stays nullptr until the page calls this factory. The error
    // out-parameter is ignored because this fake never fails.
    help::BrowserFactory fakeFactory()
    {
        return [this](QWidget *parent, const help::NavigationReport &report, QString *) {
            browser = new FakeBrowser(parent, report);
            return browser;
        };
    }
    // Built with forward slashes; the tests compare against its native-separator form.
    QString start() const { return dir.dataDir() + QStringLiteral("/Links.html"); }
    void openPage()
    {
        page = std::make_unique<help::LinksPage>(start(), fakeFactory());
        // Before the page is shown, Home adds nothing to the history, as the first test checks.
        page->HomeBtnClick();
    }
    // Returns the address box's drop-down items in order. They differ from the history because
    // followed links are not added.
    QStringList listed() const
    {
        QStringList l;
        for (int i = 0; i < page->URLs->count(); ++i)
            l << page->URLs->itemText(i);
        return l;
    }
    // Setting the text and pressing Return imitates a user typing an address.
    void typeAddress(const QString &a)
    {
        page->URLs->lineEdit()->setText(a);
        QTest::keyClick(page->URLs->lineEdit(), Qt::Key_Return);
    }
};

} // namespace

TEST_F(LinksPageTest, TheBrowserIsMadeWhenThePageIsFirstShownAndOpensTheStartPage)
{
    openPage();
    // Building the page and pressing Home have not called the factory yet.
    EXPECT_EQ(browser, nullptr);
    EXPECT_TRUE(page->history().entries().isEmpty());
    page->show();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->asked, QStringList{QDir::toNativeSeparators(start())});
    EXPECT_EQ(page->history().entries(), QStringList{QDir::toNativeSeparators(start())});
    EXPECT_EQ(listed(), QStringList{QDir::toNativeSeparators(start())});
    // The browser's widget sits inside the page's widget tree.
    EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("WebBrowser1")), browser->widget());
    // Shown again: no second browser.
    FakeBrowser *first = browser;
    page->hide();
    page->show();
    EXPECT_EQ(browser, first);
}

TEST_F(LinksPageTest, ButtonsAndTheAddressBoxWalkTheHistory)
{
    openPage();
    page->show();
    const QString L = QDir::toNativeSeparators(start());
    // Link clicks inside the browser change the history and the box's text but not its list.
    browser->follow(QStringLiteral("https://a.example/"));
    browser->follow(QStringLiteral("https://b.example/"));
    EXPECT_EQ(page->URLs->currentText(), QStringLiteral("https://b.example/"));
    // Links do not enter the box's list.
    EXPECT_EQ(listed(), QStringList{L});

    // Two Back steps from the second link pass the first link and reach the start page.
    page->BackBtn->click();
    page->BackBtn->click();
    EXPECT_EQ(page->URLs->currentText(), L);
    // A link followed after Back drops the two forward entries, leaving two entries in all.
    browser->follow(QStringLiteral("https://c.example/"));
    EXPECT_EQ(page->history().entries(), (QStringList{L, QStringLiteral("https://c.example/")}));
    page->BackBtn->click();
    EXPECT_EQ(browser->asked.last(), L);

    // Enter in the box opens what it says; the start page in capitals is found.
    typeAddress(QStringLiteral("www.dge.de"));
    EXPECT_EQ(browser->asked.last(), QStringLiteral("www.dge.de"));
    EXPECT_EQ(listed().first(), QStringLiteral("www.dge.de"));
    // A new address after Back drops what followed.
    EXPECT_EQ(page->history().entries(), (QStringList{L, QStringLiteral("www.dge.de")}));
    // The start page typed in capitals matches its existing entry regardless of case: the position
    // moves to 0 and the history stays at two entries.
    typeAddress(L.toUpper());
    EXPECT_EQ(page->history().position(), 0);
    EXPECT_EQ(page->history().entries().size(), 2);
    EXPECT_EQ(listed(), (QStringList{L, QStringLiteral("www.dge.de"), QStringLiteral("https://a.example/")}));

    // Choosing an entry of the list opens it, once.
    const int before = int(browser->asked.size());
    // Changing the index alone must not navigate; only the activated signal does, so asked grows
    // by exactly one.
    page->URLs->setCurrentIndex(1);
    Q_EMIT page->URLs->activated(1);
    EXPECT_EQ(browser->asked.size(), before + 1);
    EXPECT_EQ(browser->asked.last(), QStringLiteral("www.dge.de"));
    EXPECT_EQ(listed().first(), QStringLiteral("www.dge.de"));
}

TEST_F(LinksPageTest, WithoutTheBrowserModuleThePageSaysWhereTheLinksAre)
{
    // This factory fails by writing the error text and returning nullptr. The page then shows a
    // BrowserMissing label containing that text.
    page = std::make_unique<help::LinksPage>(
        start(), [](QWidget *, const help::NavigationReport &, QString *error) -> help::BrowserControl * {
            *error = QStringLiteral("kein Modul");
            return nullptr;
        });
    page->HomeBtnClick();
    page->show();
    auto *message = page->findChild<QLabel *>(QStringLiteral("BrowserMissing"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(QStringLiteral("konnte nicht gestartet werden")));
    EXPECT_TRUE(message->text().contains(QStringLiteral("kein Modul")));
    // The buttons still work on the history without failing.
    page->BackBtn->click();
    page->ForwardBtn->click();
    // No message box was raised by the buttons while there is no browser.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(LinksPageTest, TheMainWindowShowsTheReportedAddressInTheStatusBar)
{
    app::LaunchOptions o;
    o.programDir = dir.path();
    o.screenWidth = 1024;
    o.browser = fakeFactory();
    app::TZudorMainForm w(o);
    // Skips the user selection on first show, so no dialog interferes.
    w.setFirstShowPending(false);
    // Until the page reports a navigation the status bar names the program.
    EXPECT_EQ(w.statusText(), QStringLiteral("TORVAL Ernährungsberater"));
    w.show();
    ASSERT_TRUE(w.showPageByCaption(QStringLiteral("Infos und Links")));
    // Waits while events run, because the page may create the browser after show() returns.
    QTRY_VERIFY(browser != nullptr);
    EXPECT_EQ(w.statusText(), QDir::toNativeSeparators(w.dataDir() + QStringLiteral("/Links.html")));
    browser->follow(QStringLiteral("https://www.bzfe.de/"));
    EXPECT_EQ(w.statusText(), QStringLiteral("https://www.bzfe.de/"));
    w.shutDown();
}
