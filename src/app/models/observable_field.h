// ObservableField<T>: an observable member of a record (a line's selected quantity, its promo
// flag). Copying a record gives the copy its own observable holding the same value, so copies
// share nothing; shareFrom() makes two records hold one observable on purpose.
#pragma once

#include "framework/rx.h"

#include <memory>

template <typename T>
class ObservableField {
public:
    ObservableField() : m_rx(std::make_shared<fw::Rx<T>>()) {}
    explicit ObservableField(T value) : m_rx(std::make_shared<fw::Rx<T>>(std::move(value))) {}
    ObservableField(const ObservableField& other) : m_rx(std::make_shared<fw::Rx<T>>(other.value())) {}
    ObservableField(ObservableField&&) noexcept = default;
    ObservableField& operator=(const ObservableField& other)
    {
        if (this != &other)
            m_rx = std::make_shared<fw::Rx<T>>(other.value());
        return *this;
    }
    ObservableField& operator=(ObservableField&&) noexcept = default;

    const T& value() const { return m_rx->value(); }
    void set(T v) { m_rx->set(std::move(v)); }
    fw::Rx<T>& rx() { return *m_rx; }
    // Holds the same observable object as `other` from now on.
    void shareFrom(const ObservableField& other) { m_rx = other.m_rx; }
    bool sharesWith(const ObservableField& other) const { return m_rx == other.m_rx; }

private:
    std::shared_ptr<fw::Rx<T>> m_rx;
};
