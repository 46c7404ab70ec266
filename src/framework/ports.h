// Ports: the interfaces code reaches through the registry, as values a start-up check can walk.
//
//   Port::of<T>()          T's key and readable name.
//   missingPorts(r, list)  the ports of `list` that nothing in `r` provides and that are not
//                          pending; the start-up fails on a non-empty answer.
//   PendingPorts           the program's one list of ports whose provider comes with a part
//                          of the program not built yet, each with the name of that part.
//   pending<T>()           the lookup for such a port: the instance, or null while its part
//                          is not built. Absent, it says so once (naming the part) instead of
//                          skipping quietly; a T that is neither registered nor pending is a
//                          wiring fault and throws MissingService.
#pragma once

#include "framework/registry.h"

#include <QtCore/QString>

#include <memory>
#include <typeindex>
#include <vector>

namespace fw {

struct Port {
    std::type_index type;
    QString name;

    template <typename T>
    static Port of()
    {
        return {std::type_index(typeid(T)), typeName<T>()};
    }
    friend bool operator==(const Port& a, const Port& b) { return a.type == b.type; }
};

struct PendingPort {
    Port port;
    QString providedBy; // the part of the program that will provide it
};

class PendingPorts {
public:
    // Replaces the list; the program sets it once, as its library loads.
    static void set(std::vector<PendingPort> ports);
    static const std::vector<PendingPort>& all();
    // The entry of `type`, or null when the type is not pending.
    static const PendingPort* find(std::type_index type);
};

std::vector<Port> missingPorts(const Registry& registry, const std::vector<Port>& required);

// One line naming each missing port, for the start-up failure.
QString describeMissingPorts(const std::vector<Port>& missing);

namespace detail {
// Says once per type that a pending port is absent; throws MissingService for a type that is
// not pending.
void reportAbsentPort(const Port& port);
} // namespace detail

template <typename T>
std::shared_ptr<T> pending(Registry& registry = Registry::instance())
{
    if (std::shared_ptr<T> found = registry.find<T>())
        return found;
    detail::reportAbsentPort(Port::of<T>());
    return nullptr;
}

} // namespace fw
