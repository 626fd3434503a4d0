// The shop-floor terminal: which open event stands for a machine, the login
// around each action, when a confirmation may be given, the preset filters,
// a plant of 12,000 machines, the work order and the cards.

#include "ModalDriver.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "SignInOnDemand.h"
#include "StartPageFixture.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/MiniHtml.h"
#include "record/uEV_FPEdit.h"
#include "reports/uKVXC_FRX.h"
#include "terminal/TerminalCard.h"
#include "terminal/TerminalEventsView.h"
#include "terminal/uORVOS_D_Terminal.h"
#include "tools/uORVOS_Procedury.h"
#include "tools/uORVOS_Tools.h"
#include "views/uORVOS_EVV.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace test_terminal {

// Machines, events and settings are prepared first and terminal() is called after them, because
// the panel takes them up when it is built and loaded. Later changes need a refresh, a search or a
// button click to show.
class Terminal : public StartPage {
protected:
    static constexpr int kSlot = 5;

    // The base set-up runs first and the settings are written on top of it. A test can still
    // change them in its own body, as long as it does so before terminal().
    void SetUp() override
    {
        StartPage::SetUp();
        orvo_set->tm_use = true;
        orvo_set->tm_day = 4;
    }

    TORVOS_D_Terminal& terminal()
    {
        dockDesk();
        return shownPanel<TORVOS_D_Terminal>(kSlot);
    }

    // The department goes to id_w, which the preset on MultiFiltr1 filters by. Names take the form
    // "Maszyna PR-1", which the request windows and the work order are compared with.
    void machine(int id, const QString& symbol, int department = 0)
    {
        script(u"insert into maszyny (id, nazwa, symbol, id_w) values (%1, 'Maszyna %2', '%2', %3)"_s.arg(id)
                   .arg(symbol)
                   .arg(department));
    }
    // An event of machine m reported `minutesAgo` minutes ago; its id.
    int event(int m, int mode, int minutesAgo, int ex = 0, int ok = 0, const QString& more = {})
    {
        // The time is worked out by the database from its own clock. `more` holds the values for
        // fp and pp as one text such as "0, 0"; left empty, both columns are omitted. The final
        // two-argument arg() fills %6 and %7 together, so column names and values stay in step.
        script(
            u"insert into ev (mode, ex, ok, id_m, timea, name%6) values (%1, %2, %3, %4, dateadd(-%5 minute "
            u"to localtimestamp), 'Zdarzenie'%7)"_s.arg(mode)
                .arg(ex)
                .arg(ok)
                .arg(m)
                .arg(minutesAgo)
                .arg(more.isEmpty() ? QString() : u", fp, pp"_s,
                     more.isEmpty() ? QString() : u", "_s + more));
        return value(u"select max(id) from ev"_s).toInt();
    }

