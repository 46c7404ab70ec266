// The phone's HR options menu and HR dashboard. The menu: each tile opens the route of its own
// id whatever its place, every tile always offered, and the business it was
// given travels to every screen it opens, is replaced by one a screen hands back and goes back
// with it. The dashboard: the member's own summary (their id sent), its figures as sent, the
// last seven chart days, the first five upcoming leaves, and a failed load that keeps them.
#include "app/core/constants/routes.h"
#include "app/modules/hr/hr_dashboard/shared/controllers/hr_dashboard_mob_controller.h"
#include "app/modules/hr/hr_options/shared/controllers/hr_options_controller.h"
#include "hr/hr_area_fixture.h"
#include "support/async.h"

#include <QtWidgets/QWidget>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace hr_phone_menus_test {

using testsupport::ScriptedReply;

// Only the id differs from the built-in empty business, because the id is all these tests compare
// when they follow a business from screen to screen.
Business businessNamed(const char* id)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QString::fromLatin1(id);
    return b;
}

QString businessIn(const fw::ArgMap& args)
{
    const auto b = fw::argValue<Business>(std::any(args), QStringLiteral("business"));
    return b ? b->id : QStringLiteral("<none>");
}

// The screens a tile opens, as a navigator would: what each was given, and what each hands back.
struct Screens {
    // Keyed by route. A route with no entry closes with an empty std::any, like a screen dismissed
    // without a result.
    std::map<QString, std::any> handsBack;
    // Screens opened through the awaited port, in call order, so index 0 is the first one opened
    // since the last clear.
    std::vector<std::pair<QString, QString>> opened; // route, business id passed
    // Screens opened through the port that waits for no result. The dashboard fixture stores a
    // user id, not a business id, as the second value.
    std::vector<std::pair<QString, QString>> shown;

    // Both lambdas capture this object by pointer, so it must stay at the same address and outlive
    // any controller holding the ports. The coroutine contains no co_await, so its answer is there
    // as soon as it has run.
    HrOptionsPorts ports()
    {
        HrOptionsPorts p;
        p.open = [this](QString route, fw::ArgMap args) -> QCoro::Task<std::any> {
            opened.emplace_back(route, businessIn(args));
            // Looked up with find, not operator[], so asking about an unplanned route adds no
            // entry to the map.
            const auto it = handsBack.find(route);
            co_return it == handsBack.end() ? std::any() : it->second;
        };
        p.show = [this](QString route, fw::ArgMap args) { shown.emplace_back(route, businessIn(args)); };
        return p;
    }
};

class HrPhoneMenus : public hrtest::HrAreaTest {
protected:
    // Attaches a bare widget, shows it and waits for the controller to report ready. It returns
    // void because gtest's ASSERT macros need that, and a failed wait leaves this helper only:
    // menu() still returns its controller and the test body carries on with the failure recorded.
    template <typename C>
    void ready(const std::shared_ptr<C>& c)
    {
        auto view = std::make_unique<QWidget>();
        c->attachView(view.get());
        view->show();
        ASSERT_TRUE(testsupport::waitUntil([&] { return c->isReady(); }));
        // The controller was given a raw pointer, so the fixture keeps the widget until the test
        // object is destroyed. If the local unique_ptr kept it, it would be gone on return.
        views.push_back(std::move(view));
    }
    // Takes a std::any, not an ArgMap, so that a test can also open the menu with nothing at all.
    std::shared_ptr<HrOptionsController> menu(std::any arguments)
    {
        auto c = std::make_shared<HrOptionsController>(std::move(arguments), screens.ports());
        ready(c);
        return c;
    }
    static QString backBusiness(const HrOptionsController& c)
    {
        const std::any back = c.backResult();
        const auto b = fw::argValue<Business>(back, QStringLiteral("business"));
        return b ? b->id : QStringLiteral("<none>");
    }

    Screens screens;
    // Grows by one widget per menu() call, so a test that loops over cases keeps every earlier
    // view too. Declared after screens, so the views are destroyed first.
    std::vector<std::unique_ptr<QWidget>> views;
};

