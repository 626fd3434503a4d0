#pragma once

#include "lists/uKVXC_DSA.h"
#include "util/DateTimeValue.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class Panel;
class QCheckBox;
class QComboBox;
class QDate;
class QLabel;
class QLineEdit;
class TMultiEdit;
class TMultiFiltr;
class TXiButton;
namespace fb {
class DataSet;
}

// The period selector of filter panels: a year, a month of it or a day of that
// month in three lists, or through the menu button today, yesterday, this month,
// this year, a free range or no time limit. The result is a closed interval
// (dtStart <= column <= dtStop) and two texts for report headers; every change
// is reported through onChange.
//
// Modes: 0 dates only, 1 dates and times, 2 dates only with "range off",
// 3 dates and times with "range off". Start states: 0 the current month as the
// lists are built, 1 the current month, 2 the current year, 5 no time limit.
class TKFRMD : public QObject {
    Q_OBJECT
public:
    // Builds the controls on p with their left edge at l and top at t; p owns
    // the selector.
    TKFRMD(Panel* p, int m, int l, int t, int start_mode);

    // 1 the current month, 2 the current year (both raise onChange), 5 no time
    // limit (raises nothing); other values change nothing.
    void SetState(quint8 nr);
    // The day list for the month and year chosen, keeping the chosen day where
    // the month has it.
    void SetDayCb();

    Panel* p_baza;
    quint8 mode;
    int year = 0;
    int mc = 0;  // 1..12; 0 the whole year
    int day = 0; // 0 the whole month
    TDateTime dtStart;
    TDateTime dtStop;           // inclusive
    bool range_disable = false; // no time limit: dtStart and dtStop are not to be used
    QString rangeStr;           // the list choice, for report headers
    QString rangeStrR;          // the interval as shown under the lists
    QComboBox* cbr;
    QComboBox* cbmc; // "--" and the twelve months
    QComboBox* cbd;  // "--" and the days of the month
    QLabel* lrange;
    quint16 year_base; // the first year of the year list
    TXiButton* fbutton;
    TNotifyEvent onChange; // set by the owner after creation; Sender is nullptr
    bool useRange = false; // a free range from the range window is in force
    bool onlyDate = false;
    bool useAll = false; // the menu offers "range off"

private:
    // Reads the lists into the period (unless a free range is in force),
    // rebuilds the texts and raises onChange. Sender is the list that changed.
    void comboChange(QObject* Sender);
    void menuClick();
    void chooseDay(const QDate& d, bool wholeMonth);
    void switchOff();
    void setButtonAsBar(bool bar);
    void hideLists();
    void raiseChange();

    int m_top;
};

// A list in the framework's combo style, 20 high, in font size 10.
QComboBox* FilterComboBox(Panel* p, int left, int top, int width);

// One filter item as the window declares it. Kinds: 0 none, 1 check box,
// 2 one-value filter, 3 combo box, 4 period selector, 6 one-value field
// editor, 7 label, 8 text-search edit.
struct Tkf_cfg {
    quint8 mode = 0;
    bool cb_default = false;
    bool cb_ini = false;    // the check box's state is saved
    bool cb_inline = false; // right of the previous row instead of a row of its own
    quint8 mf_mode = 0;     // 0 the window supplies the value, 1 picked from dictionary mf_dic
    int mf_dic = 0;
    bool mf_ini = false; // the filter's text and id are saved
    int addy = 0;        // label: extra gap before it
    QString caption;
    int mf_button_width = 0;
    QString note; // the window's own; the panel never reads it
    QString combotext;
    int combodefault = 0;
    bool combo_save = false;
    int time_default_mode = 0;
    int time_mode = 0;
    bool FF_use = false; // offered in the current-row filter menu
    QString FF_field_id;
    QString FF_field_name;
};

