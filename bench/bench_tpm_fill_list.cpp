// Speed of the TPM fill list (offscreen): one machine's month with 2,000
// filled cards, each with its author, editor and auditor, opened as a new
// window each time and timed from its creation to the paint of its first
// screen: the month grid, the list and the current card's comments. The
// summary checks the target; the exit status is 2 when it is missed.

#include "BenchTpm.h"
#include "fill/uTPM_PM_List.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// 2,000 cards of machine 3 in May 2024 over every slot, each with the card
// text it was filled on and its ticks as a card of twenty tasks holds them,
// and a comment on every tenth; a month of another machine beside it.
const QString kFill = uR"(execute block as
  declare i integer;
  declare u0 integer;
  declare k integer;
begin
  i = 1;
  while (i <= 3) do begin
    insert into kp_users (nazwisko, imie) values ('Nazwisko ' || :i, 'Imię ' || :i) returning id into :k;
    if (i = 1) then u0 = k;
    i = i + 1;
  end
  i = 0;
  while (i < 2000) do begin
    insert into tpm_pm (m_id, rok, mc, dz, zr, state, astate, ccount, u_id, u2_id, au_id, czas, czase, czasack,
        jscfg, jsset)
      values (3, 2024, 5, iif(mod(:i, 8) < 3, mod(:i, 31) + 1, 0), mod(:i, 8) + 1, mod(:i, 4) + 1, mod(:i, 2),
        iif(mod(:i, 10) = 0, 1, 0), :u0, :u0 + 1, :u0 + 2, timestamp '2024-05-01 06:00:00' + :i / 100.0,
        timestamp '2024-05-01 07:00:00' + :i / 100.0, timestamp '2024-05-02 07:00:00',
        rpad('{"urc":20', 3000, ',"name":"Sprawdzić"'), rpad('{"ok1":true', 600, ',"okn":true'))
      returning id into :k;
    if (mod(:i, 10) = 0) then
      insert into tpm_pm_cmt (mode, m2, m_id, pm_id, u_id, rok, mc, dz, k, ck, note, czas)
        values (1, 0, 3, :k, :u0, 2024, 5, 1, 0, 0, 'Komentarz ' || :i, current_timestamp);
    insert into tpm_pm (m_id, rok, mc, dz, zr, state) values (4, 2024, 5, 1, mod(:i, 3) + 1, 1);
    i = i + 1;
  end
end)"_s;

void listRun(benchmark::State& state)
{
    TTPM_MaszynyDB_Mdata md;
    md.id = 3;
    md.nazwa = u"Prasa  [ P3 ]"_s;
    md.rok = 2024;
    md.mc = 5;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        TTPM_PM_List w;
        w.MD = md;
        w.FormBuild();
        w.show();
        QCoreApplication::processEvents();
        bench::EndTpmIteration(state, w, t);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunTpmBenchmark(argc, argv, kFill, "tpm_fill_list/open_first_screen", listRun, 10,
                                  "fill list of a month with 2,000 cards: the first screen");
}
