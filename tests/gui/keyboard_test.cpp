// The program by keyboard alone: the order in which Tab walks each page and
// dialog, mnemonics that do not clash, Tab leaving every list and text
// field, Enter and Esc in the dialogs, and a whole day entered by keys.

#include "analysis/AnalysePage.h"
#include "analysis/AnalyseSaveFrm.h"
#include "core/clock.h"
#include "core/numfmt.h"
#include "editor/REMain.h"
#include "gui/sortedcombobox.h"
#include "recipes/RezeptSaveFrm.h"
#include "store/analyses.h"
#include "support/keyboard.h"
#include "support/programtest.h"
#include "support/shownprogram.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace torval;

namespace {

// What has the keyboard: the focused control of an open drop-down list, of
// the open modal dialog or of the active window.
QWidget *keyboard()
{
    QWidget *top = QApplication::activePopupWidget();
    if (!top)
        top = QApplication::activeModalWidget();
    if (!top)
        top = QApplication::activeWindow();
    if (!top)
        return nullptr;
    return top->focusWidget() ? top->focusWidget() : top;
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyboard();
    ASSERT_TRUE(target) << "nothing has the keyboard";
    QTest::keyClick(target, key, modifiers);
}

void type(const QString &text)
{
    QWidget *target = keyboard();
    ASSERT_TRUE(target) << "nothing has the keyboard";
    QTest::keyClicks(target, text);
}

// The control that has the keyboard, by its name.
std::string focused()
{
    const QWidget *w = keyboard();
    return w ? test::controlName(w).toStdString() : std::string();
}

class KeyboardTest : public test::ProgramTest
{
protected:
    std::unique_ptr<app::TZudorMainForm> w;

    void TearDown() override
    {
        if (w)
            w->shutDown();
        w.reset();
        ProgramTest::TearDown();
    }

    app::TZudorMainForm &shown()
    {
        w = test::shownMainWindow(dir.path());
        return *w;
    }

    void front(int page)
    {
        w->pageControl()->setCurrentIndex(page);
        QApplication::processEvents();
    }

    std::vector<std::unique_ptr<QDialog>> dialogs() { return test::everyDialog(*w); }

    // The labels with a mnemonic that leads nowhere.
    static QStringList mnemonicsWithoutBuddy(QWidget *root)
    {
        QStringList out;
        for (const QLabel *l : root->findChildren<QLabel *>())
            if (l->isVisibleTo(root->window()) && !test::mnemonic(l->text()).isEmpty() && !l->buddy())
                out << l->text();
        return out;
    }

    // The controls that Tab does not leave for the next control (a date
    // field takes a Tab for each of its three parts first).
    static QStringList tabTraps(QWidget *root)
    {
        QStringList out;
        for (QWidget *stop : test::tabOrder(root)) {
            stop->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 3 && stop->window()->focusWidget() == stop; ++i)
                QTest::keyClick(stop->window()->focusWidget(), Qt::Key_Tab);
            if (stop->window()->focusWidget() == stop)
                out << test::controlName(stop);
        }
        return out;
    }
};

} // namespace

