/*
 * Checks the small message window that hides itself after a number of timer ticks. The MSG_
 * methods of KVX->D fill and show the global KVX_D_MSG; the tests then mostly call its timer
 * handler directly, so half-second ticks need no waiting. The window and the flags in D are shared
 * by the whole run, so SetUp resets the flags while TearDown stops the timer and hides the window.
 */
#include "ModalDriver.h"
#include "MouseGesture.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/text/HtmlLabel.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The timed message window shared by the whole run, with a fresh state.
class TimedMessage : public ::testing::Test {
protected:
    void SetUp() override
    {
        D.master_form = nullptr;
        D.msg_small_font = false;
    }
    void TearDown() override
    {
        if (KVX_D_MSG) {
            // A timer left running could tick into the next test and shorten its count.
            KVX_D_MSG->Timer1->stop();
            KVX_D_MSG->hide();
        }
    }

    // Ticks until the window hides; -1 when it is still shown after limit ticks.
    static int ticksShown(int limit = 20)
    {
        // The timer has to be active before each tick and stopped once the window is hidden. The
        // limit must be above the longest count expected, here 20 against 5.
        for (int tick = 1; tick <= limit; ++tick) {
            EXPECT_TRUE(KVX_D_MSG->Timer1->isActive());
            KVX_D_MSG->Timer1Timer();
            if (!KVX_D_MSG->isVisible()) {
                EXPECT_FALSE(KVX_D_MSG->Timer1->isActive());
                return tick;
            }
        }
        return -1;
    }

    static QColor bodyColor() { return KVX_D_MSG->Shape1->palette().color(QPalette::Window); }
    static QImage picture() { return KVX_D_MSG->Image1->pixmap().toImage(); }

    TKVX_Dialog& D = *KVX->D;
};

} // namespace

TEST_F(TimedMessage, StaysHalfASecondPerTickAtLeastOne)
{
    const struct {
        int atime;
        int ticks;
    } cases[] = {{5, 5}, {1, 1}, {0, 1}, {-3, 1}};
    // The second argument counts ticks of 500 ms: 5 keeps the window for 2.5 seconds, while 0 and
    // -3 are raised to one tick.
    for (const auto& c : cases) {
        D.MSG_Note(u"Zapisano"_s, c.atime);
        ASSERT_TRUE(KVX_D_MSG->isVisible());
        EXPECT_EQ(KVX_D_MSG->Timer1->interval(), 500);
        EXPECT_EQ(ticksShown(), c.ticks) << c.atime;
    }
}

TEST_F(TimedMessage, ANewMessageReplacesTheShownOneAndRestartsTheCount)
{
    D.MSG_Info(u"pierwszy"_s, 5);
    // Three of the five ticks are used up. The second message must then last its own full 4,
    // neither the 2 left over nor 6.
    for (int i = 0; i < 3; ++i)
        KVX_D_MSG->Timer1Timer();
    D.MSG_Warning(u"drugi"_s, 4);
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"drugi"_s);
    EXPECT_EQ(ticksShown(), 4);
}

TEST_F(TimedMessage, TheTimerRunsOnItsOwn)
{
    D.MSG_Info(u"sam"_s, 1);
    // One tick is due after 500 ms; the 5000 ms limit only leaves room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([] { return !KVX_D_MSG->isVisible(); }, 5000));
}

TEST_F(TimedMessage, CloseButtonHidesAtOnce)
{
    D.MSG_Info(u"zamknij mnie"_s, 10);
    QTest::mouseClick(KVX_D_MSG->ButtonX, Qt::LeftButton);
    EXPECT_FALSE(KVX_D_MSG->isVisible());
    EXPECT_FALSE(KVX_D_MSG->Timer1->isActive());
}

TEST_F(TimedMessage, LookByStyleAndOtherStylesKeepTheLastOne)
{
    const struct {
        quint8 styl;
        quint8 picture;
        TColor body;
    } cases[] = {{0, 1, 0xB3FFFF}, {1, 2, 0xF3F3F3}, {2, 3, 0xCECEFF}, {3, 7, 0x2FFF2F}};
    for (const auto& c : cases) {
        D.MSG_Show(u"styl"_s, c.styl, 2);
        EXPECT_EQ(bodyColor(), ToQColor(c.body)) << int(c.styl);
        EXPECT_EQ(picture(), dialog_tool->GetGraphic(c.picture).toImage()) << int(c.styl);
    }
    // Relies on the loop having ended with style 3: an unknown style changes the text but leaves
    // the colour and picture of the message before it.
    D.MSG_Show(u"styl 4"_s, 4, 2);
    EXPECT_EQ(bodyColor(), ToQColor(0x2FFF2F));
    EXPECT_EQ(picture(), dialog_tool->GetGraphic(7).toImage());
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"styl 4"_s);
}

TEST_F(TimedMessage, PlacedByTheMainWindowOrCentred)
{
    QWidget main;
    main.setGeometry(120, 90, 600, 400);
    main.show();
    D.master_form = &main;
    D.MSG_Info(u"przy oknie"_s, 2);
    // Measured from the frame of the main window, title bar included, not from its client area.
    EXPECT_EQ(KVX_D_MSG->pos(), main.frameGeometry().topLeft() + QPoint(30, 50));

    // Cleared before main goes out of scope, as D keeps only a pointer to it; it also switches to
    // the centred placement.
    D.master_form = nullptr;
    D.MSG_Info(u"na środku"_s, 2);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    // Halving odd sizes rounds, so a distance of up to 2 pixels still counts as centred.
    EXPECT_LE((KVX_D_MSG->frameGeometry().center() - centre).manhattanLength(), 2);
    EXPECT_EQ(KVX_D_MSG->width(), 533);
    // QRect::bottom() is the last row inside, so height - 3 leaves the rows height - 2 and height
    // - 1 for the frame.
    EXPECT_EQ(KVX_D_MSG->Shape1->geometry().bottom(), KVX_D_MSG->height() - 3); // a 2-pixel frame below
    ExpectWholeTexts(*KVX_D_MSG);
    EXPECT_TRUE(KVX_D_MSG->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(TimedMessage, SmallFontServesOneMessage)
{
    D.MSG_Info(u"zwykły"_s, 2);
    const int normal = KVX_D_MSG->HTMLabel1->font().pointSize();
    // The flag is used up by the next message, which clears it; the third message must be back at
    // the normal size.
    D.msg_small_font = true;
    D.MSG_Info(u"mały"_s, 2);
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->font().pointSize(), 9);
    EXPECT_FALSE(D.msg_small_font);
    D.MSG_Info(u"znów zwykły"_s, 2);
    EXPECT_EQ(KVX_D_MSG->HTMLabel1->font().pointSize(), normal);
    // If the normal size were 9 as well, the comparisons above would prove nothing.
    EXPECT_GT(normal, 9);
}

TEST_F(TimedMessage, DraggedByItsBackgroundAfterAMessageBoxCameAndWent)
{
    D.MSG_Info(u"przesuń mnie"_s, 10);
    // Set up first because OK_Info blocks until its box is closed.
    ModalDriver::whenModal<QDialog>([](QDialog* box) { box->close(); });
    D.OK_Info(u"w międzyczasie"_s);

    const QPoint start = KVX_D_MSG->pos();
    const QPoint background(300, 6); // the top strip
    DragWithMouse(KVX_D_MSG, background, QPoint(-25, 15));
    EXPECT_EQ(KVX_D_MSG->pos(), start + QPoint(-25, 15));
}
