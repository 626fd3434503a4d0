// The statistics window and its summary over a real database: a department
// of five objects (three in service), events of every kind in March 2024 and
// one open failure longer than every closed one.

#include "EventsFixture.h"
#include "MouseGesture.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "UserChoice.h"
#include "WholeTexts.h"
#include "editors/uKVXC_filtry.h"
#include "exports/ExportTableModel.h"
#include "graphics/uKVXG.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/StringGrid.h"
#include "reports/uKVXC_FRX.h"
#include "reports/uREPORTS_D_Export.h"
#include "reports/uREPORTS_D_MTBF.h"
#include "reports/uREPORTS_D_ROK_A.h"
#include "reports/uREPORTS_D_Zestawienie.h"
#include "reports/uREPORTS_HD.h"
#include "reports/uREPORTS_Host.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The ID_W of objects 1 to 5, and the id chosen in the department tests.
constexpr int kDepartment = 100;

// Data and steps shared by the window's tests. A test calls open(), which shows the host and sets
// the period, then choose(), which sets the scope and runs Kryteria(). That fills the global
// r_kryteria, and the reports take their figures from it.
class ReportHost : public EventDatabase {
protected:
    void SetUp() override
    {
        EventDatabase::SetUp();
        // The window writes into the global criteria, so each test gets its own and the former
        // ones are kept for TearDown().
        keptCriteria = std::exchange(r_kryteria, std::make_unique<Tr_kryteria>());
        QString sql;
        // Objects 1-3 in service, 4 and 5 not; 6 in another department.
        for (int id = 1; id <= 6; ++id)
            sql +=
                u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL, ID_W, STATUS) VALUES (%1, 'Maszyna %1', 'S%1', %2, %3);\n"_s
                    .arg(id)
                    .arg(id == 6 ? 101 : kDepartment)
                    .arg(id <= 3 || id == 6 ? 0 : 1);
        // In March category 901 gets the failures 1, 3, 5 and 8 and category 900 gets 2 and 4. The
        // chart therefore holds 4 + 2 = 6 of the department's seven failures, event 7 having no
        // category.
        sql += u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (900, 16, 'Hydraulika');\n"
               u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (901, 16, 'Elektryka');\n"_s;
        // One closed failure on each department object, the longest on 5.
        for (int id = 1; id <= 5; ++id)
            sql += event(id, 0, 1, id, 900 + id % 2, id * 2.0);
        sql += event(6, 0, 1, 6, 900, 99);     // another department
        sql += event(7, 0, 1, 2, 0, 1);        // no category
        sql += event(8, 0, 0, 3, 901, 500);    // open: not among the longest
        sql += event(9, 4, 1, 4, 0, 7);        // a closed defect
        sql += event(10, 1, 1, 1, 0, 3);       // an operation
        sql += event(11, 0, 1, 1, 900, 50, 4); // April: outside the period
        script(sql);
    }

    void TearDown() override
    {
        r_kryteria = std::move(keptCriteria);
        EventDatabase::TearDown();
    }

    // The id is also the day of the month and part of the name, so it must be a day that the month
    // has: event 11 with month 4 falls on 11 April. The month is padded to two digits. A change in
    // the text must keep the numbers of the places in the order of the arg() calls.
    static QString event(int id, int mode, int ok, int idm, int category, double hdown, int month = 3)
    {
        return u"INSERT INTO EV (ID, MODE, OK, A_WAGA, ID_M, TIMEA, HDOWN, HWORK, HWAIT, HSUSP, KOSZT, "
               u"KATEGORIA, NAME) "
               u"VALUES (%1, %2, %3, 0, %4, '2024-%7-%1 08:00:00', %5, 1, 0.5, 0.25, 10, %6, 'Zdarzenie %1');\n"_s
                   .arg(id)
                   .arg(mode)
                   .arg(ok)
                   .arg(idm)
                   .arg(hdown)
                   .arg(category)
                   .arg(month, 2, 10, QChar(u'0'));
    }

    // The host shown, with March 2024 chosen and a scope element.
    void open()
    {
        host = std::make_unique<TREPORTS_Host>();
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        choosePeriod(2024, 3);
        // Makes sure that the choice in the two lists has reached the period before a test builds
        // on it.
        const TKFRMD& period = *host->fc->ob[1].rmd;
        ASSERT_EQ(period.dtStart.toQDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    }

    // The month's number is also its index in the list, so January is at 1 and not at 0.
    void choosePeriod(int year, int month)
    {
        TKFRMD& period = *host->fc->ob[1].rmd;
        ChooseInList(period.cbr, QString::number(year));
        ChooseInList(period.cbmc, period.cbmc->itemText(month));
    }

    // Kind 0 is a single object and 2 a department. The order matters: a change of kind clears the
    // element, so the text and the id are set after it, and Kryteria() comes last to take them
    // over.
    void choose(int kind, int id, const QString& text)
    {
        QComboBox* combo = host->fc->ob[2].combo;
        combo->setCurrentIndex(kind);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so it is sent by hand.
        emit combo->activated(kind);
        host->fc->ob[3].me->writevstring(text);
        host->select_id = id;
        host->Kryteria();
    }

    // The tab chosen as users do: the host recomputes the report it shows.
    void clickTab(int index)
    {
        QTabBar* bar = host->PGC->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(host->PGC->currentIndex(), index);
    }

    TREPORTS_D_Zestawienie* summary() const
    {
        // The list of reports counts from 1 and the tabs from 0, so the first tab is L[1]. The
        // cast gives null if another form stands there.
        return dynamic_cast<TREPORTS_D_Zestawienie*>(host->RWF->L[1].aF.data());
    }

    std::unique_ptr<TREPORTS_Host> host;
    std::unique_ptr<Tr_kryteria> keptCriteria;
};

} // namespace

