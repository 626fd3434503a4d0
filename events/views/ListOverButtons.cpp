/*
 * Builds a column inside a host: a list panel above a row of buttons, which add fills from left to
 * right.
 */
#include "views/ListOverButtons.h"

#include "core/uKVX_CORE.h"
#include "look/AlignLayout.h"
#include "look/controls/Panel.h"
#include "look/uKVX_VCL.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ListOverButtons::ListOverButtons(QWidget* host)
{
    side = new QWidget(host);
    SetAlign(side, alClient);
    layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    list = new Panel(side);
    list->setObjectName(u"Panel_dv"_s);
    list->setFrameStyle(QFrame::NoFrame);
    list->setCaption(QString());
    // Stretch 1 gives the list the spare height; the button row keeps its own.
    layout->addWidget(list, 1);
    buttons = new QHBoxLayout;
    layout->addLayout(buttons);
}

TXiButton* ListOverButtons::add(const QString& caption, int tag, TColorScheme scheme, int width, int height,
                                const QString& name) const
{
    TXiButton* b = KVX->VCL->CreateXIButton(side, scheme, width, height, tag, 0, alNone, slangf(caption));
    b->setObjectName(name);
    // In a dialog, Qt would otherwise let Enter press this button.
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
}
