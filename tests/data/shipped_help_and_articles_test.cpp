// Checks the shipped articles (data/artikel, built into Data/ with
// Artikel.adt) and the help file built from src/help/hilfe.

#include "core/helptopics.h"
#include "richtext/markup.h"
#include "richtext/rtfreader.h"
#include "store/databuilder.h"
#include "store/tables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace torval;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string s(const QString &text)
{
    return text.toStdString();
}

TEST(ShippedArticles, EveryNameHasItsFileAndEveryFileReadsAsRtf)
{
    QTemporaryDir data;
    store::buildDataDirectory(QStringLiteral(TORVAL_DATA_SOURCE_DIR), data.path());
    store::Tables t(data.path());
    t.openAll();
    QStringList names;
    for (t.Artikeltable.first(); t.Artikeltable.hasRecord() && !t.Artikeltable.eof(); t.Artikeltable.next())
        names << t.Artikeltable.asString(QStringLiteral("Artikel"));
    EXPECT_GE(names.size(), 15);
    for (const QString &name : names) {
        const QByteArray bytes = readAll(QDir(data.path()).filePath(name + QStringLiteral(".rtf")));
        ASSERT_FALSE(bytes.isEmpty()) << s(name);
        ASSERT_TRUE(richtext::isRtf(bytes)) << s(name);
        const richtext::Document doc = richtext::readRtf(bytes);
        ASSERT_FALSE(doc.paragraphs.isEmpty()) << s(name);
        // The article opens with its own name as a bold title, and the file
        // reads back as the document of its source: every heading, bold
        // span and list item arrives.
        EXPECT_EQ(doc.paragraphs.first().text(), name);
        EXPECT_TRUE(doc.paragraphs.first().runs.at(0).format.bold) << s(name);
        const QString source = QString::fromUtf8(
            readAll(QStringLiteral(TORVAL_DATA_SOURCE_DIR "/artikel/") + name + QStringLiteral(".md")));
        EXPECT_TRUE(doc == richtext::documentFromMarkup(source)) << s(name);
    }
}

TEST(ShippedArticles, EveryArticleEndsWithItsSourcesAndTheRemarkOnMedicalAdvice)
{
    QTemporaryDir data;
    store::buildDataDirectory(QStringLiteral(TORVAL_DATA_SOURCE_DIR), data.path());
    const QStringList files = QDir(data.path()).entryList({QStringLiteral("*.rtf")}, QDir::Files);
    ASSERT_GE(files.size(), 15);
    const QRegularExpression link(QStringLiteral("https?:|www\\.|\\.(de|org|com|eu|int)\\b"));
    for (const QString &file : files) {
        // The article as the page shows it, its last paragraphs.
        const richtext::Document doc = richtext::readRtf(readAll(QDir(data.path()).filePath(file)));
        QList<richtext::Paragraph> paragraphs;
        for (const richtext::Paragraph &p : doc.paragraphs)
            if (!p.text().trimmed().isEmpty())
                paragraphs << p;
        ASSERT_GE(paragraphs.size(), 4) << s(file);
        const richtext::Paragraph &heading = paragraphs.at(paragraphs.size() - 3);
        const QString sources = paragraphs.at(paragraphs.size() - 2).text();
        const QString remark = paragraphs.last().text();
        // The heading of the closing section.
        EXPECT_EQ(heading.text(), QStringLiteral("Quellen und Hinweis")) << s(file);
        EXPECT_TRUE(!heading.runs.isEmpty() && heading.runs.first().format.bold) << s(file);
        // The note on the sources: published recommendations of institutions,
        // named without links.
        EXPECT_TRUE(sources.startsWith(QStringLiteral("Die ")) && sources.contains(QStringLiteral("eröffentlich")))
            << s(file) << ": " << s(sources);
        EXPECT_FALSE(link.match(sources).hasMatch()) << s(file) << ": " << s(sources);
        // Then, last of all, the remark that it replaces no medical advice.
        EXPECT_TRUE(remark.contains(QStringLiteral("ersetz"))) << s(file) << ": " << s(remark);
        EXPECT_TRUE(remark.contains(QStringLiteral("ärztlich")) || remark.contains(QStringLiteral("Arzt")))
            << s(file) << ": " << s(remark);
    }
}

TEST(ShippedArticles, SourcesAreArticlesOfReadingLengthWithTheirNote)
{
    const QDir dir(QStringLiteral(TORVAL_DATA_SOURCE_DIR "/artikel"));
    const QStringList files = dir.entryList({QStringLiteral("*.md")}, QDir::Files);
    EXPECT_GE(files.size(), 15);
    for (const QString &f : files) {
        const QString text = QString::fromUtf8(readAll(dir.filePath(f)));
        const qsizetype words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
        EXPECT_GE(words, 500) << s(f);
        EXPECT_LE(words, 1200) << s(f);
        EXPECT_TRUE(text.contains(QStringLiteral("ersetzen")) || text.contains(QStringLiteral("ersetzt")))
            << s(f) << ": the remark that it replaces no medical advice";
    }
}

// The pages named in the help project, and the links between the pages.
QStringList projectFiles()
{
    const QString qhp = QString::fromUtf8(readAll(QStringLiteral(TORVAL_HELP_SOURCE_DIR "/ERNAEHRUNG.qhp")));
    QStringList out;
    const QRegularExpression file(QStringLiteral("<file>([^<]+)</file>"));
    for (auto it = file.globalMatch(qhp); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// The help engine loads its database driver as a plugin, which needs an
// application object.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "shipped_data_test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

TEST(ShippedHelp, EveryTopicIsAPageOfTheHelpFile)
{
    ensureApplication();
    QTemporaryDir dir;
    QHelpEngineCore engine(dir.filePath(QStringLiteral("probe.qhc")));
    engine.setReadOnly(false);
    ASSERT_TRUE(engine.setupData());
    ASSERT_TRUE(engine.registerDocumentation(QStringLiteral(TORVAL_HELP_FILE))) << s(engine.error());
    EXPECT_EQ(QHelpEngineCore::namespaceName(QStringLiteral(TORVAL_HELP_FILE)), helpNamespace());
    for (const HelpTopic &t : helpTopics()) {
        const QByteArray page = engine.fileData(QUrl(helpPageUrl(t)));
        ASSERT_FALSE(page.isEmpty()) << s(QString::fromUtf16(t.file));
        // Its title is the one the contents show.
        EXPECT_TRUE(QString::fromUtf8(page).contains(QStringLiteral("<title>") + QString::fromUtf16(t.title)))
            << s(QString::fromUtf16(t.file));
    }
}

TEST(ShippedHelp, EveryLinkOfAPageLeadsToAPageOfTheHelp)
{
    const QStringList files = projectFiles();
    ASSERT_FALSE(files.isEmpty());
    const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)[^\"]*\""));
    const QSet<QString> known(files.begin(), files.end());
    const QDir dir(QStringLiteral(TORVAL_HELP_SOURCE_DIR));
    // Every page of the help source is in the project, so the help file has it.
    for (const QString &page : dir.entryList({QStringLiteral("*.html")}, QDir::Files))
        EXPECT_TRUE(known.contains(page)) << s(page);
    for (const QString &page : files) {
        if (!page.endsWith(QStringLiteral(".html")))
            continue;
        const QString html = QString::fromUtf8(readAll(dir.filePath(page)));
        ASSERT_FALSE(html.isEmpty()) << s(page);
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(known.contains(target)) << s(page) << " links to " << s(target);
        }
    }
}

} // namespace
