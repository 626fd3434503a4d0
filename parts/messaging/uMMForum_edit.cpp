/*
 * Takes the text of a new forum topic or of a comment and stores it. The caller sets mode, idd and
 * the ev_ members after construction; the first showEvent reads them and arranges the window for a
 * topic or a comment. okClick checks the text, asks before a cut, looks up the author's name and
 * hands over to addTopic or addComment. Tag becomes 10 after a successful write, which is how the
 * caller learns that there is something new.
 */
#include "messaging/uMMForum_edit.h"

#include "FbQuery.h"
#include "WallClock.h"
#include "core/uKVX_CORE.h"
#include "core/uKVX_LDICT.h"
#include "core/uKVX_USR.h"
#include "dialogs/MessagePresenter.h"
#include "dialogs/uKVX_D.h"
#include "forms/PanelButtons.h"
#include "look/text/HtmlLabel.h"
#include "look/text/MiniHtml.h"
#include "look/text/RichTextDelegate.h"
#include "messaging/ForumNote.h"
#include "messaging/MessageWrite.h"
#include "record/uORVOS_EVT.h"
#include "startup/uORVOS_Res.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kKindList = 8; // the in-memory list of topic kinds
// Kinds run from 0 to 5. The same number picks the picture, the text and the row of the list, and
// addTopic stores it as ico, so reordering the rows would change what stored topics mean.
constexpr int kKinds = 6;

} // namespace

TMMForum_edit::TMMForum_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TMMForum_edit"_s);
    setWindowTitle(u"forum"_s);
    setModal(true);
    resize(860, 400);
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;

    Label_text = new QLabel(this);
    Label_text->setObjectName(u"Label_text"_s);
    left->addWidget(Label_text);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(u"Memo"_s);
    left->addWidget(Memo, 1);
    Label_warning = new QLabel(slang(838), this);
    Label_warning->setObjectName(u"Label_warning"_s);
    Label_warning->setStyleSheet(u"color: red; font-weight: bold"_s);
    Label_warning->hide();
    left->addWidget(Label_warning);
    HTMLabel_event = new HtmlLabel(this);
    HTMLabel_event->setObjectName(u"HTMLabel_event"_s);
    HTMLabel_event->hide();
    left->addWidget(HTMLabel_event);
    body->addLayout(left, 1);

    ListBox_kind = new QListWidget(this);
    ListBox_kind->setObjectName(u"ListBox_kind"_s);
    ListBox_kind->setFixedWidth(200);
    auto* kinds = new RichTextDelegate(ListBox_kind);
    kinds->setImages(&ORVOS_Res->ImageList_forum);
    ListBox_kind->setItemDelegate(kinds);
    for (int k = 0; k < kKinds; ++k)
        ListBox_kind->addItem(u"<img src=\"idx:"_s + QString::number(k) + u"\"> "_s +
                              KVX->LD->FN(kKindList, k));
    ListBox_kind->setCurrentRow(0);
    body->addWidget(ListBox_kind);
    layout->addLayout(body, 1);

    layout->addLayout(forms::OkCancelRow(this, XiButton_ok, XiButton_cancel));
    // This warning counts lines alone. A single line of more than MaxText characters shows no
    // warning here and comes up first in the question that okClick asks.
    connect(Memo, &QPlainTextEdit::textChanged, this,
            [this] { Label_warning->setVisible(forum_note::TooManyLines(Memo->toPlainText())); });
    connect(XiButton_ok, &QPushButton::clicked, this, &TMMForum_edit::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

TMMForum_edit::~TMMForum_edit() = default;

void TMMForum_edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once; the exchange lets the set-up run the first time and
    // skips it afterwards. It can't move to the constructor, because mode and the event members
    // still have their defaults there.
    if (!std::exchange(m_first, false)) return;
    if (mode == 1) {
        ListBox_kind->hide();
        resize(CommentWidth, height());
        Label_text->setText(slang(839));
    } else {
        Label_text->setText(slang(841));
        if (ev_use) {
            // ModeAsString goes in as markup, while the event's name is escaped so that a
            // character such as < in it is shown and not read as a tag.
            HTMLabel_event->setMiniHtml(evtools->ModeAsString(ev_mode) + u"<br>"_s +
                                        MiniHtml::Escape(ev_name));
            HTMLabel_event->show();
        }
    }
    Memo->setFocus();
}

void TMMForum_edit::okClick()
{
    const QString text = Memo->toPlainText();
    if (text.trimmed().isEmpty()) {
        ShowMessage(MessageKind::Stop, u"Pole notatki jest puste !! "_s);
        return;
    }
    const QString kept = forum_note::Kept(text);
    // Comparing the two texts catches both limits at once. Seven lines of ten characters make 76
    // characters with their breaks; Kept leaves five lines and 54 characters, and the question
    // names these four numbers before the limits.
    if (kept != text &&
        !KVX->D->YesNo(
            u"Wpis ma %1 wierszy i %2 znaków; zapisanych zostanie tylko %3 wierszy i %4 znaków "
            u"(najwyżej %5 wierszy, %6 znaków).<br>Zapisać skrócony wpis?"_s.arg(text.split(u'\n').size())
                .arg(text.size())
                .arg(kept.split(u'\n').size())
                .arg(kept.size())
                .arg(forum_note::StoredLines)
                .arg(forum_note::MaxText),
            false))
        return;
    const QString author = KVX->USR->GetUserById(KVX->USR->CU.id);
    // When the write fails the method leaves before Tag and accept, so the window stays open with
    // the text still in it.
    if (!(mode == 1 ? addComment(author) : addTopic(author))) return;
    Tag = 10;
    accept();
}

bool TMMForum_edit::addTopic(const QString& author)
{
    // With no row selected currentRow is -1, which is stored as kind 0. The event columns are
    // written as 0 unless ev_use is set, so values left in ev_mode or ev_id don't reach the topic.
    return messaging::WriteOrTell(
        u"Insert into mforum ( ico,id_g,id_u,czas,z,note,evuse,evmode,ev_id ) Values ( "
        u":ico,:id_g,:id_u,:czas,:z,:note,:evuse,:evmode,:ev_id )"_s,
        {std::max(0, ListBox_kind->currentRow()), 0, KVX->USR->CU.id, WallClockNow(), 0,
         forum_note::NewTopic(author, Memo->toPlainText()), ev_use ? 1 : 0, ev_use ? ev_mode : 0,
         ev_use ? ev_id : 0});
}

bool TMMForum_edit::addComment(const QString& author)
{
    // One statement appends, so that comments written at the same time on
    // other workstations all stay.
    quint64 changed = 0;
    // In SQL, null joined to a text gives null, so without coalesce a comment on a topic whose
    // note is null would vanish. Joining inside the UPDATE also means that no earlier copy of the
    // note is written back.
    if (!messaging::AddToRowOrTell(u"UPDATE mforum SET note = coalesce(note, '') || :add WHERE id = :id"_s,
                                   {forum_note::Comment(WallClockNow(), author, Memo->toPlainText()), idd},
                                   [&](fb::Query& q) { changed = q.rowsAffected(); }))
        return false;
    // An UPDATE that matches no row is not an error for the database. The row count taken in the
    // callback is therefore what tells a deleted topic from a stored comment.
    if (changed == 0) {
        ShowMessage(MessageKind::Warning,
                    u"Temat został w międzyczasie usunięty; komentarz nie został zapisany."_s);
        return false;
    }
    return true;
}
