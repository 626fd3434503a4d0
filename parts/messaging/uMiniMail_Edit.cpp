/*
 * Lets the user write one mini-mail message, or a reply, and stores it in mmail. The caller may
 * set the event members and call BuildForm, or call Reply, before it runs the dialog. The
 * recipient lives in two places, the visible name in ME_adresat and the id in its tag; okClick and
 * save go by the tag. okClick checks text, recipient and length in that order, then save writes
 * the row, and Tag 10 reports success.
 */
#include "messaging/uMiniMail_Edit.h"

#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_USR.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/PanelButtons.h"
#include "launchers/uORVOS_Window.h"
#include "look/WidgetTag.h"
#include "look/controls/UMultiEdit.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"
#include "messaging/EventLinkStrip.h"
#include "messaging/MessageWrite.h"
#include "uORVOS_WF.h"

#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::Literals::StringLiterals;

TMiniMail_Edit::TMiniMail_Edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TMiniMail_Edit"_s);
    setWindowTitle(u"MiniMail Edit"_s);
    setModal(true);
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);

    auto* fields = new QFormLayout;
    ME_adresat = new TMultiEdit(this);
    ME_adresat->setObjectName(u"ME_adresat"_s);
    ME_adresat->setFixedHeight(TMultiEdit::FieldHeight);
    ME_adresat->changeronly(true);
    KVX->USR->ToMultiEditBind(ME_adresat, u"Odbiorca"_s);
    fields->addRow(slangf(u"Adresat^L844"_s), ME_adresat);
    layout->addLayout(fields);

    layout->addWidget(new QLabel(slangf(u"Wiadomość^L840"_s), this));
    AdvMemo = new QPlainTextEdit(this);
    AdvMemo->setObjectName(u"AdvMemo"_s);
    KVX->VCL->ADVMemoSet(AdvMemo);
    layout->addWidget(AdvMemo, 1);

    HTMLabel_link = new HtmlLabel(this);
    HTMLabel_link->setObjectName(u"HTMLabel_link"_s);
    HTMLabel_link->hide();
    // mode_id is read when the link is clicked, not when it is connected, so it may be set after
    // construction.
    connect(HTMLabel_link, &HtmlLabel::linkClicked, this, [this](const QString& target) {
        if (target == event_link::InfoAnchor) orvo_wf->W.EV.info(mode_id);
    });
    layout->addWidget(HTMLabel_link);

    layout->addLayout(forms::OkCancelRow(this, XiButton_ok, XiButton_cancel));
    connect(XiButton_ok, &QPushButton::clicked, this, &TMiniMail_Edit::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

TMiniMail_Edit::~TMiniMail_Edit() = default;

// Uses mode and mode_name as they stand at the call, so set them first. Without this call the
// strip stays hidden, though save still writes the three event values with the message.
void TMiniMail_Edit::BuildForm()
{
    HTMLabel_link->setMiniHtml(event_link::Strip(mode, mode_name));
    HTMLabel_link->show();
}

void TMiniMail_Edit::Reply(int sender, const QString& body)
{
    ME_adresat->writevstring(KVX->USR->GetUserById(sender));
    SetTag(ME_adresat, sender);
    // The name and the tag were set together; locking the field keeps them in step, since save
    // would send to the tagged id whatever name is shown.
    ME_adresat->setEnabled(false);
    QString quoted;
    // A body of two lines, a and b, becomes >a and >b, each ended by a line break. An empty body
    // still gives one line with > alone.
    for (const QString& line : body.split(u'\n'))
        quoted += u'>' + line + u'\n';
    // The quote ends with the empty line the answer starts on.
    AdvMemo->setPlainText(quoted);
}

void TMiniMail_Edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Later showings leave the cursor where the user had it.
    if (!std::exchange(m_first, false)) return;
    AdvMemo->moveCursor(QTextCursor::Start);
    AdvMemo->setFocus();
}

void TMiniMail_Edit::okClick()
{
    const QString text = AdvMemo->toPlainText();
    if (text.trimmed().isEmpty()) {
        ShowMessage(MessageKind::Info, u"Wiadomość musi mieć tresć"_s);
        return;
    }
    // Tag 0 means that no recipient has been chosen.
    if (GetTag(ME_adresat) == 0) {
        ShowMessage(MessageKind::Info, u"Wiadomość musi mieć Adresata"_s);
        return;
    }
    // size counts UTF-16 units, as left does in save, so the number in the question and the cut
    // agree; a character outside the basic plane, such as many emoji, counts as two.
    if (text.size() > BodyLimit &&
        !KVX->D->YesNo(
            u"Wiadomość ma %1 znaków; zapisanych zostanie tylko pierwszych %2.<br>Wysłać skróconą?"_s
                .arg(text.size())
                .arg(BodyLimit),
            false))
        return;
    if (!save()) return;
    Tag = 10;
    accept();
}

// The values follow the order of the column list. The two zeros fill the columns mode and p, where
// mode 0 marks the message unread; the member called mode is something else, the event's kind, and
// goes to link_mode. Swapping the two would mix up the read flag and the event.
bool TMiniMail_Edit::save()
{
    return messaging::WriteOrTell(
        u"Insert into mmail ( czas,id_n,id_o,body,mode,p, link,link_mode, link_name ) Values (:czas, "
        u":id_n,:id_o,:body,:mode,:p,:link,:link_mode, :link_name)"_s,
        {WallClockNow(), KVX->USR->CU.id, GetTag(ME_adresat), AdvMemo->toPlainText().left(BodyLimit), 0, 0,
         mode_id, mode, mode_name});
}
