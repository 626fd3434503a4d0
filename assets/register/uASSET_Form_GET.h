#pragma once

#include "register/uASSET_Form_PP.h"
#include "registers/uORVOS_RegisterForm.h"

#include <QList>
#include <array>

class Panel;
class QScrollArea;
class StringGrid;

// The asset picker: the object list of the register with its columns,
// colours and filters, but no editing and no detail tabs, and four read-only
// photos of the current object under it. It chooses one object (OK sets
// return_id and return_name), or, with special_select_mode, collects the
// objects the user double-clicks in the pick list SGI for its caller to read
// after OK.
class TASSET_Form_GET : public TORVOS_RegisterForm {
    Q_OBJECT
    Q_PROPERTY(bool special_select_mode MEMBER special_select_mode)
public:
    // The pick list holds at most this many objects: the links controller
    // takes no more.
    static constexpr int MaxPicks = 101;

    explicit TASSET_Form_GET(QWidget* parent = nullptr);
    ~TASSET_Form_GET() override;

    // The objects in the pick list, in their order: (id, "[symbol] name").
    QList<std::pair<int, QString>> Picks() const;

    bool special_select_mode = false;
    int spm_idx = -1; // the last row of SGI in use; -1 when it is empty

    TASSET_FotoViews fotos;

    Panel* Panel_filtr; // the filter items, over the pick list
    StringGrid* SGI;
    QScrollArea* ScrollBox_r; // fills PanelR, holds Panel_list
    Panel* Panel_list;
    Panel* Panel_dv;
    Panel* Panel_downx;
    std::array<Panel*, 4> Panel_f{};

protected:
    void setListSql(fb::DataSet& ds) override;
    // Nothing here changes data.
    void applyRights() override;
    void dv_action(int nr) override;
    void rowMenu() override;
    void filtr_action(int nr, bool xev) override;
    QString choiceName() const override;
    bool choiceWithoutRow() const override;
    void firstActivation() override;

private:
    void ds1_timer();
    // The current row into the pick list, once; refused past MaxPicks.
    void addPick();
    void SGIButtonClick(int col, int row);
    void showPicks(const QList<std::pair<int, QString>>& picks);

    QList<std::pair<int, QString>> m_picks; // what SGI shows, its texts unescaped
};
