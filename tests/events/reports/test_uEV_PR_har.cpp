// The schedule's printouts read back from their PDF files, and the schedule
// export's columns.

#include "EventPrintFixture.h"
#include "WallClock.h"
#include "exports/uKVXC_export.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVT.h"
#include "schedule/ScheduleListSql.h"
#include "util/uKVXL_ean.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds planned orders with their tasks and prints them through the same queries that feed the
// schedule's views. Add orders, tasks and parts before calling hr(), hc() or parts(), since rows
// are read when a data set is opened.
class SchedulePrints : public EventPrintFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, as the script needs the database it prepares. Entries 60 and
        // 61 are the categories that task() refers to.
        EventPrintFixture::SetUp();
        script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (60, 16, 'Mechanika');\n"
               "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (61, 16, 'Elektryka');"_s);
    }

    // A planned order (or another kind) on the press with what fill sets.
    int order(const QString& name, const std::function<void(TORVO_EVFHRec&)>& fill = {},
              int kind = EventKind::PlannedOrder)
    {
        // The name is set before fill runs, so fill may still replace it. Calling an empty
        // std::function throws, hence the test for one.
        return addEvent(kind, [&](TORVO_EVFHRec& f) {
            f.nazwa = name;
            if (fill) fill(f);
        });
    }
    void task(int idEv, const QString& name, int category, const QString& remarks, int status = 0)
    {
        // The values are pasted into the statement, so a name or remark with an apostrophe would
        // break it. Each arg() fills the lowest numbers still open, so the calls must keep the
        // order of the columns; name and remarks go in together as %3 and %4.
        script(u"INSERT INTO EV_DP (ID_EV, ID_W, NAZWA, UWAGI, STATUS) VALUES (%1, %2, '%3', '%4', %5);"_s
                   .arg(idEv)
                   .arg(category)
                   .arg(name, remarks)
                   .arg(status));
    }

    // The schedule's rows as its list reads them, oldest first; the row of
    // order idd current.
    fb::DataSet& hr(int idd = 0)
    {
        hrDs.close();
        // Modes from 7 up take in planned orders, formal-legal activities and tool checks. The id
        // breaks ties between orders of the same time, so the row order is fixed.
        hrDs.setSelectSql(schedule_list::ScheduleSelect() + u"where H.mode >= 7 order by H.timea, H.id"_s);
        if (!dsTr.active()) dsTr.start();
        hrDs.open();
        if (idd) hrDs.locate(u"id"_s, idd);
        return hrDs;
    }
    // The task list of order idd as the schedule's task view reads it.
    fb::DataSet& hc(int idd)
    {
        // There is one data set for all task lists, so a second call replaces the rows of the
        // first. A caller has to finish with one order's tasks before asking for the next.
        fb::DataSet& ds = hcDs;
        ds.close();
        ds.setSelectSql(
            u"select EC.*, S.fraza as kategoria from EV_DP EC left join kp_dict S on s.id = EC.id_w "
            "where EC.id_ev = :id order by upper(nazwa)"_s);
        // The parameter belongs to the statement just set, so it is given after setSelectSql and
        // before open().
        ds.setParam(u"id"_s, idd);
        if (!dsTr.active()) dsTr.start();
        ds.open();
        return ds;
    }

    QStringList workOrder(int idd)
    {
        // The row is made current first and its number passed on, together with the tasks of the
        // same order.
        fb::DataSet& h = hr(idd);
        pr.print_zlecenie(h, h.recNo(), hc(idd));
        return PdfPageTexts(pdf());
    }

    QStringList summary(int idd, bool withParts)
    {
        fb::DataSet& h = hr(idd);
        // The parts are handed over in both cases; withParts alone decides whether their page is
        // printed.
        pr.har_podsumowanie(h, h.recNo(), hc(idd), &parts(idd), withParts);
        return PdfPageTexts(pdf());
    }

    static QString code(int idd) { return TCode_Ean().Ean13Create(idd); }

    fb::DataSet hrDs{mainDb.get(), &dsTr};
    fb::DataSet hcDs{mainDb.get(), &dsTr};
};

