/*
 * Lets only the newest request count: next() cancels the previous token and raises the counter,
 * and a ticket stays current while its number equals the counter and the guard is not disposed.
 */
#include "framework/request_guard.h"

#include "framework/service.h"

namespace fw {

// Shared with the tickets, so one that outlives its guard can still read the disposed flag.
struct RequestGuard::State {
    uint64_t counter = 0;
    bool disposed = false;
};

bool RequestGuard::Ticket::isCurrent() const
{
    return m_guard && !m_guard->disposed && m_guard->counter == number;
}

RequestGuard::RequestGuard(Service* owner) : m_state(std::make_shared<State>())
{
    if (owner)
        m_ownerClosing = owner->onClosing([this] { dispose(); });
}

RequestGuard::~RequestGuard()
{
    // A controller destroyed without being closed still stops its request and its tickets.
    dispose();
}

RequestGuard::Ticket RequestGuard::next()
{
    m_inFlight.cancel(kSuperseded);
    ++m_state->counter;
    m_inFlight = CancelToken();
    // A ticket taken after disposal arrives already cancelled and is not current.
    if (m_state->disposed)
        m_inFlight.cancel(kDisposed);
    Ticket ticket;
    ticket.number = m_state->counter;
    ticket.token = m_inFlight;
    ticket.m_guard = m_state;
    return ticket;
}

bool RequestGuard::isCurrent(const Ticket& ticket) const
{
    return ticket.m_guard == m_state && ticket.isCurrent();
}

uint64_t RequestGuard::counter() const
{
    return m_state->counter;
}

bool RequestGuard::isDisposed() const
{
    return m_state->disposed;
}

void RequestGuard::dispose(const QString& reason)
{
    if (m_state->disposed)
        return;
    m_state->disposed = true;
    m_inFlight.cancel(reason);
}

} // namespace fw
