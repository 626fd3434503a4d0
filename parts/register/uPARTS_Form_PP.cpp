/*
 * Turns rows of the parts list into what the user sees: column definitions, filter items,
 * calculated cells, cell colours, HTML descriptions and a summary. SetColumn names the calculated
 * fields that parts_calcfields later fills, so the two must agree on the names. Comparisons with
 * stock limits go through wholeStock, which keeps the cells, colours, texts and counts consistent.
 * The summary is built in MStat first and then rendered by MStatHtnl. The price flags c1_view and
 * c2_view decide what columns and texts reveal, and the last two methods go to the database
 * directly, each in its own transaction.
 */
#include "register/uPARTS_Form_PP.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "database/uKVXL_FIB.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "editors/uKVXC_filtry.h"
#include "lists/uKVXC_dataobject.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "settings/uORVOS_Setup.h"
#include "util/ColorValue.h"
#include "util/uKVXL.h"
#include "util/uKVXL_str.h"

#include <QDateTime>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace TransactionRule;

// The one shared instance; its MStat and price flags hold between calls, so a summary summed for
// one list stays until the next reset.
TPARTS_Form_PP PFPP;

namespace {

// TColor keeps blue in the high byte and red in the low one, so 0x0000FF is red and 0xFF0000 is
// blue. ToQColor converts the values before they reach a cell.
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kMaroon = 0x000080;
constexpr TColor kBelowLimit = 0xA4EBFF;
constexpr TColor kZeroStock = 0xE8E8FF;
constexpr TColor kNegativeStock = 0x5B5BFF;
constexpr TColor kClassA = 0x80F2FF;
constexpr TColor kCritical = 0x4242FF;
constexpr TColor kSelectedUnfocused = 0xFFCCCC;

// Equal to the availability base, so class 0 of either scale gets the same phrase.
constexpr int kUndeterminedPhrase = 369;
constexpr int kAvailabilityPhrase = 369; // + the class, 370 to 372
// The base itself, 372, is already the phrase of availability class 3. Class 0 must therefore
// never be added to it; xyzName sends it to kUndeterminedPhrase instead.
constexpr int kDemandPhrase = 372;       // + the class, 373 to 375

const QString kStockFormat = u"# ##0.##"_s;
const QString kPriceFormat = u"# ##0.00"_s;

// One row's values, by field name; a missing field reads as empty or 0.
class Row {
public:
    // Takes a physical row, not a position in the visible list; callers convert with physicalRow
    // first. Only a reference to the data set is kept, so a Row must not outlive it.
    Row(const fb::DataSet& ds, int physicalRow) : m_ds(ds), m_row(physicalRow) {}
    QVariant value(const char* field) const
    {
        const int column = m_ds.fieldIndex(QLatin1String(field));
        return column < 0 ? QVariant() : m_ds.physicalValue(m_row, column);
    }
    QString text(const char* field) const { return value(field).toString(); }
    int integer(const char* field) const { return value(field).toInt(); }
    double number(const char* field) const { return value(field).toDouble(); }

private:
    const fb::DataSet& m_ds;
    int m_row;
};

// The current row of ds; none when the list shows no row.
std::optional<Row> currentRow(const fb::DataSet& ds)
{
    // The order matters: recNo is converted to a physical row only once the set is known to be
    // open, filled and positioned on a row.
    if (!ds.active() || ds.isEmpty() || ds.recNo() < 0) return std::nullopt;
    return Row(ds, ds.physicalRow(ds.recNo()));
}

QString format(const QString& pattern, double value)
{
    return myStr->MyFormatFloat(pattern, value);
}

// Field texts and phrases pass through here before they are joined into markup, so that a "<" in a
// part name is not read as a tag.
QString escaped(const QString& text)
{
    return MiniHtml::Escape(text);
}

// The columns the statistics read, looked up once for a whole list.
struct StatColumns {
    // A field the query does not deliver gets a negative index, which valueAt turns into an empty
    // value; such a column then counts as 0 instead of failing.
    explicit StatColumns(const fb::DataSet& ds)
        : ile(ds.fieldIndex(u"ile"_s)), cena(ds.fieldIndex(u"cena"_s)), cena2(ds.fieldIndex(u"cena2"_s)),
          notUse(ds.fieldIndex(u"not_use"_s)), imin(ds.fieldIndex(u"imin"_s)), iopt(ds.fieldIndex(u"iopt"_s))
    {
    }
    int ile, cena, cena2, notUse, imin, iopt;
};

QVariant valueAt(const fb::DataSet& ds, int row, int column)
{
    return column < 0 ? QVariant() : ds.physicalValue(row, column);
}

// One row into the statistics; the stock compared as a whole number.
void addToStat(TMiniStat& st, const fb::DataSet& ds, int row, const StatColumns& c)
{
    const double ile = valueAt(ds, row, c.ile).toDouble();
    // The counters use the rounded stock, while the money sums below use the exact quantity. A
    // stock of 0.4 counts as zero but still adds 0.4 times the price.
    const qint64 stock = TPARTS_Form_PP::wholeStock(ile);
    const double cena = valueAt(ds, row, c.cena).toDouble();
    ++st.lp;
    if (valueAt(ds, row, c.notUse).toInt() == 1) ++st.lp_notuse;
    // The counters overlap on purpose of the tests: a row with stock 0, minimum 5 and optimum 8
    // raises lp_zero, lp_umin and lp_uopt together, so they do not add up to lp.
    if (stock == 0) ++st.lp_zero;
    if (stock < 0) ++st.lp_minus;
    if (stock < valueAt(ds, row, c.imin).toInt()) ++st.lp_umin;
    if (stock < valueAt(ds, row, c.iopt).toInt()) ++st.lp_uopt;
    st.c1 += ile * cena;
    // The same choice as in secondPrice, but in mode 1 the row's whole value is converted rather
    // than the unit price. Keep both places in step when the mode changes meaning.
    st.c2 += orvo_set && orvo_set->cena2_mode == 1 ? orvo_set->przelicz(ile * cena)
                                                   : valueAt(ds, row, c.cena2).toDouble() * ile;
}

void colour(TXDrawCell& cell, TColor font, TColor brush)
{
    cell.FontColor = ToQColor(font);
    cell.BrushColor = ToQColor(brush);
}

} // namespace

