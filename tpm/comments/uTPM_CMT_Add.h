#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class TXiButton;

// A note added to the TPM comments: kind `mode` for machine idm, linked to
// the filled card idpp (0 none) written on card `card`, dated today. OK
// writes it and closes with tag 10; a note longer than NoteLimit characters
// is refused by name; a write the database refuses is told and
// the window stays open with what was typed.
class TTPM_CMT_Add : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idm MEMBER idm)
    Q_PROPERTY(int idpp MEMBER idpp)
    Q_PROPERTY(QString card MEMBER card)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    static constexpr int NoteLimit = 4900;

    explicit TTPM_CMT_Add(QWidget* parent = nullptr);

    int mode = 0;
    int idm = 0;
    int idpp = 0;
    QString card;
    int Tag = 0;
    bool first = true;

    QPlainTextEdit* AdvMemo1;
    QCheckBox* CheckBox_k;
    QCheckBox* CheckBox_ck;
    TXiButton* XiButton_quick;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void quickComment();
    void okClick();
};
