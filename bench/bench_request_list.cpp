// Speed of the failure-request list over 100,000 and 1,000,000 active
// requests (offscreen): the list opened through its launcher in its opening
// view, with its joins, calculated columns and side grid, timed from the
// launcher's call to the first paint of its grid with rows and to its last
// row, cold and warm, beside the bare fetch of the same statement through
// the client library. The summary checks the targets; the exit status is 2
// when one is missed.

#include "BenchEventFill.h"
#include "BenchProgramWindow.h"
#include "EventWindows.h"
#include "FbSqlText.h"
#include "reactive/uEV_ZA_Form.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// A few hundred objects over forty departments, a handful of reporting
// users and failure codes, and the requests on them: all active failure
// requests, reported over the last year, with descriptions of varied length.
const QString kFill = EventFill(uR"(  i = 1;
  while (i <= %1) do begin
    insert into ev (mode, ex, id_m, timea, ex_time, name, ex_name, txt1, txt3, ex_idp, id_pw, id_po,
      ex_pr, ex_pw, ex_pp, a_kod, ex_g, gorder)
    values (3, 1, :m0 + mod(:i, 500), dateadd(-mod(:i, 525600) minute to timestamp '2026-12-01 00:00:00'),
      dateadd(-mod(:i, 525600) minute to timestamp '2026-12-01 00:00:00'),
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 10),
      'Zgłoszenie ' || :i,
      iif(mod(:i, 3) = 0, null, 'Opis ' || :i || ': ' || substring(:words from mod(:i, 90) + 1 for 60)),
      null, :u0 + mod(:i, 50), :u0, :u0, mod(:i, 3), mod(:i, 6), iif(mod(:i, 4) = 0, 'mistrz', null),
      iif(mod(:i, 5) = 0, :ka0 + mod(:i, 20), null), iif(mod(:i, 11) = 0, 1, 0), 0);
    i = i + 1;
  end)"_s);

// The list's statement as the server gets it: the opening view has no
// parameters.
BareStatement bareStatementOf(TEV_ZA_Form& w)
{
    return {fb::ParseNamedParameters(w.DV.DSA->FDS->selectSql()).text.toUtf8(), {}};
}

} // namespace

int main(int argc, char** argv)
{
    return RunListWindowBench<TEV_ZA_Form>(
        argc, argv, kFill, "request_list/open", "requests", RegisterEventWindows,
        [] { orvo_wf->W.EV.ZgloszeniaA(); }, bareStatementOf);
}
