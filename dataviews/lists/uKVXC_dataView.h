#pragma once

#include "lists/uKVXC_DSA.h"
#include "look/controls/XiButton.h"
#include "util/ColorValue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class DataNavigator;
class HtmlLabel;
class Panel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;
class SplitterHandle;
class StringGrid;
class TKVXC_DataObject;
class TKXDBGrid;
struct TTagPUPTable;
struct TXDrawCell;
namespace fb {
class Database;
}

// The list view hands every gesture to its window as one of these numbers.
using TDVActionEvent = std::function<void(int nr)>;

// Action numbers (7 and 14 are not used).
enum TDVAction {
    dvaReload = 0,
    dvaAdd = 1,
    dvaEdit = 2,
    dvaClone = 3,
    dvaMore = 4,
    dvaDelete = 5,
    dvaPrint = 6,
    dvaMarkerReset = 8,
    dvaMarkerToggle = 9,
    dvaRefresh = 10,
    dvaSideGridHidden = 11,
    dvaSideGridShown = 12,
    dvaSelect = 13,
    dvaBarCode = 15,
    dvaSearchId = 16,
    dvaRowMenu = 17,
    dvaSideGridLink = 18,
};

// One colour rule for the cells of one column: 0 static, 1 by a 0/1 flag,
// 2 by an entry of an in-memory colour list, 3 by an index into carray.
struct TColorFormulesR {
    struct TColorPair {
        TColor color = clBlack;
        TColor bgcolor = clWhite;
    };
    bool use = false;
    QString col;
    QString field_control;
    quint8 mode = 0;
    TColor color_off = clBlack;
    TColor color_on = clBlack;
    TColor bgcolor_off = clWhite;
    TColor bgcolor_on = clWhite;
    int LDnr = 0;
    std::array<TColorPair, 21> carray{}; // values 0 to 10 are used
};

// What the window asks of its list view, filled between construction and makeView.
struct TKVXC_DataViewCfg {
    QWidget* base_panel = nullptr;     // required
    TKVXC_DataObject* DataO = nullptr; // required; owned by the window
    QString ini_section;
    bool mode_select = false; // a double-click selects the row (13)
    bool use_scroll_timer_action = false;
    int timer_time = 3; // ticks of 100 ms
    int lines_count = 1;
    bool no_tool_button = false; // no add, edit, clone and delete
    bool no_lool_bar = false;    // no tool bar at all
    QString aTitle;
    QString aTitleCSS;
    bool footer_use = false;
    TColor footer_color = clBlack;
    bool show_button_clone = false;
    bool show_button_popup = false;
    bool show_button_print = false;
    QString button_print_caption; // phrase 100 after construction
    int button_print_width = 80;
    bool show_button_barcode = false;
    bool show_button_ID = false;
    bool show_button_collaps = false;
    bool useVGrid = false;
    bool use_column_m = false;
    std::array<TColorFormulesR, 11> GridColColor{}; // formulas 1 to 10
    QString no_record_txt;                          // phrase 156 after construction
    int select_color_mode = 0;                      // 0 blue tones, 1 green tones
    QPlainTextEdit* memo1 = nullptr;
    QPlainTextEdit* memo2 = nullptr;
    QPlainTextEdit* memo3 = nullptr;
    QPlainTextEdit* memo4 = nullptr;
    QString memo1_field;
    QString memo2_field;
    QString memo3_field;
    QString memo4_field;
};

// The list of a register window, built on the window's panel from cfg and the
// column model: title, tool bar, one-record banner, side grid, data grid,
// footer, find box and tool strip. Slot 1 of DSA holds the list; the window
// loads it and answers the action numbers the view raises.
class TKVXC_DataView : public QObject {
    Q_OBJECT
public:
    explicit TKVXC_DataView(QObject* parent = nullptr);
    ~TKVXC_DataView() override;

    TKVXC_DataViewCfg cfg;
    TDVActionEvent OnActionEvent;
    TDataSetNotifyEvent OnDSAfterScroll;
    std::function<void()> OnDSAAfterScrollTimer;
    std::unique_ptr<TKVXC_DSA> DSA;

    TKXDBGrid* dbgrid = nullptr;
    StringGrid* vgrid = nullptr;
    TXiButton* popup_button = nullptr;
    QString click_field;
    int id_1r = 0;
    bool id_1r_mode = false;
    QCheckBox* fcheckbox_m = nullptr;
    QCheckBox* fcheckbox_m_not = nullptr;
    QComboBox* m_combobox = nullptr; // not created here
    QString last_bar_code;
    int fsf_id = 0;
    QStringList localFilterFields;
    QTimer* xtimer;

