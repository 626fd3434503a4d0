/*
 * Opens and closes the link's database connections and gives each accessor a transaction and query
 * of its own. ConnectAllDatabase drops the old MES objects, builds a UTF-8 connection, links it,
 * lets the accessors make their queries and only then compares the structure number. The
 * maintenance database has a parallel set of objects, which ConnectORVO fills from masterCFG, so
 * the configuration has to be mapped before that call. In both sets the queries go before their
 * transactions, and those before the connection.
 */
#include "uMES_DB.h"

#include "MesDbRead.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "look/text/MiniHtml.h"
#include "uMES_DB_TUTable.h"
#include "util/IniFile.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

// One unit defines the four objects, so that the accessors, whose queries
// stand on the provider's connection, go before it at the end of the run.
std::unique_ptr<TKMES_DB_Provider> MES_DB_Provider;
std::unique_ptr<TMES_CLient_DB> MesDbc;
std::unique_ptr<TMES_CRR_DB> MesDBCrr;
std::unique_ptr<TMES_DB_TUTable> MES_DB_TUTable;

namespace {

const QString kOrvoPlexaFile = u"ORVO_PLEXA.FDB"_s;
const QString kOrvoFile = u"orvo_db.fdb"_s;

// A connection object in the character set asked for; the program's own
// choice for its connections stays as it was.
std::unique_ptr<fb::Database> createDbIn(bool utf)
{
    TKVX_DBDB& DB = *KVX->DB;
    // use_utf8 belongs to the whole program, so it holds the asked value only while createDB runs.
    const bool programs = std::exchange(DB.use_utf8, utf);
    auto db = KVX->DBTool->createDB();
    DB.use_utf8 = programs;
    return db;
}

QString afterFirstColon(const QString& s)
{
    // Only the first colon splits, so a drive letter behind the server name survives:
    // "srv:D:\baza\" gives "D:\baza\".
    const qsizetype colon = s.indexOf(u':');
    return colon < 0 ? QString() : s.mid(colon + 1);
}

// Server red, folder blue, file maroon; the names are data, shown as typed.
QString pathHtml(const QString& host, const QString& folder, const QString& file)
{
    return u"<FONT color=\"#FF0000\">"_s + MiniHtml::Escape(host) + u"</FONT>:<FONT color=\"clblue\">"_s +
           MiniHtml::Escape(folder) + u"</FONT><FONT color=\"clmaroon\">"_s + MiniHtml::Escape(file) +
           u"</FONT> "_s;
}

// The accessors that stand on the MES connection.
std::array<TMES_DB_BASE*, 3> accessors()
{
    return {MesDbc.get(), MesDBCrr.get(), MES_DB_TUTable.get()};
}

} // namespace

void TKMES_DB_Provider::dropMesObjects()
{
    // The accessors' queries stand on this connection too, so they are let go before it; an entry
    // may be null.
    for (TMES_DB_BASE* accessor : accessors())
        if (accessor) accessor->release();
    IBQ.reset();
    IBQ_TT.reset();
    MESDataBase.reset();
}

void TKMES_DB_Provider::dropOrvoObjects()
{
    ORVOIBQ.reset();
    ORVODS.reset();
    TTQ.reset();
    TTDS.reset();
    ORVODataBase.reset();
}

TKMES_DB_Provider::~TKMES_DB_Provider()
{
    dropMesObjects();
    dropOrvoObjects();
}

