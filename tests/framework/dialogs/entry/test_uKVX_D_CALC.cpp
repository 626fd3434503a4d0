/*
 * Checks the small and the big calculator window and TKalkulator, the engine that does their sums.
 * The window tests open a calculator through the dialog facade or the field editor's functions,
 * press its buttons by caption, read the display and compare the number answered after OK or a
 * cancel. The engine tests work on a TKalkulator with a bare label as its display. The two windows
 * differ in how they treat the start value, the keyboard and the moment a button acts, so many
 * cases name the size they are for.
 */
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/UK_dialog_link.h"
#include "dialogs/entry/uKVX_D_CALC.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/XiButton.h"

#include <QCursor>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Size { Small, Big };

// A missing button is recorded here as a failure with its caption, and the null pointer still goes
// back to the caller.
QAbstractButton* key(const CalculatorWindow* w, const QString& caption)
{
    QAbstractButton* button = ButtonCaptioned(w, caption);
    EXPECT_TRUE(button) << caption.toStdString();
    return button;
}

// Keys are given by their captions and clicked in order. One that is missing is skipped once key
// has reported it, so the rest of the sequence still runs.
void click(const CalculatorWindow* w, const QStringList& keys)
{
    for (const QString& k : keys)
        if (QAbstractButton* button = key(w, k)) QTest::mouseClick(button, Qt::LeftButton);
}

QString shown(const CalculatorWindow* w)
{
    return w->calc.entry->text();
}

// Opens the calculator of this size through the facade; drive answers it.
double calculate(Size size, double start, std::function<void(CalculatorWindow*)> drive)
{
    // The function must be registered before the call below, which returns after the window has
    // closed.
    ModalDriver::whenModal<CalculatorWindow>(std::move(drive));
    return size == Size::Small ? KVX->D->MiniCalc(u"Ilość"_s, start)
                               : KVX->D->bigCalcFloat(u"Ilość"_s, start);
}

} // namespace

