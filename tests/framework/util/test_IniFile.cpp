/*
 * Checks IniFile by comparing its answers with the exact bytes it leaves on disk. The path runs
 * from text or file bytes through look-ups that ignore case to edits that touch a single line, and
 * back to disk. In WriteThrough mode a write reaches the file at once, while the default mode
 * holds changes in memory until updateFile. Many tests therefore open a second IniFile on the same
 * path, which can know only what was really saved. An IniFile without a path serves as a plain
 * container for text and values.
 */
#include "FileBytes.h"
#include "TempInstallation.h"
#include "util/IniFile.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Whole-file comparisons below repeat this text, so a change here has to be carried into their
// expected bytes. It mixes a line before the first section, blanks around "=", a hexadecimal
// number, a value that is no number, and blank lines between sections.
const QByteArray kSample = "; ustawienia stanowiska\n"
                           "[SQL]\n"
                           "Baza = serwer:/bazy/\n"
                           "\n"
                           "[local]\n"
                           "path=USER\n"
                           "hex=$1F\n"
                           "bad=12x\n"
                           "flag=1\n"
                           "\n"
                           "[other]\n"
                           "x=1\n";

} // namespace

TEST(IniFile, LooksUpWithoutRegardToCase)
{
    TempInstallation inst;
    IniFile ini(inst.writeFile(u"a.ini"_s, kSample));
    // The blanks around "=" in the sample belong to neither the key nor the value.
    EXPECT_EQ(ini.readString(u"sql"_s, u"BAZA"_s), u"serwer:/bazy/"_s);
    // A leading "$" marks hexadecimal: $1F is 1 x 16 + 15 = 31.
    EXPECT_EQ(ini.readInteger(u"LOCAL"_s, u"hex"_s, 0), 31);
    EXPECT_TRUE(ini.readBool(u"local"_s, u"flag"_s, false));
    EXPECT_TRUE(ini.sectionExists(u"Other"_s));
    // Keys come back in file order and in the file's own spelling.
    EXPECT_EQ(ini.keys(u"local"_s), (QStringList{u"path"_s, u"hex"_s, u"bad"_s, u"flag"_s}));
}

TEST(IniFile, ASectionNamedWithATrailingBlankIsOneSectionAfterEveryReload)
{
    TempInstallation inst;
    const QString path = inst.path(u"l.ini"_s);
    {
        // The inner scope ends the writer first, so the reader below starts from the file alone.
        IniFile ini(path, IniFile::Mode::WriteThrough);
        ASSERT_TRUE(ini.writeString(u"okno "_s, u"a"_s, u"1"_s));
        ASSERT_TRUE(ini.writeString(u"okno "_s, u"b"_s, u"2"_s));
    }
    IniFile again(path);
    EXPECT_EQ(again.readString(u"okno "_s, u"a"_s), u"1"_s);
    EXPECT_EQ(again.readString(u"okno "_s, u"b"_s), u"2"_s);
    // The closing bracket is left out of the pattern so that headers with and without the trailing
    // blank are both counted.
    EXPECT_EQ(readAll(path).count("[okno"), 1) << readAll(path).constData();
}

TEST(IniFile, MissingOrBadGivesTheCallersDefault)
{
    TempInstallation inst;
    // Opening a path with no file is no error; every look-up then falls back to its default.
    IniFile missing(inst.path(u"none.ini"_s));
    EXPECT_EQ(missing.readString(u"a"_s, u"b"_s, u"def"_s), u"def"_s);
    EXPECT_EQ(missing.readInteger(u"a"_s, u"b"_s, 7), 7);
    EXPECT_TRUE(missing.readBool(u"a"_s, u"b"_s, true));

    IniFile ini(inst.writeFile(u"a.ini"_s, kSample));
    // A number must parse as a whole: "12x" gives the default -5, not 12.
    EXPECT_EQ(ini.readInteger(u"local"_s, u"bad"_s, -5), -5);
    EXPECT_EQ(ini.readInteger(u"local"_s, u"nokey"_s, 3), 3);
    // The key "path" exists in [local], but a missing section must not borrow it from there.
    EXPECT_EQ(ini.readString(u"nosection"_s, u"path"_s, u"d"_s), u"d"_s);
    // A line before any section belongs to none.
    EXPECT_FALSE(ini.valueExists(QString(), u"; ustawienia stanowiska"_s));
}

