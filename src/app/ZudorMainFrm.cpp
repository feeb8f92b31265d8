/*
 * Builds and runs the program's main window. The constructor builds the top bar, the tab control
 * and the status bar, then runs FormCreate(). FormCreate() sets the locale, checks the screen
 * width, opens the tables, builds the pages, reads the options file, loads the user settings,
 * fills the choosers and calculates the day. An error ends that sequence, but every page still
 * gets at least its frame. The pages reach one another through host structs of callbacks filled in
 * connectPages() and connectRecipesPage(), and through showPage(). UserSession holds the current
 * user's settings; shutDown() saves them, writes the options file, stores pending recipe text and
 * closes the tables, once only. A hook set here releases the database reads of every open window
 * after each handler.
 */
#include "ZudorMainFrm.h"
#include "PassRequestFrm.h"
#include "TopBar.h"
#include "UserSession.h"
#include "analysis/AnalysePage.h"
#include "animatFrm.h"
#include "core/groups.h"
#include "core/runstate.h"
#include "editor/REMain.h"
#include "energy/BedarfSelectFrm.h"
#include "energy/EnergyPage.h"
#include "fooddb/FoodPage.h"
#include "gui/RadioGroup.h"
#include "gui/dialogs.h"
#include "gui/handler.h"
#include "gui/help.h"
#include "gui/sortedcombobox.h"
#include "gui/widgets.h"
#include "help/ArticlePage.h"
#include "help/LinksPage.h"
#include "help/HelpFrm.h"
#include "info/BestListPage.h"
#include "info/NutrientDetailsPage.h"
#include "info/SingleFoodView.h"
#include "recipes/RecipesPage.h"
#include "store/foodlookup.h"
#include "store/tables.h"
#include "store/templatetables.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

