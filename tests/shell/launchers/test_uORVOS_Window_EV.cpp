// The event launchers: the editor of an event by its kind and the user's
// right, the add menu, and the part issue an editor asks for on saving.

#include "ApplicationPhrases.h"
#include "ModalDriver.h"
#include "WholeTexts.h"
#include "core/uKVX_CORE.h"
#include "dialogs/messages/uKVX_D_MSG.h"
#include "launchers/ModuleWindows.h"
#include "launchers/StandInWindow.h"
#include "look/text/HtmlLabel.h"
#include "settings/uORVOS_Setup.h"
#include "uORVOS_WF.h"

#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace ModuleWindow;

namespace {

class EventLaunchers : public ::testing::Test {
protected:
    EventLaunchers()
    {
        CreateSetup();
        // The rights sit in a global object, so they are blanked here; a test grants just the ones
        // it is about.
        orvo_set->U = TORVO_SUR{};
        StandInWindow::reset();
        RegisterStandIns(W.windows);
        // Every editor saves what it was given.
        for (const char* editor : {TEV_ExMd, TEV_OST, TEV_Harmonogram_Edit, TEV_EHAR_CFP})
            StandInWindow::scripts()[editor] = [](StandInWindow& w) {
                // An editor opened on an existing record gives back its own id, one opened on id 0
                // gives 500. A result of 35 therefore shows an edit and 500 shows an add.
                w.idd_out = w.idd ? w.idd : 500;
                w.closeWith10();
            };
    }
    ~EventLaunchers() override
    {
        StandInWindow::reset();
        // The note is a global window that outlives the fixture. Left visible, it would count as a
        // refusal in the next test.
        if (KVX_D_MSG) KVX_D_MSG->hide();
    }

    // Window names in the order they were opened, so one comparison checks which windows came, how
    // many and in what order.
    static QStringList opened()
    {
        QStringList names;
        for (const auto& v : StandInWindow::visits())
            names << v.window;
        return names;
    }
    static bool noRightsNoteShown()
    {
        // The text is compared too, so another message in the same window does not pass for the
        // refusal.
        return KVX_D_MSG && KVX_D_MSG->isVisible() && KVX_D_MSG->HTMLabel1->miniHtml() == slang(186);
    }
    // The editor asks for a part issue as its save-and-issue button does.
    void saveAndIssue(const char* editor)
    {
        StandInWindow::scripts()[editor] = [this](StandInWindow& w) {
            // Filled before the window closes, because the launcher reads the request afterwards.
            // The values are event 812 with its text and machine 44 with its name; the issue
            // window must receive them as id_ev, evstr, id_m and mstr.
            W.EV.AfterRC = {true, 812, u"Wyciek oleju"_s, 44, u"Prasa P-5"_s};
            w.idd_out = 812;
            w.closeWith10();
        };
    }

    ApplicationPhrases phrases;
    TORVOS_MFactory factory;
    // Refers into factory, so it has to be declared after it.
    TORVOS_Window& W = factory.W;
};

} // namespace

