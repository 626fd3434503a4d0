// Speed of the purchase orders window over 100,000 orders with 500,000 items
// (offscreen): the window opened through the tile's launcher as the running
// program opens it, on its opening period (the current year), so that it
// lists every order, the newest first, with the names of who ordered and who
// approved; and opened with the item-name search filled in, which lists the
// tenth of the orders that have a pipe among their items. Each is timed from
// the launcher's call to the first paint of its grid with rows and to its
// last row, beside the bare fetch of the same statement. The summary checks
// the targets (the first screen under 100 ms in both); the exit status is 2
// when one is missed.

#include "BenchFillPeople.h"
#include "BenchProgramWindow.h"
#include "PartsWindows.h"
#include "launchers/uORVOS_Window.h"
#include "purchase/PurchaseOrders.h"
#include "purchase/uPARTS_Purchase_form.h"
#include "uORVOS_WF.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

constexpr int kItemsPerOrder = 5;
constexpr int kSearchedEvery = 10; // every tenth order has a pipe
const QString kSearch = u"rura"_s;

// Eight users (with the groups and objects the shared opening makes), then the
// orders, of every status, each with five items. The wizard stamps an order
// with the time it is saved, so the orders' creation times rise with their
// ids: they are spread over this year up to now in that order.
const QString kFill =
    PeopleGroupsObjectsFill(purchase::CurrencyDictionary) + uR"(  -- This year's start and the seconds since.
  t = cast(extract(year from current_date) || '-01-01' as timestamp);
  span = datediff(second from t to current_timestamp);
  i = 1;
  while (i <= %2) do begin
    insert into czesci_z (nr, mode, zam, zamp, dostawca, dostawca_id, status, tadd, tplatn, tbegin, tend, id_ud,
      id_uz, zw, zatw, fvat, transport, uwagid, uwagia, spp, waluta)
    values ('DT/' || :i || '/2025', 0, 'Zakład Główny', 'Płatnik SA', 'Dostawca ' || mod(:i, 50), 0, mod(:i, 6),
      dateadd(cast(:i as bigint) * :span / %2 second to :t),
      current_timestamp, '1899-12-30', '1899-12-30', :u0 + mod(:i, 8), iif(mod(:i, 3) = 0, :u0, 0), mod(:i, 2),
      '', '', '', 'Uwagi do zamówienia ' || :i, '', 'Przelew 14 dni', 'PLN')
    returning id into :k;
    insert into czesci_zp (id_z, id_c, nazwa, symbol, kod, ile, jm, cena, uwagi)
      select :k, n, iif(n = 1 and mod(:i, %4) = 0, 'RURA 1/2 cala', 'Kolano ' || n), 'S-' || n, 'K-' || :i, n,
        'szt.', 2.5 * n, ''
      from (select first %3 row_number() over () as n from rdb$relations);
    i = i + 1;
  end
end)"_s;

BareStatement bareOf(TPARTS_Purchase_firm& w)
{
    // The bare fetch binds whole numbers only: the search goes in as text.
    QString sql = w.DV.DSA->FDS->selectSql();
    sql.replace(u":zpn"_s, u"'"_s + kSearch + u"'"_s);
    return WithPeriodWrittenIn(sql, *w.fc->ob[TPARTS_Purchase_firm::ItemPeriod].rmd);
}

// The window as the launcher makes it, with the search typed before it shows.
void openSearched()
{
    TPARTS_Purchase_firm w;
    w.FormBuild();
    QLineEdit* search = w.fc->ob[TPARTS_Purchase_firm::ItemName].edit;
    // Typing reloads the list; the first showing loads it.
    const QSignalBlocker quiet(search);
    search->setText(kSearch);
    w.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Each open is timed in a process of its own (its first open is the cold
    // one): the plain list, then the same orders listed through the search,
    // told apart by the sign of the row count.
    return RunEachRowCount(argc, argv, {kTargetRows, -kTargetRows}, [](int argc, char** argv, int given) {
        const bool search = given < 0;
        const int rows = std::abs(given);
        WindowSummary summary;
        const int rc =
            RunOverFilledDatabase(argc, argv, kFill.arg(rows).arg(kItemsPerOrder).arg(kSearchedEvery), [&] {
                RegisterPartsWindows();
                LaunchedList<TPARTS_Purchase_firm> list(
                    search ? std::function<void()>(&openSearched) : [] { orvo_wf->W.Parts.Zamowienia(0); },
                    &bareOf);
                if (search)
                    RegisterOpenBench("purchase_orders/item_name_search", rows / kSearchedEvery, list,
                                      summary);
                else
                    RegisterOpenBench("purchase_orders/open", rows, list, summary);
                benchmark::RunSpecifiedBenchmarks();
            });
        if (rc != 0) return rc;
        if (!search) return ReportOpens("Purchase orders", summary) ? 0 : 2;
        const bool loadOk = ReportOpens("Purchase orders found by item name", summary);
        const bool screenOk = FirstScreenMet(summary.opens);
        std::printf("%d orders found by item name among %d: first screen %s\n", summary.rows, rows,
                    FirstScreenVerdict(screenOk).c_str());
        return loadOk && screenOk ? 0 : 2;
    });
}
