/*
 * Builds the project dialog, ties its fields to columns of projekty through DIE and keeps track of
 * status changes. The constructor lays out and registers the fields, load fills them from defaults
 * or from the stored row, and beforeSave passes on what no field carries by itself. Two values
 * have to survive from load to save: the firm's id, kept in the tag of ME_wz_nazwa, and the status
 * first shown, kept in old_state. The second decides whether the save also adds a history entry.
 */
#include "projects/uPROJECT_form_Edit.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "projects/ProjectRows.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/DateTimeValue.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// The left fields run from 200 to 530 and the right ones from 720 to 870, so the right captions
// have the 190 pixels between them and 50 pixels remain at the edge.
constexpr int kWidth = 920;
constexpr int kLeftX = 200; // the captions stand left of the fields
constexpr int kLeftWidth = 330;
constexpr int kRightX = 720;
constexpr int kRightWidth = 150;
// The left column fills rows 0 to 7 and the pages start at the top of row 8. A further row needs a
// higher count here, or it would lie under the pages.
constexpr int kRows = 8;
constexpr int kPagesHeight = 260;

} // namespace

TPROJECT_form_Edit::TPROJECT_form_Edit(QWidget* parent) : HeaderRowEditor(parent, u"projekty"_s, kWidth)
{
    setObjectName(u"TPROJECT_form_Edit"_s);
    setWindowTitle(slangf(u"Projekt^L790"_s));
    TKVXC_DBInsertEdit& d = *DIE;
    // The firm's id has no field of its own; declared here, it can be read by name in load and set
    // by name in beforeSave.
    d.AddVint(u"wz_id"_s);
    // Rows are counted separately in the two columns: row 0 holds both ME_status on the left and
    // ME_czas_pr on the right.
    const auto left = [this](const char16_t* name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(QString::fromUtf16(name), row, kLeftX, kLeftWidth, kind);
    };
    const auto right = [this](const char16_t* name, int row, TMultiEditTyp kind = meString) {
        return fieldInRow(QString::fromUtf16(name), row, kRightX, kRightWidth, kind);
    };

    ME_status = left(u"ME_status", 0, meStringList);
    d.AddME_slid(ME_status, u"status"_s, u"Status^L259"_s, project::StatusList);
    ME_nazwa = left(u"ME_nazwa", 1);
    ME_nazwa->write_dbi_notnull(true);
    d.AddME(ME_nazwa, u"nazwa"_s, u"Nazwa projektu^L790"_s, QString());
    ME_kopis = left(u"ME_kopis", 2);
    d.AddME(ME_kopis, u"kopis"_s, u"Krótki opis^L299"_s, QString());
    ME_po = left(u"ME_po", 3);
    ME_po->write_dbi_notnull(true);
    d.AddME_join(ME_po, u"po"_s, u"id_po"_s, u"Odpowiedzialny^L578"_s);
    KVX->USR->ToMultiEditBind(ME_po, QString());
    ME_grupa = left(u"ME_grupa", 4);
    d.AddME_join_withDict(ME_grupa, u"grupa"_s, u"id_g"_s, u"Grupa^L298"_s, project::GroupDictionary);
    ME_wz = left(u"ME_wz", 5, meBool);
    ME_wz->setFixedWidth(80);
    d.AddME(ME_wz, u"wz"_s, u"Zadanie wykona firma obca^L585"_s, QString());
    ME_wz_nazwa = left(u"ME_wz_nazwa", 6);
    d.AddME(ME_wz_nazwa, u"wz_nazwa"_s, QString(), QString());
    ctools->FirmaToMeBind(ME_wz_nazwa, {});
    // Connected after the bind above: Qt runs directly connected slots in connection order, so the
    // mark is judged after any handler that the bind has put on the same signal.
    connect(ME_wz_nazwa, &TMultiEdit::OnButtonClick, this, &TPROJECT_form_Edit::showFirmMark);
    Label_bf = forms::FirmMark(ME_wz_nazwa, u"Label_bf"_s, ME_wz_nazwa->x() + ME_wz_nazwa->width() + 6);
    ME_maszyna = left(u"ME_maszyna", 7);
    // The field gives up the button's width and 4 pixels, so that the clear button fits within the
    // column.
    ME_maszyna->setFixedWidth(kLeftWidth - forms::ClearButtonWidth - 4);
    ME_maszyna->changeronly(true);
    d.AddME_join(ME_maszyna, u"maszyna"_s, u"id_m"_s, u"Obiekt^L792"_s);
    connect(ME_maszyna, &TMultiEdit::OnButtonClick, this,
            [this] { orvo_wf->W.Asset.AssetGetToMultiEdit(ME_maszyna); });
    XiButton_maszyna_clear = forms::ClearButton(ME_maszyna, u"XiButton_maszyna_clear"_s);
    // Text and id are emptied together; clearing the text alone would leave the old object linked.
    connect(XiButton_maszyna_clear, &QPushButton::clicked, this,
            [this] { forms::ShowLinked(ME_maszyna, QString(), 0); });

    ME_czas_pr = right(u"ME_czas_pr", 0, meDate);
    d.AddME(ME_czas_pr, u"czas_pr"_s, u"Planowane rozpoczęcie^L536"_s, QString());
    ME_czas_pz = right(u"ME_czas_pz", 1, meDate);
    d.AddME(ME_czas_pz, u"czas_pz"_s, u"Planowane zakończenie^L537"_s, QString());
    ME_czas_d = right(u"ME_czas_d", 2, meDate);
    d.AddME(ME_czas_d, u"czas_d"_s, u"Rozpoczęto^L534"_s, QString());
    ME_czas_z = right(u"ME_czas_z", 3, meDate);
    d.AddME(ME_czas_z, u"czas_z"_s, u"Zakończono^L535"_s, QString());
    // Each copies its planned date as it stands, an empty one too.
    const auto copyButton = [this](TMultiEdit* target, TMultiEdit* source, const char16_t* name) {
        TXiButton* b = forms::ClearButton(target, QString::fromUtf16(name));
        b->setText(u"<"_s);
        b->setToolTip(QString());
        // The source is read at the click, not now, and later changes of the planned date do not
        // follow. The pointers are captured by value because the parameters are gone by then.
        connect(b, &QPushButton::clicked, this, [target, source] { target->writedate(source->vDate()); });
        return b;
    };
    XiButton_czas_d = copyButton(ME_czas_d, ME_czas_pr, u"XiButton_czas_d");
    XiButton_czas_z = copyButton(ME_czas_z, ME_czas_pz, u"XiButton_czas_z");
    ME_koszt = right(u"ME_koszt", 4, meFloat);
    d.AddME(ME_koszt, u"koszt"_s, u"Koszt^L640"_s, QString());
    ME_godzzin = right(u"ME_godzzin", 5, meFloat);
    d.AddME(ME_godzzin, u"godzzin"_s, u"Ilość roboczogodzin^L641"_s, QString());

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(u"PageControl"_s);
    PageControl->setGeometry(12, rowTop(kRows), kWidth - 24, kPagesHeight);
    // Created without a parent: addTab hands the memo over to the tab widget, which then destroys
    // it.
    AdvMemo_opis = new QPlainTextEdit;
    AdvMemo_opis->setObjectName(u"AdvMemo_opis"_s);
    PageControl->addTab(AdvMemo_opis, slangf(u"Opis^L270"_s));
    d.AddADVMemoBlob(AdvMemo_opis, u"opis"_s);

    finishAt(rowTop(kRows) + kPagesHeight);
    XiButton_procedury =
        KVX->VCL->CreateXIButton(this, csSun, 120, -1, 0, 0, alNone, slangf(u"Procedury^L499"_s));
    XiButton_procedury->setObjectName(u"XiButton_procedury"_s);
    // Takes its height from XiButton_ok, so this must stay behind the step that places that
    // button.
    XiButton_procedury->move(12, XiButton_ok->y());
    orvo_wf->W.BindProcedura(XiButton_procedury, project::Procedures);
}

