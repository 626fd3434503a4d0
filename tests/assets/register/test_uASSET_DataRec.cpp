// The object card's texts made from a row of the register's list query.

#include "AssetCompanionFixture.h"
#include "MessageRecorder.h"
#include "look/text/MiniHtml.h"
#include "register/uASSET_DataRec.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"

#include <QDate>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// One row of a card's block, taken apart for the checks: the texts for comparing what is read, the
// markup for looking at links and colours.
struct Row {
    QString name;
    QString value; // as the user reads it
    QString html;  // the value's mini-HTML
};

// The rows of a block: each a name in maroon, then its value, up to "<br>".
QList<Row> rows(const QString& block)
{
    // The name may hold no "<", so it ends at its closing tag, and a name that itself contains
    // markup is found only if the card has escaped it. The space before "=" is optional.
    static const QRegularExpression named(uR"(^<font color ?="clMaroon">([^<]*)</font>(.*)$)"_s);
    QList<Row> found;
    // Lines without a maroon name, such as the sentence that the object is a vehicle, are passed
    // over and do not count as rows.
    for (const QString& line : block.split(u"<br>"_s)) {
        const QRegularExpressionMatch m = named.match(line);
        if (m.hasMatch())
            found.append({MiniHtml::ToPlainText(m.captured(1)),
                          MiniHtml::ToPlainText(m.captured(2)).trimmed(), m.captured(2)});
    }
    return found;
}

// Keeps the order and any repeats, so comparing the result with a list also checks the order of
// the card.
QStringList names(const QString& block)
{
    QStringList n;
    for (const Row& r : rows(block))
        n << r.name;
    return n;
}

// Gives the first row of that name. A missing one is reported as a failure by name and an empty
// Row returned, so the test goes on and the next check fails too instead of crashing.
Row row(const QString& block, const QString& name)
{
    for (const Row& r : rows(block))
        if (r.name == name) return r;
    ADD_FAILURE() << "no row " << qPrintable(name);
    return {};
}

// Counts opening link tags in the raw markup. An escaped "<a href=" typed by a user starts with an
// entity and is not counted.
int anchors(const QString& miniHtml)
{
    return int(miniHtml.count(u"<a href="_s));
}

// Searched for as it stands, so it must match the card's spelling of the tag to the letter.
const QString kRedOpen = u"<font color=\"clRed\">"_s;

} // namespace

// Two ways of having no object are tried on one record: a row whose id is 0 and a query without
// rows. Both must give the same texts, the second after the record has already been filled once.
TEST_F(AssetCompanion, NoObjectGivesTheNoDataTitleAndEmptyBlocks)
{
    // A real row with id 0 is needed, so that the first case shows the id is what decides and not
    // the lack of a row.
    script(u"insert into maszyny (id, nazwa) values (0, 'zero');"_s);
    fb::DataSet ds{&t.db(), &readTr};
    ASSERT_TRUE(myFib->SelectSQL(ds, listSql(u"where M.id = 0 or M.id = -1 order by M.id desc"_s), {}));
    Tasset_data_rec r;
    for (bool onRow : {true, false}) {
        SCOPED_TRACE(onRow ? "row id 0" : "empty query");
        if (onRow)
            ds.first();
        else
            ASSERT_TRUE(myFib->SelectSQL(ds, listSql(u"where M.id = -1"_s), {}));
        r.fromDS(ds, true);
        EXPECT_EQ(r.dt.id, 0);
        // The whole markup is compared, including the two spaces between the attributes. The
        // one-line title below ends in four dots, this one in none.
        EXPECT_EQ(r.head(), u"<font size=\"24\"  color=\"clSilver\" >No data</font>"_s);
        EXPECT_EQ(r.mini_head(), u"No data...."_s);
        EXPECT_TRUE(r.d1(true).isEmpty());
        EXPECT_TRUE(r.d2().isEmpty());
    }
}

