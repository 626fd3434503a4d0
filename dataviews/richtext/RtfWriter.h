#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The rich text of doc as RTF: 7-bit text with Unicode escapes, each followed
// by its Windows-1250 byte for readers that know no Unicode. Keeps what the rich-text
// panel edits (paragraphs, alignment, bold, italic, underline, strike-out,
// font, size, colour, bullet lists); properties a fragment leaves unset are
// written as the document's default font has them.
QByteArray WriteRtf(const QTextDocument* doc);

// Text for an RTF body: RTF's special characters escaped, tabs and line breaks
// as control words, control characters dropped, and every character past ASCII
// a Unicode escape followed by one fallback character (its Windows-1250 byte, or
// '?' where the code page lacks it).
QByteArray RtfEscaped(const QString& text);
