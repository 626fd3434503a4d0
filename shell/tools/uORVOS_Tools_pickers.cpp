// The pickers of the shared helpers: failure codes and types, activity types,
// earlier event names, firms and file resources.

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "launchers/ModuleWindows.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "look/uKVX_VCL.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

// The failure types of a machine's type; "kod" is the type, "fraza" its group.
const QString kFailureTypesSql =
    u"select S.fraza as uwagi, S.id,sk.id as sid, sk.fraza as fraza, s.fraza as kod from kp_dict S left join "
    u" "
    u"maszyna_typ_ial L on L.idt =( select M.id_t from Maszyny M where M.id = $ ) and L.ids = S.id left join "
    u"kp_dict SK on SK.id = S.id_o  where S.id in (select L.idS from maszyna_typ_ial  where L.IDT = ( select "
    u"M.id_t from Maszyny M where M.id = $ )) # order by upper (sk.fraza), upper(s.fraza) "_s;
// Differs from kFailureTypesSql in leaving out sid, the id of the group. In both, fraza is the
// group's text and kod the type's, which decides which field of RET the callers show.
const QString kFailureTypesFilterSql =
    u"select S.fraza as uwagi, S.id, sk.fraza as fraza, s.fraza as kod from kp_dict S left join  "
    u"maszyna_typ_ial "
    u"L on L.idt =( select M.id_t from Maszyny M where M.id = $ ) and L.ids = S.id left join kp_dict SK on "
    u"SK.id = S.id_o  where S.id in (select L.idS from maszyna_typ_ial  where L.IDT = ( select M.id_t from "
    u"Maszyny M where M.id = $ )) # order by upper (sk.fraza), upper(s.fraza) "_s;

// One picker of the dictionary service over sql, whose "$" stands for the
// machine id; the chosen id, 0 when cancelled (KVX->DIC->RET holds the choice).
int PickFromSql(const QString& sql, int id_m, const QString& caption, const QString& f_kod,
                const QString& f_fraza, const QString& f_uwagi)
{
    // The caption goes through slangf here, so callers pass the raw text. Each statement handed
    // over in this file has a "#" right before its order by.
    return KVX->DIC->GetIdFromSQL(myFib->SQL_SR(sql, id_m, u"$"_s), slangf(caption), f_kod, f_fraza, f_uwagi);
}

// A picker that needs a machine says so when it has none.
bool MachineGiven(int id_m, const QString& refusal)
{
    // Only 0 counts as no machine. Callers test this first, so a refusal runs no statement and
    // leaves the field alone.
    if (id_m != 0) return true;
    ShowMessage(MessageKind::Info, refusal);
    return false;
}

// The chosen entry's text and id in the field.
void ShowChoice(TMultiEdit* ME, int id, const QString& text)
{
    // Tag and text change together, so the id always belongs to the name shown; FirmaToME and
    // ZasobToME later read the tag back as the current choice.
    SetTag(ME, id);
    ME->writevstring(text);
}

// The pickers of a type's activities: their text and id into the field.
bool ActivityToField(const QString& table, int id_m, TMultiEdit* ME, const QString& caption,
                     const QString& f_uwagi)
{
    // arg() puts table in at both %1 markers, while "$" stays for PickFromSql to fill. The name
    // becomes part of the SQL text itself, so it must be a table name fixed in the program.
    const QString sql = u"select S.fraza, S.id from kp_dict S left join  %1 L on L.idt =( select M.id_t from "
                        u"Maszyny M where M.id = $ ) and L.ids = S.id where S.id in (select L.idS from %1  "
                        u"where L.IDT = ( select M.id_t from Maszyny M where M.id = $ )) # order by upper "
                        u"(s.fraza)"_s.arg(table);
    const int id = PickFromSql(sql, id_m, caption, QString(), u"s.fraza"_s, f_uwagi);
    // A cancelled pick leaves the field's old text and tag in place.
    if (id == 0) return false;
    ShowChoice(ME, id, KVX->DIC->RET.Return_Field);
    return true;
}

} // namespace

