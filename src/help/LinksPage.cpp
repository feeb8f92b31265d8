/*
 * Builds the "Infos und Links" page: a fixed-width text panel on the left, and on the right a bar
 * of back, forward and home buttons with an editable address box above an area for the embedded
 * browser. The browser is made on the first show through a BrowserFactory. moduleBrowserFactory's
 * factory first makes sure the global shared graphics context exists, then loads the browser
 * module and calls its entry point. Addresses entered before the browser exists are kept in
 * m_pending and navigated to once it is made. Every navigation the browser reports reaches
 * WebBrowser1BeforeNavigate2, which feeds m_history, rebuilds the box's list for navigations begun
 * from the box, and emits addressReported.
 */
#include "LinksPage.h"
#include "gui/help.h"
#include "gui/themeicon.h"
#include "gui/widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QOpenGLContext>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace torval::help {

namespace {

QString moduleFile()
{
    // A non-empty TORVAL_BROWSER_MODULE is used as given, without checking that it exists.
    if (const QString env = qEnvironmentVariable("TORVAL_BROWSER_MODULE"); !env.isEmpty())
        return env;
    const QString dir = QCoreApplication::applicationDirPath();
    // Looks next to the program first, then in the install library folder. For example, a program
    // in /opt/t/bin with TORVAL_INSTALL_LIBDIR "lib" tries /opt/t/bin/torval-browser.so, then
    // /opt/t/lib/torval/torval-browser.so once made canonical.
    const QString candidates[] = {dir + QStringLiteral("/torval-browser.so"),
                                  dir + QStringLiteral("/../" TORVAL_INSTALL_LIBDIR "/torval/torval-browser.so")};
    for (const QString &c : candidates)
        if (QFileInfo::exists(c))
            return QFileInfo(c).canonicalFilePath();
    // When neither file exists, the first path is returned, so the load error names a concrete
    // file.
    return candidates[0];
}

// The browser engine draws with graphics contexts that share their objects
// with one global context. Qt makes that context when the application starts
// if asked to (AA_ShareOpenGLContexts), which would cost every start of the
// program (about 30 ms under Xvfb) for a page many never open; made here,
// before the engine is loaded, it costs only the page's first showing. The
// two functions are QtGui's own, exported for its modules.
bool provideSharedGraphicsContext(QString *error)
{
    // A context already set, from an earlier call or made by Qt at start-up, is reused and nothing
    // new is created.
    if (qt_gl_global_share_context())
        return true;
    // Parented to the application object, so the context lives as long as the program.
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    // A context that cannot be created is deleted again and the reason is written to error, when
    // error is given.
    if (!context->create()) {
        delete context;
        if (error)
            *error = QStringLiteral("OpenGL ist nicht verfügbar.");
        return false;
    }
    qt_gl_set_global_share_context(context);
    return true;
}

QIcon buttonIcon(const char *themeName, QStyle::StandardPixmap fallback, const QWidget *w)
{
    const QIcon themed = gui::themeIcon(themeName);
    // A theme icon is preferred; without one, the style's standard pixmap stands in.
    return themed.isNull() ? w->style()->standardIcon(fallback) : themed;
}

} // namespace

BrowserFactory moduleBrowserFactory()
{
    // Each call of the returned factory repeats the context check and the module lookup.
    return [](QWidget *parent, const NavigationReport &report, QString *error) -> BrowserControl * {
        if (!provideSharedGraphicsContext(error))
            return nullptr;
        QLibrary module(moduleFile());
        // resolve() loads the library if needed and gives null when the file or the symbol cannot
        // be found; errorString() then holds the reason. QLibrary's destructor does not unload, so
        // the browser's code stays loaded after this returns.
        auto create = reinterpret_cast<CreateBrowserFunction>(module.resolve(kCreateBrowserSymbol));
        if (!create) {
            if (error)
                *error = module.errorString();
            return nullptr;
        }
        return create(parent, report);
    };
}

