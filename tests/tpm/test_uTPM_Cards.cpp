// The control-card and diagnostic-card registers with their editors, the
// task library, the diagnostic card's view and the object editor's card
// fields choosing through the registers.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "ModalDriver.h"
#include "PhotoDatabases.h"
#include "ShownTexts.h"
#include "TpmCardDefinition.h"
#include "TpmWindows.h"
#include "TwoWorkstations.h"
#include "WholeTexts.h"
#include "card/uTPM_Card.h"
#include "card/uTPM_CardGrid.h"
#include "card/uTPM_CardJson.h"
#include "cards/uTPM_Karty_Edit.h"
#include "cards/uTPM_Karty_Edit_Lib.h"
#include "cards/uTPM_Karty_Edit_edit.h"
#include "cards/uTPM_Karty_form.h"
#include "cards/uTPM_PPR_Edit.h"
#include "cards/uTPM_PPR_Edit_Edit.h"
#include "cards/uTPM_PPR_View.h"
#include "cards/uTPM_PPR_form.h"
#include "database/LoadedRowCheck.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "entry/uTPM_WF.h"
#include "entry/uTPM_WF_windows.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "register/uASSET_Edit.h"
#include "tool/uTPM_tool.h"

#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace test_uTPM_Cards {

// Drives the card windows of the TPM module against a test database: a test shows a window, fills
// its fields or grid cells, presses its buttons and then reads the tables with SQL. A modal window
// or question box is answered by a handler handed to ModalDriver before the press that opens it,
// because that press does not return until the modal has closed. Messages are caught by a
// MessageRecorder, which has to exist before the step that shows them. TpmCardWindows prepares the
// environment and adds helpers that insert a card and read its stored JSON.
void press(QAbstractButton* b)
{
    QTest::mouseClick(b, Qt::LeftButton);
}

// The next question box gets the first (yes) or second (no) button.
void answerBox(bool yes, QString* question = nullptr)
{
    // The handler runs later, when the box opens, and keeps only the pointer, so the caller's
    // string must still exist at that time.
    ModalDriver::whenModal<TKVX_D_DBOX>([yes, question](TKVX_D_DBOX* box) {
        if (question) *question = box->dset.tbody;
        press(yes ? box->firstButton() : box->secondButton());
    });
}

// A definition of `tasks` task rows.
QString definition(const QStringList& tasks, int period = 0)
{
    return TpmCardDefinition(tasks, period);
}

// The helpers reach the tables by SQL, past the windows under test. A test can therefore compare
// what a window saved with what the table holds, or change a row behind an open window as another
// workstation would.
class TpmCardWindows : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        CreateTpmTool();
        CreateTpmWF();
        // The registration goes through orvo_wf, so that object must exist by the time this step
        // runs.
        RegisterTpmCardWindows(orvo_wf->W.windows);
    }

    // Inserts a card without the editor. The texts are pasted between single quotes unescaped, so
    // neither may hold an apostrophe, and the arguments are filled in one after another, so a name
    // containing %2 would receive the period.
    int addCard(const QString& name, const QString& jscfg, int period = 0)
    {
        script(u"INSERT INTO TPM_KARTY (NAZWA, PERIOD, JSCFG) VALUES ('%1', %2, '%3');"_s.arg(name)
                   .arg(period)
                   .arg(jscfg));
        // The insert names no id, so the new card is taken to be the highest one. This holds only
        // while ids are handed out in ascending order.
        return value(u"select max(id) from tpm_karty"_s).toInt();
    }
    int cardCount() { return value(u"select count(*) from tpm_karty"_s).toInt(); }
    // Reads the JSON back from the table and not from the editor, so the checks see what the next
    // load of the card would get.
    QJsonObject storedDefinition(int id)
    {
        return TpmJson::Parse(value(u"select jscfg from tpm_karty where id = %1"_s.arg(id)).toString());
    }

    // A failed ASSERT leaves only this helper, so the calling test carries on after it with the
    // failure recorded.
    template <class W> void show(W& w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Lets work that was queued while the window opened finish before the test looks at it.
        QCoreApplication::processEvents();
    }
};

