/*
 * Register window for the stored comments. The constructor describes the columns, editor and
 * filters; setListSql() then turns the filter state into conditions on the text from SelectSql().
 * When the current record changes, ds1_record_update() redraws the side grid, whose links come
 * back through sideGridLink(). The names in the select, the column list, the filter fragments and
 * the side grid refer to each other, so renaming one means changing the others.
 */
#include "comments/uTPM_CMT_Form.h"

#include "FbDataSet.h"
#include "comments/uTPM_SMT_Form_Edit.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "editors/uKVXC_filtry.h"
#include "forms/ListOverMemo.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXL_Vgrid.h"
#include "registers/ListStatement.h"
#include "settings/uORVOS_Setup.h"
#include "tool/uTPM_tool.h"
#include "uORVOS_WF.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// fillSideGrid() attaches these anchors to its links and sideGridLink() compares against them, so
// the two values must differ.
const QString kObjectAnchor = u"OB"_s;
const QString kUserAnchor = u"PR"_s;

// Supplies the one calculated column, sMode; other names get an invalid QVariant. The value is
// read by the row passed in, not from the current record. A NULL mode turns into 0 through
// toInt().
QVariant calcFields(const fb::DataSet& ds, int row, const QString& field)
{
    // A remark of the editor has no kind: it lists as a general comment.
    if (field.compare(u"sMode"_s, Qt::CaseInsensitive) == 0)
        return TTPMtool::CMTTypeName(ds.physicalValue(row, ds.fieldIndex(u"mode"_s)).toInt());
    return {};
}

QString yes(bool on)
{
    return on ? u"TAK"_s : u"nie"_s;
}

} // namespace

// The left joins keep comments whose author or machine is gone. A machine named Prasa with symbol
// P1 shows as "Prasa [ P1 ]"; if either part is NULL, the whole text is NULL. id_m is the id of
// the joined machine, so it is NULL when the join finds none, even if m_id holds a number.
QString TTPM_CMT_Form::SelectSql()
{
    return u"select C.*,u1.nazwisko ||' '||  u1.imie as dodal, \n"
           u"m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, m.id as id_m  \n"
           u"from tpm_pm_cmt c\n"
           u"left join kp_users U1 on u1.id = c.u_id\n"
           u"left join maszyny M on m.id = c.m_id\n"_s;
}

TTPM_CMT_Form::TTPM_CMT_Form(QWidget* parent)
    : TORVOS_RegisterForm(u"tpm_cmtf"_s, u"TPM - Komentarze i uwagi"_s, parent)
{
    setObjectName(u"TTPM_CMT_Form"_s);
    setWindowTitle(u"TPM - Komentarze i uwagi"_s);
    resize(1020, 720);

    const ListOverMemo sides(PanelR, u"Komentarz"_s, 500, 160);
    AdvMemo1 = sides.memo;

    TDM.Q_table = u"TPM_PM_CMT"_s;
    TDM.Q_alias = u"C"_s;
    TDM.DefaultSortField = u"czas"_s;
    // The statement gives the oldest comment first: the first screen shows
    // before the last row is read.
    statement_order = TDM.DefaultSortField;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddBoolean(u"m"_s, u"M"_s, QString(), 0);
    // The select has no sMode column: calcFields() gives the value and recognises it by this name.
    TDM.AddCalcString(u"sMode"_s, u"Typ"_s, QString(), 80, 0, 0);
    TDM.AddDateTime(u"czas"_s, u"Data^L22"_s, u"SPX"_s, 70);
    TDM.AddString(u"maszyna"_s, u"Objekt"_s, u"S"_s, 160, 0, 0);
    TDM.AddString(u"note"_s, u"Komentarz"_s, u"SLFPX"_s, 280, 0, 0);
    TDM.AddBoolean(u"K"_s, u"K"_s, QString(), 1);
    TDM.AddBoolean(u"ck"_s, u"RL"_s, QString(), 1);
    TDM.AddString(u"dodal"_s, u"Dodał"_s, u"PX"_s, 160, 0, 0);
    TDM.AddString(u"card"_s, u"Karta"_s, u"PX"_s, 120, 0, 0);

    name_column = u"czas"_s;
    useEditor<TTPM_SMT_Form_Edit>();
    useRowDelete();
    chooseObjectIn(ItemObject);
    chooseUserIn(ItemAuthor);
    DV.cfg.use_column_m = true;
    DV.cfg.lines_count = 2;
    DV.cfg.useVGrid = true;
    DV.cfg.memo1 = AdvMemo1;
    DV.cfg.memo1_field = u"note"_s;
    makeList(sides.list);
    // 1 is the same number that fillSideGrid() and sideGridLink() pass when they read fields of
    // this list.
    DV.DSA->BindCalcEvent(1, &calcFields);
    makeFilters([this](TKVXC_Filtry& f) { addFilters(f); });
}

