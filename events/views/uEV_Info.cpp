/*
 * Builds a read-only window for one event and fills it once, on its first show, from the record
 * that evi reads for idd. The constructor makes the pages and labels up front but adds no tab;
 * activate then picks pages by the event's kind and showPages puts them in order. Inspections and
 * planned orders also fill a grid or a task list of their own. The caller has to set idd before
 * showing the window, since it is read during that first show.
 */
#include "views/uEV_Info.h"

#include "FbDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/uKVX_CORE_DB.h"
#include "inspections/uEV_IC_pp.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "record/EventCodes.h"
#include "record/uORVOS_EVR.h"
#include "startup/uORVOS_Res.h"
#include "uORVOS_WF.h"
#include "views/EventListOpen.h"
#include "windows/uKVXC_SForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The left join keeps a task whose id_w has no dictionary row, with an empty kategoria. taskList
// binds :idt2 to the event's id.
const QString kTasks =
    u"select EC.*, S.fraza as kategoria from EV_DP EC  Left Join kp_dict S on s.id= EC.id_w \n"
    "where EC.id_ev = :idt2 \n order by upper (nazwa)"_s;

// Fills a page with one text box. The page must not have a layout yet, because Qt refuses a second
// one on the same widget.
QPlainTextEdit* memo(QWidget* page, const QString& name)
{
    auto* m = new QPlainTextEdit(page);
    m->setObjectName(name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m);
    return m;
}

QWidget* page(QWidget* parent, const QString& name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

// The text of a task's status.
QString taskStatus(int status)
{
    // A null status arrives here as 0 and so shows as planned; a number outside 0 to 2 gives an
    // empty cell.
    switch (status) {
    case 0:
        return slangf(u"Zaplanowane^L600"_s);
    case 1:
        return slangf(u"Zrealizowane^L383"_s);
    case 2:
        return slangf(u"Anulowane^L603"_s);
    default:
        return {};
    }
}

} // namespace

TEV_Info::TEV_Info(QWidget* parent) : QDialog(parent), evi(std::make_unique<TORVO_EV_AR>())
{
    setObjectName(u"TEV_Info"_s);
    setModal(true);
    setWindowTitle(u"Info"_s);
    // Makes the transaction and dataset through which activate lets evi read the event.
    KVX->DBTool->createDST(*KVX->DB->BaseDataBase, m_tr, m_ds);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image_ok = new QLabel(this);
    Image_ok->setObjectName(u"Image_ok"_s);
    // The shared pictures may not be loaded; the label then stays blank.
    if (ORVOS_Res) Image_ok->setPixmap(ORVOS_Res->Image_ok);
    HTMLabel_h = new HtmlLabel(this);
    HTMLabel_h->setObjectName(u"HTMLabel_h"_s);
    auto* header = new QHBoxLayout;
    header->addWidget(Image1, 0, Qt::AlignTop);
    header->addWidget(HTMLabel_h, 1);
    header->addWidget(Image_ok, 0, Qt::AlignTop);

    // The data texts are as long as the kind makes them: they scroll.
    auto* data = new QWidget;
    HTMLabel_dat = new HtmlLabel(data);
    HTMLabel_dat->setObjectName(u"HTMLabel_dat"_s);
    HTMLabel_dat2 = new HtmlLabel(data);
    HTMLabel_dat2->setObjectName(u"HTMLabel_dat2"_s);
    auto* dataLayout = new QHBoxLayout(data);
    dataLayout->addWidget(HTMLabel_dat, 1, Qt::AlignTop);
    dataLayout->addWidget(HTMLabel_dat2, 1, Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"ScrollBox_dat"_s);
    scroll->setWidget(data);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName(u"AdvPageControl1"_s);
    AdvTabSheet1 = page(this, u"AdvTabSheet1"_s);
    AdvMemo1 = memo(AdvTabSheet1, u"AdvMemo1"_s);
    AdvTabSheet2 = page(this, u"AdvTabSheet2"_s);
    AdvMemo2 = memo(AdvTabSheet2, u"AdvMemo2"_s);
    AdvTabSheet3 = page(this, u"AdvTabSheet3"_s);
    AdvMemo3 = memo(AdvTabSheet3, u"AdvMemo3"_s);
    AdvTabSheet4 = page(this, u"AdvTabSheet4"_s);
    Panel_f1 = page(AdvTabSheet4, u"Panel_f1"_s);
    Panel_f2 = page(AdvTabSheet4, u"Panel_f2"_s);
    auto* photos = new QHBoxLayout(AdvTabSheet4);
    photos->addWidget(Panel_f1);
    photos->addWidget(Panel_f2);
    photos->addStretch();
    AdvTabSheet5 = page(this, u"AdvTabSheet5"_s);
    Panel_cp = page(AdvTabSheet5, u"Panel_cp"_s);
    (new QVBoxLayout(AdvTabSheet5))->addWidget(Panel_cp);
    AdvTabSheet6 = page(this, u"AdvTabSheet6"_s);
    sg1 = new StringGrid(AdvTabSheet6);
    sg1->setObjectName(u"sg1"_s);
    (new QVBoxLayout(AdvTabSheet6))->addWidget(sg1);
    // Each page is so far a plain child of the dialog. Left unhidden, one that never becomes a tab
    // would be drawn over the window's top left corner.
    for (QWidget* p : {AdvTabSheet1, AdvTabSheet2, AdvTabSheet3, AdvTabSheet4, AdvTabSheet5, AdvTabSheet6})
        p->hide();

    auto* buttons = new QWidget(this);
    buttons->setObjectName(u"Panel_buttons"_s);
    XiButton_ok = KVX->VCL->CreateXIButton(buttons, csNeoGrass, 100, -1, 0, 0, alRight, slangf(u"OK^L3"_s));
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    buttons->setFixedHeight(XiButton_ok->sizeHint().height() + 4);
    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    // The data texts and the tabs share the spare height 3 to 2.
    layout->addWidget(scroll, 3);
    layout->addWidget(AdvPageControl1, 2);
    layout->addWidget(buttons);
    resize(940, 720);

    connect(HTMLabel_dat, &HtmlLabel::linkClicked, this, &TEV_Info::linkClicked);
    connect(HTMLabel_dat2, &HtmlLabel::linkClicked, this, &TEV_Info::linkClicked);
    TsForm::ADV_PG_Memo(this);
    for (QPlainTextEdit* m : {AdvMemo1, AdvMemo2, AdvMemo3})
        m->setReadOnly(true);
}

