// The reactive event editor through its controls on a real database: the
// closed flag and order group by kind and status, the required fields, the
// conversion of requests, the change of kind, a refused save and cancel.

#include "AssetWindows.h"
#include "DaylightSaving.h"
#include "EventEditorsFixture.h"
#include "MessageRecorder.h"
#include "WholeTexts.h"
#include "issues/uPARTS_RC_Get.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/HtmlComboBox.h"
#include "look/controls/HtmlRadioGroup.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "reactive/uEV_ExMd.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVT.h"
#include "register/uASSET_Form_GET.h"
#include "settings/uORVOS_Setup_Dict.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {

// Chooses status item i as a user does: a click on its caption.
void chooseStatus(TEV_ExMd* w, int i)
{
    QTest::mouseClick(w->rg1->caption(i), Qt::LeftButton);
}

// Service from an hour after the report to two hours after it.
void serviceAfterReport(TEV_ExMd* w)
{
    // TDateTime counts in days, so 1.0 / 24 is one hour. A report at 8:00 gives a start at 9:00
    // and an end at 10:00, hence one hour of waiting, one of work and two of downtime. The report
    // time is read from the window, so the status can be finished whatever that time is.
    const TDateTime ta = w->MultiEdit_TA->vDateTime();
    w->MultiEdit_TB->writedatetime(TDateTime(ta.days() + 1.0 / 24));
    w->MultiEdit_TE->writedatetime(TDateTime(ta.days() + 2.0 / 24));
}

} // namespace

TEST_F(EventEditors, SavedStatusGivesTheClosedFlagAndOrderGroupOfItsKind)
{
    // Kinds 0 and 4 have nine statuses and close at the last, 8; kinds 1 and 5 have four and close
    // at 3. Each kind is tried finished and unfinished: kind 0 at status 7 is still open and gets
    // group 5, at status 8 it is closed and gets 40.
    const struct {
        int kind, status, ok, gorder;
    } cases[] = {{0, 8, 1, 40}, {0, 7, 0, 5},  {4, 8, 1, 40}, {4, 0, 0, 5},
                 {1, 3, 1, 45}, {1, 2, 0, 10}, {5, 3, 1, 45}, {5, 1, 0, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " status " << c.status);
        // The driver is set up before EVEVEdit, which returns the saved id only when the window
        // has closed. The same pattern runs through the tests below.
        ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
            ExpectWholeTexts(*w);
            EXPECT_EQ(w->rg1->count(), c.kind == 0 || c.kind == 4 ? 9 : 4);
            EXPECT_EQ(w->rg1->itemIndex(), 0);
            EXPECT_FALSE(w->MultiEdit_maszyna->button()->isEnabled()) << "no asset picker registered here";
            EXPECT_FALSE(w->XiButton4->isEnabled()) << "the part issue is still to come";
            EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s);
            type(w->MultiEdit_nazwa, u"Wyciek"_s);
            chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa [ P1 ]"_s);
            chooseStatus(w, c.status);
            serviceAfterReport(w);
            QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        });
        const int id = orvo_wf->W.EV.EVEVEdit(quint8(c.kind), 0, 0, 0);
        ASSERT_GT(id, 0);
        // The counter 1234.5 and the two person ids 7 are not entered by the driver: the editor
        // fills them in. The last two values, 1 and 2, are the hours that serviceAfterReport()
        // gives.
        EXPECT_EQ(
            rows(u"SELECT MODE, STATE, OK, GORDER, CCOUNT, ID_PW, ID_PO, HWAIT, HDOWN FROM EV WHERE ID = %1"_s
                     .arg(id)),
            QStringList{u"%1|%2|%3|%4|1234.5|7|7|1|2"_s.arg(c.kind).arg(c.status).arg(c.ok).arg(c.gorder)});
        // A new event leaves one log line marked "[+]".
        EXPECT_EQ(text(u"SELECT PRX FROM EV_LOG WHERE ID_EV = %1"_s.arg(id)), u"[+]"_s);
    }
}

