// The layout of the main window's pages as a user sees it: at the window's
// starting size, at its smallest size, wider, and with a larger font.

#include "analysis/AnalysePage.h"
#include "support/layoutcheck.h"
#include "support/programtest.h"
#include "support/shownprogram.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <optional>

using namespace torval;

namespace {

const char *const kHelpButtons[] = {"BtnHelp",  "BtnHelp2", "BtnHelp3", "BtnHelp4",
                                    "BtnHelp5", "BtnHelp6", "BtnHelp7", "BtnHelp8"};

// Long names of foods as the shipped table has them, the longest 40
// characters.
const QStringList kLongNames = {
    QStringLiteral("Emmentaler (Schweizer Käse, US)"), QStringLiteral("Hülsenfrüchte, getrocknet (Durchschnitt)"),
    QStringLiteral("Kartoffelpuffer (Reibekuchen), gebraten"), QStringLiteral("Vollkornbrot")};

class LayoutTest : public test::ProgramTest
{
protected:
    std::unique_ptr<app::TZudorMainForm> shown(QSize size = QSize(792, 599))
    {
        return test::shownMainWindow(dir.path(), size);
    }

    // Runs the check on a window with the usual font and on one with a
    // 13-point font (a user's larger system font).
    void withEachFont(const std::function<void(app::TZudorMainForm &, qreal points)> &check)
    {
        for (const qreal points : {0.0, 13.0}) {
            std::optional<test::AppFont> font;
            if (points > 0)
                font.emplace(points);
            auto w = shown();
            check(*w, points);
            w->shutDown();
        }
    }

    // Brings the page to the front and lets its layout settle.
    static QScrollArea *front(app::TZudorMainForm &w, int page)
    {
        w.pageControl()->setCurrentIndex(page);
        QApplication::processEvents();
        return qobject_cast<QScrollArea *>(w.pageControl()->widget(page));
    }

    // The food names of the intake list that are not shown whole: the text
    // wrapped at the column's width needs more than its row, or one word is
    // wider than the column.
    static QStringList cutNames(const QTreeWidget *list)
    {
        QStringList out;
        const QFontMetrics fm(list->font());
        // The room the list's items keep free around their texts.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            const QRect cell = list->visualItemRect(item);
            const int width = list->columnWidth(0) - margin;
            const QRect need = fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, item->text(0));
            bool wordFits = true;
            for (const QString &word : item->text(0).split(u' '))
                wordFits = wordFits && fm.horizontalAdvance(word) <= width;
            if (!wordFits || need.height() > cell.height())
                out << item->text(0);
        }
        return out;
    }
};

} // namespace

TEST_F(LayoutTest, AtTheStartingSizeEveryPageFitsWithItsHelpButtonInSight)
{
    auto w = shown();
    ASSERT_EQ(w->size(), QSize(792, 599));
    for (int i = 0; i < 8; ++i) {
        QScrollArea *area = front(*w, i);
        ASSERT_TRUE(area) << i;
        const QString page = w->page(i)->objectName();
        EXPECT_FALSE(area->verticalScrollBar()->isVisible()) << page.toStdString();
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << page.toStdString();
        const auto *help = w->page(i)->findChild<QPushButton *>(QString::fromLatin1(kHelpButtons[i]));
        ASSERT_TRUE(help) << page.toStdString();
        EXPECT_TRUE(test::inSight(area, help)) << page.toStdString();
        EXPECT_EQ(test::joined(test::squeezed(w->page(i))), "") << page.toStdString();
    }
    // The top bar as the window starts: everything beside each other, the
    // logo 145 pixels left of the right edge.
    EXPECT_TRUE(w->logo()->isVisible());
    EXPECT_EQ(w->logo()->x(), w->width() - 145);
    EXPECT_EQ(test::joined(test::overlapping(w->logo()->parentWidget(), {QStringLiteral("TitleShadow")})), "");
    EXPECT_EQ(w->logo()->parentWidget()->height(), 55);
    w->shutDown();
}

TEST_F(LayoutTest, AtTheSmallestSizeNothingOverlapsAndThePagesScrollInsteadOfSqueezing)
{
    auto w = shown(QSize(500, 300));
    EXPECT_EQ(w->size(), QSize(640, 480)); // the window's minimum
    // The logo gives way to the buttons and the user's name.
    EXPECT_EQ(test::joined(test::overlapping(w->logo()->parentWidget(), {QStringLiteral("TitleShadow")})), "");
    EXPECT_TRUE(w->userLabel()->isVisible());
    EXPECT_GE(w->userLabel()->width(), w->userLabel()->sizeHint().width());
    for (int i = 0; i < 8; ++i) {
        front(*w, i);
        EXPECT_EQ(test::joined(test::squeezed(w->page(i))), "") << w->page(i)->objectName().toStdString();
    }
    // A control that Tab reaches is scrolled into sight.
    QScrollArea *area = front(*w, 4);
    auto *help = w->page(4)->findChild<QPushButton *>(QStringLiteral("BtnHelp5"));
    ASSERT_FALSE(test::inSight(area, help));
    w->analysePage()->NSListBox->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w->analysePage()->NSListBox, Qt::Key_Tab);
    EXPECT_TRUE(help->hasFocus());
    EXPECT_TRUE(test::inSight(area, help));
    w->shutDown();
}

