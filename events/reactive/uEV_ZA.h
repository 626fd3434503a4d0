#pragma once

#include <QDialog>
#include <memory>

class HtmlRadioGroup;
class Panel;
class QPlainTextEdit;
class QTabWidget;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TXiButton;

// What the two request windows share: a title, the object, whom the reporter
// notified, the description and the save of a new request row (kind 3). The
// windows only add; a window closed with tag 10 keeps the new row in idd_out.
class TEV_RequestEntry : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
public:
    ~TEV_RequestEntry() override;

    int Tag = 0;
    bool first = true;
    int idd = 0;
    int idd_out = 0;
    int mode = 0;
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;

    Panel* Panel_head;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TXiButton* XiButton_info;
    TMultiEdit* MultiEdit_pp;
    QTabWidget* PageControl1;
    QPlainTextEdit* AdvMemo1;
    TXiButton* XiButton3;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

    // An opener that knows the object (the shop-floor terminal, the TPM
    // panel) sets it before the showing; a fixed object cannot be changed and
    // has no "i".
    void PresetObject(int idm, bool fixed);
    // Called whenever the object changes: "i" only with an object.
    virtual void after_mch();

protected:
    // origin: 1 a failure request, 2 an operation request; titlePhrase names
    // the title field.
    TEV_RequestEntry(QWidget* parent, int origin, int titlePhrase);
    // The row to the bottom of the window's own controls, then OK and cancel.
    void finishLayout(int bottom);
    // The request's own values: failure code, priority, whom to call.
    virtual void fillRecord() = 0;
    void showEvent(QShowEvent* event) override;

    int fieldsBottom = 0; // below the common fields

private:
    void save();

    int m_origin;
    int m_titlePhrase;
};

// The failure request: with the failure code of the object's type, the
// object's check list, the priority and whom to call.
class TEV_ZA : public TEV_RequestEntry {
    Q_OBJECT
public:
    explicit TEV_ZA(QWidget* parent = nullptr);

    TMultiEdit* MultiEdit_KA;
    QPlainTextEdit* AdvMemo_lk;
    HtmlRadioGroup* rg1;
    HtmlRadioGroup* rg2;

    void after_mch() override;

protected:
    void fillRecord() override;
};
