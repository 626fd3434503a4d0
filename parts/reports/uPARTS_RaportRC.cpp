/*
 * Describes the report of issues summed up per part to the common issue report form: the two
 * halves of its select, the printed columns and the exported fields. The constructor hands over
 * the settings and the title phrase; the form calls the overrides for the rest. Columns and export
 * refer to the select's aliases by name, so an alias renamed in selectHead has to be renamed in
 * both lists.
 */
#include "reports/uPARTS_RaportRC.h"

#include "exports/uKVXC_export.h"

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 1068;

const QString kCount = u"# ###"_s;
const QString kQuantity = u"# ##0.##"_s;
const QString kValue = u"# ##0.00"_s;

} // namespace

TPARTS_RaportRC::TPARTS_RaportRC(QWidget* parent)
    : TPARTS_IssueReportForm(u"rprc"_s, kTitlePhrase, false, parent)
{
    setObjectName(u"TPARTS_RaportRC"_s);
}

TPARTS_RaportRC::~TPARTS_RaportRC() = default;

// The issues are summed up per part first and only then given the part's
// texts: the grouping sorts on the part's id alone, not on its texts.
QString TPARTS_RaportRC::selectHead() const
{
    // The text stops inside the bracketed subselect, right after its from, and selectTail closes
    // it; a condition set between the halves therefore works on single issues, before the
    // grouping. The value is summed issue by issue: 2 at 3.00 and 1 at 6.00 give 12.00.
    return u"select G.id_c as ID,  G.id_c as idc , C.nazwa, c.kodz, c.symbol,s.fraza as kat,\n"
           "c.exid,c.exid_sap, G.ic, G.ile, G.wartosc from (\n"
           "select r.id_c, count(*) as ic, sum(r.ile) as ile, sum(r.ile * r.cena) as wartosc from czesci_r R\n"_s;
}

QString TPARTS_RaportRC::selectTail() const
{
    // Left joins keep a part's figures in the report even if its record or its category is not
    // found; the texts are then null.
    return u"group by r.id_c) G\n"
           "left join czesci  C on C.id = G.id_c\n"
           "left join kp_dict  S on S.id = c.id_k\n"
           "order by upper(c.nazwa )"_s;
}

const QList<TPARTS_IssueReportForm::Column>& TPARTS_RaportRC::columns() const
{
    // Built at the first call and kept, so the returned reference stays valid.
    static const QList<Column> all{
        Text(u"[Kategoria^L338]"_s, u"kat"_s),
        Text(u"Część"_s, u"nazwa"_s),
        Text(u"[Symbol^L262]"_s, u"symbol"_s),
        Text(u"[Kod zamówienia^L957]"_s, u"kodz"_s),
        Figure(u"[Pobrań^L993]"_s, u"ic"_s, kCount, true),
        Figure(u"[ilo^L388]"_s, u"ile"_s, kQuantity, true),
        Figure(u"[Wartość ^L294]"_s, u"wartosc"_s, kValue, true),
    };
    return all;
}

void TPARTS_RaportRC::exportFields(TKVX_Exporter& e) const
{
    e.AddStr(u"kat"_s, u"Kategoria"_s);
    e.AddStr(u"nazwa"_s, u"Nazwa"_s);
    e.AddStr(u"symbol"_s, u"Symbol"_s);
    e.AddStr(u"kodz"_s, u"Kod zamówienia"_s);
    e.AddFloat(u"ic"_s, u"Pobrań"_s);
    e.AddFloat(u"ile"_s, u"Ile"_s);
    e.AddFloat(u"wartosc"_s, u"Wartość"_s);
    e.AddInt(u"exid"_s, u"ExID"_s);
    e.AddStr(u"exid_sap"_s, u"ExID SAP"_s);
}
