/*
 * Works out a station's cycle parameters from its model, its own overrides and its current order.
 * Calc is the entry point: it checks the station, chooses the machine or the aggregate calculation
 * by the model's tryb, and builds the info text last from the finished numbers. Both calculations
 * call back into the getters, which put a station's own value before the model's. Results are
 * written straight into the station's row in mesBase, so a field that a chosen mode does not set
 * keeps its earlier value.
 */
#include "uMES_BASE.h"
#include "uMES_Status.h"
#include "util/uKVXL.h"

#include <QStringBuilder>
#include <cfenv>
#include <cmath>
#include <limits>

qint32 MesNearest(long double v)
{
    // NaN fails both comparisons below and would reach the cast to an integer, which is undefined,
    // so it is turned into 0 first.
    if (std::isnan(v)) return 0;
    const int oldMode = std::fegetround();
    // nearbyint follows the current rounding mode of the thread, so the mode is set for this one
    // call and then put back for the caller.
    std::fesetround(FE_TONEAREST);
    const long double r = std::nearbyint(v);
    std::fesetround(oldMode);
    constexpr long double lo = std::numeric_limits<qint32>::min();
    constexpr long double hi = std::numeric_limits<qint32>::max();
    // The limits are applied before the cast because converting a value out of range is undefined.
    // For example, 3000000000 becomes 2147483647.
    return qint32(r < lo ? lo : r > hi ? hi : r);
}

namespace {

// The station's own value when it sets one, else the model's.
template <class T> T overridden(T station, T model)
{
    // Since 0 means "not set", a station cannot override a model's value with 0.
    return station != 0 ? station : model;
}

// Pieces per hour from a cycle time and a multiplicity; a cycle time of 0
// (an unset takt time) gives 0 rather than a division by zero.
qint32 perHour(long double cycle, long double kx)
{
    // Rounding happens once, at the end: a cycle of 7 s with multiplicity 2 gives 1028.57 and so
    // 1029, whereas rounding 3600 / 7 first would give 1028.
    return cycle != 0 ? MesNearest(3600.0L / cycle * kx) : 0;
}

// Allowed setup or adjustment time: 2 the model's minutes, 3 the order's;
// other values than 0..3 leave the stored value.
void allowedTime(qint32& out, quint8 mode, qint32 modelMinutes, qint32 orderMinutes)
{
    if (mode <= 1)
        out = 0;
    else if (mode == 2)
        out = modelMinutes * 60;
    else if (mode == 3)
        out = orderMinutes * 60;
}

void setCycle(TSVCyklParams& p, float x)
{
    p.czas_cyklu = x;
    // Taken from x before the fallback below, so an x of 0 gives 1 here and not 2. The sum is
    // rounded, not raised: 12.4 gives 13, and 2.5 becomes 3.5 and gives 4.
    p.ccyklum = MesNearest(static_cast<long double>(x) + 1);
    if (p.czas_cyklu == 0) p.czas_cyklu = 1.0f;
}

void calcMachine(const TSVPAramsCalc& calc, int nrsv, const TCFGModel& m, const TMesTaskRec& t,
                 TSVCyklParams& p)
{
    const bool order = t.id != 0;
    // A time_mode not listed below leaves 0, which setCycle turns into a cycle time of 1.
    float x = 0;
    switch (m.Time_mp.time_mode) {
    case 0:
    case 2:
        x = order ? t.occ : 1.0f;
        break;
    case 1:
        x = calc.GetTT(nrsv);
        break;
    }
    setCycle(p, x);

    qint32 r = 0;
    switch (m.Time_mp.mp_mode) {
    case 0:
        r = m.Time_mp.mp_time;
        break;
    case 1: {
        // With mp_krotnosc 1.5 and occ 20 this is 30, and the result 31. A product that rounds to
        // 0 counts as 1, so the result is then 2.
        qint32 k = MesNearest(static_cast<long double>(m.Time_mp.mp_krotnosc) * t.occ);
        if (k == 0) k = 1;
        r = k + 1;
        break;
    }
    case 2:
        r = 1;
        break;
    }
    p.czas_mp = r;

    if (m.cykl.krotnosc_op_disable) {
        p.kx = 1.0f;
        p.op = 1;
    } else {
        x = 0;
        switch (m.cykl.krotnosc_mode) {
        case 1:
            x = calc.GetKx(nrsv);
            break;
        case 2:
            x = t.krotnosc;
            break;
        case 3:
            // Both factors count: 2 from the station or model and 4 from the order give 8.
            x = float(static_cast<long double>(calc.GetKx(nrsv)) * t.krotnosc);
            break;
        }
        // Covers mode 0 as well as a factor that is not set; a multiplicity of 0 would make the
        // hourly output 0.
        if (x == 0) x = 1.0f;
        p.kx = x;

        switch (m.cykl.operacja_mode) {
        case 0:
            p.op = 1;
            break;
        case 1:
            p.op = m.cykl.operacja_cop;
            break;
        case 2:
            p.op = t.operacje;
            break;
        }
        if (p.op == 0) p.op = 1;

        // Uses the cycle time that setCycle has already stored, so setCycle must run first. An
        // order with a 30 s cycle and multiplicity 2 gives 240 pieces an hour; without an order it
        // is 0.
        const qint32 byOrder = order ? perHour(p.czas_cyklu, x) : 0;
        switch (m.Time_mp.podstawa_wydajnosci_metoda) {
        case 0:
            // A station that takes no orders would always get 0 from byOrder, so its output is
            // based on the takt time instead.
            p.podstawa_wydajnosc = m.task.use_mode == 2 ? perHour(calc.GetTT(nrsv), x) : byOrder;
            break;
        case 1:
            p.podstawa_wydajnosc = m.Time_mp.podstawa_wydajnosci_px;
            break;
        case 3:
            // The fixed amount is added to the calculated one: 240 and 10 give 250. A method not
            // listed here leaves the stored figure.
            p.podstawa_wydajnosc = byOrder + m.Time_mp.podstawa_wydajnosci_px;
            break;
        }
    }
    // Both times are stored in seconds: an order's 5 minutes under mode 3 become 300.
    allowedTime(p.czas_np, m.oee.modep, m.oee.tpz, t.opt_p);
    allowedTime(p.czas_nu, m.oee.modeu, m.oee.tpu, t.opt_u);
}

void calcAggregate(const TSVPAramsCalc& calc, int nrsv, const TCFGModel& m, TSVCyklParams& p)
{
    float x = 0;
    switch (m.Time_mp.time_mode) {
    case 0:
    case 2:
        // An aggregate does not look at the order, so these modes use a fixed cycle of 1, and
        // setCycle makes ccyklum 2.
        x = 1.0f;
        break;
    case 1:
        x = calc.GetTT(nrsv);
        break;
    }
    setCycle(p, x);
    if (m.Time_mp.mp_mode == 0)
        p.czas_mp = calc.GetMP(nrsv);
    else if (m.Time_mp.mp_mode <= 2)
        p.czas_mp = 1;
    p.kx = 1.0f;
    p.op = 1;
    p.podstawa_wydajnosc = 0;
}

QString simpleInfo(const TSVCyklParams& p)
{
    // recomputed for every station after each configuration load: the builder
    // sizes the text once instead of copying it at every piece
    const auto n = [](qint64 v) { return QString::number(v); };
    // The number in brackets is ccyklum, the rounded limit next to the exact cycle time. The
    // pieces are joined into the QString within this statement, while the temporary strings still
    // exist.
    return u"cc:" % myStr->MyFormatFloat(QStringLiteral("0.##"), p.czas_cyklu) % u'[' % n(p.ccyklum) %
           u"]   mp:" % n(p.czas_mp) % u"   k:" % myStr->MyFormatFloat(QStringLiteral("0.####"), p.kx) %
           u" op:" % n(p.op) % u"   pw:" % n(p.podstawa_wydajnosc) % u"  tpz:" % n(p.czas_np) % u"  tpu:" %
           n(p.czas_nu);
}

} // namespace

