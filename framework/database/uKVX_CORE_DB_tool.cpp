/*
 * Creates database connections with their transactions and queries, runs the structure update
 * window, and looks up tables and fields in the database's own catalogue. The two CreateSingle
 * methods chain the smaller factories: connection first, then the transaction on it, then the
 * query or data set on both. The lookups share metadataHasRow(), which works on the main
 * connection.
 */
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/maintenance/uKVX_CORE_DB_Updater.h"

#include <QPlainTextEdit>

TKVX_DBTool::TKVX_DBTool(TKVXCore& core) : m_core(core) {}

std::unique_ptr<fb::Database> TKVX_DBTool::createDB() const
{
    const TKVX_DBDB& DB = *m_core.DB;
    fb::ConnectionParams params;
    params.user = DB.db_key_login;
    params.password = DB.db_key_pass;
    // Text travels in this character set, so it follows the setting of the main database object.
    params.charset = DB.use_utf8 ? QStringLiteral("UTF8") : QStringLiteral("WIN1250");
    params.dialect = 3;
    return std::make_unique<fb::Database>(params);
}

void TKVX_DBTool::createQT(fb::Database& db, std::unique_ptr<fb::Transaction>& TR,
                           std::unique_ptr<fb::Query>& Q) const
{
    TR = std::make_unique<fb::Transaction>(&db);
    Q = std::make_unique<fb::Query>(&db, TR.get());
}

void TKVX_DBTool::createDST(fb::Database& db, std::unique_ptr<fb::Transaction>& TR,
                            std::unique_ptr<fb::DataSet>& DS) const
{
    TR = std::make_unique<fb::Transaction>(&db);
    DS = std::make_unique<fb::DataSet>(&db, TR.get());
    myFib->DefaultsDataSet(*DS);
}

// DS is built on pointers to both db and TR, so the caller, who receives all three, must keep
// those two alive while using it.
void TKVX_DBTool::CreateSingleDBDS(std::unique_ptr<fb::Database>& db, std::unique_ptr<fb::Transaction>& TR,
                                   const QString& filename, std::unique_ptr<fb::DataSet>& DS) const
{
    db = createDB();
    db->setDatabaseName(filename);
    createDST(*db, TR, DS);
}

void TKVX_DBTool::CreateSingleQuery(std::unique_ptr<fb::Database>& db, std::unique_ptr<fb::Transaction>& TR,
                                    const QString& filename, std::unique_ptr<fb::Query>& Q) const
{
    db = createDB();
    db->setDatabaseName(filename);
    createQT(*db, TR, Q);
}

// Blocks until the window is closed. The result is true only if the window's Tag is then 10;
// without a tool query no window opens and the result is false.
bool TKVX_DBTool::DatabaseStructureUpdate(const QString& aname, const QString& script) const
{
    fb::Query* q = m_core.DB->TOOLIBQ.get();
    if (!q) return false;
    TKVX_CORE_DB_Updater window(*q);
    window.setWindowTitle(aname);
    window.scriptMemo()->setPlainText(script);
    window.exec();
    return window.Tag == 10;
}

// Binds the names by position, so their order must follow the parameters in the SQL. They are
// trimmed and upper-cased to match upper(trim(...)) there: " klient " is sought as "KLIENT". False
// means either no row or a failed read, which is also logged.
bool TKVX_DBTool::metadataHasRow(const QString& sql, const QStringList& names) const
{
    fb::Database* db = m_core.DB->BaseDataBase.get();
    if (!db) return false;
    try {
        fb::Transaction tr(db);
        fb::Query q(db, &tr);
        tr.start();
        q.setSql(sql);
        for (int i = 0; i < names.size(); ++i)
            q.setParam(i, names[i].trimmed().toUpper());
        q.execute();
        return !q.eof();
    } catch (const fb::DbError& e) {
        qCWarning(lcDb).noquote() << "Nie można odczytać struktury bazy:" << e.message();
        return false;
    }
}

bool TKVX_DBTool::Is_Field(const QString& tabela, const QString& pole) const
{
    return metadataHasRow(QStringLiteral("select 1 from rdb$relation_fields "
                                         "where upper(trim(rdb$relation_name)) = :tabela "
                                         "and upper(trim(rdb$field_name)) = :pole"),
                          {tabela, pole});
}

// Views and system tables do not count: a view has a non-null rdb$view_blr, and a null system flag
// is read as 0.
bool TKVX_DBTool::Is_Table(const QString& tabela) const
{
    return metadataHasRow(QStringLiteral("select 1 from rdb$relations "
                                         "where upper(trim(rdb$relation_name)) = :tabela "
                                         "and coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null"),
                          {tabela});
}

// Turns a mask into an SQL concatenation: "^A<name>B^" becomes "'A'||name||'B'". The inserted text
// holds none of the three marks, so no replacement disturbs another.
QString TKVX_DBTool::splf(const QString& mask)
{
    QString s = mask;
    s.replace(QLatin1Char('>'), QStringLiteral("||'"));
    s.replace(QLatin1Char('<'), QStringLiteral("'||"));
    s.replace(QLatin1Char('^'), QStringLiteral("'"));
    return s;
}
