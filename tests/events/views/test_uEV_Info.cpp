// The information window over stored events: its pages by kind, the
// inspection results from their text, the objects of a planned inspection's
// index, a planned order's tasks, the user links and its launcher.

#include "EventRows.h"
#include "EventWindows.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_USR.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "record/EventCodes.h"
#include "uORVOS_WF.h"
#include "views/uEV_Info.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

// Fixture for the information window: open() shows the window for a stored event, and tabs() and
// gridRows() turn what it shows into string lists that one comparison can check whole, order
// included.
class InfoWindow : public EventRows {
protected:
    // The id is set before show(), and pending events run before the window is handed over, so a
    // test reads a window that is already on screen. The caller owns it; references taken from it,
    // such as its grid, die with it.
    std::unique_ptr<TEV_Info> open(int idd)
    {
        auto w = std::make_unique<TEV_Info>();
        w->idd = idd;
        w->show();
        QApplication::processEvents();
        return w;
    }

    static QStringList tabs(const TEV_Info& w)
    {
        QStringList texts;
        for (int i = 0; i < w.AdvPageControl1->count(); ++i)
            texts << w.AdvPageControl1->tabText(i);
        return texts;
    }

    // Columns 1 to 5 of each row of the result grid.
    static QStringList gridRows(const StringGrid& g)
    {
        QStringList lines;
        for (int row = 0; row < g.RowCount(); ++row) {
            QStringList cells;
            for (int col = 1; col <= 5; ++col)
                cells << g.Cell(col, row);
            // An empty cell still leaves its separator, so a row of five empty cells reads "||||"
            // and a missing value cannot shift the ones after it.
            lines << cells.join(u'|');
        }
        return lines;
    }

    // Stores an inspection of index 30, the number that the MASZYNY_I rows of the planned
    // inspection's test refer to. The results text goes into txt3.
    int inspection(int status, const QString& results)
    {
        return addEvent(EventKind::Inspection, [&](TORVO_EVFHRec& f) {
            f.p_status = status;
            f.p_idi = 30;
            f.txt3 = results;
        });
    }
};

TEST_F(InfoWindow, PagesByKind)
{
    // The inner function copies kind and ex with [=], because both parameters are gone by the time
    // addEvent calls it.
    const auto kindAndText = [](int kind, int ex = 0) {
        return [=](TORVO_EVFHRec& f) {
            f.mode = kind;
            f.EX = ex;
            f.txt1 = u"opis pierwszy"_s;
            f.txt2 = u"opis drugi"_s;
            f.txt3 = u"opis zgłoszenia"_s;
        };
    };
    // The pages are compared in their order on screen. A failure with EX 0 has two pages, a defect
    // with EX 1 gains the request's description as a third, and a request has that page alone.
    const struct {
        int kind;
        int ex;
        QStringList pages;
    } cases[] = {
        {EventKind::Failure, 0, {slang(571), slang(572)}},
        {EventKind::Defect, 1, {slang(571), slang(572), u"Opis zgłoszenia awarii"_s}},
        {EventKind::Warning, 0, {slang(571), slang(572)}},
        {EventKind::FormalLegal, 0, {slang(571), slang(572)}},
        {EventKind::Request, 1, {u"Opis zgłoszenia awarii"_s}},
        {EventKind::Inspection, 0, {slang(327), slang(1204), slang(1210)}},
        {EventKind::PlannedOrder, 0, {slang(632), slang(631), slang(676)}},
        {EventKind::ToolCheck, 0, {slang(631), slang(676)}},
        {EventKind::InstrumentCheck, 0, {slang(631), slang(676)}},
    };
    for (const auto& c : cases) {
        const int idd = addEvent(c.kind, kindAndText(c.kind, c.ex));
        auto w = open(idd);
        EXPECT_EQ(tabs(*w), c.pages) << c.kind;
        // Whatever the set of pages, the window opens on the first.
        EXPECT_EQ(w->AdvPageControl1->currentIndex(), 0);
        EXPECT_TRUE(w->HTMLabel_h->plainText().contains(u"id:%1"_s.arg(idd))) << c.kind;
        EXPECT_TRUE(w->HTMLabel_h->plainText().contains(u"Wyciek oleju"_s));
        EXPECT_TRUE(w->AdvMemo1->isReadOnly());
        if (c.kind == EventKind::Failure) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->AdvMemo1->toPlainText(), u"opis pierwszy"_s);
            EXPECT_EQ(w->AdvMemo2->toPlainText(), u"opis drugi"_s);
        }
        // For a request AdvMemo1 holds txt1, not txt3, although the wording of txt3 is the one
        // that resembles the page's title.
        if (c.kind == EventKind::Request) {
            EXPECT_EQ(w->AdvMemo1->toPlainText(), u"opis pierwszy"_s);
        }
    }
}

