// The window launchers on the real main window and database: every launcher
// reaches a window, the tile actions, the module menu and the procedures.

#include "ApplicationPhrases.h"
#include "MainWindowStart.h"
#include "core/uKVX_FotoID.h"
#include "launchers/ModuleWindows.h"
#include "launchers/StandInWindow.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/UMultiFiltr.h"
#include "photos/uKVX_FotoId_Windows.h"
#include "tools/uORVOS_Procedury.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace ModuleWindow;

namespace {

// Names in the order of showing, repeats included, since visits() was last cleared.
QStringList opened()
{
    QStringList names;
    for (const auto& v : StandInWindow::visits())
        names << v.window;
    return names;
}

// The module windows the shell's launchers open.
std::set<QString> windowsTheShellOpens()
{
    // The list is kept in a local because both iterators must come from the same object; two calls
    // of the function would give iterators into two different temporaries.
    const QStringList built = BuiltWindowsTheShellOpens();
    return {built.cbegin(), built.cend()};
}

// Every launcher of the window object with plain arguments, by name.
struct Launcher {
    // Used in failure messages only; the lookup of windows goes by what the call opens.
    const char* name;
    std::function<void(TORVOS_Window&)> call;
};
// The lambdas capture nothing and take the window object as an argument, so one static list serves
// the fresh factory of each test. The ids passed are arbitrary. A launcher left out of this list
// goes unchecked by the two tests that walk it.
const std::vector<Launcher>& everyLauncher()
{
    static const std::vector<Launcher> all{
        {"Firmy", [](TORVOS_Window& W) { W.Firmy(3); }},
        {"Firmy_get", [](TORVOS_Window& W) { W.Firmy_get(3); }},
        {"Projekty", [](TORVOS_Window& W) { W.Projekty(); }},
        {"Statystyki", [](TORVOS_Window& W) { W.Statystyki(); }},
        {"Personel_umiejetnosci", [](TORVOS_Window& W) { W.Personel_umiejetnosci(); }},
        {"pilne", [](TORVOS_Window& W) { W.pilne(); }},
        {"Asset", [](TORVOS_Window& W) { W.Asset.Asset(); }},
        {"Asset_get", [](TORVOS_Window& W) { W.Asset.Asset_get(3); }},
        {"AnalizaTechniczna", [](TORVOS_Window& W) { W.Asset.AnalizaTechniczna(3); }},
        {"Asset_harmonogram", [](TORVOS_Window& W) { W.Asset.Asset_harmonogram(); }},
        {"Dokumenty", [](TORVOS_Window& W) { W.Asset.Dokumenty(); }},
        {"Opomiarowanie", [](TORVOS_Window& W) { W.Asset.Opomiarowanie(); }},
        {"QInfo", [](TORVOS_Window& W) { W.Asset.QInfo(3); }},
        {"set_counters", [](TORVOS_Window& W) { W.Asset.set_counters(); }},
        {"set_counters_history", [](TORVOS_Window& W) { W.Asset.set_counters_history(); }},
        {"Tools", [](TORVOS_Window& W) { W.Asset.Tools(); }},
        {"Typ", [](TORVOS_Window& W) { W.Asset.Typ(3); }},
        {"Typ_Get", [](TORVOS_Window& W) { W.Asset.Typ_Get(3); }},
        {"Wzory", [](TORVOS_Window& W) { W.Asset.Wzory(); }},
        {"zasoby", [](TORVOS_Window& W) { W.Asset.zasoby(); }},
        {"zasoby_get", [](TORVOS_Window& W) { W.Asset.zasoby_get(3); }},
        {"FEMA", [](TORVOS_Window& W) { W.Safety.FEMA(); }},
        {"wypadki", [](TORVOS_Window& W) { W.Safety.wypadki(); }},
        {"Parts", [](TORVOS_Window& W) { W.Parts.Parts(3); }},
        {"Zamowienia", [](TORVOS_Window& W) { W.Parts.Zamowienia(3); }},
        {"ARC", [](TORVOS_Window& W) { W.Parts.ARC(3, u"Łożysko"_s); }},
        {"GetRCtoRepo", [](TORVOS_Window& W) { W.Parts.GetRCtoRepo(); }},
        {"RaportRC", [](TORVOS_Window& W) { W.Parts.RaportRC(); }},
        {"RaportRC2", [](TORVOS_Window& W) { W.Parts.RaportRC2(); }},
        {"Repo_Get", [](TORVOS_Window& W) { W.Parts.Repo_Get(); }},
        {"Repo_View", [](TORVOS_Window& W) { W.Parts.Repo_View(); }},
        {"SumaStanu", [](TORVOS_Window& W) { W.Parts.SumaStanu(); }},
        {"ViewLog", [](TORVOS_Window& W) { W.Parts.ViewLog(3, u"Łożysko"_s); }},
        {"MForumAdd", [](TORVOS_Window& W) { W.MM.MForumAdd(); }},
        {"MForumAddCmt", [](TORVOS_Window& W) { W.MM.MForumAddCmt(3); }},
        {"MForumAddEv", [](TORVOS_Window& W) { W.MM.MForumAddEv(0, 3, u"Awaria"_s); }},
        {"MiniMail", [](TORVOS_Window& W) { W.MM.MiniMail(3); }},
        {"MiniMailAddEV", [](TORVOS_Window& W) { W.MM.MiniMailAddEV(0, 3, u"Awaria"_s); }},
        {"EVEVEdit", [](TORVOS_Window& W) { W.EV.EVEVEdit(0, 1, 0, 0); }},
        {"OST_Edit", [](TORVOS_Window& W) { W.EV.OST_Edit(0, 0); }},
        {"HR_Z_Edit", [](TORVOS_Window& W) { W.EV.HR_Z_Edit(2, 3); }},
        {"HR_CFP_Edit", [](TORVOS_Window& W) { W.EV.HR_CFP_Edit(2, 3); }},
        {"ZgloszenieAwarii", [](TORVOS_Window& W) { W.EV.ZgloszenieAwarii(); }},
        {"ZgloszenieEksploatacji", [](TORVOS_Window& W) { W.EV.ZgloszenieEksploatacji(); }},
        {"Historia", [](TORVOS_Window& W) { W.EV.Historia(); }},
        {"Harmonogram", [](TORVOS_Window& W) { W.EV.Harmonogram(); }},
        {"ZgloszeniaA", [](TORVOS_Window& W) { W.EV.ZgloszeniaA(); }},
        {"ZgloszeniaAE", [](TORVOS_Window& W) { W.EV.ZgloszeniaAE(); }},
        {"inspekcje", [](TORVOS_Window& W) { W.EV.inspekcje(); }},
        {"PlanPostojow", [](TORVOS_Window& W) { W.EV.PlanPostojow(); }},
        {"grafik", [](TORVOS_Window& W) { W.EV.grafik(); }},
        {"logOP", [](TORVOS_Window& W) { W.EV.logOP(); }},
        {"Legenda", [](TORVOS_Window& W) { W.EV.Legenda(); }},
        {"PdM", [](TORVOS_Window& W) { W.EV.PdM(3, u"Prasa"_s); }},
        {"info", [](TORVOS_Window& W) { W.EV.info(3); }},
        {"AfterAddRC",
         [](TORVOS_Window& W) {
             // The row sets the flag itself, so its outcome does not hang on what an earlier
             // launcher left in AfterRC.
             W.EV.AfterRC.use = true;
             W.EV.AfterAddRC(1);
         }},
    };
    return all;
}

class Launchers : public ::testing::Test {
protected:
    Launchers() { StandInWindow::reset(); }
    ~Launchers() override { StandInWindow::reset(); }
    ApplicationPhrases phrases;
    TORVOS_MFactory factory;
    TORVOS_Window& W = factory.W;
};

} // namespace

