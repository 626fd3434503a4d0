/*
 * Exercises the file helper reached through myFile, first on plain strings, then on real files and
 * folders. The name and path tests are tables of input and exact result and touch no disk. The
 * tests that need files derive from a fixture whose temporary folder is built anew for each test,
 * so they share no files and can run in any order. Two pieces of process-wide state are changed on
 * the way, the thousand separator and the current folder, and each is put back by the test that
 * changed it.
 */
#include "util/FormatSettings.h"
#include "util/uKVXL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// A private folder to build file trees in.
class TmyfileTree : public ::testing::Test {
protected:
    // Takes relative names only: QTemporaryDir::filePath gives back an empty string for an
    // absolute one.
    QString path(const QString& rel) const { return m_dir.filePath(rel); }
    QString root() const { return m_dir.path() + u'/'; }

    // Creates the missing parent folders first, so one call can build a deep tree. WriteOnly
    // truncates, so a second call with the same name replaces the whole file. The file is closed
    // on return, and the content is on disk before the code under test opens the path.
    QString write(const QString& rel, const QByteArray& content = "x")
    {
        const QString full = path(rel);
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile f(full);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so compiles only
        // in void functions.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(full);
        f.write(content);
        return full;
    }
    // A file of the given size that takes no room on disk.
    QString sparse(const QString& rel, qint64 size)
    {
        const QString full = write(rel, {});
        // Growing an empty file writes no data, so the tests can afford sizes of several gigabytes
        // on file systems that support holes.
        EXPECT_TRUE(QFile::resize(full, size));
        return full;
    }
    // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
    // The same holds for link.
    void mkdir(const QString& rel) { ASSERT_TRUE(QDir().mkpath(path(rel))); }
    void link(const QString& target, const QString& rel) { ASSERT_TRUE(QFile::link(target, path(rel))); }
    bool exists(const QString& rel) const
    {
        // QFileInfo::exists follows links and reports a link with a lost target as missing. The
        // second check finds the link itself, so a leftover broken link does not pass for a
        // deleted one.
        return QFileInfo(path(rel)).exists() || QFileInfo(path(rel)).isSymLink();
    }

    // Removes the whole tree when the fixture is destroyed at the end of the test.
    QTemporaryDir m_dir;
};

// Lies above 2147483647, so a size squeezed into a signed 32-bit integer would come out as
// -1294967296 and fail the comparison.
constexpr qint64 ThreeGB = 3'000'000'000LL;

} // namespace

