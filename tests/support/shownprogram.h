#pragma once

// The program as a user meets it, for the tests of layout and keyboard: the
// main window shown at a size (the links page without its browser engine),
// and every dialog outside the editor and the help, made as the program
// makes it.

#include "analysis/AnalyseLoadFrm.h"
#include "analysis/AnalyseSaveFrm.h"
#include "analysis/MengenFrm.h"
#include "app/PassRequestFrm.h"
#include "app/User2Frm.h"
#include "app/ZudorMainFrm.h"
#include "energy/BedarfSelectFrm.h"
#include "energy/ReduktionFrm.h"
#include "energy/SportFrm.h"
#include "fooddb/NMEditFrm.h"
#include "fooddb/SearchFrm.h"
#include "help/BrowserControl.h"
#include "recipes/RezeptSaveFrm.h"
#include "store/tables.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace torval::test {

// An empty widget where the links page shows its browser.
class BlankBrowser final : public help::BrowserControl
{
public:
    explicit BlankBrowser(QWidget *parent) : m_widget(new QWidget(parent)) {}
    QWidget *widget() override { return m_widget; }
    void navigate(const QString &) override {}

private:
    QWidget *m_widget;
};

inline std::unique_ptr<app::TZudorMainForm> shownMainWindow(const QString &programDir, QSize size = QSize(792, 599))
{
    app::LaunchOptions o;
    o.programDir = programDir;
    o.screenWidth = 1024;
    o.browser = [](QWidget *parent, const help::NavigationReport &, QString *) -> help::BrowserControl * {
        return new BlankBrowser(parent);
    };
    auto w = std::make_unique<app::TZudorMainForm>(o);
    w->setFirstShowPending(false); // no user selection on showing
    w->resize(size);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

inline std::vector<std::unique_ptr<QDialog>> everyDialog(app::TZudorMainForm &w)
{
    store::Tables &t = *w.tables();
    std::vector<std::unique_ptr<QDialog>> out;
    out.emplace_back(new analysis::TAnalyseLoadForm(t, &w));
    out.emplace_back(new analysis::TAnalyseSaveForm(t, {QStringLiteral("Apfel, roh;150")}, &w));
    out.emplace_back(new analysis::TMengenForm(&w));
    out.emplace_back(new app::TPassRequestForm(w, &w));
    out.emplace_back(new app::TUser2Form(w, &w));
    out.emplace_back(new energy::TBedarfSelectForm(&w));
    out.emplace_back(new energy::TReduktionForm(QStringLiteral("75 "), 70, &w));
    out.emplace_back(new energy::TSportForm(t.db(), QString(), 75, &w));
    out.emplace_back(new fooddb::TNMEditForm(t, &w));
    out.emplace_back(new fooddb::TSearchForm({QStringLiteral("Apfel, roh"), QStringLiteral("Apfelsine")}, &w));
    out.emplace_back(new recipes::TRezeptSaveForm(t, {}, {QStringLiteral("Suppen")}, {}, &w));
    return out;
}

} // namespace torval::test
