// Every screen of a business sidebar menu and of the platform team, opened directly by each role
// over a real navigator: it opens, or the role lands on the dashboard (a menu it may not use) or
// on the not-found page (a platform-team screen). The screens need not exist yet: each path gets
// the entry the route table would give its row.
#include "app/core/constants/routes.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_settings.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "app/core/session/business_context.h"
#include "app/models/business.h"
#include "app/models/user.h"
#include "app/routes/route_entries.h"
#include "framework/navigator.h"
#include "routes/expected_routes.h"
#include "support/test_box.h"
#include "support/program_probes.h"
#include "support/named_paths.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace routes_test {
// Failures name the route.
inline void PrintTo(const GuardedRoute& row, std::ostream* os)
{
    *os << row.path.toStdString();
}
} // namespace routes_test

namespace guarded_routes_test {

using routes_test::GuardedRoute;

// The roles each route is tried with: the business roles of the built-in menus, one the menus do
// not name, a platform-team member and the system administrator.
const QStringList& roles()
{
    static const QStringList list{
        QStringLiteral("SUPER_ADMIN"),   QStringLiteral("ADMIN"),       QStringLiteral("STORE_MANAGER"),
        QStringLiteral("CASHIER"),       QStringLiteral("ORDER_TAKER"), QStringLiteral("DELIVERY_PERSON"),
        QStringLiteral("SALES_MANAGER"), QStringLiteral("SA_SUPPORT"),  QStringLiteral("SYSTEM_ADMIN")};
    return list;
}

QWidget* pageNamedByPattern(const fw::RouteContext& ctx)
{
    auto* page = new QWidget;
    page->setObjectName(ctx.pattern);
    return page;
}

fw::RouteEntry entryFor(const QString& path, AppPages::Access access)
{
    return AppPages::guardedEntry(
        {.path = path, .title = path, .screenName = QStringLiteral("ProbeView"), .access = access, .page = pageNamedByPattern});
}

class GuardedRouteByRole : public ::testing::TestWithParam<GuardedRoute> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(credentials, dir.path()));
        Session::resetForTests();
        AppPlateform::isWebOrDesktopPlateform = true;
        AppPlateform::isDesktopPlateform = true;
        AppPlateform::isMobilePlateform = false;
        AppSettings::forceDesktopWebLikeUi = true;

        using AppPages::Access;
        fw::RouteTable& table = navigator->routes();
        table.add(AppPages::unguardedEntry({.path = Routes::PAGE_NOT_FOUND, .page = pageNamedByPattern}));
        table.add(entryFor(Routes::PATH_WELCOME, Access::open));
        table.add(entryFor(Routes::BUSINESS_DASHBOARD_WEB, Access::signedIn));
        // A menu's screen asks for a business profile, a platform-team screen only for a sign-in.
        const GuardedRoute& row = GetParam();
        table.add(entryFor(row.path, *row.menuId ? Access::business : Access::signedIn));
    }
    void TearDown() override
    {
        navigator.reset();
        AppPlateform::isWebOrDesktopPlateform = saved.large;
        AppPlateform::isDesktopPlateform = saved.desktop;
        AppPlateform::isMobilePlateform = saved.mobile;
        AppSettings::forceDesktopWebLikeUi = saved.force;
        HiveServiceProbe::reset();
    }

    // Signed in with `role`, the business's profile chosen, the business with the built-in menus.
    static void signInAs(const QString& role)
    {
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("biz-1");
        business.status = QStringLiteral("01");
        BusinessContext::storeBusinessList(BusinessContext::kBusinessesOfUser, {business});
        User user = User::empty();
        user.id = QStringLiteral("usr-1");
        user.role = role;
        Session::storeLoggedInUser(user);
        SharedPrefQuery::setBusinessAsDefault(business);
    }

    QTemporaryDir dir;
    InMemorySecureStore credentials;
    std::unique_ptr<fw::Navigator> navigator = std::make_unique<fw::Navigator>();

private:
    struct {
        bool large = AppPlateform::isWebOrDesktopPlateform;
        bool desktop = AppPlateform::isDesktopPlateform;
        bool mobile = AppPlateform::isMobilePlateform;
        bool force = AppSettings::forceDesktopWebLikeUi;
    } saved;
};

TEST_P(GuardedRouteByRole, OpensForItsRolesAndSendsTheOthersAway)
{
    const GuardedRoute& row = GetParam();
    const QSet<QString> opensFor = [&] {
        const QStringList list = QString::fromLatin1(row.opensFor).split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    const QString refusedLanding = *row.menuId ? Routes::BUSINESS_DASHBOARD_WEB : Routes::PAGE_NOT_FOUND;
    for (const QString& role : roles()) {
        SCOPED_TRACE(role.toStdString());
        signInAs(role);
        navigator->offAllNamed(Routes::PATH_WELCOME);
        navigator->toNamed(row.path);
        ASSERT_TRUE(navigator->top().has_value());
        EXPECT_EQ(navigator->top()->pattern, opensFor.contains(role) ? row.path : refusedLanding);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, GuardedRouteByRole, ::testing::ValuesIn(routes_test::guardedRoutes()),
                         [](const ::testing::TestParamInfo<GuardedRoute>& info) {
                             QString name = info.param.path;
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return name.toStdString();
                         });

// The route tables guard exactly the routes tried above, each under the menu named there, and
// every console path ("/admin/...") is a platform-team screen.
TEST(GuardedRouteTables, GuardExactlyTheRoutesTriedByRole)
{
    QSet<QString> guarded;
    for (const Routes::MenuRoutes& menu : Routes::menuGuardedRoutes())
        for (const QString& path : menu.routes) {
            SCOPED_TRACE(path.toStdString());
            EXPECT_FALSE(guarded.contains(path)) << "listed under two menus";
            guarded.insert(path);
        }
    for (const QString& path : Routes::platformTeamRoutes()) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(guarded.contains(path)) << "a menu's screen and a platform-team screen at once";
        guarded.insert(path);
    }
    QSet<QString> tried;
    for (const GuardedRoute& row : routes_test::guardedRoutes()) {
        SCOPED_TRACE(row.path.toStdString());
        tried.insert(row.path);
        EXPECT_EQ(Routes::menuGuarding(row.path), QString::fromLatin1(row.menuId));
        EXPECT_EQ(Routes::isPlatformTeamRoute(row.path), !*row.menuId);
    }
    EXPECT_EQ(guarded, tried);
    for (const QString& path : testsupport::allNamedPaths()) {
        if (path.startsWith(QLatin1String("/admin/"))) {
            EXPECT_TRUE(Routes::isPlatformTeamRoute(path)) << path.toStdString();
        }
    }
    // The dashboard every business user lands on is no menu's screen.
    for (const QString& path : {Routes::BUSINESS_DASHBOARD_WEB, Routes::BUSINESS_DASHBOARD, Routes::DASHBOARD_ADMIN_MOB})
        EXPECT_TRUE(Routes::menuGuarding(path).isEmpty()) << path.toStdString();
}

} // namespace guarded_routes_test
