/*
 * Attaches dictionary entries and failure codes to one type and shows them in panels the caller
 * supplies. The activity controllers differ only in link table, dictionary and caption, so one
 * helper builds them. The failure index and the code grid work in two stages: a create call
 * declares the columns, then a get call loads the rows of one type id. Ticking failure kinds
 * writes links but reloads nothing, so a true result tells the caller that the rows on screen are
 * out of date.
 */
#include "types/uASSET_Typ_PP.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Windows.h"
#include "forms/RefusedWrite.h"
#include "lists/uKVXC_Index.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/MiniHtml.h"
#include "registers/RegisterList.h"
#include "types/uASSET_TYP_Edit.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

// The header's extern declaration gives this const object external linkage; without it, const
// would keep the object private to this file.
const TASSET_Typ_PP TFPP;

namespace {

constexpr int kAddRemovePhrase = 903;
constexpr int kTickToAddPhrase = 218;

// One activity controller of the type: link table, dictionary and caption.
void createActivities(std::unique_ptr<TKVX_index_controller>& c, Panel* pbaza, const QString& table, int dict,
                      int captionPhrase)
{
    // Assigning a new controller destroys the one the pointer held, so plain pointers to the old
    // one must not outlive this call.
    c = std::make_unique<TKVX_index_controller>();
    c->i_table = table;
    c->i_table_field = u"idt"_s;
    c->i_table_field_dic = u"ids"_s;
    c->i_table_dic = dict;
    c->i_table_caption = slang(captionPhrase);
    c->i_edit_caption = c->i_table_caption + u"<br>"_s + slang(kTickToAddPhrase);
    c->panel_baza = pbaza;
    c->Fire();
    c->edit_caption(slang(kAddRemovePhrase));
}

// A failure kind of the check list as it was read.
struct FailureKind {
    int id = 0;
    QString fraza;
    bool linked = false;
};

} // namespace

void TASSET_Typ_PP::CreateIndexCE(std::unique_ptr<TKVX_index_controller>& IndexCE, Panel* pbaza) const
{
    createActivities(IndexCE, pbaza, u"maszyna_typ_iel"_s, 2, 904);
}

void TASSET_Typ_PP::CreateIndexFP(std::unique_ptr<TKVX_index_controller>& IndexFP, Panel* pbaza) const
{
    createActivities(IndexFP, pbaza, u"maszyna_typ_cp"_s, 25, 508);
}

void TASSET_Typ_PP::CreateIndexTPM(std::unique_ptr<TKVX_index_controller>& IndexTPM, Panel* pbaza) const
{
    createActivities(IndexTPM, pbaza, u"maszyna_typ_tpm"_s, 28, 905);
}

void TASSET_Typ_PP::IndexAwarieCreate(TKVX_Panel_Index& IndexAW, Panel* pbaza) const
{
    IndexAW.panel_baza = pbaza;
    IndexAW.b_edit_caption = slang(kAddRemovePhrase);
    IndexAW.b_edit_ico = 22;
    IndexAW.b_slownik = true;
    // Beside the column of tabs the grid and its buttons share what is left.
    IndexAW.grid_width = 370;
    // The panel's table is the link table: the id column holds the id of the link, not of the
    // failure kind. IndeksAwarieGet selects its columns under these same names.
    IndexAW.TDO.Q_table = u"maszyna_typ_ial"_s;
    IndexAW.TDO.AddInteger(u"id"_s, u"ID"_s, QString(), 30);
    IndexAW.TDO.AddString(u"kategoria"_s, u"Kategoria^L338"_s, QString(), 100, 0, 0);
    IndexAW.TDO.AddString(u"fraza"_s, u"Index^L500"_s, QString(), 250, 0, 0);
    IndexAW.Fire();
}

void TASSET_Typ_PP::IndeksAwarieGet(TKVX_Panel_Index& IndexAW, int idd) const
{
    TKVXC_DSA& dsa = *IndexAW.DSA;
    fb::DataSet& ds = *dsa.FDS;
    ds.close();
    // The inner join keeps only kinds linked to this type. The parent comes by a left join, so a
    // kind without a category still appears, with a null category.
    ds.setSelectSql(u"select S.fraza, s2.fraza as kategoria, L.id from kp_dict S\n"
                    u"inner join maszyna_typ_ial L on L.idt = :idt and L.ids = S.id\n"
                    u"left join kp_dict S2 on s2.id = s.id_o\n"
                    u"order by upper (s2.fraza), upper (S.fraza)"_s);
    ds.setParam(u"idt"_s, idd);
    dsa.Disable(1);
    OpenListOrTell(IndexAW.TDO, ds);
    dsa.Enable(1, false);
}

