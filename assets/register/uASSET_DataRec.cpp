/*
 * Turns the current row of an object query into texts ready for showing. fromDS reads the columns
 * into a fresh record, formats numbers, dates and list values on the way, and moves the record
 * into dt. The other methods are const and build their text from dt alone, so they show whatever
 * the last fromDS left there. An id of 0 stands for no object, and the title and data blocks
 * answer it with a placeholder or an empty string.
 */
#include "register/uASSET_DataRec.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "dialogs/MessagePresenter.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "tools/uORVOS_Tools.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"
#include "util/uKVXL_time.h"

using namespace Qt::Literals::StringLiterals;
using MiniHtml::Escape;

namespace {

constexpr int kFirstCounterPhrase = 200; // "bez liczników", then the counter kinds
constexpr int kFirstAbcPhrase = 250;
constexpr int kIotStatusList = 11; // "ONLINE", "Offline", ...
// A TColor holds red in its lowest byte, so 0x000080 is half-strength red, the same maroon that
// kRowName asks for by name.
constexpr TColor kMaroon = 0x000080;
const QString kNoDate = u"-- -- --"_s;
const QString kRowName = u"<font color=\"clMaroon\">"_s;
const QString kIndent150 = u"<ind=\"150\">"_s;

QString text(const fb::DataSet& ds, const QString& field)
{
    return ds.field(field).asString();
}

int integer(const fb::DataSet& ds, const QString& field)
{
    return int(ds.field(field).asInteger());
}

double real(const fb::DataSet& ds, const QString& field)
{
    return ds.field(field).asFloat();
}

// A null column has to stay a null TDateTime: dateText turns it into dashes, and d1 skips the
// expiry test for it.
TDateTime date(const fb::DataSet& ds, const QString& field)
{
    const fb::FieldRef f = ds.field(field);
    return f.isNull() ? TDateTime() : TDateTime::fromQDateTime(f.asDateTime());
}

QString number(const QString& pattern, double value)
{
    return myStr->MyFormatFloat(pattern, value);
}

QString dateText(TDateTime d)
{
    return d.isNull() ? kNoDate : myTime->AsStr(d, 0, true);
}

// A row of the technical data: the name in maroon, the value at 150 px.
QString row(const QString& name, const QString& value)
{
    // Only the value is escaped. The name goes in as it is, so pass phrases here and not text from
    // the row; d2 writes the feature names itself for that reason.
    return kRowName + name + u"</font>"_s + kIndent150 + Escape(value) + u"<br>"_s;
}

} // namespace

