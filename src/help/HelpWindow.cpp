/*
 * Builds a help viewer on QHelpEngine. A collection file is created in a temporary folder, the
 * given help file is registered into it, and the engine's contents, index and search widgets go in
 * tabs beside a text browser. Contents links, index entries and search results all end in
 * showPage, which sets the browser's source and brings the window forward. The browser's
 * sourceChanged signal keeps the contents selection in step. m_valid records whether the folder,
 * setupData and registration all succeeded; only then is the search index built, with
 * m_searchReady following the indexing signals.
 */
#include "HelpWindow.h"

#include <QGuiApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace torval::help {

namespace {

// Reads the pages, their style sheet and pictures from the help file.
class HelpBrowserView final : public QTextBrowser
{
public:
    // The engine is not owned here; the HelpWindow that creates the view is its parent.
    HelpBrowserView(QHelpEngine *engine, QWidget *parent) : QTextBrowser(parent), m_engine(engine) {}

    QVariant loadResource(int type, const QUrl &name) override
    {
        // qthelp URLs, the scheme of the registered help pages, are served from the help file
        // through fileData. Relative style sheets and pictures resolve against the page's URL and
        // arrive here too; other schemes go to QTextBrowser's own loader.
        if (name.scheme() == u"qthelp")
            return m_engine->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    QHelpEngine *m_engine;
};

// The width the contents need to show every title whole, each at its
// depth, with room for a scroll bar.
int contentsWidth(const QTreeView *contents)
{
    const QAbstractItemModel *model = contents->model();
    const QFontMetrics metrics(contents->font());
    int widest = 0;
    // A std::function so the lambda can call itself on each child. Top-level titles are at depth 0
    // and still get one indentation. For example, a 120-pixel title at depth 1 with indentation 20
    // needs 2 * 20 + 120 = 160.
    const std::function<void(const QModelIndex &, int)> walk = [&](const QModelIndex &parent, int depth) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex i = model->index(row, 0, parent);
            widest = std::max(widest, (depth + 1) * contents->indentation()
                                          + metrics.horizontalAdvance(i.data(Qt::DisplayRole).toString()));
            walk(i, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    const QStyle *style = contents->style();
    // The focus-frame margin plus one pixel, on both sides of the text.
    const int textMargins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, contents) + 1);
    // Adds the frame on both sides, a vertical scroll bar's width and one average character of
    // slack.
    return widest + textMargins + 2 * contents->frameWidth()
           + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, contents) + metrics.averageCharWidth();
}

} // namespace

