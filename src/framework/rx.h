// Rx<T>: an observable value. Setting a value equal to the current one notifies nobody;
// refresh() re-announces a value that was changed in place (an edited record held in an
// observable). Listeners receive the new value. Use Rx<std::optional<T>> for a value that may
// be unknown, such as a nullable flag.
#pragma once

#include "framework/signal.h"

#include <utility>

namespace fw {

template <typename T>
class Rx {
public:
    Rx() = default;
    explicit Rx(T initial) : m_value(std::move(initial)) {}
    Rx(const Rx&) = delete;
    Rx& operator=(const Rx&) = delete;

    const T& value() const { return m_value; }
    const T& operator()() const { return m_value; }
    const T* operator->() const { return &m_value; }

    // Stores and announces `v` unless it equals the current value.
    void set(T v)
    {
        if (m_value == v)
            return;
        m_value = std::move(v);
        m_changed.emit(m_value);
    }
    Rx& operator=(T v)
    {
        set(std::move(v));
        return *this;
    }

    // Announces the current value again, for a value changed in place.
    void refresh() { m_changed.emit(m_value); }

    // Changes the value in place and announces it once.
    template <typename F>
    void update(F&& change)
    {
        change(m_value);
        refresh();
    }

    // Called with the new value after every change.
    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> listener)
    {
        return m_changed.connect(std::move(listener));
    }

private:
    T m_value{};
    Signal<const T&> m_changed;
};

} // namespace fw
