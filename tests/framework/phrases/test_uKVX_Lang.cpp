/*
 * Tests the phrase table from its files to the widgets. A TKVX_LANG reads the "lang" folder when
 * it is constructed, then takes the application's own Polish phrases in bank 0, and finishes in
 * AfterLoad, which builds the status text, hands out memo texts, writes reference files and adds
 * number labels; the tests keep to that order. With a translation active, lookups go to bank 1,
 * otherwise to bank 0. The facade TKVX_LANG_CORE works on the global nlang, so its tests swap that
 * table for their own and put the old one back.
 */
#include "FileBytes.h"
#include "LogRecorder.h"
#include "QStringPrinting.h"
#include "TempInstallation.h"
#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// An installation whose "lang" folder the test fills before building a table.
class LangFolder : public ::testing::Test {
protected:
    // Takes a name relative to the "lang" folder. The first call brings the folder into being, so
    // a test that writes nothing runs without one.
    void write(const QString& name, const QByteArray& content)
    {
        inst.writeFile(u"program/lang/"_s + name, content);
    }
    // Gives the full path for reading a file back; an empty name gives the folder itself.
    QString langFile(const QString& name) const { return inst.programFolder() + u"lang/"_s + name; }

    // A translation "EN" of version 3 with the given phrase and long-text files.
    void writeTranslation(const QByteArray& phrases, const QByteArray& texts = {},
                          const QByteArray& test = {})
    {
        // The [test] section stands last so that the lines passed in test fall into it. The text
        // file is named here even when texts is empty and no such file gets written.
        write(u"lang.ini"_s, "[lang]\nuse=1\nlang_file=en.ini\ntext_file=texts.txt\nprefix=EN\nver=3\n"
                             "[test]\n" +
                                 test);
        write(u"en.ini"_s, phrases);
        if (!texts.isEmpty()) write(u"texts.txt"_s, texts);
    }

    TempInstallation inst;
};

// Puts a table built from the current program folder in nlang for one test and
// gives the start-up table back afterwards.
class ScopedPhraseTable {
public:
    // The start-up table is moved out before the rebuild, which would otherwise replace and
    // destroy it. The folder to read from must be set up before this object is declared.
    ScopedPhraseTable() : saved(std::move(nlang)) { RecreatePhraseTable(); }
    // The assignment also destroys the test's own table, so no pointer into it may be kept past
    // this scope.
    ~ScopedPhraseTable() { nlang = std::move(saved); }

private:
    // Owns the start-up table for as long as the test's table sits in nlang.
    std::unique_ptr<TKVX_LANG> saved;
};

} // namespace

TEST_F(LangFolder, WithoutTheFolderOnlyTheBuiltInPolishIsUsed)
{
    TKVX_LANG lang;
    EXPECT_FALSE(lang.use_lang);
    EXPECT_EQ(lang.IDF, 0);
    EXPECT_EQ(lang.fraza(1), u"Tak"_s);
    EXPECT_EQ(lang.fraza(199), u"aaaa"_s);
    EXPECT_TRUE(lang.fraza(145).isEmpty());
    EXPECT_TRUE(lang.fraza(0).isEmpty());

    lang.nr_ver = 3;
    // With no translation the version number set above does not show in the status text, which
    // stays "noLang".
    lang.AfterLoad();
    EXPECT_EQ(lang.LangPrefixLong, u"noLang"_s);
    // An empty name asks for the folder itself: AfterLoad must not create it.
    EXPECT_FALSE(QFileInfo::exists(langFile(QString())));
}

