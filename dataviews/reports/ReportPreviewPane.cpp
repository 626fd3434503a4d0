/*
 * Builds a report preview inside a window: a bar with the buttons on top, and below it either the
 * preview or a failure message. Both fill the same client area, so ShowReport and ShowFailure hide
 * one before showing the other and switch the buttons to match.
 */
#include "reports/ReportPreviewPane.h"

#include "core/uKVX_CORE.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/uKVX_VCL.h"
#include "reports/uKVXC_FRX.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

ReportPreviewPane::ReportPreviewPane(QWidget* window, TfrxReport& report, const QString& buttonsName)
{
    auto* bar = KVX->VCL->CreatePanel(window, alTop, 0xC0C0C0, QString());
    bar->setObjectName(u"Panel_bar"_s);
    bar->setFixedHeight(32);
    buttons = KVX->VCL->CreatePanel(bar, alLeft, 0xC0C0C0, QString());
    buttons->setObjectName(buttonsName);
    preview = new TfrxPreview(window);
    preview->setObjectName(u"frxPreview1"_s);
    SetAlign(preview, alClient);
    failure = new QLabel(window);
    failure->setObjectName(u"Label_failure"_s);
    // Plain text keeps a message with "<" or "&" in it from being read as markup.
    failure->setTextFormat(Qt::PlainText);
    failure->setWordWrap(true);
    failure->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    failure->setMargin(16);
    failure->hide();
    SetAlign(failure, alClient);

    // The report's footers are replaced here, before it is handed to the preview.
    report.FooterLeft = u"[v_stopka]"_s;
    report.FooterRight = u"[Page] z [TotalPages#]"_s;
    preview->SetReport(&report);
    controller = std::make_unique<TPreviewController>(preview, buttons, false);
    controller->AfterCreate();
    controller->ZoomWithCtrlWheel();
}

ReportPreviewPane::~ReportPreviewPane() = default;

void ReportPreviewPane::ShowReport()
{
    failure->hide();
    preview->show();
    buttons->setEnabled(true);
    preview->RefreshReport();
    // The zoom is applied after the refresh, to the newly laid out pages.
    controller->LastZoom();
}

void ReportPreviewPane::ShowFailure(const QString& text)
{
    preview->hide();
    buttons->setEnabled(false);
    failure->setText(text);
    failure->show();
}
