#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "registers/uORVOS_RegisterForm.h"

#include <functional>
#include <memory>

class Panel;
class QTabWidget;
class TfrxReport;

// The register of risk assessments by the FMEA method (table oryzyka): each
// assessment of a machine with its hazard lines under the list, filtered by
// the machine and the period. It prints the assessment card, with the
// method texts every card shares, and the description of the method.
class TSAFETY_FEMA_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    // The lower pages, in their order.
    enum Page { PageLines };
    // The printouts of the print menu, in its order.
    enum Printout { PrintCard, PrintMethod };
    // The slot of the view's datasets that holds the method texts.
    static constexpr quint8 MethodSlot = 2;

    explicit TSAFETY_FEMA_Form(QWidget* parent = nullptr);
    ~TSAFETY_FEMA_Form() override;

    // The hazard lines of the current assessment.
    void GetLines();
    // Prints the current assessment's card, or the method's description.
    void Print(Printout which);

    TKVXC_DataObject LZDO;
    TKVXC_DataViewSimple LZDV;
    QTabWidget* AdvPageControl1;
    Panel* Panel_lz_buttons;
    TXiButton* XiButton_lz_add;
    TXiButton* XiButton_lz_edit;
    TXiButton* XiButton_lz_delete;
    TXiButton* XiButton_lz_slownik;
    std::unique_ptr<TfrxReport> frxReport1;     // the assessment card
    std::unique_ptr<TfrxReport> frxReport_fema; // the method's description
    // What is done with a prepared report: the preview window.
    std::function<void(TfrxReport&)> ShowReport;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void printMenu() override;
    void ds1_scroll() override;
    void ds1_record_update() override;

private:
    static bool mayChangeLines();
    void addFilters(TKVXC_Filtry& f);
    void buildLines(QWidget* page);
    void lineAction(int mode);
    void deleteLine();
    void fillSideGrid();
    // The method texts into slot 2; false after saying why they could not be read.
    bool openMethodTexts();
    void printCard();
    void printMethod();
};
