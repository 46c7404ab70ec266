/*
 * Takes a user from entered credentials or a confirmed fingerprint to the first screen. Both ways
 * in get a LoginReply, pass it through applyStaffLoginResult, which fills user and
 * loginBusinesses, and then run proceedWithNavigation, which finalises the session and picks the
 * screen by role and home business. isLoading and isNavigating keep a second run out while one is
 * under way. The waits can outlast the sign-in screen, so the coroutines hold copies or a life
 * token, and the post-login work is queued without the controller.
 */
#include "app/modules/login_flow/shared/controllers/base_login_flow_controller.h"

#include "app/core/navigation/app_landing.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/platform_team_mobile_login_guard.h"
#include "app/core/session/pin_hash.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/login_finalize.h"
#include "data/remote/remote_env.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/core/error_translator.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/registry.h"

#include <boost/json/parse.hpp>

namespace {

// A missing users API becomes an ordinary failed reply, so it ends in the same error handling in
// applyStaffLoginResult as a refused sign-in.
remote::ApiResult<LoginReply> loginFlowNoUsersApi()
{
    return remote::ApiResult<LoginReply>::failure(
        remote::ApiError::local(QStringLiteral("APP_ERROR"), QStringLiteral("no users API is registered"),
                                QStringLiteral("Something went wrong. Please try again.")));
}

// The shared_ptr and the strings are taken by value: the coroutine frame owns them, so the API
// object lives through the wait even if the controller is destroyed.
QCoro::Task<remote::ApiResult<LoginReply>> loginFlowStaffCall(std::shared_ptr<LoginUsersApi> api, QString loginId, QString secret,
                                                              bool usePassword)
{
    if (!api)
        co_return loginFlowNoUsersApi();
    if (usePassword) {
        auto call = api->loginWithPassword(loginId, secret);
        co_return co_await std::move(call);
    }
    auto call = api->loginWithPin(loginId, secret);
    co_return co_await std::move(call);
}

QCoro::Task<remote::ApiResult<LoginReply>> loginFlowBootstrap(std::shared_ptr<LoginUsersApi> api, QString userId)
{
    if (!api)
        co_return loginFlowNoUsersApi();
    auto call = api->sessionBootstrap(userId);
    co_return co_await std::move(call);
}

// Starting value of the reply in fingerprintConfirmed; it stands when no refresh token is held and
// the bootstrap call is not made.
remote::ApiResult<LoginReply> loginFlowNoSessionProof()
{
    return remote::ApiResult<LoginReply>::failure(remote::ApiError::local(QStringLiteral("AUTH_SESSION_PROOF_REQUIRED"),
                                                                          QStringLiteral("no refresh token is held"),
                                                                          QStringLiteral("Please sign in again.")));
}

// std::any_cast matches the exact type, so an item is taken either as a ready Business or as a
// jsonio::Object to be read. A map whose read status is not ok gives nullopt, never a half-filled
// Business.
std::optional<Business> loginFlowBusinessFrom(const std::any& item)
{
    if (const auto* business = std::any_cast<Business>(&item))
        return *business;
    if (const auto* map = std::any_cast<jsonio::Object>(&item)) {
        jsonio::ReadStatus status;
        Business read = Business::fromMap(*map, status, AppConfigStore::businessDefaults());
        if (status.ok())
            return read;
    }
    return std::nullopt;
}

} // namespace

BaseLoginFlowController::BaseLoginFlowController(std::shared_ptr<LoginUsersApi> users, std::shared_ptr<DesktopUpdateGate> updates)
    : m_users(std::move(users)),
      m_updates(std::move(updates))
{}

// Null when there is no root navigator or it has no top page, so callers pass on a context that
// may be null.
QWidget* BaseLoginFlowController::navigationContext()
{
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        return nullptr;
    const auto top = navigator->top();
    return top ? navigator->widget(top->id) : nullptr;
}