// Kinds 0, 1, 2, 4 and 5 need historia_edit, kinds 7 and 8 need harmonogram_edit, and neither
// right stands in for the other. The remaining kinds in the table have no editor: they open
// nothing and show no note, even with both rights.
TEST_F(EventLaunchers, MultiEditOpensTheEditorOfTheKindWhenTheUserHasItsRight)
{
    struct Case {
        int kind;
        bool historiaEdit, harmonogramEdit;
        QString editor; // empty: none opens
        bool refused;
    };
    // Kind 7 with historia_edit alone is refused: no window, result 0, note shown. With
    // harmonogram_edit alone it opens TEV_Harmonogram_Edit and returns 35.
    const Case cases[] = {
        {0, true, false, TEV_ExMd, false},
        {1, true, false, TEV_ExMd, false},
        {4, true, false, TEV_ExMd, false},
        {5, true, false, TEV_ExMd, false},
        {2, true, false, TEV_OST, false},
        {7, true, false, {}, true},
        {8, true, false, {}, true},
        {7, false, true, TEV_Harmonogram_Edit, false},
        {8, false, true, TEV_EHAR_CFP, false},
        {0, false, true, {}, true},
        {2, false, true, {}, true},
        {3, true, true, {}, false},
        {6, true, true, {}, false},
        {9, true, true, {}, false},
        {10, true, true, {}, false},
        {11, true, true, {}, false},
    };
    for (const Case& c : cases) {
        StandInWindow::visits().clear();
        // A refusal in the previous row leaves the note open, which would spoil the check of this
        // one.
        if (KVX_D_MSG) KVX_D_MSG->hide();
        orvo_set->U.historia_edit = c.historiaEdit;
        orvo_set->U.harmonogram_edit = c.harmonogramEdit;
        const int saved = W.EV.MultiEdit(35, c.kind);
        EXPECT_EQ(opened(), c.editor.isEmpty() ? QStringList() : QStringList{c.editor}) << c.kind;
        EXPECT_EQ(saved, c.editor.isEmpty() ? 0 : 35) << c.kind;
        EXPECT_EQ(noRightsNoteShown(), c.refused) << c.kind;
        // This editor serves several kinds, so it has to be told which one through ev_mode. Its
        // mode is 1 for an edit; MultiAdd passes 0.
        if (c.editor == TEV_ExMd) {
            const QVariantMap& given = StandInWindow::visits()[0].fields;
            EXPECT_EQ(given.value(u"ev_mode"_s).toInt(), c.kind);
            EXPECT_EQ(given.value(u"za_mode"_s).toInt(), 0);
            EXPECT_EQ(given.value(u"mode"_s).toInt(), 1);
            EXPECT_EQ(StandInWindow::visits()[0].build, u"FormBuild"_s);
        }
    }

    // Id 0: nothing at all, not even the hand-over or the note.
    orvo_set->U.historia_edit = false;
    // A hand-over would clear this flag, so finding it still set shows that MultiEdit returned
    // before reaching that step.
    W.EV.AfterRC.use = true;
    StandInWindow::visits().clear();
    EXPECT_EQ(W.EV.MultiEdit(0, 0), 0);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_FALSE(noRightsNoteShown());
    EXPECT_TRUE(W.EV.AfterRC.use);

    // A request opens no editor but still runs the hand-over.
    EXPECT_EQ(W.EV.MultiEdit(35, 3), 0);
    // The request is the one left set above. Kind 3 adds no window of its own, and running the
    // hand-over uses the request up.
    EXPECT_EQ(opened(), QStringList{TPARTS_RC_Get});
    EXPECT_FALSE(W.EV.AfterRC.use);
}

TEST_F(EventLaunchers, ThePartIssueOpensOnceAfterTheEditorClosedAndNeverAfterACancel)
{
    orvo_set->U.historia_edit = orvo_set->U.harmonogram_edit = true;
    struct Case {
        int kind;
        const char* editor;
        int typ;
    };
    // The typ given to the issue window depends on the editor: 1 after an event or a warning, 2
    // after a schedule entry.
    for (const Case& c : {Case{0, TEV_ExMd, 1}, Case{2, TEV_OST, 1}, Case{7, TEV_Harmonogram_Edit, 2}}) {
        StandInWindow::visits().clear();
        StandInWindow::events().clear();
        saveAndIssue(c.editor);
        EXPECT_EQ(W.EV.MultiEdit(812, c.kind), 812) << c.editor;
        const QString shownEditor = u"shown:"_s + QLatin1String(c.editor);
        // The editor must be freed before the issue window is shown. The request therefore has to
        // live in W.EV.AfterRC and not in the editor.
        EXPECT_EQ(StandInWindow::events(), (QStringList{shownEditor, u"freed:"_s + QLatin1String(c.editor),
                                                        u"shown:TPARTS_RC_Get"_s, u"freed:TPARTS_RC_Get"_s}))
            << c.editor;
        ASSERT_EQ(StandInWindow::visits().size(), 2u);
        const StandInWindow::Visit& issue = StandInWindow::visits()[1];
        EXPECT_EQ(issue.build, u"FormBuild"_s);
        EXPECT_EQ(issue.fields.value(u"id_ev"_s).toInt(), 812);
        EXPECT_EQ(issue.fields.value(u"id_m"_s).toInt(), 44);
        // The request names an event and a machine but no part, so the part id stays 0 and its
        // text empty.
        EXPECT_EQ(issue.fields.value(u"id_p"_s).toInt(), 0);
        EXPECT_EQ(issue.fields.value(u"rpodmiot"_s).toString(), QString());
        EXPECT_EQ(issue.fields.value(u"mstr"_s).toString(), u"Prasa P-5"_s);
        EXPECT_EQ(issue.fields.value(u"evstr"_s).toString(), u"Wyciek oleju"_s);
        EXPECT_EQ(issue.fields.value(u"typ"_s).toInt(), c.typ) << c.editor;
        EXPECT_FALSE(W.EV.AfterRC.use);
    }

    // Cancelled: the editor asked for nothing, so nothing follows it.
    StandInWindow::scripts()[TEV_ExMd] = {};
    StandInWindow::visits().clear();
    EXPECT_EQ(W.EV.EVEVEdit(0, 0, 0, 0), 0);
    // The last round of the loop left AfterRC.use false, so this explicit hand-over finds no
    // request and the editor remains the only window.
    W.EV.AfterAddRC(1);
    EXPECT_EQ(opened(), QStringList{TEV_ExMd});
}

