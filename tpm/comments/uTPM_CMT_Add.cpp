/*
 * Dialog that writes one new comment. The caller sets mode, idm, idpp and card before OK is
 * pressed; okClick() joins them with the text and the two marks in one TTPM_cmt_set and hands it
 * to the tool. The dialog closes with Tag 10 once the write has succeeded, so Tag tells the caller
 * whether a comment was added. The quick comment button only extends the text and stores nothing.
 */
#include "comments/uTPM_CMT_Add.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "forms/PanelButtons.h"
#include "look/controls/MemosFit.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"
#include "tool/uTPM_tool.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr quint8 kQuickComments = 43;

} // namespace

TTPM_CMT_Add::TTPM_CMT_Add(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_CMT_Add"_s);
    setWindowTitle(u"Dodaj notatkę"_s);
    setModal(true);
    resize(560, 360);
    auto* layout = new QVBoxLayout(this);
    AdvMemo1 = new QPlainTextEdit(this);
    AdvMemo1->setObjectName(u"AdvMemo1"_s);
    AdvMemo1->setAccessibleName(u"Notatka"_s);
    KVX->VCL->ADVMemoSetOnlyStyle(AdvMemo1);
    layout->addWidget(AdvMemo1, 1);

    auto* boxes = new QHBoxLayout;
    CheckBox_k = new QCheckBox(u"Ważne"_s, this);
    CheckBox_k->setObjectName(u"CheckBox_k"_s);
    CheckBox_ck = new QCheckBox(u"Red Label"_s, this);
    CheckBox_ck->setObjectName(u"CheckBox_ck"_s);
    boxes->addWidget(CheckBox_k);
    boxes->addWidget(CheckBox_ck);
    boxes->addStretch();
    XiButton_quick = KVX->VCL->CreateXIButton(this, csNeoSky, 140, -1, 0, 0, alNone, u"Szybki komentarz"_s);
    XiButton_quick->setObjectName(u"XiButton_quick"_s);
    boxes->addWidget(XiButton_quick);
    layout->addLayout(boxes);

    layout->addLayout(forms::OkCancelRow(this, XiButton_ok, XiButton_cancel));
    connect(XiButton_quick, &QPushButton::clicked, this, &TTPM_CMT_Add::quickComment);
    connect(XiButton_ok, &QPushButton::clicked, this, &TTPM_CMT_Add::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, [this] {
        Tag = 0;
        reject();
    });
}

void TTPM_CMT_Add::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // first is true until the first show; a later show returns here and does not move the focus.
    if (!std::exchange(first, false)) return;
    AdvMemo1->setFocus();
}

void TTPM_CMT_Add::quickComment()
{
    const QString quick = KVX->DIC->GetFraza(kQuickComments);
    // With no phrase to add, the text and the cursor stay as they are.
    if (quick.isEmpty()) return;
    // Joined to the text as it stands: the entry brings its own blank when it wants one.
    AdvMemo1->setPlainText(AdvMemo1->toPlainText() + quick);
    // setPlainText() leaves the cursor at the start, so it is moved for typing to go on after the
    // added phrase.
    AdvMemo1->moveCursor(QTextCursor::End);
}

void TTPM_CMT_Add::okClick()
{
    // The length is checked before the tool is asked for, so a note over the limit causes no
    // write.
    if (!MemosFit({{AdvMemo1, NoteLimit}})) return;
    TTPM_cmt_set cs;
    // The mode is narrowed to eight bits, so it has to lie between 0 and 255.
    cs.mode = quint8(mode);
    cs.m_id = idm;
    cs.pm_id = idpp;
    cs.k = CheckBox_k->isChecked();
    cs.ck = CheckBox_ck->isChecked();
    cs.m2 = 0;
    cs.note = AdvMemo1->toPlainText();
    cs.card = card;
    TTPMtool& tool = CreateTpmTool();
    // Both ways out of a failed write leave the dialog open and Tag unchanged. The message depends
    // on LastFailure(), as ToCMT() can return false without one.
    if (!tool.ToCMT(tool.Q(), cs)) {
        if (tool.LastFailure()) ShowMessage(MessageKind::Warning, SaveFailureText(*tool.LastFailure()));
        return;
    }
    // Tag is set before accept(), so a caller waiting in exec() finds it ready.
    Tag = 10;
    accept();
}