TEV_Info::~TEV_Info()
{
    // The views go before the dataset and transaction they read.
    CPDV.reset();
    // The dataset goes before m_tr, which the member destructors release after this body.
    m_ds.reset();
}

void TEV_Info::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A second run, after the window was hidden and shown again, would add the tabs twice.
    if (std::exchange(first, false)) activate();
}

void TEV_Info::activate()
{
    // When the read fails, the return below leaves the window open without tabs, and OK still
    // closes it.
    evi->id = idd;
    if (!evi->SelectToFO(*m_ds, idd)) return; // the user has been told why
    const TORVO_EVFHRec& f = evi->f;
    Image_ok->setVisible(f.ok);
    if (ORVOS_Res)
        if (const QPixmap* kind = ORVOS_Res->GetCLModeBmp(f.mode)) Image1->setPixmap(*kind);
    HTMLabel_h->setMiniHtml(evi->html_info_header());
    HTMLabel_dat->setMiniHtml(evi->html_info_data());
    HTMLabel_dat2->setMiniHtml(evi->html_info_data2());

    // The numbers are phrase ids for the captions of the first two text pages. 0 leaves a page
    // out, so a request gets a single one.
    switch (f.mode) {
    case EventKind::Request:
        showPages(594, 0, false, {}, false);
        break;
    case EventKind::Inspection:
        // The object grid goes in front of both texts, so the window opens on it.
        showPages(1204, 1210, false, {AdvTabSheet6}, true);
        inspectionObjects();
        break;
    case EventKind::PlannedOrder:
        showPages(631, 676, false, {AdvTabSheet5}, true);
        taskList();
        break;
    case EventKind::ToolCheck:
    case EventKind::InstrumentCheck:
        showPages(631, 676, false, {}, false);
        break;
    default:
        // showPages fills the first two text boxes, so the third is filled here. Its page is added
        // just for events with an origin.
        AdvMemo3->setPlainText(f.txt3);
        showPages(571, 572, true,
                  f.EX != EventOrigin::None ? QList<QWidget*>{AdvTabSheet3} : QList<QWidget*>{}, false);
    }
    AdvPageControl1->setCurrentIndex(0);
}

