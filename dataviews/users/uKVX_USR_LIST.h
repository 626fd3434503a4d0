#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"

#include <QDialog>

class HtmlLabel;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class TMultiFiltr;
class TXiButton;

// What the list says once an emergency word is stored.
extern const QString kEmergencyPasswordStored;
extern const QString kMasterWordStored;

// The list of users (ids below 30000) with their photo, description and
// rights; adds, edits, clones and deletes through the user editor. A
// logged-in administrator also stores the emergency password and the master
// word here.
class TKVX_USR_LIST : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_USR_LIST(const QString& wname, QWidget* parent = nullptr);
    ~TKVX_USR_LIST() override;

    TKVXC_DataObject UDO;
    TKVXC_DataView UDV;
    bool first = false;

    QCheckBox* only_working;
    TMultiFiltr* dept_filter = nullptr;
    QLabel* photo;
    QTabWidget* pages;
    QPlainTextEdit* opis;
    HtmlLabel* rights_text;
    TXiButton* b_em_pass;
    TXiButton* b_master;

    void ds1_getData(bool scroll_after, int find_id);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void action(int nr);
    void deleteUser();
    void rowChanged();
    void storeEmergencyWord(bool master);
};