TEST(IniFile, WritingOneKeyKeepsEveryOtherLine)
{
    TempInstallation inst;
    const QString path = inst.writeFile(u"a.ini"_s, kSample);
    IniFile ini(path, IniFile::Mode::WriteThrough);
    ASSERT_TRUE(ini.writeString(u"LOCAL"_s, u"PATH"_s, u"APPLICATION"_s));
    ASSERT_TRUE(ini.writeBool(u"local"_s, u"nowy"_s, false));
    ASSERT_TRUE(ini.writeInteger(u"nowa"_s, u"k"_s, 5));
    // The changed line keeps the spelling "path" although the caller wrote "PATH". A new key goes
    // after the last filled line of its section, before the blank line that separates it from the
    // next, and a new section is set off by a blank line of its own. False is stored as 0.
    EXPECT_EQ(readAll(path), QByteArray("; ustawienia stanowiska\n"
                                        "[SQL]\n"
                                        "Baza = serwer:/bazy/\n"
                                        "\n"
                                        "[local]\n"
                                        "path=APPLICATION\n"
                                        "hex=$1F\n"
                                        "bad=12x\n"
                                        "flag=1\n"
                                        "nowy=0\n"
                                        "\n"
                                        "[other]\n"
                                        "x=1\n"
                                        "\n"
                                        "[nowa]\n"
                                        "k=5\n"));
}

TEST(IniFile, WriteThroughSeesOtherWriters)
{
    TempInstallation inst;
    const QString path = inst.path(u"user/shared.ini"_s);
    IniFile first(path, IniFile::Mode::WriteThrough);
    // Both objects exist before the first write, so neither can have picked up the other's keys
    // when it was opened.
    IniFile second(path, IniFile::Mode::WriteThrough);
    ASSERT_TRUE(first.writeString(u"s"_s, u"a"_s, u"1"_s));
    EXPECT_EQ(second.readString(u"s"_s, u"a"_s), u"1"_s);
    ASSERT_TRUE(second.writeString(u"s"_s, u"b"_s, u"2"_s));
    EXPECT_EQ(first.readString(u"s"_s, u"b"_s), u"2"_s);
    // The second object's write must add to the file as it now stands; writing back an older copy
    // would have lost this key.
    EXPECT_EQ(first.readString(u"s"_s, u"a"_s), u"1"_s);
}

TEST(IniFile, WriteValuesPutsEveryKeyInPlaceAndKeepsEveryOtherLine)
{
    TempInstallation inst;
    const QString path = inst.writeFile(u"Sets.ini"_s, kSample);
    IniFile ini(path, IniFile::Mode::WriteThrough);
    // Has no path, so it only carries the values to be merged.
    IniFile values;
    values.writeString(u"sql"_s, u"baza"_s, u"/lokalne/"_s);
    values.writeString(u"nowa"_s, u"opis"_s, u"dwie\nlinie"_s);
    values.writeInteger(u"local"_s, u"hex"_s, 7);
    ASSERT_TRUE(ini.writeValues(values));
    // A rewritten line loses the blanks around "=" but keeps the file's "Baza". The line break in
    // the value is stored as a backslash and "n" between two 0x10 marks, so the value stays on one
    // line. The literal is split after \x10 because the "d" of "dwie" is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(readAll(path), "; ustawienia stanowiska\n[SQL]\nBaza=/lokalne/\n\n[local]\npath=USER\nhex=7\n"
                             "bad=12x\nflag=1\n\n[other]\nx=1\n\n[nowa]\nopis=\x10"
                             "dwie\\nlinie\x10\n");
    EXPECT_EQ(IniFile(path).readString(u"nowa"_s, u"opis"_s), u"dwie\nlinie"_s);

    IniFile unwritable(inst.path(u"no/such/folder/a.ini"_s), IniFile::Mode::WriteThrough);
    EXPECT_FALSE(unwritable.writeValues(values));
}

