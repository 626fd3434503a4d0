#pragma once

#include <QImage>
#include <QString>
#include <array>

// EAN-13 codes made from record ids, and EAN-8 checks. A code made from an id is
// "20", the id padded with zeros to 10 digits, and the check digit.
class TCode_Ean {
public:
    // Digits of the last EAN-13 code made or checked, and of the last EAN-8 code
    // checked; index 0 is the leftmost.
    std::array<int, 13> EAN13{};
    std::array<int, 8> EAN8{};

    // The 13-digit code of ID; an empty text for a negative ID, which has none.
    QString Ean13Create(int ID);
    // Exactly 13 (8) decimal digits with the right check digit.
    bool EAN13Validator(const QString& EAN13Number);
    bool EAN8Validator(const QString& EAN8Number);
    // The id in a valid code, or -1. The first digit is not looked at, so a code
    // of another origin may give an id; callers look it up in their own table.
    int Ean13IDEncode(const QString& EAN13Number);

    // Ids from here up are not read back out of a code.
    static constexpr qint64 IdLimit = 2147483600;
};

// The 95 modules of an EAN-13 symbol as libzint encodes it, '1' a bar and '0'
// a space: guards, the left half in the parity set by the first digit, the
// right half; empty for a text that is no valid code.
QString Ean13Modules(const QString& code);
// The symbol drawn black on white without its digits, moduleWidth pixels a
// module with a quiet zone of nine modules each side; a null image for a text
// that is no valid code.
QImage Ean13Image(const QString& code, int moduleWidth, int height);
