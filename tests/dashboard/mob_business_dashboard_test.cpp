// The phone's business dashboard against the fake back end: the ready metrics fill the five
// cards with the reply's own titles (a missing card or field takes its defaults) and the seven
// charts; a failed metrics request falls back to the period's records, except when the back end
// cannot be reached (one error, said once) or the request was cancelled; the double back press
// on the program's clock; the header's greeting and letter.
#include "app/core/storage/hive_service.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/mobile/admin_dashboard_copy_view.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"
#include "app/modules/base/double_back_press.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "framework/clock.h"
#include "remote/remote_fixture.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace mob_business_dashboard_test {

// Runs the phone dashboard's controller against scripted HTTP replies, then reads back its cards,
// chart data, period trees and loading flags, along with the error toasts and the requests sent.
// The fixture opens a controller on a fixed one-day period; a test scripts replies, awaits a
// refresh and checks the result. The last two tests need no back end: one moves a virtual clock
// between back presses, the other calls the header's text helpers directly. The metrics reply
// below mixes whole entries with a null card, no profit card and an array where a chart's map
// belongs.
const char* kMetrics = R"({"success":true,"data":{
  "topCards":{
    "users":{"title":"New Users","value":3,"growthPercent":"50.00%","trend":"increase","duration":"1","growthColor":"#16A34A"},
    "sales":{"title":"Total Sales","value":1234567,"growthPercent":"-2.50%","trend":"decrease","duration":"1"},
    "expense":{"title":"Total Expense","value":"Rs 40"},
    "waste":null},
  "graphs":{
    "salesSource":{"graphFilters":{"type":"barChart","filtersList":[{"key":"year2026","value":"2026","treeLevel":"year"}]},
                   "graphData":{"year2026":{"data":[{"title":"01 Jun","barValue":[{"tag":"Total Orders","value":2}]}],"maxValue":2}}},
    "topProducts":[1,2],
    "cashNonCash":{"graphFilters":{"type":"pieChart","filtersList":[{"key":"year2026","value":"2026","treeLevel":"year"}]},
                   "graphData":{"year2026":{"data":[{"title":"","barValue":[{"tag":"Cash","value":1},{"tag":"Non-Cash","value":1}]}]}}}}}})";

class MobBusinessDashboardTest : public dashboard_fixture::OwnerDashboardFixture<AdminDashboardCopyController> {
protected:
    // Replaces the fixture's controller and returns a reference into it, good until controller is
    // reset or open() runs again. The base TearDown closes just the one held last, so a test that
    // opens several closes the earlier ones itself.
    AdminDashboardCopyController& open()
    {
        controller = std::make_shared<AdminDashboardCopyController>([](const QString&) { return true; },
                                                                    []() -> QCoro::Task<bool> { co_return true; });
        controller->start();
        // Set after start(), so this period replaces whatever start() put there. It ends on the
        // last millisecond of 1 June 2026, the day of both sales in the records used further down.
        controller->fromDate.set(QDateTime(QDate(2026, 6, 1), QTime(0, 0)));
        controller->toDate.set(QDateTime(QDate(2026, 6, 1), QTime(23, 59, 59, 999)));
        return *controller;
    }
    // Counts errors alone, so toasts of other kinds do not disturb the numbers. The list grows
    // through a test, so a count per row needs it cleared first.
    size_t errorToasts() const
    {
        return std::count_if(toasts.begin(), toasts.end(), [](const auto& t) { return t.kind == fw::ToastKind::Error; });
    }
};

