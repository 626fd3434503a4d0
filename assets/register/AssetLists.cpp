/*
 * Creates small controls in a uniform look for the asset windows: buttons, panels, labels and a
 * photo view. The functions keep no state; they set names, sizes and alignment and leave the click
 * handlers to the caller. Most controls get a Qt parent that deletes them, so callers hold plain
 * pointers. PanelButton is the common base of the OK and Cancel pairs, and the column functions
 * measure buttons already placed in a panel.
 */
#include "register/AssetLists.h"

#include "FbDataSet.h"
#include "FbError.h"
#include "core/uKVX_CORE.h"
#include "database/SaveFailure.h"
#include "dialogs/MessagePresenter.h"
#include "lists/uKVXC_DSA.h"
#include "lists/uKVXC_dataView.h"
#include "lists/uKVXC_dataobject.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/text/HtmlLabel.h"
#include "look/uKVX_VCL.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace asset_lists {

TKVXC_DataViewPhoto* PhotoView(Panel* panel, TKVXC_DSA* dsa, const QString& table, const QString& field)
{
    // The panel's window owns the view through the panel.
    auto* photo = new TKVXC_DataViewPhoto(panel, panel);
    photo->DSA = dsa;
    photo->dsa_nr = 1;
    photo->foto_table = table;
    photo->foto_field = field;
    // Without a data source there is no current record to attach a photo to, so the view is made
    // read-only.
    photo->ReadOnly = dsa == nullptr;
    return photo;
}

TXiButton* ClearButton(TMultiEdit* me, const QString& name)
{
    TXiButton* b = KVX->VCL->CreateXIButton(me->parentWidget(), csNeoSilver, ClearButtonWidth, -1, 0, 0,
                                            alNone, QStringLiteral("X"));
    b->setObjectName(name);
    // The place is worked out once from the field's present geometry, so the field must be
    // positioned first. A field at x 170 and 420 wide puts the button at 594.
    b->setGeometry(me->x() + me->width() + 4, me->y(), ClearButtonWidth, TMultiEdit::FieldHeight);
    b->setToolTip(QStringLiteral("Wyczyść"));
    return b;
}

QLabel* FirmMark(TMultiEdit* me, const QString& name, int x)
{
    auto* l = new QLabel(u"BF"_s, me->parentWidget());
    l->setObjectName(name);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(u"color: #0000C0"_s);
    // Sized after the bold font is set, since bold text is wider than the label's first measure.
    l->adjustSize();
    l->move(x, me->y() + 3);
    l->hide();
    return l;
}

TXiButton* PanelButton(QWidget* panel, const QString& caption, int tag, TAlign align, TColorScheme scheme)
{
    TXiButton* b = KVX->VCL->CreateXIButton(panel, scheme, 80, -1, tag, 0, alNone, slangf(caption));
    // In a QDialog an auto-default button can be pressed by Enter from another field; turning this
    // off prevents that.
    b->setAutoDefault(false);
    b->setFixedHeight(24);
    SetAlign(b, align);
    KVX->VCL->SetMargin(b, 2, 2, 2, 2);
    return b;
}

// Call it once all buttons are in the panel, as later ones are not counted. Only direct children
// are measured: widths of 90 and 120 give 128, and an empty panel gets 8.
void FitButtonColumn(QWidget* panel)
{
    int width = 0;
    for (const TXiButton* b : panel->findChildren<TXiButton*>(Qt::FindDirectChildrenOnly))
        width = std::max(width, b->sizeHint().width());
    panel->setFixedWidth(width + 8);
}

int ButtonColumnHeight(const QWidget* panel)
{
    int height = 0;
    // The extra 4 covers the margins of 2 above and below that PanelButton sets. Three buttons 24
    // high give 3 * 28 + 4 = 88. Hidden buttons are counted too.
    for (const TXiButton* b : panel->findChildren<TXiButton*>(Qt::FindDirectChildrenOnly))
        height += b->height() + 4;
    return height + 4;
}

Panel* PlainPanel(QWidget* parent, const QString& name, TAlign align)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    SetAlign(p, align);
    return p;
}

HtmlLabel* TextBlock(const QString& name)
{
    // Created without a parent, so the caller must put it into a layout or give it one; until then
    // nothing else owns it.
    auto* l = new HtmlLabel;
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

void ShowRefusedWrite(const QString& what, const fb::DbError& error)
{
    // The text is joined as mini-HTML, so callers escape names they put into it.
    ShowMessage(MessageKind::Warning, what + u"<br>"_s + SaveFailureReason(error));
}

QHBoxLayout* OkCancelRow(QWidget* window, TXiButton*& ok, TXiButton*& cancel)
{
    // The layout is returned unattached and the caller adds it to the window's own; the buttons
    // already belong to the window. The stretch in front pushes them to the right.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ok = PanelButton(window, u"OK^L3"_s, 0, alNone, csNeoGrass);
    ok->setObjectName(u"XiButton_ok"_s);
    cancel = PanelButton(window, u"Anuluj^L4"_s, 0, alNone);
    cancel->setObjectName(u"XiButton_cancel"_s);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

ChoicePanel MakeChoicePanel(QWidget* window, const QString& hint)
{
    ChoicePanel c;
    c.panel = new Panel(window);
    c.panel->setObjectName(u"Panel_select"_s);
    c.panel->setFrameStyle(QFrame::NoFrame);
    c.panel->setFixedHeight(40);
    SetAlign(c.panel, alBottom);
    c.label = new QLabel(hint, c.panel);
    c.label->setObjectName(u"Label_select"_s);
    // Measured once for this hint; a longer text set later would not widen the label.
    c.label->setFixedWidth(c.label->sizeHint().width() + 8);
    SetAlign(c.label, alLeft);
    KVX->VCL->SetMargin(c.label, 0, 8, 0, 0);
    c.cancel = PanelButton(c.panel, slang(4), 0, alRight, csNeoSilver);
    c.cancel->setObjectName(u"XiButton_close"_s);
    // OK carries tag 10 and Cancel 0, so the two can be told apart by tag.
    c.ok = PanelButton(c.panel, slang(3), 10, alRight, csNeoGrass);
    c.ok->setObjectName(u"XiButton_ok"_s);
    return c;
}

} // namespace asset_lists
