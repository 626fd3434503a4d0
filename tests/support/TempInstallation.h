#pragma once

#include <QString>
#include <QTemporaryDir>

// A throw-away installation: a program folder for the executable's side files
// (settings, "lang", "serwer.ini") and a user folder. The program folder stands in
// for the executable's own folder while the object lives; both are removed after.
class TempInstallation {
public:
    TempInstallation();
    ~TempInstallation();
    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    // Both end with '/'.
    QString programFolder() const;
    QString userFolder() const;

    // Writes a file (UTF-8 text, or raw bytes) below the installation's root.
    QString writeFile(const QString& relativePath, const QByteArray& content) const;
    QString path(const QString& relativePath) const;

private:
    QTemporaryDir m_root;
};
