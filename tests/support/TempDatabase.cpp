/*
 * Spares each test the cost of running the schema scripts. The constructor gets a template path
 * from templateFor, which builds the file if it is not there yet, then copies it into the object's
 * own folder and connects to the copy. The static helpers work on whichever connection they are
 * given. Setup failures are thrown, and only runStatement turns a database error into a return
 * value.
 */
#include "TempDatabase.h"

#include "FbQuery.h"
#include "FbSchema.h"
#include "FbTransaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <map>
#include <stdexcept>

namespace {

QStringList scriptsOf(TempDatabase::Kind kind)
{
    return kind == TempDatabase::Kind::Main ? fb::MainSchemaScripts() : QStringList{fb::PhotoSchemaScript()};
}

// The scripts' own text names a template, so a changed schema makes a new one.
QString templateName(TempDatabase::Kind kind)
{
    // Script contents are hashed in list order, so reordering them also gives a new name: "main-"
    // or "photo-", 16 hex digits, ".fdb".
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& script : scriptsOf(kind)) {
        QFile file(script);
        if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read a schema script");
        hash.addData(file.readAll());
    }
    const QString prefix =
        kind == TempDatabase::Kind::Main ? QStringLiteral("main-") : QStringLiteral("photo-");
    return prefix + QString::fromLatin1(hash.result().toHex().left(16)) + QStringLiteral(".fdb");
}

// Made once per build and schema, shared by every test process: the first
// process to need it makes it under a lock while the others wait for it.
QString templateFor(TempDatabase::Kind kind)
{
    static std::map<TempDatabase::Kind, QString> known;
    if (const auto it = known.find(kind); it != known.end()) return it->second;

    QDir folder(QStringLiteral(ORVO_TEST_TEMPLATES));
    folder.mkpath(QStringLiteral("."));
    const QString name = templateName(kind);
    const QString path = folder.filePath(name);
    // Checked without the lock first, so that a finished template costs no waiting, and again
    // under it, because another process may have built the file meanwhile.
    if (!QFileInfo::exists(path)) {
        QLockFile lock(path + QStringLiteral(".lock"));
        lock.setStaleLockTime(0); // a slow machine may take long; only a dead holder frees it
        if (!lock.lock()) throw std::runtime_error("cannot lock the template database");
        if (!QFileInfo::exists(path)) {
            // Made under another name and renamed, so no process ever copies half a template.
            const QString part = path + QStringLiteral(".part");
            // A process that died while building may have left its partial file behind.
            QFile::remove(part);
            fb::ConnectionParams params = TempDatabase::params();
            params.forcedWrites = false;
            fb::Database db(params);
            db.setDatabaseName(part);
            fb::CreateDatabaseFromScripts(db, scriptsOf(kind));
            // The connection has to let go of the file before it gets its final name, since other
            // processes may copy it from then on.
            db.disconnect();
            if (!QFile::rename(part, path)) throw std::runtime_error("cannot store the template database");
            // Templates of an older schema are of no further use.
            const QString prefix = name.left(name.indexOf(u'-') + 1);
            // The prefix keeps its dash ("main-"), so building a main template leaves the photo
            // ones alone; the pattern's ending also passes over the .lock files.
            for (const QString& old : folder.entryList({prefix + QStringLiteral("*.fdb")}, QDir::Files))
                if (old != name) folder.remove(old);
        }
    }
    // Reached only once the file exists; after an exception nothing is remembered and the next
    // call tries again.
    known[kind] = path;
    return path;
}

} // namespace

fb::ConnectionParams TempDatabase::params(const QString& charset)
{
    return fb::ConnectionParams{QStringLiteral("SYSDBA"), QStringLiteral("masterkey"), charset, 3};
}

TempDatabase::TempDatabase(Kind kind, const QString& charset)
{
    m_path = m_dir.filePath(QStringLiteral("test.fdb"));
    if (!QFile::copy(templateFor(kind), m_path))
        throw std::runtime_error("cannot copy the template database");
    // The copy takes over the template's permissions, and the test must be able to write to it.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_db = std::make_unique<fb::Database>(params(charset));
    m_db->setDatabaseName(m_path);
    m_db->connect();
}

TempDatabase::~TempDatabase()
{
    // Closes the connection before m_dir removes the folder. Connections from connectAgain belong
    // to their callers and should be gone by then too.
    m_db.reset();
}

std::unique_ptr<fb::Database> TempDatabase::connectAgain(const QString& charset) const
{
    auto db = std::make_unique<fb::Database>(params(charset));
    db->setDatabaseName(m_path);
    db->connect();
    return db;
}

QVariant TempDatabase::firstValue(fb::Database& db, const QString& sql)
{
    // Declared before the query that points to it, so the query is destroyed first.
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    q.execute();
    return q.eof() ? QVariant() : q.value(0);
}

std::optional<fb::ErrorKind> TempDatabase::runStatement(fb::Database& db, const QString& sql,
                                                        const QVariantList& values)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    try {
        tra.start();
        q.setSql(sql);
        for (int i = 0; i < values.size(); ++i)
            q.setParam(i, values[i]);
        q.execute();
        // Inside the try, so an error that only the commit raises is returned like one from
        // execute.
        tra.commit();
        return std::nullopt;
    } catch (const fb::DbError& e) {
        return e.kind();
    }
}

QStringList TempDatabase::rows(fb::Database& db, const QString& sql)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    q.execute();
    QStringList result;
    // execute already stands on the first row, so eof is tested before next is called.
    for (; !q.eof(); q.next()) {
        // A row of 7, "Kowal  " and null becomes "7|Kowal|"; a '|' inside a value is not escaped.
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.value(i).toString().trimmed();
        result << cells.join(u'|');
    }
    return result;
}