TEST_F(EventEditors, NameObjectAndTimesAreRequiredAndCancelWritesNothing)
{
    QString warning;
    ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
        // answer() has to be in place before the click, as the warning comes up during it. The
        // text is collected in "warning", and the call is repeated ahead of each further warning.
        answer(true, &warning);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        EXPECT_TRUE(warning.contains(u"pole<b> Nazwa </b>jest wymagane"_s)) << qPrintable(warning);
        EXPECT_TRUE(warning.contains(u"pole<b> Obiekt </b>jest wymagane"_s));
        EXPECT_TRUE(w->isVisible());
        // Finished with no start or end: the times are checked too.
        type(w->MultiEdit_nazwa, u"Wyciek"_s);
        chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa"_s);
        // Status 8 needs a start and an end, and neither has been entered. The exact comparison
        // below also shows that the name and object warnings are gone.
        chooseStatus(w, 8);
        answer(true, &warning);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        EXPECT_EQ(warning,
                  u"Czas rozpoczęcia mniejszy od od czasu zgłoszenia<br>Czas zakończenia mniejszy od od "
                  u"czasu zgłoszenia<br>"_s);
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Wyciek"_s) << "what was typed stays";
        // Cancelling makes EVEVEdit return 0, and no row may exist even after two attempts to
        // save.
        QTest::mouseClick(w->XiButton2, Qt::LeftButton);
    });
    EXPECT_EQ(orvo_wf->W.EV.EVEVEdit(0, 0, 0, 0), 0);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
}

// A suspension longer than the service would store a negative work time and
// cost: the save is refused with the reason, as an end before the start is.
TEST_F(EventEditors, ASuspensionLongerThanTheServiceIsRefusedWithItsReason)
{
    // The hourly rate the cost button works with. One hour of service less two of suspension is -1
    // h and a cost of -50; with a suspension of 0.25 h it is 0.75 h and 37.5.
    orvo_set->koszt_gp = 50;
    QString warning;
    ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
        type(w->MultiEdit_nazwa, u"Wyciek"_s);
        chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa"_s);
        chooseStatus(w, 8);
        serviceAfterReport(w);
        w->MultiEdit_hsusp->writevfloat(2);
        // The cost is calculated from the times as they stand at the click and is not part of the
        // save. That is why the button is pressed again below once the suspension has been
        // corrected; otherwise the old negative cost would be refused again.
        QTest::mouseClick(w->XiButton_koszt, Qt::LeftButton);
        EXPECT_TRUE(w->HTMLabel_err->miniHtml().contains(u"TWork [Tsusp] 0"_s)) << "the marker stays";
        answer(true, &warning);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        // The cost made from a negative work time is below zero, too.
        EXPECT_EQ(warning, u"Czas zawieszenia (Tsusp) większy od czasu obsługi (Tserv)<br>"
                           u"Pole „Koszt” nie może być ujemne.<br>"_s);
        EXPECT_TRUE(w->isVisible());
        w->MultiEdit_hsusp->writevfloat(0.25);
        QTest::mouseClick(w->XiButton_koszt, Qt::LeftButton);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
    });
    const int id = orvo_wf->W.EV.EVEVEdit(0, 0, 0, 0);
    ASSERT_GT(id, 0);
    // HWORK stays the full hour of service. The suspension is stored beside it and lowers only the
    // cost.
    EXPECT_EQ(rows(u"SELECT HWORK, HSUSP, KOSZT FROM EV WHERE ID = %1"_s.arg(id)),
              QStringList{u"1|0.25|37.5"_s});
}

