// The TPM desktop panel and the entry layer it works through: the slot
// rights, the requests with a login on demand, the TPM menu, the button
// codes, the counters and the accident line, and the panel at 1024 x 768.

#include "EventEditorsFixture.h"
#include "ModalDriver.h"
#include "SignInOnDemand.h"
#include "WallClock.h"
#include "WholeTexts.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "entry/uTPM_WF.h"
#include "entry/uTPM_WF_windows.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/UMultiEdit.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "panel/uORVOS_D_TPM.h"
#include "panel/uTPM_PM_File.h"
#include "reactive/uEV_ZA.h"
#include "tool/uTPM_tool.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace test_uORVOS_D_TPM {

// Stands in for the TPM windows: closes with the tag given.
class TpmStandIn : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(QVariant cdi MEMBER cdi)
    Q_PROPERTY(QVariant MD MEMBER MD)
public:
    using QDialog::QDialog;
    // Exposed as properties by MEMBER, so code that holds only a QDialog can set and read them by
    // name.
    int Tag = 0;
    QVariant cdi, MD;
    // Static, because the tests register the type and never hold the window itself; SetUp puts
    // both back, so that one test's count does not reach the next.
    static inline int opened = 0;
    static inline int closeWith = 10;
    Q_INVOKABLE void FormBuild() {}
    void showEvent(QShowEvent* e) override
    {
        // The tag is set before the close, so it is there when the dialog returns. The accept is
        // queued because closing inside the show event would end the dialog while it is still
        // being shown.
        QDialog::showEvent(e);
        ++opened;
        Tag = closeWith;
        QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
    }
};

// Machine 1 is the only one prepared for TPM here, and several tests below rely on its being the
// panel's current machine.
class TpmPanel : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        CreateTpmTool();
        TPMtool->cmtc = {};
        CreateTpmWF();
        TpmStandIn::opened = 0;
        TpmStandIn::closeWith = 10;
        script(u"update maszyny set tpm = 1, tpmdid = 5, tpmmid = 7 where id = 1;"_s);
    }
    // Writes the user straight into the session without a login. The old rights are wiped first,
    // so a round holds exactly the rights it lists, and SetUprawnienia runs last, on the finished
    // user.
    void setUser(int profil, std::initializer_list<int> rights)
    {
        TKVX_USER& u = KVX->USR->CU;
        u.zalogowany = true;
        u.profil = profil;
        u.uprawnienia = {};
        for (int r : rights)
            u.uprawnienia[size_t(r)] = true;
        orvo_set->SetUprawnienia();
    }
    // The size is given before FormBuild, so the form is built at a desktop-like width. The caller
    // owns the panel.
    std::unique_ptr<TORVOS_D_TPM> panel()
    {
        auto p = std::make_unique<TORVOS_D_TPM>();
        p->resize(1024, 700);
        p->FormBuild();
        return p;
    }
    int count(const QString& sql) { return value(sql).toInt(); }
};

TEST_F(TpmPanel, SlotOpensByRightsMonthAndAcknowledgement)
{
    orvo_wf->W.windows.Register<TpmStandIn>(ModuleWindow::TTPM_PM_Edit, WindowContract::Window);
    auto p = panel();
    // Year and month both come from one shifted date, so January works too: a month before
    // 2024-01-15 is 2023-12-15, which gives year 2023 and month 12.
    const QDate today = WallClockNow().date();
    const QDate lastMonth = today.addMonths(-1);
    // Indexes into the user's table of rights, as setUser fills it.
    constexpr int kKarty = 31, kAudyt = 32;
    const struct {
        const char* name;
        std::initializer_list<int> rights;
        QDate month;
        bool acknowledged;
        bool opens;
    } cases[] = {
        {"card right, this month", {kKarty}, today, false, true},
        {"card right, last month", {kKarty}, lastMonth, false, false},
        {"audit, last month", {kAudyt}, lastMonth, false, true},
        {"card right, acknowledged", {kKarty}, today, true, false},
        {"audit, acknowledged", {kAudyt}, today, true, true},
        {"no right", {}, today, false, false},
    };
    // The audit right opens the cell where the card right alone does not: for a past month and for
    // an acknowledged one.
    for (const auto& c : cases) {
        setUser(3, c.rights);
        p->sgbox1->year = quint16(c.month.year());
        p->sgbox1->mc = quint16(c.month.month());
        // Emptied in each round, or an acknowledgement from an earlier case would stay. Index 4 is
        // the slot that the last argument of ggcevent names below.
        p->sgbox1->RMW = {};
        p->sgbox1->RMW[4].ack = c.acknowledged;
        TpmStandIn::opened = 0;
        p->ggcevent(1, 1, 1, 4); // the month cell
        EXPECT_EQ(TpmStandIn::opened, c.opens ? 1 : 0) << c.name;
        // This user was logged in beforehand, so the request must not log them out as it does
        // after a login on demand.
        EXPECT_EQ(KVX->USR->CU.zalogowany, true) << c.name;
    }
}

