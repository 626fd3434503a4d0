// The operation log window on a real database: which kinds each page shows,
// the newest hundred lines, the subjects of planned work, the green of closed
// events, an empty log and the double click to the information window.

#include "EventRows.h"
#include "EventWindows.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "history/uEV_LogOP.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "record/EventCodes.h"
#include "uORVOS_WF.h"
#include "util/uKVXL_time.h"
#include "views/uEV_Info.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test builds its own events and log lines, then reads the grids of a shown window. The
// window factory is a global, so it is replaced for the time of a test.
class OperationLog : public EventRows {
protected:
    void SetUp() override
    {
        EventRows::SetUp();
        // The fresh factory has to be in place before the windows are registered, because the
        // registration goes into the current one. The previous factory is kept so that TearDown
        // can put it back.
        keptFactory = std::exchange(orvo_wf, std::make_unique<TORVOS_MFactory>());
        RegisterEventWindows();
        // Entry 31 serves as the group and as the line of planned work, and entry 32 as the
        // department whose code is shown after its name.
        script(u"INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (31, 8, 'G1', 'Prasy hydrauliczne');\n"
               "INSERT INTO KP_DICT (ID, TYP, KOD, FRAZA) VALUES (32, 2, 'N1', 'Narzędziownia');"_s);
    }

    void TearDown() override
    {
        orvo_wf = std::move(keptFactory);
        EventRows::TearDown();
    }

    // An event with only the log lines this test writes.
    int event(int kind, const std::function<void(TORVO_EVFHRec&)>& fill = {})
    {
        const int id = addEvent(kind, fill);
        script(u"DELETE FROM EV_LOG WHERE ID_EV = %1;"_s.arg(id));
        return id;
    }

    // A log line of event idd at minute `minute` of 2 March 2026 by user 8.
    void logLine(int idd, int minute, const QString& text = u"ST:zamknięte"_s, const QString& prx = u"[E]"_s)
    {
        // The two texts are filled in by one arg() call, so a percent sign in the first is not
        // taken for a placeholder. They go between SQL quotes as they are and must hold no
        // apostrophe. The minute decides the order in the window, so lines of one test should
        // differ in it.
        script(u"INSERT INTO EV_LOG (ID_EV, CZAS, ID_USER, NAME, PRX) VALUES (%1, DATEADD(%2 MINUTE TO "
               "TIMESTAMP '2026-03-02 08:00:00'), 8, '%3', '%4');"_s.arg(idd)
                   .arg(minute)
                   .arg(text, prx));
    }

    // The window shown, filled at its first activation.
    std::unique_ptr<TEV_LogOP> open()
    {
        auto w = std::make_unique<TEV_LogOP>();
        w->show();
        // Activation reaches the window through the event loop, and the grids are filled there, so
        // the events are processed before a test reads a cell.
        QApplication::processEvents();
        return w;
    }

    // The ids of a grid's rows under the header.
    static QList<int> ids(const StringGrid& sg)
    {
        QList<int> out;
        // Row 0 is the header. A grid without log lines still keeps one blank row, which would
        // come out as an entry here, so the test of the empty log looks at RowCount instead.
        for (int r = 1; r < sg.RowCount(); ++r)
            out << sg.Ints(TEV_LogOP::ColId, r);
        return out;
    }

    std::unique_ptr<TORVOS_MFactory> keptFactory;
};

} // namespace

