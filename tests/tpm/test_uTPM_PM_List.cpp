// The fill list of a machine's month, the year view of a machine or of a
// group and the information-card view, over a database with filled cards.

#include "EventEditorsFixture.h"
#include "FbDataSet.h"
#include "ModalDriver.h"
#include "SignInOnDemand.h"
#include "TpmWindows.h"
#include "WholeTexts.h"
#include "card/uTPM_Card.h"
#include "card/uTPM_CardJson.h"
#include "dialogs/messages/uKVX_D_DBOX.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "entry/uTPM_WF.h"
#include "fill/uTPM_PM_List.h"
#include "fill/uTPM_PM_ROK.h"
#include "fill/uTPM_PM_View.h"
#include "grid/uTPM_toolSG.h"
#include "launchers/ModuleWindows.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "tool/uTPM_tool.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace test_uTPM_PM_List {

// Stands in for the filling window and the fill list: keeps what it was given
// and closes with closeWith.
class FillStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QVariant cdi MEMBER cdi)
    Q_PROPERTY(QVariant MD MEMBER MD)
    Q_PROPERTY(int view_mode MEMBER view_mode)
public:
    using QDialog::QDialog;
    // The properties below expose these fields by name, so an opener can hand over its data
    // without knowing this class.
    int Tag = 0;
    QVariant cdi, MD;
    int view_mode = 0;
    // Static, because the window is gone by the time a test looks; a test that opens several
    // windows clears the list between them when it wants to count from zero.
    static inline QList<QVariant> given;
    static inline int closeWith = 10;
    Q_INVOKABLE void FormBuild() {}
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        // One class serves both kinds of opener: a card window is given cdi, a list is given MD.
        // cdi wins when it is set, so a list opener that leaves it unset has its MD recorded.
        given << (cdi.isValid() ? cdi : MD);
        Tag = closeWith;
        // Queued, so the dialog closes only after showEvent has returned and the event loop runs
        // again; Tag already holds the result by then.
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
};

// Each counts cell of the year view shows its three shift lines whole: the
// text as the grid lays it out needs no more than the cell's text area.
void ExpectCountsWhole(StringGrid& g)
{
    // Starts below the heading rows. A month or machine without cards has an empty counts cell and
    // is passed over.
    for (int row = g.FixedRows(); row < g.RowCount(); ++row) {
        if (g.Cell(2, row).isEmpty()) continue;
        QTextDocument doc;
        // The margin, the grid's font and the converted rich text must match what the grid uses
        // when painting; otherwise the measured size says nothing about the cell.
        doc.setDocumentMargin(1);
        doc.setDefaultFont(g.font());
        doc.setHtml(MiniHtml::ToRichText(g.Cell(2, row)).html);
        // The style keeps a focus margin and a pixel at each side of the text.
        const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
        // Only the width loses the style's margin, once at each side; the height is that of the
        // whole row.
        const QSize room(g.ColWidth(2) - 2 * margin, g.RowHeight(row));
        // The layout's sizes are fractions of a pixel, so they are rounded up before they meet
        // whole pixels: 99.2 needs 100.
        EXPECT_LE(std::ceil(doc.idealWidth()), room.width()) << "row " << row;
        EXPECT_LE(std::ceil(doc.size().height()), room.height()) << "row " << row;
    }
}

