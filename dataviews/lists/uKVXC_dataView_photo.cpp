/*
 * Shows the current record's photo in a panel and lets the user replace it or take it off.
 * MakeView comes first, as it builds the picture and the button strip; ViewImage then fills the
 * picture and keeps its number in fid for the double click. Both edits save through setRecordPhoto
 * and call OnAfterEdit only after a successful save, when idd_out holds the record's ID.
 */
#include "core/uKVX_CORE.h"
#include "database/uKVXL_FIB.h"
#include "lists/uKVXC_dataView.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// TColor has red in its low byte, so 0x0000FF is full red and 0x000080 a darker one.
constexpr TColor kMaroon = 0x000080;
constexpr TColor kRed = 0x0000FF;

} // namespace

TKVXC_DataViewPhoto::TKVXC_DataViewPhoto(QWidget* panel_b, QObject* parent)
    : QObject(parent), panel_baza(panel_b)
{
}

void TKVXC_DataViewPhoto::MakeView()
{
    if (!OryginalSize) panel_baza->resize(193, 170);
    if (auto* frame = qobject_cast<QFrame*>(panel_baza)) frame->setFrameStyle(QFrame::NoFrame);
    if (auto* panel = qobject_cast<Panel*>(panel_baza)) panel->setCaption(QString());
    panel_baza->setAutoFillBackground(true);
    QPalette palette = panel_baza->palette();
    palette.setColor(QPalette::Window, ToQColor(kMaroon));
    panel_baza->setPalette(palette);

    // A read-only view has no strip and no buttons, so ReadOnly must be set before this and
    // login_change_ex tests it before touching them.
    if (!ReadOnly) {
        f_panel_top = KVX->VCL->CreatePanel(panel_baza, alTop, kRed, QString());
        f_panel_top->setObjectName(u"f_panel_top"_s);
        f_panel_top->setFixedHeight(20);
        fbutton_add = KVX->VCL->CreateXIButton(f_panel_top, csNeoDesert, 120, 19, 0, 0, alLeft, slang(157));
        fbutton_add->setObjectName(u"fbutton_add"_s);
        fbutton_delete = KVX->VCL->CreateXIButton(f_panel_top, csNeoRose, 100, 0, 0, 0, alClient, slang(153));
        fbutton_delete->setObjectName(u"fbutton_delete"_s);
        connect(fbutton_add, &QAbstractButton::clicked, this, &TKVXC_DataViewPhoto::addOrReplace);
        connect(fbutton_delete, &QAbstractButton::clicked, this, &TKVXC_DataViewPhoto::remove);
    }

    f_image = new QLabel(panel_baza);
    f_image->setObjectName(u"f_image"_s);
    // Measured from the panel, so the resize above has to come first: 193 x 170 gives a picture of
    // 189 x 166 with a 2-pixel border.
    f_image->setGeometry(2, 2, panel_baza->width() - 4, panel_baza->height() - 4);
    f_image->installEventFilter(this);
    // The strip stays above the picture.
    if (f_panel_top) f_panel_top->raise();
    // A child made inside a panel already on screen stays hidden until shown.
    f_image->show();
    if (f_panel_top) f_panel_top->show();
}

void TKVXC_DataViewPhoto::ViewImage(bool use_simple_id, int single_id)
{
    // The number 0 means no photo.
    fid = use_simple_id ? single_id : DSA->FBNI(dsa_nr, foto_field);
    if (fid != 0) {
        KVX->FotoID->IMGView(f_image, true, fid);
        f_image->setCursor(Qt::PointingHandCursor);
    } else {
        f_image->clear();
        f_image->unsetCursor();
    }
}

void TKVXC_DataViewPhoto::login_change()
{
    login_change_ex(true);
}

void TKVXC_DataViewPhoto::login_change_ex(bool ed)
{
    if (ReadOnly) return;
    const bool on = ed && KVX->USR->CU.zalogowany;
    fbutton_add->setEnabled(on);
    fbutton_delete->setEnabled(on);
}

bool TKVXC_DataViewPhoto::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == f_image && event->type() == QEvent::MouseButtonDblClick) {
        KVX->FotoID->BigView(fid, u"grafika"_s, false);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TKVXC_DataViewPhoto::addOrReplace()
{
    // Cleared first, so that a cancelled or failed edit does not leave the ID of an earlier one.
    idd_out = 0;
    if (DSA->NoRecord(dsa_nr)) return;
    const int previous = DSA->FBNI(dsa_nr, foto_field);
    const int photoId = KVX->FotoID->LoadPicture(previous);
    if (photoId == 0) return;
    // If previous is 12 and 57 comes back, a failed save deletes 57; if 12 itself comes back, it
    // is kept, because the record still points at it.
    if (!setRecordPhoto(photoId)) {
        // A photo stored anew for a record that did not take it would stay in
        // the photo database with nothing pointing at it.
        if (photoId != previous) KVX->FotoID->DeleteFoto(photoId);
        return;
    }
    // Shown by number, without relying on the dataset's row to hold the new value yet.
    ViewImage(true, photoId);
    if (OnAfterEdit) OnAfterEdit(this);
}

void TKVXC_DataViewPhoto::remove()
{
    idd_out = 0;
    if (DSA->NoRecord(dsa_nr)) return;
    if (!KVX->D->YesNo(u"usunąć zdjęcie ?"_s, false)) return;
    // The photo stays in the photo database.
    if (!setRecordPhoto(0)) return;
    ViewImage(true, 0);
    if (OnAfterEdit) OnAfterEdit(this);
}

bool TKVXC_DataViewPhoto::setRecordPhoto(int photoId)
{
    fb::Query& q = *DSA->A[dsa_nr].Q;
    const int id = DSA->ID(dsa_nr);
    if (myFib->UpdateInt(q, id, foto_table, foto_field, photoId)) {
        idd_out = id;
        return true;
    }
    // A negative answer from the read below counts as 0, so the picture is cleared.
    myFib->ShowSaveFailure();
    // The record's photo as stored, which another workstation may have changed.
    ViewImage(true, std::max(0, myFib->GetInteger(q, id, foto_table, foto_field)));
    return false;
}