// Operations run from left to right without precedence: 2 + 3 x 4 - 6 is 5, then 20, then 14.
// Dividing 7 by 0 leaves 7. In the small window 10, 5, = gives 15, because the start value is a
// total waiting for an addition; in the big one the same keys give 5.
TEST(Calculator, KeySequencesShowAndAnswerTheirResult)
{
    const struct {
        Size size;
        double start;
        QStringList keys;
        // Compared before OK is pressed, separately from the answer, because a result such as 2 /
        // 3 shows as 0.6667 but is answered in full.
        QString display;
        double result; // after "OK"
    } cases[] = {
        {Size::Small, 10, {u"+"_s, u"5"_s, u"="_s}, u"15"_s, 15},
        // The small window's start value is the running total ...
        {Size::Small, 10, {u"5"_s, u"="_s}, u"15"_s, 15},
        {Size::Small, 10, {u"5"_s}, u"5"_s, 5},
        {Size::Small, 10, {u"+1"_s}, u"11"_s, 11},
        {Size::Small, 10, {u"-1"_s, u"-1"_s}, u"8"_s, 8},
        {Size::Small, 10, {u"AC"_s, u"5"_s, u"="_s}, u"5"_s, 5},
        // ... the big one's is replaced by what is typed ...
        {Size::Big, 10, {u"5"_s, u"="_s}, u"5"_s, 5},
        {Size::Big, 10, {}, u"10"_s, 10},
        // "+1" and "-1" step the number shown: the start value, a result, a typed number.
        {Size::Big, 10, {u"+1"_s}, u"11"_s, 11},
        {Size::Big, 4, {u"-1"_s}, u"3"_s, 3},
        {Size::Big, 0, {u"2"_s, u"+"_s, u"3"_s, u"="_s, u"+1"_s}, u"6"_s, 6},
        {Size::Small, 0, {u"7"_s, u"-1"_s, u"-1"_s}, u"5"_s, 5},
        // ... until an operator takes it.
        {Size::Big, 10, {u"x"_s, u"3"_s, u"="_s}, u"30"_s, 30},
        {Size::Big, 0, {u"7"_s, u"/"_s, u"0"_s, u"="_s}, u"7"_s, 7},
        // A result keeps its every digit behind its rounded display.
        {Size::Big, 0, {u"2"_s, u"/"_s, u"3"_s, u"="_s}, u"0.6667"_s, 2.0 / 3},
        {Size::Big, 0, {u"2"_s, u"/"_s, u"3"_s, u"="_s, u"x"_s, u"3"_s, u"="_s}, u"2"_s, 2},
        {Size::Small, 0, {u"1"_s, u"/"_s, u"3"_s, u"="_s, u"- / +"_s, u"x"_s, u"3"_s, u"="_s}, u"-1"_s, -1},
        {Size::Small, 2.0 / 3, {u"x"_s, u"3"_s, u"="_s}, u"2"_s, 2},
        {Size::Big, 2.0 / 3, {}, u"0.6667"_s, 2.0 / 3},
        {Size::Big, 1.23456789, {u"x"_s, u"1"_s, u"="_s}, u"1.2346"_s, 1.23456789},
        {Size::Big, 0, {u"2"_s, u"+"_s, u"3"_s, u"x"_s, u"4"_s, u"-"_s, u"6"_s, u"="_s}, u"14"_s, 14},
        {Size::Big, 0, {u"1"_s, u"."_s, u"5"_s, u"."_s}, u"1.5"_s, 1.5},
        {Size::Big, 0, {u"1"_s, u"2"_s, u"- / +"_s}, u"-12"_s, -12},
        {Size::Big, 0, {u"1"_s, u"2"_s, u"- / +"_s, u"- / +"_s}, u"12"_s, 12},
        {Size::Big, 0, {u"5"_s, u"- / +"_s, u"+"_s, u"8"_s, u"="_s}, u"3"_s, 3},
        // A repeated operator is not applied twice.
        {Size::Big, 0, {u"2"_s, u"+"_s, u"+"_s, u"="_s}, u"2"_s, 2},
        {Size::Big, 0, {u"6"_s, u"x"_s, u"x"_s, u"="_s}, u"6"_s, 6},
        // After "=" the next operator works on the shown result; digits replace it.
        {Size::Big, 0, {u"2"_s, u"+"_s, u"3"_s, u"="_s, u"x"_s, u"4"_s, u"="_s}, u"20"_s, 20},
        {Size::Big, 0, {u"2"_s, u"+"_s, u"3"_s, u"="_s, u"7"_s}, u"7"_s, 7},
        // A point after a shown value starts a new number.
        {Size::Small, 10, {u"."_s, u"5"_s}, u"0.5"_s, 0.5},
        {Size::Big, 0, {u"4"_s, u"="_s, u"."_s, u"2"_s, u"5"_s}, u"0.25"_s, 0.25},
    };
    for (const auto& c : cases) {
        // Names the failing row by its size, start value and keys, as in "big 10: x 3 =".
        const std::string what = (c.size == Size::Small ? "small " : "big ") +
                                 QString::number(c.start).toStdString() + ": " +
                                 c.keys.join(u' ').toStdString();
        const double result = calculate(c.size, c.start, [&](CalculatorWindow* w) {
            click(w, c.keys);
            EXPECT_EQ(shown(w), c.display) << what;
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        });
        // Sums such as 2 / 3 x 3 may differ from the expected number in the last bits, which this
        // comparison allows.
        EXPECT_DOUBLE_EQ(result, c.result) << what;
    }
}

// The keys make 6.25 out of 2.25, or 11 out of 7, before the window is cancelled, so a result that
// leaked through would be noticed.
TEST(Calculator, CancelReturnsTheStartValue)
{
    const std::function<void(CalculatorWindow*)> closings[] = {
        [](CalculatorWindow* w) { QTest::mouseClick(w->cancelButton(), Qt::LeftButton); },
        [](CalculatorWindow* w) { w->close(); },
    };
    for (const auto& close : closings) {
        const auto drive = [&close](CalculatorWindow* w) {
            click(w, {u"+"_s, u"4"_s, u"="_s});
            close(w);
        };
        EXPECT_EQ(calculate(Size::Small, 2.25, drive), 2.25);
        EXPECT_EQ(calculate(Size::Big, 2.25, drive), 2.25);
        // Every call opens a new window, so the function is registered again before each one.
        ModalDriver::whenModal<CalculatorWindow>(drive);
        EXPECT_EQ(KVX->D->bigCalcInt(u"Sztuk"_s, 7), 7);
        ModalDriver::whenModal<CalculatorWindow>(drive);
        EXPECT_EQ(fget_integer_pointer(u"Sztuk"_s, 0, 100, 7), 7);
        ModalDriver::whenModal<CalculatorWindow>(drive);
        EXPECT_EQ(fget_float_pointer(u"Cena"_s, 0, 100, 2.25), 2.25);
    }
}

