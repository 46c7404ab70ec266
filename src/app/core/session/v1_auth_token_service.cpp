#include "app/core/session/v1_auth_token_service.h"

#include "app/core/secure/secure_store.h"
#include "app/core/secure/v1_secure_token_store.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/auth/auth_api.h"
#include "framework/async.h"
#include "framework/log.h"


#include <boost/json/parse.hpp>
#include <boost/json/value.hpp>

#include <algorithm>

V1AuthTokenService& V1AuthTokenService::instance()
{
    static V1AuthTokenService s;
    return s;
}

V1AuthTokenService::V1AuthTokenService() : m_store(std::make_shared<V1SecureTokenStore>(std::make_shared<InMemorySecureStore>()))
{}

void V1AuthTokenService::setStore(std::shared_ptr<SecureStore> store)
{
    if (!store)
        store = std::make_shared<InMemorySecureStore>();
    m_store = std::make_shared<V1SecureTokenStore>(std::move(store));
}

void V1AuthTokenService::resetForTests()
{
    m_accessToken.clear();
    m_refreshToken.clear();
    m_accessExpiresAt.clear();
    m_refreshExpiresAt.clear();
    m_sessionEpoch.clear();
    m_listener.cancel();
    m_listenerStarted = false;
}

void V1AuthTokenService::applyStored(const QMap<QString, QString>& values)
{
    m_accessToken = values.value(V1SecureTokenStore::kAccessToken);
    m_refreshToken = values.value(V1SecureTokenStore::kRefreshToken);
    m_accessExpiresAt = values.value(V1SecureTokenStore::kAccessExpiresAt);
    m_refreshExpiresAt = values.value(V1SecureTokenStore::kRefreshExpiresAt);
}

// An earlier version kept the four values as plain box entries under the same names: they move
// into an empty store once, and are blanked whatever the store held.
QCoro::Task<void> V1AuthTokenService::migrateLegacyPlaintextTokens()
{
    if (!HiveService::isInitialized())
        co_return;
    QMap<QString, QString> legacy;
    bool anyLegacy = false;
    for (const QString& key : V1SecureTokenStore::keys()) {
        const QString value = HiveService::getString(key).value_or(QString()).trimmed();
        legacy.insert(key, value);
        anyLegacy = anyLegacy || !value.isEmpty();
    }
    if (!anyLegacy)
        co_return;
    auto store = m_store;
    auto reading = store->readAll();
    const QMap<QString, QString> held = co_await std::move(reading);
    if (held.isEmpty()) {
        auto writing = store->writeAll(legacy);
        co_await std::move(writing);
    }
    clearLegacyPlaintextTokens();
}

void V1AuthTokenService::clearLegacyPlaintextTokens()
{
    if (!HiveService::isInitialized())
        return;
    for (const QString& key : V1SecureTokenStore::keys())
        if (!HiveService::getString(key).value_or(QString()).isEmpty())
            HiveService::putString(key, QString());
}

QCoro::Task<void> V1AuthTokenService::restoreFromStorage()
{
    co_await migrateLegacyPlaintextTokens();
    m_sessionEpoch = co_await V1SharedSessionEpoch::read();
    auto store = m_store;
    auto reading = store->readAll();
    applyStored(co_await std::move(reading));
    ensureMultiTabListener();
}

// Milliseconds since 1970, and never the epoch already held: two changes within one
// millisecond still count as two.
QString V1AuthTokenService::nextEpoch()
{
    qint64 next = fw::Clock::instance().now().toMSecsSinceEpoch();
    bool ok = false;
    const qint64 held = m_sessionEpoch.toLongLong(&ok);
    if (ok)
        next = std::max(next, held + 1);
    m_sessionEpoch = QString::number(next);
    return m_sessionEpoch;
}