// The ids run 03, 02, 04, 05, 01 from top to bottom, so id and position never point to the same
// tile by accident in most rows. The first tile, id "03", must open the attendance listing;
// picking a route by position would fail here.
TEST_F(HrPhoneMenus, EachTileOpensTheRouteOfItsOwnIdInTheMenusOrder)
{
    auto c = menu(fw::ArgMap{{QStringLiteral("business"), businessNamed("biz-7")}});
    struct Row {
        const char* id;
        const char* title;
        QString route;
    };
    const std::vector<Row> want = {{"03", "Attendance", Routes::EMPLOYEE_LISTING_FOR_ATTENDANCE},
                                   {"02", "Employee Management", Routes::MANAGE_TEAM},
                                   {"04", "Leave Management", Routes::EMPLOYEE_LISTING_FOR_LEAVES},
                                   {"05", "Payroll Management", Routes::ADD_UPDATE_PAYROLL},
                                   {"01", "Shift Management", Routes::MANAGE_SHIFTS}};
    const auto options = c->options.value();
    // Asserted, not merely expected, since the loop indexes options by the length of want.
    ASSERT_EQ(options.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].title);
        EXPECT_EQ(options[i].id, QString::fromLatin1(want[i].id));
        EXPECT_EQ(options[i].title, QString::fromLatin1(want[i].title));
        // Cleared for each tile so that exactly one entry, at index 0, belongs to the tile just
        // pressed.
        screens.opened.clear();
        testsupport::await(c->onSelectedOption(options[i]));
        ASSERT_EQ(screens.opened.size(), 1u);
        EXPECT_EQ(screens.opened[0].first, want[i].route);
        EXPECT_EQ(screens.opened[0].second, QStringLiteral("biz-7"));
    }
    screens.opened.clear();
    testsupport::await(c->onSelectedOption(CustomAllocationItem{QStringLiteral("06"), {}, QStringLiteral("Unknown"), {}}));
    EXPECT_TRUE(screens.opened.empty()) << "an id the menu does not know opens nothing";
}

