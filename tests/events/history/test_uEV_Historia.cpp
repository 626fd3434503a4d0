// The history list: planned rows only shown, deleting (and its refusal),
// adding and editing through the event editor, the sums of issued parts, the
// print menu, what a reopened list remembers and its texts on the screen.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PaneRecord.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE_config.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "history/uEV_Historia.h"
#include "look/controls/XiButton.h"
#include "look/grid/UKXDBGrid.h"
#include "look/text/HtmlLabel.h"
#include "reactive/uEV_ExMd.h"
#include "record/EventCodes.h"
#include "record/uEV_FPEdit.h"
#include "reports/uEV_PR.h"
#include "reports/uKVXC_FRX.h"
#include "util/IniFile.h"
#include "views/uEV_Info.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The history as its launcher opens it, shown and loaded.
class ShownHistory {
public:
    ShownHistory()
    {
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The test screen is smaller than the one the program is made for.
        w.resize(1020, 740);
        // Lets the resize and the layout that follows from it take effect before a test reads
        // texts or clicks.
        QCoreApplication::processEvents();
    }
    ~ShownHistory()
    {
        // A test may have closed the window itself, as the reopening one does, so a hidden window
        // is left alone.
        if (w.isVisible()) w.close();
    }

    // The names of the rows, in list order.
    QStringList names()
    {
        fb::DataSet& ds = *w.DV.DSA->FDS;
        // The list is read in blocks, so the rest has to be fetched before rowCount() covers every
        // row.
        ds.fetchAll();
        QStringList r;
        for (int row = 0; row < ds.rowCount(); ++row)
            r << ds.value(row, ds.fieldIndex(u"NAME"_s)).toString();
        return r;
    }
    // A failed ASSERT returns from this helper alone; the calling test goes on with whatever row
    // was current.
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)); }
    int current() { return w.DV.DSA->ID(1); }
    void tick(int item, bool on)
    {
        QCheckBox* cb = w.fc->ob[size_t(item)].cb;
        // The click is sent only when the box differs from the wanted state, so ticking twice does
        // not toggle it back. A mouse click also emits clicked, which setChecked would not. The
        // point 6 pixels from the left edge at half height is meant to hit the box itself, and the
        // check below confirms that it did.
        if (cb->isChecked() != on) QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(6, cb->height() / 2));
        ASSERT_EQ(cb->isChecked(), on);
    }
    void action(int nr) { w.DV.OnActionEvent(nr); }

    TEV_Historia w;
};

// The message window's text, or an empty string when the window was never created or is hidden.
// Text left in a hidden window therefore does not count as a note.
QString noteShown()
{
    return KVX_D_MSG && KVX_D_MSG->isVisible() ? KVX_D_MSG->HTMLabel1->miniHtml() : QString();
}

// Clears the note between steps so that the next noteShown() can only return a newer one. The
// timer is stopped as well, so that a timeout still pending from this note cannot fire during the
// next.
void hideNote()
{
    if (!KVX_D_MSG) return;
    KVX_D_MSG->Timer1->stop();
    KVX_D_MSG->hide();
}

} // namespace

// Fixture for the history window with a logged-in user who may edit, delete and print. Rights are
// set before a window is opened; a test that needs others changes orvo_set->U itself.
class History : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        TORVO_SUR& U = orvo_set->U;
        U.zalogowany = true;
        U.historia_edit = U.historia_del = U.enable_raporty = true;
    }
    void TearDown() override
    {
        hideNote();
        // The print test's Show hook refers to locals of that test, so the module must not outlive
        // it. Doing this here covers a test that ends early on a failed ASSERT too.
        EV_PR.reset();
        EventEditors::TearDown();
    }

    // An event of `kind` on the press, `age` minutes old: the newer, the
    // higher in the list, and within this year's opening view on any day.
    int ev(int kind, const QString& name, int age = 1, int plannedStatus = 0)
    {
        // TIMEA is the current time less 60 seconds for each minute of age: age 30 lies 1800
        // seconds back. The clock is read anew in each call, so two events of the same age still
        // differ by the time between the calls.
        const int id = myFib->InsertReturningID(
            q,
            u"INSERT INTO EV (MODE, EX, ID_M, TIMEA, NAME, P_STATUS, GORDER) VALUES (:m, 0, 1, :t, :n, :p, 0)"_s,
            {kind, QDateTime::currentDateTime().addSecs(-60 * age), name, plannedStatus});
        EXPECT_GT(id, 0) << qPrintable(name);
        return id;
    }
    // Issues `ile` pieces of part 1 at the price `cena` to the event. The part is fixed, so a test
    // that expects its name to appear has to insert part 1 into CZESCI first.
    void issue(int idEv, double ile, double cena)
    {
        script(u"INSERT INTO CZESCI_R (ID_EV, ID_C, ILE, CENA, DATA) VALUES (%1, 1, %2, %3, "
               "'2026-03-03 10:00:00');"_s.arg(idEv)
                   .arg(ile)
                   .arg(cena));
    }
    IniFile& userIni() { return *KVX->CFG->A.AppLIniFile; }
};