TTPM_CMT_Form::~TTPM_CMT_Form() = default;

void TTPM_CMT_Form::addFilters(TKVXC_Filtry& f)
{
    // The item numbers are the link to setListSql(), which looks each filter up by the same enum
    // value.
    f.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    f.AddTimeSelector(ItemPeriod, 3, 2, QString());
    f.AddMultiFiltr(ItemAuthor, u"Dodał^L532"_s, 55);
    f.AddCheckBox(ItemImportant, u"Waźne"_s, false, false);
    f.AddCheckBox(ItemRedLabel, u"Red Label"_s, false, false);
}

void TTPM_CMT_Form::setListSql(fb::DataSet& ds)
{
    register_list::ListStatement s(SelectSql(), DV, u"C"_s);
    s.addPeriod(*fc, ItemPeriod, u"c.czas"_s);
    // Each entry pairs a filter with its condition and the parameter's name. The name has to match
    // the one in the condition, as idm does with :idm. The conditions use the alias c from
    // SelectSql().
    s.addFilterConditions(
        *fc, {{ItemObject, u"and c.m_id= :idm"_s, u"idm"_s}, {ItemAuthor, u"and c.u_id =:pod "_s, u"pod"_s}});
    if (fc->Ticked(ItemImportant)) s.add(u"and c.k=1"_s);
    if (fc->Ticked(ItemRedLabel)) s.add(u"and c.ck=1"_s);
    // This is the column given to statement_order in the constructor; change the two together, or
    // the list will be declared in an order it does not have.
    s.orderBy(u"c.czas"_s);
    s.applyTo(ds);
}

void TTPM_CMT_Form::applyRights()
{
    const bool admin = orvo_set->U.isAdminS;
    DV.login_change(admin, admin, admin, false);
}

void TTPM_CMT_Form::ds1_record_update()
{
    TORVOS_RegisterForm::ds1_record_update();
    fillSideGrid();
}

void TTPM_CMT_Form::fillSideGrid()
{
    // When the grid does not begin, nothing is added and SVEnd() is not called.
    if (!sideGridBegin(100, 150)) return;
    const TKVXC_DSA& dsa = *DV.DSA;
    vgridt.Add(u"Data^L22"_s, dsa.FBNDateTime(1, u"czas"_s));
    vgridt.AddNLink(slangf(u"Obiekt^L220"_s), dsa.FBN(1, u"maszyna"_s), kObjectAnchor);
    vgridt.AddNLink(slang(532), dsa.FBN(1, u"dodal"_s), kUserAnchor);
    // A value other than 1 counts as not marked and shows "nie".
    vgridt.Add(u"Waźne"_s, yes(dsa.FBNI(1, u"k"_s) == 1));
    vgridt.Add(u"Red Label"_s, yes(dsa.FBNI(1, u"ck"_s) == 1));
    vgridt.SVEnd();
}

void TTPM_CMT_Form::sideGridLink(const QString& anchor)
{
    const TKVXC_DSA& dsa = *DV.DSA;
    // Without a visible record there is no id to read, so the link does nothing.
    if (dsa.NoVisibleRecord(1)) return;
    if (anchor == kObjectAnchor) {
        // An id of 0 opens nothing, here and for the user below. The user is found by u_id from
        // the comment itself, not by the joined name shown in the link.
        if (const int object = dsa.FBNI(1, u"id_m"_s)) orvo_wf->W.Asset.QInfo(object);
    } else if (anchor == kUserAnchor) {
        if (const int user = dsa.FBNI(1, u"u_id"_s)) KVX->USR->UserInfo(user);
    }
}
