#pragma once

#include <QStringList>

// Appends the Polish listing of station nrsv's loaded configuration to sl,
// one setting per line: its header, and for a machine every section of its
// settings, for an aggregate its inputs and assistants. A station or model
// number outside its table lists nothing.
void SV_info_To_SL(int nrsv, QStringList& sl);
