/*
 * Opens the days, hours and minutes window through KVX->D->DGMToSec, works it as a user would and
 * checks the seconds it answers. A test first hands ModalDriver a function for the window and then
 * makes the call, because that function has to close the window before the answer can come back.
 * Small helpers read the three fields as one value and type into them.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/calendars/uKVX_D_TimeSec.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QCursor>
#include <QLabel>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <climits>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Fields {
    int days, hours, minutes;
    bool operator==(const Fields&) const = default;
};

Fields shown(TKVX_D_TimeSec* w)
{
    return {w->days()->value(), w->hours()->value(), w->minutes()->value()};
}

// Types a number over a field's value, as a user does after selecting it.
void type(QSpinBox* box, const QString& number)
{
    box->setFocus();
    // The first key replaces the selected text. Without the selection the digits would join the
    // old value, so a 2 typed at a 1 could give 12 or 21.
    box->selectAll();
    QTest::keyClicks(box, number);
}

} // namespace

// 90061 is 86400 + 3600 + 60 + 1, so the fields show 1, 1, 1 and OK loses the lone second. INT_MAX
// is 24855 days, 3 hours, 14 minutes and 7 seconds, and comes back 7 smaller. A negative start
// shows and answers zero.
TEST(SpanWindow, StartValueIsSplitIntoWholeDaysHoursAndMinutes)
{
    const struct {
        int start;
        Fields fields;
        int confirmed;
    } cases[] = {
        {90061, {1, 1, 1}, 90060}, // the second is dropped
        {86399, {0, 23, 59}, 86340}, {0, {0, 0, 0}, 0},
        {-3600, {0, 0, 0}, 0},       {INT_MAX, {24855, 3, 14}, 2147483640},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_TimeSec>([&c](TKVX_D_TimeSec* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(shown(w), c.fields) << c.start;
            QTest::mouseClick(w->firstButton(), Qt::LeftButton);
        });
        EXPECT_EQ(KVX->D->DGMToSec(u"Czas"_s, c.start), c.confirmed) << c.start;
    }
}

// The confirmed sum is 172800 + 108000 + 2700 = 283500. Cancelling gives back 90061 itself, with
// the odd second that OK would drop.
TEST(SpanWindow, TypedFieldsAreSummedWhenConfirmedCancelKeepsTheStartValue)
{
    const struct {
        const char* how;
        std::function<void(TKVX_D_TimeSec*)> close;
        int expected;
    } cases[] = {
        {"OK", [](TKVX_D_TimeSec* w) { QTest::mouseClick(w->firstButton(), Qt::LeftButton); },
         2 * 86400 + 30 * 3600 + 45 * 60},
        {"Enter", [](TKVX_D_TimeSec* w) { QTest::keyClick(w->minutes(), Qt::Key_Return); },
         2 * 86400 + 30 * 3600 + 45 * 60},
        {"Anuluj", [](TKVX_D_TimeSec* w) { QTest::mouseClick(w->secondButton(), Qt::LeftButton); }, 90061},
        {"X", [](TKVX_D_TimeSec* w) { QTest::mouseClick(w->closeButton(), Qt::LeftButton); }, 90061},
        {"Esc", [](TKVX_D_TimeSec* w) { QTest::keyClick(w->minutes(), Qt::Key_Escape); }, 90061},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_TimeSec>([&c](TKVX_D_TimeSec* w) {
            type(w->days(), u"2"_s);
            type(w->hours(), u"30"_s); // hours beyond a day are kept as typed
            type(w->minutes(), u"45"_s);
            c.close(w);
        });
        EXPECT_EQ(KVX->D->DGMToSec(u"Czas"_s, 90061), c.expected) << c.how;
    }
}

// The start value fills the fields with 1, 1, 1, so the zeros come from the button. The reset
// leaves the window open, and OK then answers 0 instead of the start value.
TEST(SpanWindow, ResetEmptiesTheFields)
{
    ModalDriver::whenModal<TKVX_D_TimeSec>([](TKVX_D_TimeSec* w) {
        EXPECT_EQ(w->resetButton()->text(), u"reset"_s);
        QTest::mouseClick(w->resetButton(), Qt::LeftButton);
        EXPECT_EQ(shown(w), (Fields{0, 0, 0}));
        EXPECT_TRUE(w->isVisible());
        QTest::mouseClick(w->firstButton(), Qt::LeftButton);
    });
    EXPECT_EQ(KVX->D->DGMToSec(u"Czas"_s, 90061), 0);
}

TEST(SpanWindow, FieldsKeepToTheirRangesAndTheLargestSpanFitsTheAnswer)
{
    ModalDriver::whenModal<TKVX_D_TimeSec>([](TKVX_D_TimeSec* w) {
        // Days take five digits, hours and minutes four; the digit typed beyond that is ignored,
        // so 123456 stays 12345.
        type(w->days(), u"123456"_s);
        type(w->hours(), u"12345"_s);
        type(w->minutes(), u"12345"_s);
        EXPECT_EQ(shown(w), (Fields{12345, 1234, 1234}));
        type(w->days(), u"99999"_s);
        QTest::mouseClick(w->firstButton(), Qt::LeftButton);
    });
    // 99999 days do not fit the seconds of an Integer: the answer is its largest value.
    EXPECT_EQ(KVX->D->DGMToSec(u"Czas"_s, 0), INT_MAX);
}

TEST(SpanWindow, OpensAtTheCursorWhichMovesIntoItOnActivation)
{
    const QPoint cursor(100, 120);
    // The cursor has to be in place before the call, since the window takes its top left corner
    // from it.
    QCursor::setPos(cursor);
    ModalDriver::whenModal<TKVX_D_TimeSec>([cursor](TKVX_D_TimeSec* w) {
        EXPECT_EQ(w->size(), QSize(281, 163));
        EXPECT_EQ(w->frameGeometry().topLeft(), cursor);
        EXPECT_EQ(QCursor::pos(), w->frameGeometry().topLeft() + QPoint(10, 10));
        EXPECT_EQ(w->findChild<HtmlLabel*>()->miniHtml(), u"Czas <b>postoju</b>"_s);
        QStringList labels;
        // Comparing the whole list checks the order of the labels as well as their texts.
        for (auto* label : w->findChildren<QLabel*>())
            if (!label->text().isEmpty()) labels << label->text();
        EXPECT_EQ(labels, (QStringList{slang(65), slang(66), slang(67)}));
        QTest::mouseClick(w->secondButton(), Qt::LeftButton);
    });
    KVX->D->DGMToSec(u"Czas <b>postoju</b>"_s, 60);
}
