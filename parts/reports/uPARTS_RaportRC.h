#pragma once

#include "reports/IssueReportForm.h"

// The issues of the filters summed up per part: how many issues, the
// quantity and the value, A4 portrait, with the totals below.
class TPARTS_RaportRC : public TPARTS_IssueReportForm {
    Q_OBJECT
public:
    explicit TPARTS_RaportRC(QWidget* parent = nullptr);
    ~TPARTS_RaportRC() override;

protected:
    QString selectHead() const override;
    QString selectTail() const override;
    const QList<Column>& columns() const override;
    void exportFields(TKVX_Exporter& e) const override;
};
