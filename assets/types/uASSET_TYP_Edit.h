#pragma once

#include "registers/FieldRowsEditor.h"

#include <array>
#include <memory>

class QLabel;
class TKVXC_DBInsertEdit;
class TMultiEdit;
class TXiButton;

// The type editor: name, the names of the eight features and the counter kind.
class TASSET_TYP_Edit : public FieldRowsEditor {
    Q_OBJECT
public:
    explicit TASSET_TYP_Edit(QWidget* parent = nullptr);

    TMultiEdit* ME_nazwa;
    std::array<TMultiEdit*, 8> ME_cechy{};
    TMultiEdit* ME_cmode;

protected:
    void prepare() override;
};

// The failure-code editor of type id_TA: code, description and remarks.
class TASSET_TYP_KA_Edit : public FieldRowsEditor {
    Q_OBJECT
    Q_PROPERTY(int id_TA MEMBER id_TA)
public:
    explicit TASSET_TYP_KA_Edit(QWidget* parent = nullptr);

    int id_TA = 0;
    TMultiEdit* ME_kod;
    TMultiEdit* ME_opis;
    TMultiEdit* ME_uwagi;

protected:
    void prepare() override;
    bool load() override;
    void beforeSave() override;
};
