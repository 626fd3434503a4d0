#pragma once

// The reference of the list benchmarks: a SELECT fetched through the client
// library alone, each row into one buffer and dropped.

#include "FbClient.h"
#include "FbDatabase.h"
#include "FbTransaction.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cctype>
#include <cstring>
#include <ibase.h>
#include <vector>

namespace bench {

// What a bare fetch does with each row: nothing.
struct DropRow {
    void operator()(Firebird::IMessageMetadata*, const unsigned char*) const {}
};

// sql with its '?' markers, each bound to a BIGINT of values in order; each
// row read into one buffer and given to onRow. The rows fetched.
template <class OnRow = DropRow>
int fetchBareStatement(fb::Database& db, fb::Transaction& tra, const char* sql,
                       const std::vector<ISC_INT64>& values, OnRow onRow = {})
{
    using namespace Firebird;
    fb::detail::Status status;
    return fb::detail::guarded([&] {
        IAttachment* att = db.attachment();
        IStatement* statement =
            att->prepare(&status, tra.handle(), 0, sql, 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* output = statement->getOutputMetadata(&status);
        IMessageMetadata* wanted = statement->getInputMetadata(&status);
        IMetadataBuilder* builder = wanted->getBuilder(&status);
        wanted->release();
        for (unsigned i = 0; i < values.size(); ++i) {
            builder->setType(&status, i, SQL_INT64 + 1);
            builder->setLength(&status, i, sizeof(ISC_INT64));
            builder->setScale(&status, i, 0);
        }
        IMessageMetadata* input = builder->getMetadata(&status);
        builder->release();
        std::vector<unsigned char> parameters(input->getMessageLength(&status), 0);
        for (unsigned i = 0; i < values.size(); ++i)
            std::memcpy(parameters.data() + input->getOffset(&status, i), &values[i], sizeof(ISC_INT64));
        std::vector<unsigned char> buffer(output->getMessageLength(&status));
        IResultSet* cursor =
            statement->openCursor(&status, tra.handle(), input, parameters.data(), output, 0);
        int fetched = 0;
        while (cursor->fetchNext(&status, buffer.data()) == IStatus::RESULT_OK) {
            benchmark::DoNotOptimize(buffer.data());
            onRow(output, buffer.data());
            ++fetched;
        }
        cursor->close(&status);
        input->release();
        output->release();
        statement->release();
        return fetched;
    });
}

// Milliseconds of one bare fetch of sql, without parameters, in a
// transaction of its own: the floor under any window that reads those rows.
inline double BareReadMs(fb::Database& db, const char* sql)
{
    fb::Transaction tra(&db);
    tra.start();
    QElapsedTimer timer;
    timer.start();
    fetchBareStatement(db, tra, sql, {});
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    tra.commit();
    return ms;
}

// The fastest of a few bare fetches of sql: the floor printed beside a
// benchmark's figures, as little shaken by a busy machine as one can get.
inline double FastestBareReadMs(fb::Database& db, const char* sql, int runs = 5)
{
    double fastest = BareReadMs(db, sql);
    for (int i = 1; i < runs; ++i)
        fastest = std::min(fastest, BareReadMs(db, sql));
    return fastest;
}

// The table a statement reads from first (its main table): the name after
// the first FROM that no parenthesis encloses, so that a sub-select in the
// column list is passed over.
inline QByteArray MainTableOf(const QByteArray& sql)
{
    const QByteArray text = sql.toLower();
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '(') ++depth;
        if (c == ')') --depth;
        const bool wordStart = i == 0 || !std::isalnum(static_cast<unsigned char>(text.at(i - 1)));
        if (depth != 0 || !wordStart || !text.mid(i).startsWith("from") || i + 4 >= text.size() ||
            !std::isspace(static_cast<unsigned char>(text.at(i + 4))))
            continue;
        qsizetype start = i + 4;
        while (start < text.size() && std::isspace(static_cast<unsigned char>(text.at(start))))
            ++start;
        qsizetype end = start;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text.at(end))) ||
                                     text.at(end) == '_' || text.at(end) == '$'))
            ++end;
        return sql.mid(start, end - start);
    }
    return {};
}

// The plain fetch a list's statement is measured against: as many rows of
// its main table, every column, in the table's own order.
inline QByteArray PlainFetchSql(const QByteArray& table, int rows)
{
    return "select first " + QByteArray::number(rows) + " * from " + table;
}

} // namespace bench
