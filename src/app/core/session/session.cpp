#include "app/core/session/session.h"
#include "framework/log.h"

#include "app/base/json/json_read.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/app_config_sync.h"
#include "app/core/session/business_context.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/pin_hash.h"
#include "app/core/session/session_backend.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/models/drop_down.h"
#include "app/models/order_holders.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/auth/auth_api.h"
#include "framework/async.h"
#include "framework/registry.h"

#include <QtCore/QDebug>
#include <QtCore/QUuid>

#include <stdexcept>

namespace {

template <typename Service>
std::shared_ptr<Service> registered()
{
    return fw::Registry::instance().find<Service>();
}

QCoro::Task<void> clearV1AuthTokens()
{
    co_await V1AuthTokenService::instance().clear();
}

OnlineOfflineOrdersAfterPlacedUtil& placedOrdersSlot()
{
    static OnlineOfflineOrdersAfterPlacedUtil holder = OnlineOfflineOrdersAfterPlacedUtil::empty();
    return holder;
}

// What a signed-out session forgets in memory: the business lists and the orders it moved. The
// configuration stays.
void forgetSessionInMemory()
{
    BusinessContext::instance().forgetSignedOutState();
    placedOrdersSlot() = OnlineOfflineOrdersAfterPlacedUtil::empty();
}

// How long the sign-out waits for the back end, all three calls together: a till whose network
// drops packets must still sign out at once. The calls go on after it; their answers are unused.
constexpr std::chrono::seconds kSignOutBackEndLimit{5};

// The sign-out's calls to the back end, in their order: the two session calls carry the
// session's own token, so both go before the refresh token is revoked. Nothing here changes what
// is held locally, so a late answer cannot touch a session signed in since.
QCoro::Task<void> signOutOnTheBackEnd(QString userId, QString refreshToken)
{
    if (!userId.isEmpty()) {
        co_await SessionPresence::markUserAsLoggedOut(userId);
        try {
            const QString deviceId = Session::getOrCreateDeviceId();
            auto result = co_await session_backend::logoutDevice(userId, deviceId);
            (void)result; // a refused sign-out of the device changes nothing here
        } catch (const std::exception& e) {
            qCDebug(lcSession).noquote() << QStringLiteral("clearAllSessionAndLogout: logoutDevice failed (continuing with clearSession): ")
                    + QString::fromUtf8(e.what());
        }
    }
    if (!refreshToken.isEmpty()) {
        auto revoked = co_await AuthApi::instance().logout(refreshToken);
        (void)revoked; // the local tokens are cleared whatever the back end answered
    }
}

} // namespace

fw::Rx<bool>& Session::userLoginInState()
{
    static fw::Rx<bool> state(false);
    return state;
}

User Session::getLoggedInUser()
{
    const auto read = [](const boost::json::object& m) { return app_prefs::storedRecord<User>(m); };
    return app_prefs::getObject(kLoggedInUser, read).value_or(User::empty());
}

bool Session::storeLoggedInUser(const User& user)
{
    return prefs_json::putObject(kLoggedInUser, user.toStoredMap());
}

QString Session::getOrCreateDeviceId()
{
    QString id = AppSharedPreferences::getString(kDeviceId);
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        AppSharedPreferences::putString(kDeviceId, id);
    }
    return id;
}

OnlineOfflineOrdersAfterPlacedUtil& Session::placedOrders()
{
    return placedOrdersSlot();
}

QCoro::Task<void> Session::clearAllSessionAndLogout(QWidget* context)
{
    const QString userId = getLoggedInUser().id;
    // The PIN hash serves only the signed-in user's PIN change; it does not outlive the session
    // (nor an account whose deletion was asked for, which signs out here).
    PinVault::forget(userId);
    const QString refreshToken = V1AuthTokenService::instance().refreshToken().trimmed();
    auto backEnd = signOutOnTheBackEnd(userId, refreshToken);
    const bool answered = co_await fw::withTimeout(std::move(backEnd), kSignOutBackEndLimit, QStringLiteral("sign-out"));
    if (!answered)
        qCWarning(lcSession) << "clearAllSessionAndLogout: the back end did not answer in time; signing out locally";
    co_await V1AuthTokenService::instance().clear();
    fw::spawn(clearSession(context), QStringLiteral("clearSession"));
}

