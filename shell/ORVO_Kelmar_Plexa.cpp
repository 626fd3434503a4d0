// The program: creates the process-wide objects in their fixed order, then the
// main window, whose creation starts the framework.

#include "FbDatabase.h"
#include "QuitOnTermSignal.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D_Tools.h"
#include "phrases/uKVX_Lang.h"
#include "uORVOS_KVX.h"
#include "uORVO_PLEXA_FORM.h"
#include "util/uKVXL.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("breeze"));

    CreateUtilityObjects();
    CreatePhraseTable();
    CreateQueryHelpers();
    CreateDialogTool();
    CreateFrameworkRoot();
    CreateConfigurator();

    TORVO_PLEXA_FORM mainWindow;
    switch (mainWindow.startState()) {
    case TORVO_PLEXA_FORM::StartState::SecondCopy:
        return 0; // the copy that runs has been woken
    case TORVO_PLEXA_FORM::StartState::Failed:
        ShowMessage(MessageKind::Stop, KVX->StartError);
        return 1;
    case TORVO_PLEXA_FORM::StartState::Running:
        break;
    }

    QuitOnTermSignal termination;
    QObject::connect(&termination, &QuitOnTermSignal::terminationRequested, &mainWindow, &QWidget::close);
    mainWindow.show();
    const int result = app.exec();
    fb::ShutdownClientLibrary();
    return result;
}
