#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class TKVXC_DataObject;
class TKVXC_DSA;

// Reopens slot 1 of a list on `sql` with its parameters, its calculated
// fields and formats, with the scroll events held back meanwhile. A read the
// database refuses is told to the user: false then.
bool OpenEventList(TKVXC_DataObject& model, TKVXC_DSA& dsa, const QString& sql,
                   const QList<std::pair<QString, QVariant>>& params);