// Accepts the list in three shapes: typed businesses, a vector of std::any, or a JSON array.
// Unreadable entries are dropped one by one: three items with one bad map give two businesses.
// Other argument types, a missing key or an unknown shape give an empty list.
std::vector<Business> BaseLoginFlowController::parseLoginBusinessesFromArguments(const std::any& arguments)
{
    std::vector<Business> out;
    const auto* map = std::any_cast<fw::ArgMap>(&arguments);
    if (!map)
        return out;
    const auto it = map->find(QStringLiteral("loginBusinesses"));
    if (it == map->end())
        return out;
    const std::any& list = it->second;
    if (const auto* businesses = std::any_cast<std::vector<Business>>(&list))
        return *businesses;
    if (const auto* items = std::any_cast<std::vector<std::any>>(&list)) {
        for (const std::any& item : *items)
            if (auto business = loginFlowBusinessFrom(item))
                out.push_back(std::move(*business));
        return out;
    }
    if (const auto* array = std::any_cast<boost::json::array>(&list)) {
        for (const auto& item : *array)
            if (item.is_object())
                if (auto business = loginFlowBusinessFrom(std::any(item.as_object())))
                    out.push_back(std::move(*business));
    }
    return out;
}

// With no arguments the members stay as they are. With arguments, fromCheckoutProcess and
// loginBusinesses are overwritten even when their keys are absent (to false and to an empty list),
// while the callback and the user change only if given.
void BaseLoginFlowController::applyCommonLoginArguments(const std::any& arguments)
{
    if (!arguments.has_value())
        return;
    fromCheckoutProcess = fw::argValue<bool>(arguments, QStringLiteral("fromCheckoutProcess")).value_or(false);
    if (auto done = fw::argValue<std::function<void()>>(arguments, QStringLiteral("onLoginOrSignUpProcessCompleted")))
        onLoginOrSignUpProcessCompleted = std::move(*done);
    // A user without an ID counts as not given and does not replace the current one.
    if (auto given = fw::argValue<User>(arguments, QStringLiteral("user")); given && !given->id.isEmpty())
        user.set(*given);
    loginBusinesses = parseLoginBusinessesFromArguments(arguments);
}

QCoro::Task<void> BaseLoginFlowController::performStaffLogin(QString loginId, QString secret, bool usePassword)
{
    // isLoading doubles as the re-entry lock: a second click during a sign-in returns here without
    // a call or a toast. Early exits below must therefore clear it, or the form would stay locked.
    if (isLoading.value())
        co_return;
    isLoading.set(true);
    if (secret.isEmpty()) {
        isLoading.set(false);
        fw::toastError(TranslationKeys::input_and_then_proceed());
        co_return;
    }
    // Only the length is checked here, not that the characters are digits: "12345" stops with a
    // toast, "123456" is sent. A password may have any length above zero.
    if (!usePassword && secret.size() != 6) {
        isLoading.set(false);
        fw::toastError(kInvalidPin);
        co_return;
    }
    // The login ID is trimmed, the secret goes out exactly as typed, since spaces may belong to a
    // password.
    auto call = loginFlowStaffCall(m_users, loginId.trimmed(), secret, usePassword);
    remote::ApiResult<LoginReply> reply = co_await fw::guarded(lifeToken(), std::move(call));
    auto applying = applyStaffLoginResult(std::move(reply));
    const bool accepted = co_await fw::guarded(lifeToken(), std::move(applying));
    if (!accepted) {
        isLoading.set(false);
        co_return;
    }
    // The back end has just accepted this PIN as the user's: it is kept as a hash only, for the
    // PIN change to check the old PIN against.
    // The derivation runs on a worker thread: the busy button keeps turning meanwhile.
    if (!usePassword) {
        // Must follow applyStaffLoginResult, which has set user: the ID read here is that of the
        // account just accepted.
        auto remembering = PinVault::rememberOffUiThread(user.value().id, secret);
        co_await fw::guarded(lifeToken(), std::move(remembering));
    }
    // isLoading is still true here; proceedWithNavigation takes over clearing it.
    auto navigating = proceedWithNavigation();
    co_await std::move(navigating);
}

// Returns true only when the reply succeeded and neither guard stopped the user; user is set on
// that path alone. loginBusinesses is replaced earlier, so a stopped sign-in has already changed
// it.
QCoro::Task<bool> BaseLoginFlowController::applyStaffLoginResult(remote::ApiResult<LoginReply> reply)
{
    QWidget* context = navigationContext();
    if (reply.isFailure()) {
        // The inactive-account helper sees the error first; the plain toast follows only if it did
        // not handle it, so the user is not told twice.
        auto checking = UserInactiveLoginHelper::handleIfInactive(context, reply.error(), std::nullopt);
        const bool inactive = co_await fw::guarded(lifeToken(), std::move(checking));
        if (!inactive)
            fw::toastError(reply.error()->userMessage());
        co_return false;
    }
    // A successful reply without data is treated as an empty LoginReply, which avoids
    // dereferencing a null pointer.
    const LoginReply data = reply.data() ? *reply.data() : LoginReply{};
    loginBusinesses = data.businesses;
    if (const auto businessDay = fw::pending<BusinessDayBootstrap>())
        businessDay->applyActiveBusinessDays(data.activeBusinessDays);
    const User signedIn = data.user;
    auto checking = UserInactiveLoginHelper::handleIfInactive(context, std::nullopt, signedIn);
    if (co_await fw::guarded(lifeToken(), std::move(checking)))
        co_return false;
    auto guarding = PlatformTeamMobileLoginGuard::handleIfBlocked(context, signedIn.role);
    if (co_await fw::guarded(lifeToken(), std::move(guarding)))
        co_return false;
    user.set(signedIn);
    co_return true;
}

