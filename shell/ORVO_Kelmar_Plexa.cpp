// The program: creates the process-wide objects in their fixed order and shows
// the main window.

#include "FormatSettings.h"
#include "uKVXL.h"
#include "uKVX_Lang.h"
#include "uORVO_PLEXA_FORM.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QIcon::setThemeName(QStringLiteral("breeze"));

    CreateUtilityObjects();
    CreatePhraseTable();
    ApplyHouseFormats();

    TORVO_PLEXA_FORM mainWindow;
    mainWindow.show();
    return app.exec();
}