// The list opens newest first as its header says, whatever order the events
// were added in: the statement gives that order, so nothing sorts it again.
TEST_F(History, TheListOpensNewestFirstWhateverOrderTheEventsWereAddedIn)
{
    // Ages 30, 1 and 10 are added in this order so that neither the order of insertion nor its
    // reverse gives the expected list of 1, 10, 30.
    ev(EventKind::Failure, u"Najstarsza"_s, 30);
    ev(EventKind::Failure, u"Najnowsza"_s, 1);
    ev(EventKind::Failure, u"Środkowa"_s, 10);
    ShownHistory l;
    EXPECT_EQ(l.w.DV.dbgrid->OrderFields(), l.w.statement_order);
    EXPECT_EQ(l.names(), (QStringList{u"Najnowsza"_s, u"Środkowa"_s, u"Najstarsza"_s}));
}

TEST_F(History, AFinishedPmOrderShownThroughItsFilterCannotBeEditedOrDeleted)
{
    ev(EventKind::Failure, u"Wyciek"_s, 1);
    const int order = ev(EventKind::PlannedOrder, u"Przegląd roczny"_s, 2, PlannedStatus::Finished);
    ev(EventKind::PlannedOrder, u"Przegląd w planie"_s, 3, PlannedStatus::Planned);
    ShownHistory l;
    EXPECT_EQ(l.names(), QStringList{u"Wyciek"_s});
    // Item 6 brings in the finished order, while the order that is still planned stays out: two
    // names out of three stored rows.
    l.tick(6, true);
    EXPECT_EQ(l.names(), (QStringList{u"Wyciek"_s, u"Przegląd roczny"_s}));
    l.select(order);

    // Editing: the note, then the order's information window.
    int shown = 0;
    QString noteBeforeInfo;
    // Registered before the action, because action() comes back only after the information window
    // has closed. The handler reads the note while that window is open, which proves that the note
    // came first.
    ModalDriver::whenModal<TEV_Info>([&](TEV_Info* info) {
        shown = info->property("idd").toInt();
        noteBeforeInfo = noteShown();
        info->close();
    });
    l.action(dvaEdit);
    EXPECT_EQ(shown, order);
    EXPECT_TRUE(noteBeforeInfo.contains(u"Informacja o zakończonym przeglądzie"_s))
        << qPrintable(noteBeforeInfo);

    // Deleting: the note alone, no question, nothing deleted.
    hideNote();
    l.action(dvaDelete);
    EXPECT_TRUE(noteShown().contains(u"Aby ją edytować przejdź do harmonogramu"_s))
        << qPrintable(noteShown());
    // Counted in the table and not in the list, so the planned order that the filter hides is
    // covered as well.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 3);
    EXPECT_EQ(l.current(), order);
}

TEST_F(History, ADeleteTheDatabaseRefusesIsNamedAndTheRowStays)
{
    const int kept = ev(EventKind::Failure, u"Powiązana"_s, 1);
    const int free = ev(EventKind::Defect, u"Wolna"_s, 2);
    // The foreign key has no cascade rule, so the database refuses to delete the event this row
    // points at. The other event has no such row and can be deleted, which gives one refused and
    // one successful delete in the same list.
    script(u"CREATE TABLE EV_ODWOLANIE (ID_EV INTEGER REFERENCES EV (ID));\n"
           u"INSERT INTO EV_ODWOLANIE (ID_EV) VALUES ("_s +
           QString::number(kept) + u");"_s);
    ShownHistory l;
    MessageRecorder messages;

    l.select(kept);
    QString question;
    // The answer has to be ready before the action, since the question is asked and answered
    // inside it. The question's text is kept to check that it names the row.
    answer(true, &question);
    l.action(dvaDelete);
    EXPECT_TRUE(question.contains(u"<b>Powiązana</b>"_s)) << qPrintable(question);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown.front().second.contains(u"używany w powiązanych tabelach"_s))
        << qPrintable(messages.shown.front().second);
    EXPECT_EQ(l.names(), (QStringList{u"Powiązana"_s, u"Wolna"_s}));
    EXPECT_EQ(l.current(), kept);

    l.select(free);
    answer(true);
    l.action(dvaDelete);
    // Still the one message from the refused delete: a delete that succeeds adds none.
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(l.names(), QStringList{u"Powiązana"_s});
    EXPECT_EQ(rows(u"SELECT NAME FROM EV"_s), QStringList{u"Powiązana"_s});
}

