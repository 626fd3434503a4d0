#pragma once

#include "util/DateTimeValue.h"

#include <QDialog>
#include <optional>
#include <utility>

class QLabel;
class TXiButton;
class YearPlanner;

// A day, or with asRange a range of days, chosen on a whole year.
class TKVX_D_YEAR : public QDialog {
    Q_OBJECT
public:
    TKVX_D_YEAR(const QString& aCaption, int aYear, bool aRange, QWidget* parent = nullptr);

    bool asRange;
    TDateTime dtStart;    // the first marked day once confirmed
    TDateTime dtStop;     // the last one, with ranges only
    bool d_abort = false; // "Anuluj"

    YearPlanner* planner;
    QLabel* yearLabel; // the shown year
    QLabel* rangeHint; // "Zaznacz zakres czasu", with ranges only
    TXiButton* okButton;
    TXiButton* cancelButton;

private:
    void confirm();
};

namespace kvx_windows {

// The marked first and last day (the last 0 without ranges), nothing when cancelled.
std::optional<std::pair<TDateTime, TDateTime>> GetFromYear(const QString& aCaption, int aYear, bool aSelect);

} // namespace kvx_windows
