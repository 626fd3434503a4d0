/*
 * Presents an order's parameters in two forms: TaskParams builds mini-HTML from an order record,
 * and VTaskName and VTaskParams add rows to the shared side grid from the current row of a query.
 * In both, the model's settings decide which parameters appear. TaskParams writes its labels as
 * placeholders that TaskParNames replaces with phrases line by line, whereas the grid functions
 * ask for the phrases directly. Grid rows appear in the order of the calls, so the sequence of the
 * statements is the layout.
 */
#include "MesPhrases.h"
#include "core/uKVX_CORE.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/text/MiniHtml.h"
#include "uMES_Config_Info.h"
#include "util/uKVXL.h"

#include <utility>

namespace {

// The unnamed namespace keeps this helper local, so it does not collide at link time with the one
// of the same name and signature beside the other texts.
QString fmt(const char* format, double v)
{
    return myStr->MyFormatFloat(QString::fromLatin1(format), v);
}

// " [start x ]" after a value that changed since the order started.
QString sinceStart(float now, float start, const char* format)
{
    // A start value of 0 counts as not recorded and adds nothing. With 2 at the start and 4 now,
    // the format "0.##" adds "  [start 2 ]".
    return start != 0 && start != now
               ? QStringLiteral("  [start ") + fmt(format, start) + QStringLiteral(" ]")
               : QString();
}

} // namespace

QString TMES_Config_Info::TaskParNames(const QString& s) const
{
    // "$toolid" and "$tooln" go before "$tool", which begins both.
    static const std::pair<const char*, int> placeholders[] = {
        {"$target", 420},   {"$operation", 421},  {"$kr", 422},       {"$occ", 423},      {"$pakiet", 424},
        {"$gram", 425},     {"$opt_p", 426},      {"$opt_u", 427},    {"$opt_kxr", 428},  {"$toolid", 429},
        {"$tooln", 430},    {"$tool", 431},       {"$detail", 432},   {"$code", 433},     {"$txen", 434},
        {"$marketid", 435}, {"$marketname", 436}, {"$resumeno", 567}, {"$ressumedt", 568}};
    QString out = s;
    // Each pass works on the result of the one before, which is why the order of the table
    // matters: with "$tool" first, "$toolid" would become the tool phrase followed by "id".
    for (const auto& [placeholder, phrase] : placeholders)
        out.replace(QString::fromLatin1(placeholder), mslang(phrase), Qt::CaseInsensitive);
    return out;
}

