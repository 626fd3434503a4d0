#pragma once

#include "look/AlignLayout.h"
#include "look/controls/XiButton.h"

#include <QString>

class QHBoxLayout;
#include <functional>

class HtmlLabel;
class Panel;
class QLabel;
class QWidget;
class TKVXC_DSA;
class TKVXC_DataObject;
class TKVXC_DataView;
class TKVXC_DataViewPhoto;
class TMultiEdit;
namespace fb {
class DataSet;
class DbError;
} // namespace fb

// What the lists of the asset windows share.
namespace asset_lists {

// An action button of a button panel, aligned after the ones before it (in
// a row for alLeft, a column for alTop); its tag is the action it stands for.
// Captions with phrase markers are resolved.
TXiButton* PanelButton(QWidget* panel, const QString& caption, int tag, TAlign align = alLeft,
                       TColorScheme scheme = csNeoDesert);
// A column of buttons as wide as its widest caption needs, and the height
// it takes.
void FitButtonColumn(QWidget* panel);
int ButtonColumnHeight(const QWidget* panel);

// The "X" that clears the editor field me, ClearButtonWidth wide right of it;
// what it clears is bound by the caller.
constexpr int ClearButtonWidth = 26;
TXiButton* ClearButton(TMultiEdit* me, const QString& name);

// The small "BF" called name in me's row at x, hidden: the caller shows it
// while the firm field me holds a firm of the firm register.
QLabel* FirmMark(TMultiEdit* me, const QString& name, int x);

// A frameless panel named `name`, aligned in its parent.
Panel* PlainPanel(QWidget* parent, const QString& name, TAlign align);

// A word-wrapped mini-HTML text named `name`, read from its top left.
HtmlLabel* TextBlock(const QString& name);

// The photo panel of the current record of dsa's slot 1, kept in column
// field of table; without dsa it only shows the photos it is given. The
// caller makes its view.
TKVXC_DataViewPhoto* PhotoView(Panel* panel, TKVXC_DSA* dsa, const QString& table, const QString& field);

// Tells the user that a write was refused and why; what stays written is
// said in `what` (mini-HTML).
void ShowRefusedWrite(const QString& what, const fb::DbError& error);

// The choice panel at the bottom of a window: a hint, OK and Cancel.
struct ChoicePanel {
    Panel* panel;
    QLabel* label;
    TXiButton* ok;
    TXiButton* cancel;
};
ChoicePanel MakeChoicePanel(QWidget* window, const QString& hint);

// The right-aligned "OK" and "Anuluj" row of a small editor, named
// XiButton_ok and XiButton_cancel.
QHBoxLayout* OkCancelRow(QWidget* window, TXiButton*& ok, TXiButton*& cancel);

} // namespace asset_lists
