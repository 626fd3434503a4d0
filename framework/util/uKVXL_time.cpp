/*
 * Turns date-times, kept as a day count with a fraction, into texts, parts, differences, tests and
 * ranges, and sets the system clock. Most functions split the value into a QDate and a QTime and
 * build on small helpers; the styled texts are put together from the simpler ones, and names come
 * from the phrase table by number. Second counts go through whole milliseconds, not through the
 * raw fractions. Two weekday numberings run side by side, so a day number must come from the
 * helper that matches the function it is passed to.
 */
#include "util/uKVXL_time.h"

#include "core/uKVX_CORE.h"
#include "util/FormatSettings.h"
#include "util/uKVXL_numberformat.h"

#include <QDateTime>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

// Shared by AsStr and TTostr; ShownDateText shows the different text of UnsetDateText.
const QString kNoDate = QStringLiteral("-- -- --");
constexpr qint64 kSecsPerDay = 86400;
constexpr qint64 kMSecsPerDay = 86400000;

QString twoDigits(int n)
{
    return FormatFloat(QStringLiteral("00"), n);
}

QString fourDigits(int n)
{
    return FormatFloat(QStringLiteral("0000"), n);
}

// Milliseconds from the day count's zero, exact for days before 1899-12-30 too
// (their fraction counts forward from midnight). Plain arithmetic: a local
// QDateTime would shift by an hour across a daylight-saving change.
qint64 wholeMSecs(TDateTime t)
{
    // For -1.25 the whole part is -1 and the fraction 0.25 counts forward: -86400000 + 21600000 =
    // -64800000, which is 06:00 on 1899-12-29. Scaling -1.25 directly would land twelve hours
    // earlier.
    const double whole = std::trunc(t.days());
    const qint64 msecOfDay = std::llround(std::fabs(t.days() - whole) * TDateTime::MSecsPerDay);
    return qint64(whole) * kMSecsPerDay + msecOfDay;
}

int isoDay(TDateTime t)
{
    return t.date().dayOfWeek();
}

int sundayFirstDay(const QDate& d)
{
    // Moves ISO numbers to Sunday-first ones: Sunday 7 gives 0 + 1 = 1, Monday 1 gives 2, Saturday
    // 6 gives 7. An invalid date gives 0, for which DzienTshort returns an empty text.
    return d.isValid() ? d.dayOfWeek() % 7 + 1 : 0;
}

// A part of the state-file code, digits only.
bool readDigits(const QString& s, int& value)
{
    // toInt() alone would accept a sign, so "+5" could pass as a month. On failure value keeps
    // what it held.
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    value = s.toInt();
    return true;
}

TDateTimeRange dayRange(const QDate& first, const QDate& last, bool korekta)
{
    // Without korekta the period stops at midnight as the last day begins, so an exact comparison
    // leaves out the rest of that day; InRange compares dates and still takes it in.
    const TDateTime stop = TDateTime::fromQDate(last);
    return {TDateTime::fromQDate(first), korekta ? stop.periodEnd() : stop};
}

} // namespace

QString DateText(TDateTime t)
{
    return t.date().toString(FormatSettings.ShortDateFormat);
}

QString TimeText(TDateTime t)
{
    return t.time().toString(FormatSettings.LongTimeFormat);
}

QString DateTimeText(TDateTime t)
{
    return DateText(t) + QLatin1Char(' ') + TimeText(t);
}

QString UnsetDateText()
{
    return QStringLiteral("------");
}

QString ShownDateText(TDateTime t)
{
    return t.isNull() ? UnsetDateText() : DateText(t);
}

// Texts of a date-time.

QString Tmytime::AsStr(TDateTime vdt, quint8 Styl, bool date_only) const
{
    if (vdt.isNull()) return kNoDate;
    // The short day name comes from the phrase table and so follows the language, unlike the fixed
    // names in CzasToStr. Its closing blank stays at the end of style 1 with date_only.
    const QString shortDay = QStringLiteral("(") + DayAsShortStr(vdt) + QStringLiteral(") ");
    switch (Styl) {
    case 0:
        return date_only ? DateText(vdt) : DateText(vdt) + QStringLiteral("  ") + TimeText(vdt);
    case 1:
        return date_only ? DateText(vdt) + shortDay : DateText(vdt) + shortDay + TimeText(vdt);
    case 2:
        return date_only ? DateToDM(vdt) : DateToDM(vdt) + QStringLiteral("  ") + TimeToGM(vdt);
    case 3:
        return date_only ? DateText(vdt) : DateText(vdt) + QStringLiteral("  ") + TimeToGM(vdt);
    case 4:
        // This style shows the time whatever date_only says.
        return DateToDM(vdt) + shortDay + TimeToGM(vdt);
    default:
        return QString();
    }
}

