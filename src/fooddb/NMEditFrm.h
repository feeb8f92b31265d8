#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

class QLineEdit;
class QPushButton;

namespace torval::store {
class Tables;
}

namespace torval::fooddb {

// "Nahrungsmittel bearbeiten": the current record of the food table, field
// by field, with a navigator to walk through the foods, add and delete
// them. Moving to another record stores a pending change first.
class TNMEditForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNMEditForm)

public:
    explicit TNMEditForm(store::Tables &tables, QWidget *parent = nullptr);

    // The navigator.
    void FirstBtnClick();
    void PriorBtnClick();
    void NextBtnClick();
    void LastBtnClick();
    void InsertBtnClick();
    void DeleteBtnClick();
    void PostBtnClick();
    void CancelBtnClick();

    // The field of a column (Kategorie, Nahrungsmittel or a nutrient).
    QLineEdit *field(const QString &column) const { return m_fields.value(column); }
    // The columns shown, in the order of the fields.
    const QStringList &columns() const { return m_columns; }

    QPushButton *FirstBtn;
    QPushButton *PriorBtn;
    QPushButton *NextBtn;
    QPushButton *LastBtn;
    QPushButton *InsertBtn;
    QPushButton *DeleteBtn;
    QPushButton *PostBtn;
    QPushButton *CancelBtn;
    QPushButton *CloseBtn;

    // Closing stores a pending change; one that cannot be stored is shown
    // and dropped.
    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    // The fields show the current record.
    void showRecord();
    // Writes the changed fields into the record and stores it; false (with
    // the message shown and the field focused) when a value is refused.
    bool storePending();
    // Checks one nutrient field; shows the message when it is no number.
    bool checkField(const QString &column);
    bool pending() const { return !m_changed.isEmpty(); }
    // Stores a pending change, then runs the move and shows the record.
    void moveBy(const std::function<void()> &step);

    store::Tables &m_tables;
    QStringList m_columns;
    QHash<QString, QLineEdit *> m_fields;
    QHash<QObject *, QString> m_columnOf;
    QSet<QString> m_changed;
    bool m_loading = false;
};

} // namespace torval::fooddb
