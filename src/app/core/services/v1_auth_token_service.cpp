#include "app/core/services/v1_auth_token_service.h"

#include "app/core/secure/secure_store.h"
#include "app/core/services/v1_auth_session_expired_handler.h"
#include "app/core/services/v1_shared_session_epoch.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/auth/auth_api.h"
#include "framework/clock.h"

#include <QtCore/QDebug>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {
const char* const kKeys[] = {"v1AccessToken", "v1RefreshToken", "v1AccessExpiresAt", "v1RefreshExpiresAt"};
}

V1AuthTokenService& V1AuthTokenService::instance()
{
    static V1AuthTokenService s;
    return s;
}

V1AuthTokenService::V1AuthTokenService() : m_store(std::make_shared<InMemorySecureStore>()) {}

void V1AuthTokenService::setStore(std::shared_ptr<SecureStore> store)
{
    m_store = store ? std::move(store) : std::make_shared<InMemorySecureStore>();
}

void V1AuthTokenService::resetForTests()
{
    m_accessToken.clear();
    m_refreshToken.clear();
    m_accessExpiresAt.clear();
    m_refreshExpiresAt.clear();
    m_sessionEpoch.clear();
}

QCoro::Task<void> V1AuthTokenService::readStore()
{
    auto store = m_store;
    QString values[4];
    for (int i = 0; i < 4; ++i) {
        auto r = co_await store->read(QLatin1String(kKeys[i]));
        if (!r.status.ok())
            qWarning().noquote() << "V1SecureTokenStore.read(" + QLatin1String(kKeys[i]) + ") failed:" << r.status.message;
        else if (r.value)
            values[i] = QString::fromUtf8(*r.value).trimmed();
    }
    m_accessToken = values[0];
    m_refreshToken = values[1];
    m_accessExpiresAt = values[2];
    m_refreshExpiresAt = values[3];
}

QCoro::Task<void> V1AuthTokenService::restoreFromStorage()
{
    m_sessionEpoch = co_await V1SharedSessionEpoch::read();
    co_await readStore();
}

QCoro::Task<void> V1AuthTokenService::bumpSessionEpoch()
{
    m_sessionEpoch = QString::number(fw::Clock::instance().now().toMSecsSinceEpoch());
    co_await V1SharedSessionEpoch::write(m_sessionEpoch);
}

QCoro::Task<void> V1AuthTokenService::setTokens(QString accessToken, QString refreshToken, QString accessExpiresAt,
                                                QString refreshExpiresAt)
{
    m_accessToken = accessToken.trimmed();
    m_refreshToken = refreshToken.trimmed();
    m_accessExpiresAt = accessExpiresAt.trimmed();
    m_refreshExpiresAt = refreshExpiresAt.trimmed();
    const QString values[4] = {m_accessToken, m_refreshToken, m_accessExpiresAt, m_refreshExpiresAt};
    auto store = m_store;
    for (int i = 0; i < 4; ++i) {
        const QString key = QLatin1String(kKeys[i]);
        SecureStore::Status st;
        if (values[i].isEmpty())
            st = co_await store->remove(key);
        else
            st = co_await store->write(key, values[i].toUtf8());
        if (!st.ok())
            qWarning().noquote() << "V1SecureTokenStore.write(" + key + ") failed:" << st.message;
    }
    co_await bumpSessionEpoch();
}

QCoro::Task<void> V1AuthTokenService::setFromAuthTokens(const AuthTokens& t)
{
    return setTokens(t.accessToken, t.refreshToken, t.accessExpiresAt, t.refreshExpiresAt);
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
    auto decoded =
        QByteArray::fromBase64Encoding(payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QJsonParseError err;
    const auto doc = QJsonDocument::fromJson(*decoded, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue exp = doc.object().value(QLatin1String("exp"));
    if (!exp.isDouble())
        return std::nullopt;
    const double d = exp.toDouble();
    if (d != double(qint64(d)))
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(qint64(d), Qt::UTC);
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
    return fw::Clock::instance().now() > expiry->addSecs(-60);
}

bool V1AuthTokenService::isRefreshTokenExpired() const
{
    if (m_refreshToken.isEmpty())
        return true;
    const auto expiry = parseIso(m_refreshExpiresAt);
    if (!expiry)
        return false;
    return fw::Clock::instance().now() > expiry->addSecs(-60);
}

QCoro::Task<void> V1AuthTokenService::reloadIfSessionEpochChanged()
{
    const QString epoch = co_await V1SharedSessionEpoch::read();
    if (epoch.isEmpty() || epoch == m_sessionEpoch)
        co_return;
    m_sessionEpoch = epoch;
    co_await readStore();
}

QCoro::Task<bool> V1AuthTokenService::refreshTokens(bool endSessionOnFailure, QString refusedToken)
{
    if (!remote::switches().apiAuthEnabled)
        co_return true;
    // A named action: GCC 12 destroys closure temporaries of a co_await expression twice.
    std::function<QCoro::Task<bool>()> action = [this, endSessionOnFailure, refusedToken]() -> QCoro::Task<bool> {
        co_await reloadIfSessionEpochChanged();
        const QString r = m_refreshToken.trimmed();
        if (r.isEmpty())
            co_return false;
        if (refusedToken.isEmpty()) {
            if (!isAccessTokenExpired())
                co_return true;
        } else if (!m_accessToken.isEmpty() && m_accessToken != refusedToken && !isAccessTokenExpired()) {
            // Another caller already replaced the refused token.
            co_return true;
        }
        if (isRefreshTokenExpired()) {
            if (endSessionOnFailure)
                co_await V1AuthSessionExpiredHandler::handle(QStringLiteral("refresh_token_expired_local"),
                                                             QStringLiteral("AUTH_REFRESH_EXPIRED"));
            co_return false;
        }
        auto result = co_await AuthApi::instance().refresh(r);
        if (result.isSuccess())
            co_return !m_accessToken.isEmpty();
        const QString code = result.error()->code();
        if (endSessionOnFailure && V1AuthSessionExpiredHandler::isTerminalAuthCode(code))
            co_await V1AuthSessionExpiredHandler::handle(QStringLiteral("refresh_api_failed"), code);
        co_return false;
    };
    const bool ok = co_await V1CrossProcessRefreshLock::synchronized(std::move(action));
    co_return ok;
}

QCoro::Task<void> V1AuthTokenService::clear()
{
    m_accessToken.clear();
    m_refreshToken.clear();
    m_accessExpiresAt.clear();
    m_refreshExpiresAt.clear();
    auto store = m_store;
    for (const char* k : kKeys) {
        auto st = co_await store->remove(QLatin1String(k));
        if (!st.ok())
            qWarning().noquote() << "V1SecureTokenStore.delete(" + QLatin1String(k) + ") failed:" << st.message;
    }
    co_await bumpSessionEpoch();
}

QCoro::Task<void> V1AuthTokenService::revokeAndClear()
{
    const QString r = m_refreshToken.trimmed();
    if (!r.isEmpty())
        co_await AuthApi::instance().logout(r);
    co_await clear();
}