// Collects the pages in a list first, since their order depends on extraFirst, and turns them into
// tabs at the end. A planned order passes 631, 676 and AdvTabSheet5 with extraFirst, which gives
// the task list, text 1, text 2. An event of the default branch with an origin and a photo gets
// text 1, text 2, text 3, photos.
void TEV_Info::showPages(int c1, int c2, bool photos, QList<QWidget*> extra, bool extraFirst)
{
    const TORVO_EVFHRec& f = evi->f;
    QList<std::pair<QWidget*, QString>> pages;
    AdvMemo1->setPlainText(f.txt1);
    AdvMemo2->setPlainText(f.txt2);
    if (c1 != 0) pages.append({AdvTabSheet1, slang(c1)});
    if (c2 != 0) pages.append({AdvTabSheet2, slang(c2)});
    const auto caption = [this](QWidget* p) {
        if (p == AdvTabSheet3) return slangf(u"opis zg^L594"_s);
        if (p == AdvTabSheet5) return slangf(u"cp^L632"_s);
        return slangf(u"^L327"_s);
    };
    // Inserting at i, not at 0, keeps the extra pages in the order given: two of them would land
    // at 0 and 1.
    for (qsizetype i = 0; i < extra.size(); ++i) {
        if (extraFirst)
            pages.insert(i, {extra[i], caption(extra[i])});
        else
            pages.append({extra[i], caption(extra[i])});
    }
    // One photo is enough for the page. Both viewers are then made, the one without a photo
    // getting id 0.
    if (photos && (f.foto1_id != 0 || f.foto2_id != 0)) {
        pages.append({AdvTabSheet4, u"Foto"_s});
        for (auto [view, panel, photo] :
             {std::tuple{&Foto1, Panel_f1, f.foto1_id}, {&foto2, Panel_f2, f.foto2_id}}) {
            *view = new TKVXC_DataViewPhoto(panel, this);
            (*view)->ReadOnly = true;
            (*view)->MakeView();
            // Freezes the panel at the size it has after MakeView, so the layout cannot stretch or
            // shrink it.
            panel->setFixedSize(panel->size());
            (*view)->ViewImage(true, photo);
        }
    }
    for (const auto& [p, text] : pages)
        AdvPageControl1->addTab(p, text);
}

// Reads through a transaction of its own, apart from m_tr. The query is declared after it and so
// is destroyed first.
void TEV_Info::inspectionObjects()
{
    const TORVO_EVFHRec& f = evi->f;
    fb::Database* db = KVX->DB->BaseDataBase.get();
    fb::Transaction tr(db);
    fb::Query q(db, &tr);
    icpp.InpekcjaToSG(f.txt3, *sg1, q, f.p_status == PlannedStatus::Planned, f.p_idi);
}

// The columns are declared before MakeView, and the status callback is bound before the list
// opens, so the first rows already have their text. CPDV holds a plain pointer to CPDO, which must
// outlive it.
void TEV_Info::taskList()
{
    CPDO = std::make_unique<TKVXC_DataObject>();
    CPDV = std::make_unique<TKVXC_DataViewSimple>();
    CPDO->Q_table = u"EV_DP EC"_s;
    CPDO->AddInteger(u"id"_s, u"id"_s, u"H"_s, 40);
    CPDO->AddCalcString(u"sStatus"_s, u"Status^L259"_s, QString(), 95, 0, 0);
    CPDO->AddString(u"kategoria"_s, u"Kategoria^L338"_s, QString(), 150, 0, 0);
    CPDO->AddString(u"nazwa"_s, u"Czynność^L210"_s, QString(), 300, 0, 0);
    CPDO->AddString(u"uwagi"_s, u"Uwagi^L352"_s, QString(), 350, 0, 0);
    CPDV->base_panel = Panel_cp;
    CPDV->DataO = CPDO.get();
    CPDV->MakeView();
    TKVXC_DSA& dsa = *CPDV->DSA;
    // The status comes with EC.* though no column shows it. It is read by physical row, which
    // leaves the dataset's current row alone.
    dsa.BindCalcEvent(1, [](const fb::DataSet& ds, int row, const QString&) {
        return QVariant(taskStatus(ds.physicalValue(row, ds.fieldIndex(u"status"_s)).toInt()));
    });
    OpenEventList(*CPDO, dsa, kTasks, {{u"idt2"_s, idd}});
}

void TEV_Info::linkClicked(const QString& target)
{
    evi->OpenInfoLink(target);
}
