#include "app/core/navigation/auth_middleware.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class Profile { None, User, Business };

struct GuardRow {
    const char* name;
    bool largeScreen;
    bool loginRequired;
    bool businessRequired;
    bool signedIn;
    Profile profile;
    std::vector<const char*> businesses; // statuses of the stored businesses ("01" active)
    const char* route;
    const char* expectedRedirect; // "" for none
    const char* expectedDefaultBusiness;
};

Business guardBusiness(int index, const char* status)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-%1").arg(index);
    b.status = QString::fromLatin1(status);
    return b;
}

class RouteGuards : public ::testing::TestWithParam<GuardRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        m_largeScreen = AppPlateform::isWebOrDesktopPlateform;
    }
    void TearDown() override
    {
        AppPlateform::isWebOrDesktopPlateform = m_largeScreen;
        HiveServiceProbe::reset();
    }
    QTemporaryDir dir;
    InMemorySecureStore credentials;

private:
    bool m_largeScreen = false;
};

TEST_P(RouteGuards, RedirectAsTheSessionSays)
{
    const GuardRow& row = GetParam();
    AppPlateform::isWebOrDesktopPlateform = row.largeScreen;
    std::vector<Business> businesses;
    for (const char* status : row.businesses)
        businesses.push_back(guardBusiness(int(businesses.size()) + 1, status));
    BusinessContext::storeBusinessList(BusinessContext::kBusinessesOfUser, businesses);
    if (row.signedIn) {
        User u = User::empty();
        u.id = QStringLiteral("usr-1");
        u.role = QStringLiteral("ADMIN");
        Session::storeLoggedInUser(u);
    }
    if (row.profile == Profile::Business)
        SharedPrefQuery::setBusinessAsDefault(businesses.at(0));
    else if (row.profile == Profile::User)
        SharedPrefQuery::setUserAsDefault();

    const QString route = QString::fromLatin1(row.route);
    std::vector<fw::Middleware> guards;
    if (route.endsWith(QLatin1String("favourites")))
        guards.push_back(RequireShippingAddressMiddleware());
    guards.push_back(AuthMiddleware(QStringLiteral("SomeView"), row.loginRequired, row.businessRequired));
    std::optional<fw::Redirect> redirect;
    for (const auto& guard : guards)
        if ((redirect = guard(route)))
            break;

    EXPECT_EQ(redirect ? redirect->path : QString(), QLatin1String(row.expectedRedirect));
    if (redirect) {
        EXPECT_FALSE(redirect->arguments.has_value());
    }
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QLatin1String(row.expectedDefaultBusiness));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RouteGuards,
    ::testing::Values(
        GuardRow{"PublicRouteNeverRedirects", true, false, false, false, Profile::None, {}, "/signin", "", ""},
        GuardRow{"SignedOutOnABusinessRouteLandsOnTheStorefront",
                 true,
                 true,
                 true,
                 false,
                 Profile::None,
                 {"01"},
                 "/orders",
                 "/restaurants",
                 ""},
        GuardRow{"SignedOutOnAMobileFavouritesRoutePassesTheAddressGuardThenLands",
                 false,
                 true,
                 false,
                 false,
                 Profile::None,
                 {},
                 "/app/restaurants/favourites",
                 "/app/restaurants/listing",
                 ""},
        GuardRow{"LandingRouteNeverRedirectsToItself", true, true, false, false, Profile::None, {}, "/restaurants", "", ""},
        GuardRow{"SignedInOnALoginOnlyRouteOpens", true, true, false, true, Profile::User, {}, "/profile", "", ""},
        GuardRow{
            "BusinessProfileWithItsBusinessOpens", true, true, true, true, Profile::Business, {"01"}, "/orders", "", "biz-1"},
        GuardRow{"CustomerProfileIsSwitchedToItsActiveBusinessAndLandsOnTheDashboard",
                 true,
                 true,
                 true,
                 true,
                 Profile::User,
                 {"02", "01"},
                 "/orders",
                 "/dashboard",
                 "biz-2"},
        GuardRow{"MobileBusinessLandingIsTheMobileDashboard",
                 false,
                 true,
                 true,
                 true,
                 Profile::User,
                 {"01"},
                 "/app/orders",
                 "/business/dashboard",
                 "biz-1"},
        GuardRow{"NoBusinessesLandsOnTheStorefrontAndKeepsTheProfile",
                 true,
                 true,
                 true,
                 true,
                 Profile::User,
                 {},
                 "/orders",
                 "/restaurants",
                 ""},
        GuardRow{"OnlyInactiveBusinessesLandOnTheStorefront",
                 true,
                 true,
                 true,
                 true,
                 Profile::User,
                 {"02"},
                 "/orders",
                 "/restaurants",
                 ""}),
    [](const ::testing::TestParamInfo<GuardRow>& info) { return std::string(info.param.name); });

} // namespace