TEST_F(EventLaunchers, MultiAddOpensTheEditorOfTheChosenKindAndHandsOverEvenWhenDismissed)
{
    struct Case {
        int entry; // -1: dismissed
        QString editor;
        int kind;
    };
    // The position in the menu is not the kind: entry 1 adds kind 4 and entry 2 adds kind 1.
    const Case cases[] = {{0, TEV_ExMd, 0}, {1, TEV_ExMd, 4}, {2, TEV_ExMd, 1},
                          {3, TEV_OST, 2},  {4, TEV_ExMd, 5}, {-1, {}, 0}};
    for (const Case& c : cases) {
        StandInWindow::visits().clear();
        // A request is waiting before the menu opens, so the issue window must follow in each row,
        // also when nothing was chosen.
        W.EV.AfterRC = {true, 9, u"x"_s, 3, u"y"_s};
        // Set up before MultiAdd is called, since the menu holds that call until it closes.
        ModalDriver::whenModal<QMenu>([&c](QMenu* menu) {
            ExpectWholeTexts(*menu);
            ASSERT_EQ(menu->actions().size(), 5);
            EXPECT_EQ(menu->actions()[3]->text(), u"Ostrzeżenie"_s);
            for (QAction* a : menu->actions())
                EXPECT_TRUE(a->isEnabled());
            if (c.entry < 0)
                QTest::keyClick(menu, Qt::Key_Escape);
            else
                QTest::mouseClick(menu, Qt::LeftButton, {},
                                  menu->actionGeometry(menu->actions()[c.entry]).center());
        });
        const int saved = W.EV.MultiAdd();
        QStringList expected{c.editor, TPARTS_RC_Get};
        // A dismissed menu has an empty editor name. Removing it leaves TPARTS_RC_Get as the one
        // window expected.
        expected.removeAll(QString());
        EXPECT_EQ(opened(), expected) << c.entry;
        EXPECT_EQ(saved, c.entry < 0 ? 0 : 500) << c.entry;
        if (c.editor == TEV_ExMd) {
            EXPECT_EQ(StandInWindow::visits()[0].fields.value(u"ev_mode"_s).toInt(), c.kind);
            EXPECT_EQ(StandInWindow::visits()[0].fields.value(u"mode"_s).toInt(), 0);
        }
    }
}

TEST_F(EventLaunchers, WithoutTheirEditorsTheAddMenuOffersNothingAndOpensNothing)
{
    orvo_set->U.historia_edit = true;
    TORVOS_MFactory bare;
    EXPECT_FALSE(bare.W.EV.AddAvailable());
    ModalDriver::whenModal<QMenu>([](QMenu* menu) {
        for (QAction* a : menu->actions())
            EXPECT_FALSE(a->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    EXPECT_EQ(bare.W.EV.MultiAdd(), 0);
    EXPECT_EQ(bare.W.EV.MultiEdit(5, 0), 0);
    EXPECT_EQ(bare.W.EV.ZgloszenieAwarii(), 0);
    EXPECT_TRUE(opened().isEmpty());
}
