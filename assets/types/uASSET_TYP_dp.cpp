// Tab 0 of the type register: the inspection definitions of the current type
// and the tasks of the current definition.

#include "FbDataSet.h"
#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/PanelButtons.h"
#include "forms/RefusedWrite.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "registers/RegisterList.h"
#include "types/uASSET_TYP.h"
#include "types/uASSET_TYP_SL.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;
using forms::PanelButton;

namespace {

constexpr int kInspectionNamesDict = 3;    // "Nazwy przeglądów okresowych"
// Given to GetText as the limit for typed names and checked again in insertDefinition; it has to
// follow the width of the column.
constexpr int kDefinitionNameLength = 100; // maszyna_typ_dp.nazwa

enum DefinitionAction { DefAdd, DefEdit, DefClone, DefFromDictionary, DefDelete, DefDictionary };
// TaskAdd and TaskEdit are also handed to the editor as its mode, so 0 and 1 must stay as they
// are.
enum TaskAction { TaskAdd = 0, TaskEdit = 1, TaskDelete = 3 };

Panel* buttonColumn(QWidget* parent, const QString& name)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    SetAlign(p, alLeft);
    return p;
}

Panel* gridPanel(QWidget* parent, const QString& name, TAlign align)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    SetAlign(p, align);
    return p;
}

} // namespace

void TASSET_TYP::buildDefinitionsTab(QWidget* page)
{
    // The definitions above, the tasks of the current one below.
    page->setObjectName(u"Panel_pm"_s);
    Panel* top = gridPanel(page, u"Panel_dp"_s, alTop);
    top->setFrameStyle(QFrame::NoFrame);
    Panel5 = buttonColumn(top, u"Panel5"_s);
    const std::pair<const char*, int> definitionButtons[] = {
        {"Dodaj^L150", DefAdd},    {"Edytuj^L151", DefEdit},
        {"Klonuj^L152", DefClone}, {"Dodaj ze słownika^L423", DefFromDictionary},
        {"Usuń^L153", DefDelete},  {"Słownik^L112", DefDictionary}};
    for (const auto& [caption, tag] : definitionButtons) {
        TXiButton* b = PanelButton(Panel5, QString::fromUtf8(caption), tag, alTop,
                                   tag == DefDelete ? csNeoRose : csNeoDesert);
        connect(b, &QPushButton::clicked, this, [this, tag] { definitionAction(tag); });
    }
    forms::FitButtonColumn(Panel5);
    // The upper part is made exactly as high as its column of buttons, measured after the buttons
    // are fitted; the tasks take the rest of the page.
    top->setFixedHeight(forms::ButtonColumnHeight(Panel5));

    Panel* definitions = gridPanel(top, u"Panel_dv_dp"_s, alClient);
    DPDO.Q_table = u"maszyna_typ_dp"_s;
    DPDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    DPDO.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLF"_s, 360, 0, 0);
    DPDV.base_panel = definitions;
    DPDV.DataO = &DPDO;
    // Each move to another definition reloads the tasks below it.
    DPDV.OnDSAfterScroll = [this](fb::DataSet&) { GetData_DPSC(); };
    DPDV.MakeView();

    Panel* tasks = gridPanel(page, u"Panel_tasks"_s, alClient);
    tasks->setFrameStyle(QFrame::NoFrame);
    auto* label = new QLabel(slang(444), tasks);
    label->setObjectName(u"Label_tasks"_s);
    label->setFixedHeight(20);
    SetAlign(label, alTop);
    Panel7 = buttonColumn(tasks, u"Panel7"_s);
    const std::pair<const char*, int> taskButtons[] = {
        {"Dodaj^L150", TaskAdd}, {"Edytuj^L151", TaskEdit}, {"Usuń^L153", TaskDelete}};
    for (const auto& [caption, tag] : taskButtons) {
        TXiButton* b = PanelButton(Panel7, QString::fromUtf8(caption), tag, alTop,
                                   tag == TaskDelete ? csNeoRose : csNeoDesert);
        connect(b, &QPushButton::clicked, this, [this, tag] { taskAction(tag); });
    }
    // Its tag equals TaskAdd, but the button has its own slot and never reaches taskAction.
    TXiButton* fromTemplates = PanelButton(Panel7, u"Dodaj ze słownika czynności^L424"_s, 0, alTop);
    fromTemplates->setObjectName(u"XiButton_dcp"_s);
    connect(fromTemplates, &QPushButton::clicked, this, &TASSET_TYP::tasksFromTemplates);
    forms::FitButtonColumn(Panel7);

    Panel* taskGrid = gridPanel(tasks, u"Panel_dv_dpsc"_s, alClient);
    DPSCDO.Q_table = u"maszyna_typ_dpsc"_s;
    DPSCDO.AddInteger(u"id"_s, u"id"_s, QString(), 30);
    DPSCDO.AddString(u"nazwa"_s, u"Nazwa ^L210"_s, u"SLF"_s, 300, 0, 0);
    DPSCDO.AddString(u"kategoria"_s, u"Kategoria^L338"_s, u"SLF"_s, 160, 0, 0);
    DPSCDO.AddString(u"uwagi"_s, u"Uwagi^L352"_s, u"SLF"_s, 260, 0, 0);
    DPSCDV.base_panel = taskGrid;
    DPSCDV.DataO = &DPSCDO;
    DPSCDV.MakeView();
}