TEST_F(TpmCardWindows, ANewCardEndsItsTasksAtTheFirstEmptyRowAndIsFoundByItsOwnId)
{
    // Another card's higher id must not become this one's.
    script(u"SET GENERATOR GEN_TPM_KARTY_ID TO 100;"_s);
    TTPM_Karty_Edit w;
    w.mode = 0;
    show(w);
    ExpectWholeTexts(w);
    bool legend = false;
    ModalDriver::whenModal<TTPM_Legend>([&legend](TTPM_Legend* l) {
        legend = true;
        press(l->XiButton_ok);
    });
    press(w.XiButton_legend);
    EXPECT_TRUE(legend);
    w.MultiEdit_nazwa->writevstring(u"Codzienna prasa"_s);
    // Rows 1, 2 and 4 are filled and row 3 stays empty. The list ends at that gap, so the stored
    // row count urc is 2 and the task in row 4 is not counted.
    for (auto [row, task] : {std::pair{1, u"Olej"_s}, {2, u"Filtr"_s}, {4, u"Po przerwie"_s}})
        TpmGrid::SetCell(w.sge, TTPM_CardEdit::cNazwa, row, task);
    w.MultiEdit_period->SetIDSList(1);
    press(w.XiButton_ok);
    // Tag 10 is the editor's sign of a completed save. The test stops here without it, because
    // idd_out below would not name a stored card.
    ASSERT_EQ(w.Tag, 10);
    // The card is looked up by its name, independently of the editor, so an id taken from
    // elsewhere would show as a difference.
    EXPECT_EQ(w.idd_out, value(u"select id from tpm_karty where nazwa = 'Codzienna prasa'"_s).toInt());
    const QJsonObject o = storedDefinition(w.idd_out);
    EXPECT_EQ(TpmJson::I(o, u"urc"_s), 2);
    EXPECT_EQ(TpmJson::S(o, u"name2"_s), u"Filtr"_s);
    // The period is kept twice, in the JSON and in the PERIOD column, and a save must write the
    // same value to both.
    EXPECT_EQ(TpmJson::I(o, u"period"_s), 1);
    EXPECT_EQ(value(u"select period from tpm_karty where id = %1"_s.arg(w.idd_out)).toInt(), 1);
}

// Tries both sides of the limit in one window: 1001 characters are refused and leave the table
// empty, then the same editor saves once the memo is cut to 1000.
TEST_F(TpmCardWindows, RemarksOver1000AreRefusedByNameAndRemarksAt1000AreStoredWhole)
{
    TTPM_Karty_Edit w;
    w.mode = 0;
    show(w);
    w.MultiEdit_nazwa->writevstring(u"Uwagi długie"_s);
    w.Memo_uwagi->setPlainText(QString(1001, u'u'));
    {
        // The recorder lives only inside this block, so it counts the messages of the refused save
        // alone.
        MessageRecorder messages;
        press(w.XiButton_ok);
        ASSERT_EQ(messages.shown.size(), 1u);
        // Named by the check box above the memo.
        EXPECT_TRUE(messages.shown[0].second.contains(u"„"_s + w.CheckBox_uwagi->text() +
                                                      u"” ma 1001 znaków, a mieści 1000"_s))
            << qPrintable(messages.shown[0].second);
    }
    EXPECT_TRUE(w.isVisible());
    // The refused text stays in the memo in full, so that the user can shorten it without typing
    // it again.
    EXPECT_EQ(w.Memo_uwagi->toPlainText().size(), 1001);
    EXPECT_EQ(cardCount(), 0);
    w.Memo_uwagi->setPlainText(QString(1000, u'u'));
    press(w.XiButton_ok);
    ASSERT_EQ(w.Tag, 10);
    EXPECT_EQ(TpmJson::S(storedDefinition(w.idd_out), u"uw"_s), QString(1000, u'u'));
}

