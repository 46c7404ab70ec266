#include "framework/request_guard.h"

#include "framework/service.h"

namespace fw {

RequestGuard::RequestGuard(Service* owner)
{
    if (owner)
        m_ownerClosing = owner->onClosing([this] { dispose(); });
}

RequestGuard::Ticket RequestGuard::next()
{
    m_inFlight.cancel(kSuperseded);
    ++m_counter;
    m_inFlight = CancelToken();
    if (m_disposed)
        m_inFlight.cancel(kDisposed);
    return {m_counter, m_inFlight};
}

void RequestGuard::dispose(const QString& reason)
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_inFlight.cancel(reason);
}

} // namespace fw
