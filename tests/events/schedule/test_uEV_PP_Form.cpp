// The stops planned by production: the register's filters, its picker mode,
// markers, rights and settings, and the editor's duration button, required
// fields, saves (also refused ones) and the add, edit, clone and delete
// round trip through the register.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "core/uKVX_CORE_config.h"
#include "dialogs/calendars/uKVX_D_TimeSec.h"
#include "editors/uKVXC_filtry.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/UMultiFiltr.h"
#include "look/controls/XiButton.h"
#include "schedule/uEV_PP_Form.h"
#include "schedule/uEV_PP_Form_Edit.h"
#include "util/IniFile.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

// Works the register and the editor by clicks, typed text and actions, and reads the outcome back
// from EV_PLANP. ShownStops owns a register window for as long as a test needs it, while
// PlannedStops seeds rows, opens editors and sets the user's rights. Changes to the period, object
// and begun filters are followed by reload() before rows() is read. Modal windows are driven by
// callbacks, which have to be armed before the action that opens the window.
QDateTime atText(const QString& text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd hh:mm"_s);
}

// The register as its launcher opens it, shown and loaded.
class ShownStops {
public:
    explicit ShownStops(bool picker = false)
    {
        // The picker flag and its label are set before FormBuild(), so the form is built in the
        // right mode. The check below is an EXPECT because a constructor cannot hold a fatal
        // ASSERT.
        w.select_mode = picker;
        w.select_label = u"Wybierz postój"_s;
        w.FormBuild();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The offscreen screen is smaller than the window's design.
        w.resize(1020, 720);
        QCoreApplication::processEvents();
    }
    ~ShownStops()
    {
        // Some tests end with the window already closed, by the picker's buttons or by close(),
        // and it is not closed twice.
        if (w.isVisible()) w.close();
    }

    // The opis of each row, sorted: the order is the grid's affair.
    QStringList rows()
    {
        fb::DataSet& ds = *w.DV.DSA->FDS;
        // Fetched to the end before counting, since a partly fetched data set would give a short
        // list.
        ds.fetchAll();
        QStringList r;
        for (int row = 0; row < ds.rowCount(); ++row)
            r << ds.value(row, ds.fieldIndex(u"OPIS"_s)).toString();
        r.sort();
        return r;
    }
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    void select(int id) { ASSERT_TRUE(w.DV.DSA->LocateId(1, id)); }
    void reload() { QTest::mouseClick(w.DV.fbutton_action_refresh, Qt::LeftButton); }
    // Sets the period filter without reading the list again, so a test calls reload() before it
    // looks at the rows.
    void noTimeLimit() { w.fc->ob[2].rmd->SetState(5); }
    void action(int nr) { w.DV.OnActionEvent(nr); }

    TEV_PP_Form w;
};

} // namespace

class PlannedStops : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        // Set after the base set-up. planp_edit is the right that enables the add, edit and delete
        // buttons, and the launcher test switches it off again.
        orvo_set->U.zalogowany = true;
        orvo_set->U.planp_edit = true;
    }

    int stop(const QString& opis, const QDateTime& from, const QDateTime& to, int object = kPress)
    {
        // Written straight to the table with user 8, whereas the editor saves its own default, 7.
        // UWAGI is made from opis, so the register's memo tells which stop is current.
        const int id = myFib->InsertReturningID(
            q, u"INSERT INTO EV_PLANP (ID_M, ODD, DOD, ID_PW, OPIS, UWAGI) VALUES (:m, :o, :d, 8, :t, :u)"_s,
            {object, from, to, opis, u"uwagi: "_s + opis});
        EXPECT_GT(id, 0) << qPrintable(opis);
        return id;
    }
    int stop2024()
    {
        // Eight hours, a length the duration test relies on.
        return stop(u"Przerwa"_s, atText(u"2024-05-06 06:00"_s), atText(u"2024-05-06 14:00"_s));
    }

    // The editor of stop idd in `mode`, shown.
    std::unique_ptr<TEV_PP_Form_Edit> editor(int mode, int idd = 0)
    {
        auto e = std::make_unique<TEV_PP_Form_Edit>();
        // Mode 0 adds and mode 1 edits row idd; both are set before show(), so the window opens on
        // the right row.
        e->mode = mode;
        e->idd = idd;
        e->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(e.get()));
        return e;
    }
    static void fill(TEV_PP_Form_Edit& e, const QString& opis)
    {
        // Gives a value to the required fields except the user, which the editor fills in itself.
        // The stop crosses midnight, so its start and end differ in date as well as time.
        type(e.MultiEdit_nazwa, opis);
        chooseObject(e.MultiEdit_maszyna, kLathe, u"Tokarka [ T1 ]"_s);
        e.MultiEdit_od->writedatetime(TDateTime::fromQDateTime(atText(u"2024-06-01 22:00"_s)));
        e.MultiEdit_do->writedatetime(TDateTime::fromQDateTime(atText(u"2024-06-02 06:00"_s)));
        e.AdvMemo1->setPlainText(u"brak zleceń"_s);
    }
    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QDateTime shownEnd(const TEV_PP_Form_Edit& e) { return e.MultiEdit_do->vDateTime().toQDateTime(); }
};

