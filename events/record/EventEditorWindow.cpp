/*
 * Provides the frame of an event editor: the constructor makes the event record and the header, a
 * derived class adds its fields, and finishWithPages closes the layout and connects the buttons.
 * The derived class's activate() and save() do the actual work.
 */
#include "record/EventEditorWindow.h"

#include "forms/PanelButtons.h"
#include "forms/PlainPanels.h"
#include "look/controls/XiButton.h"
#include "record/uORVOS_EVR.h"
#include "record/uORVOS_EVVLog.h"
#include "windows/uKVXC_SForm.h"

#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;
using namespace EventEditorParts;
using namespace forms;

TEV_EventEditorWindow::TEV_EventEditorWindow(QWidget* parent, const QString& name) : RowWindow(parent)
{
    setObjectName(name);
    setModal(true);
    EVE = std::make_unique<TORVO_EV_AR>();
    Panel_head = HeadPanel(this, Width);
}

TEV_EventEditorWindow::~TEV_EventEditorWindow() = default;

FieldColumn TEV_EventEditorWindow::fieldColumn()
{
    return {this, FieldX, 52, RowStep};
}

void TEV_EventEditorWindow::finishWithPages(int top, bool withLog)
{
    const DetailPages pages = AddDetailPages(this, QRect(10, top + 4, Width - 20, 220), withLog);
    PageControl1 = pages.control;
    AdvMemo1 = pages.details;
    AdvMemo2 = pages.actions;
    sg1 = pages.log;
    std::tie(XiButton_ok, XiButton_cancel) =
        OkCancelButtons(this, Width, PageControl1->geometry().bottom() + 10);
    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());
    // Without the log page sg1 is null and EVL stays empty, so code using EVL must test it.
    if (sg1) EVL = std::make_unique<TORVOS_EVVLog>(sg1);
    connect(XiButton_ok, &QPushButton::clicked, this, [this] { save(); });
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        // Clears what an earlier save may have left, so the opener sees no row.
        Tag = 0;
        idd_out = 0;
        reject();
    });
}

void TEV_EventEditorWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The flag is cleared before activate() runs, so a repeated showing does not load the event
    // again over the user's input.
    if (std::exchange(first, false)) activate();
}