TEST_F(MobBusinessDashboardTest, TheReadyMetricsFillTheCardsWithTheirOwnTitlesAndTheCharts)
{
    backend.on("GET", "/api/v1/admin-dashboard/metrics", ScriptedReply::json(200, kMetrics));
    auto& c = open();
    // Set before the refresh because the one metrics request carries the mode, checked below as
    // orderDataMode=copy.
    c.useCopiedOrdersMode.set(true);
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    const auto sent = backend.requestsTo("GET", "/api/v1/admin-dashboard/metrics");
    ASSERT_EQ(sent.size(), 1u);
    // Without a '?' find() gives npos, and npos + 1 wraps to 0: the whole target is then parsed as
    // a query and the checks below fail instead of substr() throwing.
    const QUrlQuery query(QString::fromStdString(sent[0].target.substr(sent[0].target.find('?') + 1)));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("businessId")), QStringLiteral("b1"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("orderDataMode")), QStringLiteral("copy"));
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot").empty());

    struct Row {
        const dashboard::TopCard& card;
        const char* title;
        const char* value;
        const char* growth;
        const char* duration;
        const char* color;
        const char* icon;
    };
    // A number is grouped in thousands (1234567 becomes 1,234,567) while a text such as "Rs 40"
    // passes through unchanged. Sales has no growthColor and shows #212121 although its trend is a
    // decrease, so the colour is not worked out from the trend.
    const Row rows[] = {
        {c.newUsersCardData(), "New Users", "3", "50.00%", "1", "#16A34A", "ic_new_user_top_card.png"},
        {c.revenueCardData(), "Total Sales", "1,234,567", "-2.50%", "1", "#212121", "ic_sale_top_card.png"},
        {c.expenseCardData(), "Total Expense", "Rs 40", "", "0", "#212121", "ic_expense_top_card.png"},
        // A card the reply leaves out, or sends as null, is there with every default.
        {c.profitCardData(), "", "", "", "0", "#212121", "ic_credit_top_card.png"},
        {c.wasteCardData(), "", "", "", "0", "#212121", "ic_credit_top_card.png"},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(r.card.present) << r.title;
        EXPECT_EQ(r.card.title, QString::fromUtf8(r.title));
        EXPECT_EQ(r.card.value, QString::fromUtf8(r.value)) << r.title;
        EXPECT_EQ(r.card.growthPercent, QString::fromUtf8(r.growth)) << r.title;
        EXPECT_EQ(r.card.duration, QString::fromUtf8(r.duration)) << r.title;
        EXPECT_EQ(r.card.growthColor, QString::fromUtf8(r.color)) << r.title;
        // Compares the file name alone, so the asset's folder may change without breaking the row.
        EXPECT_TRUE(r.card.iconAsset.endsWith(QString::fromUtf8(r.icon))) << r.title;
    }
    // The orders chart draws salesSource and the payment chart cashNonCash. The size is asserted
    // first because groups[0] on an empty list would be undefined behaviour.
    ASSERT_EQ(c.ordersGraphData().groups.size(), 1u);
    EXPECT_EQ(c.ordersGraphData().groups[0].bars.at(0).value, 2);
    EXPECT_EQ(c.paymentMethodGraphData().groups.at(0).bars.size(), 2u);
    // A section that is no map draws nothing.
    EXPECT_FALSE(c.topProductsGraphData().hasData());
    // Two usable sections are enough here: the array under topProducts and the sections left out
    // do not make the dashboard count as empty.
    EXPECT_FALSE(c.dashboardGraphsAreEmpty());
    EXPECT_FALSE(c.isTopCardsLoading());
    EXPECT_FALSE(c.isGraphsLoading());
    EXPECT_TRUE(c.hasDashboardLoaded());
    EXPECT_EQ(errorToasts(), 0u);
}

