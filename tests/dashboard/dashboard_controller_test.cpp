// The owner's and the platform team's dashboard controllers against the fake back end: what a
// load asks for and fills, loads that are superseded, switched away from or closed, the local
// count after a failed summary, and the two header switches with and without their right.
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/session/session_view.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/controllers/system_admin_dashboard_controller.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "framework/async.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <QtCore/QUrlQuery>

#include <boost/json.hpp>
#include <QtCore/QTimeZone>
#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// The data is pasted in as raw JSON text and must be valid JSON itself: {"id":"b1"} becomes
// {"success":true,"data":{"id":"b1"}}.
std::string envelope(const std::string& data)
{
    return R"({"success":true,"data":)" + data + "}";
}

// Only the revenue varies, so the figure on the revenue card tells which reply reached it. The
// other entries are fixed: a profit growth of -3 for a falling trend, two days of orders, and
// revenue points 10 and 30 for the sparkline.
std::string summaryOf(int revenue)
{
    return envelope(R"({"Revenue":{"totalRevenue":)" + std::to_string(revenue)
                    + R"(,"percentageDifference":12.5},"Expense":{"totalExpense":40,"percentageDifference":0},
        "Profit":{"currentProfit":60,"percentageDifference":-3},"NewUsers":{"totalNewUsers":2,"percentageDifference":0},
        "Waste":{"totalWaste":0,"percentageDifference":0},
        "graphs":{"orders":{"series":[{"tag":"Orders","color":"#0891B2"}],"data":[{"day":"Mon","amount":3},{"day":"Tue","amount":1}]},
                  "revenue":{"data":[{"amount":10},{"amount":30}]},
                  "paymentMethod":{"data":[{"label":"Cash","value":2,"color":"#16A34A"}]}}})");
}

// Reads one parameter from the part of the target after the question mark, with percent escapes
// decoded so that times compare as plain text. A target without a query, or without the key, gives
// an empty string.
QString queryValue(const testsupport::RecordedRequest& r, const char* key)
{
    const auto at = r.target.find('?');
    const QUrlQuery query(QString::fromStdString(at == std::string::npos ? std::string() : r.target.substr(at + 1)));
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// Each test scripts the back end, calls open() for a controller with a fixed period, then either
// awaits a refresh or lets one run through startRefresh() while it changes something. Results are
// read from the controller, the recorded requests and the collected toasts.
class DashboardControllerTest : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController> {
protected:
    // The new controller replaces the one in the fixture's member, which owns it: the returned
    // reference is good only until that member is reset or open() is called again. Without a
    // confirm callback the question is answered yes; an empty permission is passed on as it is.
    BusinessDashboardDesktopController& open(BusinessDashboardDesktopController::TaskPermission permission = {},
                                             BusinessDashboardDesktopController::ConfirmClose confirm = {})
    {
        if (!confirm)
            confirm = []() -> QCoro::Task<bool> { co_return true; };
        controller = std::make_shared<BusinessDashboardDesktopController>(std::move(permission), std::move(confirm));
        // start() runs before the dates are set, so the tests' fixed period stands whatever
        // start() leaves in them.
        controller->start();
        // "1W" on 10 March: from 00:00:59 seven times 24 hours before to the day's last instant.
        controller->fromDate.set(QDateTime(QDate(2026, 3, 3), QTime(0, 0, 59), QTimeZone::utc()));
        controller->toDate.set(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59, 999), QTimeZone::utc()));
        return *controller;
    }
    // Runs a refresh on its own and reports when it ended.
    std::shared_ptr<bool> startRefresh()
    {
        // The flag is shared with the coroutine, which goes on after this function has returned.
        // The coroutine holds the controller as well, so the refresh can end even if the fixture
        // lets go of it.
        auto done = std::make_shared<bool>(false);
        fw::spawn([c = controller, done]() -> QCoro::Task<void> {
            co_await c->refreshDashboardGraphs();
            *done = true;
        });
        return done;
    }
    // Keeps the order in which the toasts were shown, so front() is the earliest of its kind.
    std::vector<QString> toastsOf(fw::ToastKind kind) const
    {
        std::vector<QString> out;
        for (const auto& t : toasts)
            if (t.kind == kind)
                out.push_back(t.message);
        return out;
    }
};

