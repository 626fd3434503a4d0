/*
 * Drives the modal one-line text prompt through GetText and compares what it returns. Each test
 * registers a handler with ModalDriver before the call, because GetText blocks until the window is
 * closed. The handler types, pastes or presses a button, and the result shows whether the text was
 * confirmed and which characters the symbol rule or the length limit let through.
 */
#include "ModalDriver.h"
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D_GetText.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/XiButton.h"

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

    // Types into the window's edit and confirms with Enter.
    static QString typed(const QString& start, int len, bool symbol, const QString& keys)
    {
        // Keys are sent straight to the edit and would arrive without focus too, so the focus
        // check is what proves that a user can type at once.
        ModalDriver::whenModal<TKVX_D_GetText>([keys](TKVX_D_GetText* w) {
            EXPECT_EQ(QApplication::focusWidget(), edit(w));
            QTest::keyClicks(edit(w), keys);
            QTest::keyClick(edit(w), Qt::Key_Return);
        });
        return GetText(start, u"Nazwa <b>pliku</b>"_s, len, symbol);
    }
};

} // namespace

TEST_F(TextWindow, ConfirmAnswersTheTextCancelTheStartValue)
{
    // Both ways of confirming return the edited text; the three ways of leaving return the start
    // value even though the edit was already changed.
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
            // Puts the caret at the end without selecting, so the keys append to "start" instead
            // of replacing or splitting it.
            edit(w)->end(false);
            QTest::keyClicks(edit(w), u" nowy"_s);
            c.close(w);
        });
        EXPECT_EQ(GetText(u"start"_s, u"Podaj <i>nazwę</i>"_s, 0, false), c.expected) << c.how;
    }
}

TEST_F(TextWindow, SymbolRuleRefusesTheSpecialCharactersOnly)
{
    // Letters, digits, the space and the underscore pass; the hyphen, the colon and the other
    // punctuation are dropped one by one while typing goes on.
    EXPECT_EQ(typed({}, 0, true, u"Ab-1:2 _x.,/\\@#$%&()[]<>?*\"^{};z"_s), u"Ab12 _xz"_s);
    EXPECT_EQ(typed({}, 0, false, u"a-b:c"_s), u"a-b:c"_s);
    // Characters of the start value stay; only new ones are refused.
    EXPECT_EQ(typed(u"a-b"_s, 0, true, u"c;d"_s), u"a-bcd"_s);
}

TEST_F(TextWindow, SymbolRuleAlsoRefusesPastedSpecialCharacters)
{
    ModalDriver::whenModal<TKVX_D_GetText>([](TKVX_D_GetText* w) {
        QApplication::clipboard()->setText(u"x-y"_s);
        edit(w)->paste();
        // A paste holding one refused character is refused whole: "x-y" adds nothing, not even
        // "xy". The clean paste after it is appended, giving "abxy".
        EXPECT_EQ(edit(w)->text(), u"ab"_s);
        QApplication::clipboard()->setText(u"xy"_s);
        edit(w)->paste();
        QTest::keyClick(edit(w), Qt::Key_Return);
    });
    EXPECT_EQ(GetText(u"ab"_s, u"Kod"_s, 0, true), u"abxy"_s);
}

TEST_F(TextWindow, LengthLimitRefusesFurtherCharacters)
{
    // A length of 5 keeps the first five of seven characters and Enter still confirms; a length of
    // 0 means no limit.
    EXPECT_EQ(typed({}, 5, false, u"abcdefg"_s), u"abcde"_s);
    EXPECT_EQ(typed({}, 0, false, u"abcdefg"_s), u"abcdefg"_s);
}
