// The instrument card editor and the task editor on a real database: the
// card's barcode on every save, the firm mark, the lost-update guard and
// refused saves; a task's kind-10 fields and completion date, and the date
// buttons that write the card at once.

#include "FbScript.h"
#include "MessageRecorder.h"
#include "MeterFixture.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "look/WidgetTag.h"
#include "look/text/HtmlLabel.h"
#include "meter/uASSET_METER_Form_Edit.h"
#include "meter/uASSET_METER_Har_Edit.h"

#include <QLabel>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownCardEditor = ShownRowEditor<TASSET_METER_Form_Edit>;

// The task editor as the register opens it on card `card`.
struct ShownTaskEditor {
    // Mode 0 with idd 0 starts a new task, mode 1 edits task idd. The fields are set before
    // show(), because no later call here tells the window to load and the tests read its filled
    // controls straight away.
    ShownTaskEditor(int mode, int idd, int card)
    {
        w.mode = mode;
        w.idd = idd;
        w.meter_id = card;
        w.meter = u"Manometr  MN-2"_s;
        w.show();
        // EXPECT is used because the fatal ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    ~ShownTaskEditor() { w.hide(); }
    TASSET_METER_Har_Edit w;
};

QString Day(const QDate& d)
{
    return d.toString(u"yyyy-MM-dd"_s);
}

// A trigger that refuses every write of `table` with the message `text`.
QString RefusingTrigger(const QString& table, const QString& text)
{
    // "set term" changes the statement terminator, so the semicolons inside the trigger's body do
    // not end it early. The exception has a fixed name, so one database can take this script only
    // once. The finished text holds no %1, which the tests use to tell it from a script still
    // waiting for an id.
    return uR"(
create exception ex_refused '%2';
set term ^;
create trigger %1_refused for %1 before insert or update as
begin exception ex_refused; end^
set term ;^
)"_s.arg(table, text);
}

} // namespace

// Adds a one-line picture of a task row to the card fixture. The tests open the card or task
// editor, work its controls as a user would, and then read pp_karta or ev back by SQL, so they
// judge what was stored as well as what the window shows.
class MeterEditors : public MeterCards {
protected:
    // The kind-10 fields of task id: "mode|id_op|ok|timea|timee|p_podmiot|p_status|gorder|name|uwagiw|txt1",
    // "-" for a completion date not given (the event record's zero date).
    QString taskRow(int id)
    {
        // Joining a null makes the whole line null in SQL, so the texts that may be missing are
        // turned into empty ones. A null completion date and 1899-12-30 both print as "-". A
        // planned task of card 4 reads "10|4|0|2026-03-02|-|5|0|30|planned|wynik|opis".
        return text(u"select mode ||'|'|| id_op ||'|'|| ok ||'|'|| cast(timea as date) ||'|'|| "
                    u"iif(coalesce(cast(timee as date), date '1899-12-30') = date '1899-12-30', '-', "
                    u"cast(cast(timee as date) as varchar(10))) ||'|'|| p_podmiot ||'|'|| "
                    u"p_status ||'|'|| gorder ||'|'|| name ||'|'|| coalesce(uwagiw, '') ||'|'|| "
                    u"coalesce(txt1, '') from ev where id = %1"_s.arg(id));
    }
};

TEST_F(MeterEditors, ASavedCardGetsTheBarcodeOfItsIdOnEveryWriteAndTheFirmMarkShowsAFirm)
{
    const int firm = insert(u"insert into firmy (nazwa) values ('Wika')"_s, {});
    ShownCardEditor add(0, 0);
    ExpectWholeTexts(add.w);
    EXPECT_EQ(add.headerLine(), u"Dodaj Karta opomiarowania"_s);
    add.ok();
    EXPECT_TRUE(add.w.isVisible()) << "the name is required";
    typeInto(add.w.ME_nazwa, u"Manometr"_s);
    add.w.ME_producent->writevstring(u"Wika"_s);
    // The field's text is only the firm's name; the id that ends up in producent_id comes from the
    // tag.
    SetTag(add.w.ME_producent, firm);
    add.ok();
    ASSERT_TRUE(add.closedWithSave());
    const int id = add.w.idd_out;
    // The code depends on an id that is known only once the card has been added, so the expected
    // value is worked out here from idd_out.
    EXPECT_EQ(cardValue(id, u"barcode"_s), Ean(id));
    EXPECT_EQ(cardValue(id, u"producent_id"_s), QString::number(firm));

    // An edit writes it again, whatever the row held.
    script(u"update pp_karta set barcode = 'obcy' where id = %1"_s.arg(id));
    ShownCardEditor edit(1, id);
    EXPECT_TRUE(edit.w.Label_bf->isVisible());
    EXPECT_EQ(edit.w.ME_nazwa->vString(), u"Manometr"_s);
    edit.ok();
    ASSERT_TRUE(edit.closedWithSave());
    EXPECT_EQ(cardValue(id, u"barcode"_s), Ean(id));

    // A clone is a card of its own with its own code.
    ShownCardEditor clone(2, id);
    clone.ok();
    ASSERT_TRUE(clone.closedWithSave());
    // A clone must be a new row. If it kept the source's id or copied its barcode, one of these
    // two checks would fail.
    EXPECT_NE(clone.w.idd_out, id);
    EXPECT_EQ(cardValue(clone.w.idd_out, u"barcode"_s), Ean(clone.w.idd_out));
    EXPECT_EQ(cardValue(clone.w.idd_out, u"nazwa"_s), u"Manometr"_s);
}