float TSVPAramsCalc::GetKx(int nrsv) const
{
    const TCFGSV* sv = mesBase->station(nrsv);
    const TCFGModel* m = mesBase->modelOf(nrsv);
    // A missing station or model gives 0, the same as a value not set; calcMachine then falls back
    // to a multiplicity of 1.
    return sv && m ? overridden(sv->modelov.krotnosc_kx, m->cykl.krotnosc_kx) : 0.0f;
}

float TSVPAramsCalc::GetTT(int nrsv) const
{
    const TCFGSV* sv = mesBase->station(nrsv);
    const TCFGModel* m = mesBase->modelOf(nrsv);
    // A result of 0 means no takt time: setCycle then stores a cycle time of 1, while perHour
    // gives an output of 0.
    return sv && m ? overridden(sv->modelov.time_tt, m->Time_mp.time_tt) : 0.0f;
}

qint32 TSVPAramsCalc::GetMP(int nrsv) const
{
    const TCFGSV* sv = mesBase->station(nrsv);
    const TCFGModel* m = mesBase->modelOf(nrsv);
    return sv && m ? overridden(sv->modelov.mp_time, m->Time_mp.mp_time) : 0;
}

void TSVPAramsCalc::Calc(int nrsv) const
{
    TSVCyklParams* p = MesRow(mesBase->SVCyklParams, nrsv);
    const TCFGSV* sv = mesBase->station(nrsv);
    if (!p || !sv) return;
    // An unused station gets neutral values of 1 and needs no model, which is why this comes
    // before the model lookup.
    if (!sv->use) {
        p->simple_info = QStringLiteral("not use");
        p->ccyklum = 1;
        p->czas_cyklu = 1.0f;
        p->czas_mp = 1;
        p->kx = 1.0f;
        p->op = 1;
        return;
    }
    const TCFGModel* m = mesBase->modelOf(nrsv);
    if (!m) return;
    if (m->tryb == 0)
        calcMachine(*this, nrsv, *m, mesBase->SVDataCrr[size_t(nrsv)].Task, *p);
    else if (m->tryb == 1)
        calcAggregate(*this, nrsv, *m, *p);
    // Must stay last, as it prints the fields set above. With a tryb other than 0 or 1 it prints
    // the values already stored.
    p->simple_info = simpleInfo(*p);
}
