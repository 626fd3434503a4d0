#include "CalendarCardNames.h"

#include "FbQuery.h"

#include <QHash>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace CalendarCardNames {

namespace {

// A table an event points at: the event's key column and the names read
// from the table, in the order of their card columns.
struct NameTable {
    QString key;
    QString select; // id first, then the names
    std::vector<int TPlanColumns::*> columns;
};

const std::vector<NameTable>& nameTables()
{
    static const std::vector<NameTable> tables = {
        {u"ID_M"_s,
         u"select id, symbol, nazwa, abc from maszyny"_s,
         {&TPlanColumns::symbol, &TPlanColumns::maszyna, &TPlanColumns::abc}},
        {u"ID_PO"_s, u"select id, nazwisko ||' '||  imie from kp_users"_s, {&TPlanColumns::po}},
        {u"P_IDI"_s, u"select id, fraza from kp_dict"_s, {&TPlanColumns::p_index}},
        {u"ID_T"_s,
         u"select id, nazwa, symbol from tools"_s,
         {&TPlanColumns::tool_nazwa, &TPlanColumns::tool_symbol}},
        {u"ID_OP"_s,
         u"select id, nazwa, symbol from pp_karta"_s,
         {&TPlanColumns::op_nazwa, &TPlanColumns::op_symbol}},
    };
    return tables;
}

// Ids per statement: the statement is prepared once per table and run again
// for each slice; a short list keeps the server's test of each row cheap.
constexpr size_t kSlice = 50;

QString inList()
{
    QStringList markers;
    for (size_t i = 0; i < kSlice; ++i)
        markers << u":k"_s + QString::number(i);
    return u" where id in ("_s + markers.join(u',') + u")"_s;
}

// The names of the ids the rows hold in column key, by id.
QHash<int, TPlanRow> namesOf(fb::Query& q, const NameTable& table, const std::vector<TPlanRow>& rows, int key)
{
    std::vector<int> ids;
    if (key < 0) return {};
    for (const TPlanRow& row : rows)
        if (const QVariant& v = row[size_t(key)]; v.isValid()) ids.push_back(v.toInt());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QHash<int, TPlanRow> names;
    if (ids.empty()) return names;
    q.setSql(table.select + inList());
    for (size_t from = 0; from < ids.size(); from += kSlice) {
        // A short last slice repeats its last id.
        for (size_t i = 0; i < kSlice; ++i)
            q.setParam(int(i), ids[std::min(from + i, ids.size() - 1)]);
        q.execute();
        for (; !q.eof(); q.next())
            names.insert(q.value(0).toInt(), TPlanRow(q.row().begin() + 1, q.row().end()));
        q.close();
    }
    return names;
}

} // namespace

void Append(fb::Query& q, std::vector<TPlanRow>& rows, TPlanColumns& f)
{
    std::vector<int> keys;
    for (const NameTable& table : nameTables())
        keys.push_back(q.fieldIndex(table.key));
    q.close();
    int column = rows.empty() ? 0 : int(rows.front().size());
    for (size_t t = 0; t < nameTables().size(); ++t) {
        const NameTable& table = nameTables()[t];
        const QHash<int, TPlanRow> names = namesOf(q, table, rows, keys[t]);
        for (TPlanRow& row : rows) {
            const QVariant key = keys[t] >= 0 ? row[size_t(keys[t])] : QVariant();
            const auto found = key.isValid() ? names.constFind(key.toInt()) : names.cend();
            for (size_t i = 0; i < table.columns.size(); ++i)
                row.push_back(found != names.cend() ? found->at(i) : QVariant());
        }
        for (int TPlanColumns::*c : table.columns)
            f.*c = column++;
    }
}

} // namespace CalendarCardNames
