// Speed of the asset register over 100,000 and 1,000,000 objects
// (offscreen): the register opened through its launcher as the running
// program opens it (its own statement with its joins, the companion's
// columns and calculated fields and its filter panel in the opening state),
// timed from the launcher's call to the first paint of its grid with rows
// and to its last row, the first open in the process (cold) and later ones
// (warm), beside the bare fetch of the same statement through the client
// library. The summary checks the targets; the exit status is 2 when one is
// missed.

#include "AssetWindows.h"
#include "BenchProgramWindow.h"
#include "FbSqlText.h"
#include "register/AssetListSql.h"
#include "register/uASSET_Form.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace bench;

// The objects over a few hundred types and the places of the dictionaries:
// departments (5), locations (6), production lines (7) and temporary
// locations (38); every object in use (status 0), so that the register's
// opening filter keeps them all. Ids come from the generators: each group's
// first id is kept and the rest follow it.
const QString kFill = uR"(execute block as
  declare i integer;
  declare k integer;
  declare t0 integer; declare w0 integer; declare l0 integer; declare lp0 integer; declare tl0 integer;
  declare words varchar(200);
begin
  i = 1;
  while (i <= 300) do begin
    insert into maszyna_typ (nazwa, nazwa_c1, nazwa_c2, cmode)
      values ('Typ ' || :i, 'Cecha A', 'Cecha B', mod(:i, 3)) returning id into :k;
    if (i = 1) then t0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 40) do begin
    insert into kp_dict (typ, kod, fraza, kolor) values (5, 'W' || :i, 'Wydział ' || :i, 0) returning id into :k;
    if (i = 1) then w0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 200) do begin
    insert into kp_dict (typ, fraza, kolor) values (6, 'Hala ' || :i, 0) returning id into :k;
    if (i = 1) then l0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 60) do begin
    insert into kp_dict (typ, kod, fraza, kolor) values (7, 'L' || :i, 'Linia ' || :i, 0) returning id into :k;
    if (i = 1) then lp0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 30) do begin
    insert into kp_dict (typ, fraza, kolor) values (38, 'Warsztat ' || :i, 0) returning id into :k;
    if (i = 1) then tl0 = k;
    i = i + 1;
  end
  words = 'Prasa hydrauliczna Tokarka CNC Frezarka pionowa Sprężarka śrubowa Wózek widłowy Piec łukowy '
    || 'Suwnica bramowa Szlifierka kłowa Zgrzewarka punktowa Linia lakiernicza';
  i = 1;
  while (i <= %1) do begin
    insert into maszyny (status, nazwa, symbol, symbol2, opis, id_t, abc, id_w, id_l, id_lp, gmlp, id_tl,
      n_ewid, n_fab, n_udt, rok, producent, g_stat, g_t, k_s, k_w, k_dtz, iot, iothn, iotip)
    values (0,
      substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 40) + 8) || ' ' || :i,
      'M-' || lpad(:i, 6, '0'), 'S' || mod(:i, 977),
      iif(mod(:i, 3) = 0, null, 'Opis obiektu ' || :i || ', ' || substring(:words from mod(:i, 90) + 1 for 30)),
      :t0 + mod(:i, 300), mod(:i, 4),
      :w0 + mod(:i, 40), :l0 + mod(:i * 7, 200),
      iif(mod(:i, 5) = 0, null, :lp0 + mod(:i, 60)), iif(mod(:i, 97) = 0, 1, 0),
      iif(mod(:i, 20) = 0, :tl0 + mod(:i, 30), null),
      'E/' || :i, 'F' || (:i * 7919), iif(mod(:i, 4) = 0, 'UDT-' || :i, null),
      1990 + mod(:i, 35), 'Producent ' || mod(:i, 150),
      mod(:i, 2), dateadd(mod(:i, 3000) day to date '2018-01-01'), mod(:i, 3),
      mod(:i * 37, 10000000) / 100.0, dateadd(mod(:i, 4000) day to date '2012-01-01'),
      iif(mod(:i, 10) = 0, 1, 0), iif(mod(:i, 10) = 0, 'plc-' || :i, null),
      iif(mod(:i, 10) = 0, '10.1.' || mod(:i, 250) || '.' || mod(:i, 249), null));
    i = i + 1;
  end
end)"_s;

// The register's statement as the server gets it (the opening filters give
// whole numbers only).
BareStatement bareStatementOf(TASSET_Form& w)
{
    fb::DataSet scratch(KVX->DB->BaseDataBase.get(), nullptr);
    asset_lists::SetObjectListSql(scratch, asset_lists::ObjectList::Register, w.DV, *w.fc);
    const fb::ParsedSql parsed = fb::ParseNamedParameters(scratch.selectSql());
    // The opening state filters on the status alone: objects in use.
    const QVariantHash opening{{u"status"_s, 0}};
    BareStatement b{parsed.text.toUtf8(), {}};
    for (const int p : parsed.markerToParam)
        b.values.push_back(opening.value(parsed.names[p].toLower()).toLongLong());
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    return RunListWindowBench<TASSET_Form>(
        argc, argv, kFill, "asset_register/open", "objects", RegisterAssetWindows,
        [] { orvo_wf->W.Asset.Asset(); }, bareStatementOf);
}
