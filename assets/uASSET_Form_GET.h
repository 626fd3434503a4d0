#pragma once

#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "uASSET_Form_PP.h"

#include <QDialog>
#include <QList>
#include <memory>

class Panel;
class QLabel;
class QScrollArea;
class StringGrid;
class TKVXC_Filtry;
class TKVX_TitleBar;
class TXiButton;

// The asset picker: the object list of the register with its columns,
// colours and filters, but no editing and no detail tabs, and four read-only
// photos of the current object under it. It chooses one object (OK sets
// return_id and return_name), or, with special_select_mode, collects the
// objects the user double-clicks in the pick list SGI for its caller to read
// after OK.
class TASSET_Form_GET : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool select_mode MEMBER select_mode)
    Q_PROPERTY(QString select_label MEMBER select_label)
    Q_PROPERTY(int find_id MEMBER find_id)
    Q_PROPERTY(int return_id MEMBER return_id)
    Q_PROPERTY(QString return_name MEMBER return_name)
    Q_PROPERTY(bool special_select_mode MEMBER special_select_mode)
public:
    // The pick list holds at most this many objects: the links controller
    // takes no more.
    static constexpr int MaxPicks = 101;

    explicit TASSET_Form_GET(QWidget* parent = nullptr);
    ~TASSET_Form_GET() override;

    Q_INVOKABLE void FormBuild();

    // Reloads the list; find_id (when not 0) is remembered and moved to, with
    // a warning when the filters hide it.
    void ds1_getData(bool scroll_after, int find_id);
    // The objects in the pick list, in their order: (id, "[symbol] name").
    QList<std::pair<int, QString>> Picks() const;

    int Tag = 0;
    QString ini_key;
    bool select_mode = false;
    QString select_label;
    int return_id = 0;
    QString return_name;
    int find_id = 0;
    bool special_select_mode = false;
    int spm_idx = -1; // the last row of SGI in use; -1 when it is empty

    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_DataObject TDM;
    TKVXC_DataView DV;
    TKVXC_Filtry* fc; // owned by its panel
    TASSET_FotoViews fotos;

    Panel* Panel_titlebar;
    Panel* PanelF;
    Panel* Panel_filtr;
    StringGrid* SGI;
    Panel* Panel_select;
    QLabel* Label_select;
    TXiButton* XiButton_ok;
    TXiButton* XiButton_close;
    QScrollArea* ScrollBox_r; // holds PanelR
    Panel* PanelR;
    Panel* Panel_dv;
    Panel* Panel_downx;
    std::array<Panel*, 4> Panel_f{};

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing stores the window's place, the list's layout and
    // the filters.
    void done(int r) override;

private:
    void dv_action(int nr);
    void filtr_action(int nr, bool xev);
    void ds1_timer();
    // The current row into the pick list, once; refused past MaxPicks.
    void addPick();
    void SGIButtonClick(int col, int row);
    void showPicks(const QList<std::pair<int, QString>>& picks);
    void XiButton_okClick();
    void XiButton_closeClick();

    bool first = false;
    QList<std::pair<int, QString>> m_picks; // what SGI shows, its texts unescaped
};
