/*
 * Describes the report of single issues to the common issue report form: a joined select, ten
 * printed columns and the export. Three of the texts are no columns of the select: the constructor
 * adds styp, srna and srna2 to the form's data set as calculated fields, worked out from the row
 * when they are asked for. columns() and exportFields() name them like stored fields, so the names
 * must agree in all three places.
 */
#include "reports/uPARTS_RaportRC2.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "exports/uKVXC_export.h"
#include "issues/uParts_RCV.h"
#include "reports/uKVXC_FRX.h"

#include <QPageLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTitlePhrase = 1069;
constexpr int kTextLength = 100;

const QString kQuantity = u"# ##0.##"_s;
const QString kValue = u"# ##0.00"_s;

// The calculated fields get a physical row number, so the value is read by that number and not
// from the data set's current row.
QVariant rowValue(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    return ds.physicalValue(physicalRow, ds.fieldIndex(field));
}

} // namespace

TPARTS_RaportRC2::TPARTS_RaportRC2(QWidget* parent)
    : TPARTS_IssueReportForm(u"rprc2"_s, kTitlePhrase, true, parent)
{
    setObjectName(u"TPARTS_RaportRC2"_s);
    // The report and the data set used here belong to the base form, whose constructor has run by
    // now.
    frxReport1->PageLayout.setOrientation(QPageLayout::Landscape);
    fb::DataSet& ds = *dsa.FDS;
    ds.addCalculatedField(u"styp"_s, fb::FieldType::String, [](const fb::DataSet& d, int row) -> QVariant {
        // The stored kind is a number; TypeText turns it into a phrase, slangf into the text
        // shown, and that is cut to 100 characters.
        return slangf(TParts_RCV::TypeText(rowValue(d, row, u"typ"_s).toInt())).left(kTextLength);
    });
    ds.addCalculatedField(u"srna"_s, fb::FieldType::String, [](const fb::DataSet& d, int row) -> QVariant {
        // An issue without an object has a null maszyna, which becomes an empty text here.
        return rowValue(d, row, u"maszyna"_s).toString().left(kTextLength);
    });
    ds.addCalculatedField(u"srna2"_s, fb::FieldType::String, [](const fb::DataSet& d, int row) -> QVariant {
        return TParts_RCV::IssuedTo(d, row).left(kTextLength);
    });
}

TPARTS_RaportRC2::~TPARTS_RaportRC2() = default;

QString TPARTS_RaportRC2::selectHead() const
{
    // In SQL a null operand makes the whole || text null: an object without a symbol, or a person
    // without a first name, gives no text at all rather than half of one. r.* brings in typ and
    // the other raw columns that the calculated fields need.
    return u"select r.*,m.nazwa ||' [ '||  m.symbol ||' ]'as maszyna, C.nazwa, c.kodz, c.symbol,c.exid, "
           "c.exid_sap, u1.nazwisko ||' '||  u1.imie as po,  r.ile * r.cena as wartosc, e.name as r_ev from "
           "czesci_r R\n"
           "left join czesci  C on C.id = r.id_c\n"
           "left join kp_users U1 on u1.id = r.ido\n"
           " left join EV E on E.id = R.id_ev\n"
           " left join maszyny M on M.id = R.id_m\n"_s;
}

QString TPARTS_RaportRC2::selectTail() const
{
    // Issues of the very same moment come in no fixed order.
    return u"order by r.data desc"_s;
}

const QList<TPARTS_IssueReportForm::Column>& TPARTS_RaportRC2::columns() const
{
    // The object and the aim of an issue stand side by side under one heading.
    static const QList<Column> all{
        Text(u"[Data^L22]"_s, u"data"_s),
        Text(u"[Część^L387]"_s, u"nazwa"_s),
        Text(u"[Symbol^L262]"_s, u"symbol"_s),
        Text(u"ID"_s, u"id_c"_s),
        Text(u"[Pobrał^L576]"_s, u"po"_s),
        Text(u"[Typ^L209]"_s, u"styp"_s),
        Text(u"[Rozchód na^L390]"_s, u"srna"_s),
        Text(QString(), u"srna2"_s),
        Figure(u"[Pobranych^L993]"_s, u"ile"_s, kQuantity, false),
        Figure(u"[Wartość ^L294]"_s, u"wartosc"_s, kValue, true),
    };
    return all;
}

void TPARTS_RaportRC2::exportFields(TKVX_Exporter& e) const
{
    // The aim, printed without a heading of its own, gets one here, since exported columns stand
    // alone.
    e.AddDateTime(u"data"_s, u"Data"_s);
    e.AddStr(u"nazwa"_s, u"Nazwa"_s);
    e.AddStr(u"symbol"_s, u"Symbol"_s);
    e.AddInt(u"id_c"_s, u"ID"_s);
    e.AddStr(u"po"_s, u"Pobrał"_s);
    e.AddStr(u"styp"_s, u"Typ"_s);
    e.AddStr(u"srna"_s, u"Na"_s);
    e.AddStr(u"srna2"_s, u"Cel"_s);
    e.AddFloat(u"ile"_s, u"Ile"_s);
    e.AddFloat(u"wartosc"_s, u"Wartość"_s);
    e.AddInt(u"exid"_s, u"ExID"_s);
    e.AddStr(u"exid_sap"_s, u"ExID SAP"_s);
}
