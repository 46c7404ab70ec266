// Keeps the device's push token registered for the signed-in user by re-checking it when the
// user moves between screens and when the app comes back to the foreground. Push messaging
// exists on mobile builds only: on the desktop the observer is installed but every step ends at
// the build test.
#pragma once

#include "framework/subscription.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace fw {
class Navigator;
struct RouteInfo;
} // namespace fw

// The registration of the push token (the session cache's update when none is registered).
class PushTokenUpdater {
public:
    virtual ~PushTokenUpdater() = default;
    virtual QCoro::Task<void> updateFirebaseToken() = 0;
};

class FcmTokenSyncService {
public:
    // The screens shown before anyone is signed in: splash, not found, sign-in, sign-up, intro.
    static QSet<QString> pathsExcludedFromFcmTokenSync();

    static void onRouteChanged(const QString& routeName);
    static void onAppResumed();

private:
    static void runSync();
};

// Reports the route that has become visible after each push, replacement and pop.
class FcmTokenRouteObserver {
public:
    explicit FcmTokenRouteObserver(fw::Navigator& navigator);

    // A route's name; nothing for no route or an unnamed pop-up.
    static std::optional<QString> visibleRouteName(const std::optional<fw::RouteInfo>& route);

private:
    void notifyVisibleRoute(const std::optional<fw::RouteInfo>& route);

    fw::Navigator* m_navigator;
    fw::Subscription m_subscription;
};