TEST_F(TpmCardWindows, ACloneIsASecondCardWithTheSameRowsAndTheSourceStays)
{
    const int source = addCard(u"Tygodniowa"_s, definition({u"Smarowanie"_s, u"Czyszczenie"_s}, 1), 1);
    TTPM_Karty_Edit w;
    // Mode 0 opens an empty card, mode 1 edits card idd, and mode 2 fills the editor from card idd
    // but saves a new one.
    w.mode = 2;
    w.idd = source;
    show(w);
    // The second row is checked because it shows that the task list was loaded beyond its first
    // entry.
    EXPECT_EQ(TpmGrid::Cell(w.sge, TTPM_CardEdit::cNazwa, 2), u"Czyszczenie"_s);
    press(w.XiButton_ok);
    ASSERT_EQ(w.Tag, 10);
    // An id equal to the source's would mean that the save had updated the source instead of
    // inserting a card.
    ASSERT_NE(w.idd_out, source);
    EXPECT_EQ(cardCount(), 2);
    const QJsonObject copy = storedDefinition(w.idd_out);
    EXPECT_EQ(TpmJson::I(copy, u"urc"_s), 2);
    EXPECT_EQ(TpmJson::S(copy, u"name1"_s), u"Smarowanie"_s);
    EXPECT_EQ(TpmJson::I(copy, u"period"_s), 1);
}

// Covers two different failures, each with its own editor: the database rejects the row, and the
// row has changed since it was loaded. In both the window stays open and the table keeps what it
// had.
TEST_F(TpmCardWindows, ARefusedOrOverwritingSaveKeepsTheEditorOpenWithTheReason)
{
    const int id = addCard(u"Miesięczna"_s, definition({u"Przegląd"_s}));
    {
        // Longer than the column: the database refuses it.
        TTPM_Karty_Edit w;
        w.mode = 0;
        show(w);
        MessageRecorder messages;
        w.MultiEdit_nazwa->writevstring(QString(500, u'x'));
        press(w.XiButton_ok);
        EXPECT_TRUE(w.isVisible());
        EXPECT_NE(w.Tag, 10);
        // idd_out stays 0 after a failure, so a caller cannot mistake it for the id of a stored
        // card.
        EXPECT_EQ(w.idd_out, 0);
        EXPECT_FALSE(messages.shown.empty());
        EXPECT_EQ(w.MultiEdit_nazwa->vString().size(), 500);
        // The one card is the row added at the start of the test; the refused one left nothing
        // behind.
        EXPECT_EQ(cardCount(), 1);
    }
    {
        // Another workstation saved the card after this one loaded it.
        TTPM_Karty_Edit w;
        w.mode = 1;
        w.idd = id;
        show(w);
        // The change must come after show, when the editor already holds the old row. Made
        // earlier, it would simply be loaded and the save would find no conflict.
        script(u"UPDATE TPM_KARTY SET NAZWA = 'Zmieniona' WHERE ID = %1;"_s.arg(id));
        MessageRecorder messages;
        w.MultiEdit_nazwa->writevstring(u"Moja"_s);
        press(w.XiButton_ok);
        EXPECT_TRUE(w.isVisible());
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_TRUE(messages.shown.back().second.contains(u"zmieniony na innym stanowisku"_s))
            << qPrintable(messages.shown.back().second);
        EXPECT_EQ(value(u"select nazwa from tpm_karty where id = %1"_s.arg(id)).toString(), u"Zmieniona"_s);
    }
}

// A stored text that cannot be read is told when the card opens, and the
// save writes over it only once the user confirms.
TEST_F(TpmCardWindows, AnUnreadableCardIsToldAndReplacedOnlyWhenConfirmed)
{
    // The JSON breaks off inside the value of name1, so it cannot be parsed, although its
    // beginning looks like a card with two rows.
    const QString broken = u"{\"urc\":2,\"name1\":\"Ol"_s;
    // The markup in the name tests the message: the name has to arrive there as &lt;b&gt;, or a
    // rich text label would treat it as a tag instead of showing it.
    const int id = addCard(u"Zepsuta <b>"_s, broken);
    TTPM_Karty_Edit w;
    w.mode = 1;
    w.idd = id;
    // The recorder is made before the window is shown, since the message about the unreadable text
    // comes while the card loads.
    MessageRecorder messages;
    show(w);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"„Zepsuta &lt;b&gt;”"_s))
        << qPrintable(messages.shown[0].second);
    EXPECT_TRUE(messages.shown[0].second.contains(u"nie można odczytać"_s));
    TpmGrid::SetCell(w.sge, TTPM_CardEdit::cNazwa, 1, u"Nowe"_s);

    QString asked;
    // The first answer is no. The window must stay open and the column must still hold the broken
    // text exactly, since that text may be the only remainder of the card.
    answerBox(false, &asked);
    press(w.XiButton_ok);
    EXPECT_TRUE(asked.contains(u"Zepsuta"_s)) << qPrintable(asked);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value(u"select jscfg from tpm_karty where id = %1"_s.arg(id)).toString(), broken);

    // The earlier no does not block a later save: pressed again and answered with yes, it replaces
    // the broken text with a readable definition.
    answerBox(true);
    press(w.XiButton_ok);
    ASSERT_EQ(w.Tag, 10);
    EXPECT_EQ(TpmJson::S(storedDefinition(id), u"name1"_s), u"Nowe"_s);
}

