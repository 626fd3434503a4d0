/*
 * Writes a formal or a production confirmation, four columns of one EV row. The first showing
 * calls activate, which rereads row idd into EVR and fills the two fields; okClick validates them,
 * writes through EVR->UpdateLoadedRow inside a transaction and copies the values into EVR->f once
 * that has succeeded. ConfirmCurrent wraps this for a list. idd, EVR and asPP must be set before
 * the first showing, as asPP picks the title, the dictionary and the columns.
 */
#include "record/uEV_FPEdit.h"

#include "FbQuery.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "core/uKVX_USR.h"
#include "database/LoadedRowCheck.h"
#include "database/SaveFailure.h"
#include "database/uKVXL_FIB_rule.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_DSA.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "record/uORVOS_EVR.h"
#include "settings/uORVOS_Setup.h"
#include "windows/uKVXC_SForm.h"

#include <QShowEvent>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLeft = 170;
constexpr int kFieldWidth = 300;
constexpr int kFormalDictionary = 40;
constexpr int kProductionDictionary = 20;

// Written over the row as the window loaded it (its version makes the WHERE).
const QString kFormalUpdate = u"UPDATE EV \nSet fp=:fp,fp_time=:fp_time,fp_idp=:fp_idp,fp_name=:fp_name"_s;
const QString kProductionUpdate =
    u"UPDATE EV \nSet pp=:pp,pp_time=:pp_time,pp_idp=:pp_idp,pp_name=:pp_name"_s;

} // namespace

TEV_FPEdit::TEV_FPEdit(QWidget* parent) : RowWindow(parent)
{
    setObjectName(u"TEV_FPEdit"_s);
    setModal(true);
    setWindowTitle(u"Formalne potwierdzenie zakończenia pracy"_s);
    EDB = std::make_unique<TKVX_SDBEditForm>(this, QString());

    MultiEdit_data = new TMultiEdit(this);
    MultiEdit_data->setObjectName(u"MultiEdit_data"_s);
    MultiEdit_data->changemode(meDate);
    MultiEdit_data->setGeometry(kLeft, 16, 140, TMultiEdit::FieldHeight);
    EDB->LabelForME(MultiEdit_data, u"Data^L22"_s, QString());

    MultiEdit_potw = new TMultiEdit(this);
    MultiEdit_potw->setObjectName(u"MultiEdit_potw"_s);
    MultiEdit_potw->setGeometry(kLeft, 46, kFieldWidth, TMultiEdit::FieldHeight);
    MultiEdit_potw->write_dbi_notnull(true);
    EDB->LabelForME(MultiEdit_potw, u"Formuła potwierdzenia^L656"_s, QString());

    XiButton_ok = KVX->VCL->CreateXIButton(this, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    XiButton_ok->setObjectName(u"XiButton_ok"_s);
    XiButton_cancel =
        KVX->VCL->CreateXIButton(this, csNeoSilver, 100, -1, 0, 0, alNone, slangf(u"Anuluj^L4"_s));
    XiButton_cancel->setObjectName(u"XiButton_cancel"_s);
    const int y = 86;
    // Buttons end with the field at 470: at 100 wide, Cancel starts at 370 and OK at 260, in a
    // window of 490.
    XiButton_cancel->move(kLeft + kFieldWidth - XiButton_cancel->width(), y);
    XiButton_ok->move(XiButton_cancel->x() - 10 - XiButton_ok->width(), y);
    setFixedSize(kLeft + kFieldWidth + 20, y + XiButton_ok->height() + 14);
    connect(XiButton_ok, &QPushButton::clicked, this, &TEV_FPEdit::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, &TEV_FPEdit::cancelClick);
}

TEV_FPEdit::~TEV_FPEdit() = default;

void TEV_FPEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (std::exchange(first, false)) activate();
}