TEST_F(OperationLog, EachPageShowsItsKindsNewestFirst)
{
    // Filled with prepend while the minutes grow, so both lists end up newest first, the order the
    // pages must show.
    QList<int> reactive, planned;
    int minute = 0;
    for (int kind = 0; kind <= EventKind::Last; ++kind) {
        const int id = event(kind);
        // Kind k gets minute k + 1, so the modernisation, kind 5, is logged at 08:06, the time
        // checked further down.
        logLine(id, ++minute);
        // Inspections and planned orders belong to the second page. Requests, formal-legal
        // activities and the two checks get a log line as well, but must appear on neither page;
        // every other kind is expected on the first, so a new kind lands there unless it is
        // excluded here.
        if (kind == EventKind::Inspection || kind == EventKind::PlannedOrder)
            planned.prepend(id);
        else if (kind != EventKind::Request && kind != EventKind::FormalLegal &&
                 kind != EventKind::ToolCheck && kind != EventKind::InstrumentCheck)
            reactive.prepend(id);
    }
    auto w = open();
    ExpectWholeTexts(*w);
    EXPECT_EQ(w->PageControl1->currentIndex(), 0);
    EXPECT_EQ(w->PageControl1->tabText(0), u"RM - 100 ostatnich operacji"_s);
    EXPECT_EQ(w->PageControl1->tabText(1), u"PM - 100 ostatnich operacji"_s);
    EXPECT_EQ(w->windowTitle(), u"Log ostatnich operacji RM/PM"_s);
    EXPECT_EQ(ids(*w->sg1), reactive);
    EXPECT_EQ(ids(*w->sg2), planned);

    const StringGrid& sg = *w->sg1;
    const QStringList header{QString(),          u"Czas"_s, QString(), u"Obiekt"_s,
                             u"Zdarzenie"_s,     QString(), u"OP"_s,   u"dokonane zmiany"_s,
                             u"zmian dokonał"_s, u"ID"_s};
    for (int col = 0; col < sg.ColCount(); ++col)
        EXPECT_EQ(sg.CellPlainText(col, 0), header[col]) << col;
    EXPECT_EQ(w->sg2->CellPlainText(TEV_LogOP::ColSubject, 0), u"Podmiot zlecenia"_s);
    EXPECT_EQ(w->sg2->CellPlainText(TEV_LogOP::ColEvent, 0), u"Zadanie"_s);
    // The newest reactive line: a modernisation at 08:06.
    const QString time = DateTimeText(TDateTime::fromDateAndTime(QDate(2026, 3, 2), QTime(8, 6)));
    EXPECT_EQ(sg.CellPlainText(TEV_LogOP::ColTime, 1), time);
    // The time shows whole, on one line.
    EXPECT_GT(sg.ColWidth(TEV_LogOP::ColTime), sg.fontMetrics().horizontalAdvance(time));
    // The cell holds markup, and the image number in it is the event's kind itself, so the order
    // of the images has to follow the kind codes.
    EXPECT_EQ(sg.Cell(TEV_LogOP::ColKind, 1),
              u"<b></b><IMG src=\"idx:%1\"> "_s.arg(EventKind::Modernisation));
    EXPECT_EQ(sg.Cell(TEV_LogOP::ColSubject, 1), u"<b>[PR-1]</b><br>Prasa"_s);
    EXPECT_EQ(sg.CellPlainText(TEV_LogOP::ColEvent, 1), u"Wyciek oleju"_s);
    EXPECT_EQ(sg.CellPlainText(TEV_LogOP::ColPrefix, 1), u"[E]"_s);
    EXPECT_EQ(sg.CellPlainText(TEV_LogOP::ColChange, 1), u"ST:zamknięte"_s);
    EXPECT_EQ(sg.CellPlainText(TEV_LogOP::ColUser, 1), u"Lis Jan"_s);
    // Columns 0 and 5 carry no text. Joining the two checks both at once, since the result is
    // empty only if each of them is.
    EXPECT_EQ(sg.CellPlainText(0, 1) + sg.CellPlainText(5, 1), QString());
}

