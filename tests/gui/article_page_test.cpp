/*
 * Tests help::ArticlePage on the data folder of the fixture. open() builds the tables and the page
 * and fills it, pick() chooses an entry the way a user does, and shown() reads back the plain text
 * of the rich edit. The tests check the combo list, the text shown and the message boxes recorded
 * in boxes. They cover missing, unreadable, oddly named, duplicate and plain-text article files. A
 * test that changes the article table or its files must do so before open(), because fill() reads
 * them when the page is filled.
 */
#include "gui/sortedcombobox.h"
#include "help/ArticlePage.h"
#include "store/tables.h"
#include "support/programtest.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <gtest/gtest.h>

using namespace torval;

namespace {

// The page alone on the fixture's data folder, whose articles are
// "Brot und Getreide" and "Gesund essen".
class ArticlePageTest : public test::ProgramTest
{
protected:
    // Owns the tables; the page is handed their Artikeltable.
    std::unique_ptr<store::Tables> tables;
    std::unique_ptr<help::ArticlePage> page;

    void open()
    {
        // A fresh Tables on the data folder, so records added earlier through addArticleRecord are
        // seen.
        tables = std::make_unique<store::Tables>(dir.dataDir());
        tables->openAll();
        page = std::make_unique<help::ArticlePage>(tables->Artikeltable, dir.dataDir());
        page->fill();
    }
    void pick(int index)
    {
        // setCurrentIndex alone does not emit activated in Qt, and the page reacts to activated,
        // so both are needed to stand for a user's pick.
        page->ArtikelCombo->setCurrentIndex(index);
        Q_EMIT page->ArtikelCombo->activated(index);
    }
    QString shown() const { return page->RichEdit1->toPlainText(); }
    // Adds the record through a separate Tables that is destroyed on return, so open() later finds
    // it; no .rtf file is written for it.
    void addArticleRecord(const QString &name)
    {
        store::Tables t(dir.dataDir());
        t.openAll();
        t.Artikeltable.append();
        t.Artikeltable.setString(QStringLiteral("Artikel"), name);
        t.Artikeltable.post();
    }
    QString missingText(const QString &name) const
    {
        // The not-found text holds the native-separator path of the data folder, the article name
        // and ".rtf"; for example, "Gesund essen" gives ".../Gesund essen.rtf konnte nicht
        // gefunden werden.".
        return QStringLiteral("Die Datei ") + QDir::toNativeSeparators(dir.dataDir() + u'/' + name)
               + QStringLiteral(".rtf konnte nicht gefunden werden.");
    }
};

} // namespace

