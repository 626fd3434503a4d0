// The registry of module windows and the launch pattern.

#include "LogRecorder.h"
#include "launchers/ModuleWindows.h"
#include "launchers/StandInWindow.h"
#include "launchers/WindowRegistry.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window with nothing but the tag: fine as a plain window, no editor nor picker.
class BareWindow : public QDialog {
public:
    // made counts constructions for the whole process and the fixture does not reset it. A test
    // that opens a BareWindow ahead of the last one here would upset that one's check for zero.
    explicit BareWindow(QWidget* parent) : QDialog(parent) { ++made; }
    static inline int made = 0;
};

class Registry : public ::testing::Test {
protected:
    Registry() { StandInWindow::reset(); }
    ~Registry() override { StandInWindow::reset(); }

    TWindowRegistry windows;
    QWidget owner;
};

} // namespace

TEST_F(Registry, LaunchSetsTheInputsBeforeTheBuildShowsUnderTheOwnerAndReadsTheResultBeforeFreeing)
{
    ASSERT_TRUE(windows.Register<StandInWindow>(ModuleWindow::TEV_OST, WindowContract::Editor));
    windows.Owner = &owner;
    // A QPointer turns null when its object is destroyed, which lets the test see after Launch
    // that the dialog is gone.
    QPointer<StandInWindow> shown;
    StandInWindow::scripts()[ModuleWindow::TEV_OST] = [&shown](StandInWindow& w) {
        shown = &w;
        // Written after the build, so this value can reach the LaunchResult only if Launch reads
        // the field between the closing and the freeing.
        w.idd_out = 77;
        w.closeWith10();
    };

    const LaunchResult r =
        windows.Launch(ModuleWindow::TEV_OST, BuildStep::FormBuild, {{"mode", 2}, {"idd", 31}}, {"idd_out"});

    ASSERT_EQ(StandInWindow::visits().size(), 1u);
    const auto& visit = StandInWindow::visits()[0];
    EXPECT_EQ(visit.window, u"TEV_OST"_s);
    EXPECT_EQ(visit.build, u"FormBuild"_s);
    EXPECT_EQ(visit.fields.value(u"mode"_s).toInt(), 2);
    EXPECT_EQ(visit.fields.value(u"idd"_s).toInt(), 31);
    EXPECT_EQ(visit.parent, &owner);
    EXPECT_TRUE(r.closedWith10());
    EXPECT_EQ(r.number("idd_out"), 77);
    EXPECT_TRUE(shown.isNull()) << "the window lives for its showing only";
    EXPECT_EQ(StandInWindow::events(), (QStringList{u"shown:TEV_OST"_s, u"freed:TEV_OST"_s}));

    // Closed without OK: the tag says so, whatever the window left in its fields.
    StandInWindow::scripts().clear();
    EXPECT_FALSE(windows.Launch(ModuleWindow::TEV_OST, BuildStep::None, {}).closedWith10());
}

TEST_F(Registry, RefusesARegistrationThatBreaksItsContractOrTakesATakenName)
{
    LogRecorder log;
    struct Case {
        const char* name;
        WindowContract contract;
        bool bare;
        bool accepted;
    };
    // The rows share one registry, so their order counts. The third row takes TASSET_Form and
    // makes the fourth fail, while the refused first row leaves TEV_ExMd free for the fifth.
    const Case cases[] = {
        {ModuleWindow::TEV_ExMd, WindowContract::Editor, true, false},
        {ModuleWindow::TASSET_Form_GET, WindowContract::Picker, true, false},
        {ModuleWindow::TASSET_Form, WindowContract::Window, true, true},
        {ModuleWindow::TASSET_Form, WindowContract::Window, false, false}, // taken
        {ModuleWindow::TEV_ExMd, WindowContract::Editor, false, true},
        {ModuleWindow::TASSET_Zasoby, WindowContract::Picker, false, true},
    };
    for (const Case& c : cases) {
        const bool accepted = c.bare ? windows.Register<BareWindow>(c.name, c.contract)
                                     : windows.Register<StandInWindow>(c.name, c.contract);
        EXPECT_EQ(accepted, c.accepted) << c.name;
        // An accepted name must be registered. A refused one is not checked here, since
        // TASSET_Form in the fourth row is refused and yet registered by the third.
        EXPECT_TRUE(windows.Registered(QLatin1String(c.name)) || !c.accepted) << c.name;
    }
    EXPECT_FALSE(windows.Registered(ModuleWindow::TASSET_Form_GET));
    // One warning for each refusal: rows one, two and four.
    EXPECT_EQ(log.warnings().size(), 3) << qPrintable(log.warnings().join(u'\n'));
}

TEST_F(Registry, OpensNothingForAWindowNotRegisteredOrLackingAnInputAResultOrItsBuild)
{
    ASSERT_TRUE(windows.Register<BareWindow>(ModuleWindow::TASSET_Form, WindowContract::Window));
    LogRecorder log;
    struct Case {
        const char* window;
        BuildStep build;
        LaunchInputs inputs;
        std::initializer_list<const char*> results;
        const char* said;
    };
    // The first row names a window that was not registered; the others use BareWindow, which
    // declares neither id_m nor return_id nor a FormBuild. Each row lacks a single thing, so the
    // warning can be matched to its cause.
    const Case cases[] = {
        {ModuleWindow::TASSET_AT, BuildStep::None, {}, {}, "is not registered"},
        {ModuleWindow::TASSET_Form, BuildStep::None, {{"id_m", 4}}, {}, "lacks the input id_m"},
        {ModuleWindow::TASSET_Form, BuildStep::None, {}, {"return_id"}, "lacks the result return_id"},
        {ModuleWindow::TASSET_Form, BuildStep::FormBuild, {}, {}, "lacks FormBuild"},
    };
    for (const Case& c : cases) {
        // The recorder gathers warnings over all rows, so each row is measured against the count
        // before it: exactly one more. The ASSERT also keeps last() from being called on an empty
        // list.
        const int before = int(log.warnings().size());
        const LaunchResult r = windows.Launch(c.window, c.build, c.inputs, c.results);
        EXPECT_FALSE(r.opened) << c.said;
        ASSERT_EQ(log.warnings().size(), before + 1) << c.said;
        EXPECT_TRUE(log.warnings().last().contains(QLatin1String(c.said)))
            << qPrintable(log.warnings().last());
    }
    EXPECT_EQ(BareWindow::made, 0) << "refused before any window is made";
}
