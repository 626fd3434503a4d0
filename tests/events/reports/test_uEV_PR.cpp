// The history printouts read back from their PDF files, and the history export's columns.

#include "EventPrintFixture.h"
#include "ModalDriver.h"
#include "ShownTexts.h"
#include "WholeTexts.h"
#include "exports/uKVXC_Export_Form.h"
#include "exports/uKVXC_export.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"
#include "util/uKVXL_ean.h"

#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// The history's rows as its list reads them, without the list's calculated fields.
const QString kHistSql =
    u"select m.nazwa ||' [ '|| m.symbol ||' ]' as maszyna, m.n_ewid as m_nrewid, m.n_fab as m_nrfab, "
    "m.n_udt as m_udt, m.opis as m_opis, m.rok as m_rok, s3.fraza as m_wydzial, "
    "u1.nazwisko ||' '|| u1.imie as po, u2.nazwisko ||' '|| u2.imie as pw, u3.nazwisko ||' '|| u3.imie as "
    "ptw, "
    "sk.fraza as kategorias, ta.fraza as tawarii, te.fraza as teksploatacji, H.* from ev H "
    "left join maszyny M on M.id = H.id_m left join kp_users U1 on u1.id = h.id_po "
    "left join kp_users U2 on u2.id = h.id_pw left join kp_users U3 on u3.id = h.fp_idp "
    "left join kp_dict SK on SK.id = h.kategoria left join kp_dict TA on TA.id = h.a_typ "
    "left join kp_dict TE on TE.id = h.e_typ left join kp_dict S3 on s3.id = m.id_w "
    "order by H.timea, H.id"_s;

// Prints from the history rows and reads the result back. A test adds its events first, because
// hist() sees only what is in the tables when it reopens the data set.
class EventPrints : public EventPrintFixture {
protected:
    // The history rows, open; the row of event idd current.
    fb::DataSet& hist(int idd = 0)
    {
        // The data set is closed before its statement is set again, and reopening it picks up
        // events added since the last call. Rows and positions taken from an earlier call no
        // longer hold.
        histDs.close();
        histDs.setSelectSql(kHistSql);
        // A test may call hist() several times, so the transaction is started only when it is not
        // already running.
        if (!dsTr.active()) dsTr.start();
        histDs.open();
        // With idd 0 the data set stays where open() left it, which suits the list printouts
        // because they go through the rows themselves.
        if (idd) histDs.locate(u"id"_s, idd);
        return histDs;
    }

    // The sheet of event idd printed; its pages' texts.
    QStringList sheet(int idd, bool czesci)
    {
        // The row is located first, as recNo() then tells pozycja which event to print. The check
        // on its result catches a kind that has no sheet before the PDF is read.
        fb::DataSet& h = hist(idd);
        EXPECT_TRUE(pr.pozycja(h, h.recNo(), &parts(idd), czesci));
        return PdfPageTexts(pdf());
    }

    int failureWithTexts()
    {
        // The hours 1.5 and 3.25 are exact in a float, so they print as 1.50 and 3.25 with no
        // rounding to allow for. The weight 2 is the one the tests look up again with
        // wagaAsStr(2).
        return addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
            f.txt1 = u"Pompa cieknie przy kołnierzu"_s;
            f.txt2 = u"Wymieniono uszczelkę"_s;
            f.a_waga = 2;
            f.hwork = 1.5f;
            f.hdown = 3.25f;
        });
    }

    fb::DataSet histDs{mainDb.get(), &dsTr};
};

// The parts come to 2 x 12.5 = 25.00 and 1 x 40 = 40.00, which makes the total of 65.00 expected
// on the second page.
TEST_F(EventPrints, SheetWithIssuedPartsHasTheirPageWithTheTotal)
{
    const int idd = failureWithTexts();
    issue(idd, 1, 2, 12.5);
    issue(idd, 2, 1, 40);

    const QStringList pages = sheet(idd, true);
    // This has to stop the test on failure, since both pages are read by index below.
    ASSERT_EQ(pages.size(), 2);
    const QString& first = pages[0];
    EXPECT_TRUE(first.contains(slang(500) + u": Wyciek oleju"_s)) << first.toStdString();
    for (const QString& text :
         {slang(610), slang(578), slang(571), slang(572), u"Pompa cieknie przy kołnierzu"_s,
          u"Wymieniono uszczelkę"_s, u"Nowak Anna"_s, u"Prasa [ PR-1 ]"_s, u"3.25"_s, u"ID: %1"_s.arg(idd),
          evtools->StanAsString(0), evtools->wagaAsStr(2), u"Zakład Północ"_s, u"1 z 2"_s})
        EXPECT_TRUE(PdfTextHas(first, text)) << text.toStdString();
    // The comparison is case-sensitive, so the part's name "Uszczelka" is not confused with
    // "uszczelkę" in the repair text, which does belong on this page.
    EXPECT_FALSE(first.contains(u"Uszczelka"_s));
    EXPECT_FALSE(pages.join(QString()).contains(u"^L"_s));

    const QString& second = pages[1];
    for (const QString& text : {slang(378), slang(387), u"Uszczelka"_s, u"Filtr oleju"_s, u"25.00"_s,
                                u"40.00"_s, u"65.00"_s, u"2 z 2"_s})
        EXPECT_TRUE(PdfTextHas(second, text)) << text.toStdString();

    TCode_Ean ean;
    // The picture is compared whole, so the code, the 2 and the 50 all have to match what the
    // sheet used.
    EXPECT_EQ(barcode, Ean13Image(ean.Ean13Create(idd), 2, 50));
}