LinksPage::LinksPage(const QString &startPage, BrowserFactory factory, QWidget *parent)
    : QWidget(parent), m_startPage(startPage), m_factory(std::move(factory))
{
    auto *heading = new QLabel(QStringLiteral("Infos und Links"), this);
    heading->setObjectName(QStringLiteral("LinksHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    heading->setFont(bold);
    auto *note = new QLabel(QStringLiteral("Über die rechts vorhandenen Links können Sie weitere Informationen im "
                                           "Internet aufrufen oder den Autor kontaktieren.\n\nFür Ideen und "
                                           "Hinweise sind wir Ihnen schon jetzt dankbar."),
                            this);
    note->setObjectName(QStringLiteral("LinksNote"));
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // The buttons show icons only; the accessible names give them text for screen readers.
    BackBtn = gui::namedButton(QStringLiteral("BackBtn"), QString(), QString(), this);
    BackBtn->setIcon(buttonIcon("go-previous", QStyle::SP_ArrowBack, this));
    BackBtn->setAccessibleName(QStringLiteral("Zurück"));
    ForwardBtn = gui::namedButton(QStringLiteral("ForwardBtn"), QString(), QString(), this);
    ForwardBtn->setIcon(buttonIcon("go-next", QStyle::SP_ArrowForward, this));
    ForwardBtn->setAccessibleName(QStringLiteral("Vorwärts"));
    HomeBtn = gui::namedButton(QStringLiteral("HomeBtn"), QString(), QString(), this);
    HomeBtn->setIcon(buttonIcon("go-home", QStyle::SP_DirHomeIcon, this));
    HomeBtn->setAccessibleName(QStringLiteral("Startseite"));
    for (QPushButton *b : {BackBtn, ForwardBtn, HomeBtn})
        b->setIconSize(QSize(22, 22));

    URLs = new QComboBox(this);
    URLs->setObjectName(QStringLiteral("URLs"));
    URLs->setEditable(true);
    URLs->setInsertPolicy(QComboBox::NoInsert);
    URLs->setToolTip(QStringLiteral("URL"));
    URLs->setAccessibleName(QStringLiteral("Adresse"));
    URLs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    URLs->setMinimumContentsLength(30);
    // Return and Enter in the address line are caught in eventFilter and routed to URLsKeyDown.
    URLs->lineEdit()->installEventFilter(this);

    BtnHelp8 = gui::helpButton(QStringLiteral("BtnHelp8"), 13, this);

    m_browserArea = new QWidget(this);
    m_browserArea->setObjectName(QStringLiteral("BrowserArea"));
    m_browserArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With zero margins the browser widget, or the failure message, fills the whole area.
    m_browserLayout = new QVBoxLayout(m_browserArea);
    m_browserLayout->setContentsMargins(0, 0, 0, 0);

    auto *bar = new QHBoxLayout;
    bar->addWidget(BackBtn);
    bar->addWidget(ForwardBtn);
    bar->addWidget(HomeBtn);
    bar->addWidget(URLs, 1);

    auto *left = new QVBoxLayout;
    left->addWidget(heading);
    left->addWidget(note);
    left->addStretch(1);
    left->addWidget(BtnHelp8, 0, Qt::AlignLeft);
    auto *leftPanel = new QWidget(this);
    leftPanel->setLayout(left);
    // The left panel is fixed at 28 average characters of the page's font; the right side takes
    // the rest.
    leftPanel->setFixedWidth(fontMetrics().averageCharWidth() * 28);
    left->setContentsMargins(0, 0, 0, 0);

    auto *right = new QVBoxLayout;
    right->addLayout(bar);
    right->addWidget(m_browserArea, 1);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(leftPanel);
    layout->addLayout(right, 1);

    gui::onClick(BackBtn, this, &LinksPage::BackBtnClick);
    gui::onClick(ForwardBtn, this, &LinksPage::ForwardBtnClick);
    gui::onClick(HomeBtn, this, &LinksPage::HomeBtnClick);
    // activated fires when an entry is chosen from the box's list.
    connect(URLs, &QComboBox::activated, this, [this] { gui::guarded([this] { URLsClick(); }); });
}

LinksPage::~LinksPage() = default;

void LinksPage::ensureBrowser()
{
    // The flag is set before the factory is called, so a failed attempt is not repeated on later
    // shows.
    if (m_browserTried)
        return;
    m_browserTried = true;
    QString error;
    // Without a factory, made stays null and the failure message is shown. Navigation reports are
    // wrapped in gui::guarded.
    BrowserControl *made =
        m_factory ? m_factory(
            m_browserArea, [this](const QString &a) { gui::guarded([&] { WebBrowser1BeforeNavigate2(a); }); }, &error)
                  : nullptr;
    if (!made) {
        auto *message = new QLabel(m_browserArea);
        message->setObjectName(QStringLiteral("BrowserMissing"));
        message->setWordWrap(true);
        message->setTextFormat(Qt::RichText);
        message->setOpenExternalLinks(true);
        // Offers the start page as a file URL to open in the desktop's browser. The shown path and
        // the error are HTML-escaped because the label uses rich text.
        message->setText(QStringLiteral("<p>Der eingebaute Browser konnte nicht gestartet werden.</p>"
                                        "<p>Die Linkseite können Sie in Ihrem eigenen Browser öffnen: "
                                        "<a href=\"%1\">%2</a></p><p><small>%3</small></p>")
                             .arg(QUrl::fromLocalFile(m_startPage).toString(),
                                  QDir::toNativeSeparators(m_startPage).toHtmlEscaped(), error.toHtmlEscaped()));
        message->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_browserLayout->addWidget(message);
        return;
    }
    // m_browser takes the control object; the interface gives ownership of its widget to
    // m_browserArea, the parent it was made with.
    m_browser.reset(made);
    m_browserLayout->addWidget(m_browser->widget());
    // std::exchange hands over the pending address and clears m_pending in one step.
    if (!m_pending.isEmpty())
        m_browser->navigate(std::exchange(m_pending, QString()));
}

void LinksPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Called on every show; only the first call does any work.
    ensureBrowser();
}

bool LinksPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == URLs->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            gui::guarded([this] { URLsKeyDown(); });
            // Returning true consumes the key, so the combo box does not also act on Return or
            // Enter.
            return true;
        }
    }
    // All other keys and watched objects go on to the base class.
    return QWidget::eventFilter(watched, event);
}