TEST_F(Launchers, EveryLauncherAndActionReachesAModuleWindowAndEachOfThemHasALauncher)
{
    // The shell links no module: stand-ins take the place of their windows,
    // and each launcher must name one of them.
    RegisterStandIns(W.windows);
    // The check runs both ways. Every window a launcher opens must be on the list, and in the end
    // the names reached must equal the list, so an entry without a launcher fails as well.
    const std::set<QString> known = windowsTheShellOpens();
    std::set<QString> reached;
    for (const Launcher& l : everyLauncher()) {
        // Cleared for each launcher, so that opened() holds the windows of this one alone and a
        // silent launcher cannot pass on its predecessor's visit.
        StandInWindow::visits().clear();
        l.call(W);
        EXPECT_FALSE(opened().isEmpty()) << l.name << " reaches no window";
        for (const QString& name : opened()) {
            EXPECT_TRUE(known.count(name)) << l.name << " reaches " << qPrintable(name);
            reached.insert(name);
        }
    }
    // Numbers without an action are tried as well, so opening nothing is accepted here; the exact
    // window for each number is checked in the desktop test. What actions open does not count as
    // reached, which is left to the launchers.
    for (int nr = 0; nr <= 150; ++nr) {
        if (nr == 22) continue; // the procedures, which the shell holds
        StandInWindow::visits().clear();
        W.WAction(nr);
        for (const QString& name : opened())
            EXPECT_TRUE(known.count(name)) << "action " << nr << " reaches " << qPrintable(name);
    }
    EXPECT_EQ(reached, known) << "a window on the list that no launcher opens";
}