TEST_F(KeyboardTest, TabWalksEachPageColumnByColumn)
{
    shown();
    // The generated controls of a page stand for themselves in one place.
    const auto collapsed = [](const QStringList &names) {
        QStringList out;
        for (const QString &n : names) {
            QString name = n;
            for (const char *prefix : {"Caption_", "NMLabel"})
                if (n.startsWith(QLatin1String(prefix)))
                    name = QString::fromLatin1(prefix) + QStringLiteral("…");
            if (out.isEmpty() || out.last() != name)
                out << name;
        }
        return out;
    };
    const QStringList expected[] = {
        {QStringLiteral("KategorieCombo"), QStringLiteral("ProduktCombo"), QStringLiteral("SearchEdit"),
         QStringLiteral("SearchBtn"), QStringLiteral("SpeedButton5"), QStringLiteral("EditBtn"),
         QStringLiteral("BtnHelp"), QStringLiteral("Caption_…")},
        {QStringLiteral("NSCombo"), QStringLiteral("NMLabel…"), QStringLiteral("SpeedButton6"),
         QStringLiteral("BtnHelp2")},
        {QStringLiteral("NSComboBox"), QStringLiteral("DetailsScroll"), QStringLiteral("WirkgCaption"),
         QStringLiteral("AufnahmeCaption"), QStringLiteral("MangelCaption"), QStringLiteral("UeberdosisCaption"),
         QStringLiteral("ZubereitgCaption"), QStringLiteral("MehrbedarfCaption"), QStringLiteral("TippCaption"),
         QStringLiteral("CheckCaption"), QStringLiteral("Label9"), QStringLiteral("BtnHelp3")},
        {QStringLiteral("GewichtEdit"), QStringLiteral("GeschlechtGroupItem0"), QStringLiteral("GeschlechtGroupItem1"),
         QStringLiteral("TaetigkeitGroupItem0"), QStringLiteral("TaetigkeitGroupItem1"),
         QStringLiteral("TaetigkeitGroupItem2"), QStringLiteral("TaetigkeitGroupItem3"), QStringLiteral("StundenEdit"),
         QStringLiteral("SumKcalCheckBox"), QStringLiteral("SportBtn"), QStringLiteral("ReduktionBtn"),
         QStringLiteral("BtnHelp4")},
        {QStringLiteral("KategorieCombo2"), QStringLiteral("ProduktCombo2"), QStringLiteral("SearchEdit2"),
         QStringLiteral("SearchBtn2"),      QStringLiteral("MengenEdit"),    QStringLiteral("MengenBtn"),
         QStringLiteral("AddBtn"),          QStringLiteral("PersDatenBtn"),  QStringLiteral("AuswertgBtn"),
         QStringLiteral("SaveBtn"),         QStringLiteral("LoadBtn"),       QStringLiteral("RezeptSaveBtn"),
         QStringLiteral("SpeedButton1"),    QStringLiteral("SpeedButton2"),  QStringLiteral("NMListBox"),
         QStringLiteral("MengeBtn"),        QStringLiteral("DeleteBtn"),     QStringLiteral("DeleteAllBtn"),
         QStringLiteral("NSListBox"),       QStringLiteral("BtnHelp5")},
        {QStringLiteral("KategorieCombo3"), QStringLiteral("RezeptCombo"), QStringLiteral("SearchEdit3"),
         QStringLiteral("Button1"), QStringLiteral("SpeedButton4"), QStringLiteral("UebernehmenBtn"),
         QStringLiteral("BtnHelp6"), QStringLiteral("DBMemo1"), QStringLiteral("CopyBtn"),
         QStringLiteral("BearbeitenBtn"), QStringLiteral("DeleteRezeptBtn"), QStringLiteral("TextEditorBtn"),
         QStringLiteral("BtnRezeptDruck")},
        {QStringLiteral("ArtikelCombo"), QStringLiteral("RichEdit1"), QStringLiteral("BtnHelp7")},
    };
    for (int i = 0; i < int(std::size(expected)); ++i) {
        front(i);
        EXPECT_EQ(test::joined(collapsed(test::tabOrderNames(w->page(i)))), test::joined(expected[i]))
            << w->page(i)->objectName().toStdString();
    }
    // The window's own controls come first; the page that holds them
    // scrolls to whatever Tab reaches and is no stop itself.
    front(4);
    const QStringList all = test::tabOrderNames(w.get());
    EXPECT_EQ(test::joined(all.mid(0, 4)), "UserBtn | SpeedButton7 | qt_tabwidget_tabbar | KategorieCombo2");
    EXPECT_EQ(all.size(), 3 + expected[4].size());
}

TEST_F(KeyboardTest, TabWalksEachDialogInTheOrderOfItsFields)
{
    shown();
    const std::map<QString, QStringList> expected = {
        {QStringLiteral("AnalyseLoadForm"),
         {QStringLiteral("DBGrid1"), QStringLiteral("ByNameRadio"), QStringLiteral("ByDateRadio"),
          QStringLiteral("Button1"), QStringLiteral("Button2"), QStringLiteral("Button3")}},
        {QStringLiteral("AnalyseSaveForm"),
         {QStringLiteral("BezeichngEdit"), QStringLiteral("DatumEdit"), QStringLiteral("AutorEdit"),
          QStringLiteral("InfoEdit"), QStringLiteral("SaveBtn"), QStringLiteral("CancelBtn")}},
        {QStringLiteral("RezeptSaveForm"),
         {QStringLiteral("BezeichngEdit"), QStringLiteral("DBComboBox1"), QStringLiteral("DatumEdit"),
          QStringLiteral("AutorEdit"), QStringLiteral("InfoEdit"), QStringLiteral("DBMemo1"), QStringLiteral("SaveBtn"),
          QStringLiteral("CancelBtn")}},
        {QStringLiteral("ReduktionForm"),
         {QStringLiteral("DateTimePicker1"), QStringLiteral("EnergieLabel"), QStringLiteral("StartgewichtEdit"),
          QStringLiteral("ZielgewichtEdit"), QStringLiteral("Button1")}},
        {QStringLiteral("PassRequestForm"),
         {QStringLiteral("NameCombo"), QStringLiteral("SpeedButton1"), QStringLiteral("OKBtn"),
          QStringLiteral("BtnHelp")}},
        {QStringLiteral("SearchForm"),
         {QStringLiteral("ListBox"), QStringLiteral("Button1"), QStringLiteral("Button2")}},
    };
    for (auto &d : dialogs()) {
        d->show();
        QApplication::processEvents();
        const QStringList order = test::tabOrderNames(d.get());
        const auto it = expected.find(d->objectName());
        if (it != expected.end()) {
            EXPECT_EQ(test::joined(order), test::joined(it->second)) << d->objectName().toStdString();
        }
        if (d->objectName() == u"SportForm") {
            // The activities first, then the minutes, the list and the buttons.
            ASSERT_GE(order.size(), 7);
            EXPECT_TRUE(order.first().startsWith(QStringLiteral("RadioGroup1Item"))) << order.join(u' ').toStdString();
            EXPECT_EQ(test::joined(order.mid(order.size() - 6)),
                      "MinutenEdit | SpeedButton1 | SpeedButton2 | lv | DoItBtn | CloseBtn");
        }
        d->hide();
    }
}

