#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "QStringPrinting.h"
#include "TempInstallation.h"
#include "WholeTexts.h"
#include "dialogs/UK_dialog_link.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"
#include "util/uKVXL_time.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using namespace Qt::Literals::StringLiterals;

namespace {

// Functions, not constants: the day count's origin is another unit's static.
TDateTime sampleDay()
{
    return TDateTime::fromQDate(QDate(2024, 3, 5));
}

// The same day as sampleDay with a time of 14:07:09, so the expected texts also prove the leading
// zeros of month, day, minute and second.
TDateTime moment()
{
    return TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(14, 7, 9));
}

// What the dialog functions of a test were asked.
struct DialogCall {
    // The -1 values mean that no dialog has been asked yet; the calculator tests expect a minimum
    // of 0, which would otherwise look the same as no call at all.
    int calls = 0;
    QString title;
    double min = -1;
    double max = -1;
    double start = -1;
};
DialogCall lastCall;

// The facade's dialog functions, replaced for one test and put back after it.
class DialogPointers {
public:
    // The member initialisers below run before this body, so the original pointers are already
    // saved when they are cleared here. A test that installs nothing therefore runs with no
    // dialogs at all.
    DialogPointers()
    {
        fget_integer_pointer = nullptr;
        fget_float_pointer = nullptr;
        fget_date_pointer = nullptr;
        fget_datetime_pointer = nullptr;
        lastCall = {};
    }
    ~DialogPointers()
    {
        fget_integer_pointer = m_int;
        fget_float_pointer = m_float;
        fget_date_pointer = m_date;
        fget_datetime_pointer = m_datetime;
    }

private:
    TFGetInteger m_int = fget_integer_pointer;
    TFGetFloat m_float = fget_float_pointer;
    TFGetDate m_date = fget_date_pointer;
    TFGetDate m_datetime = fget_datetime_pointer;
};

// A date dialog the user cancels: the start value comes back.
TDateTime cancelledDate(const QString& n, TDateTime d)
{
    // The right side is built before the assignment, so the old call count is read first and goes
    // up by one while the rest is replaced. Minimum and maximum have no meaning for dates and are
    // set to 0.
    lastCall = {lastCall.calls + 1, n, 0, 0, d.days()};
    return d;
}

// A field editor in a shown window, next to a button that can take the focus.
class MultiEdit : public ::testing::Test {
protected:
    // The window owns the layout, the field and the line edit, so the test deletes none of them.
    // The window has to be exposed before its texts are measured and before simulated input is
    // sent to it.
    MultiEdit()
    {
        auto* layout = new QVBoxLayout(&window);
        field = new TMultiEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        ExpectWholeTexts(window);
    }

    // Changes the kind of the one shared field and returns it for chaining. It makes no new field,
    // so a test that loops over kinds has to reset values and bounds itself or choose numbers that
    // do not depend on them.
    TMultiEdit* fieldOf(TMultiEditTyp kind)
    {
        field->changemode(kind);
        return field;
    }

    // Replaces the whole text as a user pasting it would.
    void paste(const QString& text)
    {
        // Calls the line edit's own paste instead of sending Ctrl+V, so the key filter is not
        // involved and letters such as "abc" reach a number field. The whole text is replaced in
        // one change.
        QGuiApplication::clipboard()->setText(text);
        field->Fedit->selectAll();
        field->Fedit->paste();
    }

    void retype(const QString& text)
    {
        // Goes through the key handling, unlike paste. The Backspace empties the box first, which
        // an integer field answers by showing "0", and the digits then typed lose that leading
        // zero again.
        field->Fedit->selectAll();
        QTest::keyClick(field->Fedit, Qt::Key_Backspace);
        QTest::keyClicks(field->Fedit, text);
    }

    void pressButton() { QTest::mouseClick(field->button(), Qt::LeftButton); }

    QColor boxColor() const { return field->Fedit->palette().color(QPalette::Base); }

    // Declared before the window so that it is built first and destroyed last: the dialog pointers
    // stay cleared for the whole life of the field.
    DialogPointers pointers;
    QWidget window;
    TMultiEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

} // namespace

