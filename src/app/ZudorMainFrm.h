#pragma once

#include "core/runstate.h"
#include "help/BrowserControl.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace torval::store {
class Tables;
}
namespace torval::fooddb {
class FoodPage;
}
namespace torval::analysis {
class AnalysePage;
}
namespace torval::info {
class BestListPage;
class NutrientDetailsPage;
} // namespace torval::info
namespace torval::energy {
class EnergyPage;
}
namespace torval::editor {
class TRichMainForm;
}
namespace torval::store {
class HandleTemplateTables;
}
namespace torval::recipes {
class RecipesPage;
}
namespace torval::help {
class ArticlePage;
class LinksPage;
} // namespace torval::help

namespace torval::app {

class TAnimatForm;
class UserSession;

// What the main window is started with; tests set the program directory and
// the screen width.
struct LaunchOptions
{
    QString programDir;
    std::optional<int> screenWidth;
    // The file named on the command line: the report editor opens with it.
    QString documentPath;
    // Whether the first run shows the welcome window "Erste Hilfe" (a modal
    // window); the program sets it, tests that drive the window too.
    bool welcome = false;
    // Makes the browser of the page "Infos und Links"; empty: the browser
    // module beside the program.
    help::BrowserFactory browser;
};

// The main window: owns the tables, the run state, the user session and
// the pages, and wires the pages together. The pages know nothing of it.
class TZudorMainForm final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TZudorMainForm)

public:
    explicit TZudorMainForm(const LaunchOptions &options, TAnimatForm *splash = nullptr, QWidget *parent = nullptr);
    ~TZudorMainForm() override;

    QString programDir() const { return m_programDir; }
    QString dataDir() const;
    QString optionsPath() const;
    // Null when the tables could not be opened.
    store::Tables *tables() const { return m_tables.get(); }
    RunState &runState() const { return *m_run; }
    // Null when the tables could not be opened.
    const UserSession *session() const { return m_session.get(); }

    // Operations shared with the dialogs of the window.
    void FillCategoryChoosers();
    void LoadUserSettings();
    void SaveUserSettings();
    void RecalcAnalyse();
    void UserBtnClick();
    // The first activation of the run: on a first start (no options file)
    // the default group comes into force.
    void FormActivate();
    // "Persönliche Daten (Bedarf)": lets the user choose the person group.
    void PersDatenBtnClick();
    // Brings the page "Nährstoffdetails" to the front with the nutrient of
    // that Nahrung.adt column.
    void showNutrientDetails(const QString &column);
    // Switches to "Einzelanalysen" and searches the foods for the text, as
    // "&Finden" does (a click on a food of the best list).
    void showFoodOnSingleFoodPage(const QString &name);
    // A nutrient caption of the single-food page was clicked.
    void Label41Click(const QString &caption);
    // Shows a file in the report editor window (Auswertg.txt, Rezept.rtf).
    void OpenInReportEditor(const QString &path);
    // The report editor window, hidden until first used.
    editor::TRichMainForm *RichMainForm() const { return m_richMainForm.get(); }
    // Runs the whole shut-down (settings, options file, tables) once.
    // Returns false when the user chose to keep the window open because the
    // settings could not be stored.
    bool shutDown(bool mayCancel = false);

    // Whether the user selection still opens when the window is shown; tests
    // that do not need it switch it off.
    bool firstShowPending() const { return m_firstShow; }
    void setFirstShowPending(bool pending) { m_firstShow = pending; }

    // Makes the page (the widget of the page, not its position) the active
    // page; the page shown.
    void showPage(QWidget *page);
    // The same for the page with this caption; false when there is none.
    bool showPageByCaption(const QString &caption);
    QWidget *currentPage() const;
    QWidget *page(int index) const { return m_pages.value(index); }

    // The parts of the window, for the tests.
    QTabWidget *pageControl() const { return PageControl1; }
    QLabel *userLabel() const { return UserLabel; }
    QPushButton *userButton() const { return UserBtn; }
    QLabel *logo() const { return LogoImage; }
    QString statusText() const;
    fooddb::FoodPage *foodPage() const { return FoodPage; }
    analysis::AnalysePage *analysePage() const { return AnalysePage; }
    info::BestListPage *bestListPage() const { return BestListPage; }
    info::NutrientDetailsPage *detailsPage() const { return DetailsPage; }
    energy::EnergyPage *energyPage() const { return EnergyPage; }
    recipes::RecipesPage *recipesPage() const { return RecipesPage; }
    help::ArticlePage *articlePage() const { return ArticlePage; }
    help::LinksPage *linksPage() const { return LinksPage; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The window's frame, and the creation sequence step by step.
    void buildUi();
    QWidget *buildTopBar();
    // The frame of a page whose tables could not be opened.
    QWidget *placeholderPage(const QString &name, const QString &helpButton, int helpTopic);
    void FormCreate(const LaunchOptions &options);
    void setConventions();
    void checkScreenWidth(const LaunchOptions &options);
    void openTables();
    void buildPages();
    void readOptionsFile();
    void showFirstCategory();
    void showFirstNutrients();
    void showFirstArticle();
    void connectPages();
    void connectRecipesPage();
    // After the food editor: every chooser of foods and categories anew.
    void foodsEdited();
    void FormShow();
    // "Erste Hilfe" of a first run, once the window is shown and no other
    // dialog is open (the user selection comes first).
    void showWelcomeWhenFree();
    void saveSettingsAtClose(bool mayCancel, bool &keepOpen);
    void createReportEditor(const QString &documentPath);

    QString m_programDir;
    std::unique_ptr<RunState> m_run;
    std::unique_ptr<store::Tables> m_tables;
    std::unique_ptr<UserSession> m_session;
    TAnimatForm *m_splash;
    bool m_firstShow = true;
    bool m_activated = false;
    bool m_welcome = false;
    bool m_welcomePending = false;
    bool m_shutDown = false;
    class EditorTables;
    std::unique_ptr<EditorTables> m_editorHost;
    std::unique_ptr<editor::TRichMainForm> m_richMainForm;
    QList<QWidget *> m_pages; // in page order, each inside its scroll area

    QTabWidget *PageControl1 = nullptr;
    QLabel *UserLabel = nullptr;
    QPushButton *UserBtn = nullptr;
    QPushButton *SpeedButton7 = nullptr;
    QLabel *LogoImage = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QLabel *StatusPanel2 = nullptr;
    fooddb::FoodPage *FoodPage = nullptr;
    analysis::AnalysePage *AnalysePage = nullptr;
    info::BestListPage *BestListPage = nullptr;
    info::NutrientDetailsPage *DetailsPage = nullptr;
    energy::EnergyPage *EnergyPage = nullptr;
    recipes::RecipesPage *RecipesPage = nullptr;
    help::ArticlePage *ArticlePage = nullptr;
    help::LinksPage *LinksPage = nullptr;
    help::BrowserFactory m_browserFactory;
};

} // namespace torval::app