// The cost box takes no minus sign, but one pasted in gets there all the same:
// the save refuses it, naming the box by its caption, as it does a pasted
// text that is no number.
TEST_F(EventEditors, APastedNegativeOrNonNumberCostIsRefusedByItsCaption)
{
    // A negative number is told in the editor's own warning box together with other failed checks;
    // "5o", with a letter o, comes as a separate message that quotes the text.
    const struct {
        QString pasted;
        bool inBox; // told in the editor's warning box, else as a message
        QString told;
    } cases[] = {{u"-50"_s, true, u"Pole „Koszt” nie może być ujemne.<br>"_s},
                 {u"5o"_s, false, u"Pole „Koszt” pokazuje „5o”"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        QString warning;
        bool shown = false;
        ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
            type(w->MultiEdit_nazwa, u"Wyciek"_s);
            chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa"_s);
            chooseStatus(w, 8);
            serviceAfterReport(w);
            ExpectWholeTexts(*w);
            // Selecting everything makes the paste replace the old value. The clipboard is used
            // because typing would not get a minus sign into the box.
            w->MultiEdit_koszt->Fedit->selectAll();
            QApplication::clipboard()->setText(c.pasted);
            w->MultiEdit_koszt->Fedit->paste();
            MessageRecorder messages;
            // Only the first case brings up the warning box to be answered. The other is read from
            // the recorder below.
            if (c.inBox) answer(true, &warning);
            QTest::mouseClick(w->XiButton1, Qt::LeftButton);
            if (!c.inBox && !messages.shown.empty()) warning = messages.shown[0].second;
            // Noted before the cancel, which closes the window, so that the check after EVEVEdit
            // tells what the refused save left.
            shown = w->isVisible();
            QTest::mouseClick(w->XiButton2, Qt::LeftButton);
        });
        orvo_wf->W.EV.EVEVEdit(0, 0, 0, 0);
        EXPECT_TRUE(warning.contains(c.told)) << qPrintable(warning);
        EXPECT_TRUE(shown);
        EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
    }
}

TEST_F(EventEditors, RequestConvertedKeepsItsRowAndRequestColumns)
{
    // Kinds 0 and 5 are reached as a failure request and kind 1 as an operation request. The third
    // argument of ZAChange below follows the same split, as do the note in the header and the
    // wording of the question.
    const struct {
        int kind;
        const char* note;
    } cases[] = {{0, "  [Przekształcenie ze zgłoszenia awarii]"},
                 {5, "  [Przekształcenie ze zgłoszenia awarii]"},
                 {1, "  [Przekształcenie ze zgłoszenia eksploatacji]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const int id = addRequest(1, u"Stuk w prasie"_s, u"Głośny stuk przy każdym cyklu"_s);
        QString question;
        answer(true, &question);
        ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
            ExpectWholeTexts(*w);
            // The header is spread over several labels, so their texts are joined and searched for
            // the note.
            const QStringList header = [&] {
                QStringList texts;
                for (const QLabel* l : w->Panel_head->findChildren<QLabel*>())
                    texts << l->text();
                return texts;
            }();
            EXPECT_TRUE(header.join(u'|').contains(QString::fromUtf8(c.note)))
                << qPrintable(header.join(u'|'));
            EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Nowak Anna"_s)
                << "the converting user answers for it";
            // The request's description moves to the third memo, and the first starts empty for
            // the event's own text. The row shows the same: TXT3 holds the description and TXT1
            // nothing.
            EXPECT_TRUE(w->AdvMemo1->toPlainText().isEmpty());
            EXPECT_EQ(w->AdvMemo3->toPlainText(), u"Głośny stuk przy każdym cyklu"_s);
            EXPECT_EQ(w->Label_za1->text(), u"2024-05-06 07:45:00   Lis Jan"_s);
            EXPECT_EQ(w->Label_za2->text(), u"Stuk w prasie"_s);
            QTest::keyClicks(w->AdvMemo2, u"Dokrecono sruby"_s);
            // Status 8 finishes kind 0, and status 3 finishes kinds 1 and 5, so OK is 1 in each
            // case.
            chooseStatus(w, c.kind == 0 ? 8 : 3);
            serviceAfterReport(w);
            QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        });
        TORVO_EV_AR ev;
        EXPECT_TRUE(ev.ZAChange(nullptr, nullptr, c.kind == 1, c.kind, id));
        EXPECT_TRUE(question.contains(c.kind == 1 ? u"<b> Eksploatacja </b>"_s : u"Zgłoszenie awarii"_s))
            << qPrintable(question);
        // What came with the request is kept: its name, EX columns and report time, and person 8
        // as ID_PW. Only ID_PO becomes 7, the user who converts it. Both sides are turned into
        // std::string, so that a failure prints readable text.
        EXPECT_EQ(
            rows(u"SELECT MODE, OK, EX, EX_NAME, EX_IDP, EX_PR, EX_PW, EX_PP, TXT3, COALESCE(TXT1, ''), "
                 u"ID_PW, ID_PO, TIMEA FROM EV WHERE ID = %1"_s.arg(id))
                .join(u'/')
                .toStdString(),
            u"%1|1|1|Stuk w prasie|8|2|3|mistrz zmiany|Głośny stuk przy każdym cyklu||8|7|"
            u"2024-05-06T07:45:00.000Z"_s.arg(c.kind)
                .toStdString());
        EXPECT_EQ(text(u"SELECT PRX FROM EV_LOG WHERE ID_EV = %1"_s.arg(id)), u"[+FN]"_s);
    }
    // Three requests were added and three rows remain, so converting changes the request's row and
    // does not add an event next to it.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 3) << "each on its own row";
}