// Uses a field without parent and without any changemode call, so these are the constructor's own
// defaults: a text kind with a button, but no glyph yet.
TEST_F(MultiEdit, StartsAsAnEmptyTextFieldWithButton)
{
    TMultiEdit fresh;
    EXPECT_EQ(fresh.size(), QSize(200, 20));
    EXPECT_EQ(fresh.MeMode(), meString);
    EXPECT_TRUE(fresh.MeButton());
    EXPECT_TRUE(fresh.MeButtonD());
    EXPECT_TRUE(fresh.Enabled2());
    EXPECT_EQ(fresh.MeOnTxt(), u"Tak"_s);
    EXPECT_EQ(fresh.MeOffTxt(), u"Nie"_s);
    EXPECT_TRUE(fresh.Fedit->text().isEmpty());
    EXPECT_TRUE(fresh.button()->glyph().isNull()); // the glyph comes with the first kind
    EXPECT_EQ(fresh.frameColor(), TMultiEdit::PlainFrame);
    // The button must not be a stop of its own when the user moves through a form with Tab.
    EXPECT_FALSE(fresh.button()->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(fresh.button()->colorScheme(), csNeoSky);
}

// Every writer is called on a field of each kind: only the kind's own acts.
TEST_F(MultiEdit, OnlyTheWriterOfTheCurrentKindActs)
{
    struct Case {
        TMultiEditTyp kind;
        QString text;
    };
    const Case cases[] = {
        {meString, u"abc"_s}, {meStringList, QString()}, {meInteger, u"42"_s},
        {meFloat, u"1.50"_s}, {meDate, u"2024-03-05"_s}, {meDateTime, u"2024-03-05 14:07:09"_s},
        {meBool, u"Tak"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // A new field for each kind, so that nothing written under the previous kind can pass for
        // a result of this one.
        TMultiEdit me;
        me.changemode(c.kind);
        // The order matters for the check: a kind's own writer is followed by writers of other
        // kinds, which must not disturb it. For meInteger the 42 has to survive the three or more
        // calls after it. For meStringList none of the six acts and the text stays empty.
        me.writevstring(u"abc"_s);
        me.writevint(42);
        // 1.5 is exact in binary, so the value can be compared for equality after any change
        // between single and double precision.
        me.writevfloat(1.5f);
        me.writevbool(true);
        me.writedate(sampleDay());
        me.writedatetime(moment());
        EXPECT_EQ(me.Fedit->text(), c.text);
        // A reader of another kind gives its empty value, an empty string, 0, false or a null
        // date, and not a conversion of the shown text.
        EXPECT_EQ(me.vString(), c.kind == meString ? u"abc"_s : QString());
        EXPECT_EQ(me.vInt(), c.kind == meInteger ? 42 : 0);
        EXPECT_EQ(me.vFloat(), c.kind == meFloat ? 1.5f : 0.0f);
        EXPECT_EQ(me.vBool(), c.kind == meBool);
        EXPECT_EQ(me.vDate(), c.kind == meDate ? sampleDay() : TDateTime());
        EXPECT_EQ(me.vDateTime(), c.kind == meDateTime ? moment() : TDateTime());
    }
}

TEST_F(MultiEdit, NoDateShowsHyphens)
{
    // A real date goes in first, so the hyphens below prove that writing a null date replaces the
    // old text and value.
    fieldOf(meDate)->writedate(sampleDay());
    field->writedate(TDateTime());
    EXPECT_EQ(field->Fedit->text(), u"----------"_s);
    EXPECT_TRUE(field->vDate().isNull());

    fieldOf(meDateTime)->writedatetime(TDateTime());
    EXPECT_EQ(field->Fedit->text(), u"----------------"_s);
    EXPECT_TRUE(field->vDateTime().isNull());
}

TEST_F(MultiEdit, DecimalIsShownWithTwoDecimalsAndKeptWhole)
{
    fieldOf(meFloat)->writevfloat(1.5);
    EXPECT_EQ(field->Fedit->text(), u"1.50"_s);
    EXPECT_EQ(field->vFloat(), 1.5);

    // More digits than a single-precision number holds.
    field->writevfloat(123456789.125);
    // The fraction .125 is exact in binary, so this is a true tie between .12 and .13 and shows
    // that the field rounds it up. Only the text is rounded; vFloat below still gives all the
    // digits.
    EXPECT_EQ(field->Fedit->text(), u"123456789.13"_s);
    EXPECT_EQ(field->vFloat(), 123456789.125);

    // A typed number is not reformatted under the cursor.
    retype(u"1234567.895"_s);
    EXPECT_EQ(field->Fedit->text(), u"1234567.895"_s);
    EXPECT_EQ(field->vFloat(), 1234567.895);
}

TEST_F(MultiEdit, NumberOutOfBoundsIsKeptAndMarked)
{
    // Only a lower bound is set here, and the 7 accepted further down shows that an upper bound
    // left alone does not limit the number.
    fieldOf(meInteger)->setMeMin(5);
    QTest::keyClicks(field->Fedit, u"3"_s);
    // The value is taken over although it is below 5. The bound changes the mark and the frame,
    // never the number.
    EXPECT_EQ(field->vInt(), 3);
    EXPECT_TRUE(field->num_error);
    EXPECT_EQ(field->frameColor(), TMultiEdit::ErrorFrame);

    retype(u"7"_s);
    EXPECT_EQ(field->vInt(), 7);
    EXPECT_FALSE(field->num_error);
    EXPECT_EQ(field->frameColor(), TMultiEdit::PlainFrame);

    fieldOf(meFloat)->setMeMax(10);
    retype(u"12.5"_s);
    EXPECT_EQ(field->vFloat(), 12.5);
    EXPECT_TRUE(field->num_error);
    // 9.5 lies above the earlier minimum of 5 as well as below 10, so the result does not depend
    // on whether the bound set for the integer kind still counts.
    retype(u"9.5"_s);
    EXPECT_FALSE(field->num_error);
}

TEST_F(MultiEdit, AcceptedNumberTurnsARequiredFrameBlack)
{
    // The required frame shows until a number is accepted. Taking the requirement away afterwards
    // must not change the frame, which is plain by then.
    fieldOf(meInteger)->write_dbi_notnull(true);
    EXPECT_EQ(field->frameColor(), TMultiEdit::RequiredFrame);
    QTest::keyClicks(field->Fedit, u"4"_s);
    EXPECT_EQ(field->frameColor(), TMultiEdit::PlainFrame);
    field->write_dbi_notnull(false);
    EXPECT_EQ(field->frameColor(), TMultiEdit::PlainFrame);
}

// Text that is no number keeps the last value and marks the field; the text
// stays as the user left it, and a save waits with the field's caption and
// text until the field holds a number again.
TEST_F(MultiEdit, TextThatIsNoNumberStopsTheSaveUntilItIsANumber)
{
    struct Case {
        TMultiEditTyp kind;
        QString text;
    };
    // Each text fails in its own way: 4294967296 is 2 to the power of 32 and would become 0 if cut
    // to 32 bits, "12.5" is a number but no integer, a pasted comma is not turned into a point,
    // and 1e309 is larger than a double can hold.
    const Case cases[] = {
        {meInteger, u"abc"_s},  {meInteger, u"4294967296"_s}, {meInteger, u"99999999999"_s},
        {meInteger, u"12.5"_s}, {meFloat, u"abc"_s},          {meFloat, u"."_s},
        {meFloat, u"1,5"_s},    {meFloat, u"1e309"_s},
    };
    // The message of the blocked save names the field by its accessible name, which is looked for
    // below.
    field->setAccessibleName(u"Rok produkcji"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        fieldOf(c.kind);
        // Both writers are called, but only the one of the current kind acts. It leaves 12 or 1.5
        // as the last good value that the bad text must not replace.
        field->writevint(12);
        field->writevfloat(1.5);
        // Created after the writers so that it counts the paste alone: one change event, even
        // though no new value was taken.
        QSignalSpy changed(field, &TMultiEdit::OnChangeV);
        paste(c.text);
        EXPECT_EQ(field->Fedit->text(), c.text);
        EXPECT_EQ(field->vInt(), c.kind == meInteger ? 12 : 0);
        EXPECT_EQ(field->vFloat(), c.kind == meFloat ? 1.5 : 0.0);
        EXPECT_TRUE(field->num_error);
        EXPECT_EQ(field->frameColor(), TMultiEdit::ErrorFrame);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_FALSE(field->textIsValue());
        {
            // The recorder lives only for this block, around the one call that shows a message.
            // The size is asserted before the first entry is read.
            MessageRecorder messages;
            EXPECT_FALSE(FieldsHoldWhatTheyShow(window));
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].first, MessageKind::Stop);
            EXPECT_TRUE(messages.shown[0].second.contains(u"„Rok produkcji”"_s))
                << qPrintable(messages.shown[0].second);
            EXPECT_TRUE(messages.shown[0].second.contains(c.text)) << qPrintable(messages.shown[0].second);
        }
        // A number again clears the mark and lets the save go on.
        paste(u"3"_s);
        EXPECT_FALSE(field->num_error);
        EXPECT_EQ(field->frameColor(), TMultiEdit::PlainFrame);
        EXPECT_TRUE(field->textIsValue());
        EXPECT_TRUE(UnreadFieldReason(window).isEmpty());
        // Has to happen while the kind is still current, because a writer of another kind does
        // nothing. Without it a 3 left in the integer value would break the later decimal cases,
        // which expect vInt to be 0.
        field->writevint(0);
        field->writevfloat(0);
    }
}