TEST_F(Launchers, ALauncherOfAWindowNotRegisteredOpensNothingAndItsActionIsDisabled)
{
    // RegisterStandIns is not called in this test, so each launcher meets a registry without its
    // window and has to return without showing one.
    for (const Launcher& l : everyLauncher())
        l.call(W);
    for (int nr = 0; nr <= 150; ++nr) {
        // Action 22 is swapped for 0 because it opens the procedures window, which needs no
        // registration and would wait for an answer. ActionAvailable is still asked about 22
        // itself, the one number expected to be available.
        W.WAction(nr == 22 ? 0 : nr);
        EXPECT_EQ(W.ActionAvailable(nr), nr == 22) << nr;
    }
    EXPECT_TRUE(StandInWindow::visits().empty());
    // Actions such as 2 and 9 raise this flag when their window opens; a launch that was refused
    // must leave it down.
    EXPECT_FALSE(factory.data_change_flag);
}

TEST_F(Launchers, PickersHandBackTheChoiceAndACancelledOneLeavesTheReturnRecord)
{
    RegisterStandIns(W.windows);
    // The script stays in place for both asset pickers below, so the field and the filter receive
    // the same choice, 17.
    StandInWindow::scripts()[TASSET_Form_GET] = [](StandInWindow& w) {
        w.return_id = 17;
        w.return_name = u"Tokarka T-2"_s;
        w.closeWith10();
    };
    // A value put there beforehand, to show that a picker returning no address leaves the old one
    // alone.
    factory.RV.adr1 = u"ul. Polna 1"_s;
    TMultiEdit field;
    // The tag holds the id of the field's present choice. It goes into the picker as find_id 9 and
    // is replaced by the returned id, 17.
    SetTag(&field, 9);
    ASSERT_TRUE(W.Asset.AssetGetToMultiEdit(&field));
    // Refers into the visits vector, so it must not be used after the next launch, which may move
    // the elements.
    const StandInWindow::Visit& visit = StandInWindow::visits()[0];
    EXPECT_TRUE(visit.fields.value(u"select_mode"_s).toBool());
    EXPECT_EQ(visit.fields.value(u"select_label"_s).toString(), u"wybierz"_s);
    EXPECT_EQ(visit.fields.value(u"find_id"_s).toInt(), 9);
    EXPECT_EQ(field.vString(), u"Tokarka T-2"_s);
    EXPECT_EQ(GetTag(&field), 17);
    EXPECT_EQ(factory.RV.adr1, u"ul. Polna 1"_s) << "the asset picker gives an id and a name only";

    TMultiFiltr filter;
    // The filter keeps its id in idd instead of a tag: 4 goes in as find_id and 17 comes back.
    filter.set_filtr(u"Prasa"_s, 4);
    ASSERT_TRUE(W.Asset.AssetGetToMultiFiltr(&filter));
    EXPECT_EQ(StandInWindow::visits()[1].fields.value(u"find_id"_s).toInt(), 4);
    EXPECT_EQ(filter.idd, 17);
    EXPECT_EQ(filter.filtr_txt(), u"Tokarka T-2"_s);

    // Cancelled pickers: false, and the record and the field as they were.
    StandInWindow::scripts().clear();
    // With the scripts gone each picker closes with tag 0. This is the third showing, hence index
    // 2 below.
    EXPECT_FALSE(W.Asset.zasoby_get(5));
    EXPECT_EQ(StandInWindow::visits()[2].fields.value(u"select_label"_s).toString(), u"Wybierz plik"_s);
    EXPECT_FALSE(W.Asset.AssetGetToMultiEdit(&field));
    EXPECT_EQ(GetTag(&field), 17);
    EXPECT_FALSE(W.Firmy_get(0));
    EXPECT_FALSE(W.Asset.Typ_Get(0));
    // Still the choice of the asset picker, after four cancelled pickers in a row.
    EXPECT_EQ(factory.RV.rid, 17);
    EXPECT_EQ(factory.RV.rname, u"Tokarka T-2"_s);

    // A saved forum topic tied to an event asks for a desktop refresh; a cancelled one does not.
    W.MM.MForumAddEv(1, 8, u"Wymiana pasa"_s);
    // No script is set for TMMForum_edit yet, so the first call counts as cancelled; the same call
    // with the same arguments raises the flag once the script closes with 10.
    EXPECT_FALSE(factory.data_change_flag);
    StandInWindow::scripts()[TMMForum_edit] = [](StandInWindow& w) { w.closeWith10(); };
    W.MM.MForumAddEv(1, 8, u"Wymiana pasa"_s);
    EXPECT_TRUE(factory.data_change_flag);
    // The arguments 1, 8 and the name arrive as ev_mode, ev_id and ev_name, and ev_use marks the
    // topic as tied to an event.
    const QVariantMap& topic = StandInWindow::visits().back().fields;
    EXPECT_TRUE(topic.value(u"ev_use"_s).toBool());
    EXPECT_EQ(topic.value(u"ev_mode"_s).toInt(), 1);
    EXPECT_EQ(topic.value(u"ev_id"_s).toInt(), 8);
    EXPECT_EQ(topic.value(u"ev_name"_s).toString(), u"Wymiana pasa"_s);
}

