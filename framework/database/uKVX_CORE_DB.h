#pragma once

// The framework's database layer: the connections to the main and photo
// databases, the database tool that makes and links database objects, the
// statement builder, the list of marked ids and settings kept in a blob.

#include "FbDataSet.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "util/IniFile.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

class TKVXCore;

Q_DECLARE_LOGGING_CATEGORY(lcDb)

// A database log-on.
struct DbLogin {
    QString user;
    QString password;
};

// The log-on that the login file "sql_key.ini" holds: none when the file is
// missing, its use_key is off or its key is no Base64 text; in that last case
// refusal (when given) says why, naming the file.
std::optional<DbLogin> ReadLoginFile(const QString& fileName, QString* refusal = nullptr);

// The server a database name points at ("host" of "host:/path/x.fdb" or
// "host/port:/path/x.fdb"); empty for a local file, which has no colon or only
// a drive letter before one.
QString DatabaseServer(const QString& databaseName);

// Keeps the process-wide database error hook installed while it lives.
class DbErrorHook {
public:
    explicit DbErrorHook(fb::Database::ErrorHook hook);
    ~DbErrorHook();
    DbErrorHook(const DbErrorHook&) = delete;
    DbErrorHook& operator=(const DbErrorHook&) = delete;
};

// The connections to the main database and, optionally, the photo database,
// with the shared tool query and dataset most of the program works through.
class TKVX_DBDB {
public:
    // Sets the defaults and reads the login file beside the program.
    explicit TKVX_DBDB(TKVXCore& core);
    ~TKVX_DBDB();
    TKVX_DBDB(const TKVX_DBDB&) = delete;
    TKVX_DBDB& operator=(const TKVX_DBDB&) = delete;

    // Creates the database objects, tool queries and the error hook; nothing
    // is connected yet.
    void CreateBaseDataBase();
    // The photo database with photos in table FOTOG, file "foto_base.fdb".
    void SetNewFotoBase();
    // The end of the run: the tool statements and datasets, then their
    // transactions, then the connections.
    void CloseDatabases();
    // From now on a lost connection is mended by the access layer.
    void BindAutoreconnect();
    // Whether an error counts as raised: a lost connection does not once
    // automatic reconnection is on. The access layer's hook can only watch,
    // so this decides no more than how the hook reports the error.
    bool pFibErrorHandler1FIBErrorEvent(const fb::DbError& error) const;

    bool Use_DataBase_Foto = false;
    bool FotoBase_New = false;
    QString FotoBaseFile;
    bool use_utf8 = false;         // UTF8 connections, else WIN1250
    bool use_change_login = false; // the log-on came from "sql_key.ini"
    // Why the key of "sql_key.ini" cannot be used: no database is then
    // connected, rather than trying the factory log-on in its place.
    QString login_refusal;
    QString db_key_login;
    QString db_key_pass; // never logged or shown
    // Where the log-on is kept, in the user's words, for a login the server refused.
    QString LoginPlace() const;
    std::unique_ptr<fb::Database> BaseDataBase;
    std::unique_ptr<fb::Query> TOOLIBQ;  // on TTQ
    std::unique_ptr<fb::DataSet> TOOLDS; // on TTDS
    std::unique_ptr<fb::Database> FOTODataBase;
    std::unique_ptr<fb::Query> Foto_TOOL_IBQ; // on TTQF
    bool autoReconect = false;
    std::unique_ptr<DbErrorHook> pFibErrorHandler1;
    std::unique_ptr<fb::Transaction> TTQ;
    std::unique_ptr<fb::Transaction> TTDS;
    std::unique_ptr<fb::Transaction> TTQF;

private:
    void readInstallationLogin();
    void dropObjects();

    bool m_loginInSettings = false; // the installation settings file names the log-on

    TKVXCore& m_core;
};

// Makes database objects with the framework's connection parameters, links
// them to files locally or on a server, and answers questions about the main
// database's structure.
class TKVX_DBTool {
public:
    explicit TKVX_DBTool(TKVXCore& core);

    // An unconnected database object with the log-on and character set of
    // KVX->DB as they are now.
    std::unique_ptr<fb::Database> createDB() const;
    void createQT(fb::Database& db, std::unique_ptr<fb::Transaction>& TR,
                  std::unique_ptr<fb::Query>& Q) const;
    // The dataset gets the framework's display formats.
    void createDST(fb::Database& db, std::unique_ptr<fb::Transaction>& TR,
                   std::unique_ptr<fb::DataSet>& DS) const;
    void CreateSingleDBDS(std::unique_ptr<fb::Database>& db, std::unique_ptr<fb::Transaction>& TR,
                          const QString& filename, std::unique_ptr<fb::DataSet>& DS) const;
    void CreateSingleQuery(std::unique_ptr<fb::Database>& db, std::unique_ptr<fb::Transaction>& TR,
                           const QString& filename, std::unique_ptr<fb::Query>& Q) const;

