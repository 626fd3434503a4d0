#pragma once

#include <QString>

// Qt's own texts (the line edits' context menu, the print preview, the file
// and colour dialogs) in the language of the phrase table: Polish without a
// translation, else the translation's prefix ("EN", "DE", ...) as the
// language. A language Qt has no texts for leaves them in English.
void InstallQtOwnTexts(const QString& langPrefix);