// The card's graphics go to the photo store before the card: a card the
// database refuses takes its new pictures out again, and a copy never shares
// its source's pictures (replacing one would change both cards).
TEST_F(TpmCardWindows, PicturesOfARefusedCardLeaveTheStoreAndACopyGetsItsOwn)
{
    PhotoDatabases photos;
    fb::Database& store = photos.photo.db();
    const auto photoCount = [&store] {
        return TempDatabase::firstValue(store, u"select count(*) from fotog"_s).toInt();
    };
    // Fills picture slot n directly, without a file dialog. The pixmap and the loaded flag are set
    // together.
    const auto givePicture = [](TTPM_Karty_Edit& w, int n) {
        w.graphics[size_t(n)].img->setPixmap(
            QPixmap::fromImage(QImage::fromData(PhotoDatabases::Jpeg(40, 30))));
        w.graphics[size_t(n)].loaded = true;
    };
    // Reads from photos.main, the database that stands beside the photo store in this test, and
    // not through the fixture's value().
    const auto definitionOf = [&photos](int id) {
        return TpmJson::Parse(
            TempDatabase::firstValue(photos.main.db(), u"select jscfg from tpm_karty where id = %1"_s.arg(id))
                .toString());
    };

    TTPM_Karty_Edit w;
    w.mode = 0;
    show(w);
    // Slots 0 and 2 get a picture and slot 1 stays empty. After the save this shows as fotoid and
    // foto3id above 0 and foto2id equal to 0, so a shifted slot would be noticed.
    givePicture(w, 0);
    givePicture(w, 2);
    // The name is too long for its column, so the card fails after its pictures have gone to the
    // store. A count of 0 afterwards shows that they were taken out again.
    w.MultiEdit_nazwa->writevstring(QString(500, u'x'));
    MessageRecorder messages;
    press(w.XiButton_ok);
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.Tag, 10);
    EXPECT_EQ(photoCount(), 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(messages.shown.back().second.contains(u"Grafik karty nie zachowano"_s))
        << qPrintable(messages.shown.back().second);

    // The same window is saved again. Its pictures are still in the editor, so they go to the
    // store anew and the count becomes 2.
    w.MultiEdit_nazwa->writevstring(u"Karta z grafiką"_s);
    press(w.XiButton_ok);
    ASSERT_EQ(w.Tag, 10);
    EXPECT_EQ(photoCount(), 2);
    const QJsonObject saved = definitionOf(w.idd_out);
    const int first = TpmJson::I(saved, u"fotoid"_s);
    EXPECT_GT(first, 0);
    EXPECT_EQ(TpmJson::I(saved, u"foto2id"_s), 0);
    EXPECT_GT(TpmJson::I(saved, u"foto3id"_s), 0);

    TTPM_Karty_Edit copy;
    copy.mode = 2;
    copy.idd = w.idd_out;
    show(copy);
    press(copy.XiButton_ok);
    ASSERT_EQ(copy.Tag, 10);
    // Two pictures of the source and two of the copy make 4. Shared pictures would leave the count
    // at 2.
    EXPECT_EQ(photoCount(), 4);
    const int copied = TpmJson::I(definitionOf(copy.idd_out), u"fotoid"_s);
    EXPECT_GT(copied, 0);
    EXPECT_NE(copied, first);
    // The source is read again to show that making the copy did not redirect it to other pictures.
    EXPECT_EQ(TpmJson::I(definitionOf(w.idd_out), u"fotoid"_s), first);
}

