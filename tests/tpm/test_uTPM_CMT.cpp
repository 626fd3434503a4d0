// The TPM comments and remarks on a real database: the register with its
// filters, rights and one-record mode, the remark editor, the add dialog of
// the panel and the filling window, and the month view of its three kinds.

#include "DictionaryPick.h"
#include "MessageRecorder.h"
#include "ShownRegister.h"
#include "ShownRowEditor.h"
#include "ShownTexts.h"
#include "SignedInAssets.h"
#include "TpmWindows.h"
#include "WholeTexts.h"
#include "comments/uTPM_CMT_Add.h"
#include "comments/uTPM_CMT_Form.h"
#include "comments/uTPM_CMT_MCV.h"
#include "comments/uTPM_SMT_Form_Edit.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "editors/uKVXC_filtry.h"
#include "entry/uTPM_WF.h"
#include "entry/uTPM_WF_windows.h"
#include "look/WidgetTag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

using ShownComments = ShownRegister<TTPM_CMT_Form>;

} // namespace

// Each test starts with an administrator and two machines of its own. Their ids are given by the
// database, so expected values are built from press and lathe and not from fixed numbers.
class TpmCommentWindows : public SignedInAssets {
protected:
    void SetUp() override
    {
        SignedInAssets::SetUp();
        // The register's add, edit and delete buttons depend on this flag; the test of rights
        // switches it for each round.
        orvo_set->U.isAdminS = true;
        RegisterTpmWindows();
        CreateTpmTool().initDB();
        press = addMachine({{u"nazwa"_s, u"Prasa"_s}, {u"symbol"_s, u"P1"_s}});
        lathe = addMachine({{u"nazwa"_s, u"Tokarka"_s}, {u"symbol"_s, u"T1"_s}});
    }
    // A comment as the toolkit or the editor left it; mode null for the editor's.
    int comment(const QString& note, int machine, const QVariant& mode, const QDateTime& when, int ck = 0,
                int k = 0)
    {
        // Year, month and day are taken from the same moment as czas, so the two can't disagree: 2
        // February 2024, 9:30 gives 2024, 2 and 2.
        const QDate d = when.date();
        // The values follow the order of the placeholders. The id returned is how the tests
        // recognise the row in a list.
        return insert(
            u"insert into tpm_pm_cmt (mode, m_id, u_id, czas, rok, mc, dz, k, ck, note, pm_id, card) "
            u"values (:mode, :m, :u, :czas, :r, :mc, :dz, :k, :ck, :note, 0, '')"_s,
            {mode, machine, KVX->USR->CU.id, when, d.year(), d.month(), d.day(), k, ck, note});
    }
    QStringList rows(const QString& sql) { return TempDatabase::rows(t.db(), sql); }
    QString columns(int id, const QString& names)
    {
        // One row comes back as its columns joined with bars. If no row has this id the result is
        // an empty string, so a comparison fails instead of reading past the list.
        return rows(u"select %1 from tpm_pm_cmt where id = %2"_s.arg(names).arg(id)).value(0);
    }
    static QDateTime thisYear(int month, int day)
    {
        // Bound to the running year because the register opens on it; a fixed year would drop out
        // of the list later.
        return QDateTime(QDate(QDate::currentDate().year(), month, day), QTime(9, 30));
    }

    int press = 0, lathe = 0;
};

