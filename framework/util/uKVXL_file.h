#pragma once

#include "util/DateTimeValue.h"

#include <QString>
#include <functional>

class QIODevice;

// The folder of the running executable, ending with the separator. A test
// installation may stand in for it through SetProgramFolder.
QString MojKatalog();
// MojKatalog, then katalog, then the separator: a sub-folder of the program folder.
QString PodKatalog(const QString& katalog);
// Makes MojKatalog answer `folder` (an empty text restores the executable's folder).
void SetProgramFolder(const QString& folder);

// Copies all of in to out a megabyte at a time, passing on how many bytes
// each step moved. False when a read or a write fails.
bool CopyAll(QIODevice& in, QIODevice& out, const std::function<void(qint64)>& moved = {});
// The copy goes to a temporary file beside copy, which takes copy's place only
// once it is whole: a failed copy leaves the older one as it was.
bool CopyFileOver(const QString& source, const QString& copy);

// File, folder and ini-key operations of the utility library. Folder paths it
// returns end with '/'. Sizes are 64-bit.
class Tmyfile {
public:
    // 5 = documents, 26 = the user's application data, 35 = application data
    // common to all users; any other number gives an empty text.
    QString GetSpecialFolderPath(int FolderIndex) const;
    QString f_MojeDokumenty() const;
    QString f_DaneAplikacji() const;
    QString f_FolderTemp() const;

    // Creates dir with every missing parent; nothing when it exists.
    void MakeDir(const QString& dir) const;
    // Keeps '.', digits, ASCII letters, '_' and '~'; every other character becomes '_'.
    QString MakeValidFileName(const QString& Str) const;
    // Adds '/' unless the path already ends with '/' or '\'; an empty text stays empty.
    QString ForceBackslash(const QString& PathName) const;
    // Deletes the files directly in StartDir and its empty sub-folders; quietly
    // leaves whatever it cannot or should not remove.
    void KasujzKatalogu(const QString& StartDir) const;
    // x as "#,###,##0".
    QString BajtyToStr(qint64 x) const;
    // The folder part of path (up to its last '/', '\' or ':') followed by newfile.
    QString WymienPlikWSciezce(const QString& path, const QString& newfile) const;
    // 0 when the file cannot be opened.
    qint64 RozmiarPliku(const QString& path) const;
    qint64 RozmiarKatalogu(const QString& dir, bool subdir) const;
    // Sets the last-write time, read as local time, to two-second resolution.
    bool SetFileDate(const QString& FileName, const TDateTime& FileDate) const;

    // Each call opens the file, reads or writes one key and lets it go again.
    bool IniReadBool(const QString& FileName, const QString& Section, const QString& Line) const;
    int IniReadInteger(const QString& FileName, const QString& Section, const QString& Line, int wd) const;
    QString IniReadString(const QString& FileName, const QString& Section, const QString& Line) const;
    void IniWriteBool(const QString& FileName, const QString& Section, const QString& Line, bool Value) const;
    void IniWriteInteger(const QString& FileName, const QString& Section, const QString& Line,
                         int Value) const;
    void IniWriteString(const QString& FileName, const QString& Section, const QString& Line,
                        const QString& Value) const;
};
