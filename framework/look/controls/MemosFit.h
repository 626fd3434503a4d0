#pragma once

#include <initializer_list>
#include <utility>

class QPlainTextEdit;

// For an editor's OK before it writes anything, as FieldsHoldWhatTheyShow is
// for its fields: each memo with the characters its column holds; false after
// naming (by its accessible name) the first whose text is longer.
bool MemosFit(std::initializer_list<std::pair<const QPlainTextEdit*, int>> memos);
