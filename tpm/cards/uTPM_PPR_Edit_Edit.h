#pragma once

#include <QDialog>

class QPlainTextEdit;
class TXiButton;

// One row of a diagnostic card: the problem, its cause and its solution.
class TTPM_PPR_Edit_Edit : public QDialog {
    Q_OBJECT
public:
    explicit TTPM_PPR_Edit_Edit(QWidget* parent = nullptr);

    int Tag = 0;
    QString f1, f2, f3;
    QPlainTextEdit* Memo1;
    QPlainTextEdit* Memo2;
    QPlainTextEdit* Memo3;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};
