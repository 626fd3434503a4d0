/*
 * Turns a panel of filters into one select over the part issues and prints the rows it returns as
 * an HTML table in a preview. A derived report supplies the two ends of the select, the columns
 * and the export fields, while the conditions between them are made here. BuildReport runs
 * ReadIssues and then ShowReport; the page itself is made later, when the report calls its script,
 * which reads the loaded rows directly. Those rows therefore have to stay loaded as long as the
 * report may be laid out or exported. A failed read skips the layout and turns the export off
 * until a later read succeeds.
 */
#include "reports/IssueReportForm.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_filtry.h"
#include "exports/ExportWholeList.h"
#include "exports/uKVXC_export.h"
#include "forms/PlainPanels.h"
#include "launchers/uORVOS_Window.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "reports/PrintBands.h"
#include "reports/ReportPreviewPane.h"
#include "reports/uKVXC_FRX.h"
#include "tools/ReportFooter.h"
#include "uORVOS_WF.h"
#include "util/WaitCursor.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QCoreApplication>
#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFilterWidth = 290; // as the registers' filter side
constexpr int kPickerButton = 55;
constexpr int kDepartmentDict = 5;
constexpr int kIndexDict = 8;

// The issue kinds each entry of the kind combo keeps (entry 0 all of them).
const QString kKindConditions[] = {
    QString(),        u"and R.typ in (1,2)"_s, u"and R.typ=1"_s, u"and R.typ=2"_s,
    u"and R.typ=0"_s, u"and R.typ=3"_s,        u"and R.typ=4"_s,
};

// The entries must keep the order of KindEntry and kKindConditions, since the chosen index picks
// the condition. Entry 1 joins phrases 305 and 306 and keeps types 1 and 2; entry 2 is phrase 305
// alone and keeps type 1.
QString kindEntries()
{
    const QString eventsAndSchedule = slang(305) + u" + "_s + slang(306);
    return TmyStr::CommaText({slangf(u"wszystko^L239"_s), eventsAndSchedule, slang(305), slang(306),
                              slang(445), slang(368), slang(790)});
}

// A number as the reports print it, by a house pattern ("# ##0.00").
QString number(const QString& pattern, double value)
{
    return myStr->MyFormatFloat(pattern, value);
}

// Every row's value of field added up; a null adds nothing.
double sum(const fb::DataSet& ds, const QString& field)
{
    // The stored values are added, not the printed ones, so the last line may differ from the
    // figures above it: two rows of 0.006 print as 0.01 each under "# ##0.00", but their sum 0.012
    // prints as 0.01 too. No rows give 0.
    double total = 0;
    for (int row = 0; row < ds.rowCount(); ++row)
        total += PrintBands::RowFloat(ds, row, field);
    return total;
}

} // namespace

// Nothing in here may build the report: the select and the columns come from pure virtual methods,
// and the derived object does not exist yet while this constructor runs.
TPARTS_IssueReportForm::TPARTS_IssueReportForm(const QString& iniKey, int titlePhrase, bool withUser,
                                               QWidget* parent)
    : QDialog(parent), ini_key(iniKey), frxReport1(std::make_unique<TfrxReport>()),
      m_titlePhrase(titlePhrase), m_withUser(withUser)
{
    setModal(true);
    resize(1010, 700);

    Panel_titlebar = forms::PlainPanel(this, u"Panel_titlebar"_s, alTop);
    auto* left = forms::PlainPanel(this, u"Panel_left"_s, alLeft);
    left->setFixedWidth(kFilterWidth);
    auto* exportStrip = forms::PlainPanel(left, u"Panel_export"_s, alBottom);
    exportStrip->setFixedHeight(40);
    XiButton_export = KVX->VCL->CreateXIButton(exportStrip, csNeoSilver, 120, -1, 0, 8, alLeft, u"Export"_s);
    XiButton_export->setObjectName(u"XiButton_export"_s);
    connect(XiButton_export, &QPushButton::clicked, this, &TPARTS_IssueReportForm::Export);
    PanelF = forms::PlainPanel(left, u"PanelF"_s, alClient);

    // Called when the report is laid out, not now; pageHtml then reads whatever rows are loaded at
    // that moment.
    frxReport1->SetScript([this](const TfrxReport& r) { return pageHtml(r); });
    pane = std::make_unique<ReportPreviewPane>(this, *frxReport1, u"Panel_pv"_s);
    // This and the next two are shortcuts to widgets of pane, not objects of their own.
    Panel_pv = pane->buttons;
    frxPreview1 = pane->preview;
    Label_failure = pane->failure;

    dsa.setParent(this);
    dsa.DB = KVX->DB->BaseDataBase.get();
    dsa.CreateDS(1, {}, nullptr, QString());
    dsa.CreateDS(2, {}, nullptr, QString());

    fc = new TKVXC_Filtry(PanelF);
    fc->ini_section = ini_key;
    // Dates only, with "no time limit" on the menu: a report of all times.
    fc->AddTimeSelector(ItemPeriod(), 2, 1, QString());
    fc->AddMultiFiltr(ItemObject(), u"Obekt^L220"_s, kPickerButton);
    // Items have to be added in the order of the numbers the Item methods give. With the user
    // filter the department, index and kind are 4, 5 and 6; without it they move up to 3, 4 and 5.
    if (m_withUser) fc->AddMultiFiltr(ItemUser(), u"Pracownik^L576"_s, kPickerButton);
    fc->AddMultiFiltrDict(ItemDepartment(), kDepartmentDict, u"Wydział^L267"_s, true);
    fc->AddMultiFiltrDict(ItemIndex(), kIndexDict, u"index^L307"_s, true);
    fc->AddComboBox(ItemKind(), kindEntries(), 0, true, false);
    fc->OnActionEvent = [this](int nr, bool xev) { filterAction(nr, xev); };
    fc->Fire();
    // Only after the restored states: the report is built when the window shows.
    fc->OnChange = [this](QObject*) { BuildReport(); };

    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, slang(m_titlePhrase), ini_key);
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();
    setWindowTitle(slang(m_titlePhrase));
}

