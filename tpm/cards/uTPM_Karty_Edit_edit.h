#pragma once

#include <QDialog>

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TMultiEdit;
class TXiButton;

// The editor of one task row of a control card: who performs it (dictionary
// 41), its task and timing kinds chosen from the toolkit's menus, whether it
// is hazardous, the task and its description (each at most 1000 characters,
// as the card stores them; a longer one is refused by name).
class TTPM_Karty_Edit_edit : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxText = 1000;

    explicit TTPM_Karty_Edit_edit(QWidget* parent = nullptr);

    int Tag = 0;
    int i1 = 0, i2 = 0, i3 = 0;
    int kid = 0;
    QString kto, zname, oname;

    TMultiEdit* MultiEdit_kto;
    QPushButton* Button_kind;
    QPushButton* Button_timing;
    QFrame* Shape_bhp;
    QCheckBox* CheckBox_bhp;
    QPlainTextEdit* Memo_zadanie;
    QPlainTextEdit* Memo_opis;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showKind();
    void showTiming();
    void showBhp();
    void okClick();

    bool m_shown = false;
};
