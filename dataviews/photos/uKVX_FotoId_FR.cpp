/*
 * Shows the rows of KP_FR, newest first, with a thumbnail, the full picture and its size for the
 * current row. The constructor joins the list view DVS to its description TDO, and the first show
 * runs reload. Moving in the list calls afterScroll, which keeps the photo's number in m_fid and
 * loads both pictures; deleting and viewing then work from m_fid. To let the user choose, set mode
 * before the window is shown, and take picture() if the window's tag is 10 afterwards.
 */
#include "photos/uKVX_FotoId_FR.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/AlignLayout.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "photos/uKVX_FotoId_parts.h"
#include "util/uKVXL_numberformat.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

using namespace FotoIdWindows;

TKVX_FotoId_FR::TKVX_FotoId_FR(QWidget* parent)
    : QDialog(parent), TDO(std::make_unique<TKVXC_DataObject>()),
      DVS(std::make_unique<TKVXC_DataViewSimple>())
{
    resize(900, 650);
    setWindowTitle(slang(183));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    auto* top = new QHBoxLayout;
    layout->addLayout(top, 1);
    Panel3 = new Panel(this);
    Panel3->setObjectName(u"Panel3"_s);
    Panel3->setMinimumWidth(260);
    top->addWidget(Panel3, 1);

    auto* side = new QVBoxLayout;
    top->addLayout(side);
    Image2 = new QLabel(this);
    Image2->setObjectName(u"Image2"_s);
    Image2->setFixedSize(229, 183);
    side->addWidget(Image2);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    side->addWidget(Label1);
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    side->addWidget(Label2);
    auto* tools = new Panel(this);
    tools->setFrameStyle(QFrame::NoFrame);
    side->addWidget(tools);
    XiButton3 = Button(tools, csNeoRose, 70, alLeft, u"Usuń^L153"_s, "XiButton3");
    XiButton4 = Button(tools, csNeoSilver, 60, alLeft, u"view"_s, "XiButton4");
    XiButton6 = Button(tools, csNeoSilver, 70, alLeft, u"schow^L141"_s, "XiButton6");
    XiButton5 = Button(tools, csNeoSky, 29, alLeft, QString(), "XiButton5");
    // The buttons widen to their captions; the refresh button must stay on the panel.
    int buttonsWidth = 2;
    for (const TXiButton* b : {XiButton3, XiButton4, XiButton6, XiButton5})
        buttonsWidth += b->width() + 2;
    // At the widths asked for above, the sum is 2 + 72 + 62 + 72 + 31 = 239, already more than the
    // 229 of the thumbnail; wider captions add to it.
    tools->setFixedSize(qMax(229, buttonsWidth), 30);
    side->addStretch();

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setStyleSheet(u"QScrollArea { background: maroon }"_s);
    Image1 = new QLabel;
    Image1->setObjectName(u"Image1"_s);
    // The label has no parent until here; the scroll area becomes its owner.
    ScrollBox1->setWidget(Image1);
    layout->addWidget(ScrollBox1, 2);

    Panel4 = KVX->VCL->CreatePanel(this, alNone, kMaroon, QString());
    Panel4->setObjectName(u"Panel4"_s);
    Panel4->setFixedHeight(34);
    layout->addWidget(Panel4);
    XiButton2 = Button(Panel4, csNeoRose, 120, alRight, u"Anuluj^L4"_s, "XiButton2");
    XiButton1 = Button(Panel4, csNeoGrass, 120, alRight, u"OK^L3"_s, "XiButton1");

    TDO->Q_table = u"KP_FR"_s;
    TDO->Q_alias = u"A"_s;
    TDO->DefaultSortField = u"CZAS"_s;
    TDO->AddInteger(u"ID"_s, u"id"_s, QString(), 40);
    TDO->AddDateTime(u"CZAS"_s, u"Dodano"_s, QString(), 128);
    TDO->AddInteger(u"FID"_s, u"Fid"_s, QString(), 50);
    DVS->base_panel = Panel3;
    // A plain pointer: TDO stays the owner. The class declares TDO before DVS, so DVS is destroyed
    // first and does not outlive what it points to.
    DVS->DataO = TDO.get();
    DVS->OnDSAfterScroll = [this](fb::DataSet&) { afterScroll(); };
    DVS->MakeView();

    connect(XiButton3, &QAbstractButton::clicked, this, &TKVX_FotoId_FR::deletePhoto);
    connect(XiButton4, &QAbstractButton::clicked, this, &TKVX_FotoId_FR::view);
    connect(XiButton5, &QAbstractButton::clicked, this, &TKVX_FotoId_FR::reload);
    connect(XiButton6, &QAbstractButton::clicked, this,
            [this] { QApplication::clipboard()->setPixmap(Image1->pixmap()); });
    connect(XiButton1, &QAbstractButton::clicked, this, [this] {
        // The tag is what tells the opener that OK was pressed; cancel leaves it untouched.
        SetTag(this, 10);
        accept();
    });
    connect(XiButton2, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares the classes held by the unique_ptr
// members, and deleting them needs their full types.
TKVX_FotoId_FR::~TKVX_FotoId_FR() = default;

QImage TKVX_FotoId_FR::picture() const
{
    return Image1->pixmap().toImage();
}

void TKVX_FotoId_FR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can get several show events; the flag keeps the setup to the first. A mode set
    // after that no longer changes whether Panel4 is visible.
    if (!first) return;
    first = false;
    Panel4->setVisible(mode == 1);
    reload();
}

void TKVX_FotoId_FR::reload()
{
    fb::DataSet* ds = DVS->DSA->FDS;
    // Closed before its statement is replaced. The view is disabled from the opening to the end of
    // the sort, and both calls must stay paired.
    ds->close();
    ds->setSelectSql(u"select F.* from KP_FR F order by F.czas desc "_s);
    DVS->DSA->Disable(1);
    OpenListOrTell(*TDO, *ds);
    DVS->LSort();
    DVS->DSA->Enable(1, true);
    // An empty list has no row to scroll to: it shows no picture.
    if (DVS->DSA->NoRecord(1)) afterScroll();
}

void TKVX_FotoId_FR::afterScroll()
{
    // 0 stands for no photo, and view() tests for it.
    m_fid = DVS->DSA->NoRecord(1) ? 0 : DVS->DSA->FBNI(1, u"FID"_s);
    TKVX_FotoID& store = *KVX->FotoID;
    store.IMGView(Image2, true, m_fid);
    const int size = store.IMGView(Image1, false, m_fid);
    // The scroll area does not resize its widget, so the label itself must take the size of the
    // new picture for scrolling to reach all of it.
    Image1->adjustSize();
    const QSize px = Image1->pixmap().size();
    Label1->setText(QString::number(px.width()) + u" x "_s + QString::number(px.height()) + u" px"_s);
    // The result of IMGView is treated as a count of bytes: 1536 gives 1.5 KB.
    Label2->setText(FormatFloat(u"#,##0.## KB"_s, size / 1024.0));
}

void TKVX_FotoId_FR::deletePhoto()
{
    if (DVS->DSA->NoRecord(1)) return;
    if (!KVX->D->YesNo(slang(184) + QString::number(m_fid) + u"?"_s, false)) return;
    // The photo goes first and the list row after it, so a photo that could not be deleted keeps
    // its row. Two numbers are in play: m_fid is the row's FID, while ID(1) is passed to delete
    // the row itself.
    if (!KVX->FotoID->DeleteFoto(m_fid)) return;
    myFib->DeleteRecords(*KVX->DB->TOOLIBQ, DVS->DSA->ID(1), u"KP_FR"_s);
    reload();
}

void TKVX_FotoId_FR::view()
{
    if (m_fid != 0) KVX->FotoID->BigView(m_fid, u"grafika"_s, false);
}
