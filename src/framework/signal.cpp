#include "framework/signal.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fw {

namespace detail {

struct SignalCore::State {
    struct Entry {
        uint64_t id;
        std::shared_ptr<void> slot;
    };
    uint64_t nextId = 0;
    bool destroyed = false;
    std::vector<Entry> slots;

    void remove(uint64_t id)
    {
        std::erase_if(slots, [id](const Entry& e) { return e.id == id; });
    }
    bool contains(uint64_t id) const
    {
        for (const auto& e : slots)
            if (e.id == id)
                return true;
        return false;
    }
};

SignalCore::SignalCore() : m_state(std::make_shared<State>()) {}

SignalCore::~SignalCore()
{
    m_state->destroyed = true;
}

Subscription SignalCore::connect(std::shared_ptr<void> slot)
{
    const uint64_t id = ++m_state->nextId;
    m_state->slots.push_back({id, std::move(slot)});
    std::weak_ptr<State> weak = m_state;
    return Subscription([weak, id] {
        if (auto state = weak.lock())
            state->remove(id);
    });
}

void SignalCore::emit(Invoke invoke, void* args) const
{
    // Snapshot, so listeners may connect or disconnect while being called. The state is kept
    // alive here in case a listener destroys the signal's owner; from then on nothing more is
    // called, since the arguments may point into the freed owner.
    auto state = m_state;
    const auto snapshot = state->slots;
    for (const auto& entry : snapshot) {
        if (state->destroyed)
            return;
        if (state->contains(entry.id))
            invoke(entry.slot.get(), args);
    }
}

size_t SignalCore::listenerCount() const
{
    return m_state->slots.size();
}

std::weak_ptr<const void> SignalCore::lifetime() const
{
    return m_state;
}

} // namespace detail
} // namespace fw
