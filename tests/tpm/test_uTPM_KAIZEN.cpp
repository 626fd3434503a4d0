// The Kaizen proposals on a real database: the register's filters and side
// grid, the editor's checks, texts too long, zero closing date, copy and lost-update
// guard, the quick add of the TPM panel and the machine's list of 90 days.

#include "MessageRecorder.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "SignedInAssets.h"
#include "TpmWindows.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "editors/uKVXC_filtry.h"
#include "entry/uTPM_WF.h"
#include "kaizen/uTPM_KAIZEN_ADD.h"
#include "kaizen/uTPM_KAIZEN_EDIT.h"
#include "kaizen/uTPM_KAIZEN_Form.h"
#include "kaizen/uTPM_Kaizen_list.h"
#include "look/WidgetTag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownKaizen = ShownRegister<TTPM_KAIZEN_Form>;

// The next warning box is read into *shown and closed.
void catchWarning(QString* shown)
{
    // The box opens after this function has returned, so the string behind shown must live until
    // the press that brings the box up. A second call with the same string overwrites the first
    // text.
    ModalDriver::whenModal<TKVX_D_DBOX>([shown](TKVX_D_DBOX* box) {
        *shown = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
}

} // namespace

// Gives each test one machine, Prasa with the symbol P1, and helpers that write and read
// tpm_kaizen by SQL. The windows under test can so be compared with the rows themselves.
class Kaizen : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        // Set after the base set-up and before a window opens, so that the windows find it
        // switched on.
        orvo_set->U.tpm_kaizen_edit = true;
        RegisterTpmWindows();
        press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
    }
    // A proposal filed `daysAgo` days before now.
    int proposal(const QString& nazwa, int machine, int p, int status = 0, int daysAgo = 1)
    {
        // The age becomes negative seconds added to the server's clock: 89 days give -7689600. The
        // product is worked out as an int before it is widened, which is enough for 24855 days.
        // The fixed problem text has 12 characters, above the editor's minimum of 8.
        return insert(u"insert into tpm_kaizen (nazwa, m_id, p, status, problem, data) "
                      u"values (:n, :m, :p, :s, 'Cieknie olej', dateadd(:d second to current_timestamp))"_s,
                      {nazwa, machine, p, status, qint64(-daysAgo * 86400)});
    }
    QString column(int id, const char* name)
    {
        // A column name cannot be a bound parameter, so it is pasted into the statement. Pass only
        // literals.
        return text(u"select %1 from tpm_kaizen where id = %2"_s.arg(QLatin1String(name)).arg(id));
    }
    // Every column an editor writes, of proposal id.
    QStringList written(int id)
    {
        // The values come in a fixed order, so two proposals can be compared as whole lists. The
        // picture column id_f1 is not among them and needs its own check.
        QStringList values;
        for (const char* c :
             {"data",       "dataz",  "m_id",        "g_id",     "k1",        "k2",     "k3",
              "k4",         "k5",     "bhp",         "u_id_add", "u_id_acpt", "status", "problem",
              "propozycja", "opinia", "rozwiazanie", "nazwa",    "opisw",     "p"})
            values << column(id, c);
        return values;
    }

    // Id of the machine Prasa, set in SetUp. A general proposal has 0 in m_id instead.
    int press = 0;
};

TEST_F(Kaizen, TheRegisterOpensOnThisYearAndFiltersByStatusAndGeneralProposals)
{
    proposal(u"Osłona prasy"_s, press, 0, 1);
    const int general = proposal(u"Lepsze oświetlenie"_s, 0, 1, 0);
    const QDate lastYear(QDate::currentDate().year() - 1, 6, 1);
    const int old = proposal(u"Stary wniosek"_s, press, 0);
    // The helper counts only in days back from now, so the date is overwritten to put this
    // proposal in the previous year whatever day the test runs.
    script(u"update tpm_kaizen set data = '%1' where id = %2"_s.arg(lastYear.toString(u"yyyy-MM-dd"_s))
               .arg(old));

    ShownKaizen r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"Wnioski KAIZEN"_s);
    // The proposal of last year is absent although no filter has been touched yet.
    EXPECT_EQ(SortedColumn(r.w.DV, u"NAZWA"_s), (QStringList{u"Lepsze oświetlenie"_s, u"Osłona prasy"_s}));
    r.select(general);
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"cM"_s), u"Wniosek ogólny"_s);
    EXPECT_EQ(r.sideValue(u"Status"_s), u"Zgłoszony"_s);

    // The status combo counts from "WSZYSTKO": index 2 is status 1.
    ChooseInList(r.w.fc->ob[TTPM_KAIZEN_Form::ItemStatus].combo, u"Zatwierdzony"_s);
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Osłona prasy"_s});
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"cM"_s), u"Prasa [ P1 ]"_s);
    // The status goes back to everything before the next filter is ticked. The general proposal
    // has status 0 and would not pass a filter still set to status 1.
    ChooseInList(r.w.fc->ob[TTPM_KAIZEN_Form::ItemStatus].combo, u"WSZYSTKO"_s);
    tick(r.w.fc->ob[TTPM_KAIZEN_Form::ItemGeneral].cb);
    EXPECT_EQ(r.column(u"NAZWA"_s), QStringList{u"Lepsze oświetlenie"_s});
}

