#pragma once

#include <QDialog>
#include <memory>

class Panel;
class QPlainTextEdit;
class QTabWidget;
class TKVXC_DBInsertEdit;
class TMultiEdit;
class TXiButton;

// One condition-monitoring examination: what was examined (required), its
// result, the file reference number, the date, the object, index and group it
// concerns, a file of the resources, the own rating 0 to 6 and a description.
// OK saves, keeps the saved id in idd_out and closes with tag 10; Cancel
// closes with tag 0 and idd_out 0.
class TEV_PDM_Edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
public:
    explicit TEV_PDM_Edit(QWidget* parent = nullptr);
    ~TEV_PDM_Edit() override;

    int Tag = 0;
    int mode = 0; // 0 new, 1 edit, 2 clone
    int idd = 0;
    int idd_out = 0;
    bool first = true;
    std::unique_ptr<TKVXC_DBInsertEdit> DIE;

    Panel* Panel_header;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_wynik;
    TMultiEdit* MultiEdit_sa;
    TMultiEdit* MultiEdit_date;
    TMultiEdit* MultiEdit_maszyna;
    TMultiEdit* MultiEdit_i;
    TMultiEdit* MultiEdit_grupa;
    TMultiEdit* MultiEdit_file;
    TMultiEdit* MultiEdit_ow;
    // "X" beside the object, the index and the file: no link.
    TXiButton* XiButton_xm;
    TXiButton* XiButton_xi;
    TXiButton* XiButton_xf;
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
