/*
 * Builds the editor's non-modal search dialog. It only collects the search text and emits find
 * with it each time Weitersuchen is pressed; the search itself is done by whatever is connected to
 * find. Closing hides the dialog instead of destroying it, so the text is still there the next
 * time it is shown.
 */
#include "FindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace torval::editor {

TFindDialog::TFindDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QStringLiteral("Suchen"));
    // Non-modal, so the editor can still be used while the dialog stays open between searches.
    setModal(false);

    auto *label = new QLabel(QStringLiteral("Suchen &nach:"), this);
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    label->setBuddy(FindText);
    // The search always heeds the letter case; the box says so.
    MatchCase = new QCheckBox(QStringLiteral("Groß-/Kleinschreibung beachten"), this);
    MatchCase->setObjectName(QStringLiteral("MatchCase"));
    MatchCase->setChecked(true);
    MatchCase->setEnabled(false);

    FindNextButton = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    FindNextButton->setObjectName(QStringLiteral("FindNextButton"));
    // As the default button it is pressed by Enter in the text field, so Enter searches again.
    FindNextButton->setDefault(true);
    CloseButton = new QPushButton(QStringLiteral("Abbrechen"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(FindText, 0, 1);
    grid->addWidget(FindNextButton, 0, 2);
    grid->addWidget(MatchCase, 1, 0, 1, 2);
    grid->addWidget(CloseButton, 1, 2);
    grid->setColumnStretch(1, 1);
    setMinimumWidth(380);

    connect(FindNextButton, &QPushButton::clicked, this, [this] {
        // An empty search text emits nothing.
        if (!FindText->text().isEmpty())
            Q_EMIT find(FindText->text());
    });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::hide);
}

} // namespace torval::editor
