#pragma once

#include <QObject>
#include <QVariant>

// The class library's Tag: a number every control, menu item and window carries
// for its owner (buttons made in code carry their action number in it).
inline void SetTag(QObject* o, int tag)
{
    o->setProperty("Tag", tag);
}

// 0 for an object whose Tag was never set.
inline int GetTag(const QObject* o)
{
    return o->property("Tag").toInt();
}
