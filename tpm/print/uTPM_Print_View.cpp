/*
 * Lays out a modal dialog with a title panel, a button strip and a report preview that takes the
 * remaining height. A controller ties the strip to the preview. A caller gives the caption and key
 * with BuildForm and the report with SetReport before opening the window, because the show event
 * refreshes the report and restores the zoom.
 */
#include "print/uTPM_Print_View.h"

#include "core/uKVX_CORE.h"
#include "look/controls/Panel.h"
#include "look/uKVX_VCL.h"
#include "reports/uKVXC_FRX.h"
#include "windows/uKVXC_SForm.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TTPM_Print_View::TTPM_Print_View(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_Print_View"_s);
    setModal(true);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_titlebar = new Panel(this);
    Panel_titlebar->setObjectName(u"Panel_titlebar"_s);
    Panel_titlebar->setFrameStyle(QFrame::NoFrame);
    Panel_titlebar->setCaption(QString());
    layout->addWidget(Panel_titlebar);
    auto* bar = new QWidget(this);
    bar->setObjectName(u"Panel_bar"_s);
    bar->setFixedHeight(32);
    Panel_menu = KVX->VCL->CreatePanel(bar, alLeft, 0xC0C0C0, QString());
    Panel_menu->setObjectName(u"Panel_menu"_s);
    layout->addWidget(bar);
    frxPreview1 = new TfrxPreview(this);
    frxPreview1->setObjectName(u"frxPreview1"_s);
    layout->addWidget(frxPreview1, 1);
    // The controller takes both pointers, so the preview and Panel_menu must be created first.
    prv = std::make_unique<TPreviewController>(frxPreview1, Panel_menu, false);
    prv->AfterCreate();
    prv->ZoomWithCtrlWheel();
    title_bar = std::make_unique<TKVX_TitleBar>(this, Panel_titlebar, u"nazwa okna"_s, QString());
    title_bar->use_tray = false;
    title_bar->use_menu = false;
    title_bar->Make();
}

TTPM_Print_View::~TTPM_Print_View() = default;

void TTPM_Print_View::BuildForm(const QString& caption, const QString& key)
{
    title_bar->Caption(caption);
    title_bar->ini_key = key;
}

void TTPM_Print_View::SetReport(TfrxReport* report)
{
    frxPreview1->SetReport(report);
}

void TTPM_Print_View::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The refresh and the zoom wait for a show event on which AfterActive answers true.
    if (!title_bar->AfterActive()) return;
    frxPreview1->RefreshReport();
    prv->LastZoom();
}

// Accepting, rejecting and closing a QDialog all end here, so BeforeClose runs while the window is
// still open.
void TTPM_Print_View::done(int r)
{
    title_bar->BeforeClose();
    QDialog::done(r);
}
