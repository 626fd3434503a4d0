/*
 * Checks the splash window in its two modes: the information window, which a second call closes
 * again, and the start-up splash, which hides on a timer and can be locked. SplashShow picks the
 * mode, SplashMemo adds lines to a log kept in D, and SplashStartHide starts the closing count.
 * The window, log, version record and lock flag are global, so the fixture resets or restores them
 * around each test. The tick counter is not reset, and the tests allow for that.
 */
#include "TempInstallation.h"
#include "core/uKVX_CORE.h"
#include "dialogs/messages/uKVX_D_SPLASH.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The splash window shared by the whole run: closed, with its own picture and
// an empty log before each test.
class Splash : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first so that the window exists, as the next lines use KVX_D_SPLASH without a
        // check.
        D.SplashShow(false);
        KVX_D_SPLASH->close();
        KVX_D_SPLASH->Timer1->stop();
        // With an empty picture the next show looks for spld.bin again.
        KVX_D_SPLASH->SetPicture(QImage());
        D.splash_memo.clear();
        KVX->CFG->A.dbg_lock_splash = false;
    }
    void TearDown() override
    {
        KVX_D_SPLASH->close();
        KVX->CFG->V.S = saved;
        KVX->CFG->A.dbg_lock_splash = false;
    }

    TKVX_Dialog& D = *KVX->D;
    // Copied when the fixture is built, before SetUp and the test body, so TearDown can put back
    // the whole record after a test has changed its texts.
    TappVersionS saved = KVX->CFG->V.S;
};

} // namespace

TEST_F(Splash, InformationModeToggles)
{
    D.SplashShow(true);
    ASSERT_TRUE(KVX_D_SPLASH->isVisible());
    EXPECT_TRUE(KVX_D_SPLASH->asInfo);
    EXPECT_EQ(KVX_D_SPLASH->width(), 400);
    EXPECT_TRUE(KVX_D_SPLASH->ButtonOK->isVisible());
    EXPECT_EQ(KVX_D_SPLASH->ButtonOK->text(), u"OK"_s);
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((KVX_D_SPLASH->frameGeometry().center() - centre).manhattanLength(), 2);

    D.SplashShow(true);
    EXPECT_FALSE(KVX_D_SPLASH->isVisible());
}

TEST_F(Splash, StartUpSplashShowsTheLogUnlessLocked)
{
    // An earlier test may have left the width at the 400 of the information mode. The start-up
    // splash is expected to end up 710 wide and 393 high.
    KVX_D_SPLASH->resize(710, KVX_D_SPLASH->height());
    D.SplashShow(false);
    ASSERT_TRUE(KVX_D_SPLASH->isVisible());
    EXPECT_FALSE(KVX_D_SPLASH->asInfo);
    EXPECT_FALSE(KVX_D_SPLASH->ButtonOK->isVisible());
    EXPECT_EQ(KVX_D_SPLASH->size(), QSize(710, 393));
    EXPECT_TRUE(KVX_D_SPLASH->Memo1->isVisible());
    EXPECT_TRUE(KVX_D_SPLASH->windowFlags() & Qt::WindowStaysOnTopHint);
    KVX_D_SPLASH->close();

    KVX->CFG->A.dbg_lock_splash = true;
    D.SplashShow(false);
    EXPECT_FALSE(KVX_D_SPLASH->isVisible());
    D.SplashShow(true); // the lock is for the start-up splash only
    EXPECT_TRUE(KVX_D_SPLASH->isVisible());
}

TEST_F(Splash, ShowsNameVersionAndWebPages)
{
    TappVersionS& S = KVX->CFG->V.S;
    S.splash_info = u"velmorsoft"_s;
    S.spalsh_info_c = u"<i>licencja</i>"_s;
    S.strona_produktu_name = u"produkt"_s;
    S.strona_produktu = u"https://example.org/produkt"_s;
    // Without a documentation address its line is left out, so two lines remain: the "www:" line
    // and the product page.
    S.strona_doc.clear();
    D.SplashShow(true);
    EXPECT_EQ(KVX_D_SPLASH->HTMLabel_title->miniHtml(),
              KVX->LANG->fraza2Param(124, S.AppName, KVX->CFG->V.ProgramIDhtml_full));
    EXPECT_EQ(KVX_D_SPLASH->Label_info->text(), u"velmorsoft"_s);
    EXPECT_EQ(KVX_D_SPLASH->HTMLabel_info_c->plainText(), u"licencja"_s);
    const QStringList lines = KVX_D_SPLASH->HTMLabel_links->miniHtml().split(u"<br>"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"www:<ind=\"120\"><a href=\"http"_s)) << qPrintable(lines[0]);
    EXPECT_EQ(
        lines[1],
        u"produkt:<ind=\"120\"><a href=\"https://example.org/produkt\">https://example.org/produkt</a>"_s);

    S.strona_doc_name = u"dokumentacja"_s;
    S.strona_doc = u"https://example.org/doc"_s;
    // The window is still open in information mode, so the first call closes it and the second
    // opens it with the new texts.
    D.SplashShow(true);
    D.SplashShow(true);
    EXPECT_TRUE(KVX_D_SPLASH->HTMLabel_links->miniHtml().endsWith(
        u"<br>dokumentacja:<ind=\"120\"><a href=\"https://example.org/doc\">https://example.org/doc</a>"_s));
}