TEST_F(InfoWindow, PhotoPageOnlyWithAPhoto)
{
    const int without = addEvent(EventKind::Failure);
    // The temporary window lives until the end of this statement, and tabs() copies the texts, so
    // nothing refers to it afterwards.
    EXPECT_FALSE(tabs(*open(without)).contains(u"Foto"_s));

    const int with = addEvent(EventKind::Failure);
    // Each arg() binds to its own literal before the two are joined, so each %1 gets its own
    // event's id. The second event has its second photo alone, which must be enough to bring the
    // page.
    script(u"UPDATE EV SET ID_F2 = 0, ID_F1 = 0 WHERE ID = %1;"_s.arg(without) +
           u"UPDATE EV SET ID_F1 = 0, ID_F2 = 77 WHERE ID = %1;"_s.arg(with));
    MessageRecorder messages; // the photo store of a test has no such photo
    auto w = open(with);
    EXPECT_EQ(tabs(*w).last(), u"Foto"_s);
    // Both views are checked first, since the lines below read through the pointers.
    ASSERT_NE(w->Foto1, nullptr);
    ASSERT_NE(w->foto2, nullptr);
    EXPECT_EQ(w->Foto1->fid, 0); // one view shows nothing
    EXPECT_EQ(w->foto2->fid, 77);
}

TEST_F(InfoWindow, ClosedEventShowsTheOkPicture)
{
    // The underscore keeps the local name from hiding the fixture's open(), which is called below.
    const int open_ = addEvent(EventKind::Failure);
    // The closed event has both ok and the finished state, so this test does not tell which of the
    // two brings the picture.
    const int closed = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
        f.ok = true;
        f.state = FailureState::Finished;
    });
    // isHidden() reads the picture's own flag, so the answer does not depend on whether the page
    // or window around it is visible.
    EXPECT_TRUE(open(open_)->Image_ok->isHidden());
    EXPECT_FALSE(open(closed)->Image_ok->isHidden());
}

TEST_F(InfoWindow, InspectionResultsFromTheirText)
{
    // The texts hold escaped quotes, markup and an empty value, to show that they reach the cells
    // as written.
    const QString results =
        uR"([{"c":"PR-1","n":"Prasa","s":1,"o":"ok"},{"c":"<b>T-2</b>","n":"Tokarka","s":3,"o":"luz \"wrzeciona\""},)"
        uR"({"c":"W-3","n":"Wiertarka","s":0,"o":""},{"c":"F-4","n":"Frezarka","s":2,"o":"hałas"}])"_s;
    auto w = open(inspection(PlannedStatus::Finished, results));
    ExpectWholeTexts(*w);
    const StringGrid& g = *w->sg1;
    // Each object of the array gives one row in the array's order: c, n and o fill columns 1, 2
    // and 5, and s becomes the text of column 4. So s 1 reads "Inspekcja OK", 2 "Wymaga uwagi", 3
    // "Wymaga interwencji" and 0 "Pominięto", while column 3 stays empty.
    EXPECT_EQ(gridRows(g), (QStringList{
                               u"PR-1|Prasa||Inspekcja OK|ok"_s,
                               u"<b>T-2</b>|Tokarka||Wymaga interwencji|luz \"wrzeciona\""_s,
                               u"W-3|Wiertarka||Pominięto|"_s,
                               u"F-4|Frezarka||Wymaga uwagi|hałas"_s,
                           }));
    // One background for each row, in the order of the rows above; it covers columns 1 to 4.
    const TColor colours[] = {0xCAF9ED, 0xF2F1FE, 0xFFFFFF, 0xCCFDFF};
    for (int row = 0; row < 4; ++row) {
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(g.CellColor(col, row), colours[row]) << col << "," << row;
        // Column 5 must not take the status colour. The skipped row's colour is white, which an
        // uncoloured cell may have too, so that row is compared with 0 instead.
        EXPECT_NE(g.CellColor(5, row), colours[row] == 0xFFFFFF ? 0 : colours[row]);
    }

    // A blank text leaves one empty row, while a text that is not JSON, an object in place of an
    // array and an empty array leave no rows.
    const struct {
        const char* text;
        int rows;
    } others[] = {{"", 1}, {"   ", 1}, {"to nie jest JSON", 0}, {R"({"c":"PR-1"})", 0}, {"[]", 0}};
    for (const auto& c : others) {
        auto other = open(inspection(PlannedStatus::Finished, QString::fromUtf8(c.text)));
        EXPECT_EQ(other->sg1->RowCount(), c.rows) << c.text;
        if (c.rows == 1) {
            EXPECT_EQ(gridRows(*other->sg1), QStringList{u"||||"_s});
        }
    }
}

