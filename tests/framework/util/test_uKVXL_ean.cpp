/*
 * Checks how ids become 13-digit codes and return, how codes are validated, and how they turn into
 * bars. An id goes through Ean13Create to a code, Ean13IDEncode takes it back out, and
 * Ean13Modules and Ean13Image turn the code into a string of bits and then a picture. The
 * validators also leave the digits they read in the shared Code_Ean object, so those arrays
 * reflect an earlier call.
 */
#include "util/uKVXL.h"
#include "util/uKVXL_ean.h"

#include <gtest/gtest.h>

TEST(CodeEan, Ean13CreateLaysOutPrefixPaddedIdAndCheckDigit)
{
    // A code is the digit 2, the id padded to eleven digits, and a check digit. For 123 the twelve
    // digits 200000000123 are weighted 1, 3, 1, 3 and so on from the left: 2 + 1x3 + 2x1 + 3x3 =
    // 16, and 4 more reach the next multiple of ten.
    const std::pair<int, const char*> cases[] = {
        {0, "2000000000008"},
        {1, "2000000000015"},
        {123, "2000000001234"},
        {2147483647, "2021474836474"},
    };
    for (const auto& [id, code] : cases)
        EXPECT_EQ(Code_Ean->Ean13Create(id), QString::fromLatin1(code)) << id;
    // A negative id has no code and gives an empty string.
    EXPECT_TRUE(Code_Ean->Ean13Create(-5).isEmpty());
}

TEST(CodeEan, IdsSurviveTheRoundTrip)
{
    // Ends at 2147483599, the largest id Ean13IDEncode gives back; from 2147483600 on it returns
    // -1, though Ean13Create still makes a code.
    for (int id : {0, 1, 9, 10, 123, 999999, 1000000000, 2147483599}) {
        const QString code = Code_Ean->Ean13Create(id);
        EXPECT_TRUE(Code_Ean->EAN13Validator(code)) << id;
        EXPECT_EQ(Code_Ean->Ean13IDEncode(code), id) << id;
    }
}

TEST(CodeEan, EAN13ValidatorNeedsThirteenDigitsAndTheCheckDigit)
{
    // The rows with a letter or a leading blank are 13 characters long, so it is the character and
    // not the length that refuses them. The first digit is free: 5901234123457 passes too.
    const std::pair<QString, bool> cases[] = {
        {"2000000001234", true},
        {"5901234123457", true},
        {"2000000001235", false}, // wrong check digit
        {"200000000123", false},  // 12 digits
        {"20000000012340", false},
        {"20000000a1234", false},
        {" 200000001234", false},
        {QString(), false},
        {QString::fromUtf16(u"200000000123\uFF14"), false}, // a full-width 4 is no decimal digit here
        {QString::fromUtf16(u"200000000123\u0664"), false}, // nor an Arabic-Indic one
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Code_Ean->EAN13Validator(text), expected) << text.toStdString();
}

TEST(CodeEan, ValidatorsKeepTheDigits)
{
    // The arrays are filled by the validator, so the call has to come before they are read, and a
    // failed call ends the test here.
    ASSERT_TRUE(Code_Ean->EAN13Validator("5901234123457"));
    EXPECT_EQ(Code_Ean->EAN13, (std::array<int, 13>{5, 9, 0, 1, 2, 3, 4, 1, 2, 3, 4, 5, 7}));
    ASSERT_TRUE(Code_Ean->EAN8Validator("96385074"));
    EXPECT_EQ(Code_Ean->EAN8, (std::array<int, 8>{9, 6, 3, 8, 5, 0, 7, 4}));
}

TEST(CodeEan, Ean13IDEncodeReadsPositionsTwoToTwelve)
{
    // Failure is -1 because 0 is a valid id. The code is validated first, so a wrong check digit
    // is refused even when the id digits are readable.
    const std::pair<const char*, int> cases[] = {
        {"2000000001234", 123},        {"2000000000008", 0},   {"2000000001235", -1}, // wrong check digit
        {"200000000123", -1},                                                         // 12 digits
        {"20000000012a4", -1},                                                        // a letter
        {"2021474836474", -1},                                 // id 2147483647: at or above the limit
        {"2021474836009", -1},                                 // id 2147483600, the limit itself
        {"2021474835996", 2147483599}, {"4000000001232", 123}, // the first digit is not looked at
        {"2100000000005", -1},                                 // 11-digit number, far above the limit
    };
    for (const auto& [code, id] : cases)
        EXPECT_EQ(Code_Ean->Ean13IDEncode(code), id) << code;
}

TEST(CodeEan, EAN8ValidatorUsesWeightsThreeAndOne)
{
    // Weights run 3, 1, 3, 1 from the left, the opposite of the 13-digit code. For 96385074: 27 +
    // 6 + 9 + 8 + 15 + 0 + 21 = 86, so the check digit is 4.
    const std::pair<const char*, bool> cases[] = {
        {"96385074", true},   {"73513537", true},  {"96385075", false},      {"9638507", false},
        {"963850740", false}, {"9638507a", false}, {"2000000001234", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Code_Ean->EAN8Validator(text), expected) << text;
}

// The first digit gets no bars of its own; it shows only in the choice of set for the six left
// digits. The string has 3 + 6x7 + 5 + 6x7 + 3 = 95 modules: guards at both ends and in the
// middle, with seven modules to a digit.
TEST(CodeEan, Ean13ModulesFollowTheFirstDigitsParity)
{
    // First digit 5: the left half in sets A, B, B, A, A, B.
    const QString expected = QStringLiteral("101"
                                            "0001011"
                                            "0100111"
                                            "0110011"
                                            "0010011"
                                            "0111101"
                                            "0011101"
                                            "01010"
                                            "1100110"
                                            "1101100"
                                            "1000010"
                                            "1011100"
                                            "1001110"
                                            "1000100"
                                            "101");
    EXPECT_EQ(Ean13Modules(QStringLiteral("5901234123457")), expected);
    // An invalid code gives an empty string, so no bars can be drawn from it.
    for (const char* bad : {"5901234123458", "590123412345", "59012341234a7", ""})
        EXPECT_TRUE(Ean13Modules(QString::fromLatin1(bad)).isEmpty()) << bad;
}

TEST(CodeEan, Ean13ImageDrawsEachModuleWithQuietZones)
{
    const QString code = Code_Ean->Ean13Create(42);
    const QString bits = Ean13Modules(code);
    const QImage image = Ean13Image(code, 2, 30);
    // Each side has a quiet zone of 9 modules: 95 + 18 = 113 modules at 2 pixels make 226 pixels.
    ASSERT_EQ(image.size(), QSize((95 + 18) * 2, 30));
    for (int x = 0; x < image.width(); ++x) {
        // Pixels 0 to 17 give modules -9 to -1, pixel 18 is the first bar, and pixel 208 gives 95,
        // the start of the right margin. The range test below must come before bits is indexed.
        const int module = x / 2 - 9;
        const bool bar = module >= 0 && module < 95 && bits[module] == u'1';
        // Row 29 is the lowest of 30, so the bars must reach the bottom edge.
        EXPECT_EQ(image.pixelColor(x, 29), bar ? QColor(Qt::black) : QColor(Qt::white)) << x;
    }
    EXPECT_TRUE(Ean13Image(QStringLiteral("123"), 2, 30).isNull());
}
