/*
 * Joins the kind's text and the info link on one line, with the escaped event name below.
 */
#include "messaging/EventLinkStrip.h"

#include "look/text/MiniHtml.h"
#include "record/uORVOS_EVT.h"

using namespace Qt::Literals::StringLiterals;

namespace event_link {

QString Strip(int kind, const QString& name)
{
    return evtools->ModeAsString(kind) + u"   <a href=\""_s + InfoAnchor + u"\">info</a><br>"_s +
           MiniHtml::Escape(name);
}

} // namespace event_link
