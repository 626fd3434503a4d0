// The issue list of parts, events, objects and projects on a real database:
// what each mode lists, its sum, the delete that leaves the stock, the
// commands a mode refuses, and the parts register's and the asset register's
// issue pages.

#include "ColumnInView.h"
#include "FbDataSet.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PartsFixture.h"
#include "ShownRegister.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "editors/uKVXC_filtry.h"
#include "issues/uParts_RCV.h"
#include "issues/uParts_RC_EDI.h"
#include "lists/uKVXC_dataobject.h"
#include "register/uASSET_Form.h"

#include <QTabWidget>
#include <QTest>

namespace test_parts_rcv {

// The tests share one part with 10 in stock at 12.5, object 7 and the events 20 and 21, and write
// issues straight into czesci_r. Such inserts leave the stock alone, so a stock other than 10
// comes from the code under test. The panel is a member and therefore outlives the lists that
// tests create on it.
class IssueList : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        part = addPart(u"Uszczelka"_s, {{u"ile"_s, 10}, {u"cena"_s, 12.5}});
        script(u"INSERT INTO MASZYNY (ID, NAZWA, SYMBOL) VALUES (7, 'Prasa', 'P1');\n"
               u"INSERT INTO EV (ID, MODE, NAME) VALUES (20, 0, 'Wyciek oleju');\n"
               u"INSERT INTO EV (ID, MODE, NAME) VALUES (21, 7, 'Przegląd');"_s);
    }

    // An issue of these columns, of the part unless told; its id.
    int issue(const QVariantMap& columns)
    {
        QVariantMap c = columns;
        if (!c.contains(u"id_c"_s)) c.insert(u"id_c"_s, part);
        if (!c.contains(u"data"_s)) c.insert(u"data"_s, QDateTime::currentDateTime());
        // keys() and values() of a QVariantMap come in the same key order, so names and values
        // pair up. For typ and ile alone the statement reads: insert into czesci_r
        // (data,id_c,ile,typ) values (:data, :id_c, :ile, :typ).
        const QStringList names = c.keys();
        return insert(u"insert into czesci_r ("_s + names.join(u',') + u") values (:"_s +
                          names.join(u", :"_s) + u")"_s,
                      c.values());
    }
    static QList<int> ids(const TParts_RCV& l)
    {
        const fb::DataSet& ds = l.GetDataSet();
        // A list loads its first rows and fetches the rest later, so the remaining rows are
        // brought in before counting. The cast is needed because GetDataSet() hands out a const
        // reference.
        const_cast<fb::DataSet&>(ds).fetchAll();
        QList<int> r;
        for (int row = 0; row < ds.rowCount(); ++row)
            r << ds.value(row, ds.fieldIndex(u"id"_s)).toInt();
        // Sorted by id, so tests can name the expected issues in the order they wrote them,
        // whatever order the list shows.
        std::sort(r.begin(), r.end());
        return r;
    }
    double stock() { return t.firstValue(u"select ile from czesci where id = %1"_s.arg(part)).toDouble(); }

    QWidget panel;
    int part = 0;
};

// No issues give a sum of 0 and a complete text with two decimals, not an empty one, so a host can
// show it as it is.
TEST_F(IssueList, AHostWithoutIssuesHasNoneAndAZeroSumInTheHouseFormat)
{
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    l.GetData(part, 0);
    EXPECT_FALSE(l.isrecords);
    EXPECT_EQ(l.suma_rc, 0);
    EXPECT_EQ(l.suma_rc_str, u"Suma: 0.00"_s);
}

