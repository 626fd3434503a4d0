/*
 * Copies rows of the MES database into records that no longer need the query. MesReadRows runs a
 * select inside Run and turns each fetched row into a MesRecord, which holds the values under
 * upper-case names; the typed getters convert a value when asked. The caller gets the finished
 * list or, after an error, no list at all.
 */
#include "MesDbRead.h"

#include "FbQuery.h"
#include "FbTransaction.h"
#include "database/uKVXL_FIB_rule.h"
#include "util/DateTimeValue.h"

Q_LOGGING_CATEGORY(lcMes, "orvo.mes")

using namespace TransactionRule;

MesRecord::MesRecord(const fb::Query& q)
{
    for (int c = 0; c < q.fieldCount(); ++c)
        m_values.insert(q.fieldDef(c).name.toUpper(), q.value(c));
}

int MesRecord::i(const QString& column) const
{
    return m_values.value(column.toUpper()).toInt();
}

double MesRecord::f(const QString& column) const
{
    return m_values.value(column.toUpper()).toDouble();
}

QString MesRecord::s(const QString& column) const
{
    return m_values.value(column.toUpper()).toString();
}

QByteArray MesRecord::bytes(const QString& column) const
{
    return m_values.value(column.toUpper()).toByteArray();
}

double MesRecord::dt(const QString& column) const
{
    // A column the row lacks gives an invalid variant and returns 0.0 without a conversion.
    const QVariant v = m_values.value(column.toUpper());
    return v.isValid() ? TDateTime::fromQDateTime(v.toDateTime()).days() : 0.0;
}

std::optional<QList<MesRecord>> MesReadRows(fb::Query& q, const QString& sql, const QVariantList& values,
                                            qsizetype maxRows, std::optional<fb::DbError>* failure)
{
    QList<MesRecord> rows;
    const Result r = Run(*q.transaction(), Access::Read, OnError::RollBack, [&] {
        rows.clear(); // a read run again after a reconnection starts over
        q.setSql(sql);
        for (qsizetype p = 0; p < values.size(); ++p)
            q.setParam(int(p), values[p]);
        q.execute();
        // The limit is tested before a row is taken, so maxRows 0 gives an empty list and 2 stops
        // after two rows.
        for (; !q.eof() && (maxRows < 0 || rows.size() < maxRows); q.next())
            rows << MesRecord(q);
        q.close();
        q.transaction()->commit();
    });
    if (r.error) {
        qCWarning(lcMes).noquote() << "Odczyt z bazy MES nie powiódł się:" << sql.simplified() << "-"
                                   << r.error->message();
        // Written only on an error; after a good read the caller's variable keeps what it held.
        if (failure) *failure = r.error;
        return std::nullopt;
    }
    return rows;
}
