#pragma once

#include "registers/HeaderRowEditor.h"

// The editor of one risk assessment: its reference number (required), the
// machine, the date (now for a new one), the persons it is made for, the
// printed and the further remarks, and the users who prepared and approved it.
class TSAFETY_FEMA_Edit : public HeaderRowEditor {
    Q_OBJECT
public:
    explicit TSAFETY_FEMA_Edit(QWidget* parent = nullptr);

    // The assessment with its machine's and users' names; the caller adds
    // columns and the conditions.
    static QString SelectSql(const QString& moreColumns = QString());

    TMultiEdit* ME_numer;
    TMultiEdit* ME_maszyna; // the machine's name; its id in the tag
    TMultiEdit* ME_data;
    TMultiEdit* ME_osoby;
    TMultiEdit* ME_uwagiR;
    TMultiEdit* ME_uwagi;
    TMultiEdit* ME_po; // the users' names; their ids in the tags
    TMultiEdit* ME_pz;

protected:
    void prepare() override;
    bool load() override;
};
