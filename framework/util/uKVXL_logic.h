#pragma once

#include <QString>
#include <array>

// Element i stands for bit i of a byte (bit 0 the lowest).
using TVec = std::array<bool, 8>;

constexpr int iff(bool b, int vfalse, int vtrue)
{
    return b ? vtrue : vfalse;
}

// Bits of a byte and Boolean texts. Bit numbers are 0..7: a higher one reads as
// clear and changes nothing.
class TmyLogic {
public:
    QString BoolTxt(bool v, const QString& falsetxt, const QString& truetxt) const;
    TVec ByteToBin(quint8 dz) const;
    quint8 BinToByte(const TVec& V) const;
    bool TestBit(quint8 n, quint8 nrbit) const;
    quint8 ChangeBit(quint8 n, quint8 nr, bool state) const;
};
