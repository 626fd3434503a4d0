#pragma once

// The start of a benchmark's fill that the registers of several modules share.

#include <QString>

namespace bench {

// The opening of an execute block: eight users (u0 the first), eight groups of
// dictionary groupDictionary (g0 the first) and 200 objects (m0 the first);
// i, k, span and t are declared for the rest of the block, which ends it.
inline QString PeopleGroupsObjectsFill(int groupDictionary)
{
    using namespace Qt::Literals::StringLiterals;
    return uR"(execute block as
  declare i integer;
  declare k integer;
  declare u0 integer;
  declare m0 integer;
  declare g0 integer;
  declare span integer;
  declare t timestamp;
begin
  i = 1;
  while (i <= 8) do begin
    insert into kp_users (nazwisko, imie) values ('Nazwisko ' || :i, 'Imię ' || :i) returning id into :k;
    if (i = 1) then u0 = k;
    insert into kp_dict (typ, fraza) values (%1, 'Grupa ' || :i) returning id into :k;
    if (i = 1) then g0 = k;
    i = i + 1;
  end
  i = 1;
  while (i <= 200) do begin
    insert into maszyny (nazwa, symbol) values ('Maszyna ' || :i, 'M' || :i) returning id into :k;
    if (i = 1) then m0 = k;
    i = i + 1;
  end
)"_s.arg(groupDictionary);
}

} // namespace bench
