/*
 * Pins down the exact output of the text helpers behind myStr, the number patterns and the Base64
 * functions. Each test feeds in short texts and compares whole results, so spacing, letter case
 * and empty input count as behaviour that callers may rely on. Pattern formatting is tested both
 * through myStr, which trims the result, and through the plain FormatFloat, which does not. The
 * thousand separator is read from FormatSettings and left unchanged.
 */
#include "util/FormatSettings.h"
#include "util/uKVXL.h"
#include "util/uKVXL_numberformat.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TextUtilities, WordsAndFirstWord)
{
    // Spaces separate words as well as the given character, and a run of separators counts once,
    // so no empty words are counted.
    EXPECT_EQ(myStr->WordInString(u"  a,b  c"_s, u','), 3);
    EXPECT_EQ(myStr->WordInString(QString(), u','), 0);
    EXPECT_EQ(myStr->WordInString(u",, ,"_s, u','), 0);
    EXPECT_EQ(myStr->FirstWord(u"   alfa beta"_s), u"alfa"_s);
    EXPECT_EQ(myStr->FirstWord(u"  alfa"_s), u"alfa"_s);
    // A tab is not a space for these operations.
    EXPECT_EQ(myStr->FirstWord(u"\talfa beta"_s), u"\talfa"_s);
}

TEST(TextUtilities, TrailingCharacterAndSpaces)
{
    // Trailing spaces go first, then one matching character. A text that is nothing but that
    // character keeps it, as the next line shows.
    EXPECT_EQ(myStr->WywalOstatniZnak(u"x; "_s, u";"_s), u"x"_s);
    EXPECT_EQ(myStr->WywalOstatniZnak(u"; "_s, u";"_s), u";"_s);
    EXPECT_EQ(myStr->WywalOstatniZnak(u"x,"_s, u";"_s), u"x,"_s);
    EXPECT_EQ(myStr->BezSpacji(u" a b\tc "_s), u"ab\tc"_s);
    EXPECT_EQ(myStr->BezSpacjiZPrawej(u" a  "_s), u" a"_s);
    EXPECT_EQ(myStr->BezSpacjiZLewej(u"  a "_s), u"a "_s);
}

TEST(TextUtilities, PolishLettersLoseOnlyTheSevenDiacritics)
{
    // ł and Ł are not in the table.
    EXPECT_EQ(myStr->WywalOgonki(u"Łódź Żółć"_s), u"Łodz Zołc"_s);
    // ń and Ń stay as they are too, just like ł and Ł.
    EXPECT_EQ(myStr->WywalOgonki(u"ąęśćóżź ĄĘŚĆÓŻŹ łŁńŃ"_s), u"aescozz AESCOZZ łŁńŃ"_s);
}

TEST(TextUtilities, ReplaceAndDelete)
{
    EXPECT_EQ(myStr->MyStringReplace(u"Abc abc ABC"_s, u"abc"_s, u"x"_s), u"x x x"_s);
    // Replaced text is not searched again.
    EXPECT_EQ(myStr->MyStringReplace(u"aa"_s, u"a"_s, u"aa"_s), u"aaaa"_s);
    // An empty search text matches at every position, so it has to be turned away and the text
    // returned unchanged.
    EXPECT_EQ(myStr->MyStringReplace(u"abc"_s, QString(), u"x"_s), u"abc"_s);
    // The piece comes first and the text second. Removal is repeated until the piece is gone:
    // "aabb" loses its middle, becomes "ab", and that goes too. An empty piece could be found
    // forever, so the next case must not enter that repetition.
    EXPECT_EQ(myStr->DeleteSubStringInString(u"ab"_s, u"aabb"_s), QString());
    EXPECT_EQ(myStr->DeleteSubStringInString(QString(), u"aabb"_s), u"aabb"_s);
    // Each CR and each LF becomes a space of its own, so a Windows line end leaves two.
    EXPECT_EQ(myStr->DeleteLineBreaks(u"a\r\nb\rc\n"_s), u"a  b c "_s);
}

TEST(TextUtilities, EightBitPieces)
{
    // The first match splits the text. When there is none, StrAfter gives nothing but StrBefore
    // gives the whole text.
    EXPECT_EQ(myStr->StrAfter("=", "key=value=1"), QByteArray("value=1"));
    EXPECT_EQ(myStr->StrAfter("#", "key=value"), QByteArray());
    EXPECT_EQ(myStr->StrBefore("=", "key=value"), QByteArray("key"));
    EXPECT_EQ(myStr->StrBefore("#", "key=value"), QByteArray("key=value"));
    // Positions count from 1, so 3 starts at the letter c.
    EXPECT_EQ(myStr->StrRestOf("abcdef", 3), QByteArray("cdef"));
    EXPECT_EQ(myStr->StrLeft("abcdef", 2), QByteArray("ab"));
}

