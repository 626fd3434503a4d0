#pragma once

// The MES database and the maintenance database the add-on's configuration
// names, with the accessors of the MES tables. The link keeps connections of
// its own: the program's main connection stays on the maintenance database it
// was started with, whatever the link connects.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "uMES_BASE.h"

#include <QString>
#include <memory>

// The MES database file in the server's database folder, and the structure
// number this program reads.
inline const QString kMesDatabaseFile = QStringLiteral("dravo_mes.fdb");
inline constexpr int kMesStructure = 11;

class TKMES_DB_Provider {
public:
    TKMES_DB_Provider() = default;
    ~TKMES_DB_Provider();
    TKMES_DB_Provider(const TKMES_DB_Provider&) = delete;
    TKMES_DB_Provider& operator=(const TKMES_DB_Provider&) = delete;

    // Connects "dravo_mes.fdb" in the database folder that the server
    // settings file ifile (empty: the program's "serwer.ini") names under
    // [sql] baza, with the installation's database log-on. False after the
    // connection error window or the structure stop box; as_constructor
    // reads the structure number without comparing it.
    bool ConnectAllDatabase(const QString& ifile, bool as_constructor);
    void dbinfo();
    // The maintenance database's connection objects, not connected.
    void CreateORVODataBase(bool utf);
    // Connects the maintenance database that masterCFG names, when it is in
    // use; true without connecting anything when it is not.
    bool ConnectORVO();

    // The MES connection's tool query; nullptr until ConnectAllDatabase made it.
    fb::Query* ToolQuery() const { return IBQ.get(); }
    fb::Database* MesDataBase() const { return MESDataBase.get(); }

    QString station_host;
    QString db_host;
    QString db_folder;
    QString db_path;
    QString db_pathHtml;
    QString db_orvo_path;
    QString db_orvo_pathHtml;
    int db_read_nr = 0;

    std::unique_ptr<fb::Database> ORVODataBase;
    std::unique_ptr<fb::Transaction> TTQ;
    std::unique_ptr<fb::Query> ORVOIBQ; // on TTQ
    std::unique_ptr<fb::Transaction> TTDS;
    std::unique_ptr<fb::DataSet> ORVODS; // on TTDS

private:
    void dropMesObjects();
    void dropOrvoObjects();

    QString m_settingsFile;
    std::unique_ptr<fb::Database> MESDataBase;
    std::unique_ptr<fb::Transaction> IBQ_TT;
    std::unique_ptr<fb::Query> IBQ; // on IBQ_TT
};

// The query each accessor works through, on the MES connection; until init
// made it, every accessor's read leaves its table as it is.
class TMES_DB_BASE {
public:
    virtual ~TMES_DB_BASE() = default;
    // Makes it on the MES connection; false while there is none.
    bool init();
    // Lets go of it before the connection it stands on goes.
    void release();

protected:
    std::unique_ptr<fb::Transaction> ibq_TT;
    std::unique_ptr<fb::Query> IBQ; // on ibq_TT
};

// Writes orders into the MES queue.
class TMES_CLient_DB : public TMES_DB_BASE {
public:
    // The new row's id; -1 when the database refused the row (the user is
    // told why).
    int InsertTaskIntoTW(const TMesTaskRec& tr, quint8 mode);
};

// Local station settings, current station state and markets. A read that
// fails leaves the rows as they were and says so in the log.
class TMES_CRR_DB : public TMES_DB_BASE {
public:
    bool GetLocalSVSets();
    void GetAllMarkets();
    bool GetMarketByID(int nrsv, int idd);
    void GetAllSV();
    bool GetSV(int nrsv);
};

extern std::unique_ptr<TKMES_DB_Provider> MES_DB_Provider;
extern std::unique_ptr<TMES_CLient_DB> MesDbc;
extern std::unique_ptr<TMES_CRR_DB> MesDBCrr;
