// Windows come back where they were, and always whole on the screen they open on.

#include "core/uKVX_CORE.h"
#include "look/WindowPlacement.h"
#include "util/IniFile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

// The size is limited to the area first, then the rectangle is moved just far enough to lie
// inside. For 400 x 300 at (700, 600) in 1024 x 768, the corner becomes 1024 - 400 = 624 and 768 -
// 300 = 468. A side that already fits keeps its place, as x = 10 does when only the height is too
// large.
TEST(WindowPlacement, BoundsAreFittedWithinTheAvailableArea)
{
    const QRect small(0, 0, 1024, 768);
    const QRect beside(1920, 30, 1280, 994); // a second monitor, a panel above
    const struct {
        const char* name;
        QRect bounds, available, fitted;
    } cases[] = {
        {"fits as it is", QRect(100, 50, 800, 600), small, QRect(100, 50, 800, 600)},
        {"the main window's default", QRect(0, 0, 1280, 800), small, QRect(0, 0, 1024, 768)},
        {"larger, placed off the corner", QRect(300, 200, 1280, 800), small, QRect(0, 0, 1024, 768)},
        {"past the right and bottom edges", QRect(700, 600, 400, 300), small, QRect(624, 468, 400, 300)},
        {"above and left of the screen", QRect(-50, -20, 400, 300), small, QRect(0, 0, 400, 300)},
        {"only too tall", QRect(10, 0, 500, 900), small, QRect(10, 0, 500, 768)},
        {"on a monitor beside the first", QRect(1900, 0, 1600, 1200), beside, beside},
        {"within the monitor beside", QRect(2000, 100, 400, 300), beside, QRect(2000, 100, 400, 300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitWithin(c.bounds, c.available), c.fitted) << c.name;
}

namespace {

// Swaps the program-wide settings file for one in a temporary folder while a test runs. The
// original is moved aside and moved back in TearDown, which also destroys the temporary IniFile
// while its folder still exists.
class StoredPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = std::move(KVX->CFG->A.AppLIniFile);
        KVX->CFG->A.AppLIniFile = std::make_unique<IniFile>(dir.path() + u"/LSets.ini"_s);
    }
    void TearDown() override { KVX->CFG->A.AppLIniFile = std::move(saved); }

    QTemporaryDir dir;
    std::unique_ptr<IniFile> saved;
};

} // namespace

TEST_F(StoredPlacement, AWindowStoredLargerThanTheScreenOpensWholeOnIt)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The last two values lie 900 and 400 beyond the area's right and bottom edges, so the window
    // has to be both shrunk and moved back to the corner.
    KVX->CFG->A.AppLIniFile->writeString(u"duze"_s, u"FormSize"_s,
                                         u"%1,%2,%3,%4"_s.arg(available.left() + 100)
                                             .arg(available.top() + 50)
                                             .arg(available.right() + 900)
                                             .arg(available.bottom() + 400));
    QWidget w;
    // Without a frame there are no borders to allow for, so geometry() can equal the available
    // area exactly.
    w.setWindowFlag(Qt::FramelessWindowHint);
    LoadWindowPlacement(&w, u"duze"_s);
    EXPECT_EQ(w.geometry(), available);
}