TEST(TextUtilities, RepeatsAndPadding)
{
    EXPECT_EQ(myStr->stringof(u"ab"_s, 3), u"ababab"_s);
    EXPECT_EQ(myStr->stringof(u"ab"_s, 0), QString());
    // Pads on the right up to the width and does not cut a text that is already longer.
    EXPECT_EQ(myStr->stringofAddSp(u"abc"_s, 2), u"abc"_s);
    EXPECT_EQ(myStr->stringofAddSp(u"abc"_s, 5), u"abc  "_s);
}

TEST(TextUtilities, CharacterClasses)
{
    struct Case {
        QString text;
        bool hex, digits, real;
    };
    // Despite its name, StrIsAlpha accepts digits only. StrIsRealAlpha looks at the characters and
    // not at their arrangement, so "1,5.0" passes though it is no number. Empty text fails all
    // three.
    const Case cases[] = {
        {QString(), false, false, false}, {u"0aF"_s, true, false, false},  {u"123"_s, true, true, true},
        {u"1,5.0"_s, false, false, true}, {u"1 2"_s, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(myStr->StrIsHex(c.text), c.hex) << c.text.toStdString();
        EXPECT_EQ(myStr->StrIsAlpha(c.text), c.digits) << c.text.toStdString();
        EXPECT_EQ(myStr->StrIsRealAlpha(c.text), c.real) << c.text.toStdString();
    }
    EXPECT_FALSE(myStr->CharIsAlpha(u'a'));
    EXPECT_TRUE(myStr->CharIsAlpha(u'7'));
}

TEST(TextUtilities, LinesToHtmlAndLists)
{
    // CRLF counts as one line end, and a lone CR or LF as one too. A line end at the very end
    // starts no further empty line.
    EXPECT_EQ(myStr->StoHTML(u"a\r\nb"_s, u"- "_s), u"- a<br>- b<br>"_s);
    EXPECT_EQ(myStr->StoHTML(u"a\rb\n"_s, QString()), u"a<br>b<br>"_s);
    EXPECT_EQ(myStr->StoHTML(QString(), u"- "_s), QString());

    QStringList dest{u"old"_s};
    // The old content of dest is replaced, not extended. Asking for more lines than there are
    // copies what is there.
    myStr->SL_copylines({u"1"_s, u"2"_s, u"3"_s}, dest, 2);
    EXPECT_EQ(dest, (QStringList{u"1"_s, u"2"_s}));
    myStr->SL_copylines({u"1"_s}, dest, 5);
    EXPECT_EQ(dest, QStringList{u"1"_s});

    QStringList sl{u"beta"_s, u"Alfa"_s, u"alfa"_s, u"BETA"_s, u"gamma"_s};
    // Letter case is ignored both for the order and for the duplicates. Of equal items the one
    // that came first survives: "beta" stays and "BETA" goes.
    myStr->SL_Sort_RemoveDuplicate(sl);
    EXPECT_EQ(sl, (QStringList{u"Alfa"_s, u"beta"_s, u"gamma"_s}));
}

TEST(TextUtilities, CommaTextReadsBackWhatItWrote)
{
    // A list with one empty item and an empty list must be written differently, or both would read
    // back the same.
    const QList<QStringList> lists = {{u"a"_s, u"b c"_s, u"d,e"_s, u"say \"hi\""_s, QString(), u"ż"_s},
                                      {QString()},
                                      {},
                                      {u"x"_s, QString()}};
    for (const QStringList& items : lists)
        EXPECT_EQ(TmyStr::FromCommaText(TmyStr::CommaText(items)), items)
            << qPrintable(TmyStr::CommaText(items));

    // Hand-written texts: outside quotes a blank ends an item too.
    const struct {
        QString text;
        QStringList items;
    } cases[] = {
        {u"  a b ,c"_s, {u"a"_s, u"b"_s, u"c"_s}},
        {u",a"_s, {QString(), u"a"_s}},
        {u"a,"_s, {u"a"_s, QString()}},
        {u"\"open"_s, {u"open"_s}},
        {u"\"x\"y,z"_s, {u"x"_s, u"y"_s, u"z"_s}},
        {u"   "_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TmyStr::FromCommaText(c.text), c.items) << qPrintable(c.text);
}

TEST(NumberPatterns, FormatsAsTheHouseAlwaysHas)
{
    const QString g = FormatSettings.ThousandSeparator;
    struct Case {
        const char* pattern;
        double value;
        QString expected;
    };
    // Halves round away from zero by the decimal digits: 2.675 is stored slightly below that
    // value, yet must give 2.68. Semicolons separate the forms for positive, negative and zero. A
    // negative form of its own prints no minus sign, while an empty one falls back to the first
    // form with the sign. A value that rounds to zero loses its sign, and a carry may lengthen the
    // number, as when 9.995 becomes 10.
    const Case cases[] = {
        {"0.00", 2.5, u"2.50"_s},
        {"0", 2.5, u"3"_s},
        {"0", -2.5, u"-3"_s},
        {"0.00", 2.675, u"2.68"_s},
        {"0.00", 1.005, u"1.01"_s},
        {"#,##0.00", 1234.5, u"1"_s + g + u"234.50"_s},
        {"#,###,##0", 1234567, u"1"_s + g + u"234"_s + g + u"567"_s},
        {"#,##0.00", 999.999, u"1"_s + g + u"000.00"_s},
        {"# ### ##0.##", 1234567.891, u"1 234 567.89"_s},
        {"# ### ##0.##", 12.5, u"12.5"_s},
        {"# ### ##0.##", -12.5, u"-12.5"_s},
        {"# ##0", 0, u"0"_s},
        {"00", 7, u"07"_s},
        {"0000", 2024, u"2024"_s},
        {"00", 123, u"123"_s},
        {"0.##", 2, u"2"_s},
        {"#0.####", 0.12345, u"0.1235"_s},
        {"# ##0.00h", 1.5, u"1.50h"_s},
        {"0.00 s.", 3, u"3.00 s."_s},
        {"# ##0.00 kW", 12345.678, u"12 345.68 kW"_s},
        {"0.00", -0.001, u"0.00"_s},
        {"#", 0, QString()},
        {"0.00;(0.00)", -3, u"(3.00)"_s},
        {"0.00;;zero", 0, u"zero"_s},
        {"0.00;;zero", -1, u"-1.00"_s},
        {"\"#\"0", 5, u"#5"_s},
        {"0", 1e15, u"1000000000000000"_s},
        {"0.00", 1e20, u"100000000000000000000.00"_s},
        {"0.##", 9.995, u"10"_s},
        {"0.##", 0.005, u"0.01"_s},
        {"0.0000", 0.00005, u"0.0001"_s},
        {"0.00", 0.004, u"0.00"_s},
        {"0.##", 1e-20, u"0"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(myStr->MyFormatFloat(QString::fromLatin1(c.pattern), c.value), c.expected)
            << c.pattern << " " << c.value;
}

TEST(NumberPatterns, KeepsLeadingSpacesUntilTrimmed)
{
    // The spaces in the pattern are literal text and stay although the digits before them are
    // missing. MyFormatFloat gives "12.5" for the same input.
    EXPECT_EQ(FormatFloat(u"# ### ##0.##"_s, 12.5), u"  12.5"_s);
}

TEST(Base64, EncodesAndDecodesStandardGroups)
{
    struct Case {
        QByteArray plain, encoded;
    };
    // One, two and three bytes cover the three endings: two padding signs, one and none. The last
    // row holds bytes above 127 and shows that data is treated as bytes, not as text.
    const Case cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"admin$haslo", "YWRtaW4kaGFzbG8="},
        {QByteArray("\xB3\xF3\xBF", 3), "s/O/"}, // Windows-1250 "łóż"
    };
    for (const Case& c : cases) {
        EXPECT_EQ(B64Encode(c.plain), c.encoded);
        EXPECT_EQ(B64Decode(c.encoded), c.plain);
    }
}

// Only a length that is not a multiple of four is refused. In the last case the first group of
// "YQ==YQ==" decodes in full to three bytes and the second, with real padding, to one, which makes
// four.
TEST(Base64, DecodingIsLenient)
{
    EXPECT_THROW(B64Decode("YWJ"), EBase64Format);
    // EXPECT_THROW cannot look at the message, so a second bad length, five characters, is caught
    // by hand.
    try {
        B64Decode("abcde");
    } catch (const EBase64Format& e) {
        EXPECT_STREQ(e.what(), "Base64: Incorrect string format");
    }
    // Characters outside the alphabet read as 63, like '/'.
    EXPECT_EQ(B64Decode("YW!j"), B64Decode("YW/j"));
    // '=' inside the text is a value, not padding.
    EXPECT_EQ(B64Decode("YQ==YQ==").size(), 4);
}
