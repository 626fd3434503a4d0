#pragma once

#include <QString>

// The strip under a message or a forum topic that names the event it is
// about: the kind's name, an "info" link to the event's information window
// and the event's name as it was when the text was written.
namespace event_link {

// The link's target; a click on it opens the event's information window.
inline const QString InfoAnchor = QStringLiteral("LI");

// The strip's mini-HTML; the name is data and is shown as typed.
QString Strip(int kind, const QString& name);

} // namespace event_link
