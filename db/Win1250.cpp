#include "Win1250.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace {

// Unicode code points of bytes 0x80..0xFF. The five bytes the code page leaves
// undefined map to the C1 control of the same number, so every byte survives a
// round trip.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Each character as its byte; one the code page lacks becomes `missing`, or
// gives nothing when there is no stand-in. The C1 controls (U+0080..U+009F)
// in the table stand for the undefined bytes: only with a stand-in do they
// become those bytes (a round trip of file data), since a server would take
// the bytes for no character at all.
std::optional<QByteArray> encode(const QString& text, std::optional<char> missing)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        const auto at = std::find(kUpperHalf.begin(), kUpperHalf.end(), u);
        const bool c1Control = u >= 0x80 && u < 0xA0;
        if (u < 0x80)
            out += char(u);
        else if (at != kUpperHalf.end() && (!c1Control || missing))
            out += char(0x80 + (at - kUpperHalf.begin()));
        else if (missing)
            out += *missing;
        else
            return std::nullopt;
    }
    return out;
}

} // namespace

QString FromWin1250(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += QChar(b < 0x80 ? char16_t(b) : kUpperHalf[b - 0x80]);
    }
    return out;
}

QByteArray ToWin1250(const QString& text)
{
    return *encode(text, '?');
}

std::optional<QByteArray> ToWin1250Exactly(const QString& text)
{
    return encode(text, std::nullopt);
}

QString FromUtf8OrWin1250(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    return FromWin1250(bytes);
}