TEST_F(HrPhoneMenus, TheBusinessTravelsToEveryScreenAndBack)
{
    // Positions 3 and 4 are payroll ("05") and shifts ("01") in the order checked by the test
    // above. If the order changes, these indices must follow: payroll has to be the tile whose
    // route has an entry in handsBack, or no business is ever handed back.
    const CustomAllocationItem payroll = HrOptionsController::allOptions()[3];
    const CustomAllocationItem shifts = HrOptionsController::allOptions()[4];
    struct Case {
        const char* name;
        std::any arguments;
        std::any handedBack; // by the payroll form
        const char* afterwards;
    };
    const std::vector<Case> cases = {
        {"opened with a business, a screen hands back another", fw::ArgMap{{QStringLiteral("business"), businessNamed("biz-a")}},
         fw::ArgMap{{QStringLiteral("business"), businessNamed("biz-b")}}, "biz-b"},
        {"a screen closes with an empty map", fw::ArgMap{{QStringLiteral("business"), businessNamed("biz-a")}}, fw::ArgMap{},
         "biz-a"},
        {"a screen closes without a result", fw::ArgMap{{QStringLiteral("business"), businessNamed("biz-a")}}, std::any(),
         "biz-a"},
        {"a screen hands back something that is not a map", fw::ArgMap{{QStringLiteral("business"), businessNamed("biz-a")}},
         std::any(true), "biz-a"},
        {"opened with arguments that name no business", fw::ArgMap{{QStringLiteral("other"), 1}}, std::any(), ""},
        {"opened without arguments", std::any(), std::any(), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Assigned in place, so the fixture member keeps its address, and done before menu() so
        // that the lists start empty for the case.
        screens = Screens{};
        screens.handsBack[Routes::ADD_UPDATE_PAYROLL] = k.handedBack;
        auto c = menu(k.arguments);
        // Payroll goes first because it is the screen that hands something back; shifts then shows
        // what the menu kept. In the first case payroll is opened with biz-a, returns biz-b, and
        // shifts is opened with biz-b.
        testsupport::await(c->onSelectedOption(payroll));
        testsupport::await(c->onSelectedOption(shifts));
        ASSERT_EQ(screens.opened.size(), 2u);
        EXPECT_EQ(screens.opened[1].second, QString::fromLatin1(k.afterwards)) << "the next screen is given it";
        c->openDashboard();
        ASSERT_EQ(screens.shown.size(), 1u);
        EXPECT_EQ(screens.shown[0].first, Routes::HR_DASHBOARD_MOB);
        EXPECT_EQ(screens.shown[0].second, QString::fromLatin1(k.afterwards));
        EXPECT_EQ(backBusiness(*c), QString::fromLatin1(k.afterwards)) << "and the menu's own back hands it over";
    }
}

// The summary of one member: `chart` days and `upcoming` approved leaves, in order.
std::string summary(int chart, int upcoming, const char* balancesJson)
{
    // Titles count up from d0, and leave ids from l0, so a test can tell from the names which
    // entries were cut and whether the order held.
    boost::json::array days;
    for (int i = 0; i < chart; ++i)
        days.push_back(boost::json::object{{"title", "d" + std::to_string(i)}, {"value", i}});
    boost::json::array leaves;
    for (int i = 0; i < upcoming; ++i)
        leaves.push_back(boost::json::object{{"id", "l" + std::to_string(i)}, {"leaveDays", i + 1},
                                             {"leaveType", "Casual Leave"}, {"status", "APPROVED"}});
    // The four attendance figures are fixed, and the tests compare against exactly 14, 2, 3 and 5.
    // The balances arrive as JSON text and are parsed here, so malformed text throws in the test
    // instead of being sent as a reply.
    boost::json::object s{{"attendanceStats", {{"present", 14}, {"absent", 2}, {"late", 3}, {"overtimeHours", 5}}},
                          {"attendanceChartData", days},
                          {"upcomingLeaves", leaves},
                          {"leaveBalances", boost::json::parse(balancesJson)}};
    return boost::json::serialize(s);
}

class HrPhoneDashboard : public HrPhoneMenus {
protected:
    // No view is attached, so the tests call loadDashboardData themselves and can count its
    // requests exactly. The defaults give a usable business and member; the failure test passes
    // blank ones.
    std::shared_ptr<HrDashboardMobController> dashboard(const char* businessId = "biz-1", const char* userId = "usr-7")
    {
        User u = User::empty();
        u.id = QString::fromLatin1(userId);
        HrDashboardMobController::Ports p;
        // Records the member's id here, since what matters for a quick action is whose screen it
        // opens.
        p.show = [this](QString route, fw::ArgMap args) {
            const auto who = fw::argValue<User>(std::any(args), QStringLiteral("user"));
            screens.shown.emplace_back(route, who ? who->id : QStringLiteral("<none>"));
        };
        return std::make_shared<HrDashboardMobController>(businessNamed(businessId), u, std::move(p));
    }
};

TEST_F(HrPhoneDashboard, TheFiguresAreTheMembersOwnSummary)
{
    // Neither balance sends an available figure, so both are worked out: 2 granted with no used
    // count gives 2.0, and 3 granted less 3 used gives 0.0.
    backend.on("GET", "/api/v1/hr/dashboard-summary",
               ScriptedReply::json(200, areatest::envelope(summary(3, 2, R"([{"leaveType":"Annual Leave","totalLeaves":2},
                   {"leaveType":"Sick Leave","totalLeaves":3,"usedLeaves":3}])"))));
    auto c = dashboard();
    testsupport::await(c->loadDashboardData());
    const auto asked = backend.requests();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].target.find("businessId=biz-1"), std::string::npos);
    EXPECT_NE(asked[0].target.find("employeeId=usr-7"), std::string::npos) << "the member's own summary";
    EXPECT_EQ(c->attendance.value().present, 14);
    EXPECT_EQ(c->attendance.value().absent, 2);
    EXPECT_EQ(c->attendance.value().late, 3);
    EXPECT_EQ(c->attendance.value().overtimeHours, 5);
    ASSERT_EQ(c->leaveBalances().size(), 2);
    EXPECT_EQ(HrDashboardMobController::daysText(c->leaveBalances()[0].availableLeaves), QStringLiteral("2.0"));
    EXPECT_EQ(HrDashboardMobController::daysText(c->leaveBalances()[1].availableLeaves), QStringLiteral("0.0"));
    EXPECT_EQ(c->leaveBalances()[1].leaveType, QStringLiteral("Sick Leave")) << "in the order received";
    EXPECT_EQ(c->attendanceChartData().size(), 3u);
    EXPECT_EQ(c->upcomingLeaves().size(), 2);
}

// The two limits cut from opposite ends. Ten days d0 to d9 keep d3 to d9, while eight leaves l0 to
// l7 keep l0 to l4. The other rows cover counts below a limit, exactly at it, and none.
TEST_F(HrPhoneDashboard, TheChartKeepsTheLastSevenDaysAndTheListTheFirstFiveLeaves)
{
    struct Case {
        int chartSent;
        int upcomingSent;
        const char* chartShown; // titles
        int upcomingShown;
    };
    for (const Case& k : {Case{10, 8, "d3 d4 d5 d6 d7 d8 d9", 5}, Case{3, 5, "d0 d1 d2", 5}, Case{7, 1, "d0 d1 d2 d3 d4 d5 d6", 1},
                          Case{0, 0, "", 0}}) {
        SCOPED_TRACE(k.chartSent);
        backend.on("GET", "/api/v1/hr/dashboard-summary", ScriptedReply::json(200, areatest::envelope(summary(k.chartSent, k.upcomingSent, "[]"))));
        auto c = dashboard();
        testsupport::await(c->loadDashboardData());
        QStringList titles;
        for (const HrChartPointView& p : c->attendanceChartData())
            titles << p.title;
        EXPECT_EQ(titles.join(u' '), QString::fromLatin1(k.chartShown));
        ASSERT_EQ(c->upcomingLeaves().size(), k.upcomingShown);
        // Calling front() on an empty list is undefined, so the case without leaves skips this
        // check.
        if (k.upcomingShown > 0) {
            EXPECT_EQ(c->upcomingLeaves().front().id, QStringLiteral("l0")) << "in the order received";
        }
    }
}

TEST_F(HrPhoneDashboard, AFailedLoadKeepsTheFiguresAndNobodysSummaryIsAskedForNothing)
{
    // Replies are used up in this order: one good load, a refusal, then a 200 whose "present" is a
    // word and cannot be read as a number. The names in the loop below must stay in the same
    // order.
    backend.onSequence("GET", "/api/v1/hr/dashboard-summary",
                       {ScriptedReply::json(200, areatest::envelope(summary(2, 1, "[]"))),
                        ScriptedReply::json(400, areatest::refusal("BUSINESS_ID_REQUIRED", "businessId is required.")),
                        ScriptedReply::json(200, areatest::envelope("{\"attendanceStats\":{\"present\":\"many\"}}"))});
    auto c = dashboard();
    testsupport::await(c->loadDashboardData());
    ASSERT_EQ(c->attendance.value().present, 14);
    // Taken after the good load; a failed one must leave the counter where it is.
    const int loads = c->loads.value();
    for (const char* why : {"refused", "unreadable"}) {
        SCOPED_TRACE(why);
        toasts.clear();
        testsupport::await(c->loadDashboardData());
        EXPECT_EQ(c->attendance.value().present, 14);
        EXPECT_EQ(c->attendanceChartData().size(), 2u);
        EXPECT_EQ(c->loads.value(), loads);
        EXPECT_TRUE(toasts.empty()) << "the phone dashboard tells nothing";
        EXPECT_FALSE(c->isLoading.value());
    }
    // A business id of spaces counts as blank, just as an empty user id does, and either one stops
    // the load before any request.
    for (auto [business, user] : {std::pair{"  ", "usr-7"}, std::pair{"biz-1", ""}}) {
        // The three loads above are still recorded, so they are dropped before checking that
        // nothing was asked.
        backend.clearRequests();
        auto none = dashboard(business, user);
        testsupport::await(none->loadDashboardData());
        EXPECT_TRUE(backend.requests().empty()) << "business '" << business << "' user '" << user << "'";
    }
}

TEST_F(HrPhoneDashboard, BalancesShowOneDecimal)
{
    // 1.75 must show as 1.8, so the second decimal is rounded and not cut off, which would give
    // 1.7. Negative values keep their sign.
    for (auto [raw, shown] : {std::pair{"2", "2.0"}, std::pair{"0", "0.0"}, std::pair{"1.75", "1.8"}, std::pair{"-1", "-1.0"}})
        EXPECT_EQ(HrDashboardMobController::daysText(*Decimal::parse(raw)), QString::fromLatin1(shown)) << raw;
}

TEST_F(HrPhoneDashboard, QuickActionsPassTheSignedInMemberEvenAfterAFailedLoad)
{
    // With the load refused, the member's id can only come from the user given to the constructor,
    // not from a summary.
    backend.on("GET", "/api/v1/hr/dashboard-summary", ScriptedReply::json(503, areatest::refusal("DOWN", "down")));
    auto c = dashboard();
    testsupport::await(c->loadDashboardData());
    const auto actions = c->quickActions();
    ASSERT_EQ(actions.size(), 4u);
    for (const HrQuickAction& a : actions)
        c->runQuickAction(a);
    const std::vector<std::pair<QString, QString>> want = {{Routes::ATTENDANCE_DETAILS, QStringLiteral("usr-7")},
                                                           {Routes::EMPLOYEE_LEAVE_DETAILS, QStringLiteral("usr-7")},
                                                           {Routes::PAYROLL_HISTORY_MOB, QStringLiteral("usr-7")},
                                                           {Routes::EMPLOYEE_SELF_SERVICE_MOB, QStringLiteral("<none>")}};
    EXPECT_EQ(screens.shown, want);
}

} // namespace hr_phone_menus_test
