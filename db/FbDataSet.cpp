/*
 * Reads the result of a SELECT into typed column arrays and serves it as a list with a current
 * row, a filter and a sort. An open describes the statement, gives each selected field a Column
 * and pulls messages through a Cursor, either to the end or in blocks driven by a single-shot
 * timer. Rows keep their physical number, the order they were read in, while m_view lists the
 * physical numbers shown; filtering, sorting and posting rebuild only that list. Work that needs
 * the whole list calls fetchAll first, and a reopen or close drops the cursor before the columns
 * it points into. Without a database the same columns hold values set by the program.
 */
#include "FbDataSet.h"

#include "FbBlobsByKey.h"
#include "FbClient.h"
#include "FbColumnStore.h"
#include "FbDatabase.h"
#include "FbMessage.h"
#include "FbPreparedStatements.h"
#include "FbTransaction.h"
#include "WallClock.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <optional>
#include <utility>

using namespace Firebird;

namespace fb {

// One field's values for all rows, indexed by physical row. The store kind decides which of the
// vectors below is filled; the others stay empty and cost next to nothing.
struct DataSet::Column {
    // ByKey: a blob read when a row's value is first asked for (FbBlobsByKey.h).
    enum class Store { I8, I16, I32, I64, F32, F64, Bytes, ByKey, Values };

    // A column of a table without a database, holding its values as set.
    explicit Column(const FieldDef& def) : store(Store::Values) { f.def = def; }

    // Picks the storage from the SQL type alone. Scaled numbers stay raw integers here and get
    // their scale only when read. ByKey is not chosen here: openCursor switches a column to it
    // afterwards, before the cursor plans its loops.
    explicit Column(const detail::MessageField& field) : f(field)
    {
        switch (f.sqlType) {
        case SQL_BOOLEAN:
            store = Store::I8;
            break;
        case SQL_SHORT:
            store = Store::I16;
            break;
        case SQL_LONG:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
            store = Store::I32;
            break;
        case SQL_INT64:
        case SQL_TIMESTAMP:
            store = Store::I64;
            break;
        case SQL_FLOAT:
            store = Store::F32;
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            store = Store::F64;
            break;
        default:
            store = Store::Bytes;
            break;
        }
    }

    // Copies the bytes out instead of casting the pointer, so the read does not depend on the
    // alignment of the buffer or break aliasing rules.
    template <typename T> T at(const unsigned char* msg) const
    {
        T v;
        std::memcpy(&v, msg + f.offset, sizeof v);
        return v;
    }

    // Whether the row's value is null, noted in the column's flags.
    bool noteNull(const unsigned char* msg)
    {
        const bool null = detail::IsNull(msg, f);
        // A column that cannot be null keeps no flags, so nulls is either empty or one entry per
        // row. Readers must test nullable before indexing it, as isNull does.
        if (f.def.nullable) nulls.push_back(null);
        return null;
    }

    // A row's value of a fixed-size column, read as Raw and kept as T.
    template <typename T, typename Raw = T>
    void appendFixed(const unsigned char* msg, detail::ColumnValues<T>& values)
    {
        const bool null = noteNull(msg);
        // A null row still adds a zero value: positions in the vector are physical row numbers,
        // and a skipped entry would shift every later row.
        values.push_back(null ? T{} : T(at<Raw>(msg)));
    }

    void appendTimestamp(const unsigned char* msg)
    {
        const bool null = noteNull(msg);
        const auto ts = null ? ISC_TIMESTAMP{} : at<ISC_TIMESTAMP>(msg);
        // Date and time are packed into one integer, the date in the upper 32 bits. Date 1 with
        // time 5 becomes 4294967301; value() gets 1 back by the shift and 5 by the mask.
        i64.push_back((qint64(ts.timestamp_date) << 32) | qint64(ts.timestamp_time));
    }

    // Appends the row's text or blob to the shared arena and notes where it ends. A blob is read
    // here, while its transaction is at hand, segment by segment straight into the arena.
    void appendBytes(const unsigned char* msg, IAttachment* att, ITransaction* tra)
    {
        const bool null = noteNull(msg);
        // Empty texts add nothing to the arena, so a column no row fills stores nothing.
        if (!null) {
            if (f.sqlType == SQL_BLOB)
                detail::ReadBlobSegments(
                    att, tra, at<ISC_QUAD>(msg),
                    [this](const char* data, unsigned size) { arena.append(data, size); });
            else {
                const QByteArrayView text = detail::TextBytes(msg, f);
                arena.append(text.data(), size_t(text.size()));
            }
        }
        // Pushed for null rows too, so that ends has one entry per row. Rows "ab", null and "cde"
        // give ends 2, 2 and 5.
        ends.push_back(qint64(arena.size()));
    }

