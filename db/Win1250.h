#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// 8-bit texts of the Windows-1250 code page (Central European), converted at
// the border of the file or column that holds them.
QString FromWin1250(const QByteArray& bytes);
// Characters the code page lacks become '?'.
QByteArray ToWin1250(const QString& text);
// Nothing when the code page lacks a character of the text.
std::optional<QByteArray> ToWin1250Exactly(const QString& text);
// UTF-8 when the bytes are valid UTF-8, else Windows-1250: files written by
// older installations are in the code page.
QString FromUtf8OrWin1250(const QByteArray& bytes);