qint64 TPARTS_Form_PP::wholeStock(double ile)
{
    return std::llround(ile);
}

// In mode 1 the stored second price is ignored and the first one is converted. In other modes, or
// without settings, the stored cena2 is returned as it is.
double TPARTS_Form_PP::secondPrice(double cena, double cena2)
{
    return orvo_set && orvo_set->cena2_mode == 1 ? orvo_set->przelicz(cena) : cena2;
}

// Class 2 gives phrase 371. A number outside 0 to 3 falls back to 0, so 7 gives phrase 369, the
// undetermined one.
QString TPARTS_Form_PP::abcName(int nr)
{
    return slang(kAvailabilityPhrase + (nr >= 0 && nr <= 3 ? nr : 0));
}

// Class 2 gives phrase 374. Unlike in abcName, 0 needs its own branch, because 372 + 0 would name
// an availability class.
QString TPARTS_Form_PP::xyzName(int nr)
{
    return nr >= 1 && nr <= 3 ? slang(kDemandPhrase + nr) : slang(kUndeterminedPhrase);
}

// Joins the two letters, so (1, 2) gives "AY" and (0, 3) just "Z". Class 0 and numbers outside the
// tables add nothing, which leaves the cell empty when both are undetermined.
QString TPARTS_Form_PP::axName(int anr, int xnr)
{
    static const char16_t* const availability[] = {u"", u"A", u"B", u"C"};
    static const char16_t* const demand[] = {u"", u"X", u"Y", u"Z"};
    QString letters;
    if (anr >= 0 && anr <= 3) letters += QString::fromUtf16(availability[anr]);
    if (xnr >= 0 && xnr <= 3) letters += QString::fromUtf16(demand[xnr]);
    return letters;
}

