// Subscription: an RAII handle to a connection (to a Signal, an observable, a bus), which
// disconnects when destroyed; either side may go first. SubscriptionBag keeps several together.
// Most files hold subscriptions and never declare a signal, so this header stays small and
// apart from signal.h.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace fw {

// RAII connection handle: disconnects on destruction or cancel(). Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel);
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription();

    void cancel();
    // Gives up ownership: the connection then lives as long as its signal.
    void release();
    bool connected() const;

private:
    std::function<void()> m_cancel;
};

// Keeps several subscriptions together; all are cancelled when the bag goes.
class SubscriptionBag {
public:
    SubscriptionBag();
    ~SubscriptionBag();
    SubscriptionBag(SubscriptionBag&&) noexcept;
    SubscriptionBag& operator=(SubscriptionBag&&) noexcept;

    void add(Subscription s);
    SubscriptionBag& operator+=(Subscription s);
    void clear();
    size_t size() const;

private:
    std::vector<Subscription> m_items;
};

} // namespace fw
