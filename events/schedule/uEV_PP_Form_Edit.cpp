/*
 * Builds the editor of one planned stop and loads its row. The constructor creates the fields
 * first and then binds each to its column of EV_PLANP through DIE, which load uses to fill them.
 * For a new stop, load only enters the current user; otherwise it runs the list's own SELECT for
 * the one id. The OK and Cancel buttons are handed to the base class by bindButtons.
 */
#include "schedule/uEV_PP_Form_Edit.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "record/uEV_EditorParts.h"
#include "schedule/uEV_PP_Form.h"

#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {

constexpr int kWidth = 620;
constexpr int kFieldX = 130;
constexpr int kRow = 28;
constexpr int kWideField = 460;
constexpr int kTimeField = 160;

} // namespace

TEV_PP_Form_Edit::TEV_PP_Form_Edit(QWidget* parent) : RowEditor(parent)
{
    setObjectName(u"TEV_PP_Form_Edit"_s);
    Panel_header = new Panel(this);
    Panel_header->setObjectName(u"Panel_header"_s);
    Panel_header->setGeometry(0, 0, kWidth, 42);
    // The column starts at 54, below the header, which is 42 high. The tab control further down is
    // placed from column.y, so a field added to the column has to come before it.
    FieldColumn column{this, kFieldX, 54, kRow};
    const auto row = [&](const char* name, int width) {
        TMultiEdit* me = column.add(name, width);
        // Set on each field made here, which is why all five are required; the remarks memo is
        // made separately and stays optional.
        me->write_dbi_notnull(true);
        return me;
    };
    MultiEdit_nazwa = row("MultiEdit_nazwa", kWideField);
    MultiEdit_nazwa->changebvisible(false);
    MultiEdit_maszyna = row("MultiEdit_maszyna", kWideField);
    MultiEdit_od = row("MultiEdit_od", kTimeField);
    MultiEdit_od->changemode(meDateTime);
    MultiEdit_do = row("MultiEdit_do", kTimeField);
    MultiEdit_do->changemode(meDateTime);
    // Sits 6 pixels right of the end field, at 130 + 160 + 6 = 296, and takes that field's y, so
    // the field must exist first.
    XiButton_TA = SmallButton(this, "XiButton_TA", slangf(u"Czas postoju"_s), kFieldX + kTimeField + 6,
                              MultiEdit_do->y(), 110);
    MultiEdit_pracownik = row("MultiEdit_pracownik", 300);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(10, column.y + 4, kWidth - 20, 180);
    AdvMemo1 = Memo(true, "AdvMemo1");
    PageControl1->addTab(AdvMemo1, slangf(u"Uwagi^L352"_s));

    // QRect::bottom() is top + height - 1, so the buttons start 9 pixels below the tab control's
    // edge, not 10.
    const int by = PageControl1->geometry().bottom() + 10;
    std::tie(XiButton_ok, XiButton_cancel) = OkCancelButtons(this, kWidth, by);

    DIE = std::make_unique<TKVXC_DBInsertEdit>(this, *KVX->DB->BaseDataBase);
    DIE->tabela = u"EV_PLANP"_s;
    DIE->AddME(MultiEdit_nazwa, u"opis"_s, u"Postój^L627"_s, QString());
    // A joined field has two columns: the text shown, an alias from SelectSql, and the key in the
    // stop's own row, here maszyna and id_m. The user field below pairs pracownik with id_pw in
    // the same way.
    DIE->AddME_join(MultiEdit_maszyna, u"maszyna"_s, u"id_m"_s, u"Obiekt^L220"_s);
    DIE->AddME(MultiEdit_od, u"odd"_s, u"od^L68"_s, QString());
    DIE->AddME(MultiEdit_do, u"dod"_s, u"do^L69"_s, QString());
    DIE->AddME_join(MultiEdit_pracownik, u"pracownik"_s, u"id_pw"_s, u"Dodał^L531"_s);
    DIE->AddADVMemoBlob(AdvMemo1, u"uwagi"_s);

    BindObjectField(MultiEdit_maszyna, nullptr, [] {});
    // Read-only, so the name shown is the one load puts there: the current user for a new stop,
    // the stored one for an existing stop.
    MultiEdit_pracownik->changeronly(true);
    KVX->USR->ToMultiEditBind(MultiEdit_pracownik, slang(531));
    connect(XiButton_TA, &QPushButton::clicked, this,
            [this] { AskSpanAfter(MultiEdit_od, MultiEdit_do, u"Czas postoju"_s); });
    bindButtons(XiButton_ok, XiButton_cancel);
}

TEV_PP_Form_Edit::~TEV_PP_Form_Edit() = default;

void TEV_PP_Form_Edit::prepare()
{
    showHeader(Panel_header, u"Plan postoju produkcji^L622"_s, u"Postój^L627"_s,
               u"planowane przerwy w pracy, dłuższy brak zleceń  etc.^L626"_s);
}

// Returns false when the query fails or, after it, when DIE cannot take the data; GetData is not
// called after a failed query. The row's version column is selected along with the data, with the
// comma that SelectSql expects before extra columns.
bool TEV_PP_Form_Edit::load()
{
    if (mode == 0) {
        ShowUser(MultiEdit_pracownik, KVX->USR->CU.id);
        return true;
    }
    const QString sql =
        TEV_PP_Form::SelectSql(u", "_s + LoadedRowCheck::VersionColumn(u"P"_s)) + u" where P.id=:id"_s;
    return myFib->SelectSQL(*DIE->DS, sql, {idd}) && DIE->GetData(true);
}
