#pragma once

#include "util/ColorValue.h"

#include <QPixmap>
#include <QString>
#include <functional>

class Panel;
class QPlainTextEdit;
class QWidget;
class TMultiEdit;
class TXiButton;

// What the event editors build alike: their fields and small buttons, the
// object and responsible-user fields, the memos and the header.
namespace EventEditorParts {

// Dictionary 16: the categories of events.
inline constexpr int kCategoryDictionary = 16;

TMultiEdit* Field(QWidget* parent, const char* name, int x, int y, int width);
TXiButton* SmallButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int width);
// An editable memo (the framework's full look) or a read-only one.
QPlainTextEdit* Memo(bool editable, const char* name);

// The object field: its button opens the asset picker (disabled until the
// picker is there), "i" the object's quick-info; after() follows a choice.
void BindObjectField(TMultiEdit* me, TXiButton* info, std::function<void()> after);
// The responsible user: picked from the users only by those who may change
// it (administrators and chiefs, or with the right to change the responsible).
void BindResponsible(TMultiEdit* me);
// User id's name in the field, the id in its tag.
void ShowUser(TMultiEdit* me, int id);

// "pole <b> Nazwa </b>jest wymagane" for the field named by phrase.
QString RequiredText(int phrase);
// The 32-pixel picture of an event kind.
QPixmap ModePicture(int kind);
void PaintHeader(Panel* p, TColor colour);

} // namespace EventEditorParts
