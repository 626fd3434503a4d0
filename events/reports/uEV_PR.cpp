/*
 * Owns the report objects of the event printouts and the last step they share. A printout fills
 * its report, gives it a script that returns the page and calls show, which displays it and takes
 * the script away again. The issued parts are queried here as well, under the field names the
 * parts page reads.
 */
#include "reports/uEV_PR.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "reports/uKVXC_FRX.h"

using namespace Qt::Literals::StringLiterals;

std::unique_ptr<TEV_PR> EV_PR;

void CreateEventPrints()
{
    if (!EV_PR) EV_PR = std::make_unique<TEV_PR>();
}

TEV_PR::TEV_PR()
    : frxReport_hist_lista(std::make_unique<TfrxReport>()),
      frxReport_hist_lista2(std::make_unique<TfrxReport>()),
      frxReport_hist_mode_0_4(std::make_unique<TfrxReport>()),
      frxReport_zlecenie(std::make_unique<TfrxReport>()), frxReport_har_lista(std::make_unique<TfrxReport>()),
      frxReport_har_podsumowanie(std::make_unique<TfrxReport>()),
      frxReport_hr_lm(std::make_unique<TfrxReport>()), Show([](TfrxReport& r) { r.ShowReport(); }),
      frxReport_zp(std::make_unique<TfrxReport>()), frxReport_pp(std::make_unique<TfrxReport>())
{
    for (TfrxReport* r :
         {frxReport_hist_lista.get(), frxReport_hist_lista2.get(), frxReport_hist_mode_0_4.get(),
          frxReport_zlecenie.get(), frxReport_har_lista.get(), frxReport_har_podsumowanie.get(),
          frxReport_hr_lm.get(), frxReport_zp.get(), frxReport_pp.get()}) {
        r->FooterLeft = u"[v_stopka]"_s;
        r->FooterRight = u"[Page] z [TotalPages#]"_s;
    }
}

TEV_PR::~TEV_PR() = default;

void TEV_PR::show(TfrxReport& report)
{
    // Show has to lay the page out before it returns, as the script is gone afterwards.
    if (Show) Show(report);
    // The rows belong to the list: nothing of them stays behind.
    report.SetScript({});
}

bool TEV_PR::OpenIssuedParts(fb::DataSet& rc, int idEv)
{
    rc.close();
    // The left join keeps a line whose part is not in czesci, with an empty name; the id settles
    // the order within one date.
    rc.setSelectSql(u"select c.nazwa as czesc, r.data, r.ile, r.cena, r.id, r.id_c from czesci_r r "
                    "left join czesci c on c.id = r.id_c where r.id_ev = :id order by r.data, r.id"_s);
    rc.setParam(u"id"_s, idEv);
    try {
        rc.open();
    } catch (const fb::DbError&) {
        return false;
    }
    return true;
}