QCoro::Task<void> V1AuthTokenService::setTokens(QString accessToken, QString refreshToken, QString accessExpiresAt,
                                                QString refreshExpiresAt)
{
    m_accessToken = accessToken.trimmed();
    m_refreshToken = refreshToken.trimmed();
    m_accessExpiresAt = accessExpiresAt.trimmed();
    m_refreshExpiresAt = refreshExpiresAt.trimmed();
    QMap<QString, QString> values;
    values.insert(V1SecureTokenStore::kAccessToken, m_accessToken);
    values.insert(V1SecureTokenStore::kRefreshToken, m_refreshToken);
    values.insert(V1SecureTokenStore::kAccessExpiresAt, m_accessExpiresAt);
    values.insert(V1SecureTokenStore::kRefreshExpiresAt, m_refreshExpiresAt);
    auto store = m_store;
    auto writing = store->writeAll(values);
    clearLegacyPlaintextTokens();
    const QString epoch = nextEpoch();
    ensureMultiTabListener();
    // The other copies see the new epoch only once the store holds the tokens that go with it.
    co_await std::move(writing);
    co_await V1SharedSessionEpoch::write(epoch);
}

QCoro::Task<void> V1AuthTokenService::setFromAuthTokens(AuthTokens t)
{
    auto task = setTokens(t.accessToken, t.refreshToken, t.accessExpiresAt, t.refreshExpiresAt);
    co_await std::move(task);
}

void V1AuthTokenService::ensureMultiTabListener()
{
    if (m_listenerStarted)
        return;
    m_listenerStarted = true;
    m_listener = startV1AuthMultiTabSync([this] { fw::spawn(onSessionEpochChanged(), QStringLiteral("v1auth.epochChanged")); });
}

QCoro::Task<void> V1AuthTokenService::onSessionEpochChanged()
{
    const QString epoch = co_await V1SharedSessionEpoch::read();
    if (epoch.isEmpty() || epoch == m_sessionEpoch)
        co_return;
    m_sessionEpoch = epoch;
    co_await restoreFromStorage();
    if (m_accessToken.isEmpty() && !canRefresh())
        co_await V1AuthSessionExpiredHandler::handle(QStringLiteral("multi_tab_logout"), QStringLiteral("AUTH_SESSION_CLEARED"));
}

std::optional<QDateTime> V1AuthTokenService::parseIso(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QDateTime dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(t, Qt::ISODate);
    if (!dt.isValid())
        return std::nullopt;
    return dt.toUTC();
}

