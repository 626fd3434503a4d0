#pragma once

#include "dialogs/MessagePresenter.h"

#include <QString>
#include <utility>
#include <vector>

// Takes the place of the message boxes while it lives and keeps what they
// would have shown.
struct MessageRecorder {
    std::vector<std::pair<MessageKind, QString>> shown;
    MessageRecorder()
        : previous(SetMessagePresenter(
              [this](MessageKind kind, const QString& text) { shown.emplace_back(kind, text); }))
    {
    }
    ~MessageRecorder() { SetMessagePresenter(previous); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

private:
    MessagePresenter previous;
};
