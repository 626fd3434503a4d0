/*
 * Builds the window that edits one ev_pdm row and ties its fields to columns through DIE. The
 * constructor lays the controls out from top to bottom and then registers them with DIE, giving
 * the column and the caption. load() either prepares a new record or selects the stored row into
 * DIE's dataset and lets DIE fill the fields from it. The link fields are registered under the
 * aliases of that select (maszyna, gindex, grupa, lplik), so a renamed alias has to change in both
 * places.
 */
#include "inspections/uEV_PDM_Edit.h"

#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "record/uEV_EditorParts.h"
#include "registers/FileField.h"
#include "startup/uORVOS_Res.h"
#include "util/DateTimeValue.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {

constexpr int kWidth = 640;
constexpr int kFieldX = 140;
constexpr int kRow = 28;
constexpr int kWideField = 440;
constexpr int kLinkField = 300;
constexpr int kClearWidth = 24;
// Both dictionary numbers are the ones TEV_PdM uses for its group and index filters; if they
// differed, the list would filter by entries this editor does not offer.
constexpr int kIndexDictionary = 8;
constexpr int kGroupDictionary = 39;
// The list's colour table has one entry per rating from 0 to this value, so a higher limit needs
// another entry there.
constexpr int kHighestRating = 6;

} // namespace

TEV_PDM_Edit::TEV_PDM_Edit(QWidget* parent) : RowEditor(parent)
{
    setObjectName(u"TEV_PDM_Edit"_s);
    Panel_header = new Panel(this);
    Panel_header->setObjectName(u"Panel_header"_s);
    Panel_header->setGeometry(0, 0, kWidth, 42);
    // Fields appear in the order they are added. The pages and buttons are placed from column.y
    // after the last field, so a field inserted here moves them down.
    FieldColumn column{this, kFieldX, 54, kRow};
    MultiEdit_nazwa = column.add("MultiEdit_nazwa", kWideField);
    MultiEdit_nazwa->changebvisible(false);
    MultiEdit_nazwa->write_dbi_notnull(true);
    MultiEdit_wynik = column.add("MultiEdit_wynik", kWideField);
    MultiEdit_wynik->changebvisible(false);
    MultiEdit_sa = column.add("MultiEdit_sa", kLinkField);
    MultiEdit_sa->changebvisible(false);
    MultiEdit_date = column.add("MultiEdit_date", 120);
    MultiEdit_date->changemode(meDate);
    // A link field with its "X" to the right.
    const auto link = [&](const char* name, const char* clearName, TXiButton** clear) {
        TMultiEdit* me = column.add(name, kLinkField);
        // Typing is blocked because the text merely names a linked row; what is stored is the id
        // that comes with a choice.
        me->changeronly(true);
        // The group passes null and gets no button. For the others the "X" stands at 140 + 300 + 4
        // = 444, just right of the field.
        if (clear)
            *clear = SmallButton(this, clearName, u"X"_s, kFieldX + kLinkField + 4, me->y(), kClearWidth);
        return me;
    };
    MultiEdit_maszyna = link("MultiEdit_maszyna", "XiButton_xm", &XiButton_xm);
    MultiEdit_i = link("MultiEdit_i", "XiButton_xi", &XiButton_xi);
    MultiEdit_grupa = link("MultiEdit_grupa", nullptr, nullptr);
    MultiEdit_file = link("MultiEdit_file", "XiButton_xf", &XiButton_xf);
    MultiEdit_ow = column.add("MultiEdit_ow", 60);
    MultiEdit_ow->changemode(meStringList);
    QStringList ratings;
    for (int rating = 0; rating <= kHighestRating; ++rating)
        ratings << QString::number(rating);
    // The texts run from "0" to "6", so an entry's position in the list and its rating are the
    // same number.
    MultiEdit_ow->setvlist(ratings);
    MultiEdit_ow->SetIDSList(0);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(10, column.y + 4, kWidth - 20, 170);
    AdvMemo1 = Memo(true, "AdvMemo1");
    PageControl1->addTab(AdvMemo1, slangf(u"Opis / uwagi^L229"_s));

    // QRect::bottom() is the last row inside the rectangle: for pages starting at y with height
    // 170 it is y + 169, which puts the buttons at y + 179.
    const int by = PageControl1->geometry().bottom() + 10;
    std::tie(XiButton_ok, XiButton_cancel) = OkCancelButtons(this, kWidth, by);

    // The database is dereferenced here, so the core must be up and its database object created
    // before an editor is constructed.
    DIE = std::make_unique<TKVXC_DBInsertEdit>(this, *KVX->DB->BaseDataBase);
    DIE->tabela = u"ev_pdm"_s;
    DIE->AddME(MultiEdit_nazwa, u"badanie"_s, u"Badanie^L1479"_s, QString());
    DIE->AddME(MultiEdit_wynik, u"wynik"_s, u"Wynik^L1480"_s, QString());
    DIE->AddME(MultiEdit_sa, u"sygnatura"_s, u"Sygnatura akt^L739"_s, QString());
    DIE->AddME(MultiEdit_date, u"czas"_s, u"Data^L22"_s, QString());
    // For a joined field the first name is the text's alias in load()'s select and the second the
    // id column of ev_pdm that is stored.
    DIE->AddME_join(MultiEdit_maszyna, u"maszyna"_s, u"id_m"_s, u"Obiekt^L792"_s);
    DIE->AddME_join_withDict(MultiEdit_i, u"gindex"_s, u"id_i"_s, u"powiązany index^L1483"_s,
                             kIndexDictionary);
    DIE->AddME_join_withDict(MultiEdit_grupa, u"grupa"_s, u"id_g"_s, u"Grupa^L298"_s, kGroupDictionary);
    DIE->AddME_join(MultiEdit_file, u"lplik"_s, u"file1"_s, u"Link do pliku w zasobach^L892"_s);
    DIE->AddME_slid(MultiEdit_ow, u"oc1"_s, QString(), 0);
    DIE->LabelForME(MultiEdit_ow, slangf(u"Ocena własna^L1481"_s),
                    slangf(u"0-neutralna, 1-bardzo zła..6-bardzo dobra^L1482"_s));
    DIE->AddADVMemoBlob(AdvMemo1, u"opis"_s);

    // No info button and an empty callback: no other field here depends on the chosen object.
    BindObjectField(MultiEdit_maszyna, nullptr, [] {});
    BindFile(MultiEdit_file, XiButton_xf);
    // Clearing writes an empty text together with id 0. The file's "X" is not in this list because
    // BindFile receives it above.
    for (auto [clear, me] : {std::pair{XiButton_xm, MultiEdit_maszyna}, std::pair{XiButton_xi, MultiEdit_i}})
        connect(clear, &QPushButton::clicked, me, [me] { ShowLinked(me, QString(), 0); });
    bindButtons(XiButton_ok, XiButton_cancel);
}

