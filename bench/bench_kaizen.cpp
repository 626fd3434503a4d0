// Speed of the Kaizen register over 100,000 and 1,000,000 proposals
// (offscreen): the register opened through the TPM menu's opener as the
// running program opens it, on its opening period (the current year), so
// that it lists every proposal, oldest first, with its author, approver,
// group, machine and calculated columns; timed from the opener's call to the
// first paint of its grid with rows and to its last row, beside the bare
// fetch of the same statement. The summary checks the targets; the exit
// status is 2 when one is missed.

#include "BenchFillPeople.h"
#include "BenchProgramWindow.h"
#include "TpmWindows.h"
#include "entry/uTPM_WF.h"
#include "kaizen/uTPM_KAIZEN_Form.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// A few users, groups and machines, and the proposals: all of this year,
// filed since the year began, of every status, some of them general.
const QString kFill = PeopleGroupsObjectsFill(46) + uR"(  -- The seconds since this year began.
  span = (extract(yearday from current_date)) * 86400 + extract(hour from current_time) * 3600
    + extract(minute from current_time) * 60 + 1;
  i = 1;
  while (i <= %1) do begin
    insert into tpm_kaizen (m_id, g_id, u_id_add, u_id_acpt, status, p, data, dataz, nazwa, problem,
      propozycja, opinia, rozwiazanie, k1, k2, k3, k4, k5, bhp)
    values (iif(mod(:i, 10) = 0, 0, :m0 + mod(:i, 200)), :g0 + mod(:i, 8), :u0 + mod(:i, 8),
      iif(mod(:i, 3) = 0, :u0, 0), mod(:i, 5), iif(mod(:i, 10) = 0, 1, 0),
      dateadd(-mod(:i * 7, :span) second to current_timestamp), iif(mod(:i, 5) = 3, current_date, null),
      'Wniosek ' || :i || ' o poprawie stanowiska', 'Opis problemu numer ' || :i,
      'Propozycja rozwiązania ' || :i, 'Opinia ' || :i, '', mod(:i, 2), mod(:i, 3), 0, 1, 0, mod(:i, 2));
    i = i + 1;
  end
end)"_s;

} // namespace

int main(int argc, char** argv)
{
    return RunListWindowBench<TTPM_KAIZEN_Form>(
        argc, argv, kFill, "kaizen/open", "Kaizen proposals", RegisterTpmWindows,
        [] { tpmwf->Kaizen_rorm(); },
        [](TTPM_KAIZEN_Form& w) {
            return WithPeriodWrittenIn(w.DV.DSA->FDS->selectSql(),
                                       *w.fc->ob[TTPM_KAIZEN_Form::ItemPeriod].rmd);
        });
}
