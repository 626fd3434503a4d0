/*
 * Edits one inspection: its name, object index, date, repeat interval and description. buildForm
 * sets defaults for a new one or loads record idd into EVE, and save copies the fields into that
 * same record before storing it, so values without a field are carried along. The object list is
 * only a view of the chosen index and is refilled by showMembers. The caller reads the outcome
 * from Tag, 10 after saving and 0 after cancelling, and the stored id from idd_out.
 */
#include "inspections/uEV_IC_Add.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "forms/RefusedWrite.h"
#include "inspections/uEV_IC_pp.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "record/EventCodes.h"
#include "record/uEV_EditorParts.h"
#include "record/uORVOS_EVR.h"
#include "windows/uKVXC_SForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {

constexpr int kWidth = 760;
constexpr int kFieldX = 190;
constexpr int kRow = 26;
constexpr int kNameDictionary = 36; // "Inspekcje"
constexpr int kIndexDictionary = 8; // the object indexes
// Only a suggestion in the form; repeating itself starts switched off.
constexpr int kDefaultInterval = 7; // days between repeats of a new definition
constexpr int kListHeight = 260;

QLabel* caption(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->move(x, y);
    // The label is in no layout, so it has to be sized to its text by hand.
    l->adjustSize();
    return l;
}

} // namespace