TEST_F(SchedulePrints, WorkOrderShowsTheOrderItsTasksToTickAndTheFieldsToFillIn)
{
    const int idd = order(u"Przegląd roczny"_s, [](TORVO_EVFHRec& f) {
        f.txt1 = u"Sprawdzić hamulce"_s;
        f.fz_name = u"Serwis Hydro"_s;
    });
    // The two tasks have different categories, so both category names have to show up. The task of
    // the other order checks that only this order's tasks are printed.
    task(idd, u"Wymiana oleju"_s, 60, u"olej 10W40"_s);
    task(idd, u"Pomiar izolacji"_s, 61, u"miernik"_s);
    const int other = order(u"Inne zlecenie"_s);
    task(other, u"Obcy punkt"_s, 60, QString());

    const QStringList pages = workOrder(idd);
    ASSERT_EQ(pages.size(), 1);
    const QString& text = pages[0];
    // The phrases are captions and the plain strings are the values that belong to them, so a
    // caption without its value fails as well.
    for (const QString& s : {slang(919),
                             slang(493),
                             u"Prasa [ PR-1 ]"_s,
                             u"Przegląd roczny"_s,
                             slang(606),
                             u"2026-03-02"_s,
                             u"Nowak Anna"_s,
                             slang(579),
                             u"Sprawdzić hamulce"_s,
                             slang(585),
                             u"Serwis Hydro"_s,
                             u"ID: %1"_s.arg(idd),
                             slang(916),
                             u"Mechanika"_s,
                             u"Wymiana oleju"_s,
                             u"olej 10W40"_s,
                             u"Elektryka"_s,
                             u"Pomiar izolacji"_s,
                             u"OK"_s,
                             slang(914),
                             slang(915),
                             slang(917),
                             slang(918),
                             u"....."_s,
                             u"Zakład Północ"_s,
                             u"1 z 1"_s,
                             slang(265),
                             u"FAB-7"_s,
                             u"EW-9"_s,
                             u"Tłocznia"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << s.toStdString();
    EXPECT_FALSE(text.contains(u"Obcy punkt"_s));
    EXPECT_FALSE(text.contains(u"^L"_s));
    // The hand-fill fields come after the tasks.
    EXPECT_LT(text.indexOf(u"Wymiana oleju"_s), text.indexOf(slang(914)));

    // The bar code is the order's: "20", the id in ten digits, the check digit.
    const QString digits = code(idd);
    // Two digits, ten for the id and one check digit make 13. Order 12, for instance, starts with
    // "20" and "0000000012".
    EXPECT_EQ(digits.size(), 13);
    EXPECT_TRUE(digits.startsWith(u"20"_s + u"%1"_s.arg(idd, 10, 10, QChar(u'0'))));
    EXPECT_EQ(barcode, Ean13Image(digits, 2, 50));
}

TEST_F(SchedulePrints, TheObjectLineIsLeftOutWhenDepartmentInventoryAndSerialNumberAreEmpty)
{
    // Object 7 has only a UDT number and a description, which are not enough to bring the line up.
    // Object 8 has just a serial number, and that is enough.
    script(u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, N_UDT, OPIS) VALUES (7, 'Suwnica', 'SW', 'UDT-77', "
           "'hala B');\n"
           "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, N_FAB) VALUES (8, 'Wiertarka', 'WR', 'F-8');"_s);
    struct Case {
        int object;
        bool line;
    };
    for (const Case& c : {Case{kObject, true}, Case{6, false}, Case{7, false}, Case{8, true}}) {
        SCOPED_TRACE(c.object);
        const int idd = order(u"Przegląd"_s, [&](TORVO_EVFHRec& f) { f.maszyna_id = c.object; });
        const QString text = workOrder(idd).join(QString());
        EXPECT_EQ(text.contains(slang(265)), c.line) << text.toStdString();
        // Both captions belong to the same line, so they have to appear and vanish together.
        EXPECT_EQ(text.contains(slang(267)), c.line);
        // The UDT number is not printed for any of the four objects, not even for object 7, which
        // has one.
        EXPECT_EQ(text.contains(u"UDT-77"_s), false);
    }
}

TEST_F(SchedulePrints, SummaryPrintsBothConfirmationsAndThePartsPageOnlyWithParts)
{
    const int idd = order(u"Przegląd roczny"_s, [](TORVO_EVFHRec& f) {
        f.txt2 = u"Wymieniono pasek"_s;
        f.hwork = 2.5f;
        f.koszt = 120;
    });
    task(idd, u"Wymiana oleju"_s, 60, QString(), 1);
    task(idd, u"Pomiar izolacji"_s, 61, QString(), 0);
    // One confirmation is given and the other is not, so the two answers differ and a mix-up
    // between them would show.
    script(u"UPDATE EV SET FP = 1, FP_IDP = 8, FP_NAME = 'Odbiór UDT', PP = 0 WHERE ID = %1;"_s.arg(idd));
    issue(idd, 1, 2, 12.5);

    const QStringList pages = summary(idd, true);
    ASSERT_EQ(pages.size(), 2);
    const QString& first = pages[0];
    for (const QString& s :
         {slang(690), u"Przegląd roczny"_s, slang(641), u"2.50"_s, slang(640), u"120.00"_s, slang(676),
          u"Wymieniono pasek"_s, u"Wymiana oleju"_s, u"Pomiar izolacji"_s, u"Odbiór UDT"_s, u"Lis Jan"_s,
          u"ID: %1"_s.arg(idd), slang(383), slang(600), slang(914), u"1 z 2"_s})
        EXPECT_TRUE(PdfTextHas(first, s)) << s.toStdString();
    // The production confirmation comes first, then the formal one.
    const qsizetype production = first.indexOf(slang(1487));
    const qsizetype formal = first.indexOf(slang(1488));
    // Both positions have to be valid and in this order, because the text between them is cut out
    // below.
    ASSERT_GE(production, 0);
    ASSERT_GT(formal, production);
    // The answer is looked for only between the two headings, so the "TAK" of the formal
    // confirmation cannot stand in for the production one.
    EXPECT_TRUE(first.mid(production, formal - production).contains(slang(663) + u": Nie"_s))
        << first.toStdString();
    EXPECT_TRUE(first.mid(formal).contains(slang(663) + u": TAK"_s)) << first.toStdString();
    EXPECT_FALSE(first.contains(u"Uszczelka"_s));
    // The second page carries the issued part, at 2 x 12.5 = 25.00.
    for (const QString& s : {slang(378), u"Uszczelka"_s, u"25.00"_s, u"2 z 2"_s})
        EXPECT_TRUE(PdfTextHas(pages[1], s)) << s.toStdString();
    EXPECT_EQ(barcode, Ean13Image(code(idd), 2, 50));

    // The part is still issued here, so the single page is due to the false argument. The next
    // order asks for the page but has nothing to put on it.
    EXPECT_EQ(summary(idd, false).size(), 1);
    const int withoutParts = order(u"Bez części"_s);
    EXPECT_EQ(summary(withoutParts, true).size(), 1);
}

TEST_F(SchedulePrints, TheObjectsAttachmentListsTheIndexOrDepartmentsObjectsInServiceBySymbol)
{
    // The rows are inserted out of symbol order, B-2 before A-1, and the links start with object
    // 23, so an unsorted list would fail. "Złomowana" has status 1 and belongs to both groups; its
    // symbol A-0 would put it first if it were let through.
    script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (41, 5, 'Lakiernia');\n"
           "INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (80, 8, 'Sprężarki');\n"
           "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, STATUS, ID_W, N_EWID, ROK) VALUES (20, 'Zbiornik', "
           "'B-2', 0, "
           "41, 'EW-20', 2011);\n"
           "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, STATUS, ID_W) VALUES (21, 'Kabina', 'A-1', 0, 41);\n"
           "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, STATUS, ID_W) VALUES (22, 'Złomowana', 'A-0', 1, 41);\n"
           "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, STATUS, ID_W) VALUES (23, 'Obca', 'A-5', 0, 40);\n"
           "INSERT INTO MASZYNY_I (IDM, IDS) VALUES (23, 80);\n"
           "INSERT INTO MASZYNY_I (IDM, IDS) VALUES (21, 80);\n"
           "INSERT INTO MASZYNY_I (IDM, IDS) VALUES (22, 80);"_s);
    struct Case {
        int subject;
        QStringList objects;
    };
    // By department 41 the symbols give A-1, B-2; by index 80 they give A-1, A-5. "Kabina" is in
    // both groups, and the second object shows which one was used.
    for (const Case& c : {Case{PlannedSubject::Department, {u"Kabina"_s, u"Zbiornik"_s}},
                          Case{PlannedSubject::Index, {u"Kabina"_s, u"Obca"_s}}}) {
        SCOPED_TRACE(c.subject);
        // The order names no object, but has both a department and an index. The subject alone
        // therefore decides which of the two counts.
        const int idd = order(u"Przegląd grupowy"_s, [&](TORVO_EVFHRec& f) {
            f.maszyna_id = 0;
            f.p_podmiot = c.subject;
            f.p_idw = 41;
            f.p_idi = 80;
        });
        fb::DataSet& h = hr(idd);
        // This starts empty and is filled by har_lm_wydzial, so the test can check the chosen rows
        // directly and not just their printout.
        fb::DataSet objects(KVX->DB->BaseDataBase.get(), &dsTr);
        ASSERT_TRUE(pr.har_lm_wydzial(h, h.recNo(), objects, c.subject, 41, 80));
        QStringList listed;
        for (int row = 0; row < objects.rowCount(); ++row)
            listed << objects.value(row, objects.fieldIndex(u"NAZWA"_s)).toString();
        EXPECT_EQ(listed, c.objects);

        const QStringList pages = PdfPageTexts(pdf(), true);
        ASSERT_EQ(pages.size(), 1);
        const QString& text = pages[0];
        for (const QString& s :
             {slang(693), slang(692), u"Przegląd grupowy"_s, u"ID: %1"_s.arg(idd), slang(261), slang(263)})
            EXPECT_TRUE(text.contains(s)) << s.toStdString();
        EXPECT_FALSE(text.contains(u"Złomowana"_s));
        EXPECT_LT(text.indexOf(c.objects[0]), text.indexOf(c.objects[1]));
        // Each value under its own header: the year is not read as the inventory number.
        if (c.subject == PlannedSubject::Department) {
            const QStringList lines = text.split(u'\n');
            // Gives the position within the line, not within the page, since only that can be
            // compared between a header and a value below it. The -1 is cast because every return
            // of the lambda must have the type of indexOf.
            const auto column = [&](const QString& s) {
                for (const QString& l : lines)
                    if (l.contains(s)) return l.indexOf(s);
                return qsizetype(-1);
            };
            // Positions in text taken from a PDF are approximate, so a value may lie up to 12
            // characters from its header.
            EXPECT_NEAR(column(u"EW-20"_s), column(slang(263)), 12);
            EXPECT_NEAR(column(u"2011"_s), column(slang(23)), 12);
        }
    }
    // An order on one object covers no group.
    const int single = order(u"Pojedynczy"_s);
    fb::DataSet& h = hr(single);
    fb::DataSet objects(KVX->DB->BaseDataBase.get(), &dsTr);
    // The two group lists above have already raised the counter. It is cleared so that the 0 below
    // proves that nothing was printed for this order.
    shown = 0;
    // The department and index are valid here too, so the refusal can come only from the subject.
    EXPECT_FALSE(pr.har_lm_wydzial(h, h.recNo(), objects, PlannedSubject::Object, 41, 80));
    EXPECT_EQ(shown, 0);
}

TEST_F(SchedulePrints, TheListPrintsOneLinePerOrderWithItsKindMark)
{
    order(u"Przegląd techniczny"_s);
    addEvent(EventKind::FormalLegal, [](TORVO_EVFHRec& f) {
        f.nazwa = u"Badanie UDT"_s;
        // 1 April is later than the date addEvent gives the first order, which fixes the order of
        // the two lines checked at the end.
        f.timeA = TDateTime::fromDateAndTime(QDate(2026, 4, 1), QTime(8, 0));
        f.p_status = PlannedStatus::Finished;
    });
    pr.har_lista(hr());
    // Preparing the report again fails because its rows are let go once har_lista has printed
    // them.
    EXPECT_FALSE(pr.frxReport_har_lista->PrepareReport());

    const QStringList pages = PdfPageTexts(pdf(), true);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& s :
         {slang(630), u"Plan"_s, slang(493), slang(267), slang(259), slang(578), slang(210), u"Wykonano"_s})
        EXPECT_TRUE(page.contains(s)) << s.toStdString();
    const QStringList lines = page.split(u'\n');
    // Gives the whole line holding the text, or an empty string, on which the checks below then
    // fail.
    const auto lineOf = [&](const QString& s) {
        for (const QString& l : lines)
            if (l.contains(s)) return l;
        return QString();
    };
    const QString planned = lineOf(u"Przegląd techniczny"_s);
    const QString legal = lineOf(u"Badanie UDT"_s);
    // Two letters could turn up inside some other word, so the mark has to stand alone, between
    // spaces or at the end of the line.
    EXPECT_TRUE(planned.contains(u" PM "_s) || planned.endsWith(u" PM"_s)) << planned.toStdString();
    EXPECT_TRUE(planned.contains(u"Tłocznia"_s)) << planned.toStdString();
    EXPECT_TRUE(planned.contains(evtools->PMStateStr(PlannedStatus::Planned)));
    EXPECT_TRUE(legal.contains(u"CFP"_s)) << legal.toStdString();
    EXPECT_TRUE(legal.contains(evtools->PMStateStr(PlannedStatus::Finished)));
    EXPECT_LT(lines.indexOf(planned), lines.indexOf(legal));
}

