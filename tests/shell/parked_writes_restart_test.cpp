// Writes parked while the back end could not be reached, across a restart of the program: the
// real start-up runs twice over the same data folder and the same credential store, and the
// back end (on loopback) counts what reaches it.
#include "app/core/config/connectivity_flag.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/connectivity_service.h"
#include "app/core/services/no_internet_manager.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/legacy_preferences.h"
#include "app/shell/app_startup.h"
#include "data/local/parked_write_store.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/base_client/server_request.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "framework/registry.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/program_probes.h"

#include <QtCore/QProcessEnvironment>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace parked_restart_test {

struct RestartKinds final : ConnectionKindsSource {
    bool connected = false;
    QCoro::Task<std::optional<std::vector<ConnectionKind>>> checkConnectivity() override
    {
        std::optional<std::vector<ConnectionKind>> kinds(std::in_place);
        if (connected)
            kinds->push_back(ConnectionKind::Ethernet);
        co_return kinds;
    }
    fw::Subscription onChanged(std::function<void()>) override { return {}; }
};

class ParkedWritesRestart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(backend.start());
        for (int i = 1; i <= kWrites; ++i)
            backend.on("PATCH", "/api/collections/users/docs/u" + std::to_string(i), testsupport::ScriptedReply::json(200, "{}"));
    }
    void TearDown() override
    {
        endProgram();
        isConnectionAvailable().set(true);
        UrlContants::rebindFromApiRoot(rootBefore);
        remote::V1DioClient::instance().reset();
    }

    // One run of the program's own start-up over the test's folder and credential store.
    void startProgram(bool connected)
    {
        os->connected = connected;
        isConnectionAvailable().set(connected);
        // The test's connection source; the start keeps a registered one.
        fw::Registry::PutOptions permanent;
        permanent.permanent = true;
        fw::Registry::instance().put<ConnectivityService>(std::make_shared<ConnectivityService>(os), permanent);
        StartupOptions options;
        options.secureStore = secure;
        options.boxFolder = dir.path();
        options.legacy = &legacy;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("MORVESSA_API_ROOT"), backend.baseUrl() + QStringLiteral("/api"));
        options.settingsSources = operator_settings::Sources{environment, {}};
        const auto started = testsupport::await(runCoreStartup(options));
        ASSERT_TRUE(started.has_value());
        ASSERT_TRUE(started->ok) << started->error.toStdString();
    }
    // What the end of the process does to what this run held in memory.
    void endProgram()
    {
        fw::Registry::instance().clear();
        if (HiveService::isInitialized())
            testsupport::await(HiveService::flush());
        HiveServiceProbe::reset();
        Session::resetForTests();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
    }
    size_t patchesReceived()
    {
        size_t count = 0;
        for (const auto& request : backend.requests())
            count += request.method == "PATCH" ? 1 : 0;
        return count;
    }

    static constexpr int kWrites = 5;
    QTemporaryDir dir;
    testsupport::FakeBackend backend;
    std::shared_ptr<InMemorySecureStore> secure = std::make_shared<InMemorySecureStore>();
    storage::SettingsLegacyPreferences legacy{dir.filePath(QStringLiteral("old.ini")), QSettings::IniFormat};
    std::shared_ptr<RestartKinds> os = std::make_shared<RestartKinds>();
    QString rootBefore = UrlContants::BASE_URL();
};

TEST_F(ParkedWritesRestart, WritesParkedByTheSignedInUserReachTheBackEndAfterARestart)
{
    // First run: the user is signed in and the back end is out of reach; five changes are kept
    // on disk in the form the manager keeps them (stamped with the user they were made by).
    startProgram(false);
    User user;
    user.id = QStringLiteral("u-owner");
    Session::storeLoggedInUser(user);
    {
        auto store = ParkedWriteStore::open(dir.path() + QStringLiteral("/parked"));
        ASSERT_TRUE(store);
        for (int i = 1; i <= kWrites; ++i) {
            RequestAttr write;
            write.url = QStringLiteral("UPDATE_USER/u%1").arg(i);
            write.requestType = HttpMethod::PUT;
            write.body = boost::json::object{{"name", "change " + std::to_string(i)}};
            const QString request = QString::fromStdString(boost::json::serialize(ServerRequest::offlinePayload(write)));
            ASSERT_TRUE(store->park(QStringLiteral("key-%1").arg(i), request));
        }
    }
    endProgram();

    // Second run, with the back end answering: every change reaches it once, and none is left.
    startProgram(true);
    EXPECT_TRUE(testsupport::waitUntil([&] { return patchesReceived() == size_t(kWrites); }))
        << patchesReceived() << " of " << kWrites << " reached the back end";
    auto store = ParkedWriteStore::open(dir.path() + QStringLiteral("/parked"));
    ASSERT_TRUE(store);
    EXPECT_TRUE(testsupport::waitUntil([&] { return store->unsent().empty(); }));
    EXPECT_TRUE(store->failed().empty()) << store->failed().front().error.toStdString();
    EXPECT_EQ(patchesReceived(), size_t(kWrites)) << "each once";
}

} // namespace parked_restart_test