TEST_F(TpmCommentWindows, TheRegisterOpensOnThisYearListsRemarksAsGeneralAndFiltersByMarks)
{
    // One row for each filter: a remark without a mode, a red label with ck = 1, an important one
    // with k = 1, and one dated last year that the opening period leaves out.
    const int remark = comment(u"Uwaga z rejestru"_s, press, QVariant(), thisYear(1, 10));
    const int red = comment(u"Wyciek"_s, lathe, 2, thisYear(2, 1), 1);
    const int important = comment(u"Hałas"_s, press, 1, thisYear(2, 2), 0, 1);
    const int old = comment(u"Zeszłoroczny"_s, press, 0, thisYear(3, 1).addYears(-1));

    ShownComments r;
    ExpectWholeTexts(r.w);
    EXPECT_EQ(r.w.windowTitle(), u"TPM - Komentarze i uwagi"_s);
    // Oldest first: 10 January, 1 February, 2 February.
    EXPECT_EQ(r.column(u"ID"_s),
              (QStringList{QString::number(remark), QString::number(red), QString::number(important)}));
    r.select(remark);
    // The remark's mode is null in the table, yet it is listed under the general kind.
    EXPECT_EQ(r.w.DV.DSA->FBN(1, u"sMode"_s), u"Ogólny"_s);
    EXPECT_EQ(r.sideValue(slangf(u"Obiekt^L220"_s)), u"Prasa [ P1 ]"_s);
    EXPECT_EQ(r.sideValue(u"Red Label"_s), u"nie"_s);

    tick(r.w.fc->ob[TTPM_CMT_Form::ItemRedLabel].cb);
    EXPECT_EQ(r.column(u"ID"_s), QStringList{QString::number(red)});
    // A second tick clears the box. Were it left on, the next filter would be tested together with
    // this one, and no row here has both marks.
    tick(r.w.fc->ob[TTPM_CMT_Form::ItemRedLabel].cb);
    tick(r.w.fc->ob[TTPM_CMT_Form::ItemImportant].cb);
    EXPECT_EQ(r.column(u"ID"_s), QStringList{QString::number(important)});
    tick(r.w.fc->ob[TTPM_CMT_Form::ItemImportant].cb);
    // Without a time limit every date lists.
    r.w.fc->ob[TTPM_CMT_Form::ItemPeriod].rmd->SetState(5);
    // The period is changed from code and not by a click, so the list is reloaded by hand.
    r.w.ds1_getData(false, 0);
    EXPECT_EQ(r.column(u"ID"_s).size(), 4);
    // Last year's comment is dated 1 March, later in its year than the others, and still comes
    // first: the order goes by the whole date and not by the month.
    EXPECT_EQ(r.column(u"ID"_s).first(), QString::number(old));

    // One-record mode narrows the list to the given id, although four rows were listed just
    // before.
    r.w.DV.FindWith1R(important);
    EXPECT_EQ(r.column(u"ID"_s), QStringList{QString::number(important)});
}

TEST_F(TpmCommentWindows, TheTpmMenuOpensTheRegister)
{
    // value(0) gives a default item when the menu is empty, so the test fails here without an
    // index out of range.
    ASSERT_TRUE(tpmwf->MenuItems().value(0).enabled);
    // Without this flag the test would pass even if no window had opened, for then the driver's
    // checks are not run at all.
    bool shown = false;
    ModalDriver::whenModal<TTPM_CMT_Form>([&](TTPM_CMT_Form* w) {
        shown = true;
        w->close();
    });
    tpmwf->CmtForm();
    EXPECT_TRUE(shown);
}

TEST_F(TpmCommentWindows, OnlyASetupAdministratorAddsEditsAndDeletes)
{
    comment(u"Hałas"_s, press, 1, thisYear(2, 2));
    // The register is built anew in each round, after the flag is set, so that it opens under the
    // rights being tested.
    for (bool admin : {true, false}) {
        orvo_set->U.isAdminS = admin;
        ShownComments r;
        const TKVXC_DataView& view = r.w.DV;
        for (TXiButton* b : {view.fbutton_action_add, view.fbutton_action_edit, view.fbutton_action_delete})
            EXPECT_EQ(b->isEnabled(), admin) << qPrintable(b->objectName());
        // Losing the rights takes away the changes only; the comment is still listed.
        EXPECT_EQ(view.DSA->FDS->rowCount(), 1);
    }
}