// The controls made for one item; all belong to the panel's control tree.
struct Tkf_object {
    QCheckBox* cb = nullptr;
    TMultiFiltr* mf = nullptr;
    QComboBox* combo = nullptr;
    TKFRMD* rmd = nullptr;
    QLabel* alabel = nullptr;
    TMultiEdit* me = nullptr;
    QLineEdit* edit = nullptr;
    int id = 0;
    TXiButton* button_res = nullptr;
};

// nr is the item number; xev is true for the clear button of a one-value filter.
using TFTActionEvent = std::function<void(int nr, bool xev)>;

// The filter panel on the left of list and report windows. The window declares
// up to 30 numbered items, the panel builds their controls top-down (Fire),
// restores the states the window saves and reports every change. It builds no
// SQL: on each reload the window reads the item controls (ob) and adds its own
// clauses with named parameters.
class TKVXC_Filtry : public QObject {
    Q_OBJECT
public:
    static constexpr int Items = 30;

    // p holds every item control and owns the panel.
    explicit TKVXC_Filtry(Panel* p);

    void AddCheckBox(int nr, const QString& aCaption, bool adefault, bool saveToIni);
    void AddMultiFiltr(int nr, const QString& bCaption, int bwidth);
    void AddMultiFiltrDict(int nr, int nr_dic, const QString& bCaption, bool saveToIni);
    // cstr is a comma text; default_use is not read.
    void AddComboBox(int nr, const QString& cstr, int adefault, bool default_use, bool saveToIni);
    void AddTimeSelector(int nr, int amode, int default_mode, const QString& bCaption);
    void AddMultiEdit(int nr);
    void AddLabel(int nr, int addY, const QString& bCaption);
    // The extra selector below the items; it takes entry 30 of ob.
    void AddExTimeSelector(const QString& aCaption, int deltaY, int amode, int start_mode,
                           TNotifyEvent OnChAT);
    void SetFF(int nr, const QString& field_id, const QString& field_name);
    void SLtoCombo(int nr);

    // Builds the controls and restores the saved states; called once.
    void Fire();
    // Writes the saved states; nothing without ini_section.
    void Save();
    // The current-row filter menu over DS, the list's main dataset.
    void FF_Menu(const fb::DataSet& DS);
    // Item nr's filter takes the dictionary service's last result, when it has one.
    void DicToMF(int nr);
    // After a reload: with no rows found, the text-search edits that hold text
    // turn light red; otherwise all of them white.
    void TestEditFiltr(int recno);

    // What item nr holds as the window's SQL reads it: the combo's entry (0
    // without one), the one-value filter's id (0 when empty), whether the box
    // is checked.
    int ComboIndex(int nr) const;
    int FilterId(int nr) const;
    bool Checked(int nr) const;

    std::array<Tkf_cfg, Items + 1> cfg{}; // items 1..30
    std::array<Tkf_object, Items + 1> ob{};
    bool ex_time_sel = false;
    QString ex_time_sel_caption;
    int ex_time_sel_deltay = 0;
    int ex_time_sel_mode = 0;
    int ex_time_sel_start_mode = 0;
    bool use_mcy_selector = false; // the "start MC" box
    int mcy_nr = 0;                // the period selector it governs
    QString ini_section;           // empty: nothing is saved
    bool small_break = false;      // rows 24 apart instead of 30
    TNotifyEvent OnChange;         // after every change; Sender is nullptr
    TFTActionEvent OnActionEvent;  // before OnChange, for the item's own control
    TNotifyEvent OnChangeAT;       // the extra selector's changes
    QStringList string_list;       // combo entries gathered for SLtoCombo
    int y = 30;                    // top of the next row
    Panel* p_base;
    Panel* p_tool;
    TXiButton* fbutton_reset = nullptr;
    QCheckBox* fcheck_mcy = nullptr;
    bool change_lock = false; // the reset runs: no change events

private:
    void makeItem(int n, int spb);
    void wireFilter(int n);
    // A caption label at (left, top), as large as its text.
    QLabel* newLabel(const QString& caption, int left, int top);
    void comboChosen(int n);
    void changed();
    void action(int n, bool xev);
    void reset();
};
