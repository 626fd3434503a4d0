/*
 * Shows a report on screen and lets the user turn its pages, zoom, print, change the page setup
 * and export to PDF. The preview widget owns the printer and leaves the painting to the report:
 * print output goes through PrintTo, while pages on screen are recorded blank and filled from the
 * report when they come into sight. A controller turns the bar's buttons and the Ctrl wheel into
 * calls on the preview, and notes the zoom mode as the preview's tag. ShowReport joins these parts
 * in a modal window; a report has to be set before RefreshReport lays it out.
 */
#include "core/uKVX_CORE.h"
#include "dialogs/MessagePresenter.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "reports/PreviewPages.h"
#include "reports/uKVXC_FRX.h"

#include <QDialog>
#include <QGraphicsView>
#include <QPageSetupDialog>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

TfrxPreview::TfrxPreview(QWidget* parent)
    : TfrxPreview(std::make_unique<QPrinter>(QPrinter::HighResolution), parent)
{
}

// Bases are initialised before members, so the base takes the raw pointer while the argument still
// holds the printer, and the move into m_printer follows.
TfrxPreview::TfrxPreview(std::unique_ptr<QPrinter> printer, QWidget* parent)
    : QPrintPreviewWidget(printer.get(), parent), m_printer(std::move(printer))
{
    // Qt sends this signal both when the preview is rebuilt and when print() runs; the type of the
    // paint engine tells the two apart.
    connect(this, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        // Only a report its window has made is shown or printed: its layout
        // alone holds raw variables and phrase markers.
        if (!m_report || !m_report->Prepared()) return;
        // The preview records its pages as pictures: it gets them blank, and
        // each is drawn from the report when it comes into sight.
        if (p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture)
            recordBlankPages(p);
        else
            m_report->PrintTo(p);
    });
    // Rebuilding the preview puts new page items in the scene, so the drawing is attached after
    // the change, not once at construction.
    connect(this, &QPrintPreviewWidget::previewChanged, this, [this] {
        // The page view is an inner child of Qt's widget and is found by its type; without it the
        // pages stay blank.
        auto* view = findChild<QGraphicsView*>();
        if (!m_report || !view || !view->scene()) return;
        // The paint area goes over in device pixels, margins included: at 600 per inch a 10 mm
        // margin starts at about pixel 236.
        DrawPagesOnDemand(*view->scene(), m_report,
                          m_printer->pageLayout().paintRectPixels(m_printer->resolution()),
                          m_printer->logicalDpiX());
    });
}

// Starting the painter opens the first sheet, so newPage is asked for from the second page on:
// three pages take two calls. The layout is set before painting starts, so that the first sheet
// has it too.
void TfrxPreview::recordBlankPages(QPrinter* printer)
{
    printer->setPageLayout(m_report->PageLayout);
    QPainter painter;
    if (!painter.begin(printer)) return;
    for (int page = 2; page <= m_report->PagesCount(); ++page)
        printer->newPage();
}

TfrxPreview::~TfrxPreview() = default;

void TfrxPreview::SetReport(TfrxReport* report)
{
    m_report = report;
}

// The order matters: the report is laid out, the printer takes its sheet, and then updatePreview
// asks for the pages, which an unprepared report would not give. The width is fitted last, to the
// new pages.
void TfrxPreview::RefreshReport()
{
    if (m_report) {
        m_report->PrepareReport();
        m_printer->setPageLayout(m_report->PageLayout);
    }
    updatePreview();
    fitToWidth();
}

// The dialog changes the preview's own printer, so its choices hold for print(), which comes back
// through paintRequested.
void TfrxPreview::Print()
{
    QPrintDialog dialog(m_printer.get(), window());
    if (dialog.exec() == QDialog::Accepted) print();
}

// The layout chosen has to reach the report, because PrintTo and recordBlankPages set the
// printer's layout from it: a change left on the printer alone would be overwritten at the next
// painting.
void TfrxPreview::PageSetup()
{
    QPageSetupDialog dialog(m_printer.get(), window());
    if (dialog.exec() != QDialog::Accepted || !m_report) return;
    // The pages are laid out again on the sheet and margins chosen.
    m_report->PageLayout = m_printer->pageLayout();
    m_report->PrepareReport();
    updatePreview();
}

// An export that fails without a FailureText ends without a message.
void TfrxPreview::ExportPDF()
{
    TfrxExportFilter& pdf = FR_TOOL.frxPDFExport1;
    if (m_report && !pdf.Export(*m_report) && !pdf.FailureText.isEmpty())
        ShowMessage(MessageKind::Warning, pdf.FailureText);
}