void TASSET_TYP::GetData_DP(int find_id)
{
    TKVXC_DSA& dsa = *DPDV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    // Disabled until the new rows are in and the wanted one is found, so that OnDSAfterScroll does
    // not load tasks for rows merely passed on the way.
    dsa.Disable(1);
    ds.close();
    // Each row with its version: a rename must not write over another workstation's.
    ds.setSelectSql(u"select D.*, %1 from maszyna_typ_dp D where id_t = :idt order by upper(nazwa)"_s.arg(
        LoadedRowCheck::VersionColumn(u"D"_s)));
    ds.setParam(u"idt"_s, typeId());
    OpenListOrTell(DPDO, ds);
    if (find_id != 0) dsa.LocateId(1, find_id);
    // false leaves out the work for the current row; the tasks are loaded once by the call below,
    // which also empties them when the type has no definitions.
    dsa.Enable(1, false);
    GetData_DPSC();
}

void TASSET_TYP::GetData_DPSC(int find_id)
{
    TKVXC_DSA& dsa = *DPSCDV.DSA;
    fb::DataSet& ds = *dsa.FDS;
    dsa.Disable(1);
    ds.close();
    // The version column lets updateLoadedRow check a task before changing it. The left join keeps
    // tasks whose category is missing from the dictionary.
    ds.setSelectSql(
        u"select PC.*,s1.fraza as kategoria, %1 from  maszyna_typ_dpsc PC\n"
        u"left join kp_dict S1 on s1.id = PC.id_w\n"
        u" where id_dp = :idp order by upper(nazwa)"_s.arg(LoadedRowCheck::VersionColumn(u"PC"_s)));
    // With no current definition the query asks for id 0, so the tasks of the one shown before do
    // not stay on the screen.
    ds.setParam(u"idp"_s, DPDV.DSA->NoRecord(1) ? 0 : DPDV.DSA->ID(1));
    OpenListOrTell(DPSCDO, ds);
    if (find_id != 0) dsa.LocateId(1, find_id);
    dsa.Enable(1, false);
}

namespace {

// Updates the current row of list dsa as it was read: a row another
// workstation changed or deleted meanwhile is refused with the reason.
Result updateLoadedRow(TKVXC_DSA& dsa, const QString& table, const QString& setSql,
                       const QVariantList& values)
{
    LoadedRowCheck row(table);
    // The version is taken from the list's own data set, so this works only for lists whose select
    // includes VersionColumn.
    row.LoadedFrom(*dsa.FDS, dsa.ID(1));
    fb::Query& q = *dsa.A[1].Q;
    return Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
        // setSql ends after its set part; the condition that picks the row is left to Update.
        row.Update(q, setSql, [&] {
            // Values are bound by position and must stand in the order of the placeholders. For a
            // task that is 0 nazwa, 1 id_w, 2 uwagi.
            for (int i = 0; i < values.size(); ++i)
                q.setParam(i, values[i]);
        });
    });
}

} // namespace

