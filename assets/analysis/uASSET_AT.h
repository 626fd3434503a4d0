#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <array>
#include <memory>

class HtmlLabel;
class QLabel;
class TXiButton;
namespace fb {
class DataSet;
class Transaction;
} // namespace fb

// One month of one year: failures and defects, each also by weight 0 to 3,
// and the planned orders done.
struct Tm_data {
    int cawarii = 0;
    int custerek = 0;
    std::array<int, 4> wa{};
    std::array<int, 4> wu{};
    int pm = 0;
};

// One year: the month counts summed, the wait, work and down hours of the
// failures and of the defects, and the hours per event.
struct Tr_data {
    int cawarii = 0;
    int custerek = 0;
    std::array<int, 4> wa{};
    std::array<int, 4> wu{};
    double a_hwait = 0;
    double a_hwork = 0;
    double a_hdown = 0;
    double a_mttr1 = 0; // work hours per failure
    double a_mttr2 = 0; // down hours per failure
    double u_hwait = 0;
    double u_hwork = 0;
    double u_hdown = 0;
    double u_mttr1 = 0;
    double u_mttr2 = 0;
    int pm = 0;
};

// The failure and defect history of one object over the current year and
// the four before it: monthly bars, year totals by weight, hours and hours
// per event, and the planned orders done. The launcher sets id_m.
class TASSET_AT : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int id_m MEMBER id_m)
public:
    static constexpr int Years = 6;   // slot n (1..5) is year aRok - 5 + n; slot 0 stays empty
    static constexpr int Months = 13; // slot 0 takes the rows without a month
    static constexpr QSize CanvasSize{1129, 504};
    static constexpr int FirstColumnX = 80;
    static constexpr int ColumnStep = 210;
    static constexpr int ColumnY = 10;

    explicit TASSET_AT(QWidget* parent = nullptr);
    ~TASSET_AT() override;

    // The charts and texts of the tables as they stand.
    QImage Draw() const;

    int Tag = 0;
    int id_m = 0;
    int mid = 0;
    QString mname; // name [symbol]
    int aRok = 0;
    bool first = true;
    std::array<std::array<Tm_data, Months>, Years> AT{};
    std::array<Tr_data, Years> SR{};
    int aw_max = 0;
    int u_max = 0;

    HtmlLabel* HTMLabel1; // symbol, name and description
    HtmlLabel* HTMLabel2; // year of production and condition
    QLabel* Image1;
    TXiButton* XiButton_pdm;
    TXiButton* XiButton_ok;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    bool GetDataM();
    bool GetData(int n);
    void countRow(int n);
    void Totals();

    std::unique_ptr<fb::Transaction> TfDS;
    std::unique_ptr<fb::DataSet> fDS;
};
