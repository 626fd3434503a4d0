/*
 * Turns coded task, timing, comment and period values into phrases, pictures and colours, paints
 * the legend from them, and reads and writes the comment table. Queries are made on demand by
 * initDB and follow the main database when it is replaced. Reads go through Q2 and fill cmtc,
 * while writes use the query the caller passes. The writing methods that handle their own
 * transaction leave any database error in m_lastFailure, so a caller can tell a refusal by the
 * database from a user who backed out.
 */
#include "tool/uTPM_tool.h"

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "look/HouseFont.h"
#include "look/ImageList.h"
#include "look/controls/UMultiEdit.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "tools/LoginOnDemand.h"

#include <QFontMetrics>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<TTPMtool> TPMtool;

namespace {

// ":g0, :g1, ..." for n ids.
QString idParameters(qsizetype n)
{
    QStringList names;
    for (qsizetype i = 0; i < n; ++i)
        names << u":g"_s + QString::number(i);
    // Three ids give ":g0, :g1, :g2". Zero ids give an empty text, which is no valid SQL list, so
    // callers handle an empty list beforehand.
    return names.join(u", "_s);
}

QVariantList asValues(const QList<int>& ids)
{
    QVariantList values;
    for (int id : ids)
        values << id;
    return values;
}

// The counts lambda reads these columns by position: all, important, Red Label. Over no rows SUM
// yields NULL, which toInt turns into 0.
const QString kCountColumns = u"SELECT   COUNT(*) AS mc, SUM(CASE WHEN c.k = 1 THEN 1 ELSE 0 END) AS mck, "
                              u"SUM(CASE WHEN c.ck = 1 THEN 1 ELSE 0 END) AS mcck "_s;

int intOf(const fb::Query& q, int column)
{
    return q.eof() ? 0 : q.value(column).toInt();
}

} // namespace

TTPMtool::TTPMtool() = default;
TTPMtool::~TTPMtool() = default;

const ImageList& TTPMtool::Images() const
{
    return CreateImageResources()->ImageList_tpm;
}

// Does nothing while the queries belong to the current database. Otherwise the queries are dropped
// before the transactions they run in, and both pairs are made anew. References taken from Q or Q2
// earlier are then invalid, so fetch them again rather than keep them.
void TTPMtool::initDB()
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    if (m_q && m_db == db) return;
    m_q2.reset();
    m_q.reset();
    m_trq2.reset();
    m_trq.reset();
    m_db = db;
    if (!db) return;
    KVX->DBTool->createQT(*db, m_trq, m_q);
    KVX->DBTool->createQT(*db, m_trq2, m_q2);
}

// Needs an existing main database, since initDB leaves m_q empty without one.
fb::Query& TTPMtool::Q()
{
    initDB();
    return *m_q;
}

fb::Query& TTPMtool::Q2()
{
    initDB();
    return *m_q2;
}

// Kind 3 reads phrase 1513; a stored 12 becomes kind 0 and reads 1510.
QString TTPMtool::GetZadanieName(int nr)
{
    return slang(1510 + TaskKind(nr));
}

// Without the clamp a stored 7 would read phrase 1527, the name of comment type 0.
QString TTPMtool::GetKiedyName(int nr)
{
    return slang(1520 + TimingKind(nr));
}

// The number is not clamped here or in period_str, so the caller must stay within the range.
QString TTPMtool::CMTTypeName(int nr)
{
    return slang(1527 + nr);
}

QString TTPMtool::period_str(int nr)
{
    return slang(1533 + nr);
}

QString TTPMtool::icoTostr(int nr)
{
    return u"<b></b><img src=\"idx:"_s + QString::number(nr) + u"\">"_s;
}

// NotFilled and unknown values fall through to white. Off has its own near-white grey, not
// color_off.
TColor TTPMtool::state_color(int st) const
{
    switch (st) {
    case TpmState::OK:
        return color_green;
    case TpmState::NC:
        return color_yellow;
    case TpmState::P:
        return color_red;
    case TpmState::Off:
        return RGBToColor(248, 248, 248);
    default:
        return clWhite;
    }
}

bool TTPMtool::terminalMode() const
{
    // Without a settings object the answer is false.
    return orvo_set && orvo_set->tpm_terminal_use;
}

int TTPMtool::MenuZadanie(const ImageList* iml) const
{
    TTagPUPTable items;
    for (int n = 0; n <= 8; ++n)
        KVX->D->TagPUAdd(items, GetZadanieName(n), n, true);
    return KVX->D->TagPopUpEx(items, iml);
}

int TTPMtool::MenuKiedy(const ImageList* iml) const
{
    TTagPUPTable items;
    // Timing kinds 1 to 6 take pictures 9 to 14 through KiedyImage, whereas a task kind is its own
    // picture number.
    for (int n = 0; n <= 6; ++n)
        KVX->D->TagPUAdd(items, GetKiedyName(n), KiedyImage(n), true);
    return KVX->D->TagPopUpEx(items, iml);
}

