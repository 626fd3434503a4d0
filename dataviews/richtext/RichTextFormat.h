#pragma once

#include <QColor>
#include <QString>

class QFont;
class QTextCharFormat;

// How a run of rich text looks, with what its format leaves unset taken from
// the document's default font: what the panel's tool bar shows and what a
// stored text keeps.
struct ShownFormat {
    QString family;
    qreal pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor color; // invalid: the automatic text colour
    bool operator==(const ShownFormat&) const = default;
};

ShownFormat ShownFormatOf(const QTextCharFormat& format, const QFont& defaultFont);