TEST_F(EventEditors, ConversionRefusedOrCancelledLeavesTheRequest)
{
    const int id = addRequest(2, u"Wymiana noży"_s, u"Tępe noże"_s);
    // Two ways out are tried. A "no" to the question returns false and opens no editor. After a
    // "yes" the editor is cancelled and ZAChange still returns true, so its result does not mean
    // that anything was converted.
    answer(false);
    TORVO_EV_AR ev;
    EXPECT_FALSE(ev.ZAChange(nullptr, nullptr, true, 1, id));
    answer(true);
    ModalDriver::whenModal<TEV_ExMd>([](TEV_ExMd* w) { QTest::mouseClick(w->XiButton2, Qt::LeftButton); });
    EXPECT_TRUE(ev.ZAChange(nullptr, nullptr, true, 1, id));
    // The row is still a request, with MODE 3 and its description in TXT1: moving the text to TXT3
    // is part of the save and not of opening the editor.
    EXPECT_EQ(rows(u"SELECT MODE, EX, TXT1 FROM EV"_s), QStringList{u"3|2|Tępe noże"_s});
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_LOG"_s), 0);
}

TEST_F(EventEditors, ARequestConvertedElsewhereIsNotConvertedAgain)
{
    const int id = addRequest(1, u"Stuk w prasie"_s, u"Głośny stuk"_s);
    // Another workstation turned it into a failure after this one listed it.
    script(u"UPDATE EV SET MODE = 0, NAME = 'Stuk - naprawa' WHERE ID = %1"_s.arg(id));
    MessageRecorder messages;
    answer(true);
    TORVO_EV_AR ev;
    // No editor driver is set up, because the refusal has to come before an editor opens. True is
    // returned although nothing was converted.
    EXPECT_TRUE(ev.ZAChange(nullptr, nullptr, false, 0, id)) << "its list reloads";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].second.contains(u"na innym stanowisku"_s));
    EXPECT_EQ(rows(u"SELECT MODE, NAME FROM EV"_s), QStringList{u"0|Stuk - naprawa"_s});
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_LOG"_s), 0);
}

