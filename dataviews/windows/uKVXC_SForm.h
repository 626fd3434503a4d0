#pragma once

// The chrome every module window shares: the title bar, the set-up operations
// of windows, the light chrome of plain windows and the support object of
// hand-written edit windows. Each window makes its chrome object after it has
// built its own controls (the chrome styles the memos and page controls it
// finds), calls AfterActive on its first activation and BeforeClose in its
// close handler.

#include "look/AlignLayout.h"
#include "look/controls/XiButton.h"
#include "util/ColorValue.h"

#include <QPixmap>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class Panel;
class QLabel;
class QSplitter;
class QTabWidget;
class QWidget;
class TMultiEdit;

namespace fb {
class DataSet;
class Query;
class Transaction;
} // namespace fb

// The default size of a window ("Domyślny rozmiar okna").
inline constexpr int swin_width = 1280;
inline constexpr int swin_height = 720;

// Set-up operations of windows; never instantiated.
class TsForm {
public:
    TsForm() = delete;

    // An editor window: centred on the screen, its memos styled as by
    // ADV_PG_Memo and every page control in tab style 0.
    static void xForms(QWidget* f);
    // Memos with tag 0 get the framework look without the memo pop-up and
    // become read-only; memos with tag 111 get the full look and stay editable;
    // other memos stay as they are. A page control with a tag of 0 or more gets
    // the tab style of that number.
    static void ADV_PG_Memo(QWidget* aForm);
    // The header of an edit window on p: the window caption fCaption; "Dodaj",
    // "Edytuj" or "Klonuj" by mode (0, 1, 2; nothing for other modes), a blank
    // and eCaption; hDesc below; bmp, when given, at the right. Texts with
    // phrase markers are resolved.
    static void EditHeader(QWidget* f, Panel* p, quint8 mode, const QString& fCaption,
                           const QString& eCaption, const QString& hDesc, const QPixmap& bmp = QPixmap());
    // The window's normal bounds and state under ini_key of the per-user
    // settings file (see WindowPlacement); an empty key stores and reads nothing.
    static void SavePosition(const QWidget* f, const QString& ini_key);
    static void LoadPosition(QWidget* f, const QString& ini_key);
    // swin_width x swin_height, normal, centred on the screen.
    static void WindowPositionRestoreHD(QWidget* aF);
    // The active page of pg under "pg_page"; a stored index that names no page
    // selects page 0.
    static void PGSave(const QTabWidget* pg, const QString& ini);
    static void PGLoad(QTabWidget* pg, const QString& ini);
};

// The coloured bar at the top of a module window: title, program id, menu
// buttons, tool buttons and the SQL sign. It keeps the window's place and the
// height of its lower panel (a panel named "panel_down", optionally inside the
// splitter "AdvSplitter_PanelDown") under ini_key.
class TKVX_TitleBar {
public:
    // Hides F and turns p into the 24-pixel title panel; restores the lower
    // panel's height.
    TKVX_TitleBar(QWidget* F, Panel* p, const QString& aTitle, const QString& inikey);

    // Builds the bar from the fields below; called once.
    void Make();
    // True on the first call only, after restoring the stored place.
    bool AfterActive();
    // Stores the place and the lower panel's height (nothing without ini_key).
    void BeforeClose();

    void Caption(const QString& s);
    QString getCaption() const;
    // 0 blue, 1 dark grey, 2 green: the bar's and the second bar's colours;
    // other numbers change nothing.
    void SetStyl(quint8 nr);
    // p becomes the bar under the title, in second_bar_color.
    void SetSecondBar(Panel* p) const;
    // The look of a window's settings button.
    void SetSetButtion(TXiButton* b) const;
    // The SQL sign with "SQL Connect" / "Get SQL Data", unless it is shown
    // already; SQLHideMSG takes it away. Each lets pending events run.
    void SqlConnectMSG();
    void SQLGetDataMSG();
    void SQLHideMSG();
    void SysinfoRefresh();
    // Puts f just below the menu button, 2 pixels higher.
    void MenuFormPosition(QWidget* f) const;
    void SetIco(const QPixmap&) {}
    void MenuButtonEnable(bool) {}
    // The window caption: program, id, language and the owner notice.
    QString GetSysinfo() const;