TEST_F(TpmCommentWindows, TheRemarkEditorCountsUnderItsTimeAndEditsLeaveKindCardAndFilledCard)
{
    {
        // The first argument chooses the mode, 0 to add and 1 to edit, and the second is the row's
        // id, 0 for a new one.
        ShownRowEditor<TTPM_SMT_Form_Edit> e(0, 0);
        ExpectWholeTexts(e.w);
        EXPECT_EQ(e.w.windowTitle(), u"Dodaj"_s);
        EXPECT_EQ(GetTag(e.w.ME_dodal), KVX->USR->CU.id);
        // Nothing written and no machine: both are told, the window stays.
        QString told;
        // Saves, expecting a refusal.
        const auto refusedOk = [&] {
            // Prepared before the save, because the box holds up ok() until it is answered. Its
            // text is kept for the checks that follow.
            ModalDriver::whenModal<TKVX_D_DBOX>([&](TKVX_D_DBOX* box) {
                told = box->dset.tbody;
                click(box->firstButton());
            });
            e.ok();
            EXPECT_TRUE(e.w.isVisible());
        };
        refusedOk();
        // Both faults arrive in one box, a line each, so the user does not have to save twice to
        // learn of the second.
        EXPECT_EQ(told, u"brak uwag<br>Objekt jest wymagany"_s);
        // The choice is prepared first and the click then opens the picker that takes it.
        chooseObject(press);
        click(e.w.ME_maszyna->button());
        // A day in the past, so that the stored year, month and day can be told from today's.
        e.w.ME_czas->writedatetime(TDateTime::fromDateAndTime(QDate(2023, 11, 4), QTime(8, 15)));
        // A remark longer than it may be is refused, never cut.
        e.w.AdvMemo_note->setPlainText(QString(10100, u'u'));
        tick(e.w.CheckBox_ck);
        refusedOk();
        EXPECT_EQ(told, u"Pole „Uwagi” ma 10100 znaków, a mieści 10000.<br>Skróć je, zanim zapiszesz."_s);
        // Exactly at the limit: 10000 characters are stored whole, as char_length confirms below.
        e.w.AdvMemo_note->setPlainText(QString(10000, u'u'));
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
        // A null column reads as nothing between two bars. The three gaps are mode, m2 and pm_id,
        // which a remark added here leaves null.
        EXPECT_EQ(columns(e.w.idd_out, u"m_id, rok, mc, dz, ck, k, mode, m2, pm_id, char_length(note)"_s),
                  u"%1|2023|11|4|1|0||||10000"_s.arg(press));
    }
    const int id = comment(u"Z karty"_s, press, 1, thisYear(1, 2));
    // These columns tie the comment to a filled card. They are set past the editor, so that the
    // check after the edit shows whether saving kept them.
    script(
        u"update tpm_pm_cmt set pm_id = 55, m2 = 0, card = '2024 03 05  zmiana 2' where id = %1"_s.arg(id));
    {
        ShownRowEditor<TTPM_SMT_Form_Edit> e(1, id);
        EXPECT_EQ(e.w.windowTitle(), u"Edytuj"_s);
        EXPECT_EQ(e.w.ME_maszyna->vString(), u"Prasa [ P1 ]"_s);
        EXPECT_EQ(e.w.AdvMemo_note->toPlainText(), u"Z karty"_s);
        e.w.AdvMemo_note->setPlainText(u"Poprawiony"_s);
        // A leap day, which must be split into 2024, 2 and 29 without slipping to a neighbouring
        // date.
        e.w.ME_czas->writedatetime(TDateTime::fromDateAndTime(QDate(2024, 2, 29), QTime(7, 0)));
        tick(e.w.CheckBox_k);
        e.ok();
        ASSERT_TRUE(e.closedWithSave());
    }
    // The first four values are as they were before the edit. The text, the mark and the date
    // parts follow what was entered.
    EXPECT_EQ(columns(id, u"mode, m2, pm_id, card, note, k, rok, mc, dz"_s),
              u"1|0|55|2024 03 05  zmiana 2|Poprawiony|1|2024|2|29"_s);
}

