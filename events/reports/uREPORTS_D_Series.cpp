/*
 * Runs and draws reports that have one line per period. A subclass describes its chart, table and
 * export in the constructor, and its raport(), called on "refresh", runs fillLines() and then
 * showReport(). Filling leaves the figures in two places: the rows of CHD.dOut.z, counted from 1,
 * feed the bars, and the dataset feeds the table and the export. A failed fill empties the
 * dataset, so the callers here stop before showing anything.
 */
#include "reports/uREPORTS_D_Series.h"

#include "FbDataSet.h"
#include "exports/uKVXC_export.h"
#include "graphics/uKVXG.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "reports/PrintBands.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uKVXC_VDS.h"
#include "tools/ReportFooter.h"
#include "util/WaitCursor.h"
#include "util/uKVXL_numberformat.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

// This one name links the layout, the picture lookup and the placeholder in the table page.
const QString kPicture = u"Picture1"_s;

// A value as the table prints it: counts whole, hours and money "%2.2f".
QString LineText(const fb::DataSet& ds, int row, const SeriesColumn& c)
{
    if (c.kind == 2) return Money(RowFloat(ds, row, c.field));
    return RowText(ds, row, c.field);
}

QString Right(const QString& text, bool bold = false)
{
    // Only the text goes through ReportValueHtml(); the tags are added around its result.
    return u"<td align=\"right\">"_s + (bold ? u"<b>"_s : QString()) + ReportValueHtml(text) +
           (bold ? u"</b>"_s : QString()) + u"</td>"_s;
}

} // namespace

// The rows are drawn from top to bottom in this order. With right set, the second row is 50 high
// instead of 45, which puts the two rows after it 5 lower than in the left column.
std::vector<SeriesBarSpec> YearChartColumn(std::vector<int> blocks, bool right, const QString& countCaption)
{
    return {{blocks, RRetDat::Count, 40, RGBToColor(0xC0, 0xC0, 0xC0), countCaption, u"0"_s},
            {blocks, RRetDat::Total, right ? 50 : 45, RGBToColor(0xFF, 0, 0), u"czas całkowity^L617 "_s,
             u"0.00h"_s},
            {blocks, RRetDat::Work, 45, RGBToColor(0, 0x80, 0), u"czas pracy^L615 "_s, u"0.00h"_s},
            {blocks, RRetDat::AllCost, 45, RGBToColor(0, 0, 0xFF), u"suma kosztów^L1017 "_s, u"0.00"_s}};
}

void AddTableHalf(SeriesTable& t, const QString& p, const QString& group, bool weights, const QString& tserv,
                  const QString& hoursGroup)
{
    // On the second call this changes nothing, so the new half is appended to the right of the
    // first.
    t.header.resize(3);
    // One count, five hours, two averages and two costs make 10; the four weights make it 14. The
    // spans in the second header row must add up to the same number.
    const int width = weights ? 14 : 10;
    t.header[0].push_back({group, width});
    t.lines.push_back({p + u"_c"_s, {}, 1});
    t.header[1].push_back({QString(), 1});
    t.header[2].push_back({u"[Ilość^L388]"_s, 1});
    if (weights) {
        t.header[1].push_back({u"[Waga^L562]"_s, 4});
        for (int w = 0; w < 4; ++w) {
            t.lines.push_back({p + u"_w%1"_s.arg(w), {}, 1});
            t.header[2].push_back({QString::number(w), 1});
        }
    }
    t.header[1].push_back({hoursGroup, 7});
    // Field suffixes in printing order, with the total last; the captions below must keep step
    // with them.
    const QString hours[] = {u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"7"_s};
    const QString captions[] = {u"Twait"_s, tserv, u"Tsusp"_s, u"Twork"_s, u"Ttotal"_s};
    for (int i = 0; i < 5; ++i) {
        t.lines.push_back({p + u"_rg"_s + hours[i], {}, 2});
        t.header[2].push_back({captions[i], 1});
    }
    for (const QString& m : {u"mttr1"_s, u"mttr2"_s}) {
        t.lines.push_back({p + u'_' + m, {}, 2, false});
        t.header[2].push_back({m.toUpper(), 1});
    }
    t.header[1].push_back({u"[Koszt^L379]"_s, 2});
    t.lines.push_back({p + u"_k_p"_s, {}, 2});
    t.lines.push_back({p + u"_k_c"_s, {}, 2});
    t.header[2].push_back({u"[Praca^L724]"_s, 1});
    t.header[2].push_back({u"[Części^L329]"_s, 1});
    // The two fields must stay neighbours in this order, because the last row of the table prints
    // their sum in one cell across both columns.
    t.costPairs.push_back({p + u"_k_p"_s, p + u"_k_c"_s});
}