// Calls AddTask without a window and meets its three results: Refused for a text over 1000
// characters, Duplicate for a task already stored, and Added otherwise.
TEST_F(TpmCardWindows, TheLibraryRefusesATaskTooLongByNameAndItsDuplicates)
{
    TTPM_Card_rec_rec task;
    task.kiedy = 3;
    // In each case one text is a character too long and the other exactly at its limit, so the
    // message has to name the right field.
    const struct {
        QString nazwa, opis, told;
    } tooLong[] = {
        {QString(1001, u'a'), QString(1000, u'b'), u"„Zadanie” ma 1001 znaków, a mieści 1000"_s},
        {QString(1000, u'a'), QString(1001, u'b'), u"„Opis zadania” ma 1001 znaków, a mieści 1000"_s}};
    for (const auto& c : tooLong) {
        task.nazwa = c.nazwa;
        task.opis = c.opis;
        MessageRecorder messages;
        EXPECT_EQ(TTPM_Karty_Edit_Lib::AddTask(task), TTPM_Karty_Edit_Lib::Added::Refused);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(c.told)) << qPrintable(messages.shown[0].second);
    }
    EXPECT_EQ(value(u"select count(*) from tpm_karty_l"_s).toInt(), 0);
    task.nazwa = QString(1000, u'a');
    task.opis = QString(1000, u'b');
    EXPECT_EQ(TTPM_Karty_Edit_Lib::AddTask(task), TTPM_Karty_Edit_Lib::Added::Added);
    EXPECT_EQ(value(u"select char_length(zadanie) from tpm_karty_l"_s).toInt(), 1000);
    EXPECT_EQ(value(u"select char_length(opis) from tpm_karty_l"_s).toInt(), 1000);
    // The same task a second time adds no row. Changing only nazwa is enough for it to be added,
    // although opis stays the same, so the final count is 2.
    EXPECT_EQ(TTPM_Karty_Edit_Lib::AddTask(task), TTPM_Karty_Edit_Lib::Added::Duplicate);
    task.nazwa = u"Inne"_s;
    EXPECT_EQ(TTPM_Karty_Edit_Lib::AddTask(task), TTPM_Karty_Edit_Lib::Added::Added);
    EXPECT_EQ(value(u"select count(*) from tpm_karty_l"_s).toInt(), 2);
}

TEST_F(TpmCardWindows, TakingFromTheLibraryIntoAFilledRowAsksFirst)
{
    script(u"INSERT INTO TPM_KARTY_L (M, IDKB, I1, I2, I3, IDKTO, ZADANIE, OPIS) VALUES (0, 0, 2, 0, 1, 0, "
           u"'Z biblioteki', 'opis');"_s);
    TTPM_Karty_Edit w;
    w.mode = 0;
    show(w);
    TpmGrid::SetCell(w.sge, TTPM_CardEdit::cNazwa, 1, u"Wpisane"_s);
    // The current row is the target of the taking, and the button names it in its caption: row 1
    // gives "No 1".
    w.sge->setCurrentCell(1, TTPM_CardEdit::cNazwa);
    EXPECT_EQ(w.XiButton_lib_take->text(), u"No 1 Z bilioteki"_s);
    // The no comes first. A yes replaces the typed text, after which a no could not show that the
    // text is kept.
    for (bool yes : {false, true}) {
        // One press opens two modals in turn, the library and then the question, so both handlers
        // are set before it.
        ModalDriver::whenModal<TTPM_Karty_Edit_Lib>([](TTPM_Karty_Edit_Lib* lib) {
            EXPECT_FALSE(lib->XiButton_delete->isVisible());
            ExpectWholeTexts(*lib);
            press(lib->XiButton_ok);
        });
        QString question;
        answerBox(yes, &question);
        press(w.XiButton_lib_take);
        EXPECT_TRUE(question.contains(u"wiersz 1 nie jest puste"_s)) << qPrintable(question);
        EXPECT_EQ(TpmGrid::Cell(w.sge, TTPM_CardEdit::cNazwa, 1), yes ? u"Z biblioteki"_s : u"Wpisane"_s);
    }
    // Timing kind 0 shows picture 0; the hazard is marked.
    EXPECT_EQ(TpmGrid::Cell(w.sge, TTPM_CardEdit::cKiedy, 1), TTPMtool::icoTostr(0));
    // These cells trace back to the inserted row: the 2 in I1 comes out as picture 2 and the 1 in
    // I3 as the hazard code "1".
    EXPECT_EQ(TpmGrid::Cell(w.sge, TTPM_CardEdit::cRodzaj, 1), TTPMtool::icoTostr(2));
    EXPECT_EQ(TpmGrid::Cell(w.sge, TTPM_CardEdit::cBhpCode, 1), u"1"_s);
}

