#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace torval::help {

// The embedded web browser of the page "Infos und Links". It lives in a
// module of its own (torval-browser), loaded when the page is first shown,
// so that starting the program does not pay for the browser engine.
class BrowserControl
{
public:
    virtual ~BrowserControl() = default;
    // The browser's widget, owned by the parent it was created with.
    virtual QWidget *widget() = 0;
    // Opens an address as typed into an address box: a web address, a file
    // path or a URL of any scheme.
    virtual void navigate(const QString &address) = 0;
};

// Called for every navigation before it starts, also for those that a page
// starts itself (links, frames), with the target address.
using NavigationReport = std::function<void(const QString &address)>;

// The module's one entry point, looked up by the name below.
using CreateBrowserFunction = BrowserControl *(*)(QWidget *parent, const NavigationReport &report);
inline constexpr char kCreateBrowserSymbol[] = "torvalCreateBrowser";

// Makes the browser of the page; null when it cannot, with the reason.
using BrowserFactory = std::function<BrowserControl *(QWidget *parent, const NavigationReport &report, QString *error)>;

} // namespace torval::help
