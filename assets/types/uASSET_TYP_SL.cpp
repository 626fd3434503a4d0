/*
 * Lists the task templates with a column of marks and edits single templates. The register clears
 * the marks on its first activation and, when closed with OK, collects the ids of the marked rows
 * into KVX_DBIdList before the base class closes it. The editor works in two ways: by itself it
 * reads and stores a template through DIE, while in simple mode it is a plain form that its caller
 * fills beforehand and reads afterwards. The list and the editor build their queries on
 * templateSelect.
 */
#include "types/uASSET_TYP_SL.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/uKVX_VCL.h"
#include "types/uASSET_Typ_PP.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using forms::PanelButton;

namespace {

constexpr int kTemplatesPhrase = 425;

// The templates with their categories' names; `more` adds columns.
QString templateSelect(const QString& more = QString())
{
    // `more` follows the last column directly, so it must begin with a comma. The left join keeps
    // templates whose category is not in the dictionary. The text ends in a line break, and
    // callers append their own where.
    return u"select SC.*, s1.fraza as kategoria "_s + more +
           u" from maszyna_typ_dcp SC\n"
           u"left join kp_dict s1 on s1.id = SC.id_w\n"_s;
}

} // namespace

TASSET_TYP_SL::TASSET_TYP_SL(QWidget* parent)
    : TORVOS_RegisterForm(u"slownikdp "_s, slang(kTemplatesPhrase), parent)
{
    setObjectName(u"TASSET_TYP_SL"_s);
    resize(780, 560);
    // The bar keeps the version far right of the title, beyond a window this
    // small; the main window shows it.
    title_bar->f_label_ver->hide();
    Label_select->setText(slang(426));
    withoutFilterColumn();

    TDM.Q_table = u"maszyna_typ_dcp"_s;
    TDM.Q_alias = u"A"_s;
    TDM.DefaultSortField = u"desc nazwa"_s;
    TDM.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    TDM.AddInteger(u"m"_s, u"M"_s, QString(), 20);
    TDM.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 200, 0, 0);
    TDM.SetPrintWidth(200, false);
    TDM.AddString(u"kategoria"_s, u"Kategoria^L338"_s, u"SLFPX"_s, 120, 0, 0);
    TDM.AddString(u"uwagi"_s, u"Uwagi^L352"_s, u"SLFPX"_s, 400, 0, 0);

    DV.cfg.show_button_clone = true;
    DV.cfg.show_button_popup = false;
    DV.cfg.show_button_print = false;
    DV.cfg.show_button_barcode = false;
    DV.cfg.use_column_m = true;
    DV.cfg.mode_select = false;
    DV.cfg.useVGrid = false;
    DV.cfg.use_scroll_timer_action = false;
    makeList(PanelR);
}

TASSET_TYP_SL::~TASSET_TYP_SL() = default;

void TASSET_TYP_SL::setListSql(fb::DataSet& ds)
{
    ds.setSelectSql(templateSelect() + u"where SC.id >0"_s + DV.MAsStr(u"SC"_s));
}

void TASSET_TYP_SL::applyRights() {}

void TASSET_TYP_SL::firstActivation()
{
    // A pick starts from no marks; a refusal has been told to the user.
    DV.DSA->MarkerReset(1, u"M"_s);
}

bool TASSET_TYP_SL::choiceWithoutRow() const
{
    return true; // the marks are the choice, not the current row
}

void TASSET_TYP_SL::done(int r)
{
    // Other ways of closing leave KVX_DBIdList as it was, so a caller has to look at Tag before
    // using the list.
    if (r == Accepted) {
        // The walk over the rows is no row change of the user's.
        DV.DSA->Disable(1);
        // Must run before the base class's done, while the marks can still be read from the list's
        // data set.
        KVX_DBIdList.GetIdFromDS(*DV.DSA->FDS, u"M"_s);
        DV.DSA->Enable(1, false);
    }
    TORVOS_RegisterForm::done(r);
}