TEST_F(TpmPanel, WeekCellWithoutWeeklyCardTellsAndAsksNoLogin)
{
    auto p = panel();
    KVX->USR->CU = TKVX_USER{}; // nobody: a login dialog would fail the test
    // Slot 0 is the week cell, and machine 1 was given no weekly card in SetUp.
    p->ggcevent(1, 1, 1, 0);
    EXPECT_FALSE(KVX->USR->CU.zalogowany);
    ASSERT_TRUE(KVX_D_MSG);
    // The message is still up after ggcevent has returned, so it must not block its caller.
    EXPECT_TRUE(KVX_D_MSG->isVisible());
}

TEST_F(TpmPanel, FailureRequestLogsOutAfterwardsAndOnlyASavedOneIsNoted)
{
    auto p = panel();
    sign_in_on_demand::AddAdministrator(t.db());
    const struct {
        const char* name;
        bool save;
        int comments;
    } cases[] = {{"cancelled", false, 0}, {"saved", true, 1}};
    // The table is not emptied between rounds, so the expected counts are running totals and the
    // cancelled case has to come first.
    for (const auto& c : cases) {
        // Both answers are prepared before the button is clicked: the click returns only when the
        // login box and then the request window have closed.
        sign_in_on_demand::SignIn();
        ModalDriver::whenModal<TEV_ZA>([save = c.save](TEV_ZA* w) {
            EXPECT_EQ(GetTag(w->MultiEdit_maszyna), 1);
            // Fails only when the machine field is enabled and the info button is visible
            // together; either one alone is accepted.
            EXPECT_FALSE(w->MultiEdit_maszyna->isEnabled() && w->XiButton_info->isVisible());
            if (!save) {
                QTest::mouseClick(w->XiButton_cancel, Qt::LeftButton);
                return;
            }
            w->MultiEdit_nazwa->writevstring(u"Wyciek"_s);
            QTest::mouseClick(w->XiButton_ok, Qt::LeftButton);
        });
        QTest::mouseClick(p->XiButton_awaria, Qt::LeftButton);
        EXPECT_FALSE(KVX->USR->CU.zalogowany) << c.name;
        EXPECT_EQ(count(u"select count(*) from tpm_pm_cmt"_s), c.comments) << c.name;
    }
    // Columns are joined with a bar: mode 3, machine 1, then the fixed prefix followed by the name
    // typed in the request.
    EXPECT_EQ(rows(u"select mode, m_id, note from tpm_pm_cmt"_s),
              QStringList{u"3|1|zgłoszenie awarii: Wyciek"_s});
    EXPECT_EQ(count(u"select count(*) from ev where mode = 3 and id_m = 1"_s), 1);
}

