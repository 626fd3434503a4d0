#include "tools/uORVOS_Todo.h"

#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D_Tools.h"

#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kTable = u"todo"_s;
const QString kColumn = u"note"_s;

int currentUser()
{
    return KVX->USR->CU.id;
}

} // namespace

TTODO_Form::TTODO_Form(QWidget* parent) : TORVOS_NoteWindow(parent)
{
    setObjectName(u"TODO_Form"_s);
}

void TTODO_Form::FormActivate()
{
    setWindowTitle(slang(900) + u' ' + KVX->USR->CU.user2);
    dialog_tool->SetYesNoButton(XiButton1, XiButton2, true);
    KVX->VCL->ADVMemoSet(AdvMemo1);
    LoadMemo(kTable, kColumn, currentUser());
}

bool TTODO_Form::SaveMemo()
{
    // A user's first note makes the row, stamped with its creation time.
    return StoreMemo(kTable, kColumn, currentUser(), {u"lch"_s}, {WallClockNow()});
}

void ShowTodo(QWidget* parent)
{
    // Without a login there is no user id to load or store under.
    if (!KVX->USR->CU.zalogowany) return;
    TTODO_Form window(parent);
    window.exec();
}