TEST_F(MeterEditors, TheFileLinkIsClearedByItsButton)
{
    const int file = insert(u"insert into zasoby (nazwa, path) values ('Świadectwo', 'sw/1.pdf')"_s, {});
    const int id = card(u"Manometr"_s, {{u"id_file"_s, file}});
    ShownCardEditor e(1, id);
    EXPECT_EQ(e.w.ME_plik->vString(), u"Świadectwo"_s);
    click(e.w.XiButton_plik_clear);
    e.ok();
    ASSERT_TRUE(e.closedWithSave());
    // The column argument goes into the select as it stands, so an expression works too; here null
    // and 0 both count as no file.
    EXPECT_EQ(cardValue(id, u"coalesce(id_file, 0)"_s), u"0"_s);
}

TEST_F(MeterEditors, ACardSaveChangedElsewhereOrRefusedKeepsTheWindowOpenWithWhatWasTyped)
{
    const struct {
        const char* name;
        QString prepare; // after the editor loaded
        QString told;
    } cases[] = {
        {"changed elsewhere", u"update pp_karta set nazwa = 'Z drugiego stanowiska' where id = %1"_s,
         u"zmieniony na innym stanowisku"_s},
        {"refused", RefusingTrigger(u"pp_karta"_s, u"karta zablokowana"_s), u"karta zablokowana"_s},
    };
    for (const auto& c : cases) {
        // Each case gets a card of its own, made before its script runs. The refusing trigger
        // stays in the database and would block further inserts, so that case has to come last.
        const int id = card(u"Manometr"_s);
        MessageRecorder messages;
        ShownCardEditor e(1, id);
        // Only the update still has a place for the id. Calling arg() on a text without a marker
        // makes Qt print a warning, so the trigger script is passed on unchanged.
        script(c.prepare.contains(u"%1"_s) ? c.prepare.arg(id) : c.prepare);
        typeInto(e.w.ME_nazwa, u"Z tego okna"_s);
        e.ok();
        EXPECT_TRUE(e.w.isVisible()) << c.name;
        EXPECT_EQ(e.w.ME_nazwa->vString(), u"Z tego okna"_s) << c.name;
        // The stored name differs between the cases, the other workstation's in the first and
        // "Manometr" in the second, so the check is only that this window's text did not get in.
        EXPECT_NE(cardValue(id, u"nazwa"_s), u"Z tego okna"_s) << c.name;
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_TRUE(messages.shown[0].second.contains(c.told))
            << c.name << qPrintable(messages.shown[0].second);
    }
}

