// The one holder of the session's access and refresh tokens and their expiry texts. Tokens are
// kept in the operating system's credential store (SecureStore), never in the clear, and never
// written to a log. Refreshes run under the cross-process refresh lock.
#pragma once

#include <QtCore/QString>

#include <memory>

#include <qcoro/qcorotask.h>

class SecureStore;
struct AuthTokens;

class V1AuthTokenService {
public:
    static V1AuthTokenService& instance();

    const QString& accessToken() const { return m_accessToken; }
    const QString& refreshToken() const { return m_refreshToken; }
    const QString& accessExpiresAt() const { return m_accessExpiresAt; }
    const QString& refreshExpiresAt() const { return m_refreshExpiresAt; }
    const QString& sessionEpoch() const { return m_sessionEpoch; }
    bool canRefresh() const { return !m_refreshToken.isEmpty(); }

    // The credential store in use; until one is installed tokens live in memory only.
    void setStore(std::shared_ptr<SecureStore> store);

    QCoro::Task<void> restoreFromStorage();
    // Stores trimmed values in memory at once; the returned task finishes when the store write
    // and the epoch write are done.
    QCoro::Task<void> setTokens(QString accessToken, QString refreshToken, QString accessExpiresAt, QString refreshExpiresAt);
    QCoro::Task<void> setFromAuthTokens(const AuthTokens& tokens);

    bool isAccessTokenExpired() const;
    bool isRefreshTokenExpired() const;

    QCoro::Task<void> reloadIfSessionEpochChanged();

    // True when a valid access token is held afterwards. `refusedToken`, when given, is the
    // access token the back end has just refused: the refresh is then skipped only when the
    // held token is no longer that one (someone else already replaced it).
    QCoro::Task<bool> refreshTokens(bool endSessionOnFailure, QString refusedToken = QString());

    QCoro::Task<void> clear();
    QCoro::Task<void> clearAndAwaitStorage() { return clear(); }
    QCoro::Task<void> revokeAndClear();

    // Test support: empties memory without touching the store or the epoch.
    void resetForTests();

    static std::optional<QDateTime> parseIso(const QString& text);
    static std::optional<QDateTime> parseJwtExpiry(const QString& token);

private:
    V1AuthTokenService();
    QCoro::Task<void> readStore();
    QCoro::Task<void> bumpSessionEpoch();

    QString m_accessToken;
    QString m_refreshToken;
    QString m_accessExpiresAt;
    QString m_refreshExpiresAt;
    QString m_sessionEpoch;
    std::shared_ptr<SecureStore> m_store;
};