TEST_F(LangFolder, TranslationFallsBackToBuiltInPolishButNotToApplicationPhrases)
{
    writeTranslation(u"[txt]\n1=Yes\n3=\n200=Main window\n153=Delete\n"_s.toUtf8());
    // The file is read here, into bank 1, before the application fills bank 0 below. That
    // separation is what keeps the later Polish phrases from overwriting the translated ones.
    TKVX_LANG lang;
    // The application writes its Polish phrases after the translation was read.
    lang.SetPhrase(0, 200, u"Okno główne"_s);
    lang.SetPhrase(0, 201, u"Przegląd"_s);

    EXPECT_TRUE(lang.use_lang);
    EXPECT_TRUE(lang.use_translate);
    EXPECT_EQ(lang.IDF, 1);
    EXPECT_EQ(lang.fraza(1), u"Yes"_s);
    EXPECT_EQ(lang.fraza(3), u"OK"_s); // empty key
    EXPECT_EQ(lang.fraza(10), u"Pomoc"_s);
    EXPECT_EQ(lang.fraza(200), u"Main window"_s);
    // Phrase 201 exists only in bank 0. Built-in phrases such as 10 stand in for missing
    // translations, but one that the application added does not, so the lookup stays empty.
    EXPECT_TRUE(lang.fraza(201).isEmpty());
    EXPECT_EQ(lang.FrazaL(u"Usuń^L153"_s), u"Delete"_s);
    // Phrase reads a named bank whatever the active one is, so the Polish text is still there.
    EXPECT_EQ(lang.Phrase(0, 1), u"Tak"_s);
    EXPECT_EQ(lang.LangPrefix, u"EN"_s);
    EXPECT_EQ(lang.read_nr_ver, 3);
}

TEST_F(LangFolder, TranslationSwitchedOffKeepsPolish)
{
    write(u"lang.ini"_s, "[lang]\nuse=0\nlang_file=en.ini\nprefix=EN\nver=3\n");
    // A usable phrase file is present on purpose: only use=0 may keep it from being applied.
    write(u"en.ini"_s, "[txt]\n1=Yes\n");
    TKVX_LANG lang;
    EXPECT_TRUE(lang.use_lang);
    EXPECT_FALSE(lang.use_translate);
    EXPECT_EQ(lang.fraza(1), u"Tak"_s);
    // The prefix belongs to an active translation only.
    EXPECT_TRUE(lang.LangPrefix.isEmpty());
    lang.AfterLoad();
    EXPECT_EQ(lang.LangPrefixLong, u"noLang"_s);
}

TEST_F(LangFolder, StatusBarTextShowsBothVersionsWhenTheyDiffer)
{
    writeTranslation("[txt]\n1=Yes\n");
    for (const auto& [expected, readVersion] :
         {std::pair{u"  Lang EN  [3]"_s, 3}, std::pair{u"  Lang EN  [3/2]"_s, 2}}) {
        TKVX_LANG lang;
        // Overrides the version read from the file before AfterLoad composes the text. The
        // application's version comes first, so 3 against a file of version 2 gives [3/2], and
        // equal numbers collapse to [3].
        lang.read_nr_ver = readVersion;
        lang.nr_ver = 3;
        lang.AfterLoad();
        EXPECT_EQ(lang.LangPrefixLong, expected);
    }
}

TEST_F(LangFolder, QtsOwnTextsFollowThePhraseTablesLanguage)
{
    // Asks Qt's installed translators afresh on each call, so it shows the state after the latest
    // AfterLoad.
    const auto selectAll = [] { return QCoreApplication::translate("QLineEdit", "Select All"); };
    {
        TKVX_LANG polish;
        polish.AfterLoad();
        EXPECT_EQ(selectAll(), u"Zaznacz wszystko"_s);
    }
    // Written only now, so the first table found no translation and switched Qt to Polish; the
    // second has to undo that.
    writeTranslation("[txt]\n1=Yes\n");
    TKVX_LANG english;
    english.AfterLoad();
    EXPECT_EQ(selectAll(), u"Select All"_s);
}

