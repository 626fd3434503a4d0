#pragma once

// In number fields (double spin boxes and edits with a QDoubleValidator) the ','
// key types the decimal point '.': the habit of Polish typists then gives 1.5
// instead of a refused comma and 15. Needs the QApplication; a second call
// changes nothing.
void InstallDecimalKey();
