/*
 * Tests the password window in its two uses: GetPassword asks once, GetNewPassword asks twice and
 * compares. Both return the typed text when confirmed and an empty string otherwise. Behaviour is
 * driven by handlers queued before these calls, while the mask character and the sizes are read
 * from windows built directly from a TDialogSet and not shown. One test replaces a phrase in the
 * shared language table and puts it back at its end.
 */
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/entry/uKVX_D_Pass.h"
#include "dialogs/uKVX_D_Windows.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "phrases/uKVX_Lang.h"

#include <QLineEdit>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace kvx_windows;

namespace {

class PasswordWindow : public ::testing::Test {
protected:
    // The two edits are told apart by object name alone, so these tests depend on the names Edit1
    // and Edit2.
    static QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
};

} // namespace

TEST_F(PasswordWindow, AnswersTheTypedTextOnlyWhenConfirmed)
{
    // QString() compares equal to any empty string, so the cancelling cases do not depend on
    // whether the answer is null or just empty.
    const struct {
        const char* how;
        std::function<void(TKVX_D_PASS*)> close;
        QString expected;
    } cases[] = {
        {"Enter", [](TKVX_D_PASS* w) { QTest::keyClick(edit(w, "Edit1"), Qt::Key_Return); }, u"tajne#1"_s},
        {"Tak", [](TKVX_D_PASS* w) { QTest::mouseClick(w->firstButton(), Qt::LeftButton); }, u"tajne#1"_s},
        {"Esc", [](TKVX_D_PASS* w) { QTest::keyClick(edit(w, "Edit1"), Qt::Key_Escape); }, QString()},
        {"NIE", [](TKVX_D_PASS* w) { QTest::mouseClick(w->secondButton(), Qt::LeftButton); }, QString()},
        {"X", [](TKVX_D_PASS* w) { QTest::mouseClick(w->closeButton(), Qt::LeftButton); }, QString()},
        {"closed", [](TKVX_D_PASS* w) { w->close(); }, QString()},
    };
    for (const auto& c : cases) {
        ModalDriver::whenModal<TKVX_D_PASS>([&c](TKVX_D_PASS* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->firstButton()->text(), slang(1));
            EXPECT_EQ(w->secondButton()->text(), slang(2));
            EXPECT_FALSE(edit(w, "Edit2")->isVisible());
            // The text holds a hash itself, which has to come back unchanged although the edit
            // also masks with hashes.
            QTest::keyClicks(edit(w, "Edit1"), u"tajne#1"_s);
            c.close(w);
        });
        EXPECT_EQ(GetPassword(), c.expected) << c.how;
    }
}

TEST_F(PasswordWindow, ShowsHashesForTheTypedCharacters)
{
    TDialogSet dset;
    dset.asGetPass = true;
    TKVX_D_PASS window(dset);
    for (const char* name : {"Edit1", "Edit2"}) {
        QLineEdit* e = edit(&window, name);
        EXPECT_EQ(e->echoMode(), QLineEdit::Password);
        // The mask character belongs to the style, not to the edit, so the edit's own style is
        // asked, with the edit passed along for rules that apply to it.
        EXPECT_EQ(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e), '#');
    }
}

