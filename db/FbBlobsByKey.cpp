/*
 * Decides which blob columns of a prepared SELECT can be left out of the row fetch, then reads
 * them one at a time by primary key. Planning combines the output metadata with the server's table
 * aliases and the system tables, and gives each column either a statement with its key column or
 * nothing. Reading goes through a memory of earlier results first. Only a miss picks a
 * transaction, reuses or prepares the column's query and runs it. Queries belong to the
 * transaction they were prepared for, so a change of transaction discards them.
 */
#include "FbBlobsByKey.h"

#include "FbClient.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QTimer>
#include <ibase.h>
#include <map>

using namespace Firebird;

namespace fb::detail {

namespace {

constexpr unsigned kInfoBytes = 65535;

// Info answers store numbers lowest byte first whatever the host's order: the bytes 5, 0 with
// length 2 give 5.
int infoInteger(const unsigned char* p, int length)
{
    return int(isc_portable_integer(p, short(length)));
}

// The alias of the table reference each column comes from (empty for an
// expression); an empty list when the server's answer did not fit.
std::vector<QString> tableAliases(IStatement* statement, unsigned count)
{
    // The items between describe_vars and describe_end are answered once for each output column,
    // so a column's number arrives before its alias.
    const unsigned char items[] = {isc_info_sql_select, isc_info_sql_describe_vars, isc_info_sql_sqlda_seq,
                                   isc_info_sql_relation_alias, isc_info_sql_describe_end};
    std::vector<unsigned char> info(kInfoBytes);
    Status status;
    guarded([&] {
        statement->getInfo(&status, sizeof items, items, unsigned(info.size()), info.data());
        return 0;
    });
    std::vector<QString> aliases(count);
    int column = -1;
    const unsigned char* p = info.data();
    const unsigned char* const end = p + info.size();
    while (p < end) {
        const unsigned char item = *p++;
        if (item == isc_info_end) return aliases;
        if (item == isc_info_sql_select || item == isc_info_sql_describe_end) continue;
        // describe_vars goes on to the length handling below: it carries a column count, which is
        // skipped like any other value.
        if (item != isc_info_sql_describe_vars && item != isc_info_sql_sqlda_seq &&
            item != isc_info_sql_relation_alias)
            return {}; // truncated or not understood
        if (end - p < 2) return {};
        const int length = infoInteger(p, 2);
        p += 2;
        if (end - p < length) return {};
        // The server counts columns from 1: number 3 makes column 2, and the alias that follows
        // lands in aliases[2].
        if (item == isc_info_sql_sqlda_seq) column = infoInteger(p, length) - 1;
        if (item == isc_info_sql_relation_alias && column >= 0 && unsigned(column) < count)
            aliases[size_t(column)] = QString::fromUtf8(reinterpret_cast<const char*>(p), length);
        p += length;
    }
    return {};
}

// The one column of table's primary key; empty when it has none or more.
QString primaryKeyColumn(Database& db, Transaction& tra, const QString& table)
{
    Query q(&db, &tra);
    q.setSql(QStringLiteral("select s.rdb$field_name from rdb$relation_constraints c "
                            "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                            "where c.rdb$relation_name = :t and c.rdb$constraint_type = 'PRIMARY KEY'"));
    q.setParam(0, table);
    q.execute();
    QString key;
    int columns = 0;
    // One row comes back per key segment, so a two-column key ends with columns at 2 and yields an
    // empty name. System names are padded with blanks, hence the trimming.
    for (; !q.eof(); q.next(), ++columns)
        key = q.value(0).toString().trimmed();
    return columns == 1 ? key : QString();
}

// Quoting keeps the exact letter case and special characters of a name; a"b becomes "a""b".
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

std::vector<ByKey> PlanBlobsByKey(Database& db, Transaction& tra, IStatement* statement,
                                  IMessageMetadata* output)
{
    Status status;
    struct Source {
        QString table, column, alias;
        bool blob = false;
    };
    std::vector<Source> sources = guarded([&] {
        std::vector<Source> s(output->getCount(&status));
        for (unsigned i = 0; i < s.size(); ++i) {
            s[i].table = QString::fromUtf8(output->getRelation(&status, i)).trimmed();
            s[i].column = QString::fromUtf8(output->getField(&status, i)).trimmed();
            // The low bit of an SQL type only says that the column is nullable, so it is masked
            // off. A blob without a table comes from an expression and has no row to look up.
            s[i].blob = (output->getType(&status, i) & ~1u) == SQL_BLOB && !s[i].table.isEmpty();
        }
        return s;
    });
    std::vector<ByKey> plan(sources.size());
    // Without a table's blob the server is spared both the alias request and the key queries.
    if (std::none_of(sources.begin(), sources.end(), [](const Source& s) { return s.blob; })) return plan;
    const std::vector<QString> aliases = tableAliases(statement, unsigned(sources.size()));
    if (aliases.empty()) return plan;
    for (size_t i = 0; i < sources.size(); ++i)
        sources[i].alias = aliases[i];
    std::map<QString, QString> keys; // by table
    for (size_t i = 0; i < sources.size(); ++i) {
        const Source& blob = sources[i];
        if (!blob.blob) continue;
        // An empty key name is kept too, so several blobs of one table cost a single lookup.
        auto [known, added] = keys.try_emplace(blob.table);
        if (added) known->second = primaryKeyColumn(db, tra, blob.table);
        if (known->second.isEmpty()) continue;
        for (size_t k = 0; k < sources.size(); ++k) {
            const Source& key = sources[k];
            // The alias separates two references to one table: with T joined to itself as A and B,
            // the key of A must not fetch the blob of B.
            if (key.table != blob.table || key.alias != blob.alias || key.column != known->second) continue;
            plan[i].keyColumn = int(k);
            // All three names are filled in by one arg() call, so a percent sign inside a name is
            // not taken for a place marker.
            plan[i].select = QStringLiteral("select %1 from %2 where %3 = :key")
                                 .arg(quoted(blob.column), quoted(blob.table), quoted(key.column));
            break;
        }
    }
    return plan;
}

BlobsByKey::BlobsByKey(Database* db, Transaction* rowsTra) : m_db(db), m_rowsTra(rowsTra) {}

BlobsByKey::~BlobsByKey()
{
    m_queries.clear(); // before the transaction they run on
}

Transaction* BlobsByKey::readingTransaction()
{
    // The rows' transaction sees what it changed itself; once it is over one
    // of our own reads what is committed.
    if (m_rowsTra->active()) return m_rowsTra;
    if (!m_own) m_own = std::make_unique<Transaction>(m_db);
    if (!m_own->active()) {
        m_own->start();
        // Queued only when the transaction starts, so later reads in the same turn share its
        // commit. With m_endsOwn as context the timer dies with this object. The Transaction
        // object outlives the commit and is started again, which keeps its address and so the
        // prepared queries.
        QTimer::singleShot(0, &m_endsOwn, [this] {
            try {
                if (m_own->active()) m_own->commit();
            } catch (const DbError&) {
                // Reported; it only read.
            }
        });
    }
    return m_own.get();
}

QVariant BlobsByKey::value(int column, int row, const ByKey& how, const QVariant& key)
{
    // The row sits above the low 20 bits, which hold the column: row 3, column 5 gives 3 * 1048576
    // + 5 = 3145733. Columns must stay below 1048576 to keep slots distinct.
    const qint64 slot = (qint64(row) << 20) | qint64(column);
    if (const auto it = m_read.find(slot); it != m_read.end()) return it->second;
    QVariant v;
    if (key.isValid()) {
        try {
            Transaction* tra = readingTransaction();
            if (tra != m_queriesTra) {
                m_queries.clear();
                m_queriesTra = tra;
            }
            std::unique_ptr<Query>& q = m_queries[column];
            if (!q) {
                q = std::make_unique<Query>(m_db, tra);
                q->setSql(how.select);
            }
            q->setParam(0, key);
            q->execute();
            if (!q->eof()) v = q->value(0);
            q->close();
        } catch (const DbError&) {
            // Reported where it failed; the row shows no value.
            v = QVariant();
        }
    }
    // Nulls from a missing key, a vanished row or a failed read are remembered as well, so
    // repainting neither repeats the query nor reports the error again.
    m_read.emplace(slot, v);
    return v;
}

} // namespace fb::detail
