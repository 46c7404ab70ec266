// Hands the channel's business-day events and its connection state to the business-day gate, so
// a day opened, locked or closed on another till shows here without waiting for the next poll,
// and the gate polls less often while the channel delivers. Payloads naming another business
// are dropped on the way (by the channel and again by the gate). Lives as long as its
// subscriptions: drop it to stop following.
#pragma once

#include "framework/subscription.h"

#include <memory>

class RealtimeEventSource;
class BusinessDayGateService;

class BusinessDayRealtimeLink {
public:
    BusinessDayRealtimeLink(RealtimeEventSource& source, std::weak_ptr<BusinessDayGateService> gate);

private:
    fw::SubscriptionBag m_subscriptions;
};
