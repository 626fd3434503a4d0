#pragma once

#include <QString>
#include <QStringList>
#include <array>

class ImageList;

// The caller's table of a pop-up choice menu. A slot's number is its answer;
// a separator takes a slot too.
struct TTagPUPTable {
    static constexpr int Slots = 101;
    std::array<QString, Slots> ItemNames; // empty: left out of the menu; "-": a separator line
    std::array<int, Slots> ItemIcon{};    // index in the menu's image list, -1 for none
    std::array<bool, Slots> ItemEnabled{};
    int idx = 0; // the next free slot
};

// Input and output of the check-list window: items 0 .. count.
struct Tcheck_list_set {
    static constexpr int MaxIndex = 1500;
    static constexpr int Slots = MaxIndex + 1;
    int count = 0; // index of the last item (number of items minus one)
    QString windowname;
    QString htmltxt;                  // mini-HTML above the list; empty hides that panel
    std::array<QString, Slots> names; // mini-HTML item texts
    std::array<bool, Slots> ch{};     // ticks, in and out
    std::array<int, Slots> tags{};    // the caller's own keys; the window leaves them alone
    bool accept = false;              // true when the list was confirmed
};

// The small modal windows of the dialog facade. Each call creates its window,
// shows it modally, frees it and returns a plain value.
namespace kvx_windows {

// Pop-up choice menus at the mouse cursor.
void TagPUAdd(TTagPUPTable& itable, const QString& aname, int ico, bool ienable);
// The clicked slot, -1 when the menu closed without a choice. Without il the
// shared icon list is used.
int TagPopUpEx(const TTagPUPTable& itable, const ImageList* il);
// A plain menu of the first 32 names; the clicked index or -1.
int TagPopUp(const QStringList& aItemNames);

// A line of text limited to len characters (0: no limit); with symbol, special
// characters are refused. StartValue when cancelled.
QString GetText(const QString& StartValue, const QString& caption, int len, bool symbol);
// The typed password, empty when cancelled; big_size gives the touch-screen size.
QString GetPassword(bool big_size = false);
// A new password typed twice alike, empty when cancelled; prompt (mini-HTML)
// says what it is for, "Nowe hasło" when empty.
QString GetNewPassword(const QString& prompt = QString());
// Text typed on the on-screen keyboard, empty when cancelled. touch_key_pass
// masks the text and is cleared.
QString GetTouchKey(const QString& aName, bool aspassword, bool& touch_key_pass);
// The scanned or typed code (Enter confirms), empty when cancelled.
QString GetBarCode(const QString& aCaption);
// True when confirmed; then set.ch holds the new ticks. set.accept says the same.
bool CheckList(Tcheck_list_set& set, int aWidth, int aHeight);
// The chosen folder, empty when cancelled.
QString GetFolder(const QString& aDirectory, const QString& aCaption, const QString& aTitle);
// True when closed with OK.
bool IniEditor(const QString& aCaption, const QString& file_name);
// The edited text, empty when cancelled.
QString StringListEdit(const QString& nazwa, const QString& s, bool styler, int awidth, int aheight);
void StringListView(const QString& nazwa, const QStringList& s);
void TextFileView(const QString& nazwa, const QString& path);
void BigStringView(const QString& nazwa, const QString& txt, bool styler);
// The lines from the second on, each followed by "<br>".
QString SListToHtml(const QStringList& sl);

} // namespace kvx_windows