TEST_F(LayoutTest, AWiderWindowWidensTheListsAndPanels)
{
    auto w = shown();
    struct Part
    {
        int page;
        const char *name;
    };
    const Part parts[] = {{0, "Cell_Energie"}, {1, "Position1"}, {2, "DetailsScroll"}, {3, "BerechnungPanel"},
                          {4, "NMListBox"},    {4, "NSListBox"}, {5, "DBMemo1"},       {6, "RichEdit1"}};
    QList<int> narrow;
    for (const Part &p : parts) {
        front(*w, p.page);
        const auto *widget = w->page(p.page)->findChild<QWidget *>(QString::fromLatin1(p.name));
        ASSERT_TRUE(widget) << p.name;
        narrow << widget->width();
    }
    const int foodColumn = w->analysePage()->NMListBox->columnWidth(0);
    w->resize(1100, 800);
    QApplication::processEvents();
    for (qsizetype i = 0; i < narrow.size(); ++i) {
        const Part &p = parts[i];
        front(*w, p.page);
        EXPECT_GT(w->page(p.page)->findChild<QWidget *>(QString::fromLatin1(p.name))->width(), narrow.at(i)) << p.name;
    }
    EXPECT_GT(w->analysePage()->NMListBox->columnWidth(0), foodColumn);
    EXPECT_EQ(w->logo()->x(), w->width() - 145);
    w->shutDown();
}

TEST_F(LayoutTest, TheIntakeListShowsLongFoodNamesWholeAndTheAmountsBeside)
{
    withEachFont([](app::TZudorMainForm &w, qreal points) {
        front(w, 4);
        QStringList lines;
        for (const QString &name : kLongNames)
            lines << name + QStringLiteral(";250");
        w.analysePage()->setIntakeLines(lines);
        QApplication::processEvents();
        const QTreeWidget *list = w.analysePage()->NMListBox;
        EXPECT_EQ(test::joined(cutNames(list)), "") << points;
        // The amounts in a column of their own, whole.
        EXPECT_GE(list->columnWidth(1), list->header()->sectionSizeHint(1)) << points;
        EXPECT_LE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width()) << points;
    });
}

TEST_F(LayoutTest, UnderALargerFontNothingIsCutOrCovered)
{
    const test::AppFont font(13);
    for (const QSize size : {QSize(792, 599), QSize(640, 480)}) {
        auto w = shown(size);
        EXPECT_EQ(test::joined(test::overlapping(w->logo()->parentWidget(), {QStringLiteral("TitleShadow")})), "")
            << size.width();
        // The top bar grows with the font: the user's label under the
        // buttons keeps its full height.
        EXPECT_GE(w->userLabel()->height(), w->userLabel()->sizeHint().height()) << size.width();
        for (int i = 0; i < 8; ++i) {
            QScrollArea *area = front(*w, i);
            EXPECT_EQ(test::joined(test::squeezed(w->page(i))), "")
                << w->page(i)->objectName().toStdString() << ' ' << size.width();
            // A page that needs more room than the window has scrolls to
            // all of it.
            auto *help = w->page(i)->findChild<QPushButton *>(QString::fromLatin1(kHelpButtons[i]));
            area->ensureWidgetVisible(help, 0, 0);
            EXPECT_TRUE(test::inSight(area, help)) << w->page(i)->objectName().toStdString() << ' ' << size.width();
        }
        w->shutDown();
    }
}

TEST_F(LayoutTest, EveryDialogShowsItsControlsWholeAlsoUnderALargerFont)
{
    withEachFont([](app::TZudorMainForm &w, qreal points) {
        for (auto &d : test::everyDialog(w)) {
            d->show();
            QApplication::processEvents();
            EXPECT_EQ(test::joined(test::squeezed(d.get())), "") << d->objectName().toStdString() << ' ' << points;
            // The food editor's fields scroll only where the screen is too
            // small for them (the test's screen of 800×600 under the larger
            // font); the dialog itself stays on the screen.
            const auto areas = d->findChildren<QScrollArea *>();
            for (const QScrollArea *area : areas)
                EXPECT_TRUE(points > 0 || !area->horizontalScrollBar()->isVisible()) << d->objectName().toStdString();
            EXPECT_TRUE(d->screen()->availableGeometry().contains(QRect(QPoint(0, 0), d->size())))
                << d->objectName().toStdString() << ' ' << points;
            d->hide();
        }
    });
}
