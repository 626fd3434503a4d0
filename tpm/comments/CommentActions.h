#pragma once

#include "look/controls/XiButton.h"
#include "tool/uTPM_tool.h"

#include <functional>

class QBoxLayout;
class QPlainTextEdit;
class TTPM_CMTView;

// What the windows that show a comment list do with its current comment:
// flip its Red Label and reply to it, each after a login on demand and the
// user's consent. A write the database refuses is told with its reason.
namespace tpm_comments {

// The current comment's id when its Red Label was flipped, else 0.
int ToggleRedLabel(TTPM_CMTView& list);
// The current comment's id when a reply was stored under it, else 0.
int Reply(TTPM_CMTView& list);
// The list reloaded for filter and standing on comment id when it is there;
// the row count.
int ReloadOn(TTPM_CMTView& list, const TTPM_cmt_set& filter, int id);

// A button of a window's button row, named name.
TXiButton* RowButton(QWidget* parent, QBoxLayout* row, const QString& caption, TColorScheme scheme,
                     const char* name, int width = 140);

// The panel of a comment list over the read-only memo of its current
// comment, added to layout.
struct ListWithNote {
    QWidget* panel;
    QPlainTextEdit* memo;
};
ListWithNote AddListWithNote(QWidget* parent, QBoxLayout* layout, const char* panelName);

// "Red Label On / Off" and "Skomentuj" added to row, acting on the current
// comment of the list `list` gives (none yet: nothing); after a change
// `changed` gets the comment's id.
struct CommentButtons {
    TXiButton* redLabel;
    TXiButton* reply;
};
CommentButtons AddCommentButtons(QWidget* parent, QBoxLayout* row, const std::function<TTPM_CMTView*()>& list,
                                 const std::function<void(int id)>& changed);

} // namespace tpm_comments
