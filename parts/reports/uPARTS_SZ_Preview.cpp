/*
 * Builds the stock analysis as an HTML document in a preview window. BuildReport runs two selects,
 * one per category and one row of totals, sets the report's variables and then asks the pane to
 * show the report; the report's script, pageHtml, puts the page together from the two data sets
 * and those variables. Both therefore have to be filled before ShowReport. The settings' five
 * price limits go into the select and into the band labels alike, which keeps a label and its
 * figures in step.
 */
#include "reports/uPARTS_SZ_Preview.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "forms/PlainPanels.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/uKVX_VCL.h"
#include "reports/PrintBands.h"
#include "reports/ReportPreviewPane.h"
#include "reports/uKVXC_FRX.h"
#include "settings/uORVOS_Setup.h"
#include "tools/ReportFooter.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <array>

using namespace Qt::Literals::StringLiterals;
using namespace PrintBands;

namespace {

const QString kTitle = u"Analiza stanu części^L1060"_s;

// Parts without a category are kept by the left join and form a row with an empty name.
const QString kCategories =
    u"select C.id_k as ID, S.fraza as Kategoria,\n"
    "count( C.id )  as Pozycji,\n"
    "sum (c.ile * c.cena) as wartosc\n"
    "from czesci C    left join KP_dict S on s.id = C.id_k  where c.not_use=0  group by  "
    "C.id_k, s.fraza\n"
    "order by s.fraza"_s;

// Each band is half-open, [cp(i-1), cp(i)): a price at a limit starts the
// next band. A part without a price is in none.
const QString kTotals =
    u"select  1 as ID,  count(c.id) as pozycji,\n"
    "sum(case WHEN ( c.ile =0   ) THEN  1 else 0 end)  as pzero,\n"
    "sum(case WHEN ( c.ile < 0   ) THEN  1 else 0 end)  as pminus,\n"
    "sum(case WHEN ( c.imin > c.ile   ) THEN  1 else 0 end)  as pmin, \n"
    "sum(case WHEN ( c.iopt > c.ile   ) THEN  1 else 0 end)  as popt,\n"
    "sum(case WHEN ( c.ile > c.iopt and c.iopt <>0   ) THEN  1 else 0 end)  as pwopt,\n"
    "sum( c.cena * c.ile)  as cwartosc,\n"
    "sum(case WHEN (  c.cena <:cp1  ) THEN  1 else 0 end)  as p20,\n"
    "sum(case WHEN (  c.cena <:cp1  ) THEN  c.cena * c.ile else 0 end)  as p20s,\n"
    "sum(case WHEN ( c.cena >= :cp1  and c.cena <:cp2  ) THEN  1 else 0 end)  as p100,\n"
    "sum(case WHEN ( c.cena >= :cp1  and c.cena <:cp2  ) THEN  c.cena * c.ile else 0 end)  as p100s, \n"
    "sum(case WHEN ( c.cena >= :cp2  and c.cena <:cp3  ) THEN  1 else 0 end)  as p500,\n"
    "sum(case WHEN ( c.cena >= :cp2  and c.cena <:cp3  ) THEN  c.cena * c.ile else 0 end)  as p500s,\n"
    "sum(case WHEN ( c.cena >= :cp3  and c.cena <:cp4  ) THEN  1 else 0 end)  as p1000,\n"
    "sum(case WHEN ( c.cena >= :cp3  and c.cena <:cp4  ) THEN  c.cena * c.ile else 0 end)  as p1000s,\n"
    "sum(case WHEN ( c.cena >= :cp4  and c.cena <:cp5  ) THEN  1 else 0 end)  as p3000,\n"
    "sum(case WHEN ( c.cena >= :cp4  and c.cena <:cp5  ) THEN  c.cena * c.ile else 0 end)  as p3000s,\n"
    "sum(case WHEN ( c.cena >= :cp5 ) THEN  1 else 0 end)  as p0,\n"
    "sum(case WHEN ( c.cena >= :cp5 ) THEN  c.cena * c.ile else 0 end)  as p0s \n"
    "from czesci C  where c.not_use=0 "_s;

// The bands' count and value columns, lowest prices first.
constexpr std::array<const char16_t*, TPARTS_SZ_Preview::Bands> kBandColumns = {u"p20",   u"p100",  u"p500",
                                                                                u"p1000", u"p3000", u"p0"};

// Element 0 is the select's cp1, element 4 its cp5. The limits must ascend for the bands to
// exclude each other: with 100 and then 20 a price of 50 would count both below the first limit
// and from the second on. Column names such as p20 are fixed and say nothing about the limits set.
std::array<int, 5> limits()
{
    const TORVO_SetupClass& s = *orvo_set;
    return {s.cg1, s.cg2, s.cg3, s.cg4, s.cg5};
}

// Values with two decimals and the digits grouped.
QString value(double v)
{
    return FormatFloat(u"#,##0.00"_s, v);
}

// The totals are an aggregate without group by, so their row 0 is there even for an empty store.
QString count(const fb::DataSet& ds, const QString& field)
{
    return QString::number(RowInt(ds, 0, field));
}

const QString kRight = u" align=\"right\""_s;

} // namespace