// Finalises the session, then chooses one of four routes: super admin, platform team, a user with
// a home business, or a customer without one. The order matters, because the role is tested before
// the home business: a SUPER_ADMIN with a home business still takes the first route.
QCoro::Task<void> BaseLoginFlowController::proceedWithNavigation()
{
    // A lock separate from isLoading, because fingerprintConfirmed clears isLoading before it
    // comes here. It is released when a guard, the finalisation or an exception ends the run, so
    // that the user can try again.
    if (isNavigating)
        co_return;
    isNavigating = true;
    const fw::LifeToken life = lifeToken();
    QWidget* context = navigationContext();
    User signingIn = user.value();
    try {
        // Asked again although applyStaffLoginResult has asked: this method is public and can be
        // entered with a user set in another way, such as by the route arguments.
        auto guarding = PlatformTeamMobileLoginGuard::handleIfBlocked(context, signingIn.role);
        if (co_await fw::guarded(life, std::move(guarding))) {
            isNavigating = false;
            isLoading.set(false);
            co_return;
        }
        auto finalizing = finalizeLoginSession(signingIn);
        if (!co_await fw::guarded(life, std::move(finalizing))) {
            isNavigating = false;
            isLoading.set(false);
            co_return;
        }
        // Read again, since finalizeLoginSession has replaced user with the session's own record;
        // signingIn may hold an older role or home business.
        const User signedIn = user.value();
        const QString homeBusinessId = signedIn.homeBusinessId();
        // Trimmed before the comparison, which is case-sensitive: " SUPER_ADMIN " matches,
        // "super_admin" does not.
        const QString role = signedIn.role.trimmed();
        // From here on the route change may close this controller's screen: what follows a
        // wait touches only what the coroutine holds, or goes through the life token.
        if (role == QLatin1String("SUPER_ADMIN")) {
            runPostLoginSyncInBackground(signedIn.id, homeBusinessId);
            auto moving = handleSuperAdminNavigation(context, loginBusinesses);
            co_await fw::guarded(life, std::move(moving));
        } else if (AppRoles::isPlatformTeamRole(role)) {
            // This route goes by name without handing over the businesses, so they are cached
            // beforehand; the dashboard routes pass loginBusinesses to moveToDashboard instead.
            AppLanding::cacheBusinessesFromLogin(loginBusinesses);
            SharedPrefQuery::setUserAsDefault();
            runPostLoginSyncInBackground(signedIn.id, homeBusinessId);
            if (fw::Navigator* navigator = fw::Navigator::root())
                (void)navigator->offAllNamed(kAdminDashboard);
        } else if (!homeBusinessId.isEmpty()) {
            FingerPrintController::instance().clearFromDBIfDifferentUser();
            runPostLoginSyncInBackground(signedIn.id, homeBusinessId);
            auto moving = AppLanding::moveToDashboard(context, loginBusinesses, true);
            co_await fw::guarded(life, std::move(moving));
        } else {
            auto moving = navigateForCustomerWithoutHomeBusiness(context, signedIn);
            co_await fw::guarded(life, std::move(moving));
        }
        if (life.alive())
            isLoading.set(false);
    } catch (const fw::OwnerGone&) {
        // The owner is gone, so no member may be touched; this handler has to stay ahead of the
        // general one.
        throw;
    } catch (...) {
        if (life.alive()) {
            isLoading.set(false);
            isNavigating = false;
        }
        throw;
    }
}

