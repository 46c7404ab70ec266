/*
 * Carries the program from start-up to its first real screen: it waits for initialisation, syncs
 * the configuration, passes the platform's update check, restores the stored user's session and
 * picks a route. checkAppVersionAndProceed comes first and leads to proceedToAppOnce, directly on
 * desktop and through checkIfUpdatesAvailable elsewhere. Members carry state between the steps:
 * the prefetched bootstrap reply, the prepared-auth flag, and the pair routingStarted and
 * abortedByTimeout, which settles whether a late routing or its fallback may navigate. OwnerGone,
 * the sign that the splash has closed, is passed on rather than reported as an error.
 */
#include "app/modules/splash/shared/controllers/splash_screen_controller.h"

#include "app/core/navigation/app_landing.h"
#include "app/core/navigation/startup_navigation.h"
#include "app/core/constants/routes.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_init_helper.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/utils/small_helpers.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/login_finalize.h"
#include "app/modules/login_flow/shared/controllers/login_flow_ports.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <QtCore/QCoreApplication>

#include <boost/json/parse.hpp>

namespace splash_screen_detail {

void trace(const QString& line)
{
    qCDebug(lcStartup).noquote() << QStringLiteral("[MORVESSA_TRACE] ") + line;
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// An empty list becomes nullopt, so callers need one test only: navigateToNext sends a SUPER_ADMIN
// to business creation when there is no value.
std::optional<std::vector<Business>> loginBusinesses(const std::vector<Business>& businesses)
{
    if (businesses.empty())
        return std::nullopt;
    return businesses;
}

// The "targetActivity" of a push message info text; nothing when the text is not a JSON object.
std::optional<QString> targetActivityOf(const QString& info)
{
    boost::system::error_code ec;
    // The bytes need a named local because the string_view passed to the parser points into them.
    // The error_code overload reports malformed text through ec instead of throwing.
    const QByteArray bytes = info.toUtf8();
    const boost::json::value parsed = boost::json::parse(boost::json::string_view(bytes.constData(), bytes.size()), ec);
    if (ec || !parsed.is_object())
        return std::nullopt;
    const auto* target = parsed.as_object().if_contains("targetActivity");
    // A missing or non-text target gives an empty string, not nullopt, and the caller tells the
    // two apart. {"targetActivity": 5} yields "" and falls through to the normal landing without a
    // warning, while [1] yields nullopt and is logged.
    if (!target || !target->is_string())
        return QString();
    const auto& text = target->as_string();
    return QString::fromUtf8(text.data(), int(text.size()));
}

// The routing as its time limit sees it. When the splash closed while the routing waited, the
// routing just ends: after the limit nobody waits for it any more, and its end is no error to
// report.
QCoro::Task<void> endsQuietlyWhenClosed(QCoro::Task<void> work)
{
    try {
        co_await std::move(work);
    } catch (const fw::OwnerGone&) {
    }
}

} // namespace splash_screen_detail

namespace ssd = splash_screen_detail;

// The update gate may be null. It is needed on the desktop branch of checkAppVersionAndProceed,
// which throws MissingService without it.
SplashScreenController::SplashScreenController(std::any routeArguments, std::shared_ptr<DesktopUpdateGate> updates)
    : m_routeArguments(std::move(routeArguments)),
      m_updates(std::move(updates))
{}

// Gives the widget of the route on top of the root navigator, or null when there is no navigator
// or no open route, so callers have to allow for null.
QWidget* SplashScreenController::navigationContext()
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return nullptr;
    const auto top = navigator->top();
    return top ? navigator->widget(top->id) : nullptr;
}