    bool isNull(int row) const
    {
        // A table without a database keeps no flags: an invalid QVariant is its null.
        if (store == Store::Values) return !values[size_t(row)].isValid();
        return f.def.nullable && nulls[size_t(row)];
    }

    // A row starts where the one before it ends. With ends 2, 2 and 5, row 2 is the bytes from 2
    // up to 5 and row 1 is empty.
    QByteArray bytes(int row) const
    {
        const qint64 start = row == 0 ? 0 : ends[size_t(row - 1)];
        return QByteArray(arena.data() + start, ends[size_t(row)] - start);
    }

    // Turns the stored form back into a QVariant, an invalid one for null. Decoding happens at
    // each call, so the rows stay compact and only values that are looked at cost anything.
    QVariant value(int row, bool utf8) const
    {
        if (isNull(row)) return QVariant();
        switch (store) {
        case Store::I8:
            return QVariant(i8[size_t(row)] != 0);
        // A negative scale counts decimal places: a raw 12345 with scale -2 stands for 123.45.
        // Scale 0 gives a plain integer.
        case Store::I16:
            return f.scale < 0 ? QVariant(detail::ScaledValue(i16[size_t(row)], f.scale))
                               : QVariant(int(i16[size_t(row)]));
        case Store::I32:
            if (f.sqlType == SQL_TYPE_DATE) return QVariant(detail::DecodeDate(ISC_DATE(i32[size_t(row)])));
            if (f.sqlType == SQL_TYPE_TIME) return QVariant(detail::DecodeTime(ISC_TIME(i32[size_t(row)])));
            return f.scale < 0 ? QVariant(detail::ScaledValue(i32[size_t(row)], f.scale))
                               : QVariant(i32[size_t(row)]);
        case Store::I64: {
            const qint64 v = i64[size_t(row)];
            if (f.sqlType == SQL_TIMESTAMP)
                return QVariant(detail::DecodeTimestamp({ISC_DATE(v >> 32), ISC_TIME(v & 0xFFFFFFFF)}));
            return f.scale < 0 ? QVariant(detail::ScaledValue(v, f.scale)) : QVariant(qlonglong(v));
        }
        case Store::F32:
            return QVariant(double(f32[size_t(row)]));
        case Store::F64:
            return QVariant(f64[size_t(row)]);
        case Store::Bytes: {
            const QByteArray data = bytes(row);
            // Binary data is returned as bytes; everything else in the arena is decoded from the
            // field's character set.
            const bool binary = f.def.type == FieldType::Bytes || f.def.type == FieldType::BinaryBlob;
            return binary ? QVariant(data) : QVariant(detail::DecodeText(data, f.charSet, utf8));
        }
        case Store::Values:
            return values[size_t(row)];
        case Store::ByKey: // DataSet::physicalValue reads it
            break;
        }
        return QVariant();
    }

    // Gives back the spare capacity the vectors gained while growing. It is meant for the end of a
    // read, since later appends would have to reallocate.
    void shrink()
    {
        i8.shrink_to_fit();
        i16.shrink_to_fit();
        i32.shrink_to_fit();
        i64.shrink_to_fit();
        f32.shrink_to_fit();
        f64.shrink_to_fit();
        ends.shrink_to_fit();
        nulls.shrink_to_fit();
        values.shrink_to_fit();
        arena.shrink_to_fit();
    }

    // Counts capacity rather than size, so the figure falls once shrink has run. For set values it
    // counts the QVariant objects, not what they hold on the heap.
    qint64 memoryUsed() const
    {
        return qint64(i8.capacity()) + qint64(i16.capacity()) * 2 + qint64(i32.capacity()) * 4 +
               qint64(i64.capacity()) * 8 + qint64(f32.capacity()) * 4 + qint64(f64.capacity()) * 8 +
               qint64(ends.capacityBytes()) + qint64(nulls.capacityBytes()) + qint64(arena.capacity()) +
               qint64(values.capacity()) * qint64(sizeof(QVariant));
    }

    detail::MessageField f;
    Store store;
    // Filled in by openCursor only for a column whose store is ByKey.
    detail::ByKey byKey;
    detail::ColumnValues<qint8> i8;
    detail::ColumnValues<qint16> i16;
    detail::ColumnValues<qint32> i32;
    detail::ColumnValues<qint64> i64;
    detail::ColumnValues<float> f32;
    detail::ColumnValues<double> f64;
    detail::ColumnValues<char> arena; // the texts of the rows one after the other
    // Offset in the arena just past each row's bytes.
    detail::ByteEnds ends;
    detail::RowFlags nulls;
    std::vector<QVariant> values;
};

// The SELECT of an open whose rows are still being read.
struct DataSet::Cursor {
    // The columns by how they keep their values, each kind appended in a loop
    // of its own: a wide row costs a few short loops rather than a branch on
    // the kind of each of its columns.
    std::vector<Column*> flags, smalls, ints, bigs, timestamps, floats, doubles, texts, byKey;

