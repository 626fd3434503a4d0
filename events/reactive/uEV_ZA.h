#pragma once

#include "record/EventEditorWindow.h"

class HtmlRadioGroup;
class TMultiEdit;
class TXiButton;

// What the two request windows share: a title, the object, whom the reporter
// notified, the description and the save of a new request row (kind 3). The
// windows only add; a window closed with tag 10 keeps the new row in idd_out.
// Their one page holds the description (AdvMemo1); the contacts button
// XiButton3 stands left of OK and Cancel.
class TEV_RequestEntry : public TEV_EventEditorWindow {
    Q_OBJECT
    // What a launcher that knows the object sets and reads: the fixed object
    // (its name shown as given when not empty) and the title typed.
    Q_PROPERTY(int fixed_object READ fixedObject WRITE setFixedObject)
    Q_PROPERTY(QString fixed_object_name READ fixedObjectName WRITE setFixedObjectName)
    Q_PROPERTY(QString request_title READ requestTitle)
public:
    ~TEV_RequestEntry() override;

    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TXiButton* XiButton_info;
    TMultiEdit* MultiEdit_pp;
    TXiButton* XiButton3;

    // An opener that knows the object (the shop-floor terminal, the TPM
    // panel) sets it before the showing; a fixed object cannot be changed and
    // has no "i".
    void PresetObject(int idm, bool fixed);
    // Called whenever the object changes: "i" only with an object.
    virtual void after_mch();

    int fixedObject() const;
    void setFixedObject(int idm) { PresetObject(idm, true); }
    QString fixedObjectName() const;
    void setFixedObjectName(const QString& name);
    QString requestTitle() const;

protected:
    // origin: 1 a failure request, 2 an operation request; titlePhrase names
    // the title field.
    TEV_RequestEntry(QWidget* parent, int origin, int titlePhrase);
    // The row to the bottom of the window's own controls, then OK and cancel.
    void finishLayout(int bottom);
    // The request's own values: failure code, priority, whom to call.
    virtual void fillRecord() = 0;
    void activate() override;
    void save() override;

    int fieldsBottom = 0; // below the common fields

private:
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