// A number out of bounds is only marked: it is what the field shows.
TEST_F(MultiEdit, ANumberOutOfBoundsDoesNotStopTheSave)
{
    // 12 is above 10, so num_error is set just as for unreadable text. It cannot tell the two
    // cases apart; textIsValue can, and it is what goes with the save being allowed.
    fieldOf(meInteger)->setMeMax(10);
    QTest::keyClicks(field->Fedit, u"12"_s);
    EXPECT_TRUE(field->num_error);
    EXPECT_TRUE(field->textIsValue());
    EXPECT_TRUE(UnreadFieldReason(window).isEmpty());
}

// Digits typed inside a number go where the cursor is; a leading zero the
// integer field drops leaves the cursor before the same digit.
TEST_F(MultiEdit, TypingInsideANumber)
{
    struct Case {
        TMultiEditTyp kind;
        int cursor;
        QString typed;
        QString shown;
    };
    // The fields start as "12" and "12.50". With the cursor at 0, typing 0 gives "012", the zero
    // is dropped and the cursor stays before the 1, so the 3 makes "312". With the cursor at 4 in
    // "12.50" the 7 lands between 5 and 0, giving "12.570", which is not cut to two decimals.
    const Case cases[] = {
        {meInteger, 1, u"30"_s, u"1302"_s}, {meInteger, 0, u"03"_s, u"312"_s},
        {meInteger, 2, u"5"_s, u"125"_s},   {meFloat, 1, u"30"_s, u"1302.50"_s},
        {meFloat, 4, u"7"_s, u"12.570"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        fieldOf(c.kind);
        field->writevint(12);
        field->writevfloat(12.5);
        field->Fedit->setFocus();
        field->Fedit->setCursorPosition(c.cursor);
        QTest::keyClicks(field->Fedit, c.typed);
        EXPECT_EQ(field->Fedit->text(), c.shown);
        EXPECT_EQ(field->vInt(), c.kind == meInteger ? c.shown.toInt() : 0);
        EXPECT_EQ(field->vFloat(), c.kind == meFloat ? c.shown.toDouble() : 0.0);
        // Clears the value under its own kind, so that the next case reads 0 from the kind it does
        // not use.
        field->writevint(0);
        field->writevfloat(0);
    }
}

// Writing the text the box already shows leaves the cursor and the selection.
TEST_F(MultiEdit, WritingTheShownTextAgainChangesNothing)
{
    fieldOf(meInteger)->writevint(1234);
    // Selects "23" inside "1234". A plain setText, even with the same text, would drop the
    // selection and move the cursor to the end, which would disturb a user in the middle of an
    // edit.
    field->Fedit->setSelection(1, 2);
    field->writevint(1234);
    EXPECT_EQ(field->Fedit->selectedText(), u"23"_s);

    fieldOf(meFloat)->writevfloat(1.5);
    field->Fedit->setCursorPosition(1);
    field->writevfloat(1.5);
    EXPECT_EQ(field->Fedit->cursorPosition(), 1);

    fieldOf(meString)->writevstring(u"abc"_s);
    field->Fedit->setCursorPosition(1);
    field->writevstring(u"abc"_s);
    EXPECT_EQ(field->Fedit->cursorPosition(), 1);
}

TEST_F(MultiEdit, EmptyTextIsZero)
{
    fieldOf(meInteger)->writevint(12);
    // The two number kinds differ here: an integer field puts "0" in the emptied box, while a
    // decimal field leaves the box empty and only its value becomes 0.
    field->Fedit->clear();
    EXPECT_EQ(field->vInt(), 0);
    EXPECT_EQ(field->Fedit->text(), u"0"_s);
    EXPECT_FALSE(field->num_error);

    fieldOf(meFloat)->writevfloat(1.5f);
    field->Fedit->clear();
    EXPECT_EQ(field->vFloat(), 0.0f);
    EXPECT_TRUE(field->Fedit->text().isEmpty());
}

// The application's decimal key turns ',' into the separator in decimal fields only.
TEST_F(MultiEdit, KeysANumberFieldRefuses)
{
    struct Case {
        TMultiEditTyp kind;
        QString typed;
        QString shown;
    };
    // In a decimal field the first separator is kept and later ones are refused, so "1.2.3"
    // becomes "1.23". In "-1x,5,2" the minus and the x are dropped, the first comma becomes a
    // point and the second is refused, which leaves "1.52". A text field takes everything as
    // typed.
    const Case cases[] = {
        {meInteger, u"1a2-3.4,5 "_s, u"12345"_s},
        {meFloat, u"1.2.3"_s, u"1.23"_s},
        {meFloat, u"-1x,5,2"_s, u"1.52"_s},
        {meString, u"-1x,5"_s, u"-1x,5"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        fieldOf(c.kind);
        // An integer field shows "0" after this, so the first digit typed also has to push that
        // zero out.
        field->Fedit->clear();
        field->Fedit->setFocus();
        QTest::keyClicks(field->Fedit, c.typed);
        EXPECT_EQ(field->Fedit->text(), c.shown);
    }
    // Backspace passes.
    fieldOf(meInteger);
    retype(u"123"_s);
    QTest::keyClick(field->Fedit, Qt::Key_Backspace);
    EXPECT_EQ(field->vInt(), 12);
}

// Keyboard paste passes in decimal fields only; integer fields take digits alone.
TEST_F(MultiEdit, KeyboardPasteIntoNumberFields)
{
    QGuiApplication::clipboard()->setText(u"7"_s);
    fieldOf(meFloat)->Fedit->clear();
    QTest::keyClick(field->Fedit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Fedit->text(), u"7"_s);

    fieldOf(meInteger)->writevint(5);
    // With everything selected, a paste that got through would turn the 5 into the 7 still on the
    // clipboard, so the unchanged text proves that the key was refused.
    field->Fedit->selectAll();
    QTest::keyClick(field->Fedit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Fedit->text(), u"5"_s);
}

TEST_F(MultiEdit, ChangeEventFollowsEveryNewText)
{
    fieldOf(meString);
    QSignalSpy changed(field, &TMultiEdit::OnChangeV);
    field->writevstring(u"a"_s);
    field->writevstring(u"a"_s);
    QTest::keyClicks(field->Fedit, u"bc"_s);
    // One event for the first "a", none for writing the same text again, and one for each of the
    // two typed letters.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(field->vString(), u"abc"_s);
}

TEST_F(MultiEdit, YesNoButtonToggles)
{
    fieldOf(meBool)->writevbool(false);
    QSignalSpy clicked(field, &TMultiEdit::OnButtonClick);
    // The click is both handled by the field, which flips the value and its text, and passed on to
    // the owner as an event.
    pressButton();
    EXPECT_TRUE(field->vBool());
    EXPECT_EQ(field->Fedit->text(), u"Tak"_s);
    pressButton();
    EXPECT_FALSE(field->vBool());
    EXPECT_EQ(field->Fedit->text(), u"Nie"_s);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(MultiEdit, NumberButtonsAskTheCalculator)
{
    // The answers 77 and 2.345 differ from the values in the field, so the checks can tell a
    // result that was taken over from a value that was left alone. What the button passed in is
    // kept in lastCall.
    fget_integer_pointer = [](const QString& n, int min, int max, int v) {
        lastCall = {lastCall.calls + 1, n, double(min), double(max), double(v)};
        return 77;
    };
    fget_float_pointer = [](const QString& n, double min, double max, double v) {
        lastCall = {lastCall.calls + 1, n, min, max, v};
        return 2.345;
    };

    fieldOf(meInteger)->setMeMin(5); // bounds are not offered
    field->writevint(12);
    QSignalSpy clicked(field, &TMultiEdit::OnButtonClick);
    pressButton();
    EXPECT_EQ(lastCall.title, u"Kalkulator"_s);
    // The field's own minimum of 5 does not reach the dialog, which is always given 0 to 90000
    // here and starts at the field's current value.
    EXPECT_EQ(lastCall.min, 0);
    EXPECT_EQ(lastCall.max, 90000);
    EXPECT_EQ(lastCall.start, 12);
    EXPECT_EQ(field->vInt(), 77);
    EXPECT_EQ(field->Fedit->text(), u"77"_s);

    fieldOf(meFloat)->writevfloat(1.5);
    pressButton();
    EXPECT_EQ(lastCall.title, u"Kalkulator"_s);
    EXPECT_EQ(lastCall.max, 90000.0);
    EXPECT_EQ(lastCall.start, 1.5);
    EXPECT_EQ(field->vFloat(), 2.345);
    // The dialog's answer goes through the same display rule as a written value: two decimals in
    // the box, the full 2.345 in vFloat.
    EXPECT_EQ(field->Fedit->text(), u"2.35"_s);
    EXPECT_EQ(lastCall.calls, 2);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(MultiEdit, DateButtonsAskTheDateDialogs)
{
    fget_date_pointer = cancelledDate;
    fget_datetime_pointer = cancelledDate;

    // An empty date field starts at today; a cancel keeps that.
    fieldOf(meDate);
    // Taken before the click because midnight may pass during the test; the check accepts the day
    // before or after it.
    const TDateTime before = TDateTime::today();
    pressButton();
    EXPECT_EQ(lastCall.title, u"Podaj datę"_s);
    EXPECT_TRUE(field->vDate() == before || field->vDate() == TDateTime::today());
    EXPECT_EQ(field->Fedit->text(), DateText(field->vDate()));

    field->writedate(sampleDay());
    pressButton();
    EXPECT_EQ(lastCall.start, sampleDay().days());
    EXPECT_EQ(field->vDate(), sampleDay());

    fieldOf(meDateTime);
    // The start value is the current time, which cannot be known exactly, so it is held between
    // two readings of the clock.
    const TDateTime beforeNow = TDateTime::now();
    pressButton();
    EXPECT_GE(field->vDateTime(), beforeNow);
    EXPECT_LE(field->vDateTime(), TDateTime::now());
    field->writedatetime(moment());
    pressButton();
    EXPECT_EQ(field->Fedit->text(), u"2024-03-05 14:07:09"_s);
    // Four clicks, two for each date kind, each of which asked its dialog once.
    EXPECT_EQ(lastCall.calls, 4);
}

TEST_F(MultiEdit, DateDialogAnsweringZeroShowsADate)
{
    fget_date_pointer = [](const QString&, TDateTime) { return TDateTime(); };
    fieldOf(meDate)->writedate(sampleDay());
    pressButton();
    EXPECT_TRUE(field->vDate().isNull());
    // A null date written by writedate shows hyphens, but the same null date coming back from the
    // dialog is shown as day zero of TDateTime, 1899-12-30. The value itself still counts as null
    // in both cases.
    EXPECT_EQ(field->Fedit->text(), u"1899-12-30"_s);
}

TEST_F(MultiEdit, DateButtonWithoutDialogOnlyRaisesTheEvent)
{
    fget_date_pointer = cancelledDate;
    fget_datetime_pointer = cancelledDate;
    for (TMultiEditTyp kind : {meDate, meDateTime}) {
        // The dialog functions are installed and would count a call, so the 0 checked at the end
        // proves that this switch kept the button from using them. The owner still gets its event
        // and can act on it.
        fieldOf(kind)->setMeButtonD(false);
        QSignalSpy clicked(field, &TMultiEdit::OnButtonClick);
        pressButton();
        EXPECT_EQ(clicked.count(), 1);
    }
    EXPECT_EQ(lastCall.calls, 0);
    EXPECT_TRUE(field->vDate().isNull());
    EXPECT_TRUE(field->vDateTime().isNull());
}

TEST_F(MultiEdit, WithoutDialogFunctionsButtonsSetFixedValues)
{
    // The fixture has cleared the dialog pointers, so the button falls back to a fixed value: 0
    // for the number kinds and the current moment for both date kinds.
    fieldOf(meInteger)->writevint(12);
    pressButton();
    EXPECT_EQ(field->vInt(), 0);
    EXPECT_EQ(field->Fedit->text(), u"0"_s);

    fieldOf(meFloat)->writevfloat(1.5);
    pressButton();
    EXPECT_EQ(field->vFloat(), 0.0f);
    EXPECT_EQ(field->Fedit->text(), u"0.00"_s);

    for (TMultiEditTyp kind : {meDate, meDateTime}) {
        fieldOf(kind);
        // Only the writer of the current kind acts. It leaves a day in 2024, so a button that did
        // nothing would fail the comparison with the clock below.
        field->writedate(sampleDay());
        field->writedatetime(moment());
        const TDateTime before = TDateTime::now();
        pressButton();
        const TDateTime value = kind == meDate ? field->vDate() : field->vDateTime();
        // The date kind is held to the same limit as the date and time kind: its value carries the
        // time of day too, since today at midnight would lie before this reading.
        EXPECT_GE(value, before);
        EXPECT_LE(value, TDateTime::now());
    }
}

TEST_F(MultiEdit, ListButtonChoosesAnItemAlsoFromTheContextMenu)
{
    fieldOf(meStringList)->setvlist({u"Pierwszy"_s, u"A&B"_s, u"Trzeci"_s});
    EXPECT_TRUE(field->Fedit->text().isEmpty()); // the list alone shows nothing
    EXPECT_TRUE(field->Fedit->isReadOnly());
    QSignalSpy clicked(field, &TMultiEdit::OnButtonClick);

    // Prepared before the click because the menu blocks inside pressButton until something is
    // chosen or it is closed.
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        ASSERT_EQ(menu->actions().size(), 3);
        // A single & in a menu text marks a shortcut letter, so it is doubled for the menu, while
        // the field must show the item as "A&B" once it is chosen.
        EXPECT_EQ(menu->actions()[1]->text(), u"A&&B"_s);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    });
    pressButton();
    EXPECT_EQ(field->Fedit->text(), u"A&B"_s);
    EXPECT_EQ(field->idd, 1);
    EXPECT_EQ(field->flistid, 1);
    EXPECT_EQ(clicked.count(), 1);

    // From now on a right click on the text box shows the same list.
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[2]).center());
    });
    const QPoint at(5, 5);
    // Sent straight to the text box, which gets the event before sendEvent returns. A choice made
    // here raises the button's event too, so the count goes to 2.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, field->Fedit->mapToGlobal(at));
    QApplication::sendEvent(field->Fedit, &rightClick);
    EXPECT_EQ(field->Fedit->text(), u"Trzeci"_s);
    EXPECT_EQ(field->idd, 2);
    EXPECT_EQ(clicked.count(), 2);

    // A menu closed without a choice changes nothing and raises nothing.
    ModalDriver::whenModal<QMenu>([](QMenu* menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    pressButton();
    EXPECT_EQ(field->idd, 2);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(MultiEdit, ListItemSelection)
{
    field->setvlist({u"a"_s, u"b"_s, u"c"_s});
    // The field is still of the text kind. SetIDSList takes the text from the list by its index,
    // counted from 0, so 2 gives "c".
    field->SetIDSList(2); // any kind
    EXPECT_EQ(field->Fedit->text(), u"c"_s);
    EXPECT_EQ(field->idd, 2);
    EXPECT_EQ(field->flistid, 2);
    // The list has the indexes 0 to 2. The first value past each end is ignored, and text and both
    // index members stay as they were.
    for (int outside : {3, -1}) {
        field->SetIDSList(outside);
        EXPECT_EQ(field->Fedit->text(), u"c"_s);
        EXPECT_EQ(field->idd, 2);
        EXPECT_EQ(field->flistid, 2);
    }
    field->Fedit->clear();
    // Setting the member changes nothing on the screen by itself; it is the change to the list
    // kind that shows the item at this index.
    field->idd = 1;
    fieldOf(meStringList);
    EXPECT_EQ(field->Fedit->text(), u"b"_s);
}

TEST_F(MultiEdit, IntegerAsYesNoInAnyKind)
{
    fieldOf(meString)->SetIntAsBool(1);
    EXPECT_TRUE(field->vBool());
    EXPECT_EQ(field->Fedit->text(), u"Tak"_s);
    // Only 1 has been yes so far and 2 is no: the integer is not read as "anything but 0 is true".
    field->SetIntAsBool(2);
    EXPECT_FALSE(field->vBool());
    EXPECT_EQ(field->Fedit->text(), u"Nie"_s);
}

TEST_F(MultiEdit, KindSetsGlyphAndReadOnlyState)
{
    struct Case {
        TMultiEditTyp kind;
        const char* glyph;
        bool readOnly;
    };
    // The two number kinds share one glyph and stand next to each other on purpose: the loop
    // compares each glyph with the one before and leaves that comparison out for meFloat.
    const Case cases[] = {
        {meString, "MEBMP_STR", false}, {meStringList, "MEBMP_DOWN", true}, {meInteger, "MEBMP_CALC", false},
        {meFloat, "MEBMP_CALC", false}, {meDate, "MEBMP_CALENDAR", true},   {meDateTime, "MEBMP_CLOCK", true},
        {meBool, "MEBMP_BOOL", true},
    };
    QImage previous;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glyph);
        TMultiEdit me;
        me.changemode(c.kind);
        const QImage glyph = me.button()->glyph().toImage();
        EXPECT_EQ(glyph.size(), QSize(16, 16));
        EXPECT_EQ(glyph, QPixmap(u":/images/%1.svg"_s.arg(QLatin1String(c.glyph))).toImage());
        if (c.kind != meFloat) {
            EXPECT_NE(glyph, previous);
        }
        previous = glyph;
        EXPECT_EQ(me.Fedit->isReadOnly(), c.readOnly);
        // A design's ROnly, set after the kind, wins.
        me.changeronly(!c.readOnly);
        EXPECT_EQ(me.Fedit->isReadOnly(), !c.readOnly);
        EXPECT_EQ(me.ROnly(), !c.readOnly);
    }
}