QString Tmytime::CzasToStr(TDateTime aDT, quint8 Styl) const
{
    const QDate day = aDT.date();
    // Fixed day names keep these styles the same in every language: 2024-03-05, a Tuesday, gives
    // "(Wt)".
    auto fixedDay = [&] {
        return QStringLiteral("(") + DzienTshort(quint16(sundayFirstDay(day))) + QStringLiteral(")");
    };
    // Reads the clock on each call. SekundOdDo drops the sign, so five minutes ago and five
    // minutes ahead both show as "  [ 00:05:00 ]".
    auto elapsed = [&] {
        return QStringLiteral("  [ ") + SecTcDGM(SekundOdDo(TDateTime::now(), aDT)) + QStringLiteral(" ]");
    };
    switch (Styl) {
    case 0:
        return DateText(aDT) + QStringLiteral("  ") + TimeText(aDT);
    case 1:
        return DateToDM(aDT) + QStringLiteral("/") + TimeToGM(aDT);
    case 2:
        return DateToDM(aDT) + QStringLiteral(" ") + TimeToGM(aDT);
    case 3:
        return DateToDM(aDT) + QStringLiteral("_") + TimeToGM(aDT);
    case 4:
        return DateText(aDT) + fixedDay() + QStringLiteral(" ") + TimeText(aDT);
    case 5:
        return DateToDM(aDT) + QStringLiteral(" [") + DateToDzienT(aDT) + QStringLiteral("] ") +
               TimeToGM(aDT);
    case 6:
        return MiesiacAsString(quint8(day.month())) + QStringLiteral("  ") + QString::number(day.year());
    case 7:
        return DateText(aDT) + fixedDay();
    case 8:
        return DateToDM(aDT) + fixedDay() + QStringLiteral(" ") + TimeText(aDT);
    case 9:
        return DateToDM(aDT) + fixedDay() + QStringLiteral(" ") + TimeText(aDT) + elapsed();
    case 10:
        return DateText(aDT) + fixedDay() + QStringLiteral(" ") + TimeText(aDT) + elapsed();
    case 11:
        // Style 4 with a guard; the other styles format the null date-time like any other value.
        return aDT.isNull() ? QString() : CzasToStr(aDT, 4);
    default:
        return QString();
    }
}

QString Tmytime::TTostr(TDateTime dt) const
{
    return dt.isNull() ? kNoDate : CzasToStr(dt, 0);
}

QString Tmytime::TimeToGM(TDateTime t) const
{
    const QTime time = t.time();
    return twoDigits(time.hour()) + QStringLiteral(":") + twoDigits(time.minute());
}

QString Tmytime::DateToDM(TDateTime t) const
{
    const QDate date = t.date();
    return twoDigits(date.month()) + QStringLiteral("-") + twoDigits(date.day());
}

QString Tmytime::YMDasStr(quint16 y, quint16 m, quint16 d) const
{
    // The parts are not checked as a date: 2024, 2, 31 gives "2024-02-31".
    return QString::number(y) + QStringLiteral("-") + twoDigits(m) + QStringLiteral("-") + twoDigits(d);
}

QString Tmytime::DateFileName(TDateTime t, bool sec) const
{
    const QDate date = t.date();
    const QTime time = t.time();
    // The zero-padded parts, largest unit first, make names sort in time order as long as the
    // years have four digits.
    QString name = QString::number(date.year()) + QStringLiteral("_") + twoDigits(date.month()) +
                   QStringLiteral("_") + twoDigits(date.day()) + QStringLiteral("_") +
                   twoDigits(time.hour()) + QStringLiteral("_") + twoDigits(time.minute());
    if (sec) name += QStringLiteral("_") + twoDigits(time.second());
    return name;
}

QString Tmytime::DateFileNameShort(TDateTime t) const
{
    const QDate date = t.date();
    return QString::number(date.year()) + QStringLiteral("_") + twoDigits(date.month());
}

QString Tmytime::date_time_code(TDateTime dt) const
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    // The year is padded to four digits because decode_date_time requires 12 characters and cuts
    // them at fixed positions. 2024-03-05 14:07 gives "202403051407".
    return fourDigits(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) +
           twoDigits(time.hour()) + twoDigits(time.minute());
}