// Each row opens a fresh controller, fails its metrics request and counts what follows. The
// dropped connection ends with one error and no snapshot request; a 503 leads to one snapshot
// request, and one error toast whether that request succeeds or fails with the same message.
TEST_F(MobBusinessDashboardTest, AFailedMetricsRequestFallsBackToTheRecordsUnlessTheBackEndCannotBeReached)
{
    const std::string busy = R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"Maintenance."}})";
    const std::string records = R"({"success":true,"data":{"orders":{"Orders":[]},"customers":[],"expenses":[],"wastes":[]}})";
    struct Row {
        const char* name;
        bool dropped;
        int snapshotStatus; // 0: no snapshot is asked for
        size_t snapshots;
        size_t errors;
    };
    const Row rows[] = {
        {"unreachable: said once, no records asked for", true, 0, 0, 1},
        {"busy, records counted here", false, 200, 1, 1},
        {"busy twice: the same words said once", false, 503, 1, 1},
    };
    for (const Row& row : rows) {
        // The back end and the toast list outlive a row. Without clearing both, the second row
        // would find two errors instead of one.
        backend.clearRequests();
        toasts.clear();
        backend.on("GET", "/api/v1/admin-dashboard/metrics",
                   row.dropped ? ScriptedReply::dropped() : ScriptedReply::json(503, busy));
        // The unreachable row runs first, while no snapshot reply has been scripted yet; a reply
        // scripted by a later row would stay in place.
        if (row.snapshotStatus)
            backend.on("GET", "/api/v1/admin-dashboard/snapshot",
                       ScriptedReply::json(row.snapshotStatus, row.snapshotStatus == 200 ? records : busy));
        auto& c = open();
        // Passes in all three rows although each metrics request fails, so a failure has to be
        // read from the toasts and request counts, not from this result.
        ASSERT_TRUE(await(c.refreshDashboardGraphs())) << row.name;
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot").size(), row.snapshots) << row.name;
        EXPECT_EQ(errorToasts(), row.errors) << row.name;
        EXPECT_FALSE(c.isTopCardsLoading()) << row.name;
        EXPECT_FALSE(c.isGraphsLoading()) << row.name;
        // Holds even for the unreachable row, where no figures arrived: a failed load still ends
        // as a finished one.
        EXPECT_TRUE(c.hasDashboardLoaded()) << row.name;
        // c refers into this controller and must not be used after the reset. Closing comes first,
        // as TearDown will find nothing left to close.
        controller->close();
        controller.reset();
    }
}

// The period each chart card offers follows what the card draws: the back end's trees with its
// figures, the trees counted here with the records' figures, and a refresh whose records cannot
// be had either keeps both the figures and their trees.
TEST_F(MobBusinessDashboardTest, EachChartsPeriodTreeFollowsTheFiguresItDraws)
{
    const std::string busy = R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"Maintenance."}})";
    const std::string records = R"({"success":true,"data":{"orders":{"Orders":[
        {"id":"o1","createdDate":"2026-06-01T09:00:00","orderType":"ONLINE","currentState":"DELIVERED","paymentMethod":"CASH",
         "receiverInfo":{"id":"r1"},"cart":{"cartGrandTotalAmount":300,"productsList":[]}},
        {"id":"o2","createdDate":"2026-06-01T15:00:00","orderType":"OFFLINE","currentState":"DELIVERED","paymentMethod":"CASH",
         "receiverInfo":{"id":"r2"},"cart":{"cartGrandTotalAmount":200,"productsList":[]}}]},
        "customers":[],"expenses":[],"wastes":[]}})";
    // Gives an empty string for a tree without years, so a missing tree shows up as a failed
    // comparison instead of a front() on an empty list.
    const auto yearOf = [](const jsonio::Object& tree) {
        const dashboard::TreeLevels levels = dashboard::treeLevelsOf(tree);
        return levels.years.isEmpty() ? QString() : levels.years.front();
    };
    // One controller serves all three refreshes, because the test is about what a later refresh
    // replaces and what it keeps.
    auto& c = open();

    backend.on("GET", "/api/v1/admin-dashboard/metrics", ScriptedReply::json(200, kMetrics));
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    EXPECT_EQ(yearOf(c.graphTree(QStringLiteral("orders"))), QStringLiteral("year2026"));
    EXPECT_TRUE(c.graphTree(QStringLiteral("products")).empty()) << "the back end sent no map for it";

    // Ready figures refused, records counted here: every card has a tree, down to the hours of
    // the day of the two sales, and its days draw the sales of the day.
    backend.on("GET", "/api/v1/admin-dashboard/metrics", ScriptedReply::json(503, busy));
    backend.on("GET", "/api/v1/admin-dashboard/snapshot", ScriptedReply::json(200, records));
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    for (const char* name : {"orders", "products", "cash", "expense", "waste", "users", "repeat"})
        EXPECT_TRUE(c.graphTree(QString::fromLatin1(name)).contains("graphFilters")) << name;
    const jsonio::Object& orders = c.graphTree(QStringLiteral("orders"));
    const dashboard::TreeLevels levels = dashboard::treeLevelsOf(orders);
    // Both sales fall on 1 June, so one day is expected; the assert also guards the front() below.
    ASSERT_EQ(levels.days.size(), 1u);
    // Adds up all bars of all groups, so the result does not depend on how the sales are split by
    // hour or order type: 300 + 200 = 500.
    double sold = 0;
    for (const dashboard::ChartGroup& g : dashboard::chartOfPeriod(orders, levels.days.front()).groups)
        for (const dashboard::ChartBar& b : g.bars)
            sold += b.value;
    EXPECT_EQ(sold, 500);
    // Copied out before the next refresh, which may change the tree that orders refers to.
    const QString counted = yearOf(orders);

    // Neither can be had: the records' figures stay, and so do their trees.
    backend.on("GET", "/api/v1/admin-dashboard/snapshot", ScriptedReply::json(503, busy));
    // The metrics path still answers 503 from the step before, so both requests fail this time.
    ASSERT_TRUE(await(c.refreshDashboardGraphs()));
    EXPECT_EQ(yearOf(c.graphTree(QStringLiteral("orders"))), counted);
    // The products tree tells the two sources apart: it was empty after the ready metrics and
    // filled by the records, so going back to the first set would fail here.
    EXPECT_TRUE(c.graphTree(QStringLiteral("products")).contains("graphFilters"));
}

