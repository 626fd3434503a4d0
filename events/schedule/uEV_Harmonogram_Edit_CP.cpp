/*
 * Builds the small dialog for one task item and ties its three fields to columns of the ev_dp
 * table through DIE. The constructor sets up the fields and their column bindings, and the
 * RowEditor overrides then work on them: prepare sets the title, load reads the row, and
 * beforeSave fills in the two columns that have no field. The list number in idd_ev links them,
 * coming from the opener for a new item and from the row for an edited one.
 */
#include "schedule/uEV_Harmonogram_Edit_CP.h"

#include "core/uKVX_CORE.h"
#include "database/LoadedRowCheck.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_DBInsertEdit.h"
#include "forms/PanelButtons.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "record/uEV_EditorParts.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

namespace {

constexpr int kWidth = 520;
constexpr int kFieldX = 100;
constexpr int kFieldWidth = 400;
constexpr int kRow = 28;

} // namespace

TEV_Harmonogram_Edit_CP::TEV_Harmonogram_Edit_CP(QWidget* parent) : RowEditor(parent)
{
    setObjectName(u"TEV_Harmonogram_Edit_CP"_s);
    Label_operacja = new QLabel(this);
    Label_operacja->setObjectName(u"Label_operacja"_s);
    QFont bold = Label_operacja->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 2);
    Label_operacja->setFont(bold);
    Label_operacja->setGeometry(12, 10, kWidth - 24, 24);
    FieldColumn column{this, kFieldX, 46, kRow, kFieldWidth};
    MultiEdit1 = column.add("MultiEdit1");
    MultiEdit1->write_dbi_notnull(true);
    MultiEdit1->changebvisible(false);
    MultiEdit2 = column.add("MultiEdit2");
    MultiEdit2->changebvisible(false);
    MultiEdit3 = column.add("MultiEdit3");
    MultiEdit3->changeronly(true);
    std::tie(XiButton_ok, XiButton_cancel) = OkCancelButtons(this, kWidth, column.y + 10);

    // The fields must exist before they are bound here, as DIE is given the controls themselves.
    DIE = std::make_unique<TKVXC_DBInsertEdit>(this, *KVX->DB->BaseDataBase);
    DIE->tabela = u"ev_dp"_s;
    DIE->AddVint(u"id_ev"_s);
    DIE->AddVint(u"status"_s);
    DIE->AddME(MultiEdit1, u"nazwa"_s, u"Nazwa^L210"_s, QString());
    DIE->AddME(MultiEdit2, u"uwagi"_s, u"Uwagi^L352"_s, QString());
    DIE->AddME_join_withDict(MultiEdit3, u"kategoria"_s, u"id_w"_s, u"kategoria^L338"_s, kCategoryDictionary);

    bindButtons(XiButton_ok, XiButton_cancel);
}

TEV_Harmonogram_Edit_CP::~TEV_Harmonogram_Edit_CP() = default;

void TEV_Harmonogram_Edit_CP::prepare()
{
    // The mode is clamped to 0..2 before it picks the title, so 0 gives phrase 150, 1 gives 151,
    // and a stray 5 still gives 152.
    Label_operacja->setText(slang(150 + qBound(0, mode, 2)));
}

bool TEV_Harmonogram_Edit_CP::load()
{
    // A new item has no row to read, and idd_ev keeps the list number the opener set.
    if (mode == 0) return true;
    // The left join keeps a task without a category loadable; its category text is then null.
    const QString sql = u"select EC.*, S.fraza as kategoria, "_s + LoadedRowCheck::VersionColumn(u"EC"_s) +
                        u" from EV_DP EC  Left Join kp_dict S on s.id= EC.id_w \nwhere EC.id = :id "_s;
    if (!myFib->SelectSQL(*DIE->DS, sql, {idd}) || !DIE->GetData(true)) return false;
    // An item stays in the task list it is in.
    idd_ev = DIE->GetIntByName(u"id_ev"_s);
    return true;
}

void TEV_Harmonogram_Edit_CP::beforeSave()
{
    DIE->SetIntByName(u"id_ev"_s, idd_ev);
    DIE->SetIntByName(u"status"_s, 0);
}
