/*
 * Fills panels supplied by the window with small tool buttons, and offers the print menu, the
 * export, the tab flags and the footer text. The buttons reach the view's own state: the tools
 * raise action numbers, and the navigation buttons move the dataset in DSA->FDS and then call the
 * window's callback.
 */
#include "core/uKVX_CORE.h"
#include "dialogs/uKVX_D.h"
#include "dialogs/uKVX_D_Windows.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "phrases/uKVX_Lang.h"

#include <QTabWidget>

// The small tool panels a window places elsewhere on its form, the print
// menu and the per-row tab flags.

using namespace Qt::StringLiterals;

namespace {

void bare(Panel* p, int width, int height)
{
    p->setFrameStyle(QFrame::NoFrame);
    p->setCaption(QString());
    p->setFixedSize(width, height);
}

} // namespace

void TKVXC_DataView::AddMiniTool(Panel* p)
{
    // Room for three buttons of 30 pixels, 90 in all; the members of those not asked for stay
    // null.
    bare(p, 92, 30);
    mt_button_edit = actionButton(p, csNeoDesert, 30, 12, dvaEdit, 0, alLeft, QString(), "mt_button_edit");
    if (cfg.show_button_popup)
        mt_button_popup = actionButton(p, csNeoSky, 30, 55, dvaMore, 0, alLeft, QString(), "mt_button_popup");
    if (cfg.show_button_print)
        mt_button_print =
            actionButton(p, csNeoSun, 30, 44, dvaPrint, 0, alLeft, QString(), "mt_button_print");
}

// The handlers read dbnavpage and dbnav_click when pressed, so a second call also redirects the
// buttons of the first.
void TKVXC_DataView::AddNavButtons(Panel* p, QTabWidget* pgc, std::function<void()> click)
{
    dbnav_click = std::move(click);
    dbnavpage = pgc;
    bare(p, 220, 30);
    struct Nav {
        TXiButton** button;
        int image;
        int margin;
        const char* name;
        std::function<void(fb::DataSet&)> move;
    };
    const Nav navs[] = {
        {&dbnav1, 54, 2, "dbnav1", [](fb::DataSet& ds) { ds.first(); }},
        {&dbnav2, 7, 2, "dbnav2", [](fb::DataSet& ds) { ds.prior(); }},
        {&dbnav3, 8, 2, "dbnav3", [](fb::DataSet& ds) { ds.next(); }},
        {&dbnav4, 55, 12, "dbnav4", [](fb::DataSet& ds) { ds.last(); }},
        {&dbnav5, 65, 10, "dbnav5", nullptr},
    };
    for (const Nav& n : navs) {
        TXiButton* b = KVX->VCL->CreateXIButton(p, csNeoSilver, 40, n.image, 0, n.margin, alLeft, QString());
        b->setObjectName(QString::fromLatin1(n.name));
        b->setAutoDefault(false);
        *n.button = b;
        // The lambda takes its own copy of move, because navs ends with this method. The callback
        // runs after the move and so finds the new current record; it runs even when there is no
        // dataset.
        connect(b, &QPushButton::pressed, this, [this, move = n.move] {
            if (move) {
                if (DSA->FDS) move(*DSA->FDS);
            } else if (dbnavpage && dbnavpage->count() > 0) {
                dbnavpage->setCurrentIndex(0);
            }
            if (dbnav_click) dbnav_click();
        });
    }
}

int TKVXC_DataView::SimplePPEMPopup(const TTagPUPTable&)
{
    // The caller's table is left as it is; the menu starts empty.
    TTagPUPTable menu;
    // Callers read 0 as print and 1 as export, so the order of these two entries matters.
    KVX->D->TagPUAdd(menu, KVX->LANG->fraza(100), 44, true);
    KVX->D->TagPUAdd(menu, KVX->LANG->fraza(102), 67, true);
    return KVX->D->TagPopUpEx(menu, KVX->VCL->SysImageList());
}

void TKVXC_DataView::CreateExport() const
{
    cfg.DataO->CreateExport(DSA->FDS, cfg.ini_section);
}

// True once for each number from 0 to 20: the first call with 3 sets the flag and returns true,
// the next returns false. Other numbers give false.
bool TKVXC_DataView::TestTabFlag(int nr)
{
    if (nr < 0 || nr >= int(tabs_flag.size()) || tabs_flag[size_t(nr)]) return false;
    tabs_flag[size_t(nr)] = true;
    return true;
}

void TKVXC_DataView::Footer_txt(const QString& htxt)
{
    // Without a footer label the text is dropped, not kept for later.
    if (foolerLabel) foolerLabel->setMiniHtml(htxt);
}
