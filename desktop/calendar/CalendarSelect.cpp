#include "CalendarSelect.h"

#include "FbQuery.h"

using namespace Qt::Literals::StringLiterals;

void TCalendarSelect::addFilters(const TPBFiltry& f, bool onlyOpen)
{
    if (f.dzial_id != 0) {
        add(u"and ev.id_m  in ( select id from maszyny  where maszyny.id_w = :idw) "_s);
        bind(u"idw"_s, f.dzial_id);
    }
    if (f.pracownik_id != 0) {
        add(u"and ev.id_po =:pod "_s);
        bind(u"pod"_s, f.pracownik_id);
    }
    if (f.index_id != 0) {
        add(u"and EV.id_m  in ( select idM from maszyny_i LI  where LI.ids = :ids) "_s);
        bind(u"ids"_s, f.index_id);
    }
    if (f.linia_id != 0) {
        add(u"and EV.id_m  in ( select id from maszyny  where maszyny.id_lp = :idlp) "_s);
        bind(u"idlp"_s, f.linia_id);
    }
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
    q.setSql(sql());
    for (const auto& [name, value] : m_params)
        q.setParam(name, value);
}