TEST_F(DashboardControllerTest, SummaryFillsTheCardsAndChartsOfThePeriod)
{
    backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::json(200, summaryOf(1234)));
    auto& c = open();
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    // The count is checked before sent[0] is read, and it also shows that one refresh asks once.
    const auto sent = backend.requestsTo("GET", "/api/v1/admin-dashboard/summary");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(queryValue(sent[0], "businessId"), QStringLiteral("b1"));
    EXPECT_EQ(queryValue(sent[0], "orderDataMode"), QStringLiteral("actual"));
    EXPECT_EQ(queryValue(sent[0], "startDate"), QStringLiteral("2026-03-03T00:00:59.000Z"));
    EXPECT_EQ(c.revenueCardData().value, QStringLiteral("1,234"));
    // The server's 12.5 is written with two decimals and a percent sign.
    EXPECT_EQ(c.revenueCardData().growthPercent, QStringLiteral("12.50%"));
    // The revenue points 10 and 30 come out scaled to their own range: the lowest is 0 and the
    // highest 1.
    EXPECT_EQ(c.revenueCardData().sparkline, (std::vector<double>{0, 1}));
    // The direction follows the sign of the growth, here -3.
    EXPECT_EQ(c.profitCardData().trend, QStringLiteral("decrease"));
    // From 3 March 00:00:59 to 10 March 23:59:59.999 is one minute short of eight days; whole days
    // are counted, which gives 7.
    EXPECT_EQ(c.revenueCardData().duration, QStringLiteral("7"));
    // One group for each day, Mon and Tue, with the first holding Monday's amount of 3.
    ASSERT_EQ(c.ordersGraphData().groups.size(), 2u);
    EXPECT_DOUBLE_EQ(c.ordersGraphData().groups[0].bars[0].value, 3);
    // One full load brings the version from 0 to 2. Later tests use this to tell one load's writes
    // from two loads' or none.
    EXPECT_EQ(c.dashboardDataVersion(), 2);
    EXPECT_FALSE(c.isTopCardsLoading());
    EXPECT_FALSE(c.isGraphsLoading());
    EXPECT_TRUE(c.hasDashboardLoaded());
    EXPECT_FALSE(c.dashboardGraphsAreEmpty());
}

TEST_F(DashboardControllerTest, NothingIsAskedWithoutAMenuOrABusiness)
{
    // A good reply is ready, so an empty request list below means the refresh stopped by itself
    // and not that the request failed.
    backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::json(200, summaryOf(1)));
    auto& c = open();
    c.sideMenusAvailable.set(QStringLiteral("false")); // the no-access page shows instead
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    // The menu is given back first, so that the missing business is the only thing left to stop
    // the second refresh.
    c.sideMenusAvailable.set(QStringLiteral("true"));
    session->business.reset();
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/admin-dashboard/summary").empty());
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot").empty());
    EXPECT_EQ(c.dashboardInfoMessage(), QStringLiteral("Please select a business first."));
    // Stopping early must also leave the loading state, or the page would keep showing a load that
    // never started.
    EXPECT_FALSE(c.isGraphsLoading());
    EXPECT_TRUE(toasts.empty()) << "no refusal shown twice, or at all";
}

