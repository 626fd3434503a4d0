#pragma once

#include "reactive/uEV_ZA.h"

class QComboBox;

// The operation request: a title, the object and a priority.
class TEV_ZAE : public TEV_RequestEntry {
    Q_OBJECT
public:
    explicit TEV_ZAE(QWidget* parent = nullptr);

    QComboBox* ComboBox1;

protected:
    void fillRecord() override;
};
