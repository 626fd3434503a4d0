/*
 * Builds the group of five area boxes in the order a window asks for and returns them by database
 * column, so callers handle k1 to k5 without knowing the layout.
 */
#include "kaizen/KaizenAreas.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>

using namespace Qt::Literals::StringLiterals;

KaizenAreaBoxes MakeAreaBoxes(QWidget* parent, const std::array<int, 5>& order, int perRow)
{
    static const QString captions[] = {u"Niezawodność"_s, u"Bezpieczeństwo"_s, u"Wydajność / produktywność"_s,
                                       u"Jakość"_s, u"Ergonomia"_s};
    KaizenAreaBoxes boxes{new QGroupBox(u"Obszary poprawy"_s, parent), {}};
    boxes.group->setObjectName(u"GroupBox_obszary"_s);
    auto* grid = new QGridLayout(boxes.group);
    for (int i = 0; i < int(order.size()); ++i) {
        const int column = order[size_t(i)];
        // With order {1, 2, 4, 3, 5} and three to a row, i = 2 puts column 4, "Jakość", at row 0,
        // cell 2, and stores it in byColumn[3]. A number repeated in order would leave another
        // column's entry null.
        auto* box = new QCheckBox(captions[column - 1], boxes.group);
        box->setObjectName(u"CheckBox_k%1"_s.arg(column));
        grid->addWidget(box, i / perRow, i % perRow);
        boxes.byColumn[size_t(column - 1)] = box;
    }
    return boxes;
}
