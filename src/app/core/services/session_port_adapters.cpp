#include "app/core/services/session_port_adapters.h"

#include "app/core/session/pin_hash.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/core/session/session.h"
#include "data/remote/v1/auth/auth_api.h"
#include "framework/async.h"
#include "framework/registry.h"

QString TokenServiceSource::accessToken() const
{
    return V1AuthTokenService::instance().accessToken();
}

QString TokenServiceSource::refreshToken() const
{
    return V1AuthTokenService::instance().refreshToken();
}

QString TokenServiceSource::sessionEpoch() const
{
    return V1AuthTokenService::instance().sessionEpoch();
}

bool TokenServiceSource::isAccessTokenExpired() const
{
    return V1AuthTokenService::instance().isAccessTokenExpired();
}

QCoro::Task<void> TokenServiceSource::reloadIfSessionEpochChanged()
{
    return V1AuthTokenService::instance().reloadIfSessionEpochChanged();
}

QCoro::Task<bool> TokenServiceSource::refreshTokens(bool endSessionOnFailure)
{
    return V1AuthTokenService::instance().refreshTokens(endSessionOnFailure);
}

QCoro::Task<void> TokenServiceSource::storeTokens(AuthTokens tokens)
{
    // The tokens are kept in this frame while the service stores them.
    auto task = V1AuthTokenService::instance().setFromAuthTokens(tokens);
    co_await std::move(task);
}

QCoro::Task<void> TokenServiceSource::clear()
{
    return V1AuthTokenService::instance().clear();
}

bool ConnectivityFlagSource::isConnectionAvailable() const
{
    return ::isConnectionAvailable().value();
}

bool SessionExpiredHandlerSink::isTerminalAuthCode(const QString& code) const
{
    return V1AuthSessionExpiredHandler::isTerminalAuthCode(code);
}

QCoro::Task<void> SessionExpiredHandlerSink::sessionExpired(QString reason, QString errorCode)
{
    return V1AuthSessionExpiredHandler::handle(std::move(reason), std::move(errorCode));
}

QCoro::Task<bool> CrossProcessRefreshLock::synchronized(std::function<QCoro::Task<bool>()> action)
{
    return V1CrossProcessRefreshLock::synchronized(std::move(action));
}

bool PreferencesConfigCacheStore::isOpen() const
{
    return HiveService::isInitialized();
}

QString PreferencesConfigCacheStore::getString(const QString& key) const
{
    return AppSharedPreferences::getString(key);
}

void PreferencesConfigCacheStore::putString(const QString& key, const QString& value)
{
    AppSharedPreferences::putString(key, value);
}

QCoro::Task<bool> PreferencesConfigCacheStore::flush()
{
    return HiveService::flush();
}

void PinVaultReceiptSink::pinReceived(const QString& userId, const QString& pin, bool signIn)
{
    if (!HiveService::isInitialized())
        return;
    if (!signIn && (userId.isEmpty() || Session::getLoggedInUser().id.trimmed() != userId))
        return;
    // The derivation runs on a worker thread; the reply is handled meanwhile.
    fw::spawn(PinVault::rememberOffUiThread(userId, pin), QStringLiteral("pin.remember"));
}

void registerSessionPorts(bool permanent)
{
    auto& registry = fw::Registry::instance();
    const fw::Registry::PutOptions options{.permanent = permanent};
    registry.provide<SessionTokenSource>([] { return std::make_shared<TokenServiceSource>(); }, options);
    registry.provide<ConnectivitySource>([] { return std::make_shared<ConnectivityFlagSource>(); }, options);
    registry.provide<SessionExpiredSink>([] { return std::make_shared<SessionExpiredHandlerSink>(); }, options);
    registry.provide<SessionRefreshLock>([] { return std::make_shared<CrossProcessRefreshLock>(); }, options);
    registry.provide<ConfigCacheStore>([] { return std::make_shared<PreferencesConfigCacheStore>(); }, options);
    registry.provide<PinReceiptSink>([] { return std::make_shared<PinVaultReceiptSink>(); }, options);
}
