#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Panel;
class QLabel;
class QTabWidget;
class TKVXC_Filtry;
class TKVX_TitleBar;
class TMultiFiltr;
class TXiButton;
namespace fb {
class DataSet;
}

// What every register window shares: the launcher's fields, the title bar,
// the filter panel on the left with the current row's name, the navigation
// buttons and the picker's OK and Cancel under it, and the list view on the
// right. A register declares its columns in TDM, builds its view with
// makeList and its filter items with makeFilters, puts its statement into the
// list's dataset in setListSql and answers the actions the pattern leaves to
// it. The list is loaded on the first activation only; closing stores the
// window's place, the list's layout and the saved filter items under ini_key.
class TORVOS_RegisterForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ini_key MEMBER ini_key)
    Q_PROPERTY(bool select_mode MEMBER select_mode)
    Q_PROPERTY(QString select_label MEMBER select_label)
    Q_PROPERTY(int return_id MEMBER return_id)
    Q_PROPERTY(QString return_name MEMBER return_name)
    Q_PROPERTY(int find_id MEMBER find_id)
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    // iniKey names the per-user section of the window, its list and its filters.
    TORVOS_RegisterForm(const QString& iniKey, const QString& title, QWidget* parent = nullptr);
    ~TORVOS_RegisterForm() override;

    // Picker mode and the user's rights, before the showing.
    Q_INVOKABLE void FormBuild();

    // Rebuilds and runs the list's statement; scroll_after runs the row work
    // for the row the list opens on; a find_id not 0 becomes the view's
    // searched record and is moved to (phrase 156 when the filters hide it).
    void ds1_getData(bool scroll_after, int find_id);
    // Reloads without the row work, on id, keeping the grid where the user
    // sees it when freeze is set; the current row's texts follow.
    void ReloadOn(int id, bool freeze);

    QString ini_key;
    bool select_mode = false;
    QString select_label;
    int return_id = 0;
    QString return_name;
    int find_id = 0;
    int Tag = 0;
    // The order the list's statement gives its rows, written as the grid
    // writes an order ("timeA DESC"); while the grid asks for it the rows
    // are not sorted again in memory. Empty: always sorted in memory.
    QString statement_order;

    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_DataObject TDM;
    TKVXC_DataView DV;
    TKVXC_Filtry* fc = nullptr; // owned by PanelF

    Panel* Panel_titlebar;
    Panel* Panel_left; // the filter column: PanelF over Panel1 over Panel_select
    Panel* PanelF;     // the filter items
    Panel* Panel1;     // under them: the current row and the navigation buttons
    QLabel* Label_name;
    Panel* Panel_dbnav;
    Panel* Panel_select; // the picker's: hint, OK and Cancel
    QLabel* Label_select;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_close;
    Panel* PanelR; // the register's own: list and details

    // The list's statement as the filters now ask for it, into ds.
    void listSqlInto(fb::DataSet& ds) { setListSql(ds); }

    // Whether a user is logged in: without one nothing may be changed.
    static bool SignedIn();

