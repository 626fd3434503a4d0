#pragma once

#include <QString>
#include <memory>

class Panel;
class QWidget;
class TKVXC_DataObject;
class TKVXC_DataViewSimple;
class TKVX_index_controller;
class TKVX_Panel_Index;

// Dictionaries the type register reads.
inline constexpr int kFailureKindsDict = 1;     // "Rodzaj awarii"
inline constexpr int kFailureCategoryDict = 16; // "Kategoria", the parents of the failure kinds
// At most this many failure kinds are offered in the failure index's check list.
inline constexpr int kFailureIndexItems = 1000;

// The operations the type register shares: the activity controllers, the
// failure index and the failure codes of a type.
class TASSET_Typ_PP {
public:
    // An activity controller of the type on pbaza, fired: operational
    // activities (dictionary 2), formal-legal activities (25) and TPM
    // activities (28).
    void CreateIndexCE(std::unique_ptr<TKVX_index_controller>& IndexCE, Panel* pbaza) const;
    void CreateIndexFP(std::unique_ptr<TKVX_index_controller>& IndexFP, Panel* pbaza) const;
    void CreateIndexTPM(std::unique_ptr<TKVX_index_controller>& IndexTPM, Panel* pbaza) const;

    // The failure index of a type: its panel, its rows, and the check list
    // that attaches and detaches failure kinds. IndeksAwarie_SetDK is true
    // when anything was written; a write the database refused is told to the
    // user, the others stay.
    void IndexAwarieCreate(TKVX_Panel_Index& IndexAW, Panel* pbaza) const;
    void IndeksAwarieGet(TKVX_Panel_Index& IndexAW, int idd) const;
    bool IndeksAwarie_SetDK(TKVX_Panel_Index& IndexAW, int idd) const;

    // The failure codes of a type: the grid, its rows and the code editor
    // (mode 0 new, 1 edit code idd; the saved id, 0 when cancelled).
    void view_kod_create(TKVXC_DataViewSimple& KDV, TKVXC_DataObject& KDO, Panel* panel_dv) const;
    void view_kod_getData(TKVXC_DataViewSimple& KDV, TKVXC_DataObject& KDO, int idd) const;
    int view_kod_edit(int command, int idt, int idd, QWidget* parent) const;
};

extern const TASSET_Typ_PP TFPP;
