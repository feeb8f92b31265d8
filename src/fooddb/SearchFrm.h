#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace torval::fooddb {

// The results dialog "Suchergebnisse": the names found, in result order.
class TSearchForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSearchForm)

public:
    explicit TSearchForm(const QStringList &names, QWidget *parent = nullptr);
    QString selectedName() const;

    QListWidget *ListBox;
    QPushButton *Button1;
    QPushButton *Button2;
};

// Which of the hits of a search the user means: the only one, or the first
// of the name chosen in "Suchergebnisse"; -1 when there is no hit or the
// dialog is cancelled. listName is what a screen reader calls the list.
int chooseSearchHit(const QStringList &names, QWidget *parent, const QString &listName = QString());

} // namespace torval::fooddb
