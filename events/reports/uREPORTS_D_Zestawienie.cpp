/*
 * Builds a one-page summary of events for the current criteria and shows it in a preview inside
 * the window. A "refresh" command starts the run: the period is taken from the criteria, CHD reads
 * the figures and the Pareto entries, and a query made here reads the ten longest closed events.
 * An HTML layout with named placeholders is then generated, and each placeholder is filled through
 * a report variable of the same name. The names are composed in two places, in the layout
 * functions and in CreateReport, so both must change together. The Pareto chart is drawn off
 * screen and goes into the layout as a picture.
 */
#include "reports/uREPORTS_D_Zestawienie.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "graphics/uKVXG.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_str.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QHorizontalBarSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

const QColor kTeal(0x00, 0x80, 0x80);

// The columns of the figures: failures, defects, both, operations,
// modernisations and warnings, as blocks of the result table.
struct FigureColumn {
    // Either a plain text or a phrase label in brackets, which goes into the HTML as it stands and
    // is filled together with the other phrase labels.
    const char16_t* caption;
    int block;
};
// The order here is the order on the page, while the second value picks the block of the result
// table. Block 6 is the sum of blocks 0 and 4 that recalc makes. Block 3 has no column.
constexpr FigureColumn kColumns[] = {{u"A", 0}, {u"U", 4}, {u"A+U", 6},
                                     {u"E", 1}, {u"M", 5}, {u"[Ostrzeżenie^L502]", 2}};

// One line of figures: its label and the slot it shows in the first
// `columns` columns.
struct FigureLine {
    QString label;
    // Index of the value within a block, the second number in a placeholder such as z6_17.
    int slot;
    // Columns from this one on stay blank. With 3 only A, U and A+U are filled, the blocks for
    // which weights, MTTR and MTBF are computed; with 5 only the warnings are blank, as they carry
    // nothing but counts.
    int columns;
    bool bold = false;
};

// The bordered tables of the page, in a small type so that it stays one page.
const QString kTable =
    u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" border=\"1\" "
    "style=\"border-collapse:collapse; border-color:#808080; border-style:solid; font-size:10px\">"_s;
const QString kLabelCell = u"<td bgcolor=\"#F5F5F5\">"_s;

QString figureLines()
{
    // The slot numbers must agree with those of the result table, since nothing but the number
    // ties a label to its value. The rows are printed in this order, which is why suspended time
    // (10) can stand before waiting time (8).
    const FigureLine lines[] = {
        {u"[Ilość zdarzeń^L1016]"_s, 0, 6},
        {u"[niezakończone^L1021]"_s, 2, 6},
        {u"1 [Niska^L540]"_s, 3, 3},
        {u"2 [Średnia^L541]"_s, 4, 3},
        {u"3 [POWAŻNA^L542]"_s, 5, 3},
        {u"4 [KRYTYCZNA^L543]"_s, 6, 3, true},
        {u"[Czas całkowity ^L617] (Ttotal)"_s, 7, 5},
        {u"[Czas zawieszenia^L616] (Tsusp)"_s, 10, 5},
        {u"[Czas oczekiwania^L613] (Twait)"_s, 8, 5},
        {u"[Czas obsługi^L614] (Tserv)"_s, 9, 5},
        {u"[Czas pracy^L615] (Twork)"_s, 11, 5},
        {u"[Średni czas awarii^L1022] (MTTR1) <i>[w/g czasu Total^L1024]</i>"_s, 15, 3},
        {u"[Średni czas naprawy^L1023] (MTTR2) <i>[w/g czasu Twork^L1025]</i>"_s, 16, 3},
        {u"MTBF"_s, 17, 3},
        {u"[Koszt bez części^L1026]"_s, 12, 5},
        {u"[Koszt części^L1027]"_s, 13, 5},
        {u"[Koszt razem^L1028]"_s, 14, 5},
    };
    QString html;
    for (const FigureLine& l : lines) {
        // Slot 3 is the first of the four weights, so their heading row goes in just before it.
        // Moving that line within the table moves the heading too.
        if (l.slot == 3)
            html += u"<tr>"_s + kLabelCell + u"<b>[Waga^L562]</b></td><td colspan=\"6\"></td></tr>"_s;
        html += u"<tr>"_s + kLabelCell + (l.bold ? u"<b>"_s + l.label + u"</b>"_s : l.label) + u"</td>"_s;
        for (int c = 0; c < 6; ++c) {
            // First the block, then the slot: the MTBF of failures and defects together is
            // [z6_17]. CreateReport sets the variables under the same pattern for blocks 0 to 6
            // and slots 0 to 17, so a line with a higher slot needs that loop extended.
            const QString value = u"[z%1_%2]"_s.arg(kColumns[c].block).arg(l.slot);
            html += u"<td align=\"right\">"_s + (c < l.columns ? value : QString()) + u"</td>"_s;
        }
        html += u"</tr>"_s;
    }
    return html;
}