TEST_F(EventEditors, KindChangesOncePerOpeningWithItsStatusRuleAndLogLine)
{
    // The menu position is not the kind: positions 0, 1, 2 and 3 stand for kinds 0, 4, 1 and 5.
    // The statuses are translated between the nine-item and the four-item list, so 5 becomes 3 on
    // the way to kind 4, and 8 becomes 3 on the way to kind 5, the finished item there.
    const struct {
        int fromKind, fromStatus, menuEntry, toKind, toStatus;
    } cases[] = {
        {0, 5, 1, 4, 3}, // to a defect: past item 3 becomes item 3
        {0, 2, 2, 1, 0}, // to an operation: items 0 to 3 become 0
        {1, 2, 0, 0, 2}, // to a failure: in service stays in service
        {0, 8, 3, 5, 3}, // to a modernisation: finished stays finished
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fromKind << " -> " << c.toKind);
        // The first opening only creates the event of the old kind. The change is made in a second
        // opening, on a row that already exists.
        ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
            type(w->MultiEdit_nazwa, u"Zdarzenie"_s);
            chooseObject(w->MultiEdit_maszyna, kLathe, u"Tokarka"_s);
            chooseStatus(w, c.fromStatus);
            serviceAfterReport(w);
            QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        });
        const int id = orvo_wf->W.EV.EVEVEdit(quint8(c.fromKind), 0, 0, 0);
        ASSERT_GT(id, 0);
        ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
            QStringList entries;
            // Both the menu choice and the answer to the question are prepared before the click
            // that brings them up one after the other.
            chooseFromMenu(c.menuEntry, &entries);
            answer(true);
            QTest::mouseClick(w->XiButton_cev, Qt::LeftButton);
            // The entry of the current kind keeps its place and shows a dash, so the positions of
            // the others do not shift.
            EXPECT_EQ(entries.filter(u"-"_s).size(), 1) << "the current kind is not offered";
            // After one change the button is off until the event is opened again.
            EXPECT_FALSE(w->XiButton_cev->isEnabled());
            EXPECT_EQ(w->rg1->itemIndex(), c.toStatus);
            EXPECT_EQ(w->Panel_head->palette().color(QPalette::Window), QColor(0xD2, 0xE9, 0xFF));
            EXPECT_EQ(w->Panel_e1->isVisibleTo(w), c.toKind == 0 || c.toKind == 4);
            QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        });
        // The third argument is 1 to open an existing row and 0 for a new one. The call still
        // passes the old kind, and the row must end up with the new one.
        EXPECT_EQ(orvo_wf->W.EV.EVEVEdit(quint8(c.fromKind), 0, 1, id), id);
        EXPECT_EQ(number(u"SELECT MODE FROM EV WHERE ID = %1"_s.arg(id)), c.toKind);
        // The line names both kinds, old and new, and is followed by other text, so only its
        // beginning is compared.
        EXPECT_TRUE(text(u"SELECT NAME FROM EV_LOG WHERE ID_EV = %1 AND PRX = '[E]'"_s.arg(id))
                        .startsWith(u"MC: \"%1\" na \"%2\"\r"_s.arg(evtools->ModeAsString(c.fromKind),
                                                                    evtools->ModeAsString(c.toKind))));
    }
}

TEST_F(EventEditors, EditLoadsTheRowAndAFileClearedIsStoredAsNone)
{
    // Written by script to have values the other tests do not set: a file, a failure code, a
    // weight, and a firm with a name but FZ_ID 0. The report at 8:00 and the start at 8:30 give
    // the half hour of waiting checked below.
    script(u"INSERT INTO ZASOBY (ID, NAZWA) VALUES (4, 'Instrukcja');\n"
           "INSERT INTO EV (ID, MODE, STATE, ID_M, NAME, TIMEA, TIMEB, ID_PO, ID_PW, FILE_ID, A_WAGA, A_KOD, "
           "FZ, "
           "FZ_ID, FZ_NAME) VALUES (50, 0, 2, 1, 'Wyciek', timestamp '2024-05-06 08:00:00', timestamp "
           "'2024-05-06 "
           "08:30:00', 8, 8, 4, 2, 1, 1, 0, 'Serwis Kowalski');"_s);
    ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
        ExpectWholeTexts(*w);
        EXPECT_EQ(w->MultiEdit_pracownik->vString(), u"Lis Jan"_s);
        EXPECT_FALSE(w->MultiEdit_pracownik->MeButton()) << "only who may change it picks the responsible";
        EXPECT_EQ(w->MultiEdit_file->vString(), u"Instrukcja"_s);
        EXPECT_EQ(w->MultiEdit_KA->vString(), u"[H1] Wyciek oleju"_s);
        EXPECT_TRUE(w->MultiEdit_KA->isEnabled()) << "the press's type has failure codes";
        EXPECT_EQ(w->combobox_waga->currentIndex(), 2);
        EXPECT_TRUE(w->MultiEdit_FZName->isEnabled());
        EXPECT_TRUE(w->Label_bf->isHidden()) << "a firm typed by hand is linked to none";
        EXPECT_EQ(w->rg1->itemIndex(), 2);
        // Status 2 is in service: the start can be entered, the end not yet.
        EXPECT_TRUE(w->MultiEdit_TB->isEnabled());
        EXPECT_FALSE(w->MultiEdit_TE->isEnabled());
        EXPECT_TRUE(w->HTMLabel_hh->plainText().contains(u"0.50h"_s));
        // Clears the file link. Together with the weight set to 3 it is the only change, so the
        // row read below also shows that the code, the firm and both persons survive a save that
        // did not touch them.
        QTest::mouseClick(w->XiButton10, Qt::LeftButton);
        w->combobox_waga->setCurrentIndex(3);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
    });
    EXPECT_EQ(orvo_wf->W.EV.EVEVEdit(0, 0, 1, 50), 50);
    EXPECT_EQ(rows(u"SELECT FILE_ID, A_WAGA, A_KOD, FZ_NAME, ID_PO, ID_PW, HWAIT FROM EV WHERE ID = 50"_s),
              QStringList{u"0|3|1|Serwis Kowalski|8|8|0.5"_s});
}

