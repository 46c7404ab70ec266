// The navigation helpers over a real navigator, and the notification entry points: the tap
// navigation and the desktop gates of the tone and local notifications.
#include "app/core/navigation/nav_handling_utils.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/notification_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "support/async.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct PlatformFlags {
    bool webOrDesktop, desktop, mobile;
    static PlatformFlags read()
    {
        return {AppPlateform::isWebOrDesktopPlateform, AppPlateform::isDesktopPlateform, AppPlateform::isMobilePlateform};
    }
    void apply() const
    {
        AppPlateform::isWebOrDesktopPlateform = webOrDesktop;
        AppPlateform::isDesktopPlateform = desktop;
        AppPlateform::isMobilePlateform = mobile;
    }
};
constexpr PlatformFlags kDesktop{true, true, false};
constexpr PlatformFlags kMobile{false, false, true};

// Records the routes refreshed in place.
struct RecordingRefresher final : ShownRouteRefresher {
    explicit RecordingRefresher(QStringList& routes) : refreshed(routes) {}
    QCoro::Task<void> refreshIfCurrent(const QString& route) override
    {
        refreshed << route;
        co_return;
    }
    QStringList& refreshed;
};

// A root navigator with a plain page for every route these helpers open.
class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = PlatformFlags::read();
        kDesktop.apply();
        for (const char* path : {"/start", "/x", "/restaurants", "/app/restaurants/listing", "/signin", "/app/login/options",
                                 "/reservations/products", "/app/orders/reservations-products", "/dashboard",
                                 "/app/dashboard/admin", "/app/customer/my-bookings", "/welcome", "/w", "/m"})
            nav.routes().add({.path = QString::fromLatin1(path),
                              .title = QString::fromLatin1(path),
                              .page = [](const fw::RouteInfo& info) { return new QLabel(info.name); }});
        fw::Navigator::setRoot(&nav);
        fw::Registry::instance().put<ShownRouteRefresher>(std::make_shared<RecordingRefresher>(refreshed));
    }
    void TearDown() override
    {
        // Close what the helpers opened, so the operations still waiting for their routes end
        // here, with this test's services, and not in a later test.
        nav.offAllNamed(QStringLiteral("/start"));
        QCoreApplication::processEvents();
        fw::Navigator::setRoot(nullptr);
        saved.apply();
    }

    void startWith(const QStringList& routes)
    {
        nav.offAllNamed(routes.first());
        for (qsizetype i = 1; i < routes.size(); ++i)
            nav.toNamed(routes[i]);
    }

    QStringList names() const
    {
        QStringList out;
        for (const auto& r : nav.stack())
            out << r.name;
        return out;
    }

    PlatformFlags saved{};
    fw::Registry registry;
    fw::Navigator nav{&registry};
    QStringList refreshed;
};

enum class Op { CustomerHome, CustomerHomePush, Login, Reservations, ReservationsOffAll, Dashboard, DashboardOffAll };

QCoro::Task<std::any> run(Op op)
{
    switch (op) {
    case Op::CustomerHome: return NavHandlingUtils::goToCustomerDashboard(true);
    case Op::CustomerHomePush: return NavHandlingUtils::goToCustomerDashboard(false);
    case Op::Login: return NavHandlingUtils::goToLoginScreen();
    case Op::Reservations: return NavHandlingUtils::goToReservations(false);
    case Op::ReservationsOffAll: return NavHandlingUtils::goToReservations(true);
    case Op::Dashboard: return NavHandlingUtils::gToBusinessDashboard(false, false);
    case Op::DashboardOffAll: return NavHandlingUtils::gToBusinessDashboard(true, false);
    }
    throw std::logic_error("unknown op");
}

struct NavCase {
    const char* name;
    Op op;
    bool largeScreen;
    QStringList before;
    QStringList after;
    QStringList refreshed; // routes refreshed in place instead of being opened
};

class DestinationTest : public NavigationTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(DestinationTest, OpensTheRouteOfTheBuildOrRefreshesTheShownOne)
{
    const NavCase& c = GetParam();
    (c.largeScreen ? kDesktop : kMobile).apply();
    startWith(c.before);
    fw::spawn(run(c.op), QStringLiteral("destination"));
    EXPECT_EQ(names(), c.after);
    EXPECT_EQ(refreshed, c.refreshed);
}

const QStringList kTwo{"/start", "/x"};

