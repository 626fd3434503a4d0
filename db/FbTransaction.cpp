/*
 * Wraps a Firebird transaction handle that can be started again after a commit or rollback. start
 * notes the database's generation next to the handle, and active compares the two, so a handle
 * from an earlier attachment counts as not running and is dropped without being released. Firebird
 * errors become DbError and go to the database's reportError; start and commit then throw them as
 * well, while rollback does not.
 */
#include "FbTransaction.h"

#include "FbClient.h"
#include "FbDatabase.h"

#include <ibase.h>

using namespace Firebird;

namespace fb {

Transaction::Transaction(Database* db) : m_db(db) {}

Transaction::~Transaction()
{
    // The Database must still exist here while a handle is held, as rollback asks it for its
    // generation.
    rollback();
}

bool Transaction::active() const
{
    return m_tra && m_generation == m_db->generation();
}

void Transaction::forget()
{
    // A transaction of an attachment that has gone went with it.
    if (m_tra && m_generation == m_db->generation()) m_tra->release();
    m_tra = nullptr;
}

void Transaction::start()
{
    if (active()) return;
    forget();
    IAttachment* att = m_db->attachment();
    detail::Status status;
    try {
        IXpbBuilder* tpb = detail::util()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
        tpb->insertTag(&status, isc_tpb_read_committed);
        // Reads see the last committed version of a row even while another transaction is changing
        // it.
        tpb->insertTag(&status, isc_tpb_rec_version);
        tpb->insertTag(&status, isc_tpb_nowait);
        tpb->insertTag(&status, isc_tpb_write);
        m_tra = att->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
        tpb->dispose();
        m_generation = m_db->generation();
    } catch (const FbException& e) {
        const DbError error = detail::ToDbError(e);
        m_db->reportError(error);
        throw error;
    }
}

void Transaction::commit()
{
    if (!active()) {
        forget();
        throw DbError(ErrorKind::LostConnection,
                      QStringLiteral("Transakcja została przerwana utratą połączenia"));
    }
    detail::Status status;
    try {
        m_tra->commit(&status); // releases the handle
        m_tra = nullptr;
    } catch (const FbException& e) {
        const DbError error = detail::ToDbError(e);
        // Runs before reportError, so the transaction is no longer active when the error is
        // reported.
        rollback();
        m_db->reportError(error);
        throw error;
    }
}

void Transaction::rollback()
{
    if (!active()) {
        forget();
        return;
    }
    detail::Status status;
    try {
        m_tra->rollback(&status); // releases the handle
        m_tra = nullptr;
    } catch (const FbException& e) {
        // The failed call has not cleared the handle, so forget lets go of it.
        forget();
        m_db->reportError(detail::ToDbError(e));
    }
}

ITransaction* Transaction::handle()
{
    if (!active()) throw DbError(ErrorKind::Other, QStringLiteral("Transakcja nie jest aktywna"));
    return m_tra;
}

} // namespace fb