TEST_F(Kaizen, TheEditorNeedsANameAndEightCharactersOfProblem)
{
    // The line break counts as one character: "123\n567" has 7 and is refused, "123\n5678" has 8
    // and is accepted. Counted as two, the first would pass; not counted, the second would fail.
    const struct {
        QString name, problem, refusal;
    } cases[] = {{QString(), u"12345678"_s, u"nazwa wniosku jest wymagana"_s},
                 {u"Smarowanie"_s, u"1234567"_s, u"brak opisu problemu"_s},
                 {u"Smarowanie"_s, u"123\n567"_s, u"brak opisu problemu"_s},
                 {u"Smarowanie"_s, u"123\n5678"_s, QString()}};
    for (const auto& c : cases) {
        ShownRowEditor<TTPM_KAIZEN_EDIT> e(0, 0);
        ExpectWholeTexts(e.w);
        EXPECT_EQ(e.w.windowTitle(), u"Dodaj wniosek KAIZEN"_s);
        typeInto(e.w.ME_nazwa, c.name);
        e.w.AdvMemo_problem->setPlainText(c.problem);
        QString shown;
        // A handler is set only where a warning is expected, since the last case must save without
        // one.
        if (!c.refusal.isEmpty()) catchWarning(&shown);
        e.ok();
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(e.closedWithSave()) << qPrintable(c.problem);
        } else {
            EXPECT_TRUE(e.w.isVisible()) << qPrintable(c.problem);
            EXPECT_EQ(shown, c.refusal);
        }
    }
    // Only the last of the four cases was stored; the three refused ones added nothing.
    EXPECT_EQ(number(u"select count(*) from tpm_kaizen"_s), 1);
}

TEST_F(Kaizen, AnEditorRefusesTextsTooLongByNameAndStoresAnEmptyClosingDateAsZero)
{
    const int id = proposal(u"Osłona prasy"_s, press, 0);
    // The proposal starts with a closing date, so emptying the field below is a real change to the
    // row.
    script(u"update tpm_kaizen set dataz = '2024-05-01' where id = %1"_s.arg(id));
    {
        ShownRowEditor<TTPM_KAIZEN_EDIT> e(1, id);
        EXPECT_EQ(e.w.windowTitle(), u"Edytuj wniosek KAIZEN"_s);
        EXPECT_EQ(e.w.ME_maszyna->vString(), u"Prasa [ P1 ]"_s);
        EXPECT_EQ(GetTag(e.w.ME_maszyna), press);
        // Both texts are too long at once, and a single warning has to name both fields with their
        // lengths and limits.
        e.w.AdvMemo_problem->setPlainText(QString(2100, u'p'));
        e.w.AdvMemo_opisw->setPlainText(QString(5100, u'w'));
        e.w.ME_dataz->writedate(TDateTime());
        // The boxes count from 0 and the columns from 1, so box 2 is stored in k3.
        e.w.CheckBox_k[2]->setChecked(true);
        QString shown;
        catchWarning(&shown);
        e.ok();
        EXPECT_TRUE(e.w.isVisible());
        EXPECT_TRUE(shown.contains(u"Pole „Opis problemu” ma 2100 znaków, a mieści 2000."_s))
            << qPrintable(shown);
        EXPECT_TRUE(shown.contains(u"Pole „Opis wewnętrzny” ma 5100 znaków, a mieści 5000."_s))
            << qPrintable(shown);
        EXPECT_EQ(e.w.AdvMemo_problem->toPlainText().size(), 2100);
        e.w.AdvMemo_problem->setPlainText(QString(2000, u'p'));
        e.w.AdvMemo_opisw->setPlainText(QString(5000, u'w'));
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
    }
    EXPECT_EQ(number(u"select char_length(problem) from tpm_kaizen where id = %1"_s.arg(id)), 2000);
    EXPECT_EQ(number(u"select char_length(opisw) from tpm_kaizen where id = %1"_s.arg(id)), 5000);
    // An empty date is stored as 1899-12-30, the zero day of TDateTime, and not as null. The
    // register then has to show dashes in place of that day.
    EXPECT_EQ(number(u"select count(*) from tpm_kaizen where id = %1 and dataz = '1899-12-30'"_s.arg(id)), 1);
    EXPECT_EQ(column(id, "k3"), u"1"_s);

    ShownKaizen r;
    r.select(id);
    EXPECT_EQ(r.sideValue(u"Zakończono"_s), u"------"_s);
    EXPECT_EQ(r.sideValue(u"Produktywność"_s), u"tak"_s);
}