TEST_F(DashboardControllerTest, OnlyTheNewestLoadOfTheCurrentBusinessReachesTheCards)
{
    // The reply depends on the business asked for: b1 gets 111 after 300 ms and b2 gets 222 at
    // once, so the older load is answered last.
    backend.onRequest("GET", "/api/v1/admin-dashboard/summary", [](const testsupport::RecordedRequest& r) {
        const bool first = r.target.find("businessId=b1") != std::string::npos;
        ScriptedReply reply = ScriptedReply::json(200, summaryOf(first ? 111 : 222));
        reply.delay = std::chrono::milliseconds(first ? 300 : 0);
        return reply;
    });
    auto& c = open();
    const auto old = startRefresh();
    // The first request has to be out with b1 in it before the business changes; otherwise both
    // loads could ask for b2 and nothing would be superseded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/admin-dashboard/summary").size() == 1; }));
    session->business = businessNamed("b2", "Lahore Grill"); // the user switched business
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    // The late reply must have been handled before the checks, or they would pass without the old
    // load having had its chance to overwrite the cards.
    ASSERT_TRUE(testsupport::waitUntil([&] { return *old; }));
    EXPECT_EQ(c.revenueCardData().value, QStringLiteral("222"));
    EXPECT_EQ(c.dashboardDataVersion(), 2); // the superseded load wrote nothing
}

TEST_F(DashboardControllerTest, ClosingCancelsTheLoadInFlight)
{
    ScriptedReply slow = ScriptedReply::json(200, summaryOf(5));
    // The delay leaves time to close the controller while the request is still unanswered.
    slow.delay = std::chrono::milliseconds(300);
    backend.on("GET", "/api/v1/admin-dashboard/summary", slow);
    open();
    const auto running = startRefresh();
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/admin-dashboard/summary").size() == 1; }));
    controller->close();
    // A cancelled refresh still has to come to its end; a coroutine left hanging would fail here.
    ASSERT_TRUE(testsupport::waitUntil([&] { return *running; }));
    // The reply of the closed screen's request changed nothing, and no fallback followed it.
    EXPECT_FALSE(controller->revenueCardData().present);
    // Still the starting value: neither the cancelled load nor its closing counted as new data.
    EXPECT_EQ(controller->dashboardDataVersion(), 0);
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot").empty());
}

TEST_F(DashboardControllerTest, AFailedSummaryIsCountedHereOverBothPeriods)
{
    backend.on("GET", "/api/v1/admin-dashboard/summary",
               ScriptedReply::json(422, R"({"success":false,"error":{"code":"VALIDATION_ERROR","message":"Range too long."}})"));
    // The three orders each have a part: o1 lies in the chosen period, o2 in the one before it,
    // and o3 has a number where its cart object belongs, so it cannot be counted.
    backend.on("GET", "/api/v1/admin-dashboard/snapshot", ScriptedReply::json(200, envelope(R"({"orders":{"Orders":[
        {"id":"o1","createdDate":"2026-03-05T10:00:00Z","currentState":"DELIVERED","cart":{"cartGrandTotalAmount":300,"cartItems":[]}},
        {"id":"o2","createdDate":"2026-02-27T10:00:00Z","currentState":"DELIVERED","cart":{"cartGrandTotalAmount":150,"cartItems":[]}},
        {"id":"o3","createdDate":"2026-03-06T10:00:00Z","currentState":"DELIVERED","cart":7}]}})")));
    auto& c = open();
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    const auto snapshot = backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot");
    ASSERT_EQ(snapshot.size(), 1u);
    // The period as long before it comes too (7 days 23:59:01 earlier), so the growth has
    // something to compare with.
    EXPECT_EQ(queryValue(snapshot[0], "startDate"), QStringLiteral("2026-02-23T00:01:58.000Z"));
    EXPECT_EQ(toastsOf(fw::ToastKind::Error).size(), 1u); // the summary's refusal, once
    EXPECT_EQ(c.revenueCardData().title, QStringLiteral("Total Sales"));
    // Only o1's 300 counts: o2 is outside the period, although it came in the same snapshot.
    EXPECT_EQ(c.revenueCardData().value, QStringLiteral("300"));
    // 300 against the earlier 150 is (300 - 150) / 150, a growth of 100 percent. The local count
    // writes one decimal and no percent sign, unlike the figures taken from a summary.
    EXPECT_EQ(c.revenueCardData().growthPercent, QStringLiteral("100.0"));
    EXPECT_EQ(c.revenueCardData().trend, QStringLiteral("increase"));
    // The order with the unreadable cart is left out and counted, and the rest of the snapshot is
    // still used.
    EXPECT_EQ(c.skippedRecords(), 1);
    EXPECT_FALSE(c.isGraphsLoading());
    EXPECT_TRUE(c.hasDashboardLoaded());
}