TEV_IC_Add::TEV_IC_Add(QWidget* parent) : RowWindow(parent), EVE(std::make_unique<TORVO_EV_AR>())
{
    setObjectName(u"TEV_IC_Add"_s);
    setModal(true);
    EVE->reset();
    Panel_head = HeadPanel(this, kWidth);
    // Places fields one below the other; its y is used further down to find where the lists start.
    FieldColumn column{this, kFieldX, 54, kRow, 360};
    MultiEdit_nazwa = column.add("MultiEdit_nazwa", 540);
    MultiEdit_index = column.add("MultiEdit_index");
    MultiEdit_index->changeronly(true);
    MultiEdit_data = column.add("MultiEdit_data", 150);
    MultiEdit_data->changemode(meDate);
    MultiEdit_cm = column.add("MultiEdit_cm", 150);
    MultiEdit_cm->changemode(meBool);
    // Placed by hand on the row of MultiEdit_cm, as the two read as one setting: repeat
    // automatically, every so many days.
    MultiEdit_count = Field(this, "MultiEdit_count", kFieldX + 190, MultiEdit_cm->y(), 70);
    MultiEdit_count->changemode(meInteger);

    const int listTop = column.y + 10;
    // Two equal halves with margins and a gap of 10: (760 - 30) / 2 = 365, so the left one spans
    // 10 to 375 and the right one 385 to 750.
    const int half = (kWidth - 30) / 2;
    Label_lista = caption(this, "Label_lista", slang(327), 10, listTop);
    sg1 = new StringGrid(this);
    sg1->setObjectName(u"sg1"_s);
    sg1->setGeometry(10, listTop + 20, half, kListHeight);
    sg1->SetColCount(6);
    sg1->SetColWidth(0, 10);
    sg1->SetColWidth(1, 90);
    sg1->SetColWidth(2, half - 150);
    Label_txt1 = caption(this, "Label_txt1", slang(1204), 20 + half, listTop);
    AdvMemo1 = Memo(true, "AdvMemo1");
    AdvMemo1->setParent(this);
    AdvMemo1->setGeometry(20 + half, listTop + 20, half, kListHeight);
    std::tie(XiButton_ok, XiButton_cancel) = OkCancelButtons(this, kWidth, listTop + 30 + kListHeight);

    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    EDB->LabelForME(MultiEdit_nazwa, u"Nazwa^L210"_s, QString());
    EDB->LabelForME(MultiEdit_index, u"Index obiektów^L1208"_s, QString());
    EDB->LabelForME(MultiEdit_data, u"Data ^L22"_s, QString());
    EDB->LabelForME(MultiEdit_cm, u"Automatyczne wznowienie^L1209"_s, QString());
    EDB->LabelForME(MultiEdit_count, u"co"_s, u"dni^L65"_s);
    TsForm::ADV_PG_Memo(this);

    KVX->DIC->ToMultiEditBind(quint8(kNameDictionary), MultiEdit_nazwa);
    // The object list is refilled only when the dictionary returns a choice; on 0 it keeps showing
    // the current index.
    connect(MultiEdit_index, &TMultiEdit::OnButtonClick, this, [this] {
        if (KVX->DIC->ToMultiEdit(quint8(kIndexDictionary), MultiEdit_index) != 0) showMembers();
    });
    connect(XiButton_ok, &QPushButton::clicked, this, &TEV_IC_Add::save);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

TEV_IC_Add::~TEV_IC_Add() = default;

// Needs mode and idd to be set beforehand. Mode 0 starts a new inspection; any other mode loads an
// existing one.
void TEV_IC_Add::buildForm()
{
    // The title text is picked by mode, 1205 to 1207; the clamp keeps any other value within these
    // three.
    ShowHeader(this, Panel_head, mode, slang(1205 + std::clamp(mode, 0, 2)), slang(442), slang(1204),
               EventKind::Inspection);
    TORVO_EV_AR& ev = *EVE;
    ev.reset();
    // New inspection: no repeating, 7 days as the interval and today as the date. showMembers
    // still runs, so the list matches the index field from the start.
    if (mode == 0) {
        MultiEdit_cm->writevbool(false);
        MultiEdit_count->writevint(kDefaultInterval);
        MultiEdit_data->writedate(TDateTime::today());
        showMembers();
        return;
    }
    // If the record cannot be loaded, the fields are not filled.
    if (!LoadOrClose(this, ev, *EDB, idd)) return;
    const TORVO_EVFHRec& f = ev.f;
    MultiEdit_nazwa->writevstring(f.nazwa);
    // Sets the text together with the id behind it; save and showMembers read that id from the
    // field's tag.
    ShowLinked(MultiEdit_index, f.p_index_str, f.p_idi);
    AdvMemo1->setPlainText(f.txt1);
    MultiEdit_cm->writevbool(f.p_cm);
    MultiEdit_count->writevint(f.p_count);
    MultiEdit_data->writedate(f.timeA);
    ev.ToF2();
    showMembers();
}

// Works from the id in the index field's tag and not from its text, so the tag must be set before
// this is called.
void TEV_IC_Add::showMembers()
{
    icpp.IndexToSG(GetTag(MultiEdit_index), *EDB->Q, *sg1);
}

void TEV_IC_Add::save()
{
    // Stops before the record is changed; the window stays open.
    if (!FieldsHoldWhatTheyShow(*this)) return;
    // No field is required: without an index the inspection has no objects.
    // A clone is a new planned inspection: its source's execution and formal
    // confirmation stay with the source.
    TORVO_EVFHRec& f = EVE->f;
    // Comes before the assignments below, so the values from the fields have the last word.
    TEIC_pp::Replan(f, MultiEdit_data->vDate());
    f.nazwa = MultiEdit_nazwa->vString();
    // Id and text of the index are stored together and must be taken from the same field.
    f.p_idi = GetTag(MultiEdit_index);
    f.p_index_str = MultiEdit_index->vString();
    f.txt1 = AdvMemo1->toPlainText();
    f.p_cm = MultiEdit_cm->vBool();
    f.p_count = MultiEdit_count->vInt();
    // A refused write leaves the window open with what was typed, and Tag and idd_out are not set.
    if (Refused(EVE->InsertUpdateFO(*EDB->Q, idd, mode, EventKind::Inspection, -1))) return;
    // Taken over before accept, so the caller can find the stored record once the window has
    // closed.
    idd_out = EVE->id_out;
    Tag = 10;
    accept();
}