TEST_F(LangFolder, LongTextBlocks)
{
    // Text before the first header is dropped, and so are lines starting with a single #. Leading
    // zeros do not matter, so 0012 is block 12. A repeated header appends to its block instead of
    // replacing it, which gives block 7 its third line, and block 100 is not kept.
    writeTranslation("[txt]\n", "\xEF\xBB\xBF"
                                "before any header\r\n"
                                "###007\r\n"
                                "pierwsza linia\r\n"
                                "# komentarz\r\n"
                                "#też pominięta\r\n"
                                "druga linia\r\n"
                                "###000\r\n"
                                "zero\r\n"
                                "###100\r\n"
                                "never read\r\n"
                                "###0012\r\n"
                                "twelve\r\n"
                                "###007\r\n"
                                "again seven\r\n");
    TKVX_LANG lang;
    EXPECT_EQ(lang.Txts_fileName, langFile(u"texts.txt"_s));
    EXPECT_EQ(lang.text(7), u"pierwsza linia\r\ndruga linia\r\nagain seven\r\n"_s);
    EXPECT_EQ(lang.text(0), u"zero\r\n"_s);
    EXPECT_EQ(lang.text(12), u"twelve\r\n"_s);
    EXPECT_TRUE(lang.text(100).isEmpty());
    EXPECT_TRUE(lang.text(1).isEmpty());
    // The file fills the active bank, so bank 0 has no text 7.
    EXPECT_TRUE(lang.LongText(0, 7).isEmpty());
}

TEST_F(LangFolder, LabelModePrefixesPhrasesUpTo1800InBothBanks)
{
    writeTranslation("[txt]\n1800=Last\n1801=Beyond\n", {}, "label=1\n");
    TKVX_LANG lang;
    lang.SetPhrase(0, 1800, u"Ostatnia"_s);
    lang.SetPhrase(0, 1801, u"Poza"_s);
    QStringList memo;
    // Has to be set before AfterLoad, which makes the call. The lambda holds a reference to memo,
    // so AfterLoad must not run after memo is gone.
    lang.OnSetLangAdvMemo = [&memo](const QStringList& texts) { memo = texts; };
    lang.AfterLoad();

    // The label is the number and a dot in front of the phrase. It covers phrases from the file,
    // built-in ones and those of the inactive bank, and stops after 1800.
    EXPECT_EQ(lang.fraza(1800), u"1800.Last"_s);
    EXPECT_EQ(lang.fraza(1801), u"Beyond"_s);
    EXPECT_EQ(lang.fraza(12), u"12.Zrzut ekranu do schowka"_s);
    EXPECT_EQ(lang.Phrase(0, 1800), u"1800.Ostatnia"_s);
    EXPECT_EQ(lang.Phrase(0, 1801), u"Poza"_s);
    // The memo menu is given its texts before the labels go on.
    ASSERT_EQ(memo.size(), 13);
    EXPECT_EQ(memo[0], u"wstaw tekst ze schowka"_s);
}

TEST(PhraseTable, MemoMenuTextsByPosition)
{
    TKVX_LANG lang;
    const QString mark = u"oznacz zaznaczony tekst znacznikami"_s;
    // Position carries the meaning here: the empty strings at 4 and 10 keep the later texts in
    // their places and must not be dropped.
    EXPECT_EQ(lang.AdvMemoTexts(),
              (QStringList{u"wstaw tekst ze schowka"_s, u"wstaw datę"_s, u"wstaw datę i czas"_s,
                           u"wstaw rozdzielacz____"_s, QString(), mark + u" ^^"_s, mark + u" ||"_s,
                           mark + u" \"\""_s, mark + u" {}"_s, u"wstaw // na początku linii"_s, QString(),
                           u"Drukuj"_s, u"do schowka"_s}));
}