std::optional<QDateTime> V1AuthTokenService::parseJwtExpiry(const QString& token)
{
    const auto parts = token.split(QLatin1Char('.'));
    if (parts.size() < 2)
        return std::nullopt;
    QByteArray payload = parts[1].toLatin1();
    while (payload.size() % 4)
        payload.append('=');
    const auto decoded =
        QByteArray::fromBase64Encoding(payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    boost::system::error_code ec;
    const boost::json::value doc =
        boost::json::parse(boost::json::string_view(decoded.decoded.constData(), size_t(decoded.decoded.size())), ec);
    if (ec || !doc.is_object())
        return std::nullopt;
    const boost::json::value* exp = doc.as_object().if_contains("exp");
    if (!exp)
        return std::nullopt;
    // Whole numbers only: "exp" written with a fraction (even ".0") or as a string is ignored.
    if (!exp->is_int64())
        return std::nullopt;
    const QDateTime expiry = QDateTime::fromSecsSinceEpoch(exp->as_int64(), Qt::UTC);
    if (!expiry.isValid())
        return std::nullopt;
    return expiry;
}

bool V1AuthTokenService::isAccessTokenExpired() const
{
    if (m_accessToken.isEmpty())
        return true;
    auto expiry = parseIso(m_accessExpiresAt);
    if (!expiry)
        expiry = parseJwtExpiry(m_accessToken);
    if (!expiry)
        return false;
    return fw::Clock::instance().now() > expiry->addSecs(-kExpiryMargin.count());
}

bool V1AuthTokenService::isRefreshTokenExpired() const
{
    if (m_refreshToken.isEmpty())
        return true;
    const auto expiry = parseIso(m_refreshExpiresAt);
    if (!expiry)
        return false;
    return fw::Clock::instance().now() > expiry->addSecs(-kExpiryMargin.count());
}

QCoro::Task<void> V1AuthTokenService::reloadIfSessionEpochChanged()
{
    const QString epoch = co_await V1SharedSessionEpoch::read();
    if (epoch.isEmpty() || epoch == m_sessionEpoch)
        co_return;
    m_sessionEpoch = epoch;
    auto store = m_store;
    auto reading = store->readAll();
    applyStored(co_await std::move(reading));
}

QCoro::Task<bool> V1AuthTokenService::refreshTokens(bool endSessionOnFailure)
{
    if (!remote::switches().apiAuthEnabled)
        co_return true;
    // Callers of one process queue at the same lock as the other copies: whoever comes second
    // reloads the pair the first one stored and finds it valid, so it sends nothing.
    // A named action: g++ 12 destroys closure temporaries of a co_await expression twice.
    std::function<QCoro::Task<bool>()> action = [this, endSessionOnFailure] { return refreshUnderLock(endSessionOnFailure); };
    const bool ok = co_await V1CrossProcessRefreshLock::synchronized(std::move(action));
    co_return ok;
}

QCoro::Task<bool> V1AuthTokenService::refreshUnderLock(bool endSessionOnFailure)
{
    // Another copy may have refreshed while this one waited for the lock.
    co_await reloadIfSessionEpochChanged();
    const QString r = m_refreshToken.trimmed();
    if (r.isEmpty())
        co_return false;
    if (!isAccessTokenExpired())
        co_return true;
    if (isRefreshTokenExpired()) {
        if (endSessionOnFailure)
            co_await V1AuthSessionExpiredHandler::handle(QStringLiteral("refresh_token_expired_local"),
                                                         QStringLiteral("AUTH_REFRESH_EXPIRED"));
        co_return false;
    }
    // On success the reply's pair is stored (store and epoch written) before this returns, so the
    // next holder of the lock already finds it.
    auto refreshing = AuthApi::instance().refresh(r);
    const auto result = co_await std::move(refreshing);
    if (result.isSuccess())
        co_return !m_accessToken.isEmpty();
    // Only a refusal the back end calls final ends the session; an unreachable back end, a
    // time-out or a server failure leaves the pair as it was for a later try.
    const QString code = result.error()->code();
    if (endSessionOnFailure && V1AuthSessionExpiredHandler::isTerminalAuthCode(code))
        co_await V1AuthSessionExpiredHandler::handle(QStringLiteral("refresh_api_failed"), code);
    co_return false;
}

void V1AuthTokenService::clearInMemory()
{
    m_accessToken.clear();
    m_refreshToken.clear();
    m_accessExpiresAt.clear();
    m_refreshExpiresAt.clear();
    clearLegacyPlaintextTokens();
}

QCoro::Task<void> V1AuthTokenService::clear()
{
    clearInMemory();
    auto store = m_store;
    auto deleting = store->clearAll();
    const QString epoch = nextEpoch();
    co_await std::move(deleting);
    co_await V1SharedSessionEpoch::write(epoch);
}

QCoro::Task<void> V1AuthTokenService::clearAndAwaitStorage()
{
    auto task = clear();
    co_await std::move(task);
}

QCoro::Task<void> V1AuthTokenService::revokeAndClear()
{
    const QString r = m_refreshToken.trimmed();
    if (!r.isEmpty()) {
        try {
            auto revoking = AuthApi::instance().logout(r);
            const auto revoked = co_await std::move(revoking);
            (void)revoked; // best effort: the local tokens are cleared whatever the back end says
        } catch (const std::exception& e) {
            qCWarning(lcAuth) << "[V1Auth] revoking the refresh token failed:" << e.what();
        }
    }
    co_await clearAndAwaitStorage();
}
