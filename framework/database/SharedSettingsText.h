#pragma once

#include "FbError.h"
#include "database/uKVX_CORE_DB.h"

#include <QString>
#include <functional>
#include <optional>

namespace fb {
class Database;
}

// The database-wide settings: an ini text (UTF-8) in column INI of row 1 of
// KP_SYSTEM, shared by every workstation.

// The first line (counted from 1) of text that is no ini line: neither blank,
// a comment, a section header, nor "key=value" under a section; also a line
// holding control characters. 0 when every line is sound.
int FirstMalformedLine(const QString& text);

// The settings text as stored. A missing row or a failed read gives an empty
// text; a malformed one gives an empty text with badLine set (the stored text
// is left alone).
struct DatabaseSettings {
    TKVX_DBIniFile ini;
    int badLine = 0;
};
DatabaseSettings ReadDatabaseSettings(fb::Database* db);

// A user's words for a malformed settings text, naming its bad line; `what`
// says what the program does about it.
QString MalformedSettingsText(int badLine, const QString& what);

// Changes the stored text in one transaction: reads it (locking the row),
// lets change edit it, and writes the whole text back, every other line as it
// was; row 1 is made when missing. A malformed text is not written.
struct SettingsChange {
    bool written = false;
    int badLine = 0;                  // the stored text was malformed
    std::optional<fb::DbError> error; // the database refused
};
SettingsChange ChangeDatabaseSettings(fb::Database& db, const std::function<void(IniFile& ini)>& change);
// The same, writing nothing when change answers false.
SettingsChange ChangeDatabaseSettingsIf(fb::Database& db, const std::function<bool(IniFile& ini)>& change);
