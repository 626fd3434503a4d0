#pragma once

#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataobject.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class Panel;
class TKXDBGrid;
class TMultiFiltr;
class TXiButton;

// The keyword panel of a register's list window: the current record's keywords
// (entries of one kp_dict dictionary, attached through a link table of the
// register), a check list to attach and detach them, the dictionary itself and,
// with a keyword filter, a button that filters the list by the selected keyword.
// The window sets the first group of fields, then calls Fire.
class TKVX_index_controller : public QObject {
    Q_OBJECT
public:
    TKVX_index_controller();
    ~TKVX_index_controller() override;

    QString i_table;           // the link table, e.g. maszyny_i
    QString i_table_field;     // its column of the register record's id, e.g. idm
    QString i_table_field_dic; // its column of the kp_dict entry id, e.g. ids
    int i_table_dic = 0;       // the dictionary (kp_dict.typ)
    QString i_table_caption;   // title of the grid column; empty: "Indeks"
    QString i_edit_caption;    // mini-HTML heading of the check list
    QPointer<Panel> panel_baza;
    QPointer<TMultiFiltr> multifiltr; // the window's keyword filter, or none
    QPointer<TKXDBGrid> XDBGrid_indeks;
    TNotifyEvent OnFilter; // raised with no sender when the keyword filter changed
    int master_id = 0;     // the record whose keywords are shown
    bool buildOK = false;
    std::unique_ptr<TKVXC_DSA> DSA; // slot 1: the keywords, on the main database
    QPointer<TXiButton> f_button_edit;
    QPointer<TXiButton> f_button_slownik;
    QPointer<TXiButton> f_button_mf;

    void Fire();
    // Shows the keywords of record idx; the window calls it when its current row changes.
    void GetData(int idx);
    // The condition the window adds to its list query to keep the records
    // carrying one keyword: A is the register table's alias there, parname the
    // parameter the window sets to the keyword's kp_dict id. A name that is not
    // a plain identifier is refused with fb::DbError.
    QString fSQL(const QString& A, const QString& parname) const;
    // The check list of the dictionary's keywords for record idx; the ticks
    // changed there are attached or detached, each in its own transaction.
    // True when every change asked for was saved (also when none was asked
    // for); a change that failed is named, with the reason, in one warning.
    bool IEdit(int idx);
    // Whether the user may change the register's keywords.
    void login_change(bool b_enabled);
    void edit_caption(const QString& nc);

private:
    struct Keyword;
    bool namesArePlain() const;
    void pickFilterValue();
    void filterBySelectedKeyword();
    void raiseOnFilter();
};

// A bare grid with up to three buttons beside it whose clicks its owner
// handles: the owner defines the columns in TDO and fills slot 1's SQL.
class TKVX_Panel_Index : public QObject {
    Q_OBJECT
public:
    TKVX_Panel_Index();
    ~TKVX_Panel_Index() override;

    QPointer<Panel> panel_baza;
    QString b_edit_caption;
    int b_edit_ico = 0;
    bool b_delete = false;          // the second button deletes
    bool b_filtr = false;           // a filter button
    bool b_slownik = false;         // the second button opens a dictionary (without b_delete)
    std::unique_ptr<TKVXC_DSA> DSA; // slot 1 feeds the grid; on the main database
    TKVXC_DataObject TDO;
    int grid_width = 320;
    QPointer<TKXDBGrid> XDBGrid_indeks;
    // 0 the first button, 1 the delete or dictionary button, 2 the filter button.
    std::function<void(int nr)> OnBClick;
    QPointer<TXiButton> f_button_edit;
    QPointer<TXiButton> f_button_slownik;
    QPointer<TXiButton> f_button_mf;

    void Fire();
    // Enables or disables the first and second buttons.
    void Loginchange(bool b);
};
