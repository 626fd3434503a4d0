/*
 * Supplies the chart, table and export layout of a yearly page and leaves the twelve-month run and
 * the drawing to yearReport() of the base class.
 */
#include "reports/uREPORTS_D_ROK_EM.h"

using namespace Qt::Literals::StringLiterals;

namespace {

SeriesChart Chart()
{
    SeriesChart c;
    // Blocks 1 and 5 feed the left and right bars.
    c.columns = {{10, YearChartColumn({1}, false, u"ilość awarii^L1016"_s)},
                 {595, YearChartColumn({5}, true, u"ilość usterek^L1016 "_s)}};
    return c;
}

SeriesTable Table()
{
    SeriesTable t;
    t.first = u"MC"_s;
    // Neither half has weight columns, so each spans 10, which makes 21 with the month.
    AddTableHalf(t, u"e"_s, u"[Eksploatacja^L501]"_s, false, u"Tserv"_s, u"Godzin"_s);
    AddTableHalf(t, u"m"_s, u"[Modernizacja^L505]"_s, false, u"Tserw"_s, u"Godzin"_s);
    return t;
}

std::vector<SeriesColumn> Export()
{
    std::vector<SeriesColumn> c{MonthExportColumn()};
    AddExportHalf(c, u"e"_s, u"E"_s, u"E"_s, u"E NZ"_s, false, u"Tserw"_s);
    AddExportHalf(c, u"m"_s, u"M"_s, u"M"_s, u"M NZ"_s, false, u"Tserw"_s);
    return c;
}

} // namespace

TREPORTS_D_ROK_EM::TREPORTS_D_ROK_EM(QWidget* parent) : TREPORTS_D_Series(Chart(), Table(), Export(), parent)
{
    setObjectName(u"TREPORTS_D_ROK_EM"_s);
}

void TREPORTS_D_ROK_EM::raport()
{
    yearReport(u"Zestawienie roczne eksploatacji i modyfikacji dla^L1020"_s);
}
