/*
 * Supplies the SQL, display names and save checks that the Kaizen windows call, keeping no state
 * of its own. Refusals gathers the reasons and ShowRefusals presents them, so a save goes on only
 * when the latter returns false.
 */
#include "kaizen/KaizenRows.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "dialogs/uKVX_D.h"
#include "look/controls/UMultiEdit.h"

using namespace Qt::Literals::StringLiterals;

namespace kaizen {

QString SelectSql(bool withMachine, const QString& columns)
{
    // The left joins keep a proposal whose ids match no row, such as a general one with m_id 0;
    // its joined name is then null.
    return u"select K.*,"_s + columns +
           u"u1.nazwisko ||' '||  u1.imie  as dodal,u2.nazwisko ||' '||  u2.imie  as zatwierdzil, "_s +
           (withMachine ? u" m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna ,"_s : QString()) +
           u"d.fraza as grupa   from tpm_kaizen K\n"
           u"left join kp_users U1 on U1.id=K.u_id_add\n"
           u"left join kp_users U2 on U2.id=K.u_id_acpt\n"_s +
           (withMachine ? u"left join maszyny M on M.id = K.m_id \n"_s : QString()) +
           u"left join kp_dict D on D.id=K.g_id\n"_s;
}

QString StatusName(int status)
{
    return KVX->LD->FN(StatusList, status);
}

QString SubjectText(int p, const QString& machine)
{
    return p == 1 ? u"Wniosek ogólny"_s : machine;
}

QStringList Refusals(const QString& name, const QString& problem, const QList<Description>& descriptions)
{
    QStringList reasons;
    // The checks don't stop at the first failure: an empty name and a 7-character problem give two
    // reasons, shown together by ShowRefusals.
    if (name.isEmpty()) reasons << u"nazwa wniosku jest wymagana"_s;
    if (problem.size() < ShortestProblem) reasons << u"brak opisu problemu"_s;
    for (const Description& d : descriptions)
        if (const QString tooLong = TooLongReason(d.caption, d.text, d.limit); !tooLong.isEmpty())
            reasons << tooLong;
    return reasons;
}

bool ShowRefusals(const QStringList& reasons)
{
    if (reasons.isEmpty()) return false;
    KVX->D->OK_Warning(reasons.join(u"<br>"_s));
    return true;
}

} // namespace kaizen