TEST_F(TpmCardWindows, TheRowEditorRefusesATextOver1000ByNameAndWritesOneAt1000Back)
{
    TTPM_Karty_Edit w;
    w.mode = 0;
    show(w);
    w.sge->setCurrentCell(3, TTPM_CardEdit::cNazwa);
    ModalDriver::whenModal<TTPM_Karty_Edit_edit>([](TTPM_Karty_Edit_edit* e) {
        ExpectWholeTexts(*e);
        const struct {
            QPlainTextEdit* memo;
            QString name;
        } cases[] = {{e->Memo_zadanie, u"Zadanie"_s}, {e->Memo_opis, u"Opis zadania"_s}};
        for (const auto& c : cases) {
            // Both memos are set back to exactly 1000 characters in each round and then one gets
            // 1001, so the single message can only concern that one.
            for (const auto& other : cases)
                other.memo->setPlainText(QString(1000, u'z'));
            c.memo->setPlainText(QString(1001, u'z'));
            MessageRecorder refused;
            press(e->XiButton_ok);
            EXPECT_TRUE(e->isVisible()) << qPrintable(c.name);
            ASSERT_EQ(refused.shown.size(), 1u) << qPrintable(c.name);
            EXPECT_TRUE(refused.shown[0].second.contains(u"„"_s + c.name + u"” ma 1001 znaków"_s))
                << qPrintable(refused.shown[0].second);
            EXPECT_EQ(c.memo->toPlainText().size(), 1001);
        }
        // The last round left this memo at 1001 characters, so it is replaced before the accepted
        // save. The task memo still holds its 1000 letters z, which the grid is checked for below.
        e->Memo_opis->setPlainText(QString(1000, u'o'));
        QTest::keyClick(e->CheckBox_bhp, Qt::Key_Space);
        press(e->XiButton_ok);
    });
    // Returns only after the handler has closed the row editor, so the grid already holds the
    // result in the next lines. Row 3 is the row made current above.
    w.cedit->onEditButton();
    EXPECT_EQ(TpmGrid::Cell(w.sge, TTPM_CardEdit::cNazwa, 3), QString(1000, u'z'));
    EXPECT_EQ(TpmGrid::Cell(w.sge, TTPM_CardEdit::cBhpCode, 3), u"1"_s);
}

TEST_F(TpmCardWindows, ACardInUseIsNotDeletedEvenWhenAssignedAfterTheListWasRead)
{
    const int weekly = addCard(u"A tygodniowa"_s, definition({u"x"_s}), 1);
    const int loose = addCard(u"B luźna"_s, definition({u"y"_s}));
    script(u"UPDATE MASZYNY SET TPMWID = %1 WHERE ID = 2;"_s.arg(weekly));
    TTPM_Karty_form w;
    w.FormBuild();
    show(w);
    ExpectWholeTexts(w);
    MessageRecorder messages;
    ASSERT_TRUE(w.DV.DSA->LocateId(1, weekly));
    // m_used belongs to the current row and is read only after the pending events of the move have
    // been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(w.m_used, 1);
    w.DV.OnActionEvent(dvaDelete);
    // One message and no question box: a card known to be in use is refused at once.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"jest przypisana do wyposażenia"_s));

    // Assigned by another workstation after the list showed it unused.
    ASSERT_TRUE(w.DV.DSA->LocateId(1, loose));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.m_used, 0);
    // The card is assigned while the question is open. The value 0 in m_used is then out of date,
    // so the deletion has to be stopped by something other than that value.
    ModalDriver::whenModal<TKVX_D_DBOX>([this, loose](TKVX_D_DBOX* box) {
        script(u"UPDATE MASZYNY SET TPMMID = %1 WHERE ID = 1;"_s.arg(loose));
        press(box->firstButton());
    });
    w.DV.OnActionEvent(dvaDelete);
    // Both cards are still there, and a second message has told why the deletion failed.
    EXPECT_EQ(cardCount(), 2);
    EXPECT_GE(messages.shown.size(), 2u);
}