TEST_F(MultiEdit, LayoutFollowsWidthAndButton)
{
    field->resize(300, 50);
    EXPECT_EQ(field->height(), 20);
    const auto* frame = field->findChild<TMultiEditShape*>();
    ASSERT_TRUE(frame);
    // The button takes 20 of the 300 pixels and the box is 4 narrower than its frame. With the
    // button hidden the frame grows to 299, one pixel less than the control.
    EXPECT_EQ(frame->width(), 280);
    EXPECT_EQ(field->Fedit->width(), 276);
    EXPECT_EQ(field->button()->geometry(), QRect(280, 0, 20, 20));

    field->changebvisible(false);
    EXPECT_FALSE(field->button()->isVisible());
    EXPECT_EQ(frame->width(), 299);
    EXPECT_EQ(field->Fedit->width(), 295);
    field->changebvisible(true);
    EXPECT_TRUE(field->button()->isVisible());
    EXPECT_EQ(frame->width(), 280);
}

TEST_F(MultiEdit, EnabledTwoSwitchesTheWholeField)
{
    field->write_enabled2(false);
    EXPECT_FALSE(field->Enabled2());
    EXPECT_FALSE(field->isEnabled());
    EXPECT_FALSE(field->Fedit->isEnabled());
    EXPECT_FALSE(field->button()->isEnabled());
    field->write_enabled2(true);
    EXPECT_TRUE(field->Fedit->isEnabled());
    EXPECT_TRUE(field->button()->isEnabled());
}

