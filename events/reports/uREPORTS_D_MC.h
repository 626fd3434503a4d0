#pragma once

#include "reports/uREPORTS_D_Series.h"

// The month: one line per day of the criteria's month, all four kinds;
// nothing when no single month is chosen.
class TREPORTS_D_MC : public TREPORTS_D_Series {
    Q_OBJECT
public:
    explicit TREPORTS_D_MC(QWidget* parent = nullptr);

protected:
    void raport() override;
};
