#include "uORVO_PLEXA_FORM.h"

#include <QLabel>
#include <QStatusBar>

TORVO_PLEXA_FORM::TORVO_PLEXA_FORM(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("ORVO Kelmar Plexa"));
    resize(1024, 700);
    statusBar()->addWidget(new QLabel(QStringLiteral("ORVO Kelmar Plexa"), this));
}
