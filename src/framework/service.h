// Service: the base of everything the registry keeps alive (services and controllers).
// start() runs onInit() once; close() runs onClose() once and marks the object closed. The
// registry calls them; code that owns a service without the registry may call them itself.
#pragma once

#include "framework/signal.h"

#include <memory>

namespace fw {

class Service {
public:
    Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    virtual ~Service();

    // Runs onInit() the first time; later calls do nothing.
    void start();
    // Announces closing, then runs onClose() once; the object stays usable but isClosed().
    void close();
    bool isStarted() const { return m_started; }
    bool isClosed() const { return m_closed; }

    // Called just before onClose(); helpers that must stop with their owner listen here.
    [[nodiscard]] Subscription onClosing(std::function<void()> listener);
    // True until the service is closed or destroyed; safe to read after it is gone.
    std::weak_ptr<const bool> aliveToken() const;

protected:
    // Start hook: runs when the registry registers (or lazily builds) the instance.
    virtual void onInit() {}
    // Close hook: runs when the instance is removed or its owning route goes.
    virtual void onClose() {}

private:
    bool m_started = false;
    bool m_closed = false;
    std::shared_ptr<bool> m_alive;
    Signal<> m_closing;
};

} // namespace fw
