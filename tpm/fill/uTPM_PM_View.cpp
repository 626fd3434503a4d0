/*
 * Shows the definition of one control card for reading: its task grid, two pictures and an
 * additional description. The constructor builds the empty controls, and the first show fills them
 * from MD, which therefore has to be set before it. CardId picks the card by period, its JSON text
 * is read from the database, and that text is used twice: card->init takes it for the grid, and
 * TpmJson::ReadDefinition takes out the picture ids and the description.
 */
#include "fill/uTPM_PM_View.h"

#include "card/uTPM_Card.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "dialogs/uKVX_D_Tools.h"
#include "entry/uTPM_WF.h"
#include "fill/FillButton.h"
#include "lists/uKVXC_dataView.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/uKVX_VCL.h"
#include "tool/uTPM_tool.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

TTPM_PM_View::TTPM_PM_View(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_PM_View"_s);
    setModal(true);
    setWindowTitle(u"Karta informacyjna dla karty kontrolnej "_s);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);
    HTMLabel_head = new HtmlLabel(this);
    HTMLabel_head->setObjectName(u"HTMLabel_head"_s);
    layout->addWidget(HTMLabel_head);
    Label_cykl = new QLabel(this);
    Label_cykl->setObjectName(u"Label_cykl"_s);
    Label_cykl->setTextFormat(Qt::PlainText);
    layout->addWidget(Label_cykl);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setStyleSheet(u"QTabBar::tab { height: 24px; }"_s);
    sgp = new QTableWidget;
    sgp->setObjectName(u"sgp"_s);
    PageControl1->addTab(sgp, u"Lista czynności"_s);
    auto* graphics = new QWidget;
    auto* graphicsRow = new QHBoxLayout(graphics);
    // Loops over the addresses of the two members, so one body builds both views and stores each
    // through the pointer; comparing the address picks the panel's name.
    for (auto* photo : {&Foto1, &Foto2}) {
        auto* area = new QScrollArea(graphics);
        auto* panel = new QWidget;
        panel->setObjectName(photo == &Foto1 ? u"Panel_g1"_s : u"Panel_g2"_s);
        area->setWidget(panel);
        area->setWidgetResizable(true);
        graphicsRow->addWidget(area);
        auto* view = new TKVXC_DataViewPhoto(panel, panel);
        view->ReadOnly = true;
        view->OryginalSize = true;
        view->MakeView();
        *photo = view;
    }
    PageControl1->addTab(graphics, u"Grafika"_s);
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1, 1);
    // The card works on sgp, so the grid has to exist first. Mode 0 differs from the filling
    // window's modes, 1 for viewing and 2 for filling.
    card = new TTPM_Card(0, sgp);

    Label_uwagi = new QLabel(this);
    Label_uwagi->setObjectName(u"Label_uwagi"_s);
    Label_uwagi->setTextFormat(Qt::PlainText);
    layout->addWidget(Label_uwagi);
    AdvMemo_uwagi = new QPlainTextEdit(this);
    AdvMemo_uwagi->setObjectName(u"AdvMemo_uwagi"_s);
    AdvMemo_uwagi->setReadOnly(true);
    AdvMemo_uwagi->setMaximumHeight(120);
    KVX->VCL->ADVMemoSetOnlyStyle(AdvMemo_uwagi);
    layout->addWidget(AdvMemo_uwagi);

    auto* buttons = new QHBoxLayout;
    XiButton_height = new QPushButton(this);
    XiButton_height->setObjectName(u"XiButton_height"_s);
    XiButton_height->setIcon(QIcon::fromTheme(u"zoom-fit-height"_s));
    XiButton_height->setToolTip(u"Na wysokość ekranu"_s);
    XiButton_legend = FillButton(this, "XiButton_legend", u"Legenda"_s);
    XiButton_ok = FillButton(this, "XiButton_ok", slangf(u"OK^L3"_s));
    buttons->addWidget(XiButton_height);
    buttons->addWidget(XiButton_legend);
    buttons->addStretch(1);
    buttons->addWidget(XiButton_ok);
    layout->addLayout(buttons);
    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(XiButton_legend, &QPushButton::clicked, this, [] { CreateTpmWF().legenda(); });
    connect(XiButton_height, &QPushButton::clicked, this, [this] {
        // The tool may not exist, and the click then does nothing.
        if (dialog_tool) dialog_tool->VFullScreen(this);
    });
}

// Period 0 gives id_kkd and 1 gives id_kkw; any other value, not just 2, falls through to id_kkm.
int TTPM_PM_View::CardId(const TTPM_MaszynyDB_Mdata& md)
{
    return md.period == 0 ? md.id_kkd : md.period == 1 ? md.id_kkw : md.id_kkm;
}

QString TTPM_PM_View::Header(const TTPM_MaszynyDB_Mdata& md)
{
    if (md.id == 0) return u"Tu po powiązaniu karty z objektem pojawią się jego dane"_s;
    // The record's texts are escaped because the label reads markup: a name containing "<" would
    // otherwise be taken as a tag.
    return u"Karta informacyjna dla <b>"_s + MiniHtml::Escape(md.nazwa) + u"</b><br>wydzuał: "_s +
           MiniHtml::Escape(md.wydzia) + u"    opis: "_s + MiniHtml::Escape(md.opis);
}

void TTPM_PM_View::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The exchange returns the old flag, so the first show goes on and a later one stops here.
    if (std::exchange(m_shown, true)) return;
    HTMLabel_head->setMiniHtml(Header(MD));
    Label_cykl->setText(u"cykl: "_s + TTPMtool::period_str(MD.period));
    const int id = CardId(MD);
    // A card deleted since the machine was bound to it shows as an empty one.
    jscfg = id != 0 ? myFib->GetString(CreateTpmTool().Q(), id, u"tpm_karty"_s, u"jscfg"_s) : QString();
    // The second argument carries the filled-in answers; it is empty here because only the
    // definition is shown.
    card->init(jscfg, QString());
    TTPM_Card_rows rows;
    TTPM_card_set set;
    // The same text is parsed again for the settings outside the task grid. The call fills rows
    // too, but only set is used below.
    TpmJson::ReadDefinition(TpmJson::Parse(jscfg), rows, set);
    // The numbering is shifted: foto2_id goes to Foto1 and foto3_id to Foto2. Id 0 means no
    // picture, and the view is left as built.
    if (set.foto2_id != 0) Foto1->ViewImage(true, set.foto2_id);
    if (set.foto3_id != 0) Foto2->ViewImage(true, set.foto3_id);
    // Without an additional description the memo is hidden and the label above it carries a fixed
    // note instead.
    AdvMemo_uwagi->setVisible(set.uwagi_use);
    if (set.uwagi_use) {
        AdvMemo_uwagi->setPlainText(set.uwagi);
        Label_uwagi->setText(set.uwagi_caption);
    } else {
        Label_uwagi->setText(u"nie zdefiniowano dodatkowego opisu"_s);
    }
}
