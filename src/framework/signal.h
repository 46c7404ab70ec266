// Signal<Args...>: a light callback list for observables and services that do not want to be
// QObjects. connect() returns a Subscription (framework/subscription.h), an RAII handle that
// disconnects when destroyed; either side may go first. Listeners added or removed while a
// signal is being emitted take effect from the next emission (a removed listener is not called
// again). A listener may destroy the signal (say, by closing the screen that owns it): the
// emission then stops, and no later listener is called with arguments that may refer to the
// freed owner.
#pragma once

#include "framework/subscription.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace fw {

namespace detail {
// What every Signal shares whatever its argument types: the listener list, their ids, removal,
// the destroyed flag and the snapshot taken for an emission. A listener is kept type-erased; the
// typed Signal over it only stores the slot and calls it, so the list's code is compiled once.
class SignalCore {
public:
    // Calls the slot `slot` points to with the packed arguments `args` points to.
    using Invoke = void (*)(void* slot, void* args);

    SignalCore();
    ~SignalCore(); // marks the state destroyed: an emission in progress stops
    SignalCore(const SignalCore&) = delete;
    SignalCore& operator=(const SignalCore&) = delete;

    Subscription connect(std::shared_ptr<void> slot);
    void emit(Invoke invoke, void* args) const;
    size_t listenerCount() const;
    std::weak_ptr<const void> lifetime() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};
} // namespace detail

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription connect(Slot slot) { return m_core.connect(std::make_shared<Slot>(std::move(slot))); }

    void emit(Args... args) const
    {
        // The arguments stay on this frame; listeners get them as lvalues, as a direct call would.
        std::tuple<Args&...> packed{args...};
        m_core.emit(&invoke, &packed);
    }

    size_t listenerCount() const { return m_core.listenerCount(); }

    // Expires when the signal is destroyed: lets deferred work (a debounce timer) tell whether
    // the object that owns this signal still exists before reading it.
    std::weak_ptr<const void> lifetime() const { return m_core.lifetime(); }

private:
    static void invoke(void* slot, void* args)
    {
        std::apply(*static_cast<Slot*>(slot), *static_cast<std::tuple<Args&...>*>(args));
    }

    detail::SignalCore m_core;
};

} // namespace fw
