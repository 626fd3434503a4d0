// The request entry windows through their controls: what a request row holds
// for its later conversion, failure codes only for types that have them,
// the object preset by an opener, required fields, cancel and a refused save.

#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "look/controls/HtmlRadioGroup.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "reactive/uEV_ZAE.h"
#include "record/uORVOS_EVT.h"

#include <QComboBox>
#include <QPlainTextEdit>

using namespace Qt::Literals::StringLiterals;

// Fills in the failure and operation request windows and checks what reaches the EV table. A
// handler registered beforehand works the controls while the opening call waits in the modal
// window; the call then returns the new row's id, or 0 after a cancel. Between them the cases
// cover the stored columns, the link between object type and failure codes, an object fixed by the
// opener, required fields, and a save the database refuses.
TEST_F(EventEditors, FailureRequestStoresWhatItsConversionReliesOn)
{
    ModalDriver::whenModal<TEV_ZA>([](TEV_ZA* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Zgłoszenie awarii"_s);
        // These are the preselected choices. The clicks further down move both groups away from
        // them, so the stored EX_PR 2 and EX_PW 3 can't come from the defaults.
        EXPECT_EQ(w->rg1->itemIndex(), 1);
        EXPECT_EQ(w->rg2->itemIndex(), 0);
        EXPECT_EQ(w->rg1->caption(2)->plainText(), u"Zdarzenie krytyczne - potrzebna natychmiastowa pomoc"_s);
        EXPECT_FALSE(w->MultiEdit_KA->isEnabled()) << "no object, no codes";
        // The second argument decides whether the object is locked. With false it can still be
        // changed, and the type of the press brings both the code field and the hint text to life.
        w->PresetObject(kPress, false);
        EXPECT_TRUE(w->MultiEdit_KA->isEnabled());
        EXPECT_EQ(w->AdvMemo_lk->toPlainText(), u"Sprawdź poziom oleju"_s);
        EXPECT_TRUE(w->AdvMemo_lk->isReadOnly());
        type(w->MultiEdit_nazwa, u"Stuk w prasie"_s);
        QTest::keyClicks(w->AdvMemo1, u"Glosny stuk"_s);
        w->MultiEdit_KA->writevstring(u"[H1] Wyciek oleju"_s);
        // The visible text and the tag are set separately. The tag is what ends up in A_KOD, here
        // 1; the text alone would not carry the code's id.
        SetTag(w->MultiEdit_KA, 1);
        QTest::mouseClick(w->rg1->caption(2), Qt::LeftButton);
        QTest::mouseClick(w->rg2->caption(3), Qt::LeftButton);
        type(w->MultiEdit_pp, u"mistrz"_s);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    const int id = orvo_wf->W.EV.ZgloszenieAwarii();
    ASSERT_GT(id, 0);
    // Title, description and time are each stored twice: NAME with EX_NAME, TXT1 with TXT3, TIMEA
    // with EX_TIME. The second copy keeps the report as it was made once a conversion edits the
    // first. There is no WHERE, so a stray second row would show up after the slash.
    EXPECT_EQ(
        rows(u"SELECT MODE, EX, STATE, OK, GORDER, NAME, EX_NAME, TXT1, TXT3, ID_PW, ID_PO, EX_IDP, A_KOD, "
             u"EX_PR, EX_PW, EX_PP, ID_M, IIF(EX_TIME = TIMEA, 'same', 'differ') FROM EV"_s)
            .join(u'/')
            .toStdString(),
        "3|1|0|0|0|Stuk w prasie|Stuk w prasie|Glosny stuk|Glosny stuk|7|7|7|1|2|3|mistrz|1|same");
    // Entering a request writes no log line, unlike adding a warning directly.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_LOG"_s), 0);
}

TEST_F(EventEditors, FailureCodeGoesWithAnObjectWhoseTypeHasCodes)
{
    ModalDriver::whenModal<TEV_ZA>([](TEV_ZA* w) {
        w->PresetObject(kPress, false);
        w->MultiEdit_KA->writevstring(u"[H1] Wyciek oleju"_s);
        SetTag(w->MultiEdit_KA, 1);
        // The object changes to one whose type has no codes.
        w->PresetObject(kLathe, false);
        EXPECT_FALSE(w->MultiEdit_KA->isEnabled());
        EXPECT_TRUE(w->MultiEdit_KA->vString().isEmpty());
        EXPECT_TRUE(w->AdvMemo_lk->toPlainText().isEmpty());
        // The field was emptied by the object change, yet a tag is put back on it. The save must
        // go by the object's type, so A_KOD is still 0.
        SetTag(w->MultiEdit_KA, 1); // a code left behind is not stored either
        type(w->MultiEdit_nazwa, u"Drgania"_s);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    ASSERT_GT(orvo_wf->W.EV.ZgloszenieAwarii(), 0);
    EXPECT_EQ(rows(u"SELECT ID_M, A_KOD FROM EV"_s), QStringList{u"2|0"_s});
}

TEST_F(EventEditors, OpenerFixesTheObjectAndHidesItsInfo)
{
    ModalDriver::whenModal<TEV_ZA>([](TEV_ZA* w) {
        w->PresetObject(kPress, true);
        EXPECT_EQ(w->MultiEdit_maszyna->vString(), u"[P1] Prasa"_s);
        // With true as the second argument the object is filled in but can't be edited, and the
        // info button goes away.
        EXPECT_FALSE(w->MultiEdit_maszyna->isEnabled());
        EXPECT_TRUE(w->XiButton_info->isHidden());
        QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
    });
    // Cancel is reported to the opener as 0, which is never taken for a row id in these tests.
    EXPECT_EQ(orvo_wf->W.EV.ZgloszenieAwarii(), 0);
}

TEST_F(EventEditors, OperationRequestHasNoCodeNorWhomToCall)
{
    ModalDriver::whenModal<TEV_ZAE>([](TEV_ZAE* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->windowTitle(), u"Zgłoszenie eksploatacji"_s);
        EXPECT_EQ(w->ComboBox1->currentIndex(), 0);
        w->PresetObject(kPress, false);
        type(w->MultiEdit_nazwa, u"Wymiana nozy"_s);
        w->ComboBox1->setCurrentIndex(2);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    ASSERT_GT(orvo_wf->W.EV.ZgloszenieEksploatacji(), 0);
    // EX is 2 for an operation request. The combo index 2 is stored unchanged as EX_PR, while
    // A_KOD and EX_PW stay 0 because this window offers neither.
    EXPECT_EQ(rows(u"SELECT MODE, EX, A_KOD, EX_PR, EX_PW, ID_PO, EX_IDP FROM EV"_s),
              QStringList{u"3|2|0|2|0|7|7"_s});
    // The same number that was stored from the combo box must translate back to the matching
    // priority text.
    EXPECT_EQ(evtools->zaePriorytetStr(2), u"Wysoki priorytet"_s);
}

TEST_F(EventEditors, RequestNeedsItsTitleAndObjectAndCancelWritesNothing)
{
    const struct {
        std::function<int()> open;
        const char* title;
    } windows[] = {{[] { return orvo_wf->W.EV.ZgloszenieAwarii(); }, "Opis zdarzenia"},
                   {[] { return orvo_wf->W.EV.ZgloszenieEksploatacji(); }, "Opis zadania"}};
    for (const auto& c : windows) {
        QString warning;
        // Asking for TEV_RequestEntry lets one handler serve both entry windows.
        ModalDriver::whenModal<TEV_RequestEntry>([&](TEV_RequestEntry* w) {
            // The reply is prepared before the click because OK raises the warning at once, and
            // its text is caught in the variable for the check after the window has closed.
            answer(true, &warning);
            QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
            EXPECT_TRUE(w->isVisible());
            QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
        });
        EXPECT_EQ(c.open(), 0);
        // Both missing fields come in one message, title first and object second. Only the title's
        // label differs between the windows, so it is the one part filled in per case.
        EXPECT_EQ(warning, u"pole<b> %1 </b>jest wymagane<br>pole<b> Obiekt </b>jest wymagane<br>"_s.arg(
                               QString::fromUtf8(c.title)));
    }
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
}

TEST_F(EventEditors, RequestRefusedByTheDatabaseKeepsTheWindowWithWhatWasTyped)
{
    // The constraint turns away exactly the name X, so the first save fails in the database itself
    // and the second, with Stuk, passes.
    script(u"ALTER TABLE EV ADD CONSTRAINT EV_NO_X CHECK (NAME <> 'X');"_s);
    MessageRecorder messages;
    ModalDriver::whenModal<TEV_ZA>([&](TEV_ZA* w) {
        w->PresetObject(kPress, false);
        type(w->MultiEdit_nazwa, u"X"_s);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        // The ASSERT guards the access to the first message on the next line.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"nie został zapisany"_s));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"X"_s);
        // The retry happens in the same window, with the object left as it was, so a refused save
        // must not have dropped the other fields.
        type(w->MultiEdit_nazwa, u"Stuk"_s);
        QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
    });
    const int id = orvo_wf->W.EV.ZgloszenieAwarii();
    EXPECT_GT(id, 0);
    // The single row carries the id the call returned, so the refused attempt left nothing behind.
    EXPECT_EQ(rows(u"SELECT ID, NAME FROM EV"_s), QStringList{u"%1|Stuk"_s.arg(id)});
}