TEST_F(ReportHost, ChangingTheScopeKindClearsTheElement)
{
    open();
    choose(2, kDepartment, u"Wydział A"_s);
    EXPECT_TRUE(r_kryteria->active);
    QComboBox* combo = host->fc->ob[2].combo;
    // A new kind without an element: the id and the text of the department must not be taken for
    // an id of the other kind. r_kryteria turns inactive but keeps the department, so figures
    // already shown still match their criteria.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_EQ(host->select_id, 0);
    EXPECT_EQ(host->fc->ob[3].me->vString(), QString());
    EXPECT_FALSE(r_kryteria->active);
    EXPECT_EQ(r_kryteria->select_id, kDepartment) << "the reports keep their last criteria";
}

TEST_F(ReportHost, DepartmentListsObjectsInServiceButCountsAllItsEvents)
{
    open();
    choose(2, kDepartment, u"Wydział A"_s);
    // Objects 4 and 5 have STATUS 1 and are left out of the list, the grid and the label.
    EXPECT_EQ(r_kryteria->maszyn, 3);
    EXPECT_EQ(host->sg1->RowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r_kryteria->maszyny[size_t(i)].id, i + 1);
    // The entry after the last object has id 0, which marks the end of the list.
    EXPECT_EQ(r_kryteria->maszyny[3].id, 0);
    EXPECT_EQ(host->Label1->text(), slang(1014) + u": 3"_s);
    EXPECT_EQ(host->sg1->Cell(4, 2), u"3"_s);
    const RRetDat::Block& failures = summary()->CHD.dOut.z[0][0];
    // Failures 1 to 5, 7 and 8. Event 6 is in another department and 11 in April. Failures 4 and 5
    // are on objects out of service and still count.
    EXPECT_EQ(failures[RRetDat::Count], 7) << "objects 1-5, the uncategorised and the open one";
    // The defect, event 9, is on object 4, which is not in the list either.
    EXPECT_EQ(summary()->CHD.dOut.z[0][4][RRetDat::Count], 1);
}

TEST_F(ReportHost, BaseTimeIsTheWholePeriodOrTheTimeElapsed)
{
    open();
    choose(0, 1, u"Maszyna 1 [S1"_s);
    EXPECT_EQ(r_kryteria->time_as_sec, 31 * 86400) << "a past month: its length to its last second plus one";
    EXPECT_EQ(r_kryteria->time_as_sec_str, u"31D 00:00:00"_s);

    // The current month is not over, so its base runs from its first midnight to now. The clock
    // goes on during the test, so the value is held between a reading before Kryteria() and one
    // after it.
    const QDate today = QDate::currentDate();
    choosePeriod(today.year(), today.month());
    const qint64 before =
        QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)).secsTo(QDateTime::currentDateTime());
    host->Kryteria();
    const qint64 after =
        QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0)).secsTo(QDateTime::currentDateTime());
    EXPECT_GE(r_kryteria->time_as_sec, before);
    EXPECT_LE(r_kryteria->time_as_sec, after);
}

