#pragma once

#include <QString>
#include <ostream>

// A failing expectation on texts shows them as text, not as bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
