#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "card/uTPM_Card.h"
#include "card/uTPM_CardGrid.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "filling/uTPM_PM_Edit.h"
#include "tool/uTPM_tool.h"

#include <QTableWidget>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

namespace {

// The id of the filled card's remarks comment; 0 when it has none yet.
int remarksComment(fb::Query& q, int pm)
{
    q.setSql(u"select first 1 c.id from TPM_PM_CMT C WHERE  c.pm_id=:pm and c.m2=1  "_s);
    q.setParam(0, pm);
    q.execute();
    const int id = q.eof() ? 0 : q.value(0).toInt();
    q.close();
    return id;
}

// The slot's first row. The insert takes the slot's lock (TPM_PM_SLOT), and
// only then is the slot looked at: another workstation's first save of it
// either still holds the lock or has committed its row, and this one is
// refused either way rather than making a second row.
void insertFirstRow(fb::Query& q, const QVariantList& values)
{
    q.setSql(u"insert into TPM_PM (ID, M_ID, U_ID, AU_ID, CZAS, ROK, MC, DZ, ZR, MODE, STATE, "
             u"ASTATE,ccount, jsset,jscfg,czasack)\n"
             u"values (:ID,:M_ID, :U_ID, :AU_ID, :CZAS, :ROK, :MC, :DZ, :ZR, :MODE, :STATE, "
             u":ASTATE,:ccount, :jsset,:jscfg,:czasack)"_s);
    for (int i = 0; i < values.size(); ++i)
        q.setParam(i, values[i]);
    try {
        q.execute();
    } catch (const fb::DbError& e) {
        const bool locked = e.kind() == fb::ErrorKind::Deadlock ||
                            e.kind() == fb::ErrorKind::UpdateConflict ||
                            e.kind() == fb::ErrorKind::UniqueViolation;
        if (locked) throw fb::DbError(fb::ErrorKind::Other, TTPM_PM_Edit::SlotFilledMeanwhile);
        throw;
    }
    q.setSql(u"select count(*) from tpm_pm where m_id =:mid and rok=:rok and mc=:mc and dz=:dz and zr=:zr"_s);
    q.setParam(0, values[1]); // M_ID
    for (int i = 1; i < 5; ++i)
        q.setParam(i, values[4 + i]); // ROK, MC, DZ, ZR
    q.execute();
    const bool filled = q.value(0).toInt() > 1;
    q.close();
    if (filled) throw fb::DbError(fb::ErrorKind::Other, TTPM_PM_Edit::SlotFilledMeanwhile);
}

} // namespace

bool TTPM_PM_Edit::save()
{
    QList<std::pair<QString, QString>> remarks;
    for (int r = 1; r <= card->row_count; ++r)
        remarks.append({TpmGrid::Cell(sgc, TTPM_Card::cNazwa, r), TpmGrid::Cell(sgc, TTPM_Card::cCmt, r)});
    const QString note = RemarksNote(remarks);
    const int state = card->toJSdata();
    const QDateTime now = WallClockNow();
    fb::Query& q = *m_q;
    const Result r = Run(*m_tr, Access::Write, OnError::RollBack, [&] {
        if (crr_id == 0) {
            // The generator could not be read when the window opened.
            q.setSql(u"select gen_id(GEN_TPM_PM_ID, 1) from rdb$database"_s);
            q.execute();
            new_id = q.value(0).toInt();
            q.close();
            crr_id = new_id;
        }
        const int remarksId = note.isEmpty() ? 0 : remarksComment(q, crr_id);
        const bool newRemarks = !note.isEmpty() && remarksId == 0;
        writeRow(q, state, ccount + (newRemarks ? 1 : 0), now);
        if (remarksId != 0) {
            q.setSql(u"UPDATE TPM_PM_CMT C set note= :ss \nWHERE  c.id=:id"_s);
            q.setParam(0, note);
            q.setParam(1, remarksId);
            q.execute();
        } else if (newRemarks) {
            TTPM_cmt_set cs;
            cs.mode = quint8(TpmCommentType::FromCard);
            cs.m2 = 1;
            cs.m_id = CSI.m_id;
            cs.pm_id = crr_id;
            cs.card = card_code;
            cs.note = note;
            TTPMtool::InsertCMT(q, cs);
        }
    });
    if (r.error) {
        ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
        return false;
    }
    return true;
}

void TTPM_PM_Edit::writeRow(fb::Query& q, int state, int count, const QDateTime& now)
{
    const int user = KVX->USR->CU.id;
    // A first acknowledgement is the saving user's, now; any other save keeps
    // the time and names who last changed the acknowledgement.
    const bool acknowledgedNow = !old_ack && ack;
    const QVariant au = acknowledgedNow ? user : au_id;
    const QVariant czasack = acknowledgedNow ? now : old_ack_time.toQDateTime();
    const int astate = ack ? 1 : 0;
    // Week and month slots are kept under day 0.
    const int day = CSI.zr <= 3 ? CSI.dz : 0;
    if (idd == 0) {
        insertFirstRow(q, {crr_id, CSI.m_id, user, au, now, CSI.rok, CSI.mc, day, CSI.zr, 0, state, astate,
                           count, card->js_data, card->js_conf, czasack});
        return;
    }
    // Changing only the acknowledgement is no edit: the last editor stays.
    const QVariant u2 = old_ack == ack ? QVariant(user) : old_u2_id != 0 ? QVariant(old_u2_id) : QVariant();
    m_row.Update(q,
                 u"UPDATE TPM_PM set state=:state,astate=:astate, jsset=:jsset,  u2_id=:u2_id, au_id=:au_id, "
                 u"ccount=:ccount, czase=:czase,czasack=:czasack "_s,
                 [&] {
                     const QVariantList values{state, astate, card->js_data, u2, au, count, now, czasack};
                     for (int i = 0; i < values.size(); ++i)
                         q.setParam(i, values[i]);
                 });
}
