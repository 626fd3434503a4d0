/*
 * Holds a database error as kind, message and codes, and derives the kind from the codes. The
 * message is also kept as UTF-8 bytes, so that what() can return a pointer without converting or
 * allocating.
 */
#include "FbError.h"

#include <ibase.h>

namespace fb {

DbError::DbError(ErrorKind kind, QString message, QList<qint64> codes)
    : m_kind(kind), m_message(std::move(message)), m_codes(std::move(codes)), m_what(m_message.toUtf8())
{
}

bool DbError::loginRefused() const
{
    return hasCode(isc_login);
}

ErrorKind ClassifyErrorCodes(const QList<qint64>& codes)
{
    // A code for a lost connection wins wherever it stands in the list, before any other kind is
    // considered.
    for (const qint64 code : codes) {
        switch (code) {
        case isc_network_error:
        case isc_net_read_err:
        case isc_net_write_err:
        case isc_lost_db_connection:
        case isc_conn_lost:
        case isc_shutdown:
        case isc_att_shutdown:
            return ErrorKind::LostConnection;
        default:
            break;
        }
    }
    // The specific code follows the general one: test them in order of meaning.
    if (codes.contains(isc_foreign_key)) return ErrorKind::ForeignKey;
    if (codes.contains(isc_unique_key_violation) || codes.contains(isc_no_dup))
        return ErrorKind::UniqueViolation;
    // Tested before deadlock: isc_deadlock together with isc_update_conflict gives UpdateConflict,
    // isc_deadlock alone gives Deadlock.
    if (codes.contains(isc_update_conflict)) return ErrorKind::UpdateConflict;
    if (codes.contains(isc_deadlock) || codes.contains(isc_lock_conflict)) return ErrorKind::Deadlock;
    if (codes.contains(isc_string_truncation)) return ErrorKind::TooLong;
    return ErrorKind::Other;
}

} // namespace fb
