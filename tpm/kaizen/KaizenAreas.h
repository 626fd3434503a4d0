#pragma once

#include <array>

class QCheckBox;
class QGroupBox;
class QWidget;

// The five areas of improvement of a proposal, columns k1 .. k5, as boxes
// under "Obszary poprawy".
struct KaizenAreaBoxes {
    QGroupBox* group;
    std::array<QCheckBox*, 5> byColumn; // [0] is k1
};

// The group on parent with the boxes in the window's order (the column
// numbers, 1 to 5), perRow of them to a row.
KaizenAreaBoxes MakeAreaBoxes(QWidget* parent, const std::array<int, 5>& order, int perRow);