TEST_F(History, AddingAndEditingGoThroughTheEventEditorAndTheListLocatesTheSavedEvent)
{
    const int edited = ev(EventKind::Failure, u"Stuk"_s, 5);
    // These three are newer than the edited failure and push it to fourth place. A list that fell
    // back to its first row after reloading would then fail the checks of current().
    for (int i = 0; i < 3; ++i)
        ev(EventKind::Operation, u"Smarowanie %1"_s.arg(i), 1);
    ShownHistory l;

    // What the editor saves is its own affair: it changes the rows and
    // closes as after a save.
    const auto saving = [](const std::function<int()>& save) {
        // Builds a handler that runs `save` while the editor is open and hands the id it returns
        // to the list through idd_out. Both idd_out and Tag have to be set before close(), because
        // the list reads the outcome once the editor has closed. The cancelled editor further down
        // closes without setting either. `save` is captured by copy, as the handler runs after
        // this call has returned.
        return [save](TEV_ExMd* e) {
            e->idd_out = save();
            e->Tag = 10;
            e->close();
        };
    };
    l.select(edited);
    ModalDriver::whenModal<TEV_ExMd>(saving([&] {
        script(u"UPDATE EV SET NAME = 'Stuk w przekładni' WHERE ID = %1;"_s.arg(edited));
        return edited;
    }));
    l.action(dvaEdit);
    EXPECT_EQ(l.current(), edited);
    EXPECT_EQ(l.w.Label_name2->text(), u"Stuk w przekładni"_s);

    int added = 0;
    // The menu choice and the editor's handler are both prepared first, since the menu and then
    // the editor open within action(dvaAdd).
    chooseFromMenu(1); // a defect
    ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* e) {
        EXPECT_EQ(e->ev_mode, EventKind::Defect);
        // At an age of 10 minutes the new defect is older than the other rows, so it lands at the
        // end of the list. Being current there shows that it was located by its id and not by its
        // position.
        saving([&] { return added = ev(EventKind::Defect, u"Pęknięta osłona"_s, 10); })(e);
    });
    l.action(dvaAdd);
    ASSERT_GT(added, 0);
    EXPECT_EQ(l.current(), added);
    EXPECT_EQ(l.names().last(), u"Pęknięta osłona"_s);

    // A cancelled editor leaves the list where it was.
    l.select(edited);
    ModalDriver::whenModal<TEV_ExMd>([](TEV_ExMd* e) { e->close(); });
    l.action(dvaEdit);
    EXPECT_EQ(l.current(), edited);

    // Deleted on another workstation: the editor says so and closes by
    // itself, and the list drops the row.
    script(u"DELETE FROM EV WHERE ID = %1;"_s.arg(edited));
    MessageRecorder messages;
    // No handler is registered for the editor this time, so nothing in the test closes it; the
    // action returns because the editor closes itself after the message.
    l.action(dvaEdit);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"Zdarzenie zostało usunięte na innym stanowisku."_s);
    EXPECT_FALSE(l.names().contains(u"Stuk w przekładni"_s));
}

// Names are data: the side labels show their tags as typed.
TEST_F(History, TheCurrentEventsLabelsShowMarkupOfANameAsTyped)
{
    const int id = ev(EventKind::Failure, u"<b>Stuk</b>"_s);
    ShownHistory l;
    l.select(id);
    EXPECT_EQ(l.w.Label_name2->text(), u"<b>Stuk</b>"_s);
    // text() returns the string as it was set even when the label renders it as rich text, so the
    // comparison above would pass either way. The plain text format is what keeps the tags
    // visible.
    for (const QLabel* label : {l.w.Label_name, l.w.Label_name2})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << qPrintable(label->objectName());
}