// A dropped connection ends the refresh without a snapshot request, while a 503 is followed by one
// attempt at the snapshot. Either way the user sees a single error, even when both requests have
// failed.
TEST_F(DashboardControllerTest, AFailedRefreshSaysItsFailureOnceAndA503SaysWhatItIs)
{
    struct Row {
        const char* name;
        bool summaryDropped; // the connection closes without a reply
        int summaryStatus;
        const char* summaryBody;
        int snapshotStatus; // 0: no snapshot is asked for
        size_t snapshotRequests;
        const char* toast;
    };
    const char* busy = R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"Maintenance."}})";
    const Row rows[] = {
        {"unreachable", true, 0, "", 0, 0, nullptr},
        {"503 then 503", false, 503, busy, 503, 1, nullptr},
    };
    for (const Row& row : rows) {
        // The back end and the toast list serve all rows, so both are emptied for the counts below
        // to belong to this row alone.
        backend.clearRequests();
        toasts.clear();
        if (row.summaryDropped)
            backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::dropped());
        else
            backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::json(row.summaryStatus, row.summaryBody));
        if (row.snapshotStatus)
            backend.on("GET", "/api/v1/admin-dashboard/snapshot", ScriptedReply::json(row.snapshotStatus, busy));
        auto& c = open();
        ASSERT_TRUE(await(c.refreshDashboardGraphs())) << row.name;
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot").size(), row.snapshotRequests) << row.name;
        const auto errors = toastsOf(fw::ToastKind::Error);
        // On a mismatch the message prints the first two toasts, which shows what was said twice.
        // Stopping here also keeps front() below from reading an empty list.
        ASSERT_EQ(errors.size(), 1u) << row.name << " " << (errors.empty() ? "" : errors.front().toStdString()) << " | " << (errors.size() > 1 ? errors[1].toStdString() : "");
        EXPECT_TRUE(toastsOf(fw::ToastKind::Info).empty()) << row.name;
        // A 503 says its code's own text from the table, whatever the server's words.
        if (row.summaryStatus == 503) {
            EXPECT_EQ(errors.front(), QStringLiteral("Location search is temporarily unavailable. Please try again later."))
                << row.name;
        }
        EXPECT_FALSE(c.isGraphsLoading()) << row.name;
        // Each row ends its own controller, so nothing of it is still running when the next row
        // scripts its replies.
        controller->close();
        controller.reset();
    }
}