namespace {

// The launchers from the real main window, logged in as a user of a profile.
class DesktopLaunchers : public MainWindowStart {
protected:
    void SetUp() override
    {
        MainWindowStart::SetUp();
        // A factory of this test's own, whose launchers this test registers.
        orvo_wf = std::make_unique<TORVOS_MFactory>();
        // The records are static and may hold showings from an earlier test, so they are emptied
        // before the launchers are used.
        StandInWindow::reset();
        RegisterFotoIdWindows();
    }
    void TearDown() override
    {
        StandInWindow::reset();
        MainWindowStart::TearDown();
    }

    // The procedure the next action opens: its number and whether it is editable.
    static void expectProcedure(std::pair<int, bool>& seen)
    {
        ModalDriver::whenModal<TORVO_Procedury>([&seen](TORVO_Procedury* p) {
            ExpectWholeTexts(*p);
            // Both signs have to agree: the edit mode is on and the text field accepts typing.
            seen = {p->procedure_nr, p->edit_mode && !p->AdvMemo1->isReadOnly()};
            // Ends the modal window, so the action under test can return.
            p->reject();
        });
    }
};

} // namespace

TEST_F(DesktopLaunchers, WActionOpensTheModuleOfEachNumberAndFlagsTheActionsThatChangeData)
{
    TORVO_PLEXA_FORM w;
    // A failed ASSERT inside start() only leaves start(); this wrapper stops the test as well, so
    // it does not go on with a half-started window.
    ASSERT_NO_FATAL_FAILURE(start(w));
    logIn(w, u"Szef"_s, 1);
    ASSERT_TRUE(orvo_set->U.isAdminS);
    RegisterStandIns(orvo_wf->W.windows);

    // Action number, the window it opens and whether it raises data_change_flag. A number not
    // listed, such as 8 or 12, must open nothing and leave the flag down.
    const std::map<int, std::pair<QString, bool>> table{
        {1, {TASSET_Form, false}},         {2, {TTOOLS_Form, true}},
        {3, {TASSET_METER_Form, true}},    {4, {TASSET_Dokuments, false}},
        {5, {TPARTS_Purchase_firm, true}}, {6, {TASSET_Zasoby, false}},
        {7, {TPERSONEL_UM_Form, false}},   {9, {TPARTS_Form, true}},
        {10, {TSAFETY_AC_Form, false}},    {11, {TFIRMY_Form, false}},
        {13, {TSAFETY_FEMA_Form, false}},  {14, {TEV_ZA_Form, true}},
        {15, {TEV_Historia, true}},        {16, {TASSET_Wzory, false}},
        {17, {TPROJECT_form, true}},       {20, {TREPORTS_Host, false}},
        {21, {TEV_Harmonogram, true}},     {22, {u"TORVO_Procedury"_s, false}},
        {23, {TMiniMail_form, true}},      {24, {TORVOS_Pilne, false}},
        {40, {TEV_IC_Form, true}},         {140, {TEV_ZAE_Form, true}},
    };
    // Begins as not editable, the opposite of what is expected at the end, so the check fails if
    // the procedure window did not come up.
    std::pair<int, bool> procedure{0, false};
    for (int nr = 0; nr <= 150; ++nr) {
        StandInWindow::visits().clear();
        // Lowered for every number; otherwise the flag raised by action 2 would still be up when
        // action 4 is judged.
        orvo_wf->data_change_flag = false;
        if (nr == 22) expectProcedure(procedure);
        orvo_wf->W.WAction(nr);
        QStringList expected;
        bool flag = false;
        if (const auto it = table.find(nr); it != table.end()) {
            if (nr != 22) expected << it->second.first;
            flag = it->second.second;
        }
        EXPECT_EQ(opened(), expected) << nr;
        EXPECT_EQ(orvo_wf->data_change_flag, flag) << nr;
        for (const auto& v : StandInWindow::visits())
            EXPECT_EQ(v.parent, &w) << "the main window owns what a launcher opens";
    }
    // Action 22 ran once in the loop, for a user logged in with profile 1, the chief.
    EXPECT_EQ(procedure, std::make_pair(kHandyContacts, true));

    // The mini-mail of the logged-in user; the lists open on nothing in particular.
    StandInWindow::visits().clear();
    orvo_wf->W.WAction(23);
    EXPECT_EQ(StandInWindow::visits()[0].fields.value(u"id_odb"_s).toInt(), KVX->USR->CU.id);
    EXPECT_NE(KVX->USR->CU.id, 0);
    // The visits are not cleared in between, so this showing is the second one, at index 1.
    orvo_wf->W.WAction(9);
    EXPECT_EQ(StandInWindow::visits()[1].fields.value(u"find_id"_s).toInt(), 0);
    EXPECT_EQ(StandInWindow::visits()[1].build, u"FormBuild"_s);
}