TEST_F(History, SummingAllIssuesCountsTheListedEventsWithParts)
{
    script(u"INSERT INTO CZESCI (ID, NAZWA) VALUES (1, 'Uszczelka');"_s);
    const int withParts = ev(EventKind::Failure, u"Wyciek"_s, 1);
    const int other = ev(EventKind::Operation, u"Wymiana oleju"_s, 2);
    ev(EventKind::Defect, u"Bez części"_s, 3);
    issue(withParts, 2, 10.5);
    issue(withParts, 1, 1000);
    issue(other, 4, 0.25);
    ShownHistory l;
    l.w.PGC->setCurrentIndex(TEV_Historia::PageParts);

    l.w.XiButton_rcall->click();
    // Two of the three events have issues, in three positions: 2 × 10.50 + 1 × 1000 + 4 × 0.25 =
    // 1022.00.
    EXPECT_EQ(l.w.Label_rcall->text(),
              u"Rekordów z rozchodem: 2      ilość pozycji: 3     suma kosztów: 1 022.00"_s);
    // The current row's own sum.
    l.select(withParts);
    // The operation's 1.00 is left out here: 21.00 + 1000.00.
    EXPECT_EQ(l.w.Label_sumarc->text(), u"Suma: 1 021.00"_s);

    // Only what is listed counts; a reload clears the sum.
    l.tick(1, false);
    EXPECT_EQ(l.w.Label_rcall->text(), u"........"_s);
    l.w.XiButton_rcall->click();
    EXPECT_EQ(l.w.Label_rcall->text(),
              u"Rekordów z rozchodem: 1      ilość pozycji: 1     suma kosztów: 1.00"_s);

    // No kind ticked: nothing listed, nothing issued.
    for (const int item : {2, 3, 4, 5})
        l.tick(item, false);
    EXPECT_TRUE(l.names().isEmpty());
    l.w.XiButton_rcall->click();
    EXPECT_EQ(l.w.Label_rcall->text(), u"Brak rozchodu części w widocznym zakresie"_s);
}

TEST_F(History, ThePrintMenuPrintsTheCurrentEventsSheetWithItsParts)
{
    script(u"INSERT INTO CZESCI (ID, NAZWA) VALUES (1, 'Uszczelka');"_s);
    const int failure = ev(EventKind::Failure, u"Wyciek oleju"_s, 1);
    const int warning = ev(EventKind::Warning, u"Hałas"_s, 2);
    issue(failure, 2, 10);
    CreateEventPrints();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"arkusz.pdf"_s);
    int printed = 0;
    // Set after CreateEventPrints(), on the module the window prints through. Both prints of this
    // test go to the same path, so the pages read at the end belong to the second one. The count
    // rises before the file is saved, so a failed save still counts as a print.
    EV_PR->Show = [&](TfrxReport& r) {
        ++printed;
        ASSERT_TRUE(SaveCheckedPdf(r, pdf));
    };
    ShownHistory l;

    // A warning has no sheet.
    l.select(warning);
    QStringList entries;
    // Entry 0 is picked to let the menu be read, and it prints for a warning too, hence the count
    // of 1 below. Entries 2 and 3 carry a leading '-' here, while entry 2 is the one that prints
    // the failure's sheet further down.
    chooseFromMenu(0, &entries);
    l.action(dvaPrint);
    EXPECT_EQ(entries.size(), 6);
    EXPECT_TRUE(entries[2].startsWith(u'-')) << qPrintable(entries.join(u'|'));
    EXPECT_TRUE(entries[3].startsWith(u'-')) << qPrintable(entries.join(u'|'));
    EXPECT_EQ(printed, 1);

    l.select(failure);
    chooseFromMenu(2);
    l.action(dvaPrint);
    ASSERT_EQ(printed, 2);
    const QStringList pages = PdfPageTexts(pdf);
    // Stops the test before pages[0] and pages[1] are read from a shorter list.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Wyciek oleju"_s)) << qPrintable(pages[0]);
    EXPECT_TRUE(pages[1].contains(u"Uszczelka"_s)) << qPrintable(pages[1]);
}

