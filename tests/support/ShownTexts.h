#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

// What a user reads in a window and its visible children: titles, labels
// (plain or rendered), mini-HTML labels, grid cells as drawn, edits and list
// items, one text a line, non-breaking spaces as blanks.
QString ShownTexts(const QWidget& window);

// Each of `typed` is read in the window exactly as typed (not rendered as
// markup, its entities not resolved); a fault names the window and what it shows.
void ExpectShownAsTyped(const QWidget& window, const QStringList& typed);

// Texts a user may type that look like markup: tags, an ampersand and an entity.
inline const QString TypedTags = QStringLiteral("<b>x</b> & <i>y</i>");
inline const QString TypedEntity = QStringLiteral("&amp;");

// One window of a table: its name and what opens it and checks what it shows.
struct ShownWindow {
    const char* window;
    std::function<void()> check;
};

// Runs each window's check, a fault naming the window.
void CheckEachWindow(const std::vector<ShownWindow>& windows);