// Fixture for the windows that show filled cards. SetUp prepares the TPM tool, the entry layer and
// two machines with different card ids; fill adds filled cards, and show brings a window up and
// checks that its texts fit. Everything a test fills lies in May 2024, the month md points to.
class TpmFillWindows : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        CreateTpmTool();
        CreateTpmWF();
        FillStandIn::given.clear();
        FillStandIn::closeWith = 10;
        // Machine 2 gets card ids that differ from those in md, so the group test can tell whether
        // an opened list took the row's machine or kept the opener's data.
        script(u"UPDATE MASZYNY SET TPMDID = 5, TPMWID = 6, TPMMID = 7, TPM3OFF = 1 WHERE ID = 2;"_s);
        md.id = 1;
        md.nazwa = u"Prasa  [ P1 ]"_s;
        // Day, week and month card: the edit test expects 11 for a shift slot and 12 for a weekly
        // one. The row with id 12 is inserted only by the info-card test.
        md.id_kkd = 11;
        md.id_kkw = 12;
        md.id_kkm = 13;
        md.rok = 2024;
        md.mc = 5;
    }
    void setRights(std::initializer_list<int> rights)
    {
        TKVX_USER& u = KVX->USR->CU;
        u.zalogowany = true;
        u.profil = 3;
        // Cleared first, so the user holds exactly the rights listed and none from an earlier
        // call.
        u.uprawnienia = {};
        for (int r : rights)
            u.uprawnienia[size_t(r)] = true;
    }
    int fill(int mid, int dz, int zr, int state, int ack = 0)
    {
        // Adds a filled card for May 2024 and returns its id. A shift card has its day in DZ and
        // the shift in ZR; weekly and monthly cards have DZ 0 and go on in ZR, where 5 is shown as
        // T2 and 8 as Mc. The fixed CZAS gives the deletion question a known date.
        return myFib->InsertReturningID(q,
                                        u"INSERT INTO TPM_PM (M_ID, ROK, MC, DZ, ZR, STATE, ASTATE, CCOUNT, "
                                        u"CZAS) VALUES (:m, 2024, 5, :d, "
                                        u":z, :s, :a, 0, timestamp '2024-05-20 10:00:00')"_s,
                                        {mid, dz, zr, state, ack});
    }
    template <class W> void show(W& w)
    {
        // Caps the window at 1024 by 768, so the check for whole texts runs at a small screen
        // size; a window that is already smaller keeps its size.
        w.resize(std::min(w.width(), 1024), std::min(w.height(), 768));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QCoreApplication::processEvents();
        ExpectWholeTexts(w);
    }
    // The fill list of the fixture's machine and month, shown.
    void showList(TTPM_PM_List& w)
    {
        w.MD = md;
        w.FormBuild();
        show(w);
    }
    int number(const QString& sql) { return value(sql).toInt(); }

    // Tests copy this into a window's MD, so a window changing its month or year leaves it as it
    // was.
    TTPM_MaszynyDB_Mdata md;
};

TEST_F(TpmFillWindows, TheListTellsEachRowsSlotAndADeletionKeepsTheComments)
{
    // Right 33 alone enables deleting but not editing; the edit test uses 32 for the opposite
    // button.
    setRights({33});
    const int shift = fill(1, 5, 2, 1, 1);
    fill(1, 0, 5, 2);
    fill(1, 0, 8, 3);
    fill(2, 5, 2, 1); // another machine
    script(
        u"INSERT INTO TPM_PM_CMT (ID, MODE, M_ID, PM_ID, ROK, MC, DZ, NOTE) VALUES (1, 1, 1, %1, 2024, 5, 5, "
        u"'Wyciek');"_s.arg(shift));
    TTPM_PM_List w;
    showList(w);
    EXPECT_TRUE(w.XiButton_delete->isEnabled());
    EXPECT_FALSE(w.XiButton_edit->isEnabled());
    fb::DataSet& ds = w.dataset();
    ASSERT_EQ(ds.rowCount(), 3);
    QStringList rows;
    for (int row = 0; row < 3; ++row) {
        // Fields are read from the current record, so the record must be moved before each row is
        // put together.
        ds.setRecNo(row);
        rows << ds.field(u"cMode"_s).asString() + u"|"_s + ds.field(u"cDZ"_s).asString() + u"|"_s +
                    ds.field(u"cZR"_s).asString() + u"|"_s + ds.field(u"cStatus"_s).asString();
    }
    // Sorted, so the order of the select does not matter. The comparison is case sensitive, which
    // puts "co Miesiąc" after both capitalised names.
    rows.sort();
    EXPECT_EQ(rows,
              (QStringList{u"Co tydzień||T2|NC"_s, u"Dzień / zmiana|5|2|OK"_s, u"co Miesiąc||Mc|PB"_s}));

    // A double click on the grid's shift cell goes to its row, with its comment.
    w.gridClicked(0, 5, 2);
    EXPECT_EQ(w.DVS->DSA->ID(1), shift);
    EXPECT_EQ(w.AdvMemo1->toPlainText(), u"Wyciek"_s);
    EXPECT_EQ(w.sg->currentIndex().column(), 5);
    // RM keeps four places per day, so day 5, shift 2 is at 5 * 4 + 2 = 22. The acknowledgement
    // comes from the last argument given to fill.
    EXPECT_TRUE(w.sgbox1->RM[5 * 4 + 2].ack);

    QString question;
    // Set up before the click, because the click opens a modal box and the test goes on only when
    // that box has been answered.
    ModalDriver::whenModal<TKVX_D_DBOX>([&question](TKVX_D_DBOX* box) {
        question = box->dset.tbody;
        QTest::mouseClick(box->firstButton(), Qt::LeftButton);
    });
    QTest::mouseClick(w.XiButton_delete, Qt::LeftButton);
    EXPECT_TRUE(question.contains(u"2024-05-20"_s));
    EXPECT_TRUE(question.contains(u"Komentarze tej karty pozostaną"_s));
    EXPECT_EQ(number(u"select count(*) from tpm_pm where id = %1"_s.arg(shift)), 0);
    // The comment outlives its card: its pm_id still holds the id of the deleted row.
    EXPECT_EQ(number(u"select count(*) from tpm_pm_cmt where pm_id = %1"_s.arg(shift)), 1);
    EXPECT_EQ(ds.rowCount(), 2);
    // The slot in the month grid has to be emptied along with the list row, both status and
    // acknowledgement.
    EXPECT_EQ(w.sgbox1->RM[5 * 4 + 2].status, 0);
    EXPECT_FALSE(w.sgbox1->RM[5 * 4 + 2].ack);
    EXPECT_EQ(w.Tag, 10);
}

