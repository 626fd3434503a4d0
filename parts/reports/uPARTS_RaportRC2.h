#pragma once

#include "reports/IssueReportForm.h"

// The issues of the filters one by one, newest first: when, which part, who
// took it, of which kind, for which object and what, how many and their
// value, A4 landscape, with the total value below.
class TPARTS_RaportRC2 : public TPARTS_IssueReportForm {
    Q_OBJECT
public:
    explicit TPARTS_RaportRC2(QWidget* parent = nullptr);
    ~TPARTS_RaportRC2() override;

protected:
    QString selectHead() const override;
    QString selectTail() const override;
    const QList<Column>& columns() const override;
    void exportFields(TKVX_Exporter& e) const override;
};