TEST_F(KeyboardTest, MnemonicsDoNotClashOnAnyPageOrDialogAndEachLeadsToItsField)
{
    shown();
    for (int i = 0; i < 8; ++i) {
        front(i);
        // The window's own controls are there with every page.
        EXPECT_EQ(test::joined(test::mnemonicClashes(w.get())), "") << w->page(i)->objectName().toStdString();
        EXPECT_EQ(test::joined(mnemonicsWithoutBuddy(w->page(i))), "") << w->page(i)->objectName().toStdString();
    }
    // The letters a user learns on the two pages of choosing foods.
    front(4);
    EXPECT_EQ(test::joined(test::mnemonics(w.get()).keys()), "f | g | k | m | n | p | s");
    for (auto &d : dialogs()) {
        d->show();
        QApplication::processEvents();
        EXPECT_EQ(test::joined(test::mnemonicClashes(d.get())), "") << d->objectName().toStdString();
        EXPECT_EQ(test::joined(mnemonicsWithoutBuddy(d.get())), "") << d->objectName().toStdString();
        d->hide();
    }
}

TEST_F(KeyboardTest, TabLeavesEveryListGridAndTextField)
{
    shown();
    for (int i = 0; i < 7; ++i) {
        front(i);
        EXPECT_EQ(test::joined(tabTraps(w->page(i))), "") << w->page(i)->objectName().toStdString();
    }
    // The recipe text also while it is being edited.
    front(5);
    w->findChild<QPlainTextEdit *>(QStringLiteral("DBMemo1"))->setReadOnly(false);
    EXPECT_EQ(test::joined(tabTraps(w->page(5))), "");
    // The saved analyses' grid with rows in it.
    store::saveAnalysis(*w->tables(), {QStringLiteral("Tag 1"), QDate(2024, 1, 2), QString(), QString()},
                        {QStringLiteral("Apfel, roh;150")}, false);
    for (auto &d : dialogs()) {
        d->show();
        QApplication::processEvents();
        EXPECT_EQ(test::joined(tabTraps(d.get())), "") << d->objectName().toStdString();
        d->hide();
    }
}

