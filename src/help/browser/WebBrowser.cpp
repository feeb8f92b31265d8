// The embedded web browser of the links page: a module of its own, so that
// the browser engine is loaded only when the page is first shown.
#include "help/BrowserControl.h"

#include <QDir>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>
#include <unistd.h>

namespace {

// Reports every navigation, of the page and of its frames, and never
// cancels one.
class ReportingPage final : public QWebEnginePage
{
public:
    ReportingPage(torval::help::NavigationReport report, QObject *parent)
        : QWebEnginePage(parent), m_report(std::move(report))
    {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (m_report)
            m_report(url.toString());
        return true;
    }

private:
    torval::help::NavigationReport m_report;
};

class WebBrowser final : public torval::help::BrowserControl
{
public:
    WebBrowser(QWidget *parent, const torval::help::NavigationReport &report) : m_view(new QWebEngineView(parent))
    {
        m_view->setObjectName(QStringLiteral("WebBrowser1"));
        m_view->setAccessibleName(QStringLiteral("Browser"));
        m_view->setPage(new ReportingPage(report, m_view));
    }

    QWidget *widget() override { return m_view; }

    void navigate(const QString &address) override
    {
        m_view->load(QUrl::fromUserInput(address, QDir::currentPath(), QUrl::AssumeLocalFile));
    }

private:
    QWebEngineView *m_view;
};

// Settings the engine reads once, when its first page is made.
void prepareEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The engine's sandbox refuses to run as root; an ordinary user keeps it.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("TORVAL Ernährungsberater: Das Programm läuft als root; die Sandbox des eingebauten Browsers "
                   "ist deshalb abgeschaltet.\n",
                   stderr);
    }
    // Without a screen there is nothing to draw on with a graphics card.
    if (QGuiApplication::platformName() == u"offscreen") {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (!flags.contains("--disable-gpu"))
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + " --disable-gpu");
    }
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

} // namespace

extern "C" Q_DECL_EXPORT torval::help::BrowserControl *torvalCreateBrowser(QWidget *parent,
                                                                           const torval::help::NavigationReport &report)
{
    prepareEngine();
    return new WebBrowser(parent, report);
}
