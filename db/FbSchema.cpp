#include "FbSchema.h"

#include "FbDatabase.h"
#include "FbScript.h"

#include <QDir>
#include <QFile>

namespace fb {

namespace {

const QString kSchemaFolder = QStringLiteral(":/schema/");
const QString kPhotoScript = QStringLiteral("foto_base.sql");

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(ErrorKind::Other, QStringLiteral("Brak skryptu bazy danych %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

} // namespace

QStringList MainSchemaScripts()
{
    QStringList scripts;
    for (const QString& name :
         QDir(kSchemaFolder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (name != kPhotoScript) scripts << kSchemaFolder + name;
    return scripts;
}

QString PhotoSchemaScript()
{
    return kSchemaFolder + kPhotoScript;
}

void CreateDatabaseFromScripts(Database& db, const QStringList& scriptResources)
{
    db.create();
    try {
        for (const QString& resource : scriptResources)
            RunScript(db, readResource(resource));
    } catch (const DbError&) {
        db.disconnect();
        // Only a local file can be removed; a server keeps what it made.
        if (!db.databaseName().contains(QLatin1Char(':'))) QFile::remove(db.databaseName());
        throw;
    }
}

} // namespace fb