TEST_F(History, ConfirmationsNeedTheirRightAndOpenTheConfirmationWindowOnTheCurrentEvent)
{
    const int failure = ev(EventKind::Failure, u"Wyciek"_s, 1);
    const int warning = ev(EventKind::Warning, u"Hałas"_s, 2);
    ShownHistory l;
    l.select(warning);
    EXPECT_FALSE(l.w.XiButton_fp->isEnabled());
    EXPECT_FALSE(l.w.XiButton_pp->isEnabled());
    l.select(failure);
    ASSERT_TRUE(l.w.XiButton_fp->isEnabled());

    for (const int tag : {0, 1}) {
        SCOPED_TRACE(tag);
        TORVO_SUR& U = orvo_set->U;
        // Tag 0 needs fpotwierdzenie and tag 1 needs ppotwierdzenie. The user is given just the
        // opposite right first, so a window that checked the wrong one would open the confirmation
        // instead of showing a note.
        U.fpotwierdzenie = tag == 1;
        U.ppotwierdzenie = tag == 0;
        hideNote();
        l.w.Confirm(tag);
        EXPECT_FALSE(noteShown().isEmpty());

        U.fpotwierdzenie = U.ppotwierdzenie = true;
        hideNote();
        ModalDriver::whenModal<TEV_FPEdit>([&](TEV_FPEdit* e) {
            EXPECT_EQ(e->idd, failure);
            EXPECT_EQ(e->asPP, tag == 1);
            // Compares addresses: the confirmation window works on the list's own record and not
            // on a copy of it.
            EXPECT_EQ(e->EVR, &l.w.EVR);
            e->close();
        });
        l.w.Confirm(tag);
        EXPECT_EQ(l.current(), failure);
    }
}

TEST_F(History, TheInformationPaneHoldsItsRowWithTheVersionTheListRead)
{
    const int id = ev(EventKind::Failure, u"Wyciek"_s);
    ShownHistory l;
    l.select(id);
    // The first save must pass, as nobody has touched the row since the list read it. The helper
    // then renames the row over the other connection, and the second save must be refused without
    // overwriting that name.
    ExpectPaneSavesOnlyOverTheRowItShows(l.w.EVR, id, q, t);
}

TEST_F(History, ItsPagesAndTimeGraphSurviveAReopen)
{
    ev(EventKind::Failure, u"Wyciek"_s, 1);
    {
        // The inner scope destroys the first window before the second is built, so what the second
        // one shows can come only from the stored settings.
        ShownHistory l;
        EXPECT_FALSE(l.w.gt);
        EXPECT_EQ(l.w.Panel_gt->height(), 28);
        l.w.AdvPageControl1->setCurrentIndex(3);
        l.w.XiButton_gt->click();
        EXPECT_EQ(l.w.Panel_gt->height(), 164);
        l.w.close();
    }
    IniFile& ini = userIni();
    // The section name ends with a space, which is part of the key. The defaults of -1 and false
    // differ from the expected values, so a setting that was never written fails the check.
    EXPECT_EQ(ini.readInteger(u"evhist "_s, u"pg2"_s, -1), 3);
    EXPECT_TRUE(ini.readBool(u"evhist "_s, u"gt"_s, false));
    ShownHistory again;
    EXPECT_EQ(again.w.AdvPageControl1->currentIndex(), 3);
    EXPECT_TRUE(again.w.gt);
    // isVisibleTo asks whether the image or a parent below the window is hidden, so the result
    // does not depend on the window's own state on the screen.
    EXPECT_TRUE(again.w.Image_gt->isVisibleTo(&again.w));
    EXPECT_EQ(again.names(), QStringList{u"Wyciek"_s});
}

TEST_F(History, ItsTextsShowWholeOnItsPages)
{
    ev(EventKind::Failure, u"Wyciek oleju przy pompie"_s, 1);
    ShownHistory l;
    for (int page = 0; page < l.w.PGC->count(); ++page) {
        SCOPED_TRACE(page);
        l.w.PGC->setCurrentIndex(page);
        // Gives the page just brought to the front its layout before its texts are measured.
        QCoreApplication::processEvents();
        ExpectWholeTexts(l.w);
    }
    // The inner tabs sit on the details page, which has to be in front while they are walked
    // through.
    l.w.PGC->setCurrentIndex(TEV_Historia::PageDetails);
    for (int page = 0; page < l.w.AdvPageControl1->count(); ++page) {
        SCOPED_TRACE(l.w.AdvPageControl1->tabText(page).toStdString());
        l.w.AdvPageControl1->setCurrentIndex(page);
        QCoreApplication::processEvents();
        ExpectWholeTexts(l.w);
    }
}

