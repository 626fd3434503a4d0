#pragma once

class QAbstractSpinBox;
class QDoubleSpinBox;
class QSpinBox;

// A spin box showing a stored value holds it to its own range and decimals,
// which would change the value on a save although nobody typed in the box.
// ShowStored puts the value in and remembers it with the text the box shows
// for it; StoredValue gives that value back while the box still shows that
// text, else the value typed.
void ShowStored(QSpinBox* box, int value);
void ShowStored(QDoubleSpinBox* box, double value);
// True while the box shows the text it showed for the value ShowStored put in.
bool ShowsStored(const QAbstractSpinBox* box);
int StoredValue(const QSpinBox* box);
double StoredValue(const QDoubleSpinBox* box);
