#pragma once

#include "registers/uORVOS_RegisterForm.h"

class QPlainTextEdit;
class QTabWidget;

// The stops production plans for its objects (table EV_PLANP): planned
// breaks, a longer lack of orders and the like, so that preventive work can
// be placed in them. Filtered by object, by the period the stop starts in
// and to those already begun; also a picker of one stop.
class TEV_PP_Form : public TORVOS_RegisterForm {
    Q_OBJECT
public:
    explicit TEV_PP_Form(QWidget* parent = nullptr);
    ~TEV_PP_Form() override;

    // The stops with their object's and entering user's texts, extra
    // columns after the stop's own; the caller adds the conditions.
    static QString SelectSql(const QString& extraColumns = {});

    QTabWidget* AdvPageControl1; // under the list: the remarks
    QPlainTextEdit* AdvMemo1;

protected:
    void setListSql(fb::DataSet& ds) override;
    void applyRights() override;
    void editRow(int nr) override;
    void deleteRow() override;
    void filtr_action(int nr, bool xev) override;
    void ds1_record_update() override;

private:
    void addFilters(TKVXC_Filtry& f);
};
