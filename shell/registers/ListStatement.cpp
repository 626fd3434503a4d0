/*
 * Builds the SQL text and the named parameters of a register's list and hands both to a dataset at
 * the end. The constructor fixes the mode: one record found by its id, or the whole list. In the
 * one-record mode the add methods leave text and parameters alone, so a placeholder and its value
 * come in together or not at all.
 */
#include "registers/ListStatement.h"

#include "FbDataSet.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataView.h"

using namespace Qt::Literals::StringLiterals;

namespace register_list {

ListStatement::ListStatement(QString select, const TKVXC_DataView& dv, const QString& alias)
    : ListStatement(std::move(select), dv, alias, u"where "_s + alias + u".id<>0"_s)
{
    addMarker(dv, alias);
}

ListStatement::ListStatement(QString select, const TKVXC_DataView& dv, const QString& alias,
                             const QString& listWhere)
    : m_sql(std::move(select)), m_oneRecord(dv.id_1r_mode)
{
    // The where is glued straight onto select, so select must end in a blank or a line break.
    if (m_oneRecord) {
        m_sql += u"where "_s + alias + u".id= :id1\n"_s;
        m_params.insert(u"id1"_s, dv.id_1r);
    } else {
        m_sql += listWhere + u'\n';
    }
}

void ListStatement::add(const QString& condition)
{
    if (!m_oneRecord) m_sql += condition + u'\n';
}

void ListStatement::add(const QString& condition, const QString& param, const QVariant& value)
{
    if (m_oneRecord) return;
    m_sql += condition + u'\n';
    m_params.insert(param, value);
}

void ListStatement::addMarker(const TKVXC_DataView& dv, const QString& alias)
{
    if (const QString m = dv.MAsStr(alias); !m.isEmpty()) add(m);
}

void ListStatement::addFilterConditions(const TKVXC_Filtry& fc,
                                        std::initializer_list<FilterCondition> conditions)
{
    for (const FilterCondition& c : conditions)
        if (const int id = fc.FilterId(c.item)) add(c.condition, c.param, id);
}

void ListStatement::addPeriod(const TKVXC_Filtry& fc, int item, const QString& column, PeriodValues values)
{
    const TKFRMD* period = fc.ob[item].rmd;
    // add tests the one-record mode too, but day2 is inserted directly below; without this test it
    // would be set for a statement that has no :day2.
    if (m_oneRecord || !period || period->range_disable) return;
    const QDateTime start = period->dtStart.toQDateTime();
    const QDateTime stop = period->dtStop.toQDateTime();
    const bool dates = values == PeriodValues::Dates;
    add(u"and "_s + column + u">= :day  and "_s + column + u" <= :day2"_s, u"day"_s,
        dates ? QVariant(start.date()) : QVariant(start));
    // The names day and day2 are fixed, so a second period in one statement would overwrite the
    // values of the first.
    m_params.insert(u"day2"_s, dates ? QVariant(stop.date()) : QVariant(stop));
}

void ListStatement::orderBy(const QString& columns)
{
    // Kept apart from m_sql, so conditions added after this call still land before the order. A
    // second call replaces the first.
    m_order = u"order by "_s + columns;
}

QString ListStatement::sql() const
{
    return m_sql + m_order;
}

void ListStatement::applyTo(fb::DataSet& ds) const
{
    ds.setSelectSql(sql());
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        ds.setParam(it.key(), it.value());
}

} // namespace register_list
