#pragma once

#include "machines/uTPM_MaszynyDB.h"

#include <QDialog>
#include <array>

class QPushButton;

// "Instrukcje i pliki": the machine's info cards to show or print, its manual
// cards and its three instruction files. A code button closes the window
// with its code in Result, for the entry layer's button codes.
class TTPM_PM_File : public QDialog {
    Q_OBJECT
public:
    TTPM_PM_File(const TTPM_MaszynyDB_Mdata& MD, QWidget* parent = nullptr);

    int Result = 0;
    QPushButton* button(int code) const;
    std::array<QPushButton*, 3> fileButtons{};
    QPushButton* XiButton_ok;

private:
    TTPM_MaszynyDB_Mdata m_md;
};
