/*
 * Measures the memos in the order given and returns at the first one too long, so a single message
 * names a single memo.
 */
#include "look/controls/MemosFit.h"

#include "dialogs/MessagePresenter.h"
#include "look/controls/UMultiEdit.h"

#include <QPlainTextEdit>

bool MemosFit(std::initializer_list<std::pair<const QPlainTextEdit*, int>> memos)
{
    for (const auto& [memo, limit] : memos) {
        const QString reason = TooLongReason(memo->accessibleName(), memo->toPlainText(), limit);
        if (reason.isEmpty()) continue;
        ShowMessage(MessageKind::Stop, reason);
        return false;
    }
    return true;
}
