/*
 * Builds the list of planned production stops and answers its commands. The constructor lays out
 * the list over the remarks, describes the columns and creates the filters. Each load goes through
 * setListSql, which joins the shared SELECT with the filters' conditions. Adding and editing open
 * the editor window, and the list reloads only when that window reports a saved id. The editor
 * loads its row through the same SelectSql, so the column names there serve both windows.
 */
#include "schedule/uEV_PP_Form.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiFiltr.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// These numbers tie each filter to its uses: addFilters registers an item under one, and
// setListSql and filtr_action find it again by the same number in fc->ob.
enum FilterItem { ItemObject = 1, ItemPeriod = 2, ItemBegun = 3 };

constexpr int kTitlePhrase = 622;

} // namespace

TEV_PP_Form::TEV_PP_Form(QWidget* parent) : TORVOS_RegisterForm(u"evpp"_s, slang(kTitlePhrase), parent)
{
    setObjectName(u"TEV_PP_Form"_s);
    setWindowTitle(slang(kTitlePhrase));
    // Wide enough for the list's whole tool bar beside the filters.
    resize(1020, 720);

    // The list over the remarks.
    const ListOverMemo sides(PanelR, u"Opis / uwagi^L229"_s, 520, 140);
    // Taken out before the list is configured, because the memo settings, makeList and keepPage
    // below use these pointers.
    Panel* listPanel = sides.list;
    AdvPageControl1 = sides.pages;
    AdvMemo1 = sides.memo;

    TDM.Q_table = u"EV_PLANP"_s;
    TDM.Q_alias = u"P"_s;
    // The latest stops first.
    TDM.DefaultSortField = u"odd DESC"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    TDM.AddDateTime(u"odd"_s, u"od^L68"_s, u"S"_s, 80);
    TDM.AddDateTime(u"dod"_s, u"do^L69"_s, u"S"_s, 80);
    // The names maszyna and pracownik are no columns of EV_PLANP but aliases made in SelectSql, so
    // a rename has to be done in both places.
    TDM.AddString(u"maszyna"_s, u"Obiekt^L220"_s, u"SLFPX"_s, 230, 0, 0);
    TDM.AddString(u"opis"_s, u"Postój^L627"_s, u"SLF"_s, 230, 0, 0);
    TDM.AddString(u"pracownik"_s, u"Dodał^L531"_s, u"S"_s, 200, 0, 0);

    DV.cfg.use_scroll_timer_action = true;
    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = false;
    // Marks are kept in EV_PLANP.M, so the list offers them.
    DV.cfg.use_column_m = true;
    DV.cfg.show_button_barcode = false;
    DV.cfg.lines_count = 2;
    DV.cfg.memo1 = AdvMemo1;
    // The remarks have no grid column; the field reaches the memo through P.* in SelectSql.
    DV.cfg.memo1_field = u"uwagi"_s;
    DV.cfg.useVGrid = false;
    DV.OnDSAAfterScrollTimer = [] {};
    makeList(listPanel);

    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
    keepPage(AdvPageControl1);
}

TEV_PP_Form::~TEV_PP_Form() = default;

// Left joins keep a stop in the result even when its object or user row is missing; the joined
// texts are then null. extraColumns is pasted straight after P.*, so it must bring its own leading
// comma, as in ", x". The text ends with a line break, so a where clause can follow directly.
QString TEV_PP_Form::SelectSql(const QString& extraColumns)
{
    return u"select P.*"_s + extraColumns +
           u", m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna ,"
           u"u1.nazwisko ||' '||  u1.imie as  pracownik from EV_PLANP P\n"
           u"left join maszyny M on M.id = P.id_m\n"
           u"left join kp_users U1 on u1.id = P.id_pw\n"_s;
}

void TEV_PP_Form::addFilters(TKVXC_Filtry& f)
{
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    f.AddTimeSelector(ItemPeriod, 3, 2, QString());
    f.AddCheckBox(ItemBegun, u"Przeterminowane^L657"_s, false, false);
}

void TEV_PP_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(SelectSql(), DV, u"P"_s);
    s.addPeriod(*fc, ItemPeriod, u"P.odd"_s);
    s.addFilterConditions(*fc, {{ItemObject, u"and P.id_m= :idm"_s, u"idm"_s}});
    // The box narrows the list to stops whose start has passed; the end is not tested, so finished
    // stops stay in too.
    if (const QCheckBox* cb = fc->ob[ItemBegun].cb; cb && cb->isChecked())
        s.add(u"and P.odd < current_timestamp"_s);
    s.applyTo(ds);
}

void TEV_PP_Form::applyRights()
{
    const bool mayEdit = orvo_set->U.planp_edit;
    DV.login_change(mayEdit, mayEdit, mayEdit, true);
}

void TEV_PP_Form::ds1_record_update()
{
    DV.MemoRefresh();
}

void TEV_PP_Form::filtr_action(int, bool xev)
{
    // Every item's value button chooses the object; the panel reloads after it.
    if (!xev) orvo_wf->W.Asset.AssetGetToMultiFiltr(fc->ob[ItemObject].mf);
}

void TEV_PP_Form::editRow(int nr)
{
    TKVXC_DSA& dsa = *DV.DSA;
    // Only adding works without a current row; it then passes id 0.
    if (nr != dvaAdd && dsa.NoVisibleRecord(1)) return;
    const int current = dsa.NoVisibleRecord(1) ? 0 : dsa.ID(1);
    // The mode is the distance from dvaAdd, so adding gives 0, which the editor's load takes as a
    // new stop and ignores idd.
    const LaunchResult r = orvo_wf->W.windows.Launch(ModuleWindow::TEV_PP_Form_Edit, BuildStep::None,
                                                     {{"mode", nr - dvaAdd}, {"idd", current}}, {"idd_out"});
    const int saved = r.closedWith10() ? r.number("idd_out") : 0;
    // A cancelled editor changed nothing: the list stays as it is.
    if (saved != 0) ReloadOn(saved, nr == dvaEdit);
}

void TEV_PP_Form::deleteRow()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (dsa.NoVisibleRecord(1)) return;
    // A refusal has been told to the user with its reason; the list stays.
    if (dsa.RecordDelete(1, u"opis"_s)) ds1_getData(true, 0);
}