// Needs orvo_set, which supplies the price units for the headings. The price flags are read here,
// so they must be set before the columns are built.
void TPARTS_Form_PP::SetColumn(TKVXC_DataObject& TD) const
{
    const TORVO_SetupClass& set = *orvo_set;
    TD.AddInteger(u"id"_s, u"id"_s, u"S"_s, 40);
    TD.AddBoolean(u"m"_s, u"M"_s, u"S"_s, 0);
    TD.AddString(u"kategoria"_s, u"Kategoria^L338"_s, u"SPX"_s, 100, 0, 0);
    TD.AddString(u"nazwa"_s, u"Nazwa^L210"_s, u"SLFPX"_s, 210, 0, 0);
    TD.AddString(u"symbol"_s, u"Symbol^L262"_s, u"SLFPX"_s, 100, 0, 0);
    TD.AddFloat(u"ile"_s, u"Stan^L388"_s, u"SPX"_s, 50, kStockFormat);
    TD.AddString(u"jm"_s, u"j.m.^L386"_s, u"P"_s, 50, 0, 0);
    TD.AddInteger(u"imin"_s, u"Min.^L943"_s, u"P"_s, 50);
    TD.AddInteger(u"iopt"_s, u"Opt.^L944"_s, u"P"_s, 50);
    // Has no database field behind it; parts_calcfields computes it, as it does SAX, SKR, wartosc
    // and ccena2. That method ignores case in the names, but a renamed column needs a matching
    // branch there.
    TD.AddCalcString(u"smin"_s, u"dMin"_s, u"PR"_s, 45, 0, 0);
    TD.AddInteger(u"izp"_s, u"ZP"_s, u"PR"_s, 45);
    TD.AddCalcString(u"SAX"_s, u"AX"_s, QString(), 25, 0, 0);
    TD.AddCalcString(u"SKR"_s, u"CR"_s, QString(), 22, 0, 0);
    // Without the right to the first price, neither the price nor the value column exists at all;
    // the value alone would reveal the price when divided by the stock.
    if (c1_view) {
        const int value = TD.AddCalc(u"wartosc"_s, u"Wartość^L294"_s, QString(), kfFloat, 80, 0);
        // AddCalc returns the column's index in F, and the format is set only for an index above
        // 0.
        if (value > 0) TD.F[size_t(value)].vFormat = u"# ### ##0.00"_s;
        TD.AddFloat(u"cena"_s, u"Cena ["_s + set.cena1_unit + u"]"_s, QString(), 70, kPriceFormat);
    }
    // Unlike the first price, this column is added in either case; with c2_view off it gets the
    // flag H and no number format.
    const int second = TD.AddCalc(u"ccena2"_s, u"Cena2  ["_s + set.cena2_unit + u"]"_s,
                                  c2_view ? QString() : u"H"_s, kfFloat, 80, 0);
    if (second > 0 && c2_view) TD.F[size_t(second)].vFormat = kPriceFormat;
    TD.AddString(u"opis"_s, u"Opis^L270"_s, u"SL"_s, 250, 0, 0);
    TD.AddString(u"lokalizacja"_s, u"Lokalizacja^L268"_s, u"SFL"_s, 200, 0, 0);
    TD.AddString(u"kodz"_s, u"Kod zamówienia^L957"_s, u"SLPF"_s, 180, 0, 0);
    TD.AddString(u"producent"_s, u"Producent^L271"_s, u"SLF"_s, 200, 0, 0);
    TD.AddString(u"dostawca"_s, u"Dostawca^L272"_s, u"SLF"_s, 200, 0, 0);
    TD.AddString(u"www"_s, u"WWW^L341"_s, QString(), 250, 0, 0);
    TD.AddInteger(u"exid"_s, u"Ex ID"_s, QString(), 50);
    TD.AddString(u"exid_sap"_s, u"Ex ID Sap"_s, u"SL"_s, 100, 0, 0);
}

// Builds seven entries: everything, five bands and an open end. With cg1 = 10 and cg2 = 50 the
// second entry runs from 0 to 10 and the third from 10 to 50. Neighbouring bands share a limit,
// and the limits are listed as stored, without sorting, so they must already rise.
QString TPARTS_Form_PP::PriceBands(const TORVO_SetupClass& set)
{
    const QString from = slang(68) + u' ';
    const QString to = u' ' + slang(69) + u' ';
    const int limits[] = {0, set.cg1, set.cg2, set.cg3, set.cg4, set.cg5};
    QStringList entries{slangf(u"Wszystko^L239"_s)};
    for (int i = 1; i <= 5; ++i)
        entries << from + QString::number(limits[i - 1]) + to + QString::number(limits[i]);
    entries << u">  "_s + QString::number(set.cg5);
    return TmyStr::CommaText(entries);
}

