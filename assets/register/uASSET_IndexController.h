#pragma once

#include "lists/uKVXC_DSA.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class Panel;
class StringGrid;
class TKXDBGrid;
class TMultiFiltr;
class TXiButton;

// One object taken from the picker's pick list.
struct TAssetIndexControllerRec {
    int id = 0; // 0: the slot is empty
    QString name;
};

// The objects (machines) linked to one record of a tools, spare-parts or
// file-resource register, on a panel of that register: a grid of the linked
// objects with buttons to link more through the asset picker, to remove the
// selected link (the object stays) and to filter the register by the
// selected object. The owner sets mode, panel_baza, multifiltr and OnFilter,
// calls Fire once, then the GetData of its mode whenever its record changes.
class TAssetIndexController : public QObject {
    Q_OBJECT
public:
    // The link tables: 0 tools_l, 1 czesci_lm, 2 zasoby_lm.
    enum Mode { Tools = 0, Parts = 1, Resources = 2 };
    static constexpr int Slots = 101;

    TAssetIndexController();
    ~TAssetIndexController() override;

    int mode = Tools;
    QPointer<Panel> panel_baza;
    QPointer<TMultiFiltr> multifiltr; // the owner's object filter, or none
    TNotifyEvent OnFilter;            // after the filter took the selected object
    QPointer<TKXDBGrid> XDBGrid_indeks;
    std::unique_ptr<TKVXC_DSA> DSA; // slot 1: the linked objects
    int master_id = 0;
    std::array<TAssetIndexControllerRec, Slots> list{};
    int idx = 0; // slots holding an object
    bool list_not_empty = false;
    QPointer<TXiButton> f_button_edit;
    QPointer<TXiButton> f_button_del;
    QPointer<TXiButton> f_button_mf;

    void Fire();
    void GetDataParts(int idx);
    void GetDataTool(int idx);
    void GetDataZasoby(int idx);
    // Link object idm to the current master record unless it is linked.
    void InsertParts(int idm);
    void InsertTool(int idm);
    void InsertZasoby(int idm);
    // Remove the link to the selected object, then reload.
    void DeleteParts();
    void DeleteTool();
    void DeleteZasoby();
    // Links the objects the user collects in the asset picker.
    void GetMList();
    // The picker's pick list into the slots; rows past the last slot are left out.
    void SgToList(const StringGrid& sg);
    // Whether the owner lets the user add links.
    void editEnable(bool state);

private:
    enum class Linked { Added, AlreadyThere, Refused };

    void getData(int mode, int masterId);
    // One link of the current master in the table of linkMode; a refusal's
    // reason goes to `refused`.
    Linked insertLink(int linkMode, int idm, QString* refused);
    void deleteLink(int mode);
    void filterBySelected();
};