    // Must run after every column has its final store. The lists hold plain pointers into the
    // dataset's columns, so the cursor has to go before those columns are cleared.
    void planRows(const std::vector<std::unique_ptr<Column>>& columns)
    {
        for (const auto& column : columns) {
            Column* c = column.get();
            switch (c->store) {
            case Column::Store::I8:
                flags.push_back(c);
                break;
            case Column::Store::I16:
                smalls.push_back(c);
                break;
            case Column::Store::I32:
                ints.push_back(c);
                break;
            case Column::Store::I64:
                (c->f.sqlType == SQL_TIMESTAMP ? timestamps : bigs).push_back(c);
                break;
            case Column::Store::F32:
                floats.push_back(c);
                break;
            case Column::Store::F64:
                doubles.push_back(c);
                break;
            case Column::Store::Bytes:
                texts.push_back(c);
                break;
            case Column::Store::ByKey:
                byKey.push_back(c);
                break;
            case Column::Store::Values: // a table without a database reads no rows
                break;
            }
        }
    }

    // Each column in the lists takes its one entry for the row here, which keeps the vectors in
    // step with the row count.
    void appendRow(const unsigned char* msg, IAttachment* att, ITransaction* tra)
    {
        for (Column* c : flags)
            c->appendFixed<qint8, FB_BOOLEAN>(msg, c->i8);
        for (Column* c : smalls)
            c->appendFixed(msg, c->i16);
        for (Column* c : ints)
            c->appendFixed(msg, c->i32);
        for (Column* c : bigs)
            c->appendFixed(msg, c->i64);
        for (Column* c : timestamps)
            c->appendTimestamp(msg);
        for (Column* c : floats)
            c->appendFixed(msg, c->f32);
        for (Column* c : doubles)
            c->appendFixed(msg, c->f64);
        for (Column* c : texts)
            c->appendBytes(msg, att, tra);
        // Only whether the blob is null is kept; its content is fetched by DataSet::physicalValue
        // when asked for.
        for (Column* c : byKey)
            c->noteNull(msg);
    }

    IStatement* statement = nullptr; // kept prepared on the attachment after the read
    QByteArray sql;                  // the statement's text as the server got it
    IMessageMetadata* output = nullptr;
    IResultSet* results = nullptr;
    std::vector<unsigned char> buffer;
    // Compared with the database's present generation to tell whether the handles above still
    // belong to a live attachment.
    quint64 generation = 0; // of the attachment it runs on
    int published = 0;      // rows the view has been given
    QElapsedTimer sincePublished;

    Cursor() { sincePublished.start(); }

    // The rows read since the last time, at the end of the view.
    void publish(DataSet& ds)
    {
        // The clock restarts even when the filter shows none of the new rows, so the next attempt
        // also waits its full interval.
        sincePublished.start();
        std::vector<int> shown;
        for (int row = published; row < ds.m_rows; ++row)
            if (!ds.m_filter || ds.m_filter(ds, row)) shown.push_back(row);
        // Moved on before the signals go out: a handler that reads more rows or rebuilds the view
        // then does not add these rows a second time.
        published = ds.m_rows;
        if (shown.empty()) return;
        // With 500 rows in the view and 3 new ones shown, the signal announces 500 to 502, both
        // ends included. Adding at the end is right because rows come in blocks only while no sort
        // is set.
        const int first = ds.rowCount();
        emit ds.rowsAboutToBeAppended(first, first + int(shown.size()) - 1);
        ds.m_view.insert(ds.m_view.end(), shown.begin(), shown.end());
        emit ds.rowsAppended();
        // When the filter hid all earlier rows there was no current row, and the first one shown
        // becomes it. A handler above may have read the rest and destroyed this cursor, so from
        // here on only the dataset is touched.
        if (ds.m_current < 0) ds.setRecNo(0);
    }