TEST_F(MultiEdit, BoxColoursOfFocusCountAndChange)
{
    // A widget gets the keyboard focus only in an active window, and the change may arrive later,
    // so each step waits for it before the colour is read.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->Fedit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return field->Fedit->hasFocus(); }));
    EXPECT_EQ(boxColor(), TMultiEdit::FocusBox);
    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([this] { return other->hasFocus(); }));
    EXPECT_EQ(boxColor(), TMultiEdit::PlainBox);

    struct Case {
        QString text;
        int count;
        QColor color;
    };
    // A count of 0 paints the box only when there is a text to search for; an empty field stays
    // plain whatever was found.
    const Case cases[] = {
        {QString(), 0, TMultiEdit::PlainBox},
        {u"x"_s, 0, TMultiEdit::NoRecordsBox},
        {u"x"_s, 5, TMultiEdit::RecordsBox},
    };
    for (const Case& c : cases) {
        field->writevstring(c.text);
        field->RecNoColor(c.count);
        EXPECT_EQ(boxColor(), c.color);
        field->RecNoColor(-1); // a negative count leaves the colour
        EXPECT_EQ(boxColor(), c.color);
    }
    field->writevstring(u"y"_s); // the next change paints it white
    EXPECT_EQ(boxColor(), TMultiEdit::PlainBox);
}