void TASSET_TYP_SL::editRow(int nr)
{
    TKVXC_DSA& dsa = *DV.DSA;
    int saved = 0;
    {
        TASSET_TYP_SL_Edit editor(this);
        // The list counts its actions from 1 and the editor its modes from 0: action 1 becomes
        // mode 0 (new), action 3 becomes mode 2 (clone).
        editor.mode = nr - 1;
        editor.idd = dsa.NoRecord(1) ? 0 : dsa.ID(1);
        editor.exec();
        saved = editor.idd_out;
    }
    // An id of 0 means nothing was saved, and the list is left alone.
    if (saved != 0) ReloadOn(saved, nr == dvaEdit);
}

void TASSET_TYP_SL::deleteRow()
{
    TKVXC_DSA& dsa = *DV.DSA;
    if (!dsa.NoRecord(1) && dsa.RecordDelete(1, u"nazwa"_s)) ds1_getData(true, 0);
}

TASSET_TYP_SL_Edit::TASSET_TYP_SL_Edit(QWidget* parent) : FieldRowsEditor(parent, u"maszyna_typ_dcp"_s)
{
    setObjectName(u"TASSET_TYP_SL_Edit"_s);
    setWindowTitle(slang(kTemplatesPhrase));
    MultiEdit1 = field(0);
    MultiEdit1->setObjectName(u"MultiEdit1"_s);
    DIE->AddME(MultiEdit1, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    MultiEdit2 = field(1);
    MultiEdit2->setObjectName(u"MultiEdit2"_s);
    // The field shows kategoria, which comes from the join, but what is stored is the dictionary
    // id in id_w.
    DIE->AddME_join_withDict(MultiEdit2, u"kategoria"_s, u"id_w"_s, u"Kategoria^L338"_s,
                             kFailureCategoryDict);
    MultiEdit3 = field(2);
    MultiEdit3->setObjectName(u"MultiEdit3"_s);
    DIE->AddME(MultiEdit3, u"uwagi"_s, u"Uwagi^L352"_s, QString());
    finishLayout(3);
}

void TASSET_TYP_SL_Edit::prepare()
{
    // In simple mode the caller has already written its own caption, which this would replace.
    // Otherwise modes 0 to 2 give phrases 150 to 152.
    if (!simple_mode) Label_operacja->setText(slang(150 + qBound(0, mode, 2)));
}

bool TASSET_TYP_SL_Edit::load()
{
    // In simple mode the fields already hold what the caller wrote, and a new template starts
    // blank; neither has a row to read.
    if (simple_mode || mode == 0) return true;
    try {
        DIE->TRDS->start();
        // A select of its own, because kategoria is not a column of the template table. The
        // version column goes with the row so that the save can tell whether it has changed since.
        DIE->DS->setSelectSql(templateSelect(u", "_s + LoadedRowCheck::VersionColumn(u"SC"_s)) +
                              u" where SC.id=:id"_s);
        DIE->DS->setParam(0, idd);
        DIE->DS->open();
    } catch (const fb::DbError& e) {
        forms::ShowRefusedWrite(u"Nie udało się odczytać czynności:"_s, e);
        return false;
    }
    return DIE->GetData(true);
}

bool TASSET_TYP_SL_Edit::valid()
{
    // Trimmed for the test alone: a name of nothing but spaces is refused, other names are kept as
    // typed.
    if (MultiEdit1->vString().trimmed().isEmpty()) {
        ShowMessage(MessageKind::Stop, u"Nie podano <b>NAZWY</b> czynności"_s);
        return false;
    }
    // The tag is tested and not the text, since the id is what gets stored.
    if (GetTag(MultiEdit2) == 0) {
        ShowMessage(MessageKind::Stop, u"Nie wybrano <b>Kategorii</b>"_s);
        return false;
    }
    return true;
}

int TASSET_TYP_SL_Edit::save()
{
    // The caller stores what was collected (its columns hold what the
    // template's do); the editor's answer is its tag.
    if (simple_mode) return FieldsHoldWhatTheyShow(*this) ? -1 : 0;
    return DIE->OK();
}