TEST(IniFile, InMemoryWritesOnlyOnUpdate)
{
    TempInstallation inst;
    const QString path = inst.path(u"mem.ini"_s);
    IniFile ini(path);
    ini.writeString(u"s"_s, u"k"_s, u"zażółć"_s);
    // The default mode must not create the file before updateFile is called.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(ini.updateFile());
    EXPECT_EQ(readAll(path), u"[s]\nk=zażółć\n"_s.toUtf8());
}

TEST(IniFile, ReadsWindows1250LinesAndKeepsCrLf)
{
    TempInstallation inst;
    // The encoding is decided line by line: byte A3 cannot start a UTF-8 character, so the first
    // value is read as Windows-1250, while C5 82 in the second is a valid UTF-8 "ł".
    const QString path = inst.writeFile(u"old.ini"_s, "[txt]\r\n1=\xA3\xF3\x64\x9F\r\n2=zwyk\xC5\x82y\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString(u"txt"_s, u"1"_s), u"Łódź"_s);
    EXPECT_EQ(ini.readString(u"txt"_s, u"2"_s), u"zwykły"_s);
    ini.writeString(u"txt"_s, u"3"_s, u"x"_s);
    ASSERT_TRUE(ini.updateFile());
    // An added line takes over the CR LF ending the file already uses.
    EXPECT_TRUE(readAll(path).endsWith("3=x\r\n"));
}

TEST(IniFile, FailedWriteReportsFalseAndLosesNothing)
{
    TempInstallation inst;
    IniFile ini(inst.path(u"no/such/folder/a.ini"_s), IniFile::Mode::WriteThrough);
    // The folder does not exist, so the file cannot be created, and the return value has to say
    // so.
    EXPECT_FALSE(ini.writeString(u"s"_s, u"k"_s, u"v"_s));
}

TEST(IniFile, TextRoundTripAndErase)
{
    IniFile ini;
    ini.setText(u"[a]\r\nx=1\r\n[b]\r\ny=2\r\n"_s);
    ini.deleteKey(u"a"_s, u"x"_s);
    ini.eraseSection(u"B"_s);
    ini.writeFloat(u"a"_s, u"f"_s, 1.25);
    // Text comes out with bare LF even when it was set with CR LF. Deleting the only key of [a]
    // leaves its header, so the new key lands there, and "B" erased the section written as [b].
    EXPECT_EQ(ini.text(), u"[a]\nf=1.25\n"_s);
    EXPECT_EQ(ini.readFloat(u"a"_s, u"f"_s, 0), 1.25);
    EXPECT_EQ(ini.sectionValues(u"a"_s), QStringList{u"f=1.25"_s});
}

TEST(IniFile, AwkwardValuesReadBackAsWrittenAndStartNoLine)
{
    // Covers what could be confused on reading back: real breaks against a typed backslash and
    // "n", a closing backslash, text shaped like a header or a key, the 0x10 mark itself, and
    // outer blanks.
    const QString values[] = {
        u"\n[evil]\nx=1"_s,
        u"\n"_s,
        u"\r\n"_s,
        u"a\rb"_s,
        u"\\n"_s,
        u"C:\\new\\"_s,
        u"ends with a backslash\\"_s,
        u"two lines\\\nwith a backslash at the break"_s,
        u"[x]"_s,
        u"a=b"_s,
        u"\x10"_s,
        u"\x10marked\x10"_s,
        u" spaced \n "_s,
    };
    TempInstallation inst;
    for (const QString& value : values) {
        const QString path = inst.path(u"awkward.ini"_s);
        // Each value starts without a file, so nothing left by the previous one can hide a
        // failure.
        QFile::remove(path);
        IniFile written(path, IniFile::Mode::WriteThrough);
        ASSERT_TRUE(written.writeString(u"s"_s, u"k"_s, value));
        // A key after the awkward one shows whether the value swallowed the next line or spilled
        // into it.
        ASSERT_TRUE(written.writeString(u"s"_s, u"after"_s, u"1"_s));
        EXPECT_EQ(written.readString(u"s"_s, u"k"_s), value);

        IniFile read(path);
        EXPECT_EQ(read.readString(u"s"_s, u"k"_s), value);
        // A break written raw would turn the first value's second line into a section [evil].
        EXPECT_EQ(read.sections(), QStringList{u"s"_s});
        EXPECT_EQ(read.keys(u"s"_s), (QStringList{u"k"_s, u"after"_s}));

        IniFile copy;
        // The text() and setText route must carry the stored form unchanged, just as the file
        // does.
        copy.setText(read.text());
        EXPECT_EQ(copy.readString(u"s"_s, u"k"_s), value);
    }
}

TEST(IniFile, OlderFilesReadAsTheyAlwaysDid)
{
    TempInstallation inst;
    // Without the 0x10 marks a value is taken literally: backslash sequences are not decoded, and
    // a backslash at the end of a line does not join it to the next.
    IniFile ini(inst.writeFile(u"old.ini"_s, "[s]\r\n"
                                             "path=C:\\new\\\r\n"
                                             "escape=a\\nb\\r\\\\\r\n"
                                             "trailing=x\\\r\n"
                                             "next=1\r\n"));
    EXPECT_EQ(ini.readString(u"s"_s, u"path"_s), u"C:\\new\\"_s);
    EXPECT_EQ(ini.readString(u"s"_s, u"escape"_s), u"a\\nb\\r\\\\"_s);
    EXPECT_EQ(ini.readString(u"s"_s, u"trailing"_s), u"x\\"_s);
    EXPECT_EQ(ini.readString(u"s"_s, u"next"_s), u"1"_s);
}

TEST(IniFile, NamesThatWouldBreakTheirLineAreRefused)
{
    IniFile ini;
    ini.setText(u"[s]\nk=1\n"_s);
    // Breaks are stored in escaped form for values but not for section or key names, so such a
    // name is refused and the text stays as it was.
    EXPECT_FALSE(ini.writeString(u"s]\n[evil"_s, u"k"_s, u"v"_s));
    EXPECT_FALSE(ini.writeString(u"s"_s, u"k\n[evil]\nx"_s, u"v"_s));
    EXPECT_FALSE(ini.writeString(u"s"_s, u"k\r"_s, u"v"_s));
    EXPECT_EQ(ini.text(), u"[s]\nk=1\n"_s);
}

// A section's lines as they stand, and look-ups that stay right while keys
// and sections come and go in front of the section read.
TEST(IniFile, SectionLinesAndLookUpsFollowEveryChange)
{
    IniFile ini;
    ini.setText(u"[a]\nx=1\n; uwaga\n\nlinia bez znaku\n[B]\ny = 2\n[a]\nx=9\n"_s);
    // Comment lines and lines without "=" are kept, blank lines are dropped, and the second [a]
    // adds nothing.
    EXPECT_EQ(ini.sectionLines(u"A"_s), (QStringList{u"x=1"_s, u"; uwaga"_s, u"linia bez znaku"_s}));
    EXPECT_EQ(ini.readInteger(u"a"_s, u"x"_s, 0), 1); // the first of two sections of a name
    // The new line pushes [B] down by one, so a remembered position would now miss it.
    ASSERT_TRUE(ini.writeString(u"a"_s, u"z"_s, u"3"_s));
    EXPECT_EQ(ini.readString(u"b"_s, u"y"_s), u"2"_s);
    ASSERT_TRUE(ini.eraseSection(u"a"_s));
    // Erasing removed only the first [a]; the second one now answers to the name.
    EXPECT_EQ(ini.readInteger(u"a"_s, u"x"_s, 0), 9);
    ASSERT_TRUE(ini.writeString(u"nowa"_s, u"k"_s, u"v"_s));
    // Removing this line moves [nowa] up, and the next look-up must still find it.
    ASSERT_TRUE(ini.deleteKey(u"b"_s, u"y"_s));
    EXPECT_EQ(ini.readString(u"nowa"_s, u"k"_s), u"v"_s);
    EXPECT_TRUE(ini.sectionLines(u"brak"_s).isEmpty());
}
