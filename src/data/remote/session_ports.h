// What the REST core needs from the session it serves, as small interfaces: the core services
// implement them and the start-up (or a test) registers them in the service registry. The REST
// core never reaches those services directly.
//
// When nothing is registered the core behaves as a client without a session: no tokens, the
// connection counted as available (as the connectivity flag is until its first reading), a
// session expiry that has nobody to end, a refresh lock that runs its action at once and a
// configuration cache that is not open.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

struct AuthTokens;

// The holder of the session's tokens.
class SessionTokenSource {
public:
    virtual ~SessionTokenSource() = default;
    virtual QString accessToken() const = 0;
    virtual QString refreshToken() const = 0;
    // Changes with every new session (sign-in, sign-out, refresh from another process).
    virtual QString sessionEpoch() const = 0;
    virtual bool isAccessTokenExpired() const = 0;
    virtual QCoro::Task<void> reloadIfSessionEpochChanged() = 0;
    // True when a valid access token is held afterwards.
    virtual QCoro::Task<bool> refreshTokens(bool endSessionOnFailure) = 0;
    // Finishes when the tokens are stored.
    virtual QCoro::Task<void> storeTokens(AuthTokens tokens) = 0;
    virtual QCoro::Task<void> clear() = 0;
};

// "Is a network connection available" as last read.
class ConnectivitySource {
public:
    virtual ~ConnectivitySource() = default;
    virtual bool isConnectionAvailable() const = 0;
};

// Ends a session the back end shows cannot continue.
class SessionExpiredSink {
public:
    virtual ~SessionExpiredSink() = default;
    virtual bool isTerminalAuthCode(const QString& code) const = 0;
    virtual QCoro::Task<void> sessionExpired(QString reason, QString errorCode) = 0;
};

// The lock every process takes around replacing the session's tokens.
class SessionRefreshLock {
public:
    virtual ~SessionRefreshLock() = default;
    virtual QCoro::Task<bool> synchronized(std::function<QCoro::Task<bool>()> action) = 0;
};

// The local key-value store the configuration cache lives in.
class ConfigCacheStore {
public:
    virtual ~ConfigCacheStore() = default;
    virtual bool isOpen() const = 0;
    virtual QString getString(const QString& key) const = 0; // "" when none
    virtual void putString(const QString& key, const QString& value) = 0;
    // True when what was written reached the disk.
    virtual QCoro::Task<bool> flush() = 0;
};

// Where a PIN that a reply carries goes before the user record is read without it: the core
// keeps only a slow hash of it, never the PIN. Without a registered sink the PIN is dropped.
class PinReceiptSink {
public:
    virtual ~PinReceiptSink() = default;
    // `signIn`: a sign-in, bootstrap or registration reply (the user is the one signing in);
    // otherwise a reply holding one user record.
    virtual void pinReceived(const QString& userId, const QString& pin, bool signIn) = 0;
};

namespace session_ports {

// The registered implementation, or the stand-in described above; never null.
std::shared_ptr<SessionTokenSource> tokens();
bool isConnectionAvailable();
std::shared_ptr<SessionExpiredSink> expiredSink();
std::shared_ptr<SessionRefreshLock> refreshLock();
std::shared_ptr<ConfigCacheStore> configCache();
// Hands a received PIN to the registered sink (nothing when none is registered or `pin` is empty).
void pinReceived(const QString& userId, const QString& pin, bool signIn);

} // namespace session_ports
