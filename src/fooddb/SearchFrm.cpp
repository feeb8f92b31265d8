/*
 * Builds the "Suchergebnisse" list dialog and picks one of several search hits with it. The
 * constructor fills the list, selects the first row and wires both buttons and a double-click.
 * chooseSearchHit shows the dialog modally only when there is a real choice, then maps the chosen
 * text back to an index into names.
 */
#include "SearchFrm.h"
#include "gui/widgets.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace torval::fooddb {

TSearchForm::TSearchForm(const QStringList &names, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(QStringLiteral("Suchergebnisse"));
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->addItems(names);
    ListBox->setAccessibleName(QStringLiteral("Gefundene Nahrungsmittel"));
    // Preselecting row 0 means Enter on the default button returns a name even when the user never
    // touches the list.
    if (!names.isEmpty())
        ListBox->setCurrentRow(0);
    Button1 = gui::namedButton(QStringLiteral("Button1"), QStringLiteral("Auswählen"), QString(), this);
    Button1->setDefault(true);
    Button2 = gui::namedButton(QStringLiteral("Button2"), QStringLiteral("Abbrechen"), QString(), this);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click goes through Button1's click, so it accepts exactly like pressing
    // "Auswählen".
    connect(ListBox, &QListWidget::itemDoubleClicked, Button1, &QPushButton::click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListBox);
    layout->addLayout(buttons);
    gui::fixDialogSize(this, {360, 320});
}

QString TSearchForm::selectedName() const
{
    const QListWidgetItem *item = ListBox->currentItem();
    return item ? item->text() : QString();
}

int chooseSearchHit(const QStringList &names, QWidget *parent, const QString &listName)
{
    // With zero or one name no dialog appears: -1 for none, 0 for the single hit.
    if (names.size() <= 1)
        return names.isEmpty() ? -1 : 0;
    TSearchForm dlg(names, parent);
    if (!listName.isEmpty())
        dlg.ListBox->setAccessibleName(listName);
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    // indexOf gives the first equal name, so with duplicate names the earliest hit wins; no
    // current item yields an empty name, which maps to -1 unless names holds an empty string.
    return int(names.indexOf(dlg.selectedName()));
}

} // namespace torval::fooddb