TEST_F(ReportHost, ObjectTextSplitsAtTheFirstBracket)
{
    open();
    // The text is cut at the first bracket and nothing is trimmed: the name keeps the space before
    // it, and what follows, later brackets included, is the designation. Without a bracket the
    // whole text is the name.
    const struct {
        QString text, name, designation;
    } cases[] = {{u"Prasa hydrauliczna"_s, u"Prasa hydrauliczna"_s, QString()},
                 {u"Prasa [P-1] [x"_s, u"Prasa "_s, u"P-1] [x"_s}};
    for (const auto& c : cases) {
        choose(0, 1, c.text);
        EXPECT_EQ(r_kryteria->maszyn, 1);
        EXPECT_EQ(r_kryteria->maszyny[0].nazwa, c.name);
        EXPECT_EQ(r_kryteria->maszyny[0].oznaczenie, c.designation);
        EXPECT_EQ(r_kryteria->sqlwhere, Tr_kryteria::ScopeCondition(0));
        EXPECT_EQ(host->sg1->RowCount(), 1);
    }
}

TEST_F(ReportHost, SummaryShowsTheEnginesFiguresChartAndLongestClosedEvents)
{
    open();
    choose(2, kDepartment, u"Wydział A"_s);
    TREPORTS_D_Zestawienie* s = summary();
    ASSERT_NE(s, nullptr);

    // A second engine reads the period and the scope from the same global criteria, so the summary
    // is compared with figures computed apart from it.
    TORVO_HD engine;
    engine.rok_mc_dz_k();
    engine.dOut.reset(0);
    ASSERT_TRUE(engine.GetAll(false));
    // The page's variables are named by block and slot: z0_14 is the total cost of the failures.
    for (int n = 0; n <= 6; ++n)
        for (int j = 0; j <= 17; ++j)
            EXPECT_EQ(s->frxReport1->Variable(u"z%1_%2"_s.arg(n).arg(j)),
                      engine.dOut.zAsStr[0][size_t(n)][size_t(j)])
                << n << "_" << j;

    // Two categories: ten bars all the same, the eight unused empty and white.
    ASSERT_EQ(s->PieSeries2->barSets().size(), 1);
    const QBarSet* bars = s->PieSeries2->barSets()[0];
    ASSERT_EQ(bars->count(), 10);
    int white = 0;
    double charted = 0;
    for (int i = 0; i < 10; ++i) {
        charted += bars->at(i);
        // Selection serves as a mark here: the unused bars are the selected ones, and the colour
        // for selected bars is white, so they do not show on the page.
        if (bars->isBarSelected(i)) {
            ++white;
            EXPECT_EQ(bars->at(i), 0);
        }
    }
    EXPECT_EQ(white, 8);
    EXPECT_EQ(bars->selectedColor(), QColor(Qt::white));
    EXPECT_EQ(charted, 6) << "the uncategorised failure is not charted";
    // The bars start with the most frequent category. Elektryka has four failures, the open event
    // 8 among them, and the third place has no category and so no text.
    const auto top = TREPORTS_D_Zestawienie::ParetoBars(s->CHD.KTPareto);
    EXPECT_TRUE(top[0].label.startsWith(u"\"Elektryka\"  A:4  Cn:"_s)) << top[0].label.toStdString();
    EXPECT_EQ(top[2].label, QString());

    // Closed failures and defects by total time; the open one is left out.
    QList<int> ids;
    for (const auto& row : s->longest)
        ids << row.id;
    // Sorted by HDOWN from the largest: 10, 8, 7, 6, 4, 2 and 1 hours. Event 8 would lead with 500
    // but is open, and event 10 is an operation.
    EXPECT_EQ(ids, (QList<int>{5, 4, 9, 3, 2, 1, 7}));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"zestawienie.pdf"_s);
    ASSERT_TRUE(SaveCheckedPdf(*s->frxReport1, pdf));
    // The picture is saved only when the variable names a folder; the checks do not depend on it.
    if (const QByteArray shots = qgetenv("ORVO_SCREENSHOTS"); !shots.isEmpty())
        s->frxReport1->PageImage(1).save(QString::fromLocal8Bit(shots) + u"/summary_page.png"_s);
    const QStringList pages = PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    // The word Wydział comes twice because the name of the scope's kind stands before the
    // element's text, which begins with the same word.
    for (const QString& text : {slang(1015) + u" Wydział Wydział A"_s, slang(1016), slang(1039), slang(1029),
                                u"Zdarzenie 9"_s, u"Maszyna 5"_s, u"10.00"_s, slang(543)})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(u"Zdarzenie 8"_s));
    EXPECT_FALSE(page.contains(u"^L"_s));
}