void TTPMtool::period_to_me(TMultiEdit* me, bool wall) const
{
    me->changemode(meStringList);
    QStringList list;
    // With this extra entry each period moves down one place: period 0 is then at index 1.
    if (wall) list << u"wszytskie"_s;
    for (int p = 0; p <= 2; ++p)
        list << period_str(p);
    me->setvlist(list);
}

void TTPMtool::legenda(QImage& img) const
{
    // An image passed in is painted over at its own size, without being cleared.
    if (img.isNull()) {
        img = QImage(kLegendSize, QImage::Format_ARGB32);
        img.fill(Qt::white);
    }
    QPainter cv(&img);
    QFont font(HouseFontFamily());
    font.setPointSize(9);
    cv.setFont(font);
    const ImageList& pictures = Images();
    auto box = [&](int left, int top, int picture, const QString& name) {
        cv.setPen(QPen(QColor(128, 128, 128), 1));
        cv.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the given size, so 109 by 43 fills
        // exactly 110 by 44.
        cv.drawRect(left, top, 110 - 1, 44 - 1);
        cv.drawPixmap(left, top, pictures.pixmap(picture));
        cv.setPen(Qt::black);
        // Size 9 unless the name would not fit the box whole in the house font.
        QFont f = font;
        // Shrinks in half-point steps until the name fits 105 pixels or the size reaches 6. It
        // works on a copy, so a long name does not shrink the next box's text.
        while (QFontMetrics(f).horizontalAdvance(name) > 110 - 5 && f.pointSizeF() > 6)
            f.setPointSizeF(f.pointSizeF() - 0.5);
        cv.setFont(f);
        // The name's top 28 pixels down, as the class library writes text.
        cv.drawText(QRect(left + 3, top + 28, 110 - 4, 44 - 29), Qt::AlignLeft | Qt::AlignTop, name);
    };
    // Lefts run from 1 to 771, so the eighth box ends at pixel 880 of the 882.
    for (int n = 1; n <= 8; ++n)
        box(110 * (n - 1) + 1, 1, n, GetZadanieName(n));
    for (int n = 1; n <= 6; ++n)
        box(110 * (n - 1) + 1, 55, n + 8, GetKiedyName(n));
    box(771, 55, kAttentionImage, u"Zachować uwagę!"_s);
}

// Leaves the transaction to the caller. The month stored is today's; CS.rok and CS.mc are not
// used.
void TTPMtool::InsertCMT(fb::Query& q, const TTPM_cmt_set& CS)
{
    // The clock is read once, so the timestamp and the year, month and day agree even at midnight.
    const QDateTime now = WallClockNow();
    const QDate today = now.date();
    q.setSql(u"Insert into tpm_pm_cmt ( mode,m2, m_id,pm_id,u_id,czas,rok,mc,dz,note,k,card,ck  ) "
             u"Values (:mode,:m2, :m_id,:pm_id,:u_id,:czas,:rok,:mc,:dz,:note,:k,:card,:ck)"_s);
    // Bound by position: the order must match the thirteen parameters in the SQL above.
    const QVariantList values{int(CS.mode), int(CS.m2),   CS.m_id,       CS.pm_id,    KVX->USR->CU.id,
                              now,          today.year(), today.month(), today.day(), CS.note,
                              CS.k ? 1 : 0, CS.card,      CS.ck ? 1 : 0};
    for (qsizetype i = 0; i < values.size(); ++i)
        q.setParam(int(i), values[i]);
    q.execute();
}

bool TTPMtool::ToCMT(fb::Query& q, const TTPM_cmt_set& CS)
{
    const auto result = TransactionRule::Run(*q.transaction(), TransactionRule::Access::Write,
                                             TransactionRule::OnError::RollBack, [&] { InsertCMT(q, CS); });
    // Also assigned after a success, so an older failure does not linger.
    m_lastFailure = result.error;
    return result.ok();
}

