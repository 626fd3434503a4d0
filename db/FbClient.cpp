/*
 * Holds the process-wide entry points of the Firebird client library and converts its exceptions
 * to DbError. The utility and provider interfaces are both obtained from the master, each on first
 * use. An error's kind is derived from the numeric codes in its status vector, its message from
 * the library's own formatting.
 */
#include "FbClient.h"

#include <ibase.h>

namespace fb::detail {

Firebird::IMaster* master()
{
    static Firebird::IMaster* const m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil* util()
{
    static Firebird::IUtil* const u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider* provider()
{
    // Lives as long as the process: the client library tears it down at exit.
    static Firebird::IProvider* const p = master()->getDispatcher();
    return p;
}

Status::Status() : m_wrapper(master()->getStatus()) {}

Status::~Status()
{
    m_wrapper.dispose();
}

namespace {

// The vector is a run of type tags, each followed by its value, up to isc_arg_end. Stepping over
// exactly the right number of entries matters, or a value would be read as a tag.
QList<qint64> gdsCodes(const ISC_STATUS* vector)
{
    QList<qint64> codes;
    const ISC_STATUS* p = vector;
    while (p && *p != isc_arg_end) {
        const ISC_STATUS type = *p++;
        switch (type) {
        case isc_arg_gds:
            codes << qint64(*p++);
            break;
        case isc_arg_cstring:
            p += 2; // length, then the text
            break;
        default:
            ++p; // one value: a number or a text
            break;
        }
    }
    return codes;
}

} // namespace

DbError ToDbError(const Firebird::FbException& e)
{
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, e.getStatus());
    const QList<qint64> codes = gdsCodes(e.getStatus()->getErrors());
    return DbError(ClassifyErrorCodes(codes), QString::fromUtf8(buffer), codes);
}

DbError ToConnectError(const Firebird::FbException& e)
{
    const DbError inner = ToDbError(e);
    // Only an unclassified error becomes a connection error; a kind already recognised is kept,
    // along with the message and codes.
    return DbError(inner.kind() == ErrorKind::Other ? ErrorKind::Connect : inner.kind(), inner.message(),
                   inner.codes());
}

} // namespace fb::detail
