#pragma once

// The table of people's names that the sort benchmarks sort, and a statement
// runner for setting it up.

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QString>

namespace bench {

using namespace Qt::Literals::StringLiterals;

// %1 people's names, surname and first name, built from Polish syllables with
// diacritics in a scattered order (some in capitals, some null), so that the
// sort meets shared prefixes, letters that differ only by case or accent, and
// equal names.
inline const QString kCreateNames =
    u"create table bench_names (id integer not null primary key, name varchar(60))"_s;
inline const QString kFillNames = uR"(execute block as
  declare i integer = 1;
  declare h bigint;
  declare name varchar(60);
  declare heads varchar(80) = 'Wró Ko  Szy Łą  Źdź Gę  Żół Ćwi Nie Ślą Bą  Mał Kró Dą  Grz Pio Ost Zaj Wiś Jóź ';
  declare mids varchar(92) = 'ble wal mań czy bło śla ciń kli dź  wie rzę ło  ęb  ań  ko  żu  ść  ni      ró  sz  ąs  ew  ';
  declare tails varchar(55) = 'ski  ska  cki  cka  wicz czyk ak   ek   ń    owa  iak  ';
  declare firsts varchar(352);
begin
  firsts = 'Agnieszka  Łukasz     Zbigniew   Żaneta     Ścibor     Bożena     Grażyna    '
    || 'Jędrzej    Małgorzata Wiesław    Józef      Kazimierz  Urszula    Mieczysław Dorota     Przemysław '
    || 'Stanisław  Bolesław   Jolanta    Zdzisław   Halina     Ewelina    Radosław   Władysław  Łucja      '
    || 'Ignacy     Świętosław Aniela     Renata     Tomasz     Kinga      Ziemowit   ';
  while (i <= %1) do
  begin
    h = mod(cast(:i as bigint) * 48271, 2147483647);
    name = trim(substring(:heads from mod(:h, 20) * 4 + 1 for 4))
      || trim(substring(:mids from mod(:h / 20, 23) * 4 + 1 for 4))
      || trim(substring(:tails from mod(:h / 460, 11) * 5 + 1 for 5)) || ' '
      || trim(substring(:firsts from mod(:h / 5060, 32) * 11 + 1 for 11));
    insert into bench_names (id, name) values (:i,
      iif(mod(:i, 29) = 0, null, iif(mod(:h, 13) = 0, upper(:name), :name)));
    i = i + 1;
  end
end)"_s;
inline const QString kSelectNames = u"select id, name from bench_names rows :n"_s;

// Runs one statement on its own, its ":name" left to the server.
inline void run(fb::Database& db, const QString& sql)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setParamCheck(false);
    q.setSql(sql);
    q.execute();
    tra.commit();
}

// A new database file holding `rows` names.
inline void createNames(fb::Database& db, const QString& file, int rows)
{
    db.setDatabaseName(file);
    db.create();
    run(db, kCreateNames);
    run(db, kFillNames.arg(rows));
}

} // namespace bench
