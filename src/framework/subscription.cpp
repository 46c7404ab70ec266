/*
 * Holds a connection as the callback that undoes it; an empty callback means there is nothing left
 * to disconnect. Moves hand the callback over, destruction runs it, and the bag works by
 * destroying its items.
 */
#include "framework/subscription.h"

#include <utility>

namespace fw {

Subscription::Subscription(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}

Subscription::Subscription(Subscription&& other) noexcept : m_cancel(std::exchange(other.m_cancel, {})) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    // Without this check a self-move would cancel the very connection it is meant to keep.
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
    // The member is emptied before the call, so a repeated or nested cancel() finds nothing to
    // run.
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

} // namespace fw
