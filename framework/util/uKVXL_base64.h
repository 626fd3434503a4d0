#pragma once

#include <QByteArray>
#include <stdexcept>

// Raised by B64Decode for a text whose length is not a multiple of 4.
class EBase64Format : public std::runtime_error {
public:
    EBase64Format() : std::runtime_error("Base64: Incorrect string format") {}
};

// Standard alphabet, '=' padding, no line breaks.
QByteArray B64Encode(const QByteArray& S);
// Lenient on purpose: stored login keys were written by encoders that relied on
// it. Every character outside the alphabet (and '/') reads as 63; a '=' counts as
// padding only in the last group.
QByteArray B64Decode(const QByteArray& S);