TEST_F(TpmPanel, MenuEditorsOnlyForProfilesOneAndTwo)
{
    // The editors must be registered first, since an item whose window is unknown is disabled
    // whatever the profile.
    for (const char* w : {ModuleWindow::TTPM_CMT_Form, ModuleWindow::TTPM_KAIZEN_Form,
                          ModuleWindow::TTPM_Karty_form, ModuleWindow::TTPM_PPR_form})
        orvo_wf->W.windows.Register<TpmStandIn>(w, WindowContract::Window);
    const struct {
        const char* name;
        bool logged;
        int profil; // stored; the flags count from 1
        bool editors;
    } cases[] = {{"profile 1", true, 0, true},
                 {"profile 2", true, 1, true},
                 {"profile 3", true, 2, false},
                 {"nobody", false, 0, false}};
    // "Nobody" has the same stored profile 0 as "profile 1", so the login flag alone makes the
    // difference between these two.
    for (const auto& c : cases) {
        setUser(c.profil, {});
        // Set after setUser, which marks every user as logged in.
        KVX->USR->CU.zalogowany = c.logged;
        const QList<TTPM_MenuItem> items = tpmwf->MenuItems();
        // Stops the test here if the list is shorter, because items up to index 4 are read next.
        ASSERT_EQ(items.size(), 5);
        EXPECT_TRUE(items[0].enabled && items[1].enabled) << c.name;
        EXPECT_EQ(items[3].enabled, c.editors) << c.name;
        EXPECT_EQ(items[4].enabled, c.editors) << c.name;
    }
    // A window nobody registered leaves its item disabled.
    TORVOS_MFactory fresh;
    // The real registrations wait in the fresh factory and come back with the second swap. The
    // user has the first profile, so only the missing window can disable the item.
    std::swap(orvo_wf->W.windows, fresh.W.windows);
    setUser(0, {});
    EXPECT_FALSE(tpmwf->MenuItems()[3].enabled);
    std::swap(orvo_wf->W.windows, fresh.W.windows);
}

TEST_F(TpmPanel, Code40WithoutDailyCardOffersOnlyTheSecondCard)
{
    int dayPrints = 0, monthPrints = 0;
    // The hooks refer to local counters while tpmwf outlives this test, so they are cleared at the
    // end, before the counters go out of scope.
    tpmwf->reports.card_day_manual = [&](const TTPM_MaszynyDB_Mdata&) { ++dayPrints; };
    tpmwf->reports.card_mc_manual = [&](const TTPM_MaszynyDB_Mdata&) { ++monthPrints; };
    // An id of 0 means that the machine has no daily card; 5 stands for one that has.
    for (int daily : {0, 5}) {
        TTPM_MaszynyDB_Mdata md;
        md.id_kkd = daily;
        // Prepared before buttonActioon, which waits in the menu. Closing the menu without a
        // choice must give 0 and print nothing.
        ModalDriver::whenModal<QMenu>([daily](QMenu* menu) {
            const QList<QAction*> a = menu->actions();
            ASSERT_EQ(a.size(), 2);
            EXPECT_EQ(a[0]->isEnabled(), daily != 0);
            EXPECT_TRUE(a[1]->isEnabled());
            menu->close();
        });
        EXPECT_EQ(tpmwf->buttonActioon(40, md), 0);
    }
    EXPECT_EQ(dayPrints + monthPrints, 0);
    tpmwf->reports = {};
}

TEST_F(TpmPanel, CountersAndAccidentLine)
{
    // The day is passed in, so the text does not depend on the clock: 10 May to 20 May is 10 days.
    // With no accidents the empty date is not used.
    EXPECT_EQ(TORVOS_D_TPM::AccidentLine(0, {}, QDate(2024, 5, 20)), u"Bez wypadków"_s);
    EXPECT_EQ(TORVOS_D_TPM::AccidentLine(3, QDate(2024, 5, 10), QDate(2024, 5, 20)),
              u"Wypadków w grupie: 3  ostatni 2024-05-10    10 dni temu"_s);
    const QDate today = WallClockNow().date();
    tr.start();
    // Year and month follow the clock, so that the row belongs to the current month whenever the
    // test runs. It has k = 1 and ck = 0, which leaves the third counter at zero.
    q.setSql(u"insert into tpm_pm_cmt (mode, m2, m_id, pm_id, u_id, rok, mc, dz, k, ck, note) "
             u"values (0, 0, 1, 0, 7, :r, :m, 1, 1, 0, 'x')"_s);
    q.setParam(0, today.year());
    q.setParam(1, today.month());
    q.execute();
    // Committed before the panel is built, so its queries find the row whatever transaction they
    // run in.
    tr.commit();
    auto p = panel();
    p->GetCount();
    EXPECT_EQ(p->Panel_mc1->text(), u"1"_s);
    EXPECT_EQ(p->Panel_mc2->text(), u"1"_s);
    EXPECT_EQ(p->Panel_mc3->text(), QString()); // 0 shows empty
    EXPECT_EQ(p->HTMLabel_wm->text(), u"Bez wypadków"_s);
}

