#pragma once

// The filling of the event-list benchmarks' databases: the objects, users and
// failure codes the events hang on, then the events themselves.

#include <QString>

namespace bench {

// One execute block: forty departments (from id w0), 500 objects of one type
// (from id m0) over them, 20 failure codes of that type (from ka0), 50 users
// (from u0) and the phrase list `words`; then `events`, which inserts the
// events with the counter i and k free (it may use the extra declarations).
inline QString EventFill(const QString& events, const QString& declarations = {})
{
    using namespace Qt::Literals::StringLiterals;
    return uR"(execute block as
  declare i integer;
  declare k integer;
  declare w0 integer; declare m0 integer; declare u0 integer; declare ka0 integer;
  declare words varchar(200);
)"_s + declarations +
           uR"(
begin
  i = 1;
  while (i <= 40) do begin
    insert into kp_dict (typ, kod, fraza, kolor) values (5, 'W' || :i, 'Wydział ' || :i, 0) returning id into :k;
    if (i = 1) then w0 = k;
    i = i + 1;
  end
  insert into maszyna_typ (nazwa) values ('Prasy') returning id into :k;
  i = 1;
  while (i <= 20) do begin
    insert into maszyna_typ_ka (id_t, kod, opis) values (:k, 'K' || :i, 'Kod awarii ' || :i) returning id into :ka0;
    i = i + 1;
  end
  ka0 = ka0 - 19;
  i = 1;
  while (i <= 500) do begin
    insert into maszyny (status, nazwa, symbol, symbol2, id_w, id_t)
      values (0, 'Obiekt ' || :i, 'M-' || :i, 'S' || :i, :w0 + mod(:i, 40), :k) returning id into :m0;
    i = i + 1;
  end
  m0 = m0 - 499;
  i = 1;
  while (i <= 50) do begin
    insert into kp_users (nazwisko, imie) values ('Nazwisko' || :i, 'Imię' || :i) returning id into :u0;
    i = i + 1;
  end
  u0 = u0 - 49;
  words = 'Wyciek oleju Stuk w przekładni Brak ciśnienia Przegrzanie silnika Zacięcie podajnika '
    || 'Uszkodzony czujnik Drgania wrzeciona Awaria sterownika Pęknięty pas Zanik zasilania';
)"_s + events +
           u"\nend"_s;
}

} // namespace bench
