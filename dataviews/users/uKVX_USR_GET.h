#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"

#include <QDialog>

class QLineEdit;
class TXiButton;

// Chooses one working user, by part of the surname or first name.
class TKVX_USR_GET : public QDialog {
    Q_OBJECT
public:
    explicit TKVX_USR_GET(const QString& caption, QWidget* parent = nullptr);
    ~TKVX_USR_GET() override;

    TKVXC_DataObject UDO;
    TKVXC_DataViewSimple UDV;
    bool first = false;
    int Tag = 0;
    int ret_id = 0;
    QString ret_name;
    QString ret_full_name;
    int k_up = 0; // only users with this right on (or the administrator profile)
    int find_id = 0;

    QLineEdit* search;
    TXiButton* b_clear;
    TXiButton* b_ok;
    TXiButton* b_cancel;

    void ds1_getData();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void choose();
};