TEV_PDM_Edit::~TEV_PDM_Edit() = default;

void TEV_PDM_Edit::prepare()
{
    // Without the resources object the header gets an empty pixmap instead of its picture.
    showHeader(Panel_header, u"Badania i pomiary CBM/PdM^L1477"_s, u"Badania i pomiary CBM/PdM^L1477"_s,
               u"Wibroakustyka,termografia, badania laboratoryjne etc.^L1478"_s,
               ORVOS_Res ? ORVOS_Res->Image_m_inspekcja : QPixmap());
}

bool TEV_PDM_Edit::load()
{
    // Mode 0 is a new record: the list launches the editor with nr - dvaAdd, so adding arrives as
    // 0. Nothing is read and today's date is the one value set.
    if (mode == 0) {
        MultiEdit_date->writedate(TDateTime::today());
        return true;
    }
    // Left joins keep an examination that has no object, index, group or file. kp_dict is joined
    // twice, as S1 for the group and as S for the index. An object "Pump" with symbol "P1" reads
    // "Pump [ P1 ]"; without an object the concatenation is null.
    const QString sql = u"select D.* , m.id as maszyna_id, m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna,  "
                        u"s1.fraza as grupa,\n"
                        u"Z.nazwa as lplik, Z.id as lplikid, s.fraza as gindex, "_s +
                        LoadedRowCheck::VersionColumn(u"D"_s) +
                        u" from EV_PDM D\n"
                        u" left join kp_dict S1 on s1.id = d.id_g\n"
                        u" left join maszyny M on M.id = d.id_m \n"
                        u" left join Zasoby Z on z.id = d.file1\n"
                        u" Left Join kp_dict S on s.id= d.id_i \n"
                        u" where D.id=:id"_s;
    // GetData runs after a successful select; a failure of either makes load() return false.
    return myFib->SelectSQL(*DIE->DS, sql, {idd}) && DIE->GetData(true);
}
