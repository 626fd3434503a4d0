// Every module window the program registers carries a title of its own: not
// empty, not the main window's, not a class or object name.

#include "AssetWindows.h"
#include "DesktopWindows.h"
#include "EventEditorsFixture.h"
#include "PartsWindows.h"
#include "TpmWindows.h"
#include "entry/uTPM_WF.h"
#include "launchers/ModuleWindows.h"
#include "look/controls/Panel.h"
#include "tool/uTPM_tool.h"
#include "uORVOS_WF.h"
#include "windows/uKVXC_SForm.h"

#include <QRegularExpression>
#include <memory>

using namespace Qt::Literals::StringLiterals;

class ModuleWindowTitles : public EventEditors {
protected:
    void SetUp() override
    {
        EventEditors::SetUp();
        CreateTpmTool().initDB();
        CreateTpmWF();
        RegisterAssetWindows();
        RegisterPartsWindows();
        RegisterTpmWindows();
        RegisterDesktopWindows();
    }
};

TEST_F(ModuleWindowTitles, EachWindowHasItsOwnPolishTitle)
{
    // The main window's title, as its title bar makes it.
    QWidget main;
    auto* bar = new Panel(&main);
    const QString mainTitle = TKVX_TitleBar(&main, bar, u"x"_s, QString()).GetSysinfo();
    const QRegularExpression internalName(u"^[A-Za-z0-9]*_[A-Za-z0-9_]*$"_s);

    // These name themselves when built, after the object or the mode they
    // are opened for; before that they have no title at all.
    const QStringList titledWhenBuilt{u"TEV_ExMd"_s,
                                      u"TEV_EHAR_CFP"_s,
                                      u"TEV_Harmonogram_Edit"_s,
                                      u"TEV_Harmonogram_Edit_CP"_s,
                                      u"TEV_PP_Form_Edit"_s,
                                      u"TEV_PDM_Edit"_s,
                                      u"TEV_OST"_s,
                                      u"TTPM_PM_ROK"_s,
                                      u"TTPM_CMT_MCV"_s};
    const TWindowRegistry& windows = orvo_wf->W.windows;
    const QStringList names = windows.Names();
    // Windows that once showed the main title or a class name are among them.
    for (const char* name :
         {ModuleWindow::TASSET_HAR_Analist, ModuleWindow::TORVOS_Pilne, ModuleWindow::TREPORTS_Host,
          ModuleWindow::TASSET_Wzory, ModuleWindow::TASSET_Form_GET, ModuleWindow::TTPM_PM_Edit})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const std::unique_ptr<QDialog> w(windows.Create(name));
        ASSERT_TRUE(w);
        const QString title = w->windowTitle().trimmed();
        if (!titledWhenBuilt.contains(name)) {
            EXPECT_FALSE(title.isEmpty());
        }
        EXPECT_NE(title, mainTitle.trimmed());
        EXPECT_FALSE(title.contains(u"Wszelkie prawa"_s)) << title.toStdString();
        EXPECT_FALSE(internalName.match(title).hasMatch()) << title.toStdString();
        EXPECT_FALSE(title.contains(u"^L"_s)) << title.toStdString();
    }
}
