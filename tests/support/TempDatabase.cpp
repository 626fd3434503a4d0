#include "TempDatabase.h"

#include "FbQuery.h"
#include "FbSchema.h"
#include "FbTransaction.h"

#include <QDir>
#include <QFile>
#include <map>
#include <stdexcept>

namespace {

QString templateFor(TempDatabase::Kind kind)
{
    static QTemporaryDir dir;
    static std::map<TempDatabase::Kind, QString> made;
    const auto it = made.find(kind);
    if (it != made.end()) return it->second;
    const QString path = dir.filePath(kind == TempDatabase::Kind::Main ? QStringLiteral("main.fdb")
                                                                       : QStringLiteral("photo.fdb"));
    fb::Database db(TempDatabase::params());
    db.setDatabaseName(path);
    fb::CreateDatabaseFromScripts(db, kind == TempDatabase::Kind::Main
                                          ? fb::MainSchemaScripts()
                                          : QStringList{fb::PhotoSchemaScript()});
    db.disconnect();
    made[kind] = path;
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
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    m_db = std::make_unique<fb::Database>(params(charset));
    m_db->setDatabaseName(m_path);
    m_db->connect();
}

TempDatabase::~TempDatabase()
{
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
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    q.execute();
    return q.eof() ? QVariant() : q.value(0);
}

QStringList TempDatabase::rows(fb::Database& db, const QString& sql)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    q.execute();
    QStringList result;
    for (; !q.eof(); q.next()) {
        QStringList cells;
        for (int i = 0; i < q.fieldCount(); ++i)
            cells << q.value(i).toString().trimmed();
        result << cells.join(u'|');
    }
    return result;
}
