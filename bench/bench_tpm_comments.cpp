// Speed of the TPM comment register over 100,000 and 1,000,000 comments
// (offscreen): the register opened through the TPM menu's opener as the
// running program opens it, on its opening period (the current year), so
// that it lists every comment, oldest first, with its author, machine and
// kind; timed from the opener's call to the first paint of its grid with
// rows and to its last row, beside the bare fetch of the same statement. The
// summary checks the targets; the exit status is 2 when one is missed.

#include "BenchFillPeople.h"
#include "BenchProgramWindow.h"
#include "TpmWindows.h"
#include "comments/uTPM_CMT_Form.h"
#include "entry/uTPM_WF.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// A few users, groups and machines, and the comments: all of this year, written
// since the year began, of every kind (a tenth without one, as the remark
// editor leaves them), some important, some Red Labels, some of a card.
const QString kFill = PeopleGroupsObjectsFill(45) + uR"(  -- The seconds since this year began.
  span = (extract(yearday from current_date)) * 86400 + extract(hour from current_time) * 3600
    + extract(minute from current_time) * 60 + 1;
  i = 1;
  while (i <= %1) do begin
    t = dateadd(-mod(:i * 7, :span) second to current_timestamp);
    insert into tpm_pm_cmt (mode, m2, m_id, pm_id, u_id, czas, rok, mc, dz, k, ck, card, note)
    values (iif(mod(:i, 10) = 0, null, mod(:i, 4)), 0, :m0 + mod(:i, 200), iif(mod(:i, 4) = 1, :i, 0),
      :u0 + mod(:i, 8), :t, extract(year from :t), extract(month from :t), extract(day from :t),
      iif(mod(:i, 7) = 0, 1, 0), iif(mod(:i, 13) = 0, 1, 0), iif(mod(:i, 4) = 1, '2024 03 05  zmiana 2', ''),
      'Komentarz numer ' || :i || ' do stanu maszyny');
    i = i + 1;
  end
end)"_s;

} // namespace

int main(int argc, char** argv)
{
    return RunListWindowBench<TTPM_CMT_Form>(
        argc, argv, kFill, "tpm_comments/open", "TPM comments", RegisterTpmWindows, [] { tpmwf->CmtForm(); },
        [](TTPM_CMT_Form& w) {
            return WithPeriodWrittenIn(w.DV.DSA->FDS->selectSql(), *w.fc->ob[TTPM_CMT_Form::ItemPeriod].rmd);
        });
}
