#pragma once

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"

#include <QString>
#include <QVariant>

// The first value a statement gives, read in a transaction of its own.
inline QVariant FirstValue(fb::Database& db, const QString& sql)
{
    fb::Transaction tra(&db);
    fb::Query q(&db, &tra);
    tra.start();
    q.setSql(sql);
    q.execute();
    return q.eof() ? QVariant() : q.value(0);
}