TEST_F(EventEditors, RefusedSaveSaysWhyAndKeepsTheWindowWithWhatWasTyped)
{
    script(u"INSERT INTO EV (ID, MODE, STATE, ID_M, NAME, TIMEA, ID_PO, ID_PW) VALUES (60, 1, 0, 2, "
           u"'Smarowanie', "
           "timestamp '2024-05-06 08:00:00', 7, 7);"_s);
    MessageRecorder messages;
    ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
        type(w->MultiEdit_nazwa, u"Smarowanie prowadnic"_s);
        // Another workstation deletes the row meanwhile.
        script(u"DELETE FROM EV WHERE ID = 60;"_s);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].second.contains(u"nie został zapisany"_s))
            << qPrintable(messages.shown[0].second);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->MultiEdit_nazwa->vString(), u"Smarowanie prowadnic"_s);
        QTest::mouseClick(w->XiButton2, Qt::LeftButton);
    });
    // The refused save leaves the window open, so it is closed by Cancel and the result is 0, as
    // when nothing was ever saved.
    EXPECT_EQ(orvo_wf->W.EV.EVEVEdit(1, 0, 1, 60), 0);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV_LOG"_s), 0);
}

TEST_F(EventEditors, AnEventDeletedElsewhereIsNotOpenedEmpty)
{
    MessageRecorder messages;
    // No driver is set up here, so the call can return only if the editor closes without help. The
    // message is the user's only sign of what happened.
    EXPECT_EQ(orvo_wf->W.EV.EVEVEdit(1, 0, 1, 61), 0) << "no such event: the editor closes by itself";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].second, u"Zdarzenie zostało usunięte na innym stanowisku."_s);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM EV"_s), 0);
}

TEST_F(EventEditors, HoursOverTheSpringNightAreStoredAsTheWallClockShowsThem)
{
    // The zone is in force while this object lives. The ASSERT below checks that it really took
    // effect, because in a zone without this clock change the test would pass and prove nothing.
    WarsawTimeZone zone;
    ASSERT_TRUE(WarsawTimeZone::inEffect());
    // On this night the Warsaw clock jumps from 2:00 to 3:00.
    const auto at = [](int h, int m) { return TDateTime::fromDateAndTime(QDate(2024, 3, 31), QTime(h, m)); };
    ModalDriver::whenModal<TEV_ExMd>([&](TEV_ExMd* w) {
        type(w->MultiEdit_nazwa, u"Wyciek"_s);
        chooseObject(w->MultiEdit_maszyna, kPress, u"Prasa"_s);
        chooseStatus(w, 8);
        w->MultiEdit_TA->writedatetime(at(1, 0));
        w->MultiEdit_TB->writedatetime(at(2, 30)); // the hour the clock skips
        w->MultiEdit_TE->writedatetime(at(4, 0));
        w->MultiEdit_hsusp->writevfloat(0.25);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
    });
    const int id = orvo_wf->W.EV.EVEVEdit(0, 0, 0, 0);
    ASSERT_GT(id, 0);
    // The hours are plain differences of the times shown: 1:00 to 2:30 is 1.5, 2:30 to 4:00 is
    // 1.5, and the whole is 3, though only two hours really passed. The skipped 2:30 must come
    // back unchanged and not be moved to 3:30.
    EXPECT_EQ(rows(u"SELECT TIMEB, HWAIT, HWORK, HDOWN, HSUSP FROM EV WHERE ID = %1"_s.arg(id)),
              QStringList{u"2024-03-31T02:30:00.000Z|1.5|1.5|3|0.25"_s});
}