TEST_F(IssueList, TheSumIsQuantityTimesPriceOverTheLoadedIssues)
{
    issue({{u"typ"_s, 0}, {u"ile"_s, 2}, {u"cena"_s, 12.5}, {u"rpodmiot"_s, u"Naprawa"_s}});
    issue({{u"typ"_s, 0}, {u"ile"_s, 1}, {u"cena"_s, 0.1}});
    // An issue of another part worth 1500, which would stand out in the sum if the list did not
    // keep to its own part.
    issue({{u"typ"_s, 0}, {u"ile"_s, 1000}, {u"cena"_s, 1.5}, {u"id_c"_s, addPart(u"Inna"_s)}});
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    l.GetData(part, 0);
    EXPECT_TRUE(l.isrecords);
    // 2 x 12.5 + 1 x 0.1 = 25.1, shown with two decimals as 25.10.
    EXPECT_DOUBLE_EQ(l.suma_rc, 2 * 12.5 + 1 * 0.1);
    EXPECT_EQ(l.suma_rc_str, u"Suma: 25.10"_s);
    EXPECT_EQ(ids(l).size(), 2);
}

// Another workstation issues the part while the list loads: the sum is of
// the rows the list shows, the new one with them.
TEST_F(IssueList, TheSumIsOfTheRowsShownWhenAnIssueIsWrittenWhileTheyLoad)
{
    issue({{u"typ"_s, 0}, {u"ile"_s, 2}, {u"cena"_s, 12.5}});
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    // The new issue is written from the data set's own signal, which places it inside the load.
    // The single-shot connection keeps a later reset from writing another one.
    QObject::connect(
        &l.GetDataSet(), &fb::DataSet::aboutToReset, &l,
        [this] {
            issue({{u"typ"_s, 0}, {u"ile"_s, 3}, {u"cena"_s, 1.5}});
        },
        Qt::SingleShotConnection);
    l.GetData(part, 0);
    EXPECT_EQ(ids(l).size(), 2);
    // 25 + 4.5 = 29.5. A sum worked out before the signal would be 25 and disagree with the two
    // rows shown.
    EXPECT_DOUBLE_EQ(l.suma_rc, 2 * 12.5 + 3 * 1.5);
    EXPECT_EQ(l.suma_rc_str, u"Suma: 29.50"_s);
}

// A list longer than its first screen is summed once its last row has come,
// and the host is told so.
TEST_F(IssueList, ALongListIsSummedWhenItsLastRowHasCome)
{
    // Taken from the list's own limit, so 50 rows remain after the first load even if that limit
    // changes.
    const int count = TKVXC_DataObject::DefaultFirstRows + 50;
    // One block on the server inserts the rows in a loop, each worth 1 x 0.5. SET TERM is needed
    // because the block contains semicolons.
    script(u"SET TERM ^ ;\nexecute block as declare i integer = 0; begin "
           "while (i < %1) do begin "
           "insert into czesci_r (typ, id_c, ile, cena, data) values (0, %2, 1, 0.5, current_timestamp); "
           "i = i + 1; end end^\nSET TERM ; ^\n"_s.arg(count)
               .arg(part));
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    QStringList told;
    // Set before GetData(), so that no notice given during the load is missed.
    l.OnSumChanged = [&] { told << l.suma_rc_str; };
    l.GetData(part, 0);
    ASSERT_TRUE(l.isrecords);
    // The wait runs the event loop, which lets the remaining rows arrive. Only the last text told
    // is checked below, so earlier notices are allowed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !l.GetDataSet().fetching(); }, 10000));
    EXPECT_EQ(l.GetDataSet().rowCount(), count);
    EXPECT_DOUBLE_EQ(l.suma_rc, count * 0.5);
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last(), u"Suma: %1"_s.arg(count * 0.5, 0, 'f', 2));
}