TEST_F(OperationLog, EachPageHoldsTheNewestHundredLines)
{
    const int failure = event(EventKind::Failure);
    const int order = event(EventKind::PlannedOrder);
    // The block contains semicolons of its own, so the script's terminator is changed to ^ around
    // it and then changed back. Both events get a line in each of the 150 minutes, with the
    // minute's number in the text.
    script(u"set term ^;\nexecute block as declare i integer = 0; begin\n"
           "while (i < 150) do begin\n"
           "insert into EV_LOG (ID_EV, CZAS, ID_USER, NAME, PRX) values (%1, dateadd(:i minute to timestamp "
           "'2026-03-02 08:00:00'), 8, 'R' || :i, '[E]');\n"
           "insert into EV_LOG (ID_EV, CZAS, ID_USER, NAME, PRX) values (%2, dateadd(:i minute to timestamp "
           "'2026-03-02 08:00:00'), 8, 'P' || :i, '[E]');\n"
           "i = i + 1; end end^\nset term ;^"_s.arg(failure)
               .arg(order));
    auto w = open();
    for (const auto& [sg, prefix] : {std::pair{w->sg1, u"R"_s}, std::pair{w->sg2, u"P"_s}}) {
        // The limit must hold for each page separately. The newest hundred of the 300 mixed lines
        // would leave only 50 for each page. Counted per page, the rows run from 149 down to 50,
        // which is 100 lines, plus the header.
        ASSERT_EQ(sg->RowCount(), TEV_LogOP::MaxLines + 1);
        EXPECT_EQ(sg->CellPlainText(TEV_LogOP::ColChange, 1), prefix + u"149"_s);
        EXPECT_EQ(sg->CellPlainText(TEV_LogOP::ColChange, TEV_LogOP::MaxLines), prefix + u"50"_s);
    }
}

TEST_F(OperationLog, PlannedWorkNamesItsSubjectByKind)
{
    // The kind of subject decides which id is read: p_idi for an index or a line, p_idw for a
    // department. An object takes its name from the event's own object, general work has a fixed
    // word, and a tool shows nothing.
    const struct {
        int subject;
        int idi, idw;
        QString text;
    } cases[] = {
        {PlannedSubject::Object, 0, 0, u"Prasa"_s},
        {PlannedSubject::Index, 31, 0, u"GRUPA: Prasy hydrauliczne"_s},
        {PlannedSubject::Department, 0, 32, u"WYDZIAŁ: Narzędziownia [ N1 ]"_s},
        {PlannedSubject::General, 0, 0, u"OGÓLNE"_s},
        {PlannedSubject::Line, 31, 0, u"LINIA: Prasy hydrauliczne"_s},
        {PlannedSubject::Tool, 0, 0, QString()},
    };
    int minute = 0;
    QList<int> order;
    for (const auto& c : cases) {
        const int id = event(EventKind::PlannedOrder, [&](TORVO_EVFHRec& f) {
            f.p_podmiot = c.subject;
            f.p_idi = c.idi;
            f.p_idw = c.idw;
        });
        logLine(id, ++minute);
        order.prepend(id);
    }
    auto w = open();
    // The rows are matched to the cases by position below, so the order must be right before any
    // text is compared; hence the ASSERT.
    ASSERT_EQ(ids(*w->sg2), order);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // The newest line is on top, so the cases appear in reverse: with six of them, case 0 is
        // in row 6 and case 5 in row 1.
        const int row = int(std::size(cases)) - i;
        EXPECT_EQ(w->sg2->CellPlainText(TEV_LogOP::ColSubject, row), cases[i].text) << cases[i].subject;
    }
}

TEST_F(OperationLog, AClosedEventsNameIsGreen)
{
    // The open failure is logged first and the closed one after it, so the closed one is in row 1
    // and the open one in row 2. The inspection goes to the other page, which has to colour its
    // names by the same rule.
    const int open_ = event(EventKind::Failure);
    const int closed = event(EventKind::Failure, [](TORVO_EVFHRec& f) { f.ok = true; });
    const int closedOrder = event(EventKind::Inspection, [](TORVO_EVFHRec& f) { f.ok = true; });
    logLine(open_, 1);
    // The carriage return separates the parts of a stored change. In the cell it becomes a line
    // break, and the > of the text is escaped so that it is not read as markup.
    logLine(closed, 2, u"TE:\r08:00->09:00"_s);
    logLine(closedOrder, 3);
    auto w = open();
    ASSERT_EQ(ids(*w->sg1), (QList<int>{closed, open_}));
    EXPECT_EQ(w->sg1->CellColor(TEV_LogOP::ColEvent, 1), TColor(0xDDFFE9));
    EXPECT_EQ(w->sg1->CellColor(TEV_LogOP::ColEvent, 2), clNone);
    EXPECT_EQ(w->sg1->CellColor(TEV_LogOP::ColSubject, 1), clNone) << "only the name";
    EXPECT_EQ(w->sg2->CellColor(TEV_LogOP::ColEvent, 1), TColor(0xDDFFE9));
    // The stored parts of a change each get a line.
    EXPECT_EQ(w->sg1->Cell(TEV_LogOP::ColChange, 1), u"TE:<br>08:00-&gt;09:00"_s);
}

