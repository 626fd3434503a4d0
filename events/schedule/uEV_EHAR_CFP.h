#pragma once

#include "record/EventEditorWindow.h"
#include "util/DateTimeValue.h"

class QLabel;
class TMultiEdit;
class TXiButton;

// The editor of a formal-legal activity of the schedule: an inspection, a test
// or an insurance that the law requires of one object. It has one date and is
// either planned or finished; a finished one started and ended on its date.
// mode 0 adds, 1 edits row idd, 2 clones row idd onto another date. After a
// save idd_out is the row and the window closes with tag 10; a write the
// database refuses is told with its reason and the window stays open.
class TEV_EHAR_CFP : public TEV_EventEditorWindow {
    Q_OBJECT
public:
    explicit TEV_EHAR_CFP(QWidget* parent = nullptr);
    ~TEV_EHAR_CFP() override;

    TDateTime old_date; // the source's date when cloning

    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TXiButton* XiButton_info;
    TMultiEdit* MultiEdit_czas;
    TMultiEdit* MultiEdit_status; // yes when finished
    TMultiEdit* MultiEdit_pracownik;
    TMultiEdit* MultiEdit_FZ;
    TMultiEdit* MultiEdit_FZName;
    QLabel* Label_bf;
    TMultiEdit* MultiEdit_file;
    TXiButton* XiButton_file_clear;
    TMultiEdit* MultiEdit_koszt;

protected:
    void activate() override;
    void save() override;

private:
    EventEditorParts::CommonControls common() const;
    void afterObject();
};
