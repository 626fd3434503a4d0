#pragma once

#include "look/ImageList.h"
#include "registers/HeaderRowEditor.h"
#include "registers/uORVOS_RegisterForm.h"

// The maintenance department's paper documents (table dokumenty): what each
// is, the object it belongs to, where its two copies are kept and whether it
// is present. Filtered to the missing ones and by object.
class TASSET_Dokuments : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TASSET_Dokuments(QWidget* parent = nullptr);
    ~TASSET_Dokuments() override;

    // The pictures of the present column: 0 missing, 1 present.
    ImageList Images;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void printMenu() override;

private:
    void addFilters(TKVXC_Filtry& f);
};

// The editor of one document: its name and object are required; the object
// is chosen with the asset picker. A new document starts as missing.
class TASSET_Dokuments_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TASSET_Dokuments_Edit(QWidget* parent = nullptr);

    TMultiEdit* ME_nazwa;
    TMultiEdit* ME_maszyna; // the object's name; its id in the tag
    TMultiEdit* ME_uwagi;
    TMultiEdit* ME_lokalizacja;
    TMultiEdit* ME_lokalizacja2;
    TMultiEdit* ME_jest;

protected:
    void prepare() override;
    bool load() override;
};