// Runs in a fixed order: obtain the session, load the app configuration for its role, store the
// user, then ask the update gate. The first step that says no clears isLoading and returns false,
// which makes proceedWithNavigation release its lock.
QCoro::Task<bool> BaseLoginFlowController::finalizeLoginSession(User signingIn)
{
    // Set again for the fingerprint path, which arrives with isLoading already cleared.
    isLoading.set(true);
    const fw::LifeToken life = lifeToken();
    try {
        auto ensuring = LoginAuthFinalize::ensureV1Session(signingIn);
        const LoginAuthFinalizeResult session = co_await fw::guarded(life, std::move(ensuring));
        if (!session.ok) {
            isLoading.set(false);
            fw::toastError(kSessionNotReady);
            co_return false;
        }
        // An empty list is not cached, so it does not replace businesses cached earlier.
        if (!session.businesses.empty())
            AppLanding::cacheBusinessesFromLogin(session.businesses);
        auto loading = LoginAppConfigLoader::applyToSession(session.user.role);
        if (!co_await fw::guarded(life, std::move(loading))) {
            isLoading.set(false);
            co_return false;
        }
        Session::storeLoggedInUser(session.user);
        user.set(session.user);
        // The update check belongs to the desktop build, and only where its service is there.
        if (remote::switches().isDesktop && m_updates) {
            // The gate is given the current configuration map, so it comes after the configuration
            // has been loaded.
            auto enforcing = m_updates->enforceUpToDate(AppConfigStore::current().toMap());
            if (!co_await fw::guarded(life, std::move(enforcing))) {
                isLoading.set(false);
                co_return false;
            }
        }
        co_return true;
    } catch (const fw::OwnerGone&) {
        // Passed on before the std::exception handler can turn a closed screen into an error
        // toast.
        throw;
    } catch (const std::exception& e) {
        qCWarning(lcAuth) << "finalizeLoginSession:" << e.what();
        if (life.alive())
            isLoading.set(false);
        // The toast needs no member and is shown even if the controller has gone; only isLoading
        // depends on the life token. Exceptions not derived from std::exception go on to the
        // catch-all in proceedWithNavigation.
        fw::toastError(remote::ApiErrorResolver::fromException(&e));
        co_return false;
    }
}

QCoro::Task<void> BaseLoginFlowController::handleSuperAdminNavigation(QWidget* context, std::vector<Business> businesses)
{
    const fw::LifeToken life = lifeToken();
    // Without businesses there is no dashboard to open: the user stays on the page, and clearing
    // isNavigating allows another attempt.
    if (businesses.empty()) {
        fw::toastError(kNoBusinessAccess);
        isNavigating = false;
        co_return;
    }
    try {
        FingerPrintController::instance().clearFromDBIfDifferentUser();
        auto moving = AppLanding::moveToDashboard(context, businesses, true);
        co_await std::move(moving);
    } catch (const std::exception& e) {
        qCWarning(lcAuth).noquote() << "Error in handleSuperAdminNavigation:" << e.what();
        // The error ends here with a log entry, so the caller's catch-all does not run; the
        // navigation lock has to be released in this place.
        if (life.alive())
            isNavigating = false;
    }
}

QCoro::Task<void> BaseLoginFlowController::navigateForCustomerWithoutHomeBusiness(QWidget* context, User signedIn)
{
    // Both the flag and the callback are needed for the checkout route. With fromCheckoutProcess
    // true but no callback set, the user goes to the dashboard.
    if (!fromCheckoutProcess || !onLoginOrSignUpProcessCompleted) {
        FingerPrintController::instance().clearFromDBIfDifferentUser();
        runPostLoginSyncInBackground(signedIn.id, signedIn.homeBusinessId());
        auto moving = AppLanding::moveToDashboard(context, loginBusinesses, true);
        co_await std::move(moving);
        co_return;
    }
    fw::toastSuccess(kLoggedIn);
    SharedPrefQuery::setUserAsDefault();
    Session::userLoginInState().set(true);
    runPostLoginSyncInBackground(signedIn.id, signedIn.homeBusinessId());
    // Closing the sign-in page may close this controller: the callback is taken first.
    const std::function<void()> completed = onLoginOrSignUpProcessCompleted;
    if (fw::Navigator* navigator = fw::Navigator::root())
        navigator->back();
    // Called last, after the page is popped, so the callback acts on the page below; it uses the
    // local copy and no member.
    completed();
}