int TASSET_TYP::insertDefinition(const QString& nazwa, int source)
{
    // A phrase from the dictionary may be longer than the name holds.
    if (const QString tooLong = TooLongReason(slangf(u"Nazwa^L210"_s), nazwa, kDefinitionNameLength);
        !tooLong.isEmpty()) {
        ShowMessage(MessageKind::Stop, tooLong);
        return 0;
    }
    fb::Query& q = *DPDV.DSA->A[1].Q;
    int id = 0;
    // Both statements share one transaction: if copying the tasks fails, the definition just
    // inserted is rolled back with them, and no half-made clone is left.
    const Result r = Run(*q.transaction(), Access::Write, OnError::RollBack, [&] {
        q.setSql(u"insert into maszyna_typ_dp (nazwa, id_t) values (:nazwa, :id_t) returning id"_s);
        q.setParam(0, nazwa);
        q.setParam(1, typeId());
        q.execute();
        // Read at once, because the same query is given another statement below.
        id = q.value(0).toInt();
        // Leaves just the lambda; Run still finishes the transaction and the result is judged
        // after it.
        if (source == 0) return;
        // Copies the tasks from the old definition to the new one: cloning 40 into a new 57 calls
        // it with 40 and 57.
        q.setSql(u"execute procedure KLONUJ_DP_SC(:old,:new )"_s);
        q.setParam(0, source);
        q.setParam(1, id);
        q.execute();
    });
    if (!r.error) return id;
    forms::ShowRefusedWrite(source ? u"Definicji nie skopiowano:"_s : u"Definicji nie zapisano:"_s, *r.error);
    // A plain 0 and not id, which may already hold the number of a row that was rolled back.
    return 0;
}

void TASSET_TYP::definitionAction(int tag)
{
    TKVXC_DSA& dsa = *DPDV.DSA;
    if (typeId() == 0) return;
    const bool none = dsa.NoRecord(1);
    // Id and name are read once, before any dialog opens, and the cases below work on these
    // copies.
    const int current = none ? 0 : dsa.ID(1);
    const QString name = none ? QString() : dsa.FBN(1, u"nazwa"_s);
    // Stays 0 after a delete or a refused insert, and the reload then looks for no particular row.
    int found = 0;
    switch (tag) {
    case DefAdd: {
        const QString text =
            KVX->D->GetText(QString(), slangf(u"Nazwa nowej definicji^L210"_s), kDefinitionNameLength, false);
        if (text.isEmpty()) return;
        found = insertDefinition(text);
        break;
    }
    case DefEdit: {
        if (none) return;
        const QString text =
            KVX->D->GetText(name, slangf(u"Nazwa  definicji^L210"_s), kDefinitionNameLength, false);
        // An empty answer or an unchanged name ends here, with no write and no reload.
        if (text.isEmpty() || text == name) return;
        const Result r =
            updateLoadedRow(dsa, u"maszyna_typ_dp"_s, u"update maszyna_typ_dp set nazwa = :nazwa"_s, {text});
        if (r.error) forms::ShowRefusedWrite(u"Nazwy definicji nie zmieniono:"_s, *r.error);
        // Set after a refusal too: the list is read again on the same row and shows what is stored
        // there now, along with a fresh version for the next try.
        found = current;
        break;
    }
    case DefClone: {
        if (none) return;
        const QString text =
            KVX->D->GetText(name, slangf(u"Nazwa nowej definicji^L210"_s), kDefinitionNameLength, false);
        if (text.isEmpty()) return;
        // The name offered is that of the original, and accepting it unchanged is refused. The
        // comparison is exact, so a change of case alone counts as a new name.
        if (text == name) {
            ShowMessage(MessageKind::Warning, u"Nie podano nowej nazwy przeglądu"_s);
            return;
        }
        found = insertDefinition(text, current);
        break;
    }
    case DefFromDictionary: {
        // The phrase can be longer than a typed name may be, which is why insertDefinition
        // measures it.
        const QString text = KVX->DIC->GetFraza(kInspectionNamesDict);
        if (text.isEmpty()) return;
        found = insertDefinition(text);
        break;
    }
    case DefDelete:
        // When the delete did not take place the list is not reloaded and keeps its row.
        if (none || !dsa.RecordDeleteProcedure(1, u"DELETE_MASZYNA_DP"_s, u"nazwa"_s, QString())) return;
        break;
    case DefDictionary:
        // Opens the dictionary for upkeep; the phrase returned is not used and the definitions are
        // unchanged.
        KVX->DIC->GetFraza(kInspectionNamesDict);
        return;
    default:
        return;
    }
    GetData_DP(found);
}

