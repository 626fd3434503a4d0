#pragma once

#include <QString>
#include <functional>

// How the framework puts a message in front of the user. The dialogs show
// these boxes; tests put a recorder in their place.
enum class MessageKind { Info, Note, Warning, Stop };

using MessagePresenter = std::function<void(MessageKind kind, const QString& miniHtml)>;

// Replaces the presenter and gives the one it replaced back; an empty one
// restores the message boxes of KVX->D.
MessagePresenter SetMessagePresenter(MessagePresenter presenter);
// Shows a mini-HTML text and waits until the user closes it.
void ShowMessage(MessageKind kind, const QString& miniHtml);
