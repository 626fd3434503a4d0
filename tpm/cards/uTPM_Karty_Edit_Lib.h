#pragma once

#include "card/uTPM_CardJson.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"

#include <QDialog>

class TXiButton;

// The task library (table tpm_karty_l): reusable task rows to browse, to
// take into a card (pick mode) and to delete.
class TTPM_Karty_Edit_Lib : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool mode_view MEMBER mode_view)
public:
    // What adding a task to the library came to.
    enum class Added { Added, Duplicate, Refused };
    // Adds the task of row unless the library holds that task already
    // ("Podobne zadanie jest już w bibliotece"). A text longer than the
    // 1000 characters the library keeps is refused by name, never cut; a
    // refusal is told with its reason.
    static Added AddTask(const TTPM_Card_rec_rec& row);

    explicit TTPM_Karty_Edit_Lib(QWidget* parent = nullptr);
    ~TTPM_Karty_Edit_Lib() override;

    int Tag = 0;
    bool mode_view = false;
    // The chosen task after OK: zname, oname, i1, i2, i3, idk and kto.
    TTPM_Card_rec_rec chosen;

    TKVXC_DataObject MDO;
    TKVXC_DataViewSimple MView;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;
    TXiButton* XiButton_delete;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void okClick();
    void deleteClick();

    bool m_shown = false;
};