TEST_F(TpmFillWindows, EditOpensTheRowsCardAndCardShowsTheRow)
{
    // Both the edit and the view button open their window under this name, so one registration
    // catches both.
    orvo_wf->W.windows.Register<FillStandIn>(ModuleWindow::TTPM_PM_Edit, WindowContract::Window);
    setRights({32});
    fill(1, 0, 6, 1);
    const int day = fill(1, 3, 1, 1);
    TTPM_PM_List w;
    showList(w);
    ASSERT_TRUE(w.XiButton_edit->isEnabled());
    // Each case is a click and the slot it must lead to. In mode 1, row 2 of column 1 is the
    // weekly slot 6 with day 0, card 12 and period 1; in mode 0 the column is the day and the row
    // the shift, so (3, 1) gives day 3, shift 1 and card 11.
    const struct {
        int mode, col, row;
        quint16 zr, dz;
        int card;
        quint8 period;
    } cases[] = {{1, 1, 2, 6, 0, 12, 1}, {0, 3, 1, 1, 3, 11, 0}};
    for (const auto& c : cases) {
        FillStandIn::given.clear();
        w.gridClicked(c.mode, c.col, c.row);
        QTest::mouseClick(w.XiButton_edit, Qt::LeftButton);
        ASSERT_EQ(FillStandIn::given.size(), 1);
        const auto cdi = FillStandIn::given[0].value<TTPM_Card_SetPar>();
        EXPECT_EQ(cdi.zr, c.zr);
        EXPECT_EQ(cdi.dz, c.dz);
        EXPECT_EQ(cdi.card_id, c.card);
        EXPECT_EQ(cdi.period, c.period);
        EXPECT_EQ(cdi.rok, 2024);
        EXPECT_EQ(cdi.mc, 5);
        EXPECT_EQ(cdi.m_id, 1);
    }
    EXPECT_EQ(w.Tag, 10);
    EXPECT_EQ(w.DVS->DSA->ID(1), day); // back on the edited row after the reload
    FillStandIn::given.clear();
    QTest::mouseClick(w.XiButton_view, Qt::LeftButton);
    ASSERT_EQ(FillStandIn::given.size(), 1);
    // Viewing hands over the id of the filled card, where editing handed over the id of the
    // machine's card definition.
    EXPECT_EQ(FillStandIn::given[0].value<TTPM_Card_SetPar>().card_id, day);
}

