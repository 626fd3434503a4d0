// Speed of the projects register over 100,000 and 1,000,000 projects
// (offscreen): the register opened through the tile's launcher as the running
// program opens it, on its opening period (the current year), so that it lists
// every project, the latest planned start first, with its group, responsible
// person, object and status; timed from the launcher's call to the first paint
// of its grid with rows and to its last row, beside the bare fetch of the same
// statement. The summary checks the targets; the exit status is 2 when one is
// missed.

#include "BenchFillPeople.h"
#include "BenchProgramWindow.h"
#include "PartsWindows.h"
#include "launchers/uORVOS_Window.h"
#include "projects/uPROJECT_form.h"
#include "uORVOS_WF.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// A few users, groups and objects, and the projects: all planned to start
// this year, of every status, some with an outside firm or an object.
const QString kFill = PeopleGroupsObjectsFill(31) + uR"(  -- The days since this year began.
  span = extract(yearday from current_date) + 1;
  i = 1;
  while (i <= %1) do begin
    insert into projekty (status, nazwa, kopis, id_po, id_g, wz, wz_nazwa, czas_pr, czas_pz, czas_d, czas_z,
      koszt, godzzin, id_m, opis)
    values (mod(:i, 5), 'Projekt ' || :i || ' modernizacji linii', 'Krótki opis ' || :i, :u0 + mod(:i, 8),
      :g0 + mod(:i, 8), mod(:i, 2), iif(mod(:i, 2) = 1, 'Firma ' || mod(:i, 50), ''),
      dateadd(-mod(:i * 7, :span) day to current_date), dateadd(30 day to current_date),
      '1899-12-30', '1899-12-30', mod(:i, 1000) * 10.5, mod(:i, 40),
      iif(mod(:i, 4) = 0, 0, :m0 + mod(:i, 200)), 'Opis projektu numer ' || :i);
    i = i + 1;
  end
end)"_s;

} // namespace

int main(int argc, char** argv)
{
    return RunListWindowBench<TPROJECT_form>(
        argc, argv, kFill, "projects/open", "Projects", RegisterPartsWindows, [] { orvo_wf->W.Projekty(); },
        [](TPROJECT_form& w) {
            return WithPeriodWrittenIn(w.DV.DSA->FDS->selectSql(), *w.fc->ob[TPROJECT_form::ItemPeriod].rmd);
        });
}
