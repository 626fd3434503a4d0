/*
 * Builds and loads the photo views and the sub-views of one object. Each sub-view has a create
 * method, which describes the columns in the model and then makes the view, and a getData method,
 * which runs the SQL for an object id through loadSubView; create has to come first. Photo views
 * are either bound to a data set and follow its row, or unbound and fed with ids kept in
 * TASSET_FotoViews. The apparatus list combines both parts, since its scroll handler redraws the
 * photo.
 */
#include "FbDataSet.h"
#include "FbQuery.h"
#include "database/uKVXL_FIB_rule.h"
#include "forms/PlainPanels.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "register/uASSET_Form_PP.h"
#include "registers/RegisterList.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// Leaves a gap of 4 between pictures.
constexpr int kHazardStep = 84; // a hazard picture is 80 wide
constexpr int kDeleteCommand = 5;

// Reloads a sub-view with the rows of one object; scrollAfter runs the
// view's row work for the first row.
void loadSubView(TKVXC_DataViewSimple& view, TKVXC_DataObject& model, const QString& sql,
                 const QString& param, int id, bool scrollAfter)
{
    TKVXC_DSA& dsa = *view.DSA;
    fb::DataSet& ds = *dsa.FDS;
    // The list is disabled while the data set is closed and reopened, so the view does not work on
    // a half-changed set. The SQL goes in before the parameter because the parameter belongs to
    // that statement.
    dsa.Disable(1);
    ds.close();
    ds.setSelectSql(sql);
    ds.setParam(param, id);
    OpenListOrTell(model, ds);
    dsa.Enable(1, scrollAfter);
}

// The view keeps a pointer to the model, so the model must live as long as the view. Its columns
// have to be added before this call, as the create methods do.
void makeSubView(TKVXC_DataViewSimple& view, TKVXC_DataObject& model, Panel* panel)
{
    view.base_panel = panel;
    view.DataO = &model;
    view.MakeView();
}

} // namespace

void TASSET_Form_PP::FotoViewCreate(TASSET_FotoViews& v, TKVXC_DSA& dsa, const std::array<Panel*, 4>& panels,
                                    TFotoEditEvent afterEdit) const
{
    for (size_t i = 0; i < panels.size(); ++i) {
        // Index 0 is bound to field fid1 and index 3 to fid4.
        TKVXC_DataViewPhoto* photo = forms::PhotoView(panels[i], &dsa, u"maszyny"_s, u"fid%1"_s.arg(i + 1));
        // Copied, not moved, because all four views need the handler.
        photo->OnAfterEdit = afterEdit;
        photo->MakeView();
        v.Foto[i] = photo;
    }
}

void TASSET_Form_PP::FotoViewReadOlnyCreate(TASSET_FotoViews& v, const std::array<Panel*, 4>& panels) const
{
    for (size_t i = 0; i < panels.size(); ++i) {
        // Without a data set the view has no row to take its id from; FotoViewReadOnly passes the
        // id instead.
        TKVXC_DataViewPhoto* photo =
            forms::PhotoView(panels[i], nullptr, u"maszyny"_s, u"fid%1"_s.arg(i + 1));
        photo->MakeView();
        v.Foto[i] = photo;
    }
}

void TASSET_Form_PP::FotoViewGetId(TASSET_FotoViews& v, const fb::DataSet& ds) const
{
    // Only stores the ids of the current row; the pictures change when FotoViewReadOnly is called
    // afterwards. The caller makes sure there is a row, as the picker's ds1_timer does by filling
    // in zeros when there is none.
    for (size_t i = 0; i < v.fid.size(); ++i)
        v.fid[i] = int(ds.field(u"fid%1"_s.arg(i + 1)).asInteger());
}

void TASSET_Form_PP::FotoViewView(TASSET_FotoViews& v) const
{
    for (const QPointer<TKVXC_DataViewPhoto>& photo : v.Foto)
        if (photo && photo->DSA) photo->ViewImage(false, 0);
}

void TASSET_Form_PP::FotoViewReadOnly(TASSET_FotoViews& v) const
{
    for (size_t i = 0; i < v.Foto.size(); ++i)
        if (v.Foto[i]) v.Foto[i]->ViewImage(true, v.fid[i]);
}

void TASSET_Form_PP::FotoLogin(TASSET_FotoViews& v, bool on) const
{
    for (const QPointer<TKVXC_DataViewPhoto>& photo : v.Foto)
        if (photo) photo->login_change_ex(on);
}

