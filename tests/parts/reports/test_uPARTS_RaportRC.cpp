// The two issue reports on a real database: which issues each filter keeps
// (kind entries, period and no period, department and index through the
// object issued to, object, issuing user), the per-part sums, both read back
// from their PDFs, their exports' columns, a refused select told in the
// window, and both opened from the launchers and shown at 1024 x 768.

#include "ExportedCsv.h"
#include "ModalDriver.h"
#include "PartsFixture.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "WholeTexts.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/uORVOS_Window.h"
#include "look/controls/UMultiFiltr.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uPARTS_RaportRC.h"
#include "reports/uPARTS_RaportRC2.h"
#include "uORVOS_WF.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QTemporaryDir>

namespace test_parts_raport_rc {

// Checks what the two issue reports make of one small set of part issues: TPARTS_RaportRC sums
// them per part, TPARTS_RaportRC2 lists them one by one. SetUp stores the issues before a window
// is opened, and open() returns a window whose report is already built for the current month.
// Tests then set a filter, rebuild and read the report's data set, or read its PDF back as text.
// Expected lists name issues by their place in SetUp's table, 1 to 7, with 8 for the old one, so
// reordering that table changes the expectations of several tests.
class IssueReports : public SignedInParts {
protected:
    void SetUp() override
    {
        // The base goes first: the inserts below need the database it prepares.
        SignedInParts::SetUp();
        // This footer text is looked for in the PDFs of both reports.
        orvo_set->stopka1 = u"Zakład Północ"_s;
        const int jan =
            insert(u"insert into kp_users (nazwisko, imie) values (:n, :i)"_s, {u"Nowak"_s, u"Jan"_s});
        ewa = insert(u"insert into kp_users (nazwisko, imie) values (:n, :i)"_s, {u"Kowalska"_s, u"Ewa"_s});
        pressing = addDict(5, u"Tłocznia"_s);
        assembly = addDict(5, u"Montaż"_s);
        presses = addDict(8, u"Prasy"_s);
        const int belts = addDict(16, u"Pasy"_s);
        // A department is reached only through the machine an issue was made for: the press
        // belongs to one, the welder to the other.
        press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}, {u"id_w"_s, pressing}});
        welder = addMachine({{u"nazwa"_s, u"Zgrzewarka"_s}, {u"symbol"_s, u"Z1"_s}, {u"id_w"_s, assembly}});
        // Only the press gets an index row, so the index filter can keep its issues and none of
        // the welder's. Event 20 is used by issues 2 and 7, event 21 by issue 3.
        script(u"INSERT INTO MASZYNY_I (ID, IDM, IDS) VALUES (1, %1, %2);\n"
               "INSERT INTO EV (ID, MODE, NAME) VALUES (20, 0, 'Wyciek oleju');\n"
               "INSERT INTO EV (ID, MODE, NAME) VALUES (21, 7, 'Przegląd roczny');"_s.arg(press)
                   .arg(presses));
        belt = addPart({{u"nazwa"_s, u"Pasek klinowy"_s},
                        {u"symbol"_s, u"PK-1"_s},
                        {u"kodz"_s, u"K-77"_s},
                        {u"id_k"_s, belts},
                        {u"exid"_s, 11},
                        {u"exid_sap"_s, u"SAP-11"_s}});
        const int bearing = addPart(u"Łożysko"_s);
        const int filter = addPart(u"Filtr"_s);
        // Seven issues of this month over the five kinds, the last at the
        // very end of the month's last day, and one of long ago.
        const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        // Adding a month and taking a day off gives the last day whatever the month's length: 1
        // February 2023 leads to 1 March and back to 28 February. The extra half second catches a
        // period that ends at 23:59:59.
        const QDateTime lastMoment(first.addMonths(1).addDays(-1), QTime(23, 59, 59, 500));
        // Issue 4 has no machine, so no department, index or object filter may keep it.
        const Issue issues[] = {
            {belt, 0, 2, 10, press, 0, jan, u"Naprawa osłony"_s},
            {belt, 1, 1.5, 10, press, 20, ewa, {}},
            {bearing, 2, 4, 2.5, welder, 21, jan, {}},
            {bearing, 3, 1, 2.5, 0, 0, jan, u"Spis roczny"_s},
            {filter, 4, 3, 100, welder, 0, ewa, u"Projekt linii"_s},
            {belt, 0, 0.5, 10, welder, 0, ewa, u"Wymiana"_s},
            {filter, 1, 1, 100, press, 20, jan, {}},
        };
        // The size of ids is the number of issues stored so far: the first three fall on the 1st,
        // the next three on the 2nd, and the seventh at the last moment of the month.
        for (const Issue& i : issues)
            ids << addIssue(i, ids.size() == 6 ? lastMoment
                                               : QDateTime(first.addDays(ids.size() / 3), QTime(10, 0)));
        // Kept out of ids, so listed() can tell it apart as number 8.
        old =
            addIssue({belt, 0, 7, 10, press, 0, jan, u"Dawno"_s}, QDateTime(first.addYears(-2), QTime(8, 0)));
    }

    // A 0 for the machine or the event means the issue has none.
    struct Issue {
        int part, typ;
        double ile, cena;
        int machine, event, user;
        QString reason;
    };
    int addIssue(const Issue& i, const QDateTime& when)
    {
        // Values are bound by position, so their list must follow the order of the columns. The
        // new row's id is returned, which is how listed() later knows the issue.
        return insert(u"insert into czesci_r (id_c, typ, ile, cena, id_m, id_ev, ido, rpodmiot, data) "
                      "values (:c, :t, :i, :p, :m, :e, :u, :r, :d)"_s,
                      {i.part, i.typ, i.ile, i.cena, i.machine, i.event, i.user, i.reason, when});
    }

    // The issues the line report lists (of this fixture, numbered 1..7; 8 the old one).
    static QList<int> listed(const TPARTS_RaportRC2& w, const QList<int>& ids, int old)
    {
        const fb::DataSet& ds = *w.dsa.FDS;
        QList<int> n;
        for (int row = 0; row < ds.rowCount(); ++row) {
            const int id = ds.value(row, ds.fieldIndex(u"id"_s)).toInt();
            // An id that is neither in ids nor the old one gives indexOf -1 and so number 0, which
            // no expected list contains; a stray row therefore fails the comparison.
            n << (id == old ? 8 : int(ids.indexOf(id)) + 1);
        }
        // Sorted, so the order in which the report lists its rows does not matter here.
        std::sort(n.begin(), n.end());
        return n;
    }

    template <class W> std::unique_ptr<W> open()
    {
        auto w = std::make_unique<W>();
        w->show();
        // Lets the events queued by showing the window run before a test reads it.
        QApplication::processEvents();
        return w;
    }

    QString pdfText(TfrxReport& r, const QString& name)
    {
        const QString pdf = dir.filePath(name);
        EXPECT_TRUE(SaveCheckedPdf(r, pdf));
        // The pages are joined into one text, so a phrase is found on whichever page it stands.
        return PdfPageTexts(pdf).join(u' ');
    }

    static void choose(TPARTS_IssueReportForm& w, int item, int id)
    {
        // The text is only a label; the id does the filtering, and 0 lifts the filter again.
        w.fc->ob[size_t(item)].mf->set_filtr(u"wybrany"_s, id);
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(w.BuildReport());
    }

    QTemporaryDir dir;
    QList<int> ids;
    int old = 0, belt = 0, ewa = 0, pressing = 0, assembly = 0, presses = 0, press = 0, welder = 0;
};