QCoro::Task<void> SplashScreenController::checkAppVersionAndProceed()
{
    // The flag is set before the first wait, so a second call made while the first is suspended
    // returns at once. The failure paths below clear it, which lets the check be run again; it
    // stays set once the check has handed over to the routing.
    if (checkStarted) {
        ssd::trace(QStringLiteral("SplashScreenController checkAppVersionAndProceed skipped (already started)"));
        co_return;
    }
    checkStarted = true;
    ssd::trace(QStringLiteral("SplashScreenController checkAppVersionAndProceed started"));
    isLoading.set(true);
    const fw::LifeToken life = lifeToken();
    if (!AppInitHelper::isComplete()) {
        // The start's initialisation may never finish while this screen is up (the program ends
        // first): the wait ends when the screen closes too, so nothing is left waiting for good.
        auto initialised = std::make_shared<fw::Completer<bool>>();
        // Whichever callback fires first ends the wait, and the value it gives is not read. The
        // bag is scoped to this block, so both subscriptions last across the co_await and are
        // released after it.
        fw::SubscriptionBag ends;
        ends += AppInitHelper::whenComplete([initialised] { initialised->complete(true); });
        ends += onClosing([initialised] { initialised->completeNow(false); });
        co_await fw::guarded(life, initialised->completion());
    }
    isLoading.set(true);
    ssd::trace(QStringLiteral("SplashScreenController fetching config"));

    try {
        // Decided once and kept, so that the token preparation and the join further down agree
        // even though waits lie between them.
        const bool prefetch = shouldPrefetchSessionBootstrap();
        if (prefetch) {
            auto preparing = prepareSplashBootstrapAuth();
            // The preparation comes before the bootstrap request, so an expired access token gets
            // its refresh attempt first. False means the signed-out ending has already been run,
            // and nothing more may be decided here.
            if (!co_await fw::guarded(life, std::move(preparing))) {
                isLoading.set(false);
                checkStarted = false;
                co_return;
            }
        }

        AppConfigSplashSyncOutcome outcome;
        // QCoro tasks start running when they are called, so the sync is already under way while
        // the bootstrap request is being started.
        auto syncing = syncAppConfigOnSplash();
        if (prefetch) {
            // Both run side by side and are joined before anything is decided.
            auto bootstrapping = sessionBootstrapWithTimeout(Session::getLoggedInUser().id);
            auto both = fw::whenAll(std::move(syncing), std::move(bootstrapping));
            auto joined = co_await fw::guarded(life, std::move(both));
            outcome = std::move(std::get<0>(joined));
            // Kept for fetchUpdateUserInfo, which uses it in place of a request of its own. A
            // failed or timed-out reply is stored as well and is dealt with there.
            prefetchedBootstrap = std::move(std::get<1>(joined));
        } else {
            outcome = co_await fw::guarded(life, std::move(syncing));
        }

        // The error is looked at before the rest of the outcome. Unlike the forced logout below,
        // this branch does not itself clear the stored session; it shows the message and opens the
        // sign-in or customer flow.
        if (outcome.error) {
            isLoading.set(false);
            checkStarted = false;
            fw::toastError(outcome.error->userMessage());
            navigateWhenNoSessionUser();
            co_return;
        }
        if (outcome.forceLogout) {
            isLoading.set(false);
            checkStarted = false;
            // The clearing has to finish before the ending runs, because
            // finishSplashUnauthenticated looks at the stored user: with none left it opens the
            // sign-in, with one still there it would start another sign-out.
            auto clearing = clearSessionForConfigForceLogout();
            co_await fw::guarded(life, std::move(clearing));
            auto finishing = finishSplashUnauthenticated();
            co_await fw::guarded(life, std::move(finishing));
            co_return;
        }
        // When the outcome carries neither the defaults flag nor a configuration, nothing is
        // applied and the code below reads AppConfigStore as it stands.
        if (outcome.useDefaultConfig) {
            // A system administrator before the back end holds any configuration.
            AppConfigSync::useBuiltInDefaults();
        } else if (outcome.config) {
            auto applying = AppConfigSession::apply(*outcome.config);
            co_await fw::guarded(life, std::move(applying));
        }

        dp(QStringLiteral("installed version"), remote::switches().appVersion);
        dp(QStringLiteral("config appVersion"), AppConfigStore::current().appVersion);
        ssd::trace(QStringLiteral("SplashScreenController app config ready"));

        if (AppPlateform::isDesktopPlateform) {
            if (!m_updates)
                throw fw::MissingService(fw::typeName<DesktopUpdateGate>(), QString());
            // The gate receives the configuration as a map, so the update check has to come after
            // the configuration has been applied.
            auto enforcing = m_updates->enforceUpToDate(AppConfigStore::current().toMap());
            if (!co_await fw::guarded(life, std::move(enforcing)))
                co_return; // an installer was started: the splash stays until the program ends
            auto proceeding = proceedToAppOnce();
            co_await fw::guarded(life, std::move(proceeding));
        } else {
            // Started without being awaited: this method returns while the store check and the
            // routing run on, so their errors do not reach the handlers below.
            fw::spawn(checkIfUpdatesAvailable(), QStringLiteral("splash.checkIfUpdatesAvailable"));
        }
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        qCWarning(lcStartup).noquote() << QStringLiteral("SplashScreenController checkAppVersionAndProceed error: ")
                + QString::fromUtf8(e.what());
        // The flags belong to the controller and are reset only while it is alive. The toast uses
        // none of its members and is shown either way.
        if (life.alive()) {
            checkStarted = false;
            isLoading.set(false);
        }
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
    }
}

