#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What a user reads in a window and its visible children: titles, labels
// (plain or rendered), mini-HTML labels, grid cells as drawn, edits and list
// items, one text a line, non-breaking spaces as blanks.
QString ShownTexts(const QWidget& window);

// Each of `typed` is read in the window exactly as typed (not rendered as
// markup, its entities not resolved); a fault names the window and what it shows.
void ExpectShownAsTyped(const QWidget& window, const QStringList& typed);