// 2.5 becomes 2 and 3.5 becomes 4, the even neighbours, and -2.5 becomes -2. 2.51 is past the half
// and becomes 3.
TEST(Calculator, IntegerResultsRoundHalvesToEven)
{
    const struct {
        QStringList keys;
        int expected;
    } cases[] = {
        {{u"2"_s, u"."_s, u"5"_s}, 2},
        {{u"3"_s, u"."_s, u"5"_s}, 4},
        {{u"2"_s, u"."_s, u"5"_s, u"1"_s}, 3},
        {{u"2"_s, u"."_s, u"5"_s, u"- / +"_s}, -2},
    };
    for (const auto& c : cases) {
        const auto drive = [&c](CalculatorWindow* w) {
            click(w, c.keys);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
        };
        // Waiting for the concrete class, not the common base, makes the kind of calculator opened
        // a part of the test.
        ModalDriver::whenModal<TKVX_D_CALC_BIG>(drive);
        EXPECT_EQ(KVX->D->bigCalcInt(u"Sztuk"_s, 0), c.expected) << c.keys.join(u' ').toStdString();
        // The field editor's integer calculator is the small one.
        ModalDriver::whenModal<TKVX_D_CALC>(drive);
        // The answers 3 and 4 are expected although the call passes 0 and 1, so these arguments do
        // not limit the result.
        EXPECT_EQ(fget_integer_pointer(u"Sztuk"_s, 0, 1, 0), c.expected) << c.keys.join(u' ').toStdString();
    }
    // The same field editor's calculator answers 2.5 unrounded when the field is a float.
    ModalDriver::whenModal<TKVX_D_CALC>([](CalculatorWindow* w) {
        ExpectWholeTexts(*w);
        click(w, {u"2"_s, u"."_s, u"5"_s});
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(fget_float_pointer(u"Cena"_s, 0, 1, 0), 2.5);
}

// An int ends at 2147483647, so 1e12 stops there and -1e12 at the lower bound. NaN has no nearest
// integer and gives 0.
TEST(Calculator, IntegerResultsBeyondIntStopAtItsBounds)
{
    EXPECT_EQ(CalcResultToInt(1e12), INT_MAX);
    EXPECT_EQ(CalcResultToInt(-1e12), INT_MIN);
    EXPECT_EQ(CalcResultToInt(std::nan("")), 0);
}

TEST(Calculator, WindowsShowTheCaptionButtonsAndBlackDisplayAtTheCursor)
{
    const struct {
        Size size;
        QSize client;
    } cases[] = {{Size::Small, {160, 224}}, {Size::Big, {364, 475}}};
    for (const auto& c : cases) {
        const QPoint cursor(120, 90);
        // Placed before the calculator opens, since its top left corner is taken from the cursor.
        QCursor::setPos(cursor);
        calculate(c.size, 1234.56789, [&](CalculatorWindow* w) {
            EXPECT_EQ(w->size(), c.client);
            EXPECT_EQ(w->frameGeometry().topLeft(), cursor);
            EXPECT_EQ(w->windowTitle(), u"Ilość"_s);
            EXPECT_EQ(w->okButton()->text(), slang(3));
            EXPECT_EQ(w->cancelButton()->text(), slang(4));
            // The display rounds to four decimals: 1234.56789 shows as 1234.5679.
            EXPECT_EQ(shown(w), u"1234.5679"_s);
            // The alignment also carries the vertical flag, so the right bit is tested alone
            // instead of comparing the whole value.
            EXPECT_TRUE(w->calc.entry->alignment() & Qt::AlignRight);
            EXPECT_EQ(w->calc.entry->palette().color(QPalette::Window), QColor(Qt::black));
            EXPECT_EQ(w->calc.entry->palette().color(QPalette::WindowText), QColor(Qt::green));
            // Both sizes must have all of these buttons; key records a failure for a missing one,
            // and its result is not needed here.
            for (const char* k : {"0",  "1",  "2",  "3", "4", "5", "6", "7", "8",     "9",
                                  "AC", "-1", "+1", "+", "-", "x", "/", "=", "- / +", "."})
                key(w, QString::fromLatin1(k));
            w->reject();
        });
    }
}

TEST(Calculator, SmallWindowActsOnPressExceptEqualsPointAndSign)
{
    calculate(Size::Small, 0, [](CalculatorWindow* w) {
        // Returns what the display shows while the button is still held down. For a button that
        // acts on release this is the old text, and the new one is read with shown afterwards.
        const auto pressed = [w](const QString& caption) {
            QTest::mousePress(key(w, caption), Qt::LeftButton);
            const QString afterPress = shown(w);
            QTest::mouseRelease(key(w, caption), Qt::LeftButton);
            return afterPress;
        };
        EXPECT_EQ(pressed(u"1"_s), u"1"_s);
        // The point changes nothing while held: the display stays at 1 and becomes 1. on release.
        EXPECT_EQ(pressed(u"."_s), u"1"_s);
        EXPECT_EQ(shown(w), u"1."_s);
        EXPECT_EQ(pressed(u"5"_s), u"1.5"_s);
        EXPECT_EQ(pressed(u"- / +"_s), u"1.5"_s);
        EXPECT_EQ(shown(w), u"-1.5"_s);
        // The plus adds -1.5 to the total of 0 on press, so the display reads the same as before.
        EXPECT_EQ(pressed(u"+"_s), u"-1.5"_s); // the total, shown again
        EXPECT_EQ(pressed(u"4"_s), u"4"_s);
        // Still the 4 just typed; the release then works out -1.5 + 4 = 2.5.
        EXPECT_EQ(pressed(u"="_s), u"4"_s);
        EXPECT_EQ(shown(w), u"2.5"_s);
        EXPECT_EQ(pressed(u"+1"_s), u"3.5"_s); // steps the result shown
        EXPECT_EQ(pressed(u"AC"_s), u"0"_s);
        w->reject();
    });
}

TEST(Calculator, BigWindowActsOnPress)
{
    calculate(Size::Big, 0, [](CalculatorWindow* w) {
        // Each pair is a button and the display expected before it is released. Here the point,
        // the sign and the equals button act on press too, unlike in the small window: -1.5 x 2
        // already shows -3 while "=" is held.
        for (const auto& [k, expected] : {std::pair{u"1"_s, u"1"_s},
                                          {u"."_s, u"1."_s},
                                          {u"5"_s, u"1.5"_s},
                                          {u"- / +"_s, u"-1.5"_s},
                                          {u"x"_s, u"-1.5"_s},
                                          {u"2"_s, u"2"_s},
                                          {u"="_s, u"-3"_s}}) {
            QTest::mousePress(key(w, k), Qt::LeftButton);
            EXPECT_EQ(shown(w), expected) << k.toStdString();
            QTest::mouseRelease(key(w, k), Qt::LeftButton);
        }
        w->reject();
    });
}

// The start value 9.5 is expected only after Esc, so the other rows cannot pass by answering it
// unchanged. In the first row the minus completes 12 + 3 and shows 15, which Enter then takes. In
// the second the 5 typed after it is on the display, so Enter answers 5 and not 10.
TEST(Calculator, BigWindowTakesTheKeyboard)
{
    const struct {
        const char* what;
        QString keys;
        Qt::Key last;
        double expected;
    } cases[] = {
        {"digits, operators, Enter", u"12+3-"_s, Qt::Key_Return, 15},
        // Enter is "OK": it takes the display, not the pending operation.
        {"Enter after a typed number", u"12+3-5"_s, Qt::Key_Return, 5},
        {"keypad Enter", u"7"_s, Qt::Key_Enter, 7},
        {"Backspace clears everything", u"12+3\b4"_s, Qt::Key_Return, 4},
        {"Esc cancels", u"12+3"_s, Qt::Key_Escape, 9.5},
        // No key stands for "x", "/", "=" or ".".
        {"other keys do nothing", u"2x3/4=5.6"_s, Qt::Key_Return, 23456},
    };
    for (const auto& c : cases) {
        const double result = calculate(Size::Big, 9.5, [&c](CalculatorWindow* w) {
            QTest::keyClicks(w, c.keys);
            QTest::keyClick(w, c.last);
        });
        EXPECT_EQ(result, c.expected) << c.what;
    }
}

// Even Esc and Return must leave the window open and the display at 9.5. The clicks that follow
// add 1 to the start value, giving 10.5, so none of the typed keys reached the sum.
TEST(Calculator, SmallWindowIgnoresTheKeyboard)
{
    const double result = calculate(Size::Small, 9.5, [](CalculatorWindow* w) {
        QTest::keyClicks(w, u"12+3"_s);
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(shown(w), u"9.5"_s);
        click(w, {u"+"_s, u"1"_s, u"="_s});
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(result, 10.5);
}

TEST(CalculatorEngine, ReadsTheDisplayWithAPointWhateverTheLocale)
{
    const QLocale before;
    // Polish writes the decimal point as a comma, so this default would show at once if the engine
    // read numbers by locale: 2.5 must be read and 2,5 refused.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Declared before the engine that is given its address, so the label is destroyed after it.
    QLabel display;
    TKalkulator calc(&display);
    const struct {
        QString text;
        double total; // 10 + text; 10 with the operation still "+" when text is no number
    } cases[] = {
        {u"2.5"_s, 12.5}, {u"-2.5"_s, 7.5}, {u"+2"_s, 12},  {u"1e2"_s, 110}, {u"2.5E-1"_s, 10.25},
        {u".5"_s, 10.5},  {u"3."_s, 13},    {u"2,5"_s, 10}, {u"-"_s, 10},    {u"."_s, 10},
        {u""_s, 10},      {u"1.5.2"_s, 10}, {u"1-2"_s, 10}, {u"abc"_s, 10},  {u" 2"_s, 10},
    };
    for (const auto& c : cases) {
        // Each row starts with "+" as the waiting operation and a total of 10, whatever the
        // previous row left behind.
        calc.reset();
        calc.Total = 10;
        calc.Complete = false;
        // The waiting "+" is applied to the text, and "x" becomes the next operation. With "2.5"
        // the total goes to 12.5; with "2,5" the total, the operation and the flag all stay as
        // they were.
        calc.Calculate(c.text, QLatin1Char('x'));
        EXPECT_DOUBLE_EQ(calc.Total, c.total) << c.text.toStdString();
        // A text counts as read when it changes the total. This holds because no readable text in
        // the table is zero; a row with "0" would need a column of its own.
        const bool read = c.total != 10;
        EXPECT_EQ(calc.Operacja, QLatin1Char(read ? 'x' : '+')) << c.text.toStdString();
        EXPECT_EQ(calc.Complete, read) << c.text.toStdString();
    }
    // Puts back the earlier default so that later tests do not run with the Polish one.
    QLocale::setDefault(before);
}

// More lenient than Calculate: "1.5.2" is refused there, but here its leading 1.5 is taken, and
// "12abc" gives 12. Text without a leading number, such as "--4", gives 0 and not the total.
TEST(CalculatorEngine, EndCalcTakesTheLeadingNumberOfTheDisplay)
{
    QLabel display;
    TKalkulator calc(&display);
    const struct {
        QString text;
        double result;
    } cases[] = {
        {u"12.5"_s, 12.5},
        {u"-3"_s, -3},
        {u"12abc"_s, 12},
        {u"1.5.2"_s, 1.5},
        {u"--4"_s, 0},
        {u"abc"_s, 0},
        {u"-"_s, 0},
        // An empty display or a lone point keeps the total.
        {u""_s, 7},
        {u"."_s, 7},
    };
    for (const auto& c : cases) {
        // Set again for every row, so that an answer of 7 always means the kept total.
        calc.Total = 7;
        display.setText(c.text);
        EXPECT_DOUBLE_EQ(calc.EndCalc(), c.result) << c.text.toStdString();
    }
}

// A number beyond what a double holds, typed or reached, is refused by "OK":
// a warning, the window stays, and the caller's value is kept.
TEST(Calculator, OverflowIsRefusedAndNothingIsStored)
{
    // A double ends near 1.8e308, a number of 309 digits, so 400 nines are well beyond it.
    const QString nines(400, u'9');
    const struct {
        const char* what;
        Size size;
        double start;
        std::function<void(CalculatorWindow*)> keys;
    } cases[] = {
        {"1e200 x 1e200", Size::Big, 1e200,
         [](CalculatorWindow* w) {
             click(w, {u"x"_s});
             // A one and 200 zeros is 1e200; multiplied by the start value it would be 1e400,
             // which the display shows as INF.
             QTest::keyClicks(w, u"1"_s + QString(200, u'0'));
             click(w, {u"="_s});
             EXPECT_EQ(shown(w), u"INF"_s);
         }},
        {"400 digits typed", Size::Big, 2.25, [&nines](CalculatorWindow* w) { QTest::keyClicks(w, nines); }},
        {"400 digits clicked", Size::Small, 2.25,
         [](CalculatorWindow* w) {
             for (int i = 0; i < 400; ++i)
                 click(w, {u"9"_s});
         }},
        {"400 digits squared", Size::Small, 0,
         [&nines](CalculatorWindow* w) {
             QTest::keyClicks(w, nines); // the small window takes no keys
             // 200 nines still fit a double, being just under 1e200. Their product, near 1e400,
             // does not, so here the overflow comes from the multiplication and not from the
             // typing.
             for (int i = 0; i < 200; ++i)
                 click(w, {u"9"_s});
             click(w, {u"x"_s});
             for (int i = 0; i < 200; ++i)
                 click(w, {u"9"_s});
             click(w, {u"="_s});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each row, so the count below covers this row's messages alone. It
        // stands outside the function because the function reads it while the window is open.
        MessageRecorder messages;
        const double result = calculate(c.size, c.start, [&c, &messages](CalculatorWindow* w) {
            c.keys(w);
            QTest::mouseClick(w->okButton(), Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
            // Stops here when there is no message, because the lines below read the first one.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
            EXPECT_TRUE(messages.shown[0].second.contains(u"za duża"_s));
            // OK has been refused and the window is still open, so it has to be cancelled for the
            // call to return the start value.
            QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
        });
        EXPECT_EQ(result, c.start);
    }
    // Through the field editor's calculator nothing reaches the field.
    ModalDriver::whenModal<TKVX_D_CALC>([](CalculatorWindow* w) {
        for (int i = 0; i < 400; ++i)
            click(w, {u"9"_s});
        // Created after the clicks, so the one message counted is the answer to OK.
        MessageRecorder messages;
        QTest::mouseClick(w->okButton(), Qt::LeftButton);
        EXPECT_EQ(messages.shown.size(), 1u);
        w->reject();
    });
    EXPECT_EQ(fget_float_pointer(u"Cena"_s, 0, 100, 2.25), 2.25);
}

// A long number shows whole on the display: a change of its first digit or of
// its last one changes what is drawn.
TEST(Calculator, LongNumberIsShownWhole)
{
    // Types the digits after clearing the display and returns a picture of the display as it is
    // drawn. The text is checked too, so two equal pictures can only mean that the digit which
    // differs is not visible.
    const auto typed = [](CalculatorWindow* w, const QString& digits) {
        click(w, {u"AC"_s});
        for (const QChar digit : digits)
            click(w, {QString(digit)});
        EXPECT_EQ(shown(w), digits);
        return w->calc.entry->grab().toImage();
    };
    for (const Size size : {Size::Small, Size::Big}) {
        calculate(size, 0, [&typed](CalculatorWindow* w) {
            const QImage number = typed(w, u"12345678901234567890"_s);
            // The numbers differ in one digit at the left end here and at the right end below. If
            // the display cut off that end, both pictures would be the same.
            EXPECT_NE(number, typed(w, u"92345678901234567890"_s)) << "the first digit is hidden";
            EXPECT_NE(number, typed(w, u"12345678901234567899"_s)) << "the last digit is hidden";
            w->reject();
        });
    }
}