// Asks the store for an update on Android when an InAppUpdateSource is registered, and otherwise
// goes straight on to proceedToAppOnce. A failing store check also leads on to the app, so it does
// not hold the user on the splash.
QCoro::Task<void> SplashScreenController::checkIfUpdatesAvailable()
{
    const fw::LifeToken life = lifeToken();
    const auto store = fw::pending<InAppUpdateSource>();
    if (!AppPlateform::isAndroidPlateform || !store) {
        auto proceeding = proceedToAppOnce();
        co_await fw::guarded(life, std::move(proceeding));
        co_return;
    }
    if (androidUpdateCheckRunning)
        co_return;
    androidUpdateCheckRunning = true;
    bool failed = false;
    try {
        const qint64 installed = store->installedBuildNumber();
        auto checking = store->checkForUpdate();
        const InAppUpdateSource::Info info = co_await fw::guarded(life, std::move(checking));
        const qint64 available = info.availableVersionCode;
        // A version code of 0 or less counts as unknown and is taken as newer. With build 120
        // installed, 121 available gives true, 120 gives false, and 0 gives true.
        const bool newer = available > 0 ? installed < available : true;
        const bool suppress = shouldSuppressRepeatedImmediateUpdate(available, installed);
        qCDebug(lcStartup).noquote()
            << QStringLiteral("[MORVESSA_UPDATE] availability=%1 installed=%2 available=%3 suppress=%4 allowedImmediate=%5")
                   .arg(int(info.availability))
                   .arg(installed)
                   .arg(available)
                   .arg(ssd::yesNo(suppress), ssd::yesNo(info.immediateAllowed));
        using A = InAppUpdateSource::Availability;
        // An update already in progress is taken up whatever the build numbers and
        // immediateAllowed say; one that is merely available needs both the permission and a newer
        // build. Suppression holds for both cases, since runImmediateUpdateAndProceed tests it
        // first.
        if (info.availability == A::DeveloperTriggeredInProgress
            || (info.availability == A::Available && info.immediateAllowed && newer)) {
            auto updating = runImmediateUpdateAndProceed(store, available, installed, suppress);
            co_await fw::guarded(life, std::move(updating));
        } else {
            fw::spawn(proceedToAppOnce(), QStringLiteral("splash.proceedToAppOnce"));
        }
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        qCDebug(lcStartup).noquote() << QStringLiteral("[MORVESSA_UPDATE] checkIfUpdatesAvailable error: ")
                + QString::fromUtf8(e.what());
        failed = true;
    }
    if (failed)
        fw::spawn(proceedToAppOnce(), QStringLiteral("splash.proceedToAppOnce"));
    androidUpdateCheckRunning = false;
}

// Runs the store's immediate update unless the same one was tried a short while ago. A suppressed,
// returned or failed update leads to proceedToAppOnce alike; only the closing of the splash stops
// that.
QCoro::Task<void> SplashScreenController::runImmediateUpdateAndProceed(std::shared_ptr<InAppUpdateSource> store, qint64 available,
                                                                       qint64 installed, bool suppress)
{
    if (suppress) {
        qCDebug(lcStartup).noquote()
            << QStringLiteral("[MORVESSA_UPDATE] suppressing repeated immediate update (installed=%1, available=%2)")
                   .arg(installed)
                   .arg(available);
        fw::spawn(proceedToAppOnce(), QStringLiteral("splash.proceedToAppOnce"));
        co_return;
    }
    // Recorded before the update starts, because an immediate update restarts the app when it
    // succeeds and the code after the wait may never run. The next start then finds the attempt.
    saveUpdateAttempt(available, installed);
    try {
        auto updating = store->performImmediateUpdate();
        co_await fw::guarded(lifeToken(), std::move(updating));
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        qCDebug(lcStartup).noquote() << QStringLiteral("[MORVESSA_UPDATE] performImmediateUpdate failed: ")
                + QString::fromUtf8(e.what());
    }
    fw::spawn(proceedToAppOnce(), QStringLiteral("splash.proceedToAppOnce"));
}

// The three values form one record that shouldSuppressRepeatedImmediateUpdate reads together, so
// they must be written together: which build was installed, which was on offer, and when it was
// tried.
void SplashScreenController::saveUpdateAttempt(qint64 available, qint64 installed)
{
    AppSharedPreferences::putInt(kLastAttemptVersionCode, installed);
    AppSharedPreferences::putInt(kLastAttemptAvailableVersion, available);
    AppSharedPreferences::putInt(kLastAttemptAtMs, fw::Clock::instance().now().toMSecsSinceEpoch());
}

// True when the same update was already tried within the window. After an attempt recorded for 120
// installed and 121 available, finding 120 and 122 is a different pair and is not suppressed,
// however recent the attempt was.
bool SplashScreenController::shouldSuppressRepeatedImmediateUpdate(qint64 available, qint64 installed)
{
    const qint64 at = AppSharedPreferences::getInt(kLastAttemptAtMs);
    // A time of 0 or less counts as no recorded attempt.
    if (at <= 0)
        return false;
    if (installed != AppSharedPreferences::getInt(kLastAttemptVersionCode)
        || available != AppSharedPreferences::getInt(kLastAttemptAvailableVersion))
        return false;
    const qint64 sinceMs = fw::Clock::instance().now().toMSecsSinceEpoch() - at;
    // The window is held in seconds and the times in milliseconds. With a window of 60 seconds,
    // for instance, 59999 ms would still suppress and 60000 ms would not.
    return sinceMs < kRepeatedUpdateWindowSeconds * 1000;
}