TEST_F(DashboardControllerTest, SwitchesActOnTheAskedValueOnlyWithTheirRight)
{
    struct Row {
        const char* name;
        bool allowed;
        // The answer given to the closing question. "Store reopened without asking" sets it to
        // false and still expects a PATCH, which proves that reopening does not depend on the
        // answer.
        bool confirm;
        std::function<QCoro::Task<void>(BusinessDashboardDesktopController&)> act;
        const char* body; // the PATCH body, or none
        const char* toast;
    };
    const std::vector<Row> rows = {
        {"copy orders on", true, true, [](auto& c) { return c.toggleOrderDataMode(true); }, R"({"useCopiedOrdersMode":true})",
         "Copy orders mode enabled"},
        {"store closed after yes", true, true, [](auto& c) { return c.setStoreOpen(false); }, R"({"isTemporarilyClosed":true})",
         "Business has been temporarily closed. No online orders will be accepted."},
        {"store kept open after no", true, false, [](auto& c) { return c.setStoreOpen(false); }, nullptr, nullptr},
        {"store reopened without asking", true, false, [](auto& c) { return c.setStoreOpen(true); },
         R"({"isTemporarilyClosed":false})", "Business has been reopened. Online orders are now accepted."},
        {"copy orders refused", false, true, [](auto& c) { return c.toggleOrderDataMode(true); }, nullptr,
         "Operation not allowed"},
        {"store refused", false, true, [](auto& c) { return c.setStoreOpen(false); }, nullptr, "Operation not allowed"},
    };
    backend.on("PATCH", "/api/v1/businesses/b1", ScriptedReply::json(200, envelope(R"({"id":"b1","name":"Karachi Grill"})")));
    backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::json(200, summaryOf(1)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        toasts.clear();
        // The business context is one instance for the whole process, so the list is set afresh
        // for each row and no row sees what an earlier one changed.
        BusinessContext::instance().setAllBusinessesAgainstUser(
            {businessNamed("b1", "Karachi Grill"), businessNamed("b2", "Lahore Grill")});
        std::vector<QString> asked;
        // The permission callback notes each task it is asked about. It refers to this row's asked
        // list, so the controller is closed and released before the row ends.
        auto& c = open(
            [&, allowed = row.allowed](const QString& task) {
                asked.push_back(task);
                return allowed;
            },
            [confirm = row.confirm]() -> QCoro::Task<bool> { co_return confirm; });
        ASSERT_TRUE(await(row.act(c)));
        const auto patches = backend.requestsTo("PATCH", "/api/v1/businesses/b1");
        // A refused right and a "no" to the question both mean that nothing is sent.
        ASSERT_EQ(patches.size(), row.body ? 1u : 0u);
        if (row.body) {
            // Both bodies are parsed, so spacing and key order do not matter, but an extra field
            // would fail.
            EXPECT_EQ(boost::json::parse(patches[0].body), boost::json::parse(row.body));
        }
        // The right is asked for exactly once per action, also where the user then says no.
        ASSERT_EQ(asked.size(), 1u);
        if (row.toast) {
            ASSERT_FALSE(toasts.empty());
            // Only the first toast is compared; the list may hold later ones.
            EXPECT_EQ(toasts.front().message, QString::fromUtf8(row.toast));
        } else {
            EXPECT_TRUE(toasts.empty());
        }
        // The user's other business stays in the list.
        EXPECT_EQ(BusinessContext::instance().businessesAgainstUser().size(), 2u);
        controller->close();
        controller.reset();
    }
}

TEST_F(DashboardControllerTest, CopyOrdersAskForTheCopiedStream)
{
    // The reply names only the id, so the mode checked below must come from the value asked for
    // and not from the server's answer.
    backend.on("PATCH", "/api/v1/businesses/b1", ScriptedReply::json(200, envelope(R"({"id":"b1"})")));
    backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::json(200, summaryOf(1)));
    BusinessContext::instance().setAllBusinessesAgainstUser(
        {businessNamed("b1", "Karachi Grill"), businessNamed("b2", "Lahore Grill")});
    auto& c = open([](const QString&) { return true; });
    ASSERT_TRUE(await(c.toggleOrderDataMode(true)));
    EXPECT_TRUE(c.useCopiedOrdersMode());
    // The test never refreshes by itself: this single request was made by the switch, already in
    // the new mode.
    const auto sent = backend.requestsTo("GET", "/api/v1/admin-dashboard/summary");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(queryValue(sent[0], "orderDataMode"), QStringLiteral("copy"));
    const auto list = BusinessContext::instance().businessesAgainstUser();
    ASSERT_EQ(list.size(), 2u);
    // The list is updated for the current business b1 only; b2 keeps its own mode.
    EXPECT_TRUE(list[0].useCopiedOrdersMode);
    EXPECT_FALSE(list[1].useCopiedOrdersMode);
}

