/*
 * Builds the "Erste Hilfe" dialog: a yellow, vertically scrolling panel with a heading, a note and
 * the eight sections of kSections, each numbered with a text and a link label. Clicking a link
 * passes that section's page caption to the ShowPage callback and then accepts the dialog. An
 * off-screen Cancel button rejects it. pageOfSection reads the same table, so callers and links
 * agree on the captions. resizeEvent keeps the dialog no wider than kMaxWidth.
 */
#include "HelpFrm.h"
#include "gui/handler.h"
#include "info/LinkLabel.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

namespace torval::help {

namespace {

// One tour section: its paragraph, the link's wording, and the caption of the page the link leads
// to.
struct Section
{
    const char16_t *text;
    const char16_t *link;
    // Passed to ShowPage on a click and shown in the link's tooltip.
    const char16_t *page;
};

// The texts as the tour shows them, doubled blanks included.
const Section kSections[] = {
    {u"Mit der Einzelanalyse können Sie einzelne Lebensmittel oder Gerichte  (jeweils 100 g) auf deren "
     u"Inhaltsstoffe untersuchen. Von dort gelangen Sie auch leicht zu den Nährstoffdetails.",
     u"Drücken Sie hier, um zur Einzelanalyse zu gelangen", u"Einzelanalysen"},
    {u"Mit der Bestenliste können Sie für jeden Nährstoff die 14 am höchsten konzentrierten Lebensmittel einsehen "
     u"(jeweils 100 g). Von dort gelangen Sie auch leicht zu der Einzelanalyse des jeweiligen Nahrungsmittels.",
     u"Drücken Sie hier, um zur Bestenliste zu gelangen", u"Bestenlisten"},
    {u"Mit der Übersicht \"Nährstoffdetails\" können Sie für einzelne Nähr- und Vitalstoffe Beschreibungen einsehen, "
     u"die z.B. Mangelerscheinungen und Wirkungen erläutern. Von dort gelangen Sie einfach zu den Bestenlisten.",
     u"Drücken Sie hier, um zu den Nährstoffdetails zu gelangen", u"Nährstoffdetails"},
    {u"Mit dem Energiebedarfsrechner können Sie Ihren persönlichen Tagesbedarf an Energie ausrechnen. Dazu müssen "
     u"Sie einige persönliche Informationen eintragen. Den ermittelten Wert können Sie in die Tagesanalyse "
     u"übernehmen. Es ist dort außerdem möglich, eine Reduktionsdiät errechnen.",
     u"Drücken Sie hier, um zum Energiebedarfsrechner zu gelangen", u"Energiebedarfsrechner"},
    {u"Mit der Tagesanalyse können Sie die an einem Tag verspeisten Lebensmittel oder Gerichte  in der "
     u"entsprechenden Menge eintragen und eine Soll-Ist-Analyse der Nährstoffe vornehmen. Per Knopfdruck drucken Sie "
     u"eine Textanalyse, eine Einkaufsliste oder einen Nährstofftabelle. Einmal eingetragene Analysen können "
     u"gespeichert werden.\nFür eine korrekte Analyse können Sie auch Ihren Personenkreis (Alter / Geschlecht) "
     u"spezifizieren.",
     u"Drücken Sie hier, um zur Tagesanalyse zu gelangen", u"Tagesanalysen"},
    {u"In der Rezeptebibliothek können Sie einzelne Rezepte einsehen oder ändern. Sie können auch die eingetragenen "
     u"Rezepte wie eine Tagesanalyse auf deren Inhaltsstoffe untersuchen.",
     u"Drücken Sie hier, um zur Rezeptebibliothek zu gelangen", u"Rezeptebibliothek"},
    {u"In der Artikeldatenbank finden Sie viele nützliche Artikel rund um Gesundheit und Ernährung. Regelmäßig "
     u"werden neue Artikel hinzugefügt, weshalb sich eine Programmaktualisierung empfiehlt.",
     u"Drücken Sie hier, um zu der Artikeldatenbank zu gelangen", u"Artikeldatenbank"},
    {u"Unter Infos und Links finden Sie u.a. viele Internetadressen, die in Sachen Ernährung und Gesundheit neueste "
     u"Informationen liefern.\nZudem ist hier ein Schalter für die automatische Programmaktualisierung über das "
     u"Internet zu finden.",
     u"Drücken Sie hier, um zu den Infos und Links zu gelangen", u"Infos und Links"},
};

// Plain-text format keeps the text from being taken as rich text; the caller's font is made bold.
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

QString THelpForm::pageOfSection(int section)
{
    // Only 1 to 8 are valid, matching the eight entries of kSections; any other number gives an
    // empty string. For example, section 3 returns kSections[2].page, "Nährstoffdetails".
    if (section < 1 || section > 8)
        return {};
    return QString::fromUtf16(kSections[section - 1].page);
}

// showPage may be empty; a click then only closes the dialog.
THelpForm::THelpForm(ShowPage showPage, QWidget *parent) : QDialog(parent), m_showPage(std::move(showPage))
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Erste Hilfe"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("HelpContent"));
    // Without autoFillBackground the Window colour set below would not be painted behind the
    // labels.
    content->setAutoFillBackground(true);
    QPalette yellow = content->palette();
    yellow.setColor(QPalette::Window, yellow.color(QPalette::ToolTipBase));
    yellow.setColor(QPalette::WindowText, yellow.color(QPalette::ToolTipText));
    content->setPalette(yellow);

    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(14, 12, 14, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(4);
    QLabel *heading = boldLabel(QStringLiteral("Erste Hilfe"), content);
    heading->setObjectName(QStringLiteral("HeadingLabel"));
    QFont big = heading->font();
    // The heading is drawn at 1.4 times the bold label's point size.
    big.setPointSizeF(big.pointSizeF() * 1.4);
    heading->setFont(big);
    auto *note = new QLabel(
        QStringLiteral("Dieses Fenster können Sie jederzeit mit der Taste F1 starten und mit Esc schließen."), content);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    // Heading and note span both columns, above the numbered sections.
    grid->addWidget(heading, 0, 0, 1, 2);
    grid->addWidget(note, 1, 0, 1, 2);
    // Rows 0 and 1 hold heading and note. Each section then uses three rows: a 10-pixel spacer,
    // number plus text, and the link. Section 1 fills rows 2 to 4, section 8 rows 23 to 25,
    // leaving row 26 for the closing stretch.
    int row = 2;
    // The bound 8 equals the number of entries in kSections; pageOfSection relies on the same
    // count.
    for (int i = 0; i < 8; ++i) {
        const Section &s = kSections[i];
        grid->setRowMinimumHeight(row++, 10);
        QLabel *number = boldLabel(QString::number(i + 1) + QStringLiteral(".)"), content);
        number->setObjectName(QStringLiteral("NumberLabel%1").arg(i + 1));
        auto *text = new QLabel(QString::fromUtf16(s.text), content);
        text->setObjectName(QStringLiteral("TextLabel%1").arg(i + 1));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        auto *link = new info::LinkLabel(QString::fromUtf16(s.link), content);
        link->setObjectName(QStringLiteral("Link%1").arg(i + 1));
        link->setToolTip(QStringLiteral("Zur Seite „") + QString::fromUtf16(s.page) + QStringLiteral("“"));
        grid->addWidget(number, row, 0, Qt::AlignTop);
        grid->addWidget(text, row++, 1);
        grid->addWidget(link, row++, 1, Qt::AlignLeft);
        // Links holds the labels in section order, so Links[0] is section 1.
        Links << link;
        // The caption is copied into the lambda, so each link keeps its own page after the loop
        // ends.
        const QString page = QString::fromUtf16(s.page);
        connect(link, &info::LinkLabel::clicked, this, [this, page] {
            gui::guarded([&] {
                if (m_showPage)
                    m_showPage(page);
            });
            // accept() comes after the guarded call and outside it, so the dialog closes once the
            // callback has returned.
            accept();
        });
    }
    // Column 1 takes all spare width so the texts wrap there; the last row's stretch keeps the
    // sections at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // The content follows the viewport's width and the horizontal bar is off, so long texts wrap
    // and only vertical scrolling remains.
    ScrollBox->setWidgetResizable(true);
    ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox->setWidget(content);

    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(true);

    // Esc closes the window as Cancel; the button itself stays out of sight.
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    // The button is not put in the layout, so this geometry holds and keeps it out of view.
    // autoDefault false keeps it from becoming the button that Enter presses.
    cancel->setGeometry(-200, -200, 75, 25);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ScrollBox, 1);
    layout->addWidget(status);

    // 715 is above kMaxWidth, so once this resize is handled, resizeEvent brings the width down to
    // 710.
    resize(715, 459);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void THelpForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Resizing from inside the handler raises one more resize event, which then finds width 710
    // and stops. For example, dragging to 900 pixels wide ends at 710 with the dragged height
    // kept.
    if (width() > kMaxWidth)
        resize(kMaxWidth, height());
}

} // namespace torval::help