void Tasset_data_rec::fromDS(const fb::DataSet& DS, bool with_cw)
{
    // Filling a local record means that columns skipped without with_cw get their defaults, and an
    // exception part way leaves dt as it was.
    Tasset_data_record r;
    r.id = integer(DS, u"id"_s);
    r.idstr = u"ID:"_s + QString::number(r.id);
    r.status = integer(DS, u"status"_s);
    r.statusStr = ctools->StatusAsStr(r.status);
    r.typ = text(DS, u"typ"_s);
    r.nazwa = text(DS, u"nazwa"_s);
    r.oznaczenie = text(DS, u"symbol"_s);
    r.symbol = text(DS, u"symbol2"_s);
    r.opis = text(DS, u"opis"_s);
    r.nr_ewid = text(DS, u"n_ewid"_s);
    r.nr_fabr = text(DS, u"n_fab"_s);
    r.nr_udt = text(DS, u"n_udt"_s);
    r.wydzial = text(DS, u"wydzial"_s);
    // Holds markup of its own around the code, so both parts are escaped here and d1 must hand it
    // to ParHtml, not Par.
    r.wydzial_html = u"[<b>"_s + Escape(text(DS, u"kodw"_s)) + u"</b>]  "_s + Escape(r.wydzial);
    r.lokalizacja = text(DS, u"lokalizacja"_s);
    r.linia = text(DS, u"liniap"_s);
    // The cast keeps the low eight bits. The value is then an offset into the phrases: abc 2 gives
    // phrase 252.
    r.abc = quint8(integer(DS, u"abc"_s));
    r.abc_str = slang(kFirstAbcPhrase + r.abc);
    r.abc_html = ctools->ABCasHTML(r.abc);
    r.rok = integer(DS, u"rok"_s);
    r.rokStr = QString::number(r.rok);
    r.stan_tech = text(DS, u"stant"_s);
    r.producent = text(DS, u"producent"_s);
    r.dostawca = text(DS, u"dostawca"_s);
    r.producent_id = integer(DS, u"prod_fid"_s);
    r.dostawca_id = integer(DS, u"dost_fid"_s);
    r.www = text(DS, u"www"_s);
    r.moc = real(DS, u"mocz"_s);
    r.mocStr = number(u"# ##0.00 kW"_s, r.moc);
    r.zasilanie = text(DS, u"zasilanie"_s);
    r.masa = real(DS, u"masa"_s);
    r.masaStr = number(u"# ##0.00 T"_s, r.masa);
    r.wymiary = text(DS, u"wymiary"_s);
    r.gwarancja = integer(DS, u"g_stat"_s) != 0;
    r.gw_data = date(DS, u"g_t"_s);
    r.gw_uwagi = text(DS, u"g_cm"_s);
    r.k_kwota = real(DS, u"k_w"_s);
    r.k_kwotaStr = number(u"# ### ##0.00"_s, r.k_kwota);
    r.k_dokument = text(DS, u"k_dz"_s);
    r.k_data = date(DS, u"k_dtz"_s);
    r.k_status = integer(DS, u"k_s"_s);
    r.k_statusStr = ctools->WlasnoscAsStr(r.k_status);
    r.k_uwagi = text(DS, u"k_uwagi"_s);
    r.pojazd = integer(DS, u"p"_s) != 0;
    r.p_vin = text(DS, u"p_vin"_s);
    r.p_motor = text(DS, u"p_motor"_s);
    r.p_load = real(DS, u"p_load"_s);
    r.p_loadStr = number(u"# ##0.## T"_s, r.p_load);
    r.p_noc = text(DS, u"p_noc"_s);
    r.p_nac = text(DS, u"p_nac"_s);
    r.p_pojemnosc = real(DS, u"p_p"_s);
    r.p_pojStr = number(u"# ##0cm3"_s, r.p_pojemnosc);
    r.p_paliwo = text(DS, u"p_rp"_s);
    if (with_cw) {
        // Slot numbers equal column numbers, so c3 and nc3 land in slot 3 and slot 0 stays unused.
        for (int n = 1; n <= 8; ++n) {
            r.cecha[size_t(n)] = text(DS, u"c%1"_s.arg(n));
            r.cechan[size_t(n)] = text(DS, u"nc%1"_s.arg(n));
        }
        r.licznik = real(DS, u"counter"_s);
        r.licznik_mode = integer(DS, u"cmode"_s);
        r.clipbrd_simple = r.nazwa + u" "_s + r.oznaczenie;
    }
    // Runs with or without with_cw. When the counter was not read, both numbers are 0, so the text
    // is a formatted zero and the mode is phrase 200.
    r.licznik_str = number(u"# ### ##0.##"_s, r.licznik);
    r.licznik_mode_str = slang(kFirstCounterPhrase + r.licznik_mode);
    for (int n = 1; n <= 8; ++n)
        r.zg[size_t(n)] = integer(DS, u"z%1"_s.arg(n)) != 0;
    r.iot = integer(DS, u"iot"_s) != 0;
    r.iotip = text(DS, u"iotip"_s);
    r.iothn = text(DS, u"iothn"_s);
    r.iotst = KVX->LD->FN(kIotStatusList, integer(DS, u"iotst"_s));
    r.iotmc = text(DS, u"iotmac"_s);
    r.iotsn = text(DS, u"iotsn"_s);
    r.iotsc = text(DS, u"iotsc"_s);
    r.id_th = integer(DS, u"id_tl"_s);
    r.id_th_string = text(DS, u"tlname"_s);
    // clipboard_text reads dt, not r, so it can be called only after this move; r must not be used
    // any more.
    dt = std::move(r);
    if (with_cw) dt.clipbrd = clipboard_text();
}

QString Tasset_data_rec::clipboard_text() const
{
    // Plain text, hence no escaping. Empty parts keep their commas: "Pompa", "P-1", no inventory
    // number and "77" give "Pompa, P-1, , 77".
    return dt.nazwa + u", "_s + dt.oznaczenie + u", "_s + dt.nr_ewid + u", "_s + dt.nr_fabr;
}

QString Tasset_data_rec::head() const
{
    if (dt.id == 0) return u"<font size=\"24\"  color=\"clSilver\" >No data</font>"_s;
    return u"<font size=\"24\">["_s + Escape(dt.oznaczenie) + u"]</font>     <font size=\"16\">"_s +
           Escape(dt.nazwa) + u"</font><br>"_s + slang(270) + u":<ind=\"80\">"_s + Escape(dt.opis);
}

QString Tasset_data_rec::mini_head() const
{
    if (dt.id == 0) return u"No data...."_s;
    return u"["_s + dt.oznaczenie + u"]   "_s + dt.nazwa;
}