TEST_F(PlannedStops, TheFiltersNarrowTheListBegunStopsAmongThem)
{
    const QDateTime now = QDateTime::currentDateTime();
    // A start one minute back means the stop has begun by the time the filter runs, while its end
    // is still a day away.
    stop(u"Trwa"_s, now.addSecs(-60), now.addDays(1));
    stop(u"Jutro"_s, now.addDays(1), now.addDays(2));
    stop(u"Dawno"_s, atText(u"2020-03-02 06:00"_s), atText(u"2020-03-02 14:00"_s), kLathe);
    stop(u"W tym roku"_s, QDateTime(QDate(now.date().year(), 7, 1), QTime(6, 0)),
         QDateTime(QDate(now.date().year(), 7, 1), QTime(14, 0)));

    ShownStops l;
    ExpectWholeTexts(l.w);
    EXPECT_EQ(l.w.windowTitle(), u"Plan postoju produkcji"_s);
    // The period starts as the current year.
    EXPECT_FALSE(l.rows().contains(u"Dawno"_s));
    // The two stops near the present are not checked here: around New Year their dates may fall in
    // another year than the current one.
    EXPECT_TRUE(l.rows().contains(u"W tym roku"_s));

    l.noTimeLimit();
    l.reload();
    EXPECT_EQ(l.rows().size(), 4);
    l.w.fc->ob[3].cb->setChecked(true);
    l.reload();
    QStringList begun = l.rows();
    begun.removeAll(u"W tym roku"_s); // begun or not, by today's date
    EXPECT_EQ(begun, (QStringList{u"Dawno"_s, u"Trwa"_s}));
    // The filters combine: of the begun stops, just the one on the lathe is left.
    l.w.fc->ob[1].mf->set_filtr(u"Tokarka"_s, kLathe);
    l.reload();
    EXPECT_EQ(l.rows(), QStringList{u"Dawno"_s});
    l.w.fc->ob[3].cb->setChecked(false);
    // With both filters cleared, the full count of 4 shows that neither left its condition behind.
    l.w.fc->ob[1].mf->reset_filtr();
    l.reload();
    EXPECT_EQ(l.rows().size(), 4);
}

TEST_F(PlannedStops, ThePickerReturnsTheCurrentStopWithTag10)
{
    stop(u"Pierwszy"_s, atText(u"2024-05-06 06:00"_s), atText(u"2024-05-06 14:00"_s));
    const int second = stop(u"Drugi"_s, atText(u"2024-05-07 06:00"_s), atText(u"2024-05-07 14:00"_s));
    ShownStops l(true);
    ExpectWholeTexts(l.w);
    EXPECT_TRUE(l.w.Panel_select->isVisible());
    EXPECT_EQ(l.w.Label_select->text(), u"Wybierz postój"_s);
    l.noTimeLimit();
    l.reload();
    l.select(second);
    // The memo follows the cursor and shows the notes that stop() made from the name.
    EXPECT_EQ(l.w.AdvMemo1->toPlainText(), u"uwagi: Drugi"_s);
    click(l.w.XiButton_ok);
    // A caller reads the outcome from Tag: 10 with the ID in return_id after OK, and 0 in both
    // after closing, as the second window shows.
    EXPECT_EQ(l.w.Tag, 10);
    EXPECT_EQ(l.w.return_id, second);
    EXPECT_FALSE(l.w.isVisible());

    ShownStops cancelled(true);
    click(cancelled.w.XiButton_close);
    EXPECT_EQ(cancelled.w.Tag, 0);
    EXPECT_EQ(cancelled.w.return_id, 0);
}