// Folds a timeout and a thrown error into an outcome that carries an error, so the caller tests
// one field. An empty optional from withTimeout means the limit passed; an exception becomes
// UNKNOWN_ERROR with its own text for the log and a general sentence for the user.
QCoro::Task<AppConfigSplashSyncOutcome> SplashScreenController::syncAppConfigOnSplash()
{
    const QString role = Session::getLoggedInUser().role;
    try {
        auto call = AppConfigRemoteLoader::syncOnSplash(role);
        auto limited = fw::withTimeout(std::move(call), kConfigSyncLimit, QStringLiteral("splash.configSync"));
        std::optional<AppConfigSplashSyncOutcome> synced = co_await std::move(limited);
        if (!synced)
            co_return AppConfigSplashSyncOutcome::failure(remote::ApiError::requestTimeout());
        AppConfigSplashSyncOutcome result = std::move(*synced);
        co_return result;
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        ssd::trace(QStringLiteral("App config bootstrap failed: ") + text);
        co_return AppConfigSplashSyncOutcome::failure(remote::ApiError(
            QStringLiteral("UNKNOWN_ERROR"), text, QStringLiteral("Something went wrong. Please try again."), 0));
    }
}

// These are the two conditions under which routeAfterSplash goes on to fetchUpdateUserInfo, the
// place that uses the prefetched reply. Change them together, or a reply may be fetched and not
// used.
bool SplashScreenController::shouldPrefetchSessionBootstrap() const
{
    return PostSplashNavigation::isBusinessMode() && !Session::getLoggedInUser().id.isEmpty();
}

// The id is taken by value because the coroutine frame keeps its own copy across the wait, where a
// reference could outlive its string. A timeout comes back as a failed reply, not as an exception,
// so it takes the same path as a failure reported by the server.
QCoro::Task<remote::ApiResult<UsersLoginResult>> SplashScreenController::sessionBootstrapWithTimeout(QString userId)
{
    auto call = UsersApi::sessionBootstrap(userId);
    auto limited = fw::withTimeout(std::move(call), kBootstrapLimit, QStringLiteral("splash.sessionBootstrap"));
    std::optional<remote::ApiResult<UsersLoginResult>> reply = co_await std::move(limited);
    if (!reply) {
        ssd::trace(QStringLiteral("sessionBootstrap timed out"));
        co_return remote::ApiResult<UsersLoginResult>::failure(remote::ApiError::requestTimeout());
    }
    remote::ApiResult<UsersLoginResult> result = std::move(*reply);
    co_return result;
}

// Prepares the tokens once: after a success authPrepared makes later calls return at once, and
// fetchUpdateUserInfo skips its own preparation. With API authentication switched off there is
// nothing to do and it counts as prepared. A false result leaves the flag unset, so a new check
// tries again.
QCoro::Task<bool> SplashScreenController::prepareSplashBootstrapAuth()
{
    if (authPrepared)
        co_return true;
    if (!remote::switches().apiAuthEnabled) {
        authPrepared = true;
        co_return true;
    }
    auto preparing = prepareSplashV1Auth();
    const bool ready = co_await fw::guarded(lifeToken(), std::move(preparing));
    if (ready)
        authPrepared = true;
    co_return ready;
}

// Returns true when the splash may go on and false when the session could not be kept. In the
// second case the signed-out ending has already been called here, so the caller must simply stop.
QCoro::Task<bool> SplashScreenController::prepareSplashV1Auth()
{
    const fw::LifeToken life = lifeToken();
    V1AuthTokenService& tokens = V1AuthTokenService::instance();
    // The refresh token is looked at first, because once it has expired there is no point in
    // trying to renew the access token with it. This is a local test that needs no request.
    if (tokens.isRefreshTokenExpired() && !Session::getLoggedInUser().id.isEmpty()) {
        ssd::trace(QStringLiteral("fetchUpdateUserInfo() refresh token expired locally"));
        auto ending =
            V1AuthSessionExpiredHandler::handle(QStringLiteral("splash_refresh_expired"), QStringLiteral("AUTH_REFRESH_EXPIRED"));
        co_await fw::guarded(life, std::move(ending));
        auto finishing = finishSplashUnauthenticated();
        co_await fw::guarded(life, std::move(finishing));
        co_return false;
    }
    if (tokens.canRefresh() && tokens.isAccessTokenExpired()) {
        ssd::trace(QStringLiteral("fetchUpdateUserInfo() refreshing expired access token"));
        auto refreshing = tokens.refreshTokens(true);
        const bool refreshed = co_await fw::guarded(life, std::move(refreshing));
        if (!refreshed) {
            // Asked again because the failed attempt may have cost the refresh token. If it is
            // gone the session is over.
            const bool canRefresh = V1AuthTokenService::instance().canRefresh();
            ssd::trace(QStringLiteral("fetchUpdateUserInfo() token refresh failed canRefresh=") + ssd::yesNo(canRefresh));
            if (!canRefresh) {
                auto finishing = finishSplashUnauthenticated();
                co_await fw::guarded(life, std::move(finishing));
                co_return false;
            }
        }
    }
    // A failed refresh that leaves the refresh token in place does not stop the splash.
    co_return true;
}

