#pragma once

// The parts store of the parts benchmarks, filled by one statement (%1 parts),
// and a parts window's list statement as the server gets it.

#include "BenchProgramWindow.h"
#include "FbSqlText.h"

#include <QString>

namespace bench {

using namespace Qt::Literals::StringLiterals;

// Parts over a few hundred categories (dictionary 16), with keywords
// (dictionary 17) and the machines they are used in; every part in use, so
// that the register's opening filter keeps them all.
inline const QString kPartsFill = uR"(execute block as
  declare i integer;
  declare k integer;
  declare c0 integer; declare s0 integer; declare m0 integer;
  declare words varchar(200);
begin
  i = 1;
  while (i <= 300) do begin
    insert into kp_dict (typ, fraza, kolor) values (16, 'Kategoria ' || :i, 0) returning id into :k;
    if (i = 1) then c0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 100) do begin
    insert into kp_dict (typ, fraza, kolor) values (17, 'Słowo ' || :i, 0) returning id into :k;
    if (i = 1) then s0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 200) do begin
    insert into maszyny (status, nazwa, symbol) values (0, 'Maszyna ' || :i, 'M' || :i) returning id into :k;
    if (i = 1) then m0 = k;
    i = i + 1;
  end
  words = 'Łożysko kulkowe Pasek klinowy Uszczelka Filtr oleju Przekaźnik czasowy Stycznik Wąż hydrauliczny '
    || 'Śruba M8 Podkładka Czujnik indukcyjny';
  i = 1;
  while (i <= %1) do begin
    insert into czesci (nazwa, symbol, opis, id_k, not_use, ile, jm, imin, iopt, izp, cena, cena2, kodz,
      barkod2, abc, abc2, kr, me, rpi, producent, dostawca, lokalizacja, www, id_foto, id_foto2, file_id,
      exid, exid_sap)
    values (substring(:words from mod(:i * 13, 120) + 1 for mod(:i * 7, 30) + 8) || ' ' || :i,
      'C-' || lpad(:i, 7, '0'), iif(mod(:i, 3) = 0, null, 'Opis części ' || :i),
      :c0 + mod(:i, 300), 0, mod(:i, 17) - 2, 'szt.', mod(:i, 7), mod(:i, 11),
      mod(:i, 5), mod(:i * 37, 100000) / 100.0, mod(:i * 11, 50000) / 100.0, 'K' || :i,
      iif(mod(:i, 4) = 0, 'B' || :i, null), mod(:i, 4), mod(:i, 3), iif(mod(:i, 50) = 0, 1, 0),
      mod(:i, 2), 0, 'Producent ' || mod(:i, 150), 'Dostawca ' || mod(:i, 90), 'Regał ' || mod(:i, 40),
      iif(mod(:i, 10) = 0, 'https://example.com/' || :i, null), 0, 0, 0, :i, 'SAP' || :i)
    returning id into :k;
    if (mod(:i, 3) = 0) then insert into czesci_l (idc, ids) values (:k, :s0 + mod(:i, 100));
    if (mod(:i, 5) = 0) then insert into czesci_lm (idc, idm) values (:k, :m0 + mod(:i, 200));
    i = i + 1;
  end
end)"_s;

// A register window's statement as the server gets it (the opening filters
// add no parameters).
template <class Form> BareStatement ListStatementOf(Form& w)
{
    fb::DataSet scratch(KVX->DB->BaseDataBase.get(), nullptr);
    w.listSqlInto(scratch);
    const fb::ParsedSql parsed = fb::ParseNamedParameters(scratch.selectSql());
    return BareStatement{parsed.text.toUtf8(), {}};
}

} // namespace bench