TEST_F(TpmFillWindows, WithNobodyLoggedInEditAndDeleteAskForALoginAndLogOutAfter)
{
    orvo_wf->W.windows.Register<FillStandIn>(ModuleWindow::TTPM_PM_Edit, WindowContract::Window);
    // The administrator signs in as "abc" and the worker without rights as "xyz"; the cases below
    // choose between them.
    sign_in_on_demand::AddAdministrator(t.db());
    sign_in_on_demand::AddWorkerWithoutRights(t.db());
    const int day = fill(1, 3, 1, 1);
    TTPM_PM_List w;
    showList(w);
    // Nobody is logged in and no rights are set, yet both buttons are enabled, because the login
    // is asked for on the click.
    EXPECT_TRUE(w.XiButton_edit->isEnabled());
    EXPECT_TRUE(w.XiButton_delete->isEnabled());
    // Runs the select anew on each call, so every case sees the table as it is after its click.
    const auto cards = [&] { return number(u"select count(*) from tpm_pm where id = %1"_s.arg(day)); };

    const struct {
        const char* name;
        QPushButton* button;
        // The struct has no name, so the rows below reach these values through cases[0].
        enum { Refused, NoRight, Allowed } how;
        // A running total, as the list of opened windows is not cleared between cases: it becomes
        // 1 with the allowed edit and stays 1 through the deletions.
        qsizetype opened;
        int left;
    } cases[] = {
        {"edit, refused login", w.XiButton_edit, cases[0].Refused, 0, 1},
        {"edit, no right", w.XiButton_edit, cases[0].NoRight, 0, 1},
        {"edit", w.XiButton_edit, cases[0].Allowed, 1, 1},
        {"delete, refused login", w.XiButton_delete, cases[0].Refused, 1, 1},
        {"delete, no right", w.XiButton_delete, cases[0].NoRight, 1, 1},
        {"delete", w.XiButton_delete, cases[0].Allowed, 1, 0},
    };
    for (const auto& c : cases) {
        if (c.how == c.Refused)
            sign_in_on_demand::RefuseSignIn();
        else
            sign_in_on_demand::SignIn(c.how == c.NoRight ? u"xyz"_s : u"abc"_s);
        // Only the allowed deletion gets as far as the question, so only there is an answer
        // prepared.
        if (c.how == c.Allowed && c.button == w.XiButton_delete)
            ModalDriver::whenModal<TKVX_D_DBOX>(
                [](TKVX_D_DBOX* box) { QTest::mouseClick(box->firstButton(), Qt::LeftButton); });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_FALSE(KVX->USR->CU.zalogowany) << c.name;
        EXPECT_EQ(FillStandIn::given.size(), c.opened) << c.name;
        EXPECT_EQ(cards(), c.left) << c.name;
        // The message for a missing right is still on screen after the click; it is closed here so
        // that it cannot be taken for the next case's message.
        if (c.how == c.NoRight) {
            ASSERT_TRUE(KVX_D_MSG) << c.name;
            EXPECT_TRUE(KVX_D_MSG->isVisible()) << c.name;
            KVX_D_MSG->close();
        }
    }
}

TEST_F(TpmFillWindows, TheYearViewFollowsTheSelectorForAMachineAndTheOpenerForAGroup)
{
    orvo_wf->W.windows.Register<FillStandIn>(ModuleWindow::TTPM_PM_List, WindowContract::Window);
    fill(1, 5, 1, 1);
    fill(1, 6, 2, 3);
    fill(2, 0, 8, 1);
    {
        // The inner block destroys the machine's view before md is turned into a group and the
        // second view is built.
        TTPM_PM_ROK w;
        w.MD = md;
        w.mode = 0;
        show(w);
        EXPECT_EQ(w.windowTitle(), u"Lista kart kontrolnych dla Prasa  [ P1 ]"_s);
        EXPECT_EQ(w.combo_rok->currentText(), u"2024"_s); // the year the table shows
        // For a single machine the row number is the month: May has cards and so a text and a
        // button, April has neither.
        EXPECT_TRUE(w.sg1->Cell(2, 5).contains(u"Z 1"_s));
        EXPECT_TRUE(w.sg1->HasButton(4, 5));
        EXPECT_TRUE(w.sg1->Cell(2, 4).isEmpty());
        ExpectCountsWhole(*w.sg1);
        EXPECT_FALSE(w.sg1->HasButton(4, 4));
        w.openList(5);
        ASSERT_EQ(FillStandIn::given.size(), 1);
        EXPECT_EQ(FillStandIn::given[0].value<TTPM_MaszynyDB_Mdata>().mc, 5);
        EXPECT_EQ(w.Tag, 10);
        // Another year of the selector shows its months.
        w.combo_rok->setCurrentIndex(0);
        EXPECT_EQ(w.MD.rok, w.RMSelect->year);
        EXPECT_TRUE(w.sg1->Cell(2, 5).isEmpty());
    }
    FillStandIn::given.clear();
    // Fills the group up to its limit with machines 1 to 500. Only 1 and 2 have cards in May 2024,
    // so only their rows get a button.
    md.id_list_count = TTPM_MaszynyDB::kGroupLimit;
    for (int i = 0; i < md.id_list_count; ++i)
        md.id_list << TTPM_MaszynyDB_idlist{i + 1, u"Maszyna %1  [ M%1 ]"_s.arg(i + 1)};
    TTPM_PM_ROK w;
    w.MD = md;
    w.mode = 1;
    show(w);
    EXPECT_FALSE(w.Panel_rm->isVisible());
    EXPECT_EQ(w.windowTitle(), u"Lista kart kontrolnych dla grupy maszyn"_s);
    // One heading row and 500 machines; in a group the row is the machine's place on the list, not
    // a month.
    ASSERT_EQ(w.sg1->RowCount(), 501);
    EXPECT_EQ(w.sg1->Cell(1, 500), u"Maszyna 500  [ M500 ]"_s);
    EXPECT_TRUE(w.sg1->HasButton(4, 1));
    EXPECT_TRUE(w.sg1->HasButton(4, 2));
    EXPECT_FALSE(w.sg1->HasButton(4, 3));
    ExpectCountsWhole(*w.sg1);
    // The selector does not move the group's month.
    w.combo_rok->setCurrentIndex(0);
    EXPECT_EQ(w.MD.rok, 2024);
    EXPECT_TRUE(w.sg1->HasButton(4, 2));
    // The list opens for the row's machine with that machine's cards.
    w.openList(2);
    ASSERT_EQ(FillStandIn::given.size(), 1);
    const auto opened = FillStandIn::given[0].value<TTPM_MaszynyDB_Mdata>();
    EXPECT_EQ(opened.id, 2);
    EXPECT_EQ(opened.nazwa, u"Maszyna 2  [ M2 ]"_s);
    // 5 and 7 are the card ids SetUp stored for machine 2; md itself still carries 11 and 13.
    EXPECT_EQ(opened.id_kkd, 5);
    EXPECT_EQ(opened.id_kkm, 7);
    EXPECT_TRUE(opened.z3off);
    EXPECT_EQ(opened.mc, 5);
}

