#pragma once

#include "registers/RowWindow.h"
#include "util/DateTimeValue.h"

#include <memory>

class TKVXC_DSA;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TXiButton;

// Records the formal confirmation of an event's finished work, or with asPP
// its confirmation by production: date, formula and the user who confirms.
// An existing confirmation is shown and overwritten; OK on it without a
// change keeps the window open. After a save idd_out is the event and the
// window closes with tag 10; a write the database refuses is told with its
// reason and the window stays open. Its row is always event idd, mode unused.
class TEV_FPEdit : public RowWindow {
    Q_OBJECT
    Q_PROPERTY(bool asPP MEMBER asPP)
public:
    explicit TEV_FPEdit(QWidget* parent = nullptr);
    ~TEV_FPEdit() override;

    // A list's confirmation button (tag 0 formal, 1 by production) on the
    // current row of dsa, loaded in evr: the user's right, then the window.
    // The confirmed event's id, 0 when nothing was saved.
    static int ConfirmCurrent(QWidget* parent, int tag, TKVXC_DSA& dsa, TORVO_EV_AR& evr);

    TORVO_EV_AR* EVR = nullptr; // the event as the opener loaded it; not owned
    bool asPP = false;
    bool asEdit = false; // the confirmation was there already
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    TDateTime old_dt;
    QString old_fp;

    TMultiEdit* MultiEdit_data;
    TMultiEdit* MultiEdit_potw;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void okClick();
    void cancelClick();
};