// The logo lives in the GUI library's resources, which a static library has
// to register itself.
static void initResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace torval::app {

namespace {

const QString kTitle = QStringLiteral("TORVAL Ernährungsberater");

// The windows whose reads are let go after every handler.
QList<TZudorMainForm *> &openWindows()
{
    // Shared by all main windows; the after-handlers hook walks this list.
    static QList<TZudorMainForm *> windows;
    return windows;
}

} // namespace

// What the report editor sees of the program: its folder and its tables.
class TZudorMainForm::EditorTables final : public editor::EditorHost
{
public:
    // Holds a pointer to the window's tables, which may be null; the template view over them is
    // made on first request and then reused.
    EditorTables(QString programDir, store::Tables *tables) : m_programDir(std::move(programDir)), m_tables(tables) {}
    QString programDir() const override { return m_programDir; }
    TemplateTables *templateTables() override
    {
        if (!m_tables)
            return nullptr;
        if (!m_view)
            m_view = std::make_unique<store::HandleTemplateTables>(*m_tables);
        return m_view.get();
    }

private:
    QString m_programDir;
    store::Tables *m_tables;
    std::unique_ptr<store::HandleTemplateTables> m_view;
};

TZudorMainForm::TZudorMainForm(const LaunchOptions &options, TAnimatForm *splash, QWidget *parent)
    : QMainWindow(parent), m_programDir(options.programDir), m_run(std::make_unique<RunState>()), m_splash(splash),
      m_welcome(options.welcome), m_browserFactory(options.browser ? options.browser : help::moduleBrowserFactory())
{
    initResources();
    setObjectName(QStringLiteral("ZudorMainForm"));
    // The application icon is set only if none was set before.
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/torval/icon.png")));
    setWindowTitle(kTitle);
    openWindows().append(this);
    // No read of the database outlives a handler.
    gui::setAfterHandlers([] {
        for (TZudorMainForm *w : openWindows())
            if (w->m_tables)
                w->m_tables->releaseReads();
    });
    // buildUi() comes first, because FormCreate() uses the tab control and the user label. The
    // report editor comes last, so that EditorTables receives the tables opened in FormCreate().
    buildUi();
    FormCreate(options);
    createReportEditor(options.documentPath);
}

void TZudorMainForm::createReportEditor(const QString &documentPath)
{
    // The report editor exists for the whole run, hidden until first used;
    // a document named on the command line opens it at once.
    m_editorHost = std::make_unique<EditorTables>(m_programDir, m_tables.get());
    m_richMainForm = std::make_unique<editor::TRichMainForm>(m_editorHost.get());
    if (!documentPath.isEmpty() && QFileInfo(documentPath).isFile()) {
        m_richMainForm->setStartDocument(QFileInfo(documentPath).absoluteFilePath());
        // Queued, so the editor shows once the event loop runs, after the constructor has
        // returned.
        QMetaObject::invokeMethod(
            this, [this] { m_richMainForm->show(); }, Qt::QueuedConnection);
    }
}

TZudorMainForm::~TZudorMainForm()
{
    // Returns at once when closeEvent() already shut the window down.
    shutDown();
    openWindows().removeOne(this);
    if (openWindows().isEmpty())
        gui::setAfterHandlers({});
}

QString TZudorMainForm::dataDir() const
{
    return QDir(m_programDir).filePath(QStringLiteral("Data"));
}

QString TZudorMainForm::optionsPath() const
{
    return QDir(m_programDir).filePath(QStringLiteral("ZudorOpt.cfg"));
}

QString TZudorMainForm::statusText() const
{
    return StatusPanel1->text();
}

QWidget *TZudorMainForm::buildTopBar()
{
    auto *bar = new TopBar(kTitle, this);
    UserBtn = bar->UserBtn;
    SpeedButton7 = bar->SpeedButton7;
    UserLabel = bar->UserLabel;
    LogoImage = bar->LogoImage;
    gui::onClick(UserBtn, this, &TZudorMainForm::UserBtnClick);
    gui::onClick(SpeedButton7, [] { gui::help().showTopic(9999); });
    return bar;
}

// A page frame with only its help button at the bottom right. The button carries the name that the
// F1 shortcut looks for.
QWidget *TZudorMainForm::placeholderPage(const QString &name, const QString &helpButton, int helpTopic)
{
    auto *page = new QWidget(this);
    page->setObjectName(name);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(gui::helpButton(helpButton, helpTopic, page));
    layout->addLayout(row);
    return page;
}

void TZudorMainForm::buildUi()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildTopBar());

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // All eight captions are visible from the window's starting width on;
    // a narrower window scrolls the tabs.
    PageControl1->setUsesScrollButtons(true);
    PageControl1->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 3px 3px; border: 1px solid #b4b4b4; border-bottom: none;"
                       " border-top-left-radius: 3px; border-top-right-radius: 3px; background: #e6e6e6; }"
                       "QTabBar::tab:selected { background: palette(base); }"
                       "QTabBar::tab:!selected { margin-top: 2px; }"));
    QFont tabFont = PageControl1->tabBar()->font();
    // For example, a 9-point tab font becomes 8.1 points.
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.9);
    PageControl1->tabBar()->setFont(tabFont);
    layout->addWidget(PageControl1, 1);
    setCentralWidget(central);

    // The first panel names the program until the links page reports an
    // address it navigates to.
    StatusPanel1 = new QLabel(kTitle, this);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setAlignment(Qt::AlignCenter);
    StatusPanel1->setFixedWidth(600);
    StatusPanel2 = new QLabel(QStringLiteral("1.0"), this);
    StatusPanel2->setObjectName(QStringLiteral("StatusPanel2"));
    StatusPanel2->setAlignment(Qt::AlignCenter);
    StatusPanel2->setFixedWidth(50);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->addWidget(StatusPanel1);
    statusBar()->addWidget(StatusPanel2);

    resize(792, 599);
    // Below this the window shows too little; a page that needs more room
    // than the window has scrolls.
    setMinimumSize(640, 480);
    // Centred on the primary screen's available area, if there is a screen.
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this] {
        // Indexed by tab position, so these names must follow the order of the pages. findChild()
        // searches the tab's scroll area and, through it, the page inside it.
        static const char *const buttons[] = {"BtnHelp",  "BtnHelp2", "BtnHelp3", "BtnHelp4",
                                              "BtnHelp5", "BtnHelp6", "BtnHelp7", "BtnHelp8"};
        const int i = PageControl1->currentIndex();
        if (i >= 0 && i < 8)
            if (auto *b = PageControl1->widget(i)->findChild<QPushButton *>(QString::fromLatin1(buttons[i])))
                b->click();
    });
}