TEST_F(IssueReports, EachKindEntryKeepsItsKinds)
{
    auto w = open<TPARTS_RaportRC2>();
    QComboBox* kind = w->fc->ob[size_t(w->ItemKind())].combo;
    // The loop below walks seven entries, so a shorter or longer list has to stop the test here.
    ASSERT_EQ(kind->count(), 7);
    EXPECT_EQ(kind->currentIndex(), 0);
    const QList<int> expected[] = {
        {1, 2, 3, 4, 5, 6, 7}, // all, projects too
        {2, 3, 7},             // events and schedule
        {2, 7},                // events
        {3},                   // schedule
        {1, 6},                // internal
        {4},                   // stocktaking
        {5},                   // projects
    };
    for (int entry = 0; entry < 7; ++entry) {
        kind->setCurrentIndex(entry);
        // In Qt setCurrentIndex does not emit activated, which stands for a choice made by the
        // user, so it is emitted by hand to make the window rebuild.
        emit kind->activated(entry);
        EXPECT_EQ(listed(*w, ids, old), expected[entry]) << entry;
    }
}

TEST_F(IssueReports, ThePeriodIsTheWholeMonthToItsLastMomentOrAllTimes)
{
    auto w = open<TPARTS_RaportRC2>();
    // The opening period, this month, keeps the issue at 23:59:59.5 of its last day.
    EXPECT_EQ(listed(*w, ids, old), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // In this state the period no longer limits the report, and the issue of two years ago appears
    // as number 8.
    w->fc->ob[size_t(w->ItemPeriod())].rmd->SetState(5);
    ASSERT_TRUE(w->BuildReport());
    EXPECT_EQ(listed(*w, ids, old), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(IssueReports, DepartmentIndexObjectAndUserSelectTheirIssues)
{
    struct Case {
        const char* what;
        int item;
        int id;
        QList<int> expected;
    };
    auto w = open<TPARTS_RaportRC2>();
    // The press has issues 1, 2 and 7, the welder 3, 5 and 6. Ewa's issues span both machines.
    const Case cases[] = {
        {"department of the press", w->ItemDepartment(), pressing, {1, 2, 7}},
        {"department of the welder", w->ItemDepartment(), assembly, {3, 5, 6}},
        {"index of the press", w->ItemIndex(), presses, {1, 2, 7}},
        {"the welder", w->ItemObject(), welder, {3, 5, 6}},
        {"issued by Ewa", w->ItemUser(), ewa, {2, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choose(*w, c.item, c.id);
        EXPECT_EQ(listed(*w, ids, old), c.expected);
        // Lifts the filter before the next case. If the welder stayed chosen, Ewa's list would
        // shrink from 2, 5, 6 to 5, 6.
        choose(*w, c.item, 0);
    }
}

TEST_F(IssueReports, TheQuantityReportSumsPerPartAndPrintsItsTotals)
{
    auto w = open<TPARTS_RaportRC>();
    const fb::DataSet& ds = *w->dsa.FDS;
    QStringList rows;
    for (int row = 0; row < ds.rowCount(); ++row) {
        QStringList r;
        for (const char16_t* f : {u"nazwa", u"ic", u"ile", u"wartosc"})
            r << ds.value(row, ds.fieldIndex(QString::fromUtf16(f))).toString();
        rows << r.join(u'|');
    }
    rows.sort();
    // Each row is name, number of issues, quantity and value. For the belt, issues 1, 2 and 6 give
    // 2 + 1.5 + 0.5 = 4 pieces, at 10 each 40. All three parts together make 7 issues, 13 pieces
    // and 452.50, the totals looked for in the PDF.
    EXPECT_EQ(rows, (QStringList{u"Filtr|2|4|400"_s, u"Pasek klinowy|3|4|40"_s, u"Łożysko|2|5|12.5"_s}));

    const QString text = pdfText(*w->frxReport1, u"rc.pdf"_s);
    for (const QString& s :
         {u"Zestawienie rozchodu częsci ilościowo"_s, u"kategoria"_s, u"Część"_s, u"Symbol"_s,
          u"kod zamówienia"_s, u"Pobrań"_s, u"Ilość"_s, u"Wartość"_s,
          u"Pasy Pasek klinowy PK-1 K-77 3 4 40.00"_s, u"Suma 7 13 452.50"_s, u"Zakład Północ"_s, u"1 z 1"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << qPrintable(s) << "\n" << qPrintable(text);
    // Captions are written with a ^L mark and a number that is replaced by the text; a mark left
    // in the PDF means one was not looked up.
    EXPECT_FALSE(text.contains(u"^L"_s));
}

TEST_F(IssueReports, TheLineReportPrintsEachIssueWithWhatItWasFor)
{
    auto w = open<TPARTS_RaportRC2>();
    EXPECT_EQ(w->frxReport1->PageLayout.orientation(), QPageLayout::Landscape);
    // An issue with an event prints the event's name as its reason, others the reason stored with
    // them. Issue 2 costs 1.5 x 10 = 15.00, issue 5 costs 3 x 100 = 300.00.
    const QString text = pdfText(*w->frxReport1, u"rc2.pdf"_s);
    for (const QString& s :
         {u"Zestawienie rozchodu czesci- operacje"_s, u"Data"_s, u"Pracownik"_s, u"Typ"_s,
          u"Powód rozchodu"_s, u"Pobrań"_s, u"Kowalska Ewa Historia Prasa [ P1 ] Wyciek oleju 1.5 15.00"_s,
          u"Harmonogram Zgrzewarka [ Z1 ] Przegląd roczny"_s, u"R. wewnętrzny Prasa [ P1 ] Naprawa osłony"_s,
          u"Inwentaryzacja"_s, u"Spis roczny"_s, u"Projekt Zgrzewarka [ Z1 ] Projekt linii 3 300.00"_s,
          u"Suma 452.50"_s, u"Zakład Północ"_s, u"1 z 1"_s})
        EXPECT_TRUE(PdfTextHas(text, s)) << qPrintable(s) << "\n" << qPrintable(text);
    // Only the old issue carries this reason, so its absence shows that the period holds in print
    // too.
    EXPECT_FALSE(PdfTextHas(text, u"Dawno"_s));
}

// The line report as the window builds it, noting the cursor each time the
// report asks for its columns, as it does while it lays itself out.
class CursorNotingLineReport : public TPARTS_RaportRC2 {
public:
    // Mutable because columns() is const and still has to note the cursor.
    mutable QList<Qt::CursorShape> cursors;

protected:
    const QList<Column>& columns() const override
    {
        const QCursor* c = QApplication::overrideCursor();
        // With no override cursor set, an arrow is noted, which the count of wait cursors then
        // exposes.
        cursors << (c ? c->shape() : Qt::ArrowCursor);
        return TPARTS_RaportRC2::columns();
    }
};

TEST_F(IssueReports, TheHourglassShowsWhileAReportIsReadAndLaidOut)
{
    auto w = open<CursorNotingLineReport>();
    // Opening the window has already built the report once; only the rebuild below is to be
    // judged.
    w->cursors.clear();
    ASSERT_TRUE(w->BuildReport());
    // An empty list would satisfy the next comparison with 0 equal to 0.
    ASSERT_FALSE(w->cursors.isEmpty());
    EXPECT_EQ(w->cursors.count(Qt::WaitCursor), w->cursors.size());
    // The cursor has to be given back once the report is done.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(IssueReports, TheExportsOfferTheirColumns)
{
    auto quantities = open<TPARTS_RaportRC>();
    QStringList lines = ExportedCsv(dir.filePath(u"rc.csv"_s), [&] {
                            click(quantities->XiButton_export);
                        }).split(u"\r\n"_s, Qt::SkipEmptyParts);
    // One heading line and one line for each of the three parts.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"Kategoria;Nazwa;Symbol;Kod zamówienia;Pobrań;Ile;Wartość;ExID;ExID SAP"_s);
    quantities->close();

    auto operations = open<TPARTS_RaportRC2>();
    lines = ExportedCsv(dir.filePath(u"rc2.csv"_s), [&] {
                click(operations->XiButton_export);
            }).split(u"\r\n"_s, Qt::SkipEmptyParts);
    // One heading line and the seven issues of this month; the old one stays out.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], u"Data;Nazwa;Symbol;ID;Pobrał;Typ;Na;Cel;Ile;Wartość;ExID;ExID SAP"_s);
}

TEST_F(IssueReports, ARefusedSelectIsToldInTheWindow)
{
    // A value past the floating-point range: the server refuses the sums.
    addIssue({belt, 0, 1e300, 1e300, press, 0, ewa, u"Za dużo"_s}, QDateTime::currentDateTime());
    auto w = open<TPARTS_RaportRC>();
    ExpectWholeTexts(*w);
    EXPECT_FALSE(w->frxPreview1->isVisible());
    EXPECT_FALSE(w->XiButton_export->isEnabled());
    ASSERT_TRUE(w->Label_failure->isVisible());
    EXPECT_TRUE(w->Label_failure->text().startsWith(u"Nie udało się odczytać rozchodów części."_s))
        << qPrintable(w->Label_failure->text());
    EXPECT_TRUE(w->Label_failure->text().contains(u"Powód: "_s));
}

TEST_F(IssueReports, TheLaunchersOpenBothReportsThatFitTheScreen)
{
    // Set inside the handlers, so they stay false if a launcher opens no window or its report is
    // not prepared.
    bool quantities = false, operations = false;
    ModalDriver::whenModal<TPARTS_RaportRC>([&](TPARTS_RaportRC* w) {
        quantities = w->frxReport1->Prepared();
        ExpectWholeTexts(*w);
        // Closing the window lets the launcher call return, and the second report can then be
        // opened.
        w->close();
    });
    orvo_wf->W.Parts.RaportRC();
    ModalDriver::whenModal<TPARTS_RaportRC2>([&](TPARTS_RaportRC2* w) {
        operations = w->frxReport1->Prepared();
        ExpectWholeTexts(*w);
        w->close();
    });
    orvo_wf->W.Parts.RaportRC2();
    EXPECT_TRUE(quantities);
    EXPECT_TRUE(operations);
}

TEST_F(IssueReports, TheRegistersMenusOfferTheReportsAndTheAnalysis)
{
    using F = TPARTS_Form;
    // The menus come from static functions, so no register window is needed.
    const TTagPUPTable print = F::PrintMenu();
    for (const int entry : {F::PrintIssues, F::PrintIssueOperations, F::PrintStockSummary})
        EXPECT_TRUE(print.ItemEnabled[entry]) << entry;
    const TTagPUPTable issues = F::IssueReportMenu();
    for (const int entry : {F::IssueReportQuantities, F::IssueReportOperations, F::IssueReportAnalysis})
        EXPECT_TRUE(issues.ItemEnabled[entry]) << entry;
    EXPECT_TRUE(F::RowMenu().ItemEnabled[F::RowAnalysis]);
}

} // namespace test_parts_raport_rc
