#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class Panel;
class QPlainTextEdit;
class QTabWidget;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TXiButton;

// A planned inspection task of a tool: its name, date, status (planned or
// done), the user responsible and two descriptions, stored as a tool-check
// event. The caller sets mode (0 new, 1 edit), idd (the task), id_tool and
// tool (the tool and its text), shows it and reads idd_out after tag 10.
class TTOOLS_Har_Edit : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int mode MEMBER mode)
    Q_PROPERTY(int idd MEMBER idd)
    Q_PROPERTY(int idd_out MEMBER idd_out)
public:
    explicit TTOOLS_Har_Edit(QWidget* parent = nullptr);
    ~TTOOLS_Har_Edit() override;

    int Tag = 0;
    bool first = true;
    int idd = 0;
    int idd_out = 0;
    int mode = 0;
    int id_tool = 0;
    QString tool;
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;

    Panel* Panel_head;
    TMultiEdit* MultiEdit_tools;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_data;
    TMultiEdit* MultiEdit_status;
    TMultiEdit* MultiEdit_pracownik;
    QTabWidget* PageControl1;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_cancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void save();
};
