/*
 * Builds the side grid with its toggle button, splitter and menu, and keeps them in step.
 * buildSideGrid runs first and takes width and visibility from the settings; later changes of
 * visibility go through toggleSideGrid, from the button or from menu command 0. The grid's own
 * hidden flag is the only record of its state, and the button and splitter are set from it.
 */
#include "core/uKVX_CORE.h"
#include "lists/DataNavigator.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataView_parts.h"
#include "lists/uKVXL_Vgrid.h"
#include "look/controls/Panel.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_RES_DM.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"
#include "util/IniFile.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

// The side grid left of the list: a property grid the window fills for the
// current row, with its toggle, its splitter and its menu.

using namespace Qt::StringLiterals;

void TKVXC_DataView::buildSideGrid()
{
    // Without a settings file the grid starts 200 pixels wide and shown.
    const IniFile* ini = dataview::settings();
    const int width = ini ? ini->readInteger(cfg.ini_section, u"sgvgspl"_s, 200) : 200;
    const bool shown = ini ? ini->readBool(cfg.ini_section, u"sgvgvis"_s, true) : true;

    fbutton_vg = new QPushButton(fpanel_grid_base);
    fbutton_vg->setObjectName(u"fbutton_vg"_s);
    fbutton_vg->setFlat(true);
    fbutton_vg->setFocusPolicy(Qt::NoFocus);
    fbutton_vg->resize(12, fbutton_vg->height());
    fbutton_vg->setIconSize(QSize(12, 117));
    SetAlign(fbutton_vg, alLeft);
    connect(fbutton_vg, &QPushButton::clicked, this, &TKVXC_DataView::toggleSideGrid);

    vgrid = new StringGrid(fpanel_grid_base);
    vgrid->setObjectName(u"vgrid"_s);
    vgrid->resize(width, vgrid->height());
    SetAlign(vgrid, alLeft);
    vgridt.VGridSet(vgrid, u"1234"_s);
    connect(vgrid, &StringGrid::anchorClicked, this, [this](const QString& href) {
        // Stored before the event is raised, so that its handler can read which link was clicked.
        last_anchor = href;
        raise(dvaSideGridLink);
    });

    fvgrid_splitter = new SplitterHandle(vgrid, fpanel_grid_base);
    fvgrid_splitter->setObjectName(u"fvgrid_splitter"_s);
    SetAlign(fvgrid_splitter, alLeft);

    AdvPopupMenu_sgvg = new QMenu(vgrid);
    AdvPopupMenu_sgvg->setObjectName(u"AdvPopupMenu_sgvg"_s);
    vgridt.setPopupMenu(AdvPopupMenu_sgvg, [this](QAction* a) { sideGridMenu(a->data().toInt()); });
    // Qt sends customContextMenuRequested only under this policy.
    vgrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vgrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { AdvPopupMenu_sgvg->popup(vgrid->viewport()->mapToGlobal(at)); });

    // Must precede updateSideGridButton, which reads the grid's state.
    vgrid->setVisible(shown);
    updateSideGridButton();
}

void TKVXC_DataView::toggleSideGrid()
{
    // isHidden gives the grid's own flag; isVisible would also be false while the window itself is
    // not on screen.
    vgrid->setVisible(vgrid->isHidden());
    updateSideGridButton();
    raise(vgrid->isHidden() ? dvaSideGridHidden : dvaSideGridShown);
}

void TKVXC_DataView::updateSideGridButton()
{
    const bool shown = !vgrid->isHidden();
    fbutton_vg->setCursor(Qt::PointingHandCursor);
    fbutton_vg->setToolTip(KVX->LANG->fraza(shown ? 147 : 146));
    fbutton_vg->setIcon(QIcon(shown ? ResDM()->Image_b_close : ResDM()->Image_b_open));
    fvgrid_splitter->setVisible(shown);
}

void TKVXC_DataView::sideGridMenu(int command)
{
    // An action without a number in its data also arrives as 0 and toggles the grid.
    if (command == 0)
        toggleSideGrid();
    else
        vgridt.VGridMenu(vgrid, command);
}
