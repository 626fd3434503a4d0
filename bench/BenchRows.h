#pragma once

// The six-column table the fetch and list benchmarks read: its set-up, the
// size of its data, and the reference fetch through the client library alone.

#include "BenchBareFetch.h"
#include "BenchNames.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QString>
#include <memory>

namespace bench {

inline constexpr int kRowCounts[] = {100'000, 1'000'000};
// Bytes of the fixed-size values of a row: id, ts, qty, price, big.
inline constexpr qint64 kFixedRowBytes = 4 + 8 + 2 + 8 + 8;

inline const QString kCreateTable =
    u"create table bench_rows (id integer not null primary key, ts timestamp, "
    "qty smallint, name varchar(200), price numeric(15,2), big bigint)"_s;

// %1 rows with names of 1 to 60 characters cut from a Polish text at varying
// places; every column but the key null now and then.
inline const QString kFillTable = uR"(execute block as
  declare i integer = 1;
  declare words varchar(200);
begin
  words = 'Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig. '
    || 'Chrząszcz brzmi w trzcinie w Szczebrzeszynie; źdźbło, pięść i żółw. Łąka, ćma i śnieg.';
  while (i <= %1) do
  begin
    insert into bench_rows (id, ts, qty, name, price, big) values (:i,
      iif(mod(:i, 31) = 0, null, dateadd(:i second to timestamp '2020-01-01 00:00:00')),
      iif(mod(:i, 11) = 0, null, mod(:i, 30000)),
      iif(mod(:i, 17) = 0, null, substring(:words from mod(:i * 13, 90) + 1 for mod(:i * 7, 60) + 1)),
      iif(mod(:i, 23) = 0, null, mod(:i * 37, 10000000) / 100.0),
      iif(mod(:i, 19) = 0, null, cast(:i as bigint) * 1000003));
    i = i + 1;
  end
end)"_s;

inline const QString kSelect = u"select id, ts, qty, name, price, big from bench_rows rows :n"_s;
inline const char kSelectBare[] = "select id, ts, qty, name, price, big from bench_rows rows ?";
inline const QString kNameBytes = u"select count(*), sum(octet_length(name)) from "
                                  "(select name from bench_rows rows :n)"_s;

// The table with `rows` rows (enough for every count when not given).
inline std::unique_ptr<fb::Database> makeDatabase(const QString& name, const fb::ConnectionParams& params,
                                                  int rows = kRowCounts[std::size(kRowCounts) - 1])
{
    auto db = std::make_unique<fb::Database>(params);
    db->setDatabaseName(name);
    db->create();
    run(*db, kCreateTable);
    // The block's ":name" belong to its own language, so the row count, the
    // program's own constant, is written into the text.
    run(*db, kFillTable.arg(rows));
    return db;
}

inline double dataBytesPerRow(fb::Database& db, int rows)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(kNameBytes);
    q.setParam(0, rows);
    q.execute();
    const double count = q.value(0).toDouble();
    return (count * kFixedRowBytes + q.value(1).toDouble()) / count;
}

// The reference: the same SELECT through the client library alone.
inline int fetchBare(fb::Database& db, fb::Transaction& tra, int rows)
{
    return fetchBareStatement(db, tra, kSelectBare, {rows});
}

} // namespace bench