// The text columns get values that differ from each other, so two columns read in each other's
// place show up as a wrong text.
TEST_F(AssetCompanion, TheRecordTakesEachFieldFromItsColumn)
{
    // Only the first and the last of the eight features get names, which catches an index that is
    // off by one at either end.
    const int type = insert(u"insert into maszyna_typ (nazwa, cmode, nazwa_c1, nazwa_c8) values "
                            u"('Prasa hydrauliczna', 1, 'Nacisk', 'Skok')"_s,
                            {});
    // Departments, places and lines live in three dictionaries, 5, 6 and 7; the machine stores
    // just their ids, and the record has to bring back the names.
    const int dept = addDictCode(5, u"Tłocznia"_s, u"T1"_s);
    const int place = addDictCode(6, u"Hala 2"_s, u"H2"_s);
    const int line = addDictCode(7, u"Linia A"_s, u"LA"_s);
    const int id = addMachine({{u"nazwa"_s, u"Prasa"_s},
                               {u"symbol"_s, u"P-1"_s},
                               {u"symbol2"_s, u"S-2"_s},
                               {u"opis"_s, u"Duża"_s},
                               {u"id_t"_s, type},
                               {u"status"_s, 3},
                               {u"abc"_s, 2},
                               {u"id_w"_s, dept},
                               {u"id_l"_s, place},
                               {u"id_lp"_s, line},
                               {u"n_ewid"_s, u"E1"_s},
                               {u"n_fab"_s, u"F1"_s},
                               {u"n_udt"_s, u"U1"_s},
                               {u"rok"_s, 1999},
                               {u"stant"_s, u"dobry"_s},
                               {u"mocz"_s, 1234.5},
                               {u"masa"_s, 7.25},
                               {u"k_w"_s, 12345.5},
                               {u"k_s"_s, 1},
                               {u"p_p"_s, 1600},
                               {u"p_load"_s, 2.5},
                               {u"c1"_s, u"200 kN"_s},
                               {u"c8"_s, u"300 mm"_s},
                               {u"counter"_s, 1234.567},
                               {u"z2"_s, 1},
                               {u"z8"_s, 1},
                               {u"iot"_s, 1},
                               {u"iotst"_s, 1},
                               {u"iotip"_s, u"10.0.0.7"_s},
                               {u"iotmac"_s, u"port 4"_s}});
    fb::DataSet ds{&t.db(), &readTr};
    readMachine(ds, id);
    Tasset_data_rec r;
    r.fromDS(ds, true);
    const Tasset_data_record& d = r.dt;
    EXPECT_EQ(d.idstr, u"ID:%1"_s.arg(id));
    // The main symbol is the column symbol, the record's symbol the second one.
    EXPECT_EQ(d.oznaczenie, u"P-1"_s);
    EXPECT_EQ(d.symbol, u"S-2"_s);
    EXPECT_EQ(d.typ, u"Prasa hydrauliczna"_s);
    EXPECT_EQ(d.statusStr, slang(243));
    EXPECT_EQ(d.abc_str, slang(252));
    // The department comes with its code in bold, while the place and the line below give the name
    // alone.
    EXPECT_EQ(d.wydzial_html, u"[<b>T1</b>]  Tłocznia"_s);
    EXPECT_EQ(d.lokalizacja, u"Hala 2"_s);
    EXPECT_EQ(d.linia, u"Linia A"_s);
    EXPECT_EQ(d.rokStr, u"1999"_s);
    EXPECT_EQ(d.k_statusStr, slang(301));
    // The column reads the other way round than one might expect: 1 stands for Offline, and the
    // vehicle test shows 0 as ONLINE.
    EXPECT_EQ(d.iotst, u"Offline"_s);
    EXPECT_EQ(d.iotmc, u"port 4"_s);
    EXPECT_EQ(d.licznik_mode_str, u"licznik motogodzin"_s);
    EXPECT_EQ(d.cechan[1], u"Nacisk"_s);
    EXPECT_EQ(d.cecha[8], u"300 mm"_s);
    // The index is the number in the column's name: z2 and z8 are set, so places 2 and 8 are true.
    // Place 0 stays false.
    EXPECT_EQ(d.zg, (std::array<bool, 9>{false, false, true, false, false, false, false, false, true}));
    // Name, main symbol, registry number and factory number, in that order; the simple text below
    // stops after the symbol.
    EXPECT_EQ(d.clipbrd, u"Prasa, P-1, E1, F1"_s);
    EXPECT_EQ(d.clipbrd_simple, u"Prasa P-1"_s);
    EXPECT_EQ(r.mini_head(), u"[P-1]   Prasa"_s);
    EXPECT_EQ(
        r.head(),
        u"<font size=\"24\">[P-1]</font>     <font size=\"16\">Prasa</font><br>Opis:<ind=\"80\">Duża"_s);

    // The numbers in their patterns.
    const std::pair<QString, QString> numbers[] = {
        {d.mocStr, u"1 234.50 kW"_s}, {d.masaStr, u"7.25 T"_s},  {d.k_kwotaStr, u"12 345.50"_s},
        {d.p_pojStr, u"1 600cm3"_s},  {d.p_loadStr, u"2.5 T"_s}, {d.licznik_str, u"1 234.57"_s},
    };
    // Thousands are split by a space. Power, mass and value carry two decimals here, the load 2.5
    // keeps one, the capacity 1600 has none, and the counter 1234.567 is rounded to 1 234.57.
    for (const auto& [shown, expected] : numbers)
        EXPECT_EQ(shown, expected);

    // Without the features the card leaves them, the counter and the
    // clipboard texts empty, not those of the row read before.
    r.fromDS(ds, false);
    // The same record is filled a second time from the same row, so a text that was only skipped
    // and not cleared would still be here.
    EXPECT_TRUE(r.dt.cecha[8].isEmpty());
    EXPECT_TRUE(r.dt.cechan[1].isEmpty());
    EXPECT_EQ(r.dt.licznik_mode, 0);
    EXPECT_TRUE(r.dt.clipbrd.isEmpty());
    // The basic fields are filled in either mode.
    EXPECT_EQ(r.dt.oznaczenie, u"P-1"_s);
}

