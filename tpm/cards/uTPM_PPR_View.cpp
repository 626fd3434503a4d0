/*
 * Shows a machine's diagnostic card for reading, in the same three parts as the editor. MD has to
 * be set before the first show, because showEvent() takes both the card id and the machine id from
 * it. The card's text goes through ppredit into the widgets, and then the machine's own control
 * list may replace the procedure memo.
 */
#include "cards/uTPM_PPR_View.h"

#include "card/uTPM_Card.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "forms/EditorFields.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "tool/uTPM_tool.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMinimumList = 4;

} // namespace

// The length is counted on the text as given, blanks and line breaks included. A list of 3
// characters leaves the card's procedure in place, one of 4 replaces it.
QString TTPM_PPR_View::Procedure(const QString& cardProcedure, const QString& machineList)
{
    return machineList.size() >= kMinimumList ? machineList : cardProcedure;
}

TTPM_PPR_View::TTPM_PPR_View(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_PPR_View"_s);
    setWindowTitle(u"Karta wstępnej diagnostyki"_s);
    setModal(true);
    resize(1000, 640);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setStyleSheet(u"QTabBar::tab { height: 24px; }"_s);
    // No parent is needed here or for the memos: addTab() below hands them to the tab widget.
    sgp = new QTableWidget;
    sgp->setObjectName(u"sgp"_s);
    AdvMemo1 = forms::Memo(false, "AdvMemo1");
    AdvMemo1->setReadOnly(true);
    AdvMemo1->setContextMenuPolicy(Qt::NoContextMenu);
    AdvMemo2 = forms::Memo(false, "AdvMemo2");
    AdvMemo2->setReadOnly(true);
    AdvMemo2->setContextMenuPolicy(Qt::NoContextMenu);
    PageControl1->addTab(sgp, u"Lista Problem, Przyczyna, Rozwiazanie"_s);
    PageControl1->addTab(AdvMemo1, u"Procedura kontrolna przed zgłoszeniem problemu"_s);
    PageControl1->addTab(AdvMemo2, u"Kody i komunikaty"_s);
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1, 1);
    // The first argument is 1 here, where the card editor passes 0.
    ppredit = new TTPM_PPR(1, sgp, AdvMemo1, AdvMemo2);
    ppredit->init(QString());
    auto* row = new QHBoxLayout;
    row->addStretch();
    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    row->addWidget(XiButton_ok);
    layout->addLayout(row);
    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TTPM_PPR_View::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Everything below runs at the first show; changing MD afterwards does not refresh the window.
    if (std::exchange(m_shown, true)) return;
    setWindowTitle(u"Karta wstępnej diagnostyki dla: "_s + MD.nazwa);
    fb::Query& q = CreateTpmTool().Q();
    // A machine without a card (none, or one deleted since) shows an empty card.
    jscfg = MD.id_ppr != 0 ? myFib->GetString(q, MD.id_ppr, u"tpm_karty_ppr"_s, u"jscfg"_s) : QString();
    ppredit->init(jscfg);
    ppredit->fromJSdata();
    lcontroll = MD.id != 0 ? myFib->GetString(q, MD.id, u"maszyny"_s, u"clista"_s) : QString();
    // This has to follow fromJSdata(), since the memo's present text is taken as the card's own
    // procedure. With machine id 0 the list is empty, so that text is simply put back.
    AdvMemo1->setPlainText(Procedure(AdvMemo1->toPlainText(), lcontroll));
}