TPARTS_SZ_Preview::TPARTS_SZ_Preview(QWidget* parent)
    : QDialog(parent), frxReport1(std::make_unique<TfrxReport>())
{
    setObjectName(u"TPARTS_SZ_Preview"_s);
    setModal(true);
    resize(900, 700);
    setWindowTitle(slangf(kTitle));

    Panel_titlebar = forms::PlainPanel(this, u"Panel_titlebar"_s, alTop);
    // Only registered here; the script reads the data sets, which are created further down and
    // filled in BuildReport.
    frxReport1->SetScript([this](const TfrxReport& r) { return pageHtml(r); });
    // The pane works on the report by reference. The report is declared before the pane in the
    // class, so it is destroyed after it.
    pane = std::make_unique<ReportPreviewPane>(this, *frxReport1, u"Panel2_pmenu"_s);
    // These three only point into the pane, which must live as long as they are used.
    Panel2_pmenu = pane->buttons;
    frxPreview1 = pane->preview;
    Label_failure = pane->failure;

    dsa.setParent(this);
    dsa.DB = KVX->DB->BaseDataBase.get();
    dsa.CreateDS(SlotCategories, {}, nullptr, QString());
    dsa.CreateDS(SlotTotals, {}, nullptr, QString());

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, slangf(kTitle), ini_key);
    // The options have to be set before Make, which builds the bar.
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();
}

TPARTS_SZ_Preview::~TPARTS_SZ_Preview() = default;

QString TPARTS_SZ_Preview::BandLabel(int nr)
{
    // The limits are counted from 0 and the bands from 1, so a middle band nr runs from limit(nr -
    // 2) to limit(nr - 1): band 3 from cg2 to cg3. The first band has no lower limit and the last
    // no upper one; numbers outside 1 to 6 fall to the nearest of these two.
    const std::array<int, 5> cg = limits();
    const auto limit = [&](int i) { return myStr->MyFormatFloat(u"# ##0"_s, cg[size_t(i)]); };
    const QString price = slang(389) + u' ';
    const QString from = slang(68) + u' ';
    const QString to = u' ' + slang(69) + u' ';
    if (nr <= 1) return price + slang(69) + u' ' + limit(0);
    if (nr >= Bands) return price + from + limit(4);
    return price + from + limit(nr - 2) + to + limit(nr - 1);
}

bool TPARTS_SZ_Preview::BuildReport()
{
    using namespace TransactionRule;
    // Taken once for both selects, so the parameters come from one state of the settings.
    const std::array<int, 5> cg = limits();
    for (const auto& [slot, sql] : {std::pair{SlotCategories, kCategories}, std::pair{SlotTotals, kTotals}}) {
        TDSARRAYREC& s = dsa.A[slot];
        fb::DataSet& ds = *s.DS;
        const Result r = Run(*s.T, Access::Read, OnError::RollBack, [&] {
            ds.close();
            ds.setSelectSql(sql);
            // The category select has no parameters and the totals have cp1 to cp5, so only names
            // found in the statement just set are filled. The names count from 1, the array from
            // 0.
            for (int i = 0; i < int(cg.size()); ++i)
                if (ds.paramNames().contains(u"cp%1"_s.arg(i + 1), Qt::CaseInsensitive))
                    ds.setParam(u"cp%1"_s.arg(i + 1), double(cg[size_t(i)]));
            ds.open();
            // All rows are fetched while the transaction is open, because pageHtml walks through
            // them by row number after it has ended.
            ds.fetchAll();
        });
        // The first refused select ends the build: the reason is shown and the report is not, so
        // no page mixes new figures with missing ones.
        if (r.error) {
            // Kept for the crash log, as every failing select is.
            ESQL = sql;
            EXCPT = r.error->message();
            pane->ShowFailure(
                u"Nie udało się przygotować analizy stanu części.\n\nPowód: %1"_s.arg(r.error->message()));
            return false;
        }
    }

    TfrxReport& r = *frxReport1;
    // Clears what an earlier build left before the labels, the bands and the standard texts are
    // set again.
    r.ClearVariables();
    // The keys are the same bracketed phrases that pageHtml passes to HeaderRow.
    PutPhraseLabels(r, u"[Zakres ceny jednostkowej^L1065][Pozycji^L953][suma^L498][Kategoria^L338]"_s);
    // Here cp1 to cp6 are the labels of the six bands, not the five limits that bear the same
    // names in the select.
    for (int nr = 1; nr <= Bands; ++nr)
        r.SetVariable(u"cp%1"_s.arg(nr), BandLabel(nr));
    PutStandardVariables(r, slangf(kTitle), slang(22) + u"  "_s + DateTimeText(TDateTime::now()));
    pane->ShowReport();
    return true;
}