    // A machine's place in machineIds is its row in the grid. For an unlisted machine the result
    // is -1, which gives an invalid index and an empty rectangle, so clickRowButton stops at its
    // ASSERT.
    static int rowOf(const TORVOS_D_Terminal& t, int machineId)
    {
        const auto it = std::find(t.machineIds.begin(), t.machineIds.end(), machineId);
        return it == t.machineIds.end() ? -1 : int(it - t.machineIds.begin());
    }
    // Makes the machine's row current, which is what the history list and the confirmation buttons
    // follow.
    static void select(TORVOS_D_Terminal& t, int machineId)
    {
        t.sgm->setCurrentIndex(t.sgm->model()->index(rowOf(t, machineId), TORVOS_D_Terminal::ColName));
    }
    void clickRowButton(TORVOS_D_Terminal& t, int col, int machineId)
    {
        const QRect cell = t.sgm->visualRect(t.sgm->model()->index(rowOf(t, machineId), col));
        ASSERT_FALSE(cell.isEmpty());
        QTest::mouseClick(t.sgm->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

QImage card(const Ttdata& d, bool flash)
{
    QImage img(terminal_card::Width, terminal_card::Height, QImage::Format_RGB32);
    QPainter p(&img);
    // The card's clock is set one hour after the event's start and not to the real time, so two
    // pictures of the same data can differ through `flash` alone.
    terminal_card::Paint(p, img.rect(), d, flash, d.timeA.addSecs(3600));
    return img;
}

} // namespace test_terminal

using namespace test_terminal;

TEST(TerminalConfirmation, OnlyFinishedUnconfirmedFailuresOperationsAndDefects)
{
    const struct {
        int ok, confirmed, mode;
        bool may;
    } cases[] = {
        {1, 0, 0, true},  {1, 0, 1, true},  {1, 0, 4, true},  {0, 0, 0, false}, {1, 1, 0, false},
        {1, 0, 2, false}, {1, 0, 3, false}, {1, 0, 5, false}, {1, 0, 7, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TORVOS_D_Terminal::MayConfirm(c.ok, c.confirmed, c.mode), c.may)
            << c.ok << " " << c.confirmed << " " << c.mode;
}

TEST(TerminalCard, AFailureRequestBlinksAnOperationRequestDoesNot)
{
    CreateImageResources();
    Ttdata d;
    d.mode = 3;
    d.ex = 1;
    d.timeA = QDateTime(QDate(2024, 3, 1), QTime(8, 0));
    // With mode 3, ex tells the two requests apart: 1 is a failure request, whose picture changes
    // with the flash, and 2 an operation request, whose picture stays the same.
    EXPECT_NE(card(d, true), card(d, false));
    d.ex = 2;
    EXPECT_EQ(card(d, true), card(d, false));
    // The operation request wears the operation's colour.
    EXPECT_EQ(card(d, true).pixelColor(20, 40), ToQColor(evtools->modeColor(1)));
}

TEST_F(Terminal, FirstOpenEventOfAMachineByKindThenNewest)
{
    const struct {
        const char* name;
        std::vector<std::tuple<int, int, int>> events; // mode, ex, minutes ago
        int expected;                                  // index into events
    } cases[] = {
        {"request over failure", {{0, 0, 1}, {3, 1, 50}}, 1},
        {"failure over defect", {{4, 0, 1}, {0, 0, 50}}, 1},
        {"defect over operation", {{1, 0, 1}, {4, 0, 50}}, 1},
        {"operation over warning", {{2, 0, 1}, {1, 0, 50}}, 1},
        {"warning over modernisation", {{5, 0, 1}, {2, 0, 50}}, 1},
        {"newest of two failures", {{0, 0, 50}, {0, 0, 5}}, 1},
        {"operation request is a request", {{0, 0, 1}, {3, 2, 50}}, 1},
    };
    std::vector<int> expected;
    int m = 0;
    for (const auto& c : cases) {
        ++m;
        // Case i belongs to machine i + 1, so one load of the panel serves the whole table of
        // cases.
        machine(m, u"M%1"_s.arg(m));
        std::vector<int> ids;
        for (const auto& [mode, ex, ago] : c.events)
            ids.push_back(event(m, mode, ago, ex));
        expected.push_back(ids[size_t(c.expected)]);
    }
    machine(++m, u"Bez"_s);
    event(m, 3, 1, 1, 1); // finished: no open event
    TORVOS_D_Terminal& t = terminal();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Ttdata* first = t.events.firstOpenEvent(i + 1);
        ASSERT_TRUE(first) << cases[i].name;
        EXPECT_EQ(first->ev_id, expected[size_t(i)]) << cases[i].name;
        EXPECT_TRUE(
            t.sgm->CellPlainText(TORVOS_D_Terminal::ColFirstEvent, rowOf(t, i + 1)).startsWith(first->evname))
            << cases[i].name;
    }
    // The machine whose only request is finished is still listed, with an empty event cell.
    EXPECT_EQ(t.sgm->Cell(TORVOS_D_Terminal::ColFirstEvent, rowOf(t, m)), QString());
    // The totals span the machines: the two requests come from the first and last case, and the
    // finished one is left out. The five failures are 1 + 1 + 2 + 1 from the cases that contain
    // them, the pair of failures giving two.
    EXPECT_EQ(t.events.count(3), 2);
    EXPECT_EQ(t.events.count(0), 5);
}

TEST_F(Terminal, RequestButtonsLogInForTheActionAndLogOutAfterIt)
{
    sign_in_on_demand::AddAdministrator(t.db());
    sign_in_on_demand::AddWorkerWithoutRights(t.db());
    machine(1, u"PR-1"_s);
    TORVOS_D_Terminal& t = terminal();
    int opened = 0;
    bool saveNext = false;
    for (const char* window : {ModuleWindow::TEV_ZA, ModuleWindow::TEV_ZAE})
        StandInWindow::scripts()[QLatin1String(window)] = [&](StandInWindow& s) {
            ++opened;
            EXPECT_EQ(s.property("fixed_object").toInt(), 1);
            EXPECT_EQ(s.property("fixed_object_name").toString(), u"[PR-1] Maszyna PR-1"_s);
            if (!saveNext) {
                s.close();
                return;
            }
            script(
                u"insert into ev (mode, ex, ok, id_m, timea, name) values (3, 1, 0, 1, localtimestamp, 'Zgł')"_s);
            s.closeWith10();
        };
    const struct {
        const char* name;
        int col;
        // The struct has no name, so the table below reaches these enumerators through cases[0].
        // That uses the type of the element and not its contents.
        enum { Refused, NoRight, Cancelled, Saved } how;
        // Running totals over the cases so far, not figures for one case. Inserting or moving a
        // case means recounting those after it.
        int opens, requests;
    } cases[] = {
        {"failure, refused login", TORVOS_D_Terminal::ColFailure, cases[0].Refused, 0, 0},
        {"failure, no right", TORVOS_D_Terminal::ColFailure, cases[0].NoRight, 0, 0},
        {"failure, cancelled", TORVOS_D_Terminal::ColFailure, cases[0].Cancelled, 1, 0},
        {"failure, saved", TORVOS_D_Terminal::ColFailure, cases[0].Saved, 2, 1},
        {"operation, refused login", TORVOS_D_Terminal::ColOperation, cases[0].Refused, 2, 1},
        {"operation, no right", TORVOS_D_Terminal::ColOperation, cases[0].NoRight, 2, 1},
        {"operation, cancelled", TORVOS_D_Terminal::ColOperation, cases[0].Cancelled, 3, 1},
        {"operation, saved", TORVOS_D_Terminal::ColOperation, cases[0].Saved, 4, 2},
    };
    for (const auto& c : cases) {
        saveNext = c.how == c.Saved;
        bool disabledDuringLogin = false;
        // Runs while the login is open and notes whether the grid is locked then, so that a second
        // button can't be pressed in the meantime.
        const auto during = [&] { disabledDuringLogin = !t.sgm->isEnabled(); };
        if (c.how == c.Refused)
            sign_in_on_demand::RefuseSignIn();
        else
            sign_in_on_demand::SignIn(c.how == c.NoRight ? u"xyz"_s : u"abc"_s, during);
        clickRowButton(t, c.col, 1);
        // Whatever the outcome, nobody may stay logged in on the shared terminal, and the grid
        // must be usable again.
        EXPECT_FALSE(KVX->USR->CU.zalogowany) << c.name;
        EXPECT_EQ(opened, c.opens) << c.name;
        EXPECT_EQ(int(t.events.rows().size()), c.requests) << c.name;
        EXPECT_TRUE(t.sgm->isEnabled()) << c.name;
        // A refused login is set up without the callback, so there is nothing to judge in that
        // case.
        if (c.how != c.Refused) {
            EXPECT_TRUE(disabledDuringLogin) << c.name;
        }
        if (c.how == c.NoRight) {
            ASSERT_TRUE(KVX_D_MSG) << c.name;
            EXPECT_TRUE(KVX_D_MSG->isVisible()) << c.name;
            // Closed before the next case; left open, it could satisfy the visibility check of the
            // later case without a right.
            KVX_D_MSG->close();
        }
    }
}

TEST_F(Terminal, ConfirmationFollowsTheHistoryRowAndLogsOutWhateverTheWindowDid)
{
    sign_in_on_demand::AddAdministrator(t.db());
    sign_in_on_demand::AddWorkerWithoutRights(t.db());
    machine(1, u"PR-1"_s);
    // Finished, with fp and pp both 0, so both confirmations are still open to it.
    const int finished = event(1, 0, 60, 0, 1, u"0, 0"_s);
    TORVOS_D_Terminal& t = terminal();
    select(t, 1);
    ASSERT_FALSE(t.viewEVH->GetDSA().NoVisibleRecord(1));
    EXPECT_EQ(t.viewEVH->GetDSA().ID(1), finished);
    EXPECT_TRUE(t.XiButton_fp->isEnabled());
    EXPECT_TRUE(t.XiButton_pp->isEnabled());

    const struct {
        const char* name;
        bool refuse, right, save;
        int fp;
    } cases[] = {
        {"refused login", true, true, false, 0},
        {"no right", false, false, false, 0},
        {"cancelled", false, true, false, 0},
        {"saved", false, true, true, 1},
    };
    for (const auto& c : cases) {
        if (c.refuse)
            sign_in_on_demand::RefuseSignIn();
        else
            sign_in_on_demand::SignIn(c.right ? u"abc"_s : u"xyz"_s);
        if (c.right && !c.refuse)
            ModalDriver::whenModal<TEV_FPEdit>([save = c.save](TEV_FPEdit* w) {
                if (!save) {
                    QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
                    return;
                }
                w->MultiEdit_potw->writevstring(u"Sprawdzono"_s);
                QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
            });
        QTest::mouseClick(t.XiButton_fp, Qt::LeftButton);
        EXPECT_FALSE(KVX->USR->CU.zalogowany) << c.name;
        // Read straight from the database, so the check doesn't rely on what the panel shows.
        EXPECT_EQ(value(u"select fp from ev where id = "_s + QString::number(finished)).toInt(), c.fp)
            << c.name;
        if (!c.right) {
            ASSERT_TRUE(KVX_D_MSG) << c.name;
            EXPECT_TRUE(KVX_D_MSG->isVisible()) << c.name;
            KVX_D_MSG->close();
        }
    }
    // The list was read again: the confirmed row takes no second formal confirmation.
    EXPECT_FALSE(t.XiButton_fp->isEnabled());
    // The two confirmations are independent: giving the formal one leaves the production one
    // available.
    EXPECT_TRUE(t.XiButton_pp->isEnabled());
}

TEST_F(Terminal, ConfirmationsWaitForAFinishedFailureOperationOrDefect)
{
    machine(1, u"PR-1"_s);
    const struct {
        int mode, ok, fp, pp;
        bool formal, production;
    } cases[] = {
        {0, 0, 0, 0, false, false}, {0, 1, 1, 0, false, true},  {4, 1, 0, 1, true, false},
        {1, 1, 0, 0, true, true},   {2, 1, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        // Leaves a single event for the case at hand, so the buttons can't follow a row from an
        // earlier one.
        script(u"delete from ev"_s);
        event(1, c.mode, 60, 0, c.ok, u"%1, %2"_s.arg(c.fp).arg(c.pp));
        // The panel is built on the first pass and reused afterwards. The refresh below then
        // brings in the event that has just been replaced.
        if (!orvo_wf->WF) terminal();
        TORVOS_D_Terminal& t = *dynamic_cast<TORVOS_D_Terminal*>(orvo_wf->WF->L[kSlot].aF.data());
        t.FormCommand(u"refresh"_s, 0, 0);
        EXPECT_EQ(t.XiButton_fp->isEnabled(), c.formal) << c.mode << c.ok << c.fp << c.pp;
        EXPECT_EQ(t.XiButton_pp->isEnabled(), c.production) << c.mode << c.ok << c.fp << c.pp;
    }
}

TEST_F(Terminal, FixedDepartmentPresetIsLockedAndFiltersBothLists)
{
    // Mode 2 fixes the preset: the department is filled in and both filter buttons are disabled,
    // so the user can neither change nor clear it.
    orvo_set->tm_f1_mode = 2;
    orvo_set->tm_f1_id = 5;
    orvo_set->tm_f1_name = u"Tłocznia"_s;
    machine(1, u"A"_s, 5);
    machine(2, u"B"_s, 6);
    event(1, 0, 10);
    event(2, 0, 10);
    TORVOS_D_Terminal& t = terminal();
    EXPECT_EQ(t.MultiFiltr1->idd, 5);
    EXPECT_FALSE(t.MultiFiltr1->Fbutton1->isEnabled());
    EXPECT_FALSE(t.MultiFiltr1->Fbutton2->isEnabled());
    EXPECT_EQ(t.machineIds, std::vector<int>{1});
    ASSERT_EQ(t.events.rows().size(), 1u);
    EXPECT_EQ(t.events.rows()[0].m_id, 1);

    // The search narrows both lists too, whatever the letter case.
    t.Edit_search->setText(u"b"_s);
    EXPECT_TRUE(t.machineIds.empty());
    // The grid keeps one row even without machines, so its row count must not be taken for their
    // number; machineIds tells the truth.
    EXPECT_EQ(t.sgm->RowCount(), 1);
    EXPECT_TRUE(t.events.rows().empty());
    QTest::mouseClick(t.XiButton_clear, Qt::LeftButton);
    // Clearing the search lifts the search alone; the department preset still hides B.
    EXPECT_EQ(t.machineIds, std::vector<int>{1});
}

TEST_F(Terminal, TwelveThousandMachinesAreAllListedWithTheirFirstOpenEvent)
{
    constexpr int kMachines = 12000;
    // The rows are made in one block inside the database instead of by thousands of separate
    // calls. "set term" changes the end mark to ^ so that the semicolons in the block don't cut it
    // short.
    script(u"set term ^;\nexecute block as declare i integer = 1; begin\n"
           u"  while (i <= %1) do begin\n"
           u"    insert into maszyny (id, nazwa, symbol) values (:i, 'Maszyna ' || :i, 'M' || :i);\n"
           u"    insert into ev (mode, ex, ok, id_m, timea, name) values (0, 0, 0, :i, localtimestamp, "
           u"'Awaria');\n"
           u"    if (mod(i, 3) = 0) then\n"
           u"      insert into ev (mode, ex, ok, id_m, timea, name) values (3, 1, 0, :i, localtimestamp, "
           u"'Zgł');\n"
           u"    i = i + 1;\n"
           u"  end\n"
           u"end^\nset term ;^\n"_s.arg(kMachines));
    TORVOS_D_Terminal& t = terminal();
    ASSERT_EQ(int(t.machineIds.size()), kMachines);
    EXPECT_EQ(t.sgm->RowCount(), kMachines);
    // A failure for each of the 12,000 machines and a request for every third one: 12,000 + 4,000
    // = 16,000 events.
    EXPECT_EQ(int(t.events.rows().size()), kMachines + kMachines / 3);
    int wrong = 0;
    for (const int id : t.machineIds) {
        const Ttdata* first = t.events.firstOpenEvent(id);
        // Failed machines are counted so that a defect gives one message instead of thousands.
        // Every third machine must show its request, mode 3, and the others their failure. The
        // null test comes first and keeps the later ones from using a missing event.
        wrong += !first || first->m_id != id || first->mode != (id % 3 == 0 ? 3 : 0);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(t.sgm->Cell(TORVOS_D_Terminal::ColFirstEvent, kMachines - 1).isEmpty());
}

TEST_F(Terminal, WorkOrderPrintsTheMachineTheDateAndTheFooter)
{
    orvo_set->stopka1 = u"Zakład Północ"_s;
    machine(1, u"PR-1"_s);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"zlecenie.pdf"_s);
    TORVOS_D_Terminal& t = terminal();
    int shown = 0;
    QStringList lines;
    // Takes the place of the step that shows the report, so the printout can be saved and examined
    // without a window. The document's lines are kept too, because the captions are checked as
    // whole lines, which the joined PDF text would not allow.
    t.showReport = [&](TfrxReport& r) {
        ++shown;
        ASSERT_TRUE(SaveCheckedPdf(r, pdf));
        for (const QString& line : r.Document()->toPlainText().split(u'\n'))
            lines << line.trimmed();
    };
    KVX->USR->CU = TKVX_USER{}; // nobody: the work order asks for no login
    clickRowButton(t, TORVOS_D_Terminal::ColWorkOrder, 1);
    // Must hold before the PDF is read, as the file is written by the handler above.
    ASSERT_EQ(shown, 1);
    const QString text = PdfPageTexts(pdf).join(u' ');
    for (const QString& phrase : {u"Zlecenie pracy"_s, u"[PR-1] Maszyna PR-1"_s, u"Zakład Północ"_s,
                                  QDate::currentDate().toString(u"yyyy-MM-dd"_s)})
        EXPECT_TRUE(PdfTextHas(text, phrase)) << phrase.toStdString() << "\n" << text.toStdString();
    // Each box is headed by its caption alone.
    for (const QString& caption :
         {u"Obiekt"_s, u"Zadanie"_s, u"Kategoria i Typ"_s, u"Zgłoszenie zdarzenia"_s,
          u"Rozpoczęcie obsługi"_s, u"Zakończenie obsługi"_s, u"Czas całkowity"_s, u"Czas przestoju"_s,
          u"Zawieszony"_s, u"Opis / uwagi"_s, u"Odpowiedzialny"_s})
        EXPECT_TRUE(lines.contains(caption)) << qPrintable(caption) << "\n" << qPrintable(lines.join(u'|'));
}

TEST_F(Terminal, BothTabsFitTheSmallestScreenWithTheRowButtonsInSight)
{
    machine(1, u"PR-1"_s);
    event(1, 3, 5, 1);
    TORVOS_D_Terminal& t = terminal();
    ExpectWholeTexts(*tabs.window());
    for (const int col :
         {TORVOS_D_Terminal::ColFailure, TORVOS_D_Terminal::ColOperation, TORVOS_D_Terminal::ColWorkOrder}) {
        EXPECT_TRUE(t.sgm->HasButton(col, 0)) << col;
        // A button counts as in sight when the right edge of its cell lies within the visible
        // width, so no sideways scrolling is needed to reach it.
        EXPECT_LE(t.sgm->visualRect(t.sgm->model()->index(0, col)).right(), t.sgm->viewport()->width())
            << col;
    }
    t.PageControl1->setCurrentIndex(1);
    // Lets the tab change take effect before visibility is asked for; the confirmation buttons
    // belong to the first tab and must now be hidden.
    QCoreApplication::processEvents();
    ExpectWholeTexts(*tabs.window());
    EXPECT_TRUE(t.Image_counts->isVisible());
    EXPECT_FALSE(t.XiButton_fp->isVisible());
    EXPECT_EQ(t.sge->model()->rowCount(), 1);
    // The card must stand for the same event that the panel has in its own list.
    EXPECT_EQ(t.sge->eventAt(0), t.events.rows()[0].ev_id);
}

TEST_F(Terminal, ALongSymbolShowsWholeAndTheRowButtonsStayInSight)
{
    machine(1, u"PR-1"_s);
    machine(2, u"PRASA-0012345"_s);
    TORVOS_D_Terminal& t = terminal();
    StringGrid& g = *t.sgm;
    // The symbol as the grid lays it out needs no more than its cell's text room.
    const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    for (const int id : {1, 2}) {
        const int row = rowOf(t, id);
        QTextDocument doc;
        // The text is laid out again with the grid's font and a margin of 1, so that its width can
        // be compared with the column's. It is rounded up, as a fraction of a pixel over would
        // already cut the text.
        doc.setDocumentMargin(1);
        doc.setDefaultFont(g.font());
        doc.setHtml(MiniHtml::ToRichText(g.Cell(TORVOS_D_Terminal::ColSymbol, row)).html);
        EXPECT_EQ(doc.toPlainText(), id == 1 ? u"PR-1"_s : u"PRASA-0012345"_s);
        EXPECT_LE(std::ceil(doc.idealWidth()), g.ColWidth(TORVOS_D_Terminal::ColSymbol) - 2 * margin) << id;
    }
    for (const int col :
         {TORVOS_D_Terminal::ColFailure, TORVOS_D_Terminal::ColOperation, TORVOS_D_Terminal::ColWorkOrder})
        EXPECT_LE(g.visualRect(g.model()->index(0, col)).right(), g.viewport()->width()) << col;
}

TEST_F(Terminal, NoOpenEventKeepsOneEmptyCardRowAndHiddenButtonsStayHidden)
{
    // These three settings remove the operation button, the work order button and the production
    // confirmation, in that order. The failure button and the formal confirmation have no such
    // setting here and must remain.
    orvo_set->tm_no_zae = true;
    orvo_set->tm_no_print = true;
    orvo_set->tm_no_potwierdzenieP = true;
    machine(1, u"PR-1"_s);
    TORVOS_D_Terminal& t = terminal();
    // The card list has one row here just as it does with one event. An eventAt of 0 is what marks
    // the row as empty.
    EXPECT_EQ(t.sge->model()->rowCount(), 1);
    EXPECT_EQ(t.sge->eventAt(0), 0);
    EXPECT_TRUE(t.sgm->HasButton(TORVOS_D_Terminal::ColFailure, 0));
    EXPECT_FALSE(t.sgm->HasButton(TORVOS_D_Terminal::ColOperation, 0));
    EXPECT_FALSE(t.sgm->HasButton(TORVOS_D_Terminal::ColWorkOrder, 0));
    EXPECT_TRUE(t.XiButton_fp->isVisible());
    EXPECT_FALSE(t.XiButton_pp->isVisible());
    // The blink only repaints.
    const bool before = t.flash;
    t.blink();
    EXPECT_NE(t.flash, before);
    // The read flag is down after the blink, so no read was left running by it.
    EXPECT_FALSE(t.sqltpocess);
}

TEST_F(Terminal, InfoLinkCardAndContactsOpenTheirWindows)
{
    machine(1, u"A"_s);
    machine(2, u"B"_s);
    const int failure = event(2, 0, 5);
    TORVOS_D_Terminal& t = terminal();
    // Forgets windows visited while the panel was being opened, so the counts below start from
    // zero.
    StandInWindow::visits().clear();

    const QRect cell = t.sgm->visualRect(t.sgm->model()->index(rowOf(t, 2), TORVOS_D_Terminal::ColName));
    // The link's place depends on font and layout, so the cell is searched point by point until
    // the grid reports the INFO anchor. A null point means "not found yet" and ends both loops
    // once it is replaced.
    QPoint link;
    for (int y = cell.top(); y <= cell.bottom() && link.isNull(); ++y)
        for (int x = cell.left(); x <= cell.right() && link.isNull(); ++x)
            if (t.sgm->AnchorAt({x, y}) == u"INFO"_s) link = {x, y};
    ASSERT_FALSE(link.isNull());
    QTest::mouseClick(t.sgm->viewport(), Qt::LeftButton, {}, link);
    ASSERT_EQ(StandInWindow::visits().size(), 1u);
    EXPECT_EQ(StandInWindow::visits()[0].window, QLatin1String(ModuleWindow::TASSET_QInfo));
    EXPECT_EQ(StandInWindow::visits()[0].fields.value(u"mid"_s).toInt(), 2);

    t.PageControl1->setCurrentIndex(1);
    QCoreApplication::processEvents();
    QTest::mouseDClick(t.sge->viewport(), Qt::LeftButton, {},
                       t.sge->visualRect(t.sge->model()->index(0, 1)).center());
    ASSERT_EQ(StandInWindow::visits().size(), 2u);
    EXPECT_EQ(StandInWindow::visits()[1].window, QLatin1String(ModuleWindow::TEV_Info));
    // The card passes on the id of the event, whereas the INFO link above passes on the id of the
    // machine.
    EXPECT_EQ(StandInWindow::visits()[1].fields.value(u"idd"_s).toInt(), failure);

    t.PageControl1->setCurrentIndex(0);
    bool contacts = false;
    ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* w) {
        // The window must come up with number 10 and not in edit mode. Rejecting it lets the click
        // below return.
        contacts = w->procedure_nr == 10 && !w->edit_mode;
        w->reject();
    });
    QTest::mouseClick(t.XiButton_kontakty, Qt::LeftButton);
    EXPECT_TRUE(contacts);
}

TEST_F(Terminal, NeitherTheBlinkNorARefreshStartsAReadWhileOneRuns)
{
    machine(1, u"A"_s);
    TORVOS_D_Terminal& t = terminal();
    ASSERT_TRUE(t.events.rows().empty());
    // Written after the panel has loaded, so the event list stays empty until a read really takes
    // place.
    event(1, 3, 1, 1);
    // Raised by hand to stand for a read in progress. Both the timed refresh and the blink have to
    // leave the list as it is.
    t.sqltpocess = true;
    t.FormCommand(u"time_refresh"_s, 0, 0);
    t.blink();
    EXPECT_TRUE(t.events.rows().empty());
    t.sqltpocess = false;
    // The flag is down now, so a read would be possible, but the "login" command still must not
    // start one. The timed refresh that follows does, and picks up the waiting request.
    t.FormCommand(u"login"_s, 0, 0);
    EXPECT_TRUE(t.events.rows().empty());
    t.FormCommand(u"time_refresh"_s, 0, 0);
    EXPECT_EQ(t.events.rows().size(), 1u);
    EXPECT_EQ(t.events.count(3), 1);
}
