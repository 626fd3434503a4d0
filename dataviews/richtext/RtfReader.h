#pragma once

#include <QByteArray>

class QTextDocument;

// Fills doc with a stored rich text, replacing what it held (its undo history
// starts afresh). Reads what the rich-text panel edits (paragraphs, alignment,
// bold, italic, underline, strike-out, font, size, colour, bullet lists) from
// RTF of any writer, in its code page or as Unicode escapes, and skips what it
// does not know. Broken or cut-off RTF gives the text read up to the fault.
// Bytes that do not open an RTF group are taken as plain text (UTF-8, else
// Windows-1250).
void ReadRtf(const QByteArray& rtf, QTextDocument* doc);
