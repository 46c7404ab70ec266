// RequestGuard: the list-controller convention for requests that can overlap. Each load takes a
// ticket (a counter value plus a cancel token) from next(); taking a new one cancels the older
// token with "superseded". When the owning controller closes (or the guard is destroyed), the
// token in flight is cancelled with "controller_disposed" and no ticket is current any more.
//
// The ticket answers "is this reply still current?" by itself: it shares the guard's state, so
// asking never touches the guard or the controller, even after both are gone. The token can be
// handed to the API call, which then stops when the request is superseded or the screen closes.
//
//     auto ticket = m_listGuard.next();
//     auto reply = co_await api.list(query, ticket.token);
//     if (!ticket.isCurrent()) co_return;   // superseded, closed or destroyed: touch nothing
#pragma once

#include "framework/cancel_token.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

namespace fw {

class Service;

class RequestGuard {
    struct State;

public:
    static inline const QString kSuperseded = QStringLiteral("superseded");
    static inline const QString kDisposed = QStringLiteral("controller_disposed");

    struct Ticket {
        uint64_t number = 0;
        CancelToken token;
        // Whether no newer request was started and the guard was not disposed or destroyed.
        // A default ticket is never current.
        bool isCurrent() const;

    private:
        friend class RequestGuard;
        std::shared_ptr<const State> m_guard;
    };

    // With an owner, the owner's close() disposes the guard.
    explicit RequestGuard(Service* owner = nullptr);
    ~RequestGuard();
    RequestGuard(const RequestGuard&) = delete;
    RequestGuard& operator=(const RequestGuard&) = delete;

    // Starts a request: cancels the one in flight with "superseded" and returns a fresh ticket.
    // After dispose() the ticket comes back already cancelled and never current.
    Ticket next();
    bool isCurrent(const Ticket& ticket) const;
    // Cancels the request in flight (default reason "controller_disposed"); final.
    void dispose(const QString& reason = kDisposed);

    uint64_t counter() const;
    bool isDisposed() const;

private:
    std::shared_ptr<State> m_state;
    CancelToken m_inFlight;
    Subscription m_ownerClosing;
};

} // namespace fw
