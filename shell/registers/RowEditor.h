#pragma once

#include "registers/RowWindow.h"

#include <QPixmap>
#include <memory>

class Panel;
class TKVXC_DBInsertEdit;
class TXiButton;

// A one-row editor window on the framework's editor engine DIE. At the first
// showing the window builds its header and loads row idd; a row that cannot
// be read closes it (the engine has said why). OK tests the window and saves;
// a refused save keeps the window open with what was typed. OK keeps the
// saved id in idd_out and closes with tag 10; Cancel closes with tag 0 and
// idd_out 0.
class RowEditor : public RowWindow {
    Q_OBJECT
public:
    explicit RowEditor(QWidget* parent = nullptr);
    ~RowEditor() override;

    std::unique_ptr<TKVXC_DBInsertEdit> DIE;

protected:
    // The header, before the row is loaded.
    virtual void prepare() = 0;
    // Modes 1 and 2 load row idd into the controls, mode 0 sets what a new
    // row starts with; false when the row could not be read.
    virtual bool load() = 0;
    // OK: the tests of the window (the required fields, and every field
    // holding what it shows); false keeps it open with what was typed.
    virtual bool valid();
    // What the row gets besides the fields, just before it is saved.
    virtual void beforeSave() {}
    // OK: stores the row; the saved id (negative: saved by the caller), 0
    // when the database refused it.
    virtual int save();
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
