/*
 * Describes a yearly page as data, a chart, a table and an export list, which the base class fills
 * for twelve months and shows when raport() calls yearReport().
 */
#include "reports/uREPORTS_D_ROK_A.h"

using namespace Qt::Literals::StringLiterals;

namespace {

SeriesChart Chart()
{
    SeriesChart c;
    // Block 0 feeds the left bars, block 4 the right ones.
    c.columns = {{10, YearChartColumn({0}, false, u"ilość awarii^L1016"_s)},
                 {595, YearChartColumn({4}, true, u"ilość usterek^L1016 "_s)}};
    return c;
}

SeriesTable Table()
{
    SeriesTable t;
    t.first = u"MC"_s;
    // Only this half has the four weight columns, so the halves span 14 and 10.
    AddTableHalf(t, u"a"_s, u"[Awaria^L500]"_s, true, u"Tserw"_s, QString());
    AddTableHalf(t, u"u"_s, u"[Usterka^L504]"_s, false, u"Tserw"_s, QString());
    return t;
}

std::vector<SeriesColumn> Export()
{
    std::vector<SeriesColumn> c{MonthExportColumn()};
    AddExportHalf(c, u"a"_s, u"A"_s, u"awarii"_s, u"A NZ"_s, true, u"Tserv"_s);
    AddExportHalf(c, u"u"_s, u"U"_s, u"usterek"_s, u"U NZ"_s, false, u"Tserv"_s);
    return c;
}

} // namespace

TREPORTS_D_ROK_A::TREPORTS_D_ROK_A(QWidget* parent) : TREPORTS_D_Series(Chart(), Table(), Export(), parent)
{
    setObjectName(u"TREPORTS_D_ROK_A"_s);
}

void TREPORTS_D_ROK_A::raport()
{
    yearReport(u"Zestawienie roczne awarii i usterek  dla^L1019"_s);
}
