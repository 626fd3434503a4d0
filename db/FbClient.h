#pragma once

// Private to the access layer: the Firebird client library's entry points.

#include "FbError.h"

#include <firebird/Interface.h>
#include <functional>

namespace fb::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// A status for one call sequence; disposed when it goes out of scope.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    Firebird::ThrowStatusWrapper* operator&() { return &m_wrapper; }

private:
    Firebird::ThrowStatusWrapper m_wrapper;
};

// The access layer's error for a client library exception.
DbError ToDbError(const Firebird::FbException& e);

// An error of opening a database or service: a refusal the server gives no
// kind of its own counts as a connection error.
DbError ToConnectError(const Firebird::FbException& e);

// Ends a database or service attachment; a dead one, which cannot be detached,
// is released. The handle is null afterwards.
template <typename Handle> void DetachOrRelease(Handle*& handle)
{
    Status status;
    try {
        handle->detach(&status);
    } catch (const Firebird::FbException&) {
        handle->release();
    }
    handle = nullptr;
}

// Runs f and turns the client library's exceptions into DbError.
template <typename F> auto guarded(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw ToDbError(e);
    }
}

} // namespace fb::detail