// Four issues of the same part, one for each kind. PartMode must list all four, while the other
// modes pick theirs by the host's id together with the kind, or by the object.
TEST_F(IssueList, EachModeListsTheIssuesOfItsHostOnly)
{
    const int internal = issue({{u"typ"_s, 0}, {u"id_m"_s, 7}, {u"rpodmiot"_s, u"Warsztat"_s}});
    // Carries object 7 besides its event, so it belongs to two lists: the event's and the
    // object's.
    const int ofEvent = issue({{u"typ"_s, 1}, {u"id_ev"_s, 20}, {u"id_m"_s, 7}});
    const int ofSchedule = issue({{u"typ"_s, 2}, {u"id_ev"_s, 21}});
    const int ofProject = issue({{u"typ"_s, 4}, {u"id_p"_s, 20}, {u"rpodmiot"_s, u"Linia 2"_s}});
    const struct {
        int mode;
        int host;
        QList<int> listed;
    } cases[] = {
        {TEmbeddedIssueList::PartMode, part, {internal, ofEvent, ofSchedule, ofProject}},
        {TEmbeddedIssueList::EventMode, 20, {ofEvent}},
        {TEmbeddedIssueList::ScheduleMode, 21, {ofSchedule}},
        {TEmbeddedIssueList::ObjectMode, 7, {internal, ofEvent}},
        // The project's id 20 is also an event's: only the project's issue.
        {TEmbeddedIssueList::ProjectMode, 20, {ofProject}},
    };
    for (const auto& c : cases) {
        TParts_RCV l(c.mode, &panel);
        l.GetData(c.host, 0);
        EXPECT_EQ(ids(l), c.listed) << "mode " << c.mode;
    }

    // The type and issued-to texts by kind.
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    // The second argument makes the event's issue the current row. The fields read below follow
    // the current row, so the same data set gives other texts after LocateId().
    l.GetData(part, ofEvent);
    const fb::DataSet& ds = l.GetDataSet();
    EXPECT_EQ(ds.field(u"styp"_s).asString(), u"Historia"_s);
    EXPECT_EQ(ds.field(u"srna"_s).asString(), u"Wyciek oleju"_s);
    l.RView->DSA->LocateId(1, ofProject);
    EXPECT_EQ(ds.field(u"styp"_s).asString(), u"Projekt"_s);
    EXPECT_EQ(ds.field(u"srna"_s).asString(), u"Linia 2"_s);
    // This issue has neither quantity nor price, and its cost still reads 0.00 instead of being
    // empty.
    EXPECT_EQ(ds.field(u"skoszt"_s).asString(), u"0.00"_s);
}

TEST_F(IssueList, TheObjectsListReachesOneHundredDaysBackByTheServersClock)
{
    const int recent = issue({{u"id_m"_s, 7}});
    const int old = issue({{u"id_m"_s, 7}});
    // issue() stamps the time of this machine, so the dates are rewritten from the server's clock.
    // In Firebird a number subtracted from a timestamp counts days; 99 and 101 leave a day on
    // either side of the limit, so the run time of the test cannot tip the result.
    script(u"UPDATE CZESCI_R SET DATA = current_timestamp - 99 WHERE ID = %1;\n"
           u"UPDATE CZESCI_R SET DATA = current_timestamp - 101 WHERE ID = %2;"_s.arg(recent)
               .arg(old));
    TParts_RCV l(TEmbeddedIssueList::ObjectMode, &panel);
    l.GetData(7, 0);
    EXPECT_EQ(ids(l), QList<int>{recent});
}

TEST_F(IssueList, ADeleteAsksWithThePartAndLeavesTheStock)
{
    const int id = issue({{u"typ"_s, 0}, {u"ile"_s, 3}});
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    // Makes the new issue the current row, the one the delete then acts on.
    l.GetData(part, id);
    answer(false);
    // Answering no returns 0 and keeps the row; answering yes returns -1, as there is no issue
    // left to go to.
    EXPECT_EQ(l.IED_Action(0, TEmbeddedIssueList::Delete, part, 0, 0, u"Uszczelka"_s, {}, {}), 0);
    EXPECT_EQ(number(u"select count(*) from czesci_r"_s), 1);
    answer(true);
    EXPECT_EQ(l.IED_Action(0, TEmbeddedIssueList::Delete, part, 0, 0, u"Uszczelka"_s, {}, {}), -1);
    EXPECT_EQ(number(u"select count(*) from czesci_r"_s), 0);
    // The stock was 10 with the issue of 3 in place and must not become 13: deleting an issue does
    // not give the pieces back.
    EXPECT_EQ(stock(), 10);
}