TEST_F(TpmPanel, FitsAt1024x768AndScrollsTheGridSideways)
{
    // Changed before the panel is built, so that its first reading of machine 1 already has the
    // new value.
    script(u"update maszyny set tpmppr = 3 where id = 1;"_s);
    auto p = panel();
    p->resize(1000, 700); // the desktop tab of a 1024 x 768 screen
    p->show();
    // Lets the show and resize events reach the panel before its layout is measured.
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->big_scr);
    EXPECT_EQ(p->mview->MDB.id, 1);
    EXPECT_TRUE(p->Panel2->isEnabled());
    ExpectWholeTexts(*p);
    // The right pane is wider than the screen: it scrolls, nothing is cut.
    QScrollBar* bar = p->ScrollRight->horizontalScrollBar();
    // A range above zero proves that the content is wider than the view. Scrolled to the end, the
    // grid's right edge must then lie within the viewport, or its last columns could not be
    // reached.
    EXPECT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    EXPECT_LE(p->tpm_grid2->mapTo(p->ScrollRight->viewport(), QPoint(p->tpm_grid2->width(), 0)).x(),
              p->ScrollRight->viewport()->width());

    // An empty list greys the right pane with its text.
    p->Edit1->setText(u"nic takiego"_s);
    // A filter that matches no machine empties the list, and with it the selection.
    EXPECT_FALSE(p->Panel2->isEnabled());
    EXPECT_EQ(p->Panel2->palette().color(QPalette::Window), QColor(238, 238, 238));
    EXPECT_TRUE(p->HTMLabel3->plainText().contains(u"Nie zaznaczono żadnego obiektu."_s));

    // The larger layout only above 1750 x 880.
    p->resize(1800, 900);
    EXPECT_TRUE(p->big_scr);
    // 900 is high enough but 1700 is short of 1750, so both dimensions must pass, and the panel
    // has to return from the larger layout as well.
    p->resize(1700, 900);
    EXPECT_FALSE(p->big_scr);
}

TEST_F(TpmPanel, LegendRmPmAndFilesWindowsFit)
{
    TTPM_Legend legend;
    legend.show();
    ExpectWholeTexts(legend);
    TTPM_RMPM_View rmpm(1, u"Prasa"_s);
    rmpm.show();
    ExpectWholeTexts(rmpm);
    EXPECT_EQ(rmpm.Label1->text(), u"RM/PM dla Prasa"_s);
    // Only a daily card and the first file are filled in. The ids left at their defaults are what
    // must disable the buttons checked below.
    TTPM_MaszynyDB_Mdata md;
    md.id_kkd = 5;
    md.f1id = 4;
    md.f1c = u"Instrukcja"_s;
    TTPM_PM_File files(md);
    files.show();
    ExpectWholeTexts(files);
    EXPECT_FALSE(files.button(34)->isEnabled()); // no weekly card
    EXPECT_FALSE(files.button(31)->isEnabled());
    EXPECT_TRUE(files.fileButtons[0]->isEnabled());
    EXPECT_FALSE(files.fileButtons[1]->isEnabled());
}

} // namespace test_uORVOS_D_TPM

#include "test_uORVOS_D_TPM.moc"
