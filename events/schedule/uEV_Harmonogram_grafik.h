#pragma once

#include "look/ImageList.h"
#include "schedule/YearGraphCell.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <array>
#include <memory>

class Panel;
class QCheckBox;
class StringGrid;
class TKVX_TitleBar;
class TMultiFiltr;
class TORVOS_EVV;
class TRMDZ;

// One year of planned work as a chart: a row per object in service (of a
// department, an index or a production line when the filters say so), a
// column per month with the open and the other planned orders and
// formal-legal activities of that month, and the object's year totals; the
// header of the totals column holds the chart's. Below it, the planned work
// of the selected object in that year.
class TEV_Harmonogram_grafik : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
public:
    enum Column { ColObject = 1, ColFirstMonth = 3, ColYear = 15, ColCount };
    static constexpr int DefaultRowHeight = 40;

    // One object of the chart.
    struct tmgrec {
        int mid = 0;
        QString maszyna; // the row's text: symbol over name
        std::array<YearGraphCounts, 12> months;
        YearGraphCounts year;
    };

    explicit TEV_Harmonogram_grafik(QWidget* parent = nullptr);
    ~TEV_Harmonogram_grafik() override;

    // Reads the objects and their planned work of year rok again and fills
    // the chart; the selected row's work is listed below.
    void getData();
    // The object of chart row `row` (1 upwards); 0 for the header and rows
    // after the last object.
    int objectOfRow(int row) const;

    int Tag = 0;
    QString ini_key;
    int rok = 0;
    QList<tmgrec> lm; // the chart's objects, row n is lm[n - 1]
    // The chart's totals: sumpm and sumpmok (open and other orders), sumfm
    // and sumfmok (open and other formal-legal activities).
    YearGraphCounts sums;
    ImageList ImageList1{QSize(14, 14)};

    std::unique_ptr<TKVX_TitleBar> title_bar;
    TRMDZ* DMS = nullptr; // the year selector, owned by Panel_rms
    Panel* Panel_titlebar;
    Panel* Panel_t2; // the year and the filters
    Panel* Panel_rms;
    TMultiFiltr* MultiFiltr1; // department
    TMultiFiltr* MultiFiltr3; // index
    TMultiFiltr* MultiFiltr4; // production line
    QCheckBox* CheckBox1;     // hide objects without planned work
    Panel* Panel_load;        // shown while loading
    StringGrid* sg1;
    Panel* Panel_har;
    std::unique_ptr<TORVOS_EVV> viewEVHAR;

protected:
    void showEvent(QShowEvent* event) override;
    // Every way of closing stores the filters and the window's place.
    void done(int r) override;

private:
    bool loadObjects();
    bool loadCounts();
    void fillGrid();
    void fitRowHeights();
    void hideRowsWithoutWork(bool hide);
    void showSelected();
    void pickFilter(TMultiFiltr* mf);
    void readFilters();
    void writeFilters() const;

    bool m_activated = false;
    bool m_loading = false;
    bool m_reloadPending = false;
};
