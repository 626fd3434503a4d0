#pragma once

#include "util/DateTimeValue.h"

#include <QString>
#include <QtGlobal>

// A period of two date-times, both ends included.
struct TDateTimeRange {
    TDateTime tStart;
    TDateTime tStop;
};

// The date text (short date format), the time text (long time format) and
// both with one blank between, as every field shows them.
QString DateText(TDateTime t);
QString TimeText(TDateTime t);
QString DateTimeText(TDateTime t);
// What every list, window and printout shows for a date nobody set (the
// null date-time, stored as the day count's zero).
QString UnsetDateText();
// DateText, or UnsetDateText for the null date-time.
QString ShownDateText(TDateTime t);

// Date and time operations of the utility library: texts of date-times and
// durations, day and month names of the active language, tests against today
// and the 12-digit date-time code of state files. Keeps no state.
//
// Day numbers: "Sunday-first" is 1 = Sunday .. 7 = Saturday, "ISO" is
// 1 = Monday .. 7 = Sunday. Date text and time text are the process-wide short
// date and long time formats. Functions reading "today" or "now" use the clock.
class Tmytime {
public:
    // Texts of a date-time. AsStr gives "-- -- --" for the null date-time; an
    // unknown style gives an empty text.
    QString AsStr(TDateTime vdt, quint8 Styl, bool date_only) const;
    QString CzasToStr(TDateTime aDT, quint8 Styl) const;
    QString TTostr(TDateTime dt) const;
    QString TimeToGM(TDateTime t) const; // "HH:mm"
    QString DateToDM(TDateTime t) const; // "MM-dd"
    QString YMDasStr(quint16 y, quint16 m, quint16 d) const;
    QString DateFileName(TDateTime t, bool sec) const; // "2024_03_05_14_07[_09]"
    QString DateFileNameShort(TDateTime t) const;      // "2024_03"

    // The 12-digit state-file code "yyyyMMddHHmm" and its reading; seconds are
    // dropped. decode_date_time gives 0 for anything that is not such a code of
    // a valid date and time.
    QString date_time_code(TDateTime dt) const;
    QString date_time_codeEx(TDateTime dt) const; // "yyyy_MM_dd_HH"
    TDateTime decode_date_time(const QString& sx) const;

    // Durations in whole seconds.
    QString SecToGMS(qint64 s) const;  // "HH:mm:ss", hours capped at 999 for display
    QString SecTcDGM(qint64 s) const;  // "1D 01:01:01" above a day, "00:00:00" for none
    QString SecTcDGM2(qint64 s) const; // as SecTcDGM, "0" for none
    QString SecToMS(qint64 s) const;   // "mm:ss" below an hour
    QString SecToMS2(qint64 s) const;  // "1m 1s" below an hour
    QString SecToH(qint64 s) const;
    double LhToLh(qint64 sec) const;
    QString LhToLhStr(qint64 sec) const;

    // Whole seconds between two date-times, never negative; a gap beyond the
    // 32-bit range gives the largest 32-bit value.
    qint32 SekundOdDo(TDateTime t1, TDateTime t2) const;
    int DniOdDo(TDateTime D1, TDateTime d2) const; // negative when d2 is earlier
    int DniOdDoTeraz(TDateTime D) const;
    int DniOdTerazDo(TDateTime D) const;

    int Rok(TDateTime t) const;
    int Mies(TDateTime t) const;
    int Dzien(TDateTime t) const;
    int Godzina(TDateTime t) const;
    int Minuta(TDateTime t) const;

    int Dni_w_miesiacu(quint16 mc, quint16 rok) const; // 0 for a month outside 1..12
    // Invalid arguments (a month outside 1..12, seconds above 59) give the null
    // date-time rather than an error.
    TDateTime EncodeDateEnd(quint16 rok, quint16 mc) const;
    TDateTime RokMcToDate(quint16 rok, quint16 mc) const;
    TDateTime ChangeSeconds(TDateTime dt, quint16 sec) const;
    int DayOfWeekYMD(int y, int m, int d) const; // Sunday-first; 0 for an invalid date

    // Names from the phrase table; the numbers are not checked.
    QString MiesiacAsString(quint8 nr) const;
    QString MonthAsStr(quint8 nr) const;
    QString DzienT(quint16 d) const; // Sunday-first d
    QString DateToDzienT(TDateTime d) const;
    QString DzienTshort(quint16 d) const; // fixed, untranslated; empty outside 1..7
    QString DayAsStr(quint8 nr) const;    // ISO nr
    QString DayAsStr(TDateTime dt) const;
    QString DayAsShortStr(quint8 nr) const; // ISO nr
    QString DayAsShortStr(TDateTime dt) const;
    int MonthCount(int year) const; // months of the year so far: 12 except this year

    bool FreeDay(TDateTime dt) const; // Saturday or Sunday; no holidays known
    bool FreeDayYMD(int y, int m, int d) const;
    // Minutes of the day, both ends included; a range over midnight matches nothing.
    bool GMwZakresie(quint16 G, quint16 M, quint16 OdG, quint16 OdM, quint16 DoG, quint16 DoM) const;
    bool CzasWZakresie(TDateTime t, quint16 OdG, quint16 OdM, quint16 DoG, quint16 DoM) const;
    bool InRange(TDateTime dt, TDateTime start, TDateTime stop) const; // by days
    bool IsToday(TDateTime dt) const;
    bool IsTomorrow(TDateTime dt) const;
    bool IsYesterday(TDateTime dt) const;
    bool IsValidYMD(quint16 y, quint16 mc, quint16 d) const;
    bool IsAfterToday(TDateTime dt) const;
    bool IsAfterToday(quint16 y, quint16 mc, quint16 d) const;
    bool IsCurrMounth(quint16 y, quint16 mc) const;
    bool IsMouthAfter(quint16 y, quint16 m) const;

    // Today, this month, this year: from midnight of the first day to midnight
    // of the last, or to its end (plus 0.99999 of a day) with korekta.
    TDateTimeRange RangeBD(bool korekta) const;
    TDateTimeRange RangeBM(bool korekta) const;
    TDateTimeRange RangeBR(bool korekta) const;

    // Sets the local clock, keeping the current seconds; false when the date or
    // time is invalid or the process may not set the clock.
    bool SetSystemTime(quint16 Y, quint16 M, quint16 D, quint16 G, quint16 Mi) const;
};