// Starts the routing at most once per controller, however many update paths lead here, and puts a
// time limit on it. When the limit passes or the routing throws, the signed-out ending takes over,
// provided no navigation has begun.
QCoro::Task<void> SplashScreenController::proceedToAppOnce()
{
    if (proceedStarted)
        co_return;
    proceedStarted = true;
    const fw::LifeToken life = lifeToken();
    try {
        auto routing = splash_screen_detail::endsQuietlyWhenClosed(routeAfterSplash());
        auto limited = fw::withTimeout(std::move(routing), kRoutingLimit, QStringLiteral("splash.routeAfterSplash"));
        const bool finished = co_await fw::guarded(life, std::move(limited));
        if (finished)
            co_return;
        // Passing the limit does not stop the routing task itself. If it has already begun to
        // navigate, it is left to finish and no fallback is opened over it.
        if (routingStarted) {
            ssd::trace(QStringLiteral("_routeAfterSplash timed out after routing started — ignored"));
            co_return;
        }
        ssd::trace(QStringLiteral("_routeAfterSplash timed out — forcing login fallback"));
        // Set before the fallback starts, so that a bootstrap reply arriving late finds it in
        // fetchUpdateUserInfo or proceedToNextScreen and does not navigate a second time.
        abortedByTimeout = true;
        isLoading.set(false);
        fw::spawn(finishSplashUnauthenticated(), QStringLiteral("splash.finishUnauthenticated"));
        co_return;
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        // Only logged here and followed up after the block, because C++ does not allow co_await
        // inside a catch handler and the ending has to be awaited.
        ssd::trace(QStringLiteral("_routeAfterSplash failed: ") + QString::fromUtf8(e.what()));
    }
    // Only an error of the routing reaches here.
    if (!life.alive())
        co_return;
    isLoading.set(false);
    auto finishing = finishSplashUnauthenticated();
    co_await fw::guarded(life, std::move(finishing));
}

// Splits three ways: the customer flow, the session restore for a stored user, and the sign-in.
// The restore is awaited, so the routing limit covers its requests. The other two are spawned, so
// the routing counts as finished at once and the limit does not run over the screens they open.
QCoro::Task<void> SplashScreenController::routeAfterSplash()
{
    const bool businessMode = PostSplashNavigation::isBusinessMode();
    ssd::trace(QStringLiteral("_routeAfterSplash businessMode=") + ssd::yesNo(businessMode) + QStringLiteral(" mobileFlag=")
               + ssd::yesNo(AppSettings::mobileBusinessMode) + QStringLiteral(" webFlag=")
               + ssd::yesNo(AppSettings::webBusinessMode));
    if (!businessMode) {
        isLoading.set(false);
        fw::spawn(PostSplashNavigation::navigateCustomerFlow(), QStringLiteral("splash.customerFlow"));
        co_return;
    }
    if (!Session::getLoggedInUser().id.isEmpty()) {
        auto fetching = fetchUpdateUserInfo();
        co_await fw::guarded(lifeToken(), std::move(fetching));
        co_return;
    }
    isLoading.set(false);
    fw::spawn(PostSplashNavigation::navigateBusinessUnauthenticated(), QStringLiteral("splash.signIn"));
}

