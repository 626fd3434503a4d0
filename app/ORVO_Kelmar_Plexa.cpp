// The program: creates the process-wide objects in their fixed order, then the
// main window, whose creation starts the framework.

#include "AssetWindows.h"
#include "DesktopWindows.h"
#include "EventWindows.h"
#include "FbDatabase.h"
#include "MesObjects.h"
#include "PartsWindows.h"
#include "TpmWindows.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/calendars/uKVX_D_Period.h"
#include "dialogs/uKVX_D_Tools.h"
#include "look/text/MiniHtml.h"
#include "photos/uKVX_FotoId_Windows.h"
#include "phrases/uKVX_Lang.h"
#include "reports/uASSET_Form_PR.h"
#include "reports/uEV_PR.h"
#include "reports/uPart_form_PR.h"
#include "settings/uORVOS_Setup.h"
#include "startup/QuitOnTermSignal.h"
#include "startup/uORVOS_KVX.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "uORVO_PLEXA_FORM.h"
#include "users/uKVX_USR_Windows.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QIcon>
#include <memory>

int main(int argc, char* argv[])
{
    // Before QApplication and the database engine start threads of their own.
    QuitOnTermSignal::HoldBack();
    // Errors that a window lets through reach the crash reports once they run.
    ReportingApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("breeze"));
    CreateImageResources();

    CreateFrameworkObjects();
    RegisterUserWindows();
    RegisterFotoIdWindows();
    CreateConfigurator();
    CreateSetup();
    CreateModuleFactory();
    CreateTools();
    RegisterAssetWindows();
    RegisterEventWindows();
    RegisterDesktopWindows();
    RegisterPartsWindows();
    RegisterTpmWindows();
    CreateAssetPrints();
    CreateEventPrints();
    CreatePartPrints();
    CreateMesObjects();

    QuitOnTermSignal termination;
    auto mainWindow = std::make_unique<TORVO_PLEXA_FORM>();
    // Closing the window also answers a box that waits, the failed start's too.
    QObject::connect(&termination, &QuitOnTermSignal::terminationRequested, mainWindow.get(),
                     &QWidget::close);
    switch (mainWindow->startState()) {
    case TORVO_PLEXA_FORM::StartState::SecondCopy:
        return 0; // the copy that runs has been woken
    case TORVO_PLEXA_FORM::StartState::Failed:
        qCWarning(lcStart).noquote() << MiniHtml::ToPlainText(KVX->StartError);
        ShowMessage(MessageKind::Stop, KVX->StartError);
        return 1;
    case TORVO_PLEXA_FORM::StartState::Running:
        break;
    }

    // Each module has registered its windows with the launchers above, before
    // the main window is shown (orvo_wf->W.windows); their desktop panels are
    // named in the module factory's slot table and docked once their classes
    // register. The image module is made before the framework; the database
    // selector lives for its showing only.

    mainWindow->show();
    const int result = app.exec();
    // Whatever works on the databases goes with the window; then the connections
    // close in order while the engine still runs, and the engine last.
    mainWindow.reset();
    KVX->DB->CloseDatabases();
    fb::ShutdownClientLibrary();
    return result;
}
