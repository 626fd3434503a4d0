#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "registers/HeaderRowEditor.h"

#include <QDialog>
#include <QString>

class Panel;

// The hazard dictionary (table oryzyka_slownik): ready descriptions of a
// hazard's kind, source and effects. Kept from the risk register; as a
// picker (select_mode) its OK hands the current entry's texts back in s1, s2
// and s3 with tag 10.
class TSAFETY_FEMA_Slownik : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool select_mode MEMBER select_mode)
public:
    explicit TSAFETY_FEMA_Slownik(QWidget* parent = nullptr);
    ~TSAFETY_FEMA_Slownik() override;

    int Tag = 0;
    bool select_mode = false; // OK and Cancel shown
    bool first = true;
    QString s1, s2, s3; // the chosen kind, source and effects

    TKVXC_DataObject TDO;
    TKVXC_DataViewSimple DVS;
    Panel* Panel_buttons;
    Panel* Panel_select;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_close;

    // Reloads the list and stands on entry id when it is listed.
    void GetData(int id);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void entryAction(int mode);
    void deleteEntry();
    void okClick();
};

// One entry of the hazard dictionary; none of its texts is required.
class TSAFETY_FEMA_Slownik_edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TSAFETY_FEMA_Slownik_edit(QWidget* parent = nullptr);

    TMultiEdit* ME_typ;
    TMultiEdit* ME_zrodlo;
    TMultiEdit* ME_skutki;

protected:
    void prepare() override;
    bool load() override;
};
