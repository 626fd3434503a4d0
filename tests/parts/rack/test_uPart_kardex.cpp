// The storage-rack link: the marker of a location text, the button it drives
// and the command file an outside program watches, replaced in place by
// exactly one line.

#include "FileBytes.h"
#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "WholeTexts.h"
#include "rack/uPart_kardex.h"

#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <fcntl.h>
#include <optional>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_part_kardex {

// Gives the file's inode number, or 0 when stat fails. An unchanged number after a write means
// that the file was rewritten in place. A new file renamed over the old one would have another
// inode, and a program holding the old one open would not see it.
ino_t inode(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

TEST(RackMarker, ShelfAndSectorComeFromTheFirstWholeMarker)
{
    using Place = std::optional<std::pair<int, int>>;
    // Spaces inside a marker are dropped, so "1 2" reads as 12, and the first of two markers wins.
    // Both numbers must fit an int: 2147483647 is taken, while 2147483648 makes the whole marker
    // invalid.
    const struct {
        QString location;
        Place place;
    } cases[] = {
        {u"Regał {{ 1 2 , 3 }}"_s, std::pair{12, 3}},
        {u"{{4,17}} i {{5,6}}"_s, std::pair{4, 17}},
        {u"a {{-2,0}}"_s, std::pair{-2, 0}},
        {u"{{4}}"_s, std::nullopt},
        {u"{{a,3}}"_s, std::nullopt},
        {u"{{4,17"_s, std::nullopt},
        {u"4,17}}"_s, std::nullopt},
        {u"{{2147483648,1}}"_s, std::nullopt},
        {u"{{1,-2147483649}}"_s, std::nullopt},
        {u"{{2147483647,-2147483648}}"_s, std::pair{2147483647, -2147483648}},
        {QString(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tkardex::Marker(c.location), c.place) << qPrintable(c.location);
}

class RackButton : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath(u"regal.txt"_s);
        orvo_set->regal = true;
        orvo_set->regal_file = file;
    }
    void TearDown() override
    {
        // The settings are put back so that they do not point into the temporary directory, which
        // is removed together with the fixture.
        orvo_set->regal = false;
        orvo_set->regal_file.clear();
        SignedInParts::TearDown();
    }

    QTemporaryDir dir;
    QString file;
    QWidget window;
    // The window owns the button as its parent and deletes it, so window must be declared before
    // button.
    QPushButton* button = new QPushButton(&window);
    Tkardex k;
};

TEST_F(RackButton, APressReplacesTheWatchedFileByOneLineInPlace)
{
    k.create(button);
    // A child widget counts as visible only once its window is shown, so this comes before the
    // check.
    window.show();
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The old content is longer than the new line, so a write that did not cut the file would
        // leave a visible remainder.
        old.write("99999,99999\r\nold\r\n");
    }
    const ino_t before = inode(file);
    k.after_scroll(u"Regał {{ 1 2 , 3 }}"_s);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->text(), u"Shelf:12  Sector:3"_s);
    // Two presses still leave one line, which shows that the file is overwritten and not appended
    // to.
    k.click();
    k.click();
    EXPECT_EQ(readAll(file), QByteArray("12,3\r\n"));
    EXPECT_EQ(inode(file), before);

    k.after_scroll(u"{{a,3}}"_s);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(button->text().isEmpty());
    // Calls the link directly, past the disabled button. Without a valid marker it must write
    // nothing, so the earlier command stays.
    k.click();
    EXPECT_EQ(readAll(file), QByteArray("12,3\r\n"));
}

TEST_F(RackButton, WithoutAFileTheButtonShowsButNeverEnablesAndWithTheRackOffItHides)
{
    orvo_set->regal_file.clear();
    k.create(button);
    window.show();
    k.after_scroll(u"{{4,17}}"_s);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());

    // Now the file is set but the rack is off, and a valid marker must neither show the button nor
    // create the file.
    orvo_set->regal = false;
    orvo_set->regal_file = file;
    Tkardex off;
    off.create(button);
    off.after_scroll(u"{{4,17}}"_s);
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(RackButton, AFileThatCannotBeWrittenIsToldWithItsPathAndLeftAsItWas)
{
    // A command file that may not be cut short (a memory file sealed against
    // shrinking): the new line is written over the old command's start before
    // the cut is refused, and the old command is put back.
    const QByteArray old("99999,99999\r\nold\r\n");
    // A memory file accepts seals only if it was created with MFD_ALLOW_SEALING. The old command
    // is written before the seal that forbids shrinking is added.
    const int sealed = ::memfd_create("regal", MFD_ALLOW_SEALING);
    ASSERT_GE(sealed, 0);
    const auto closeSealed = qScopeGuard([sealed] { ::close(sealed); });
    ASSERT_EQ(::write(sealed, old.constData(), size_t(old.size())), old.size());
    ASSERT_EQ(::fcntl(sealed, F_ADD_SEALS, F_SEAL_SHRINK), 0);
    const QString missing = dir.filePath(u"brak/regal.txt"_s);
    // The paths fail at different steps: the first two cannot be opened for writing, /dev/full
    // opens but refuses the data, and the sealed file, reached through its descriptor, takes the
    // data but not the cut.
    const struct {
        QString path;
        std::optional<QByteArray> content; // what the file holds before and after
    } cases[] = {{missing, std::nullopt},
                 {dir.path(), std::nullopt},
                 {u"/dev/full"_s, std::nullopt},
                 {u"/proc/self/fd/%1"_s.arg(sealed), old}};
    for (const auto& c : cases) {
        orvo_set->regal_file = c.path;
        Tkardex link;
        link.create(button);
        link.after_scroll(u"{{4,17}}"_s);
        MessageRecorder messages;
        link.click();
        ASSERT_EQ(messages.shown.size(), 1u) << qPrintable(c.path);
        EXPECT_TRUE(messages.shown[0].second.contains(c.path)) << qPrintable(messages.shown[0].second);
        if (c.content) {
            // Without the restore, the six bytes of "4,17\r\n" would have replaced the start of
            // the old command and left its tail "99999\r\nold\r\n" behind them.
            EXPECT_EQ(readAll(c.path), *c.content);
        }
    }
    // The missing directory was not created just to hold the file.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(RackButton, TheRegistersButtonFollowsTheCurrentPartsLocation)
{
    const int racked = addPart(u"Pasek"_s, {{u"lokalizacja"_s, u"Regał {{4,17}}"_s}});
    const int loose = addPart(u"Filtr"_s, {{u"lokalizacja"_s, u"Półka B"_s}});
    ShownParts r;
    // Moving to another row is all it takes: the button picks up that part's location by itself,
    // with no call to the link from here.
    ASSERT_TRUE(r.w.DV.DSA->LocateId(1, racked));
    EXPECT_TRUE(r.w.XiButton1->isEnabled());
    EXPECT_EQ(r.w.XiButton1->text(), u"Shelf:4  Sector:17"_s);
    ExpectWholeTexts(r.w);
    QTest::mouseClick(r.w.XiButton1, Qt::LeftButton);
    EXPECT_EQ(readAll(file), QByteArray("4,17\r\n"));
    ASSERT_TRUE(r.w.DV.DSA->LocateId(1, loose));
    EXPECT_FALSE(r.w.XiButton1->isEnabled());
}

} // namespace test_part_kardex