TEST_F(TpmFillWindows, TheInfoCardShowsThePeriodsCardOrItsAbsence)
{
    QJsonObject o;
    TTPM_Card_rec_rec r;
    r.nazwa = u"Sprawdzić osłony"_s;
    TpmJson::WriteRow(o, 1, r);
    TTPM_card_set set;
    set.uwagi_use = true;
    set.uwagi_caption = u"Uwagi"_s;
    set.uwagi = u"Tylko po wyłączeniu"_s;
    // The last argument is the number of task rows written before, here the single row 1.
    TpmJson::WriteCardSet(o, set, 1);
    RegisterTpmFillWindows(orvo_wf->W.windows);
    for (const char* window :
         {ModuleWindow::TTPM_PM_List, ModuleWindow::TTPM_PM_ROK, ModuleWindow::TTPM_PM_View})
        EXPECT_TRUE(tpmwf->CanOpen(window)) << window;
    EXPECT_TRUE(tpmwf->ActionAvailable(34, md));
    // Id 12 is md's weekly card. The JSON goes between SQL quotes as it is, so texts added to this
    // card must not contain an apostrophe.
    script(u"INSERT INTO TPM_KARTY (ID, NAZWA, PERIOD, JSCFG) VALUES (12, 'T', 1, '%1');"_s.arg(
        TpmJson::Text(o)));
    {
        TTPM_PM_View w;
        w.MD = md;
        w.MD.wydzia = u"Tłocznia"_s;
        // Period 1 makes the view take the weekly card, id_kkw, which is the one inserted above.
        w.MD.period = 1;
        show(w);
        EXPECT_TRUE(w.HTMLabel_head->plainText().contains(u"Prasa"_s));
        EXPECT_TRUE(w.HTMLabel_head->plainText().contains(u"Tłocznia"_s));
        // The heading and the card's one task; without a card, as further down, only the heading
        // is left.
        EXPECT_EQ(w.sgp->rowCount(), 2);
        EXPECT_EQ(w.sgp->item(1, TTPM_Card::cNazwa)->text(), u"Sprawdzić osłony"_s);
        EXPECT_TRUE(w.sgp->isColumnHidden(TTPM_Card::cOk));
        EXPECT_TRUE(w.AdvMemo_uwagi->isVisible());
        EXPECT_EQ(w.AdvMemo_uwagi->toPlainText(), u"Tylko po wyłączeniu"_s);
        EXPECT_EQ(w.Label_uwagi->text(), u"Uwagi"_s);
    }
    // MD keeps its defaults here, so the view has no machine to describe and no card to load and
    // must show its placeholder texts.
    TTPM_PM_View w;
    w.MD.period = 2; // no monthly card, no machine
    show(w);
    EXPECT_EQ(w.HTMLabel_head->plainText(), u"Tu po powiązaniu karty z objektem pojawią się jego dane"_s);
    EXPECT_EQ(w.sgp->rowCount(), 1);
    EXPECT_FALSE(w.AdvMemo_uwagi->isVisible());
    EXPECT_EQ(w.Label_uwagi->text(), u"nie zdefiniowano dodatkowego opisu"_s);
}

} // namespace test_uTPM_PM_List

#include "test_uTPM_PM_List.moc"