TEST_F(IssueList, CommandsThatHaveNothingToDoOpenNothing)
{
    issue({{u"id_m"_s, 7}});
    // The object's list only shows, whatever the command.
    TParts_RCV objects(TEmbeddedIssueList::ObjectMode, &panel);
    objects.GetData(7, 0);
    for (const int command : {0, 1, 5})
        EXPECT_EQ(objects.IED_Action(0, command, 0, 7, 0, {}, {}, {}), 0) << command;
    EXPECT_FALSE(objects.CanAdd());
    // Editing in an empty list.
    TParts_RCV events(TEmbeddedIssueList::EventMode, &panel);
    // Event 21 has no issues, so there is no current row to edit. Adding stays possible in the
    // same empty list.
    events.GetData(21, 0);
    EXPECT_EQ(events.IED_Action(1, TEmbeddedIssueList::Edit, 0, 0, 21, {}, {}, {}), 0);
    EXPECT_TRUE(events.CanAdd());
    EXPECT_EQ(number(u"select count(*) from czesci_r"_s), 1);
}

// The quantity 2.4 is shown as 2, but the cost is counted from the full value: 2.4 x 1234.5 =
// 2962.80, where 2 x 1234.5 would give 2469.00. The reason's angle brackets must come out as
// entities, because the note is markup itself.
TEST_F(IssueList, TheNoteOfAnIssueShowsItsDataEscaped)
{
    issue({{u"typ"_s, 0},
           {u"ile"_s, 2.4},
           {u"cena"_s, 1234.5},
           {u"id_m"_s, 7},
           {u"rpodmiot"_s, u"<b>pilne</b>"_s},
           {u"data"_s, QDateTime(QDate(2026, 3, 4), QTime(10, 5, 6))}});
    TParts_RCV l(TEmbeddedIssueList::PartMode, &panel);
    // Before GetData() there is no current issue, and the note is empty.
    EXPECT_TRUE(l.NoteText().isEmpty());
    l.GetData(part, 0);
    const QString note = l.NoteText();
    for (const QString& piece :
         {u"<ind=\"80\">Uszczelka [ S-Uszczelka ]<br><br>"_s, u"<ind=\"80\">&lt;b&gt;pilne&lt;/b&gt;<br>"_s,
          u"<ind=\"80\">Prasa [ P1 ]<br><br>"_s, u"<ind=\"80\">2<br>"_s, u"<ind=\"80\">1 234.50<br>"_s,
          u"<ind=\"80\">2 962.80<br>"_s, u"<ind=\"80\">2026-03-04 10:05:06<br>"_s})
        EXPECT_TRUE(note.contains(piece)) << qPrintable(piece) << "\n" << qPrintable(note);
}

TEST_F(IssueList, ThePartsRegistersIssuesPageListsTheCurrentPartsIssuesInThePeriod)
{
    issue({{u"typ"_s, 0}, {u"ile"_s, 2}, {u"cena"_s, 12.5}});
    // Dated 2001 so that the period can exclude it, and worth 3, so the sum tells whether it is
    // included: 25 without it, 28 with it.
    issue({{u"typ"_s, 0}, {u"ile"_s, 1}, {u"cena"_s, 3}, {u"data"_s, QDateTime(QDate(2001, 1, 1), QTime())}});
    // The permissions are set before the register is created. Adding is allowed and deleting is
    // not, and the buttons checked below must follow that.
    orvo_set->U.parts_rc_add = true;
    orvo_set->U.parts_rc_delete = false;
    ShownParts p;
    ASSERT_TRUE(p.w.DV.DSA->LocateId(1, part));
    p.w.PGC->setCurrentIndex(TPARTS_Form::TabIssues);
    QCoreApplication::processEvents();
    ExpectWholeTexts(p.w);
    EXPECT_TRUE(p.w.XiButton_rcAdd->isEnabled());
    EXPECT_FALSE(p.w.XiButton_rcEdit->isEnabled());
    EXPECT_FALSE(p.w.XiButton_rcDelete->isEnabled());
    // The period selector's opening range leaves out the issue of 2001.
    EXPECT_EQ(ids(*p.w.RCV).size(), p.w.RCV->tenable ? 1 : 2);
    // With the selector in state 5 the issue of 2001 is listed again. The detail page is reloaded
    // by hand before the rows and the sum are read.
    p.w.fc->ob[TKVXC_Filtry::Items].rmd->SetState(5);
    p.w.ds1_detail_update();
    EXPECT_EQ(ids(*p.w.RCV).size(), 2);
    EXPECT_EQ(p.w.Label_sumarc->text(), u"Suma: 28.00"_s);
}

