#pragma once

// What a benchmark over an embedded database sets up before its
// application object: the offscreen platform and the engine's lock files in
// the run's own folder, as the tests keep theirs, so that no other process
// on the machine holds up the run.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace bench {

inline void PrepareEmbeddedRun(const QTemporaryDir& folder)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString lock = folder.filePath(QStringLiteral("firebird-lock"));
    QDir().mkpath(lock);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(lock));
}

} // namespace bench