TEST_F(PlannedStops, TheLauncherOpensTheRegisterAndItsEditingFollowsTheRight)
{
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        // Changed before each launch, because the buttons are checked on a newly opened window.
        orvo_set->U.planp_edit = right;
        // The checks sit inside the callback, so without this flag the test would pass even if no
        // window opened.
        bool opened = false;
        ModalDriver::whenModal<TEV_PP_Form>([&](TEV_PP_Form* w) {
            opened = true;
            for (TXiButton* b :
                 {w->DV.fbutton_action_add, w->DV.fbutton_action_edit, w->DV.fbutton_action_delete})
                EXPECT_EQ(b->isEnabled(), right) << qPrintable(b->objectName());
            EXPECT_FALSE(w->Panel_select->isVisible());
            // The window is modal, so closing it lets PlanPostojow() return.
            w->close();
        });
        orvo_wf->W.EV.PlanPostojow();
        EXPECT_TRUE(opened);
    }
}

TEST_F(PlannedStops, TheDurationButtonSetsTheEndFromTheStart)
{
    const int id = stop2024();
    auto e = editor(1, id);
    ExpectWholeTexts(*e);
    EXPECT_EQ(e->windowTitle(), u"Plan postoju produkcji"_s);
    ModalDriver::whenModal<TKVX_D_TimeSec>([](TKVX_D_TimeSec* w) {
        // The entry opens on the present length, 06:00 to 14:00, which is 8 hours.
        EXPECT_EQ(w->days()->value(), 0);
        EXPECT_EQ(w->hours()->value(), 8);
        EXPECT_EQ(w->minutes()->value(), 0);
        w->days()->setValue(1);
        w->hours()->setValue(2);
        QTest::mouseClick(w->firstButton(), Qt::LeftButton);
    });
    click(e->XiButton_TA);
    // Counted from the start: 6 May 06:00 plus 1 day 2 hours is 7 May 08:00. Added to the old end
    // it would have been 16:00.
    EXPECT_EQ(shownEnd(*e), atText(u"2024-05-07 08:00"_s));

    // A cancelled entry leaves the end.
    ModalDriver::whenModal<TKVX_D_TimeSec>([](TKVX_D_TimeSec* w) {
        // The length is worked out again from the new end: 26 hours show as 1 day and 2 hours.
        EXPECT_EQ(w->days()->value(), 1);
        w->days()->setValue(5);
        QTest::mouseClick(w->secondButton(), Qt::LeftButton);
    });
    click(e->XiButton_TA);
    EXPECT_EQ(shownEnd(*e), atText(u"2024-05-07 08:00"_s));
}

TEST_F(PlannedStops, AnEmptyRequiredFieldIsMarkedAndNothingIsSaved)
{
    const struct {
        const char* field;
        std::function<void(TEV_PP_Form_Edit&)> empty;
        // A pointer to a member and not to a control, because each case gets an editor of its own.
        TMultiEdit* TEV_PP_Form_Edit::*control;
    } cases[] = {
        {"opis", [](TEV_PP_Form_Edit& e) { e.MultiEdit_nazwa->Fedit->clear(); },
         &TEV_PP_Form_Edit::MultiEdit_nazwa},
        {"object", [](TEV_PP_Form_Edit& e) { chooseObject(e.MultiEdit_maszyna, 0, QString()); },
         &TEV_PP_Form_Edit::MultiEdit_maszyna},
        {"od", [](TEV_PP_Form_Edit& e) { e.MultiEdit_od->writedatetime(TDateTime()); },
         &TEV_PP_Form_Edit::MultiEdit_od},
        {"do", [](TEV_PP_Form_Edit& e) { e.MultiEdit_do->writedatetime(TDateTime()); },
         &TEV_PP_Form_Edit::MultiEdit_do},
        {"user", [](TEV_PP_Form_Edit& e) { chooseObject(e.MultiEdit_pracownik, 0, QString()); },
         &TEV_PP_Form_Edit::MultiEdit_pracownik},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto e = editor(0);
        EXPECT_EQ(e->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
        // The required fields hold values before one is emptied, so the refusal can be put down to
        // that field.
        fill(*e, u"Przerwa"_s);
        c.empty(*e);
        click(e->XiButton_ok);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->Tag, 0);
        // Asks for a background other than the plain one and leaves the exact colour open.
        EXPECT_NE((*e.*c.control)->Fedit->palette().color(QPalette::Base), TMultiEdit::PlainBox);
        EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_PLANP"_s), 0);
        e->close();
    }
}