QString Tmytime::date_time_codeEx(TDateTime dt) const
{
    const QDate date = dt.date();
    // With its separators this text has 13 characters, so decode_date_time does not read it back.
    return fourDigits(date.year()) + QStringLiteral("_") + twoDigits(date.month()) + QStringLiteral("_") +
           twoDigits(date.day()) + QStringLiteral("_") + twoDigits(dt.time().hour());
}

TDateTime Tmytime::decode_date_time(const QString& sx) const
{
    if (sx.size() != 12) return TDateTime();
    int y = 0, m = 0, d = 0, h = 0, mi = 0;
    if (!readDigits(sx.mid(0, 4), y) || !readDigits(sx.mid(4, 2), m) || !readDigits(sx.mid(6, 2), d) ||
        !readDigits(sx.mid(8, 2), h) || !readDigits(sx.mid(10, 2), mi))
        return TDateTime();
    // Digits alone do not make a date: "202402301200" passes the digit test but names 30 February,
    // so it ends as the null date-time.
    const QDate date(y, m, d);
    const QTime time(h, mi);
    if (!date.isValid() || !time.isValid()) return TDateTime();
    return TDateTime::fromDateAndTime(date, time);
}

// Durations.

QString Tmytime::SecToGMS(qint64 s) const
{
    // 3661 leaves 1 hour and a rest of 61, hence "01:01:01". The cap touches the shown hours
    // alone, so the minutes and seconds beside 999 remain the real ones.
    const qint64 hours = s / 3600;
    const qint64 rest = s - hours * 3600;
    const qint64 minutes = rest / 60;
    const qint64 seconds = rest - minutes * 60;
    const double shownHours = hours > 999 ? 999 : double(hours);
    return FormatFloat(QStringLiteral("00"), shownHours) + QStringLiteral(":") + twoDigits(int(minutes)) +
           QStringLiteral(":") + twoDigits(int(seconds));
}

QString Tmytime::SecTcDGM(qint64 s) const
{
    if (s <= 0) return QStringLiteral("00:00:00");
    // Exactly 86400 seconds is not above a day and shows as "24:00:00"; 90061 gives "1D 01:01:01".
    // With the days taken off, the hours stay below 24 and never meet the cap in SecToGMS.
    if (s > kSecsPerDay) {
        const qint64 days = s / kSecsPerDay;
        return QString::number(days) + QStringLiteral("D ") + SecToGMS(s - days * kSecsPerDay);
    }
    return SecToGMS(s);
}

QString Tmytime::SecTcDGM2(qint64 s) const
{
    return s <= 0 ? QStringLiteral("0") : SecTcDGM(s);
}

QString Tmytime::SecToMS(qint64 s) const
{
    // 3599 still gives "59:59"; from 3600 on this fixed text, with its leading blank, stands for
    // any length.
    if (s >= 3600) return QStringLiteral(" > 60:00");
    const qint64 minutes = s / 60;
    return twoDigits(int(minutes)) + QStringLiteral(":") + twoDigits(int(s - minutes * 60));
}

QString Tmytime::SecToMS2(qint64 s) const
{
    // From an hour up the form changes to that of SecTcDGM: 45 gives "45s", 61 gives "1m 1s" and
    // 3600 gives "01:00:00".
    if (s >= 3600) return SecTcDGM(s);
    const qint64 minutes = s / 60;
    if (minutes == 0) return QString::number(s) + QStringLiteral("s");
    return QString::number(minutes) + QStringLiteral("m ") + QString::number(s - minutes * 60) +
           QStringLiteral("s");
}

QString Tmytime::SecToH(qint64 s) const
{
    // The floating divisor keeps the part hours: 5400 seconds are 1.5 hours.
    return FormatFloat(QStringLiteral("# ##0.00h"), s / 3600.0);
}

double Tmytime::LhToLh(qint64 sec) const
{
    return sec / 3600.0;
}

QString Tmytime::LhToLhStr(qint64 sec) const
{
    return FormatFloat(QStringLiteral("#,##0.00"), sec / 3600.0);
}

// Differences.

qint32 Tmytime::SekundOdDo(TDateTime t1, TDateTime t2) const
{
    // Both ends are rounded to milliseconds before subtracting. A difference of the raw fractions
    // could fall just below a whole second and lose it in the division, which cuts 1999 ms to 1.
    const qint64 msecs = wholeMSecs(t2) - wholeMSecs(t1);
    const qint64 seconds = (msecs < 0 ? -msecs : msecs) / 1000;
    // a wrapped count would read as a short or negative duration
    return qint32(std::min<qint64>(seconds, std::numeric_limits<qint32>::max()));
}

