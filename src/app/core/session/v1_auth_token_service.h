// The one holder of the session's access and refresh tokens and their expiry texts. Tokens are
// kept in the operating system's credential store (V1SecureTokenStore), never in the clear, and
// never written to a log. Every store or clear bumps the shared session epoch so that the other
// running copies reload; refreshes run under the cross-process refresh lock so that a rotating
// refresh token is never spent twice.
#pragma once

#include "framework/clock.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class SecureStore;
class V1SecureTokenStore;
struct AuthTokens;

class V1AuthTokenService {
public:
    // Margin before an expiry from which a token counts as expired.
    static constexpr std::chrono::seconds kExpiryMargin{60};

    static V1AuthTokenService& instance();

    const QString& accessToken() const { return m_accessToken; }
    const QString& refreshToken() const { return m_refreshToken; }
    const QString& accessExpiresAt() const { return m_accessExpiresAt; }
    const QString& refreshExpiresAt() const { return m_refreshExpiresAt; }
    const QString& sessionEpoch() const { return m_sessionEpoch; }
    bool canRefresh() const { return !m_refreshToken.isEmpty(); }
    bool multiTabListenerStarted() const { return m_listenerStarted; }

    // The credential store in use; until one is installed tokens are kept in memory only.
    void setStore(std::shared_ptr<SecureStore> store);

    // Moves tokens an earlier version kept in the box, reads the epoch and the four values, and
    // starts the watch of the other copies' changes.
    QCoro::Task<void> restoreFromStorage();
    // Holds the trimmed values at once; the task finishes once the store write and then the
    // shared epoch write are done (callers that do not wait spawn it).
    QCoro::Task<void> setTokens(QString accessToken, QString refreshToken, QString accessExpiresAt, QString refreshExpiresAt);
    QCoro::Task<void> setFromAuthTokens(AuthTokens tokens);

    // Memory only: cheap enough for every request.
    bool isAccessTokenExpired() const;
    bool isRefreshTokenExpired() const;

    // Re-reads the store when another copy changed the epoch.
    QCoro::Task<void> reloadIfSessionEpochChanged();

    // True when a valid access token is held afterwards; no call is made while the access token
    // is still valid. `endSessionOnFailure` lets a refresh that fails for good (a locally expired
    // refresh token, a refusal with a terminal code) end the session; any other failure keeps the
    // tokens for a later try. Runs under the cross-process refresh lock, also within one process.
    QCoro::Task<bool> refreshTokens(bool endSessionOnFailure);

    // Both blank memory and move to a new epoch at once (a refresh reply of the old session is
    // then dropped). clear() finishes the deletes and the shared epoch write in its task;
    // clearAndAwaitStorage() does the same, and is what callers use that must not go on before
    // the store is empty.
    QCoro::Task<void> clear();
    QCoro::Task<void> clearAndAwaitStorage();
    // Revokes the refresh token at the back end (best effort), then clearAndAwaitStorage().
    QCoro::Task<void> revokeAndClear();

    // Test support: empties memory and stops the watch, without touching the store or the epoch.
    void resetForTests();

    // An ISO-8601 text as UTC (a text without a zone is local time); nothing when blank or unparsable.
    static std::optional<QDateTime> parseIso(const QString& text);
    // The "exp" (whole seconds) of a JWT's payload, unverified; nothing for any other shape.
    static std::optional<QDateTime> parseJwtExpiry(const QString& token);

private:
    V1AuthTokenService();
    void applyStored(const QMap<QString, QString>& values);
    QCoro::Task<void> migrateLegacyPlaintextTokens();
    void clearLegacyPlaintextTokens();
    QString nextEpoch();
    void ensureMultiTabListener();
    QCoro::Task<void> onSessionEpochChanged();
    void clearInMemory();
    QCoro::Task<bool> refreshUnderLock(bool endSessionOnFailure);

    QString m_accessToken;
    QString m_refreshToken;
    QString m_accessExpiresAt;
    QString m_refreshExpiresAt;
    QString m_sessionEpoch;
    std::shared_ptr<V1SecureTokenStore> m_store;
    bool m_listenerStarted = false;
    fw::Timer m_listener;
};
