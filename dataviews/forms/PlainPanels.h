#pragma once

#include "look/AlignLayout.h"

#include <QString>

class HtmlLabel;
class Panel;
class QWidget;
class TKVXC_DSA;
class TKVXC_DataViewPhoto;

// The panels and text blocks windows are laid out from.
namespace forms {

// A frameless panel named `name`, aligned in its parent.
Panel* PlainPanel(QWidget* parent, const QString& name, TAlign align);

// The white header panel at the top of an editor `width` wide.
Panel* HeadPanel(QWidget* window, int width);

// A word-wrapped mini-HTML text named `name`, read from its top left.
HtmlLabel* TextBlock(const QString& name);

// The photo panel of the current record of dsa's slot 1, kept in column
// field of table; without dsa it only shows the photos it is given. The
// caller makes its view.
TKVXC_DataViewPhoto* PhotoView(Panel* panel, TKVXC_DSA* dsa, const QString& table, const QString& field);

} // namespace forms
