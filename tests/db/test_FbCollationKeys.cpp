// Collation keys order texts exactly as the collator they were made from.

#include "FbCollationKeys.h"

#include <QCollator>
#include <compare>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

int sign(int c)
{
    return (c > 0) - (c < 0);
}

int sign(std::strong_ordering o)
{
    return o < 0 ? -1 : (o > 0 ? 1 : 0);
}

std::vector<unsigned char> keyOf(const fb::CollationKeys& keys, const QString& text)
{
    std::vector<unsigned char> key;
    keys.append(text, key);
    return key;
}

} // namespace

TEST(CollationKeys, OrderTextsAsTheirCollatorCompares)
{
    // Diacritics and case, words where Polish differs from other languages'
    // order, numbers within text, punctuation, an ignorable character,
    // composed and decomposed letters, a character beyond 16 bits.
    const QStringList texts = {
        u"a"_s,      u"A"_s,    u"ą"_s,      u"Ą"_s,        u"b"_s,          u"ćma"_s,     u"Ćma"_s,
        u"cyna"_s,   u"ząb"_s,  u"zachód"_s, u"słoń"_s,     u"słonina"_s,    u"łódź"_s,    u"Łódź"_s,
        u"lody"_s,   u"LODZ"_s, u"żaba"_s,   u"źródło"_s,   u"zebra"_s,      u"ósemka"_s,  u"osa"_s,
        u"węgiel"_s, u"wąż"_s,  u"śnieg"_s,  u"Pompa 10"_s, u"Pompa 2"_s,    u"pompa 1"_s, u"10"_s,
        u"9"_s,      u"a-b"_s,  u"ab"_s,     u"a b"_s,      u"\u0007x"_s,    u"x"_s,       u"A\u0301"_s,
        u"Á"_s,      u"ß"_s,    u"ss"_s,     u"\uFFFD"_s,   u"\U0001F600"_s,
    };
    struct Case {
        QLocale locale;
        Qt::CaseSensitivity caseSensitivity;
        bool numeric;
        bool ignorePunctuation;
    };
    const Case cases[] = {
        {QLocale(QLocale::Polish, QLocale::Poland), Qt::CaseSensitive, false, false},
        {QLocale(QLocale::Polish, QLocale::Poland), Qt::CaseInsensitive, true, true},
        {QLocale(QLocale::German, QLocale::Germany), Qt::CaseSensitive, false, false},
        // The C locale compares code units: a character beyond 16 bits sorts
        // before U+FFFD.
        {QLocale::c(), Qt::CaseSensitive, false, false},
    };
    for (const Case& c : cases) {
        QCollator collator(c.locale);
        collator.setCaseSensitivity(c.caseSensitivity);
        collator.setNumericMode(c.numeric);
        collator.setIgnorePunctuation(c.ignorePunctuation);
        const fb::CollationKeys keys(collator);
        for (const QString& a : texts)
            for (const QString& b : texts)
                EXPECT_EQ(sign(keyOf(keys, a) <=> keyOf(keys, b)), sign(collator.compare(a, b)))
                    << c.locale.name().toStdString() << ": " << a.toStdString() << " / " << b.toStdString();
    }
}