TEST_F(MultiEdit, SavedValueLoadsIntoAnotherFieldOfTheSameName)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"local.ini"_s);
    struct Case {
        TMultiEditTyp kind;
        QString key;
    };
    // The key is the object's name with an ending for the kind. An empty key marks the two kinds,
    // decimal and list, that SetSave does not store.
    const Case cases[] = {
        {meString, u"poleMES"_s},  {meInteger, u"poleMEI"_s},   {meBool, u"poleMEB"_s},
        {meDate, u"poleMED"_s},    {meDateTime, u"poleMEDT"_s}, {meFloat, QString()},
        {meStringList, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Each case starts without the file, so a key or section left by the case before cannot
        // make this one pass.
        QFile::remove(file);
        TMultiEdit saved;
        saved.setObjectName(u"pole"_s);
        saved.changemode(c.kind);
        saved.setvlist({u"a"_s, u"b"_s});
        // Works in any kind and puts "b" in the box, which the writer of the current kind then
        // replaces.
        saved.SetIDSList(1);
        saved.writevstring(u"tekst zł"_s);
        saved.writevint(42);
        saved.writevfloat(1.5f);
        saved.writevbool(true);
        saved.writedate(sampleDay());
        saved.writedatetime(moment());
        saved.SetSave(file, u"okno"_s);
        if (c.key.isEmpty()) {
            // The file itself may or may not exist for a kind that is not saved; what counts is
            // that no section was written.
            EXPECT_FALSE(QFile::exists(file) && IniFile(file).sectionExists(u"okno"_s));
            continue;
        }
        EXPECT_TRUE(IniFile(file).valueExists(u"okno"_s, c.key));

        TMultiEdit loaded;
        // The name must equal that of the saved field, because the key is built from it.
        loaded.setObjectName(u"pole"_s);
        loaded.changemode(c.kind);
        loaded.SetLoad(file, u"okno"_s);
        EXPECT_EQ(loaded.Fedit->text(), saved.Fedit->text());
        EXPECT_EQ(loaded.vString(), saved.vString());
        EXPECT_EQ(loaded.vInt(), saved.vInt());
        EXPECT_EQ(loaded.vBool(), saved.vBool());
        EXPECT_EQ(loaded.vDate(), saved.vDate());
        EXPECT_EQ(loaded.vDateTime(), saved.vDateTime());
    }
}

