#pragma once

#include "FbDatabase.h"
#include "TempDatabase.h"

#include <QProcess>
#include <QString>
#include <QVariant>

// Restores a backup file with the system's gbak into a new embedded database
// file; empty when it worked, else what gbak said.
inline QString RestoreWithGbak(const QString& backupFile, const QString& databaseFile)
{
    QProcess gbak;
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.start(QStringLiteral("/usr/bin/gbak"), {QStringLiteral("-c"), backupFile, databaseFile,
                                                 QStringLiteral("-user"), QStringLiteral("SYSDBA")});
    if (!gbak.waitForFinished(60000)) return QStringLiteral("gbak did not finish");
    const QString output = QString::fromLocal8Bit(gbak.readAll());
    if (gbak.exitStatus() != QProcess::NormalExit || gbak.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("gbak failed") : output;
    return QString();
}

// One value read from a database file through the embedded engine.
inline QVariant ReadOneValue(const QString& databaseFile, const QString& sql)
{
    fb::Database db(fb::ConnectionParams{QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                                         QStringLiteral("UTF8"), 3});
    db.setDatabaseName(databaseFile);
    db.connect();
    return TempDatabase::firstValue(db, sql);
}