void LinksPage::NavigateToAddress()
{
    // The history is told before navigating, so the report that follows can be recognised as begun
    // from the box.
    m_history.startBoxNavigation();
    const QString address = URLs->currentText();
    if (m_browser)
        m_browser->navigate(address);
    else
        m_pending = address;
}

void LinksPage::HomeBtnClick()
{
    // The start page is shown with native separators, as typed into an address box.
    URLs->setEditText(QDir::toNativeSeparators(m_startPage));
    NavigateToAddress();
}

void LinksPage::BackBtnClick()
{
    // With no back entry, the box text stays as it is and that address is navigated to again;
    // forward works the same way.
    if (const auto a = m_history.backAddress())
        URLs->setEditText(*a);
    NavigateToAddress();
}

void LinksPage::ForwardBtnClick()
{
    if (const auto a = m_history.forwardAddress())
        URLs->setEditText(*a);
    NavigateToAddress();
}

void LinksPage::URLsKeyDown()
{
    NavigateToAddress();
}

void LinksPage::URLsClick()
{
    NavigateToAddress();
}

void LinksPage::showBoxList()
{
    // Signals of the box stay silent while its list is cleared and refilled from the history.
    const QSignalBlocker block(URLs);
    URLs->clear();
    URLs->addItems(m_history.boxList());
}

void LinksPage::WebBrowser1BeforeNavigate2(const QString &address)
{
    // The box-navigation flag is read before report() is called with the new address.
    const bool fromBox = m_history.boxNavigation();
    m_history.report(address);
    if (fromBox)
        showBoxList();
    // Set after the list is rebuilt, so the box shows the address the browser reported.
    URLs->setEditText(address);
    Q_EMIT addressReported(address);
}

} // namespace torval::help
