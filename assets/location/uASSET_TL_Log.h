#pragma once

#include "registers/uORVOS_RegisterForm.h"

// The log of temporary-location changes (table maszyna_tllog): when, which
// location, which object, removed, changed or placed, the remark and who did
// it. Filtered by period, location and object; a list to read, nothing to edit.
class TAsset_tl_log : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    enum FilterItem { ItemPeriod = 1, ItemLocation = 2, ItemObject = 3 };

    explicit TAsset_tl_log(QWidget* parent = nullptr);
    ~TAsset_tl_log() override;

    // The status text of a log mode: "Usunięcie", "Zamiana", "Dodanie".
    static QString ModeText(int mode);

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void ds1_record_update() override;
};
