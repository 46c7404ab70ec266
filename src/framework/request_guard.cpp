#include "framework/request_guard.h"

#include "framework/service.h"

namespace fw {

RequestGuard::RequestGuard(Service* owner)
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
    if (m_state->disposed)
        m_inFlight.cancel(kDisposed);
    Ticket ticket;
    ticket.number = m_state->counter;
    ticket.token = m_inFlight;
    ticket.m_guard = m_state;
    return ticket;
}

void RequestGuard::dispose(const QString& reason)
{
    if (m_state->disposed)
        return;
    m_state->disposed = true;
    m_inFlight.cancel(reason);
}

} // namespace fw