void TEV_FPEdit::activate()
{
    setWindowTitle(slang(asPP ? 1485 : 655));
    KVX->DIC->ToMultiEditBind(asPP ? kProductionDictionary : kFormalDictionary, MultiEdit_potw);
    // The confirmation as stored now, read with the row's version, so that the
    // save cannot write over another workstation's meanwhile.
    if (EVR) EVR->SelectToFO(*EDB->DS, idd); // a failed read has been told; the save then refuses
    const TORVO_EVFHRec empty;
    // Without an event the window opens as for a new confirmation; okClick then refuses the save.
    const TORVO_EVFHRec& f = EVR ? EVR->f : empty;
    asEdit = asPP ? f.PP : f.FP;
    TDateTime date = TDateTime::now();
    QString formula;
    if (asEdit) {
        date = asPP ? f.PP_Time : f.FP_Time;
        formula = asPP ? f.PP_Name : f.FP_Name;
    } else if (asPP) {
        // A new production confirmation starts with the formula from the settings, a formal one
        // with an empty field.
        formula = orvo_set->d_potwierdzenieP;
    }
    MultiEdit_data->writedate(date);
    MultiEdit_potw->writevstring(formula);
    // Read back from the fields instead of kept from date and formula: a date field may drop the
    // time of day, and okClick compares against what the fields return.
    old_dt = MultiEdit_data->vDate();
    old_fp = MultiEdit_potw->vString();
}

void TEV_FPEdit::okClick()
{
    const TDateTime date = MultiEdit_data->vDate();
    // Trimmed for the required test and for storing; the comparison below uses the raw text, like
    // old_fp.
    const QString formula = MultiEdit_potw->vString().trimmed();
    // Saving what is stored already would only move the confirming user.
    if (asEdit && date == old_dt && MultiEdit_potw->vString() == old_fp) return;

    EDB->ValidationReset();
    if (formula.isEmpty()) EDB->ValidationAdd(slang(718).replace(u"&&1"_s, slang(656)));
    if (EDB->ValidationTest()) return;

    const int user = KVX->USR->CU.id;
    fb::Query& q = *EDB->Q;
    // An exception in the body rolls the write back and comes out as r.error, so a missing EVR
    // ends in the same kind of message as a database error.
    const TransactionRule::Result r = TransactionRule::Run(
        *q.transaction(), TransactionRule::Access::Write, TransactionRule::OnError::RollBack, [&] {
            if (!EVR) throw fb::DbError(fb::ErrorKind::Other, kRowNotLoaded);
            // The prefix must match the chosen statement: pp gives :pp, :pp_time, :pp_idp and
            // :pp_name.
            const QString p = asPP ? u"pp"_s : u"fp"_s;
            EVR->UpdateLoadedRow(q, idd, asPP ? kProductionUpdate : kFormalUpdate, [&] {
                q.setParam(p, 1);
                q.setParam(p + u"_time"_s, date.toQDateTime());
                q.setParam(p + u"_idp"_s, user);
                q.setParam(p + u"_name"_s, formula);
            });
        });
    if (!r.ok()) {
        ShowMessage(MessageKind::Warning, SaveFailureText(*r.error));
        return;
    }
    // Done after the commit, so a refused save leaves the opener's record as it was read.
    if (EVR) {
        TORVO_EVFHRec& f = EVR->f;
        (asPP ? f.PP : f.FP) = true;
        (asPP ? f.PP_Time : f.FP_Time) = date;
        (asPP ? f.PP_IDP : f.FP_IDP) = user;
        (asPP ? f.PP_Name : f.FP_Name) = formula;
    }
    idd_out = idd;
    Tag = 10;
    accept();
}

void TEV_FPEdit::cancelClick()
{
    // idd_out stays as it was; ConfirmCurrent goes by the tag.
    Tag = 0;
    reject();
}

int TEV_FPEdit::ConfirmCurrent(QWidget* parent, int tag, TKVXC_DSA& dsa, TORVO_EV_AR& evr)
{
    const TORVO_SUR& U = orvo_set->U;
    // Tag 0 needs the right to confirm formally, other tags the production right. It is tested
    // first, so a user without it gets that message even with no row.
    if (!(tag == 0 ? U.fpotwierdzenie : U.ppotwierdzenie)) {
        KVX->USR->nie_masz_uprawnien_msg();
        return 0;
    }
    if (dsa.NoVisibleRecord(1)) return 0;
    TEV_FPEdit editor(parent);
    editor.idd = dsa.ID(1);
    editor.EVR = &evr;
    editor.asPP = tag == 1;
    editor.exec();
    return editor.Tag == 10 ? editor.idd_out : 0;
}