// Card_editor_select returns the id and leaves the name in ret_name. A cancel must give 0 and also
// clear the name, or the one from the earlier choice would remain.
TEST_F(TpmCardWindows, TheEntryLayerChoosesACardAndACancelGivesNone)
{
    const int card = addCard(u"Dzienna"_s, definition({u"x"_s}));
    ModalDriver::whenModal<TTPM_Karty_form>([card](TTPM_Karty_form* w) {
        EXPECT_TRUE(w->Panel_select->isVisible());
        w->DV.DSA->LocateId(1, card);
        press(w->XiButton_ok);
    });
    EXPECT_EQ(tpmwf->Card_editor_select(), card);
    EXPECT_EQ(tpmwf->ret_name, u"Dzienna"_s);
    ModalDriver::whenModal<TTPM_Karty_form>([](TTPM_Karty_form* w) { press(w->XiButton_close); });
    EXPECT_EQ(tpmwf->Card_editor_select(), 0);
    EXPECT_TRUE(tpmwf->ret_name.isEmpty());
}

TEST_F(TpmCardWindows, TheObjectEditorChoosesItsDailyCardInTheRegister)
{
    const int card = addCard(u"Dzienna prasa"_s, definition({u"x"_s}));
    script(u"INSERT INTO KP_DICT (ID, TYP, FRAZA) VALUES (900, 5, 'Produkcja');\n"
           u"UPDATE MASZYNY SET ID_W = 900 WHERE ID = 1;"_s);
    TASSET_Edit e;
    e.mode = 1;
    e.idd = 1;
    show(e);
    ASSERT_TRUE(e.MultiEdit_kkd->button()->isEnabled());
    // The cancel is tried first, while the field is still empty, so a tag other than 0 could only
    // come from the cancelled choice.
    ModalDriver::whenModal<TTPM_Karty_form>([](TTPM_Karty_form* w) { press(w->XiButton_close); });
    press(e.MultiEdit_kkd->button());
    EXPECT_EQ(GetTag(e.MultiEdit_kkd), 0);
    ModalDriver::whenModal<TTPM_Karty_form>([card](TTPM_Karty_form* w) {
        w->DV.DSA->LocateId(1, card);
        press(w->XiButton_ok);
    });
    press(e.MultiEdit_kkd->button());
    // The field shows the card's name, while the save below has to write the card's id to TPMDID.
    EXPECT_EQ(e.MultiEdit_kkd->vString(), u"Dzienna prasa"_s);
    press(e.XiButton_ok);
    EXPECT_EQ(value(u"select tpmdid from maszyny where id = 1"_s).toInt(), card);
}

TEST_F(TpmCardWindows, ADiagnosticCardKeepsItsRowsUpToTheFirstEmptyProblem)
{
    TTPM_PPR_Edit w;
    w.mode = 0;
    show(w);
    ExpectWholeTexts(w);
    w.MultiEdit_nazwa->writevstring(u"Prasa PPR"_s);
    // SetCell takes the column before the row, so rows 1 and 3 of column 1 are filled. Row 2 is
    // empty and ends the list, which gives a urc of 1.
    TpmGrid::SetCell(w.sgp, 1, 1, u"Brak ciśnienia"_s);
    TpmGrid::SetCell(w.sgp, 1, 3, u"Za daleko"_s);
    w.AdvMemo1->setPlainText(u"Sprawdź zawór"_s);
    press(w.XiButton_ok);
    ASSERT_EQ(w.Tag, 10);
    // Diagnostic cards have their own table, so storedDefinition, which reads tpm_karty, cannot
    // serve here.
    const QJsonObject o =
        TpmJson::Parse(value(u"select jscfg from tpm_karty_ppr where id = %1"_s.arg(w.idd_out)).toString());
    EXPECT_EQ(TpmJson::I(o, u"urc"_s), 1);
    EXPECT_EQ(TpmJson::S(o, u"me1"_s), u"Sprawdź zawór"_s);
}