TEST_F(DesktopLaunchers, HandyContactsAreEditableForTheChiefsOnlyAndNobodysMailIsUserZero)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    RegisterStandIns(orvo_wf->W.windows);

    // Starts with the opposite of the expected flag, so a procedure window that did not open
    // cannot pass for a read-only one.
    std::pair<int, bool> seen{0, true};
    expectProcedure(seen);
    orvo_wf->W.WAction(22);
    EXPECT_EQ(seen, std::make_pair(kHandyContacts, false)) << "nobody logged in";
    orvo_wf->W.WAction(23);
    ASSERT_EQ(StandInWindow::visits().size(), 1u);
    EXPECT_EQ(StandInWindow::visits()[0].fields.value(u"id_odb"_s).toInt(), 0);

    // Stored profiles: 0 administrator, 1 chief, 2 worker, 7 operator.
    const std::pair<int, bool> cases[] = {{2, false}, {7, false}, {0, true}, {1, true}};
    for (const auto& [profile, editable] : cases) {
        logIn(w, u"Osoba%1"_s.arg(profile), profile);
        // Reversed for each profile, so neither the preceding row's answer nor an unopened window
        // can match.
        seen = {0, !editable};
        expectProcedure(seen);
        orvo_wf->W.WAction(22);
        EXPECT_EQ(seen, std::make_pair(kHandyContacts, editable)) << profile;
        // The button is picked by its position among the panel's children; one added ahead of it
        // would shift this click, here and in the menu test.
        QTest::mouseClick(w.findChild<Panel*>(u"Panel_l"_s)->findChildren<TXiButton*>()[1], Qt::LeftButton);
    }
}