// The value and the counter are shown to the last cent, as stored: a
// single-precision step would show 1 234 567.88.
TEST_F(AssetCompanion, TheValueAndTheCounterKeepTheirLastCent)
{
    // The second number would become 100 000 000 in single precision, and the third checks that an
    // amount below one keeps its leading zero.
    const struct {
        double stored;
        const char16_t* shown;
    } cases[] = {{1234567.89, u"1 234 567.89"}, {99999999.99, u"99 999 999.99"}, {0.01, u"0.01"}};
    fb::DataSet ds{&t.db(), &readTr};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both columns get the same number, so one expected text serves for the value and the
        // counter.
        const int id = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"k_w"_s, c.stored}, {u"counter"_s, c.stored}});
        readMachine(ds, id);
        Tasset_data_rec r;
        r.fromDS(ds, true);
        // Compared exactly and not within a tolerance, since a small difference is just what the
        // test is after.
        EXPECT_EQ(r.dt.k_kwota, c.stored);
        EXPECT_EQ(r.dt.licznik, c.stored);
        EXPECT_EQ(r.dt.k_kwotaStr, QString::fromUtf16(c.shown));
        EXPECT_EQ(r.dt.licznik_str, QString::fromUtf16(c.shown));
    }
}

// The expected order is put together from named groups, so each check shows which group comes or
// goes: 21 rows with prices, 18 without.
TEST_F(AssetCompanion, TheBasicDataGoInTheirOrderWithPricesOnlyWhenAsked)
{
    const int dept = addDictCode(5, u"Tłocznia"_s, u"T1"_s);
    const int temporary = addDictCode(6, u"Magazyn"_s, u"M"_s);
    const int id = addMachine({{u"nazwa"_s, u"Prasa"_s},
                               {u"symbol2"_s, u"S-2"_s},
                               {u"id_w"_s, dept},
                               {u"producent"_s, u"Fabryka"_s},
                               {u"dostawca"_s, u"Hurtownia"_s},
                               {u"prod_fid"_s, 5},
                               {u"k_w"_s, 100.0},
                               {u"k_dtz"_s, QDate(2020, 3, 4)},
                               {u"k_dz"_s, u"FV 1/2020"_s},
                               {u"www"_s, u"prasy.example"_s},
                               {u"id_tl"_s, temporary}});
    // A machine with nothing but a name, for the rows that should vanish or show a blank date.
    const int plain = addMachine({{u"nazwa"_s, u"Wiertarka"_s}});
    fb::DataSet ds{&t.db(), &readTr};
    readMachine(ds, id);
    Tasset_data_rec r;
    r.fromDS(ds, true);

    // These nine rows are there even when empty: this machine has no type, year or line, yet the
    // names are expected.
    const QStringList common = {u"Symbol"_s,  u"Status"_s,        u"Krytyczność ABC"_s,
                                u"Typ"_s,     u"Rok produkcji"_s, u"Stan techniczny"_s,
                                u"Wydział"_s, u"Lokalizacja"_s,   u"Linia"_s};
    const QStringList numbers = {u"Numer ewidencyjny"_s, u"Numer fabryczny"_s, u"Numer UDT"_s,
                                 u"Producent"_s,         u"Dostawca"_s,        u"Gwarancja"_s,
                                 u"Gwarancja-uwagi"_s};
    const QStringList prices = {u"Status własności"_s, u"Wartość"_s, u"Zakup"_s};
    // The temporary location stands right after the line and the web address comes last. Each is
    // listed only when it is filled in.
    EXPECT_EQ(names(r.d1(true)), common + QStringList{u"Lokalizacja tymcz."_s} + numbers + prices +
                                     QStringList{u"strona www"_s});
    EXPECT_EQ(names(r.d1(false)),
              common + QStringList{u"Lokalizacja tymcz."_s} + numbers + QStringList{u"strona www"_s});
    EXPECT_EQ(row(r.d1(true), u"Lokalizacja tymcz."_s).value, u"Magazyn"_s);
    EXPECT_EQ(row(r.d1(true), u"Wartość"_s).value, u"100.00"_s);
    // The date is formatted by the same function as the card's, so the test fixes the separator
    // and the order but not the date format itself.
    EXPECT_EQ(row(r.d1(true), u"Zakup"_s).value,
              myTime->AsStr(TDateTime::fromQDate({2020, 3, 4}), 0, true) + u",   FV 1/2020"_s);
    EXPECT_EQ(row(r.d1(true), u"Wydział"_s).value, u"[T1]  Tłocznia"_s);

    // The producer links to its firm, the supplier typed by hand does not;
    // the web address links.
    EXPECT_TRUE(row(r.d1(false), u"Producent"_s).html.contains(u"<a href=\"FPA\">"_s));
    // The machine has prod_fid but no firm id for the supplier, and so the supplier's name is
    // plain text.
    EXPECT_FALSE(row(r.d1(false), u"Dostawca"_s).html.contains(u"<a href"_s));
    EXPECT_TRUE(row(r.d1(false), u"strona www"_s).html.contains(u"<a href=\"WWW\">"_s));
    // The producer and the web address are the two links; the prices add none.
    EXPECT_EQ(anchors(r.d1(true)), 2);

    // No temporary location, no web address, no purchase date.
    readMachine(ds, plain);
    // Uses the record that held the full machine a moment ago, so leftovers from it would show
    // here.
    r.fromDS(ds, true);
    EXPECT_FALSE(names(r.d1(true)).contains(u"Lokalizacja tymcz."_s));
    EXPECT_EQ(anchors(r.d1(true)), 0);
    // The row still ends in the separator, but only its comma is left: rows() trims the spaces
    // after it.
    EXPECT_EQ(row(r.d1(true), u"Zakup"_s).value, u"-- -- --,"_s);
}

