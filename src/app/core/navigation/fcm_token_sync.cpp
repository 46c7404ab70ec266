/*
 * Turns route changes and app resumes into push-token registrations on mobile builds.
 * FcmTokenRouteObserver listens to the navigator, works out which route is now visible and hands
 * its name to FcmTokenSyncService. The service drops the excluded screens, and runSync drops calls
 * made with no user signed in, before the update is started in the background.
 */
#include "app/core/navigation/fcm_token_sync.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/session.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <QtCore/QPointer>

QSet<QString> FcmTokenSyncService::pathsExcludedFromFcmTokenSync()
{
    return Routes::pathsExcludedFromFcmTokenSync();
}

void FcmTokenSyncService::onRouteChanged(const QString& routeName)
{
    if (!AppPlateform::isMobilePlateform)
        return;
    // A blank name falls back to the navigator's current route; if that is blank too, there is no
    // screen to judge and nothing is synced.
    QString name = routeName.trimmed();
    if (name.isEmpty())
        if (fw::Navigator* navigator = fw::Navigator::root())
            name = navigator->currentRoute().trimmed();
    if (name.isEmpty() || pathsExcludedFromFcmTokenSync().contains(name))
        return;
    runSync();
}

void FcmTokenSyncService::onAppResumed()
{
    if (AppPlateform::isMobilePlateform)
        runSync();
}

namespace {
QCoro::Task<void> fcmTokenUpdate()
{
    // The task is spawned and not awaited by runSync, so a failed update ends here as a debug
    // line; a later route change or resume tries again.
    try {
        if (const auto updater = fw::pending<PushTokenUpdater>()) {
            auto updating = updater->updateFirebaseToken();
            co_await std::move(updating);
        } else if (AppPlateform::isMobilePlateform) {
            // Push messaging exists only on mobile builds; the desktop has no push token to register.
            qCDebug(lcPlatform) << "updateFirebaseToken: no push messaging service in this build";
        }
    } catch (const std::exception& e) {
        qCDebug(lcPlatform) << "FcmTokenSyncService: token update failed:" << e.what();
    }
}
} // namespace

void FcmTokenSyncService::runSync()
{
    if (Session::getLoggedInUser().id.isEmpty())
        return;
    // After the current step, never waited for; repeats are cheap (the update skips a pair it
    // has already registered).
    fw::afterFrame(nullptr, [] { fw::spawn(fcmTokenUpdate(), QStringLiteral("fcm.tokenSync")); });
}

FcmTokenRouteObserver::FcmTokenRouteObserver(fw::Navigator& navigator) : m_navigator(&navigator)
{
    // The callback captures this, so the subscription is kept as a member beside the state it
    // uses.
    m_subscription = navigator.observe([this](const fw::RouteEvent& event) {
        switch (event.change) {
        case fw::RouteChange::Push:
        case fw::RouteChange::Replace: notifyVisibleRoute(event.route); break;
        // After a pop the visible route is in event.other, not in event.route.
        case fw::RouteChange::Pop: notifyVisibleRoute(event.other); break;
        case fw::RouteChange::Remove: break;
        }
    });
}

std::optional<QString> FcmTokenRouteObserver::visibleRouteName(const std::optional<fw::RouteInfo>& route)
{
    if (!route)
        return std::nullopt;
    const QString name = route->name.trimmed();
    // A pop-up opened without a name carries the navigator's placeholder.
    if (route->isPopup() && (name == QLatin1String("/dialog") || name == QLatin1String("/sheet")))
        return std::nullopt;
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

void FcmTokenRouteObserver::notifyVisibleRoute(const std::optional<fw::RouteInfo>& route)
{
    if (const auto name = visibleRouteName(route)) {
        FcmTokenSyncService::onRouteChanged(*name);
        return;
    }
    // With no usable name, the navigator is asked one frame later what it shows. It may be
    // destroyed by then, hence the QPointer.
    QPointer<fw::Navigator> navigator(m_navigator);
    fw::afterFrame(m_navigator, [navigator] {
        if (!navigator)
            return;
        const QString current = navigator->currentRoute();
        if (!current.isEmpty())
            FcmTokenSyncService::onRouteChanged(current);
    });
}
