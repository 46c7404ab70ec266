// Signal<Args...>: a light callback list for observables and services that do not want to be
// QObjects. connect() returns a Subscription, an RAII handle that disconnects when destroyed;
// either side may go first. Listeners added or removed while a signal is being emitted take
// effect from the next emission (a removed listener is not called again). A listener may destroy
// the signal (say, by closing the screen that owns it): the emission then stops, and no later
// listener is called with arguments that may refer to the freed owner.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fw {

// RAII connection handle: disconnects on destruction or cancel(). Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto c = std::exchange(m_cancel, {}))
            c();
    }
    // Gives up ownership: the connection then lives as long as its signal.
    void release() { m_cancel = {}; }
    bool connected() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// Keeps several subscriptions together; all are cancelled when the bag goes.
class SubscriptionBag {
public:
    void add(Subscription s) { m_items.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s)
    {
        add(std::move(s));
        return *this;
    }
    void clear() { m_items.clear(); }
    size_t size() const { return m_items.size(); }

private:
    std::vector<Subscription> m_items;
};

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { m_state->destroyed = true; }

    [[nodiscard]] Subscription connect(Slot slot)
    {
        const uint64_t id = ++m_state->nextId;
        m_state->slots.push_back({id, std::make_shared<Slot>(std::move(slot))});
        std::weak_ptr<State> weak = m_state;
        return Subscription([weak, id] {
            if (auto state = weak.lock())
                state->remove(id);
        });
    }

    void emit(Args... args) const
    {
        // Snapshot, so listeners may connect or disconnect while being called. The state is
        // kept alive here in case a listener destroys the signal's owner; from then on nothing
        // more is called, since the arguments may point into the freed owner.
        auto state = m_state;
        const auto snapshot = state->slots;
        for (const auto& entry : snapshot) {
            if (state->destroyed)
                return;
            if (state->contains(entry.id))
                (*entry.slot)(args...);
        }
    }

    size_t listenerCount() const { return m_state->slots.size(); }

    // Expires when the signal is destroyed: lets deferred work (a debounce timer) tell whether
    // the object that owns this signal still exists before reading it.
    std::weak_ptr<const void> lifetime() const { return m_state; }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Slot> slot;
    };
    struct State {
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
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace fw