// The last day itself already counts as red. The cases stand on both sides of that border: today
// and thirty days ago are red, tomorrow is not, and a missing date never is.
TEST_F(AssetCompanion, TheWarrantyEndTurnsRedFromItsLastDay)
{
    const QDate today = QDate::currentDate();
    const struct {
        const char* what;
        int g_stat;
        QVariant end;
        QString shown;
        bool red;
    } cases[] = {
        {"ends today", 1, today, myTime->AsStr(TDateTime::fromQDate(today), 0, true), true},
        {"ended", 1, today.addDays(-30), myTime->AsStr(TDateTime::fromQDate(today.addDays(-30)), 0, true),
         true},
        {"ends tomorrow", 1, today.addDays(1), myTime->AsStr(TDateTime::fromQDate(today.addDays(1)), 0, true),
         false},
        {"no end", 1, QVariant(), u"-- -- --"_s, false},
        {"none, no end", 0, QVariant(), u"-- -- --"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVariantMap columns{{u"nazwa"_s, QString::fromLatin1(c.what)}, {u"g_stat"_s, c.g_stat}};
        // Without an end the column is left out of the insert altogether, so the card reads an
        // empty date.
        if (c.end.isValid()) columns.insert(u"g_t"_s, c.end);
        const int id = addMachine(columns);
        fb::DataSet ds{&t.db(), &readTr};
        readMachine(ds, id);
        Tasset_data_rec r;
        r.fromDS(ds, true);
        const Row w = row(r.d1(false), u"Gwarancja"_s);
        // A warranty ending today reads "TAK", a comma, three spaces and the date; the last case
        // reads "Nie" with dashes in place of the date.
        EXPECT_EQ(w.value, (c.g_stat ? u"TAK"_s : u"Nie"_s) + u",   "_s + c.shown);
        // Compared with the flag rather than only looked for, so a date wrongly shown in red fails
        // as well as one that should be red and is not.
        EXPECT_EQ(w.html.contains(kRedOpen + c.shown + u"</font>"_s), c.red) << qPrintable(w.html);
        // The word "Nie" is red by itself when there is no warranty, whatever the date.
        EXPECT_EQ(w.html.contains(kRedOpen + u"Nie</font>"_s), c.g_stat == 0);
    }
}

// One record reads a truck and then a press, so the rows that belong to vehicles only must
// disappear when the second is loaded.
TEST_F(AssetCompanion, TheTechnicalDataOfAVehicleShowItsOwnRows)
{
    // Mode 3 names the counter row "licznik kilometrów", where mode 1 in the test above gives
    // hours of work. Only the second feature is named.
    const int type =
        insert(u"insert into maszyna_typ (nazwa, cmode, nazwa_c2) values ('Wózek', 3, 'Maszt')"_s, {});
    const int truck = addMachine({{u"nazwa"_s, u"Wózek"_s},
                                  {u"id_t"_s, type},
                                  {u"p"_s, 1},
                                  {u"p_p"_s, 2000},
                                  {u"p_load"_s, 1.5},
                                  {u"p_noc"_s, u"OC-1"_s},
                                  {u"p_nac"_s, u"AC-1"_s},
                                  {u"mocz"_s, 40.0},
                                  {u"counter"_s, 15000.0},
                                  {u"c2"_s, u"4 m"_s}});
    // Has no type, and so no counter mode and no feature names. Its power is the same 40 as the
    // truck's, so a difference in that row comes from the kind of object.
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s},
                                  {u"mocz"_s, 40.0},
                                  {u"zasilanie"_s, u"400 V"_s},
                                  {u"iot"_s, 1},
                                  {u"iotst"_s, 0},
                                  {u"iothn"_s, u"PLC-1"_s}});
    fb::DataSet ds{&t.db(), &readTr};
    Tasset_data_rec r;

    readMachine(ds, truck);
    r.fromDS(ds, true);
    QString d2 = r.d2();
    EXPECT_TRUE(d2.contains(u"Obiekt jest pojazdem<br>"_s));
    // The first six names are the id, four rows of the vehicle's own and the counter. The sentence
    // that it is a vehicle has no maroon name and is not counted.
    EXPECT_EQ(names(d2).mid(0, 6), (QStringList{u"ID"_s, slang(288), slang(289), slang(285), slang(286),
                                                u"licznik kilometrów"_s}));
    EXPECT_EQ(row(d2, slang(288)).value, u"2 000cm3"_s);
    // A whole number of kilometres is shown without decimals, although the column holds 15000.0.
    EXPECT_EQ(row(d2, u"licznik kilometrów"_s).value, u"15 000"_s);
    EXPECT_EQ(row(d2, u"Maszt"_s).value, u"4 m"_s);
    EXPECT_EQ(names(d2).count(), 6 + 8); // the eight features, also those without a name
    // The truck has a power too, but the row for it belongs to objects that are not vehicles.
    EXPECT_FALSE(names(d2).contains(slang(281)));

    readMachine(ds, press);
    r.fromDS(ds, true);
    d2 = r.d2();
    EXPECT_FALSE(d2.contains(u"Obiekt jest pojazdem"_s));
    // One row fewer in front than for the truck: the id and four technical rows, with no counter
    // after them.
    EXPECT_EQ(names(d2).mid(0, 5), (QStringList{u"ID"_s, slang(281), slang(279), slang(282), slang(280)}));
    EXPECT_EQ(row(d2, slang(281)).value, u"40.00 kW"_s);
    // No counter row; the IoT rows after the features.
    EXPECT_EQ(names(d2).mid(5 + 8), (QStringList{slang(1467), slang(259), slang(1470), slang(1471),
                                                 slang(1472), slang(1468), slang(1469)}));
    EXPECT_EQ(row(d2, slang(1470)).value, u"PLC-1"_s);
    // The stored iotst of 0 is shown as ONLINE.
    EXPECT_EQ(row(d2, slang(259)).value, u"ONLINE"_s);

    // Must exist before the call, since iotinfo shows its text in a message and the recorder
    // catches it.
    MessageRecorder shown;
    r.iotinfo();
    ASSERT_EQ(shown.shown.size(), 1u);
    // The same rows in the same order as at the end of d2, but without the one that opens them
    // there, slang(1467).
    EXPECT_EQ(names(shown.shown[0].second),
              (QStringList{slang(259), slang(1470), slang(1471), slang(1472), slang(1468), slang(1469)}));
    EXPECT_EQ(row(shown.shown[0].second, slang(1470)).value, u"PLC-1"_s);
}