void AddExportHalf(std::vector<SeriesColumn>& columns, const QString& p, const QString& P,
                   const QString& countCaption, const QString& openCaption, bool weights,
                   const QString& tserv)
{
    columns.push_back({p + u"_c"_s, countCaption, 1});
    columns.push_back({p + u"_cn"_s, openCaption, 1});
    if (weights)
        for (int w = 0; w < 4; ++w)
            columns.push_back({p + u"_w%1"_s.arg(w), P + u" waga %1"_s.arg(w + 1), 1});
    // Unlike the table, the export also carries the sum of the costs. The order here is the order
    // in which the fields are added to the exporter.
    const std::pair<QString, QString> floats[] = {
        {u"_rg8"_s, u"Twait"_s},        {u"_rg9"_s, tserv},
        {u"_rg10"_s, u"Tsusp"_s},       {u"_rg11"_s, u"Twork"_s},
        {u"_rg7"_s, u"Ttotal"_s},       {u"_k_p"_s, u"Koszt pracy"_s},
        {u"_k_c"_s, u"Koszt części"_s}, {u"_k_suma"_s, u"Koszt suma"_s},
        {u"_mttr1"_s, u"MTTR1"_s},      {u"_mttr2"_s, u"MTTR2"_s}};
    for (const auto& [suffix, caption] : floats)
        columns.push_back({p + suffix, P + u' ' + caption, 2});
}

SeriesColumn MonthExportColumn()
{
    return {u"mc"_s, u"miesiąc"_s, 0};
}

TREPORTS_D_Series::TREPORTS_D_Series(SeriesChart chart, SeriesTable table,
                                     std::vector<SeriesColumn> exportColumns, QWidget* parent)
    : QWidget(parent), frxReport1(std::make_unique<TfrxReport>()), m_chart(std::move(chart)),
      m_table(std::move(table)), m_exportColumns(std::move(exportColumns))
{
    Panel3 = KVX->VCL->CreatePanel(this, alTop, 0xC0C0C0, QString());
    Panel3->setObjectName(u"Panel3"_s);
    Panel3->setFixedHeight(32);
    Panel_pv = KVX->VCL->CreatePanel(Panel3, alLeft, 0xC0C0C0, QString());
    Panel_pv->setObjectName(u"Panel_pv"_s);
    // A report without export columns gets no button.
    if (!m_exportColumns.empty()) {
        XiButton_export = KVX->VCL->CreateXIButton(Panel3, csNeoSilver, 90, 67, 0, 0, alRight, u"Export"_s);
        XiButton_export->setObjectName(u"XiButton_export"_s);
        connect(XiButton_export, &QPushButton::clicked, this, [this] {
            // A new exporter is made for each click, and it is destroyed once Fire() returns.
            if (auto exporter = Exporter()) exporter->Fire();
        });
    }
    frxPreview1 = new TfrxPreview(this);
    frxPreview1->setObjectName(u"frxPreview1"_s);
    SetAlign(frxPreview1, alClient);
    frxPreview1->SetReport(frxReport1.get());
    prv = new TPreviewController(frxPreview1, Panel_pv, false);
    prv->AfterCreate();

    if (m_table.landscape) frxReport1->PageLayout.setOrientation(QPageLayout::Landscape);
    frxReport1->FooterLeft = u"[v_stopka]"_s;
    frxReport1->FooterRight = u"[Page] z [TotalPages#]"_s;
    frxReport1->DataSet = tools.vds->VDS.get();
}

