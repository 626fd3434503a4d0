// The projects register on a real database: the status change written with
// the project in one save (and nothing for a status changed back), the
// editor's checks, defaults and lost-update guard, the filters, the side grid
// links, the rights, the history page, the issue page through the picker,
// the delete through the procedure and the "Projekt" printout read back from
// its PDF.

#include "MessageRecorder.h"
#include "PartsFixture.h"
#include "PdfText.h"
#include "PrintoutCheck.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "WholeTexts.h"
#include "WidgetInput.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "editors/uKVXC_filtry.h"
#include "forms/EditorFields.h"
#include "issues/uPARTS_RC_Get.h"
#include "issues/uParts_RCV.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "projects/uPROJECT_form.h"
#include "projects/uPROJECT_form_Edit.h"
#include "projects/uPROJECT_form_H_Edit.h"
#include "reports/uKVXC_FRX.h"
#include "uORVOS_WF.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace test_projects {

using ShownProjects = ShownRegister<TPROJECT_form>;
using ShownProjectEditor = ShownRowEditor<TPROJECT_form_Edit>;

// Day zero of TDateTime, which the date columns hold for a date nobody has set. The register shows
// it as dashes.
const QString kZeroDate = u"1899-12-30"_s;

// The tests start with all three rights granted, and one that needs less takes them away itself.
// Rows are put straight into the tables, then the register or an editor is opened on them and the
// result is read back from the widgets and the database.
class Projects : public SignedInParts {
protected:
    void SetUp() override
    {
        SignedInParts::SetUp();
        TORVO_SUR& U = orvo_set->U;
        U.projekty = true;
        U.parts_rc_add = true;
        U.parts_rc_delete = true;
        nowak = insert(u"insert into kp_users (nazwisko, imie) values ('Nowak', 'Anna')"_s, {});
    }

    // Only the planned start takes a date from the caller; the other three get the zero date. An
    // object of 0 links no machine. The insert bypasses the editor, so a project made here begins
    // with whatever status is asked for and no history entry from a save.
    int addProject(const QString& name, int status, const QString& planned = u"2024-03-01"_s, int object = 0)
    {
        return insert(
            u"insert into projekty (nazwa, status, id_po, czas_pr, czas_pz, czas_d, czas_z, id_m, wz) "
            u"values (:n, :s, :p, :d, '1899-12-30', '1899-12-30', '1899-12-30', :m, 0)"_s,
            {name, status, nowak, planned, object});
    }
    // The entries of a project in the order written: title|text|status.
    QStringList history(int project)
    {
        return TempDatabase::rows(
            t.db(), u"select nazwa, opis, status from projekty_h where idp = %1 order by id"_s.arg(project));
    }
    // The editor's responsible person as its picker leaves it.
    void choosePerson(TPROJECT_form_Edit& e) { forms::ShowLinked(e.ME_po, u"Nowak Anna"_s, nowak); }

    int nowak = 0;
};

TEST_F(Projects, ANewProjectStartsPlannedTodayAndItsStatusChangeIsWrittenWithIt)
{
    int id = 0;
    {
        // A first argument of 0 opens the editor for a new row; the other tests pass 1 with the id
        // of the row to edit.
        ShownProjectEditor e(0, 0);
        ExpectWholeTexts(e.w);
        EXPECT_EQ(e.w.ME_status->Fedit->text(), u"Planowany"_s);
        EXPECT_EQ(e.w.ME_czas_pr->vDate().toQDateTime().date(), QDate::currentDate());
        typeInto(e.w.ME_nazwa, u"Nowa linia"_s);
        choosePerson(e.w);
        // The editor opened with "Planowany", status 0, so choosing 1 is a change even though the
        // project has not been stored yet.
        e.w.ME_status->SetIDSList(1);
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
        // The id exists only after the save, and it has to be taken out before the editor goes out
        // of scope.
        id = e.w.idd_out;
    }
    // The entry is found under the id the insert has just produced. The double space before "W
    // toku" belongs to the stored text, and the last part is the entry's own status column.
    EXPECT_EQ(history(id), QStringList{u"Zmiana statusu|Zmiana statusu z \"Planowany\" na  \"W toku\"|0"_s});
    // The first arg fills %1 with the person, then the two-string call fills %2 with today and
    // each %3 with the zero date. Of the four dates only the planned start is set.
    EXPECT_EQ(
        text(u"select status || '|' || id_po || '|' || czas_pr || '|' || czas_pz || '|' || czas_d || '|' || "
             u"czas_z from projekty where id = %1"_s.arg(id)),
        u"1|%1|%2|%3|%3|%3"_s.arg(nowak).arg(QDate::currentDate().toString(u"yyyy-MM-dd"_s), kZeroDate));
}

