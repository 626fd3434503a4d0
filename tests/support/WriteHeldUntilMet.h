#pragma once

#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbScript.h"
#include "FbTransaction.h"
#include "TempDatabase.h"

#include <QDeadlineTimer>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// Another workstation in the middle of a write: on a connection of its own it
// has run its statements and not yet committed. It commits only once this
// workstation's own write has run into a row it holds, so that the two
// transactions overlap however fast the machine is. A trigger counts each
// attempt at changing a row of `table` with a generator: unlike the attempt,
// its step is not undone when the attempt fails.
class WriteHeldUntilMet {
public:
    WriteHeldUntilMet(TempDatabase& t, const QString& table, const QStringList& statements)
    {
        fb::RunScript(t.db(),
                      QStringLiteral("create generator held_write_attempts;\n"
                                     "set term ^;\n"
                                     "create trigger held_write_attempt for %1 before update as "
                                     "declare n bigint; begin n = gen_id(held_write_attempts, 1); end^\n"
                                     "set term ;^")
                          .arg(table));
        m_db = t.connectAgain();
        m_tr = std::make_unique<fb::Transaction>(m_db.get());
        fb::Query q(m_db.get(), m_tr.get());
        m_tr->start();
        for (const QString& sql : statements) {
            q.setSql(sql);
            q.execute();
        }
        q.close();
        const int held = attempts(*m_db);
        m_station = std::thread([this, &t, held] {
            const auto monitor = t.connectAgain();
            const QDeadlineTimer deadline(20000);
            while (!m_met && !deadline.hasExpired())
                m_met = attempts(*monitor) > held;
            try {
                m_tr->commit();
            } catch (const fb::DbError& e) {
                ADD_FAILURE() << "the other workstation's commit: " << qPrintable(e.message());
            }
        });
    }
    ~WriteHeldUntilMet()
    {
        if (m_station.joinable()) m_station.join();
    }
    WriteHeldUntilMet(const WriteHeldUntilMet&) = delete;
    WriteHeldUntilMet& operator=(const WriteHeldUntilMet&) = delete;

    // Waits for the other workstation's commit; whether this workstation's
    // write ran into its held rows before it.
    bool met()
    {
        if (m_station.joinable()) m_station.join();
        return m_met;
    }

private:
    static int attempts(fb::Database& db)
    {
        return TempDatabase::firstValue(
                   db, QStringLiteral("select gen_id(held_write_attempts, 0) from rdb$database"))
            .toInt();
    }

    std::unique_ptr<fb::Database> m_db;
    std::unique_ptr<fb::Transaction> m_tr;
    std::atomic<bool> m_met = false;
    std::thread m_station;
};
