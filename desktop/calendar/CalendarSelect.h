#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace fb {
class Query;
}

// The filter ids of a calendar; 0 = no filter.
struct TPBFiltry {
    int dzial_id = 0;     // department
    int index_id = 0;     // machine index
    int linia_id = 0;     // production line
    int pracownik_id = 0; // responsible person
};

// The kinds a calendar's kind box stands for, as its line of the kind group.
namespace CalendarKinds {
inline constexpr char Reactive[] = "or ev.mode in (0,1,2,4,5 )";
inline constexpr char Requests[] = "or ev.mode in( 3 )";
inline constexpr char Planned[] = "or ev.mode in(7,8 )";
inline constexpr char Inspections[] = "or ev.mode in( 6 )";
inline constexpr char ToolChecks[] = "or ev.mode in( 9 )";
inline constexpr char InstrumentChecks[] = "or ev.mode in( 10 )";
} // namespace CalendarKinds

// A calendar's select: its lines and the values of its parameters.
class TCalendarSelect {
public:
    void add(const QString& line) { m_lines << line; }
    void bind(const QString& name, const QVariant& value) { m_params.append({name, value}); }
    // A filter's line with its value as parameter `name`; nothing for no value (0).
    void addFilter(int id, const QString& line, const QString& name)
    {
        if (id == 0) return;
        add(line);
        bind(name, id);
    }
    // The filters in the calendars' order (department, person, index, line)
    // and the only-open line.
    void addFilters(const TPBFiltry& f, bool onlyOpen);
    // The ticked kinds as one group, which finds nothing when none is ticked.
    void addKinds(const QList<const char*>& tickedLines);

    QString sql() const { return m_lines.join(QLatin1Char('\n')); }
    // Sets the text and the values on q.
    void applyTo(fb::Query& q) const;

private:
    QStringList m_lines;
    QList<std::pair<QString, QVariant>> m_params;
};
