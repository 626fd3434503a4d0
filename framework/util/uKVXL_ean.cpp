/*
 * Builds and checks EAN codes. Text goes through readDigits into the public digit arrays, and the
 * check digit is worked out from there, so each call that reads a well-formed text replaces the
 * digits left by the one before.
 */
#include "util/uKVXL_ean.h"

#include <span>

namespace {

// Weights alternate from the leftmost digit; the check digit follows `digits`.
int checkDigit(std::span<const int> digits, int firstWeight)
{
    int sum = 0;
    int weight = firstWeight;
    for (int d : digits) {
        sum += d * weight;
        // Switches between 1 and 3.
        weight = 4 - weight;
    }
    // The outer % 10 turns 10 into 0. For id 1 the sum is 2 * 1 + 1 * 3 = 5, so the check digit is
    // 5.
    return (10 - sum % 10) % 10;
}

int ean13Check(std::span<const int, 13> d)
{
    return checkDigit(d.first<12>(), 1);
}
int ean8Check(std::span<const int, 8> d)
{
    return checkDigit(d.first<7>(), 3);
}

// Fills `digits` when `text` is exactly that many ASCII decimal digits.
template <std::size_t N> bool readDigits(const QString& text, std::array<int, N>& digits)
{
    if (text.size() != qsizetype(N)) return false;
    // Filled locally first, so a malformed text leaves the earlier digits untouched.
    std::array<int, N> d{};
    for (std::size_t i = 0; i < N; ++i) {
        const char16_t c = text[qsizetype(i)].unicode();
        if (c < u'0' || c > u'9') return false;
        d[i] = c - u'0';
    }
    digits = d;
    return true;
}

} // namespace

QString TCode_Ean::Ean13Create(int ID)
{
    if (ID < 0) return QString();
    const QString body = QStringLiteral("20") + QString::number(ID).rightJustified(10, u'0');
    // The added 0 only holds the place of the check digit, set on the next line.
    readDigits(body + u'0', EAN13);
    EAN13[12] = ean13Check(EAN13);
    return body + QString::number(EAN13[12]);
}

bool TCode_Ean::EAN13Validator(const QString& EAN13Number)
{
    return readDigits(EAN13Number, EAN13) && EAN13[12] == ean13Check(EAN13);
}

bool TCode_Ean::EAN8Validator(const QString& EAN8Number)
{
    return readDigits(EAN8Number, EAN8) && EAN8[7] == ean8Check(EAN8);
}

int TCode_Ean::Ean13IDEncode(const QString& EAN13Number)
{
    if (!EAN13Validator(EAN13Number)) return -1;
    // Eleven digits can exceed an int, hence the 64-bit sum.
    qint64 id = 0;
    for (int i = 1; i < 12; ++i)
        id = id * 10 + EAN13[i];
    return id >= IdLimit ? -1 : int(id);
}