TEST_F(TpmCommentWindows, AnAddedNoteTakesTheCallersKindCountsUnderTodayAndAQuickCommentJoinsItsText)
{
    // The phrase that the quick comment button is to find in the dictionary.
    script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (90, 43, 'sprawdzić ponownie');"_s);
    // Runs while CmtAdd below waits for its dialog, so it has to be prepared before that call.
    ModalDriver::whenModal<TTPM_CMT_Add>([this](TTPM_CMT_Add* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Dodaj notatkę"_s);
        w->AdvMemo1->setPlainText(u"Luz na osi"_s);
        ChooseInDictionaryPicker(u"sprawdzić ponownie"_s);
        click(w->XiButton_quick);
        // The phrase is joined directly to the text, with no space put between them.
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Luz na osisprawdzić ponownie"_s);
        tick(w->CheckBox_k);
        // Longer than a note holds: refused by name, nothing stored, the text stays.
        const QString typed = w->AdvMemo1->toPlainText();
        // One character over the limit, 4901 against 4900, is enough for a refusal.
        w->AdvMemo1->setPlainText(QString(TTPM_CMT_Add::NoteLimit + 1, u'x'));
        {
            MessageRecorder refused;
            click(w->XiButton_ok);
            EXPECT_TRUE(w->isVisible());
            ASSERT_EQ(refused.shown.size(), 1u);
            EXPECT_TRUE(refused.shown[0].second.contains(u"„Notatka” ma 4901 znaków, a mieści 4900"_s))
                << qPrintable(refused.shown[0].second);
            EXPECT_EQ(w->AdvMemo1->toPlainText().size(), TTPM_CMT_Add::NoteLimit + 1);
        }
        EXPECT_EQ(rows(u"select count(*) from tpm_pm_cmt"_s), QStringList{u"0"_s});
        // Puts back the text from before the refusal, so that the note saved is the one with the
        // quick comment.
        w->AdvMemo1->setPlainText(typed);
        click(w->XiButton_ok);
    });
    // Kind 1, the machine, the filled card's id 41 and the card's text are handed in by the caller
    // and must turn up unchanged in the row.
    EXPECT_TRUE(tpmwf->CmtAdd(1, press, 41, u"2024 03  1 tydzień"_s));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(rows(u"select mode, m2, m_id, pm_id, card, k, ck, rok, mc, dz from tpm_pm_cmt"_s),
              QStringList{u"1|0|%1|41|2024 03  1 tydzień|1|0|%2|%3|%4"_s.arg(press)
                              .arg(today.year())
                              .arg(today.month())
                              .arg(today.day())});

    // A note the database refuses is told; the dialog stays with the text.
    MessageRecorder messages;
    // The terminator is changed for the trigger alone, since its body has a semicolon of its own.
    // From here the database itself rejects every new comment.
    script(u"create exception CMT_REFUSAL 'Komentarze wstrzymane';\nset term ^;\n"
           u"create trigger CMT_NO_INSERT for tpm_pm_cmt before insert as begin exception CMT_REFUSAL; end^\n"
           u"set term ;^"_s);
    ModalDriver::whenModal<TTPM_CMT_Add>([](TTPM_CMT_Add* w) {
        w->AdvMemo1->setPlainText(u"Drugi"_s);
        click(w->XiButton_ok);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->AdvMemo1->toPlainText(), u"Drugi"_s);
        // The failed save left the dialog open, so it has to be cancelled, or CmtAdd would not
        // return. The cancel is also why the result is false.
        click(w->XiButton_cancel);
    });
    EXPECT_FALSE(tpmwf->CmtAdd(0, press, 0, QString()));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"Komentarze wstrzymane"_s));
}