TEST_F(Projects, AStatusKeptOrChangedAndChangedBackWritesNoEntry)
{
    const int id = addProject(u"Hala B"_s, 1);
    // With -1 the status is left alone; with 3 it goes from 1 to 3 and back. What counts is the
    // status at the save against old_state, not how often the field changed. Both rounds edit the
    // same row, so the final "Opis 3" shows that the second save did write the other fields.
    for (const int detour : {-1, 3}) {
        ShownProjectEditor e(1, id);
        EXPECT_EQ(e.w.old_state, 1);
        EXPECT_EQ(e.w.old_state_name, u"W toku"_s);
        if (detour >= 0) {
            e.w.ME_status->SetIDSList(detour);
            e.w.ME_status->SetIDSList(1);
        }
        typeInto(e.w.ME_kopis, u"Opis %1"_s.arg(detour));
        e.ok();
        ASSERT_TRUE(e.closedWithSave()) << detour;
    }
    EXPECT_TRUE(history(id).isEmpty());
    EXPECT_EQ(text(u"select kopis from projekty where id = %1"_s.arg(id)), u"Opis 3"_s);
}

TEST_F(Projects, ARefusedEntryOrAnOvertakenRowKeepsTheEditorOpenAndWritesNothing)
{
    const int id = addProject(u"Hala B"_s, 0);
    MessageRecorder messages;
    {
        // The database refuses the entry: the project's new status goes with it.
        script(u"create exception no_history 'Historia zablokowana';\n"
               u"set term ^ ;\ncreate trigger projekty_h_block for projekty_h before insert as\n"
               u"begin exception no_history; end^\nset term ; ^\n"_s);
        ShownProjectEditor e(1, id);
        e.w.ME_status->SetIDSList(2);
        e.ok();
        // A window still visible with Tag at 0 means that the failed save did not end the editor.
        EXPECT_TRUE(e.w.isVisible());
        EXPECT_EQ(e.w.Tag, 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"Historia zablokowana"_s))
            << qPrintable(messages.shown[0].second);
        // The trigger must go before the next block, or that save could be stopped by it instead
        // of by the overtaken row. It is dropped before the exception because Firebird will not
        // drop an exception a trigger still uses.
        script(u"drop trigger projekty_h_block;\ndrop exception no_history;\n"_s);
    }
    EXPECT_EQ(number(u"select status from projekty where id = %1"_s.arg(id)), 0);
    {
        ShownProjectEditor e(1, id);
        // The row changes after the editor has read it, so the editor still holds "Hala B" as the
        // old name when it saves.
        script(u"update projekty set nazwa = 'Z drugiego stanowiska' where id = %1"_s.arg(id));
        typeInto(e.w.ME_nazwa, u"Z tego okna"_s);
        e.w.ME_status->SetIDSList(1);
        e.ok();
        EXPECT_TRUE(e.w.isVisible());
        // The user's own text stays in the field, so nothing typed is lost with the refused save.
        EXPECT_EQ(e.w.ME_nazwa->vString(), u"Z tego okna"_s);
        // One recorder serves both blocks, so this message is the second, at index 1.
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_TRUE(messages.shown[1].second.contains(u"zmieniony na innym stanowisku"_s))
            << qPrintable(messages.shown[1].second);
    }
    EXPECT_EQ(text(u"select nazwa from projekty where id = %1"_s.arg(id)), u"Z drugiego stanowiska"_s);
    EXPECT_TRUE(history(id).isEmpty());
}