TEST_F(DesktopLaunchers, TheModuleMenuEnablesItsEntriesByLoginProfileAndWhatIsRegistered)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    auto* menuButton = named(w, u"XiButton_menu"_s);
    ASSERT_TRUE(menuButton->isEnabled());
    // Opens the module menu with a real click and returns one character per action: '-' for a
    // separator, '1' for enabled, '0' for disabled. The driver is armed before the click, reads
    // the states and closes the menu with Escape, so the string is complete when the click
    // returns.
    const auto entries = [menuButton] {
        QString states;
        ModalDriver::whenModal<QMenu>([&states](QMenu* menu) {
            // The separator counts as an action: eight entries and one separator, as many as the
            // characters in each expected string.
            EXPECT_EQ(menu->actions().size(), 9);
            for (QAction* a : menu->actions())
                states += a->isSeparator() ? u'-' : a->isEnabled() ? u'1' : u'0';
            EXPECT_EQ(menu->actions()[0]->text(), u"DODAJ"_s);
            EXPECT_EQ(menu->actions()[5]->text(), u"Roczny grafik PM"_s);
            QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::mouseClick(menuButton, Qt::LeftButton);
        return states;
    };

    // Entries: add, separator, urgent, history, schedule, year chart, log, PdM, photos.
    EXPECT_EQ(entries(), u"0-0000000"_s) << "nothing registered, nobody logged in";
    RegisterStandIns(orvo_wf->W.windows);
    // Registration alone switches on positions 2 and 5, urgent and the year chart; the others stay
    // off without a login. The menu changes although the main window was not restarted.
    EXPECT_EQ(entries(), u"0-1001000"_s) << "nobody logged in";
    struct Case {
        int profile; // stored; -1 none chosen
        QString expected;
    };
    // Profiles 6 and 7 and a login with no profile chosen get the same entries as nobody logged
    // in; 0, 1 and 4 get everything after the separator.
    const Case cases[] = {
        {0, u"1-1111111"_s}, {1, u"1-1111111"_s}, {4, u"0-1111111"_s},
        {6, u"0-1001000"_s}, {7, u"0-1001000"_s}, {-1, u"0-1001000"_s},
    };
    for (const Case& c : cases) {
        // Adding 1 keeps the names distinct and free of a minus sign: profile -1 logs in as
        // Osoba0, profile 0 as Osoba1.
        logIn(w, u"Osoba%1"_s.arg(c.profile + 1), c.profile);
        ASSERT_TRUE(orvo_set->U.zalogowany);
        // A copy, because its first character is replaced below. The first character in the table
        // is therefore not what gets compared; the other eight are.
        QString expected = c.expected;
        // The add entry follows the add right of the profile's numbered rights.
        expected[0] = orvo_set->U.add_ev ? u'1' : u'0';
        EXPECT_EQ(entries(), expected) << c.profile;
        QTest::mouseClick(w.findChild<Panel*>(u"Panel_l"_s)->findChildren<TXiButton*>()[1], Qt::LeftButton);
    }
}

TEST_F(DesktopLaunchers, TheModuleMenuRefreshesTheDesktopAfterAddAndUrgentOnly)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    logIn(w, u"Admin"_s, 0);
    ASSERT_TRUE(orvo_set->U.add_ev);
    RegisterStandIns(orvo_wf->W.windows);
    struct Case {
        int entry; // -1: dismissed
        bool refreshed;
        QStringList opened;
    };
    // Entry numbers are positions in the menu's action list, separator included, so urgent is 2
    // and not 1.
    const Case cases[] = {
        {0, true, {TPARTS_RC_Get}}, // the add menu dismissed: no editor, the refresh all the same
        {2, true, {TORVOS_Pilne}},
        {3, false, {TEV_Historia}},
        {5, false, {TEV_Harmonogram_grafik}},
        {7, false, {TEV_PdM}},
        {-1, false, {}},
    };
    for (const Case& c : cases) {
        StandInWindow::visits().clear();
        // Set for every row, yet only the add row expects TPARTS_RC_Get; the others must leave
        // this follow-up alone.
        orvo_wf->W.EV.AfterRC.use = true;
        orvo_wf->data_change_flag = true;
        // Any value but 0 would do. A refresh is recognised by dt_count going to 0 and the raised
        // flag coming down, so in a row without one the counter stays off 0 and the flag stays up.
        orvo_wf->dt_count = 99;
        ModalDriver::whenModal<QMenu>([&c](QMenu* menu) {
            if (c.entry < 0) return QTest::keyClick(menu, Qt::Key_Escape);
            // Clicks the middle of the entry's own rectangle, so the choice goes through the
            // menu's mouse handling and not a direct trigger.
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions()[c.entry]).center());
            // The add entry brings up a second menu that would wait for input; this driver
            // dismisses it with Escape.
            if (c.entry == 0)
                ModalDriver::whenModal<QMenu>([](QMenu* add) { QTest::keyClick(add, Qt::Key_Escape); });
        });
        QTest::mouseClick(named(w, u"XiButton_menu"_s), Qt::LeftButton);
        EXPECT_EQ(opened(), c.opened) << c.entry;
        EXPECT_EQ(orvo_wf->dt_count == 0, c.refreshed) << c.entry;
        EXPECT_EQ(orvo_wf->data_change_flag, !c.refreshed) << c.entry;
    }
    // The last row dismissed the menu, so the list is empty and the PdM launch below lands at
    // index 0.
    EXPECT_EQ(StandInWindow::visits().empty(), true);
    // PdM from the menu: no machine.
    orvo_wf->W.EV.PdM(0, QString());
    EXPECT_EQ(StandInWindow::visits()[0].fields.value(u"mid"_s).toInt(), 0);
}