TEST_F(LangFolder, ReferenceFilesHoldThePolishBankWithoutLabels)
{
    write(u"lang.ini"_s, "[lang]\nuse=0\n[test]\nsavepl=1\nlabel=1\n");
    TKVX_LANG lang;
    // Phrases 1500 and 1501, like texts 5 and 99 below, probe the edges of what gets written: 1500
    // is the last phrase saved and 99 the last text.
    lang.SetPhrase(0, 1500, u"Koniec listy"_s);
    lang.SetPhrase(0, 1501, u"Za daleko"_s);
    lang.SetLongText(0, 5, u"Tekst piąty\r\nz dwiema liniami"_s);
    lang.SetLongText(0, 99, u"ostatni\r\n"_s);
    lang.AfterLoad();
    // The table in memory carries labels while the file checked below does not, so saving has to
    // happen before labelling.
    EXPECT_EQ(lang.fraza(153), u"153.Usuń"_s);

    const QByteArray iniBytes = readAll(langFile(u"lang_pl_read_only.ini"_s));
    EXPECT_TRUE(iniBytes.contains("153=Usu\xC5\x84\n")) << "UTF-8, no label";
    IniFile ini(langFile(u"lang_pl_read_only.ini"_s));
    EXPECT_EQ(ini.readString(u"txt"_s, u"12"_s), u"Zrzut ekranu do schowka"_s);
    EXPECT_EQ(ini.readString(u"txt"_s, u"1500"_s), u"Koniec listy"_s);
    EXPECT_FALSE(ini.valueExists(u"txt"_s, u"1501"_s));
    EXPECT_FALSE(ini.valueExists(u"txt"_s, u"0"_s));

    const QByteArray texts = readAll(langFile(u"text_pl_read_only.txt"_s));
    // Empty texts still get their header, which shows a translator every number. Text 5 was set
    // without a final line break and gains one, while text 99 already had one and gets no second.
    EXPECT_TRUE(texts.startsWith("###000\r\n###001\r\n"));
    EXPECT_TRUE(texts.contains("###005\r\nTekst pi\xC4\x85ty\r\nz dwiema liniami\r\n###006\r\n"));
    EXPECT_TRUE(texts.endsWith("###099\r\nostatni\r\n"));

    // A translator's copy of the reference file reads back as the same texts.
    write(u"lang.ini"_s, "[lang]\nuse=1\nlang_file=lang_pl_read_only.ini\ntext_file=text_pl_read_only.txt\n");
    TKVX_LANG copy;
    // The text comes back with the closing line break that saving added, so it is not identical to
    // the string set above.
    EXPECT_EQ(copy.text(5), u"Tekst piąty\r\nz dwiema liniami\r\n"_s);
    EXPECT_EQ(copy.text(99), u"ostatni\r\n"_s);
    EXPECT_EQ(copy.fraza(1500), u"Koniec listy"_s);
}

TEST_F(LangFolder, ReferenceTextFileLeftOutWhenTheApplicationSaysSo)
{
    write(u"lang.ini"_s, "[test]\nsavepl=1\n");
    TKVX_LANG lang;
    // The flag must be set between construction and AfterLoad, which is where the files are
    // written.
    lang.not_use_text_file = true;
    lang.AfterLoad();
    EXPECT_TRUE(QFileInfo::exists(langFile(u"lang_pl_read_only.ini"_s)));
    EXPECT_FALSE(QFileInfo::exists(langFile(u"text_pl_read_only.txt"_s)));
}

TEST_F(LangFolder, NoReferenceFilesUnlessAskedFor)
{
    write(u"lang.ini"_s, "[lang]\nuse=0\n");
    TKVX_LANG lang;
    lang.AfterLoad();
    EXPECT_FALSE(QFileInfo::exists(langFile(u"lang_pl_read_only.ini"_s)));
    EXPECT_FALSE(QFileInfo::exists(langFile(u"text_pl_read_only.txt"_s)));
}