TEST(MobDashboardBackPress, ASecondPressWithinTwoSecondsLeaves)
{
    // Installed before any DoubleBackPress exists, so the gaps are made by advancing the clock and
    // the test never sleeps.
    auto clock = std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 15), QTime(10, 0), Qt::UTC));
    fw::Clock::install(clock);
    struct Row {
        const char* name;
        std::vector<int> gapsMs; // before each press after the first
        // Holds one entry more than gapsMs, since the first press has no gap before it.
        std::vector<bool> leaves;
    };
    const Row rows[] = {
        {"1.9 s apart", {1900}, {false, true}},
        {"2.1 s apart", {2100}, {false, false}},
        {"three quick presses", {100, 100}, {false, true, false}},
    };
    for (const Row& row : rows) {
        // A new object for each row, so the last press of one row cannot pair with the first of
        // the next. In the third row the presses at 0, 100 and 200 ms give false, true, false: the
        // press that leaves uses up the pair, and the third starts over.
        DoubleBackPress back;
        std::vector<bool> seen{back.press()};
        for (int gap : row.gapsMs) {
            clock->advance(std::chrono::milliseconds(gap));
            seen.push_back(back.press());
        }
        EXPECT_EQ(seen, row.leaves) << row.name;
    }
    // The clock is installed for the whole program, so it is taken out before other tests run.
    fw::Clock::install(nullptr);
}

TEST(MobDashboardHeader, GreetingByTheHourAndTheLetterOfTheBusiness)
{
    // The times sit on both sides of each change, 11:59 and 12:00, 17:59 and 18:00, plus the first
    // and last minute of the day.
    const std::pair<QTime, const char*> hours[] = {
        {QTime(0, 0), "Good Morning"},      {QTime(11, 59), "Good Morning"}, {QTime(12, 0), "Good After noon"},
        {QTime(17, 59), "Good After noon"}, {QTime(18, 0), "Good Evening"},  {QTime(23, 59), "Good Evening"},
    };
    for (const auto& [time, text] : hours)
        EXPECT_EQ(mob_dashboard::greetingFor(time), QString::fromUtf8(text)) << time.toString().toStdString();
    // Columns are business, user and expected letter. The business name wins over the user's, a
    // name of spaces counts as empty, the letter is upper-cased, and B stands in when both are
    // blank.
    const std::tuple<const char*, const char*, const char*> letters[] = {
        {"karachi grill", "Asha", "K"},
        {"   ", "asha", "A"},
        {"", "", "B"},
        {" ", "  ", "B"},
    };
    for (const auto& [business, user, letter] : letters)
        EXPECT_EQ(mob_dashboard::avatarLetter(QString::fromUtf8(business), QString::fromUtf8(user)), QString::fromUtf8(letter))
            << business << "/" << user;
}

} // namespace mob_business_dashboard_test