TEST_F(Projects, TheEditorNeedsANameAndAResponsiblePerson)
{
    const struct {
        QString name;
        // Each case leaves out exactly one of the two required fields, so neither can pass on the
        // strength of the other.
        bool person;
    } cases[] = {{QString(), true}, {u"Nowa linia"_s, false}};
    for (const auto& c : cases) {
        ShownProjectEditor e(0, 0);
        typeInto(e.w.ME_nazwa, c.name);
        if (c.person) choosePerson(e.w);
        e.ok();
        EXPECT_TRUE(e.w.isVisible()) << qPrintable(c.name);
        // The message window is reached through a global pointer, which has to be set before the
        // label is read.
        ASSERT_TRUE(KVX_D_MSG);
        EXPECT_EQ(KVX_D_MSG->HTMLabel1->plainText(), u"zaznaczone pola są wymagane"_s);
    }
    EXPECT_EQ(number(u"select count(*) from projekty"_s), 0);
}

TEST_F(Projects, TheDateButtonsCopyThePlannedDatesAnEmptyOneToo)
{
    ShownProjectEditor e(0, 0);
    // A new project's planned start is today, and the button copies that into the actual start.
    click(e.w.XiButton_czas_d);
    EXPECT_EQ(e.w.ME_czas_d->vDate().toQDateTime().date(), QDate::currentDate());
    // The end date is filled first, so that finding it null after the click proves the empty
    // planned end was copied over it. A field that had been empty all along would prove nothing.
    e.w.ME_czas_d->writedate(TDateTime::today());
    click(e.w.XiButton_czas_z);
    EXPECT_TRUE(e.w.ME_czas_z->vDate().isNull());
    EXPECT_TRUE(e.w.ME_czas_pz->vDate().isNull());
}

TEST_F(Projects, TheStatusFilterListsTheEntrysStatusAndTheSideGridLinksOnlyWhatIsThere)
{
    // Only the finished project gets this machine, so the object row of the side grid can be seen
    // both with and without a link.
    const int press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    const int thisYear = QDate::currentDate().year();
    const QString inYear = QDate(thisYear, 1, 15).toString(u"yyyy-MM-dd"_s);
    const int done = addProject(u"Zakończony"_s, 2, inYear, press);
    const int running = addProject(u"W toku"_s, 1, inYear);
    // It has the same status 2 as the finished project but lies in the previous year. It is
    // missing from the list both at the start and under the status filter, so choosing a status
    // does not widen the period.
    addProject(u"Z zeszłego roku"_s, 2, QDate(thisYear - 1, 6, 1).toString(u"yyyy-MM-dd"_s));

    ShownProjects r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Projekty i inwestycje"_s);
    EXPECT_EQ(sorted(r.column(u"NAZWA"_s)), (QStringList{u"W toku"_s, u"Zakończony"_s}));
    // Entry 3 of "Wszystko", then the statuses from 0: status 2.
    QComboBox* status = r.w.fc->ob[TPROJECT_form::ItemStatus].combo;
    ASSERT_EQ(status->itemText(3), u"Zakończony"_s);
    ChooseInList(status, u"Zakończony"_s);
    EXPECT_EQ(r.column(u"ID"_s), QStringList{QString::number(done)});
    EXPECT_EQ(r.sideValue(u"Status"_s), u"Zakończony"_s);
    EXPECT_EQ(r.sideValue(u"Obiekt"_s), u"Prasa [ P1 ]"_s);
    // The first ten characters are the yyyy-MM-dd part, so anything the grid adds after the day
    // does not matter.
    EXPECT_EQ(r.sideValue(slang(536)).left(10), inYear);
    EXPECT_EQ(r.sideValue(u"Rozpoczęto"_s), u"------"_s);

    // The caption is compared as plain text because a linked cell holds markup around it, while
    // the link is looked for in the raw cell. A caption that is not in the grid also gives false.
    const auto linked = [&](const QString& caption) {
        const StringGrid& g = *r.w.DV.vgrid;
        for (int row = 0; row < g.RowCount(); ++row)
            if (g.CellPlainText(0, row) == caption) return g.Cell(0, row).contains(u"<a href"_s);
        return false;
    };
    EXPECT_TRUE(linked(u"Obiekt"_s));
    EXPECT_TRUE(linked(u"Odpowiedzialny"_s));
    // The status filter has to be lifted first. Under status 2 the running project, status 1, is
    // not in the list and could not be selected.
    ChooseInList(status, slang(239));
    r.select(running);
    EXPECT_FALSE(linked(u"Obiekt"_s));
    EXPECT_TRUE(linked(u"Odpowiedzialny"_s));
}