TEST_F(MeterEditors, ATaskIsWrittenAsKindTenAndADoneOneWithoutCompletionDateEndsOnItsPlannedDate)
{
    const int gauge = card(u"Manometr"_s);
    const QDate planned(2026, 3, 2);
    const struct {
        const char* name;
        bool done;
        QDate completed;
        // The expected taskRow(), with %1 for the card's id and %2 for the task's name. An open
        // task has p_status 0 and gorder 30, a done one 2 and 50.
        QString row;
    } cases[] = {
        {"planned", false, {}, u"10|%1|0|2026-03-02|-|5|0|30|%2|wynik|opis"_s},
        {"done without completion date", true, {}, u"10|%1|1|2026-03-02|2026-03-02|5|2|50|%2|wynik|opis"_s},
        {"done on a day of its own", true, QDate(2026, 3, 9),
         u"10|%1|1|2026-03-02|2026-03-09|5|2|50|%2|wynik|opis"_s},
    };
    for (const auto& c : cases) {
        ShownTaskEditor e(0, 0, gauge);
        ExpectWholeTexts(e.w);
        // A new task is planned now by the current user, with the new task's status texts.
        EXPECT_EQ(e.w.MultiEdit_timeA->vDate().date(), QDate::currentDate()) << c.name;
        EXPECT_FALSE(e.w.MultiEdit_timeE->Enabled2()) << c.name;
        EXPECT_EQ(e.w.MultiEdit_status->MeOffTxt(), slang(600)) << c.name;
        EXPECT_EQ(GetTag(e.w.MultiEdit_odp), KVX->USR->CU.id) << c.name;
        // The name is required: nothing is written without it.
        QString warning;
        // The handler is set up before the click because the warning is modal. It copies the text
        // and then closes the box, which lets the click on OK return.
        ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
            warning = box->dset.tbody;
            click(box->firstButton());
        });
        click(e.w.XiButton_ok);
        EXPECT_TRUE(e.w.isVisible()) << c.name;
        EXPECT_EQ(warning, u"pole nazwa jest wymagane<br>"_s) << c.name;

        typeInto(e.w.MultiEdit_nazwa, QString::fromLatin1(c.name));
        e.w.MultiEdit_timeA->writedate(TDateTime::fromQDate(planned));
        // The status is set before the completion date because the date's field is enabled only
        // while the task is done.
        e.w.MultiEdit_status->writevbool(c.done);
        // Without a date of its own the field is left untouched, so the 2026-03-02 expected as the
        // end of the second case can only come from the planned date.
        if (c.completed.isValid()) e.w.MultiEdit_timeE->writedate(TDateTime::fromQDate(c.completed));
        typeInto(e.w.MultiEdit_wynik, u"wynik"_s);
        e.w.AdvMemo1->setPlainText(u"opis"_s);
        click(e.w.XiButton_ok);
        ASSERT_FALSE(e.w.isVisible()) << c.name;
        ASSERT_EQ(e.w.Tag, 10) << c.name;
        EXPECT_EQ(taskRow(e.w.idd_out), c.row.arg(gauge).arg(QString::fromLatin1(c.name))) << c.name;
    }
    // One row per case: the three presses of OK without a name have added nothing.
    EXPECT_EQ(number(u"select count(*) from ev"_s), 3);
}

TEST_F(MeterEditors, TheDateButtonsWorkOnlyWhileDoneAndTheirWriteHoldsAfterCancel)
{
    // The next check's date is stored as the day count's zero: nobody set it.
    const int gauge =
        card(u"Manometr"_s, {{u"data_ok"_s, QDate(2025, 1, 1)}, {u"data_nk"_s, QDate(1899, 12, 30)}});
    const int done = task(gauge, u"Legalizacja"_s, true, QDate(2026, 3, 2), QDate(2026, 3, 5));
    // The row is kept as it was before the window opened, to show later that Cancel dropped the
    // changes to the task even though the card was written.
    const QString before = taskRow(done);
    {
        ShownTaskEditor e(1, done, gauge);
        ExpectWholeTexts(e.w);
        EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), u"Legalizacja"_s);
        EXPECT_EQ(e.w.MultiEdit_status->MeOnTxt(), slang(523));
        EXPECT_TRUE(e.w.Label_dates->text().contains(u"2025-01-01"_s)) << qPrintable(e.w.Label_dates->text());
        EXPECT_TRUE(e.w.Label_dates->text().endsWith(slang(807) + u": ------"_s))
            << qPrintable(e.w.Label_dates->text());
        // The sequence covers switching off and on again, and it ends on true because the clicks
        // below need the buttons enabled.
        for (bool status : {true, false, true}) {
            e.w.MultiEdit_status->writevbool(status);
            EXPECT_EQ(e.w.XiButton_data_ok->isEnabled(), status);
            EXPECT_EQ(e.w.XiButton_data_nk->isEnabled(), status);
            EXPECT_EQ(e.w.MultiEdit_timeE->Enabled2(), status);
        }
        // Each button writes the completion date standing in the field when it is pressed. The
        // first press stores 2026-03-05 as data_ok; after the field is changed, the second stores
        // 2027-03-05 as data_nk.
        click(e.w.XiButton_data_ok);
        e.w.MultiEdit_timeE->writedate(TDateTime::fromQDate(QDate(2027, 3, 5)));
        click(e.w.XiButton_data_nk);
        EXPECT_TRUE(e.w.Label_dates->text().contains(u"2026-03-05"_s)) << qPrintable(e.w.Label_dates->text());
        EXPECT_TRUE(e.w.Label_dates->text().contains(u"2027-03-05"_s)) << qPrintable(e.w.Label_dates->text());
        click(e.w.XiButton_cancel);
        EXPECT_EQ(e.w.Tag, 0);
    }
    EXPECT_EQ(cardValue(gauge, u"data_ok"_s), Day(QDate(2026, 3, 5)));
    EXPECT_EQ(cardValue(gauge, u"data_nk"_s), Day(QDate(2027, 3, 5)));
    EXPECT_EQ(taskRow(done), before) << "the cancelled task is as it was";

    // A planned task's buttons write nothing.
    const int planned = task(gauge, u"Sprawdzenie"_s, false, QDate(2026, 9, 1));
    ShownTaskEditor e(1, planned, gauge);
    EXPECT_FALSE(e.w.XiButton_data_ok->isEnabled());
    // The method is called directly, past the disabled button, to show that it checks the status
    // itself: data_ok keeps the 2026-03-05 written earlier.
    e.w.WriteCardDate(TASSET_METER_Har_Edit::LastCalibration);
    EXPECT_EQ(cardValue(gauge, u"data_ok"_s), Day(QDate(2026, 3, 5)));
}