TEST_F(InfoWindow, PlannedInspectionListsItsIndexBySymbol)
{
    // Machine 5 is not inserted here, yet it is expected below as PR-1, so it comes with the
    // fixture's data. Machine 8 belongs to index 31 and must stay out.
    script(u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (6, 'Tokarka', 'tk-2');\n"
           "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (7, 'Frezarka', 'FR-9');\n"
           "INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (8, 'Spoza', 'AA-0');\n"
           "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (1, 5, 30);\n"
           "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (2, 6, 30);\n"
           "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (3, 7, 30);\n"
           "INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (4, 8, 31);"_s);
    auto w = open(inspection(PlannedStatus::Planned, QString()));
    // By id the machines would come as PR-1, tk-2, FR-9; the expected order is that of the
    // symbols. With no results stored yet, the last three columns are empty.
    EXPECT_EQ(gridRows(*w->sg1),
              (QStringList{u"FR-9|Frezarka|||"_s, u"PR-1|Prasa|||"_s, u"tk-2|Tokarka|||"_s}));
}

TEST_F(InfoWindow, PlannedOrderShowsItsTasks)
{
    script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (40, 3, 'Smarowanie');"_s);
    // The event is stored first, because the tasks below need its id. The adjacent literals form
    // one string, so a single arg() fills %1 in the first three rows; the fourth belongs to event
    // 999 and must not show.
    const int idd = addEvent(EventKind::PlannedOrder);
    script(u"INSERT INTO EV_DP (ID, ID_EV, ID_W, STATUS, NAZWA) VALUES (1, %1, 40, 1, 'b: łożyska');\n"
           "INSERT INTO EV_DP (ID, ID_EV, ID_W, STATUS, NAZWA) VALUES (2, %1, NULL, 2, 'A: pasek');\n"
           "INSERT INTO EV_DP (ID, ID_EV, ID_W, STATUS, NAZWA) VALUES (3, %1, NULL, 0, 'c: filtr');\n"
           "INSERT INTO EV_DP (ID, ID_EV, ID_W, STATUS, NAZWA) VALUES (4, 999, NULL, 0, 'obce');"_s.arg(idd));
    auto w = open(idd);
    ExpectWholeTexts(*w);
    ASSERT_NE(w->CPDV, nullptr);
    fb::DataSet& ds = *w->CPDV->DSA->FDS;
    QStringList tasks;
    for (int row = 0; row < ds.rowCount(); ++row)
        tasks << ds.value(row, ds.fieldIndex(u"nazwa"_s)).toString() + u"|"_s +
                     ds.value(row, ds.fieldIndex(u"sStatus"_s)).toString() + u"|"_s +
                     ds.value(row, ds.fieldIndex(u"kategoria"_s)).toString();
    // The rows come by name, not by id. STATUS 0, 1 and 2 read "Zaplanowane", "Zrealizowane" and
    // "Anulowane", and the category is the phrase that ID_W points to, empty when ID_W is NULL.
    EXPECT_EQ(tasks, (QStringList{u"A: pasek|Anulowane|"_s, u"b: łożyska|Zrealizowane|Smarowanie"_s,
                                  u"c: filtr|Zaplanowane|"_s}));
}

TEST_F(InfoWindow, UserLinksOpenTheirCards)
{
    QList<int> cards;
    // The callback belongs to the global KVX, so the former one is kept and put back below; left
    // in place, this one would write to a list that no longer exists.
    auto kept = std::exchange(KVX->USR->windows.userInfo, [&](int id) { cards << id; });
    const int failure = addEvent(EventKind::Failure, [](TORVO_EVFHRec& f) {
        f.pr_odpow_id = 8;
        f.EX = EventOrigin::FailureRequest;
        f.EX_IDP = 9;
    });
    auto w = open(failure);
    // The links are raised by hand. PO leads to pr_odpow_id, here 8, and PEX on the second label
    // to EX_IDP, here 9; the 7 behind PD is not set in this test.
    emit w->HTMLabel_dat->linkClicked(u"PO"_s);
    emit w->HTMLabel_dat->linkClicked(u"PD"_s);
    emit w->HTMLabel_dat2->linkClicked(u"PEX"_s);
    emit w->HTMLabel_dat->linkClicked(u"FZ"_s); // nothing here
    KVX->USR->windows.userInfo = kept;
    // Three cards after four links, in the order of the clicks, show that FZ opened nothing.
    EXPECT_EQ(cards, (QList<int>{8, 7, 9}));
}

TEST_F(InfoWindow, LauncherOpensItForAnEvent)
{
    CreateModuleFactory();
    RegisterEventWindows();
    const int idd = addEvent(EventKind::Warning);
    QString header;
    // This has to be set up before info(), which does not return until the modal window is closed;
    // the click on its button closes it.
    ModalDriver::whenModal<TEV_Info>([&](TEV_Info* w) {
        header = w->HTMLabel_h->plainText();
        w->XiButton_ok->click();
    });
    orvo_wf->W.EV.info(idd);
    // If the window never opened, the header is still empty and this check fails.
    EXPECT_TRUE(header.contains(u"Ostrzeżenie"_s)) << header.toStdString();
}
