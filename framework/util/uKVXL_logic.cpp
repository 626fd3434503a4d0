/*
 * Picks one of two texts for a Boolean, and reads, sets and converts the bits of a byte.
 */
#include "util/uKVXL_logic.h"

QString TmyLogic::BoolTxt(bool v, const QString& falsetxt, const QString& truetxt) const
{
    return v ? truetxt : falsetxt;
}

// 5 gives true at elements 0 and 2; BinToByte turns that back into 5.
TVec TmyLogic::ByteToBin(quint8 dz) const
{
    TVec v{};
    for (int i = 0; i < 8; ++i)
        v[i] = (dz >> i) & 1;
    return v;
}

quint8 TmyLogic::BinToByte(const TVec& V) const
{
    quint8 n = 0;
    for (int i = 0; i < 8; ++i)
        if (V[i]) n |= quint8(1u << i);
    return n;
}

bool TmyLogic::TestBit(quint8 n, quint8 nrbit) const
{
    return nrbit < 8 && ((n >> nrbit) & 1);
}

quint8 TmyLogic::ChangeBit(quint8 n, quint8 nr, bool state) const
{
    if (nr >= 8) return n;
    const quint8 mask = quint8(1u << nr);
    // The operands are widened to int, so ~mask has high bits set; the cast cuts the result back
    // to a byte.
    return state ? quint8(n | mask) : quint8(n & ~mask);
}