TEST_F(DesktopLaunchers, AProceduresButtonOpensItsProcedureReadOnly)
{
    TORVO_PLEXA_FORM w;
    ASSERT_NO_FATAL_FAILURE(start(w));
    logIn(w, u"Szef"_s, 1);
    TXiButton button;
    orvo_wf->W.BindProcedura(&button, 4);
    orvo_wf->W.BindProcedura(&button, 6); // bound again: the number changes, one window opens
    EXPECT_EQ(button.text(), u"Procedury"_s);
    EXPECT_EQ(GetTag(&button), 6);
    EXPECT_EQ(button.colorScheme(), csSun);
    EXPECT_FALSE(button.glyph().isNull());
    // The button must be at least as wide as its caption, so the text is not cut off.
    EXPECT_GE(button.width(), button.fontMetrics().horizontalAdvance(button.text()));

    // A local counter that hides the opened() helper within this test.
    int opened = 0;
    // Starts as editable, so the read-only result has to come from the window itself.
    std::pair<int, bool> seen{0, true};
    // Armed by hand instead of through expectProcedure, because the openings are counted too and
    // edit_mode is looked at on its own, apart from the text field's read-only state.
    ModalDriver::whenModal<TORVO_Procedury>([&](TORVO_Procedury* p) {
        ++opened;
        seen = {p->procedure_nr, p->edit_mode};
        p->reject();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(seen, std::make_pair(6, false)) << "even for a chief the button shows the text only";
}