TEST_F(SchedulePrints, ExportColumnsInOrder)
{
    TKVX_Exporter e;
    TEV_PR::har_export_fields(e);
    QStringList fields, labels;
    QList<int> kinds;
    for (int i = 0; i < e.idx; ++i) {
        fields << e.f[size_t(i)].field;
        labels << e.f[size_t(i)].flabel;
        kinds << e.f[size_t(i)].mode;
    }
    // The extra parentheses keep the commas inside the braces from being taken as separate
    // arguments of the macro.
    EXPECT_EQ(fields, (QStringList{u"id"_s, u"sstatus"_s, u"timeA"_s, u"timeB"_s, u"timeE"_s, u"name"_s,
                                   u"spodmiot"_s, u"po"_s}));
    // Position by position these match the fields above. The three times have kind 6 here, while
    // the history export gives timeA kind 5.
    EXPECT_EQ(labels, (QStringList{u"ID"_s, slang(259), slang(606), slang(607), slang(608), slang(210),
                                   slang(493), slang(578)}));
    // An integer, texts and dates.
    EXPECT_EQ(kinds, (QList<int>{1, 0, 6, 6, 6, 0, 0, 0}));
}

TEST_F(SchedulePrints, ASeriesPrintsAWorkOrderPerPlannedRowEachFromANewPage)
{
    QList<int> orders;
    for (int i = 0; i < 3; ++i) {
        orders << order(
            u"Zlecenie %1"_s.arg(i),
            [&](TORVO_EVFHRec& f) {
                // The days run from 2 to 4 March, so the schedule's order by time is the order of
                // creation and the results can be compared with orders directly.
                f.timeA = TDateTime::fromDateAndTime(QDate(2026, 3, 2 + i), QTime(8, 0));
            },
            i == 2 ? EventKind::FormalLegal : EventKind::PlannedOrder);
        // Each order has one task of its own with a number in its name, which shows below whether
        // a page got the tasks of its neighbour.
        task(orders.last(), u"Czynność %1"_s.arg(i), 60, QString());
    }
    // Checks of tools are shown in the schedule but get no work order.
    addEvent(EventKind::ToolCheck, [](TORVO_EVFHRec& f) { f.nazwa = u"Klucz dynamometryczny"_s; });
    // The middle order is made current, so a print that leaves the data set on its first or last
    // row would be noticed.
    fb::DataSet& h = hr(orders[1]);
    const int current = h.recNo();

    QList<int> asked;
    // The tasks are fetched by a callback, once for each order as its turn comes. It returns the
    // one shared data set, reloaded on every call, so the rows of an order have to be used before
    // the next is asked for. The result is the number of work orders printed.
    EXPECT_EQ(pr.print_seria(h,
                             [&](int id) -> const fb::DataSet& {
                                 asked << id;
                                 return hc(id);
                             }),
              3);
    // Each order is asked for once, in the order of the list, and the tool check not at all,
    // although its row is in the data set.
    EXPECT_EQ(asked, orders);
    EXPECT_EQ(h.recNo(), current);
    // The three work orders go out as a single printout, not as three.
    EXPECT_EQ(shown, 1);

    const QStringList pages = PdfPageTexts(pdf());
    ASSERT_EQ(pages.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].count(slang(919)), 1);
        EXPECT_TRUE(pages[i].contains(u"ID: %1"_s.arg(orders[i])));
        EXPECT_TRUE(pages[i].contains(u"Czynność %1"_s.arg(i)));
        // The neighbour is taken in a circle: page 0 is checked against task 1, page 1 against 2
        // and page 2 against 0.
        EXPECT_FALSE(pages[i].contains(u"Czynność %1"_s.arg((i + 1) % 3)));
        EXPECT_TRUE(pages[i].contains(ValueText(QDate::currentDate())));
        // Pages are numbered through the whole series, from "1 z 3" to "3 z 3", instead of
        // starting again with each order.
        EXPECT_TRUE(PdfTextHas(pages[i], u"%1 z 3"_s.arg(i + 1)));
    }
    // One picture per order, in page order. The count has to be right before the pictures are read
    // by index.
    ASSERT_EQ(barcodes.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(barcodes[i], Ean13Image(code(orders[i]), 2, 50)) << i;
}

} // namespace