TEST_F(ArticlePageTest, StartsOnTheAlphabeticallyFirstArticle)
{
    open();
    ASSERT_EQ(page->ArtikelCombo->count(), 2);
    EXPECT_EQ(page->ArtikelCombo->itemText(0), QStringLiteral("Brot und Getreide"));
    EXPECT_EQ(page->ArtikelCombo->itemText(1), QStringLiteral("Gesund essen"));
    EXPECT_TRUE(page->ArtikelCombo->isEnabled());
    EXPECT_EQ(page->ArtikelCombo->currentIndex(), 0);
    // The text starts with the title line, which proves the first file was loaded on fill without
    // any pick.
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Brot und Getreide\n"))) << shown().toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ArticlePageTest, ShowsTheChosenArticleAsRichText)
{
    open();
    pick(1);
    EXPECT_TRUE(shown().startsWith(QStringLiteral("Gesund essen\n")));
    EXPECT_TRUE(shown().contains(QStringLiteral("Abwechslung ist das wichtigste Prinzip. Obst")));
    // Bold and a bullet list come through from the file.
    QTextCursor c = page->RichEdit1->document()->find(QStringLiteral("wichtigste"));
    ASSERT_FALSE(c.isNull());
    // GE rather than EQ, because any weight at or above bold counts.
    EXPECT_GE(c.charFormat().fontWeight(), QFont::Bold);
    c = page->RichEdit1->document()->find(QStringLiteral("viel trinken"));
    ASSERT_FALSE(c.isNull());
    // A block that belongs to a QTextList shows that the bullet list survived the import.
    EXPECT_NE(c.block().textList(), nullptr);
}

TEST_F(ArticlePageTest, ReadOnlyOnTheTooltipColourWithoutFrame)
{
    open();
    EXPECT_TRUE(page->RichEdit1->isReadOnly());
    EXPECT_EQ(page->RichEdit1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(page->RichEdit1->palette().color(QPalette::Base), page->palette().color(QPalette::ToolTipBase));
    EXPECT_EQ(page->ArtikelCombo->toolTip(), QStringLiteral("Artikel aus der Datenbank auswählen"));
    EXPECT_EQ(page->BtnHelp7->text(), QStringLiteral("F1 - Hilfe"));
    // The help button carries its topic as a dynamic property.
    EXPECT_EQ(page->BtnHelp7->property("helpTopic").toInt(), 12);
}

TEST_F(ArticlePageTest, MissingFileIsReportedAndThePreviousArticleStays)
{
    // The file is removed before open(), so the page starts on the first article and only the pick
    // of the second one fails.
    ASSERT_TRUE(QFile::remove(QDir(dir.dataDir()).filePath(QStringLiteral("Gesund essen.rtf"))));
    open();
    const QString before = shown();
    pick(1);
    EXPECT_EQ(boxes.texts(QStringLiteral("message")), QStringList{missingText(QStringLiteral("Gesund essen"))});
    // A failed load leaves the text of the earlier article in place.
    EXPECT_EQ(shown(), before);
}

TEST_F(ArticlePageTest, AnArticleThatCannotBeReadIsAnErrorAndThePreviousArticleStays)
{
    struct Case
    {
        const char *name;
        // Each maker turns the article file into something unreadable and returns false when this
        // machine cannot produce that case, so that case is skipped.
        std::function<bool(const QString &)> make; // false: the case cannot be made here
    };
    const Case cases[] = {
        // A folder where the file should be: no file can be read from it,
        // whoever runs the program.
        {"folder", [](const QString &path) { return QFile::remove(path) && QDir().mkdir(path); }},
        // A file the program may not read; an administrator reads every
        // file, so the case needs an ordinary user.
        {"no permission",
         [](const QString &path) {
             // Only the owner's write bit is left. If the probe can still open the file, as it can
             // for an administrator, the case cannot be made.
             if (!QFile::setPermissions(path, QFileDevice::WriteOwner))
                 return false;
             QFile probe(path);
             return !probe.open(QIODevice::ReadOnly);
         }},
    };
    int made = 0;
    for (const Case &c : cases) {
        // Each case gets its own program folder, so the folder case and the permission case do not
        // disturb each other or the fixture's folder.
        test::TempProgramDir program;
        const QString path = QDir(program.dataDir()).filePath(QStringLiteral("Gesund essen.rtf"));
        if (!c.make(path))
            continue;
        ++made;
        store::Tables t(program.dataDir());
        t.openAll();
        help::ArticlePage p(t.Artikeltable, program.dataDir());
        p.fill();
        const QString before = p.RichEdit1->toPlainText();
        ASSERT_TRUE(before.startsWith(QStringLiteral("Brot und Getreide"))) << c.name;
        // Clears any boxes from earlier cases, so exactly one error from this pick is counted.
        boxes.shown.clear();
        p.ArtikelCombo->setCurrentIndex(1);
        Q_EMIT p.ArtikelCombo->activated(1);
        const QStringList errors = boxes.texts(QStringLiteral("error"));
        ASSERT_EQ(errors.size(), 1) << c.name;
        EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(path)
                                              + QStringLiteral(" kann nicht gelesen werden: ")))
            << c.name << ": " << errors.first().toStdString();
        EXPECT_TRUE(boxes.texts(QStringLiteral("message")).isEmpty()) << c.name;
        EXPECT_EQ(p.RichEdit1->toPlainText(), before) << c.name;
        // Gives the owner read and write again, so the file is left readable once the case is
        // done.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // At least one case must have run; the folder case can be made by any user.
    EXPECT_GE(made, 1);
}

TEST_F(ArticlePageTest, NamesThatAreNoFileNamesGiveTheNotFoundMessage)
{
    // "/" and "?" cannot stand in a file name, so no .rtf can exist for these names.
    for (const QString &name : {QStringLiteral("Obst/Gemüse"), QStringLiteral("Gesund essen?")})
        addArticleRecord(name);
    open();
    boxes.shown.clear();
    for (int i = 0; i < page->ArtikelCombo->count(); ++i) {
        const QString name = page->ArtikelCombo->itemText(i);
        if (name == u"Obst/Gemüse" || name == u"Gesund essen?") {
            pick(i);
            // value(0) yields an empty string when no message was shown, so a silent pick fails
            // the comparison.
            EXPECT_EQ(boxes.texts(QStringLiteral("message")).value(0), missingText(name));
            boxes.shown.clear();
        }
    }
}

TEST_F(ArticlePageTest, EqualNamesGiveEqualEntriesThatShowTheSameFile)
{
    // A second record named like an existing article gives a third combo entry with the same text.
    addArticleRecord(QStringLiteral("Gesund essen"));
    open();
    ASSERT_EQ(page->ArtikelCombo->count(), 3);
    pick(1);
    const QString first = shown();
    pick(2);
    EXPECT_EQ(page->ArtikelCombo->itemText(1), page->ArtikelCombo->itemText(2));
    EXPECT_EQ(shown(), first);
    // Showing the same file twice raises no box.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ArticlePageTest, PlainTextFilesAreShownAsText)
{
    QFile f(QDir(dir.dataDir()).filePath(QStringLiteral("Brot und Getreide.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Plain bytes with CRLF and no RTF header; the plain text read back has a single newline.
    f.write("Nur Text,\r\nzwei Zeilen.");
    f.close();
    open();
    EXPECT_EQ(shown(), QStringLiteral("Nur Text,\nzwei Zeilen."));
}

TEST_F(ArticlePageTest, WithoutArticlesTheChooserIsDisabledAndNothingShown)
{
    {
        store::Tables t(dir.dataDir());
        t.openAll();
        // Deletes from the first record until first() reports no record is left.
        while (t.Artikeltable.first())
            t.Artikeltable.remove();
    }
    open();
    EXPECT_EQ(page->ArtikelCombo->count(), 0);
    EXPECT_FALSE(page->ArtikelCombo->isEnabled());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(ArticlePageTest, TheMainWindowFillsThePageAtStartUp)
{
    auto w = newMainWindow();
    ASSERT_TRUE(w->articlePage());
    EXPECT_EQ(w->articlePage()->objectName(), QStringLiteral("TabSheet8"));
    // Page index 6 of the main window is the article page.
    EXPECT_EQ(w->page(6), w->articlePage());
    EXPECT_EQ(w->articlePage()->ArtikelCombo->currentText(), QStringLiteral("Brot und Getreide"));
    EXPECT_TRUE(w->articlePage()->RichEdit1->toPlainText().startsWith(QStringLiteral("Brot und Getreide")));
    w->shutDown();
}