TEST_F(Kaizen, ACopyIsANewProposalAndTheSourceStaysAsItWas)
{
    const int id = proposal(u"Lepsze oświetlenie"_s, 0, 1, 2);
    // Every written column set, as the editor writes them (dates without a time).
    script(u"update tpm_kaizen set data = current_date, dataz = '2024-05-01', g_id = 0, u_id_add = 0, "
           u"u_id_acpt = 0, k1 = 1, k2 = 0, k3 = 0, k4 = 0, k5 = 0, bhp = 1, propozycja = 'Lampy', "
           u"opinia = '', rozwiazanie = '', opisw = 'Notatka', id_f1 = 77 where id = %1"_s.arg(id));
    // Taken before the copy is made, so the same list can check both the untouched source and the
    // new row.
    const QStringList source = written(id);
    ShownKaizen r;
    r.select(id);
    // The copy opens in the ordinary editor under the title for adding, already filled from the
    // source, and is saved here without a change.
    ModalDriver::whenModal<TTPM_KAIZEN_EDIT>([&](TTPM_KAIZEN_EDIT* w) {
        EXPECT_EQ(w->windowTitle(), u"Dodaj wniosek KAIZEN"_s);
        EXPECT_TRUE(w->CheckBox_k[0]->isChecked());
        EXPECT_EQ(w->AdvMemo_opisw->toPlainText(), u"Notatka"_s);
        click(w->XiButton_ok);
    });
    click(r.w.DV.fbutton_action_clone);
    EXPECT_EQ(number(u"select count(*) from tpm_kaizen"_s), 2);
    // After the copy the register's current row should be the new proposal. If it were still the
    // source, the comparisons below would prove nothing, so the test stops.
    const int copy = r.w.DV.DSA->ID(1);
    ASSERT_NE(copy, id);
    EXPECT_EQ(written(id), source);
    EXPECT_EQ(written(copy), source);
    // The photos stay the source's: a photo replaced on the copy would change it too.
    EXPECT_NE(column(copy, "id_f1"), u"77"_s);
}

TEST_F(Kaizen, ASaveTheDatabaseRefusesOrAnotherWorkstationOvertookIsToldAndKept)
{
    const int id = proposal(u"Osłona prasy"_s, press, 0);
    // One recorder serves both halves of the test, so the refusal of the second editor is expected
    // at index 1.
    MessageRecorder messages;
    {
        ShownRowEditor<TTPM_KAIZEN_EDIT> e(1, id);
        // The other change is made once the editor holds the row. It must win, and the text typed
        // here must stay in the window.
        script(u"update tpm_kaizen set nazwa = 'Z drugiego stanowiska' where id = %1"_s.arg(id));
        typeInto(e.w.ME_nazwa, u"Z tego okna"_s);
        e.ok();
        EXPECT_TRUE(e.w.isVisible());
        EXPECT_EQ(e.w.ME_nazwa->vString(), u"Z tego okna"_s);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"zmieniony na innym stanowisku"_s))
            << qPrintable(messages.shown[0].second);
    }
    EXPECT_EQ(column(id, "nazwa"), u"Z drugiego stanowiska"_s);

    // Typing stops at what the column holds; a longer name put in whole is
    // refused by name and nothing is added.
    ShownRowEditor<TTPM_KAIZEN_EDIT> e(0, 0);
    typeInto(e.w.ME_nazwa, QString(500, u'n'));
    EXPECT_EQ(e.w.ME_nazwa->vString().size(), 400);
    // writevstring puts the text in without the limit that stops typing at 400, so the length has
    // to be caught at the save.
    e.w.ME_nazwa->writevstring(QString(500, u'n'));
    e.w.AdvMemo_problem->setPlainText(u"Cieknie olej"_s);
    e.ok();
    EXPECT_TRUE(e.w.isVisible());
    EXPECT_EQ(e.w.Tag, 0);
    EXPECT_EQ(e.w.idd_out, 0);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(messages.shown[1].second.contains(u"Pole „Nazwa” ma 500 znaków, a mieści 400."_s))
        << qPrintable(messages.shown[1].second);
    // The one row is the proposal made at the start of the test.
    EXPECT_EQ(number(u"select count(*) from tpm_kaizen"_s), 1);
}