QCoro::Task<void> Session::clearSession(QWidget* context)
{
    // Each service is held for the length of its step, so a replacement while it runs cannot
    // destroy it under its own coroutine.
    if (const auto listeners = registered<SessionRealtimeListeners>())
        co_await listeners->disposeRealtimeListeners();
    // The external account sign-in has nothing to sign out of in this build.
    co_await clearV1AuthTokens();
    forgetSessionInMemory();
    if (const auto holders = registered<SessionOrderHolders>())
        holders->resetOrderHolders();
    BusinessContext::instance().setAllBusinessesAgainstUser({});
    SharedPrefQuery::setDefaultState(QString());
    SharedPrefQuery::storeDefaultUser(User::empty());
    SharedPrefQuery::storeDefaultBusiness(Business::empty(AppConfigStore::businessDefaults()));
    prefs_json::putObject(kLoggedInUser, User::empty().toStoredMap());
    const DropDown none(QString(), QString(), QString(), std::make_shared<const jsonio::Value>(boost::json::object{}));
    const QString noneText = prefs_json::serialize(none.toMap());
    for (const QString& key : {kSelectedCity, kSelectedMainArea, kSelectedSubArea})
        AppSharedPreferences::putString(key, noneText);
    AppSharedPreferences::putString(kLastSyncedFcmToken, QString());
    AppSharedPreferences::putString(kLastSyncedFcmUserId, QString());
    userLoginInState().set(false);
    if (const auto loginScreen = registered<SessionLoginScreen>())
        co_await loginScreen->goToLoginScreen(context);
}

QCoro::Task<void> Session::clearPersistedAuthState()
{
    const QString userId = getLoggedInUser().id;
    PinVault::forget(userId);
    if (!userId.isEmpty())
        fw::spawn(SessionPresence::markUserAsLoggedOut(userId), QStringLiteral("markUserAsLoggedOut"));
    co_await V1AuthTokenService::instance().revokeAndClear();
    co_await clearV1AuthTokens();
    forgetSessionInMemory();
    AppSharedPreferences::putListString(BusinessContext::kBusinessesOfUser, {});
    prefs_json::putObject(kLoggedInUser, User::empty().toStoredMap());
    // The signed-out state holds in memory either way; a failed commit stays queued and is
    // retried, and the storage-failing state tells the user. Say it here too, since a start
    // before the retry succeeds would find the old user.
    if (!co_await HiveService::flush())
        qCWarning(lcSession) << "Session: the sign-out is not on disk yet; saving is retried";
    userLoginInState().set(false);
}

void Session::install()
{
    // The session values the REST layer reads (a second install keeps the first registration).
    struct StoredSession final : remote::SessionSource {
        QString defaultBusinessId() const override
        {
            return HiveService::isInitialized() ? BusinessContext::getDefaultBusiness().id : QString();
        }
        QString loggedInUserId() const override { return HiveService::isInitialized() ? getLoggedInUser().id : QString(); }
        QString defaultBusinessName() const override
        {
            return HiveService::isInitialized() ? BusinessContext::getDefaultBusiness().name : QString();
        }
        bool defaultBusinessUsesCopiedOrders() const override
        {
            return HiveService::isInitialized() && BusinessContext::getDefaultBusiness().useCopiedOrdersMode;
        }
    };
    fw::Registry::instance().put<remote::SessionSource>(std::make_shared<StoredSession>(), {QString(), true});
    V1AuthSessionExpiredHandler::setSignOut([](QWidget* context) { return clearAllSessionAndLogout(context); });
    V1AuthSessionExpiredHandler::setMarkSignedOut([] { userLoginInState().set(false); });
    AppConfigSync::install();
}

void Session::resetForTests()
{
    BusinessContext::resetForTests();
    AppConfigStore::resetForTests();
    placedOrdersSlot() = OnlineOfflineOrdersAfterPlacedUtil::empty();
    userLoginInState().set(false);
}