// Two failures at most in a category: the count axis stands on whole numbers
// only. A name wider than the chart's own layout gives its labels shows whole,
// a name of two hundred letters keeps its start and its figures, and every
// label stays inside the chart.
TEST_F(ReportHost, SummaryChartCountsInWholeNumbersAndShowsWholeLabels)
{
    const QString longest =
        u"Uszkodzenie mechaniczne napędu głównego, przekładni i sprzęgła "_s.repeated(3).trimmed();
    // Without events 1 and 3, category 901 keeps 5 and 8, and 900 keeps 2 and 4, two failures
    // each. The script runs before open(), so the first computation already sees the changed
    // names.
    script(u"DELETE FROM EV WHERE ID IN (1, 3);\n"
           "UPDATE KP_DICT SET FRAZA = 'Uszkodzenie mechaniczne napędu i przekładni' WHERE ID = 901;\n"
           "UPDATE KP_DICT SET FRAZA = '%1' WHERE ID = 900;"_s.arg(longest));
    open();
    choose(2, kDepartment, u"Wydział A"_s);
    TREPORTS_D_Zestawienie* s = summary();
    ASSERT_NE(s, nullptr);
    const QChart* chart = s->Chart3->Chart->chart();
    // The bars lie on their side, so the counts are on the horizontal axis.
    const auto* counts = qobject_cast<const QValueAxis*>(chart->axes(Qt::Horizontal).value(0));
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->min(), 0);
    EXPECT_EQ(counts->max(), 2);
    // One step for each failure. Qt's default of five ticks would put 0.5 and 1.5 on the axis.
    EXPECT_EQ(counts->tickCount(), 3) << "0, 1 and 2";

    QStringList labels;
    // The labels are read from the drawn scene, since the text of a bar would not tell whether the
    // chart shortened it when drawing.
    for (const QGraphicsItem* item : chart->scene()->items()) {
        const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().trimmed().isEmpty()) continue;
        // A non-breaking space would make an equal text compare as different.
        const QString shown = text->toPlainText().replace(QChar::Nbsp, u' ');
        labels << shown;
        // In scene coordinates the chart runs from 0 to ChartWidth, so a label that starts below 0
        // or ends beyond the width would be cut off.
        const QRectF at = text->sceneBoundingRect();
        EXPECT_GE(at.left(), 0) << shown.toStdString();
        EXPECT_LE(at.right(), TREPORTS_D_Zestawienie::ChartWidth) << shown.toStdString();
    }
    const auto top = TREPORTS_D_Zestawienie::ParetoBars(s->CHD.KTPareto);
    // Finds the full text of a bar, name and figures, by the category's name, to compare it with
    // what was drawn.
    const auto label = [&top](const QString& name) {
        return std::find_if(top.begin(), top.end(), [&](const auto& b) { return b.label.contains(name); })
            ->label;
    };
    EXPECT_TRUE(labels.contains(label(u"Uszkodzenie mechaniczne napędu i przekładni"_s)))
        << labels.join(u"|"_s).toStdString();
    // The middle may be left out, but the first twenty characters and the last twelve, where the
    // figures stand, must be there.
    const QString whole = label(longest);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QString& l) {
        return l.startsWith(whole.left(20)) && l.endsWith(whole.right(12));
    })) << labels.join(u"|"_s).toStdString();
}

// The axis has ticks - 1 equal steps, and three rules bind them: at most ten steps, each a whole
// number, and the last tick but one still below the largest count. For 11, steps of 1 would need
// twelve ticks, while a top of 12 with seven ticks fits: steps of 2, and 10 is below 11. With no
// failures the axis still reaches 1.
TEST(SummaryChart, CountAxisStandsOnWholeNumbersUpToTheLargest)
{
    for (const double most : {0.0, 1.0, 2.0, 7.0, 10.0, 11.0, 13.0, 99.0, 101.0, 1234.0}) {
        const auto scale = TREPORTS_D_Zestawienie::ParetoScale(most);
        SCOPED_TRACE(most);
        EXPECT_GE(scale.top, std::max(1.0, most));
        EXPECT_GE(scale.ticks, 2);
        EXPECT_LE(scale.ticks, 11);
        EXPECT_EQ(scale.top % (scale.ticks - 1), 0) << "a tick between whole numbers";
        EXPECT_LT(scale.top - scale.top / (scale.ticks - 1), std::max(1.0, most))
            << "a tick past the largest";
    }
}