    // Lets go of the server handles, the result set before its statement. The statement is not
    // released but handed over with its text, the key under which openCursor can take it again.
    void release(const Database& db)
    {
        // Handles of an attachment that has gone went with it.
        if (generation != db.generation()) return;
        if (results) results->release();
        if (output) output->release();
        if (statement) detail::KeepPrepared(db, sql, statement);
        results = nullptr;
        output = nullptr;
        statement = nullptr;
    }
};

namespace {

// A block read from the event loop stays within this, so that the window
// answers keys and paints between blocks.
constexpr qint64 kBlockBudgetNs = 15'000'000;
// A block ends at this many rows or at the time budget, whichever comes first.
constexpr int kBlockRows = 5000;
// At most about four announcements a second during a long read; the last rows are announced
// without waiting.
constexpr qint64 kPublishEveryNs = 250'000'000;
// The second block waits this long after the first: a window that has just
// been shown gets its first paint with the first rows before more are read.
// The window system queues that paint behind the window's expose, which
// comes after a timer shorter than a frame would.
constexpr int kFirstPaintMs = 16;

} // namespace

// Looks up the current row at each call, so a FieldRef kept while the dataset moves follows it. An
// unknown field name, which gives column -1, reads as null, as does a dataset without a current
// row.
QVariant FieldRef::value() const
{
    if (m_column < 0 || m_ds->recNo() < 0) return QVariant();
    return m_ds->value(m_ds->recNo(), m_column);
}

QString FieldRef::asString() const
{
    return ValueText(value());
}

// Floating-point values are rounded to the nearest integer, halves away from zero: 2.5 gives 3 and
// -2.5 gives -3.
qint64 FieldRef::asInteger() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

double FieldRef::asFloat() const
{
    return value().toDouble();
}

QDateTime FieldRef::asDateTime() const
{
    return WallClock(value());
}

// Lets a numeric column serve as a flag: anything but 0 is true. Null is false.
bool FieldRef::asBoolean() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::Bool ? v.toBool() : v.toLongLong() != 0;
}

// The timer is single-shot and each block starts the next one, so blocks cannot pile up when one
// takes long.
DataSet::DataSet(Database* db, Transaction* tra, QObject* parent)
    : QObject(parent), m_db(db), m_tra(tra), m_fetchTimer(new QTimer(this))
{
    m_fetchTimer->setSingleShot(true);
    connect(m_fetchTimer, &QTimer::timeout, this, &DataSet::fetchStep);
}

// Dropping an unfinished read uses the database and the transaction, so both must still exist when
// a dataset that is fetching is destroyed.
DataSet::~DataSet()
{
    abortFetch();
}

// Closes first, because the rows and fields held belong to the old statement.
void DataSet::setSelectSql(const QString& sql)
{
    close();
    m_sql = sql;
    m_text.setSql(sql);
}

void DataSet::setParam(int index, const QVariant& value)
{
    m_text.setParam(index, value);
}

void DataSet::setParam(const QString& name, const QVariant& value)
{
    m_text.setParam(name, value);
}

// The field joins the field list at the next open. Only other calculated fields are checked for
// the name: if a selected column shares it, fieldIndex finds the column, which comes first.
bool DataSet::addCalculatedField(const QString& name, FieldType resultType, Calculation calc)
{
    for (const auto& existing : m_calculated)
        if (existing.def.name.compare(name, Qt::CaseInsensitive) == 0) return false;
    FieldDef def;
    def.name = name;
    def.type = resultType;
    m_calculated.push_back({def, std::move(calc)});
    return true;
}

// Changes the field list of the present open, which clearRows empties. The format therefore has to
// be set after each open, and a name not in the list is ignored.
void DataSet::setFieldDisplayFormat(const QString& field, const QString& format)
{
    const int column = fieldIndex(field);
    if (column >= 0) m_defs[size_t(column)].displayFormat = format;
}

// A type without a format of its own in the dataset, such as an integer or a text, gives an empty
// string. The column must exist: fieldDef throws on a bad index.
QString DataSet::displayFormat(int column) const
{
    const FieldDef& def = fieldDef(column);
    if (!def.displayFormat.isEmpty()) return def.displayFormat;
    switch (def.type) {
    case FieldType::Timestamp:
        return m_formats.dateTime;
    case FieldType::Date:
        return m_formats.date;
    case FieldType::Time:
        return m_formats.time;
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Double:
        return m_formats.number;
    default:
        return QString();
    }
}

