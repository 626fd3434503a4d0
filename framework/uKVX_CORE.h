#pragma once

#include <QString>

// The most called operations of the system: phrase nr of the active language.
QString slang(int nr);
