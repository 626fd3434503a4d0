#pragma once

#include "uKVXC_DSA.h"
#include "util/DateTimeValue.h"

#include <QObject>
#include <QString>
#include <functional>

class Panel;
class QComboBox;
class QDate;
class QLabel;
class TXiButton;

// The period selector of filter panels: a year, a month of it or a day of that
// month in three lists, or through the menu button today, yesterday, this month,
// this year, a free range or no time limit. The result is a closed interval
// (dtStart <= column <= dtStop) and two texts for report headers; every change
// is reported through onChange.
//
// Modes: 0 dates only, 1 dates and times, 2 dates only with "range off",
// 3 dates and times with "range off". Start states: 0 the current month as the
// lists are built, 1 the current month, 2 the current year, 5 no time limit.
class TKFRMD : public QObject {
    Q_OBJECT
public:
    // Builds the controls on p with their left edge at l and top at t; p owns
    // the selector.
    TKFRMD(Panel* p, int m, int l, int t, int start_mode);

    // 1 the current month, 2 the current year (both raise onChange), 5 no time
    // limit (raises nothing); other values change nothing.
    void SetState(quint8 nr);
    // The day list for the month and year chosen, keeping the chosen day where
    // the month has it.
    void SetDayCb();

    Panel* p_baza;
    quint8 mode;
    int year = 0;
    int mc = 0;  // 1..12; 0 the whole year
    int day = 0; // 0 the whole month
    TDateTime dtStart;
    TDateTime dtStop;           // inclusive
    bool range_disable = false; // no time limit: dtStart and dtStop are not to be used
    QString rangeStr;           // the list choice, for report headers
    QString rangeStrR;          // the interval as shown under the lists
    QComboBox* cbr;
    QComboBox* cbmc; // "--" and the twelve months
    QComboBox* cbd;  // "--" and the days of the month
    QLabel* lrange;
    quint16 year_base; // the first year of the year list
    TXiButton* fbutton;
    TNotifyEvent onChange; // set by the owner after creation; Sender is nullptr
    bool useRange = false; // a free range from the range window is in force
    bool onlyDate = false;
    bool useAll = false; // the menu offers "range off"

private:
    // Reads the lists into the period (unless a free range is in force),
    // rebuilds the texts and raises onChange. Sender is the list that changed.
    void comboChange(QObject* Sender);
    void menuClick();
    void chooseDay(const QDate& d, bool wholeMonth);
    void switchOff();
    void setButtonAsBar(bool bar);
    void hideLists();
    void raiseChange();

    int m_top;
};

// A list in the framework's combo style, 20 high, in font size 10.
QComboBox* FilterComboBox(Panel* p, int left, int top, int width);