// There are two separate ways to get a single page: the caller declines the parts although one was
// issued, or asks for them when there are none. The page count "1 z 1" has to follow suit.
TEST_F(EventPrints, SheetHasOnePageWithoutPartsOrWhenNoneWereIssued)
{
    const int withParts = addEvent(EventKind::Failure);
    issue(withParts, 1, 1, 10);
    const int without = addEvent(EventKind::Failure);

    const QStringList chosenWithout = sheet(withParts, false);
    ASSERT_EQ(chosenWithout.size(), 1);
    EXPECT_FALSE(chosenWithout[0].contains(u"Uszczelka"_s));
    EXPECT_TRUE(PdfTextHas(chosenWithout[0], u"1 z 1"_s));

    EXPECT_EQ(sheet(without, true).size(), 1);
}

TEST_F(EventPrints, SheetTitleAndParameterByKindAndNothingForOtherKinds)
{
    struct Case {
        int kind;
        int titlePhrase; // 0: no sheet
        bool category;
    };
    // Modernisation is the odd one out: it has a sheet but no line with phrase 652. The last four
    // kinds have no sheet at all.
    for (const Case& c : {Case{EventKind::Failure, 500, true}, Case{EventKind::Operation, 501, true},
                          Case{EventKind::Defect, 504, true}, Case{EventKind::Modernisation, 505, false},
                          Case{EventKind::Warning, 0, false}, Case{EventKind::Request, 0, false},
                          Case{EventKind::Inspection, 0, false}, Case{EventKind::PlannedOrder, 0, false}}) {
        SCOPED_TRACE(c.kind);
        const int idd = addEvent(c.kind);
        fb::DataSet& h = hist(idd);
        // The counter is cleared in each pass, so that 1 or 0 below speaks of this kind alone and
        // not of the sheets printed before it.
        shown = 0;
        // Parts are asked for with a null data set, so this also checks that pozycja copes with
        // having none to read.
        const bool printed = pr.pozycja(h, h.recNo(), nullptr, true);
        EXPECT_EQ(printed, c.titlePhrase != 0);
        EXPECT_EQ(shown, printed ? 1 : 0);
        // With no printout for this kind, there is no new PDF to read.
        if (!printed) continue;
        const QString text = PdfPageTexts(pdf()).join(QString());
        EXPECT_TRUE(text.contains(slang(c.titlePhrase) + u": Wyciek oleju"_s)) << text.toStdString();
        EXPECT_EQ(text.contains(slang(652)), c.category);
    }
}

TEST_F(EventPrints, SheetHidesTheObjectLineWhenTheObjectHasNoData)
{
    const int known = addEvent(EventKind::Failure);
    // Object 6 has none of the data that the line shows, so the captions have to disappear along
    // with the values.
    const int bare = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) { f.maszyna_id = 6; });

    const QString knownText = sheet(known, false).join(QString());
    EXPECT_TRUE(knownText.contains(slang(265))) << knownText.toStdString();
    EXPECT_TRUE(knownText.contains(u"FAB-7"_s));
    EXPECT_TRUE(knownText.contains(u"Tłocznia"_s));

    const QString bareText = sheet(bare, false).join(QString());
    EXPECT_FALSE(bareText.contains(slang(265))) << bareText.toStdString();
    EXPECT_FALSE(bareText.contains(slang(267)));
}

TEST_F(EventPrints, SheetConfirmationsPrintYesOnlyWhenSet)
{
    const int idd = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) { f.nazwa = u"Bez potwierdzeń"_s; });
    // Only FP is set, so the yes word, phrase 1, may appear just once; a second one would belong
    // to a confirmation that was not given. The name "Lis Jan" comes from user 8 through the join
    // on fp_idp.
    script(u"UPDATE EV SET FP = 1, FP_IDP = 8, FP_NAME = 'Odbiór techniczny' WHERE ID = %1;"_s.arg(idd));
    const QString text = sheet(idd, false).join(QString());
    EXPECT_TRUE(text.contains(u"Odbiór techniczny"_s));
    EXPECT_TRUE(text.contains(u"Lis Jan"_s));
    EXPECT_EQ(text.count(slang(1)), 1) << text.toStdString();
}

