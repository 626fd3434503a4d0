/*
 * Turns a list of task names into the JSON text of a card: rows numbered from 1, then the settings
 * with the row count.
 */
#pragma once

#include "card/uTPM_CardJson.h"

#include <QStringList>

// A control-card definition of these task rows.
inline QString TpmCardDefinition(const QStringList& tasks, int period = 0)
{
    QJsonObject o;
    int n = 0;
    for (const QString& t : tasks) {
        TTPM_Card_rec_rec r;
        r.nazwa = t;
        r.kiedy = 2;
        TpmJson::WriteRow(o, ++n, r);
    }
    TTPM_card_set set;
    set.period = period;
    TpmJson::WriteCardSet(o, set, n);
    return TpmJson::Text(o);
}
