/*
 * Configures the shared clipboard import for the pp_karta table by passing it a column table and
 * an INSERT statement; no import logic is added here.
 */
#include "meter/uASSET_METER_Import.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The first text of each entry is also a parameter name in the INSERT below, so a column is added
// or renamed in both places. The year is the one cell read as a number.
constexpr ClipboardImportColumn kColumns[] = {
    {u"nazwa", u"Nazwa^L210", ImportCell::Text, 200},
    {u"symbol", u"Symbol^L262", ImportCell::Text, 100},
    {u"nr_fab", u"nr. fabryczny^L266", ImportCell::Text, 100},
    {u"nr_ewid", u"nr. ewidencyjny^L264", ImportCell::Text, 100},
    {u"rok", u"Rok^L274", ImportCell::Integer, 50},
    {u"zakres", u"Zakres^L801", ImportCell::Text, 100},
    {u"jmiary", u"Jednostka^L802", ImportCell::Text, 50},
    {u"dokladnosc", u"Dokładność^L803", ImportCell::Text, 100},
    {u"warunki_s", u"Warunki środowiskowe^L804", ImportCell::Text, 100},
};

} // namespace

// RETURNING ID makes the statement yield the id of the new card.
TASSET_METER_Import::TASSET_METER_Import(QWidget* parent)
    : TASSET_ClipboardImport(
          parent, u"pp_karta"_s,
          u"INSERT INTO pp_karta (M,  nazwa,symbol,nr_fab,nr_ewid,rok,zakres,jmiary,dokladnosc,warunki_s )"
          u"VALUES (1, :nazwa,:symbol,:nr_fab,:nr_ewid,:rok,:zakres,:jmiary,:dokladnosc,:warunki_s  ) "
          u"RETURNING ID"_s,
          kColumns)
{
    setObjectName(u"TASSET_METER_Import"_s);
}

TASSET_METER_Import::~TASSET_METER_Import() = default;
