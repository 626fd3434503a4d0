#include "util/uKVXL_file.h"

#include "util/IniFile.h"
#include "util/uKVXL_numberformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

// A folder path ending with its separator ("/" or "\\" count); an empty text stays empty.
QString withSeparator(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) return path;
    return path + QLatin1Char('/');
}

constexpr int DocumentsFolder = 5;
constexpr int UserDataFolder = 26;
constexpr int CommonDataFolder = 35;

// Hidden and system entries count like any other; "." and ".." never do.
constexpr QDir::Filters EveryEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// The read-only attribute of a Windows file: no one may write it.
bool isReadOnly(const QFileInfo& entry)
{
    return !(entry.permissions() &
             (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace

QString MojKatalog()
{
    const QString& over = programFolderOverride();
    return withSeparator(over.isEmpty() ? QCoreApplication::applicationDirPath() : over);
}

QString PodKatalog(const QString& katalog)
{
    return MojKatalog() + katalog + QLatin1Char('/');
}

void SetProgramFolder(const QString& folder)
{
    programFolderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString Tmyfile::GetSpecialFolderPath(int FolderIndex) const
{
    QString path;
    switch (FolderIndex) {
    case DocumentsFolder:
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        break;
    case UserDataFolder:
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    case CommonDataFolder: {
        // Shared by every user where the program may make its folder there,
        // otherwise the user's own data folder.
        const QFileInfo varLib(QStringLiteral("/var/lib"));
        path = varLib.isDir() && varLib.isWritable()
                   ? varLib.filePath()
                   : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        break;
    }
    default:
        break;
    }
    return ForceBackslash(path);
}

QString Tmyfile::f_MojeDokumenty() const
{
    return GetSpecialFolderPath(DocumentsFolder);
}

QString Tmyfile::f_DaneAplikacji() const
{
    return GetSpecialFolderPath(CommonDataFolder);
}

QString Tmyfile::f_FolderTemp() const
{
    return ForceBackslash(QDir::tempPath());
}

void Tmyfile::MakeDir(const QString& dir) const
{
    if (!QFileInfo(dir).isDir()) QDir().mkpath(dir);
}

QString Tmyfile::MakeValidFileName(const QString& Str) const
{
    QString name;
    for (const char32_t c : Str.toUcs4()) {
        const bool keep = c == U'.' || c == U'_' || c == U'~' || (c >= U'0' && c <= U'9') ||
                          (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
        name += keep ? QChar(char16_t(c)) : QLatin1Char('_');
    }
    if (name.isEmpty()) return QStringLiteral("-");
    if (name.startsWith(QLatin1Char('.'))) name.prepend(QLatin1Char('_'));
    return name.left(255);
}

QString Tmyfile::ForceBackslash(const QString& PathName) const
{
    return withSeparator(PathName);
}

void Tmyfile::KasujzKatalogu(const QString& StartDir) const
{
    // An empty text would name the current folder.
    if (StartDir.isEmpty()) return;
    const QDir dir(StartDir);
    for (const QFileInfo& entry : dir.entryInfoList(EveryEntry)) {
        if (entry.fileName().startsWith(QLatin1Char('.'))) continue;
        if (entry.isSymLink() && entry.isDir()) {
            // Only the link goes, never what it points to.
            QFile::remove(entry.filePath());
            continue;
        }
        if (entry.isDir()) {
            dir.rmdir(entry.fileName()); // fails, as meant, when not empty
            continue;
        }
        if (!isReadOnly(entry)) QFile::remove(entry.filePath());
        // Long deletions must not freeze the window.
        QCoreApplication::processEvents();
    }
}

QString Tmyfile::BajtyToStr(qint64 x) const
{
    return GroupedInteger(x);
}

QString Tmyfile::WymienPlikWSciezce(const QString& path, const QString& newfile) const
{
    const qsizetype end = std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                                    path.lastIndexOf(QLatin1Char(':'))});
    return path.left(end + 1) + newfile;
}

qint64 Tmyfile::RozmiarPliku(const QString& path) const
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.size() : 0;
}

qint64 Tmyfile::RozmiarKatalogu(const QString& dir, bool subdir) const
{
    qint64 sum = 0;
    for (const QFileInfo& entry : QDir(dir).entryInfoList(EveryEntry)) {
        // A link is neither counted nor followed: a link back up the tree would never end.
        if (entry.isSymLink()) continue;
        if (!entry.isDir())
            sum += entry.size();
        else if (subdir && !entry.fileName().startsWith(QLatin1Char('.')))
            sum += RozmiarKatalogu(entry.filePath(), true);
    }
    return sum;
}

bool Tmyfile::SetFileDate(const QString& FileName, const TDateTime& FileDate) const
{
    // Append keeps the contents: a plain write-only open would truncate the file.
    QFile f(FileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly)) return false;
    // File dates have always been kept to two seconds. A file's time is a
    // moment: the reading is taken as the machine's local time.
    const QTime t = FileDate.time();
    const QDateTime stamp(FileDate.date(), QTime(t.hour(), t.minute(), t.second() - t.second() % 2));
    return f.setFileTime(stamp, QFileDevice::FileModificationTime);
}

bool Tmyfile::IniReadBool(const QString& FileName, const QString& Section, const QString& Line) const
{
    return IniFile(FileName, IniFile::Mode::WriteThrough).readBool(Section, Line, false);
}

int Tmyfile::IniReadInteger(const QString& FileName, const QString& Section, const QString& Line,
                            int wd) const
{
    return IniFile(FileName, IniFile::Mode::WriteThrough).readInteger(Section, Line, wd);
}

QString Tmyfile::IniReadString(const QString& FileName, const QString& Section, const QString& Line) const
{
    return IniFile(FileName, IniFile::Mode::WriteThrough).readString(Section, Line);
}

void Tmyfile::IniWriteBool(const QString& FileName, const QString& Section, const QString& Line,
                           bool Value) const
{
    IniFile(FileName, IniFile::Mode::WriteThrough).writeBool(Section, Line, Value);
}

void Tmyfile::IniWriteInteger(const QString& FileName, const QString& Section, const QString& Line,
                              int Value) const
{
    IniFile(FileName, IniFile::Mode::WriteThrough).writeInteger(Section, Line, Value);
}

void Tmyfile::IniWriteString(const QString& FileName, const QString& Section, const QString& Line,
                             const QString& Value) const
{
    IniFile(FileName, IniFile::Mode::WriteThrough).writeString(Section, Line, Value);
}

bool CopyAll(QIODevice& in, QIODevice& out, const std::function<void(qint64)>& moved)
{
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) return in.atEnd();
        if (out.write(chunk) != chunk.size()) return false;
        if (moved) moved(chunk.size());
    }
}

bool CopyFileOver(const QString& source, const QString& copy)
{
    QFile in(source);
    QSaveFile out(copy);
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && CopyAll(in, out) && out.commit();
}