TEST_F(PlannedStops, AddEditCloneAndDeleteThroughTheRegister)
{
    ShownStops l;
    l.noTimeLimit();
    l.reload();
    const auto through = [&](int action, std::function<void(TEV_PP_Form_Edit*)> drive) {
        // Armed before the action, because the action opens the editor as a modal window and comes
        // back when it closes.
        ModalDriver::whenModal<TEV_PP_Form_Edit>([drive](TEV_PP_Form_Edit* e) {
            ExpectWholeTexts(*e);
            drive(e);
        });
        l.action(action);
    };

    through(dvaAdd, [](TEV_PP_Form_Edit* e) {
        EXPECT_EQ(e->mode, 0);
        fill(*e, u"Remont hali"_s);
        click(e->XiButton_ok);
    });
    // Timestamps are cast to text so that the comparison covers the time too. The number after the
    // two dates is the user, 7 from the editor's default.
    const QString columns = u"SELECT OPIS, ID_M, CAST(ODD AS VARCHAR(30)), CAST(DOD AS VARCHAR(30)), ID_PW, "
                            u"UWAGI FROM EV_PLANP ORDER BY ID"_s;
    EXPECT_EQ(rows(columns), QStringList{u"Remont hali|2|2024-06-01 22:00:00.0000|2024-06-02 06:00:00.0000|7|"
                                         u"brak zleceń"_s});
    const int added = number(u"SELECT MAX(ID) FROM EV_PLANP"_s);
    // After a save the register stands on the new row, which the edit below relies on.
    EXPECT_EQ(l.w.DV.DSA->ID(1), added);

    through(dvaEdit, [&](TEV_PP_Form_Edit* e) {
        EXPECT_EQ(e->idd, added);
        EXPECT_EQ(e->MultiEdit_maszyna->vString(), u"Tokarka [ T1 ]"_s);
        EXPECT_EQ(e->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
        type(e->MultiEdit_nazwa, u"Remont dachu"_s);
        chooseObject(e->MultiEdit_maszyna, kPress, u"Prasa [ P1 ]"_s);
        click(e->XiButton_ok);
    });
    // The clone starts from the current row, edited just before, so it must carry the new name,
    // object 1 and the same dates; the name alone is typed over.
    through(dvaClone, [&](TEV_PP_Form_Edit* e) {
        EXPECT_EQ(e->MultiEdit_nazwa->vString(), u"Remont dachu"_s);
        type(e->MultiEdit_nazwa, u"Kopia"_s);
        click(e->XiButton_ok);
    });
    EXPECT_EQ(
        rows(columns),
        (QStringList{u"Remont dachu|1|2024-06-01 22:00:00.0000|2024-06-02 06:00:00.0000|7|brak zleceń"_s,
                     u"Kopia|1|2024-06-01 22:00:00.0000|2024-06-02 06:00:00.0000|7|brak zleceń"_s}));
    EXPECT_EQ(l.rows(), (QStringList{u"Kopia"_s, u"Remont dachu"_s}));

    // A cancelled editor writes nothing.
    through(dvaAdd, [](TEV_PP_Form_Edit* e) {
        fill(*e, u"Nie"_s);
        click(e->XiButton_cancel);
    });
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_PLANP"_s), 2);

    // Selected by ID, so the deletion does not depend on where the clone and the cancelled add
    // left the cursor.
    l.select(added);
    QString question;
    // The answer is prepared before the action that asks; the question's text is kept to check
    // that it names the right stop.
    answer(true, &question);
    l.action(dvaDelete);
    EXPECT_TRUE(question.contains(u"Remont dachu"_s)) << qPrintable(question);
    EXPECT_EQ(rows(u"SELECT OPIS FROM EV_PLANP"_s), QStringList{u"Kopia"_s});
    EXPECT_EQ(l.rows(), QStringList{u"Kopia"_s});
}

TEST_F(PlannedStops, ARefusedSaveIsToldAndTheEditorKeepsWhatWasTyped)
{
    const int id = stop2024();
    MessageRecorder messages;
    {
        // Changed on another workstation after this one loaded it.
        auto e = editor(1, id);
        type(e->MultiEdit_nazwa, u"Moja zmiana"_s);
        // The row changes between the editor's load and its save, so the save has to notice that
        // and leave the other text in place.
        script(u"UPDATE EV_PLANP SET OPIS = 'Cudza zmiana' WHERE ID = "_s + QString::number(id) + u";"_s);
        click(e->XiButton_ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->Tag, 0);
        EXPECT_EQ(e->MultiEdit_nazwa->vString(), u"Moja zmiana"_s);
        EXPECT_EQ(text(u"SELECT OPIS FROM EV_PLANP"_s), u"Cudza zmiana"_s);
    }
    // Cleared so that the count of one below belongs to the second refusal.
    messages.shown.clear();
    // Refused by the database: the text does not fit the column.
    auto e = editor(0);
    // The window lets more be typed than the column holds.
    e->MultiEdit_nazwa->limitText(500);
    // The length has to stay above the column's size and below the raised limit of 500, so that
    // the database refuses and not the field.
    fill(*e, QString(401, u'x'));
    click(e->XiButton_ok);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->MultiEdit_nazwa->vString().size(), 401);
    // The one row is the stop seeded at the start; the refused insert added none.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_PLANP"_s), 1);
}

