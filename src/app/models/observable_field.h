// ObservableField<T>: an observable member of a record (a line's selected quantity, its promo
// flag). Copying a record gives the copy its own observable holding the same value, so copies
// share nothing; shareFrom() makes two records hold one observable on purpose.
//
// The observable is made on first need (rx(), shareFrom()); until then the field holds its value
// alone. Records are read by the thousand (a catalogue) and nearly none of them is ever watched,
// so a record read from JSON allocates nothing for its observable fields.
#pragma once

#include "framework/rx.h"

#include <memory>

template <typename T>
class ObservableField {
public:
    ObservableField() = default;
    explicit ObservableField(T value) : m_value(std::move(value)) {}
    ObservableField(const ObservableField& other) : m_value(other.value()) {}
    ObservableField(ObservableField&&) noexcept = default;
    ObservableField& operator=(const ObservableField& other)
    {
        if (this != &other) {
            m_rx.reset();
            m_value = other.value();
        }
        return *this;
    }
    ObservableField& operator=(ObservableField&&) noexcept = default;

    const T& value() const { return m_rx ? m_rx->value() : m_value; }
    void set(T v)
    {
        if (m_rx)
            m_rx->set(std::move(v));
        else
            m_value = std::move(v);
    }
    fw::Rx<T>& rx() { return ensure(); }
    // Holds the same observable object as `other` from now on.
    void shareFrom(const ObservableField& other) { m_rx = other.ensureShared(); }
    bool sharesWith(const ObservableField& other) const { return m_rx && m_rx == other.m_rx; }

private:
    fw::Rx<T>& ensure() const
    {
        if (!m_rx)
            m_rx = std::make_shared<fw::Rx<T>>(m_value);
        return *m_rx;
    }
    std::shared_ptr<fw::Rx<T>> ensureShared() const
    {
        ensure();
        return m_rx;
    }

    // Until the observable exists, the value lives here; afterwards the observable holds it.
    T m_value{};
    mutable std::shared_ptr<fw::Rx<T>> m_rx;
};
