/*
 * Works out how a piece of rich text looks: a property set in its format wins, and the document's
 * default font fills the rest. hasProperty is asked first, because a getter returns a plain value
 * for an unset property and would hide, say, a bold default font.
 */
#include "richtext/RichTextFormat.h"

#include <QFont>
#include <QTextCharFormat>

ShownFormat ShownFormatOf(const QTextCharFormat& format, const QFont& defaultFont)
{
    ShownFormat shown;
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    shown.family = families.isEmpty() ? format.stringProperty(QTextFormat::FontFamily) : families.first();
    if (shown.family.isEmpty()) shown.family = defaultFont.family();

    // Points win over pixels; 16 pixels give 16 * 72 / 96 = 12 points. A default font sized in
    // pixels reports -1 points, and the struct's 12 then stays.
    if (format.hasProperty(QTextFormat::FontPointSize)) {
        shown.pointSize = format.fontPointSize();
    } else if (format.hasProperty(QTextFormat::FontPixelSize)) {
        // Pasted web text gives its sizes in pixels of 1/96 inch.
        shown.pointSize = format.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    } else if (defaultFont.pointSizeF() > 0) {
        shown.pointSize = defaultFont.pointSizeF();
    }
    // A weight of 600 (DemiBold) or more counts as bold.
    shown.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold
                                                             : defaultFont.bold();
    shown.italic = format.hasProperty(QTextFormat::FontItalic) ? format.fontItalic() : defaultFont.italic();
    shown.underline =
        format.hasProperty(QTextFormat::TextUnderlineStyle) || format.hasProperty(QTextFormat::FontUnderline)
            ? format.fontUnderline()
            : defaultFont.underline();
    shown.strike =
        format.hasProperty(QTextFormat::FontStrikeOut) ? format.fontStrikeOut() : defaultFont.strikeOut();
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        shown.color = format.foreground().color();
    return shown;
}
