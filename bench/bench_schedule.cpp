// Speed of the preventive-maintenance schedule over 100,000 and 1,000,000
// orders (offscreen): the schedule opened through its launcher in its
// opening view (this year's orders not cancelled), with its joins and
// calculated columns, timed from the launcher's call to the first paint of
// its grid with rows and to its last row, cold and warm, beside the bare
// fetch of the same statement through the client library. The summary
// checks the targets; the exit status is 2 when one is missed.

#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "EventWindows.h"
#include "editors/uKVXC_filtry.h"
#include "schedule/uEV_Harmonogram.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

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

BareStatement bareStatementOf(TEV_Harmonogram& w)
{
    return WithPeriodWrittenIn(w.DV.DSA->FDS->selectSql(), *w.fc->ob[1].rmd);
}

} // namespace

int main(int argc, char** argv)
{
    return RunListWindowBench<TEV_Harmonogram>(
        argc, argv, kFill, "schedule/open", "orders", RegisterEventWindows,
        [] { orvo_wf->W.EV.Harmonogram(); }, bareStatementOf);
}
