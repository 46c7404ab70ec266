#include "framework/signal.h"

#include <cstdint>

namespace fw {

Subscription::Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}

Subscription::Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_cancel = std::exchange(other.m_cancel, {});
    }
    return *this;
}

Subscription::~Subscription()
{
    cancel();
}

void Subscription::cancel()
{
    if (auto c = std::exchange(m_cancel, {}))
        c();
}

void Subscription::release()
{
    m_cancel = {};
}

bool Subscription::connected() const
{
    return static_cast<bool>(m_cancel);
}

SubscriptionBag::SubscriptionBag() = default;
SubscriptionBag::~SubscriptionBag() = default;
SubscriptionBag::SubscriptionBag(SubscriptionBag&&) noexcept = default;
SubscriptionBag& SubscriptionBag::operator=(SubscriptionBag&&) noexcept = default;

void SubscriptionBag::add(Subscription s)
{
    m_items.push_back(std::move(s));
}

SubscriptionBag& SubscriptionBag::operator+=(Subscription s)
{
    add(std::move(s));
    return *this;
}

void SubscriptionBag::clear()
{
    m_items.clear();
}

size_t SubscriptionBag::size() const
{
    return m_items.size();
}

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