TEST_F(Projects, WithoutTheRightTheListIsReadOnlyAndThePagesHaveNoButtons)
{
    addProject(u"Hala B"_s, 0, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    const struct {
        // Each case withdraws one right and keeps the other two, so a button that follows the
        // wrong right shows up.
        bool projekty, add, remove;
    } cases[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases) {
        TORVO_SUR& U = orvo_set->U;
        U.projekty = c.projekty;
        U.parts_rc_add = c.add;
        U.parts_rc_delete = c.remove;
        // A new register is made for each case, after the rights have been set.
        ShownProjects r;
        r.w.AdvPageControl1->setCurrentIndex(TPROJECT_form::PageIssues);
        for (TXiButton* b :
             {r.w.DV.fbutton_action_add, r.w.DV.fbutton_action_edit, r.w.DV.fbutton_action_delete})
            EXPECT_EQ(b->isEnabled(), c.projekty);
        EXPECT_EQ(!r.w.Panel_rc_buttons->isHidden(), c.projekty);
        // isHidden tells whether the panel itself was hidden. isVisible would also be false for a
        // panel on a page that is not the current one, whatever the right.
        EXPECT_EQ(!r.w.Panel_h_buttons->isHidden(), c.projekty);
        EXPECT_EQ(r.w.XiButton_rcAdd->isEnabled(), c.add);
        // Editing an issue goes by the right to delete, not by the right to add.
        EXPECT_EQ(r.w.XiButton_rcEdit->isEnabled(), c.remove);
        EXPECT_EQ(r.w.XiButton_rcDelete->isEnabled(), c.remove);
        EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Hala B"_s});
    }
}

TEST_F(Projects, TheHistoryListsEntriesNewestFirstAndTakesAddsEditsAndDeletes)
{
    const int id = addProject(u"Hala B"_s, 0, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    // The newer entry is inserted first and so gets the lower id. Sorting by id in descending
    // order would put "Start" on top, so the expected order can come only from the date.
    insert(u"insert into projekty_h (idp, czas, nazwa, opis) values (:p, '2024-01-02 10:00:00', 'Odbiór', "
           u"'Protokół')"_s,
           {id});
    insert(
        u"insert into projekty_h (idp, czas, nazwa, opis) values (:p, '2023-05-02 10:00:00', 'Start', '')"_s,
        {id});
    ShownProjects r;
    r.w.AdvPageControl1->setCurrentIndex(TPROJECT_form::PageHistory);
    const fb::DataSet& entries = *r.w.HView->DSA->FDS;
    // Reads the page's data set anew at each call, so the same check serves after every add, edit
    // and delete.
    const auto titles = [&] {
        QStringList l;
        for (int row = 0; row < entries.rowCount(); ++row)
            l << entries.value(row, entries.fieldIndex(u"NAZWA"_s)).toString();
        return l;
    };
    EXPECT_EQ(titles(), (QStringList{u"Odbiór"_s, u"Start"_s}));
    EXPECT_EQ(r.w.AdvMemo_h->toPlainText(), u"Protokół"_s);

    // The handler is registered before the click, because the click does not return until the
    // modal editor has closed.
    ModalDriver::whenModal<TPROJECT_form_H_Edit>([](TPROJECT_form_H_Edit* e) {
        ExpectWholeTexts(*e);
        // Without a title it stays open.
        click(e->XiButton_ok);
        ASSERT_TRUE(e->isVisible());
        typeInto(e->ME_nazwa, u"Przeglad"_s);
        e->AdvMemo_opis->setPlainText(u"Bez uwag"_s);
        click(e->XiButton_ok);
    });
    click(r.w.XiButton_hAdd);
    EXPECT_EQ(titles(), (QStringList{u"Przeglad"_s, u"Odbiór"_s, u"Start"_s}));
    // The memo shows the text of the new entry, so the add has also made it the current one. The
    // edit and the delete below act on it without selecting a row.
    EXPECT_EQ(r.w.AdvMemo_h->toPlainText(), u"Bez uwag"_s);
    EXPECT_EQ(number(u"select count(*) from projekty_h where idp = %1 and nazwa = 'Przeglad'"_s.arg(id)), 1);

    ModalDriver::whenModal<TPROJECT_form_H_Edit>([id](TPROJECT_form_H_Edit* e) {
        EXPECT_EQ(e->id_p, id);
        typeInto(e->ME_nazwa, u"Przeglad roczny"_s);
        click(e->XiButton_ok);
    });
    click(r.w.XiButton_hEdit);
    EXPECT_EQ(titles().value(0), u"Przeglad roczny"_s);

    // The answer to the confirmation has to be ready before the click that asks for it.
    answer(true);
    click(r.w.XiButton_hDelete);
    EXPECT_EQ(titles(), (QStringList{u"Odbiór"_s, u"Start"_s}));
}

TEST_F(Projects, TheIssuePageSumsTheProjectsIssuesAndThePickerBooksAProjectIssue)
{
    const int id = addProject(u"Hala B"_s, 1, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    const int belt = addPart(u"Pasek"_s, {{u"ile"_s, 5}, {u"cena"_s, 2.5}});
    // At 2.50 each, 2 pieces make 5.00 and 4 make 10.00, which gives the 15.00 expected below. An
    // issue belongs to a project through typ 4 together with id_p.
    for (const double quantity : {2.0, 4.0})
        insert(u"insert into czesci_r (typ, id_c, id_p, ile, cena, data) values (4, :c, :p, :i, 2.5, "
               u"current_timestamp)"_s,
               {belt, id, quantity});
    ShownProjects r;
    r.w.AdvPageControl1->setCurrentIndex(TPROJECT_form::PageIssues);
    EXPECT_EQ(r.w.RCV->GetDataSet().rowCount(), 2);
    EXPECT_EQ(r.w.Label_sumarc->text(), u"Suma: 15.00"_s);

    ModalDriver::whenModal<TPARTS_RC_Get>([&](TPARTS_RC_Get* w) {
        // The page hands the picker the issue type, the project's id and its name, so the user has
        // only the part to choose.
        EXPECT_EQ(w->typ, 4);
        EXPECT_EQ(w->id_p, id);
        EXPECT_EQ(w->rpodmiot, u"Hala B"_s);
        ASSERT_TRUE(w->DV.DSA->LocateId(1, belt));
        w->DV.OnActionEvent(dvaSelect);
        click(w->XiButton_ok);
    });
    click(r.w.XiButton_rcAdd);
    EXPECT_EQ(number(u"select count(*) from czesci_r where typ = 4 and id_p = %1"_s.arg(id)), 3);
    EXPECT_EQ(r.w.RCV->GetDataSet().rowCount(), 3);
    // The picker booked one piece at the part's price of 2.50, and 15.00 becomes 17.50. The page
    // has reloaded itself after the picker closed.
    EXPECT_EQ(r.w.Label_sumarc->text(), u"Suma: 17.50"_s);
}

TEST_F(Projects, ADeleteTakesTheHistoryAndUnlinksTheIssues)
{
    const int id = addProject(u"Hala B"_s, 1, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    insert(u"insert into projekty_h (idp, czas, nazwa) values (:p, current_timestamp, 'Start')"_s, {id});
    const int issue = insert(u"insert into czesci_r (typ, id_p, ile, cena) values (4, :p, 1, 1)"_s, {id});
    ShownProjects r;
    answer(true);
    click(r.w.DV.fbutton_action_delete);
    EXPECT_TRUE(r.column(u"ID"_s).isEmpty());
    EXPECT_EQ(number(u"select count(*) from projekty_h"_s), 0);
    // The issue row survives with id_p 0: the record of what left the store is kept and only its
    // link to the project is cleared.
    EXPECT_EQ(number(u"select id_p from czesci_r where id = %1"_s.arg(issue)), 0);
}

TEST_F(Projects, TheProjectPrintoutCarriesTheHistoryAndTheIssues)
{
    const int id = addProject(u"Hala B"_s, 1, QDate::currentDate().toString(u"yyyy-MM-dd"_s));
    insert(u"insert into projekty_h (idp, czas, nazwa, opis) values (:p, current_timestamp, 'Odbiór', "
           u"'Protokół podpisany')"_s,
           {id});
    // The part is added without a price. The 7.50 looked for in the printout is the issue's own 3
    // pieces at 2.50.
    const int belt = addPart(u"Pasek"_s);
    insert(
        u"insert into czesci_r (typ, id_c, id_p, ile, cena, data) values (4, :c, :p, 3, 2.5, current_timestamp)"_s,
        {belt, id});
    script(u"update projekty set opis = 'Wymiana posadzki w hali' where id = %1"_s.arg(id));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"projekt.pdf"_s);
    ShownProjects r;
    // The list reads no description: the page reads the current project's.
    r.w.UpdateDetails();
    EXPECT_EQ(r.w.AdvMemo1->toPlainText(), u"Wymiana posadzki w hali"_s);
    int shown = 0;
    // Takes the finished report in place of a viewer and saves it as a PDF. The counter shows that
    // each print got this far, so the text read next belongs to that print.
    r.w.ShowReport = [&](TfrxReport& report) {
        ++shown;
        ASSERT_TRUE(SaveCheckedPdf(report, pdf));
    };
    r.w.Print(TPROJECT_form::PrintProject);
    ASSERT_EQ(shown, 1);
    // The pages are joined with a space, so an expected text may stand on any of them.
    const QString printed = PdfPageTexts(pdf).join(u' ');
    for (const QString& expected :
         {u"Projekt Hala B"_s, u"W toku"_s, u"Nowak Anna"_s, u"Wymiana posadzki w hali"_s, u"Historia"_s,
          u"Protokół podpisany"_s, u"Rozchód części"_s, u"S-Pasek"_s, u"7.50"_s})
        EXPECT_TRUE(printed.contains(expected)) << qPrintable(expected) << "\n" << qPrintable(printed);
    // The dates nobody set read as the list shows them, never as the day count's zero.
    EXPECT_FALSE(printed.contains(u"1899"_s)) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(slang(534) + u" ------"_s)) << qPrintable(printed);

    // The list goes to the same path and replaces the project's PDF, which is why the project's
    // text was read before this call.
    r.w.Print(TPROJECT_form::PrintList);
    ASSERT_EQ(shown, 2);
    const QString list = PdfPageTexts(pdf).join(u' ');
    EXPECT_TRUE(list.contains(u"Projekty i inwestycje"_s)) << qPrintable(list);
    EXPECT_TRUE(list.contains(u"Hala B"_s));
    EXPECT_FALSE(list.contains(u"1899"_s)) << qPrintable(list);
}

TEST_F(Projects, TheTileOpensTheRegister)
{
    EXPECT_TRUE(orvo_wf->W.ActionAvailable(17));
    bool opened = false;
    // The handler closes the register as soon as it opens; otherwise WAction would not return.
    ModalDriver::whenModal<TPROJECT_form>([&](TPROJECT_form* w) {
        opened = true;
        w->close();
    });
    orvo_wf->W.WAction(17);
    EXPECT_TRUE(opened);
    // The flag is set although the register was closed without a change.
    EXPECT_TRUE(orvo_wf->data_change_flag);
}

} // namespace test_projects
