/*
 * Calls the dialog object with days and years on and beyond the calendar limits, 1753-01-01 to
 * 9999-12-31. The refused values run from a table: MessageRecorder catches the warning, and
 * DT_Return shows what the call left behind. The accepted edges go through real modal windows, so
 * ModalDriver gets its handler before the call, which returns once that handler has clicked OK.
 */
#include "DateTimes.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/calendars/uKVX_D_DTF.h"
#include "dialogs/calendars/uKVX_D_YEAR.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/XiButton.h"

#include <QCalendarWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// %1 takes the refused day as yyyy-MM-dd. The check at the end of the loop tells day cases from
// year cases by the leading "Data", so the two texts must keep different first words.
const QString kDayWarning = u"Data <b>%1</b> jest poza zakresem kalendarza (od 1753-01-01 do 9999-12-31)"_s;
const QString kYearWarning = u"Rok <b>%1</b> jest poza zakresem kalendarza (od 1753 do 9999)"_s;

} // namespace

// A day or a year the calendars cannot show opens no window: the user is told
// why and the call answers as if cancelled.
TEST(CalendarRange, DayOrYearOutsideTheCalendarIsRefused)
{
    TKVX_Dialog& D = *KVX->D;
    const struct {
        const char* what;
        std::function<bool()> call; // true when the call answered "cancelled"
        QString warning;
    } cases[] = {
        {"date", [&D] { return D.GetDate(u"Data"_s, at(1700, 5, 1)) == at(1700, 5, 1) && D.DT_Return.abort; },
         kDayWarning.arg(u"1700-05-01"_s)},
        {"date and time",
         [&D] {
             return D.GetDateTime(u"Data"_s, at(1752, 12, 31, 23)) == at(1752, 12, 31, 23) &&
                    D.DT_Return.abort;
         },
         kDayWarning.arg(u"1752-12-31"_s)},
        {"range start",
         [&D] { return !D.GetDateZ(u"Okres"_s, at(1600, 1, 1), at(2024, 1, 1)) && D.DT_Return.abort; },
         kDayWarning.arg(u"1600-01-01"_s)},
        {"range end",
         [&D] { return !D.GetDateTimeZ(u"Okres"_s, at(2024, 1, 1), at(10000, 1, 1)) && D.DT_Return.abort; },
         kDayWarning.arg(u"10000-01-01"_s)},
        {"week", [&D] { return D.GetWeek(at(1700, 5, 1)) == at(1700, 5, 1); },
         kDayWarning.arg(u"1700-05-01"_s)},
        {"year 0",
         [&D] {
             // Both ends must come back null although the loop filled them with 2000-01-01 and
             // 2000-01-02, so a refused year clears the old range.
             return !D.GetFromYear(0, false) && D.DT_Return.abort && D.DT_Return.startdt.isNull() &&
                    D.DT_Return.stopdt.isNull();
         },
         kYearWarning.arg(0)},
        {"year 1752", [&D] { return !D.GetFromYear(1752, true) && D.DT_Return.abort; },
         kYearWarning.arg(1752)},
        {"year 10000", [&D] { return !D.GetFromYear(10000, false) && D.DT_Return.abort; },
         kYearWarning.arg(10000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for every case with abort false: an abort found true afterwards was set by
        // this call, and the start day cannot be a leftover of the case before.
        D.DT_Return = {at(2000, 1, 1), at(2000, 1, 2), false};
        MessageRecorder messages;
        EXPECT_TRUE(c.call());
        // Stops here on a wrong count, because the next lines read shown[0].
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_EQ(messages.shown[0].second.toStdString(), c.warning.toStdString());
        if (c.warning.startsWith(u"Data"_s)) {
            EXPECT_EQ(D.DT_Return.startdt, at(2000, 1, 1)) << "the last answer stays";
        }
    }
}

// The first and the last day of the range still open their window.
TEST(CalendarRange, EdgesOfTheRangeAreShown)
{
    // Both limits are inclusive; the refused 1752-12-31 and 10000-01-01 lie one day outside them.
    for (const TDateTime edge : {at(1753, 1, 1), at(9999, 12, 31)}) {
        ModalDriver::whenModal<TKVX_D_DTF1>([edge](TKVX_D_DTF1* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->half->calendar->selectedDate(), edge.date());
            QTest::mouseClick(w->okButton, Qt::LeftButton);
        });
        EXPECT_EQ(KVX->D->GetDate(u"Data"_s, edge), edge);
        EXPECT_FALSE(KVX->D->DT_Return.abort);
    }
    for (const int year : {1753, 9999}) {
        ModalDriver::whenModal<TKVX_D_YEAR>([](TKVX_D_YEAR* w) {
            ExpectWholeTexts(*w);
            QTest::mouseClick(w->okButton, Qt::LeftButton);
        });
        EXPECT_TRUE(KVX->D->GetFromYear(year, false));
        // A chosen year is answered as a range that starts on its 1 January, for example
        // 1753-01-01.
        EXPECT_EQ(KVX->D->DT_Return.startdt.date(), QDate(year, 1, 1));
    }
}