// Needs orvo_set for the price bands. The entries of each combo box are told apart by position,
// with the unrestricted choice or default at 0, so reordering a list changes what a stored or
// compared number means.
void TPARTS_Form_PP::SetFiltr(TKVXC_Filtry& fc) const
{
    fc.AddComboBox(ItemUse,
                   TmyStr::CommaText(
                       {slangf(u"bez wycofanych^L980"_s), slangf(u"all^L239"_s), slangf(u"tylko ^L981"_s)}),
                   0, true, false);
    fc.AddMultiFiltr(ItemObject, u"Obiekt^L220"_s, 55);
    fc.cfg[ItemObject].mf_ini = true;
    fc.AddMultiFiltrDict(ItemKeyword, KeywordDictionary, u"Index"_s, false);
    fc.AddMultiFiltrDict(ItemCategory, CategoryDictionary, u"Kategoria^L338"_s, true);
    fc.SetFF(ItemCategory, u"id_k"_s, u"Kategoria"_s);
    fc.AddComboBox(ItemStock,
                   TmyStr::CommaText({slangf(u"all^L239"_s), slangf(u"Poniżej OPTIMUM^L950"_s),
                                      slangf(u"Poniżej MINIMUM^L949"_s), slangf(u"poniżej^L982"_s),
                                      slangf(u"poniżej opt^L983"_s), slangf(u"minimum^L946"_s) + u"=0"_s,
                                      slangf(u"minimum^L947"_s) + u"=0"_s}),
                   0, true, false);
    fc.AddCheckBox(ItemDemand, slangf(u"Zapotrzebowanie^L956"_s) + u" > 1"_s, false, false);
    fc.AddComboBox(ItemPrice, PriceBands(*orvo_set), 0, true, false);
    // Entry 0 means any class, which puts each class at the position equal to its number; the
    // demand list below is laid out the same way.
    fc.AddComboBox(
        ItemAvailability,
        TmyStr::CommaText({slangf(u"Każda dostępność^L978"_s), abcName(1), abcName(2), abcName(3)}), 0, true,
        false);
    fc.AddComboBox(
        ItemDemandClass,
        TmyStr::CommaText({slangf(u"Dowolne zapotrzebowanie^L979"_s), xyzName(1), xyzName(2), xyzName(3)}), 0,
        true, false);
    fc.AddCheckBox(ItemCritical, u"pozycje kryryczzne^L995"_s, false, false);
    fc.AddCheckBox(ItemConsumable, u"Materiały eksploatacyjne^L955"_s, false, false);
    fc.AddCheckBox(ItemStocktaking, u"Podlega rozchodowi przez inwentaryzację^L952"_s, false, false);
    fc.AddMultiFiltr(ItemProducer, u"Producent^L271"_s, 65);
    fc.SetFF(ItemProducer, u"producent_id"_s, u"producent"_s);
    fc.AddMultiFiltr(ItemSupplier, u"Dostawca^L272"_s, 65);
    fc.SetFF(ItemSupplier, u"dostawca_id"_s, u"dostawca"_s);
    fc.AddComboBox(
        ItemIssues,
        TmyStr::CommaText({slangf(u"Wszystko^L239"_s), slangf(u"zrc^L984"_s), slangf(u"brc^L985"_s)}), 0,
        true, false);
}

// Called with a physical row and a field name. A name that is not calculated here gives an invalid
// QVariant.
QVariant TPARTS_Form_PP::parts_calcfields(const fb::DataSet& ds, int physicalRow, const QString& field)
{
    const Row r(ds, physicalRow);
    if (field.compare(u"smin"_s, Qt::CaseInsensitive) == 0) {
        const int imin = r.integer("imin");
        // With a minimum of 10 and a stock of 7.6 the stock rounds to 8 and the cell shows 2. A
        // minimum of 0 means no limit, so even negative stock leaves the cell empty.
        const qint64 below = imin - wholeStock(r.number("ile"));
        return imin != 0 && below >= 1 ? QString::number(below) : QString();
    }
    if (field.compare(u"sax"_s, Qt::CaseInsensitive) == 0) return axName(r.integer("abc"), r.integer("abc2"));
    if (field.compare(u"skr"_s, Qt::CaseInsensitive) == 0)
        return r.integer("kr") == 1 ? u"[ ! ]"_s : QString();
    if (field.compare(u"wartosc"_s, Qt::CaseInsensitive) == 0) return r.number("cena") * r.number("ile");
    if (field.compare(u"ccena2"_s, Qt::CaseInsensitive) == 0)
        return secondPrice(r.number("cena"), r.number("cena2"));
    return {};
}

