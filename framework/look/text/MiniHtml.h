#pragma once

#include <QList>
#include <QString>

// The system's texts are mini-HTML: <b>, <i>, <u>, <s>, <br>, <font color= bgcolor=
// size= face=> (colours as class-library names such as clRed, $00BBGGRR values,
// #RRGGBB or plain names), <ind="n"> and <IND x="n"> (go to n pixels from the left),
// <img "idx:n"> and <IMG src="idx:n"> (pictures of an image list), <a href="...">
// and entities such as &nbsp;. Anything else, including an unknown colour, a tag
// that never closes or a numeric entity that names no character, shows as the
// plain text it is. Formatting left open goes on to the end of the text; a
// closing tag with nothing of its kind open shows nothing (stored forum notes
// end every comment with one); a link ends at the next indent or the next link. The rich text grows linearly
// with the mini-HTML text, however much of it is left open.
namespace MiniHtml {

struct Converted {
    QString html;            // Qt rich text
    QList<int> imageIndexes; // the "idx:n" pictures it shows
};

Converted ToRichText(const QString& miniHtml);

// A plain text made safe to stand inside a mini-HTML text.
QString Escape(const QString& plain);

// The program's own mini-HTML with data put in: %1, %2, ... take the data,
// escaped, so a name typed as "<b>x</b>" shows as typed.
template <typename... Data> QString Fill(const QString& markup, const Data&... data)
{
    return markup.arg(Escape(data)...);
}

// The text a user reads: tags dropped, entities and line breaks resolved.
QString ToPlainText(const QString& miniHtml);

} // namespace MiniHtml
