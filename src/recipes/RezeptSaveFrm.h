#pragma once

#include "store/recipes.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace torval::store {
class Tables;
}

namespace torval::recipes {

// "Als Rezept speichern": completes the header of a new recipe and stores
// it with its food lines.
class TRezeptSaveForm final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TRezeptSaveForm)

public:
    // The fields show the header; the category list offers categories.
    TRezeptSaveForm(store::Tables &tables, const store::RecipeHeader &header, const QStringList &categories,
                    const QList<store::RecipeLine> &lines, QWidget *parent = nullptr);

    // "&Speichern": stores header and lines in one go and closes; when that
    // fails, or the name was changed to one already taken, says so and stays
    // open with everything typed.
    void SaveBtnClick();

    QLineEdit *BezeichngEdit;
    QComboBox *DBComboBox1;
    QLineEdit *DatumEdit;
    QLineEdit *AutorEdit;
    QLineEdit *InfoEdit;
    QPlainTextEdit *DBMemo1;
    QPushButton *SaveBtn;
    QPushButton *CancelBtn;

private:
    store::Tables &m_tables;
    QList<store::RecipeLine> m_lines;
    QString m_askedName;
};

// The message when a recipe could not be stored.
QString recipeSaveFailedText();
// The warning for a name that a recipe already has.
QString recipeNameTakenText();

} // namespace torval::recipes