// The parameter is the number of longest events actually read. Placeholders are written for just
// that many rows, so a period with three such events gives a table of three lines and one with
// none gives the heading alone.
QString reportLayout(int rows)
{
    QString html = TitleBand + kTable + u"<tr><td></td>"_s;
    for (const FigureColumn& c : kColumns)
        html += u"<td align=\"center\" bgcolor=\"#F5F5F5\"><b>"_s + QString::fromUtf16(c.caption) +
                u"</b></td>"_s;
    html += u"</tr>"_s + figureLines() + u"</table><br>"_s;
    html +=
        u"<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr><td valign=\"top\" width=\"50%\">"
        "<b>[Planowane przeglądy PM^L1030]</b><br>"
        "[Zaplanowane^L600]: [pm_zap]<br>[Zakończone^L602]: [pm_zak]<br>[Koszt bez części^L1026]: [pm_k]<br>"
        "[Koszt części^L1027]: [pm_kc]<br>[Koszt razem^L1028]: [pm_kr]<br>[Szacowany czas pracy^L641]: "
        "[pm_cp]"
        "</td><td valign=\"top\"><b>[Czynność formalno prawna^L508]</b><br>"
        "[Zaplanowane^L600]: [fp_zap]<br>[Zakończone^L602]: [fp_zak]<br>Koszt: [fp_k]</td></tr></table>"_s;
    // [@Picture2] is the place of the chart; CreateReport looks the picture up by this name once
    // the layout is set.
    html += u"<p><b>[Wykres pareto kategorii awarii (10 najczęściej występujących)^L1029]</b></p>"
            "<p>[@Picture2]</p>"
            "<p><b>[Najdłużej trwające awarie / usterki ( max 10)^L1039]</b></p>"_s +
            kTable + u"<tr>"_s;
    for (const char16_t* h : {u"ID", u"Obiekt", u"Zdarzenie", u"TWait", u"TWork", u"TSusp", u"TTotal"})
        html += u"<td bgcolor=\"#F8F8F8\"><b>"_s + QString::fromUtf16(h) + u"</b></td>"_s;
    html += u"</tr>"_s;
    for (int i = 0; i < rows; ++i) {
        html += u"<tr>"_s;
        // These field names follow the order of the headings above: Obiekt is mname, Zdarzenie is
        // ename and TTotal is hdown. Row numbers start at 0, like the index into longest.
        for (const char16_t* f : {u"id", u"mname", u"ename", u"hwait", u"hwork", u"hsusp", u"hdown"})
            html += u"<td>[mc%1_%2]</td>"_s.arg(i).arg(QString::fromUtf16(f));
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

QString hours(double h)
{
    return QString::asprintf("%2.2f", h);
}

} // namespace

TREPORTS_D_Zestawienie::TREPORTS_D_Zestawienie(QWidget* parent)
    : QWidget(parent), frxReport1(std::make_unique<TfrxReport>()),
      Chart3(std::make_unique<TKVX_CHBase>(ChartWidth, ChartHeight))
{
    setObjectName(u"TREPORTS_D_Zestawienie"_s);
    frxReport1->FooterLeft = u"[v_stopka]"_s;
    frxReport1->FooterRight = u"[Page] z [TotalPages#]"_s;

    Panel_pv = new Panel(this);
    Panel_pv->setObjectName(u"Panel_pv"_s);
    Panel_pv->setFrameStyle(QFrame::NoFrame);
    Panel_pv->setCaption(QString());
    Panel_pv->setFixedHeight(32);
    SetAlign(Panel_pv, alTop);
    frxPreview1 = new TfrxPreview(this);
    frxPreview1->setObjectName(u"frxPreview1"_s);
    SetAlign(frxPreview1, alClient);
    // The preview gets a plain pointer; frxReport1 stays the owner, and the same report object is
    // refilled on every refresh.
    frxPreview1->SetReport(frxReport1.get());
    prv = std::make_unique<TPreviewController>(frxPreview1, Panel_pv, false);
    prv->Action(TPreviewController::paPageWidth);
    prv->ZoomWithCtrlWheel();

    QChart* chart = Chart3->Chart->chart();
    // The series is added to the chart once and kept. drawChart empties and refills it, so only
    // the bar set and the axes are made anew for each run.
    PieSeries2 = new QHorizontalBarSeries(chart);
    PieSeries2->setBarWidth(0.7);
    chart->addSeries(PieSeries2);
    Chart3->TeeGDIPlus = kvxGt.TeeChart_AddGDI(Chart3->Chart.get());
}

TREPORTS_D_Zestawienie::~TREPORTS_D_Zestawienie() = default;

// A refresh without active criteria does nothing. The result is 0 in every case, also when the
// database refused and CreateReport gave up.
int TREPORTS_D_Zestawienie::FormCommand(const QString& cmd, int, int)
{
    if (cmd == u"refresh"_s && r_kryteria->active) CreateReport();
    return 0;
}

// Entries 1 to 10 are read and entry 0 is skipped, as GetKPareto numbers them from 1. The result
// has ten bars whatever was found, the most frequent category at index 0, so the chart keeps its
// proportions with few categories.
std::vector<TREPORTS_D_Zestawienie::ParetoBar>
TREPORTS_D_Zestawienie::ParetoBars(const std::array<TktParetoRec, 11>& pareto)
{
    std::vector<ParetoBar> bars;
    for (int i = 1; i <= 10; ++i) {
        const TktParetoRec& e = pareto[size_t(i)];
        bars.push_back(e.use ? ParetoBar{double(e.awarii), e.alabel, true} : ParetoBar{});
    }
    return bars;
}

// For a largest count of 37 the steps 1 and 2 reach only 10 and 20, while 5 reaches 50. ceil(37 /
// 5) gives 8 steps, so the axis ends at 40 with 9 ticks. A count of 0 is raised to 1 and gives an
// axis from 0 to 1 with 2 ticks, never an empty range.
TREPORTS_D_Zestawienie::CountScale TREPORTS_D_Zestawienie::ParetoScale(double most)
{
    // Steps of 1, 2, 5, 10, 20, 50, ...: the first of which ten reach the largest count.
    const double top = std::max(1.0, std::ceil(most));
    for (int decade = 1;; decade *= 10)
        for (const int step : {decade, 2 * decade, 5 * decade})
            if (top <= 10.0 * step) {
                const int steps = int(std::ceil(top / step));
                // One tick more than steps, because the zero is a tick as well.
                return {steps * step, steps + 1};
            }
}

namespace {

// Category labels are shown as rich text: the data escaped, its blanks kept.
QString LabelHtml(const QString& label)
{
    return label.toHtmlEscaped().replace(u' ', QChar::Nbsp);
}

} // namespace

// Expects CHD.KTPareto to be filled by GetKPareto. The labels are measured first, then the axes
// are attached, and the plot area is set last from the measured widths.
void TREPORTS_D_Zestawienie::drawChart()
{
    QChart* chart = Chart3->Chart->chart();
    // The same chart serves every refresh, so the bars and axes of the previous run have to go
    // first.
    PieSeries2->clear();
    for (QAbstractAxis* a : chart->axes())
        chart->removeAxis(a);
    auto* set = new QBarSet(QString());
    set->setColor(kTeal);
    set->setBorderColor(kTeal);
    // The selected colour serves as the look of unused bars: they are selected below and so vanish
    // against a white ground.
    set->setSelectedColor(Qt::white);
    auto* y = new QBarCategoryAxis(chart);
    QFont font = y->labelsFont();
    font.setPixelSize(10);
    const QFontMetricsF metrics(font);
    // The labels take up to 60 % of the chart: a longer one (a name of a
    // hundred letters) is shortened in its middle, keeping its figures.
    const double labelRoom = ChartWidth * 0.6;
    double widest = 0;
    QStringList categories;
    // Bottom to top: the last category first, so that the most frequent one
    // ends up on top. A bar not in use keeps a category of its own.
    const std::vector<ParetoBar> bars = ParetoBars(CHD.KTPareto);
    for (int i = int(bars.size()) - 1; i >= 0; --i) {
        const ParetoBar& bar = bars[size_t(i)];
        set->append(bar.value);
        if (!bar.used) {
            set->selectBar(set->count() - 1);
            // The category axis drops duplicate names, so each unused bar gets a different number
            // of blanks, from one to ten. With equal names the categories would no longer line up
            // with the bars.
            categories << QString(i + 1, u' ');
            continue;
        }
        const QString label = metrics.elidedText(bar.label, Qt::ElideMiddle, labelRoom);
        // Measured on the plain text, before escaping: entities such as &amp; would count as
        // several letters and make the margin too wide.
        widest = std::max(widest, metrics.horizontalAdvance(label));
        categories << LabelHtml(label);
    }
    PieSeries2->append(set);
    y->append(categories);
    y->setGridLineVisible(false);
    // The labels have already been shortened to their room, so the axis must not cut them again.
    y->setTruncateLabels(false);
    y->setLabelsFont(font);
    chart->addAxis(y, Qt::AlignLeft);
    PieSeries2->attachAxis(y);
    auto* x = new QValueAxis(chart);
    double most = 0;
    for (const ParetoBar& b : bars)
        most = std::max(most, b.value);
    // Counts are whole: every tick stands on a whole number.
    const CountScale scale = ParetoScale(most);
    x->setRange(0, scale.top);
    x->setTickCount(scale.ticks);
    x->setLabelFormat(u"%d"_s);
    x->setLabelsFont(font);
    chart->addAxis(x, Qt::AlignBottom);
    PieSeries2->attachAxis(x);
    // The chart's own layout would give the labels less room than they need
    // and cut them at the left edge: the plot starts where the widest ends.
    const double topLabel = metrics.horizontalAdvance(QString::number(scale.top));
    // The constants leave a gap between the labels and the plot. The last tick label is centred on
    // the right edge of the plot, so half of its width must fit beside it.
    const double left = std::ceil(widest) + 12;
    const double right = std::ceil(topLabel / 2) + 4;
    const double bottom = std::ceil(metrics.height()) + 12;
    chart->setPlotArea(QRectF(left, 4, ChartWidth - left - right, ChartHeight - 4 - bottom));
    // The chart is never shown: it lays itself out for the axes now.
    chart->layout()->invalidate();
    chart->layout()->activate();
}

// Fills longest through a transaction and query of its own. The list is emptied first, so after a
// refused read it is empty and does not hold the rows of an earlier run.
bool TREPORTS_D_Zestawienie::readLongest()
{
    longest.clear();
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    // Closed failures and defects only, whatever their weight.
    const QString sql =
        u"select first 10 e.*,  \ne.name as ename, e.mode, m.nazwa as mname, m.symbol as symbol   \n"
        u"from EV E    \n left join maszyny M on M.id = e.id_m   \nwhere e.id>0 "_s +
        r_kryteria->sqlwhere +
        u" and e.mode in (0,4) and e.ok=1 and e.timea>= :day  and e.timea < :day2 \n"
        u"order by e.hdown desc nulls last, e.id  "_s;
    // Rows without hdown are sorted last, and the id settles ties, so the same data gives the same
    // ten rows. Null hours are read as 0.
    if (!myFib->SelectSQL(q, sql, CHD.PeriodParams())) return false;
    for (; !q.eof(); q.next())
        longest.push_back({q.value(u"id"_s).toInt(), q.value(u"mname"_s).toString(),
                           q.value(u"ename"_s).toString(), q.value(u"hwait"_s).toDouble(),
                           q.value(u"hwork"_s).toDouble(), q.value(u"hsusp"_s).toDouble(),
                           q.value(u"hdown"_s).toDouble()});
    q.close();
    return true;
}

// Reads everything before it touches the report: if any of the three reads fails, the method
// returns false and the preview keeps what it showed.
bool TREPORTS_D_Zestawienie::CreateReport()
{
    TfrxReport& r = *frxReport1;
    CHD.idz = 0;
    // The row must be reset before GetAll, because recalc writes texts for non-zero values only.
    // Without it, texts of the last run would remain where a figure is now zero.
    CHD.dOut.reset(0);
    // All three reads take their bounds from the period held in CHD, so it is copied from the
    // criteria before them.
    CHD.rok_mc_dz_k();
    if (!CHD.GetAll(false) || !CHD.GetKPareto() || !readLongest()) return false;

    r.ClearVariables();
    const QString html = reportLayout(int(longest.size()));
    r.SetLayout(html);
    PutPhraseLabels(r, html);
    // Sets all blocks and slots, including those the layout does not show. A value of zero appears
    // as the "." left by the reset.
    for (int n = 0; n <= 6; ++n)
        for (int j = 0; j <= 17; ++j)
            r.SetVariable(u"z%1_%2"_s.arg(n).arg(j), CHD.dOut.zAsStr[0][size_t(n)][size_t(j)]);

    // The picture is taken from the chart as it is at that moment, so drawing comes before
    // Metafile.
    drawChart();
    if (TfrxPictureView* p = r.FindPicture(u"Picture2"_s)) {
        p->highQuality = true;
        p->LoadMetafile(Chart3->Metafile());
        p->width = ChartWidth;
        p->height = ChartHeight;
    }

    const TPMRec& pm = CHD.spm;
    r.SetVariable(u"pm_zap"_s, QString::number(pm.pmp));
    r.SetVariable(u"pm_zak"_s, QString::number(pm.pmok));
    r.SetVariable(u"pm_k"_s, FormatFloat(u"0.00"_s, pm.pm_koszt));
    r.SetVariable(u"pm_kc"_s, FormatFloat(u"0.00"_s, pm.pm_kosztC));
    r.SetVariable(u"pm_kr"_s, FormatFloat(u"0.00"_s, pm.pm_koszt + pm.pm_kosztC));
    r.SetVariable(u"pm_cp"_s, myStr->MyFormatFloat(u"# ##0.00h"_s, pm.pm_cp));
    r.SetVariable(u"fp_zap"_s, QString::number(CHD.sfp.pmp));
    r.SetVariable(u"fp_zak"_s, QString::number(CHD.sfp.pmok));
    r.SetVariable(u"fp_k"_s, FormatFloat(u"0.00"_s, CHD.sfp.pm_koszt));

    // The count and the index match the rows given to reportLayout, so every [mcN_...] placeholder
    // gets its value.
    for (size_t i = 0; i < longest.size(); ++i) {
        const LongestRow& row = longest[i];
        const auto put = [&](const QString& field, const QString& value) {
            r.SetVariable(u"mc%1_%2"_s.arg(i).arg(field), value);
        };
        put(u"id"_s, QString::number(row.id));
        put(u"mname"_s, row.mname);
        put(u"ename"_s, row.ename);
        put(u"hwait"_s, hours(row.hwait));
        put(u"hwork"_s, hours(row.hwork));
        put(u"hsusp"_s, hours(row.hsusp));
        put(u"hdown"_s, hours(row.hdown));
    }

    const Tr_kryteria& k = *r_kryteria;
    // The title names the scope; the second line gives the period, its length as text and the same
    // length in hours, so 86400 seconds appear as 24 hours.
    PutStandardVariables(r, slang(1015) + u' ' + k.target_as_str + u' ' + k.select_as_str,
                         k.time_as_str + u"     "_s + slang(1032) + u' ' + k.time_as_sec_str + u"  ["_s +
                             myStr->MyFormatFloat(u"# ##0.00h"_s, k.time_as_sec / 3600.0) + u']');
    // Comes after the last variable is set, so that the preview is built from the complete set.
    frxPreview1->RefreshReport();
    prv->LastZoom();
    return true;
}
