/*
 * Gives windows with a comment list their shared actions and building blocks. ToggleRedLabel() and
 * Reply() work on the list's current comment and return its id after a change or 0 when nothing
 * changed. AddCommentButtons() connects both to buttons and passes a nonzero id to the window's
 * callback, which can then call ReloadOn() to reload the list and return to that comment.
 */
#include "comments/CommentActions.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "entry/uTPM_WF_windows.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/uKVX_VCL.h"

#include <QBoxLayout>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace tpm_comments {

namespace {

// 0 stands for no current comment: the data set is closed, empty or not positioned on a record.
// Both actions stop on it before they touch the tool.
int currentId(const TTPM_CMTView& list)
{
    const fb::DataSet& ds = list.dataset();
    if (!ds.active() || ds.isEmpty() || ds.recNo() < 0) return 0;
    return ds.field(u"id"_s).asInteger();
}

// 0 stays 0; a refusal of the database is told.
int told(int result)
{
    // A 0 with no recorded failure passes silently, so an action that ended without a database
    // error shows no warning.
    if (result == 0 && TPMtool->LastFailure())
        ShowMessage(MessageKind::Warning, SaveFailureText(*TPMtool->LastFailure()));
    return result;
}

} // namespace

int ToggleRedLabel(TTPM_CMTView& list)
{
    const int id = currentId(list);
    if (id == 0) return 0;
    // The mark is read before the call because InverseRedLabel() is told the present state.
    const bool red = list.dataset().field(u"ck"_s).asInteger() == 1;
    TTPMtool& tool = CreateTpmTool();
    return told(tool.InverseRedLabel(tool.Q(), id, red));
}

int Reply(TTPM_CMTView& list)
{
    const int id = currentId(list);
    if (id == 0) return 0;
    TTPMtool& tool = CreateTpmTool();
    return told(tool.CMT_CMT(tool.Q(), id));
}

int ReloadOn(TTPM_CMTView& list, const TTPM_cmt_set& filter, int id)
{
    const int rows = list.Get_Data(filter);
    // The search comes after Get_Data(), as it must run on the new rows. The row count is returned
    // whether or not the comment is found.
    if (id != 0) list.MView->DSA->LocateId(1, id);
    return rows;
}

TXiButton* RowButton(QWidget* parent, QBoxLayout* row, const QString& caption, TColorScheme scheme,
                     const char* name, int width)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, scheme, width, -1, 0, 0, alNone, caption);
    b->setObjectName(QLatin1String(name));
    row->addWidget(b);
    return b;
}

ListWithNote AddListWithNote(QWidget* parent, QBoxLayout* layout, const char* panelName)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(panelName));
    // The stretch of 3 against 1 for the memo gives the list about three quarters of the free
    // height.
    layout->addWidget(panel, 3);
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(u"AdvMemo1"_s);
    memo->setReadOnly(true);
    KVX->VCL->ADVMemoSetOnlyStyle(memo);
    memo->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(memo, 1);
    return {panel, memo};
}

CommentButtons AddCommentButtons(QWidget* parent, QBoxLayout* row, const std::function<TTPM_CMTView*()>& list,
                                 const std::function<void(int id)>& changed)
{
    const CommentButtons b{RowButton(parent, row, u"Red Label On / Off"_s, csNeoRose, "XiButton_rl"),
                           RowButton(parent, row, u"Skomentuj"_s, csNeoSky, "XiButton_cmt")};
    // The list is asked for at each click, because a window may create its view after its buttons.
    // Both functions are captured by copy, so they outlive this call. An action that returns 0
    // skips the callback, and so the reload.
    const auto on = [list, changed](const std::function<int(TTPM_CMTView&)>& action) {
        TTPM_CMTView* view = list();
        if (!view) return;
        if (const int id = action(*view)) changed(id);
    };
    QObject::connect(b.redLabel, &QPushButton::clicked, parent, [on] { on(&ToggleRedLabel); });
    QObject::connect(b.reply, &QPushButton::clicked, parent, [on] { on(&Reply); });
    return b;
}

} // namespace tpm_comments
