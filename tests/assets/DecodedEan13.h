/*
 * Samples one pixel row into 95 bits, checks the three guards, then looks up six digits on each
 * side of the middle one. The left digits also yield a row of A and B, from which the leading
 * digit is found, as no bars of its own encode it.
 */
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

// The digits an EAN-13 symbol drawn by Ean13Image stands for, read from its
// bars: module i is the pixel column (9 + i) x moduleWidth. Empty when the
// guards or a digit's pattern do not read.
inline QString DecodeEan13(const QImage& image, int moduleWidth = 2)
{
    if (image.isNull()) return {};
    QString bits;
    // Dark is 1. With a moduleWidth of 2 the columns run from 18 to 206, so the image must be at
    // least 207 pixels wide.
    for (int i = 0; i < 95; ++i)
        bits += qGray(image.pixel((9 + i) * moduleWidth, image.height() / 2)) < 128 ? u'1' : u'0';
    if (bits.mid(0, 3) != u"101" || bits.mid(45, 5) != u"01010" || bits.mid(92, 3) != u"101") return {};
    static const QStringList setA = {u"0001101"_s, u"0011001"_s, u"0010011"_s, u"0111101"_s, u"0100011"_s,
                                     u"0110001"_s, u"0101111"_s, u"0111011"_s, u"0110111"_s, u"0001011"_s};
    static const QStringList parities = {u"AAAAAA"_s, u"AABABB"_s, u"AABBAB"_s, u"AABBBA"_s, u"ABAABB"_s,
                                         u"ABBAAB"_s, u"ABBBAA"_s, u"ABABAB"_s, u"ABABBA"_s, u"ABBABA"_s};
    const auto complement = [](QString s) {
        for (QChar& c : s)
            c = c == u'1' ? u'0' : u'1';
        return s;
    };
    QString digits, parity;
    for (int k = 0; k < 6; ++k) {
        const QString pattern = bits.mid(3 + 7 * k, 7);
        // A B pattern is the A pattern inverted and reversed: 0100111 becomes 1011000, then
        // 0001101, which is digit 0.
        QString mirrored = complement(pattern);
        std::reverse(mirrored.begin(), mirrored.end());
        if (const int a = int(setA.indexOf(pattern)); a >= 0) {
            digits += QString::number(a);
            parity += u'A';
        } else if (const int b = int(setA.indexOf(mirrored)); b >= 0) {
            digits += QString::number(b);
            parity += u'B';
        } else
            return {};
    }
    for (int k = 0; k < 6; ++k) {
        // Right-hand patterns are inverted A patterns without the reversal: 1110010 gives 0001101,
        // digit 0.
        const int c = int(setA.indexOf(complement(bits.mid(50 + 7 * k, 7))));
        if (c < 0) return {};
        digits += QString::number(c);
    }
    // The index is the digit: AABABB gives 1. An unlisted parity gives an empty result.
    const int first = int(parities.indexOf(parity));
    return first < 0 ? QString() : QString::number(first) + digits;
}
