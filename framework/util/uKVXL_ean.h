#pragma once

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