int TORVOS_Tools::KodAwariiToME(TMultiEdit* ME, int id_m) const
{
    if (!MachineGiven(id_m, slang(895))) return 0;
    const int id =
        PickFromSql(u"select k.id as id, k.kod as kod, k.opis as fraza, k.uwagi as uwagi from "
                    u"MASZYNA_TYP_KA  K where K.id_t  = ( select M.id_t from Maszyny M where M.id = "
                    u"$ ) # order by upper (k.kod)"_s,
                    id_m, u"kod^L217"_s, u"KOD"_s, u"k.Opis"_s, u"Uwagi"_s);
    // Code "E1" with description "Leak" is shown as "[E1] Leak".
    if (id != 0) ShowChoice(ME, id, u'[' + KVX->DIC->RET.Return_kod + u"] "_s + KVX->DIC->RET.Return_Field);
    return id;
}

bool TORVOS_Tools::Kod_Awarii_To_MultiFiltr(TMultiFiltr* MF) const
{
    // This statement has no "$", so the 0 passed as machine is not used and the codes of all
    // machine types are offered. The condition id<>0 keeps out a row whose id would look like a
    // cancelled pick.
    const int id = PickFromSql(u"select k.id as id, k.kod as kod, k.opis as fraza, k.uwagi as uwagi from "
                               u"MASZYNA_TYP_KA  K  where id<>0 # order by upper (k.kod)"_s,
                               0, u"Lista typów"_s, u"KOD"_s, u"k.Opis"_s, u"Uwagi"_s);
    if (id == 0) return false;
    MF->set_filtr(u'[' + KVX->DIC->RET.Return_kod + u"] "_s + KVX->DIC->RET.Return_Field, id);
    return true;
}

bool TORVOS_Tools::Typ_Awarii_To_Multiedit(int id_m, TMultiEdit* ME) const
{
    if (!MachineGiven(id_m, slang(895))) return false;
    const int id = PickFromSql(kFailureTypesSql, id_m, u"Typ awarii"_s, QString(), u"s.fraza"_s, u"3"_s);
    if (id == 0) return false;
    // Return_kod is the failure type's own text here; the group, in Return_Field, is left out of
    // the field.
    ShowChoice(ME, id, KVX->DIC->RET.Return_kod);
    return true;
}

bool TORVOS_Tools::Typ_Awarii_To_MultiFiltr(int id_m, TMultiFiltr* MF) const
{
    const int id =
        PickFromSql(kFailureTypesFilterSql, id_m, u"Typ awarii"_s, QString(), u"s.fraza"_s, u"3"_s);
    if (id == 0) return false;
    // The group in brackets, then the type.
    MF->set_filtr(u'[' + KVX->DIC->RET.Return_Field + u"] "_s + KVX->DIC->RET.Return_kod, id);
    return true;
}

bool TORVOS_Tools::Typ_Eksploatacji_To_Multiedit(int id_m, TMultiEdit* ME) const
{
    // ActivityToField does not test the machine itself, so the check has to come first.
    if (!MachineGiven(id_m, slang(895))) return false;
    return ActivityToField(u"maszyna_typ_iel"_s, id_m, ME, u"Rodzaj czynności eksploatacyjnych"_s, QString());
}

bool TORVOS_Tools::CzynnoscFP_To_Multiedit(int id_m, TMultiEdit* ME) const
{
    if (!MachineGiven(id_m, u"Nie wybrano maszyny ! "_s)) return false;
    return ActivityToField(u"maszyna_typ_cp"_s, id_m, ME, QString(), u"3"_s);
}

