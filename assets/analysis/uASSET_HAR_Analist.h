#pragma once

#include "lists/uKVXC_DSA.h"
#include "util/ColorValue.h"

#include <QDialog>
#include <QString>
#include <memory>

class HtmlLabel;
class Panel;
class QCheckBox;
class StringGrid;
class TKVXC_Filtry;
class TKVX_TitleBar;

// How the preventive-maintenance orders of a set of objects stand: per
// object the planned orders (first and last date, red once past), those in
// progress, the finished ones (first and last date) and the cancelled ones,
// with the totals below the filters. Reads only.
class TASSET_HAR_Analist : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    enum FilterItem { ItemType = 1, ItemIndex = 2, ItemDepartment = 3, ItemLine = 4, ItemRecent = 5 };
    enum Column {
        ColName = 1,
        ColSymbol = 2,
        ColPlanned = 4,
        ColPlannedFirst = 5,
        ColPlannedLast = 6,
        ColInProgress = 8,
        ColFinished = 10,
        ColFinishedFirst = 11,
        ColFinishedLast = 12,
        ColCancelled = 14,
        ColCount
    };
    static constexpr int HeaderRows = 2;
    static constexpr TColor PastPlanned = 0xE8E8FF; // light red

    explicit TASSET_HAR_Analist(QWidget* parent = nullptr);
    ~TASSET_HAR_Analist() override;

    // Reads the objects of the filters and their order totals again.
    void Analysis();

    int Tag = 0;
    QString ini_key = QStringLiteral("assetharanalist ");

    // objects; objects with neither planned nor finished orders; objects
    // without a finished order; planned, finished, in-progress and
    // cancelled orders
    int cobiekt = 0;
    int cobiektbz = 0;
    int cobiektbzz = 0;
    int czzp = 0;
    int czwk = 0;
    int czwt = 0;
    int czz = 0;

    std::unique_ptr<TKVX_TitleBar> title_bar;
    TKVXC_Filtry* fc = nullptr;
    TKVXC_DSA dsa; // slot 1 the objects, slot 2 one object's totals
    Panel* Panel_titlebar;
    Panel* Panel_left;
    Panel* PanelF;
    HtmlLabel* HTMLabel1; // the totals
    Panel* Panel_t2;      // over the grid
    QCheckBox* CheckBox1; // hide objects without planned orders
    StringGrid* sg1;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing stores the window's place and the filters.
    void done(int r) override;

private:
    void makeHeader();
    bool readObjects();
    // The totals of the object on slot 1's current row into grid row `row`.
    bool fillRow(int row);
    void showSummary();
    void hideRowsWithoutPlanned(bool hide);

    bool m_activated = false;
};
