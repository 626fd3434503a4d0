#pragma once

#include "util/ColorValue.h"

#include <QPixmap>
#include <QString>
#include <functional>
#include <utility>

class Panel;
class QDialog;
class QLabel;
class QPlainTextEdit;
class QRect;
class QTabWidget;
class StringGrid;
class TKVX_SDBEditForm;
class TORVO_EV_AR;
struct TORVO_EVFHRec;
class QWidget;
class TMultiEdit;
class TXiButton;

// What the event editors build alike: their fields and small buttons, the
// object and responsible-user fields, the memos and the header.
namespace EventEditorParts {

// Dictionary 16: the categories of events.
inline constexpr int kCategoryDictionary = 16;

// The closing buttons of an editor that may hand its event to the part issue:
// OK (tag 10), OK and issue parts (tag 1) and Cancel, at the right of a
// window `width` wide, their top at y.
struct SaveButtons {
    TXiButton* ok;
    TXiButton* okIssue;
    TXiButton* cancel;
};
SaveButtons SaveIssueCancelButtons(QWidget* window, int width, int y);
// The object field at x, y with "i" and "OT" beside it, 300 pixels in all.
struct ObjectRow {
    TMultiEdit* field;
    TXiButton* info;
    TXiButton* ot;
};
ObjectRow ObjectFieldRow(QWidget* parent, int x, int y);
// Fields one under another, `step` apart, at x from the top y down; y is
// where the next one goes.
struct FieldColumn {
    QWidget* parent;
    int x;
    int y;
    int step;
    int width = 0; // of a field that names none

    TMultiEdit* add(const char* name, int fieldWidth = 0);
    ObjectRow addObject();
};
// The header of an editor of event kind `kind` in `mode`: the window's caption,
// the mode's word before `header`, the description and the kind's picture.
void ShowHeader(QDialog* window, Panel* head, int mode, const QString& caption, const QString& header,
                const QString& description, int kind);
// The pages under the fields: the details and the actions taken as editable
// memos, then the change log (none without withLog).
struct DetailPages {
    QTabWidget* control;
    QPlainTextEdit* details;
    QPlainTextEdit* actions;
    StringGrid* log;
};
DetailPages AddDetailPages(QWidget* parent, const QRect& geometry, bool withLog = true);

// The object field: its button opens the asset picker (disabled until the
// picker is there), "i" (when given) the object's quick-info; after() follows
// a choice.
void BindObjectField(TMultiEdit* me, TXiButton* info, std::function<void()> after);
// The responsible user: picked from the users only by those who may change
// it (administrators and chiefs, or with the right to change the responsible).
void BindResponsible(TMultiEdit* me);
void BindResponsible(TMultiEdit* me, bool mayChange);
// The external firm: its flag lets the firm be chosen (from the firms register
// or typed by hand); "BF" shows while it is one of the register's.
struct FirmControls {
    TMultiEdit* flag;
    TMultiEdit* name;
    QLabel* linked;
};
void BindFirm(const FirmControls& c);
void FirmFromRecord(const FirmControls& c, const TORVO_EVFHRec& f);
void FirmToRecord(const FirmControls& c, TORVO_EVFHRec& f);
// User id's name in the field, the id in its tag.
void ShowUser(TMultiEdit* me, int id);
// The later moment `to` as the earlier one `from` plus a span the user
// enters, starting from the span there is; a cancelled entry leaves `to`.
// Moments are wall-clock readings: the span moves the reading by exactly that
// many seconds, whatever daylight saving does in between. An empty `from`
// takes the present moment when a span is entered.
void AskSpanAfter(TMultiEdit* from, TMultiEdit* to, const QString& caption);
// "i" of an object field: with an object, once the quick-info is there.
void EnableInfo(TXiButton* info, int idm);

// Closes a window that cannot be opened on what it was asked, once it has
// shown, then tells why (nothing to tell when the reason is empty).
void CloseSaying(QDialog* window, const QString& reason);
// Loads row idd into the record; without it the window closes, the user
// having been told why. False then.
bool LoadOrClose(QDialog* window, TORVO_EV_AR& ev, TKVX_SDBEditForm& edb, int idd);
// The title (named by titlePhrase) and the object are required; extra are
// more lines that stop the save. Shows them all and gives false when any.
bool Valid(TKVX_SDBEditForm& edb, const QString& title, int titlePhrase, int idm, const QString& extra = {});
// The controls every event editor has alike.
struct CommonControls {
    TMultiEdit* name;
    TMultiEdit* object;
    TMultiEdit* responsible;
    TMultiEdit* note; // for supervisors; none keeps the record's
    QPlainTextEdit* details;
    QPlainTextEdit* actions;
};
// Their values into the record; a new event (mode 0) is added by the current user.
void ToRecord(const CommonControls& c, int mode, TORVO_EVFHRec& f);
// The record's values into them.
void FromRecord(const CommonControls& c, const TORVO_EVFHRec& f);
// A new event: the current user adds it and answers for it.
void ByCurrentUser(const CommonControls& c, TORVO_EVFHRec& f);

// "pole <b> Nazwa </b>jest wymagane" for the field named by phrase.
QString RequiredText(int phrase);
// The 32-pixel picture of an event kind.
QPixmap ModePicture(int kind);
void PaintHeader(Panel* p, TColor colour);

} // namespace EventEditorParts