TEST_F(OperationLog, AnEmptyLogShowsTheHeadersAndIsNotRereadWhileOpen)
{
    auto w = open();
    for (const StringGrid* sg : {w->sg1, w->sg2}) {
        // One blank row stays under the header even when there is nothing to show.
        EXPECT_EQ(sg->RowCount(), 2);
        EXPECT_EQ(sg->CellPlainText(TEV_LogOP::ColTime, 0), u"Czas"_s);
        EXPECT_EQ(sg->Cell(TEV_LogOP::ColId, 1), QString());
    }
    logLine(event(EventKind::Failure), 1);
    // The window is filled at its first activation only. A line written afterwards must not appear
    // when the same window is hidden and shown again; only a new window would read it.
    w->hide();
    w->show();
    QApplication::processEvents();
    EXPECT_EQ(w->sg1->RowCount(), 2) << "the state at the first showing";
}

TEST_F(OperationLog, ADoubleClickOpensTheInformationWindowOfTheLine)
{
    const int failure = event(EventKind::Failure);
    const int inspection = event(EventKind::Inspection);
    logLine(failure, 1);
    logLine(inspection, 2);
    auto w = open();
    const struct {
        StringGrid* sg;
        int row;
        // The last case is the header row, which stands for no event. The information window still
        // opens there, but with id 0.
        int idd;
    } cases[] = {{w->sg1, 1, failure}, {w->sg2, 1, inspection}, {w->sg1, 0, 0}};
    for (const auto& c : cases) {
        w->PageControl1->setCurrentWidget(c.sg->parentWidget());
        // Starts at -1, a value no case expects, so a window that never opens is told apart from
        // one opened with id 0.
        int opened = -1;
        // The handler has to be set before the signal is sent, because the double click does not
        // return until the modal window is closed, and it is the handler that closes it.
        ModalDriver::whenModal<TEV_Info>([&](TEV_Info* info) {
            opened = info->idd;
            info->XiButton_ok->click();
        });
        // The signal is sent directly with a model index, whose row counts the header as 0, just
        // as the grid's own rows do.
        emit c.sg->doubleClicked(c.sg->model()->index(c.row, TEV_LogOP::ColEvent));
        EXPECT_EQ(opened, c.idd) << c.row;
    }
}

TEST_F(OperationLog, TheLegendExplainsThePrefixesOfThePageShown)
{
    auto w = open();
    // Each prefix stands for the legend of one page, so the text must follow the page that is
    // current when the button is clicked.
    for (const auto& [page, shown] : {std::pair{0, u"[+FN]"_s}, std::pair{1, u"[+SR]"_s}}) {
        w->PageControl1->setCurrentIndex(page);
        QString text;
        ModalDriver::whenModal<TKVX_D_DBOX>([&text](TKVX_D_DBOX* box) {
            // The text is copied while the box exists; the click on its button then ends the modal
            // call, and only the copy is used afterwards.
            text = box->HTMLabel1->plainText();
            QTest::mouseClick(box->firstButton(), Qt::LeftButton);
        });
        QTest::mouseClick(w->XiButton_legend, Qt::LeftButton);
        EXPECT_TRUE(text.contains(shown)) << page << text.toStdString();
    }
}

TEST_F(OperationLog, TheMainMenusLauncherOpensItFilled)
{
    // A warning is one of the kinds of the first page, so its line is looked for in sg1.
    const int failure = event(EventKind::Warning);
    logLine(failure, 1);
    ASSERT_TRUE(orvo_wf->W.windows.Registered(ModuleWindow::TEV_LogOP));
    QList<int> shown;
    ModalDriver::whenModal<TEV_LogOP>([&](TEV_LogOP* w) {
        // Read inside the handler, while the launcher's window is still there. The launcher itself
        // returns only after the click on the button.
        shown = ids(*w->sg1);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    orvo_wf->W.EV.logOP();
    EXPECT_EQ(shown, QList<int>{failure});
}