TEST_F(Kaizen, TheQuickAddFilesForTheMachineOrInGeneral)
{
    // Both rounds pass the same machine to kaizen_add. Choosing the general proposal must drop it,
    // leaving m_id 0 and p 1.
    const struct {
        bool general;
        QString mId, p;
    } cases[] = {{false, QString::number(press), u"0"_s}, {true, u"0"_s, u"1"_s}};
    for (const auto& c : cases) {
        ModalDriver::whenModal<TTPM_KAIZEN_ADD>([&](TTPM_KAIZEN_ADD* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->Radio_machine->text(), u"Wniosek dla Prasa"_s);
            EXPECT_TRUE(w->Radio_machine->isChecked());
            typeInto(w->ME_temat, u"Temat"_s);
            // Seven characters are too few.
            w->AdvMemo_problem->setPlainText(u"1234567"_s);
            QString shown;
            catchWarning(&shown);
            click(w->XiButton_ok);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(shown, u"brak opisu problemu"_s);
            // A text longer than its column is refused, never cut.
            w->AdvMemo_problem->setPlainText(QString(2100, u'x'));
            catchWarning(&shown);
            click(w->XiButton_ok);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(shown.contains(u"Pole „Opis problemu” ma 2100 znaków, a mieści 2000."_s))
                << qPrintable(shown);
            w->AdvMemo_problem->setPlainText(QString(2000, u'x'));
            // Box 3 belongs to k4. The checks below read k3 as well, so a mark that slipped by one
            // column would be seen.
            w->CheckBox_k[3]->setChecked(true); // Jakość
            if (c.general) tick(w->Radio_general);
            click(w->XiButton_ok);
            EXPECT_FALSE(w->isVisible());
        });
        // The result is false here although the proposal was saved, so the stored row is what gets
        // checked.
        EXPECT_FALSE(tpmwf->kaizen_add(press, u"Prasa"_s));
        // The newest proposal is taken to be the one with the highest id.
        const int id = number(u"select max(id) from tpm_kaizen"_s);
        EXPECT_EQ(column(id, "m_id"), c.mId);
        EXPECT_EQ(column(id, "p"), c.p);
        EXPECT_EQ(column(id, "status"), u"0"_s);
        EXPECT_EQ(column(id, "k4"), u"1"_s);
        EXPECT_EQ(column(id, "k3"), u"0"_s);
        EXPECT_EQ(number(u"select char_length(problem) from tpm_kaizen where id = %1"_s.arg(id)), 2000);
    }
    ShownKaizen r;
    tick(r.w.fc->ob[TTPM_KAIZEN_Form::ItemGeneral].cb);
    // Two proposals were filed, and the filter must leave only the general one.
    ASSERT_EQ(r.column(u"P"_s), QStringList{u"1"_s});
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"cM"_s), u"Wniosek ogólny"_s);
}

TEST_F(Kaizen, TheMachineListShowsTheLast90DaysAndOptionallyOnlyOpenOnes)
{
    // The ages lie one day on either side of the 90-day limit, so the seconds the test takes
    // cannot move a proposal across it. The finished one has status 3, and the last one belongs to
    // no machine.
    proposal(u"Sprzed 89 dni"_s, press, 0, 0, 89);
    proposal(u"Sprzed 91 dni"_s, press, 0, 0, 91);
    proposal(u"Zakończony"_s, press, 0, 3, 2);
    proposal(u"Innej maszyny"_s, 0, 1, 0, 2);
    TTPM_Kaizen_list w;
    // Set before show, so the list opens already limited to this machine.
    w.m_id = press;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ExpectWholeTexts(w);
    // Reads the dataset anew at each call, so it also serves after the tick. The names are sorted,
    // which keeps the check independent of the list's own order.
    const auto names = [&] {
        QStringList l;
        const fb::DataSet& ds = w.dataset();
        for (int row = 0; row < ds.rowCount(); ++row)
            l << ds.value(row, ds.fieldIndex(u"NAZWA"_s)).toString();
        l.sort();
        return l;
    };
    EXPECT_EQ(names(), (QStringList{u"Sprzed 89 dni"_s, u"Zakończony"_s}));
    tick(w.CheckBox_open);
    EXPECT_EQ(names(), QStringList{u"Sprzed 89 dni"_s});
    // The memo shows the problem of the one proposal left in the list.
    EXPECT_EQ(w.AdvMemo_problem->toPlainText(), u"Cieknie olej"_s);
}
