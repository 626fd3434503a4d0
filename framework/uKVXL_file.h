#pragma once

#include <QString>

// The folder of the running executable, ending with the separator. A test
// installation may stand in for it through SetProgramFolder.
QString MojKatalog();
// MojKatalog, then katalog, then the separator: a sub-folder of the program folder.
QString PodKatalog(const QString& katalog);
// Makes MojKatalog answer `folder` (an empty text restores the executable's folder).
void SetProgramFolder(const QString& folder);

// File, folder and ini-key operations of the utility library.
class Tmyfile {
public:
};