void TASSET_TYP::taskAction(int tag)
{
    TKVXC_DSA& defs = *DPDV.DSA;
    TKVXC_DSA& tasks = *DPSCDV.DSA;
    if (defs.NoRecord(1)) return;
    // Adding needs just a definition; editing and deleting need a current task as well.
    if (tag != TaskAdd && tasks.NoRecord(1)) return;
    const int definition = defs.ID(1);
    const int task = tag == TaskAdd ? 0 : tasks.ID(1);
    if (tag == TaskDelete) {
        if (tasks.RecordDelete(1, u"nazwa"_s)) GetData_DPSC();
        return;
    }

    QString nazwa, uwagi;
    int category = 0;
    {
        TASSET_TYP_SL_Edit editor(this);
        // Makes the editor collect values without touching the template table; the tasks live in
        // maszyna_typ_dpsc and are written further down.
        editor.simple_mode = true;
        editor.mode = tag;
        if (tag == TaskEdit) {
            // Filled before exec, since in simple mode load leaves the fields alone.
            editor.MultiEdit1->writevstring(tasks.FBN(1, u"nazwa"_s));
            editor.MultiEdit2->writevstring(tasks.FBN(1, u"kategoria"_s));
            // The text set above is for the eye. The editor's check and the save below both go by
            // this id, and with a tag of 0 the editor would report that no category was chosen.
            SetTag(editor.MultiEdit2, tasks.FBNI(1, u"id_w"_s));
            editor.MultiEdit3->writevstring(tasks.FBN(1, u"uwagi"_s));
        }
        const QString verb = tag == TaskAdd ? u"Dodaj"_s : u"Edytuj"_s;
        editor.setWindowTitle(verb);
        editor.Label_operacja->setText(verb + u" czynność dla przeglądów (czynności) okresowych"_s);
        editor.exec();
        // Anything but 10 means the editor was not accepted, and nothing has been written yet.
        if (editor.Tag != 10) return;
        nazwa = editor.MultiEdit1->vString();
        category = GetTag(editor.MultiEdit2);
        uwagi = editor.MultiEdit3->vString();
    }

    fb::Query& q = *tasks.A[1].Q;
    // For an edit this is already the row to return to; for a new task the callback of the insert
    // replaces the 0 with the returned id.
    int saved = task;
    const Result r =
        tag == TaskAdd
            ? RunStatement(q, Access::Write, OnError::RollBack,
                           u"Insert into maszyna_typ_dpsc (nazwa,id_w,uwagi,id_dp ) Values "
                           u"( :nazwa,:id_w,:uwagi,:id_dp ) returning id"_s,
                           {nazwa, category, uwagi, definition}, [&] { saved = q.value(0).toInt(); })
            : updateLoadedRow(tasks, u"maszyna_typ_dpsc"_s,
                              u"Update maszyna_typ_dpsc set  nazwa=:nazwa,id_w=:id_w,uwagi=:uwagi"_s,
                              {nazwa, category, uwagi});
    if (r.error) {
        forms::ShowRefusedWrite(u"Czynności nie zapisano:"_s, *r.error);
        // The callback may have stored an id before the transaction failed. Back to the former
        // value: the edited task, or 0 for a new one that does not exist.
        saved = task;
    }
    GetData_DPSC(saved);
}

void TASSET_TYP::tasksFromTemplates()
{
    TKVXC_DSA& defs = *DPDV.DSA;
    if (defs.NoRecord(1)) return;
    const int definition = defs.ID(1);
    {
        TASSET_TYP_SL templates(this);
        templates.exec();
        // Tested before the list of ids is looked at, because a cancelled window leaves there
        // whatever an earlier choice put in.
        if (templates.Tag != 10) return;
    }
    // OK can be pressed with no template marked, and then there is nothing to copy.
    if (KVX_DBIdList.count == 0) return;
    fb::Query& q = *DPSCDV.DSA->A[1].Q;
    QStringList failed;
    for (int i = 0; i < KVX_DBIdList.count; ++i) {
        const int id = KVX_DBIdList.idarray[size_t(i)];
        // Each template is copied in a transaction of its own, so one refusal does not undo the
        // others. With three marked and the second refused, the first and third are copied and one
        // name is reported.
        const Result r = RunStatement(q, Access::Write, OnError::RollBack,
                                      u"execute procedure copy_dcp_to_dp(:idp,:ids)"_s, {definition, id});
        // Name and reason are escaped because the message is written as HTML, where a "<" in
        // either would be read as markup.
        if (r.error)
            failed << u"<b>"_s + MiniHtml::Escape(myFib->GetString(q, id, u"maszyna_typ_dcp"_s, u"nazwa"_s)) +
                          u"</b>: "_s + MiniHtml::Escape(r.error->message());
    }
    if (!failed.isEmpty())
        ShowMessage(MessageKind::Warning, u"Nie skopiowano czynności:<br>"_s + failed.join(u"<br>"_s));
    // Reloaded even after failures, since some of the templates may have been copied.
    GetData_DPSC();
}