// A list of three characters is passed over and the card's procedure shown, while one of four
// replaces it. With machine 0 the card's text appears even though machine 1 has a list of four.
TEST_F(TpmCardWindows, TheViewShowsTheMachinesListOfFourCharactersOrMore)
{
    QJsonObject o;
    o.insert(u"urc"_s, 0);
    o.insert(u"me1"_s, u"Procedura karty"_s);
    script(u"INSERT INTO TPM_KARTY_PPR (ID, NAZWA, JSCFG) VALUES (5, 'PPR', '%1');"_s.arg(TpmJson::Text(o)));
    const struct {
        const char* clista;
        int machine;
        const char* shown;
    } cases[] = {{"abc", 1, "Procedura karty"}, {"abcd", 1, "abcd"}, {"abcd", 0, "Procedura karty"}};
    for (const auto& c : cases) {
        script(u"UPDATE MASZYNY SET CLISTA = '%1' WHERE ID = 1;"_s.arg(QLatin1String(c.clista)));
        TTPM_PPR_View v;
        // MD is filled before show, so the view already knows its machine and card when it opens.
        v.MD.id = c.machine;
        v.MD.nazwa = u"Prasa"_s;
        v.MD.id_ppr = 5;
        show(v);
        ExpectWholeTexts(v);
        EXPECT_EQ(v.AdvMemo1->toPlainText(), QLatin1String(c.shown)) << c.clista << c.machine;
        EXPECT_EQ(v.windowTitle(), u"Karta wstępnej diagnostyki dla: Prasa"_s);
    }
}

TEST_F(TpmCardWindows, CardWindowsShowNamesAndTasksAsTyped)
{
    const QString name = u"Karta "_s + TypedTags;
    const QString task = u"Olej "_s + TypedEntity + u" "_s + TypedTags;
    const int card = addCard(u"Karta"_s, definition({task}), 1);
    // The name goes in as a bound parameter because addCard would paste its special characters
    // straight into the SQL text.
    t.runStatement(t.db(), u"update tpm_karty set nazwa = :n where id = :id"_s, {name, card});
    CheckEachWindow({
        {"card register",
         [&] {
             TTPM_Karty_form w;
             w.FormBuild();
             show(w);
             ASSERT_TRUE(w.DV.DSA->LocateId(1, card));
             QCoreApplication::processEvents();
             ExpectShownAsTyped(w, {name});
         }},
        {"card editor",
         [&] {
             TTPM_Karty_Edit w;
             w.mode = 1;
             w.idd = card;
             show(w);
             ExpectShownAsTyped(w, {name, task});
         }},
        {"diagnostic card view",
         [&] {
             TTPM_PPR_View v;
             // Only the name is given, without a card id, so the name typed by the user is what
             // this window is checked for.
             v.MD.nazwa = name;
             show(v);
             ExpectShownAsTyped(v, {name});
         }},
    });
}

TEST_F(TpmCardWindows, TheDiagnosticRegisterRefusesToDeleteAnAssignedCard)
{
    // The card is assigned to machine 2 before the register opens, so the deletion must end in one
    // message with the row still in its table.
    script(
        u"INSERT INTO TPM_KARTY_PPR (ID, NAZWA) VALUES (5, 'PPR');\nUPDATE MASZYNY SET TPMPPR = 5 WHERE ID = 2;"_s);
    TTPM_PPR_form w;
    w.FormBuild();
    show(w);
    ExpectWholeTexts(w);
    MessageRecorder messages;
    ASSERT_TRUE(w.DV.DSA->LocateId(1, 5));
    QCoreApplication::processEvents();
    w.DV.OnActionEvent(dvaDelete);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(value(u"select count(*) from tpm_karty_ppr"_s).toInt(), 1);
}

} // namespace test_uTPM_Cards