TPROJECT_form_Edit::~TPROJECT_form_Edit() = default;

void TPROJECT_form_Edit::prepare()
{
    showHeader(slangf(u"Projekt^L790"_s), slangf(u"Projekt^L790"_s), slang(791));
    PageControl->setCurrentIndex(0);
}

// False means that the row could not be loaded; old_state and the fields filled after the query
// are then left as they were.
bool TPROJECT_form_Edit::load()
{
    if (mode == 0) {
        ME_status->SetIDSList(0);
        ME_wz->writevbool(false);
        ME_czas_pr->writedate(TDateTime::today());
        for (TMultiEdit* me : {ME_czas_pz, ME_czas_d, ME_czas_z})
            me->writedate(TDateTime());
    } else {
        // The version column goes into the select list with its own comma. Its alias P has to be
        // the one that the query gives projekty, as the condition on p.id relies on it too.
        if (!loadWith(project::SelectSql(LoadedRowCheck::VersionColumn(u"P"_s) + u","_s) +
                      u" where p.id=:id"_s))
            return false;
        // The tag must be set before the mark is refreshed, since the mark looks at nothing else.
        SetTag(ME_wz_nazwa, DIE->GetIntByName(u"wz_id"_s));
        showFirmMark();
    }
    // Taken after both branches, so a new project starts from status 0. If it is first saved with
    // status 2, that counts as a change from 0 to 2 and gets a history entry.
    old_state = ME_status->idd;
    old_state_name = KVX->LD->FN(project::StatusList, old_state);
    return true;
}

void TPROJECT_form_Edit::beforeSave()
{
    DIE->SetIntByName(u"wz_id"_s, GetTag(ME_wz_nazwa));
    // The entry of a status change lands with the project or not at all.
    const bool statusChanged = ME_status->idd != old_state;
    // The comparison and both texts are fixed now and captured by value, as the callback runs
    // later, during the write. The id comes as an argument because a new project has none yet. The
    // callback is replaced at each save, so an unchanged status does not repeat an earlier entry.
    DIE->alsoWrite = [statusChanged, from = old_state_name,
                      to = KVX->LD->FN(project::StatusList, ME_status->idd)](fb::Query& q, int id) {
        if (statusChanged) project::AddStatusChange(q, id, from, to);
    };
}

void TPROJECT_form_Edit::showFirmMark()
{
    Label_bf->setVisible(GetTag(ME_wz_nazwa) != 0);
}