namespace {

// One set of damaged files with the phrase 1 it should still yield: "Tak" when the built-in text
// survives, "Yes" when a good line is found amid the broken ones.
struct BadInput {
    const char* name;
    std::vector<std::pair<QString, QByteArray>> files;
    const char* phrase1;
};

// Broken lines must not end the reading: 1=Yes comes after an unclosed section and invalid bytes
// and still counts. The last entry gives its length of 13 because the data holds zero bytes, and a
// plain C string would end at the first.
const BadInput kBadInputs[] = {
    {"PhraseFileMissing",
     {{u"lang.ini"_s, "[lang]\nuse=1\nlang_file=missing.ini\ntext_file=missing.txt\nprefix=EN\nver=abc\n"}},
     "Tak"},
    {"NoPhraseFileKey", {{u"lang.ini"_s, "[lang]\nuse=1\n"}}, "Tak"},
    {"BrokenLinesAndKeysOutOfRange",
     {{u"lang.ini"_s, "[lang]\nuse=1\nlang_file=en.ini\n"},
      {u"en.ini"_s, "[txt]\n0=zero\n2001=too far\nabc=letters\n-1=minus\nno equals sign\n=lonely\n"
                    "[txt\n\xFF\xFE\x01\n1=Yes\n"}},
     "Yes"},
    {"TextFileWithoutBlocks",
     {{u"lang.ini"_s, "[lang]\nuse=1\ntext_file=t.txt\n"}, {u"t.txt"_s, "just a line\n#7\n\n"}},
     "Tak"},
    {"HeaderNumberNotANumber",
     {{u"lang.ini"_s, "[lang]\nuse=1\ntext_file=t.txt\n"},
      {u"t.txt"_s, "###abc\nlost\n###7x\nlost too\n###\nx\n"}},
     "Tak"},
    {"LangIniGarbage", {{u"lang.ini"_s, QByteArray("\x00\xFF[lang\x00use=1", 13)}}, "Tak"},
};

} // namespace

TEST_F(LangFolder, BadInputKeepsBuiltInPolishAndDefaults)
{
    for (const BadInput& bad : kBadInputs) {
        SCOPED_TRACE(bad.name);
        // A new installation for each case keeps one case's files from being found by the next.
        TempInstallation own;
        for (const auto& [name, content] : bad.files)
            own.writeFile(u"program/lang/"_s + name, content);
        TKVX_LANG lang;
        EXPECT_EQ(lang.fraza(1), QString::fromUtf8(bad.phrase1));
        EXPECT_EQ(lang.fraza(10), u"Pomoc"_s);
        EXPECT_EQ(lang.fraza(199), u"aaaa"_s);
        EXPECT_TRUE(lang.fraza(0).isEmpty());
        EXPECT_TRUE(lang.fraza(2001).isEmpty());
        for (int nr = 0; nr <= TKVX_LANG::MaxText; ++nr)
            EXPECT_TRUE(lang.text(nr).isEmpty()) << nr;
        // Both a missing version and the unreadable "abc" count as 0.
        EXPECT_EQ(lang.read_nr_ver, 0);
        // Nothing is checked afterwards; the call itself has to get through on such data.
        lang.AfterLoad();
    }
}

TEST_F(LangFolder, MissingPhraseFileKeepsTheApplicationsPolishTexts)
{
    write(u"lang.ini"_s, "[lang]\nuse=1\nlang_file=missing.ini\nprefix=EN\n");
    TKVX_LANG lang;
    EXPECT_FALSE(lang.use_translate);
    // Staying on bank 0 is the point. Had the missing file still switched to bank 1, phrase 300
    // below would come out empty.
    EXPECT_EQ(lang.IDF, 0);
    lang.SetPhrase(0, 300, u"Własność"_s);
    EXPECT_EQ(lang.fraza(300), u"Własność"_s);
}

