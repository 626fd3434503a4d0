/*
 * Sends each message to the installed presenter or, when none is installed, to the framework's
 * message boxes. If the framework root does not exist either, the text goes to the log.
 */
#include "dialogs/MessagePresenter.h"

#include "core/uKVX_CORE.h"

#include <QLoggingCategory>
#include <utility>

Q_LOGGING_CATEGORY(lcMessages, "orvo.messages")

namespace {

MessagePresenter& presenter()
{
    // Created empty on first use, so it is ready even for a call made during static
    // initialisation.
    static MessagePresenter p;
    return p;
}

void showBox(MessageKind kind, const QString& miniHtml)
{
    // Before the framework root exists there is no message box yet: the log keeps the text.
    if (!KVX) {
        qCWarning(lcMessages).noquote() << miniHtml;
        return;
    }
    switch (kind) {
    case MessageKind::Info:
        KVX->D->OK_Info(miniHtml);
        break;
    case MessageKind::Note:
        KVX->D->OK_Note(miniHtml);
        break;
    case MessageKind::Warning:
        KVX->D->OK_Warning(miniHtml);
        break;
    case MessageKind::Stop:
        KVX->D->OK_Stop(miniHtml);
        break;
    }
}

} // namespace

MessagePresenter SetMessagePresenter(MessagePresenter p)
{
    // Handing back the old presenter lets the caller reinstall it later.
    return std::exchange(presenter(), std::move(p));
}

void ShowMessage(MessageKind kind, const QString& miniHtml)
{
    if (presenter())
        presenter()(kind, miniHtml);
    else
        showBox(kind, miniHtml);
}