TEST_F(EventPrints, SimpleListPrintsOneLinePerEventUnderItsHeaders)
{
    // The brackets look like a report expression, and [Page] is a name FastReport knows. The name
    // has to come out as typed, not as a page number.
    addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) { f.nazwa = u"Pierwsze [Page]"_s; });
    addEvent(EventKind::Operation, [](TORVO_EVFHRec& f) {
        f.nazwa = u"Drugie"_s;
        f.timeA = TDateTime::fromDateAndTime(QDate(2026, 3, 5), QTime(9, 30));
    });
    pr.hist_lista(hist());

    // The list's rows are not kept past the print.
    EXPECT_FALSE(pr.frxReport_hist_lista->PrepareReport());

    // The second argument is true where a test looks at lines, here to find out which texts share
    // a row.
    const QStringList pages = PdfPageTexts(pdf(), true);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = pages[0].split(u'\n');
    EXPECT_TRUE(pages[0].contains(slang(683))) << pages[0].toStdString();
    // Every text contains an empty string, so a missing phrase would pass unnoticed without the
    // isEmpty() test.
    for (const QString& header : {u"Typ"_s, slang(21), slang(220), slang(578), slang(530)})
        EXPECT_TRUE(!header.isEmpty() && pages[0].contains(header)) << header.toStdString();
    // Gives the index of the first line holding the text, or -1 when there is none.
    const auto lineOf = [&](const QString& text) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text)) return i;
        return -1;
    };
    const int first = lineOf(u"Pierwsze [Page]"_s);
    const int second = lineOf(u"Drugie"_s);
    // Both checks stop the test, because -1 must not be used as an index into lines. The second
    // also proves the order: hist() sorts by timea and "Drugie" is dated 5 March.
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    EXPECT_TRUE(lines[first].contains(evtools->ModeAsString(EventKind::Failure)));
    EXPECT_TRUE(lines[first].contains(u"Nowak Anna"_s));
    EXPECT_TRUE(lines[second].contains(evtools->ModeAsString(EventKind::Operation)));
    EXPECT_TRUE(lines[second].contains(u"2026-03-05"_s)) << lines[second].toStdString();
}

TEST_F(EventPrints, DetailedListGroupsEachEventWithItsTextsAndTimes)
{
    const int idd = failureWithTexts();
    const int op = addEvent(EventKind::Operation, [](TORVO_EVFHRec& f) { f.nazwa = u"Smarowanie"_s; });
    pr.hist_lista2(hist());

    // The pages are joined because the test does not depend on where the groups break. A TDateTime
    // of zero is 30 December 1899, so that year in the text would give away a time that was never
    // entered.
    const QString text = PdfPageTexts(pdf()).join(QString());
    EXPECT_TRUE(text.contains(u"Historia - lista szczegółowa"_s));
    for (const QString& s :
         {u"id:%1 Wyciek oleju"_s.arg(idd), u"id:%1 Smarowanie"_s.arg(op), u"Pompa cieknie przy kołnierzu"_s,
          u"Wymieniono uszczelkę"_s, slang(571), slang(572), slang(613), slang(614), slang(617),
          evtools->wagaAsStr(2), u"1.50"_s, u"3.25"_s})
        EXPECT_TRUE(text.contains(s)) << s.toStdString();
    EXPECT_FALSE(text.contains(u"^L"_s));
    // Times not given print nothing.
    EXPECT_FALSE(text.contains(u"1899"_s));
}