// Another workstation sets the card's date after this window showed it: the
// button does not write over it, says so and shows the card anew; the next
// press writes, and the other date was never in question.
TEST_F(MeterEditors, ADateButtonDoesNotWriteOverADateSetElsewhereMeanwhile)
{
    const int gauge = card(u"Manometr"_s, {{u"data_ok"_s, QDate(2025, 1, 1)}});
    const int done = task(gauge, u"Legalizacja"_s, true, QDate(2026, 3, 2), QDate(2026, 3, 5));
    ShownTaskEditor e(1, done, gauge);
    // A second connection to the same database plays the other workstation. Its change comes after
    // the window has shown 2025-01-01, so the first press finds 2026-01-10 and writes nothing.
    auto other = t.connectAgain();
    fb::RunScript(*other, u"update pp_karta set data_ok = '2026-01-10' where id = %1;"_s.arg(gauge));
    MessageRecorder messages;
    click(e.w.XiButton_data_ok);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_EQ(cardValue(gauge, u"data_ok"_s), Day(QDate(2026, 1, 10)));
    EXPECT_TRUE(e.w.Label_dates->text().contains(u"2026-01-10"_s)) << qPrintable(e.w.Label_dates->text());

    // The next check's date was not changed elsewhere, so this press writes at once. The one after
    // it may replace 2026-01-10, because the window has shown that date by now. The message count
    // staying at 1 proves that neither was refused.
    click(e.w.XiButton_data_nk);
    click(e.w.XiButton_data_ok);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(cardValue(gauge, u"data_ok"_s), Day(QDate(2026, 3, 5)));
    EXPECT_EQ(cardValue(gauge, u"data_nk"_s), Day(QDate(2026, 3, 5)));
}

TEST_F(MeterEditors, ATaskSaveChangedElsewhereOrRefusedKeepsTheWindowOpenWithWhatWasTyped)
{
    const int gauge = card(u"Manometr"_s);
    const struct {
        const char* name;
        QString prepare;
        QString told;
    } cases[] = {
        {"changed elsewhere", u"update ev set name = 'Z drugiego stanowiska' where id = %1"_s,
         u"innym stanowisku"_s},
        {"refused", RefusingTrigger(u"ev"_s, u"zadanie zablokowane"_s), u"zadanie zablokowane"_s},
    };
    for (const auto& c : cases) {
        // As with the cards, the task is inserted before the script runs, and the case whose
        // trigger blocks writes to ev comes last.
        const int id = task(gauge, u"Legalizacja"_s, false, QDate(2026, 3, 2));
        MessageRecorder messages;
        ShownTaskEditor e(1, id, gauge);
        script(c.prepare.contains(u"%1"_s) ? c.prepare.arg(id) : c.prepare);
        typeInto(e.w.MultiEdit_nazwa, u"Z tego okna"_s);
        click(e.w.XiButton_ok);
        EXPECT_TRUE(e.w.isVisible()) << c.name;
        EXPECT_EQ(e.w.MultiEdit_nazwa->vString(), u"Z tego okna"_s) << c.name;
        EXPECT_NE(text(u"select name from ev where id = %1"_s.arg(id)), u"Z tego okna"_s) << c.name;
        // Unlike the card test, this one does not fix the number of messages; it asks for at least
        // one and looks for the reason in the last.
        ASSERT_FALSE(messages.shown.empty()) << c.name;
        EXPECT_TRUE(messages.shown.back().second.contains(c.told))
            << c.name << qPrintable(messages.shown.back().second);
    }
}
