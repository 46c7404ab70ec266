// SplashScreenController decides where the program goes first. Once the start-up has signalled
// that it is done, it syncs the app configuration (10-second limit) and, for a signed-in staff
// user, fetches the session bootstrap at the same time (30-second limit). Then it applies the
// configuration, runs the desktop update gate and routes within 90 seconds: a signed-in user to
// the first screen of the role (or to the screen a tapped push message names), business mode
// without a user to the sign-in screen, customer mode to the storefront. Whatever goes wrong ends
// on the sign-in path, except where the splash must stay (an update installer started, the first
// desktop start without a connection, an unexpected error).
//
// The 90-second limit does not stop the routing it limits: two flags decide which of them may
// still navigate. `routingStarted` (a first screen is being opened) makes the limit do nothing;
// `abortedByTimeout` (the limit sent the user to sign in) makes the late routing stop at its next
// decision point. The controller belongs to the "/welcome" route and closes with it; its
// coroutines stop quietly once it is gone.
#pragma once

#include "app/models/business.h"
#include "app/models/user.h"
#include "app/modules/base/base_controller.h"
#include "data/remote/v1/app_config/app_config_remote_loader.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/users/users_api.h"
#include "framework/clock.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class QWidget;

// The desktop's offline runtime as the splash sees it; registered in the service registry by the
// offline mode when it exists. Absent: no cached start without a connection, no local bootstrap.
class OfflineRuntimeBootstrap {
public:
    virtual ~OfflineRuntimeBootstrap() = default;
    // Whether the desktop's first local sync setup has been done.
    virtual bool bootstrapCompleted() const = 0;
    virtual QCoro::Task<void> markBootstrapCompleted() = 0;
};

// The app store's in-app update service of Android builds, registered there in the service
// registry; absent: no store update is offered.
class InAppUpdateSource {
public:
    enum class Availability { Unknown, NotAvailable, Available, DeveloperTriggeredInProgress };
    struct Info {
        Availability availability = Availability::Unknown;
        qint64 availableVersionCode = 0; // 0 when the store names none
        bool immediateAllowed = false;
    };
    virtual ~InAppUpdateSource() = default;
    // The installed package's build number; 0 when it is not a number.
    virtual qint64 installedBuildNumber() const = 0;
    virtual QCoro::Task<Info> checkForUpdate() = 0;
    // Runs the store's immediate update; throws when it fails.
    virtual QCoro::Task<void> performImmediateUpdate() = 0;
};

class DesktopUpdateGate;

class SplashScreenController : public BaseController {
public:
    static constexpr fw::Millis kConfigSyncLimit{10000};
    static constexpr fw::Millis kBootstrapLimit{30000};
    static constexpr fw::Millis kRoutingLimit{90000};

    static inline const QString kConfigUpdatedMessage =
        QStringLiteral("Application configuration was updated. Please sign in again.");
    static inline const QString kFirstDesktopLoginOffline =
        QStringLiteral("First desktop login requires internet to complete local sync setup.");
    static inline const QString kErrorFetchingUser = QStringLiteral("Error fetching user. Please try again.");
    // The last immediate store update attempt, kept in the key-value box.
    static inline const QString kLastAttemptVersionCode = QStringLiteral("morvessa_last_update_attempt_version_code");
    static inline const QString kLastAttemptAvailableVersion = QStringLiteral("morvessa_last_update_attempt_available_version");
    static inline const QString kLastAttemptAtMs = QStringLiteral("morvessa_last_update_attempt_at_ms");
    // The same immediate update is not offered again within this span.
    static constexpr qint64 kRepeatedUpdateWindowSeconds = 43200;

    // `routeArguments`: the route's arguments; an fw::ArgMap whose "info" holds the push message
    // info text when the splash was opened from a tapped notification.
    // `updates` is the desktop build's update check, required there before the program goes on.
    explicit SplashScreenController(std::any routeArguments = {}, std::shared_ptr<DesktopUpdateGate> updates = nullptr);

    fw::Rx<bool> isLoading{false};

    bool checkStarted = false;
    bool authPrepared = false;
    bool proceedStarted = false;
    bool routingStarted = false;
    bool abortedByTimeout = false;
    bool androidUpdateCheckRunning = false;
    User currentUser = User::empty();
    User updateUserInfo = User::empty();
    std::vector<Business> businesses;
    QString info;
    bool openedFromNotification = false;
    std::optional<remote::ApiResult<UsersLoginResult>> prefetchedBootstrap;

    // The one entry point; the view starts it once. A second call while one runs does nothing.
    QCoro::Task<void> checkAppVersionAndProceed();
    // The update step of builds other than the desktop one: the store's immediate update on
    // Android (not offered again within 12 hours for the same versions), then the routing.
    QCoro::Task<void> checkIfUpdatesAvailable();
    // True when the last attempt, less than 12 hours ago, was for these same versions.
    static bool shouldSuppressRepeatedImmediateUpdate(qint64 available, qint64 installed);
    QCoro::Task<void> fetchUpdateUserInfo();
    QCoro::Task<void> proceedToNextScreen();
    QCoro::Task<void> navigateToNext();

private:
    QCoro::Task<AppConfigSplashSyncOutcome> syncAppConfigOnSplash();
    bool shouldPrefetchSessionBootstrap() const;
    QCoro::Task<bool> prepareSplashBootstrapAuth();
    QCoro::Task<bool> prepareSplashV1Auth();
    static QCoro::Task<remote::ApiResult<UsersLoginResult>> sessionBootstrapWithTimeout(QString userId);
    QCoro::Task<void> proceedToAppOnce();
    QCoro::Task<void> routeAfterSplash();
    QCoro::Task<void> finishSplashUnauthenticated();
    static void navigateWhenNoSessionUser();
    static QCoro::Task<void> clearSessionForConfigForceLogout();
    void markSplashRoutingStarted();
    QCoro::Task<void> handleBootstrapFailure(remote::ApiError error);
    QCoro::Task<void> runImmediateUpdateAndProceed(std::shared_ptr<InAppUpdateSource> store, qint64 available, qint64 installed,
                                                   bool suppress);
    static void saveUpdateAttempt(qint64 available, qint64 installed);
    void openInPlaceOfStack(const QString& route, std::any arguments);
    // The navigator's current page, or null when none is on screen.
    static QWidget* navigationContext();

    std::any m_routeArguments;
    std::shared_ptr<DesktopUpdateGate> m_updates;
};
