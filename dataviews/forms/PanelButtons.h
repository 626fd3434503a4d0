#pragma once

#include "look/AlignLayout.h"
#include "look/controls/XiButton.h"

#include <QString>
#include <utility>

class Panel;
class QDialog;
class QHBoxLayout;
class QLabel;
class QWidget;

// The buttons editors and lists build alike.
namespace forms {

// An action button of a button panel, aligned after the ones before it (in
// a row for alLeft, a column for alTop); its tag is the action it stands for.
// Captions with phrase markers are resolved.
TXiButton* PanelButton(QWidget* panel, const QString& caption, int tag, TAlign align = alLeft,
                       TColorScheme scheme = csNeoDesert);
// A column of buttons as wide as its widest caption needs, and the height
// it takes.
void FitButtonColumn(QWidget* panel);
int ButtonColumnHeight(const QWidget* panel);

// A small button called name at x, y, a field's height high.
TXiButton* SmallButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int width);

// The right-aligned "OK" and "Anuluj" row of a small editor, named
// XiButton_ok and XiButton_cancel.
QHBoxLayout* OkCancelRow(QWidget* window, TXiButton*& ok, TXiButton*& cancel);
// OK and Cancel, in that order, at the right of a window `width` wide, their
// top at y; the window is sized to end under them.
std::pair<TXiButton*, TXiButton*> OkCancelButtons(QDialog* window, int width, int y);

// The choice panel at the bottom of a window: a hint, OK and Cancel.
struct ChoicePanel {
    Panel* panel;
    QLabel* label;
    TXiButton* ok;
    TXiButton* cancel;
};
ChoicePanel MakeChoicePanel(QWidget* window, const QString& hint);

} // namespace forms
