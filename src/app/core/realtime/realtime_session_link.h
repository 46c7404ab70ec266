// Makes the program's live parts follow the session, whichever screen is open:
//   - a sign-in (or a session resumed at start) opens the realtime channel, so a till, a kitchen
//     or the dashboard hears orders before anyone opens the order board; a sign-out closes it;
//   - a switch of the default business, wherever it is made (the profile switch, the dashboard,
//     the order board opened for another business), moves the channel to the new business at
//     once and tells the business-day gate and the stock alerts, so none of them keeps answering
//     for the previous business;
//   - the three status events of the channel (role permissions changed, business or account
//     switched off) reach their handlers.
// Each step finds its service in the registry when it runs: a service that is not registered is
// not there, and its step is skipped.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QObject>

#include <memory>

class BusinessContext;
class RealtimeEventSource;

class RealtimeSessionLink {
public:
    // Follows the given business context (the program's own when none is given).
    explicit RealtimeSessionLink(std::shared_ptr<BusinessContext> context = nullptr);

private:
    void onSignedIn(bool signedIn);
    void onBusinessSwitched();
    void reconnectChannel();

    std::shared_ptr<BusinessContext> m_context;
    // The work that waits until a switch has finished; goes with the link.
    QObject m_queue;
    fw::SubscriptionBag m_subscriptions;
};

// Hands "permission.updated", "business.status.changed" and "user.status.changed" to the
// permission, business-status and user-status handlers, each without waiting for it.
class StatusEventRouting {
public:
    explicit StatusEventRouting(RealtimeEventSource& source);

private:
    fw::SubscriptionBag m_subscriptions;
};