bool TASSET_Form_PP::machine_in_use(fb::Query& q, int idm) const
{
    int r = 0;
    // The callback fills r from the first row of the procedure's result; no row leaves 0, and any
    // other number counts as in use.
    const Result result =
        RunStatement(q, Access::Write, OnError::RollBack, u"select r from ID_MASZYNY_IN_USE(:idm)"_s, {idm},
                     [&] { r = q.eof() ? 0 : q.value(0).toInt(); });
    return result.ok() && r != 0;
}

void TASSET_Form_PP::view_wypadki_create(TKVXC_DataViewSimple& WDV, TKVXC_DataObject& WDO, Panel* panel) const
{
    WDO.Q_table = u"wypadki"_s;
    WDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    WDO.AddDate(u"data"_s, u"Data^L22"_s, QString(), 70);
    WDO.AddString(u"Nazwa"_s, u"Wypadek^L738"_s, u"SLFX"_s, 400, 0, 0);
    WDO.AddString(u"sygnatura"_s, u"Sygnatura akt^L739"_s, u"SLFX"_s, 150, 0, 0);
    makeSubView(WDV, WDO, panel);
}

void TASSET_Form_PP::view_wypadki_getData(TKVXC_DataViewSimple& WDV, TKVXC_DataObject& WDO, int idd) const
{
    // Latest accident first. No row work is requested, since nothing here follows the current
    // accident.
    loadSubView(WDV, WDO, u"select * from wypadki W where W.id_m= :idd    \norder by w.data desc  "_s,
                u"idd"_s, idd, false);
}

void TASSET_Form_PP::view_aparaty_create(TKVXC_DataViewSimple& ADV, TKVXC_DataObject& ADO, Panel* panel,
                                         Panel* photoPanel, TASSET_FotoViews& v,
                                         TDataSetNotifyEvent afterScroll) const
{
    ADO.Q_table = u"maszyny_ap"_s;
    ADO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    ADO.AddString(u"Nazwa"_s, u"Aparaty^L312"_s, u"SLFX"_s, 220, 0, 0);
    ADO.AddString(u"grupa"_s, u"Grupa^L298"_s, u"SLFX"_s, 120, 0, 0);
    ADO.AddBoolean(u"ab"_s, u"AB"_s, QString(), 1);
    makeSubView(ADV, ADO, panel);
    // The photo shares the list's data set, so it reads id_f from the current apparatus.
    TKVXC_DataViewPhoto* photo = forms::PhotoView(photoPanel, ADV.DSA.get(), u"maszyny_ap"_s, u"id_f"_s);
    photo->MakeView();
    v.FotoAP = photo;
    // The handler holds its own guarded pointer and not a reference to v, so a photo widget that
    // is already gone is skipped.
    const QPointer<TKVXC_DataViewPhoto> shown = photo;
    ADV.OnDSAfterScroll = [shown, afterScroll = std::move(afterScroll)](fb::DataSet& ds) {
        // The photo is redrawn before the caller's handler, which may be empty.
        if (shown) shown->ViewImage(false, 0);
        if (afterScroll) afterScroll(ds);
    };
}

void TASSET_Form_PP::view_aparaty_getData(TKVXC_DataViewSimple& ADV, TKVXC_DataObject& ADO, int idd) const
{
    // The last argument is true so that the first apparatus gets its photo right after loading.
    // The alias grupa feeds the column of that name, and the left join keeps apparatus without a
    // group.
    loadSubView(ADV, ADO,
                u"select A.*, S.fraza as grupa from maszyny_ap A   \nLeft Join kp_dict S on s.id = A.id_g\n"
                u"where A.id_m= :idd   order by a.nazwa  "_s,
                u"idd"_s, idd, true);
}

int TASSET_Form_PP::view_aparaty_edit(TKVXC_DataViewSimple& ADV, TKVXC_DataObject&, int id_m,
                                      int command) const
{
    TKVXC_DSA& dsa = *ADV.DSA;
    // The 1 returned here is a success flag, not an id.
    if (command == kDeleteCommand) return !dsa.NoRecord(1) && dsa.RecordDelete(1, u"nazwa"_s) ? 1 : 0;
    // Adding works on an empty list; editing and cloning need a current row.
    if (command != 0 && dsa.NoRecord(1)) return 0;
    // Editing row 42 passes mode 1 and idd 42; adding passes idd 0. id_m goes along each time
    // because the editor writes it into the saved row.
    const LaunchResult r = orvo_wf->W.windows.Launch(
        ModuleWindow::TASSET_Form_AP_Edit, BuildStep::None,
        {{"id_m", id_m}, {"mode", command}, {"idd", command == 0 ? 0 : dsa.ID(1)}}, {"idd_out"});
    return r.closedWith10() ? r.number("idd_out") : 0;
}

