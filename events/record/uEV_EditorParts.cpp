/*
 * Builds the controls the event editors share, wires them to pickers, and carries values between
 * them and TORVO_EVFHRec. Builders return plain structs of widget pointers; the binding and record
 * functions work on such pointers. An object, firm or user sits in its field as text plus an id in
 * the tag; loading sets both and saving reads the tag back, so the two must stay in step.
 */
#include "record/uEV_EditorParts.h"

#include "FbDataSet.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "launchers/ModuleWindows.h"
#include "look/WidgetTag.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "look/grid/StringGrid.h"
#include "look/uKVX_VCL.h"
#include "record/uORVOS_EVR.h"
#include "settings/uORVOS_Setup.h"
#include "startup/uORVOS_Res.h"
#include "tools/uORVOS_Tools.h"
#include "uORVOS_WF.h"
#include "util/uKVXL.h"
#include "util/uKVXL_time.h"
#include "windows/uKVXC_SForm.h"

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace EventEditorParts {

using namespace forms;

SaveButtons SaveIssueCancelButtons(QWidget* window, int width, int y)
{
    SaveButtons b;
    b.cancel = KVX->VCL->CreateXIButton(window, csNeoSilver, 100, -1, 0, 0, alNone, slangf(u"Anuluj^L4"_s));
    b.cancel->move(width - 110, y);
    b.okIssue = KVX->VCL->CreateXIButton(window, csNeoSky, 240, -1, 1, 0, alNone, slangf(u"OK^L591"_s));
    b.okIssue->move(b.cancel->x() - 250, y);
    b.ok = KVX->VCL->CreateXIButton(window, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    b.ok->move(b.okIssue->x() - 110, y);
    // Where the spare-parts store is linked in.
    b.okIssue->setEnabled(orvo_wf->W.windows.Registered(ModuleWindow::TPARTS_RC_Get));
    return b;
}

ObjectRow ObjectFieldRow(QWidget* parent, int x, int y)
{
    ObjectRow r;
    r.field = Field(parent, "MultiEdit_maszyna", x, y, 228);
    r.info = SmallButton(parent, "XiButton_info", u"i"_s, x + 232, y, 26);
    r.ot = SmallButton(parent, "XiButton_ot", u"OT"_s, x + 262, y, 38);
    // The tag is read at the click, so the analysis opens for the object then in the field; with
    // the field as context the connection ends when the field is destroyed.
    QObject::connect(r.ot, &QPushButton::clicked, r.field,
                     [field = r.field] { orvo_wf->W.Asset.AnalizaTechniczna(GetTag(field)); });
    return r;
}

TMultiEdit* FieldColumn::add(const char* name, int fieldWidth)
{
    TMultiEdit* me = Field(parent, name, x, y, fieldWidth != 0 ? fieldWidth : width);
    y += step;
    return me;
}

ObjectRow FieldColumn::addObject()
{
    const ObjectRow row = ObjectFieldRow(parent, x, y);
    y += step;
    return row;
}

void ShowHeader(QDialog* window, Panel* head, int mode, const QString& caption, const QString& header,
                const QString& description, int kind)
{
    TsForm::EditHeader(window, head, quint8(mode), caption, header, description, ModePicture(kind));
    // Qt keeps children created under an already visible parent hidden until they are shown
    // themselves.
    for (QWidget* w : head->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->show();
}

DetailPages AddDetailPages(QWidget* parent, const QRect& geometry, bool withLog)
{
    // addTab hands the pages to the tab widget, which then deletes them with itself. log stays
    // null without withLog, so callers must test it.
    DetailPages p{new QTabWidget(parent), Memo(true, "AdvMemo1"), Memo(true, "AdvMemo2"), nullptr};
    p.control->setObjectName(u"PageControl1"_s);
    p.control->setGeometry(geometry);
    p.control->addTab(p.details, slangf(u"Szczegółowy opis zdarzenia^L571"_s));
    p.control->addTab(p.actions, slangf(u"Opis podjętych działań^L572"_s));
    if (withLog) {
        p.log = new StringGrid;
        p.log->setObjectName(u"sg1"_s);
        p.control->addTab(p.log, slangf(u"Log operacji^L573"_s));
    }
    return p;
}

void BindObjectField(TMultiEdit* me, TXiButton* info, std::function<void()> after)
{
    me->changeronly(true);
    me->button()->setEnabled(orvo_wf->W.windows.Registered(ModuleWindow::TASSET_Form_GET));
    QObject::connect(me, &TMultiEdit::OnButtonClick, me, [me, after] {
        if (orvo_wf->W.Asset.AssetGetToMultiEdit(me)) after();
    });
    if (info) QObject::connect(info, &QPushButton::clicked, me, [me] { orvo_wf->W.Asset.QInfo(GetTag(me)); });
}

void AskSpanAfter(TMultiEdit* from, TMultiEdit* to, const QString& caption)
{
    if (!from || !to) return;
    const TDateTime set = from->vDateTime();
    // A start of 8:00 and an end of 9:30 propose 5400 seconds; entering 7200 moves the end to
    // 10:00. With either moment empty the proposal is 0.
    const int span = set.isNull() || to->vDateTime().isNull() ? 0 : myTime->SekundOdDo(set, to->vDateTime());
    const int entered = KVX->D->DGMToSec(caption, span);
    if (set.isNull()) {
        // The zero date is no start: a span entered for an empty start counts
        // from now, which the start takes; none (or a cancel) changes nothing.
        if (entered == 0) return;
        from->writedatetime(TDateTime::now());
    }
    // Read again, as an empty start has just been given the present moment; set would still be
    // null.
    const TDateTime start = from->vDateTime();
    to->writedatetime(TDateTime::fromQDateTime(start.toQDateTime().addSecs(entered)));
}

void BindResponsible(TMultiEdit* me)
{
    const TORVO_SUR& U = orvo_set->U;
    BindResponsible(me, U.isAdminS || U.po_change);
}

void BindResponsible(TMultiEdit* me, bool mayChange)
{
    me->changeronly(true);
    me->changebvisible(mayChange);
    if (mayChange) KVX->USR->ToMultiEditBind(me, slang(578));
}

void BindFirm(const FirmControls& c)
{
    c.flag->changemode(meBool);
    QObject::connect(c.flag, &TMultiEdit::OnChangeV, c.name,
                     [c] { c.name->write_enabled2(c.flag->vBool()); });
    ctools->FirmaToMeBind(c.name, QString());
    // Qt runs slots in the order they were connected, so a handler FirmaToMeBind put on this
    // signal has run before the tag is read here.
    QObject::connect(c.name, &TMultiEdit::OnButtonClick, c.linked,
                     [c] { c.linked->setVisible(GetTag(c.name) != 0); });
}

void FirmFromRecord(const FirmControls& c, const TORVO_EVFHRec& f)
{
    c.flag->writevbool(f.FZ);
    ShowLinked(c.name, f.fz_name, f.FZ_ID);
    c.name->write_enabled2(f.FZ);
    c.linked->setVisible(f.FZ_ID != 0);
}

void FirmToRecord(const FirmControls& c, TORVO_EVFHRec& f)
{
    // Name and id are taken even with the flag off, so clearing the flag alone does not erase the
    // firm.
    f.FZ = c.flag->vBool();
    f.fz_name = c.name->vString();
    f.FZ_ID = GetTag(c.name);
}

void ShowUser(TMultiEdit* me, int id)
{
    ShowLinked(me, KVX->USR->GetUserById(id), id);
}

void EnableInfo(TXiButton* info, int idm)
{
    info->setEnabled(idm != 0 && orvo_wf->W.windows.Registered(ModuleWindow::TASSET_QInfo));
}

void CloseSaying(QDialog* window, const QString& reason)
{
    // Queued, because a caller may be inside showEvent: the window finishes showing before it is
    // rejected. It closes before the message so that the warning does not stand over an unfilled
    // editor, and as context object it drops the call if destroyed first.
    QMetaObject::invokeMethod(
        window,
        [window, reason] {
            window->reject();
            if (!reason.isEmpty()) ShowMessage(MessageKind::Warning, reason);
        },
        Qt::QueuedConnection);
}

bool LoadOrClose(QDialog* window, TORVO_EV_AR& ev, TKVX_SDBEditForm& edb, int idd)
{
    // SelectToFO gives true when the query ran, even if it found no row, hence the separate test
    // for emptiness.
    const bool read = ev.SelectToFO(*edb.DS, idd);
    if (read && !edb.DS->isEmpty()) return true;
    // Another workstation may have deleted the event since the list showed it
    // (a failed read has said so already).
    CloseSaying(window, read ? u"Zdarzenie zostało usunięte na innym stanowisku."_s : QString());
    return false;
}

bool Valid(TKVX_SDBEditForm& edb, const QString& title, int titlePhrase, int idm, const QString& extra)
{
    edb.ValidationReset();
    // A title of blanks counts as missing. extra goes in as it is, so it must already have the
    // form of validation lines; ValidationTest is true when something stops the save, which is why
    // it is negated.
    if (title.trimmed().isEmpty()) edb.ValidationAdd(RequiredText(titlePhrase));
    if (idm == 0) edb.ValidationAdd(RequiredText(220));
    edb.validation_str += extra;
    return !edb.ValidationTest();
}

void ToRecord(const CommonControls& c, int mode, TORVO_EVFHRec& f)
{
    f.maszyna_id = GetTag(c.object);
    // InsertUpdateFO also inserts a row in mode 2, but then the adding user f holds is kept, such
    // as the one ByCurrentUser put there.
    if (mode == 0) f.pr_dodal_id = KVX->USR->CU.id;
    f.pr_odpow_id = GetTag(c.responsible);
    f.pr_odpow_str = c.responsible->vString();
    f.nazwa = c.name->vString();
    f.txt1 = c.details->toPlainText();
    f.txt2 = c.actions->toPlainText();
    if (c.note) f.uwagiw = c.note->vString();
}

void FromRecord(const CommonControls& c, const TORVO_EVFHRec& f)
{
    c.name->writevstring(f.nazwa);
    ShowLinked(c.object, f.maszyna_str, f.maszyna_id);
    ShowLinked(c.responsible, f.pr_odpow_str, f.pr_odpow_id);
    if (c.note) c.note->writevstring(f.uwagiw);
    c.details->setPlainText(f.txt1);
    c.actions->setPlainText(f.txt2);
}

void ByCurrentUser(const CommonControls& c, TORVO_EVFHRec& f)
{
    // Goes to the control and reaches f through ToRecord; the adding user has no control in c and
    // is set in f at once.
    ShowUser(c.responsible, KVX->USR->CU.id);
    f.pr_dodal_id = KVX->USR->CU.id;
}

QString RequiredText(int phrase)
{
    return slang(718).replace(u"&&1"_s, slang(phrase));
}

QPixmap ModePicture(int kind)
{
    if (!ORVOS_Res) return QPixmap();
    const TORVOS_Res& r = *ORVOS_Res;
    // The position is the kind, so order matters: 0 to 10 have a picture, while -1 or 11 gives an
    // empty pixmap.
    const QPixmap* pictures[] = {&r.Image_mode_32_0, &r.Image_mode_32_1, &r.Image_mode_32_2,
                                 &r.Image_mode_32_3, &r.Image_mode_32_4, &r.Image_mode_32_5,
                                 &r.Image_mode_32_6, &r.Image_mode_32_7, &r.Image_mode_32_8,
                                 &r.Image_mode_32_9, &r.Image_mode_32_10};
    return kind >= 0 && kind < int(std::size(pictures)) ? *pictures[kind] : QPixmap();
}

void PaintHeader(Panel* p, TColor colour)
{
    // Without this Qt would not fill a child widget with its palette's Window colour.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, ToQColor(colour));
    p->setPalette(pal);
}

} // namespace EventEditorParts
