#pragma once

#include "FbDatabase.h"
#include "FbError.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <optional>

// A throw-away embedded database built from the program's schema scripts. The
// schema runs once per build into a template file in the build folder (made
// anew when a script changes); each TempDatabase is a copy of it, so a test
// starts from an empty, complete database. Neither is made with forced writes.
class TempDatabase {
public:
    enum class Kind { Main, Photo };

    explicit TempDatabase(Kind kind = Kind::Main, const QString& charset = QStringLiteral("UTF8"));
    ~TempDatabase();

    QString path() const { return m_path; }
    fb::Database& db() { return *m_db; }
    // Another connection to the same file (as a second workstation would have).
    std::unique_ptr<fb::Database> connectAgain(const QString& charset = QStringLiteral("UTF8")) const;
    // The first value a statement gives on db (null when no row), in a transaction of its own.
    static QVariant firstValue(fb::Database& db, const QString& sql);
    QVariant firstValue(const QString& sql) { return firstValue(db(), sql); }
    // Every row a statement gives on db, its columns trimmed and joined with '|'
    // (a null as an empty text), in a transaction of its own.
    static QStringList rows(fb::Database& db, const QString& sql);
    // Runs one statement with its parameters in a transaction of its own; the
    // error kind, if it failed.
    static std::optional<fb::ErrorKind> runStatement(fb::Database& db, const QString& sql,
                                                     const QVariantList& values = {});

    static fb::ConnectionParams params(const QString& charset = QStringLiteral("UTF8"));

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<fb::Database> m_db;
};