TEST_F(PlannedStops, MarkersAreKeptInTheTable)
{
    const int first = stop(u"A"_s, atText(u"2024-05-06 06:00"_s), atText(u"2024-05-06 14:00"_s));
    const int second = stop(u"B"_s, atText(u"2024-05-07 06:00"_s), atText(u"2024-05-07 14:00"_s));
    ShownStops l;
    l.noTimeLimit();
    l.reload();
    for (const int id : {first, second}) {
        l.select(id);
        l.action(dvaMarkerToggle);
    }
    EXPECT_EQ(rows(u"SELECT M FROM EV_PLANP ORDER BY ID"_s), (QStringList{u"1"_s, u"1"_s}));
    l.select(first);
    // Switches the first marker back, so M goes from 1 and 1 to 0 and 1: the toggle touches the
    // current row alone.
    l.action(dvaMarkerToggle);
    EXPECT_EQ(rows(u"SELECT M FROM EV_PLANP ORDER BY ID"_s), (QStringList{u"0"_s, u"1"_s}));
    // This filter takes effect on the click, with no reload() here, and leaves the one marked
    // stop.
    l.w.DV.fcheckbox_m->click();
    EXPECT_EQ(l.rows(), QStringList{u"B"_s});
    l.action(dvaMarkerReset);
    EXPECT_EQ(rows(u"SELECT M FROM EV_PLANP ORDER BY ID"_s), (QStringList{u"0"_s, u"0"_s}));
}

TEST_F(PlannedStops, ItsSettingsKeysSurviveAReopen)
{
    stop2024();
    {
        ShownStops l;
        l.noTimeLimit();
        // Differs from the size ShownStops sets, so the check after reopening can tell the stored
        // size from that one.
        l.w.resize(700, 560);
        l.w.close();
    }
    IniFile& ini = *KVX->CFG->A.AppLIniFile;
    EXPECT_TRUE(ini.valueExists(u"evpp"_s, u"FormSize"_s));
    // The test does no sorting, so this is the order the register starts with, stored all the
    // same.
    EXPECT_EQ(ini.readString(u"evpp"_s, u"order"_s), u"odd DESC"_s);
    EXPECT_TRUE(ini.valueExists(u"evpp"_s, u"pgc1"_s));
    EXPECT_FALSE(ini.keys(u"evpp_cl"_s).isEmpty());
    // Built directly, because ShownStops would resize the window to 1020 by 720 and hide the
    // restored size.
    TEV_PP_Form again;
    again.FormBuild();
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    EXPECT_EQ(again.size(), QSize(700, 560));
    again.close();
}