TEST_F(LangFolder, UnreadablePhraseFileKeepsTheApplicationsPolishTextsAndSaysWhy)
{
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
    } cases[] = {
        {"a folder in its place", [](const QString& path) { QDir().mkpath(path); }},
        // Opens, but every read fails (even for root, whom permissions do not stop).
        {"a read error", [](const QString& path) { QFile::link(u"/proc/self/mem"_s, path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempInstallation own;
        own.writeFile(u"program/lang/lang.ini"_s, "[lang]\nuse=1\nlang_file=en.ini\nprefix=EN\nver=3\n");
        const QString phraseFile = own.programFolder() + u"lang/en.ini"_s;
        c.make(phraseFile);
        // Must exist before the table, whose constructor reads the file and logs the warning.
        LogRecorder log;
        TKVX_LANG lang;
        EXPECT_FALSE(lang.use_translate);
        EXPECT_EQ(lang.IDF, 0);
        lang.SetPhrase(0, 300, u"Własność"_s);
        EXPECT_EQ(lang.fraza(300), u"Własność"_s);
        // Exactly one warning, naming the full path: a failed read is reported, but not once per
        // phrase.
        ASSERT_EQ(log.warnings().size(), 1);
        EXPECT_TRUE(log.warnings().front().contains(phraseFile)) << qPrintable(log.warnings().front());
    }
}

TEST_F(LangFolder, UnreadableLangIniMeansPolishOnly)
{
    QDir(inst.programFolder()).mkpath(u"lang/lang.ini"_s); // a folder where the file should be
    TKVX_LANG lang;
    // True although the settings cannot be read, so it does not mean that a translation is in use;
    // use_translate tells that.
    EXPECT_TRUE(lang.use_lang);
    EXPECT_FALSE(lang.use_translate);
    EXPECT_EQ(lang.IDF, 0);
    EXPECT_EQ(lang.fraza(10), u"Pomoc"_s);
    lang.AfterLoad();
    EXPECT_EQ(lang.LangPrefixLong, u"noLang"_s);
}

TEST(PhraseFacade, MarkedTextResolution)
{
    TempInstallation inst;
    ScopedPhraseTable table;
    TKVX_LANG_CORE LANG;
    // Only the number counts: text before the marker is thrown away, and the marker is
    // case-sensitive. Blanks inside the number are ignored, so " 14 8 " reads as 148. What does
    // not read as a number with a phrase gives an empty string, whereas text without a marker
    // comes back unchanged.
    const std::pair<QString, QString> cases[] = {
        {u"Usuń^L153"_s, u"Usuń"_s},
        {u"^L148"_s, u"Zapisz"_s},
        {u"Bez znacznika"_s, u"Bez znacznika"_s},
        {u"lower^l148"_s, u"lower^l148"_s},
        {u"X^Labc"_s, QString()},
        {u"X^L148a"_s, QString()},
        {u"X^L 14 8 "_s, u"Zapisz"_s},
        {u"X^L"_s, QString()},
        {u"X^L2001"_s, QString()},
        {u"X^L-1"_s, QString()},
        {u"X^L2^L3"_s, QString()},
    };
    for (const auto& [marked, expected] : cases)
        EXPECT_EQ(LANG.frazaL(marked), expected) << marked.toStdString();
}

TEST(PhraseFacade, FirstCharacterAndReportVariables)
{
    TempInstallation inst;
    ScopedPhraseTable table;
    TKVX_LANG_CORE LANG;
    EXPECT_EQ(LANG.frazaFCH(1), u"T"_s);
    EXPECT_TRUE(LANG.frazaFCH(145).isEmpty());

    QVariant value = 42;
    // The variant is overwritten only when the name carries a marker. An unmarked name leaves the
    // value and its type as they were, as the second call shows.
    LANG.var_name(u"Naglowek^L153"_s, value);
    EXPECT_EQ(value.toString(), u"Usuń"_s);
    value = 42;
    LANG.var_name(u"Naglowek"_s, value);
    EXPECT_EQ(value, QVariant(42));
}

TEST(PhraseFacade, ParametersFillEveryPlaceholderInTurn)
{
    TempInstallation inst;
    ScopedPhraseTable table;
    // Without a translation bank 0 is the active one, so the facade finds this phrase.
    nlang->SetPhrase(0, 300, u"&&1/&&2/&&3 &&1"_s);
    TKVX_LANG_CORE LANG;
    EXPECT_EQ(LANG.fraza2Param(124, u"ORVO"_s, u" 3.1"_s), u"aplikacja: <b>ORVO</b><br><br>wersja 3.1"_s);
    // Parameters go in one after another, so a placeholder inside an earlier value is filled too:
    // A&&2 goes in first, then B replaces both that &&2 and the phrase's own, giving AB and
    // wersjaB.
    EXPECT_EQ(LANG.fraza2Param(124, u"A&&2"_s, u"B"_s), u"aplikacja: <b>AB</b><br><br>wersjaB"_s);
    // One parameter fills every &&1 and leaves the other placeholders standing.
    EXPECT_EQ(LANG.frazaParam(300, u"a"_s), u"a/&&2/&&3 a"_s);
    EXPECT_EQ(LANG.fraza3Param(300, u"a"_s, u"b&&3"_s, u"c"_s), u"a/bc/c a"_s);
    EXPECT_TRUE(LANG.frazaParam(2001, u"a"_s).isEmpty());
}

TEST_F(LangFolder, RecreatedTableServesTheFacade)
{
    writeTranslation("[txt]\n1=Yes\n", "###004\nfour\n");
    ScopedPhraseTable table;
    TKVX_LANG_CORE LANG;
    EXPECT_EQ(LANG.fraza(1), u"Yes"_s);
    // The file ends its line with a bare newline, but the stored text has CR LF.
    EXPECT_EQ(LANG.text(4), u"four\r\n"_s);
    LANG.AfterLoad();
    // The application's version was never set and is 0, against 3 from the file, so both are
    // shown.
    EXPECT_EQ(nlang->LangPrefixLong, u"  Lang EN  [0/3]"_s);
}

TEST(FormCaptions, ReplacesEveryKindOfMarkedText)
{
    TempInstallation inst;
    ScopedPhraseTable table;

    QMainWindow window;
    // Here, as in several captions below, the written text differs from the phrase behind the
    // number. "Okno" turning into "Zamknij" proves that the number decided.
    window.setWindowTitle(u"Okno^L9"_s);
    auto* central = new QWidget(&window);
    window.setCentralWidget(central);
    auto* layout = new QVBoxLayout(central);

    auto* label = new QLabel(u"Etykieta^L113"_s, central);
    label->setToolTip(u"Pomoc^L10"_s);
    auto* plain = new QLabel(u"Bez znacznika"_s, central);
    auto* unreadable = new QLabel(u"Opis^Lxyz"_s, central);
    auto* group = new QGroupBox(u"Grupa^L114"_s, central);
    auto* push = new QPushButton(u"Usuń^L153"_s, group); // nested below the group
    push->setToolTip(u"Zapisz^L148"_s);
    auto* check = new QCheckBox(u"Pracuje^L90"_s, central);
    auto* radio = new QRadioButton(u"Status^L93"_s, central);
    auto* tool = new QToolButton(central);
    tool->setText(u"Dodaj^L150"_s);
    auto* tabs = new QTabWidget(central);
    tabs->addTab(new QWidget, u"Rok^L23"_s);
    tabs->addTab(new QWidget, u"Data^L22"_s);
    tabs->setTabToolTip(1, u"Czas^L21"_s);
    // A tab bar on its own, apart from the one inside the tab widget, so both ways of holding tabs
    // are covered.
    auto* bar = new QTabBar(central);
    bar->addTab(u"Luty^L31"_s);
    auto* toolBox = new QToolBox(central);
    toolBox->addItem(new QWidget, u"Maj^L34"_s);
    auto* line = new QLineEdit(central);
    line->setPlaceholderText(u"szukaj^L161"_s);
    auto* text = new QTextEdit(central);
    text->setPlaceholderText(u"Uwagi^L114"_s);
    auto* plainText = new QPlainTextEdit(central);
    plainText->setPlaceholderText(u"Opis^L113"_s);
    // The list type is spelled out because the pointers have different types, from which none
    // could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{label, plain, unreadable, group, check, radio, tool,
                                                      tabs, bar, toolBox, line, text, plainText})
        layout->addWidget(w);

    auto* menu = window.menuBar()->addMenu(u"Plik^L149"_s);
    QAction* menuAction = menu->addAction(u"Zapisz^L148"_s);
    auto* windowAction = new QAction(u"Odśwież^L154"_s, &window);
    // An explicit tooltip no longer follows the action's text, so its own marker has to be
    // resolved separately.
    windowAction->setToolTip(u"Panel^L155"_s);
    window.addAction(windowAction);
    auto* dock = new QDockWidget(u"Słownik^L112"_s, &window);
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);

    // One call on the window has to reach nested widgets, menus, actions and docks alike.
    TKVX_LANG_CORE().FormCaptions(&window);

    EXPECT_EQ(window.windowTitle(), u"Zamknij"_s);
    EXPECT_EQ(label->text(), u"Opis"_s);
    EXPECT_EQ(label->toolTip(), u"Pomoc"_s);
    EXPECT_EQ(plain->text(), u"Bez znacznika"_s);
    // A marker without a readable number empties the caption instead of leaving the raw text on
    // screen.
    EXPECT_TRUE(unreadable->text().isEmpty());
    EXPECT_EQ(group->title(), u"Uwagi"_s);
    EXPECT_EQ(push->text(), u"Usuń"_s);
    EXPECT_EQ(push->toolTip(), u"Zapisz"_s);
    EXPECT_EQ(check->text(), u"Pracuje"_s);
    EXPECT_EQ(radio->text(), u"Status"_s);
    EXPECT_EQ(tool->text(), u"Dodaj"_s);
    EXPECT_EQ(tabs->tabText(0), u"Rok"_s);
    EXPECT_EQ(tabs->tabText(1), u"Data"_s);
    EXPECT_EQ(tabs->tabToolTip(1), u"Czas"_s);
    EXPECT_EQ(bar->tabText(0), u"Luty"_s);
    EXPECT_EQ(toolBox->itemText(0), u"Maj"_s);
    EXPECT_EQ(line->placeholderText(), u"szukaj"_s);
    EXPECT_EQ(text->placeholderText(), u"Uwagi"_s);
    EXPECT_EQ(plainText->placeholderText(), u"Opis"_s);
    EXPECT_EQ(menu->title(), u"Zapisz do"_s);
    EXPECT_EQ(menuAction->text(), u"Zapisz"_s);
    EXPECT_EQ(menuAction->toolTip(), u"Zapisz"_s); // follows the text
    EXPECT_EQ(windowAction->text(), u"Odśwież"_s);
    EXPECT_EQ(windowAction->toolTip(), u"Panel wyszukiwania"_s);
    EXPECT_EQ(dock->windowTitle(), u"Słownik"_s);
}

TEST(FormCaptions, UsesTheActiveBank)
{
    TempInstallation inst;
    inst.writeFile(u"program/lang/lang.ini"_s, "[lang]\nuse=1\nlang_file=en.ini\n");
    inst.writeFile(u"program/lang/en.ini"_s, "[txt]\n153=Delete\n");
    TKVX_LANG lang;
    QWidget window;
    window.setWindowTitle(u"Pomoc^L10"_s);
    auto* button = new QPushButton(u"Usuń^L153"_s, &window);
    // Called on the table itself, which never enters nlang, so the captions must come from this
    // object's bank: 153 from the file and 10 from the built-in Polish.
    lang.FormCaptions(&window);
    EXPECT_EQ(window.windowTitle(), u"Pomoc"_s);
    EXPECT_EQ(button->text(), u"Delete"_s);
}