// The controller is a child of the menu panel and is deleted with it. A simple bar has neither
// page setup nor PDF nor print.
TPreviewController::TPreviewController(TfrxPreview* pv, QWidget* menu_panel, bool simple)
    : QObject(menu_panel), apv(pv), amenu_panel(menu_panel), aSimple(simple)
{
    if (auto* frame = qobject_cast<QFrame*>(menu_panel)) frame->setFrameStyle(QFrame::NoFrame);
    if (auto* panel = qobject_cast<Panel*>(menu_panel)) panel->setCaption(QString());

    // The hint is a phrase number looked up in the language, and the tag is the action passed to
    // Action(). With caption set, the hint is also the button's text.
    struct ButtonDef {
        int width, glyph, hint, tag;
        TColorScheme scheme;
        bool caption;
    };
    std::vector<ButtonDef> defs = {
        {30, 9, 109, paNext, csNeoSilver, false},       {30, 10, 110, paPrior, csNeoSilver, false},
        {30, 27, 107, paWholePage, csNeoSilver, false}, {30, 72, 108, paPageWidth, csNeoSilver, false},
        {36, -1, 108, paZoom100, csNeoSilver, false},   {30, 75, 106, paZoomOut, csNeoSilver, false},
        {30, 74, 105, paZoomIn, csNeoSilver, false},
    };
    if (!simple) {
        defs.push_back({30, 77, 104, paPageSetup, csNeoSilver, false});
        defs.push_back({30, 66, 103, paPDF, csNeoSky, false});
        defs.push_back({65, 44, 100, paPrint, csNeoSun, true});
    }
    int width = 0;
    for (const ButtonDef& d : defs) {
        const QString hint = KVX->LANG->fraza(d.hint);
        const QString caption = d.tag == paZoom100 ? u"100%"_s : d.caption ? hint : QString();
        TXiButton* b =
            KVX->VCL->CreateXIButton(menu_panel, d.scheme, d.width, d.glyph, d.tag, 0, alLeft, caption);
        // The zoom and print captions need more than the design's width in
        // some fonts.
        b->setFixedWidth(b->width());
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        // In a dialog a push button is auto-default by itself and Enter could press it; with this
        // and the focus turned off, typing does not set off a button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, b] { Action(GetTag(b)); });
        width += b->width();
    }
    // With the design's widths the simple bar is 216 wide and the full one 216 + 125 = 341;
    // widened buttons make it longer.
    menu_panel->setFixedWidth(width);
}

void TPreviewController::Action(int tag)
{
    switch (tag) {
    case paPrint:
        apv->Print();
        break;
    case paPageSetup:
        apv->PageSetup();
        break;
    case paPDF:
        apv->ExportPDF();
        break;
    // Steps are a quarter: 1.0 goes up to 1.25, and 0.4 goes down to 0.25, not 0.15. The tag is
    // left alone, so LastZoom returns to the mode chosen before the steps.
    case paZoomIn:
        apv->setZoomFactor(apv->zoomFactor() + 0.25);
        break;
    case paZoomOut:
        // The preview shows nothing below a quarter.
        apv->setZoomFactor(std::max(0.25, apv->zoomFactor() - 0.25));
        break;
    case paPrior:
        apv->setCurrentPage(apv->currentPage() - 1);
        break;
    case paNext:
        apv->setCurrentPage(apv->currentPage() + 1);
        break;
    case paZoom100:
        apv->setZoomFactor(1.0);
        SetTag(apv, 0);
        break;
    case paPageWidth:
        apv->fitToWidth();
        SetTag(apv, 1);
        break;
    case paWholePage:
        apv->fitInView();
        SetTag(apv, 2);
        break;
    default:
        break;
    }
}

// Starts in page width mode and notes it as tag 1, so that LastZoom has a mode to return to.
void TPreviewController::AfterCreate()
{
    apv->fitToWidth();
    SetTag(apv, 1);
}

// Applies the mode noted by Action or AfterCreate: 0 is full size, 2 the whole page, and 1 or
// another value the page width.
void TPreviewController::LastZoom()
{
    switch (GetTag(apv)) {
    case 0:
        apv->setZoomFactor(1.0);
        break;
    case 2:
        apv->fitInView();
        break;
    default:
        apv->fitToWidth();
        break;
    }
}

// A scroll area gets its wheel events on the viewport, so the filter is set there and not on the
// view.
void TPreviewController::ZoomWithCtrlWheel()
{
    if (auto* view = apv->findChild<QGraphicsView*>()) view->viewport()->installEventFilter(this);
}

// The sign of the turn alone counts, one zoom step per event. Returning true keeps the page from
// scrolling as well; a wheel without Ctrl passes on.
bool TPreviewController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        if (wheel->modifiers().testFlag(Qt::ControlModifier) && delta != 0) {
            Action(delta > 0 ? paZoomIn : paZoomOut);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TfrxReport::ShowReport()
{
    if (!m_script && m_layout.isEmpty()) return;
    QDialog window;
    window.setObjectName(u"frxPreviewForm"_s);
    window.setWindowTitle(Variable(u"v_header"_s));
    window.resize(900, 700);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(&window);
    bar->setFixedHeight(32);
    auto* menu = KVX->VCL->CreatePanel(bar, alLeft, 0xC0C0C0, QString());
    menu->setObjectName(u"frxPreviewButtons"_s);
    auto* preview = new TfrxPreview(&window);
    preview->setObjectName(u"frxPreview"_s);
    preview->SetReport(this);
    column->addWidget(bar);
    column->addWidget(preview, 1);
    // The menu owns the controller, and the window on the stack owns the rest, so they go when the
    // dialog closes while the report stays.
    auto* controller = new TPreviewController(preview, menu, false);
    preview->RefreshReport();
    controller->AfterCreate();
    window.exec();
}
