// The program's own wiring: what the core rules read of the session comes from the box once it is
// open, and nothing before.
#include "app/core/secure/secure_store.h"
#include "app/core/services/connectivity_flag.h"
#include "app/core/services/v1_auth_token_service.h"
#include "app/core/services/v1_shared_session_epoch.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/utils/session_view.h"
#include "app/core/utils/shared_pref_query.h"
#include "app/core/utils/user_session.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/shell/service_wiring.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/app_config/app_config_local_cache.h"
#include "framework/registry.h"
#include "framework/translations.h"
#include "l10n/app_translation.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ServiceWiringTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fw::Translations::instance().clear();
        l10n::installTranslations();
        wireAppServices();
    }
    void TearDown() override
    {
        HiveService::resetForTesting();
        fw::Translations::instance().clear();
    }

    QTemporaryDir dir;
    InMemorySecureStore secure;
};

TEST_F(ServiceWiringTest, SessionReadsComeFromTheOpenBox)
{
    // Before the box is open: no business, nobody signed in, the restaurant label.
    HiveService::resetForTesting();
    EXPECT_EQ(session_view::defaultBusiness(), nullptr);
    EXPECT_EQ(session_view::signedInUser(), nullptr);
    EXPECT_EQ(session_view::defaultProfileState(), QString());
    EXPECT_EQ(l10n::inStoreOrderTypeLabel(), fw::tr(QStringLiteral("totalDineIn")));
    ASSERT_NE(session_view::appConfig(), nullptr);

    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    EXPECT_EQ(session_view::defaultBusiness(), nullptr); // an empty box stores none
    User user = User::empty();
    user.id = QStringLiteral("u1");
    user.role = QStringLiteral("ADMIN");
    UserSession::storeLoggedInUser(user);
    Business business = Business::empty();
    business.id = QStringLiteral(" b1 ");
    business.businessType = QStringLiteral("RETAILER");
    business.addressInfo.countryCode = QStringLiteral("GB");
    SharedPrefQuery::setBusinessAsDefault(business);

    EXPECT_EQ(session_view::defaultBusinessId(), QStringLiteral("b1"));
    const User* signedIn = session_view::signedInUser();
    ASSERT_NE(signedIn, nullptr);
    EXPECT_EQ(signedIn->id, QStringLiteral("u1"));
    EXPECT_EQ(session_view::defaultProfileState(), QStringLiteral("business"));
    EXPECT_EQ(l10n::inStoreOrderTypeLabel(), fw::tr(QStringLiteral("textInStoreOnly")));
    EXPECT_EQ(BusinessDateTime::offsetHoursForBusiness(), 0);
    EXPECT_EQ(session_view::appConfig(), &UserSession::getInstance().appConfig);
}

TEST_F(ServiceWiringTest, TheRestCoreReadsTheSessionThroughTheWiredServices)
{
    V1AuthTokenService::instance().resetForTests();
    ASSERT_TRUE(testsupport::await(
        V1AuthTokenService::instance().setTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1"), QString(), QString())));
    const auto tokens = session_ports::tokens();
    EXPECT_EQ(tokens->accessToken(), QStringLiteral("access-1"));
    EXPECT_EQ(tokens->refreshToken(), QStringLiteral("refresh-1"));
    EXPECT_EQ(tokens->sessionEpoch(), V1AuthTokenService::instance().sessionEpoch());
    EXPECT_FALSE(tokens->sessionEpoch().isEmpty());
    ASSERT_TRUE(testsupport::await(tokens->clear()));
    EXPECT_TRUE(V1AuthTokenService::instance().accessToken().isEmpty());

    isConnectionAvailable().set(false);
    EXPECT_FALSE(session_ports::isConnectionAvailable());
    isConnectionAvailable().set(true);
    EXPECT_TRUE(session_ports::isConnectionAvailable());

    // The configuration cache lives in the box: nothing before it is open, kept once it is.
    HiveService::resetForTesting();
    AppConfig config;
    config.configRevision = 7;
    ASSERT_TRUE(testsupport::await(AppConfigLocalCache::save(config)));
    EXPECT_FALSE(AppConfigLocalCache::load().has_value());
    ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/appdata")));
    ASSERT_TRUE(testsupport::await(AppConfigLocalCache::save(config)));
    const auto cached = AppConfigLocalCache::load();
    ASSERT_TRUE(cached.has_value());
    EXPECT_EQ(cached->configRevision, 7);
    V1AuthTokenService::instance().resetForTests();
}

} // namespace
