#pragma once

#include <QString>

class ImageList;

// The planned work of one object in one month (or a whole year) as the year
// graphs count it: planned orders and formal-legal activities, each open
// (P_STATUS 0, planned) or not (in progress, finished, cancelled).
struct YearGraphCounts {
    int ordersOpen = 0;
    int ordersOther = 0;
    int legalOpen = 0;
    int legalOther = 0;

    // `count` rows of kind `mode` (7 or 8) with status pStatus; other kinds
    // are not counted.
    void add(int mode, int pStatus, int count = 1);
    void add(const YearGraphCounts& other);
    bool empty() const { return ordersOpen == 0 && ordersOther == 0 && legalOpen == 0 && legalOther == 0; }
};

// The mini-HTML text of a month cell: one line per count that is not 0, each
// after its icon (open orders, other orders, open formal-legal activities,
// other ones); empty when nothing is counted.
QString YearGraphCellText(const YearGraphCounts& c);

// The four icons the cell texts name: 0 order not open, 1 order open,
// 2 formal-legal activity not open, 3 formal-legal activity open.
void FillYearGraphImages(ImageList& images);