void BaseLoginFlowController::runPostLoginSyncInBackground(const QString& userId, const QString& homeBusinessId)
{
    if (userId.isEmpty())
        return;
    // The platform's own step is taken now, as a callable that does not need this controller:
    // the work runs after the current step, when the sign-in screen may be gone.
    std::function<QCoro::Task<void>()> platformSync = platformPostLoginSyncStep();
    // The lambda captures copies and not this, and postLoginWork is static, so nothing here refers
    // back to the controller.
    fw::afterFrame(nullptr, [userId, homeBusinessId, platformSync] {
        fw::spawn(postLoginWork(userId, homeBusinessId, platformSync), QStringLiteral("login.postLoginSync"));
    });
}

QCoro::Task<void> BaseLoginFlowController::postLoginWork(QString userId, QString homeBusinessId,
                                                         std::function<QCoro::Task<void>()> platformSync)
{
    // Both steps share one try: if marking the user as logged in throws, the platform sync is
    // skipped as well. An empty home business ID skips only the marking.
    try {
        if (!homeBusinessId.isEmpty()) {
            auto marking = SessionPresence::markUserAsLoggedIn(userId, homeBusinessId);
            co_await std::move(marking);
        }
        if (platformSync) {
            auto syncing = platformSync();
            co_await std::move(syncing);
        }
    } catch (const std::exception& e) {
        qCDebug(lcAuth) << "post-login sync failed:" << e.what();
    }
}

std::function<QCoro::Task<void>()> BaseLoginFlowController::platformPostLoginSyncStep() const
{
    // An empty std::function tests false in postLoginWork, so the base adds no step of its own.
    return {};
}

// True only if the text parses, is a JSON object, reads without error and names a user. "[]" is
// valid JSON but no object, so it gives false. The error_code overload reports bad text through ec
// instead of throwing.
bool BaseLoginFlowController::isFingerprintInfoValid(const QString& stored)
{
    boost::system::error_code ec;
    const QByteArray bytes = stored.toUtf8();
    const boost::json::value parsed = boost::json::parse(boost::json::string_view(bytes.constData(), bytes.size()), ec);
    if (ec || !parsed.is_object())
        return false;
    jsonio::ReadStatus status;
    const FingerPrintInfo info = FingerPrintInfo::fromMap(parsed.as_object(), status);
    return status.ok() && !info.storedUserId().isEmpty();
}

void BaseLoginFlowController::handleInvalidFingerprint()
{
    fw::toastError(kInvalidFingerprint);
    // Overwrites the stored record, so the one that failed the check is not tried again at the
    // next attempt.
    AppSharedPreferences::putString(FingerPrintController::kKey, QString());
}

QCoro::Task<void> BaseLoginFlowController::handleLoginWithGoogle()
{
    fw::toastInfo(googleSignInUnavailableText());
    co_return;
}

QCoro::Task<void> BaseLoginFlowController::handleFingerprintLogin()
{
    const QString stored = AppSharedPreferences::getString(FingerPrintController::kKey);
    if (!isFingerprintInfoValid(stored)) {
        handleInvalidFingerprint();
        co_return;
    }
    const QByteArray bytes = stored.toUtf8();
    jsonio::ReadStatus status;
    // The same string has just passed isFingerprintInfoValid, so this parse can do without an
    // error code and the object is known to be there. bytes is a named variable because the
    // string_view only points into it.
    const QString storedUserId =
        FingerPrintInfo::fromMap(boost::json::parse(boost::json::string_view(bytes.constData(), bytes.size())).as_object(),
                                 status)
            .storedUserId();
    const fw::LifeToken life = lifeToken();
    // The answer may come after the screen has closed: life is tested before this is used, and
    // storedUserId is held as a copy. A refused fingerprint does nothing here.
    FingerPrintController::instance().authenticate([this, life, storedUserId](bool confirmed) {
        if (confirmed && life.alive())
            fw::spawn(fingerprintConfirmed(storedUserId), QStringLiteral("login.fingerprint"));
    });
}

QCoro::Task<void> BaseLoginFlowController::fingerprintConfirmed(QString storedUserId)
{
    isLoading.set(true);
    remote::ApiResult<LoginReply> reply = loginFlowNoSessionProof();
    // Resuming a session needs the refresh token this device holds; without one nothing is sent.
    if (!session_ports::tokens()->refreshToken().trimmed().isEmpty()) {
        auto call = loginFlowBootstrap(m_users, storedUserId);
        reply = co_await fw::guarded(lifeToken(), std::move(call));
    }
    isLoading.set(false);
    auto applying = applyStaffLoginResult(std::move(reply));
    if (!co_await fw::guarded(lifeToken(), std::move(applying)))
        co_return;
    auto navigating = proceedWithNavigation();
    co_await std::move(navigating);
}