// On a 1024 x 768 screen the register's issues page shows the quantity of a
// long list without scrolling sideways.
TEST_F(IssueList, ThePartsRegistersIssuesPageShowsTheQuantityAt1024By768)
{
    for (int i = 0; i < 40; ++i)
        issue({{u"typ"_s, 0}, {u"ile"_s, 1}, {u"cena"_s, 2}, {u"id_m"_s, 7}, {u"rpodmiot"_s, u"Naprawa"_s}});
    ShownParts p;
    ASSERT_TRUE(p.w.DV.DSA->LocateId(1, part));
    p.w.PGC->setCurrentIndex(TPARTS_Form::TabIssues);
    QCoreApplication::processEvents();
    // Makes sure the long list is loaded before its columns are measured; an empty grid would say
    // nothing about the room they need.
    ASSERT_EQ(ids(*p.w.RCV).size(), 40);
    ExpectColumnInView(p.w, QSize(1024, 768), *p.w.RCV->RView->dbgrid, u"ile"_s);
}

TEST_F(IssueList, AnIssueAddedOnTheRegistersPageShowsThePartsNewStockInTheList)
{
    orvo_set->U.parts_rc_add = true;
    ShownParts p;
    ASSERT_TRUE(p.w.DV.DSA->LocateId(1, part));
    p.w.PGC->setCurrentIndex(TPARTS_Form::TabIssues);
    QCoreApplication::processEvents();
    // The issue of 3 lowers the stock from 10 to 7. The handler waits before the button is
    // clicked, since the editor opens modally.
    ModalDriver::whenModal<TParts_RC_EDI>([](TParts_RC_EDI* e) {
        e->MultiEdit_ile->writevfloat(3);
        click(e->XiButton_ok);
    });
    click(p.w.XiButton_rcAdd);
    EXPECT_EQ(stock(), 7);
    // The stocktaking window starts from the listed stock: it is the new one.
    EXPECT_EQ(p.w.DV.DSA->ID(1), part);
    // Read from the register's own row, not from the table: the list has to be refreshed after the
    // issue and stay on the same part.
    EXPECT_EQ(p.w.DV.DSA->FDS->field(u"ile"_s).asFloat(), 7);
    EXPECT_EQ(ids(*p.w.RCV).size(), 1);
}

TEST_F(IssueList, TheAssetRegisterListsTheObjectsIssuesOnItsTab)
{
    issue({{u"typ"_s, 0}, {u"id_m"_s, 7}, {u"rpodmiot"_s, u"Warsztat"_s}});
    ShownRegister<TASSET_Form> a;
    ASSERT_TRUE(a.w.DV.DSA->LocateId(1, 7));
    a.w.PGC->setCurrentIndex(TASSET_Form::TabMaintenance);
    QTabWidget* tabs = a.w.PRC_PCZ;
    const int tab = 3;
    // The page is opened by its index, so its caption is checked first. If the tabs were
    // reordered, the test would stop here instead of examining another page.
    ASSERT_EQ(tabs->tabText(tab), u"Rozchód części"_s);
    ASSERT_TRUE(tabs->isTabEnabled(tab));
    tabs->setCurrentIndex(tab);
    a.w.ds1_detail_update();
    QCoreApplication::processEvents();
    ExpectWholeTexts(a.w);
    // Stops the test if the page has no issue list, before the pointer is used.
    ASSERT_TRUE(a.w.RCV);
    EXPECT_TRUE(a.w.RCV->isrecords);
    EXPECT_EQ(a.w.RCV->GetDataSet().field(u"srna"_s).asString(), u"Warsztat"_s);
}

} // namespace test_parts_rcv
