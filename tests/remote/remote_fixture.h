// A fixture that points the REST layer at a fake back end on loopback, with a recording
// feedback sink, a recording business-day gate, fresh tokens in an in-memory store and the
// session files in a private temporary folder; the REST layer sees the real session services.
#pragma once

#include "app/core/secure/secure_store.h"
#include "app/core/config/connectivity_flag.h"
#include "app/core/services/session_port_adapters.h"
#include "app/core/session/v1_auth_session_expired_handler.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/session/v1_shared_session_epoch.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/base_client/server_request.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/program_probes.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace remotetest {

struct Toast {
    fw::ToastKind kind;
    QString title;
    QString message;
};

struct RecordingGate final : remote::BusinessDayGate {
    int notOpen = 0;
    int pendingEod = 0;
    int blockCalls = 0;
    int refreshCalls = 0;
    // The arguments of the last calls: {showMessage, navigateToSod} and {statusOnly, force}.
    std::pair<bool, bool> lastBlock{true, true};
    std::pair<bool, bool> lastRefresh{true, false};
    void signalBusinessDayNotOpen() override { ++notOpen; }
    void signalPendingEodCompletion() override { ++pendingEod; }
    QCoro::Task<bool> blockIfDayClosed(bool showMessage, bool navigateToSod) override
    {
        ++blockCalls;
        lastBlock = {showMessage, navigateToSod};
        co_return true;
    }
    QCoro::Task<void> refreshActiveDay(bool statusOnly, bool force) override
    {
        ++refreshCalls;
        lastRefresh = {statusOnly, force};
        co_return;
    }
};

// The session as the fixture's fields say.
struct FieldSession final : remote::SessionSource {
    const QString* businessId;
    const QString* userId;
    const bool* onCopiedOrders;
    FieldSession(const QString* b, const QString* u, const bool* copies) : businessId(b), userId(u), onCopiedOrders(copies) {}
    QString defaultBusinessId() const override { return *businessId; }
    QString loggedInUserId() const override { return *userId; }
    bool defaultBusinessUsesCopiedOrders() const override { return *onCopiedOrders; }
};

class RemoteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        ASSERT_TRUE(dir.isValid());
        previousRuntimeFolder = V1SharedSessionEpoch::runtimeFolder();
        V1SharedSessionEpochProbe::setRuntimeFolder(dir.path() + QStringLiteral("/session"));
        remote::switches() = remote::RemoteSwitches{};
        ASSERT_TRUE(UrlContants::rebindFromApiRoot(root()));
        remote::V1DioClient::instance().reset();
        store = std::make_shared<InMemorySecureStore>();
        V1AuthTokenService::instance().setStore(store);
        V1AuthTokenService::instance().resetForTests();
        V1AuthSessionExpiredHandler::resetForTests();
        isConnectionAvailable().set(true);
        forgetServices();
        // The REST layer reaches the real token, connectivity and session services.
        registerSessionPorts(false);
        auto& registry = fw::Registry::instance();
        registry.put<remote::SessionSource>(std::make_shared<FieldSession>(&businessId, &userId, &defaultBusinessOnCopiedOrders));
        gate = std::make_shared<RecordingGate>();
        registry.put<remote::BusinessDayGate>(gate);
        fw::setFeedbackSink({[this](fw::ToastKind k, const QString& t, const QString& m) {
                                 toasts.push_back({k, t, m});
                             },
                             [this] { ++loaderShown; }, [this] { ++loaderHidden; }});
    }
    void TearDown() override
    {
        fw::setFeedbackSink({});
        forgetServices();
        isConnectionAvailable().set(true);
        remote::V1DioClient::instance().reset();
        backend.stop();
        V1SharedSessionEpochProbe::setRuntimeFolder(previousRuntimeFolder);
    }

    QString root() const { return backend.baseUrl() + QStringLiteral("/api"); }

    // The services the REST layer looks up, removed so that each test starts with its own.
    static void forgetServices()
    {
        auto& registry = fw::Registry::instance();
        const auto force = fw::Registry::RemoveMode::Force;
        registry.remove<remote::SessionSource>({}, force);
        registry.remove<remote::BusinessDayGate>({}, force);
        registry.remove<remote::BusinessInactiveSink>({}, force);
        registry.remove<OfflineMutationQueue>({}, force);
        registry.remove<ParkedRequestQueue>({}, force);
        registry.remove<SessionTokenSource>({}, force);
        registry.remove<ConnectivitySource>({}, force);
        registry.remove<SessionExpiredSink>({}, force);
        registry.remove<SessionRefreshLock>({}, force);
        registry.remove<ConfigCacheStore>({}, force);
    }

    void holdTokens(const QString& access, const QString& refresh, const QString& accessExpiry = QString(),
                    const QString& refreshExpiry = QString())
    {
        ASSERT_TRUE(testsupport::await(V1AuthTokenService::instance().setTokens(access, refresh, accessExpiry, refreshExpiry)));
    }

    static QString past() { return QDateTime::currentDateTimeUtc().addSecs(-3600).toString(Qt::ISODate); }
    static QString future() { return QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate); }
    // An access expiry the program's clock calls valid now and past its one-minute margin once
    // 15 s more have gone by (tests that move a virtual clock that far while a request is out).
    static QString expiringWithin15s()
    {
        return fw::Clock::instance().now().toUTC().addSecs(70).toString(Qt::ISODate);
    }
    // The messages of the toasts of one kind, in the order shown.
    QStringList toastTexts(fw::ToastKind kind) const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == kind)
                out << t.message;
        return out;
    }

    testsupport::FakeBackend backend;
    QTemporaryDir dir;
    QString previousRuntimeFolder;
    std::shared_ptr<InMemorySecureStore> store;
    std::shared_ptr<RecordingGate> gate;
    QString businessId = QStringLiteral("b1");
    QString userId = QStringLiteral("u1");
    // Whether the session's default business works on its copied orders.
    bool defaultBusinessOnCopiedOrders = false;
    std::vector<Toast> toasts;
    int loaderShown = 0;
    int loaderHidden = 0;
};

// A typed call that hands back the reply's data as it came.
inline QCoro::Task<remote::ApiResult<boost::json::value>> invokeForJson(remote::HttpRequest req, bool showLoading = false)
{
    return remote::V1ApiInvoker::invoke<boost::json::value>(
        std::move(req), [](const boost::json::value& data, const boost::json::value&) { return data; },
        QStringLiteral("test.call"), showLoading);
}

inline remote::HttpRequest getRequest(const QString& path)
{
    remote::HttpRequest r;
    r.path = path;
    return r;
}

// A refresh reply with a new pair of tokens.
inline const char* kRotatedTokens =
    R"({"data":{"tokens":{"accessToken":"new-access","refreshToken":"new-refresh","accessExpiresAt":"2099-01-01T00:00:00Z"}}})";

} // namespace remotetest
