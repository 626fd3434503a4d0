#pragma once

#include "registers/RowWindow.h"

#include <array>
#include <memory>

class QLabel;
class TKVXC_DBInsertEdit;
class TMultiEdit;
class TXiButton;

// A one-row editor of the type register on the generic editor: a header line
// by mode, the bound fields, OK and Cancel. OK saves, keeps the saved id in
// idd_out and closes with tag 10; Cancel closes with tag 0 and idd_out 0.
class TASSET_RowEditor : public TEV_RowWindow {
    Q_OBJECT
public:
    ~TASSET_RowEditor() override;

    std::unique_ptr<TKVXC_DBInsertEdit> DIE;
    QLabel* Label_operacja;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    TASSET_RowEditor(QWidget* parent, const QString& table);
    // A field editor in row `row` of the form, its caption left of it.
    TMultiEdit* field(int row);
    // Places OK and Cancel under `rows` rows and sizes the window.
    void finishLayout(int rows);
    // The header line, on the first showing.
    virtual void prepare() = 0;
    // Loads the row of modes 1 and 2 into the controls; false when it could
    // not be read (the editor has said why and closes).
    virtual bool load();
    // Called by OK after the required-field test; the values to write that
    // no control holds go in here.
    virtual void beforeSave() {}
    // OK: the tests of the window; false keeps it open with what was typed.
    virtual bool valid();
    // OK: stores the row; the saved id, 0 when the database refused it.
    virtual int save();

    void showEvent(QShowEvent* event) override;

private:
    void okClick();
    void cancelClick();
};

// The type editor: name, the names of the eight features and the counter kind.
class TASSET_TYP_Edit : public TASSET_RowEditor {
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
class TASSET_TYP_KA_Edit : public TASSET_RowEditor {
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
