// Rx<T>: an observable value. Setting a value equal to the current one notifies nobody;
// refresh() re-announces a value that was changed in place (an edited record held in an
// observable). Listeners receive the new value. Use Rx<std::optional<T>> for a value that may
// be unknown, such as a nullable flag. A type without operator== announces every set.
#pragma once

#include "framework/signal.h"

#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

namespace fw {

namespace detail {
// Whether values of T can be compared with ==, looking through the standard containers whose
// own operator== is declared for every element type.
template <typename T>
struct Comparable : std::bool_constant<std::equality_comparable<T>> {};
template <typename E, typename A>
struct Comparable<std::vector<E, A>> : Comparable<E> {};
template <typename A, typename B>
struct Comparable<std::pair<A, B>> : std::bool_constant<Comparable<A>::value && Comparable<B>::value> {};

// Whether `a == b` holds; values of a type that cannot be compared never count as equal.
template <typename T>
bool sameValue(const T& a, const T& b)
{
    if constexpr (Comparable<T>::value)
        return a == b;
    else
        return false;
}
} // namespace detail

template <typename T>
class Rx {
public:
    using value_type = T;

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
        if (detail::sameValue(m_value, v))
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
    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> listener) const
    {
        return m_changed.connect(std::move(listener));
    }

    // Expires when this observable is destroyed (see Signal::lifetime).
    std::weak_ptr<const void> lifetime() const { return m_changed.lifetime(); }

private:
    T m_value{};
    mutable Signal<const T&> m_changed; // listening does not change the value
};

} // namespace fw
