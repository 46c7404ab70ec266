#include "data/remote/session_ports.h"

#include "data/remote/v1/auth/auth_api.h"
#include "framework/log.h"
#include "framework/registry.h"

namespace session_ports {

namespace {

// Empty tokens that do not count as expired, and a refresh that reports failure: a caller is never
// told that it holds a valid token.
class NoSessionTokens final : public SessionTokenSource {
public:
    QString accessToken() const override { return {}; }
    QString refreshToken() const override { return {}; }
    QString sessionEpoch() const override { return {}; }
    bool isAccessTokenExpired() const override { return false; }
    QCoro::Task<void> reloadIfSessionEpochChanged() override { co_return; }
    QCoro::Task<bool> refreshTokens(bool) override { co_return false; }
    QCoro::Task<void> storeTokens(AuthTokens) override
    {
        qCWarning(lcAuth) << "[Auth] no token holder is registered; tokens not kept";
        co_return;
    }
    QCoro::Task<void> clear() override { co_return; }
};

class NoSessionExpiredSink final : public SessionExpiredSink {
public:
    bool isTerminalAuthCode(const QString&) const override { return false; }
    QCoro::Task<void> sessionExpired(QString reason, QString) override
    {
        qCWarning(lcAuth) << "[Auth] session expired with nobody to end it:" << reason;
        co_return;
    }
};

class UnlockedRefresh final : public SessionRefreshLock {
public:
    QCoro::Task<bool> synchronized(std::function<QCoro::Task<bool>()> action) override
    {
        // The action is a by-value parameter and so lives in this coroutine's frame; whatever it
        // captured stays alive until the awaited task ends.
        auto task = action();
        const bool ok = co_await std::move(task);
        co_return ok;
    }
};

class ClosedConfigCache final : public ConfigCacheStore {
public:
    bool isOpen() const override { return false; }
    QString getString(const QString&) const override { return {}; }
    void putString(const QString&, const QString&) override {}
    // False because nothing was kept, so nothing reached the disk.
    QCoro::Task<bool> flush() override { co_return false; }
};

template <typename Port, typename Fallback>
std::shared_ptr<Port> registeredOr()
{
    if (auto found = fw::Registry::instance().find<Port>())
        return found;
    static const auto fallback = std::make_shared<Fallback>();
    return fallback;
}

} // namespace

std::shared_ptr<SessionTokenSource> tokens()
{
    return registeredOr<SessionTokenSource, NoSessionTokens>();
}

bool isConnectionAvailable()
{
    const auto source = fw::Registry::instance().find<ConnectivitySource>();
    return !source || source->isConnectionAvailable();
}

std::shared_ptr<SessionExpiredSink> expiredSink()
{
    return registeredOr<SessionExpiredSink, NoSessionExpiredSink>();
}

std::shared_ptr<SessionRefreshLock> refreshLock()
{
    return registeredOr<SessionRefreshLock, UnlockedRefresh>();
}

std::shared_ptr<ConfigCacheStore> configCache()
{
    return registeredOr<ConfigCacheStore, ClosedConfigCache>();
}

void pinReceived(const QString& userId, const QString& pin, bool signIn)
{
    if (pin.isEmpty())
        return;
    if (const auto sink = fw::Registry::instance().find<PinReceiptSink>())
        sink->pinReceived(userId, pin, signIn);
}

} // namespace session_ports
