#pragma once

#include "util/DateTimeValue.h"

#include <QDialog>
#include <memory>

class Panel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TORVOS_EVVLog;
class TXiButton;
namespace EventEditorParts {
struct CommonControls;
}

// The editor of a formal-legal activity of the schedule: an inspection, a test
// or an insurance that the law requires of one object. It has one date and is
// either planned or finished; a finished one started and ended on its date.
// mode 0 adds, 1 edits row idd, 2 clones row idd onto another date. After a
// save idd_out is the row and the window closes with tag 10; a write the
// database refuses is told with its reason and the window stays open.
class TEV_EHAR_CFP : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
public:
    explicit TEV_EHAR_CFP(QWidget* parent = nullptr);
    ~TEV_EHAR_CFP() override;

    int Tag = 0;
    bool first = true;
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;
    std::unique_ptr<TORVOS_EVVLog> EVL;
    TDateTime old_date; // the source's date when cloning
    int idd = 0;
    int idd_out = 0;
    int mode = 0; // 0 new, 1 edit, 2 clone

    Panel* Panel_head;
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
    QTabWidget* PageControl1;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    StringGrid* sg1;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    EventEditorParts::CommonControls common() const;
    void activate();
    void afterObject();
    void save();
};
