#pragma once

#include "lists/uKVXC_DSA.h"
#include "register/uASSET_DataRec.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

class Panel;
class QLabel;
class QWidget;
class TKVXC_DataObject;
class TKVXC_DataView;
class TKVXC_DataViewPhoto;
class TKVXC_DataViewSimple;
class TKVXC_Filtry;
class TKVX_index_controller;
class TMultiFiltr;
namespace fb {
class DataSet;
class Query;
} // namespace fb

// The photo views of one object window. The companion makes them for the
// window that asks, on that window's panels, so they live and die with it: a
// second window (the quick-info card over the register) gets its own and
// leaves the first one's as they were.
struct TASSET_FotoViews {
    std::array<QPointer<TKVXC_DataViewPhoto>, 4> Foto; // the object's photos 1 to 4
    std::array<int, 4> fid{};                          // the photo ids the read-only views show
    QPointer<TKVXC_DataViewPhoto> FotoAP;              // the current apparatus's photo
};

// Called after a photo of the list's current object was changed.
using TFotoEditEvent = std::function<void(TKVXC_DataViewPhoto* sender)>;

// The companion of the object windows (the register, the picker and the
// quick-info card): the object list's columns, colours, calculated fields and
// filter items, the keyword index, the photo views, the sub-views of an
// object (accidents, apparatus, spare parts, file resources), the hazard
// strip and the in-use test. It also holds the current-object record of the
// detail blocks. Made once at start-up; it lives until the process ends.
class TASSET_Form_PP {
public:
    Tasset_data_rec AD; // the current object, filled from a list row by the windows

    // The object list of the register and the picker: its model on maszyny
    // (the grid-menu column, then the columns), and, once the view is made
    // over it, the colour rules and the calculated fields.
    void ObjectListModel(TKVXC_DataObject& TDM) const;
    void ObjectListView(TKVXC_DataView& DV) const;
    void SetColumn(TKVXC_DataObject& TDM) const;
    void SetGridColor(TKVXC_DataView& DV) const;
    // The value of calculated field `field` of one row; bound as the list's
    // calculated-field handler.
    static QVariant maszyny_calcfields(const fb::DataSet& ds, int physicalRow, const QString& field);
    void FiltrSet(TKVXC_Filtry& fc) const;
    // The keyword index (dictionary 8, table maszyny_i) of the current object
    // on panel; its filter button puts the selected keyword into mf and raises
    // filterEvent.
    void asset_index_set(TKVX_index_controller& IndexC, Panel* panel, TNotifyEvent filterEvent,
                         TMultiFiltr* mf) const;

    // Photos: four editable views bound to slot 1 of dsa, or four read-only
    // ones that show the ids FotoViewGetId took from a row.
    void FotoViewCreate(TASSET_FotoViews& v, TKVXC_DSA& dsa, const std::array<Panel*, 4>& panels,
                        TFotoEditEvent afterEdit) const;
    void FotoViewReadOlnyCreate(TASSET_FotoViews& v, const std::array<Panel*, 4>& panels) const;
    void FotoViewGetId(TASSET_FotoViews& v, const fb::DataSet& ds) const;
    void FotoViewView(TASSET_FotoViews& v) const;
    void FotoViewReadOnly(TASSET_FotoViews& v) const;
    void FotoLogin(TASSET_FotoViews& v, bool on) const;

    // Whether object idm is referenced elsewhere; a database error counts as no.
    bool machine_in_use(fb::Query& q, int idm) const;

    // Sub-views of object idd: each is made once on its panel, then loaded.
    void view_wypadki_create(TKVXC_DataViewSimple& WDV, TKVXC_DataObject& WDO, Panel* panel) const;
    void view_wypadki_getData(TKVXC_DataViewSimple& WDV, TKVXC_DataObject& WDO, int idd) const;
    // The apparatus with their photo on photoPanel, kept in v; afterScroll
    // runs after the photo followed the current apparatus.
    void view_aparaty_create(TKVXC_DataViewSimple& ADV, TKVXC_DataObject& ADO, Panel* panel,
                             Panel* photoPanel, TASSET_FotoViews& v, TDataSetNotifyEvent afterScroll) const;
    void view_aparaty_getData(TKVXC_DataViewSimple& ADV, TKVXC_DataObject& ADO, int idd) const;
    // Command 5 deletes the current apparatus after asking (1 when deleted);
    // 0, 1 and 2 open the apparatus editor to add, edit or clone (the saved
    // id, 0 when cancelled).
    int view_aparaty_edit(TKVXC_DataViewSimple& ADV, TKVXC_DataObject& ADO, int id_m, int command) const;
    // The parts used in the object; a double click opens the parts register
    // on the part, once that register is there.
    void view_parts_create(TKVXC_DataViewSimple& PDV, TKVXC_DataObject& PDO, Panel* panel) const;
    void view_parts_getData(TKVXC_DataViewSimple& PDV, TKVXC_DataObject& PDO, int idd) const;
    void view_parts_dbClick(TKVXC_DataViewSimple& PDV) const;
    // Whether the spare-parts register the sub-view leads to exists yet.
    static bool view_parts_ready();
    void view_zasoby_create(TKVXC_DataViewSimple& ZDV, TKVXC_DataObject& ZDO, Panel* panel) const;
    void view_zasoby_getData(TKVXC_DataViewSimple& ZDV, TKVXC_DataObject& ZDO, int idd) const;

    // The hazards of AD side by side on a white picture of image's size.
    void view_zagrozenia(QLabel* image) const;
};

extern TASSET_Form_PP AFPP;