// Sets colours in two layers, first by the cell's own field and then by selection. Cells that
// match no rule keep the colours they came with.
void TPARTS_Form_PP::CellColours(const fb::DataSet& ds, TXDrawCell& cell)
{
    if (cell.Column && cell.Row >= 0 && cell.Row < ds.rowCount()) {
        // cell.Row is a position in the visible list and has to be converted; used directly, it
        // would read another part's data whenever the list is sorted or filtered.
        const Row r(ds, ds.physicalRow(cell.Row));
        // Lower case is needed because some columns, such as SAX and SKR, are declared in capitals
        // while the comparisons below are not.
        const QString field = cell.Column->FieldName.toLower();
        const qint64 ile = wholeStock(r.number("ile"));
        if (field == u"imin") {
            if (ile < r.integer("imin")) colour(cell, kBlack, kBelowLimit);
        } else if (field == u"iopt") {
            if (ile < r.integer("iopt")) colour(cell, kBlack, kBelowLimit);
        } else if (field == u"nazwa") {
            if (r.integer("not_use") != 0) colour(cell, kWhite, kRed);
        } else if (field == u"ile") {
            if (ile == 0)
                colour(cell, kBlack, kZeroStock);
            else if (ile < 0)
                colour(cell, kWhite, kNegativeStock);
        } else if (field == u"sax") {
            // Class 1 on both scales, shown as AX, gets the strongest marking; class 1 on just
            // one, such as AY or BX, gets the milder one.
            const bool a = r.integer("abc") == 1;
            const bool x = r.integer("abc2") == 1;
            if (a && x)
                colour(cell, kWhite, kRed);
            else if (a || x)
                colour(cell, kBlack, kClassA);
        } else if (field == u"skr") {
            if (r.integer("kr") == 1) colour(cell, kWhite, kCritical);
        }
    }
    // Comes last so that the selection replaces any warning colour; a selected cell shows only
    // whether the grid has the focus.
    if (cell.Selected)
        colour(cell, cell.Focused ? kWhite : kBlack, cell.Focused ? kBlue : kSelectedUnfocused);
}

// Without a current row it returns a placeholder heading, whereas info_b1 and info_b2 return an
// empty text.
QString TPARTS_Form_PP::info_head(const fb::DataSet& ds) const
{
    const std::optional<Row> r = currentRow(ds);
    if (!r) return u"<font size=\"24\"  color=\"clSilver\" >No data</font>"_s;
    QString s = u"<font size=\"22\">["_s + escaped(r->text("symbol")) + u"]</font>   <font size=\"14\">"_s +
                escaped(r->text("nazwa")) + u"</font><br>"_s + escaped(r->text("opis")) +
                u"<ind=\"600\">ID:"_s + QString::number(r->integer("id")) + u"<br>"_s;
    if (r->integer("not_use") == 1)
        s += u"<font color=\"clRed\">"_s + escaped(slangf(u"Wycowano z użytku^L967"_s)) + u"</font>"_s;
    return s;
}

