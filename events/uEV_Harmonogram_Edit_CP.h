#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class TKVXC_DBInsertEdit;
class TMultiEdit;
class TXiButton;

// One task item of a planned order's task list idd_ev: its name, remarks and
// category. Whatever the item was, saving makes it planned again. OK keeps
// the saved id in idd_out and closes with tag 10; Cancel closes with tag 0
// and idd_out 0.
class TEV_Harmonogram_Edit_CP : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
    Q_PROPERTY(int idd_ev MEMBER idd_ev)
public:
    explicit TEV_Harmonogram_Edit_CP(QWidget* parent = nullptr);
    ~TEV_Harmonogram_Edit_CP() override;

    int Tag = 0;
    int mode = 0; // 0 add, 1 edit
    int idd = 0;
    int idd_out = 0;
    int idd_ev = 0; // the task list a new item joins
    bool first = true;
    std::unique_ptr<TKVXC_DBInsertEdit> DIE;

    QLabel* Label_operacja;
    TMultiEdit* MultiEdit1; // name
    TMultiEdit* MultiEdit2; // remarks
    TMultiEdit* MultiEdit3; // category: its text, the dictionary id in the tag
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool load();
    void okClick();
    void cancelClick();
};
