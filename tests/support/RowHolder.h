#pragma once

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <memory>

// Another workstation in the middle of a change: a connection of its own whose
// transaction has run sql and stays open, holding the rows it touched, until
// this goes.
class RowHolder {
public:
    RowHolder(const TempDatabase& t, const QString& sql) : m_db(t.connectAgain())
    {
        m_tr.start();
        m_q.setSql(sql);
        m_q.execute();
    }

private:
    std::unique_ptr<fb::Database> m_db;
    fb::Transaction m_tr{m_db.get()};
    fb::Query m_q{m_db.get(), &m_tr};
};
