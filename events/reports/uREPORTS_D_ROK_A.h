#pragma once

#include "reports/uREPORTS_D_Series.h"

// The year of failures and defects: one line per month of the criteria's
// year, failures on the left, defects on the right.
class TREPORTS_D_ROK_A : public TREPORTS_D_Series {
    Q_OBJECT
public:
    explicit TREPORTS_D_ROK_A(QWidget* parent = nullptr);

protected:
    void raport() override;
};
