#pragma once

#include "reports/uREPORTS_D_Series.h"

// The year of operations and modernisations: one line per month of the
// criteria's year, operations on the left, modernisations on the right.
class TREPORTS_D_ROK_EM : public TREPORTS_D_Series {
    Q_OBJECT
public:
    explicit TREPORTS_D_ROK_EM(QWidget* parent = nullptr);

protected:
    void raport() override;
};
