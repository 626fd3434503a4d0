/*
 * Collects the text of a calendar's select line by line, with the parameter values its filters
 * need, and puts both on a query. The caller adds the head with its where clause first, since the
 * filter and kind lines all continue it with "and".
 */
#include "CalendarSelect.h"

#include "FbQuery.h"

using namespace Qt::Literals::StringLiterals;

void TCalendarSelect::addFilters(const TPBFiltry& f, bool onlyOpen)
{
    addFilter(f.dzial_id, u"and ev.id_m  in ( select id from maszyny  where maszyny.id_w = :idw) "_s,
              u"idw"_s);
    addFilter(f.pracownik_id, u"and ev.id_po =:pod "_s, u"pod"_s);
    addFilter(f.index_id, u"and EV.id_m  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s,
              u"ids"_s);
    addFilter(f.linia_id, u"and EV.id_m  in ( select id from maszyny  where maszyny.id_lp = :idlp) "_s,
              u"idlp"_s);
    if (onlyOpen) add(u"and ev.ok=0"_s);
}

void TCalendarSelect::addKinds(const QList<const char*>& tickedLines)
{
    // Kind 100 does not exist: with no box ticked nothing is found.
    add(u"and( ev.mode =100"_s);
    for (const char* line : tickedLines)
        add(QString::fromLatin1(line));
    add(u")"_s);
}

void TCalendarSelect::applyTo(fb::Query& q) const
{
    // The text goes first, because the parameters set next are named in it.
    q.setSql(sql());
    for (const auto& [name, value] : m_params)
        q.setParam(name, value);
}