QString TPARTS_SZ_Preview::pageHtml(const TfrxReport& r) const
{
    const fb::DataSet& totals = *dsa.A[SlotTotals].DS;
    const fb::DataSet& categories = *dsa.A[SlotCategories].DS;
    QString html = r.Text(TitleBand);
    // These groups overlap and are not meant to add up: a part with a stock of -1 and a minimum of
    // 2 counts as negative and as below the minimum.
    html += FieldLines({
        {slangf(u"Ilość dostępnych pozycji^L1061"_s), count(totals, u"pozycji"_s)},
        {slangf(u"Ilość dostępnych pozycji o stanie zerowym^L1062"_s), count(totals, u"pzero"_s)},
        {slangf(u"poniżej minimum^L949"_s), count(totals, u"pmin"_s)},
        {slangf(u"poniżej optimum^L950"_s), count(totals, u"popt"_s)},
        {slangf(u"powyżej optimum^L983"_s), count(totals, u"pwopt"_s)},
        {slangf(u"Ilość dostępnych pozycji o stanie ujemnym^L1063"_s), count(totals, u"pminus"_s)},
        {slangf(u"Calkowita wartość zasobów części i materiałów^L1066"_s),
         value(RowFloat(totals, 0, u"cwartosc"_s))},
    });
    html += u"<p><i>Uwaga. Zestawienie nie dotyczy pozycji oznaczonych jako wycofane</i></p>"_s;

    // Both tables end in these two columns; only the first one differs.
    const QStringList columns{u"[Pozycji^L953]"_s, u"[suma^L498]"_s};
    html += Heading(slangf(u"Podział wartości dostępnych części w/g ich kosztu jednostkowego^L1064"_s)) +
            ListTable + HeaderRow(r, QStringList{u"[Zakres ceny jednostkowej^L1065]"_s} + columns);
    for (int band = 0; band < Bands; ++band) {
        // The value column is the count column's name with an s: band 2 reads p500 and p500s and
        // takes its label from cp3.
        const QString c = QString::fromUtf16(kBandColumns[size_t(band)]);
        html += u"<tr>"_s + Cell(r.Variable(u"cp%1"_s.arg(band + 1))) + Cell(count(totals, c), kRight) +
                Cell(value(RowFloat(totals, 0, c + u's')), kRight) + u"</tr>"_s;
    }
    html += u"</table>"_s;

    html += Heading(slangf(u"Podział wartości dostępnych części w/g kategorii^L1067"_s)) + ListTable +
            HeaderRow(r, QStringList{u"[Kategoria^L338]"_s} + columns);
    // Without any category row the table is just its header.
    for (int row = 0; row < categories.rowCount(); ++row)
        html += u"<tr>"_s + Cell(RowText(categories, row, u"kategoria"_s)) +
                Cell(QString::number(RowInt(categories, row, u"pozycji"_s)), kRight) +
                Cell(value(RowFloat(categories, row, u"wartosc"_s)), kRight) + u"</tr>"_s;
    return Document(html + u"</table>"_s);
}

void TPARTS_SZ_Preview::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // AfterActive decides whether this show is the one that builds the report; otherwise nothing
    // is read.
    if (!title_bar->AfterActive()) return;
    // Gives the window a chance to appear before the selects run.
    QCoreApplication::processEvents();
    BuildReport();
}

void TPARTS_SZ_Preview::done(int r)
{
    // accept, reject and the window's close button all end in done, so the title bar gets its call
    // here whichever way the window goes, and before it is hidden.
    title_bar->BeforeClose();
    QDialog::done(r);
}