INSTANTIATE_TEST_SUITE_P(
    NavHandlingUtils, DestinationTest,
    ::testing::Values(NavCase{"CustomerHomeClearsTheStack", Op::CustomerHome, true, kTwo, {"/restaurants"}, {}},
                      NavCase{"CustomerHomeOnMobile", Op::CustomerHome, false, kTwo, {"/app/restaurants/listing"}, {}},
                      NavCase{"CustomerHomePushes", Op::CustomerHomePush, true, kTwo, {"/start", "/x", "/restaurants"}, {}},
                      // The other layout's route of the same destination counts as already shown; the
                      // stack is left as it is even though offAll was asked for.
                      NavCase{"CustomerHomeShownInTheOtherLayoutIsRefreshed",
                              Op::CustomerHome,
                              true,
                              {"/start", "/app/restaurants/listing"},
                              {"/start", "/app/restaurants/listing"},
                              {"/app/restaurants/listing"}},
                      NavCase{"LoginAlwaysClearsTheStack", Op::Login, true, kTwo, {"/signin"}, {}},
                      NavCase{"LoginOnMobile", Op::Login, false, kTwo, {"/app/login/options"}, {}},
                      NavCase{"ReservationsPush", Op::Reservations, true, {"/start"}, {"/start", "/reservations/products"}, {}},
                      NavCase{
                          "ReservationsOffAll", Op::ReservationsOffAll, false, kTwo, {"/app/orders/reservations-products"}, {}},
                      NavCase{"ReservationsShownAreRefreshedNotPushedTwice",
                              Op::Reservations,
                              true,
                              {"/start", "/reservations/products"},
                              {"/start", "/reservations/products"},
                              {"/reservations/products"}},
                      NavCase{"DashboardClearsTheStack", Op::DashboardOffAll, true, kTwo, {"/dashboard"}, {}},
                      NavCase{"DashboardOnMobile", Op::DashboardOffAll, false, kTwo, {"/app/dashboard/admin"}, {}},
                      NavCase{"DashboardShownIsRefreshed",
                              Op::Dashboard,
                              true,
                              {"/start", "/dashboard"},
                              {"/start", "/dashboard"},
                              {"/dashboard"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, ReplacingTheCurrentRouteWinsOverClearingTheStack)
{
    startWith(kTwo);
    fw::spawn(NavHandlingUtils::goToPage(QStringLiteral("/m"), true, QStringLiteral("/w"), {}, true), QStringLiteral("goToPage"));
    EXPECT_EQ(names(), (QStringList{"/start", "/w"}));
}

TEST_F(NavigationTest, CompletesWithTheOpenedRoutesResultAndWithNothingWithoutANavigator)
{
    startWith({"/start"});
    auto task = NavHandlingUtils::goToReservations(false);
    ASSERT_EQ(nav.currentRoute(), QStringLiteral("/reservations/products"));
    EXPECT_FALSE(task.isReady()); // it waits for the route to close
    nav.back(QStringLiteral("done"));
    auto result = testsupport::await(std::move(task));
    ASSERT_TRUE(result);
    ASSERT_NE(std::any_cast<QString>(&*result), nullptr);
    EXPECT_EQ(std::any_cast<QString>(*result), QStringLiteral("done"));

    fw::Navigator::setRoot(nullptr);
    auto none = testsupport::await(NavHandlingUtils::goToCustomerDashboard(true));
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->has_value());
}

TEST_F(NavigationTest, BusinessDashboardDrivesTheSidebarHooks)
{
    struct Dashboard final : DashboardControllers {
        void deleteStaleDashboardControllers() override { ++stale; }
        int stale = 0;
    };
    struct Sidebar final : SidebarMenus {
        void syncMenuHighlightWithRoute() override { ++highlighted; }
        bool beginSidebarMenusResolve() override
        {
            ++begun;
            return true;
        }
        QCoro::Task<void> ensureSidebarMenusResolved() override
        {
            ++resolved;
            if (failResolve)
                throw std::runtime_error("menus unavailable");
            co_return;
        }
        void releaseSidebarMenusFallback() override { ++fallback; }
        int begun = 0, resolved = 0, fallback = 0, highlighted = 0;
        bool failResolve = false;
    };
    const auto dashboard = std::make_shared<Dashboard>();
    const auto sidebar = std::make_shared<Sidebar>();
    fw::Registry::instance().put<DashboardControllers>(dashboard);
    fw::Registry::instance().put<SidebarMenus>(sidebar);
    const int& stale = dashboard->stale;
    const int &begun = sidebar->begun, &resolved = sidebar->resolved, &fallback = sidebar->fallback,
              &highlighted = sidebar->highlighted;
    bool& failResolve = sidebar->failResolve;

    // Already on the dashboard: refreshed in place, menus resolved at once.
    startWith({"/start", "/dashboard"});
    ASSERT_TRUE(testsupport::await(NavHandlingUtils::gToBusinessDashboard(false, false)));
    EXPECT_EQ(refreshed, QStringList{"/dashboard"});
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(resolved, 1);

    // Opened afresh: stale controllers go first; the menus are resolved once the navigation
    // completes, and a failed resolution falls back to the sidebar's fallback menus.
    failResolve = true;
    startWith(kTwo);
    auto task = NavHandlingUtils::gToBusinessDashboard(true, false);
    EXPECT_EQ(names(), QStringList{"/dashboard"});
    EXPECT_EQ(stale, 1);
    EXPECT_EQ(begun, 2);
    nav.offAllNamed(QStringLiteral("/start"));
    ASSERT_TRUE(testsupport::await(std::move(task)));
    EXPECT_EQ(resolved, 2);
    EXPECT_EQ(fallback, 1);
    EXPECT_EQ(highlighted, 1); // once the opened dashboard's navigation completed
}

// ---- notification tap navigation ----------------------------------------------------------------

struct TapCase {
    const char* name;
    QVariant info; // invalid: no "info" in the payload
    QStringList after;
    bool welcomeCarriesInfo = false;
};

class TapTest : public NavigationTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, OpensTheScreenTheNotificationIsAbout)
{
    const TapCase& c = GetParam();
    startWith(kTwo);
    QVariantMap payload;
    if (c.info.isValid())
        payload.insert(QStringLiteral("info"), c.info);
    NotificationAction action{payload};
    ASSERT_TRUE(testsupport::await(NotificationController::onActionReceivedMethod(action)));
    EXPECT_EQ(names(), c.after);
    if (c.welcomeCarriesInfo) {
        const auto info = fw::argValue<QString>(nav.arguments(), QStringLiteral("info"));
        ASSERT_TRUE(info);
        EXPECT_EQ(*info, c.info.toString());
    }
}

const QStringList kBusinessReservations{"/reservations/products"};
const QStringList kMyBookings{"/app/customer/my-bookings"};

INSTANTIATE_TEST_SUITE_P(
    NotificationCommon, TapTest,
    ::testing::Values(
        TapCase{"NewReservationPosAnyCase", R"({"recordType":"Reservation","type":"NEW_RESERVATION_POS"})",
                kBusinessReservations},
        TapCase{"NewReservation", R"({"recordType":"reservation","type":"NEW_RESERVATION"})", kBusinessReservations},
        TapCase{"NewReservationBusiness", R"({"recordType":"RESERVATION","type":"NEW_RESERVATION_BUSINESS"})",
                kBusinessReservations},
        TapCase{"BusinessReservationsActivity", R"({"recordType":"reservation","targetActivity":"BusinessReservationsActivity"})",
                kBusinessReservations},
        TapCase{"ReservationAccepted", R"({"recordType":"reservation","type":"RESERVATION_ACCEPTED"})", kMyBookings},
        TapCase{"MyBookingsActivity", R"({"recordType":"reservation","targetActivity":"MyBookingsActivity"})", kMyBookings},
        TapCase{"ReservationWithoutType", R"({"recordType":"reservation"})", kMyBookings},
        TapCase{"OtherRecordTypeGoesToWelcome",
                R"({"recordType":"order","targetActivity":"OnlineOrdersActivity"})",
                {"/welcome"},
                true},
        TapCase{"NoRecordTypeGoesToWelcome", R"({"type":"NEW_RESERVATION"})", {"/welcome"}, true},
        TapCase{"InvalidJsonGoesToWelcome", "not json {", {"/welcome"}, true},
        TapCase{"JsonListGoesToWelcome", "[1,2]", {"/welcome"}, true}, TapCase{"JsonNullDoesNothing", "null", kTwo},
        TapCase{"InfoNotTextDoesNothing", QVariant(5), kTwo}, TapCase{"NoInfoDoesNothing", QVariant(), kTwo}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AnActionWithoutPayloadDoesNothing)
{
    startWith(kTwo);
    ASSERT_TRUE(testsupport::await(NotificationController::onActionReceivedMethod(NotificationAction{})));
    EXPECT_EQ(names(), kTwo);
}

// ---- desktop gates ------------------------------------------------------------------------------

QStringList& capturedLines()
{
    static QStringList lines;
    return lines;
}

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains(QStringLiteral("NotificationController")))
        capturedLines() << message;
}

TEST_F(NavigationTest, TheToneAndLocalNotificationsDoNothingOnTheDesktopBuild)
{
    auto runAll = [] {
        capturedLines().clear();
        const auto previous = qInstallMessageHandler(capture);
        std::vector<QCoro::Task<void>> tasks;
        tasks.push_back(NotificationController::playNotificationSound());
        tasks.push_back(NotificationController::unlockWebAudio());
        tasks.push_back(NotificationController::initializeNotifications());
        tasks.push_back(NotificationController::createNewNotification(QStringLiteral("t"), QStringLiteral("b"), {}));
        qInstallMessageHandler(previous);
        for (const auto& t : tasks)
            EXPECT_TRUE(t.isReady());
        return capturedLines();
    };
    EXPECT_TRUE(runAll().isEmpty());
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());

    // The same calls on a mobile build reach the mobile path (which this program lacks).
    kMobile.apply();
    EXPECT_EQ(runAll().size(), 4);
    EXPECT_FALSE(NotificationCommon::isNotificationAudioUnlocked().value());
}

} // namespace