int TORVOS_Tools::PMNameToME(TMultiEdit* ME, int mode, int idm) const
{
    // Both numbers are integers of the program, written as decimal text.
    const QString sql = u"select distinct e.name as fraza, 1 as id from ev e where  e.mode ="_s +
                        QString::number(mode) + u" and e.id_m="_s + QString::number(idm) +
                        u"# order by e.name"_s;
    // Each row carries the constant id 1, so the result tells only that a name was chosen, and
    // distinct can merge events of the same name. The 0 fills the unused machine argument, as sql
    // holds no "$". Only the text of ME changes, not its tag.
    if (PickFromSql(sql, 0, u"Nazwy"_s, QString(), u"e.name"_s, QString()) == 0) return 0;
    ME->writevstring(KVX->DIC->RET.Return_Field);
    return 1;
}

void TORVOS_Tools::FirmaToME(TMultiEdit* ME) const
{
    // The order matches the entries added below. The register entry is added with true only when
    // the firms window is registered; typing by hand does not depend on it.
    enum Entry { FromRegister, TypedByHand };
    TTagPUPTable menu;
    KVX->D->TagPUAdd(menu, u"Z bazy firm^L878"_s, 44,
                     orvo_wf->W.windows.Registered(ModuleWindow::TFIRMY_Form));
    KVX->D->TagPUAdd(menu, u"Dodaj ręcznie ( bez linku z bazą firm )^L879"_s, 67, true);
    switch (KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList())) {
    case FromRegister:
        // The tag is the id of the firm now in the field, or 0 after a typed name. RV is read only
        // after Firmy_get reports a choice.
        if (orvo_wf->W.Firmy_get(GetTag(ME))) ShowChoice(ME, orvo_wf->RV.rid, orvo_wf->RV.rname);
        break;
    case TypedByHand: {
        const QString name = KVX->D->GetText(QString(), slang(859), 100, false);
        // An empty name changes nothing, so a firm linked before stays linked; any other text sets
        // tag 0 and drops the link.
        if (!name.isEmpty()) ShowChoice(ME, 0, name);
        break;
    }
    default:
        break;
    }
}

void TORVOS_Tools::FirmaToMeBind(TMultiEdit* ME, const QString& acaption) const
{
    ME->changeronly(true);
    // Bound once: a second binding only adds its label.
    const char* const boundKey = "orvoFirmField";
    // The mark is kept on the widget as a dynamic property. Without it each further call would add
    // a connection, and one click would run FirmaToME several times.
    if (!ME->property(boundKey).toBool()) {
        ME->setProperty(boundKey, true);
        // The lambda holds this, so the tools object must still exist whenever the button is
        // clicked. With ME as context the connection ends with the field.
        QObject::connect(ME, &TMultiEdit::OnButtonClick, ME, [this, ME] { FirmaToME(ME); });
    }
    QWidget* parent = ME->parentWidget();
    if (acaption.isEmpty() || !parent) return;
    auto* label = new QLabel(slangf(acaption), parent);
    // The size must be settled before the move, which uses the width: for a field at x 200 and a
    // label 60 wide the label starts at 136, leaving a gap of 4.
    label->adjustSize();
    label->move(ME->x() - 4 - label->width(), ME->y() + 7);
    // A child added to a parent already on screen stays hidden until it is shown.
    label->show();
}

bool TORVOS_Tools::FirmaToMF(TMultiFiltr* MF) const
{
    // The filter keeps its old firm when nothing is chosen; its present id goes in as the starting
    // point.
    if (!orvo_wf->W.Firmy_get(MF->idd)) return false;
    MF->set_filtr(orvo_wf->RV.rname, orvo_wf->RV.rid);
    return true;
}

bool TORVOS_Tools::ZasobToME(TMultiEdit* ME) const
{
    // As with the firms, RV is read only after a choice, and otherwise the field stays as it was.
    if (!orvo_wf->W.Asset.zasoby_get(GetTag(ME))) return false;
    ShowChoice(ME, orvo_wf->RV.rid, orvo_wf->RV.rname);
    return true;
}