TREPORTS_D_Series::~TREPORTS_D_Series() = default;

int TREPORTS_D_Series::FormCommand(const QString& cmd, int, int)
{
    if (cmd != u"refresh"_s) return 0;
    // Lets waiting events, such as the repaint of a box just clicked, be handled before the run
    // blocks the window.
    QCoreApplication::processEvents();
    // The object needs a name: an unnamed one would be destroyed at once, and not after raport().
    const WaitCursor hourglass;
    raport();
    return 0;
}

const fb::DataSet& TREPORTS_D_Series::Lines() const
{
    return *tools.vds->VDS;
}

std::unique_ptr<TKVX_Exporter> TREPORTS_D_Series::Exporter() const
{
    if (m_exportColumns.empty()) return nullptr;
    auto exporter = std::make_unique<TKVX_Exporter>();
    // The dataset is only borrowed, so the exporter must not outlive this widget.
    exporter->DS = tools.vds->VDS.get();
    exporter->show_time_selector = false;
    for (const SeriesColumn& c : m_exportColumns)
        exporter->AddField(c.kind, c.field, c.caption);
    return exporter;
}

// For each number the order is fixed: period() prepares the engine, GetAll() computes, line() may
// adjust the result, and VDS_load() stores it. A value that line() puts into the engine row is
// therefore in place before the record is loaded.
bool TREPORTS_D_Series::fillLines(int count, const std::function<void(int n)>& period, bool noW0,
                                  const std::function<void(int n)>& line)
{
    tools.VDS_reset();
    TKVX_VDSSimple& vds = *tools.vds;
    for (int n = 1; n <= count; ++n) {
        vds.VDS->append();
        CHD.idz = n;
        // Cleared before period() runs, so that what period() sets in dOut is still there for
        // GetAll().
        CHD.dOut.reset(n);
        period(n);
        if (!CHD.GetAll(noW0)) {
            // Closes the record opened by append() before the dataset is emptied.
            vds.VDS->post();
            tools.VDS_reset(); // half a report is no report
            return false;
        }
        vds.SInt(u"mc"_s, n);
        // The callback is optional, and calling an empty std::function would throw.
        if (line) line(n);
        tools.VDS_load(CHD, n);
        vds.VDS->post();
    }
    return true;
}

QString TREPORTS_D_Series::ScopeTitle(const QString& phrase, const QString& gap)
{
    return slangf(phrase) + gap + r_kryteria->target_as_str + u' ' + r_kryteria->select_as_str;
}

void TREPORTS_D_Series::yearReport(const QString& header)
{
    const quint16 rok = r_kryteria->rok;
    // With no year chosen the run ends here and the page stays as it was.
    if (rok == 0) return;
    // The year alone: the criteria's start and end are not looked at.
    if (!fillLines(
            12, [this, rok](int m) { CHD.rok_mc(rok, quint16(m)); }, false))
        return;
    showReport(ScopeTitle(header), slangf(u"Rok^L23"_s) + u": "_s + QString::number(rok), 12);
}

