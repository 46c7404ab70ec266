/*
 * Flags make start() and close() act only once; a shared bool tells token holders of closing or
 * destruction.
 */
#include "framework/service.h"

namespace fw {

Service::Service() : m_alive(std::make_shared<bool>(true)) {}

Service::~Service()
{
    *m_alive = false;
}

void Service::start()
{
    if (m_started)
        return;
    m_started = true;
    onInit();
}

void Service::close()
{
    if (m_closed)
        return;
    // Set before anything is called, so a listener that calls close() again returns at once.
    m_closed = true;
    *m_alive = false;
    m_closing.emit();
    onClose();
}

Subscription Service::onClosing(std::function<void()> listener)
{
    return m_closing.connect(std::move(listener));
}

std::weak_ptr<const bool> Service::aliveToken() const
{
    return m_alive;
}

} // namespace fw
