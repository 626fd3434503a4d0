/*
 * Adds a running failure count and a cumulative MTBF to the common month-by-month report. raport()
 * gives fillLines() two callbacks: one sets the month's base time and adds it to am_time before
 * the engine runs, the other adds the month's failures to am_count afterwards. Both totals carry
 * over from month to month, so the months must run upwards from January. The chart shows failures
 * only, while the table shows both kinds.
 */
#include "reports/uREPORTS_D_MTBF_TR.h"

#include "WallClock.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uKVXC_VDS.h"

#include <QCheckBox>
#include <QDate>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

SeriesChart Chart()
{
    // Each bar row takes its height plus 40, so three rows of 40 and three of 45 end at 496,
    // counted from 1, inside the height of 520.
    SeriesChart c;
    c.width = 800;
    c.height = 520;
    c.barWidth = 38;
    c.barStep = 48;
    const TColor red = RGBToColor(0xFF, 0, 0), green = RGBToColor(0x22, 0xB1, 0x4C),
                 blue = RGBToColor(0, 0xA2, 0xE8);
    c.columns = {{10,
                  {{{0}, RRetDat::Count, 40, RGBToColor(0xC0, 0xC0, 0xC0), u"ilość zdarzeń^L1016"_s, u"0"_s},
                   {{0}, RRetDat::Total, 40, red, u"czas całkowity^L617 "_s, u"0.00h"_s},
                   {{0}, RRetDat::Work, 40, red, u"czas pracy^L615 "_s, u"0.00h"_s},
                   {{0}, RRetDat::Mttr1, 45, green, u"MTTR1"_s, u"0.00h"_s},
                   {{0}, RRetDat::Mttr2, 45, green, u"MTTR2"_s, u"0.00h"_s},
                   {{0}, RRetDat::Mtbf, 45, blue, u"MTBF"_s, u"0.00h"_s}}}};
    return c;
}

// One kind's columns: count, Ttotal, Twork, MTTR1, MTTR2, MTBF; the count
// and hours summed.
void AddKind(SeriesTable& t, const QString& p, const QString& group)
{
    // The spans must agree with the columns added below: 6 for the group, split into 1 for the
    // count and 5 for the hours.
    t.header[0].push_back({group, 6});
    t.header[1].push_back({QString(), 1});
    t.header[1].push_back({u"[godzin^L1034]"_s, 5});
    t.lines.push_back({p + u"_c"_s, {}, 1});
    t.lines.push_back({p + u"_rg7"_s, {}, 2});
    t.lines.push_back({p + u"_rg11"_s, {}, 2});
    // The false keeps these averages out of the totals row.
    for (const QString& f : {u"_mttr1"_s, u"_mttr2"_s, u"_mtbf"_s})
        t.lines.push_back({p + f, {}, 2, false});
    for (const QString& caption :
         {u"[Ilość^L388]"_s, u"Ttotal"_s, u"Twork"_s, u"MTTR1"_s, u"MTTR2"_s, u"MTBF"_s})
        t.header[2].push_back({caption, 1});
}

SeriesTable Table()
{
    SeriesTable t;
    t.first = u"MC"_s;
    t.landscape = false;
    t.pictureWidth = 704;
    // AddKind() appends to three header rows, so they must exist before its first call.
    t.header.resize(3);
    AddKind(t, u"a"_s, u"[Awaria^L500]"_s);
    t.header[0].push_back({u"[narastająco^L1035]"_s, 2});
    t.header[1].push_back({QString(), 2});
    t.header[2].push_back({u"A"_s, 1});
    t.header[2].push_back({u"MTBF"_s, 1});
    // Running values already contain the earlier months and so are not totalled.
    t.lines.push_back({u"a_c_n"_s, {}, 1, false});
    t.lines.push_back({u"a_mtbfn"_s, {}, 2, false});
    AddKind(t, u"u"_s, u"[Usterka^L504]"_s);
    return t;
}

} // namespace

// The empty export list means that the base class creates no export button.
TREPORTS_D_MTBF_TR::TREPORTS_D_MTBF_TR(QWidget* parent) : TREPORTS_D_Series(Chart(), Table(), {}, parent)
{
    setObjectName(u"TREPORTS_D_MTBF_TR"_s);
    CheckBox1 = new QCheckBox(u"Pomiń awarie / usterki o wadze 0"_s, Panel3);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setFixedWidth(CheckBox1->sizeHint().width() + 12);
    SetAlign(CheckBox1, alLeft);
    // Going through FormCommand() gives the run its wait cursor; toggled also fires when code
    // changes the box.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { FormCommand(u"refresh"_s, 0, 0); });
}

void TREPORTS_D_MTBF_TR::raport()
{
    const quint16 rok = r_kryteria->rok;
    if (rok == 0) return;
    // The totals are members and would otherwise continue from the previous run.
    am_time = 0;
    am_count = 0;
    const QDate today = WallClockNow().date();
    // The current year as far as its current month; any other year whole.
    const int months = rok == today.year() ? today.month() : 12;
    const int mode = r_kryteria->podstawa_mtbf_mode;
    TKVX_VDSSimple& vds = *tools.vds;
    const bool filled = fillLines(
        months,
        [this, rok](int m) {
            CHD.rok_mc(rok, quint16(m));
            // The month's own length, the unfinished current month whole.
            CHD.dOut.mtbf_podstawa = qint64(QDate(rok, m, 1).daysInMonth()) * 86400;
            am_time += CHD.dOut.mtbf_podstawa;
        },
        CheckBox1->isChecked(),
        [&](int m) {
            RRetDat::Block& a = CHD.dOut.z[m][0];
            am_count += int(std::nearbyint(a[RRetDat::Count]));
            vds.SInt(u"a_c_n"_s, am_count);
            // Without failures so far there is nothing to divide by, and the cumulative MTBF is
            // left unset.
            if (am_count == 0) return;
            // With 2 failures in a January and 1 in a 28-day February this is (744 + 672) / 3 =
            // 472 h; mode 1 makes it 157.33 and mode 2 makes it 314.67.
            double mtbf = double(am_time) / 3600 / am_count;
            if (mode == 1) mtbf /= 3;
            if (mode == 2) mtbf = mtbf / 3 * 2;
            a[RRetDat::MtbfCumulative] = mtbf;
        });
    if (!filled) return;

    TfrxReport& r = Report();
    r.SetVariable(u"fvz"_s,
                  CheckBox1->isChecked() ? slangf(u"Pominięto awarie / usterki o^L1037 "_s) : QString());
    const QString corrections[] = {QString(), u"korekta czasu MTBF - 1/3 podstawy"_s,
                                   u"korekta czasu MTBF - 2/3 podstawy"_s};
    // The range test guards the array index, and an empty text is left out of the page.
    r.SetVariable(u"mtbfk"_s, mode >= 1 && mode <= 2 ? corrections[mode] : QString());
    showReport(ScopeTitle(u"analiza trendów KPI dla^L1036"_s, u"  "_s),
               slangf(u"Rok^L23"_s) + u": "_s + QString::number(rok), months);
}
