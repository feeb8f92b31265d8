#include "core/browserhistory.h"

#include <gtest/gtest.h>

using namespace torval;

namespace {

// The page around the history: an address box, and a browser that reports
// every navigation it is asked for.
struct Browser
{
    BrowserHistory history;
    QString box;

    void reported(const QString &a)
    {
        history.report(a);
        box = a;
    }
    // Address box, Enter (also Home with the start page in the box).
    void type(const QString &a)
    {
        box = a;
        history.startBoxNavigation();
        reported(box);
    }
    void back()
    {
        if (auto a = history.backAddress())
            box = *a;
        history.startBoxNavigation();
        reported(box);
    }
    void forward()
    {
        if (auto a = history.forwardAddress())
            box = *a;
        history.startBoxNavigation();
        reported(box);
    }
    // A link inside a page, or a frame of it.
    void link(const QString &a) { reported(a); }

    // "t:X" types X, "l:X" follows a link to X, "<" Back, ">" Forward.
    void run(const QStringList &steps)
    {
        for (const QString &s : steps) {
            if (s == u"<")
                back();
            else if (s == u">")
                forward();
            else if (s.startsWith(u"t:"))
                type(s.mid(2));
            else
                link(s.mid(2));
        }
    }
};

} // namespace

// Steps, entries and lists are written with blanks between them; "L"
// stands for the start page, "l" for the start page in capitals.
TEST(BrowserHistory, StepsOfTheLinksPage)
{
    struct Case
    {
        const char *name;
        const char *steps;
        const char *entries;
        int position;
        const char *boxList;
        const char *box;
    };
    const Case cases[] = {
        {"start page", "t:L", "L", 0, "L", "L"},
        {"links add entries but not to the box's list", "t:L l:A l:B", "L A B", 2, "L", "B"},
        {"back twice then a new link drops what followed", "t:L l:A l:B < < l:C", "L C", 1, "L A", "C"},
        {"after that Back opens the start page", "t:L l:A l:B < < l:C <", "L C", 0, "L A", "L"},
        {"a link to a known address moves to it and keeps the history", "t:L l:A l:B < l:B", "L A B", 2, "A L", "B"},
        {"the start page typed in other letter case adds nothing", "t:L t:W t:l", "L W", 0, "L W", "l"},
        {"Back at the first entry opens the box's address again", "t:L <", "L", 0, "L", "L"},
        {"Forward at the last entry opens the box's address again", "t:L l:A >", "L A", 1, "A L", "A"},
        {"Back then Forward", "t:L l:A < >", "L A", 1, "A L", "A"},
        {"a page with frames: each frame is an entry, the last one shows", "t:L l:F l:F1 l:F2", "L F F1 F2", 3, "L",
         "F2"},
        {"a box navigation puts only its own report into the list", "t:X l:Y", "X Y", 1, "X", "Y"},
    };
    const QString start = QStringLiteral("file:///opt/Data/Links.html");
    auto expand = [&](const char *text) {
        QStringList out;
        for (const QString &w : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype colon = w.indexOf(u':');
            const QString prefix = colon >= 0 ? w.left(colon + 1) : QString();
            const QString word = w.mid(colon + 1);
            out << prefix + (word == u"L" ? start : word == u"l" ? start.toUpper() : word);
        }
        return out;
    };
    for (const Case &c : cases) {
        Browser b;
        b.run(expand(c.steps));
        EXPECT_EQ(b.history.entries(), expand(c.entries)) << c.name;
        EXPECT_EQ(b.history.position(), c.position) << c.name;
        EXPECT_EQ(b.history.boxList(), expand(c.boxList)) << c.name;
        EXPECT_EQ(b.box, expand(c.box).value(0)) << c.name;
        EXPECT_FALSE(b.history.boxNavigation()) << c.name;
    }
}

TEST(BrowserHistory, EmptyHistoryHasNoWayBackOrForward)
{
    BrowserHistory h;
    EXPECT_FALSE(h.backAddress());
    EXPECT_FALSE(h.forwardAddress());
    h.report(QStringLiteral("A"));
    EXPECT_FALSE(h.backAddress());
    EXPECT_FALSE(h.forwardAddress());
    // Not asked for by the box: the list stays empty.
    EXPECT_TRUE(h.boxList().isEmpty());
}