void TZudorMainForm::buildPages()
{
    struct PageInfo
    {
        const char16_t *name;
        const char16_t *helpButton;
        int helpTopic;
        const char16_t *caption;
    };
    // The order here is the tab order and the order of `built` below; each help button name
    // matches the F1 list in buildUi().
    static const PageInfo pages[] = {
        {u"TabSheet1", u"BtnHelp", 5, u"Einzelanalysen"},
        {u"TabSheet2", u"BtnHelp2", 6, u"Bestenlisten"},
        {u"TabSheet3", u"BtnHelp3", 7, u"Nährstoffdetails"},
        {u"TabSheet4", u"BtnHelp4", 8, u"Energiebedarfsrechner"},
        {u"AnalyseSheet", u"BtnHelp5", 9, u"Tagesanalysen"},
        {u"RezepteSheet", u"BtnHelp6", 11, u"Rezeptebibliothek"},
        {u"TabSheet8", u"BtnHelp7", 12, u"Artikeldatenbank"},
        {u"TabSheet6", u"BtnHelp8", 13, u"Infos und Links"},
    };
    // Without tables only the frame of each page is shown.
    if (m_tables) {
        // All the table pages are made only together, so connectPages() can rely on each of them.
        FoodPage = new fooddb::FoodPage(*m_tables, this);
        BestListPage = new info::BestListPage(*m_tables, this);
        DetailsPage = new info::NutrientDetailsPage(*m_tables, this);
        EnergyPage = new energy::EnergyPage(m_tables->db(), *m_run, this);
        AnalysePage = new analysis::AnalysePage(*m_tables, *m_run, this);
        RecipesPage = new recipes::RecipesPage(*m_tables, this);
        ArticlePage = new help::ArticlePage(m_tables->Artikeltable, dataDir(), this);
        connectPages();
        connectRecipesPage();
    }
    // The links page needs no table. Its browser is made when the page is
    // first shown; the start page is what it opens then.
    LinksPage = new help::LinksPage(QDir(dataDir()).filePath(QStringLiteral("Links.html")), m_browserFactory, this);
    connect(LinksPage, &help::LinksPage::addressReported, StatusPanel1, &QLabel::setText);
    LinksPage->HomeBtnClick(); // 10
    // Without tables, every entry except LinksPage is null and gets a placeholder below.
    QWidget *const built[] = {FoodPage,    BestListPage, DetailsPage, EnergyPage,
                              AnalysePage, RecipesPage,  ArticlePage, LinksPage};
    for (int i = 0; i < 8; ++i) {
        const PageInfo &p = pages[i];
        QWidget *page = built[i];
        if (page)
            page->setObjectName(QString::fromUtf16(p.name));
        else
            page = placeholderPage(QString::fromUtf16(p.name), QString::fromUtf16(p.helpButton), p.helpTopic);
        // A window smaller than a page needs (a small screen, a large font
        // or scaling) scrolls the page instead of squeezing its controls.
        auto *scroll = new QScrollArea(PageControl1);
        scroll->setObjectName(QString::fromUtf16(p.name) + QStringLiteral("Scroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // Not a stop of its own for Tab: a control that Tab reaches is
        // scrolled into sight.
        scroll->setFocusPolicy(Qt::NoFocus);
        scroll->setWidget(page);
        // m_pages holds the inner page for each tab index, which is how showPage() maps a page to
        // its tab.
        m_pages.append(page);
        PageControl1->addTab(scroll, QString::fromUtf16(p.caption));
    }
    // Opens on "Tagesanalysen", the fifth tab.
    PageControl1->setCurrentIndex(4);
}

void TZudorMainForm::FormCreate(const LaunchOptions &options)
{
    // An error ends the sequence; the window still shows the frame of every
    // page and what was filled, and the splash closes before the box shows.
    std::optional<QString> failure;
    try {
        setConventions();          // 6
        checkScreenWidth(options); // 7
        m_firstShow = true;        // 8
        m_run->setSportEnergy(Fixed4());
        m_run->setCalculatorTotal(Fixed4());
        if (m_splash) // 9
            m_splash->start();
        openTables();           // 11, with the pages
        readOptionsFile();      // 12
        LoadUserSettings();     // 13
        FillCategoryChoosers(); // 15
        showFirstCategory();    // 16
        showFirstNutrients();   // 17
        showFirstArticle();     // 18
        RecalcAnalyse();        // 19
    } catch (const Error &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Covers a failure before openTables() ran; openTables() builds the pages itself, and the
    // count check keeps them from being built twice.
    if (PageControl1->count() == 0)
        buildPages();
    // The start sequence does not run as a handler, so the after-handlers hook does not release
    // its reads; they are released here.
    if (m_tables)
        m_tables->releaseReads();
    if (m_splash) // 20, also when a step failed
        m_splash->stop();
    if (failure)
        gui::dialogs().showError(*failure);
}

void TZudorMainForm::setConventions()
{
    // Makes German the default for every QLocale made afterwards, for example in number
    // formatting.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TZudorMainForm::checkScreenWidth(const LaunchOptions &options)
{
    // A screen width given in the options wins. Without one, and without a screen, the width stays
    // 0 and the warning shows.
    int width = options.screenWidth.value_or(0);
    if (!options.screenWidth)
        if (const QScreen *s = QGuiApplication::primaryScreen())
            width = s->geometry().width();
    if (width < 800)
        gui::dialogs().messageDlg(
            QStringLiteral("Das Programm wurde für eine Bildschirmauflösung entworfen, die mindestens 800 "
                           "Bildpunkte in der Breite aufweist. Ihre Einstellung ist zu klein.\n\n"
                           "Bitte ändern Sie unter Systemsteuerung / Anzeige die Bildschirmauflösung auf "
                           "mindestens 800x600 Bildpunkte!"),
            gui::Dialogs::Type::Warning, gui::Dialogs::Yes);
}

void TZudorMainForm::openTables()
{
    // A data folder the program may not write to is shown all the same.
    const bool writable = store::Database::isWritable(dataDir());
    try {
        // The database opens read-only when the data folder is not writable.
        m_tables = std::make_unique<store::Tables>(dataDir(), writable ? store::Database::Mode::ReadWrite
                                                                       : store::Database::Mode::ReadOnly);
        m_tables->openAll();
    } catch (...) {
        // A failed open leaves no tables. The page frames are built and the error is passed on,
        // for FormCreate() to report.
        m_tables.reset();
        buildPages();
        throw;
    }
    // The session needs the open tables; the pages come after it, since their callbacks reach the
    // session.
    m_session = std::make_unique<UserSession>(*m_tables, *m_run, m_programDir);
    buildPages();
    if (!writable)
        gui::dialogs().messageDlg(
            QStringLiteral("Im Datenordner ") + QDir::toNativeSeparators(dataDir())
                + QStringLiteral(" dürfen keine Änderungen gespeichert werden. Sie können alle Daten ansehen und "
                                 "auswerten; Ihre Einstellungen, gespeicherten Analysen und Rezepte werden aber "
                                 "nicht gespeichert.\n\nBitte geben Sie sich Schreibrechte für den Ordner, wenn "
                                 "Sie Änderungen behalten wollen."),
            gui::Dialogs::Type::Warning, gui::Dialogs::Ok);
}

void TZudorMainForm::readOptionsFile()
{
    m_session->readOptionsFile();
}

void TZudorMainForm::showFirstCategory()
{
    if (FoodPage->KategorieCombo->count() == 0)
        return;
    // Both category choosers go to their first entry, and each page's change handler is then
    // called directly, so both pages fill from that category.
    FoodPage->KategorieCombo->selectSilently(0);
    AnalysePage->KategorieCombo2->selectSilently(0);
    AnalysePage->KategorieCombo2Change();
    FoodPage->KategorieComboChange();
}

void TZudorMainForm::showFirstNutrients()
{
    // Both nutrient choosers on their first entry, "Alkohol".
    BestListPage->NSCombo->selectSilently(0);
    BestListPage->NSComboChange();
    DetailsPage->NSComboBox->selectSilently(0);
    DetailsPage->NSComboBoxChange();
}

void TZudorMainForm::showFirstArticle()
{
    if (ArticlePage)
        ArticlePage->fill();
}

void TZudorMainForm::FillCategoryChoosers()
{
    if (!m_tables || !FoodPage || !AnalysePage)
        return;
    // Duplicates that differ only in case are dropped, and the first spelling met is kept: "Obst"
    // followed by "OBST" leaves only "Obst".
    const QStringList names = store::categoryNames(m_tables->Query1);
    QStringList entries;
    for (const QString &k : names)
        if (!entries.contains(k, Qt::CaseInsensitive))
            entries << k;
    FoodPage->KategorieCombo->setSortedItems(entries);
    AnalysePage->KategorieCombo2->setSortedItems(entries);
}

void TZudorMainForm::LoadUserSettings()
{
    // Needs the session, an open user table and the energy page; otherwise nothing changes.
    if (!m_session || !m_tables->UserTable.isOpen() || !EnergyPage)
        return;
    const store::UserSettings s = m_session->load();
    EnergyPage->showSettings(s);
    // The calculator's values are those of this user's inputs, or none.
    EnergyPage->clearTotal();
    // Runs the weight handler as if the weight had been typed, so what depends on it follows the
    // loaded value.
    EnergyPage->GewichtEditChange();
    UserLabel->setText(m_session->userLabel(s.weightText));
}

void TZudorMainForm::SaveUserSettings()
{
    // Nothing is saved without a session or the energy page.
    if (m_session && EnergyPage)
        m_session->save(EnergyPage->settings());
}

void TZudorMainForm::RecalcAnalyse()
{
    if (AnalysePage)
        AnalysePage->RecalcAnalyse();
}

void TZudorMainForm::connectPages()
{
    analysis::AnalyseHost analyse;
    analyse.persDatenBtnClick = [this] { PersDatenBtnClick(); };
    analyse.openInReportEditor = [this](const QString &path) { OpenInReportEditor(path); };
    analyse.showNutrientDetails = [this](const QString &column) { showNutrientDetails(column); };
    analyse.rezeptSaveBtnClick = [this](const QStringList &lines) { RecipesPage->RezeptSaveBtnClick(lines); };
    analyse.programDir = m_programDir;
    // The analysis page reaches the group dialog, the report editor, the details page and the
    // recipes page only through these callbacks.
    AnalysePage->setHost(std::move(analyse));

    energy::EnergyHost energy;
    energy.recalcAnalyse = [this] { RecalcAnalyse(); };
    // The user label changes only while the user table is open.
    energy.weightShown = [this](const QString &weight) {
        if (m_session && m_tables->UserTable.isOpen())
            UserLabel->setText(m_session->userLabel(weight));
    };
    EnergyPage->setHost(std::move(energy));

    // The jumps between the three information pages, and "Ansicht drucken".
    connect(BestListPage, &info::BestListPage::foodClicked, this,
            [this](const QString &name) { gui::guarded([&] { showFoodOnSingleFoodPage(name); }); });
    connect(DetailsPage, &info::NutrientDetailsPage::searchRequested, this,
            [this](const QString &text) { gui::guarded([&] { showFoodOnSingleFoodPage(text); }); });
    connect(DetailsPage, &info::NutrientDetailsPage::bestListRequested, this, [this](int index) {
        gui::guarded([&] {
            // Label9Click: the same position in the best list's chooser.
            showPage(BestListPage);
            // The details page reports the index of its chooser entry, and the best list's chooser
            // takes the same index.
            BestListPage->NSCombo->selectSilently(index);
            BestListPage->NSComboChange();
        });
    });
    connect(FoodPage->FoodView, &info::SingleFoodView::captionClicked, this,
            [this](const QString &caption) { gui::guarded([&] { Label41Click(caption); }); });
    gui::onClick(FoodPage->SpeedButton5, [this] { info::SpeedButton5Click(this); });
    FoodPage->setFoodsEdited([this] { foodsEdited(); });
}

void TZudorMainForm::foodsEdited()
{
    // The splash shows while the choosers are refilled after foods were edited.
    if (m_splash)
        m_splash->start();
    // An error ends the refill; the splash closes all the same.
    gui::guarded([this] {
        FoodPage->KategorieCombo->clear();
        AnalysePage->KategorieCombo2->clear();
        // The food table's filter is removed before the choosers are refilled.
        m_tables->NMTable.setFilter(QString());
        m_tables->NMTable.setFiltered(false);
        FillCategoryChoosers();
        showFirstCategory();
        showFirstNutrients();
    });
    if (m_splash)
        m_splash->stop();
}

void TZudorMainForm::connectRecipesPage()
{
    recipes::RecipesHost host;
    host.openInReportEditor = [this](const QString &path) { OpenInReportEditor(path); };
    host.intakeLines = [this] { return AnalysePage->intakeLines(); };
    // The recipe's lines replace the day's intake, then the analysis page is shown and
    // recalculated.
    host.useInAnalysis = [this](const QStringList &lines) {
        AnalysePage->setIntakeLines(lines);
        showPage(AnalysePage);
        RecalcAnalyse();
    };
    host.programDir = m_programDir;
    RecipesPage->setHost(std::move(host));
}

void TZudorMainForm::showPage(QWidget *page)
{
    // A page not in the list, such as a null pointer, changes nothing.
    const int index = int(m_pages.indexOf(page));
    if (index >= 0)
        PageControl1->setCurrentIndex(index);
}

bool TZudorMainForm::showPageByCaption(const QString &caption)
{
    // The caption must match a tab's text exactly; the welcome dialog uses this to open a page. It
    // returns false when no tab matches.
    for (int i = 0; i < PageControl1->count(); ++i)
        if (PageControl1->tabText(i) == caption) {
            showPage(m_pages.value(i));
            return true;
        }
    return false;
}

QWidget *TZudorMainForm::currentPage() const
{
    // Null when no tab is current, because value() returns a default for -1.
    return m_pages.value(PageControl1->currentIndex());
}

void TZudorMainForm::showNutrientDetails(const QString &column)
{
    // A column the details page cannot select leaves the current page as it is.
    if (!DetailsPage || !DetailsPage->selectColumn(column))
        return;
    showPage(DetailsPage);
    DetailsPage->NSComboBoxChange();
}

void TZudorMainForm::Label41Click(const QString &caption)
{
    if (!DetailsPage)
        return;
    showPage(DetailsPage);
    // The details page is shown even when the caption selects nothing; its handler runs only on a
    // match.
    if (DetailsPage->selectCaption(caption))
        DetailsPage->NSComboBoxChange();
}

void TZudorMainForm::showFoodOnSingleFoodPage(const QString &name)
{
    if (!FoodPage)
        return;
    showPage(FoodPage);
    FoodPage->SearchEdit->setText(name);
    // Runs the food page's search for the name, as if the user had typed it and pressed the search
    // button.
    FoodPage->SearchBtnClick();
}

void TZudorMainForm::OpenInReportEditor(const QString &path)
{
    // Makes the editor again if it is gone.
    if (!m_richMainForm)
        createReportEditor({});
    m_richMainForm->OpenInReportEditor(path);
}

void TZudorMainForm::UserBtnClick()
{
    if (!m_tables || !m_tables->UserTable.isOpen())
        return;
    store::Table &users = m_tables->UserTable;
    // The current user's settings are saved before the dialog can move the table to another
    // record.
    SaveUserSettings();
    // Remembered so that cancelling the dialog can return to this user.
    const qint64 previous = users.recordId();
    bool chosen = false;
    bool managed = false;
    {
        TPassRequestForm dlg(*this, this);
        dlg.exec();
        chosen = dlg.chosen();
        managed = dlg.managementOpened();
    }
    if (!chosen) {
        // An edit left pending by the user management is dropped before moving.
        if (users.state() != store::Table::State::Browse)
            users.cancel();
        if (users.gotoRecordId(previous)) {
            // Records may have changed in the user management: show what the
            // current user's record holds now.
            if (managed)
                LoadUserSettings();
        } else {
            // The previous user is gone: the first remaining user becomes
            // current; with none left, an unnamed user takes over the page's
            // settings.
            if (!users.first())
                SaveUserSettings();
            LoadUserSettings();
        }
    }
    // The analysis and the user label are updated in every case, chosen or not.
    RecalcAnalyse();
    UserLabel->setText(m_session->userLabel(m_session->storedWeight()));
}

void TZudorMainForm::PersDatenBtnClick()
{
    if (!m_session)
        return;
    // Whatever way the dialog ends without a new group, the group in force
    // before it stays in force.
    const qint64 inForce = m_session->groupRecord();
    energy::TBedarfSelectForm dlg(this);
    // The dialog opens with the user's own group marked.
    dlg.markGroup(m_session->restoreUserGroup());
    // Empty when the dialog was rejected or nothing was marked.
    const QString item = dlg.exec() == QDialog::Accepted ? dlg.markedGroup() : QString();
    if (item.isEmpty()) {
        m_session->restoreGroupRecord(inForce);
        return;
    }
    try {
        // False when the group was not found; the previous group is restored and a message shows.
        if (!m_session->chooseGroup(item)) {
            m_session->restoreGroupRecord(inForce);
            gui::dialogs().showMessage(groupNotFoundText(item)
                                       + QStringLiteral("\n\nBitte wenden Sie sich an die Hersteller!"));
            return;
        }
        // The energy calculator's sex choice follows, as if the user had
        // chosen it.
        const int sex = sexOfGroup(item);
        // A negative value leaves the calculator's sex choice as it is, as does a choice that
        // already matches.
        if (sex >= 0 && EnergyPage && EnergyPage->GeschlechtGroup->itemIndex() != sex)
            EnergyPage->GeschlechtGroup->setItemIndex(sex);
    } catch (...) {
        // The day shows the group in force, whatever failed.
        RecalcAnalyse();
        throw;
    }
    RecalcAnalyse();
}

void TZudorMainForm::FormShow()
{
    // m_firstShow is set in FormCreate(), so only the first show offers the user choice and then
    // the welcome.
    if (m_firstShow) {
        m_firstShow = false;
        // gui::guarded keeps an error in the user choice from stopping the welcome below.
        gui::guarded([this] { UserBtnClick(); });
        showWelcomeWhenFree();
    }
}

void TZudorMainForm::FormActivate()
{
    if (!m_activated) {
        m_activated = true;
        // Only a start without an options file, and with a session, selects the default group and
        // marks the welcome as pending.
        if (QFileInfo::exists(optionsPath()) || !m_session)
            return;
        gui::guarded([this] {
            m_session->selectDefaultGroup();
            // The day's reference values follow the group now in force.
            RecalcAnalyse();
        });
        m_welcomePending = m_welcome;
    }
    // Every activation tries again while the welcome is pending, queued so it runs after the
    // activation has been handled.
    if (m_welcomePending)
        QMetaObject::invokeMethod(
            this, [this] { showWelcomeWhenFree(); }, Qt::QueuedConnection);
}

void TZudorMainForm::showWelcomeWhenFree()
{
    // Waits for the first show to finish, for the window to be visible and for no modal dialog to
    // be open.
    if (!m_welcomePending || m_firstShow || !isVisible() || QApplication::activeModalWidget())
        return;
    m_welcomePending = false;
    help::THelpForm welcome([this](const QString &caption) { showPageByCaption(caption); }, this);
    welcome.exec();
}

void TZudorMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Queued, so FormShow() runs after the show event has returned.
    if (m_firstShow)
        QMetaObject::invokeMethod(
            this, [this] { FormShow(); }, Qt::QueuedConnection);
}

void TZudorMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TZudorMainForm::closeEvent(QCloseEvent *event)
{
    // A close box may be cancelled: shutDown(true) lets the busy question offer Cancel.
    if (!shutDown(true)) {
        event->ignore();
        return;
    }
    event->accept();
}

void TZudorMainForm::saveSettingsAtClose(bool mayCancel, bool &keepOpen)
{
    keepOpen = false;
    // Saving repeats for as long as the user answers Yes to a busy store.
    for (;;) {
        try {
            SaveUserSettings();
            return;
        } catch (const store::BusyError &e) {
            // Another program window holds the database longer than the
            // store waits: the user decides whether the settings are worth
            // another try.
            int buttons = gui::Dialogs::Yes | gui::Dialogs::No;
            if (mayCancel)
                buttons |= gui::Dialogs::Cancel;
            const gui::Dialogs::Button answer = gui::dialogs().messageDlg(
                QStringLiteral("Ihre Einstellungen konnten nicht gespeichert werden:\n\n") + e.message()
                    + QStringLiteral(".\n\nMöchten Sie es noch einmal versuchen? Mit „Nein“ wird das Programm "
                                     "ohne Speichern der Einstellungen beendet.")
                    + (mayCancel ? QStringLiteral(" Mit „Abbrechen“ bleibt es geöffnet.") : QString()),
                gui::Dialogs::Type::Warning, buttons);
            if (answer == gui::Dialogs::Yes)
                continue;
            // No closes without saving; Cancel, offered only when mayCancel is true, keeps the
            // window open.
            keepOpen = answer == gui::Dialogs::Cancel;
            return;
        } catch (const Error &e) {
            // Any other error is shown, and closing goes on.
            gui::dialogs().showError(e.message());
            return;
        }
    }
}

bool TZudorMainForm::shutDown(bool mayCancel)
{
    // A second call, such as from the destructor after closeEvent(), returns true at once.
    if (m_shutDown)
        return true;
    // FormClose.
    bool keepOpen = false;
    saveSettingsAtClose(mayCancel, keepOpen);
    if (keepOpen)
        return false;
    // Set before the remaining steps, so a later call skips them.
    m_shutDown = true;
    // The editor window goes with the main window; its unsaved changes are
    // discarded without a question.
    if (m_richMainForm)
        m_richMainForm->discardAndClose();
    // FormDestroy: the options file, then the tables, whatever happened. A
    // start that failed before the options file was read leaves the file as
    // it is: its carried line and user are not known.
    if (m_session && m_session->optionsFileRead() && EnergyPage)
        gui::guarded([this] { m_session->writeOptionsFile(EnergyPage->settings()); });
    if (RecipesPage)
        gui::guarded([this] { RecipesPage->storePendingText(); });
    if (m_tables)
        m_tables->closeAll();
    return true;
}

} // namespace torval::app
