#pragma once

class QWidget;

// The fit check every window test runs on the window it shows, once it is laid
// out (shown and its events processed): each visible caption is shown whole -
// labels, buttons (a house gradient button with its glyph), group box titles,
// tab texts (every line of a caption of several), house panels and mini-HTML
// labels need no more room than they have, lie inside the parents that show
// them and under no sibling control - no shown text (captions, boxes, the
// window's title) still holds a phrase marker "^L", and the window's frame fits
// a 1024 x 768 screen. Each fault fails the test with the control's name,
// class and text.
void ExpectWholeTexts(const QWidget& window);