void TASSET_Form_PP::view_parts_create(TKVXC_DataViewSimple& PDV, TKVXC_DataObject& PDO, Panel* panel) const
{
    PDO.Q_table = u"czesci"_s;
    PDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    PDO.AddString(u"kategoria"_s, u"kategoria^L338"_s, u"SLFX"_s, 150, 0, 0);
    PDO.AddString(u"Nazwa"_s, u"Nazwa^L210"_s, u"SLFX"_s, 350, 0, 0);
    PDO.AddString(u"symbol"_s, u"Symbol^L262"_s, u"SLFX"_s, 90, 0, 0);
    PDO.AddFloat(u"ile"_s, u"Ilosc^L388"_s, QString(), 70, u"# ##0.##"_s);
    PDO.AddString(u"jm"_s, u"j.m."_s, QString(), 30, 0, 0);
    PDO.AddString(u"opis"_s, u"Opis^L270"_s, u"SLFX"_s, 400, 0, 0);
    makeSubView(PDV, PDO, panel);
    // The lambda refers to PDV itself, which also stores it, so PDV must stay at the same address
    // after this call.
    PDV.OnActionEvent = [this, &PDV](int nr) {
        if (nr == 1) view_parts_dbClick(PDV);
    };
}

void TASSET_Form_PP::view_parts_getData(TKVXC_DataViewSimple& PDV, TKVXC_DataObject& PDO, int idd) const
{
    // The inner join lists only parts linked to the object, and a part with two link rows for it
    // would appear twice. There is no order by, so the row order is not fixed.
    loadSubView(PDV, PDO,
                u"select C.* ,S.fraza as Kategoria  from czesci C\n left join KP_dict S on s.id = C.id_k\n"
                u"inner  JOIN CZESCI_LM L2 ON  C.ID = L2.IDC \nwhere L2.IDM= :idx"_s,
                u"idx"_s, idd, false);
}

void TASSET_Form_PP::view_parts_dbClick(TKVXC_DataViewSimple& PDV) const
{
    if (!PDV.DSA->NoRecord(1)) orvo_wf->W.Parts.Parts(PDV.DSA->ID(1));
}

bool TASSET_Form_PP::view_parts_ready()
{
    // Testing orvo_wf first lets this be asked before that object exists; the answer is then
    // false.
    return orvo_wf && orvo_wf->W.windows.Registered(QLatin1String(ModuleWindow::TPARTS_Form));
}

void TASSET_Form_PP::view_zasoby_create(TKVXC_DataViewSimple& ZDV, TKVXC_DataObject& ZDO, Panel* panel) const
{
    ZDO.Q_table = u"zasoby"_s;
    ZDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    ZDO.AddString(u"nazwa"_s, u"Nazwa^L210"_s, QString(), 200, 0, 0);
    ZDO.AddBoolean(u"ofolder"_s, QString(), QString(), 1);
    ZDO.AddString(u"Uwagi"_s, u"Uwagi^L352"_s, QString(), 300, 0, 0);
    ZDO.AddString(u"path"_s, u"ścieżka^L886"_s, u"SLFX"_s, 350, 0, 0);
    makeSubView(ZDV, ZDO, panel);
}

void TASSET_Form_PP::view_zasoby_getData(TKVXC_DataViewSimple& ZDV, TKVXC_DataObject& ZDO, int idd) const
{
    // Selecting through "in" lists a resource once, however many link rows it has. Names run in
    // descending order.
    loadSubView(ZDV, ZDO,
                u"select Z.* from zasoby Z     \n"
                u"where Z.id in ( select zasoby_lm.idz from zasoby_lm where zasoby_lm.idm=:idm )  \n"
                u"order by z.nazwa desc  "_s,
                u"idm"_s, idd, true);
}

void TASSET_Form_PP::view_zagrozenia(QLabel* image) const
{
    QPixmap strip(image->size());
    strip.fill(Qt::white);
    {
        QPainter canvas(&strip);
        int x = 1;
        for (int n = 1; n <= 8; ++n) {
            // The flags are read from index 1 to 8. An unset one takes no space, so hazards 2 and
            // 5 alone are drawn at x = 1 and x = 85.
            if (!AD.dt.zg[size_t(n)]) continue;
            if (ORVOS_Res) ORVOS_Res->DrawZagrozenieBmp(n, x, 1, canvas);
            x += kHazardStep;
        }
    }
    // The block above ends the painter before the pixmap is handed to the label.
    image->setPixmap(strip);
}