int Tmytime::DniOdDo(TDateTime D1, TDateTime d2) const
{
    // Counts full 24-hour spans, not calendar days: from 18:00 to 06:00 the next morning is 0.
    // Cutting toward zero makes -1.5 days -1.
    return int(std::trunc(d2.days() - D1.days()));
}

int Tmytime::DniOdDoTeraz(TDateTime D) const
{
    return DniOdDo(D, TDateTime::today());
}

int Tmytime::DniOdTerazDo(TDateTime D) const
{
    return DniOdDo(TDateTime::today(), D);
}

// Parts, names and building dates.

int Tmytime::Rok(TDateTime t) const
{
    return t.date().year();
}

int Tmytime::Mies(TDateTime t) const
{
    return t.date().month();
}

int Tmytime::Dzien(TDateTime t) const
{
    return t.date().day();
}

int Tmytime::Godzina(TDateTime t) const
{
    return t.time().hour();
}

int Tmytime::Minuta(TDateTime t) const
{
    return t.time().minute();
}

int Tmytime::Dni_w_miesiacu(quint16 mc, quint16 rok) const
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mc < 1 || mc > 12) return 0;
    // Century years are leap years only when 400 divides them: 2000 has 29 days in February, 1900
    // has 28.
    const bool leap = (rok % 4 == 0 && rok % 100 != 0) || rok % 400 == 0;
    return mc == 2 && leap ? 29 : kDays[mc - 1];
}

TDateTime Tmytime::EncodeDateEnd(quint16 rok, quint16 mc) const
{
    // For a month outside 1..12 the day count is 0, which makes the QDate invalid. 2024 and 2 give
    // 29 February.
    return TDateTime::fromQDate(QDate(rok, mc, Dni_w_miesiacu(mc, rok)));
}

TDateTime Tmytime::RokMcToDate(quint16 rok, quint16 mc) const
{
    if (rok == 0 || mc < 1 || mc > 12) return TDateTime();
    return TDateTime::fromQDate(QDate(rok, mc, 1));
}

TDateTime Tmytime::ChangeSeconds(TDateTime dt, quint16 sec) const
{
    if (sec > 59) return TDateTime();
    const QTime time = dt.time();
    // The milliseconds are kept; only the seconds change.
    return TDateTime::fromDateAndTime(dt.date(), QTime(time.hour(), time.minute(), sec, time.msec()));
}

int Tmytime::DayOfWeekYMD(int y, int m, int d) const
{
    return sundayFirstDay(QDate(y, m, d));
}

QString Tmytime::MiesiacAsString(quint8 nr) const
{
    // Months 1..12 take phrases 30..41.
    return slang(29 + nr);
}

QString Tmytime::MonthAsStr(quint8 nr) const
{
    return slang(29 + nr);
}

QString Tmytime::DzienT(quint16 d) const
{
    // Monday 2 to Saturday 7 take phrases 50..55. Sunday is 1 here but stands last in the table,
    // at 56, so it needs its own case. DayAsStr reaches the same seven phrases from ISO numbers.
    return slang(d == 1 ? 56 : 48 + d);
}

QString Tmytime::DateToDzienT(TDateTime d) const
{
    return DzienT(quint16(sundayFirstDay(d.date())));
}

QString Tmytime::DzienTshort(quint16 d) const
{
    static const QString kNames[7] = {QStringLiteral("Nd"), QStringLiteral("Pn"), QStringLiteral("Wt"),
                                      QStringLiteral("Śr"), QStringLiteral("Cz"), QStringLiteral("Pt"),
                                      QStringLiteral("So")};
    return d >= 1 && d <= 7 ? kNames[d - 1] : QString();
}

QString Tmytime::DayAsStr(quint8 nr) const
{
    return slang(49 + nr);
}

QString Tmytime::DayAsStr(TDateTime dt) const
{
    return DayAsStr(quint8(isoDay(dt)));
}

QString Tmytime::DayAsShortStr(quint8 nr) const
{
    // The short names follow the long ones, ISO 1..7 taking phrases 57..63.
    return slang(56 + nr);
}

QString Tmytime::DayAsShortStr(TDateTime dt) const
{
    return DayAsShortStr(quint8(isoDay(dt)));
}

int Tmytime::MonthCount(int year) const
{
    const QDate today = QDate::currentDate();
    return year == today.year() ? today.month() : 12;
}

// Tests.

bool Tmytime::FreeDay(TDateTime dt) const
{
    // Works on the ISO number, where 6 and 7 are the weekend; an invalid date has day 0 and is not
    // free.
    return isoDay(dt) >= 6;
}

