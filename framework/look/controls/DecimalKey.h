#pragma once

// In number fields (double spin boxes, edits with a QDoubleValidator or with the
// input hint Qt::ImhFormattedNumbersOnly) the ',' key types the decimal point
// '.': the habit of Polish typists then gives 1.5 instead of a refused comma
// and 15. Needs the QApplication; a second call
// changes nothing.
void InstallDecimalKey();
