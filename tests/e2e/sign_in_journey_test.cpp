// The program's REST core against the local back end: the start-up binds it to the configured
// root, it signs in, its access token expires, one refresh happens, and it reads the app
// configuration and the business.
#include "app/models/config/app_config.h"
#include "app/base/json/json_read.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/shell/app_startup.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/app_config/app_config_api.h"
#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_sign_in.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace remote;

namespace {} // namespace

TEST(LocalBackendJourney, SignsInRefreshesOnceAfterTheTokenExpiresAndReadsConfigurationAndBusiness)
{
    // A 61-second access token: the client renews a token from a minute before its expiry, so
    // this one falls due one second after the sign-in, while its replacement stays good for the
    // rest of the journey. (Below 60 seconds every new token would be due at once, and each
    // authorised call would refresh again.)
    testsupport::LocalBackend backend({.accessTtlSeconds = 61});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();

    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    HiveServiceProbe::reset();
    StartupOptions options;
    options.secureStore = std::make_shared<InMemorySecureStore>();
    options.boxFolder = dir.path();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("MORVESSA_API_ROOT"), backend.apiRoot());
    options.settingsSources = operator_settings::Sources{environment, {}};
    options.appVersion = QStringLiteral("0.1.0");
    const auto started = testsupport::await(runCoreStartup(options));
    ASSERT_TRUE(started && started->ok && started->backEndConfigured);

    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(signedIn.has_value());
    ASSERT_TRUE(signedIn->isSuccess()) << signedIn->error()->toString().toStdString();
    const QString firstToken = V1AuthTokenService::instance().accessToken();
    ASSERT_FALSE(firstToken.isEmpty());
    const QString businessId = signedIn->data()->businessId;
    ASSERT_EQ(businessId, "biz-demo-001");

    QTest::qWait(1500); // the access token is now due
    EXPECT_TRUE(V1AuthTokenService::instance().isAccessTokenExpired());

    const auto business = testsupport::await(BusinessApi::getById(businessId, false));
    ASSERT_TRUE(business.has_value());
    ASSERT_TRUE(business->isSuccess()) << business->error()->toString().toStdString();
    EXPECT_EQ(business->data()->id, businessId);
    EXPECT_EQ(business->data()->name, "Demo Grill House");

    const auto config = testsupport::await(AppConfigApi::instance().fetch());
    ASSERT_TRUE(config.has_value());
    ASSERT_TRUE(config->isSuccess()) << config->error()->toString().toStdString();
    EXPECT_EQ(config->data()->configRevision, 2);
    const auto sync = testsupport::await(AppConfigApi::instance().sync(QStringLiteral("2")));
    ASSERT_TRUE(sync.has_value() && sync->isSuccess());
    EXPECT_TRUE(sync->data()->upToDate);

    EXPECT_NE(V1AuthTokenService::instance().accessToken(), firstToken);
    // What the back end saw: the sign-in, exactly one refresh before the business read, and the
    // configuration, read without a token.
    const QStringList expected = {
        QStringLiteral("REQ POST /api/v1/users/auth/login-with-pin 200 -"), QStringLiteral("REQ POST /api/v1/auth/refresh 200 -"),
        QStringLiteral("REQ GET /api/v1/businesses/biz-demo-001 200 -"),    QStringLiteral("REQ GET /api/v1/app-configs 200 -"),
        QStringLiteral("REQ GET /api/v1/app-configs/sync 200 -"),
    };
    const QStringList requests = backend.waitForLines(QStringLiteral("REQ "), int(expected.size()));
    EXPECT_EQ(requests, expected) << requests.join(u'\n').toStdString();

    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    V1DioClient::instance().reset();
}
