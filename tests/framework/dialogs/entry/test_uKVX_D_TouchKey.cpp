/*
 * Tests the on-screen keyboard window by clicking its keys and comparing the text that GetTouchKey
 * returns. The fixture's run queues the driving handler, makes the call and checks that the
 * password flag comes back cleared, while tap clicks keys by caption. The cases cover the shift
 * keys, typing while another window is active, the ways to close the window and the masking of
 * passwords.
 */
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/entry/uKVX_D_TouchKey.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/TouchKeyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

namespace {

class TouchKeyWindow : public ::testing::Test {
protected:
    static QLineEdit* edit(QWidget* w) { return w->findChild<QLineEdit*>(); }

    // Clicks the on-screen keys showing these captions, one after another.
    static void tap(QWidget* w, const QStringList& captions)
    {
        auto* keyboard = w->findChild<TouchKeyboard*>();
        for (const QString& caption : captions) {
            // Looked up just before its click, because the captions change with Shift, Alt and
            // Caps Lock: the key for T can be found only after Shift has been clicked.
            QPushButton* key = keyboard->key(caption);
            ASSERT_TRUE(key) << qPrintable(caption);
            QTest::mouseClick(key, Qt::LeftButton);
        }
    }

    static QString run(std::function<void(TKVX_D_TKEY*)> drive, bool mask = false)
    {
        ModalDriver::whenModal<TKVX_D_TKEY>(std::move(drive));
        // GetTouchKey takes the flag by reference and resets it, so it needs a variable of its own
        // here.
        bool touch_key_pass = mask;
        const QString text = GetTouchKey(u"login"_s, false, touch_key_pass);
        EXPECT_FALSE(touch_key_pass);
        return text;
    }
};

} // namespace

TEST_F(TouchKeyWindow, KeysTypeIntoTheEdit)
{
    const QString text = run([](TKVX_D_TKEY* w) {
        EXPECT_EQ(w->size(), QSize(978, 508));
        ExpectWholeTexts(*w);
        // Shift and Alt last for one key, Caps Lock until it is clicked again. Shift and T give
        // koT, Backspace takes the T away, and t is then found in lower case without another
        // Shift. Alt serves ż alone, while one Caps Lock serves both A and B.
        tap(w,
            {u"k"_s, u"o"_s, u"Shift"_s, u"T"_s, u"Backspace"_s, u"t"_s, u" "_s, u"Alt"_s, u"ż"_s, u"Shift"_s,
             u"!"_s, u"Caps Lock"_s, u"A"_s, u"B"_s, u"Caps Lock"_s, u"1"_s, u"Shift"_s, u"&"_s});
        // Clicking the keys must not take the focus away from the edit.
        EXPECT_EQ(QApplication::focusWidget(), edit(w));
        QTest::mouseClick(ButtonCaptioned(w, u"OK"_s), Qt::LeftButton);
    });
    EXPECT_EQ(text, u"kot ż!AB1&"_s);
}

TEST_F(TouchKeyWindow, TapsReachTheEditWhileAnotherWindowIsActive)
{
    const QString text = run([](TKVX_D_TKEY* w) {
        QWidget other;
        other.show();
        // With another window active the edit no longer has the application's focus, so the keys
        // have to reach it without relying on that.
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        tap(w, {u"a"_s, u"b"_s, u"Backspace"_s, u"c"_s});
        EXPECT_EQ(edit(w)->text(), u"ac"_s);
        tap(w, {u"Enter"_s});
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(text, u"ac"_s);
}

TEST_F(TouchKeyWindow, EnterKeepsTheTextCancelEmptiesIt)
{
    const struct {
        const char* how;
        std::function<void(TKVX_D_TKEY*)> close;
        QString expected;
    } cases[] = {
        {"Enter key", [](TKVX_D_TKEY* w) { tap(w, {u"Enter"_s}); }, u"abc"_s},
        {"Enter", [](TKVX_D_TKEY* w) { QTest::keyClick(edit(w), Qt::Key_Return); }, u"abc"_s},
        {"Esc", [](TKVX_D_TKEY* w) { QTest::keyClick(edit(w), Qt::Key_Escape); }, QString()},
        {"Anuluj", [](TKVX_D_TKEY* w) { QTest::mouseClick(ButtonCaptioned(w, u"Anuluj"_s), Qt::LeftButton); },
         QString()},
        {"frame", [](TKVX_D_TKEY* w) { w->close(); }, QString()},
    };
    for (const auto& c : cases) {
        const QString text = run([&c](TKVX_D_TKEY* w) {
            tap(w, {u"a"_s, u"b"_s});
            // The c comes from the ordinary keyboard and joins the a and b clicked on the screen
            // in the same text.
            QTest::keyClicks(edit(w), u"c"_s);
            c.close(w);
        });
        EXPECT_EQ(text, c.expected) << c.how;
    }
}

TEST_F(TouchKeyWindow, PasswordFlagMasksTheTextOnceAndIsCleared)
{
    // Gives a null character unless the edit is in password mode, so one comparison checks both
    // the mode and the mask.
    const auto maskChar = [](QLineEdit* e) {
        return e->echoMode() == QLineEdit::Password
                   ? QChar(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e))
                   : QChar();
    };
    EXPECT_EQ(run(
                  [&](TKVX_D_TKEY* w) {
                      EXPECT_EQ(maskChar(edit(w)), u'#');
                      tap(w, {u"x"_s, u"Enter"_s});
                  },
                  true),
              u"x"_s);
    // A second call with the flag off must show plain text, so the mask of the first call may not
    // carry over.
    EXPECT_EQ(run([&](TKVX_D_TKEY* w) {
                  EXPECT_EQ(maskChar(edit(w)), QChar());
                  tap(w, {u"y"_s, u"Enter"_s});
              }),
              u"y"_s);
}