TEST_F(PasswordWindow, NewPasswordMustBeTypedTwiceAlike)
{
    MessageRecorder messages;
    // nowe1 and nowe2 differ, so Enter brings a warning and the window stays open with both texts
    // kept. Backspace then removes only the 2, and typing 1 makes the second entry nowe1 as well.
    ModalDriver::whenModal<TKVX_D_PASS>([&messages](TKVX_D_PASS* w) {
        EXPECT_TRUE(edit(w, "Edit2")->isVisible());
        QTest::keyClicks(edit(w, "Edit1"), u"nowe1"_s);
        QTest::keyClicks(edit(w, "Edit2"), u"nowe2"_s);
        QTest::keyClick(edit(w, "Edit2"), Qt::Key_Return);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].first, MessageKind::Warning);
        EXPECT_EQ(messages.shown[0].second, u"podane hasła nie są identyczne"_s);
        EXPECT_TRUE(w->isVisible());

        QTest::keyClick(edit(w, "Edit2"), Qt::Key_Backspace);
        QTest::keyClicks(edit(w, "Edit2"), u"1"_s);
        QTest::mouseClick(w->firstButton(), Qt::LeftButton);
    });
    EXPECT_EQ(GetNewPassword(), u"nowe1"_s);

    // Cancelling skips the comparison: Edit1 holds abc and Edit2 nothing, and the window still
    // closes.
    ModalDriver::whenModal<TKVX_D_PASS>([](TKVX_D_PASS* w) {
        QTest::keyClicks(edit(w, "Edit1"), u"abc"_s);
        QTest::keyClick(edit(w, "Edit1"), Qt::Key_Escape);
    });
    EXPECT_EQ(GetNewPassword(), QString());
}

TEST_F(PasswordWindow, SizeFollowsModeAndTouchSize)
{
    // big_size raises the height from 150 to 190 only while asGetPass is false; with it set the
    // height is 160 either way. The button font grows from 11 to 14 in both modes.
    const struct {
        bool asGetPass, big_size;
        int height, buttonFont;
    } cases[] = {
        {false, false, 150, 11}, {false, true, 190, 14}, {true, false, 160, 11}, {true, true, 160, 11}};
    for (const auto& c : cases) {
        TDialogSet dset;
        dset.asGetPass = c.asGetPass;
        dset.big_size = c.big_size;
        TKVX_D_PASS window(dset);
        EXPECT_EQ(window.height(), c.height) << c.asGetPass << c.big_size;
        EXPECT_EQ(window.firstButton()->font().pointSize(), c.buttonFont) << c.asGetPass << c.big_size;
    }
}

TEST_F(PasswordWindow, OpensCentredWithFocusInTheFirstEditAndFrameRedWhileInactive)
{
    ModalDriver::whenModal<TKVX_D_PASS>([](TKVX_D_PASS* w) {
        EXPECT_EQ(QApplication::focusWidget(), edit(w, "Edit1"));
        const QRect screen = w->screen()->geometry();
        // Integer rounding allows one pixel: a rectangle of even width has no middle pixel, so its
        // centre falls half a pixel to one side.
        EXPECT_LE(std::abs(w->frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::black));

        QWidget other;
        other.show();
        other.activateWindow();
        // The window system reports activation some time after the request, so the colour can be
        // checked only after this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::red));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(Qt::black));
        // Closes the window so that GetPassword can return; its answer does not matter here.
        w->reject();
    });
    GetPassword();
}

TEST_F(PasswordWindow, LinkInThePromptClosesUnconfirmed)
{
    // nlang is shared with the other tests of the process, so the phrase is kept here and restored
    // in the last step.
    const QString saved = nlang->Phrase(0, 83);
    nlang->SetPhrase(0, 83, u"Podaj hasło <a href=\"pomoc\">pomoc</a>"_s);
    ModalDriver::whenModal<TKVX_D_PASS>([](TKVX_D_PASS* w) {
        QTest::keyClicks(edit(w, "Edit1"), u"tajne"_s);
        auto* prompt = w->findChild<HtmlLabel*>();
        QPoint onLink;
        // Walks along the middle of the prompt until linkAt finds the link, then goes 2 pixels
        // further so that the click does not hit its very edge. Because x + 2 is never 0, a found
        // point cannot be taken for the null point that keeps the loop running.
        for (int x = 0; x < prompt->width() && onLink.isNull(); ++x)
            if (!prompt->linkAt(QPoint(x, prompt->height() / 2)).isEmpty())
                onLink = QPoint(x + 2, prompt->height() / 2);
        ASSERT_FALSE(onLink.isNull());
        QTest::mouseClick(prompt, Qt::LeftButton, {}, onLink);
    });
    EXPECT_EQ(GetPassword(), QString());
    nlang->SetPhrase(0, 83, saved);
}