// Qt::Window makes it a top-level window of its own even when a parent is given.
HelpWindow::HelpWindow(const QString &helpFile, QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("TORVAL Ernährungsberater – Hilfe"));
    // The program ends with its main window, whether the help is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);

    // m_collectionDir is a member constructed before this body runs, so its folder already exists
    // when the collection path is formed.
    m_engine = new QHelpEngine(m_collectionDir.filePath(QStringLiteral("hilfe.qhc")), this);
    m_engine->setUsesFilterEngine(true);
    // The collection is ours alone and starts empty: the help file is
    // registered into it.
    m_engine->setReadOnly(false);
    // Each step runs only if the one before succeeded, so a missing temporary folder skips
    // setupData and registration.
    m_valid = m_collectionDir.isValid() && m_engine->setupData() && m_engine->registerDocumentation(helpFile);

    HelpBrowser = new HelpBrowserView(m_engine, this);
    HelpBrowser->setObjectName(QStringLiteral("HelpBrowser"));
    HelpBrowser->setOpenExternalLinks(true);

    HelpTabs = new QTabWidget(this);
    HelpTabs->setObjectName(QStringLiteral("HelpTabs"));
    // The engine creates the contents widget; adding it as a tab puts it inside this window.
    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("HelpContents"));
    HelpTabs->addTab(contents, QStringLiteral("Inhalt"));

    auto *indexPane = new QWidget(HelpTabs);
    auto *indexFilter = new QLineEdit(indexPane);
    indexFilter->setObjectName(QStringLiteral("HelpIndexFilter"));
    indexFilter->setPlaceholderText(QStringLiteral("Stichwort suchen"));
    indexFilter->setAccessibleName(QStringLiteral("Stichwort"));
    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("HelpIndex"));
    auto *il = new QVBoxLayout(indexPane);
    il->addWidget(indexFilter);
    il->addWidget(index, 1);
    HelpTabs->addTab(indexPane, QStringLiteral("Index"));

    auto *searchPane = new QWidget(HelpTabs);
    QHelpSearchEngine *search = m_engine->searchEngine();
    QHelpSearchQueryWidget *query = search->queryWidget();
    query->setObjectName(QStringLiteral("HelpSearchQuery"));
    QHelpSearchResultWidget *results = search->resultWidget();
    results->setObjectName(QStringLiteral("HelpSearchResults"));
    auto *sl = new QVBoxLayout(searchPane);
    sl->addWidget(query);
    sl->addWidget(results, 1);
    HelpTabs->addTab(searchPane, QStringLiteral("Suche"));

    auto *splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("HelpSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(HelpTabs);
    splitter->addWidget(HelpBrowser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 560});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);

    // The contents are few: all of them open, the shown page marked, and
    // the pane never narrower than its longest title.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents, [this, contents, splitter] {
        contents->expandAll();
        // The browser may already show a page before the contents exist, so the selection is set
        // here as well as on sourceChanged.
        const QModelIndex i = contents->indexOf(HelpBrowser->source());
        if (i.isValid())
            contents->setCurrentIndex(i);
        contents->setMinimumWidth(contentsWidth(contents));
        const QList<int> sizes = splitter->sizes();
        // The first pane is widened to at least the tabs' minimum hint, taking the difference from
        // the browser and keeping the total. For example, sizes {240, 560} with a hint of 300
        // become {300, 500}.
        const int pane = std::max(sizes.value(0), HelpTabs->minimumSizeHint().width());
        if (sizes.size() == 2 && pane != sizes.value(0))
            splitter->setSizes({pane, std::max(0, sizes.value(0) + sizes.value(1) - pane)});
    });
    connect(contents, &QHelpContentWidget::linkActivated, this, [this](const QUrl &url) { showPage(url); });
    connect(index, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink &link, const QString &) { showPage(link.url); });
    // When a keyword leads to several documents, the first is shown without asking.
    connect(index, &QHelpIndexWidget::documentsActivated, this, [this](const QList<QHelpLink> &links, const QString &) {
        if (!links.isEmpty())
            showPage(links.first().url);
    });
    // The index narrows as the user types; Return then opens the highlighted entry.
    connect(indexFilter, &QLineEdit::textChanged, index, [index](const QString &text) { index->filterIndices(text); });
    connect(indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    // The query widget only signals; the text is fetched from it and handed to the search engine.
    connect(query, &QHelpSearchQueryWidget::search, search, [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, this, [this](const QUrl &url) { showPage(url); });
    // Also covers pages reached through links inside pages, not only those chosen in the tabs.
    connect(HelpBrowser, &QTextBrowser::sourceChanged, this, [this, contents](const QUrl &url) {
        const QModelIndex i = contents->indexOf(url);
        if (i.isValid())
            contents->setCurrentIndex(i);
    });

    // m_searchReady goes false when indexing starts and true when it finishes; without a valid
    // collection no indexing is started, so it stays false.
    connect(search, &QHelpSearchEngine::indexingStarted, this, [this] { m_searchReady = false; });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] { m_searchReady = true; });
    if (m_valid)
        search->reindexDocumentation();

    resize(860, 600);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::hasPage(const QUrl &url) const
{
    // An invalid collection answers false without asking the engine; a page with empty data counts
    // as absent.
    return m_valid && !m_engine->fileData(url).isEmpty();
}

void HelpWindow::showPage(const QUrl &url)
{
    // The source is set before showing, so the window appears with the page already loaded.
    HelpBrowser->setSource(url);
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::currentPage() const
{
    return HelpBrowser->source();
}

} // namespace torval::help
