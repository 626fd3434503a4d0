/*
 * Builds action buttons through KVX->VCL and arranges them in aligned panels, in layout rows or at
 * fixed coordinates. PanelButton sets the height, margins and caption lookup that OkCancelRow and
 * MakeChoicePanel rely on. The two column functions measure the buttons already on a panel, so
 * call them after the last one is added.
 */
#include "forms/PanelButtons.h"

#include "core/uKVX_CORE.h"
#include "look/controls/Panel.h"
#include "look/controls/UMultiEdit.h"
#include "look/uKVX_VCL.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace forms {

TXiButton* PanelButton(QWidget* panel, const QString& caption, int tag, TAlign align, TColorScheme scheme)
{
    TXiButton* b = KVX->VCL->CreateXIButton(panel, scheme, 80, -1, tag, 0, alNone, slangf(caption));
    b->setAutoDefault(false);
    b->setFixedHeight(24);
    SetAlign(b, align);
    KVX->VCL->SetMargin(b, 2, 2, 2, 2);
    return b;
}

// Counts direct children only, hidden ones included; a panel without buttons becomes 8 wide.
void FitButtonColumn(QWidget* panel)
{
    int width = 0;
    for (const TXiButton* b : panel->findChildren<TXiButton*>(Qt::FindDirectChildrenOnly))
        width = std::max(width, b->sizeHint().width());
    panel->setFixedWidth(width + 8);
}

// Adds to each height the 2 above and 2 below that PanelButton sets as margins, then 4 for the
// column: three buttons of 24 give 3 x 28 + 4 = 88.
int ButtonColumnHeight(const QWidget* panel)
{
    int height = 0;
    for (const TXiButton* b : panel->findChildren<TXiButton*>(Qt::FindDirectChildrenOnly))
        height += b->height() + 4;
    return height + 4;
}

// The caption is used as it stands, without slangf, so pass resolved text.
TXiButton* SmallButton(QWidget* parent, const char* name, const QString& caption, int x, int y, int width)
{
    TXiButton* b = KVX->VCL->CreateXIButton(parent, csNeoSilver, width, -1, 0, 0, alNone, caption);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, width, TMultiEdit::FieldHeight);
    return b;
}

// The returned layout has no parent yet; the caller must install it.
QHBoxLayout* OkCancelRow(QWidget* window, TXiButton*& ok, TXiButton*& cancel)
{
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

// Places from the right edge, both buttons 100 wide with 10 between: at width 400 Cancel starts at
// 290 and OK at 180.
std::pair<TXiButton*, TXiButton*> OkCancelButtons(QDialog* window, int width, int y)
{
    TXiButton* cancel =
        KVX->VCL->CreateXIButton(window, csNeoSilver, 100, -1, 0, 0, alNone, slangf(u"Anuluj^L4"_s));
    cancel->setObjectName(u"XiButton_cancel"_s);
    cancel->move(width - 110, y);
    TXiButton* ok = KVX->VCL->CreateXIButton(window, csNeoGrass, 100, -1, 10, 0, alNone, slangf(u"OK^L3"_s));
    ok->setObjectName(u"XiButton_ok"_s);
    ok->move(cancel->x() - 110, y);
    window->setFixedSize(width, y + ok->height() + 10);
    return {ok, cancel};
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
    c.label->setFixedWidth(c.label->sizeHint().width() + 8);
    SetAlign(c.label, alLeft);
    KVX->VCL->SetMargin(c.label, 0, 8, 0, 0);
    // Cancel is made first to take the right edge; OK, aligned after it, lands on its left.
    c.cancel = PanelButton(c.panel, slang(4), 0, alRight, csNeoSilver);
    c.cancel->setObjectName(u"XiButton_close"_s);
    c.ok = PanelButton(c.panel, slang(3), 10, alRight, csNeoGrass);
    c.ok->setObjectName(u"XiButton_ok"_s);
    return c;
}

} // namespace forms