// Defined here because the header only declares the classes held by unique_ptr, and destroying
// them needs their full definitions.
TPARTS_IssueReportForm::~TPARTS_IssueReportForm() = default;

// Serves the two filters whose picker is opened by hand; those added with a dictionary number need
// nothing here. In a report without the user filter ItemUser is 0, which is no item's number.
void TPARTS_IssueReportForm::filterAction(int nr, bool xev)
{
    // The panel rebuilds the report after the button either way.
    if (xev) return;
    TMultiFiltr* mf = fc->ob[size_t(nr)].mf;
    if (nr == ItemObject())
        orvo_wf->W.Asset.AssetGetToMultiFiltr(mf);
    else if (nr == ItemUser())
        KVX->USR->ToMultiFiltr(mf);
}

// Each piece begins with "and", so the result can follow "where r.id >0" in any combination, and
// an empty one leaves a valid select. Chosen values travel as named parameters; only the kind is
// fixed text from the table.
QString TPARTS_IssueReportForm::conditions(QVariantHash& params) const
{
    QString sql;
    const auto add = [&](const QString& condition, const QString& param, const QVariant& value) {
        sql += condition + u'\n';
        params.insert(param, value);
    };
    if (const TKFRMD* period = fc->ob[size_t(ItemPeriod())].rmd; period && !period->range_disable) {
        // The last day counts to its very end: up to the next day's midnight.
        const QDateTime start = period->dtStart.dateOnly().toQDateTime();
        // A period ending on 31 March gives day2 as 1 April 0:00, and the "<" keeps an issue of 31
        // March 23:59 while leaving out one of midnight.
        const QDateTime after = period->dtStop.dateOnly().toQDateTime().addDays(1);
        add(u"and R.data>= :day  and R.data < :day2 "_s, u"day"_s, start);
        params.insert(u"day2"_s, after);
    }
    // An id of 0 means nothing is chosen, and the filter then adds no condition.
    if (const int id = fc->FilterId(ItemObject())) add(u"and R.id_m= :idm"_s, u"idm"_s, id);
    if (m_withUser)
        if (const int id = fc->FilterId(ItemUser())) add(u"and r.ido =:ido "_s, u"ido"_s, id);
    if (const int id = fc->FilterId(ItemDepartment()))
        add(u"and R.id_m  in ( select id from maszyny  where maszyny.id_w = :idw) "_s, u"idw"_s, id);
    // A subselect rather than a join: an object listed more than once in maszyny_i would otherwise
    // repeat its issues and swell the sums.
    if (const int id = fc->FilterId(ItemIndex()))
        add(u"and R.id_m  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s, u"ids"_s, id);
    // Entry 0, no selection and an index beyond the table all leave the kind open.
    const int kind = fc->ComboIndex(ItemKind());
    if (kind > 0 && kind < int(std::size(kKindConditions))) sql += kKindConditions[kind] + u'\n';
    return sql;
}

bool TPARTS_IssueReportForm::BuildReport()
{
    // A long report takes its time to lay out: the hourglass says it works.
    const WaitCursor hourglass;
    if (!ReadIssues()) return false;
    ShowReport();
    return true;
}

bool TPARTS_IssueReportForm::ReadIssues()
{
    using namespace TransactionRule;
    QVariantHash params;
    // conditions fills params while the text is put together, so both are ready before the
    // transaction starts.
    const QString sql = selectHead() + u"where r.id >0\n"_s + conditions(params) + selectTail();
    TDSARRAYREC& slot = dsa.A[1];
    fb::DataSet& ds = *slot.DS;
    const Result read = Run(*slot.T, Access::Read, OnError::RollBack, [&] {
        // The former rows are dropped first, so a refused select does not leave an earlier
        // report's rows behind.
        ds.close();
        ds.setSelectSql(sql);
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            ds.setParam(it.key(), it.value());
        ds.open();
        // The page and its sums go by rowCount, so every row has to be loaded before they are
        // made.
        ds.fetchAll();
    });
    if (read.error) {
        // Kept for the crash log, as every failing select is.
        ESQL = sql;
        EXCPT = read.error->message();
        showFailure(read.error->message());
        return false;
    }
    return true;
}

void TPARTS_IssueReportForm::ShowReport()
{
    TfrxReport& r = *frxReport1;
    // The same report object serves every build. All variables have to be set again before the
    // pane shows it, because pageHtml expands the title and the header with them.
    r.ClearVariables();
    PrintBands::PutPhraseLabels(r, labels());
    PutStandardVariables(r, slang(m_titlePhrase), DateTimeText(TDateTime::now()));
    // Undoes the switching off by showFailure after an earlier refused select.
    XiButton_export->setEnabled(true);
    pane->ShowReport();
}

void TPARTS_IssueReportForm::showFailure(const QString& reason)
{
    XiButton_export->setEnabled(false);
    pane->ShowFailure(u"Nie udało się odczytać rozchodów części.\n\nPowód: %1"_s.arg(reason));
}

QString TPARTS_IssueReportForm::pageHtml(const TfrxReport& r) const
{
    using namespace PrintBands;
    const fb::DataSet& ds = *dsa.FDS;
    const QList<Column>& cs = columns();
    QStringList labels;
    for (const Column& c : cs)
        labels << c.label;
    const QString right = u" align=\"right\""_s;
    QString html = r.Text(TitleBand) + ListTable + HeaderRow(r, labels);
    for (int row = 0; row < ds.rowCount(); ++row) {
        html += u"<tr>"_s;
        // A column without a pattern prints its text; one with a pattern prints a number, aligned
        // to the right.
        for (const Column& c : cs)
            html += c.pattern.isEmpty() ? Cell(RowText(ds, row, c.field))
                                        : Cell(number(c.pattern, RowFloat(ds, row, c.field)), right);
        html += u"</tr>"_s;
    }
    // "Suma" over the columns before the first one summed up.
    const auto firstSummed = std::find_if(cs.begin(), cs.end(), [](const Column& c) { return c.summed; });
    // With three text columns before the first summed one the label spans 3 cells, and each later
    // column gets its sum or an empty cell. With no summed column it spans the whole table and the
    // loop below adds nothing.
    html += u"<tr><td colspan=\"%1\"><b>Suma</b></td>"_s.arg(firstSummed - cs.begin());
    for (auto c = firstSummed; c != cs.end(); ++c)
        html += c->summed ? Cell(number(c->pattern, sum(ds, c->field)), right) : Cell(QString());
    return Document(html + u"</tr></table>"_s);
}

QString TPARTS_IssueReportForm::labels() const
{
    QString all;
    for (const Column& c : columns())
        all += c.label;
    return all;
}

void TPARTS_IssueReportForm::Export()
{
    // Before the first select, or when one could not be opened, there are no rows to offer.
    if (!dsa.FDS->active()) return;
    // Without the window's name and the period selector: the rows are the report's.
    ExportWholeList(dsa, [this](TKVX_Exporter& e) { exportFields(e); });
}

void TPARTS_IssueReportForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!title_bar->AfterActive()) return;
    // Lets the window paint itself before the select and the layout keep the program busy.
    QCoreApplication::processEvents();
    BuildReport();
}

void TPARTS_IssueReportForm::done(int r)
{
    // Accepting, rejecting and closing a QDialog all arrive here, so the filter states are saved
    // whichever way it ends. It has to come before the base call, which hides the dialog and may
    // have it deleted.
    fc->Save();
    title_bar->BeforeClose();
    QDialog::done(r);
}