TEST_F(TpmCommentWindows, TheMonthViewListsAMachinesMonthAGroupsMonthOrEveryRedLabel)
{
    const QDate today = QDate::currentDate();
    // The other notes of today are set 10 and 20 minutes later, at 8:10 and 8:20, which fixes
    // their order and keeps them within the same day.
    const QDateTime now(today, QTime(8, 0));
    const int mine = comment(u"Prasa w tym miesiącu"_s, press, 1, now);
    const int theirs = comment(u"Tokarka w tym miesiącu"_s, lathe, 0, now.addSecs(600), 0, 1);
    // Three years old: outside any view of the current month, but a red label, so the third kind
    // must still list it.
    const int oldRed = comment(u"Dawny Red Label"_s, lathe, 2, now.addYears(-3), 1);
    const int newRed = comment(u"Nowy Red Label"_s, press, 2, now.addSecs(1200), 1);
    // Reads the ids in the order in which the view holds them, so the order is compared as well.
    const auto ids = [](TTPM_CMT_MCV& w) {
        QStringList l;
        const fb::DataSet& ds = w.cmtview->dataset();
        for (int r = 0; r < ds.rowCount(); ++r)
            l << ds.value(r, ds.fieldIndex(u"ID"_s)).toString();
        return l;
    };
    // The month views run from the oldest note to the newest, the red label view from the newest
    // to the oldest.
    const struct {
        int mode;
        QString title;
        QStringList listed;
    } cases[] = {
        {1, u"Komentarze i uwagi dla Prasa"_s, {QString::number(mine), QString::number(newRed)}},
        {2,
         u"Komentarze i uwagi dla grupy maszyn"_s,
         {QString::number(mine), QString::number(theirs), QString::number(newRed)}},
        {3, u"Komentarze RED LABEL dla grupy maszyn"_s, {QString::number(newRed), QString::number(oldRed)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TTPM_cmt_set cs;
        cs.mode = quint8(c.mode);
        cs.m_id = press;
        cs.mname = u"Prasa"_s;
        // Both machines are named in every round, yet kind 1 must keep to m_id and leave out the
        // lathe.
        cs.key = u"%1,%2"_s.arg(press).arg(lathe);
        TTPM_CMT_MCV w;
        // The request goes in before FormBuild, which builds the view for that kind.
        w.setCsValue(QVariant::fromValue(cs));
        w.FormBuild();
        w.show();
        // The visibility checks and the measuring of texts need a window that is really on the
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ExpectWholeTexts(w);
        EXPECT_EQ(w.windowTitle(), c.title);
        EXPECT_EQ(ids(w), c.listed);
        // Red labels are listed whatever their month, so the choice of year and the filter by mark
        // are not offered there.
        EXPECT_EQ(w.combo_rok->isVisible(), c.mode != 3);
        EXPECT_EQ(w.CheckBox_k->isVisible(), c.mode != 3);
        if (c.mode == 2) {
            tick(w.CheckBox_k);
            // Of the three notes listed for the group only the lathe's was stored with k = 1.
            EXPECT_EQ(ids(w), QStringList{QString::number(theirs)});
        }
    }
}

TEST_F(TpmCommentWindows, CommentWindowsShowMachinesAndNotesAsTyped)
{
    // The samples hold characters that could be taken for markup. A widget that interpreted them
    // would show something other than what was typed, and fail.
    const QString name = u"Prasa "_s + TypedTags;
    const QString symbol = u"P"_s + TypedEntity + u"1"_s;
    const QString note = u"Wyciek "_s + TypedTags + u" "_s + TypedEntity;
    // Passed as parameters, so that no character in the samples can break the statement.
    t.runStatement(t.db(), u"update maszyny set nazwa = :n, symbol = :s where id = :id"_s,
                   {name, symbol, press});
    // Dated today, so the register, which opens on this year, and the view of this month both list
    // it.
    const int id = comment(note, press, 1, QDateTime(QDate::currentDate(), QTime(8, 0)));
    CheckEachWindow({
        {"register",
         [&] {
             ShownComments r;
             r.select(id);
             // Lets the window deal with the selection before its texts are gathered.
             QCoreApplication::processEvents();
             ExpectShownAsTyped(r.w, {name, symbol, note});
         }},
        {"remark editor",
         [&] {
             ShownRowEditor<TTPM_SMT_Form_Edit> e(1, id);
             ExpectShownAsTyped(e.w, {name, symbol, note});
         }},
        {"month view",
         [&] {
             TTPM_cmt_set cs;
             cs.mode = 1;
             cs.m_id = press;
             cs.mname = name;
             TTPM_CMT_MCV w;
             w.setCsValue(QVariant::fromValue(cs));
             w.FormBuild();
             w.show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
             // The month view is given the machine's name only, so the symbol is not expected
             // here.
             ExpectShownAsTyped(w, {name, note});
         }},
    });
}
