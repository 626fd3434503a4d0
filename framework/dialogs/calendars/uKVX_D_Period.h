#pragma once

#include "util/ColorValue.h"
#include "util/DateTimeValue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class Panel;
class QComboBox;

// The year / month / day / shift selector bar that calendar windows put into
// their tool bars. The mode says which lists the bar has:
//   0 year, month
//   1 year, month, day 1..
//   2 year, month, day "--" 1..
//   3 year, month, day 1.., shift Z1..Z3
//   4 year, month, day "--" 1.., shift "--" Z1..Z3
//   5 year only
// "--" stands for the whole month or no shift.
// After every choice the owner's onChange reads the fields.
class TRMDZ : public QObject {
    Q_OBJECT
public:
    // Builds the bar on p, which holds the lists and owns the bar.
    static TRMDZ* create(Panel* p, quint8 m, TColor bgcolor);

    // Recomputes the choice from the lists; Sender is the list that changed,
    // nullptr when none did.
    void cb_handler(QObject* Sender);
    // Refills the day list for the chosen month, keeping the day where it exists.
    void SetDayCb();

    QPointer<Panel> p_baza;
    quint8 mode = 0;
    int year = 0;
    int mc = 0;  // 1..12, 0 when none
    int day = 0; // 0 when none or the whole month
    int zr = 0;  // shift 1..3, 0 when none
    TDateTime dtStart;
    TDateTime dtStop;
    QString rangeStr;
    // The lists the mode does not use stay empty.
    QPointer<QComboBox> cbr;
    QPointer<QComboBox> cbmc;
    QPointer<QComboBox> cbd;
    QPointer<QComboBox> cbz;
    std::function<void()> onChange; // set by the owner after create
    int start_year = 0;             // the first year of the year list

private:
    explicit TRMDZ(Panel* p);
    QComboBox* addList(int& left, int width);
    bool dayListHasNone() const { return mode == 2 || mode == 4; }
};

// HTML captions of period choices, for menus and period labels.
class TDTSelectorTools {
public:
    TDTSelectorTools();

    // The period icon (date only or with time) and two blanks.
    QString sico(bool date_only) const;
    // The current year, month and day.
    QString caption_rok(bool date_only) const;
    QString caption_bmc(bool date_only) const;
    QString caption_bweek(bool date_only) const;
    // Month nr of sdt's year.
    QString caption_mc(bool date_only, quint8 nr, TDateTime sdt) const;
    // "od" startdt "do" stopdt.
    QString caption_dt(bool date_only, TDateTime startdt, TDateTime stopdt) const;
    // The next year when nr, else the last one, both from today (sdt is not read).
    QString caption_roknp(bool date_only, bool nr, TDateTime sdt) const;

    QString sind; // the indent before the bracketed value
    QString sRok; // not used
};

extern std::unique_ptr<TDTSelectorTools> DtStTool;

// Creates DtStTool once at start-up, with the dialog helper.
void CreateDtStTool();