QString TMES_Config_Info::TaskParams(const TMesTaskRec& p, int nrsv, bool use_ws)
{
    QString si = QStringLiteral("<ind=\"130\">");
    if (big_ind) {
        si = QStringLiteral("<ind=\"250\">");
        // Cleared as soon as it is read, so it serves one call, even if use_ws then overrides the
        // indent or the station turns out to be unknown. This write is why the method is not
        // const.
        big_ind = false;
    }
    if (use_ws) si = QStringLiteral("</td><td>");
    QString s;
    const auto line = [&](const QString& name, const QString& value) {
        // Only the name passes through TaskParNames. A product or tool called "$tool" in the
        // order's data therefore stays as it is.
        s += TaskParNames(name) + si + value + QStringLiteral("<br>");
    };
    const auto text = [](const QString& value) { return MiniHtml::Escape(value); };
    const auto n = [](qint64 v) { return QString::number(v); };

    line(QStringLiteral("ID"), n(p.id));
    const TCFGSV* sv = mesBase->station(nrsv);
    const TCFGModel* m = mesBase->modelOf(nrsv);
    // The ID needs no configuration and is already written; everything after this point reads the
    // station and its model.
    if (!sv || !m) return s;

    // Written as a lambda because the short form for task_use_mode 1 and the full list both need
    // these two lines, at different places.
    const auto multiplicityAndCycle = [&] {
        QString kr;
        switch (m->cykl.krotnosc_mode) {
        case 0:
            kr = QStringLiteral("1 [cfg]");
            break;
        case 1:
            kr = fmt("0.##", m->cykl.krotnosc_kx) + QStringLiteral(" [cfg]");
            break;
        case 2:
            kr = fmt("0.##", p.krotnosc) + sinceStart(p.krotnosc, p.krotnosc_start, "0.##");
            break;
        case 3: {
            // A factor set on the station wins over the model's. With 0 on the station, 4 in the
            // model and 2 in the order the line shows "2 x 4 [cfg]"; with 3 on the station it
            // shows "2 x 3 [cfg]".
            const float kx = sv->modelov.krotnosc_kx != 0 ? sv->modelov.krotnosc_kx : m->cykl.krotnosc_kx;
            kr = fmt("0.##", p.krotnosc) + QStringLiteral(" x ") + fmt("0.##", kx) + QStringLiteral(" [cfg]");
            break;
        }
        }
        line(QStringLiteral("$kr"), kr);
        QString occ;
        const QString byOrder = fmt("0.## sec.", p.occ) + sinceStart(p.occ, p.occ_start, "0.## sec.");
        switch (m->Time_mp.time_mode) {
        case 0:
            // An order that carries its own cycle time shows it even in signal mode; only at 0
            // does the signal text appear.
            occ = p.occ != 0 ? byOrder : QStringLiteral("signal  [cfg]");
            break;
        case 1:
            occ = fmt("0.## sec.", m->Time_mp.time_tt) + QStringLiteral("  [cfg]");
            break;
        case 2:
            occ = byOrder;
            break;
        }
        line(QStringLiteral("$occ"), occ);
    };

    if (sv->FC.task_use_mode == 1) {
        multiplicityAndCycle();
        return s;
    }
    if (p.product_id != 0) line(QStringLiteral("ProductID:"), n(p.product_id));
    if (sv->FC.use_task_target) {
        QString target = fmt("# ### ##0", p.target);
        // Compared directly and not through sinceStart: a starting target of 0 is a real quantity
        // and is shown when the target has changed.
        if (p.target != p.target_start)
            target += QStringLiteral("  [start ") + fmt("# ### ##0", p.target_start) + QStringLiteral("]");
        line(QStringLiteral("$target"), target);
    }
    if (m->task.tool) {
        line(QStringLiteral("$tool"), text(p.tool_name));
        line(QStringLiteral("$tooln"), text(p.tool_name_r));
        line(QStringLiteral("$toolid"), fmt("0.##", p.tool_id));
    }
    if (m->cykl.operacja_mode == 2) line(QStringLiteral("$operation"), n(p.operacje));
    multiplicityAndCycle();
    if (m->task.p_optkrotnosc) line(QStringLiteral("$opt_kxr"), fmt("### ##0", p.opt_kr));
    if (m->task.p_pakiet) line(QStringLiteral("$pakiet"), fmt("### ##0.##", p.pakiet));
    if (m->task.p_gramatura)
        line(QStringLiteral("$gram"),
             fmt("0.00g", p.gramatura) + sinceStart(p.gramatura, p.gramatura_start, "0.00g"));
    // Stored in hundredths. Dividing by 100.0 keeps the fraction, so 250 gives 2.50; an integer
    // division would give 2.
    if (m->task.p_dui) line(QStringLiteral("DUI"), fmt("0.00", p.dui / 100.0));
    if (m->oee.modep == 3) line(QStringLiteral("$opt_p"), fmt("0 min.", p.opt_p));
    if (m->oee.modeu == 3) line(QStringLiteral("$opt_u"), fmt("0 min.", p.opt_u));
    if (m->task.p_nr_detalu) line(text(m->task.p_nr_detalu_name), text(p.detal_nr));
    if (m->task.p_nr_code) line(text(m->task.p_nr_code_name), text(p.program_nr));
    if (p.toolex_lista != 0) {
        line(QStringLiteral("$TXEID"), n(p.toolex_lista));
        line(QStringLiteral("$txen"), text(p.toolex_lista_name));
    }
    // Both conditions are needed: the model must leave the choice of list to the order, and the
    // order must have one.
    if (m->market.mode == 2 && p.market_lista != 0) {
        line(QStringLiteral("$marketid"), n(p.market_lista));
        line(QStringLiteral("$marketname"), text(p.market_lista_name));
    }
    if (p.resume_no != 0) {
        line(QStringLiteral("$resumeno"), n(p.resume_no));
        // The date is worth showing only for a resumed order, so it shares the condition with the
        // number of resumptions.
        line(QStringLiteral("$ressumedt"), DateTimeText(TDateTime(p.resume_dt)));
    }
    if (p.spc) line(QStringLiteral("SPC"), QStringLiteral("Active"));
    return s;
}

