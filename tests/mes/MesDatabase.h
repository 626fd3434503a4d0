#pragma once

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbSchema.h"
#include "FbTransaction.h"
#include "MesFixture.h"
#include "TempDatabase.h"
#include "TempInstallation.h"
#include "uMES_DB.h"
#include "uMES_DB_CFG.h"
#include "uMES_DB_TUTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

// The test MES database ("dravo_mes.fdb", structure 11) made once per test
// process from tests/fixtures/mes_v11.sql and copied into a server folder of
// a throw-away installation for each test, with a "serwer.ini" naming that
// folder. The link's objects are made fresh for each test.
class MesDatabaseFixture : public MesFixture {
protected:
    void SetUp() override
    {
        MesFixture::SetUp();
        MES_DB_Provider = std::make_unique<TKMES_DB_Provider>();
        MesDbc = std::make_unique<TMES_CLient_DB>();
        MesDBCrr = std::make_unique<TMES_CRR_DB>();
        MES_DB_TUTable = std::make_unique<TMES_DB_TUTable>();
        MES_CFG_Set = std::make_unique<TKMES_CFG_Set>();
        folder = inst.path(QStringLiteral("serwer/"));
        QDir().mkpath(folder);
        ASSERT_TRUE(QFile::copy(templatePath(), mesPath()));
        QFile::setPermissions(mesPath(), QFile::ReadOwner | QFile::WriteOwner);
        serwerIni = writeServerSettings(QByteArray());
    }
    void TearDown() override
    {
        // The accessors stand on the provider's connection: they go first.
        MES_CFG_Set.reset();
        MES_DB_TUTable.reset();
        MesDBCrr.reset();
        MesDbc.reset();
        MES_DB_Provider.reset();
        MesFixture::TearDown();
    }

    QString mesPath() const { return folder + kMesDatabaseFile; }
    // "serwer.ini" naming the server folder, with more lines after [sql].
    QString writeServerSettings(const QByteArray& more) const
    {
        return inst.writeFile(QStringLiteral("program/serwer.ini"),
                              "[sql]\nbaza=" + folder.toUtf8() + "\n" + more);
    }
    bool connect(bool asConstructor = false)
    {
        return MES_DB_Provider->ConnectAllDatabase(serwerIni, asConstructor);
    }
    // A connection of the test's own to the MES database, as another
    // workstation would have.
    fb::Database& other()
    {
        if (!m_other) {
            m_other = std::make_unique<fb::Database>(TempDatabase::params());
            m_other->setDatabaseName(mesPath());
            m_other->connect();
        }
        return *m_other;
    }
    // One statement in a transaction of its own; a failure fails the test
    // with the database's reason.
    void run(const QString& sql, const QVariantList& values = {})
    {
        fb::Transaction tra(&other());
        fb::Query q(&other(), &tra);
        try {
            tra.start();
            // Without values, ":name" can only be a variable of a block.
            q.setParamCheck(!values.isEmpty());
            q.setSql(sql);
            for (int i = 0; i < values.size(); ++i)
                q.setParam(i, values[i]);
            q.execute();
            tra.commit();
        } catch (const fb::DbError& e) {
            FAIL() << qPrintable(sql) << "\n" << qPrintable(e.message());
        }
    }

    TempInstallation inst;
    QString folder;
    QString serwerIni;

private:
    static QString templatePath()
    {
        static QTemporaryDir dir;
        static const QString path = [] {
            const QString p = dir.filePath(QStringLiteral("mes_template.fdb"));
            fb::ConnectionParams params = TempDatabase::params();
            params.forcedWrites = false;
            fb::Database db(params);
            db.setDatabaseName(p);
            fb::CreateDatabaseFromScripts(db, {QStringLiteral(ORVO_MES_FIXTURE)});
            db.disconnect();
            return p;
        }();
        return path;
    }

    std::unique_ptr<fb::Database> m_other;
};
