/*
 * Checks the text entry window by opening it through GetText and acting on it from a handler
 * queued beforehand, because GetText returns only once the window has closed. The fixture's
 * helpers build on each other: typed calls entered, which queues the handler, runs the input,
 * presses Enter and passes on the answer. Tables of cases cover the ways to close the window, the
 * refusal of special characters when symbol is true, and the length limit, where 0 means no limit.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/entry/uKVX_D_GetText.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

namespace {

class TextWindow : public ::testing::Test {
protected:
    static QLineEdit* edit(QWidget* w) { return w->findChild<QLineEdit*>(); }

    // What the window answers after this input into its edit and Enter.
    static QString entered(const QString& start, int len, bool symbol, std::function<void(QLineEdit*)> input)
    {
        ModalDriver::whenModal<TKVX_D_GetText>([input](TKVX_D_GetText* w) {
            ExpectWholeTexts(*w);
            // The input may start right away because the edit has the focus as soon as the window
            // opens.
            EXPECT_EQ(QApplication::focusWidget(), edit(w));
            input(edit(w));
            QTest::keyClick(edit(w), Qt::Key_Return);
        });
        return GetText(start, u"Nazwa <b>pliku</b>"_s, len, symbol);
    }

    static QString typed(const QString& start, int len, bool symbol, const QString& keys)
    {
        return entered(start, len, symbol, [keys](QLineEdit* e) { QTest::keyClicks(e, keys); });
    }

    // One key that types this text, as a keyboard layout or input method may send it.
    static void typeText(QLineEdit* e, const QString& text)
    {
        // The line edit inserts the text of the key event, not its key code, so one event can
        // carry both halves of a surrogate pair. keyClicks goes through a string one QChar at a
        // time and could not do that.
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, text, Qt::NoModifier);
    }

    static void paste(QLineEdit* e, const QString& text)
    {
        QApplication::clipboard()->setText(text);
        e->paste();
    }
};

} // namespace

TEST_F(TextWindow, ConfirmAnswersTheTextCancelTheStartValue)
{
    const struct {
        const char* how;
        std::function<void(TKVX_D_GetText*)> close;
        QString expected;
    } cases[] = {
        {"Enter", [](TKVX_D_GetText* w) { QTest::keyClick(edit(w), Qt::Key_Enter); }, u"start nowy"_s},
        {"OK", [](TKVX_D_GetText* w) { QTest::mouseClick(w->firstButton(), Qt::LeftButton); },
         u"start nowy"_s},
        {"Esc", [](TKVX_D_GetText* w) { QTest::keyClick(edit(w), Qt::Key_Escape); }, u"start"_s},
        {"Anuluj", [](TKVX_D_GetText* w) { QTest::mouseClick(w->secondButton(), Qt::LeftButton); },
         u"start"_s},
        {"X", [](TKVX_D_GetText* w) { QTest::mouseClick(w->closeButton(), Qt::LeftButton); }, u"start"_s},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_GetText>([&c](TKVX_D_GetText* w) {
            EXPECT_EQ(w->firstButton()->text(), slang(3));
            EXPECT_EQ(w->secondButton()->text(), slang(4));
            EXPECT_EQ(edit(w)->text(), u"start"_s);
            // Moves the cursor to the end and drops any selection, so that the typed text is added
            // to the start value and cannot replace it.
            edit(w)->end(false);
            QTest::keyClicks(edit(w), u" nowy"_s);
            c.close(w);
        });
        EXPECT_EQ(GetText(u"start"_s, u"Podaj <i>nazwę</i>"_s, 0, false), c.expected) << c.how;
    }
}

TEST_F(TextWindow, SymbolRuleRefusesTheSpecialCharactersOnly)
{
    // Letters, digits, the space and the underscore get through, each other character is dropped
    // by itself: "Ab-1:2 _x" becomes "Ab12 _x", and the final z still arrives after the long run
    // of refused ones.
    EXPECT_EQ(typed({}, 0, true, u"Ab-1:2 _x.,/\\@#$%&()[]<>?*\"^{};z"_s), u"Ab12 _xz"_s);
    EXPECT_EQ(typed({}, 0, false, u"a-b:c"_s), u"a-b:c"_s);
    // Characters of the start value stay; only new ones are refused.
    EXPECT_EQ(typed(u"a-b"_s, 0, true, u"c;d"_s), u"a-bcd"_s);
}

TEST_F(TextWindow, SymbolRuleHoldsWhenTypingOverASelection)
{
    // A refused key must leave the selected text in place instead of deleting it first. In the
    // first case the selection is the hyphen of a-b and the colon changes nothing; in the last the
    // x is allowed and replaces the hyphen, giving axb.
    const struct {
        int from, length;
        char key;
        QString expected;
    } cases[] = {
        {1, 1, ':', u"a-b"_s}, // a symbol over a symbol
        {0, 3, '-', u"a-b"_s}, // a symbol over the whole text
        {1, 1, 'x', u"axb"_s}, // a letter over a symbol
    };
    for (const auto& c : cases)
        EXPECT_EQ(entered(u"a-b"_s, 0, true,
                          [&c](QLineEdit* e) {
                              e->setSelection(c.from, c.length);
                              QTest::keyClick(e, c.key);
                          }),
                  c.expected)
            << c.from << " " << c.length << " " << c.key;
}

TEST_F(TextWindow, SymbolRuleAlsoRefusesPastedSpecialCharacters)
{
    // A paste holding a special character is refused as a whole, not stripped of it: x-y leaves ab
    // as it was, while xy is then accepted and gives abxy.
    ModalDriver::whenModal<TKVX_D_GetText>([](TKVX_D_GetText* w) {
        QApplication::clipboard()->setText(u"x-y"_s);
        edit(w)->paste();
        EXPECT_EQ(edit(w)->text(), u"ab"_s);
        QApplication::clipboard()->setText(u"xy"_s);
        edit(w)->paste();
        QTest::keyClick(edit(w), Qt::Key_Return);
    });
    EXPECT_EQ(GetText(u"ab"_s, u"Kod"_s, 0, true), u"abxy"_s);
}

TEST_F(TextWindow, LengthLimitRefusesFurtherCharacters)
{
    EXPECT_EQ(typed({}, 5, false, u"abcdefg"_s), u"abcde"_s);
    EXPECT_EQ(typed({}, 0, false, u"abcdefg"_s), u"abcdefg"_s);
}

TEST_F(TextWindow, LengthLimitKeepsTheStartValueAndWholeCharacters)
{
    const QString emoji = u"\U0001F600"_s; // one character, two UTF-16 units
    const QString accented = u"e\u0301"_s; // "é" as a letter and a combining mark
    // The limit is 5 in each case and counts UTF-16 units. The start value of 8 units stays whole,
    // but only a shorter text is accepted: Backspace leaves 7, then x and y are refused. abc and
    // the emoji make 3 + 2 = 5 and fit; abcd and the emoji would make 6, so nothing is inserted
    // rather than half a pair. Pasting onto ab leaves room for 3 units: x, y and a bare e without
    // its mark, so the cut falls before the e.
    const struct {
        const char* what;
        QString start;
        std::function<void(QLineEdit*)> input;
        QString expected;
    } cases[] = {
        {"untouched start value beyond the limit", u"abcdefgh"_s, [](QLineEdit*) {}, u"abcdefgh"_s},
        {"typed onto it", u"abcdefgh"_s, [](QLineEdit* e) { QTest::keyClicks(e, u"x"_s); }, u"abcdefgh"_s},
        {"it may only get shorter", u"abcdefgh"_s, [](QLineEdit* e) { QTest::keyClicks(e, u"\bxy"_s); },
         u"abcdefg"_s},
        {"surrogate pair at the limit", u"abcd"_s, [&](QLineEdit* e) { typeText(e, emoji); }, u"abcd"_s},
        {"surrogate pair that fits", u"abc"_s, [&](QLineEdit* e) { typeText(e, emoji); }, u"abc"_s + emoji},
        {"pasted letter with its mark at the limit", u"abcd"_s, [&](QLineEdit* e) { paste(e, accented); },
         u"abcd"_s},
        {"pasted text cut before a letter with its mark", u"ab"_s,
         [&](QLineEdit* e) { paste(e, u"xy"_s + accented + u"z"_s); }, u"abxy"_s},
        {"pasted plain text cut at the limit", QString(), [](QLineEdit* e) { paste(e, u"abcdefg"_s); },
         u"abcde"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entered(c.start, 5, false, c.input), c.expected) << c.what;
}
