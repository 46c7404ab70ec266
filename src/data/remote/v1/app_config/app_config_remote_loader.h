// Keeps the running program in step with the app configuration on the back end: the sync at
// splash time and at sign-in, reported as outcomes the callers act on, and the apply step that
// installs a configuration.
#pragma once

#include "app/models/config/app_config.h"
#include "data/remote/v1/core/api_result.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

// Kinds: proceed (config set), failure (error set), force sign-out, system-administrator
// defaults.
struct AppConfigSplashSyncOutcome {
    std::optional<remote::ApiError> error;
    std::optional<AppConfig> config;
    bool forceLogout = false;
    bool useDefaultConfig = false;

    static AppConfigSplashSyncOutcome proceed(AppConfig c) { return {std::nullopt, std::move(c), false, false}; }
    static AppConfigSplashSyncOutcome failure(remote::ApiError e) { return {std::move(e), std::nullopt, false, false}; }
    static AppConfigSplashSyncOutcome forceSignOut() { return {std::nullopt, std::nullopt, true, false}; }
    static AppConfigSplashSyncOutcome systemAdminDefaults() { return {std::nullopt, std::nullopt, false, true}; }
};

// Kinds: proceed, failure, system-administrator defaults.
struct AppConfigLoginSyncOutcome {
    std::optional<remote::ApiError> error;
    std::optional<AppConfig> config;
    bool useDefaultConfig = false;

    static AppConfigLoginSyncOutcome proceed(AppConfig c) { return {std::nullopt, std::move(c), false}; }
    static AppConfigLoginSyncOutcome failure(remote::ApiError e) { return {std::move(e), std::nullopt, false}; }
    static AppConfigLoginSyncOutcome systemAdminDefaults() { return {std::nullopt, std::nullopt, true}; }
};

class AppConfigRemoteLoader {
public:
    // `role` is the signed-in user's role code ("SYSTEM_ADMIN" for the platform administrator).
    static QCoro::Task<AppConfigSplashSyncOutcome> syncOnSplash(QString role);
    // Sends the splash's sync request now, while the first window is still being built; the
    // next syncOnSplash takes its reply instead of asking again (once: a later one asks anew).
    // The request is anonymous and carries only the cached revision, which nothing changes
    // before the splash syncs.
    static void startSplashSyncEarly();
    // Forgets a request sent early that no splash took (its window closed first).
    static void dropSplashSyncSentEarly();
    static QCoro::Task<AppConfigLoginSyncOutcome> syncOnLogin(QString role);
    static remote::ApiError notInitializedError();
};

class AppConfigSession {
public:
    // Puts the configuration into the session cache, saves it to the local cache and, when its
    // revision is above 0, sets the configuration-present flag.
    static QCoro::Task<void> apply(AppConfig config);

    // True once a configuration from the back end has been applied; set false by the callers
    // that continue with the built-in defaults.
    static fw::Rx<bool>& appConfigOnServer();

    // The session cache installs where an applied configuration goes; until then apply only
    // caches it.
    using SessionSink = std::function<void(const AppConfig&)>;
    static void setSessionSink(SessionSink sink);
};