protected:
    // The list view on base, after the register filled TDM and its view
    // options in DV.cfg.
    void makeList(QWidget* base);
    // The filter items the register declares in addItems, built and restored
    // on host (PanelF when none is given).
    void makeFilters(const std::function<void(TKVXC_Filtry&)>& addItems, Panel* host = nullptr);
    // The tool bar of a register with printouts: the more-menu, the print
    // menu "Raporty i wydruki", markers, the barcode and id searches, and the
    // delayed row event.
    void useReportingToolBar();
    // The tool bar of a plain list that prints: clone, the print menu
    // "Raporty i wydruki", markers and the delayed row event.
    void usePrintToolBar();
    // A list with no filter items: the filter column goes and the picker's
    // panel, always shown, runs along the window's bottom.
    void withoutFilterColumn();
    // The details under the list open on the page the user left them on:
    // restored now from key "pgc1" of the window's section, stored on close.
    void keepPage(QTabWidget* pages);
    // The print menu of a plain list: "Wydruk" prints the columns keyed P
    // with the simple list print under header and header2 (none when empty)
    // and the company footer of the settings; "eksport" hands the columns
    // keyed X to the export window.
    void printOrExportList(const QString& header, const QString& header2);
    // Its "Wydruk" alone: the columns keyed P under the headers and the footer.
    void printList(const QString& header, const QString& header2);
    // The current date and time as a printout's second header names them.
    static QString PrintedNow();
    // Starts filling the side grid (useVGrid) with the current row, names
    // nameWidth and values valueWidth wide; false, the grid showing its empty
    // state, when the list shows no row.
    bool sideGridBegin(int nameWidth = 100, int valueWidth = 150);
    // Label_name: the current row's place in the list and its text of
    // column; empty when the list shows no row.
    void showRowName(const QString& column);
    // The id of the row the list stands on; 0 when it shows none.
    int currentRowId() const;
    // An Editor (a one-row editor window) on the current row for the view's
    // action nr (add, edit or clone); the row it saved is reloaded and found,
    // an edit keeping the grid where the user sees it.
    // afterSave runs with the action, the row the editor opened on and the
    // row it saved, before the reload.
    template <class Editor>
    void editWith(int nr, const std::function<void(int nr, int source, int saved)>& afterSave = {})
    {
        int saved = 0;
        const int source = nr == dvaAdd ? 0 : currentRowId();
        {
            Editor editor(this);
            editor.mode = nr - dvaAdd;
            editor.idd = source;
            editor.exec();
            if (editor.Tag == 10) saved = editor.idd_out;
        }
        // A cancelled editor changed nothing: the list stays as it is.
        if (saved == 0) return;
        if (afterSave) afterSave(nr, source, saved);
        ReloadOn(saved, nr == dvaEdit);
    }

    // The column whose text names a row: shown with the row's place beside
    // the navigation buttons, handed back by a picker and named in the
    // question before a delete. A register that sets it need answer none of
    // these itself; its row update also refreshes the view's memos.
    QString name_column;
    // Add, edit and clone open Editor on the row (see editWith), afterSave
    // following a save.
    template <class Editor>
    void useEditor(const std::function<void(int nr, int source, int saved)>& afterSave = {})
    {
        m_editRow = [this, afterSave](int nr) { editWith<Editor>(nr, afterSave); };
    }
    // Delete removes the current row once the user agrees to the question
    // naming it by name_column; through procedure when one is given (it takes
    // the row's dependants along in one statement).
    void useRowDelete(const QString& procedure = QString());
    // The value button of filter item `item` chooses an object with the
    // asset picker, or a user; the panel reloads the list after it.
    void chooseObjectIn(int item);
    void chooseUserIn(int item);

    // An Import window (a clipboard import that says the last row it added
    // in last_id) run on a list cleared of markers: the added rows come
    // marked, so only they carry a marker then, and the list stands on the
    // last of them. A refused marker reset (told to the user) runs nothing.
    template <class Import> void importMarked()
    {
        if (!DV.DSA->MarkerReset(1, QStringLiteral("m"))) return;
        int added = 0;
        {
            Import import(this);
            import.exec();
            added = import.last_id;
        }
        // Without an added row the list still shows the cleared markers.
        ReloadOn(added != 0 ? added : currentRowId(), added == 0);
    }

    // The list's statement with its parameters, for the view's one-record
    // mode, markers and filter items.
    virtual void setListSql(fb::DataSet& ds) = 0;
    // Enables what the user's rights allow; called by FormBuild.
    virtual void applyRights() = 0;
    // The view's actions; the pattern answers reload, refresh, the markers
    // and the choice of picker mode, and hands the rest to the hooks below.
    virtual void dv_action(int nr);
    // Add, edit or clone (nr is the view's action).
    virtual void editRow(int nr);
    virtual void deleteRow();
    virtual void moreMenu();
    virtual void printMenu();
    // The view's barcode button.
    virtual void barcode();
    // The grid's right-click menu.
    virtual void rowMenu();
    // The table whose ids the view's "find by id" looks up; none by default.
    virtual QString idSearchTable() const;
    // The choose (xev false) or clear button of filter item nr.
    virtual void filtr_action(int nr, bool xev);
    // After every row change, and after a reload that kept the row.
    virtual void ds1_scroll();
    // The current row's texts.
    virtual void ds1_record_update();
    // The name a picker hands back with the chosen id.
    virtual QString choiceName() const;
    // Whether OK closes with tag 10 on an empty list (a picker collecting
    // rows elsewhere); the returned id stays 0 then.
    virtual bool choiceWithoutRow() const;
    // At the first activation, before the list is loaded.
    virtual void firstActivation();
    // A link of the side grid (useVGrid) was clicked; anchor names it.
    virtual void sideGridLink(const QString& anchor);

    void showEvent(QShowEvent* event) override;
    // Every way of closing stores the window's place, list and filters.
    void done(int r) override;

    void filtr_change();
    void XiButton_okClick();
    void XiButton_closeClick();

private:
    bool m_activated = false;
    QPointer<QTabWidget> m_keptPages;
    std::function<void(int)> m_editRow;
    std::optional<QString> m_deleteProcedure; // set once rows may be deleted
    QHash<int, std::function<void(TMultiFiltr*)>> m_choosers;
};
