#pragma once

#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

class QHelpEngine;
class QTabWidget;
class QTextBrowser;

namespace torval::help {

// The help window: the pages of the help file with its contents, its
// keyword index and a full-text search. The collection it reads through
// lives in a temporary folder of its own, so the program folder is never
// written to (the search index included).
class HelpWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWindow)

public:
    // Opens the help file; isValid() says whether that worked.
    explicit HelpWindow(const QString &helpFile, QWidget *parent = nullptr);
    ~HelpWindow() override;

    bool isValid() const { return m_valid; }
    // Whether the help file holds the page.
    bool hasPage(const QUrl &url) const;
    // Shows the page and brings the window to the front.
    void showPage(const QUrl &url);
    QUrl currentPage() const;
    // False while the full-text index is being built.
    bool searchReady() const { return m_searchReady; }

    QHelpEngine *engine() const { return m_engine; }
    QTabWidget *HelpTabs = nullptr;
    QTextBrowser *HelpBrowser = nullptr;

private:
    QTemporaryDir m_collectionDir;
    QHelpEngine *m_engine = nullptr;
    bool m_valid = false;
    bool m_searchReady = false;
};

} // namespace torval::help
