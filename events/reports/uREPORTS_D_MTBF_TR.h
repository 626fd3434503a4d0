#pragma once

#include "reports/uREPORTS_D_Series.h"

class QCheckBox;

// The MTBF trend: month by month through the criteria's year (up to the
// current month in the current year) the failures and defects with their
// hours, MTTR and MTBF on the month's own length, and the running failure
// count with the cumulative MTBF of the failures.
class TREPORTS_D_MTBF_TR : public TREPORTS_D_Series {
    Q_OBJECT
public:
    explicit TREPORTS_D_MTBF_TR(QWidget* parent = nullptr);

    QCheckBox* CheckBox1 = nullptr; // leaves out weight-0 failures and defects
    qint64 am_time = 0;             // cumulative base seconds
    int am_count = 0;               // cumulative failure count

protected:
    void raport() override;
};
