/*
 * Converts bytes to Base64 text and back, three bytes to a group of four characters; sixBits
 * reverses the lookup in kAlphabet.
 */
#include "util/uKVXL_base64.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sixBits(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    return 63;
}

} // namespace

QByteArray B64Encode(const QByteArray& S)
{
    QByteArray out;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((S.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < S.size(); i += 3) {
        const qsizetype n = std::min<qsizetype>(3, S.size() - i);
        // Without the unsigned cast a byte from 0x80 up could turn negative and index outside the
        // alphabet.
        const auto b0 = static_cast<unsigned char>(S[i]);
        const auto b1 = n > 1 ? static_cast<unsigned char>(S[i + 1]) : 0u;
        const auto b2 = n > 2 ? static_cast<unsigned char>(S[i + 2]) : 0u;
        out += kAlphabet[b0 >> 2];
        out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        out += n > 1 ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        out += n > 2 ? kAlphabet[b2 & 63] : '=';
    }
    return out;
}

QByteArray B64Decode(const QByteArray& S)
{
    if (S.size() % 4 != 0) throw EBase64Format();
    QByteArray out;
    out.reserve(S.size() / 4 * 3);
    for (qsizetype i = 0; i < S.size(); i += 4) {
        const bool last = i + 4 == S.size();
        int bytes = 3;
        if (last && S[i + 2] == '=')
            bytes = 1;
        else if (last && S[i + 3] == '=')
            bytes = 2;
        // A '=' reads as 63, but those bits fall in bytes that are not written out: "QQ==" gives
        // 16 << 18 | 16 << 12 above the padding, and v >> 16 is 65.
        const int v =
            (sixBits(S[i]) << 18) | (sixBits(S[i + 1]) << 12) | (sixBits(S[i + 2]) << 6) | sixBits(S[i + 3]);
        out += char((v >> 16) & 0xFF);
        if (bytes > 1) out += char((v >> 8) & 0xFF);
        if (bytes > 2) out += char(v & 0xFF);
    }
    return out;
}
