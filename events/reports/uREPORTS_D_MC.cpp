/*
 * Configures the shared series report for one month, with a line per day. The constructor hands
 * the base class a chart, a table and an export description, all built once by the helpers below.
 * raport() then reads year and month from the criteria, has the lines filled day by day and shows
 * the result.
 */
#include "reports/uREPORTS_D_MC.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace {

SeriesChart Chart()
{
    SeriesChart c;
    // One position for each day of the longest month; 31 steps of 22 make 682, which stays below
    // the table's pictureWidth of 704.
    c.positions = 31;
    c.barWidth = 18;
    c.barStep = 22;
    c.columns = {{10, YearChartColumn({0, 1, 4, 5}, false, u"ilość zdarzeń^L1016"_s)}};
    return c;
}

// Builds two header rows over the value columns. The upper spans, 4 × 3 + 2 = 14, have to equal
// both the number of lower captions and the number of entries in lines.
SeriesTable Table()
{
    SeriesTable t;
    t.first = u"Dz"_s;
    t.landscape = false;
    t.pictureWidth = 704;
    t.header.resize(2);
    const std::pair<QString, QString> kinds[] = {{u"a"_s, u"[Awaria^L500]"_s},
                                                 {u"u"_s, u"[Usterka^L504]"_s},
                                                 {u"e"_s, u"[Eksploatacja^L501]"_s},
                                                 {u"m"_s, u"[Modernizacja^L505]"_s}};
    // The prefix forms the field names, so "a" gives a_c, a_rg11 and a_rg7, in the order of the
    // three captions below.
    for (const auto& [p, group] : kinds) {
        t.header[0].push_back({group, 3});
        t.lines.push_back({p + u"_c"_s, {}, 1});
        t.lines.push_back({p + u"_rg11"_s, {}, 2});
        t.lines.push_back({p + u"_rg7"_s, {}, 2});
        for (const QString& caption : {u"[Ilość^L388]"_s, u"Twork"_s, u"Ttotal"_s})
            t.header[1].push_back({caption, 1});
    }
    t.header[0].push_back({u"[Koszt^L379]"_s, 2});
    t.lines.push_back({u"auem_k_p"_s, {}, 2});
    t.lines.push_back({u"auem_k_c"_s, {}, 2});
    t.header[1].push_back({u"[Praca^L724]"_s, 1});
    t.header[1].push_back({u"[Części^L329]"_s, 1});
    t.costPairs.push_back({u"auem_k_p"_s, u"auem_k_c"_s});
    return t;
}

std::vector<SeriesColumn> Export()
{
    std::vector<SeriesColumn> c{MonthExportColumn()};
    AddExportHalf(c, u"a"_s, u"A"_s, u"awarii"_s, u"A NZ"_s, true, u"Tserw"_s);
    AddExportHalf(c, u"u"_s, u"U"_s, u"usterek"_s, u"U NZ"_s, false, u"Tserw"_s);
    AddExportHalf(c, u"e"_s, u"E"_s, u"expl."_s, u"E NZ"_s, false, u"Tserw"_s);
    AddExportHalf(c, u"m"_s, u"M"_s, u"Modyf."_s, u"M NZ"_s, false, u"Tserw"_s);
    return c;
}

} // namespace

TREPORTS_D_MC::TREPORTS_D_MC(QWidget* parent) : TREPORTS_D_Series(Chart(), Table(), Export(), parent)
{
    setObjectName(u"TREPORTS_D_MC"_s);
}

void TREPORTS_D_MC::raport()
{
    const quint16 rok = r_kryteria->rok, mc = r_kryteria->mc;
    // A zero month or year means there is no month to report, so the current display is left
    // alone.
    if (mc == 0 || rok == 0) return;
    // Takes leap years into account: February 2024 gives 29 lines.
    const int days = QDate(rok, mc, 1).daysInMonth();
    // When fillLines returns false, the method ends before showReport.
    if (!fillLines(
            days, [this, rok, mc](int d) { CHD.rok_mc_dz(rok, mc, quint16(d)); }, false))
        return;
    showReport(ScopeTitle(u"Zestawienie miesięczne dla^L1018 "_s),
               u"mc: "_s + QString::number(mc) + u' ' + slangf(u"Rok^L23"_s) + u": "_s + QString::number(rok),
               days);
}
