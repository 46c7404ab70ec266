// Puts a test's own implementation of a service interface into the service registry, in place of
// whatever was registered, and puts the previous one back when it goes out of scope. The
// registry is emptied around every test anyway; the scope matters where a test swaps a service
// part-way through.
#pragma once

#include "framework/registry.h"

#include <memory>

namespace testsupport {

template <typename Interface, typename Implementation = Interface>
class Registered {
public:
    explicit Registered(std::shared_ptr<Implementation> service = std::make_shared<Implementation>())
        : m_service(std::move(service))
    {
        auto& registry = fw::Registry::instance();
        m_previous = registry.find<Interface>();
        registry.remove<Interface>({}, fw::Registry::RemoveMode::Force);
        registry.put<Interface>(m_service);
    }
    ~Registered()
    {
        auto& registry = fw::Registry::instance();
        if (registry.find<Interface>() == m_service) {
            registry.remove<Interface>({}, fw::Registry::RemoveMode::Force);
            if (m_previous)
                registry.put<Interface>(m_previous);
        }
    }
    Registered(const Registered&) = delete;
    Registered& operator=(const Registered&) = delete;

    Implementation& operator*() const { return *m_service; }
    Implementation* operator->() const { return m_service.get(); }

private:
    std::shared_ptr<Implementation> m_service;
    std::shared_ptr<Interface> m_previous;
};

} // namespace testsupport