bool TKMES_DB_Provider::ConnectAllDatabase(const QString& ifile, bool as_constructor)
{
    const TKVX_ConfigAfter& A = KVX->CFG->A;
    m_settingsFile = ifile.isEmpty() ? A.SerwerIniFileName : ifile;
    db_folder = ifile.isEmpty() ? A.path_SerwerDataBase : IniFile(ifile).readString(u"sql"_s, u"baza"_s);
    dropMesObjects();
    MESDataBase = createDbIn(true);
    KVX->DBTool->createQT(*MESDataBase, IBQ_TT, IBQ);
    // After a failed link the new objects stay in place, so a non-null ToolQuery does not prove a
    // connection. The accessors are left without queries, because dropMesObjects released them.
    if (!KVX->DBTool->DB_Link(*MESDataBase, db_folder + kMesDatabaseFile, m_settingsFile)) return false;
    // All three, the lookup of users and tasks too: each reads through its own query.
    for (TMES_DB_BASE* accessor : accessors())
        if (accessor) accessor->init();

    db_read_nr = myFib->GetInteger(*IBQ, 1, u"cfg_ver"_s, u"db_nr"_s);
    IBQ_TT->rollback(); // the read leaves its transaction open
    // db_read_nr is set before the check, so a refused caller can still read it. With
    // kMesStructure at 11, a database at 10 or 12 stops here unless as_constructor is set.
    if (!as_constructor && db_read_nr != kMesStructure) {
        ShowMessage(MessageKind::Stop,
                    u"Program wymaga wersji bazy "_s + QString::number(kMesStructure) +
                        u"  wykryta wersja "_s + QString::number(db_read_nr) +
                        u"<br><br>niezgodność wersji bazy danych<br>uruchom program konstruktor w celu "
                        u"aktualizacji struktury bazy<br>lub sprawdź zgodność wersji prograamu "_s);
        return false;
    }
    if (!mesBase || mesBase->application_mode != 1) MESDataBase->setAutoReconnect(true);
    dbinfo();
    station_host = IniFile(m_settingsFile).readString(u"station"_s, u"adress"_s);
    // dbinfo has to run first, since it sets the db_host used here when [station] adress is
    // missing or empty.
    if (station_host.isEmpty()) station_host = db_host;
    return true;
}

void TKMES_DB_Provider::dbinfo()
{
    db_path = MESDataBase ? MESDataBase->databaseName() : QString();
    db_host = DatabaseServer(db_path);
    db_pathHtml = pathHtml(db_host, afterFirstColon(db_folder), kMesDatabaseFile);
}

void TKMES_DB_Provider::CreateORVODataBase(bool utf)
{
    dropOrvoObjects();
    ORVODataBase = createDbIn(utf);
    // The query and the data set get a transaction each, so ending one does not end the other's
    // work.
    KVX->DBTool->createQT(*ORVODataBase, TTQ, ORVOIBQ);
    KVX->DBTool->createDST(*ORVODataBase, TTDS, ORVODS);
}

bool TKMES_DB_Provider::ConnectORVO()
{
    const TMasterCFG& cfg = mesBase->masterCFG;
    // Made even when the database is not in use, so that ORVOIBQ and ORVODS can be had either way.
    // The same flag picks the character set here and the file below.
    CreateORVODataBase(cfg.orvo_plexa);
    if (!cfg.orvo_use) return true;
    const QString file = cfg.orvo_plexa ? kOrvoPlexaFile : kOrvoFile;
    if (!KVX->DBTool->DB_Link(*ORVODataBase, cfg.orvo_path + file, QString())) return false;
    ORVODataBase->setAutoReconnect(true);
    db_orvo_path = ORVODataBase->databaseName();
    db_orvo_pathHtml = pathHtml(DatabaseServer(db_orvo_path), afterFirstColon(cfg.orvo_path), file);
    return true;
}

bool TMES_DB_BASE::init()
{
    // Dropping the old query first lets init be repeated after a reconnect. The provider is found
    // through the global MES_DB_Provider, which must therefore be set before ConnectAllDatabase
    // calls this.
    release();
    fb::Database* db = MES_DB_Provider ? MES_DB_Provider->MesDataBase() : nullptr;
    if (!db) return false;
    KVX->DBTool->createQT(*db, ibq_TT, IBQ);
    return true;
}

void TMES_DB_BASE::release()
{
    IBQ.reset();
    ibq_TT.reset();
}
