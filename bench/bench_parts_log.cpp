// Speed of the parts change log over 100,000 and 1,000,000 logged operations
// (offscreen): the view opened through its launcher as the parts register's
// more-menu opens it, on one part with "this part" left unticked, so that it
// lists every part's adds, edits, copies and deletes of this month (its
// opening period), newest first, with the users' names and its calculated
// columns; timed from the launcher's call to the first paint of its grid with
// rows and to its last row, beside the bare fetch of the same statement. The
// summary checks the targets; the exit status is 2 when one is missed.

#include "BenchProgramWindow.h"
#include "PartsWindows.h"
#include "log/uPARTS_LogView.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// A few users and a few hundred parts, and their log: all of it this month,
// since the month began, of every mode, with stock, thresholds, prices and
// withdrawal before and after.
const QString kFill = uR"(execute block as
  declare i integer;
  declare k integer;
  declare u0 integer;
  declare c0 integer;
  declare span integer;
  declare words varchar(200);
begin
  i = 1;
  while (i <= 8) do begin
    insert into kp_users (nazwisko, imie) values ('Nazwisko ' || :i, 'Imię ' || :i) returning id into :k;
    if (i = 1) then u0 = k;
    i = i + 1;
  end
  words = 'Łożysko kulkowe Pasek klinowy Uszczelka Filtr oleju Przekaźnik czasowy Stycznik Wąż hydrauliczny '
    || 'Śruba M8 Podkładka Czujnik indukcyjny';
  i = 1;
  while (i <= 400) do begin
    insert into czesci (nazwa, symbol, ile, imin, iopt, cena, cena2)
      values ('Część ' || :i || ' ' || substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 8),
        'C-' || :i, mod(:i, 17), mod(:i, 7), mod(:i, 11), mod(:i * 37, 100000) / 100.0, mod(:i * 11, 50000) / 100.0)
      returning id into :k;
    if (i = 1) then c0 = k;
    i = i + 1;
  end
  -- The seconds since this month began.
  span = (extract(day from current_date) - 1) * 86400 + extract(hour from current_time) * 3600
    + extract(minute from current_time) * 60 + 1;
  i = 1;
  while (i <= %1) do begin
    k = mod(:i, 400);
    insert into czesci_lg (czas, mode, id_u, id_c, cr, b_ile, b_imin, b_iopt, b_cena, b_cena2, b_use,
      a_ile, a_imin, a_iopt, a_cena, a_cena2, a_use, m)
    values (dateadd(-mod(:i * 7, :span) second to current_timestamp),
      decode(mod(:i, 10), 0, 0, 1, 2, 2, 3, 1), :u0 + mod(:i, 8), :c0 + :k,
      'Część ' || (:k + 1) || ' ' || substring(:words from mod((:k + 1) * 13, 120) + 1 for mod((:k + 1) * 7, 30) + 8),
      mod(:i, 23), mod(:i, 7), mod(:i, 11), mod(:i * 37, 100000) / 100.0, mod(:i * 11, 50000) / 100.0, 0,
      mod(:i, 23) + mod(:i, 5) - 2, mod(:i, 7), mod(:i, 11), mod(:i * 41, 100000) / 100.0,
      mod(:i * 11, 50000) / 100.0, iif(mod(:i, 40) = 0, 1, 0), 0);
    i = i + 1;
  end
end)"_s;

} // namespace

int main(int argc, char** argv)
{
    return RunListWindowBench<TPARTS_LogView>(
        argc, argv, kFill, "parts_log/open", "logged operations", RegisterPartsWindows,
        [] { orvo_wf->W.Parts.ViewLog(1, u"Część 1 we Pasek klinow"_s); },
        [](TPARTS_LogView& w) {
            return WithPeriodWrittenIn(w.DV.DSA->FDS->selectSql(), *w.fc->ob[TPARTS_LogView::ItemPeriod].rmd);
        });
}
