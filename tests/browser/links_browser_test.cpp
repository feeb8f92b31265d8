// The links page with the real browser engine: the shipped start page, a
// local link followed by the page itself, a page with a frame, Back and
// Forward. A program of its own, so that the other window tests never start
// the engine.
#include "help/LinksPage.h"
#include "support/programtest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace torval;

namespace {

class LinksBrowserTest : public test::ProgramTest
{
protected:
    std::unique_ptr<help::LinksPage> page;

    QString start() const { return dir.dataDir() + QStringLiteral("/Links.html"); }
    void typeAddress(const QString &a)
    {
        page->URLs->lineEdit()->setText(a);
        QTest::keyClick(page->URLs->lineEdit(), Qt::Key_Return);
    }
};

} // namespace

TEST_F(LinksBrowserTest, TheRealBrowserReportsPagesLinksAndFrames)
{
    const QString site = dir.path() + QStringLiteral("/site");
    QDir().mkpath(site);
    auto write = [&](const QString &name, const QByteArray &html) {
        QFile f(site + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
    };
    write(QStringLiteral("eins.html"),
          "<!DOCTYPE html><html><body><a id='weiter' href='zwei.html'>weiter</a></body></html>");
    write(QStringLiteral("zwei.html"), "<!DOCTYPE html><html><body><p>zwei</p></body></html>");
    write(QStringLiteral("rahmen.html"), "<!DOCTYPE html><html><body><iframe src='zwei.html'></iframe></body></html>");
    QFile::copy(QStringLiteral(TORVAL_SHIPPED_FILES_DIR "/Links.html"), start());

    page = std::make_unique<help::LinksPage>(start(), help::moduleBrowserFactory());
    page->resize(800, 600);
    page->HomeBtnClick();
    page->show();
    ASSERT_NE(page->browser(), nullptr) << "the browser module could not be loaded";
    auto *view = page->findChild<QWebEngineView *>(QStringLiteral("WebBrowser1"));
    ASSERT_NE(view, nullptr);
    const QString home = QUrl::fromLocalFile(start()).toString();
    QTRY_COMPARE_WITH_TIMEOUT(page->history().entries(), QStringList{home}, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QStringLiteral("Infos und Links"), 30000);

    const QString eins = QUrl::fromLocalFile(site + QStringLiteral("/eins.html")).toString();
    const QString zwei = QUrl::fromLocalFile(site + QStringLiteral("/zwei.html")).toString();
    typeAddress(site + QStringLiteral("/eins.html"));
    QTRY_COMPARE_WITH_TIMEOUT(page->history().entries(), (QStringList{home, eins}), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(view->url().toString() == eins && !view->title().isEmpty(), 30000);
    // The page follows its link itself.
    view->page()->runJavaScript(QStringLiteral("document.getElementById('weiter').click();"));
    QTRY_COMPARE_WITH_TIMEOUT(page->history().entries(), (QStringList{home, eins, zwei}), 30000);
    EXPECT_EQ(page->URLs->currentText(), zwei);

    page->BackBtn->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->history().position(), 1, 30000);
    EXPECT_EQ(page->URLs->currentText(), eins);
    page->ForwardBtn->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->history().position(), 2, 30000);

    // A page with a frame: the page and its frame are both reported.
    const QString rahmen = QUrl::fromLocalFile(site + QStringLiteral("/rahmen.html")).toString();
    page->BackBtn->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->history().position(), 1, 30000);
    typeAddress(site + QStringLiteral("/rahmen.html"));
    QTRY_COMPARE_WITH_TIMEOUT(page->history().entries(), (QStringList{home, eins, rahmen, zwei}), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(page->URLs->currentText(), zwei, 30000);
    EXPECT_TRUE(boxes.shown.isEmpty());
}
