#pragma once

#include "CalendarSelect.h"
#include "core/uKVX_CORE.h"
#include "uORVOS_D_CAL_pp.h"

#include <QDate>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class Panel;
class QCheckBox;
class QLabel;
class QPushButton;
class TCalendarGrid;
class TMultiFiltr;
class TRMDZ;
namespace fb {
class Query;
class Transaction;
} // namespace fb

// The month calendar: every event of one month as a card in its day's
// column, with filters, a small overview of the month and the sums per kind.
// Docked as the second desktop tab.
class TORVOS_D_CAL : public QWidget, public IKVX_Form_Interface {
    Q_OBJECT
public:
    explicit TORVOS_D_CAL(QWidget* parent = nullptr);
    ~TORVOS_D_CAL() override;

    void FormBuild() override;
    // "start" opens the panel's own query; "refresh" and "time_refresh" reload.
    int FormCommand(const QString& cmd, int n1, int n2) override;
    QString FormCFG() override { return {}; }

    // Reloads the month; held off while a load runs or boxes are being set.
    void refreshall();
    void SetPlan();
    void Dzisiaj();
    // Loads the cards; a failed select keeps the cards shown before and says
    // why over the grid.
    void GetDataM();

    static constexpr int CardRows = 99;
    static constexpr int OverviewRows = 15;

    quint16 mc = 0;
    quint16 rok = 0;
    std::array<int, 32> pb_rows{}; // cards placed per day 1..31 in the current load
    Tplan_data_a tc;
    bool compute_m = false;
    bool dbgellock = false;
    TPBFiltry Filtry;
    TRMDZ* DMS = nullptr;
    // Today; tests set a fixed one.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    Panel* Panel_rms;
    TMultiFiltr* MultiFiltr1; // department
    TMultiFiltr* MultiFiltr3; // index
    TMultiFiltr* MultiFiltr4; // line
    TMultiFiltr* MultiFiltr2; // person
    QCheckBox* CheckBox2;     // kinds 0, 1, 2, 4, 5
    QCheckBox* CheckBox5;     // requests
    QCheckBox* CheckBox3;     // planned orders
    QCheckBox* CheckBox4;     // inspections
    QCheckBox* CheckBox8;     // tool inspections
    QCheckBox* CheckBox9;     // instrument calibrations
    QPushButton* XiButton1;   // setAll
    QPushButton* XiButton2;   // resAll
    QCheckBox* CheckBox1;     // only open
    QLabel* Label1;
    TCalendarGrid* sgmmini;
    QLabel* Image_suma;
    TCalendarGrid* sgm;
    QLabel* Label_error;

private:
    void build();
    QList<QCheckBox*> kindBoxes() const;
    void setAllBoxes(bool on);
    void pickDictionary(TMultiFiltr* f, int dict, int TPBFiltry::*id);
    void clearFilter(int TPBFiltry::*id);
    // Reads the rows into cards; the sums of caltool are counted on the way.
    void readCards(fb::Query& q, Tplan_data_a& cards);

    bool m_loading = false;
    std::unique_ptr<fb::Transaction> m_tr;
    std::unique_ptr<fb::Query> m_q;
};
