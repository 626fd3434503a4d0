#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class TMultiEdit;
class TXiButton;

// The quick Kaizen proposal of the TPM panel: a subject, group, areas,
// problem and proposal, for machine m_id or for the plant in general. OK adds
// it with status "Zgłoszony", filed now by the current user, and closes with
// tag 10; a save the database refuses is told and the window stays open.
class TTPM_KAIZEN_ADD : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int m_id MEMBER m_id)
    Q_PROPERTY(QString mname MEMBER mname)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    explicit TTPM_KAIZEN_ADD(QWidget* parent = nullptr);
    ~TTPM_KAIZEN_ADD() override;

    int m_id = 0;
    QString mname;
    int Tag = 0;
    bool first = true;

    TMultiEdit* ME_temat;
    TMultiEdit* ME_grupa;                   // the group's text; its id in the tag
    std::array<QCheckBox*, 5> CheckBox_k{}; // k1 .. k5
    QPlainTextEdit* AdvMemo_problem;
    QPlainTextEdit* AdvMemo_propozycja;
    QRadioButton* Radio_machine; // "Wniosek dla" the machine
    QRadioButton* Radio_general; // "Wniosek ogólny"
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClick();
    // The proposal in one transaction; false after telling why it was refused.
    bool save();
};