TEST_F(EventEditors, SaveAndIssueOpensThePickerOnTheSavedEventOnceTheEditorHasClosed)
{
    script(
        u"INSERT INTO EV (ID, MODE, STATE, ID_M, NAME, TIMEA, ID_PO, ID_PW) VALUES (80, 0, 0, 1, 'Wyciek', "
        "timestamp '2024-05-06 08:00:00', 7, 7);"_s);
    // The right and the registered picker are both set up before the editor opens, where the issue
    // button has to be enabled. In the first test of this file, which sets up neither, the button
    // is disabled.
    orvo_set->U.historia_edit = true;
    orvo_wf->W.windows.Register<TPARTS_RC_Get>(ModuleWindow::TPARTS_RC_Get, WindowContract::Window);
    QStringList given;
    ModalDriver::whenModal<TEV_ExMd>([&given](TEV_ExMd* w) {
        ASSERT_TRUE(w->XiButton4->isEnabled());
        // The picker is answered once it opens, after the editor has closed.
        ModalDriver::whenModal<TPARTS_RC_Get>([&given](TPARTS_RC_Get* p) {
            given << u"%1|%2|%3|%4|%5|%6"_s.arg(p->id_ev)
                         .arg(p->id_m)
                         .arg(p->evstr, p->mstr)
                         .arg(p->typ)
                         .arg(p->repo_mode);
            QTest::mouseClick(p->XiButton_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->XiButton4, Qt::LeftButton);
        // The click only saves and leaves the request for the picker behind. The picker comes once
        // the editor has closed, before MultiEdit returns.
        EXPECT_TRUE(given.isEmpty()) << "not while the editor is open";
    });
    EXPECT_EQ(orvo_wf->W.EV.MultiEdit(80, 0), 80);
    // The picker is given the event's id and name and the object's id and caption, so it is tied
    // to the saved event without the user choosing either.
    EXPECT_EQ(given, QStringList{u"80|1|Wyciek|Prasa [ P1 ]|1|0"_s});
    // The request must be used up, or a later edit would open the picker again.
    EXPECT_FALSE(orvo_wf->W.EV.AfterRC.use);
}

TEST_F(EventEditors, AFailureGetsItsObjectThroughTheAssetPicker)
{
    // The registered asset windows are shared by all tests, so the former set is kept and put
    // back. Without the registration the object's button is disabled, as the first test expects.
    const TORVOS_Setup_Dict_Windows keptBoard = SetupDictAssetWindows();
    RegisterAssetWindows();
    ModalDriver::whenModal<TEV_ExMd>([](TEV_ExMd* w) {
        type(w->MultiEdit_nazwa, u"Wyciek"_s);
        ASSERT_TRUE(w->MultiEdit_maszyna->button()->isEnabled());
        // Set up before the click on the button, which does not return until the picker has
        // closed; the box can then be read on the next line.
        ModalDriver::whenModal<TASSET_Form_GET>([](TASSET_Form_GET* picker) {
            ExpectWholeTexts(*picker);
            ASSERT_TRUE(picker->DV.DSA->LocateId(1, kLathe));
            QTest::mouseClick(picker->XiButton_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->MultiEdit_maszyna->button(), Qt::LeftButton);
        EXPECT_EQ(w->MultiEdit_maszyna->vString(), u"Tokarka [ T1 ]"_s);
        // Status 0 needs neither a start nor an end, so the name and the object are enough to
        // save.
        chooseStatus(w, 0);
        QTest::mouseClick(w->XiButton1, Qt::LeftButton);
    });
    const int id = orvo_wf->W.EV.EVEVEdit(0, 0, 0, 0);
    // Restored before the ASSERT, which would leave the test early and keep the windows registered
    // for the tests that follow.
    SetupDictAssetWindows() = keptBoard;
    ASSERT_GT(id, 0);
    EXPECT_EQ(number(u"SELECT ID_M FROM EV WHERE ID = %1"_s.arg(id)), kLathe);
}
