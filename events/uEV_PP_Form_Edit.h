#pragma once

#include <QDialog>
#include <memory>

class Panel;
class QPlainTextEdit;
class QTabWidget;
class TKVXC_DBInsertEdit;
class TMultiEdit;
class TXiButton;

// One stop planned by production: what it is, the object, from when to when
// and who entered it, with remarks. All five fields are required; the end can
// also be given as the stop's length. OK saves, keeps the saved id in idd_out
// and closes with tag 10; Cancel closes with tag 0 and idd_out 0.
class TEV_PP_Form_Edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
public:
    explicit TEV_PP_Form_Edit(QWidget* parent = nullptr);
    ~TEV_PP_Form_Edit() override;

    int Tag = 0;
    int mode = 0; // 0 new, 1 edit, 2 clone
    int idd = 0;
    int idd_out = 0;
    bool first = true;
    std::unique_ptr<TKVXC_DBInsertEdit> DIE;

    Panel* Panel_header;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TMultiEdit* MultiEdit_od;
    TMultiEdit* MultiEdit_do;
    TXiButton* XiButton_TA; // the end as the stop's length
    TMultiEdit* MultiEdit_pracownik;
    QTabWidget* PageControl1;
    QPlainTextEdit* AdvMemo1;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    bool load();
    void okClick();
    void cancelClick();
};