TEST_F(Splash, LogLinesAreTimeStampedAndShownWhileOpen)
{
    // Logged before the window opens, so it is kept in splash_memo but not yet in Memo1, which at
    // first holds only the line that arrives while the window is open. The click on Label_more
    // widens the window and brings in the whole log.
    D.SplashMemo(u"przed"_s);
    D.SplashShow(true);
    D.SplashMemo(u"połączono z bazą"_s);
    ASSERT_EQ(D.splash_memo.size(), 2);
    // Anchored at both ends: the line is exactly hh:mm:ss, a space and the text.
    EXPECT_TRUE(
        QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d połączono z bazą$"_s).match(D.splash_memo[1]).hasMatch())
        << qPrintable(D.splash_memo[1]);
    EXPECT_EQ(KVX_D_SPLASH->Memo1->toPlainText(), D.splash_memo[1]);

    QTest::mouseClick(KVX_D_SPLASH->Label_more, Qt::LeftButton);
    EXPECT_EQ(KVX_D_SPLASH->width(), 710);
    EXPECT_EQ(KVX_D_SPLASH->Memo1->toPlainText(), D.splash_memo.join(u'\n'));

    QTest::mouseClick(KVX_D_SPLASH->ButtonOK, Qt::LeftButton);
    EXPECT_FALSE(KVX_D_SPLASH->isVisible());
}

TEST_F(Splash, StartHideClosesOnTheFourthTickAndLaterOnTheFirst)
{
    D.SplashShow(false);
    D.SplashStartHide();
    EXPECT_TRUE(KVX_D_SPLASH->Timer1->isActive());
    EXPECT_EQ(KVX_D_SPLASH->Timer1->interval(), 10);
    // tcount lives on between shows, so how many ticks are needed depends on earlier tests: from 0
    // it takes 4, from 3 just 1, and from 9 still 1, because max(1, -5) is 1.
    const int before = KVX_D_SPLASH->tcount;
    int ticks = 0;
    // The limit of 10 keeps a window that does not close from looping forever.
    while (KVX_D_SPLASH->isVisible() && ticks < 10) {
        KVX_D_SPLASH->Timer1Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, std::max(1, 4 - before));
    EXPECT_FALSE(KVX_D_SPLASH->Timer1->isActive());
    EXPECT_EQ(KVX_D_SPLASH->Label_count->text(), QString::number(KVX_D_SPLASH->tcount));

    // The counter has already reached 4 and a new show does not set it back, so a single tick is
    // enough.
    D.SplashShow(false);
    D.SplashStartHide();
    KVX_D_SPLASH->Timer1Timer();
    EXPECT_FALSE(KVX_D_SPLASH->isVisible());
}

TEST_F(Splash, PictureFromSpldBinWhenPresent)
{
    {
        // The block ends this installation before the next one is made. With no spld.bin in it,
        // picture() stays null while Image1 still shows something.
        TempInstallation inst;
        D.SplashShow(false);
        EXPECT_TRUE(KVX_D_SPLASH->picture().isNull()) << "no spld.bin: our own picture";
        EXPECT_FALSE(KVX_D_SPLASH->Image1->pixmap().isNull());
    }
    TempInstallation inst;
    QImage bmp(64, 32, QImage::Format_RGB32);
    bmp.fill(Qt::darkGreen);
    // The name has no image suffix to tell the format by, so BMP is given explicitly.
    ASSERT_TRUE(bmp.save(inst.programFolder() + u"spld.bin"_s, "BMP"));
    D.SplashShow(false);
    EXPECT_EQ(KVX_D_SPLASH->picture().size(), QSize(64, 32));
    EXPECT_EQ(KVX_D_SPLASH->Image1->pixmap().size(), QSize(64, 32));

    // Its size differs from the 64 by 32 of the file, so the two pictures cannot be mistaken for
    // each other.
    QImage given(20, 10, QImage::Format_RGB32);
    given.fill(Qt::blue);
    D.SplashBmp(given);
    D.SplashShow(false); // the file is read only while the picture is empty
    EXPECT_EQ(KVX_D_SPLASH->picture(), given);
}