QString TPARTS_Form_PP::info_b1(const fb::DataSet& ds) const
{
    const std::optional<Row> r = currentRow(ds);
    if (!r) return {};
    THTMLProcessor& ph = *KVX->PH;
    // The processor is shared with the other texts, so each method starts by setting its own label
    // width and colour instead of relying on what the previous one left.
    ph.PSet(160, kMaroon);
    QString s;
    s += ph.Par(u"kategoria^L338"_s, r->text("kategoria"), true);
    s += ph.ParHtml(u"materiał eksploatacyjny^L955"_s, ph.YN(r->integer("me") == 1), true);
    s += ph.ParHtml(u"rozchód inwentaryzacją^L954"_s, ph.YN(r->integer("rpi") == 1), true);
    s += u"<br>"_s;
    const int abc = r->integer("abc");
    const int abc2 = r->integer("abc2");
    // Class 1 is picked out in red. The colour has to be set before the Par call that writes the
    // value.
    if (abc == 1) ph.pValueColorOne = kRed;
    s += ph.Par(u"dostępność^L959"_s, abcName(abc), true);
    if (abc2 == 1) ph.pValueColorOne = kRed;
    s += ph.Par(u"zapotrzebowanie^L960"_s, xyzName(abc2), true);
    s += ph.ParHtml(u"Pozycja krytyczna^L995"_s, ph.YN(r->integer("kr") == 1), true);
    s += u"<br>"_s;
    s += ph.Par(u"lokalizacja^L268"_s, r->text("lokalizacja"), true);
    s += ph.Par(u"Kod zamówienia^L957"_s, r->text("kodz"), true);
    // The anchor is set only when there is something to open: a linked record here, a filled
    // address or a file further down. Otherwise the value appears as plain text.
    if (r->integer("producent_id") != 0) ph.pAnchor = u"FPA"_s;
    s += ph.Par(u"producent^L271"_s, r->text("producent"), true);
    if (r->integer("dostawca_id") != 0) ph.pAnchor = u"FDA"_s;
    s += ph.Par(u"główny dostawca^L961"_s, r->text("dostawca"), true);
    if (!r->text("www").isEmpty()) ph.pAnchor = u"WWW"_s;
    s += ph.Par(u"strona www^L341"_s, r->text("www"), true);
    if (r->integer("file_id") != 0) ph.pAnchor = u"FIL"_s;
    s += ph.Par(u"plik^L411"_s, r->text("lplik"), true);
    if (const QString sap = r->text("exid_sap"); !sap.isEmpty()) s += ph.Par(u"exid sap"_s, sap, true);
    return s;
}

// Writes stock, limits and prices. Quantities are compared as whole numbers, but the stock shown
// and the price totals use the exact figure.
QString TPARTS_Form_PP::info_b2(const fb::DataSet& ds) const
{
    const std::optional<Row> r = currentRow(ds);
    if (!r) return {};
    const TORVO_SetupClass& set = *orvo_set;
    THTMLProcessor& ph = *KVX->PH;
    ph.PSet(80, kBlack);
    ph.pValueColor = kMaroon;
    ph.pValueColorOne = kMaroon;
    const double ile = r->number("ile");
    const qint64 stock = wholeStock(ile);
    const int imin = r->integer("imin");
    const int iopt = r->integer("iopt");
    // Knows only two colours: kRed becomes clRed and any other value becomes clBlue.
    const auto below = [](qint64 missing, TColor c, const QString& phrase) {
        return u"<ind=\"130\"><font color=\""_s + (c == kRed ? u"clRed"_s : u"clBlue"_s) + u"\">"_s +
               QString::number(missing) + u' ' + escaped(slangf(phrase)) + u"</font>"_s;
    };
    QString s;
    ph.pBold = true;
    s += ph.Par(u"Ilość^L388"_s, format(kStockFormat, ile) + u' ' + r->text("jm"), true);
    ph.pBold = true;
    s += ph.Par(u"Minimum^L946"_s, imin, false);
    // With a minimum of 10 and a stock of 7 the line adds the missing 3. A limit of 0 means none
    // was set and gives no warning, and the optimum follows the same rule.
    if (imin != 0 && stock < imin) s += below(imin - stock, kRed, u"poniżej min^L949"_s);
    s += u"<br>"_s;
    ph.pBold = true;
    s += ph.Par(u"Optimum^L947"_s, iopt, false);
    if (iopt != 0 && stock < iopt) s += below(iopt - stock, kBlue, u"poniżejopt^L950"_s);
    s += u"<br><br>"_s;
    const auto price = [&](const QString& name, double value, const QString& unit) {
        QString line = ph.Par(name, format(kPriceFormat, value) + unit, false);
        // The total is added only above one unit, since for a single piece it would repeat the
        // price. At 2.50 and a stock of 4 it comes to 10.
        if (ile > 1 && value > 0) line += u"<ind=\"170\">"_s + escaped(format(kPriceFormat, value * ile));
        return line + u"<br>"_s;
    };
    const double cena = r->number("cena");
    if (c1_view) s += price(slang(389), cena, set.cena1_unit);
    if (c2_view) s += price(slang(389) + u" 2"_s, secondPrice(cena, r->number("cena2")), set.cena2_unit);
    return s;
}

