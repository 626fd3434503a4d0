// Speed of the preventive-maintenance schedule over 100,000 orders
// (offscreen): the schedule window itself in its opening view (this year's
// orders not cancelled), with its joins and calculated columns, loaded as the
// window loads it, timed to its first painted screen and to its last row,
// beside the bare fetch of the same statement through the client library.
// The summary checks the first-screen target; the exit status is 2 when it
// is missed.

#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "EventWindows.h"
#include "FbSqlText.h"
#include "editors/uKVXC_filtry.h"
#include "uEV_Harmonogram.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kOrders = 100'000;
constexpr double kFirstScreenTargetMs = 100;

// Five hundred objects over forty departments, a handful of responsible
// users, and the orders on them: planned orders with every tenth a
// formal-legal activity, planned, in progress or finished, spread over the
// current year so that the opening view shows them all.
const QString kFill =
    EventFill(uR"(  y0 = cast(extract(year from current_date) || '-01-01 00:00:00' as timestamp);
  words = 'Przegląd okresowy Wymiana oleju Smarowanie prowadnic Kontrola luzów Czyszczenie filtrów '
    || 'Pomiar drgań Regulacja napędu Legalizacja UDT Przegląd instalacji';
  i = 1;
  while (i <= %1) do begin
    insert into ev (mode, id_m, timea, name, txt1, id_po, id_pw, p_status, p_podmiot, p_prior, ok, gorder)
    values (iif(mod(:i, 10) = 0, 8, 7), :m0 + mod(:i, 500),
      dateadd(mod(:i * 37, 360 * 1440) minute to :y0),
      substring(:words from mod(:i * 13, 100) + 1 for mod(:i * 7, 30) + 10),
      iif(mod(:i, 3) = 0, null, 'Opis ' || :i || ': ' || substring(:words from mod(:i, 90) + 1 for 60)),
      :u0 + mod(:i, 50), :u0, mod(:i, 3), 0, mod(:i, 3), iif(mod(:i, 3) = 2, 1, 0), 30);
    i = i + 1;
  end)"_s,
              u"  declare y0 timestamp;\n"_s);

// The list's statement as the server gets it: the period's bounds written
// in as literals, since the bare fetch binds whole numbers only.
BareStatement bareStatementOf(TEV_Harmonogram& w)
{
    QString sql = w.DV.DSA->FDS->selectSql();
    const TKFRMD* period = w.fc->ob[1].rmd;
    const auto literal = [](const TDateTime& t) {
        return u"timestamp '"_s + t.toQDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s) + u"'"_s;
    };
    sql.replace(u":day2"_s, literal(period->dtStop));
    sql.replace(u":day"_s, literal(period->dtStart));
    return {fb::ParseNamedParameters(sql).text.toUtf8(), {}};
}

} // namespace

int main(int argc, char** argv)
{
    WindowSummary summary;
    // The launcher builds the schedule before showing it.
    const int rc = RunListWindowBench<TEV_Harmonogram>(
        argc, argv, kFill.arg(kOrders), "schedule/load", kOrders, RegisterEventWindows,
        [](TEV_Harmonogram& f) { f.FormBuild(); }, bareStatementOf, summary);
    if (rc != 0) return rc;
    const bool firstOk = summary.firstScreen < kFirstScreenTargetMs;
    std::printf("%d orders: first screen %.1f ms after the open (target %.0f ms: %s); whole load %.0f ms = "
                "%.2fx the bare fetch of %.0f ms; %.0f bytes per row\n",
                kOrders, summary.firstScreen, kFirstScreenTargetMs, firstOk ? "met" : "MISSED", summary.load,
                summary.load / summary.bare, summary.bare, double(summary.bytes) / kOrders);
    return firstOk ? 0 : 2;
}
