#pragma once

#include "registers/RowWindow.h"

#include <QPixmap>
#include <memory>

class Panel;
class TKVXC_DBInsertEdit;
class TXiButton;

// A one-row editor window on the framework's editor engine DIE. At the first
// showing the window builds its header and loads row idd; a row that cannot
// be read closes it (the engine has said why). OK tests the required fields
// and saves; a refused save keeps the window open with what was typed. Cancel
// closes with tag 0 and idd_out 0.
class TEV_RowEditor : public TEV_RowWindow {
    Q_OBJECT
public:
    explicit TEV_RowEditor(QWidget* parent = nullptr);
    ~TEV_RowEditor() override;

    std::unique_ptr<TKVXC_DBInsertEdit> DIE;

protected:
    // The header, before the row is loaded.
    virtual void prepare() = 0;
    // Modes 1 and 2 load row idd into the controls, mode 0 sets what a new
    // row starts with; false when the row could not be read.
    virtual bool load() = 0;
    // What the row gets besides the fields, just before it is saved.
    virtual void beforeSave() {}
    // The header on p by the mode: the window's caption, the mode's word
    // before header, the description and the picture.
    void showHeader(Panel* p, const QString& caption, const QString& header, const QString& description,
                    const QPixmap& picture = {});
    void bindButtons(TXiButton* ok, TXiButton* cancel);

    void showEvent(QShowEvent* event) override;

private:
    void okClick();
    void cancelClick();
};
