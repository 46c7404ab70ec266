// RequestGuard: the list-controller convention for requests that can overlap. Each load takes a
// ticket (a counter value plus a cancel token) from next(); taking a new one cancels the older
// token with "superseded". When the owning controller closes, the token in flight is cancelled
// with "controller_disposed" and no ticket is current any more. Apply a reply only while
// isCurrent(ticket) holds; a reply whose counter has moved on is dropped.
//
//     auto ticket = m_listGuard.next();
//     auto reply = co_await api.list(query, ticket.token);
//     if (!m_listGuard.isCurrent(ticket)) co_return;   // superseded or closed
#pragma once

#include "framework/cancel_token.h"

#include <QtCore/QString>

#include <cstdint>

namespace fw {

class Service;

class RequestGuard {
public:
    static inline const QString kSuperseded = QStringLiteral("superseded");
    static inline const QString kDisposed = QStringLiteral("controller_disposed");

    struct Ticket {
        uint64_t number = 0;
        CancelToken token;
    };

    // With an owner, the owner's close() disposes the guard.
    explicit RequestGuard(Service* owner = nullptr);
    RequestGuard(const RequestGuard&) = delete;
    RequestGuard& operator=(const RequestGuard&) = delete;

    // Starts a request: cancels the one in flight with "superseded" and returns a fresh ticket.
    // After dispose() the ticket comes back already cancelled and never current.
    Ticket next();
    bool isCurrent(const Ticket& ticket) const { return !m_disposed && ticket.number == m_counter; }
    // Cancels the request in flight (default reason "controller_disposed"); final.
    void dispose(const QString& reason = kDisposed);

    uint64_t counter() const { return m_counter; }
    bool isDisposed() const { return m_disposed; }

private:
    uint64_t m_counter = 0;
    bool m_disposed = false;
    CancelToken m_inFlight;
    Subscription m_ownerClosing;
};

} // namespace fw
