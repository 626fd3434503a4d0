#pragma once

#include <QDialog>
#include <memory>

class Panel;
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

// The warning editor: a warning is either considered or not. It adds (mode 0)
// and edits (mode 1) warnings, and a request converted into a warning opens
// here on the request's row.
class TEV_OST : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
public:
    explicit TEV_OST(QWidget* parent = nullptr);
    ~TEV_OST() override;

    int Tag = 0;
    bool first = true;
    int idd = 0;
    int idd_out = 0;
    int mode = 0;
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;
    std::unique_ptr<TORVOS_EVVLog> EVL;

    Panel* Panel_head;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TXiButton* XiButton_info;
    TMultiEdit* MultiEdit_pracownik;
    TMultiEdit* MultiEdit_czas;
    TMultiEdit* MultiEdit_status;
    TMultiEdit* MultiEdit_udp;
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
