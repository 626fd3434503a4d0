/*
 * Builds folder paths from the executable's folder, or from a folder set in its place for the
 * whole process.
 */
#include "uKVXL_file.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}

QString withSeparator(const QString& path) { return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'); }

} // namespace

QString MojKatalog()
{
    const QString& over = programFolderOverride();
    return withSeparator(over.isEmpty() ? QCoreApplication::applicationDirPath() : over);
}

QString PodKatalog(const QString& katalog) { return MojKatalog() + katalog + QLatin1Char('/'); }

// cleanPath drops a trailing separator and withSeparator puts one back, so "/tmp/x/" and "/tmp/x"
// give the same answer.
void SetProgramFolder(const QString& folder) { programFolderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder); }