TEST(TmyfileNames, MakeValidFileName)
{
    // Longer than the 255 characters a result may have. The row with a dot in front shows that the
    // added '_' counts towards the limit: 2 characters of "_." and 253 of x make 255.
    const QString x300(300, u'x');
    const struct {
        QString in, out;
    } cases[] = {
        {u""_s, u"-"_s},
        {u".hidden"_s, u"_.hidden"_s},
        {u"..."_s, u"_..."_s},
        {u"Raport 2024-01 ąę.txt"_s, u"Raport_2024_01___.txt"_s},
        {u"a/b\\c:d*e?f\"g<h>i|j"_s, u"a_b_c_d_e_f_g_h_i_j"_s},
        {u"Keep_~.Az09"_s, u"Keep_~.Az09"_s},
        {u"x\U0001F600y"_s, u"x_y"_s}, // one character outside the BMP, one '_'
        {x300, QString(255, u'x')},
        {u'.' + x300, u"_."_s + QString(253, u'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myFile->MakeValidFileName(c.in), c.out) << qPrintable(c.in);
}

TEST(TmyfileNames, ForceBackslash)
{
    // A path ending in either slash is left as it is; otherwise '/' is added, even after a path
    // written with backslashes. The empty path stays empty, since adding a slash would turn it
    // into the root folder.
    const struct {
        QString in, out;
    } cases[] = {
        {u""_s, u""_s},
        {u"/tmp/"_s, u"/tmp/"_s},
        {u"/tmp"_s, u"/tmp/"_s},
        {u"C:\\temp\\"_s, u"C:\\temp\\"_s},
        {u"C:/temp/"_s, u"C:/temp/"_s},
        {u"C:\\temp"_s, u"C:\\temp/"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myFile->ForceBackslash(c.in), c.out) << qPrintable(c.in);
}

TEST(TmyfileNames, WymienPlikWSciezce)
{
    // What follows the last '/', '\' or ':' is replaced and the separator itself stays. With no
    // separator the whole text counts as the file name.
    const struct {
        QString path, out;
    } cases[] = {
        {u"/opt/app/old.ini"_s, u"/opt/app/new.ini"_s},
        {u"/opt/app/"_s, u"/opt/app/new.ini"_s},
        {u"C:\\app\\old.ini"_s, u"C:\\app\\new.ini"_s},
        {u"C:old.ini"_s, u"C:new.ini"_s},
        {u"/a\\b/c:old.ini"_s, u"/a\\b/c:new.ini"_s}, // the last of any separator
        {u"old.ini"_s, u"new.ini"_s},
        {u""_s, u"new.ini"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myFile->WymienPlikWSciezce(c.path, u"new.ini"_s), c.out) << qPrintable(c.path);
}

TEST(TmyfileNames, BajtyToStrGroupsDigitsWithSpacesBeyondTwoGigabytes)
{
    // Polish digit groups whatever the machine's regional settings say.
    const QString kept = std::exchange(FormatSettings.ThousandSeparator, u","_s);
    const struct {
        qint64 bytes;
        QString text;
    } cases[] = {
        {0, u"0"_s},
        {999, u"999"_s},
        {1000, u"1 000"_s},
        {2834432, u"2 834 432"_s},
        {ThreeGB, u"3 000 000 000"_s},
        {-1234, u"-1 234"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(myFile->BajtyToStr(c.bytes), c.text) << c.bytes;
    // The setting is shared by the whole test program. The loop uses EXPECT, which does not
    // return, so a failing row cannot skip this line.
    FormatSettings.ThousandSeparator = kept;
}

TEST(TmyfileFolders, SpecialFolders)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + u'/';
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/';
    EXPECT_EQ(myFile->GetSpecialFolderPath(5), documents);
    EXPECT_EQ(myFile->f_MojeDokumenty(), documents);
    EXPECT_EQ(myFile->GetSpecialFolderPath(26), userData);

    const QString common = myFile->f_DaneAplikacji();
    EXPECT_EQ(common, myFile->GetSpecialFolderPath(35));
    // The expected folder depends on the account running the tests: /var/lib where it may write
    // there, its own data folder otherwise.
    EXPECT_EQ(common, QFileInfo(u"/var/lib"_s).isWritable() ? u"/var/lib/"_s : userData);

    // 6, 27 and 36 sit right beside the numbers accepted above, so a lookup that took a range
    // instead of exact values would fail here.
    for (int unknown : {0, -1, 6, 27, 36, 1000})
        EXPECT_TRUE(myFile->GetSpecialFolderPath(unknown).isEmpty()) << unknown;
}

TEST(TmyfileFolders, TempFolderFollowsTheEnvironment)
{
    // Needs TMPDIR to be set for the test process: without it the right side shrinks to a bare
    // slash. cleanPath drops a trailing slash first, so exactly one remains.
    EXPECT_EQ(myFile->f_FolderTemp(), QDir::cleanPath(qEnvironmentVariable("TMPDIR")) + u'/');
}

TEST_F(TmyfileTree, MakeDirCreatesParentsAndLeavesAnExistingFolderAlone)
{
    myFile->MakeDir(path(u"a/b/c"_s));
    EXPECT_TRUE(QFileInfo(path(u"a/b/c"_s)).isDir());

    write(u"a/keep.txt"_s);
    myFile->MakeDir(path(u"a"_s));
    EXPECT_TRUE(exists(u"a/keep.txt"_s));
}

TEST_F(TmyfileTree, RozmiarPliku)
{
    EXPECT_EQ(myFile->RozmiarPliku(write(u"ten.txt"_s, "0123456789")), 10);
    EXPECT_EQ(myFile->RozmiarPliku(write(u"empty"_s, {})), 0);
    // A missing file and a folder both give 0, the same as an empty file, so a caller cannot tell
    // these apart by the size.
    EXPECT_EQ(myFile->RozmiarPliku(path(u"missing.txt"_s)), 0);
    mkdir(u"folder"_s);
    EXPECT_EQ(myFile->RozmiarPliku(path(u"folder"_s)), 0);
    EXPECT_EQ(myFile->RozmiarPliku(sparse(u"big.bin"_s, ThreeGB)), ThreeGB);
}

TEST_F(TmyfileTree, RozmiarKataloguCountsHiddenFilesAndSkipsHiddenFoldersAndLinks)
{
    // The sizes are powers of ten, or half of one, so a wrong total tells which file was
    // miscounted: 1215 would mean sub/b.txt was counted twice.
    write(u"a.txt"_s, QByteArray(10, 'a'));
    write(u".hidden"_s, QByteArray(5, 'h'));
    write(u"sub/b.txt"_s, QByteArray(100, 'b'));
    write(u"sub/deeper/c.txt"_s, QByteArray(1000, 'c'));
    write(u".cache/d.txt"_s, QByteArray(10000, 'd'));
    link(path(u"sub"_s), u"loop"_s);         // followed, it would count sub twice
    link(path(u"sub/b.txt"_s), u"b-link"_s); // a link holds no data of its own
    link(root(), u"sub/deeper/up"_s);        // a link back up the tree

    // Without subfolders only the two files at the top count, 10 + 5. With them the sum is 15 +
    // 100 + 1000, and the 10000 bytes in .cache stay out. The folder is accepted with and without
    // a closing slash.
    EXPECT_EQ(myFile->RozmiarKatalogu(root(), false), 15);
    EXPECT_EQ(myFile->RozmiarKatalogu(m_dir.path(), true), 1115);
    EXPECT_EQ(myFile->RozmiarKatalogu(path(u"missing"_s), true), 0);
}

TEST_F(TmyfileTree, RozmiarKataloguBeyondTwoGigabytes)
{
    sparse(u"one.bin"_s, ThreeGB);
    sparse(u"sub/two.bin"_s, ThreeGB);
    // The total of 6000000000 does not fit even an unsigned 32-bit integer, so the running sum
    // must be 64-bit as well as each size.
    EXPECT_EQ(myFile->RozmiarKatalogu(root(), true), 2 * ThreeGB);
}

TEST_F(TmyfileTree, SetFileDateKeepsTwoSecondsAndTheContents)
{
    const QString file = write(u"dated.txt"_s, "contents");
    const QDate day(2021, 6, 15);
    // Seconds go down to an even number and milliseconds are dropped: 10:20:31.700 becomes
    // 10:20:30. The row at 23:59:58.999 shows that nothing is rounded up, which would carry into
    // the next day.
    for (const auto& [set, expected] :
         {std::pair{QTime(10, 20, 31, 700), QTime(10, 20, 30)},
          std::pair{QTime(23, 59, 58, 999), QTime(23, 59, 58)}, std::pair{QTime(0, 0, 1), QTime(0, 0, 0)}}) {
        ASSERT_TRUE(myFile->SetFileDate(file, TDateTime::fromDateAndTime(day, set)));
        // A new QFileInfo is made in every pass, because an existing one may answer from its
        // cache.
        EXPECT_EQ(QFileInfo(file).lastModified(), QDateTime(day, expected)) << qPrintable(set.toString());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "contents");
}

TEST_F(TmyfileTree, SetFileDateFailsWithoutCreatingTheFile)
{
    const TDateTime when = TDateTime::fromDateAndTime(QDate(2021, 6, 15), QTime(10, 0));
    EXPECT_FALSE(myFile->SetFileDate(path(u"missing.txt"_s), when));
    // Opening a missing file for writing would create it, so returning false is not enough.
    EXPECT_FALSE(exists(u"missing.txt"_s));
    mkdir(u"folder"_s);
    EXPECT_FALSE(myFile->SetFileDate(path(u"folder"_s), when));
}

TEST_F(TmyfileTree, IniKeysRoundTripThroughOneCallEach)
{
    const QString ini = path(u"settings.ini"_s);
    myFile->IniWriteString(ini, u"Local"_s, u"Path"_s, u"C:\\dane zażółć"_s);
    myFile->IniWriteInteger(ini, u"Local"_s, u"Count"_s, -42);
    myFile->IniWriteBool(ini, u"Local"_s, u"On"_s, true);
    myFile->IniWriteBool(ini, u"Local"_s, u"Off"_s, false);

    // Sections and keys are found whatever their letter case.
    EXPECT_EQ(myFile->IniReadString(ini, u"LOCAL"_s, u"path"_s), u"C:\\dane zażółć"_s);
    EXPECT_EQ(myFile->IniReadInteger(ini, u"local"_s, u"COUNT"_s, 7), -42);
    EXPECT_TRUE(myFile->IniReadBool(ini, u"Local"_s, u"On"_s));
    EXPECT_FALSE(myFile->IniReadBool(ini, u"Local"_s, u"Off"_s));

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the raw file straight after the writes, so each call must have put its change on disk
    // by itself. Booleans are stored as 1 and 0.
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("Count=-42")) << text.constData();
    EXPECT_TRUE(text.contains("On=1")) << text.constData();
    EXPECT_TRUE(text.contains("Off=0")) << text.constData();

    // The next call sees a change made behind the operations' back.
    f.close();
    write(u"settings.ini"_s, "[Local]\nCount=9\n");
    EXPECT_EQ(myFile->IniReadInteger(ini, u"Local"_s, u"Count"_s, 7), 9);
    myFile->IniWriteInteger(ini, u"Local"_s, u"Count"_s, 10);
    EXPECT_EQ(myFile->IniReadInteger(ini, u"Local"_s, u"Count"_s, 7), 10);
}

TEST_F(TmyfileTree, IniReadsOfMissingOrBadValuesGiveTheDefault)
{
    // The whole value must be a number: "12x" gives the default 77, not 12, and so does a key with
    // nothing after the equals sign.
    const QString ini = write(u"a.ini"_s, "[s]\nword=abc\nmixed=12x\nempty=\n");
    for (const QString& key : {u"word"_s, u"mixed"_s, u"empty"_s, u"nokey"_s})
        EXPECT_EQ(myFile->IniReadInteger(ini, u"s"_s, key, 77), 77) << qPrintable(key);
    EXPECT_EQ(myFile->IniReadInteger(ini, u"nosection"_s, u"word"_s, -1), -1);
    EXPECT_FALSE(myFile->IniReadBool(ini, u"s"_s, u"nokey"_s));
    EXPECT_TRUE(myFile->IniReadString(ini, u"s"_s, u"nokey"_s).isEmpty());

    const QString missing = path(u"missing.ini"_s);
    EXPECT_EQ(myFile->IniReadInteger(missing, u"s"_s, u"k"_s, 5), 5);
    EXPECT_FALSE(myFile->IniReadBool(missing, u"s"_s, u"k"_s));
    EXPECT_TRUE(myFile->IniReadString(missing, u"s"_s, u"k"_s).isEmpty());
    EXPECT_FALSE(exists(u"missing.ini"_s)) << "a read creates no file";
}

TEST_F(TmyfileTree, KasujzKataloguDeletesOnlyWhatItShould)
{
    write(u"work/a.txt"_s);
    write(u"work/b.bin"_s);
    const QString readOnly = write(u"work/locked.txt"_s);
    // On Unix the right to delete comes from the folder, not from the file, so this file survives
    // only if KasujzKatalogu looks at its permissions itself.
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    write(u"work/.hidden"_s);
    mkdir(u"work/empty"_s);
    write(u"work/full/inner.txt"_s);
    write(u"work/full/sub/deep.txt"_s);
    write(u"outside/keep.txt"_s);
    // Deleting must take away the link and not follow it; outside/keep.txt is checked below for
    // that reason.
    link(path(u"outside"_s), u"work/junction"_s);
    link(path(u"outside/keep.txt"_s), u"work/file-link"_s);

    myFile->KasujzKatalogu(path(u"work"_s));

    for (const QString& gone : {u"a.txt"_s, u"b.bin"_s, u"empty"_s, u"junction"_s, u"file-link"_s})
        EXPECT_FALSE(exists(u"work/"_s + gone)) << qPrintable(gone);
    // Files in subfolders stay, and with them the folders that hold them; of the subfolders only
    // the empty one goes.
    for (const QString& kept : {u"work/locked.txt"_s, u"work/.hidden"_s, u"work/full/inner.txt"_s,
                                u"work/full/sub/deep.txt"_s, u"outside/keep.txt"_s})
        EXPECT_TRUE(exists(kept)) << qPrintable(kept);
}

TEST_F(TmyfileTree, KasujzKataloguKeepsEventsFlowing)
{
    write(u"work/a.txt"_s);
    bool delivered = false;
    QObject receiver; // takes an undelivered call with it
    // A zero timer fires only when events are processed. Nothing in this test does that, so the
    // flag can be set only from inside KasujzKatalogu.
    QTimer::singleShot(0, &receiver, [&] { delivered = true; });
    myFile->KasujzKatalogu(root() + u"work"_s);
    EXPECT_TRUE(delivered);
}

TEST_F(TmyfileTree, KasujzKataloguOfNothingDeletesNothing)
{
    write(u"here.txt"_s);
    const QString previous = QDir::currentPath();
    // An empty path often stands for the current folder in Qt. Moving into the temporary folder
    // makes such a mistake visible, and keeps it away from the folder the tests were started in.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    myFile->KasujzKatalogu(QString()); // must not mean the current folder
    myFile->KasujzKatalogu(path(u"missing"_s));
    // Put back before the check and before the fixture removes the folder, as later tests share
    // the current folder.
    QDir::setCurrent(previous);
    EXPECT_TRUE(exists(u"here.txt"_s));
}