// Adds up the listed blocks for each position, then turns the sums into bar lengths relative to
// the row. The tools object is shared by all rows, so the result is copied out before the next row
// overwrites it.
SeriesBarRow TREPORTS_D_Series::barRow(const SeriesBarSpec& spec, int lines)
{
    const int positions = m_chart.positions;
    // Values of the row before would otherwise be added to this one.
    std::fill(tools.ch_dat.begin(), tools.ch_dat.end(), 0.0);
    // Positions past the last line stay at zero. With 5 lines, places 6 and up are flat, even if
    // the engine still holds figures there from a longer run.
    for (int n = 1; n <= positions && n <= lines; ++n)
        for (int b : spec.blocks)
            tools.ch_dat[n] += CHD.dOut.z[n][b][spec.slot];
    tools.ch_dat_recalc(positions);
    SeriesBarRow row;
    row.caption = slangf(spec.caption) + u" [max: "_s + FormatFloat(spec.format, tools.ch_dat_max) + u"]"_s;
    for (int n = 1; n <= positions; ++n) {
        // A share below nothing (a negative value) draws no bar downwards.
        const double p = std::clamp(tools.ch_dat_p[n], 0.0, 100.0);
        row.flat.push_back(p <= 0);
        row.lengths.push_back(p <= 0 ? 0
                                     : TVelmorCanvasH::K_baroffset(spec.height, float(std::nearbyint(p))));
    }
    return row;
}

// Draws one row and moves y to the start of the next. A row 40 high starting at 1 has its baseline
// at 61 and its numbers at 63, and leaves y at 81.
void TREPORTS_D_Series::drawRow(TKVX_TEECanvas_Helper& canvas, const SeriesBarRow& row,
                                const SeriesBarSpec& spec, int x, int& y) const
{
    const int captionY = y;
    y += 20;
    const int h = spec.height;
    int bx = x;
    for (int n = 1; n <= m_chart.positions; ++n, bx += m_chart.barStep) {
        canvas.K_Text(bx, y + h + 2, 9, QString::number(n), clBlack);
        // A zero is drawn as a line on the baseline, so that its place still shows. Positions
        // count from 1, the vectors from 0.
        if (row.flat[size_t(n - 1)]) {
            canvas.K_LineH(bx, bx + m_chart.barWidth, y + h, clBlack, 1);
        } else {
            canvas.K_Styl(spec.colour, clBlack, 1);
            canvas.Rectangle(bx, y + h - row.lengths[size_t(n - 1)], bx + m_chart.barWidth, y + h);
        }
    }
    y += h + 20;
    // Uses the height saved before y was moved.
    canvas.K_Text(x, captionY, 9, row.caption, clBlack);
}

