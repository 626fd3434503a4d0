#pragma once

#include "core/uKVX_CORE.h"
#include "uORVOS_D_CAL_pp.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class TCalendarGrid;
class TCalendarSelect;
class TMultiFiltr;
class TYearDayPlanner;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The year calendar: a planner of the whole year whose days with events are
// coloured (past or coming), and a strip of the cards of the chosen day.
// Docked as the third desktop tab.
class TORVOS_D_CALYEAR : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    explicit TORVOS_D_CALYEAR(QWidget* parent = nullptr);
    ~TORVOS_D_CALYEAR() override;

    void FormBuild() override;
    // "start" opens the query and colours the year; "refresh" and
    // "time_refresh" colour it again and list the chosen day.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    // Colours the planner's year; nothing before "start".
    void GetDataY();
    // Lists the cards of day dt in the strip.
    void KartyYear(const QDate& dt);
    void refreshall();

    static constexpr int StripColumns = 30;
    static constexpr int StripRows = 2;

    Tplan_data_a tc;
    int pb2_cols = 0;
    int pb2_row = 0;
    bool compute_y = false;
    bool dblock = true;
    // Now, for the colours of past and coming days; tests set a fixed one.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    TMultiFiltr* MultiFiltr1; // department
    TMultiFiltr* MultiFiltr3; // index
    TMultiFiltr* MultiFiltr4; // line
    QCheckBox* CheckBox2;     // kinds 0, 1, 2, 4, 5
    QCheckBox* CheckBox5;     // planned orders
    QCheckBox* CheckBox3;     // inspections
    QCheckBox* CheckBox8;     // tool inspections
    QCheckBox* CheckBox9;     // instrument calibrations
    QCheckBox* CheckBox1;     // only open
    QPushButton* XiButton2;   // the yearly PM chart
    QLabel* Image_suma;
    QScrollArea* ScrollPlanner;
    TYearDayPlanner* yp1;
    TCalendarGrid* sgy;
    QLabel* Label_error;

private:
    void build();
    // The filter, only-open and kind lines both selects share.
    void addConditions(TCalendarSelect& s) const;
    // Runs a read on the panel's query; the error line tells a failure.
    bool read(const TCalendarSelect& s, const std::function<void(fb::Query&)>& take);

    bool m_loading = false;
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
};
