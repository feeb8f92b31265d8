/*
 * Shows a page that lists article names read from a table and displays the chosen article's
 * rich-text file from the data folder. fill() loads the names into the sorted chooser. When there
 * are names, it selects the first one and calls ArtikelComboChange directly to show it. Later
 * picks by the user reach the same method through the chooser's picked signal, wrapped in
 * gui::guarded. ArtikelComboChange turns the chosen name into a path with articlePath and reports
 * a missing file in a message. It throws Error when the file exists but cannot be opened or read,
 * and otherwise loads the bytes into the read-only editor.
 */
#include "ArticlePage.h"
#include "core/error.h"
#include "gui/dialogs.h"
#include "gui/help.h"
#include "gui/sortedcombobox.h"
#include "gui/widgets.h"
#include "richtext/textdocument.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace torval::help {

// The table is held by reference, so it must outlive the page; fill() advances its record
// position.
ArticlePage::ArticlePage(store::Table &articles, const QString &dataDir, QWidget *parent)
    : QWidget(parent), m_articles(articles), m_dataDir(dataDir)
{
    auto *heading = new QLabel(QStringLiteral("Navigation"), this);
    heading->setObjectName(QStringLiteral("NavigationLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);

    ArtikelCombo = new gui::SortedComboBox(this);
    ArtikelCombo->setObjectName(QStringLiteral("ArtikelCombo"));
    ArtikelCombo->setToolTip(QStringLiteral("Artikel aus der Datenbank auswählen"));
    ArtikelCombo->setMinimumContentsLength(36);
    auto *comboLabel = gui::buddyLabel(QStringLiteral("&Artikel:"), ArtikelCombo, this);

    auto *note = new QLabel(
        QStringLiteral("Durch eine Internet-Aktualisierung können Sie die Artikeldatenbank erweitern."), this);
    note->setObjectName(QStringLiteral("ArtikelNote"));
    note->setWordWrap(true);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setAccessibleName(QStringLiteral("Artikeltext"));
    // The article text is drawn in the palette's tooltip colours, giving a yellow note look that
    // matches the first-help window.
    QPalette yellow = RichEdit1->palette();
    yellow.setColor(QPalette::Base, yellow.color(QPalette::ToolTipBase));
    yellow.setColor(QPalette::Text, yellow.color(QPalette::ToolTipText));
    RichEdit1->setPalette(yellow);
    RichEdit1->document()->setDocumentMargin(12);

    BtnHelp7 = gui::helpButton(QStringLiteral("BtnHelp7"), 12, this);

    auto *chooser = new QHBoxLayout;
    chooser->addWidget(comboLabel);
    chooser->addWidget(ArtikelCombo);
    chooser->addStretch();
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BtnHelp7);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(chooser);
    layout->addWidget(note);
    // Stretch factor 1 gives the editor all spare height; the other rows keep their natural size.
    layout->addWidget(RichEdit1, 1);
    layout->addLayout(bottom);

    connect(ArtikelCombo, &gui::SortedComboBox::picked, this,
            [this] { gui::guarded([this] { ArtikelComboChange(); }); });
}

QString ArticlePage::articlePath(const QString &name) const
{
    // The name is used as it stands, with ".rtf" appended. For example, data folder "/data" and
    // name "Vitamin C" give "/data/Vitamin C.rtf".
    return QDir(m_dataDir).filePath(name + QStringLiteral(".rtf"));
}

void ArticlePage::fill()
{
    // Clearing first keeps a second call from listing the names twice.
    ArtikelCombo->clear();
    QStringList names;
    // A closed table yields an empty list. Reading starts at the current record and never rewinds,
    // so records before it are not listed.
    if (m_articles.isOpen())
        while (m_articles.hasRecord() && !m_articles.eof()) {
            names << m_articles.asString(QStringLiteral("Artikel"));
            m_articles.next();
        }
    ArtikelCombo->setSortedItems(names);
    // With no names, the chooser is disabled and the editor keeps whatever it showed before.
    ArtikelCombo->setEnabled(!names.isEmpty());
    if (names.isEmpty())
        return;
    ArtikelCombo->selectSilently(0);
    // Called directly so the first article appears as soon as the list is filled.
    ArtikelComboChange();
}

void ArticlePage::ArtikelComboChange()
{
    // The index is negative when nothing is selected, for example after clear() on an empty list.
    if (ArtikelCombo->currentIndex() < 0)
        return;
    const QString path = articlePath(ArtikelCombo->currentText());
    // Something of that name that cannot be read as a file (a folder, a
    // file without permission) is an error of its own, not a missing file.
    if (!QFileInfo::exists(path)) {
        gui::dialogs().showMessage(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(path)
                                   + QStringLiteral(" konnte nicht gefunden werden."));
        return;
    }
    // The file exists but may still refuse to open (a folder, or no permission); that case throws
    // instead of showing the missing-file message.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(path)
                    + QStringLiteral(" kann nicht gelesen werden: ") + f.errorString());
    const QByteArray bytes = f.readAll();
    // A read error after opening also throws, so partly read bytes are never shown as the article.
    if (f.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Die Datei ") + QDir::toNativeSeparators(path)
                    + QStringLiteral(" kann nicht gelesen werden: ") + f.errorString());
    richtext::loadRtf(bytes, *RichEdit1->document());
    // Moves to the start so the newly loaded article is shown from its top.
    RichEdit1->moveCursor(QTextCursor::Start);
}

} // namespace torval::help
