// The core services as the REST core sees them (data/remote/session_ports.h). The start-up
// registers these; so does a test that runs the REST core against the real services.
#pragma once

#include "data/remote/session_ports.h"

class TokenServiceSource final : public SessionTokenSource {
public:
    QString accessToken() const override;
    QString refreshToken() const override;
    QString sessionEpoch() const override;
    bool isAccessTokenExpired() const override;
    QCoro::Task<void> reloadIfSessionEpochChanged() override;
    QCoro::Task<bool> refreshTokens(bool endSessionOnFailure) override;
    QCoro::Task<void> storeTokens(AuthTokens tokens) override;
    QCoro::Task<void> clear() override;
};

class ConnectivityFlagSource final : public ConnectivitySource {
public:
    bool isConnectionAvailable() const override;
};

class SessionExpiredHandlerSink final : public SessionExpiredSink {
public:
    bool isTerminalAuthCode(const QString& code) const override;
    QCoro::Task<void> sessionExpired(QString reason, QString errorCode) override;
};

class CrossProcessRefreshLock final : public SessionRefreshLock {
public:
    QCoro::Task<bool> synchronized(std::function<QCoro::Task<bool>()> action) override;
};

// Keeps a received PIN only as a hash in the box (PinVault): always for the user a sign-in
// reply names, for a user record reply only when it is the signed-in user's own record (the
// PINs of other people a staff screen reads are not kept at all). The hash is derived off the UI
// thread and lands in the box a moment after the reply.
class PinVaultReceiptSink final : public PinReceiptSink {
public:
    void pinReceived(const QString& userId, const QString& pin, bool signIn) override;
};

class PreferencesConfigCacheStore final : public ConfigCacheStore {
public:
    bool isOpen() const override;
    QString getString(const QString& key) const override;
    void putString(const QString& key, const QString& value) override;
    QCoro::Task<bool> flush() override;
};

// Registers all of the above in the service registry; permanently for the start-up.
void registerSessionPorts(bool permanent);