// Restores the stored user's session and routes by the result. currentUser is the user found in
// Session, and updateUserInfo is the one the server describes, or a copy of currentUser when
// working offline; the later steps read updateUserInfo.
QCoro::Task<void> SplashScreenController::fetchUpdateUserInfo()
{
    const fw::LifeToken life = lifeToken();
    ssd::trace(QStringLiteral("fetchUpdateUserInfo() entered"));
    currentUser = Session::getLoggedInUser();
    ssd::trace(QStringLiteral("fetchUpdateUserInfo() currentUser id=") + currentUser.id + QStringLiteral(" role=")
               + currentUser.role);
    const auto offline = fw::pending<OfflineRuntimeBootstrap>();

    if (currentUser.id.isEmpty()) {
        isLoading.set(false);
        navigateWhenNoSessionUser();
        co_return;
    }

    // A desktop without a connection does not ask the server. If an earlier bootstrap was
    // completed it continues with the stored user; if not, the message is shown and no route is
    // opened. Either way this method returns normally, so the time limit's fallback does not
    // follow.
    if (AppPlateform::isDesktopPlateform && !isConnectionAvailable().value()) {
        isLoading.set(false);
        if (offline && offline->bootstrapCompleted()) {
            // The program starts offline with the cached user.
            updateUserInfo = currentUser;
            auto proceeding = proceedToNextScreen();
            co_await fw::guarded(life, std::move(proceeding));
        } else {
            fw::toastError(kFirstDesktopLoginOffline);
        }
        co_return;
    }

    try {
        // A successful prefetch has set authPrepared before this point, so the tokens are not
        // prepared twice.
        if (remote::switches().apiAuthEnabled && !authPrepared) {
            auto preparing = prepareSplashV1Auth();
            if (!co_await fw::guarded(life, std::move(preparing)))
                co_return;
            authPrepared = true;
        }

        ssd::trace(QStringLiteral("fetchUpdateUserInfo() calling sessionBootstrap(") + currentUser.id + QStringLiteral(")"));
        std::optional<remote::ApiResult<UsersLoginResult>> reply;
        if (prefetchedBootstrap) {
            reply = std::move(prefetchedBootstrap);
            // Moving out of an optional leaves it holding a moved-from value, so the reset is what
            // marks the reply as used. A later call then makes a fresh request.
            prefetchedBootstrap.reset();
            ssd::trace(QStringLiteral("fetchUpdateUserInfo() using prefetched sessionBootstrap success=")
                       + ssd::yesNo(reply->isSuccess()));
        } else {
            auto bootstrapping = sessionBootstrapWithTimeout(currentUser.id);
            reply = co_await fw::guarded(life, std::move(bootstrapping));
        }
        const QString technical = reply->error() ? reply->error()->message() : QString();
        ssd::trace(QStringLiteral("fetchUpdateUserInfo() sessionBootstrap completed success=") + ssd::yesNo(reply->isSuccess())
                   + QStringLiteral(" message=") + technical);
        isLoading.set(false);

        if (reply->isFailure()) {
            qCDebug(lcStartup).noquote() << QStringLiteral("Error bootstrapping session: ") + technical;
            auto handling = handleBootstrapFailure(*reply->error());
            co_await fw::guarded(life, std::move(handling));
            co_return;
        }

        // A success without data becomes an empty result. Its user id is empty too, so the check
        // further down sends it to the sign-in or customer flow instead of storing a blank user.
        const UsersLoginResult result = reply->data() ? *reply->data() : UsersLoginResult{};
        updateUserInfo = result.user;
        businesses = result.businesses;
        // An empty list is not passed on, so it does not replace businesses cached earlier.
        if (!businesses.empty())
            AppLanding::cacheBusinessesFromLogin(businesses);
        if (const auto businessDay = fw::pending<BusinessDayBootstrap>())
            businessDay->applyActiveBusinessDays(result.activeBusinessDays);
        ssd::trace(QStringLiteral("fetchUpdateUserInfo() prepared businesses=") + QString::number(businesses.size()));

        if (updateUserInfo.id.isEmpty()) {
            ssd::trace(QStringLiteral("sessionBootstrap returned empty user; post-splash fallback"));
            isLoading.set(false);
            navigateWhenNoSessionUser();
            co_return;
        }

        ssd::trace(QStringLiteral("fetchUpdateUserInfo() mapped updateUserInfo id=") + updateUserInfo.id
                   + QStringLiteral(" role=") + updateUserInfo.role + QStringLiteral(" status=") + updateUserInfo.status);
        if (AppPlateform::isDesktopPlateform && offline) {
            const bool alreadyDone = offline->bootstrapCompleted();
            ssd::trace(QStringLiteral("desktop bootstrap check alreadyDone=") + ssd::yesNo(alreadyDone));
            if (!alreadyDone) {
                ssd::trace(QStringLiteral("Desktop bootstrap skipped (Mongo mode)"));
                auto marking = offline->markBootstrapCompleted();
                co_await fw::guarded(life, std::move(marking));
            }
        }

        // Tested after the waits above, since the limit may have passed during any of them and the
        // fallback is then already on its way. proceedToNextScreen tests again because the offline
        // path reaches it without coming through here.
        if (abortedByTimeout) {
            ssd::trace(QStringLiteral("fetchUpdateUserInfo aborted — splash timed out during bootstrap"));
            co_return;
        }

        // Any status but "01" goes straight to the dashboard. On this path the user is not stored
        // through storeLoggedInUser, a notification target is not looked at, and navigateToNext is
        // not run.
        if (updateUserInfo.status != QLatin1String("01")) {
            ssd::trace(QStringLiteral("updateUserInfo not active (") + updateUserInfo.status
                       + QStringLiteral("); moving dashboard"));
            markSplashRoutingStarted();
            auto moving = AppLanding::moveToDashboard(navigationContext(), ssd::loginBusinesses(businesses));
            co_await fw::guarded(life, std::move(moving));
            ssd::trace(QStringLiteral("moveToDashboard() returned (inactive user)"));
            co_return;
        }

        ssd::trace(QStringLiteral("calling proceedToNextScreen()"));
        auto proceeding = proceedToNextScreen();
        co_await fw::guarded(life, std::move(proceeding));
        ssd::trace(QStringLiteral("proceedToNextScreen() returned"));
        co_return;
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (const std::exception& e) {
        qCDebug(lcStartup).noquote() << QStringLiteral("Error fetching user: ") + QString::fromUtf8(e.what());
        // An ordinary error that arrives after the splash has closed is turned into OwnerGone. No
        // member is touched then, and endsQuietlyWhenClosed ends the routing without a report.
        if (!life.alive())
            throw fw::OwnerGone{};
        isLoading.set(false);
        fw::toastError(kErrorFetchingUser);
    }
    // Only an error of the bootstrap or the routing reaches here (every other path returned).
    auto finishing = finishSplashUnauthenticated();
    co_await fw::guarded(life, std::move(finishing));
}

// Sorts the failure by its code. A missing or disabled account is signed out, a session that can
// no longer be used goes through the expiry handler, and anything else shows its message. The last
// two then run the signed-out ending.
QCoro::Task<void> SplashScreenController::handleBootstrapFailure(remote::ApiError error)
{
    const fw::LifeToken life = lifeToken();
    const QString code = error.code();
    if (code == QLatin1String("APP_USER_NOT_FOUND") || code == QLatin1String("APP_USER_DISABLED")) {
        QWidget* context = navigationContext();
        if (code == QLatin1String("APP_USER_DISABLED")) {
            // The prompt is awaited before the sign-out, so the user sees the reason first. The
            // context is fetched again afterwards, because the top route may have changed while
            // the prompt was open.
            auto prompting = UserInactiveLoginHelper::handleIfInactive(context, error, std::nullopt);
            co_await fw::guarded(life, std::move(prompting));
            context = navigationContext();
        }
        if (context) {
            auto signingOut = Session::clearAllSessionAndLogout(context);
            co_await fw::guarded(life, std::move(signingOut));
        }
        co_return;
    }
    // The two proof codes are named beside isTerminalAuthCode, so they end the session whether or
    // not that test covers them.
    if (V1AuthSessionExpiredHandler::isTerminalAuthCode(code) || code == QLatin1String("AUTH_SESSION_PROOF_REQUIRED")
        || code == QLatin1String("AUTH_SESSION_PROOF_INVALID")) {
        auto ending = V1AuthSessionExpiredHandler::handle(QStringLiteral("splash_bootstrap_failed"), code);
        co_await fw::guarded(life, std::move(ending));
        auto finishing = finishSplashUnauthenticated();
        co_await fw::guarded(life, std::move(finishing));
        co_return;
    }
    fw::toastError(error.userMessage());
    auto finishing = finishSplashUnauthenticated();
    co_await fw::guarded(life, std::move(finishing));
}

// Stores the restored user and opens either the screen a tapped notification asks for or the
// normal landing for the role.
QCoro::Task<void> SplashScreenController::proceedToNextScreen()
{
    if (abortedByTimeout) {
        ssd::trace(QStringLiteral("proceedToNextScreen skipped — splash aborted by timeout"));
        co_return;
    }
    ssd::trace(QStringLiteral("proceedToNextScreen() entered"));
    // Marked before anything is stored or opened. From here on a passed time limit no longer
    // starts the fallback, and finishSplashUnauthenticated does nothing.
    markSplashRoutingStarted();
    if (const auto given = fw::argValue<QString>(m_routeArguments, QStringLiteral("info")))
        info = *given;
    openedFromNotification = !info.isEmpty();
    // Stored before any navigation, so that a screen opened next finds the updated user in
    // Session.
    Session::storeLoggedInUser(updateUserInfo);
    ssd::trace(QStringLiteral("proceedToNextScreen() saved user id=") + updateUserInfo.id + QStringLiteral(" role=")
               + updateUserInfo.role);

    const fw::LifeToken life = lifeToken();
    if (!openedFromNotification) {
        ssd::trace(QStringLiteral("proceedToNextScreen() calling navigateToNext()"));
        auto navigating = navigateToNext();
        co_await fw::guarded(life, std::move(navigating));
        co_return;
    }

    const std::optional<QString> target = ssd::targetActivityOf(info);
    QString route;
    if (!target) {
        qCWarning(lcStartup).noquote() << QStringLiteral("SplashScreenController: the push message info is not a JSON object");
    } else if (*target == QLatin1String("OnlineOrdersActivity")) {
        const QString role = updateUserInfo.role;
        const bool roleDashboard = role == QLatin1String("DELIVERY_PERSON") || role == QLatin1String("ORDER_PREPARATION");
        // Needs both the role and a mobile platform. A DELIVERY_PERSON on a phone gets
        // DASHBOARD_ADMIN_MOB; the same role on a desktop, or another role on a phone, gets
        // ONLINE_ORDER_REQUESTS_S1.
        route = roleDashboard && AppPlateform::isMobilePlateform ? Routes::DASHBOARD_ADMIN_MOB : Routes::ONLINE_ORDER_REQUESTS_S1;
    } else if (*target == QLatin1String("MyOrdersActivity")) {
        route = Routes::MY_ORDERS;
    }
    // Unreadable info, a missing target and an unknown one all leave the route empty, and the user
    // lands as if no notification had been tapped.
    if (route.isEmpty()) {
        auto navigating = navigateToNext();
        co_await fw::guarded(life, std::move(navigating));
        co_return;
    }
    openInPlaceOfStack(route, fw::ArgMap{{QStringLiteral("info"), info}, {QStringLiteral("fromSplash"), true}});
}

// Picks the landing by role. Each role ends at the dashboard except a SUPER_ADMIN without
// businesses, who is taken to create one. It relies on updateUserInfo and businesses having been
// filled by fetchUpdateUserInfo.
QCoro::Task<void> SplashScreenController::navigateToNext()
{
    const fw::LifeToken life = lifeToken();
    const QString role = updateUserInfo.role;
    ssd::trace(QStringLiteral("navigateToNext() role=") + role + QStringLiteral(" userId=") + updateUserInfo.id);
    const std::optional<std::vector<Business>> fromLogin = ssd::loginBusinesses(businesses);
    QWidget* context = navigationContext();

    if (role == QLatin1String("SUPER_ADMIN")) {
        ssd::trace(QStringLiteral("navigateToNext() SUPER_ADMIN flow start"));
        if (fromLogin) {
            ssd::trace(QStringLiteral("navigateToNext() businesses=") + QString::number(fromLogin->size())
                       + QStringLiteral("; moving dashboard"));
            // Done before the dashboard opens, so that a fingerprint sign-in stored for a
            // different user is not carried into this session.
            FingerPrintController::instance().clearFromDBIfDifferentUser();
            auto moving = AppLanding::moveToDashboard(context, fromLogin, true);
            co_await fw::guarded(life, std::move(moving));
            ssd::trace(QStringLiteral("navigateToNext() moveToDashboard returned"));
        } else {
            ssd::trace(QStringLiteral("navigateToNext() no businesses; going create business"));
            // The blank business takes its defaults from AppConfigStore, so the configuration has
            // to be in place before the routing gets here.
            openInPlaceOfStack(BusinessOnboardingRoutes::forPlatform(),
                               fw::ArgMap{{QStringLiteral("business"), Business::empty(AppConfigStore::businessDefaults())},
                                          {QStringLiteral("isFromSignUp"), true},
                                          {QStringLiteral("isCreate"), true}});
        }
        co_return;
    }
    if (role == QLatin1String("SYSTEM_ADMIN")) {
        // The stored fingerprint sign-in is left as it is.
        ssd::trace(QStringLiteral("navigateToNext() SYSTEM_ADMIN -> moveToDashboard"));
        auto moving = AppLanding::moveToDashboard(context, fromLogin, true);
        co_await fw::guarded(life, std::move(moving));
        ssd::trace(QStringLiteral("navigateToNext() SYSTEM_ADMIN moveToDashboard returned"));
        co_return;
    }
    ssd::trace(QStringLiteral("navigateToNext() generic role -> moveToDashboard"));
    FingerPrintController::instance().clearFromDBIfDifferentUser();
    auto moving = AppLanding::moveToDashboard(context, fromLogin, true);
    co_await fw::guarded(life, std::move(moving));
    ssd::trace(QStringLiteral("navigateToNext() generic role moveToDashboard returned"));
}

// The common ending when no session can be restored. It does nothing once routing has started, so
// a late error cannot replace a screen already being opened. Otherwise customer mode opens the
// customer flow, business mode without a stored user opens the sign-in, and business mode with one
// signs that user out.
QCoro::Task<void> SplashScreenController::finishSplashUnauthenticated()
{
    if (routingStarted) {
        ssd::trace(QStringLiteral("_finishSplashUnauthenticated skipped — routing already completed"));
        co_return;
    }
    isLoading.set(false);
    QWidget* context = navigationContext();
    if (!PostSplashNavigation::isBusinessMode()) {
        navigateWhenNoSessionUser();
        co_return;
    }
    if (Session::getLoggedInUser().id.isEmpty()) {
        fw::spawn(PostSplashNavigation::navigateBusinessUnauthenticated(), QStringLiteral("splash.signIn"));
        co_return;
    }
    auto signingOut = Session::clearAllSessionAndLogout(context);
    co_await fw::guarded(lifeToken(), std::move(signingOut));
}

// A plain function that spawns the navigation, so callers go on without waiting and errors of the
// opened flow do not come back to them.
void SplashScreenController::navigateWhenNoSessionUser()
{
    if (PostSplashNavigation::isBusinessMode())
        fw::spawn(PostSplashNavigation::navigateBusinessUnauthenticated(), QStringLiteral("splash.signIn"));
    else
        fw::spawn(PostSplashNavigation::navigateCustomerFlow(), QStringLiteral("splash.customerFlow"));
}

QCoro::Task<void> SplashScreenController::clearSessionForConfigForceLogout()
{
    // The sign-out and its message do not depend on the splash staying on screen.
    QWidget* context = navigationContext();
    // The full logout is given a widget to work with. When no route is open, only the persisted
    // sign-in state is cleared.
    if (!context) {
        co_await Session::clearPersistedAuthState();
    } else {
        co_await Session::clearAllSessionAndLogout(context);
    }
    fw::toastError(kConfigUpdatedMessage);
}

// A one-way switch, set just before a navigation begins. proceedToAppOnce reads it when the limit
// has passed, and finishSplashUnauthenticated reads it before it opens anything.
void SplashScreenController::markSplashRoutingStarted()
{
    routingStarted = true;
}

// Replaces the whole route stack, so going back does not return to the splash. Without a root
// navigator the request is logged and dropped. The result of offAllNamed is discarded, as nothing
// here waits for the opened route.
void SplashScreenController::openInPlaceOfStack(const QString& route, std::any arguments)
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator) {
        qCWarning(lcStartup) << "SplashScreenController: no navigator to open" << route;
        return;
    }
    (void)navigator->offAllNamed(route, std::move(arguments));
}
