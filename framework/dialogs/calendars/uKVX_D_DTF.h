#pragma once

#include "util/DateTimeValue.h"

#include <QDialog>
#include <optional>
#include <utility>

class HtmlLabel;
class QCalendarWidget;
class QComboBox;
class QListWidget;
class QSpinBox;
class QToolButton;
class TXiButton;

// One date with its time: a month calendar, the month list, the year field
// with its list of ten years, "dzisiaj" and the time panel. The single date
// window shows one, the range window two side by side.
class DateHalf : public QWidget {
    Q_OBJECT
public:
    explicit DateHalf(QWidget* parent = nullptr);

    // The calendar, the year field, the month list and the time fields
    // (hh:mm:ss) take the value.
    void showValue(TDateTime value);
    // The calendar's day, plus the time of the three fields unless onlyDate.
    TDateTime value(bool onlyDate) const;
    // A double-click on a month goes to its last day at 23:59:59 instead of
    // its first day at 00:00:00 (the end of a range).
    void setMonthEnd(bool on) { m_monthEnd = on; }

    QCalendarWidget* calendar;
    QListWidget* months;
    QSpinBox* yearField;
    QListWidget* years; // the current year - 7 .. + 2
    TXiButton* todayButton;
    QWidget* timePanel;
    QSpinBox* hour;
    QSpinBox* minute;
    QSpinBox* second;
    // Quick lists beside the fields, shown as their arrows alone.
    QComboBox* hourList;   // "00".."23"
    QComboBox* minuteList; // "00".."55" in steps of 5
    QComboBox* secondList;
    QToolButton* clearTime; // "x": 00:00:00

signals:
    // "dzisiaj": the window decides which time goes with today.
    void todayClicked();

private:
    void showDate(const QDate& day);
    void setTime(int h, int m, int s);
    void chooseMonth(int month);
    void pickWholeMonth(int month);
    void yearTyped(int year);
    void yearEditFinished();
    void calendarMoved();

    bool m_monthEnd = false;
};

// What the two date windows share: the caption label over the halves, the
// "Rok" button and "OK" / "Anuluj". The windows open at the mouse cursor.
class DateWindow : public QDialog {
    Q_OBJECT
public:
    HtmlLabel* captionLabel;
    TXiButton* yearButton; // "Rok"
    TXiButton* okButton;
    TXiButton* cancelButton;
    bool only_date; // no time panels: the answers are whole days

protected:
    DateWindow(const QString& wn, bool onlyDate, QWidget* parent);
    // A half beside the ones already there.
    DateHalf* addHalf();
    // Sizes the window (shorter without the time panels) and places it.
    void finish(int width);

    virtual void confirm() = 0;
    virtual void chooseFromYear() = 0;

private:
    QWidget* m_halves;
};

// A date, or a date with its time.
class TKVX_D_DTF1 : public DateWindow {
    Q_OBJECT
public:
    TKVX_D_DTF1(const QString& wn, TDateTime start, bool onlyDate, QWidget* parent = nullptr);

    TDateTime start_DateTime;
    TDateTime ret_dateTime; // the answer once confirmed
    DateHalf* half;

protected:
    void confirm() override;
    void chooseFromYear() override;
};

// A range of dates or of dates with times; a reversed range is refused.
class TKVX_D_DTF2 : public DateWindow {
    Q_OBJECT
public:
    TKVX_D_DTF2(const QString& wn, TDateTime start, TDateTime stop, bool onlyDate, QWidget* parent = nullptr);

    TDateTime start_DateTime;
    TDateTime stop_DateTime;
    TDateTime ret_start_dateTime; // the answer once confirmed
    TDateTime ret_stop_dateTime;
    DateHalf* startHalf;
    DateHalf* stopHalf;

protected:
    void confirm() override;
    // A marked range of the year is taken whole: its first day's start to its last day's end.
    void chooseFromYear() override;
};

namespace kvx_windows {

// The chosen date (at midnight when onlyDate), nothing when cancelled.
std::optional<TDateTime> GetDate(const QString& wn, TDateTime start, bool onlyDate);
// The chosen start and end, nothing when cancelled.
std::optional<std::pair<TDateTime, TDateTime>> GetDateRange(const QString& wn, TDateTime start,
                                                            TDateTime stop, bool onlyDate);

} // namespace kvx_windows
