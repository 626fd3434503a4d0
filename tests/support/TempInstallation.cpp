/*
 * Lays out a program folder and a user folder under one root and makes the first the program
 * folder while the object lives. The destructor does not bring back an earlier setting, so
 * instances should not overlap.
 */
#include "TempInstallation.h"

#include "util/uKVXL_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempInstallation::TempInstallation()
{
    QDir(m_root.path()).mkpath(QStringLiteral("program"));
    QDir(m_root.path()).mkpath(QStringLiteral("user"));
    SetProgramFolder(programFolder());
}

TempInstallation::~TempInstallation()
{
    SetProgramFolder(QString());
}

QString TempInstallation::programFolder() const
{
    return m_root.path() + QStringLiteral("/program/");
}

QString TempInstallation::userFolder() const
{
    return m_root.path() + QStringLiteral("/user/");
}

QString TempInstallation::path(const QString& relativePath) const
{
    return m_root.path() + QLatin1Char('/') + relativePath;
}

QString TempInstallation::writeFile(const QString& relativePath, const QByteArray& content) const
{
    const QString full = path(relativePath);
    // Missing parent folders are made first, since opening a file does not create them.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly)) f.write(content);
    return full;
}