bool TTPMtool::get_cmt_count(int mid, int rok, const QList<int>& ids, int mc)
{
    if (mid == 0) return true;
    fb::Query& q = Q2();
    using namespace TransactionRule;
    bool ok = true;
    auto counts = [&](const QString& sql, const QVariantList& values, int& all, int& important, int& red) {
        // Results land in locals first and reach cmtc only when the whole statement succeeded. A
        // failure clears ok, but the remaining selects still run.
        int a = 0, i = 0, r = 0;
        const Result res = RunStatement(q, Access::Read, OnError::RollBack, sql, values, [&] {
            a = intOf(q, 0);
            i = intOf(q, 1);
            r = intOf(q, 2);
        });
        if (!res.ok()) {
            ok = false;
            return;
        }
        all = a;
        important = i;
        red = r;
    };
    counts(kCountColumns + u"FROM TPM_PM_CMT C  where c.m_id =:id and c.rok=:rok and c.mc=:mc "_s,
           {mid, rok, mc}, cmtc.mc, cmtc.mck, cmtc.mcck);
    if (ids.isEmpty()) {
        cmtc.gc = cmtc.gck = cmtc.gcck = cmtc.gw_count = 0;
        cmtc.gw_last = {};
    } else {
        const QString in = idParameters(ids.size());
        // Values follow the text: ids first, then year and month. Ids 4 and 9 for May 2024 bind 4,
        // 9, 2024, 5.
        counts(kCountColumns + u"FROM TPM_PM_CMT C  where c.m_id in ("_s + in +
                   u") and c.rok=:rok and c.mc=:mc "_s,
               asValues(ids) << rok << mc, cmtc.gc, cmtc.gck, cmtc.gcck);
        QDate last;
        int count = 0;
        // Accidents are not limited to the month; they cover everything recorded for the listed
        // machines.
        const Result res = RunStatement(
            q, Access::Read, OnError::RollBack,
            u"select max(w.data) as md, count(*) as wr   from wypadki W where w.id_m in ("_s + in + u")"_s,
            asValues(ids), [&] {
                if (q.eof()) return;
                last = WallClock(q.value(0)).date();
                count = q.value(1).toInt();
            });
        if (res.ok()) {
            cmtc.gw_last = last;
            cmtc.gw_count = count;
        } else {
            ok = false;
        }
    }
    // The reads are over; nothing to keep.
    q.close();
    q.transaction()->rollback();
    return ok;
}

// "5, x,,7" gives 5 and 7. Duplicates, zero and negative numbers are kept.
QList<int> TTPMtool::IdsFromText(const QString& key)
{
    QList<int> ids;
    for (const QString& part : key.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok) ids << id;
    }
    return ids;
}

int TTPMtool::InverseRedLabel(fb::Query& q, int idd, bool state)
{
    // Cleared before any early return, so a 0 after a refusal by the user carries no old error.
    m_lastFailure.reset();
    if (idd == 0) return 0;
    LoginOnDemand login;
    if (!login.userWithCardRight()) return 0;
    // The state only picks the wording of the question; it is not passed to the write.
    const QString question =
        state ? u"Zdjąć oznaczenie <b>RedLabel</b> ?"_s : u" Oznaczyć jako <b>RedLabel</b> ?"_s;
    if (!KVX->D->YesNo(question, false)) return 0;
    if (!myFib->InverseValue(q, idd, u"TPM_PM_CMT"_s, u"CK"_s)) {
        m_lastFailure = myFib->WriteFailure();
        return 0;
    }
    return idd;
}

int TTPMtool::CMT_CMT(fb::Query& q, int idd)
{
    m_lastFailure.reset();
    if (idd == 0) return 0;
    LoginOnDemand login;
    if (!login.userWithCardRight()) return 0;
    // Stamped before the input box opens, so the time is when the reply was begun.
    const QString header =
        u"--[ "_s + WallClockNow().toString(HouseDateTimeFormat) + u"  "_s + KVX->USR->CU.user2 + u" ]--"_s;
    // Typing stops at the reply's 200 characters.
    const QString reply = KVX->D->GetText(QString(), u"skomentuj"_s, 200, false);
    if (reply.isEmpty()) return 0;
    // The reply goes under the text as stored now, read and written in one
    // transaction: a reply another workstation wrote meanwhile stays.
    bool stored = false;
    const auto result = TransactionRule::Run(
        *q.transaction(), TransactionRule::Access::Write, TransactionRule::OnError::RollBack, [&] {
            // The lock holds the row until the transaction ends, so no other writer can change the
            // note between this select and the update.
            q.setSql(u"select note from TPM_PM_CMT where id = :id with lock"_s);
            q.setParam(0, idd);
            q.execute();
            if (q.eof()) return; // the comment is gone
            const QString note = q.value(0).toString();
            // Splitting an empty text would give one empty line, and the reply would start below a
            // blank.
            QStringList lines = note.isEmpty() ? QStringList() : note.split(u'\n');
            lines << header << reply; // stored as typed, as a note from "Dodaj"
            q.setSql(u"update TPM_PM_CMT set note = :note where id = :id"_s);
            q.setParam(0, lines.join(u'\n'));
            q.setParam(1, idd);
            q.execute();
            stored = true;
        });
    m_lastFailure = result.error;
    // A vanished comment commits without error, so stored is checked too; LastFailure stays empty
    // then.
    return result.ok() && stored ? idd : 0;
}

// Later calls return the same object. No query is made here; that waits for the first use.
TTPMtool& CreateTpmTool()
{
    if (!TPMtool) TPMtool = std::make_unique<TTPMtool>();
    return *TPMtool;
}