int DataSet::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < m_defs.size(); ++i)
        if (m_defs[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void DataSet::appendRow(const unsigned char* msg)
{
    m_cursor->appendRow(msg, m_db->attachment(), m_tra->handle());
    // Counted only after every column has taken its value. If reading a blob throws halfway, the
    // entries already added lie beyond m_rows and are not reachable.
    ++m_rows;
}

// Drops all that belongs to one open, including a row still being filled. The statement,
// parameters, calculated and declared fields, filter and sort keys stay for the next one. It emits
// nothing, so callers put aboutToReset and reset around it.
void DataSet::clearRows()
{
    // Has to come first: the cursor points into the columns cleared below.
    abortFetch();
    m_active = false;
    m_columns.clear();
    m_blobs.reset();
    m_defs.clear();
    m_rows = 0;
    m_view.clear();
    m_current = -1;
    m_editRow = -1;
    m_eof = m_bof = true;
}

// Prepares and starts the SELECT without reading a row. On success the field list and columns run
// in parallel, in the order of the output message. m_cursor is set only at the very end, so a
// failure in here leaves fetching() false.
void DataSet::openCursor()
{
    const std::vector<QVariant> values = m_text.markerValues();
    auto cursor = std::make_unique<Cursor>();
    try {
        IAttachment* att = m_db->attachment();
        cursor->generation = m_db->generation();
        ITransaction* tra = m_tra->handle();
        detail::Status status;
        detail::guarded([&] {
            cursor->sql = detail::EncodeText(m_text.parsed().text, m_utf8);
            cursor->statement = detail::TakePrepared(*m_db, tra, cursor->sql);
            cursor->output = cursor->statement->getOutputMetadata(&status);
            for (const auto& f : detail::DescribeMessage(cursor->output)) {
                m_defs.push_back(f.def);
                m_columns.push_back(std::make_unique<Column>(f));
            }
            const std::vector<detail::ByKey> byKey =
                detail::PlanBlobsByKey(*m_db, *m_tra, cursor->statement, cursor->output);
            for (size_t i = 0; i < byKey.size(); ++i) {
                // The plan has one entry per column; a negative key column means the value is read
                // with its row.
                if (byKey[i].keyColumn < 0) continue;
                m_columns[i]->store = Column::Store::ByKey;
                m_columns[i]->byKey = byKey[i];
                if (!m_blobs) m_blobs = std::make_unique<detail::BlobsByKey>(m_db, m_tra);
            }
            // Comes after the loop above, which may have changed a column's store.
            cursor->planRows(m_columns);
            IMessageMetadata* input = cursor->statement->getInputMetadata(&status);
            detail::InputMessage in;
            in.build(input, values, att, tra, m_utf8);
            input->release();
            // The cursor delivers rows in the same output layout the columns were described from,
            // so their offsets fit the buffer sized below.
            cursor->results =
                cursor->statement->openCursor(&status, tra, in.metadata(), in.buffer(), cursor->output, 0);
            cursor->buffer.resize(cursor->output->getMessageLength(&status));
            return 0;
        });
    } catch (const DbError&) {
        cursor->generation = m_db->generation(); // the handles made before the failure go
        cursor->release(*m_db);
        throw;
    }
    m_cursor = std::move(cursor);
}

// Reads until the end, maxRows or the budget; a negative value lifts that limit. True means only
// that the end was not reached: a list of exactly 100 rows read with maxRows 100 returns true, and
// the next call finds nothing more.
bool DataSet::readRows(int maxRows, qint64 budgetNs)
{
    // After the last row, or when the connection or the transaction went: no
    // row can come any more.
    if (!m_cursor || !m_cursor->results) return false;
    // Reported like the end of the list, so the caller finishes normally and keeps the rows it
    // has.
    if (m_cursor->generation != m_db->generation() || !m_tra->active()) return false;
    QElapsedTimer clock;
    clock.start();
    Cursor& c = *m_cursor;
    bool more = true;
    detail::Status status;
    detail::guarded([&] {
        for (int read = 0; maxRows < 0 || read < maxRows; ++read) {
            if (c.results->fetchNext(&status, c.buffer.data()) != IStatus::RESULT_OK) {
                more = false;
                break;
            }
            appendRow(c.buffer.data());
            // The clock is read now and then: reading it costs more than a row.
            if (budgetNs >= 0 && (read & 255) == 255 && clock.nsecsElapsed() > budgetNs) break;
        }
        if (!more) {
            c.results->close(&status); // releases the handle
            // Cleared so that Cursor::release does not release the handle a second time.
            c.results = nullptr;
        }
        return 0;
    });
    return more;
}

// Completes an open that has already emitted aboutToReset, so the reset here is what closes that
// pair for the views. The transaction is left as it was: commitWhenFetched is not yet in force at
// this point.
void DataSet::failOpen(const DbError& e)
{
    abortFetch();
    m_columns.clear();
    m_blobs.reset();
    m_defs.clear();
    m_rows = 0;
    m_db->reportError(e);
    emit reset();
}

void DataSet::open()
{
    if (!m_db) {
        createDataSet();
        return;
    }
    emit aboutToReset();
    clearRows();
    m_utf8 = m_db->utf8();
    try {
        openCursor();
        readRows(-1, -1);
    } catch (const DbError& e) {
        failOpen(e);
        throw;
    }
    // Ends the read before the dataset is announced, so handlers of reset find fetching() false.
    endFetch();
    finishOpen();
}

// Reads the first block at once, at least one row, and leaves the rest to the timer.
void DataSet::openInBlocks(int firstRows, bool commitWhenFetched)
{
    if (!m_db || !m_sort.empty()) {
        open();
        if (commitWhenFetched && m_db && m_tra->active()) m_tra->commit();
        return;
    }
    emit aboutToReset();
    clearRows();
    m_utf8 = m_db->utf8();
    bool more = false;
    try {
        openCursor();
        more = readRows(std::max(firstRows, 1), -1);
    } catch (const DbError& e) {
        failOpen(e);
        throw;
    }
    // Set only after the first block has succeeded, so a failed open neither commits nor rolls
    // back the caller's transaction.
    m_commitWhenFetched = commitWhenFetched;
    // A list read whole in its first block is no longer fetching when it
    // opens: whoever hears of the open may use every row at once.
    if (!more) endFetch(); // throws as the commit after open does
    finishOpen();
    // A handler of reset may already have fetched the rest or closed the dataset. The timer then
    // fires once and fetchStep finds no cursor.
    if (more) m_fetchTimer->start(kFirstPaintMs);
}

// One step of a running read, shared by the timer and fetchAll: read, announce the rows, and at
// the end clean up. Errors are reported through the database and not thrown, as there may be no
// caller but the event loop.
void DataSet::appendBlock(int maxRows, qint64 budgetNs)
{
    bool more = false;
    std::optional<DbError> failure;
    try {
        more = readRows(maxRows, budgetNs);
    } catch (const DbError& e) {
        failure = e; // the rows read before it are kept
    }
    // The grid hears of new rows a few times a second: each time it lays out
    // and paints again, which costs more than the rows.
    if (!more || m_cursor->sincePublished.nsecsElapsed() >= kPublishEveryNs) m_cursor->publish(*this);
    // A handler of the new rows may have read the rest already.
    if (more || !m_cursor) return;
    // The dataset stays open with the rows that arrived; only the rest of the read is given up.
    if (failure) {
        abortFetch();
        m_db->reportError(*failure);
    } else {
        try {
            endFetch();
        } catch (const DbError&) {
            // The failed commit was reported; the rows are all there.
        }
    }
    // Sent after a failed read as well, so whoever waits for the end is not left waiting.
    emit fetchFinished();
}

void DataSet::fetchStep()
{
    if (!m_cursor) return;
    appendBlock(kBlockRows, kBlockBudgetNs);
    // Tested again because the block may have ended the read. A zero delay returns to the event
    // loop first, so waiting input is handled between blocks.
    if (m_cursor) m_fetchTimer->start(0);
}

// Does nothing once all rows are read, so callers need not check. The timer is stopped because
// this call takes over its remaining blocks.
void DataSet::fetchAll()
{
    if (!m_cursor) return;
    m_fetchTimer->stop();
    appendBlock(-1, -1);
}

void DataSet::endFetch()
{
    if (m_cursor) {
        // The cursor is let go before the commit below, since it was opened in that transaction.
        m_cursor->release(*m_db);
        m_cursor.reset();
    }
    m_fetchTimer->stop();
    for (auto& column : m_columns)
        column->shrink();
    // The flag is cleared before the commit runs, so a commit that throws is not tried again by a
    // later call.
    if (std::exchange(m_commitWhenFetched, false) && m_tra->active()) m_tra->commit();
}

void DataSet::abortFetch()
{
    m_fetchTimer->stop();
    if (!m_cursor) return;
    m_cursor->release(*m_db);
    m_cursor.reset();
    // The read is over before its end: the transaction started for it has nothing to keep.
    if (std::exchange(m_commitWhenFetched, false)) m_tra->rollback();
}

// Calculated fields go after the selected columns, an order physicalValue relies on: with 5
// columns, field index 6 is the second calculated field.
void DataSet::finishOpen()
{
    for (const auto& calc : m_calculated)
        m_defs.push_back(calc.def);
    m_active = true;
    rebuildView();
    emit reset();
    setRecNo(0);
}

// A dataset that holds nothing is left alone, which spares the views a needless reset.
void DataSet::close()
{
    if (!m_active && m_columns.empty()) return;
    emit aboutToReset();
    clearRows();
    emit reset();
}

bool DataSet::addFieldDef(const QString& name, FieldType type, int size)
{
    // Accepts the kinds setFieldValue stores: integers, floating-point numbers and texts. Numeric
    // is refused.
    const bool held = IsNumericType(type) ? type != FieldType::Numeric : type == FieldType::String;
    if (!held || name.isEmpty()) return false;
    for (const auto& def : m_declared)
        if (def.name.compare(name, Qt::CaseInsensitive) == 0) return false;
    FieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    m_declared.push_back(def);
    return true;
}

void DataSet::createDataSet()
{
    emit aboutToReset();
    clearRows();
    m_utf8 = true;
    for (const auto& def : m_declared) {
        m_defs.push_back(def);
        m_columns.push_back(std::make_unique<Column>(def));
    }
    finishOpen();
}

void DataSet::append()
{
    if (!m_active || m_db) return;
    post();
    for (auto& column : m_columns)
        column->values.emplace_back();
    // The new row takes the old row count as its number. It is not in the view until the next
    // rebuild, normally the one in post.
    m_editRow = m_rows++;
}

void DataSet::edit()
{
    if (!m_active || m_db || m_current < 0) return;
    post();
    m_editRow = physicalRow(m_current);
}

void DataSet::post()
{
    if (m_editRow < 0) return;
    // Cleared before the rebuild, so handlers of its signals already see editing() as false and a
    // nested post does nothing.
    const int posted = std::exchange(m_editRow, -1);
    // The posted row when the filter shows it, else the row that was current.
    rebuildKeeping(posted, currentPhysicalRow());
}

bool DataSet::setFieldValue(const QString& name, const QVariant& value)
{
    const int column = fieldIndex(name);
    // An index beyond the columns is a calculated field, which has no stored value to set.
    if (m_editRow < 0 || column < 0 || size_t(column) >= m_columns.size()) return false;
    const FieldType type = m_defs[size_t(column)].type;
    // A blank text empties a number field, but a String field keeps it as text.
    const bool emptyText = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
    QVariant stored;
    if (!value.isValid() || value.isNull() || (emptyText && type != FieldType::String)) {
        // null
    } else if (type == FieldType::String) {
        stored = value.toString();
    } else if (IsIntegerType(type)) {
        bool ok = false;
        const qlonglong n = value.typeId() == QMetaType::QString ? value.toString().trimmed().toLongLong(&ok)
                                                                 : value.toLongLong(&ok);
        // 0 stands for no check. The lower bound is one further from zero, so a SmallInt takes
        // -32768 to 32767 and 40000 is refused.
        const qlonglong limit = type == FieldType::SmallInt  ? 32767
                                : type == FieldType::Integer ? 2147483647
                                                             : 0;
        if (!ok || (limit && (n > limit || n < -limit - 1))) return false;
        stored = type == FieldType::BigInt ? QVariant(n) : QVariant(int(n));
    } else {
        bool ok = false;
        const double x = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                              : value.toDouble(&ok);
        // Texts such as "inf" and "nan" convert without error, so they are refused here.
        if (!ok || !std::isfinite(x)) return false;
        // Passing through float drops the digits the type cannot hold, just as a FLOAT column read
        // from the database would give: 0.1 becomes about 0.100000001.
        stored = type == FieldType::Float ? QVariant(double(float(x))) : QVariant(x);
    }
    m_columns[size_t(column)]->values[size_t(m_editRow)] = stored;
    return true;
}

// Index space: selected columns first, then calculated fields. An index or row out of range gives
// null.
QVariant DataSet::physicalValue(int physicalRow, int column) const
{
    if (physicalRow < 0 || physicalRow >= m_rows || column < 0) return QVariant();
    if (size_t(column) < m_columns.size()) {
        const Column& c = *m_columns[size_t(column)];
        if (c.store != Column::Store::ByKey) return c.value(physicalRow, m_utf8);
        if (c.isNull(physicalRow)) return QVariant();
        // The key comes from another column of the same row, read through this same method.
        // m_blobs exists whenever a column is stored ByKey.
        return m_blobs->value(column, physicalRow, c.byKey, physicalValue(physicalRow, c.byKey.keyColumn));
    }
    const size_t calc = size_t(column) - m_columns.size();
    return calc < m_calculated.size() ? m_calculated[calc].calc(*this, physicalRow) : QVariant();
}

void DataSet::setRecNo(int row)
{
    if (m_view.empty()) {
        m_current = -1;
        m_eof = m_bof = true;
    } else {
        // Out-of-range rows are clamped: in a list of 10, row 25 becomes 9 and -3 becomes 0.
        // Standing on the last row is not yet eof; only a next() that cannot move sets it, and
        // prior() does the same for bof.
        m_current = std::clamp(row, 0, rowCount() - 1);
        m_eof = m_bof = false;
    }
    emit currentRowChanged(m_current);
}

void DataSet::next()
{
    // At the last row read so far the rest is fetched, so a loop until eof covers the whole list.
    // The test is repeated because the fetch may have added no row that the filter shows.
    if (m_current + 1 >= rowCount()) fetchAll();
    if (m_current + 1 >= rowCount()) {
        m_eof = true;
        return;
    }
    setRecNo(m_current + 1);
}

void DataSet::prior()
{
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    setRecNo(m_current - 1);
}

bool DataSet::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive)
{
    const int column = fieldIndex(fieldName);
    if (column < 0) return false;
    for (int row = 0;; ++row) {
        // Happens at most once, since nothing is fetching afterwards; a match among the rows
        // already shown costs no reading.
        if (row >= rowCount() && fetching()) fetchAll();
        if (row >= rowCount()) break;
        const QVariant v = this->value(row, column);
        // Ignoring case applies to text values only. Otherwise CompareValues decides, so searching
        // for an invalid value finds the first null.
        const bool same = caseInsensitive && v.typeId() == QMetaType::QString
                              ? v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0
                              : CompareValues(v, value) == 0 && v.isValid() == value.isValid();
        if (same) {
            setRecNo(row);
            return true;
        }
    }
    return false;
}

void DataSet::rebuildView()
{
    // All rows read so far are judged below, so the cursor must not announce them again.
    if (m_cursor) m_cursor->published = m_rows;
    m_view.clear();
    m_view.reserve(size_t(m_rows));
    for (int row = 0; row < m_rows; ++row)
        if (!m_filter || m_filter(*this, row)) m_view.push_back(row);
    if (!m_sort.empty()) sortView();
}

int DataSet::currentPhysicalRow() const
{
    return m_current >= 0 ? physicalRow(m_current) : -1;
}

// View positions change in a rebuild but physical numbers do not, so rows are named by the latter.
// If physical row 7 ends up fourth in the view, the current row becomes 3.
void DataSet::rebuildKeeping(int preferred, int second)
{
    emit aboutToReset();
    rebuildView();
    emit reset();
    auto it = std::find(m_view.begin(), m_view.end(), preferred);
    if (it == m_view.end()) it = std::find(m_view.begin(), m_view.end(), second);
    setRecNo(it == m_view.end() ? 0 : int(it - m_view.begin()));
}

void DataSet::setFilter(Filter filter)
{
    // Comes before the current row is noted, because the rows it brings can create one where there
    // was none.
    fetchAll();
    const int keep = currentPhysicalRow();
    m_filter = std::move(filter);
    rebuildKeeping(keep);
}

void DataSet::sort(const std::vector<SortKey>& keys)
{
    if (keys.empty() && m_sort.empty()) return;
    // Back to the statement's order: the rows still to come follow in it, so
    // none need reading now.
    if (!keys.empty()) fetchAll();
    const int keep = currentPhysicalRow();
    // The keys outlast a close; while they are set, openInBlocks reads the whole list at once.
    m_sort = keys;
    rebuildKeeping(keep);
}

qint64 DataSet::memoryUsed() const
{
    qint64 total = qint64(m_view.capacity()) * qint64(sizeof(int));
    for (const auto& column : m_columns)
        total += column->memoryUsed();
    return total;
}

const QCollator& TextCollator()
{
    // Made once: a collator is costly to build. Texts are Polish whatever the
    // default locale, which the program sets for numbers only.
    static const QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    return collator;
}

int CompareValues(const QVariant& a, const QVariant& b)
{
    // Null sorts before any value: null against 5 gives 0 - 1 = -1, and two nulls are equal.
    if (!a.isValid() || !b.isValid()) return a.isValid() - b.isValid();
    const int ta = a.typeId();
    const int tb = b.typeId();
    // The order of these tests settles mixed types: one text makes it a text comparison, and a
    // date against a timestamp is compared as date and time.
    if (ta == QMetaType::QString || tb == QMetaType::QString)
        return TextCollator().compare(ValueText(a), ValueText(b));
    if (ta == QMetaType::QDateTime || ta == QMetaType::QDate || tb == QMetaType::QDateTime ||
        tb == QMetaType::QDate) {
        const QDateTime x = WallClock(a);
        const QDateTime y = WallClock(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (ta == QMetaType::QTime && tb == QMetaType::QTime)
        return a.toTime() < b.toTime() ? -1 : (b.toTime() < a.toTime() ? 1 : 0);
    if (ta == QMetaType::QByteArray && tb == QMetaType::QByteArray)
        return a.toByteArray().compare(b.toByteArray());
    // Everything left is compared as a number, booleans as 0 and 1.
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

} // namespace fb