TEST_F(DashboardControllerTest, PlatformTotalsBecomeCardsAndANewPeriodSupersedesTheOld)
{
    // The entries cover three cases: 1234.5 is rounded to 1235 without a thousands separator,
    // "current" is taken before "totalUsers" (7, not 9), and an absent entry gives a card of zeros
    // with no change.
    const struct {
        const char* entry;
        const char* value;
        const char* growth;
        const char* trend;
    } rows[] = {
        {R"({"totalRevenue":1234.5,"percentageDifference":-2})", "1235", "-2.00%", "decrease"},
        {R"({"current":7,"totalUsers":9,"percentageDifference":12.5})", "7", "12.50%", "increase"},
        {nullptr, "0", "0.00%", "no_change"},
    };
    for (const auto& r : rows) {
        // The parsed object is kept in a variable because the card is built from a pointer to it.
        // An absent entry is passed as null, not as the empty object.
        const boost::json::object entry = r.entry ? boost::json::parse(r.entry).as_object() : boost::json::object();
        const dashboard::TopCard card =
            SystemAdminDashboardDesktopController::topCardFromTotals(r.entry ? &entry : nullptr, QStringLiteral("X"), 30);
        EXPECT_EQ(card.value, QString::fromLatin1(r.value)) << (r.entry ? r.entry : "absent");
        EXPECT_EQ(card.growthPercent, QString::fromLatin1(r.growth));
        EXPECT_EQ(card.trend, QString::fromLatin1(r.trend));
    }

    backend.onRequest("GET", "/api/v1/system-admin-dashboard/metrics", [](const testsupport::RecordedRequest& r) {
        // The 30-day period answers late; the 7-day one at once.
        const bool month = r.target.find("2026-02-09") != std::string::npos;
        ScriptedReply reply =
            ScriptedReply::json(200,
                                envelope(std::string(R"({"totals":{"Businesses":{"current":)") + (month ? "30" : "7")
                                         + R"(,"percentageDifference":0}},"graphs":{}})"));
        reply.delay = std::chrono::milliseconds(month ? 300 : 0);
        return reply;
    });
    // This controller is not held by the fixture's member, so the test starts and closes it
    // itself.
    auto admin = std::make_shared<SystemAdminDashboardDesktopController>();
    admin->start();
    admin->fromDate.set(QDateTime(QDate(2026, 2, 9), QTime(0, 0)));
    admin->toDate.set(QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59, 999)));
    auto first = std::make_shared<bool>(false);
    fw::spawn([admin, first]() -> QCoro::Task<void> {
        co_await admin->refreshDashboard();
        *first = true;
    });
    // The 30-day request must have left before the start date moves, or both loads would ask for
    // the short period.
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return backend.requestsTo("GET", "/api/v1/system-admin-dashboard/metrics").size() == 1; }));
    admin->fromDate.set(QDateTime(QDate(2026, 3, 4), QTime(0, 0)));
    ASSERT_TRUE(await(admin->refreshDashboard()));
    // Waits for the slow reply with 30 to be dealt with, so that the 7 below has outlasted it.
    ASSERT_TRUE(testsupport::waitUntil([&] { return *first; }));
    EXPECT_EQ(admin->totalBusinessesCardData().value, QStringLiteral("7"));
    // Only the newer load counted; here one load raises the version by one.
    EXPECT_EQ(admin->dashboardDataVersion(), 1);
    // The shared choice is between bars and lines, so another kind is ignored and the current one
    // stays.
    admin->setDashboardBarLineChartType(QStringLiteral("pieChart"));
    EXPECT_EQ(admin->dashboardBarLineChartType(), QStringLiteral("barChart"));
    admin->close();
}

} // namespace