void TMES_Config_Info::VTaskName(int /*m*/, const TKVXC_DSA& DSA, bool mz) const
{
    vgridt.Add(mslang(504), DSA.FBN(1, QStringLiteral("name")), true);
    if (!mz) vgridt.Add(QStringLiteral("  ID"), DSA.FBNIasS(1, QStringLiteral("id")));
    vgridt.Add(QStringLiteral("  ") + mslang(414), DSA.FBN(1, QStringLiteral("product")), true);
    vgridt.Add(QStringLiteral("  ") + mslang(414) + QStringLiteral(" ID"),
               DSA.FBNIasS(1, QStringLiteral("product_id")));
    vgridt.AddSeparator();
    // With mz the rows end after the product, without ID, status, start time and operator, and the
    // separator above closes the block.
    if (mz) return;
    vgridt.Add(QStringLiteral("Status"), DSA.FBN(1, QStringLiteral("sStatus")), true);
    vgridt.Add(slang(138), DSA.FBNDateTime(1, QStringLiteral("tbegin")));
    vgridt.Add(mslang(553), DSA.FBN(1, QStringLiteral("operator")), true);
    vgridt.AddSeparator();
}

void TMES_Config_Info::VTaskParams(int m, const TKVXC_DSA& DSA) const
{
    const auto col = [&](const char* name) { return DSA.FBN(1, QString::fromLatin1(name)); };
    const auto num = [&](const char* name, const char* format) {
        return DSA.FBNFloat(1, QString::fromLatin1(name), QString::fromLatin1(format));
    };
    const auto add = [](int phrase, const QString& value) { vgridt.Add(mslang(phrase), value); };
    // Prepared ahead because two of the branches below show it, with the same scale of hundredths
    // as in TaskParams.
    const QString dui = fmt("0.00", DSA.FBNI(1, QStringLiteral("dui")) / 100.0);
    const QString dsi = QStringLiteral("Defect Unit Index");
    // The second row has an empty label, so the other tool text reads as a continuation of the
    // first.
    const auto tools = [&] {
        add(431, col("tool"));
        vgridt.Add(QString(), col("tooln"));
        vgridt.AddSeparator();
    };
    // The cycle, the allowed times and the sizes, as a list without a model shows them.
    const auto cycleAndSizes = [&] {
        add(423, num("occ", "#0.## s."));
        add(426, col("opt_p"));
        add(427, col("opt_u"));
        add(424, num("pakiet", "#0.##"));
        add(425, num("gram", "#0.00 g"));
    };
    // m selects the layout: from 1 it is a model number whose settings filter the rows, 0 shows
    // the parameters without a model, and -1 is for a row with the columns kc, kbase and kopt. A
    // number above the table's end, or below -1, adds only the closing separator.
    if (m >= 1) {
        if (const TCFGModel* model = MesRow(mesBase->cfg_model, m)) {
            const Tcfg_m_task& t = model->task;
            if (t.zamowienie) {
                vgridt.Add(mslang(420), col("target"), true);
                vgridt.AddSeparator();
            }
            if (t.tool) tools();
            if (t.p_krotnosc) add(422, col("kr"));
            if (t.p_optkrotnosc) add(428, col("opt_kr"));
            if (t.p_occ) add(423, num("occ", "#0.## s."));
            // The allowed times have no flag in the task settings; as in TaskParams, 3 in the
            // model's oee modes brings them out.
            if (model->oee.modep == 3) add(426, col("opt_p"));
            if (model->oee.modeu == 3) add(427, col("opt_u"));
            if (t.p_pakiet) add(424, num("pakiet", "#0.##"));
            if (t.p_gramatura) add(425, num("gram", "#0.00 g"));
            if (t.p_dui) vgridt.Add(dsi, dui);
            if (t.p_nr_detalu) vgridt.Add(t.p_nr_detalu_name, col("DETAIL_NR"));
            if (t.p_nr_code) vgridt.Add(t.p_nr_code_name, col("code_NR"));
        }
    } else if (m == 0) {
        // With no model to say whether tools are used, the order's own tool_id decides; 0 leaves
        // out the tool rows and their separator.
        if (DSA.FBNI(1, QStringLiteral("tool_id")) != 0) tools();
        add(422, col("kr"));
        add(428, col("opt_kr"));
        cycleAndSizes();
        vgridt.Add(dsi, dui);
    } else if (m == -1) {
        // Same labels as above for multiplicity and its optimum, but read from kc and kopt, with
        // kbase as an extra row between them.
        add(422, col("kc"));
        add(529, col("kbase"));
        add(428, col("kopt"));
        cycleAndSizes();
    }
    vgridt.AddSeparator();
}
