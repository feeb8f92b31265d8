#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextEdit;

namespace torval::gui {
class SortedComboBox;
}
namespace torval::store {
class Table;
}

namespace torval::help {

// The page "Artikeldatenbank": the articles named in Artikel.adt, each a
// rich-text file in the data folder, chosen by name and read.
class ArticlePage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ArticlePage)

public:
    ArticlePage(store::Table &articles, const QString &dataDir, QWidget *parent = nullptr);

    // Lists the article names from the table's current record to its end;
    // with none the chooser is disabled, otherwise the first entry is shown.
    void fill();
    // Shows the file of the chosen entry; a missing file is reported and the
    // article shown before stays.
    void ArtikelComboChange();
    // The file of an article name.
    QString articlePath(const QString &name) const;

    gui::SortedComboBox *ArtikelCombo;
    QTextEdit *RichEdit1;
    QPushButton *BtnHelp7;

private:
    store::Table &m_articles;
    QString m_dataDir;
};

} // namespace torval::help
