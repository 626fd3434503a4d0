/*
 * Shows one object in a modal dialog. The constructor builds the widgets and the connections, and
 * the first showEvent calls activate, which reads the row through readObject and fills the
 * widgets. The row goes into AFPP.AD, a record that other windows share, and the labels, the
 * links, the clipboard and the IoT button take their data from there. mid must be set before the
 * first show, because later shows do not read again.
 */
#include "register/uASSET_QInfo.h"

#include "FbDataSet.h"
#include "FbTransaction.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "database/uKVX_CORE_DB.h"
#include "dialogs/MessagePresenter.h"
#include "launchers/ModuleWindows.h"
#include "launchers/uORVOS_Window.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/XiButton.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

// The left joins keep an object whose type, place, line or department is not set; those names then
// come back null. kp_dict is joined four times, once for each id that points into it.
const QString kObjectSql =
    u"select M.* , mt.nazwa as TYP, s1.fraza as lokalizacja,s2.fraza as liniap, s2.kod as kodlp, "
    u"s3.fraza as wydzial, s3.kod as kodw, s4.fraza as tlname from Maszyny M\n"
    u"left join maszyna_typ MT on mt.id = m.id_t\n"
    u"left join kp_dict S1 on s1.id = m.id_l\n"
    u"left join kp_dict S2 on s2.id = m.id_lp\n"
    u"left join kp_dict S3 on s3.id = m.id_w\n"
    u"left join kp_dict S4 on s4.id = m.id_tl\n"
    u"where M.id=:idd"_s;

constexpr int kHazardCount = 8;
constexpr int kHazardStep = 84;
constexpr QSize kPhotoSize{180, 135};

Panel* photoPanel(QWidget* parent, const QString& name)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFixedSize(kPhotoSize);
    return p;
}

// The caption goes through slangf, which is why some captions carry a phrase number after ^L.
// Auto-default is off so that Enter does not press whichever button has the focus.
TXiButton* button(QWidget* parent, TColorScheme scheme, const QString& caption, const QString& name,
                  TAlign align)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, scheme, 90, -1, 0, 0, align, slangf(caption));
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TASSET_QInfo::TASSET_QInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TASSET_QInfo"_s);
    setModal(true);
    setWindowTitle(u"Info"_s);
    // Fills both m_tr and m_ds; readObject takes its transaction from the dataset made here.
    KVX->DBTool->createDST(*KVX->DB->BaseDataBase, m_tr, m_ds);

    HTMLabel_dth = new HtmlLabel(this);
    HTMLabel_dth->setObjectName(u"HTMLabel_dth"_s);

    // The basic data are as long as the object makes them: they scroll.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"ScrollBox_ng"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    HTMLabel_ng = new HtmlLabel;
    HTMLabel_ng->setObjectName(u"HTMLabel_ng"_s);
    scroll->setWidget(HTMLabel_ng);

    auto* photos = new QGridLayout;
    Panel_f1 = photoPanel(this, u"Panel_f1"_s);
    Panel_f2 = photoPanel(this, u"Panel_f2"_s);
    Panel_f3 = photoPanel(this, u"Panel_f3"_s);
    Panel_f4 = photoPanel(this, u"Panel_f4"_s);
    photos->addWidget(Panel_f1, 0, 0);
    photos->addWidget(Panel_f2, 0, 1);
    photos->addWidget(Panel_f3, 1, 0);
    photos->addWidget(Panel_f4, 1, 1);
    photos->setRowStretch(2, 1);
    AFPP.FotoViewReadOlnyCreate(fotos, {Panel_f1, Panel_f2, Panel_f3, Panel_f4});

    auto* middle = new QHBoxLayout;
    middle->addWidget(scroll, 1);
    middle->addLayout(photos);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    // Eight steps of 84 pixels and 2 more give a width of 674.
    Image1->setFixedSize(kHazardCount * kHazardStep + 2, 82);

    // The buttons align themselves on their own panel.
    auto* buttons = new QWidget(this);
    buttons->setObjectName(u"Panel_buttons"_s);
    XiButton_clip = button(buttons, csNeoSilver, u"do schowka^L141"_s, u"XiButton_clip"_s, alLeft);
    XiButton_iot = button(buttons, csNeoSilver, u"IoT"_s, u"XiButton_iot"_s, alLeft);
    XiButton_ot = button(buttons, csNeoSilver, u"OT"_s, u"XiButton_ot"_s, alLeft);
    XiButton_ok = button(buttons, csNeoGrass, u"OK^L3"_s, u"XiButton_ok"_s, alRight);
    // No Qt layout manages these buttons, so the strip would get no height from them; it takes the
    // OK button's wanted height plus 4 pixels.
    buttons->setFixedHeight(XiButton_ok->sizeHint().height() + 4);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HTMLabel_dth);
    layout->addLayout(middle, 1);
    layout->addWidget(Image1);
    layout->addWidget(buttons);
    resize(900, 640);

    connect(HTMLabel_ng, &HtmlLabel::linkClicked, this, &TASSET_QInfo::linkClicked);
    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);
    // The text is made at the click, from what the shared record holds at that moment.
    connect(XiButton_clip, &QPushButton::clicked, this,
            [] { QApplication::clipboard()->setText(AFPP.AD.clipboard_text()); });
    connect(XiButton_iot, &QPushButton::clicked, this, [] { AFPP.AD.iotinfo(); });
    connect(XiButton_ot, &QPushButton::clicked, this, [this] { orvo_wf->W.Asset.AnalizaTechniczna(mid); });
    // Stays off until activate has read the object and knows its iot flag.
    XiButton_iot->setEnabled(false);
    // The technical assessment opens once its window is there.
    XiButton_ot->setEnabled(orvo_wf && orvo_wf->W.windows.Registered(ModuleWindow::TASSET_AT));
}