    Panel* panel_baza;
    QString ini_key; // empty: nothing is stored
    QWidget* aForm;
    bool use_tray = false;
    bool use_menu = false;
    bool use_menu_right = false;
    bool no_min_max = false;
    int menu_right_width = 0; // 0: 80
    QString menu_right_caption;
    std::function<void()> menu_event;
    int nr_help = 0;
    QString close_ack; // asked before closing when not empty
    TColor second_bar_color = 0;
    bool first = false;
    QString wtitle;
    TXiButton* f_button_close = nullptr;
    TXiButton* f_button_size = nullptr;
    TXiButton* f_button_tray = nullptr;
    TXiButton* f_button_help = nullptr;
    TXiButton* f_button_foto = nullptr;
    TXiButton* f_button_info = nullptr;
    TXiButton* f_button_menu = nullptr;
    Panel* f_panel_tool = nullptr;
    QLabel* f_image_sql = nullptr;
    QLabel* f_label_ver = nullptr;
    QLabel* f_label = nullptr;
    QLabel* f_label_sql = nullptr;
    QWidget* Panel_Down = nullptr;
    QSplitter* AdvSplitter_PanelDown = nullptr;

private:
    void buttonClick(int tag);
    TXiButton* barButton(QWidget* parent, TColorScheme scheme, int width, int glyph, int tag, TAlign align,
                         const QString& caption);
    TXiButton* toolButton(int glyph, int tag, int hintPhrase);
    void showSqlSign(const QString& text);
    // The version 545 pixels after the title, or closer, left of the bar's
    // right-hand controls in the bar's present width.
    void placeVersion();
};

// The light chrome of plain windows: their place and the height of their
// lower panel under ini_key.
class TKVX_SSimpleForm {
public:
    TKVX_SSimpleForm(QWidget* aForm, const QString& inikey);

    // Restores the place and the lower panel's height; the window calls it once.
    void AfterActive();
    void BeforeClose();

    QWidget* sForm;
    QString ini_key;
    QWidget* Panel_Down = nullptr;
    QSplitter* AdvSplitter_PanelDown = nullptr;
};

// A label c (phrase markers resolved) on control's parent, left of control,
// and, when c2 is not empty, a label c2 as given, one point smaller, right of it.
// The control takes the caption as its accessible name.
void LabelsBeside(QWidget* control, const QString& c, const QString& c2);

// What a hand-written edit window works with: two datasets and two queries on
// the main database, each with its own transaction, labels beside its field
// editors, and the validation messages it shows in one warning box.
class TKVX_SDBEditForm {
public:
    // inikey is not used.
    TKVX_SDBEditForm(QWidget* aForm, const QString& inikey);
    ~TKVX_SDBEditForm();
    TKVX_SDBEditForm(const TKVX_SDBEditForm&) = delete;
    TKVX_SDBEditForm& operator=(const TKVX_SDBEditForm&) = delete;

    // The highest id of a table (0 when empty), read on Q in a transaction
    // that stays open; database errors reach the caller. A new row takes its
    // id from its own insert, never from here. GetMaxIdEx adds "where key".
    int GetMaxId(const QString& tabela);
    int GetMaxIdEx(const QString& tabela, const QString& key);
    // A label c left of me, and a smaller label c2 (when given) right of it.
    void LabelForME(TMultiEdit* me, const QString& c, const QString& c2) const;
    // The field of DS's current row into me; ToMEasStrID also puts the id
    // column into me's tag.
    void ToMEasString(TMultiEdit* me, const QString& field) const;
    void ToMEasStrID(TMultiEdit* me, const QString& field, const QString& field_id) const;
    // Each field limited to what its column of table holds, in every mode: a
    // new row's as a loaded one's.
    void LimitTexts(const QString& table,
                    std::initializer_list<std::pair<TMultiEdit*, QString>> fields) const;
    void ValidationReset();
    void ValidationAdd(const QString& s);
    // Shows the collected messages in one warning box: true when there were
    // any, or when a field of the window shows a text that is not its value
    // (FieldsHoldWhatTheyShow has said which).
    bool ValidationTest();

    std::unique_ptr<fb::Query> Q, Q2;
    std::unique_ptr<fb::DataSet> DS, DS2;
    QString validation_msg; // the stock message for the window's own use
    QString validation_str; // the collected messages, each ending in "<br>"
    std::unique_ptr<fb::Transaction> TRDS, TRDS2, TRQ, TRQ2;

private:
    QWidget* const m_form; // the edit window, which owns this
};