TEST_F(ReportHost, CriteriaAreLockedWhileAReportRunsAndACloseWaitsForIt)
{
    open();
    // A report that tries to close the window from inside its own refresh and notes what it sees:
    // whether the criteria are locked, whether a stop reaches it, and whether the window is still
    // open after reject().
    struct Probe : QWidget, IKVX_Form_Interface {
        TREPORTS_Host* host = nullptr;
        QStringList seen;
        void FormBuild() override {}
        QString FormCFG() override { return {}; }
        int FormCommand(const QString& cmd, int, int) override
        {
            if (cmd == u"refresh"_s) {
                seen << (host->PanelF->isEnabled() ? u"enabled"_s : u"locked"_s);
                host->reject();
                seen << (host->isVisible() ? u"open"_s : u"closed"_s);
            }
            if (cmd == u"stop"_s) seen << cmd;
            return 0;
        }
    };
    Probe* probe = nullptr;
    constexpr int slot = 8; // past the seven reports
    // The form is created within this call, so probe is set when the next line uses it.
    host->RWF->RegisterAndDock(slot, {[&] { return probe = new Probe; }, u"Probe"_s}, u"Probe"_s, 0);
    probe->host = host.get();
    // The probe's tab must be the current one for Kryteria() to refresh it.
    host->PGC->setCurrentIndex(host->RWF->L[slot].TabIndex);
    choose(0, 1, u"Maszyna 1 [S1"_s);
    // The order tells the story: stop arrives while reject() is still running, and reject() then
    // returns with the window open. The close is only remembered.
    EXPECT_EQ(probe->seen, (QStringList{u"locked"_s, u"stop"_s, u"open"_s}));
    EXPECT_TRUE(host->PanelF->isEnabled());
    // The remembered close may need the event loop, which QTRY_VERIFY keeps running while it
    // waits.
    QTRY_VERIFY(!host->isVisible());
}

TEST_F(ReportHost, SevenReportTabsEachComputeTheChosenScope)
{
    open();
    QStringList captions;
    for (int i = 0; i < host->PGC->count(); ++i)
        captions << host->PGC->tabText(i);
    EXPECT_EQ(captions, (QStringList{u"Zestawienie"_s, u"MTBF"_s, u"MTBF Trend"_s, u"Miesiąc"_s,
                                     u"Rok - awarie, usterki"_s, u"Rok - expl., modern."_s, u"Export"_s}));
    // The scope is chosen once, while the summary is shown. The other reports get it when their
    // tab is clicked, so the figures below also show that a click computes the report.
    choose(2, kDepartment, u"Wydział A"_s);
    clickTab(6);
    const auto* grid = dynamic_cast<TREPORTS_D_Export*>(host->RWF->L[7].aF.data());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->table().rowCount(), 3) << "the objects in service";
    clickTab(1);
    const auto* mtbf = dynamic_cast<TREPORTS_D_MTBF*>(host->RWF->L[2].aF.data());
    ASSERT_TRUE(mtbf);
    // au_c joins failures and defects: 7 + 1.
    EXPECT_EQ(mtbf->au_c, 8) << "the department's seven failures (one open) and its defect";
    clickTab(4);
    const auto* year = dynamic_cast<TREPORTS_D_ROK_A*>(host->RWF->L[5].aF.data());
    ASSERT_TRUE(year);
    // One line for each month, though March alone was chosen as the period.
    EXPECT_EQ(year->Lines().rowCount(), 12);

    // The summary's and the MTBF report's pages zoom with Ctrl and the wheel.
    ASSERT_TRUE(summary());
    for (TfrxPreview* preview : {summary()->frxPreview1, mtbf->frxPreview1}) {
        const double zoom = preview->zoomFactor();
        // 120 is one notch of an ordinary wheel, which must add a quarter to the zoom. The event
        // goes to the viewport because a scroll area receives its wheel events there.
        TurnWheel(preview->findChild<QGraphicsView*>()->viewport(), 120, Qt::ControlModifier);
        EXPECT_DOUBLE_EQ(preview->zoomFactor(), zoom + 0.25) << preview->window()->objectName().toStdString();
    }
}

TEST_F(ReportHost, ShownWithTheSummaryEverythingFits)
{
    open();
    choose(2, kDepartment, u"Wydział A"_s);
    host->resize(1010, 720); // as it opens on a 1024 x 768 screen; the offscreen one is smaller
    // Lets the layout take the new size before the texts are measured.
    QCoreApplication::processEvents();
    ExpectWholeTexts(*host);
    // Runs after the check, so the larger size of the picture has no part in it.
    if (const QByteArray dir = qgetenv("ORVO_SCREENSHOTS"); !dir.isEmpty()) {
        host->resize(1280, 800);
        QCoreApplication::processEvents();
        host->grab().save(QString::fromLocal8Bit(dir) + u"/report_host.png"_s);
    }
}