// The dataset goes before the transaction it works in; the order of the members would give the
// same. The destructor is defined here because the header only declares both types, and unique_ptr
// needs them complete to delete them.
TASSET_QInfo::~TASSET_QInfo()
{
    m_ds.reset();
}

void TASSET_QInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The exchange returns the old value and stores false, so activate runs on the first show and
    // is skipped when the dialog is hidden and shown again.
    if (std::exchange(first, false)) activate();
}

void TASSET_QInfo::activate()
{
    // Lets waiting events, such as the dialog's first painting, be handled before the read holds
    // up the thread.
    QApplication::processEvents();
    readObject();
    const Tasset_data_rec& ad = AFPP.AD;
    HTMLabel_dth->setMiniHtml(ad.head());
    HTMLabel_ng->setMiniHtml(ad.d1(false));
    // An id of 0 means that the read failed or found no object, so there is no row to take photos
    // from; the remaining calls still run and work on the empty record.
    if (ad.dt.id != 0) AFPP.FotoViewGetId(fotos, *m_ds);
    AFPP.FotoViewReadOnly(fotos);
    XiButton_iot->setEnabled(ad.dt.iot);
    AFPP.view_zagrozenia(Image1);
}

void TASSET_QInfo::readObject()
{
    using namespace TransactionRule;
    fb::DataSet& ds = *m_ds;
    // The closing of the old result, the new select and the opening run as one read, and an error
    // in any of them arrives in r.
    const Result r = Run(*ds.transaction(), Access::Read, OnError::RollBack, [&] {
        ds.close();
        ds.setSelectSql(kObjectSql);
        ds.setParam(u"idd"_s, mid);
        ds.open();
        ds.first();
    });
    if (!r.ok()) {
        ShowMessage(MessageKind::Warning,
                    u"Nie udało się odczytać danych obiektu:<br>"_s + SaveFailureReason(*r.error));
        // The record is shared, so without this reset the card would show the object that was read
        // before.
        AFPP.AD.dt = {};
        return;
    }
    AFPP.AD.fromDS(ds, false);
}

// Targets are compared exactly as written, in capitals, unlike in TASSET_Form::anchorClick; an
// unknown target does nothing.
void TASSET_QInfo::linkClicked(const QString& target)
{
    const Tasset_data_record& dt = AFPP.AD.dt;
    if (target == u"FDA")
        orvo_wf->W.Firmy(dt.dostawca_id);
    else if (target == u"FPA")
        orvo_wf->W.Firmy(dt.producent_id);
    else if (target == u"WWW")
        ctools->www_action(dt.www);
}
