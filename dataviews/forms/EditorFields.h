#pragma once

#include <QString>

class QLabel;
class QPlainTextEdit;
class QWidget;
class TMultiEdit;
class TXiButton;

// The field editors and memos of an editor window, and what sits beside them.
namespace forms {

// A field editor called name at x, y, `width` wide.
TMultiEdit* Field(QWidget* parent, const char* name, int x, int y, int width);

// The "X" that clears the editor field me, ClearButtonWidth wide right of it;
// what it clears is bound by the caller.
constexpr int ClearButtonWidth = 26;
TXiButton* ClearButton(TMultiEdit* me, const QString& name);

// The small "BF" called name in me's row at x, hidden: the caller shows it
// while the firm field me holds a firm of the firm register.
QLabel* FirmMark(TMultiEdit* me, const QString& name, int x);

// A linked record: its text in the field, its id in the field's tag.
void ShowLinked(TMultiEdit* me, const QString& text, int id);

// An editable memo (the framework's full look) or a read-only one.
QPlainTextEdit* Memo(bool editable, const char* name);

} // namespace forms
