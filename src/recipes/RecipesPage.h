#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace torval::gui {
class SortedComboBox;
}
namespace torval::store {
class Tables;
}

namespace torval::recipes {

// What the page asks of the main window. Every part may be left empty; the
// page then leaves it out.
struct RecipesHost
{
    std::function<void(const QString &path)> openInReportEditor;
    // The day's intake list, and putting lines into it (with the switch to
    // the page "Tagesanalysen" and the computation).
    std::function<QStringList()> intakeLines;
    std::function<void(const QStringList &lines)> useInAnalysis;
    QString programDir; // where "Rezept.rtf" goes
};

// The page "Rezeptebibliothek": the recipes by category, the search over
// their names, the current recipe's name and text, and what can be done
// with it.
class RecipesPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipesPage)

public:
    explicit RecipesPage(store::Tables &tables, QWidget *parent = nullptr);

    void setHost(RecipesHost host) { m_host = std::move(host); }

    // Handlers.
    void RezepteSheetShow();
    void KategorieCombo3Change();
    void RezeptComboChange();
    void Button1Click();
    void CopyBtnClick();
    void BearbeitenBtnClick();
    void DeleteRezeptBtnClick();
    void TextEditorBtnClick();
    void BtnRezeptDruckClick();
    void SpeedButton4Click();
    void UebernehmenBtnClick();
    // "Als Rezept speichern ..." of the page "Tagesanalysen", with the day's
    // intake list.
    void RezeptSaveBtnClick(const QStringList &intakeLines);

    // Stores a change of the recipe text typed after "Bearbeiten" into the
    // recipe it was typed for; nothing when there is none.
    void storePendingText();

    gui::SortedComboBox *KategorieCombo3;
    gui::SortedComboBox *RezeptCombo;
    QLineEdit *SearchEdit3;
    QPushButton *Button1;
    QLabel *DBText1;
    QPlainTextEdit *DBMemo1;
    QPushButton *CopyBtn;
    QPushButton *BearbeitenBtn;
    QPushButton *DeleteRezeptBtn;
    QPushButton *TextEditorBtn;
    QPushButton *BtnRezeptDruck;
    QPushButton *SpeedButton4;
    QPushButton *UebernehmenBtn;
    QPushButton *BtnHelp6;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    // DBText1 and DBMemo1 follow the current record of the recipe table.
    void showCurrentRecord();
    void saveRecipe(const QStringList &intakeLines, bool withLines);
    QString programDir() const;

    store::Tables &m_tables;
    RecipesHost m_host;
    qint64 m_shownRecord = 0; // the recipe DBMemo1 shows
    bool m_textPending = false;
    bool m_showing = false;
};

} // namespace torval::recipes
