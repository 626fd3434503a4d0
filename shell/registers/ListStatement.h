#pragma once

#include <QString>
#include <QVariant>
#include <QVariantHash>
#include <initializer_list>

class TKVXC_DataView;
class TKVXC_Filtry;
namespace fb {
class DataSet;
}

namespace register_list {

// A filter item that narrows a list to the id chosen in it: the condition,
// naming its parameter, is added only while the item has a choice.
struct FilterCondition {
    int item;
    QString condition;
    QString param;
};

// The statement of a register's list with its parameters. It starts with the
// one record the view shows alone, whatever the filters say, or else with the
// list's own where; the conditions then narrow the list only, never the one
// record. Each condition is a line of its own, its `and` written out.
class ListStatement {
public:
    // select, then `where alias.id= :id1` for the view's one record, or else
    // `where alias.id<>0` and the view's marker condition.
    ListStatement(QString select, const TKVXC_DataView& dv, const QString& alias);
    // The same with listWhere in place of `where alias.id<>0` and without the
    // marker condition, for the lists that choose their own rows.
    ListStatement(QString select, const TKVXC_DataView& dv, const QString& alias, const QString& listWhere);

    bool oneRecord() const { return m_oneRecord; }

    void add(const QString& condition);
    void add(const QString& condition, const QString& param, const QVariant& value);
    // The marker boxes' condition on alias, when they ask for one.
    void addMarker(const TKVXC_DataView& dv, const QString& alias);
    void addFilterConditions(const TKVXC_Filtry& fc, std::initializer_list<FilterCondition> conditions);

    // `column` within the range of the period selector `item` (:day, :day2),
    // unless it is set to no limit. Columns of type DATE compare with dates.
    enum class PeriodValues { DateTimes, Dates };
    void addPeriod(const TKVXC_Filtry& fc, int item, const QString& column,
                   PeriodValues values = PeriodValues::DateTimes);

    // `order by columns`, the statement's last line in either mode.
    void orderBy(const QString& columns);

    QString sql() const;
    const QVariantHash& params() const { return m_params; }
    // The statement and its parameters into ds.
    void applyTo(fb::DataSet& ds) const;

private:
    QString m_sql;
    QString m_order;
    QVariantHash m_params;
    bool m_oneRecord = false;
};

} // namespace register_list
