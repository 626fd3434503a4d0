/*
 * Creates panels, a text block and a photo view with their fixed settings, leaving content and
 * further placement to the caller.
 */
#include "forms/PlainPanels.h"

#include "lists/uKVXC_dataView.h"
#include "look/controls/Panel.h"
#include "look/text/HtmlLabel.h"

using namespace Qt::Literals::StringLiterals;

namespace forms {

Panel* PlainPanel(QWidget* parent, const QString& name, TAlign align)
{
    auto* p = new Panel(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::NoFrame);
    SetAlign(p, align);
    return p;
}

Panel* HeadPanel(QWidget* window, int width)
{
    auto* head = new Panel(window);
    head->setObjectName(u"Panel_head"_s);
    head->setGeometry(0, 0, width, 42);
    return head;
}

// Made without a parent, so the caller must put it in a layout or give it a parent to have it
// deleted.
HtmlLabel* TextBlock(const QString& name)
{
    auto* l = new HtmlLabel;
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

TKVXC_DataViewPhoto* PhotoView(Panel* panel, TKVXC_DSA* dsa, const QString& table, const QString& field)
{
    // The panel's window owns the view through the panel.
    auto* photo = new TKVXC_DataViewPhoto(panel, panel);
    photo->DSA = dsa;
    photo->dsa_nr = 1;
    photo->foto_table = table;
    photo->foto_field = field;
    // Without a dsa there is no record to store photos in, so the view only reads.
    photo->ReadOnly = dsa == nullptr;
    return photo;
}

} // namespace forms