QString TREPORTS_D_Series::tableHtml(const TfrxReport& r) const
{
    const fb::DataSet& ds = Lines();
    const int rows = int(m_table.header.size());
    QString html = r.Text(TitleBand);
    // Optional notes: a variable that was not set or is empty adds no paragraph.
    for (const QString& extra : {u"fvz"_s, u"mtbfk"_s})
        if (r.HasVariable(extra) && !r.Variable(extra).isEmpty())
            html += r.Text(u"<p>["_s + extra + u"]</p>"_s);
    html += r.Text(u"<p>[@"_s + kPicture + u"]</p>"_s) + ListTable + u"<thead>"_s;
    for (int i = 0; i < rows; ++i) {
        html += u"<tr bgcolor=\"#E0E0E0\">"_s;
        // This heading spans all header rows, so it is written in the first one only.
        if (i == 0) html += u"<th rowspan=\"%1\">"_s.arg(rows) + r.Text(m_table.first) + u"</th>"_s;
        for (const auto& [caption, span] : m_table.header[size_t(i)])
            html += u"<th colspan=\"%1\">"_s.arg(span) + r.Text(caption) + u"</th>"_s;
        html += u"</tr>"_s;
    }
    html += u"</thead>"_s;
    std::vector<double> sums(m_table.lines.size());
    for (int row = 0; row < ds.rowCount(); ++row) {
        html += u"<tr>"_s + Right(RowText(ds, row, u"mc"_s));
        for (size_t c = 0; c < m_table.lines.size(); ++c) {
            // Every column is summed, but the totals row prints only those marked for it.
            sums[c] += RowFloat(ds, row, m_table.lines[c].field);
            html += Right(LineText(ds, row, m_table.lines[c]));
        }
        html += u"</tr>"_s;
    }
    html += u"<tr bgcolor=\"#F0F0F0\"><td></td>"_s;
    for (size_t c = 0; c < m_table.lines.size(); ++c) {
        const SeriesColumn& col = m_table.lines[c];
        html += col.sum ? Right(col.kind == 2 ? Money(sums[c]) : QString::number(qint64(sums[c])), true)
                        : u"<td></td>"_s;
    }
    html += u"</tr>"_s;
    // A second totals row joins the labour and parts costs of each half. In a half of 10 columns
    // the pair sits at indexes 8 and 9: the sum is printed at 8 across two columns, and the extra
    // step skips 9.
    if (!m_table.costPairs.empty()) {
        html += u"<tr><td></td>"_s;
        for (size_t c = 0; c < m_table.lines.size(); ++c) {
            const auto pair = std::find_if(m_table.costPairs.begin(), m_table.costPairs.end(),
                                           [&](const auto& p) { return p.first == m_table.lines[c].field; });
            if (pair == m_table.costPairs.end()) {
                html += u"<td></td>"_s;
                continue;
            }
            // Both names of a pair must be among the lines, since the position found here is used
            // as an index without a test.
            const auto second = std::find_if(m_table.lines.begin(), m_table.lines.end(),
                                             [&](const SeriesColumn& l) { return l.field == pair->second; });
            const double both = sums[c] + sums[size_t(second - m_table.lines.begin())];
            html += u"<td colspan=\"2\" align=\"center\"><b>"_s + Money(both) + u"</b></td>"_s;
            ++c;
        }
        html += u"</tr>"_s;
    }
    return Document(html + u"</table>"_s);
}

void TREPORTS_D_Series::showReport(const QString& header, const QString& header2, int lines)
{
    // The bars are computed before the picture is made, because the drawing callback only reads
    // them.
    m_chartRows.clear();
    for (const auto& [x, specs] : m_chart.columns)
        for (const SeriesBarSpec& spec : specs)
            m_chartRows.push_back(barRow(spec, lines));

    TfrxReport& r = *frxReport1;
    // Gathers the table's headings into one text, so that their phrases are registered before
    // tableHtml() expands them.
    QString labels = m_table.first;
    for (const auto& row : m_table.header)
        for (const auto& cell : row)
            labels += cell.first;
    // The layout names the picture and so has to come before the lookup below.
    r.SetLayout(u"[@"_s + kPicture + u"]"_s);
    PutPhraseLabels(r, labels);
    PutStandardVariables(r, header, header2);

    TKVX_CHBase chart(m_chart.width, m_chart.height);
    chart.pAfterDraw = [this](QChartView*, TKVX_TEECanvas_Helper& canvas) {
        // The index must walk the columns and bars in the same order as the loop that filled
        // m_chartRows. Each column starts again at the top.
        size_t i = 0;
        for (const auto& [x, specs] : m_chart.columns) {
            int y = 1;
            for (const SeriesBarSpec& spec : specs)
                drawRow(canvas, m_chartRows[i++], spec, x, y);
        }
    };
    if (TfrxPictureView* picture = r.FindPicture(kPicture)) {
        picture->LoadMetafile(chart.Metafile());
        picture->highQuality = true;
        picture->width = m_table.pictureWidth;
        // Keeps the proportions of the chart. Multiplying first matters in whole numbers, where
        // 520 / 800 alone would be 0.
        picture->height = m_table.pictureWidth * m_chart.height / m_chart.width;
    }
    r.SetScript([this](const TfrxReport& report) { return tableHtml(report); });
    // Comes after the variables, the picture and the script are in place, so the page is built
    // from this run.
    frxPreview1->RefreshReport();
    prv->LastZoom();
}