QString Tasset_data_rec::d1(bool cena) const
{
    if (dt.id == 0) return {};
    THTMLProcessor& ph = *KVX->PH;
    // The processor is shared through KVX->PH, so its settings are made anew before the first row.
    ph.PSet(130, kMaroon);
    QString s;
    s += ph.Par(u"Symbol^L262"_s, dt.symbol, true);
    s += ph.Par(u"Status^L259"_s, dt.statusStr, true);
    // Values that already contain markup go through ParHtml; plain row values go through Par.
    s += ph.ParHtml(u"Krytyczność ABC^L249"_s, dt.abc_html, true);
    s += ph.Par(u"Typ^L209"_s, dt.typ, true);
    s += ph.Par(u"Rok produkcji^L274"_s, dt.rokStr, true);
    s += ph.Par(u"Stan techniczny^L278"_s, dt.stan_tech, true);
    s += ph.ParHtml(u"Wydział^L267"_s, dt.wydzial_html, true);
    s += ph.Par(u"Lokalizacja^L268"_s, dt.lokalizacja, true);
    s += ph.Par(u"Linia^L309"_s, dt.linia, true);
    if (dt.id_th != 0) s += ph.Par(u"Lokalizacja tymcz.^L1476"_s, dt.id_th_string, true);
    s += ph.Par(u"Numer ewidencyjny^L264"_s, dt.nr_ewid, true);
    s += ph.Par(u"Numer fabryczny^L266"_s, dt.nr_fabr, true);
    s += ph.Par(u"Numer UDT^L273"_s, dt.nr_udt, true);
    // The anchor is meant for the next row, so it is set directly before that Par call. A firm id
    // of 0 sets none, as there is no firm to open.
    if (dt.producent_id != 0) ph.pAnchor = u"FPA"_s;
    s += ph.Par(u"Producent^L271"_s, dt.producent, true);
    if (dt.dostawca_id != 0) ph.pAnchor = u"FDA"_s;
    s += ph.Par(u"Dostawca^L272"_s, dt.dostawca, true);

    // The warranty's end turns red from its last day on.
    QString end = dateText(dt.gw_data);
    // dateOnly drops the time of day: an end stored with 15:00 is red from the morning of that
    // day. A null date is tested first and stays uncoloured.
    if (!dt.gw_data.isNull() && TDateTime::today() >= dt.gw_data.dateOnly())
        end = u"<font color=\"clRed\">"_s + end + u"</font>"_s;
    s +=
        ph.ParHtml(u"Gwarancja^L330"_s,
                   (dt.gwarancja ? u"TAK"_s : u"<font color=\"clRed\">Nie</font>"_s) + u",   "_s + end, true);
    s += ph.Par(u"Gwarancja-uwagi^L332"_s, dt.gw_uwagi, true);
    if (cena) {
        s += u"<br>"_s;
        s += ph.Par(u"Status własności^L291"_s, dt.k_statusStr, true);
        s += ph.Par(u"Wartość^L294"_s, dt.k_kwotaStr, true);
        s += ph.Par(u"Zakup^L304"_s, dateText(dt.k_data) + u",   "_s + dt.k_dokument, true);
    }
    s += u"<br>"_s;
    if (!dt.www.isEmpty()) ph.pAnchor = u"WWW"_s;
    s += ph.Par(u"strona www^L341"_s, dt.www, true);
    return s;
}

QString Tasset_data_rec::d2() const
{
    if (dt.id == 0) return {};
    QString s = kRowName + u"ID</font>"_s + kIndent150 + QString::number(dt.id) + u"<br>"_s;
    // The vehicle flag picks one of two groups: capacity, load and two more texts for a vehicle,
    // or power, supply, mass and dimensions for anything else.
    if (dt.pojazd) {
        s += slang(283) + u"<br>"_s;
        s += row(slang(288), dt.p_pojStr);
        s += row(slang(289), dt.p_loadStr);
        s += row(slang(285), dt.p_noc);
        s += row(slang(286), dt.p_nac);
    } else {
        s += row(slang(281), dt.mocStr);
        s += row(slang(279), dt.zasilanie);
        s += row(slang(282), dt.masaStr);
        s += row(slang(280), dt.wymiary);
    }
    s += u"<br>"_s;
    // Mode 0 is the phrase for no counters, so the row is left out. Mode 2 would be named by
    // phrase 202.
    if (dt.licznik_mode != 0)
        s += row(slang(kFirstCounterPhrase + dt.licznik_mode), dt.licznik_str) + u"<br>"_s;
    // The names come from the row too, so they are escaped like the values. All eight lines
    // appear, even where a feature is empty.
    for (int n = 1; n <= 8; ++n)
        s += kRowName + Escape(dt.cechan[size_t(n)]) + u"</font> "_s + kIndent150 +
             Escape(dt.cecha[size_t(n)]) + u"<br>"_s;
    if (dt.iot) {
        s += row(slang(1467), QString());
        s += row(slang(259), dt.iotst);
        s += row(slang(1470), dt.iothn);
        s += row(slang(1471), dt.iotip);
        s += row(slang(1472), dt.iotmc);
        s += row(slang(1468), dt.iotsn);
        s += row(slang(1469), dt.iotsc);
    }
    return s;
}

QString Tasset_data_rec::iotinfoText() const
{
    // Differs from row() by the space after the name. The six lines match the IoT part of d2, but
    // nothing here checks dt.iot or dt.id.
    const auto line = [](int phrase, const QString& value) {
        return kRowName + slang(phrase) + u"</font> "_s + kIndent150 + Escape(value) + u"<br>"_s;
    };
    return line(259, dt.iotst) + line(1470, dt.iothn) + line(1471, dt.iotip) + line(1472, dt.iotmc) +
           line(1468, dt.iotsn) + line(1469, dt.iotsc);
}

void Tasset_data_rec::iotinfo() const
{
    ShowMessage(MessageKind::Info, iotinfoText());
}