// Puts text that looks like markup into the row's fields. It must be read back letter for letter,
// and must neither change the look of the card nor bring links of its own.
TEST_F(AssetCompanion, ValuesFromTheRowShowAsTypedAndAddNoLinks)
{
    // Holds a closed tag, a link, a lone ampersand and a font tag that is never closed, which
    // would colour everything after it if it were taken as markup.
    const QString markup = u"<b>Prasa</b> <a href=\"FIL\">x</a> & <font color=clRed>"_s;
    const int type =
        insert(u"insert into maszyna_typ (nazwa, nazwa_c1) values (:n, :c)"_s, {markup, u"<i>cecha</i>"_s});
    const int dept = addDictCode(5, u"<u>Dział</u>"_s, u"<b>"_s);
    const int id = addMachine({{u"nazwa"_s, markup},
                               {u"symbol"_s, markup.left(20)},
                               {u"symbol2"_s, markup},
                               {u"opis"_s, markup},
                               {u"id_t"_s, type},
                               {u"id_w"_s, dept},
                               {u"producent"_s, markup},
                               {u"prod_fid"_s, 4},
                               {u"www"_s, markup},
                               {u"c1"_s, markup},
                               {u"iot"_s, 1},
                               {u"iotsc"_s, markup}});
    fb::DataSet ds{&t.db(), &readTr};
    readMachine(ds, id);
    Tasset_data_rec r;
    r.fromDS(ds, true);

    EXPECT_TRUE(MiniHtml::ToPlainText(r.head()).contains(markup));
    EXPECT_EQ(row(r.d1(true), u"Symbol"_s).value, markup);
    EXPECT_EQ(row(r.d1(true), u"Typ"_s).value, markup);
    EXPECT_EQ(row(r.d1(true), u"Producent"_s).value, markup);
    EXPECT_EQ(row(r.d1(true), u"strona www"_s).value, markup);
    // Code and name are both escaped, while the bold around the code is the card's own and
    // disappears in plain text.
    EXPECT_EQ(row(r.d1(true), u"Wydział"_s).value, u"[<b>]  <u>Dział</u>"_s);
    // The row is looked up by its plain name, so this also proves that a feature's name coming
    // from the type is escaped.
    EXPECT_EQ(row(r.d2(), u"<i>cecha</i>"_s).value, markup);
    EXPECT_EQ(row(r.d2(), slang(1469)).value, markup);
    EXPECT_EQ(row(r.iotinfoText(), slang(1469)).value, markup);
    // Only the card's own links: the producer's firm and the web address.
    EXPECT_EQ(anchors(r.head()), 0);
    // The markup stands in several fields and has a link in each; a single field left unescaped
    // would raise the count above two.
    EXPECT_EQ(anchors(r.d1(true)), 2);
    EXPECT_EQ(anchors(r.d2()), 0);
    EXPECT_FALSE(r.d1(true).contains(u"<a href=\"FIL\""_s));
    // The one-line head and the clipboard are plain text.
    EXPECT_EQ(r.mini_head(), u"["_s + markup.left(20) + u"]   "_s + markup);
}