TEST_F(EventPrints, PrintoutsShowTypedTagsAndEntitiesAsTyped)
{
    const QString typed = TypedTags + u" "_s + TypedEntity;
    const int idd = addEvent(EventKind::Failure, [&](TORVO_EVFHRec& f) {
        f.nazwa = u"Wyciek "_s + typed;
        f.txt1 = u"Opis "_s + typed;
    });
    // The name is passed as a parameter, so whatever the typed text contains needs no quoting in
    // the statement. The sheet shows it because the history query builds maszyna from this column.
    t.runStatement(t.db(), u"update maszyny set nazwa = :n where id = :id"_s, {u"Prasa "_s + typed, kObject});
    QString text;
    // Show is replaced so that the report is only prepared and its text taken from the document,
    // without going through a PDF. Non-breaking spaces become plain ones, otherwise the typed
    // strings would not match.
    pr.Show = [&](TfrxReport& r) {
        ASSERT_TRUE(r.PrepareReport());
        text = r.Document()->toPlainText().replace(QChar::Nbsp, u' ');
    };
    const struct {
        const char* printout;
        std::function<void()> print;
        QStringList shown;
    } cases[] = {
        {"sheet",
         [&] {
             fb::DataSet& h = hist(idd);
             pr.pozycja(h, h.recNo(), &parts(idd), false);
         },
         {u"Wyciek "_s + typed, u"Opis "_s + typed, u"Prasa "_s + typed}},
        {"simple list", [&] { pr.hist_lista(hist()); }, {u"Wyciek "_s + typed}},
        {"detailed list", [&] { pr.hist_lista2(hist()); }, {u"Wyciek "_s + typed, u"Opis "_s + typed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printout);
        // Without this, a printout that never reached Show would be judged by the text of the one
        // before it.
        text.clear();
        c.print();
        for (const QString& s : c.shown)
            EXPECT_TRUE(text.contains(s)) << qPrintable(s) << "\n" << qPrintable(text);
    }
}

TEST_F(EventPrints, ExportColumnsInOrderWithTheDescriptionsLast)
{
    // The order matters, since the checks below and the window test go by position: id is 0, timeA
    // 4, hwait 14 and id_m 21.
    const QStringList common = {
        u"id"_s,      u"smode"_s,         u"sstatus"_s,  u"swaga"_s,     u"timeA"_s, u"timeB"_s,
        u"timeE"_s,   u"name"_s,          u"maszyna"_s,  u"m_wydzial"_s, u"po"_s,    u"kategorias"_s,
        u"tawarii"_s, u"teksploatacji"_s, u"hwait"_s,    u"hwork"_s,     u"hdown"_s, u"hsusp"_s,
        u"kod_kod"_s, u"kod_opis"_s,      u"ex_dodal"_s, u"id_m"_s};
    for (bool opis : {false, true}) {
        TKVX_Exporter e;
        TEV_PR::export1_fields(e, opis);
        QStringList fields;
        // Only the first idx entries were filled in by export1_fields, so the loop stops there.
        for (int i = 0; i < e.idx; ++i)
            fields << e.f[size_t(i)].field;
        const QStringList expected = opis ? common + QStringList{u"txt1"_s, u"txt2"_s} : common;
        EXPECT_EQ(fields, expected);
        // Kinds: integers, texts, date-times and hours.
        EXPECT_EQ(e.f[0].mode, 1);
        EXPECT_EQ(e.f[4].mode, 5);
        EXPECT_EQ(e.f[14].mode, 2);
        EXPECT_EQ(e.f[21].mode, 1);
        EXPECT_EQ(e.f[0].flabel, u"ID"_s);
        EXPECT_EQ(e.f[2].flabel, slang(259));
        EXPECT_EQ(e.f[4].flabel, slang(610));
        EXPECT_EQ(e.f[20].flabel, u"Zgłosił"_s);
        // Position 23 is txt2, which exists only when the descriptions are asked for: 22 common
        // columns, then txt1 at 22 and txt2 at 23.
        if (opis) {
            EXPECT_EQ(e.f[23].flabel, slang(572));
        }
    }
}

} // namespace

TEST_F(EventPrints, ExportWindowShowsTheListsRowsUnderTheColumnsCaptions)
{
    const int idd = failureWithTexts();
    fb::DataSet& h = hist();
    // The checks live in a callback that would simply not run if no window came up. The flag is
    // set after the last of them, so it also stays false when an assertion leaves the callback
    // early.
    bool driven = false;
    ModalDriver::whenModal<TKVXC_Export_Form>([&](TKVXC_Export_Form* w) {
        // The grid is read only after the window reports itself built; before that the counts
        // could be taken too soon.
        QTRY_VERIFY(w->built());
        ExpectWholeTexts(*w);
        const QAbstractItemModel* m = w->grid()->model();
        ASSERT_EQ(m->rowCount(), 1);
        // These are the 22 common columns plus the two descriptions, as export1 is called with
        // true.
        ASSERT_EQ(m->columnCount(), 24);
        EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), slang(610));
        EXPECT_EQ(m->headerData(23, Qt::Horizontal).toString(), slang(572));
        EXPECT_EQ(m->index(0, 0).data().toString(), QString::number(idd));
        EXPECT_EQ(m->index(0, 8).data().toString(), u"Prasa [ PR-1 ]"_s);
        EXPECT_EQ(m->index(0, 21).data().toString(), QString::number(kObject));
        EXPECT_EQ(m->index(0, 22).data().toString(), u"Pompa cieknie przy kołnierzu"_s);
        EXPECT_EQ(m->index(0, 23).data().toString(), u"Wymieniono uszczelkę"_s);
        driven = true;
        // The window is modal, so export1 returns only after it has been closed.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    pr.export1(h, true);
    EXPECT_TRUE(driven);
}