// Reads each kind with its present link, lets the user tick, then writes only the differences.
// False means nothing was written: the read failed with no kinds, CheckList returned false, no
// tick changed, or every write failed.
bool TASSET_Typ_PP::IndeksAwarie_SetDK(TKVX_Panel_Index& IndexAW, int idd) const
{
    fb::Query& q = *IndexAW.DSA->A[1].Q;
    Tcheck_list_set& set = KVX->D->check_list_set;

    // Only the first kinds fit the list; the links of the others are never
    // touched, since only the ticks that changed are written.
    std::vector<FailureKind> kinds;
    const Result read = Run(*q.transaction(), Access::Read, OnError::RollBack, [&] {
        kinds.clear();
        q.setSql(u"select s2.fraza as kategoria, S1.id, s1.fraza as fraza,\n"
                 u"iif(exists(select 1 from maszyna_typ_ial L where L.idt = :idt and L.ids = S1.id), 1, 0)\n"
                 u"from kp_dict S1 left join kp_dict S2 on s2.id = s1.id_o\n"
                 u"where s1.typ = :typ order by upper (s2.fraza), upper (s1.fraza)"_s);
        // Parameters go by their position in the SQL text: :idt stands in the select list, ahead
        // of :typ.
        q.setParam(0, idd);
        q.setParam(1, kFailureKindsDict);
        q.execute();
        for (; !q.eof() && kinds.size() < size_t(kFailureIndexItems); q.next()) {
            // The name takes the index its kind is about to get, which keeps names[i], ch[i] and
            // kinds[i] in step.
            set.names[kinds.size()] = u"<b>"_s + MiniHtml::Escape(q.value(0).toString()) +
                                      u"</b><ind=\"120\">"_s + MiniHtml::Escape(q.value(2).toString());
            kinds.push_back({q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt() == 1});
        }
    });
    // A read that broke off after some rows still offers those rows. An empty dictionary without
    // an error goes on to an empty list.
    if (read.error && kinds.empty()) {
        forms::ShowRefusedWrite(u"Nie udało się odczytać rodzajów awarii:"_s, *read.error);
        return false;
    }

    set.windowname = u"Indeks"_s;
    set.htmltxt = u"Awarie<br>"_s + slang(kTickToAddPhrase);
    // This is the index of the last item, not the number of items: 3 kinds give 2, none gives -1.
    set.count = int(kinds.size()) - 1;
    for (size_t i = 0; i < kinds.size(); ++i)
        set.ch[i] = kinds[i].linked;
    if (!KVX->D->CheckList(400, 500)) return false;

    bool changed = false;
    QStringList failed;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const FailureKind& k = kinds[i];
        // A linked kind now unticked is deleted, an unlinked one now ticked is inserted, and a
        // tick equal to the stored state is skipped.
        if (set.ch[i] == k.linked) continue;
        // Each change is a statement of its own, so a refused one is noted and the loop goes on.
        // Both SQL texts name idS before idT, matching the order of the values.
        const Result r =
            RunStatement(q, Access::Write, OnError::RollBack,
                         set.ch[i] ? u"Insert into maszyna_typ_ial (idS,idT) values(:idS,:idT)"_s
                                   : u"delete from maszyna_typ_ial where idS = :idS and idT=:idT"_s,
                         {k.id, idd});
        if (r.error)
            failed << u"<b>"_s + MiniHtml::Escape(k.fraza) + u"</b> ("_s +
                          (set.ch[i] ? u"dodanie"_s : u"usunięcie"_s) + u"): "_s +
                          MiniHtml::Escape(r.error->message());
        else
            changed = true;
    }
    if (!failed.isEmpty())
        ShowMessage(MessageKind::Warning,
                    u"Nie zapisano zmian indeksu awarii:<br>"_s + failed.join(u"<br>"_s));
    return changed;
}

void TASSET_Typ_PP::view_kod_create(TKVXC_DataViewSimple& KDV, TKVXC_DataObject& KDO, Panel* panel_dv) const
{
    KDO.Q_table = u"maszyna_typ_ka"_s;
    KDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    KDO.AddString(u"kod"_s, u"KOD^L902"_s, u"SLFX"_s, 80, 0, 0);
    KDO.AddString(u"opis"_s, u"Opis^L270"_s, u"SLFX"_s, 250, 0, 0);
    KDO.AddString(u"uwagi"_s, u"Uwagi^L352"_s, u"SLFX"_s, 250, 0, 0);
    KDV.base_panel = panel_dv;
    // The grid is given a pointer to KDO, so KDO must live as long as the grid uses it.
    KDV.DataO = &KDO;
    KDV.MakeView();
}

void TASSET_Typ_PP::view_kod_getData(TKVXC_DataViewSimple& KDV, TKVXC_DataObject& KDO, int idd) const
{
    TKVXC_DSA& dsa = *KDV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    ds.close();
    ds.setSelectSql(u"select * from maszyna_typ_ka   \nwhere id_t = :idt order by upper (opis)"_s);
    ds.setParam(u"idt"_s, idd);
    dsa.Disable(1);
    OpenListOrTell(KDO, ds);
    dsa.Enable(1, false);
}

int TASSET_Typ_PP::view_kod_edit(int command, int idt, int idd, QWidget* parent) const
{
    // exec returns only when the editor closes; idd_out is read then, while the editor still
    // exists.
    TASSET_TYP_KA_Edit editor(parent);
    editor.mode = command;
    editor.idd = idd;
    editor.id_TA = idt;
    editor.exec();
    return editor.idd_out;
}
