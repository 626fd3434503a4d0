/*
 * Edits one task row through plain members: the caller fills them, the first show copies them to
 * the widgets, and OK copies the texts and the person back. The two kinds and the hazard mark work
 * differently, changing i1, i2 and i3 as soon as the user picks. After a cancel the members can
 * therefore hold half of an edit, and Tag being 10 is what tells the caller to use them.
 */
#include "cards/uTPM_Karty_Edit_edit.h"

#include "core/uKVX_CORE.h"
#include "core/uKVX_DIC.h"
#include "forms/EditorFields.h"
#include "forms/PanelButtons.h"
#include "look/ImageList.h"
#include "look/WidgetTag.h"
#include "look/controls/MemosFit.h"
#include "look/controls/UMultiEdit.h"
#include "look/controls/XiButton.h"
#include "tool/uTPM_tool.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;
using namespace forms;

namespace {

constexpr int kWidth = 620;
constexpr int kFieldX = 160;
// 620 - 160 - 20 = 440, so a memo starting at 160 ends at 600 and leaves 20 pixels to the window's
// edge.
constexpr int kMemoWidth = kWidth - kFieldX - 20;
constexpr int kKtoDict = 41;

QLabel* caption(QWidget* parent, const QString& text, int y)
{
    auto* l = new QLabel(slangf(text), parent);
    // No layout manages these labels, so each has to be sized to its text by hand.
    l->adjustSize();
    l->move(10, y + 4);
    return l;
}

QPushButton* menuButton(QWidget* parent, const char* name, int y)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(kFieldX, y, 300, 30);
    b->setStyleSheet(u"text-align: left; padding-left: 6px;"_s);
    b->setIconSize(QSize(24, 24));
    return b;
}

} // namespace

TTPM_Karty_Edit_edit::TTPM_Karty_Edit_edit(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_Karty_Edit_edit"_s);
    setWindowTitle(slang(1589));
    setModal(true);
    // y is the top of the current row and has to be advanced before the next one is placed: 10,
    // 46, 82, 118, then the memos at 154 and 274 and the buttons at 398.
    int y = 10;
    caption(this, u"Kto"_s, y);
    MultiEdit_kto = Field(this, "MultiEdit_kto", kFieldX, y, 300);
    MultiEdit_kto->changeronly(true);
    MultiEdit_kto->changebvisible(true);
    KVX->DIC->ToMultiEditBind(kKtoDict, MultiEdit_kto);
    y += 36;
    caption(this, u"Zadanie^L529"_s, y);
    Button_kind = menuButton(this, "Button_kind", y);
    connect(Button_kind, &QPushButton::clicked, this, [this] {
        const int kind = TPMtool->MenuZadanie(&TPMtool->Images());
        if (kind < 0) return; // closed without a choice: as it was
        i1 = kind;
        showKind();
    });
    y += 36;
    caption(this, u"Kiedy^L1586"_s, y);
    Button_timing = menuButton(this, "Button_timing", y);
    connect(Button_timing, &QPushButton::clicked, this, [this] {
        const int kind = TPMtool->MenuKiedy(&TPMtool->Images());
        // A negative result means no choice was made, and the timing stays as it was.
        if (kind < 0) return;
        i2 = kind;
        showTiming();
    });
    y += 36;
    caption(this, u"Niebezpieczeństwo^L1588"_s, y);
    Shape_bhp = new QFrame(this);
    Shape_bhp->setObjectName(u"Shape_bhp"_s);
    Shape_bhp->setGeometry(kFieldX, y + 2, 24, 24);
    Shape_bhp->setFrameStyle(QFrame::Box);
    Shape_bhp->setAutoFillBackground(true);
    CheckBox_bhp = new QCheckBox(u"!!!"_s, this);
    CheckBox_bhp->setObjectName(u"CheckBox_bhp"_s);
    CheckBox_bhp->move(kFieldX + 34, y + 4);
    // This also runs when showEvent ticks the box, where it writes back the value i3 already has.
    connect(CheckBox_bhp, &QCheckBox::toggled, this, [this](bool on) {
        i3 = on ? 1 : 0;
        showBhp();
    });
    y += 36;
    caption(this, u"Zadanie^L529"_s, y);
    Memo_zadanie = Memo(true, "Memo_zadanie");
    Memo_zadanie->setAccessibleName(slangf(u"Zadanie^L529"_s));
    // The memo is created without a parent; this puts it in the dialog, which then owns it. The
    // geometry is set afterwards because it is relative to the parent.
    Memo_zadanie->setParent(this);
    Memo_zadanie->setGeometry(kFieldX, y, kMemoWidth, 110);
    y += 120;
    caption(this, u"Opis zadania^L1587"_s, y);
    Memo_opis = Memo(true, "Memo_opis");
    Memo_opis->setAccessibleName(slangf(u"Opis zadania^L1587"_s));
    Memo_opis->setParent(this);
    Memo_opis->setGeometry(kFieldX, y, kMemoWidth, 110);
    y += 124;
    std::tie(XiButton_ok, XiButton_cancel) = OkCancelButtons(this, kWidth, y);
    connect(XiButton_ok, &QPushButton::clicked, this, &TTPM_Karty_Edit_edit::okClick);
    connect(XiButton_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TTPM_Karty_Edit_edit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The members are copied to the widgets once; a repeated show must not overwrite what the user
    // has typed.
    if (std::exchange(m_shown, true)) return;
    MultiEdit_kto->writevstring(kto);
    // The person's id travels as the field's tag beside the visible name, and okClick reads both
    // back.
    SetTag(MultiEdit_kto, kid);
    showKind();
    showTiming();
    CheckBox_bhp->setChecked(i3 == 1);
    // setChecked sends toggled only when the state changes. With i3 = 0 the box is already clear
    // and no signal comes, so the colour has to be set here.
    showBhp();
    Memo_zadanie->setPlainText(zname);
    Memo_opis->setPlainText(oname);
}

void TTPM_Karty_Edit_edit::showKind()
{
    Button_kind->setIcon(TPMtool->Images().icon(i1));
    Button_kind->setText(TTPMtool::GetZadanieName(i1));
}

void TTPM_Karty_Edit_edit::showTiming()
{
    // The timing kind is not a picture number itself and goes through KiedyImage, whereas showKind
    // uses i1 directly.
    Button_timing->setIcon(TPMtool->Images().icon(TTPMtool::KiedyImage(i2)));
    Button_timing->setText(TTPMtool::GetKiedyName(i2));
}

void TTPM_Karty_Edit_edit::showBhp()
{
    // Only 1 counts as hazardous; any other value shows white, matching the checkbox.
    Shape_bhp->setStyleSheet(i3 == 1 ? u"background: red;"_s : u"background: white;"_s);
}

void TTPM_Karty_Edit_edit::okClick()
{
    // Both texts are checked before either is copied. When one does not fit, the dialog stays open
    // and zname and oname keep their old values.
    if (!MemosFit({{Memo_zadanie, kMaxText}, {Memo_opis, kMaxText}})) return;
    zname = Memo_zadanie->toPlainText();
    oname = Memo_opis->toPlainText();
    kid = GetTag(MultiEdit_kto);
    kto = MultiEdit_kto->vString();
    // Set before accept, because the caller looks at Tag as soon as exec returns.
    Tag = 10;
    accept();
}