    // (Re)connects db to filename; on an error shows it, naming inifile as the
    // settings file to check (and, for a refused log-on, where the log-on is
    // kept), and returns false. A refused key of "sql_key.ini" fails it
    // without a try.
    bool DB_Link(fb::Database& db, const QString& filename, const QString& inifile) const;
    bool Connect_KVX_Net_Databases(const QString& filename, const QString& inifile) const;
    bool Connect_KVX_1s_Databases(const QString& filename, bool test) const;
    // Connects the main (and photo) database as the installation requires and
    // reads the database structure number.
    bool Simple_Connect_Databases(const QString& filename, const QString& /*inifile: not used*/) const;
    void ErrorForm(const QString& aBaseName, const QString& aError, const QString& aIniFile,
                   const QString& loginPlace = QString()) const;
    // On the first start of a local installation makes the empty main database
    // filename (and the photo database) in the database folder and says so.
    // False, after showing why, when they cannot be made.
    bool CreateLocalDatabases(const QString& filename) const;

    // Shows the structure-update script in the updater window titled aname;
    // true when the user ran it on the main database's tool query.
    bool DatabaseStructureUpdate(const QString& aname, const QString& script) const;

    // The maintenance windows, each shown modally: the server-side backup of
    // the databases, the copy of the files in bazy_do_kopiowania, and where the
    // databases are and how large.
    void DataBaseBackup() const;
    void DataBaseBackupCopyFile() const;
    void DataBaseInfo() const;

    bool Is_Field(const QString& tabela, const QString& pole) const;
    bool Is_Table(const QString& tabela) const;
    // A statement mask as a piece of an SQL string expression: ">" closes the
    // literal and concatenates, "<" concatenates and opens one, "^" is a quote.
    static QString splf(const QString& mask);

    // For the database copy window: file names in entries 1 to 10, archive name.
    std::array<QString, 11> bazy_do_kopiowania;
    QString bazy_do_kopiowania_aFileName;

private:
    // Whether the main database lists a row for the statement's parameter(s).
    bool metadataHasRow(const QString& sql, const QStringList& names) const;

    TKVXCore& m_core;
};

// The column and value lists of an insert statement and the assignment list
// of an update statement, from comma-separated column names.
class TKVX_SQL_Parser {
public:
    // False, with every list empty, when a name is no plain identifier: a
    // statement built from the lists then fails instead of running as written.
    bool make();

    QString field_list;             // columns of both statements
    QString field_list_only_insert; // columns of the insert only
    QString insert_list;            // "(a,b)"
    QString insert_list2;           // "VALUES (:a,:b)"
    QString insert_full;            // insert_list, a blank, insert_list2
    QString update_list;            // "Set a=:a,b=:b"
};

// Up to 1000 record ids taken from a dataset: how a list window hands its
// marked rows to the routine that opened it.
class TKVX_DBIdList {
public:
    static constexpr int kMaxIds = 1000;

    // Takes the "ID" of every row, or of the rows whose integer column L_field
    // is not 0; none when a column is missing.
    void GetIdFromDS(fb::DataSet& DS, const QString& L_field);
    // Clears every entry and count (use stays).
    void reset();

    std::array<int, kMaxIds + 1> idarray{}; // entries 0 .. count-1 are valid
    bool use = false;
    int count = 0;
};

extern TKVX_DBIdList KVX_DBIdList;

// An in-memory ini whose whole text lives in a blob column of one table row.
// The column holds bytes, UTF-8 with its byte-order mark, written and read as
// they are whatever the connection's character set; what older saves left (in
// the code page, or in the text column of an older database) reads too.
class TKVX_DBIniFile : public IniFile {
public:
    // A missing row, an empty blob or a failed read gives an empty ini.
    void LoadFromBlob(fb::Query& ibq, int id, const QString& table, const QString& field);
    void LoadFromStream(const QByteArray& Stream);
    // Replaces the stored text by this ini's whole text, making the row first
    // when it is missing; true when the text was stored.
    bool SaveToBlob(fb::Query& ibq, int id, const QString& table, const QString& field);
    QByteArray SaveToStream() const;
    // Makes row id with an empty text unless it exists; true when it exists.
    bool test_and_add(fb::Query& ibq, int id, const QString& table, const QString& field);
    // Diagnostic window listing the lines.
    void view() const;

    QStringList asStrings; // the lines as last loaded
    bool useUTF8 = false;
};
