#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace torval::editor {

// The editor's find dialog: not modal, searches downwards with exact case.
class TFindDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit TFindDialog(QWidget *parent = nullptr);

    QLineEdit *FindText;
    QCheckBox *MatchCase;
    QPushButton *FindNextButton;
    QPushButton *CloseButton;

Q_SIGNALS:
    void find(const QString &text);
};

} // namespace torval::editor