TEST_F(MultiEdit, LoadWithoutSavedValueGivesDefaults)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"none.ini"_s);
    // Something other than the default is written first, so the 0 proves that loading really sets
    // the value and does not just leave the field alone. The yes/no case below works the same way.
    fieldOf(meInteger)->writevint(5);
    field->SetLoad(file, u"okno"_s);
    EXPECT_EQ(field->vInt(), 0);
    fieldOf(meBool)->writevbool(true);
    field->SetLoad(file, u"okno"_s);
    EXPECT_FALSE(field->vBool());
    fieldOf(meDate);
    const TDateTime today = TDateTime::today();
    field->SetLoad(file, u"okno"_s);
    EXPECT_TRUE(field->vDate() == today || field->vDate() == TDateTime::today());
    fieldOf(meDateTime);
    const TDateTime before = TDateTime::now();
    field->SetLoad(file, u"okno"_s);
    EXPECT_GE(field->vDateTime(), before);
    EXPECT_LE(field->vDateTime(), TDateTime::now());
}

TEST(MultiEditCaptions, PhraseTableSetsTheYesNoTexts)
{
    QWidget window;
    auto* yesNo = new TMultiEdit(new QWidget(&window)); // nested below a panel
    yesNo->changemode(meBool);
    {
        // A block of its own, so that this installation is gone before the second one is set up
        // with a language file.
        TempInstallation inst;
        TKVX_LANG polish;
        polish.FormCaptions(&window);
    }
    yesNo->writevbool(false);
    // The capital letters come from the phrase table: the control's own default is "Nie", so this
    // shows that FormCaptions reached a field nested below a panel.
    EXPECT_EQ(yesNo->Fedit->text(), u"NIE"_s);
    yesNo->writevbool(true);
    EXPECT_EQ(yesNo->Fedit->text(), u"Tak"_s);

    TempInstallation inst;
    // Both files have to be in place before the language object is made. Phrase 1 becomes the text
    // for yes and phrase 2 the text for no.
    inst.writeFile(u"program/lang/lang.ini"_s, "[lang]\nuse=1\nlang_file=en.ini\n");
    inst.writeFile(u"program/lang/en.ini"_s, "[txt]\n1=Yes\n2=No\n");
    TKVX_LANG english;
    english.FormCaptions(&window);
    EXPECT_EQ(yesNo->MeOnTxt(), u"Yes"_s);
    EXPECT_EQ(yesNo->MeOffTxt(), u"No"_s);
}