void TPARTS_Form_PP::MStatReset()
{
    MStat = TMiniStat();
}

// Adds the current row without clearing anything, so the caller resets first and moves the cursor
// between calls; two calls on one row count it twice. The columns are looked up on each call,
// which makes MStatSumAll the better choice for a whole list.
void TPARTS_Form_PP::MStatSum(const fb::DataSet& ds)
{
    if (!ds.active() || ds.isEmpty() || ds.recNo() < 0) return;
    addToStat(MStat, ds, ds.physicalRow(ds.recNo()), StatColumns(ds));
}

void TPARTS_Form_PP::MStatSumAll(const fb::DataSet& ds)
{
    // Clearing first makes the call repeatable: a second run over the same rows gives the same
    // totals.
    MStatReset();
    // Over the loaded rows, whatever the local filter shows.
    const StatColumns columns(ds);
    for (int row = 0; row < ds.physicalRowCount(); ++row)
        addToStat(MStat, ds, row, columns);
}

// Only renders what MStat holds, so the summing must be done before. The money totals are gathered
// regardless of rights; the price flags are applied here, when the lines are written.
QString TPARTS_Form_PP::MStatHtnl() const
{
    THTMLProcessor& ph = *KVX->PH;
    ph.PSet(140, kMaroon);
    const auto count = [&](const QString& name, int value) {
        // Set again before each line rather than once for the block, as in info_b2.
        ph.pBold = true;
        return ph.Par(name, value, true);
    };
    QString s = u"<font size=\"8\" ><u>"_s + escaped(slangf(u"Podsumowanie widocznych pozycji^L965"_s)) +
                u":</u><br><br></font>"_s;
    s += count(slang(953), MStat.lp);
    s += count(u"- "_s + slang(977), MStat.lp_notuse);
    s += count(u"- "_s + slang(949), MStat.lp_umin);
    s += count(u"- "_s + slang(950), MStat.lp_uopt);
    s += count(u"- "_s + slang(973), MStat.lp_zero);
    s += count(u"- "_s + slang(974), MStat.lp_minus);
    const TORVO_SetupClass& set = *orvo_set;
    if (c1_view) {
        ph.pBold = true;
        s += ph.Par(u"wartość (cena1)"_s, format(u"# ##0.00 "_s, MStat.c1) + set.cena1_unit, true);
    }
    if (c2_view) {
        ph.pBold = true;
        s += ph.Par(u"wartość (cena2)"_s, format(u"# ##0.00 "_s, MStat.c2) + set.cena2_unit, true);
    }
    return s;
}

// Returns the id of the first part whose second barcode matches regardless of letter case. 0
// stands both for no match and for a failed query, so a caller cannot tell them apart.
int TPARTS_Form_PP::find_barcode2(const QString& code)
{
    int id = 0;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    const Result r = RunStatement(q, Access::Read, OnError::RollBack,
                                  u"select id  from czesci where upper(barkod2) = upper(  :st ) "_s, {code},
                                  [&] { id = q.eof() ? 0 : q.value(0).toInt(); });
    return r.ok() ? id : 0;
}

// Adds one piece of the part with its price at this moment, so later price changes do not alter
// the entry. Returns an empty optional on success, otherwise the error of the statement that
// failed.
std::optional<fb::DbError> TPARTS_Form_PP::PartsToRepo(int id)
{
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    double price = 0;
    const Result read =
        RunStatement(q, Access::Read, OnError::RollBack, u"select cena from czesci where id = :id"_s, {id},
                     [&] { price = q.eof() ? 0.0 : q.value(0).toDouble(); });
    // Stops before the insert, so a failed read is not stored as a price of 0. An id that finds no
    // row is not an error here: the price stays 0 and the insert is still tried.
    if (read.error) return read.error;
    const Result r =
        RunStatement(q, Access::Write, OnError::RollBack,
                     u" insert into CZESCI_REPO ( IDC, IDU, CZAS, ILE,CENA)  values ( :IDC, :IDU, "
                     u":CZAS, :ILE,:CENA)  "_s,
                     {id, KVX->USR->CU.id, QDateTime::currentDateTime(), 1, price});
    // Quantity is fixed at 1, and the time comes from this computer's clock, not from the database
    // server.
    return r.error;
}
