/*
 * Runs one SQL statement at a time and offers its current row as Qt values. setSql parses the
 * text, setParam supplies values, and execute prepares the statement if needed, sends the values
 * and leaves the first row ready; next then moves on. Client library objects live in Handles,
 * stamped with the database's generation, so that those of a replaced attachment can be told
 * apart. Errors caught in execute and next pass through fail, which drops the row and reports the
 * error before it is thrown on.
 */
#include "FbQuery.h"

#include "FbClient.h"
#include "FbDatabase.h"
#include "FbMessage.h"
#include "FbTransaction.h"

using namespace Firebird;

namespace fb {

// The client library objects behind a query, owned by it. outBuffer has the layout described by
// output, so the two are replaced together.
struct Query::Handles {
    IStatement* statement = nullptr;
    IMessageMetadata* output = nullptr;
    IResultSet* cursor = nullptr;
    quint64 generation = 0;
    std::vector<unsigned char> outBuffer;

    void releaseCursor()
    {
        if (cursor) cursor->release();
        cursor = nullptr;
    }
    // The cursor goes before the statement it came from. Pointers are cleared as they are
    // released, so calling this again does nothing.
    void releaseAll()
    {
        releaseCursor();
        if (output) output->release();
        output = nullptr;
        if (statement) statement->release();
        statement = nullptr;
    }
    // The statement and cursor of an attachment that has gone went with it:
    // releasing them again would touch freed memory.
    void forgetIfStale(quint64 current)
    {
        // output is left in place, and a later releaseAll still releases it.
        if (generation == current) return;
        cursor = nullptr;
        statement = nullptr;
    }
    ~Handles() { releaseAll(); }
};

Query::Query(Database* db, Transaction* tra) : m_db(db), m_tra(tra), m_h(std::make_unique<Handles>()) {}

// Runs before m_h is destroyed, so the destructor of Handles finds no stale pointers to release.
// The database must therefore outlive the query.
Query::~Query()
{
    m_h->forgetIfStale(m_db->generation());
}

// The old statement must be released here, because prepare looks only at whether a statement
// exists and not at its text. The parameter check setting is read now, so it has to be set
// beforehand.
void Query::setSql(const QString& sql)
{
    close();
    m_h->releaseAll();
    m_fields.clear();
    m_sql = sql;
    m_text.setSql(sql, m_paramCheck);
}

void Query::setParam(int index, const QVariant& value)
{
    m_text.setParam(index, value);
}

void Query::setParam(const QString& name, const QVariant& value)
{
    m_text.setParam(name, value);
}

// Returns the error so that the caller can throw it. After an ordinary error only the cursor is
// dropped; the prepared statement stays for another execute.
DbError Query::fail(const DbError& error)
{
    if (error.kind() == ErrorKind::LostConnection) {
        // Every handle of the dead attachment is useless now.
        m_h->releaseAll();
        m_fields.clear();
    } else {
        m_h->releaseCursor();
    }
    m_eof = true;
    m_row.clear();
    m_db->reportError(error);
    return error;
}

// Does nothing when a statement is already prepared on the present attachment, so repeated
// executions with new values skip the server's prepare. After a reconnection the generation
// differs and everything is prepared anew.
void Query::prepare()
{
    if (m_h->statement && m_h->generation == m_db->generation()) return;
    m_h->releaseAll();
    IAttachment* att = m_db->attachment();
    detail::Status status;
    detail::guarded([&] {
        // The statement text travels in the connection's character set, as its
        // values do: a literal the code page cannot hold is refused, not garbled.
        const QByteArray text = detail::EncodeText(m_text.parsed().text, m_db->utf8());
        m_h->statement =
            att->prepare(&status, m_tra->handle(), unsigned(text.size()), text.constData(),
                         unsigned(m_db->params().dialect), IStatement::PREPARE_PREFETCH_METADATA);
        m_h->output = m_h->statement->getOutputMetadata(&status);
        m_h->outBuffer.assign(m_h->output->getMessageLength(&status), 0);
        return 0;
    });
    m_h->generation = m_db->generation();
    m_fields = detail::DescribeMessage(m_h->output);
}

// Needs an active transaction. A previous cursor is closed first, then the statement's flags
// choose the path: one with a cursor is opened and its first row fetched, another is run to its
// end.
void Query::execute()
{
    try {
        close();
        prepare();
        IAttachment* att = m_db->attachment();
        ITransaction* tra = m_tra->handle();
        const std::vector<QVariant> values = m_text.markerValues();

        detail::Status status;
        detail::guarded([&] {
            IMessageMetadata* input = m_h->statement->getInputMetadata(&status);
            detail::InputMessage in;
            in.build(input, values, att, tra, m_db->utf8());
            input->release();
            if (m_h->statement->getFlags(&status) & IStatement::FLAG_HAS_CURSOR) {
                m_h->cursor =
                    m_h->statement->openCursor(&status, tra, in.metadata(), in.buffer(), m_h->output, 0);
                m_rowsAffected = 0;
                fetch();
            } else {
                // Output of a statement without a cursor, such as RETURNING, arrives in outBuffer
                // during the call and becomes the single row. eof stays false for it until next
                // finds no cursor.
                const bool hasOutput = !m_fields.empty();
                m_h->statement->execute(&status, tra, in.metadata(), in.buffer(),
                                        hasOutput ? m_h->output : nullptr,
                                        hasOutput ? m_h->outBuffer.data() : nullptr);
                m_rowsAffected = m_h->statement->getAffectedRecords(&status);
                m_eof = !hasOutput;
                m_row.clear();
                if (hasOutput)
                    for (const auto& f : m_fields)
                        m_row.push_back(
                            detail::DecodeValue(m_h->outBuffer.data(), f, att, tra, m_db->utf8()));
            }
            return 0;
        });
    } catch (const DbError& e) {
        throw fail(e);
    }
}

// Needs an open cursor, and leaves errors to its callers, which wrap it in guarded. Each fetch
// overwrites outBuffer, so the values, blobs included, are decoded into m_row at once.
void Query::fetch()
{
    detail::Status status;
    const int result = m_h->cursor->fetchNext(&status, m_h->outBuffer.data());
    m_row.clear();
    // At the end the row is empty but the cursor stays, so isOpen remains true until close.
    m_eof = result != IStatus::RESULT_OK;
    if (m_eof) return;
    IAttachment* att = m_db->attachment();
    ITransaction* tra = m_tra->handle();
    m_row.reserve(m_fields.size());
    for (const auto& f : m_fields)
        m_row.push_back(detail::DecodeValue(m_h->outBuffer.data(), f, att, tra, m_db->utf8()));
}

void Query::next()
{
    if (!m_h->cursor || m_eof) {
        m_eof = true;
        return;
    }
    try {
        detail::guarded([&] {
            fetch();
            return 0;
        });
    } catch (const DbError& e) {
        throw fail(e);
    }
}

// The server is asked to close the cursor only while its attachment and transaction are alive. A
// successful close also gives up the reference, so the pointer is cleared; if it throws,
// releaseCursor below drops it. Stale handles must be forgotten before that release. The prepared
// statement is kept.
void Query::close()
{
    if (m_h->cursor && m_h->generation == m_db->generation() && m_tra->active()) {
        detail::Status status;
        try {
            m_h->cursor->close(&status); // releases it
            m_h->cursor = nullptr;
        } catch (const FbException&) {
        }
    }
    m_h->forgetIfStale(m_db->generation());
    m_h->releaseCursor();
    m_row.clear();
    m_eof = true;
}

bool Query::isOpen() const
{
    return m_h->cursor != nullptr;
}

int Query::fieldCount() const
{
    return int(m_fields.size());
}

// An index out of range throws std::out_of_range, and so does the -1 of fieldIndex, which becomes
// a huge size_t.
const FieldDef& Query::fieldDef(int index) const
{
    return m_fields.at(size_t(index)).def;
}

// With duplicate names the first column wins; later ones are reachable by index.
int Query::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].def.name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// An index outside the row, or no current row, gives an invalid QVariant, just as a null does. An
// unknown name therefore also reads as null.
QVariant Query::value(int index) const
{
    return index >= 0 && size_t(index) < m_row.size() ? m_row[size_t(index)] : QVariant();
}

QVariant Query::value(const QString& name) const
{
    return value(fieldIndex(name));
}

} // namespace fb