    Panel* fpanel_title = nullptr;
    Panel* fpanel_top = nullptr;
    Panel* fpanel_1r = nullptr;
    Panel* fpanel_grid_base = nullptr;
    Panel* fpanel_grid_base2 = nullptr;
    Panel* fpanel_grid_tool = nullptr;
    Panel* fpanel_findBox = nullptr;
    Panel* fpanel_bottom = nullptr;
    HtmlLabel* foolerLabel = nullptr;
    TXiButton* fbutton_1r = nullptr;
    QPushButton* fbutton_vg = nullptr;
    TXiButton* fbutton_action_add = nullptr;
    TXiButton* fbutton_action_edit = nullptr;
    TXiButton* fbutton_action_clone = nullptr;
    TXiButton* fbutton_action_delete = nullptr;
    TXiButton* fbutton_action_refresh = nullptr;
    TXiButton* fbutton_action_print = nullptr;
    TXiButton* fbutton_findbox = nullptr;
    QLineEdit* ffb_localfiltr_edit = nullptr;
    QLabel* ffb_localfiltr_edit_label = nullptr;
    TXiButton* ffb_localfiltr_buttonR = nullptr;
    QComboBox* ffb_find_combobox = nullptr;
    QLabel* ffb_find_label = nullptr;
    QLabel* ffb_find_label2 = nullptr;
    QLineEdit* ffb_find_edit = nullptr;
    TXiButton* ffb_button_find_next = nullptr;
    TXiButton* ffb_button_find_prior = nullptr;
    TXiButton* ffb_button_sf = nullptr;
    TXiButton* ffb_button_sf1r = nullptr;
    TXiButton* ffb_button_sf_barcode = nullptr;
    TXiButton* ffb_button_sf_id = nullptr;
    TXiButton* fbutton_autosize = nullptr;
    TXiButton* fbutton_collaps = nullptr;
    SplitterHandle* fvgrid_splitter = nullptr;
    QMenu* AdvPopupMenu_sgvg = nullptr;
    DataNavigator* fNavigator1 = nullptr;
    HtmlLabel* HTMLabel_count = nullptr;
    Panel* fpanel_m = nullptr;
    TXiButton* fbutton_mreset = nullptr;
    bool autosize_state = false;
    TXiButton* fbutton_gridmenu = nullptr;
    TColor select_bar_color = clBlack;
    TColor select_bar_color_focus = clBlack;
    std::array<bool, 21> tabs_flag{};
    TXiButton* mt_button_edit = nullptr;
    TXiButton* mt_button_popup = nullptr;
    TXiButton* mt_button_print = nullptr;
    TXiButton* dbnav1 = nullptr;
    TXiButton* dbnav2 = nullptr;
    TXiButton* dbnav3 = nullptr;
    TXiButton* dbnav4 = nullptr;
    TXiButton* dbnav5 = nullptr;
    QTabWidget* dbnavpage = nullptr;
    std::function<void()> dbnav_click;
    QString last_anchor;

    void makeView();
    // Stops the delayed row action and stores the layout.
    void SaveIni();
    void LabelCount();
    void LSort();
    // True for id 0 or when the row was reached; otherwise no_record_txt is
    // shown as a warning.
    bool LocateId(int id);
    void SetSFID(int value);
    void login_change(bool badd, bool bedit, bool bdelete, bool bprint);
    void login_changeEx(bool bx, bool bpront);
    // "And <al>.M <>0" (or "=0" with "not") while "MARK" is checked.
    QString MAsStr(const QString& al) const;
    bool MisCheck() const;
    void Memo1Bind(QPlainTextEdit* memo, const QString& field);
    void Memo2Bind(QPlainTextEdit* memo, const QString& field);
    void Memo3Bind(QPlainTextEdit* memo, const QString& field);
    void Memo4Bind(QPlainTextEdit* memo, const QString& field);
    void MemoRefresh();

    void AddCFStatic(quint8 nr, const QString& column, TColor color, TColor bgcolor);
    void AddCFSBool(quint8 nr, const QString& column, const QString& control_field, TColor color,
                    TColor bgcolor, TColor color_off, TColor bgcolor_off);
    void AddCFDL(quint8 nr, quint8 nrld, const QString& column, const QString& control_field);
    void AddCFCA(quint8 nr, const QString& column, const QString& control_field);
    void AddCFArray(quint8 nr, quint8 nrc, TColor color, TColor bgcolor);
    void AddCFCopy(quint8 nr, quint8 from_nr, const QString& new_column);
    void SetColColor(const QString& aCol, TColor ccolor);
    // The colours formulas give one cell of the grid (the grid's own colours
    // in cell when none applies).
    void ApplyColorFormulas(TXDrawCell& cell) const;

