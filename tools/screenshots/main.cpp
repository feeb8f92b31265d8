// Pictures of the main window's pages, for looking at the layout and for the
// user documentation. Runs the real window on a copy of a data folder, with
// a small day entered, and saves one PNG per page and per dialog.
//   torval-screenshots DATADIR OUTDIR [WIDTHxHEIGHT] [POINTS]
// POINTS sets the application's font size (a large system font);
// QT_SCALE_FACTOR and the platform's font settings apply as usual.
#include "analysis/AnalyseLoadFrm.h"
#include "analysis/AnalysePage.h"
#include "analysis/AnalyseSaveFrm.h"
#include "analysis/MengenFrm.h"
#include "app/PassRequestFrm.h"
#include "app/User2Frm.h"
#include "app/ZudorMainFrm.h"
#include "editor/REMain.h"
#include "energy/BedarfSelectFrm.h"
#include "energy/ReduktionFrm.h"
#include "energy/SportFrm.h"
#include "fooddb/FoodPage.h"
#include "fooddb/NMEditFrm.h"
#include "fooddb/SearchFrm.h"
#include "gui/dialogs.h"
#include "gui/sortedcombobox.h"
#include "recipes/RezeptSaveFrm.h"
#include "store/analyses.h"
#include "store/databuilder.h"
#include "store/foodlookup.h"
#include "store/tables.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Boxes are answered "Ja" and otherwise only counted.
class QuietDialogs final : public torval::gui::Dialogs
{
public:
    // Messages and errors go to standard error, one per line, so a run needs no one at the screen;
    // errors pass through errorText first.
    void showMessage(const QString &text) override { QTextStream(stderr) << text << '\n'; }
    void showError(const QString &text) override { QTextStream(stderr) << errorText(text) << '\n'; }
    // The answer is Yes wherever Yes is offered, else Ok, whatever else the box holds: Yes|No
    // gives Yes, Ok|Cancel gives Ok.
    Button messageDlg(const QString &, Type, int buttons) override { return (buttons & Yes) ? Yes : Ok; }
    // Input boxes and file dialogs answer as if cancelled: an empty optional and empty file names.
    std::optional<QString> inputQuery(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
};

// Chooses the first food whose name begins with the word, as a user would
// in the two choosers, and adds it with the grams.
void addFood(torval::store::Tables &tables, torval::analysis::AnalysePage *page, const QString &word,
             const QString &grams)
{
    // The names and categories in the hits are read at the same index, so they are taken as
    // parallel lists.
    const torval::store::FoodHits hits = torval::store::searchFoods(tables.Query1, word);
    for (int i = 0; i < hits.names.size(); ++i) {
        // Only a name that begins with the word counts, and the first one wins; if none does,
        // nothing is added and the day stays as it was.
        if (!hits.names.at(i).startsWith(word))
            continue;
        // The combos are set without signals, so each change handler is called by hand. The
        // category comes first, so the product is looked up in the product list as it stands after
        // the category change.
        page->KategorieCombo2->selectSilently(page->KategorieCombo2->indexOfText(hits.categories.at(i)));
        page->KategorieCombo2Change();
        page->ProduktCombo2->selectSilently(page->ProduktCombo2->indexOfText(hits.names.at(i)));
        page->ProduktCombo2Change();
        // The grams go into the amount field before the add button's handler runs, so the new line
        // carries them.
        page->MengenEdit->setText(grams);
        page->AddBtnClick();
        return;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The arguments include the program's own name, so fewer than three means DATADIR or OUTDIR is
    // missing; the run stops with exit code 2.
    if (args.size() < 3) {
        QTextStream(stderr)
            << "Aufruf: torval-screenshots DATENVERZEICHNIS AUSGABEVERZEICHNIS [BREITExHÖHE] [SCHRIFTGRAD]\n";
        return 2;
    }
    QSize size(792, 599);
    if (args.size() > 3) {
        // "1024x768" splits into 1024 and 768; a missing or non-numeric part becomes 0 through
        // value() and toInt().
        const QStringList wh = args.at(3).split(u'x');
        size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
    }
    if (args.size() > 4) {
        // The font is set before any window exists, so every widget made later takes it.
        QFont f = QApplication::font();
        f.setPointSizeF(args.at(4).toDouble());
        QApplication::setFont(f);
    }
    // The boxes are declared before the window, so they outlive it and answer every box from its
    // start to its shutdown.
    QuietDialogs boxes;
    torval::gui::setDialogs(&boxes);
    QTemporaryDir program;
    // The data folder is copied into the temporary directory's Data folder and the window runs on
    // that copy, so the day entered and the analysis saved below never touch DATADIR; the copy
    // goes when main returns.
    torval::store::copyFolder(QFileInfo(args.at(1)).absoluteFilePath(),
                              QDir(program.path()).filePath(QStringLiteral("Data")));
    // mkpath also makes any missing parent folders of OUTDIR.
    QDir().mkpath(args.at(2));

    torval::app::LaunchOptions options;
    options.programDir = program.path();
    options.screenWidth = 1920;
    torval::app::TZudorMainForm w(options);
    // The first showing asks for no user selection, so nothing waits on input.
    w.setFirstShowPending(false);
    w.resize(size);
    w.show();
    // The four foods entered here make the day's intake lines that the save dialog and the saved
    // analysis use further down.
    if (torval::analysis::AnalysePage *day = w.analysePage()) {
        addFood(*w.tables(), day, QStringLiteral("Vollkornbrot"), QStringLiteral("120"));
        addFood(*w.tables(), day, QStringLiteral("Emmentaler"), QStringLiteral("40"));
        addFood(*w.tables(), day, QStringLiteral("Apfel, roh"), QStringLiteral("150"));
        addFood(*w.tables(), day, QStringLiteral("Teigwaren"), QStringLiteral("2250"));
    }
    // An everyday food on the single-food page.
    if (torval::fooddb::FoodPage *page = w.foodPage()) {
        page->KategorieCombo->selectSilently(
            page->KategorieCombo->indexOfText(QStringLiteral("Getreide und Teigwaren")));
        page->KategorieComboChange();
        page->ProduktCombo->selectSilently(page->ProduktCombo->indexOfText(QStringLiteral("Haferflocken")));
        page->ProduktComboChange();
    }
    for (int i = 0; i < w.pageControl()->count(); ++i) {
        // Switching and processing events lets the page lay out and paint before the whole window
        // is grabbed. Page 0 named "TabSheet1" is saved as "1-TabSheet1.png".
        w.pageControl()->setCurrentIndex(i);
        QApplication::processEvents();
        // The links page's browser loads its start page in the background.
        if (w.page(i)->objectName() == u"TabSheet6") {
            QElapsedTimer t;
            t.start();
            // About three seconds of events in slices of at most 50 ms, so the browser's start
            // page can appear in the picture.
            while (t.elapsed() < 3000)
                QApplication::processEvents(QEventLoop::AllEvents, 50);
        }
        const QString name = QStringLiteral("%1-%2.png").arg(i + 1).arg(w.page(i)->objectName());
        w.grab().save(QDir(args.at(2)).filePath(name));
    }
    // The dialogs that are shown without the tables' help.
    const auto shoot = [&](QDialog &d) {
        // Each dialog is shown, given one pass of events to lay out, grabbed and closed; the
        // blocks around the calls destroy each one before the next is made.
        d.show();
        QApplication::processEvents();
        d.grab().save(QDir(args.at(2)).filePath(QStringLiteral("dialog-") + d.objectName() + QStringLiteral(".png")));
        d.close();
    };
    {
        torval::analysis::TMengenForm d(&w);
        shoot(d);
    }
    {
        torval::energy::TBedarfSelectForm d(&w);
        // A group is marked first, so the picture shows a selected entry.
        d.markGroup(QStringLiteral("Frauen 19-24"));
        shoot(d);
    }
    {
        torval::energy::TReduktionForm d(QStringLiteral("75 "), 70, &w);
        shoot(d);
    }
    {
        torval::fooddb::TSearchForm d({QStringLiteral("Apfel, roh"), QStringLiteral("Apfelmus"),
                                       QStringLiteral("Apfelsaft"), QStringLiteral("Apfelstrudel")},
                                      &w);
        shoot(d);
    }
    {
        // The report editor with a short formatted letter.
        torval::editor::TRichMainForm *editor = w.RichMainForm();
        // The letter is written into the temporary program directory and goes with it; if the file
        // cannot be opened the editor is still given the path.
        const QString letter = QDir(program.path()).filePath(QStringLiteral("Brief.rtf"));
        QFile file(letter);
        if (file.open(QIODevice::WriteOnly))
            file.write(
                QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                  "{\\b\\fs32 Ern\\'e4hrungsplan f\\'fcr die Woche\\par}"
                                  "Liebe Frau M\\'fcller,\\par\\par anbei Ihr Plan. Achten Sie besonders auf:\\par"
                                  "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\li720\\fi-360 "
                                  "f\\'fcnf Portionen Obst und Gem\\'fcse\\par"
                                  "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\li720\\fi-360 "
                                  "{\\i reichlich} Wasser oder unges\\'fc\\'dften Tee\\par"
                                  "\\pard\\qc{\\ul Mit freundlichen Gr\\'fc\\'dfen}\\par}"));
        file.close();
        // The editor window is opened, sized and grabbed on its own rather than through shoot.
        editor->OpenInReportEditor(letter);
        editor->resize(760, 480);
        QApplication::processEvents();
        editor->grab().save(QDir(args.at(2)).filePath(QStringLiteral("editor-RichMainForm.png")));
    }
    // The dialogs that need the tables are made only when the window has them.
    if (torval::store::Tables *tables = w.tables()) {
        torval::fooddb::TNMEditForm editor(*tables, &w);
        shoot(editor);
        torval::store::RecipeHeader h;
        h.name = QStringLiteral("Rezept vom 11.12.2026");
        h.date = QDate(2026, 12, 11);
        h.author = QStringLiteral("Hauptbenutzer");
        h.info = QStringLiteral("Anzahl der einbezogenen Nahrungsmittel: 4");
        torval::recipes::TRezeptSaveForm save(*tables, h, {QStringLiteral("Desserts"), QStringLiteral("Suppen")}, {},
                                              &w);
        shoot(save);
        torval::analysis::TAnalyseSaveForm saveDay(*tables, w.analysePage()->intakeLines(), &w);
        shoot(saveDay);
        // One analysis is saved from the day's lines before the load dialog is made, so its list
        // has an entry to show.
        torval::store::saveAnalysis(*tables,
                                    {QStringLiteral("Analyse vom 11.12.2026"), QDate(2026, 12, 11),
                                     QStringLiteral("Hauptbenutzer"),
                                     QStringLiteral("Anzahl der einbezogenen Nahrungsmittel: 4")},
                                    w.analysePage()->intakeLines(), true);
        torval::analysis::TAnalyseLoadForm load(*tables, &w);
        shoot(load);
        torval::energy::TSportForm sport(tables->db(), QString(), 75, &w);
        shoot(sport);
        torval::app::TPassRequestForm users(w, &w);
        shoot(users);
        torval::app::TUser2Form user(w, &w);
        shoot(user);
    }
    // The window is shut down while the boxes and the temporary copy still exist.
    w.shutDown();
    return 0;
}