TEST_F(History, AShortListShowsItsSummaryAndTheCurrentEventsIdAtOnce)
{
    const int newest = ev(EventKind::Failure, u"Wyciek"_s, 1);
    ev(EventKind::Failure, u"Stuk"_s, 2);
    ShownHistory h;
    // Both rows came in the first block: the summary is drawn without waiting.
    const QImage summary = h.w.Image_pg->pixmap().toImage();
    ASSERT_FALSE(summary.isNull());
    int dark = 0;
    // Counts the pixels darker than the middle of the 0 to 255 lightness scale. An evenly light,
    // empty picture gives 0, so more than 100 means that something was drawn on it.
    for (int y = 0; y < summary.height(); ++y)
        for (int x = 0; x < summary.width(); ++x)
            dark += summary.pixelColor(x, y).lightness() < 128;
    EXPECT_GT(dark, 100);
    // No row was selected by the test: the newest event is current as soon as the list opens.
    EXPECT_TRUE(h.w.HTMLabel_h->miniHtml().contains(u"id:%1<br>"_s.arg(newest)))
        << qPrintable(h.w.HTMLabel_h->miniHtml());
}

TEST_F(History, PartsAreAddedOnlyToFailuresDefectsOperationsAndModernisations)
{
    const int warning = ev(EventKind::Warning, u"Ostrzeżenie"_s, 1);
    // With the right granted, the refusal below can come only from the kind of the event.
    orvo_set->U.parts_rc_add = true;
    ShownHistory l;
    l.select(warning);
    l.w.PGC->setCurrentIndex(TEV_Historia::PageParts);
    QCoreApplication::processEvents();
    QString note;
    // The text is copied before the click on the button, which dismisses the box.
    ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
        note = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    QTest::mouseClick(l.w.XiButton_rc_add, Qt::LeftButton);
    // Keeps the event loop running until the handler has stored the text, so the box may open
    // after the click has returned.
    QTRY_VERIFY(!note.isEmpty());
    EXPECT_EQ(note, u"Cześći można dodać tylko dla <br>awarii, usterki, eksploatacji i modernizacji"_s);
    EXPECT_FALSE(l.w.RCV->isrecords);
}

TEST_F(History, TheRcPageListsTheCurrentEventsIssuesWithTheirSumAndTheRightsGoverningItsButtons)
{
    script(u"INSERT INTO CZESCI (ID, NAZWA, SYMBOL) VALUES (1, 'Uszczelka', 'U-1');"_s);
    const int failure = ev(EventKind::Failure, u"Wyciek"_s, 1);
    const int other = ev(EventKind::Defect, u"Stuk"_s, 2);
    issue(failure, 2, 12.5);
    issue(failure, 1, 0.1);
    issue(other, 5, 1);
    TORVO_SUR& U = orvo_set->U;
    // The rights to add and delete are the ones granted here, and the edit button is expected to
    // be enabled along with the other two.
    U.parts_rc_add = true;
    U.parts_rc_delete = true;
    ShownHistory l;
    l.select(failure);
    l.w.PGC->setCurrentIndex(TEV_Historia::PageParts);
    QCoreApplication::processEvents();
    ExpectWholeTexts(l.w);
    ASSERT_TRUE(l.w.RCV);
    EXPECT_EQ(l.w.RCV->GetDataSet().rowCount(), 2);
    // Both issues are of part 1, so this text holds whichever of the two rows is current: the
    // name, then the symbol in brackets.
    EXPECT_EQ(l.w.RCV->GetDataSet().field(u"czesc"_s).asString(), u"Uszczelka [ U-1 ]"_s);
    // 2 × 12.50 + 1 × 0.10 = 25.10; the defect's 5 × 1 is not part of it.
    EXPECT_EQ(l.w.Label_sumarc->text(), u"Suma: 25.10"_s);
    EXPECT_TRUE(l.w.XiButton_rc_edit->isEnabled());
    EXPECT_TRUE(l.w.XiButton_rc_delete->isEnabled());
    // Adding goes through the issue picker.
    EXPECT_TRUE(l.w.XiButton_rc_add->isEnabled());
    // The buttons read as on the schedule's parts page.
    EXPECT_EQ(l.w.XiButton_rc_add->text(), slang(150));
    EXPECT_EQ(l.w.XiButton_rc_edit->text(), slang(151));
    EXPECT_EQ(l.w.XiButton_rc_delete->text(), slang(153));
    // Pins the word itself, since comparing the button with slang(153) alone would also pass if
    // both held a wrong text.
    EXPECT_EQ(slang(153), u"Usuń"_s);

    // Another row: its own issues.
    l.select(other);
    // The parts page stays in front, so changing the row alone has to refresh both the issues and
    // their sum.
    EXPECT_EQ(l.w.RCV->GetDataSet().rowCount(), 1);
    EXPECT_EQ(l.w.Label_sumarc->text(), u"Suma: 5.00"_s);
}