    // Find box, one-record mode and add-on panels (uKVXC_dataView_findbox.cpp,
    // uKVXC_dataView_panels.cpp).
    void ShowFindBox();
    void HideFindBox();
    void FindWith1R(int id);
    bool FindREan(const QString& table);
    bool FindRId(const QString& table);
    void HidePanel1R();
    bool Panel1RVisible() const;
    void AddMiniTool(Panel* p);
    void AddNavButtons(Panel* p, QTabWidget* pgc, std::function<void()> click);
    // 0 print, 1 export, -1 none.
    int SimplePPEMPopup(const TTagPUPTable& popup);
    // The export window over the list's rows; the column choice made there is
    // kept with the list's other settings, so each list has its own.
    void CreateExport() const;
    bool TestTabFlag(int nr);
    void Footer_txt(const QString& htxt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void raise(int nr);
    // The shared click handler of the action buttons: edit and clone need a
    // visible row.
    void raiseTagged(int nr);
    TXiButton* actionButton(QWidget* parent, TColorScheme scheme, int width, int image, int tag, int margin,
                            int align, const QString& caption, const char* name);
    void buildTitle();
    void buildToolBar();
    void buildOneRecordBanner();
    void buildGridArea();
    void buildFooter();
    void buildFindBox();
    void buildToolStrip();
    void buildGrid();
    void buildSideGrid();
    void readLayout();
    void takeOverFindLists();

    void gridCellClick(int column);
    void gridDoubleClick();
    void rowMoved();
    void delayedRowAction();
    void placeGridMenuButton();
    void setAutosize(bool on);
    void toggleFindBox();
    void filterTimer();
    void searchClick(bool next);
    void foundButtonClick(int tag);
    void toggleSideGrid();
    void updateSideGridButton();
    void sideGridMenu(int command);
    void bindMemo(QPlainTextEdit*& slot, QString& slotField, QPlainTextEdit* memo, const QString& field);
    // Formula nr (1 to 10) set to mode on column; nullptr for another number.
    TColorFormulesR* setFormula(quint8 nr, quint8 mode, const QString& column);
    std::array<QPlainTextEdit*, 4> memos() const;
    std::array<QString, 4> memoFields() const;

    QPointer<TKXDBGrid> m_grid;
};

// The bare grid of detail and picker lists: slot 1 of its own dataset array,
// no tool bar, find box or stored layout. A double-click raises action 1.
class TKVXC_DataViewSimple : public QObject {
    Q_OBJECT
public:
    // On the main database.
    explicit TKVXC_DataViewSimple(QObject* parent = nullptr);
    // On the connection fdb (CreateDB).
    explicit TKVXC_DataViewSimple(fb::Database* fdb, QObject* parent = nullptr);
    ~TKVXC_DataViewSimple() override;

    QWidget* base_panel = nullptr;
    TKVXC_DataObject* DataO = nullptr;
    std::unique_ptr<TKVXC_DSA> DSA;
    TKXDBGrid* dbgrid = nullptr;
    TDataSetNotifyEvent OnDSAfterScroll;
    std::function<void()> OnDSAAfterScrollTimer;
    TDVActionEvent OnActionEvent;
    int lines_count = 1;
    int font_size = 9;
    int timer_time = 3;
    QString click_field; // not used here

    void MakeView();
    void LSort();

private:
    QPointer<TKXDBGrid> m_grid;
};

// The photo panel of the current record of a slot: shows the photo whose id
// the record holds in foto_field, lets the user add, replace or remove it and
// opens the large view on a double-click.
class TKVXC_DataViewPhoto : public QObject {
    Q_OBJECT
public:
    explicit TKVXC_DataViewPhoto(QWidget* panel_b, QObject* parent = nullptr);

    QWidget* panel_baza;
    TKVXC_DSA* DSA = nullptr;
    int dsa_nr = 1;
    bool ReadOnly = false;     // no add and delete buttons
    bool OryginalSize = false; // keep the panel's own size
    QString foto_field;        // the record's photo id (0 = none)
    QString foto_table;        // the record's table
    std::function<void(TKVXC_DataViewPhoto* sender)> OnAfterEdit;
    int idd_out = 0; // the record changed by the last add or remove, 0 for none
    int fid = 0;     // the photo shown
    Panel* f_panel_top = nullptr;
    TXiButton* fbutton_add = nullptr;
    TXiButton* fbutton_delete = nullptr;
    int pwidth = 0;  // not used
    int pheight = 0; // not used
    QLabel* f_image = nullptr;

    void MakeView();
    // single_id when use_simple_id, else the current record's photo.
    void ViewImage(bool use_simple_id, int single_id);
    void login_change();
    void login_change_ex(bool ed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addOrReplace();
    void remove();
    // Writes photoId into the current record; its id then is idd_out. A
    // refusal is told to the user and the record's stored photo shown.
    bool setRecordPhoto(int photoId);
};
