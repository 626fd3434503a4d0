/*
 * Dialog listing the comments of a machine or a group, with year, month and mark filters. The
 * caller fills cs, calls FormBuild() and then shows the window: FormBuild() creates the list view
 * and the period selector, and the first show loads the rows. Changes of period, ticks on the
 * boxes and the comment actions all lead to reload(), which builds a fresh filter from cs and the
 * controls.
 */
#include "comments/uTPM_CMT_MCV.h"

#include "FbDataSet.h"
#include "comments/CommentActions.h"
#include "core/uKVX_CORE.h"
#include "entry/uTPM_WF_windows.h"
#include "grid/uTPM_toolSG.h"
#include "look/controls/XiButton.h"
#include "look/uKVX_VCL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kRedLabels = 3;

} // namespace

TTPM_CMT_MCV::TTPM_CMT_MCV(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"TTPM_CMT_MCV"_s);
    setModal(true);
    resize(1000, 680);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label_caption = new QLabel(this);
    Label_caption->setObjectName(u"Label_caption"_s);
    // The caption holds the machine's name, and plain text keeps markup characters in it from
    // being interpreted.
    Label_caption->setTextFormat(Qt::PlainText);
    QFont bold = Label_caption->font();
    bold.setBold(true);
    Label_caption->setFont(bold);
    top->addWidget(Label_caption, 1);
    combo_rok = new QComboBox(this);
    combo_rok->setObjectName(u"combo_rok"_s);
    combo_mc = new QComboBox(this);
    combo_mc->setObjectName(u"combo_mc"_s);
    CheckBox_k = new QCheckBox(u"Ważne"_s, this);
    CheckBox_k->setObjectName(u"CheckBox_k"_s);
    CheckBox_ck = new QCheckBox(u"RED label"_s, this);
    CheckBox_ck->setObjectName(u"CheckBox_ck"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{combo_rok, combo_mc, CheckBox_k, CheckBox_ck})
        top->addWidget(w);
    layout->addLayout(top);

    const tpm_comments::ListWithNote list = tpm_comments::AddListWithNote(this, layout, "Panel_list");
    Panel_list = list.panel;
    AdvMemo1 = list.memo;

    auto* buttons = new QHBoxLayout;
    // The view is created later, in FormBuild(), so the buttons get a function that fetches it
    // when clicked. After a change, reload() gets the comment's id and the list returns to it.
    const tpm_comments::CommentButtons actions = tpm_comments::AddCommentButtons(
        this, buttons, [this] { return cmtview.get(); }, [this](int id) { reload(id); });
    XiButton_rl = actions.redLabel;
    XiButton_cmt = actions.reply;
    XiButton_card = tpm_comments::RowButton(this, buttons, u"Karta"_s, csNeoSilver, "XiButton_card");
    buttons->addStretch();
    XiButton_ok = tpm_comments::RowButton(this, buttons, slangf(u"OK^L3"_s), csNeoGrass, "XiButton_ok");
    layout->addLayout(buttons);

    connect(XiButton_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(XiButton_card, &QPushButton::clicked, this, [this] {
        const fb::DataSet& ds = cmtview->dataset();
        // A closed or empty list counts as card 0, and 0 opens nothing.
        const int card = ds.active() && !ds.isEmpty() ? ds.field(u"pm_id"_s).asInteger() : 0;
        if (card != 0) tpmwf->ppCard_view(card);
    });
    for (QCheckBox* box : {CheckBox_k, CheckBox_ck})
        connect(box, &QCheckBox::toggled, this, [this] { reload(0); });
}

TTPM_CMT_MCV::~TTPM_CMT_MCV() = default;

// Has to run before the first show. showEvent() clears first even when there is no view to load,
// so a view built afterwards would stay empty until a filter changes.
void TTPM_CMT_MCV::FormBuild()
{
    cmtview = std::make_unique<TTPM_CMTView>();
    cmtview->create(quint8(cs.mode), Panel_list);
    cmtview->advmemo = AdvMemo1;
    cmtview->xibutton_card = XiButton_card;
    RMSelect = new TTPMtoolRM(combo_rok, combo_mc, false);
    // The handler is set after the selector is constructed, so filling the two combos there cannot
    // start a reload.
    RMSelect->onChange = [this] { reload(0); };
    switch (cs.mode) {
    case 1:
        setWindowTitle(u"Komentarze i uwagi dla "_s + cs.mname);
        break;
    case 2:
        setWindowTitle(u"Komentarze i uwagi dla grupy maszyn"_s);
        break;
    default:
        setWindowTitle(u"Komentarze RED LABEL dla grupy maszyn"_s);
        break;
    }
    Label_caption->setText(windowTitle());
    // The two boxes have no effect in this mode, as filter() fixes both marks.
    if (cs.mode == kRedLabels)
        for (QWidget* w : std::initializer_list<QWidget*>{combo_rok, combo_mc, CheckBox_k, CheckBox_ck})
            w->hide();
}

// Mode, ids and key are taken over from cs; the rest comes from the controls. In mode 3 ck is true
// and k false; in mode 1 with just the first box ticked, k is true and ck false. Year and month
// are passed on in mode 3 as well, though their combos are hidden. Without a selector both are 0.
TTPM_cmt_set TTPM_CMT_MCV::filter() const
{
    TTPM_cmt_set f;
    f.mode = cs.mode;
    f.m_id = cs.m_id;
    f.pm_id = cs.pm_id;
    f.key = cs.key;
    f.rok = RMSelect ? RMSelect->year : 0;
    f.mc = RMSelect ? RMSelect->mc : 0;
    // The Red Label list asks for Red Labels whatever the boxes say.
    f.ck = cs.mode == kRedLabels || CheckBox_ck->isChecked();
    f.k = cs.mode != kRedLabels && CheckBox_k->isChecked();
    return f;
}

void TTPM_CMT_MCV::reload(int locate)
{
    // The boxes are connected in the constructor, so a tick can arrive before FormBuild() has made
    // the view; it is then ignored.
    if (!cmtview) return;
    tpm_comments::ReloadOn(*cmtview, filter(), locate);
}

void TTPM_CMT_MCV::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Just the first show loads the list; showing the window again keeps the rows and the
    // position.
    if (!std::exchange(first, false)) return;
    reload(0);
}