bool Tmytime::FreeDayYMD(int y, int m, int d) const
{
    return QDate(y, m, d).dayOfWeek() >= 6;
}

bool Tmytime::GMwZakresie(quint16 G, quint16 M, quint16 OdG, quint16 OdM, quint16 DoG, quint16 DoM) const
{
    // 08:30 becomes minute 510. A range of 22:00 to 06:00 asks for at least 1320 and at most 360,
    // which no minute meets.
    const int minute = G * 60 + M;
    return OdG * 60 + OdM <= minute && minute <= DoG * 60 + DoM;
}

bool Tmytime::CzasWZakresie(TDateTime t, quint16 OdG, quint16 OdM, quint16 DoG, quint16 DoM) const
{
    const QTime time = t.time();
    // Seconds are dropped, so with an end of 14:00 the time 14:00:59 is still inside.
    return GMwZakresie(quint16(time.hour()), quint16(time.minute()), OdG, OdM, DoG, DoM);
}

bool Tmytime::InRange(TDateTime dt, TDateTime start, TDateTime stop) const
{
    const QDate day = dt.date();
    return start.date() <= day && day <= stop.date();
}

bool Tmytime::IsToday(TDateTime dt) const
{
    return dt.date() == QDate::currentDate();
}

bool Tmytime::IsTomorrow(TDateTime dt) const
{
    return dt.date() == QDate::currentDate().addDays(1);
}

bool Tmytime::IsYesterday(TDateTime dt) const
{
    return dt.date() == QDate::currentDate().addDays(-1);
}

bool Tmytime::IsValidYMD(quint16 y, quint16 mc, quint16 d) const
{
    return QDate::isValid(y, mc, d);
}

bool Tmytime::IsAfterToday(TDateTime dt) const
{
    // The bound lies one millisecond short of a full day after TDateTime::today() and is itself
    // included. The overload below compares calendar dates instead and begins with tomorrow.
    return wholeMSecs(dt) >= wholeMSecs(TDateTime::today()) + kMSecsPerDay - 1;
}

bool Tmytime::IsAfterToday(quint16 y, quint16 mc, quint16 d) const
{
    const QDate date(y, mc, d);
    return date.isValid() && date > QDate::currentDate();
}

bool Tmytime::IsCurrMounth(quint16 y, quint16 mc) const
{
    const QDate today = QDate::currentDate();
    return y == today.year() && mc == today.month();
}

bool Tmytime::IsMouthAfter(quint16 y, quint16 m) const
{
    const QDate today = QDate::currentDate();
    // Months are compared only within the same year; otherwise January 2025 would not count as
    // after December 2024.
    return y > today.year() || (y == today.year() && m > today.month());
}

// Ranges.

TDateTimeRange Tmytime::RangeBD(bool korekta) const
{
    const QDate today = QDate::currentDate();
    return dayRange(today, today, korekta);
}

TDateTimeRange Tmytime::RangeBM(bool korekta) const
{
    // The date is read once, so year and month belong together even when the call falls on
    // midnight at a month's end.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    return dayRange(first, first.addDays(first.daysInMonth() - 1), korekta);
}

TDateTimeRange Tmytime::RangeBR(bool korekta) const
{
    const int year = QDate::currentDate().year();
    return dayRange(QDate(year, 1, 1), QDate(year, 12, 31), korekta);
}

// The clock.

bool Tmytime::SetSystemTime(quint16 Y, quint16 M, quint16 D, quint16 G, quint16 Mi) const
{
    timespec current{};
    // The clock is read before anything is set, because the seconds and nanoseconds of the new
    // time come from this reading: 14:07 set at 09:30:42 becomes 14:07:42.
    if (clock_gettime(CLOCK_REALTIME, &current) != 0) return false;
    const QDateTime nowLocal = QDateTime::fromSecsSinceEpoch(current.tv_sec);
    const QDate date(Y, M, D);
    const QTime time(G, Mi, nowLocal.time().second());
    if (!date.isValid() || !time.isValid()) return false;
    const QDateTime target(date, time);
    if (!target.isValid()) // a local time skipped by a daylight-saving change
        return false;
    timespec wanted{};
    // The date and time given are local, while the system clock counts seconds since the epoch;
    // toSecsSinceEpoch() makes that conversion.
    wanted.tv_sec = time_t(target.toSecsSinceEpoch());
    wanted.tv_nsec = current.tv_nsec;
    return clock_settime(CLOCK_REALTIME, &wanted) == 0;
}
