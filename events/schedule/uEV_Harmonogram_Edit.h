#pragma once

#include "lists/uKVXC_dataobject.h"
#include "registers/RowWindow.h"
#include "util/DateTimeValue.h"

#include <memory>

class HtmlRadioGroup;
class Panel;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class StringGrid;
class TEV_Harmonogram_PP;
class TKVXC_DataViewSimple;
class TKVX_SDBEditForm;
class TMultiEdit;
class TORVO_EV_AR;
class TORVOS_EVVLog;
class TXiButton;
struct TORVO_EVFHRec;

// The editor of one planned preventive order (kind 7): its subject (an
// object, an index, a department, a line or nothing in particular), status
// and dates, times, cost and counter threshold, and its task list. A new or
// cloned order keeps its tasks under a temporary task list of its own (a
// negative id no event has, from the GEN_EV_DP_TEMP generator) until it is
// saved; every close clears what is left there.
class TEV_Harmonogram_Edit : public RowWindow {
    Q_OBJECT
public:
    // The subject items in the radio group's order, as P_PODMIOT.
    static const int SubjectOf[5];
    static int SubjectIndex(int p_podmiot);

    explicit TEV_Harmonogram_Edit(QWidget* parent = nullptr);
    ~TEV_Harmonogram_Edit() override;

    bool fp1 = false;   // the first activation is filling the subject of a loaded order
    bool no_set = true; // the fields are not filled yet: the subject handler leaves them
    std::unique_ptr<TKVX_SDBEditForm> EDB;
    std::unique_ptr<TORVO_EV_AR> EVE;
    std::unique_ptr<TORVOS_EVVLog> EVL;
    std::unique_ptr<TEV_Harmonogram_PP> HEPP;
    TKVXC_DataObject CPDO, HRDO, HRZZDO, HRPPDO;
    std::unique_ptr<TKVXC_DataViewSimple> CPDV, HRDV, HRZZDV, HRPPDV;
    int counter = 0;
    TDateTime old_date;
    int old_m_id = 0;
    int old_podmiot = 0; // radio index of the subject last agreed to
    int old_status = 0;

    Panel* Panel_head;
    TMultiEdit* MultiEdit_nazwa;
    TMultiEdit* MultiEdit_maszyna;
    TXiButton* XiButton_info;
    TXiButton* XiButton_ot;
    TMultiEdit* MultiEdit_index;
    TMultiEdit* MultiEdit_wydzial;
    TMultiEdit* MultiEdit_linia;
    TMultiEdit* MultiEdit_pracownik;
    TXiButton* XiButton_po_clear;
    TMultiEdit* MultiEdit_file;
    TXiButton* XiButton_file_clear;
    TMultiEdit* MultiEdit_FZ;
    TMultiEdit* MultiEdit_FZName;
    QLabel* Label_bf;
    Panel* Panel6; // whether the counter threshold can be used
    HtmlRadioGroup* rg2;
    HtmlRadioGroup* rg1;
    TMultiEdit* MultiEdit_timeA;
    TMultiEdit* MultiEdit_timeB;
    TMultiEdit* MultiEdit_timeE;
    TXiButton* XiButton_TA;
    TXiButton* XiButton_TB;
    TMultiEdit* MultiEdit_priorytet;
    TMultiEdit* MultiEdit_pcp;
    TMultiEdit* MultiEdit_scp;
    TMultiEdit* MultiEdit_scpr;
    TXiButton* XiButton_pcp;
    TXiButton* XiButton_scp;
    TXiButton* XiButton_scpr;
    TMultiEdit* MultiEdit_koszt;
    TMultiEdit* MultiEdit_wz;
    TMultiEdit* MultiEdit_cm;
    TMultiEdit* MultiEdit_count;
    TXiButton* XiButton_plus;
    QTabWidget* AdvPageControl2;
    Panel* Panel_dv_cp;
    TXiButton* XiButton_status;
    TXiButton* XiButton_cp_add;
    TXiButton* XiButton_cp_edit;
    TXiButton* XiButton_cp_templates;
    TXiButton* XiButton_cp_delete;
    TXiButton* XiButton_cp_delete_all;
    TXiButton* XiButton_cp_all;
    TXiButton* XiButton_cp_import;
    QPlainTextEdit* AdvMemo1;
    QPlainTextEdit* AdvMemo2;
    QTabWidget* PageControl_analysis;
    Panel* Panel_har;
    Panel* Panel_zz;
    Panel* Panel_pp;
    StringGrid* sg1;
    TXiButton* XiButton_proc;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_ok_rc; // saves, then the part issue for the order
    TXiButton* XiButton_cancel;

    // Whether the counter threshold can be used, as Panel6 shows it.
    void CountTest();

public slots:
    void done(int r) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void fillFrom(const TORVO_EVFHRec& f);
    void afterObject();
    void subjectChosen(int i);
    void rg2Click();
    void st_change();
    void reloadNearOrders();
    QString validation() const;
    void save(int tag);
    // Moves (new) or copies (clone) the temporary tasks to the saved order;
    // what the database refuses is named.
    void tasksToOrder(int order);

    // The task page (uEV_Harmonogram_Edit_tasks.cpp).
    void buildTaskPage(QWidget* page);
    void loadTasks(int current = 0);
    void editTask(int tag);
    void tasksFromTemplates();
    void deleteTask();
    void deleteAllTasks();
    void importFromType();
};