TEST_F(KeyboardTest, EnterAndEscDoWhatEachDialogPromises)
{
    shown();
    store::Tables &t = *w->tables();
    store::saveAnalysis(t, {QStringLiteral("Tag 1"), QDate(2024, 1, 2), QString(), QString()},
                        {QStringLiteral("Apfel, roh;150")}, false);
    struct Case
    {
        const char *dialog;
        Qt::Key key;
        int result;
    };
    // Enter presses the dialog's default button, Esc leaves it unchanged;
    // "Reduktionsdiät" has nothing to take over and the user management
    // stores as it goes: Enter and Esc close them.
    const Case cases[] = {
        {"AnalyseLoadForm", Qt::Key_Return, QDialog::Accepted},
        {"AnalyseLoadForm", Qt::Key_Escape, QDialog::Rejected},
        {"AnalyseSaveForm", Qt::Key_Return, QDialog::Accepted},
        {"AnalyseSaveForm", Qt::Key_Escape, QDialog::Rejected},
        {"RezeptSaveForm", Qt::Key_Return, QDialog::Accepted},
        {"RezeptSaveForm", Qt::Key_Escape, QDialog::Rejected},
        {"BedarfSelectForm", Qt::Key_Return, QDialog::Accepted},
        {"BedarfSelectForm", Qt::Key_Escape, QDialog::Rejected},
        {"SearchForm", Qt::Key_Return, QDialog::Accepted},
        {"SearchForm", Qt::Key_Escape, QDialog::Rejected},
        {"SportForm", Qt::Key_Return, QDialog::Accepted},
        {"SportForm", Qt::Key_Escape, QDialog::Rejected},
        {"ReduktionForm", Qt::Key_Return, QDialog::Rejected},
        {"ReduktionForm", Qt::Key_Escape, QDialog::Rejected},
        {"MengenForm", Qt::Key_Escape, QDialog::Rejected},
        {"NMEditForm", Qt::Key_Escape, QDialog::Rejected},
        {"User2Form", Qt::Key_Return, QDialog::Rejected},
        {"User2Form", Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        for (auto &d : dialogs()) {
            if (d->objectName() != QString::fromLatin1(c.dialog))
                continue;
            if (auto *save = qobject_cast<recipes::TRezeptSaveForm *>(d.get()))
                save->BezeichngEdit->setText(QStringLiteral("Neues Rezept"));
            QTimer::singleShot(0, d.get(), [key = c.key] { press(key); });
            // A key that does nothing fails the case rather than the run.
            QTimer::singleShot(5000, d.get(), [dlg = d.get()] { dlg->done(-1); });
            EXPECT_EQ(d->exec(), c.result) << c.dialog << ' ' << c.key;
        }
    }
    // What Enter did in the two dialogs that store.
    EXPECT_TRUE(store::analysisExists(t, QStringLiteral("Analyse vom ") + formatDate(Clock::today())));
    EXPECT_TRUE(store::recipeExists(t, QStringLiteral("Neues Rezept")));
}

TEST_F(KeyboardTest, ADayByKeysAlone)
{
    shown();
    analysis::AnalysePage &day = *w->analysePage();
    ASSERT_EQ(w->currentPage(), &day);

    // Alt+K to the category chooser; "O" chooses "Obst".
    press(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(focused(), "KategorieCombo2");
    type(QStringLiteral("O"));
    EXPECT_EQ(day.KategorieCombo2->currentText(), QStringLiteral("Obst"));

    // Tab to the food chooser; "B" chooses "Bratapfel".
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "ProduktCombo2");
    type(QStringLiteral("B"));
    EXPECT_EQ(day.ProduktCombo2->currentText(), QStringLiteral("Bratapfel"));
    EXPECT_EQ(day.SearchEdit2->text(), QStringLiteral("Bratapfel"));

    // Alt+M to the grams, which are selected so that typing replaces them.
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(focused(), "MengenEdit");
    type(QStringLiteral("250"));
    EXPECT_EQ(day.MengenEdit->text(), QStringLiteral("250"));

    // Alt+G: "&Gewähltes Produkt hinzufügen".
    press(Qt::Key_G, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !day.intakeLines().isEmpty(); }));
    EXPECT_EQ(test::joined(day.intakeLines()), "Bratapfel;250");

    // On by Tab to "Gesamtauswertung" and Space: the evaluation opens in the
    // editor.
    for (const char *next : {"MengenBtn", "AddBtn", "PersDatenBtn", "AuswertgBtn"}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), next);
    }
    press(Qt::Key_Space);
    editor::TRichMainForm *editor = w->RichMainForm();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Auswertg.txt"))));
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Alt+X closes the editor; the window manager gives the keyboard back
    // to the main window, whose "Gesamtauswertung" still has the focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }));
    press(Qt::Key_X, Qt::AltModifier);
    EXPECT_TRUE(editor->isMinimized()); // the editor stays for the run, emptied and minimized
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }));
    EXPECT_EQ(focused(), "AuswertgBtn");

    // Tab to "Analyse speichern ..." and Space; in the dialog a name
    // replaces the proposed one and Enter saves.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), "SaveBtn");
    bool answered = false;
    test::whenModal<analysis::TAnalyseSaveForm>([&answered](analysis::TAnalyseSaveForm *d) {
        EXPECT_TRUE(QTest::qWaitFor([d] { return d->focusWidget() != nullptr; }));
        EXPECT_EQ(focused(), "BezeichngEdit");
        press(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("Mein Tag"));
        press(Qt::Key_Return);
        answered = !d->isVisible();
    });
    press(Qt::Key_Space);
    EXPECT_TRUE(answered);
    store::Tables &t = *w->tables();
    ASSERT_TRUE(store::analysisExists(t, QStringLiteral("Mein Tag")));
    EXPECT_EQ(test::joined(store::loadAnalysisLines(t)), "Bratapfel;250");
    EXPECT_TRUE(boxes.shown.isEmpty());
}
