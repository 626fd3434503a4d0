#pragma once

// What a loaded list costs the process in memory: its resident size as the
// kernel counts it, beside the data of the rows the list's statement gives.

#include "BenchBareFetch.h"

#include <cstdio>
#include <ibase.h>
#include <unistd.h>

namespace bench {

// Resident memory per row loaded, at most this many times the row's data.
inline constexpr double kResidentTargetRatio = 1.5;
inline constexpr int kResidentTargetRows = 1'000'000;
// The character set of binary texts, whose CHAR is not padded with spaces.
inline constexpr unsigned kCharsetOctets = 1;

// The process's resident size in bytes (0 when the kernel does not say).
inline qint64 ResidentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long long size = 0, resident = 0;
    const bool read = std::fscanf(statm, "%lld %lld", &size, &resident) == 2;
    std::fclose(statm);
    return read ? resident * sysconf(_SC_PAGESIZE) : 0;
}

// Bytes of a blob's content, asked of the server without reading it.
inline qint64 blobLength(Firebird::IAttachment* att, Firebird::ITransaction* tra, ISC_QUAD id,
                         fb::detail::Status& status)
{
    Firebird::IBlob* blob = att->openBlob(&status, tra, &id, 0, nullptr);
    const unsigned char item = isc_info_blob_total_length;
    unsigned char answer[16] = {};
    blob->getInfo(&status, 1, &item, sizeof answer, answer);
    blob->close(&status);
    const short length = short(isc_portable_integer(answer + 1, 2));
    return isc_portable_integer(answer + 3, length);
}

// The mean bytes of data in a row of the statement: the values of the
// fixed-size columns (null or not, as a column of them holds a place for
// each), the characters of texts without a CHAR's padding and the content of
// blobs, as the server encodes them.
inline double StatementDataBytesPerRow(fb::Database& db, const char* sql,
                                       const std::vector<ISC_INT64>& values)
{
    using namespace Firebird;
    fb::Transaction tra(&db);
    tra.start();
    IAttachment* att = db.attachment();
    fb::detail::Status status;
    qint64 bytes = 0;
    const auto addRow = [&](IMessageMetadata* meta, const unsigned char* row) {
        fb::detail::guarded([&] {
            for (unsigned i = 0, n = meta->getCount(&status); i < n; ++i) {
                const unsigned type = meta->getType(&status, i) & ~1u;
                const unsigned char* value = row + meta->getOffset(&status, i);
                const bool null = *reinterpret_cast<const short*>(row + meta->getNullOffset(&status, i)) != 0;
                if (type == SQL_VARYING) {
                    if (!null) bytes += *reinterpret_cast<const unsigned short*>(value);
                } else if (type == SQL_TEXT) {
                    unsigned end = null ? 0 : meta->getLength(&status, i);
                    const bool padded = meta->getCharSet(&status, i) != kCharsetOctets;
                    while (padded && end > 0 && value[end - 1] == ' ')
                        --end;
                    bytes += end;
                } else if (type == SQL_BLOB) {
                    if (!null)
                        bytes +=
                            blobLength(att, tra.handle(), *reinterpret_cast<const ISC_QUAD*>(value), status);
                } else {
                    bytes += meta->getLength(&status, i);
                }
            }
            return 0;
        });
    };
    const int rows = fetchBareStatement(db, tra, sql, values, addRow);
    tra.commit();
    return rows > 0 ? double(bytes) / rows : 0;
}

// Prints the resident memory a load added per row beside the row's data and
// the target (at kResidentTargetRows); false when it is missed.
inline bool ReportResident(const char* what, int rows, qint64 residentGrowth, double dataBytesPerRow)
{
    const double perRow = double(residentGrowth) / rows;
    const double ratio = perRow / dataBytesPerRow;
    const bool timed = rows >= kResidentTargetRows;
    const bool met = !timed || ratio < kResidentTargetRatio;
    std::printf("%d %s: resident memory grew %.0f bytes per row loaded for %.0f bytes of row data = %.2fx "
                "(target %.1fx at 1,000,000 rows: %s)\n",
                rows, what, perRow, dataBytesPerRow, ratio, kResidentTargetRatio,
                timed ? (met ? "met" : "MISSED") : "none at this size");
    return met;
}

} // namespace bench
