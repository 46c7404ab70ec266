// The phone board: the view gate before any request, the start from a notification link, the tab
// rows and their taps, opening an order on its own screen (a changed order reloads the period,
// an unchanged one only redraws), the channel switch, the restart after the tab settings, and the
// screen itself at phone size, light and dark.
#include "workflow_fixture.h"

#include "app/base/json/json_read.h"
#include "app/custom_widgets/controls/scrollable_tab_bar.h"
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"
#include "app/modules/online_order/mobile/views/order_workflow_listing_mob_view.h"
#include "app/shell/feature.h"
#include "framework/async.h"
#include "support/installed_theme.h"
#include "support/screen_fixture.h"
#include "app/custom_widgets/text/custom_text.h"
#include "app/modules/online_order/shared/controllers/workflow_view_order.h"
#include "support/virtual_clock.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QScrollArea>

namespace workflowtest {

namespace {

// Stands in for the app's navigation. Each call is counted or recorded and answered at once from
// the public fields, so a test sets the answers beforehand and reads the counters afterwards; no
// coroutine here suspends.
struct PhoneBoardNavigation final : OrderWorkflowBoardPort {
    bool canPop = true;
    int backs = 0;
    int dashboards = 0;
    std::vector<Order> opened;
    // What the order screen hands back when it closes. Null stands for a close without an answer;
    // a map whose "result" is true makes the board read the period again.
    std::optional<jsonio::JsonMap> orderScreenAnswer;
    bool settingsSaved = false;
    void goBack() override { ++backs; }
    bool canGoBack() const override { return canPop; }
    QCoro::Task<void> moveToDashboard() override
    {
        ++dashboards;
        co_return;
    }
    QCoro::Task<bool> openTabSettings() override { co_return settingsSaved; }
    QCoro::Task<std::optional<jsonio::JsonMap>> openOrderScreen(Order order) override
    {
        // Recorded before the answer is returned, so `opened` already holds the order when the
        // awaiting controller resumes.
        opened.push_back(std::move(order));
        co_return orderScreenAnswer;
    }
};

// Indexed by n % 3 in serve(): order 3 is take-away, order 1 dine-in, order 2 delivery.
const char* kPhoneKinds[] = {"TAKE_AWAY", "IN_STORE", "HOME_DELIVERY"};
// "SERVED" must stay last: take-away and delivery index this with n % 2 and so reach the first
// two, while dine-in indexes it with a remainder of three.
const char* kPhoneStates[] = {"ACCEPTED", "PREPARING", "SERVED"};

} // namespace

// Base of the phone tests: a small screen, the right to view orders, a recording navigation and a
// back end that serves a known mix of orders. Tests that need real widgets build on it through
// PhoneBoardScreen.
class PhoneBoard : public WorkflowTest {
protected:
    // Runs before a test opens its board, so a test can still take the right away or replace the
    // navigation before the controller is constructed with them.
    void SetUp() override
    {
        WorkflowTest::SetUp();
        screen->granted = {OrderWorkflowListingMobController::kOrdersView};
        screen->largeScreen = false;
        navigation = std::make_shared<PhoneBoardNavigation>();
    }
    // `orders` orders of the day: kinds and states in turn (a "SERVED" one only dine-in).
    void serve(int orders)
    {
        std::vector<std::string> rows;
        // Counts down so that the highest number, the newest order, comes first in the reply.
        for (int n = orders; n >= 1; --n) {
            // Order 12 gives 12 % 3 = 0, take-away, and 12 % 2 = 0, accepted. Order 7 gives 7 % 3
            // = 1, dine-in, and (7 / 3) % 3 = 2, served. Dine-in divides by three first because
            // its numbers are three apart (1, 4, 7), which makes the state move one step with each
            // dine-in order.
            const char* kind = kPhoneKinds[n % 3];
            // The std::string makes this a comparison of text; two plain `const char*` would be
            // compared by address.
            const char* state = kind == std::string("IN_STORE") ? kPhoneStates[(n / 3) % 3] : kPhoneStates[n % 2];
            std::string row = posRow(n, state, 60 + n);
            // Drops the row's closing brace so that two more fields can be appended; the next line
            // closes the object again.
            row.pop_back();
            // The reference is sent with a space on both sides, " T3 " for order 3.
            row += R"(,"deliveryType":")" + std::string(kind) + R"(","reference":" T)" + std::to_string(n % 9) + R"( "})";
            rows.push_back(row);
        }
        // The rows are captured by value because the handler runs after serve() has returned. It
        // ignores the query and sends the whole list without paging metadata; with fewer than 100
        // orders the loader takes that as the last page, so one load is one request.
        backend.onRequest("GET", "/api/v1/pos/orders", [rows](const testsupport::RecordedRequest&) {
            std::string list = "[";
            for (size_t i = 0; i < rows.size(); ++i)
                list += (i ? "," : "") + rows[i];
            return testsupport::ScriptedReply::json(200, areatest::envelope(list + "]"));
        });
    }
    // Builds the controller, starts it and waits until it reports ready, for up to a minute. The
    // check is an EXPECT because ASSERT cannot be used in a function that returns a value; the
    // caller gets the controller even after a timeout.
    std::shared_ptr<OrderWorkflowListingMobController> open(std::any arguments = {})
    {
        auto mob = std::make_shared<OrderWorkflowListingMobController>(screen, navigation, std::move(arguments));
        mob->start();
        EXPECT_TRUE(testsupport::await(mob->ready(), std::chrono::seconds(60)));
        return mob;
    }
    // Filtering may finish after the call that caused it, so the tests wait for the number of
    // filtered orders instead of reading it straight away. On a timeout the number reached is
    // printed and the test goes on.
    static void settleFilters(OrderWorkflowListingMobController& mob, size_t expect)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return mob.workflowFilteredViewItems.size() == expect; }))
            << mob.workflowFilteredViewItems.size();
    }
    // Counts the requests for till orders since the recording began. Online orders are read from
    // another path and are not included, so tests compare this with a value taken earlier.
    size_t listingReads() const { return backend.requestsTo("GET", "/api/v1/pos/orders").size(); }
    // Shared with the controllers a test opens; replacing it affects those opened afterwards.
    std::shared_ptr<PhoneBoardNavigation> navigation;
};

// The gate has two ways out: one step back where a screen lies below, the dashboard where the
// board is the only screen.
TEST_F(PhoneBoard, WithoutTheViewRightNothingIsAskedAndTheBoardLeavesToWhereTheUserCameFrom)
{
    struct Row {
        bool canPop;
        int expectBacks;
        int expectDashboards;
    };
    for (const Row& row : {Row{true, 1, 0}, Row{false, 0, 1}}) {
        SCOPED_TRACE(row.canPop ? "a screen below" : "the only screen");
        // SetUp granted the view right; it has to be gone before open(), since the gate is checked
        // while the board starts.
        screen->granted.clear();
        // A fresh recorder for each row, so the counters start from zero and the expected numbers
        // are those of this row alone.
        navigation = std::make_shared<PhoneBoardNavigation>();
        navigation->canPop = row.canPop;
        // The board is opened as if from a notification in both rows, yet with a screen below it
        // still goes back. Leaving at the gate thus differs from the back button, which takes a
        // linked board to the dashboard.
        auto mob = open(fw::ArgMap{{QStringLiteral("fromSplash"), true}});
        EXPECT_EQ(navigation->backs, row.expectBacks);
        EXPECT_EQ(navigation->dashboards, row.expectDashboards);
        // A board that turned away must not be left showing its loading state.
        EXPECT_FALSE(mob->isLoading.value());
    }
    // Checked after both rows: neither way out sent a request, and each one told the user why with
    // one error toast, hence two.
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(errorToasts().size(), 2u);
}

// With no arguments the board starts on the till's channel, today's period, and the "All" status,
// so all twelve served orders pass the filters.
TEST_F(PhoneBoard, OpenedPlainlyItShowsThePointOfSaleRowsWithTheFirstKindAndAll)
{
    serve(12);
    auto mob = open();
    EXPECT_EQ(mob->selectedOrderType.value(), QStringLiteral("OFFLINE"));
    EXPECT_TRUE(mob->showOfflineTopTabs.value());
    EXPECT_TRUE(mob->showOfflineSecondLevelTabs.value());
    EXPECT_FALSE(mob->showOnlineTopTabs.value());
    EXPECT_FALSE(mob->showOnlineSecondLevelTabs.value());
    ASSERT_FALSE(mob->topTabs().empty());
    EXPECT_EQ(mob->topTabIndex(), 0);
    ASSERT_TRUE(mob->selectedOfflineSecondLevelTab.has_value());
    EXPECT_EQ(mob->selectedOfflineSecondLevelTab->value, OrderWorkflowListingMobController::kAll);
    EXPECT_EQ(mob->selectedDateFilter.value(), QStringLiteral("TODAY"));
    settleFilters(*mob, 12u);
    // "All" leads the row once; each status of every kind follows once.
    const auto seconds = mob->secondLevelTabs();
    ASSERT_FALSE(seconds.empty());
    EXPECT_EQ(seconds[0].value, OrderWorkflowListingMobController::kAll);
    // insert() reports false in `second` for a value already in the set, so a status shared by
    // several kinds and listed twice fails here with its name.
    std::set<QString> seen;
    for (const auto& tab : seconds)
        EXPECT_TRUE(seen.insert(tab.value).second) << tab.value.toStdString();
    EXPECT_TRUE(seen.count(QStringLiteral("SERVED"))); // only dine-in has it
}

// One link and the tabs it should select: `parentTab` names the kind, `subTab` the status, and a
// status the kind does not have is expected to fall to "OPTION_ALL".
struct LinkCase {
    const char* name;
    const char* parentTab;
    const char* subTab;
    const char* expectTop;
    const char* expectSecond;
};

class PhoneBoardLinks : public PhoneBoard, public testing::WithParamInterface<LinkCase> {};

// The link's business, channel, kind and status are all applied during the start. The back end
// returns no online orders, so the selection checked here comes from the link and not from what
// was loaded.
TEST_P(PhoneBoardLinks, ANotificationSelectsItsTabsAndBackLeadsToTheDashboard)
{
    const LinkCase& c = GetParam();
    serve(9);
    // The link names the user's other business, which becomes the default.
    std::vector<Business> mine;
    for (const char* id : {"b1", "b2"}) {
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QString::fromUtf8(id);
        mine.push_back(business);
    }
    // Set before open(), because the link's "businessId" is looked at during the start and "b2"
    // has to be among the user's businesses by then.
    BusinessContext::instance().businessesAgainstUser.set(mine);
    backend.onRequest("GET", "/api/v1/workflow/orders", [](const testsupport::RecordedRequest&) {
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Orders":[]})"));
    });
    boost::json::object info{{"businessId", "b2"}, {"type", "ONLINE"}, {"parentTab", c.parentTab}, {"subTab", c.subTab}};
    // "fromSplash" and "info" travel together: the first says that the board was opened from
    // outside the app's own screens, the second carries the link's content.
    auto mob = open(fw::ArgMap{{QStringLiteral("fromSplash"), true}, {QStringLiteral("info"), jsonio::JsonMap(info)}});
    EXPECT_EQ(mob->selectedOrderType.value(), QStringLiteral("ONLINE")); // a linked online order opens where it is listed
    EXPECT_EQ(BusinessContext::getDefaultBusiness().id, QStringLiteral("b2"));
    ASSERT_TRUE(mob->selectedOnlineTopTab.has_value());
    EXPECT_EQ(mob->selectedOnlineTopTab->value, QString::fromUtf8(c.expectTop));
    ASSERT_TRUE(mob->selectedOnlineSecondLevelTab.has_value());
    // Looks the tab up through the index the bar uses, so an index that forgot the leading "All"
    // and pointed one tab too far to the left would be caught.
    EXPECT_EQ(mob->selectedOnlineSecondLevelTab->value, QString::fromUtf8(c.expectSecond));
    // The bar marks the selected tab by its value, "All" being in front.
    EXPECT_EQ(mob->secondLevelTabs()[size_t(mob->secondLevelTabIndex())].value, QString::fromUtf8(c.expectSecond));
    // The recorder says that a screen lies below (`canPop` is true by default), and still a board
    // opened from a link goes to the dashboard.
    ASSERT_TRUE(testsupport::await(mob->handleBackClicked()));
    EXPECT_EQ(navigation->dashboards, 1);
    EXPECT_EQ(navigation->backs, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, PhoneBoardLinks,
                         testing::Values(LinkCase{"KnownKindAndStatus", "TAKE_AWAY", "PREPARING", "TAKE_AWAY", "PREPARING"},
                                         LinkCase{"UnknownStatusFallsToAll", "TAKE_AWAY", "NO_SUCH_STATUS", "TAKE_AWAY",
                                                  "OPTION_ALL"},
                                         LinkCase{"DineInServed", "IN_STORE", "SERVED", "IN_STORE", "SERVED"}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Each step starts from the tabs the previous one left, so the order of the steps matters. A kind
// tap keeps the selected status if the new kind has it and falls back to "All" if not.
TEST_F(PhoneBoard, AKindTapKeepsTheStatusWhereTheKindHasItAndAStatusTapRefiltersTheLoadedOrders)
{
    serve(30);
    auto mob = open();
    settleFilters(*mob, 30u);
    // Taken once the first load has been applied, so that any later difference comes from the
    // taps.
    const size_t reads = listingReads();
    // Finds a tab by its value, as its position depends on the configured tabs; -1 when the row
    // has no such tab.
    const auto topAt = [&](const char* value) {
        const auto tops = mob->topTabs();
        for (size_t i = 0; i < tops.size(); ++i)
            if (tops[i].value == QLatin1String(value))
                return int(i);
        return -1;
    };
    const auto secondAt = [&](const char* value) {
        const auto seconds = mob->secondLevelTabs();
        for (size_t i = 0; i < seconds.size(); ++i)
            if (seconds[i].value == QLatin1String(value))
                return int(i);
        return -1;
    };
    // Within a step the kind is tapped first and the status is looked up afterwards, because the
    // status row changes with the kind.
    struct Step {
        const char* topTap;    // a kind tapped, or null
        const char* statusTap; // then a status tapped, or null
        const char* expectStatus;
        size_t expectListed;
    };
    // 30 orders: ten of each kind; take-away and delivery alternate accepted / preparing, dine-in
    // goes accepted, preparing, served.
    const Step steps[] = {
        {"IN_STORE", nullptr, "OPTION_ALL", 10},  {nullptr, "SERVED", "SERVED", 3},
        {"TAKE_AWAY", nullptr, "OPTION_ALL", 10}, // take-away has no "Served": the row's first tab
        {nullptr, "PREPARING", "PREPARING", 5},   {"HOME_DELIVERY", nullptr, "PREPARING", 5}, // delivery has it: the status stays
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.topTap ? step.topTap : "-") + " / " + (step.statusTap ? step.statusTap : "-"));
        if (step.topTap)
            mob->tapTopAt(topAt(step.topTap));
        if (step.statusTap)
            mob->tapSecondLevelAt(secondAt(step.statusTap));
        ASSERT_TRUE(mob->selectedOfflineSecondLevelTab.has_value());
        EXPECT_EQ(mob->selectedOfflineSecondLevelTab->value, QString::fromUtf8(step.expectStatus));
        settleFilters(*mob, step.expectListed);
    }
    // The selected status again: the same filter, back on the first page.
    mob->workflowListingRowsPerPage.set(5);
    mob->workflowListingPageIndex.set(0);
    mob->tapSecondLevelAt(secondAt("PREPARING"));
    // The last step left delivery with "PREPARING", and its five orders fit on one page of five,
    // so the repeated tap changes neither the list nor the page.
    settleFilters(*mob, 5u);
    EXPECT_EQ(mob->workflowListingPageIndex.value(), 0);
    EXPECT_EQ(listingReads(), reads); // taps never read from the back end
}

// A tab counts the orders this sign-in moved to its statuses within the period, not the orders
// loaded: four changes of the day (one on an order of three days ago) on a board of six orders.
TEST_F(PhoneBoard, TabCountsAreTheOrdersThisSignInMovedWithinThePeriod)
{
    serve(6);
    auto mob = open();
    settleFilters(*mob, 6u);
    // Six orders are loaded but none has been moved yet, so both rows show their labels without a
    // number.
    for (const auto& tab : mob->topTabs())
        EXPECT_EQ(mob->topTabText(tab), tab.resId) << tab.value.toStdString();
    for (const auto& tab : mob->secondLevelTabs())
        EXPECT_EQ(mob->secondLevelTabText(tab), tab.resId) << tab.value.toStdString();

    // Changing a status needs a right of its own, which SetUp does not grant.
    screen->granted.insert(OrderWorkflowBaseController::kChangeStatus);
    struct Move {
        const char* id;
        const char* kind;
        const char* target;
        int daysAgo;
    };
    // o4 is moved now like the others, but it was created three days ago. It is left out of
    // today's counts, which shows that the period is compared with the order's creation and not
    // with the time of the change.
    const Move moves[] = {{"o1", "TAKE_AWAY", "ACCEPTED", 0},
                          {"o2", "TAKE_AWAY", "PREPARING", 0},
                          {"o3", "HOME_DELIVERY", "ACCEPTED", 0},
                          {"o4", "TAKE_AWAY", "ACCEPTED", 3}};
    for (const Move& move : moves) {
        // The path contains the order's id, so each move needs its own reply.
        backend.on("PUT", "/api/v1/workflow/orders/" + std::string(move.id) + "/status",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        Order order = Order::empty();
        order.id = QString::fromUtf8(move.id);
        order.currentState = QStringLiteral("PENDING");
        order.orderType = QStringLiteral("OFFLINE");
        order.deliveryType = QString::fromUtf8(move.kind);
        // A minute before the virtual clock's present on the chosen day, so the order does not lie
        // in the future.
        order.createdDate = clock->now().addDays(-move.daysAgo).addSecs(-60);
        order.senderInfo.id = businessId;
        order.receiverInfo.id = QStringLiteral("r1");
        // changeStatus() works on the board's current order, which therefore has to be set before
        // the call. The moves go through the fixture's `board` while the counts are read from
        // `mob`: they belong to the sign-in, not to one board.
        board->order = order;
        ASSERT_TRUE(testsupport::await(board->changeStatus(TabStatus{{}, QString::fromUtf8(move.target)}, User{})));
    }

    // Returns the text the given function makes for the tab with this value. A missing tab gives a
    // sentence no label equals, so the comparison fails with the tab's name in it.
    const auto textOf = [](const std::vector<TabStatus>& row, const char* value, const auto& text) {
        for (const auto& tab : row)
            if (tab.value == QLatin1String(value))
                return text(tab);
        return QStringLiteral("(no tab %1)").arg(QLatin1String(value));
    };
    // The plain label, or an empty string for a missing tab, which the assertion in the loop turns
    // into a failure.
    const auto labelOf = [](const std::vector<TabStatus>& row, const char* value) {
        for (const auto& tab : row)
            if (tab.value == QLatin1String(value))
                return tab.resId;
        return QString();
    };
    const auto topText = [&](const TabStatus& tab) { return mob->topTabText(tab); };
    const auto secondText = [&](const TabStatus& tab) { return mob->secondLevelTabText(tab); };
    struct Expect {
        const char* top; // the kind selected first
        bool topRow;     // a tab of the kind row, else of the status row
        const char* value;
        int count; // 0: the label alone
    };
    // Three moves count: o1 take-away accepted, o2 take-away preparing, o3 delivery accepted.
    // Under "All" that makes accepted 2 (o1 and o3) and preparing 1. With take-away selected the
    // status row drops o3 and shows 2 for "All" and 1 for each status; delivery has nothing
    // preparing, so its label stands alone.
    const Expect expects[] = {
        {"OPTION_ALL", true, "OPTION_ALL", 3}, {"OPTION_ALL", true, "TAKE_AWAY", 2},     {"OPTION_ALL", true, "HOME_DELIVERY", 1},
        {"OPTION_ALL", true, "IN_STORE", 0},   {"OPTION_ALL", false, "OPTION_ALL", 3},   {"OPTION_ALL", false, "ACCEPTED", 2},
        {"OPTION_ALL", false, "PREPARING", 1}, {"TAKE_AWAY", false, "OPTION_ALL", 2},    {"TAKE_AWAY", false, "ACCEPTED", 1},
        {"TAKE_AWAY", false, "PREPARING", 1},  {"HOME_DELIVERY", false, "PREPARING", 0},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(std::string(e.top) + " / " + e.value);
        const auto tops = mob->topTabs();
        for (size_t i = 0; i < tops.size(); ++i)
            if (tops[i].value == QLatin1String(e.top))
                mob->tapTopAt(int(i));
        // Read after the kind tap, because the status row and its counts follow the selected kind.
        const auto row = e.topRow ? mob->topTabs() : mob->secondLevelTabs();
        const QString label = labelOf(row, e.value);
        ASSERT_FALSE(label.isEmpty());
        // A count of 2 reads as the label followed by "(2)"; a count of zero adds nothing, not
        // "(0)".
        const QString expected = e.count > 0 ? QStringLiteral("%1 (%2)").arg(label).arg(e.count) : label;
        EXPECT_EQ(e.topRow ? textOf(row, e.value, topText) : textOf(row, e.value, secondText), expected);
    }
}

TEST_F(PhoneBoard, AnOrderOpensOnItsOwnScreenAndOnlyAChangeThereReloadsThePeriod)
{
    serve(6);
    // The link selects take-away, which would show just orders 3 and 6 of the six. It is there so
    // the test can see the link's tabs lose their hold; the tap on "All" then brings back the
    // other orders.
    boost::json::object info{{"parentTab", "TAKE_AWAY"}};
    auto mob = open(fw::ArgMap{{QStringLiteral("fromSplash"), true}, {QStringLiteral("info"), jsonio::JsonMap(info)}});
    mob->tapTopAt(0); // "All"
    settleFilters(*mob, 6u);
    ASSERT_FALSE(mob->workflowListingPagedViewItems.empty());
    // A copy, because the reload in the last row replaces the paged list while this order is still
    // needed.
    const WorkflowViewOrder first = mob->workflowListingPagedViewItems[0];
    struct Row {
        std::optional<jsonio::JsonMap> answer;
        size_t expectNewReads;
    };
    // Closing without an answer and an answer of false both count as unchanged; a "result" of true
    // alone leads to a new read.
    const Row rows[] = {{std::nullopt, 0},
                        {jsonio::JsonMap(boost::json::object{{"result", false}}), 0},
                        {jsonio::JsonMap(boost::json::object{{"result", true}}), 1}};
    for (const Row& row : rows) {
        // Taken anew for each row, since the last row adds a read.
        const size_t reads = listingReads();
        navigation->orderScreenAnswer = row.answer;
        ASSERT_TRUE(testsupport::await(mob->onClick(first)));
        EXPECT_TRUE(testsupport::waitUntil([&] { return listingReads() == reads + row.expectNewReads; }));
        // Where no read is expected the wait above is satisfied at once. Running the event loop a
        // few more times gives a read that should not happen the chance to show up before the
        // exact check.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(listingReads(), reads + row.expectNewReads);
    }
    ASSERT_EQ(navigation->opened.size(), 3u);
    EXPECT_EQ(navigation->opened[0].serialNo, first.orderNo);
    EXPECT_FALSE(mob->applyInfoTabs); // the link's tabs no longer follow a new period

    // The order to open is looked up by id among the loaded ones. With an id that is not there the
    // tap ends quietly and `opened` keeps its three entries.
    WorkflowViewOrder gone = first;
    gone.id = QStringLiteral("not-loaded");
    ASSERT_TRUE(testsupport::await(mob->onClick(gone)));
    EXPECT_EQ(navigation->opened.size(), 3u);
}

// The user's choice outranks the link: once a channel has been picked, a new period reads that
// channel even though the link named the other one.
TEST_F(PhoneBoard, TheChannelSwitchReadsTheOnlineOrdersAndHoldsOverTheLinksChannelOnANewPeriod)
{
    serve(3);
    // The creation time is worked out when a request arrives, from the fixture's clock; hence the
    // capture of `this`.
    backend.onRequest("GET", "/api/v1/workflow/orders", [this](const testsupport::RecordedRequest&) {
        const std::string orders =
            R"([{"id":"web-21","serialNo":21,"orderType":"ONLINE","currentState":"PENDING","deliveryType":"HOME_DELIVERY",)"
            R"("createdDate":")"
            + isoAt(90) + R"("}])";
        return testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Orders":)" + orders + "}"));
    });
    const auto onlineReads = [&] { return backend.requestsTo("GET", "/api/v1/workflow/orders").size(); };
    // Opened from a notification of a till order: the link names the till's channel.
    boost::json::object info{{"type", "OFFLINE"}, {"parentTab", "TAKE_AWAY"}};
    auto mob = open(fw::ArgMap{{QStringLiteral("fromSplash"), true}, {QStringLiteral("info"), jsonio::JsonMap(info)}});
    ASSERT_EQ(mob->selectedOrderType.value(), QStringLiteral("OFFLINE"));
    ASSERT_TRUE(mob->applyInfoTabs);
    EXPECT_EQ(onlineReads(), 0u);

    // Compared with "greater than" later, because a channel switch may raise the revision more
    // than once.
    const int revision = mob->viewRevision.value();
    mob->selectChannel(QStringLiteral("ONLINE"));
    EXPECT_GT(mob->viewRevision.value(), revision); // the chips follow the channel
    EXPECT_TRUE(mob->showOnlineTopTabs.value());
    EXPECT_FALSE(mob->showOfflineTopTabs.value());
    EXPECT_FALSE(mob->applyInfoTabs);
    EXPECT_EQ(mob->channelIndex(), 1);
    // Both conditions are needed: the list may be filled while the load is still ending, and the
    // next period change should start from an idle board.
    ASSERT_TRUE(testsupport::waitUntil([&] { return mob->workflowFilteredViewItems.size() == 1u && !mob->isLoading.value(); }));
    EXPECT_EQ(mob->workflowFilteredViewItems[0].orderNo, 21);
    EXPECT_EQ(onlineReads(), 1u);
    const auto seconds = mob->secondLevelTabs();
    ASSERT_FALSE(seconds.empty());
    EXPECT_EQ(seconds[0].value, OrderWorkflowListingMobController::kAll);

    // A new period reads the chosen channel again; the link's channel does not come back.
    mob->onDateFilterSelected(QStringLiteral("ONE_WEEK"));
    // The second read has to have been sent as well as finished; idle alone would also be true
    // before the new load begins.
    ASSERT_TRUE(testsupport::waitUntil([&] { return onlineReads() == 2u && !mob->isLoading.value(); }));
    EXPECT_EQ(mob->selectedOrderType.value(), QStringLiteral("ONLINE"));
    // The channel already shown, or one the board does not have, changes nothing and reads nothing.
    mob->selectChannel(QStringLiteral("ONLINE"));
    mob->selectChannel(QStringLiteral("SOMETHING"));
    // Nothing signals that a request was not sent, so the event loop is run a few times before the
    // count is compared.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(mob->selectedOrderType.value(), QStringLiteral("ONLINE"));
    EXPECT_EQ(onlineReads(), 2u);
}

// The restart runs the board's start again, which is where a refresh subscription could be added a
// second time. The announcement at the end would then cause two reads.
TEST_F(PhoneBoard, TabSettingsRestartTheBoardOnlyWhenSavedAndWithOneRefreshSubscription)
{
    serve(3);
    auto mob = open();
    const auto tillReads = [&] { return backend.requestsTo("GET", "/api/v1/pos/orders").size(); };
    const size_t before = tillReads();
    // Closed without saving: the board stays as it was.
    ASSERT_TRUE(testsupport::await(mob->navigateToTabSettings()));
    EXPECT_EQ(tillReads(), before);
    // From here the recorder answers that the settings were saved, the one difference between the
    // two calls.
    navigation->settingsSaved = true;
    ASSERT_TRUE(testsupport::await(mob->navigateToTabSettings()));
    EXPECT_EQ(tillReads(), before + 1);
    EXPECT_EQ(mob->selectedOrderType.value(), QStringLiteral("OFFLINE"));
    // One announcement reloads once: a second subscription would read twice.
    DashboardRefreshBus::emit(DashboardRefreshEvent::orderWorkflow);
    // Waits with "at least", so a double read that jumps past the expected number does not keep it
    // waiting; the exact check after the event loop has run is the one that would fail.
    EXPECT_TRUE(testsupport::waitUntil([&] { return tillReads() >= before + 2; }));
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(tillReads(), before + 2);
}

// ---- the screen ----

class PhoneBoardScreen : public PhoneBoard {
protected:
    // The clock is moved in two steps whose order matters: the screen's clock first takes over the
    // fixture's time, then the fixture's `clock` is pointed at it. From then on the widgets and
    // the test share one virtual time.
    void SetUp() override
    {
        PhoneBoard::SetUp();
        screens.emplace();
        screens->clock().setNow(clock->now());
        // The aliasing constructor with an empty owner gives a shared_ptr that owns nothing. The
        // clock belongs to `screens`, so `clock` may be used only as long as `screens` exists.
        clock = std::shared_ptr<fw::VirtualClock>(std::shared_ptr<fw::VirtualClock>{}, &screens->clock());
        // The screen reads the default business for its content, so one with the fixture's id and
        // a business type is stored before any page is built.
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = businessId;
        business.businessType = QStringLiteral("RESTAURANT");
        SharedPrefQuery::setBusinessAsDefault(business);
        screens->window()->setFixedSize(QSize(390, 844));
    }
    // The widgets go first, while the fixture's objects they refer to still exist. The light theme
    // is then put back, because a test may end in dark and the next one should not inherit it.
    void TearDown() override
    {
        screens.reset();
        installed_theme::apply(false);
        PhoneBoard::TearDown();
    }
    // Optional so that it can be built after the base set-up and destroyed before the base
    // tear-down, which a plain member could not do.
    std::optional<testsupport::ScreenFixture> screens;
};

TEST_F(PhoneBoardScreen, CardsTabsAndSearchAtPhoneSizeInLightAndDark)
{
    serve(24);
    auto mob = std::make_shared<OrderWorkflowListingMobController>(screen, navigation);
    // ready() is not awaited here: the page is shown while the load may still be running, and the
    // wait below covers both the load and the drawing.
    mob->start();
    QWidget* page = screens->showPage([&] { return new OrderWorkflowListingMobView(mob); });
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            screens->settle();
            return !mob->isLoading.value() && mob->workflowFilteredViewItems.size() == 24u;
        },
        std::chrono::seconds(60)));
    screens->settle();
    auto* cards = screens->find<QListView>(QStringLiteral("orderWorkflowMobCards"));
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(cards->isVisible());
    // The view receives one page of ten, not the 24 filtered orders; the pager checked below leads
    // to the rest.
    EXPECT_EQ(cards->model()->rowCount(), 10);
    // The newest order comes first and its number is padded with zeros to six digits.
    EXPECT_EQ(cards->model()->index(0, 0).data().toString(), QStringLiteral("#000024"));
    ASSERT_NE(screens->find<QWidget>(QStringLiteral("orderKindTabs")), nullptr);
    ASSERT_NE(screens->find<QWidget>(QStringLiteral("orderStatusTabs")), nullptr);
    EXPECT_TRUE(screens->find<QWidget>(QStringLiteral("tabsSettingAction"))->isVisible()); // an owner may change the tabs
    EXPECT_TRUE(screens->find<QWidget>(QStringLiteral("orderWorkflowMobPager"))->isVisible());
    screens->screenshot(QStringLiteral("order_board_phone_light"));

    // The board built again (a badge or a count changed) keeps its status bar where it was scrolled.
    auto* statusBar = dynamic_cast<ScrollableTabBar*>(screens->find<QWidget>(QStringLiteral("orderStatusTabs")));
    ASSERT_NE(statusBar, nullptr);
    // The bar can keep a scroll position only if its tabs are wider than the phone, so this has to
    // hold before stepBy() means anything.
    ASSERT_TRUE(statusBar->overflowing());
    statusBar->stepBy(150, 0);
    screens->settle();
    const qreal scrolled = statusBar->offset();
    ASSERT_GT(scrolled, 0);
    // Raising the revision makes the view build itself again without any change in the orders.
    mob->viewRevision.set(mob->viewRevision.value() + 1);
    screens->settle();
    // The same pointer shows that the bar was kept and updated; a newly created bar would start at
    // offset zero.
    EXPECT_EQ(dynamic_cast<ScrollableTabBar*>(screens->find<QWidget>(QStringLiteral("orderStatusTabs"))), statusBar);
    EXPECT_EQ(statusBar->offset(), scrolled);

    // A card tap opens the order on its own screen.
    const QRect firstCard = cards->visualRect(cards->model()->index(0, 0));
    // visualRect() is in the viewport's coordinates, so the click has to go to the viewport and
    // not to the list view itself.
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, firstCard.center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return navigation->opened.size() == 1u;
    }));
    EXPECT_EQ(navigation->opened[0].serialNo, 24);

    // A search without a match shows the empty state, not an error.
    screens->type(QStringLiteral("orderSearchInput"), QStringLiteral("no such order anywhere"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return mob->workflowListingPagedViewItems.empty();
    }));
    screens->settle();
    EXPECT_TRUE(screens->find<QWidget>(QStringLiteral("orderWorkflowMobEmpty"))->isVisible());
    screens->screenshot(QStringLiteral("order_board_phone_empty"));
    screens->click(QStringLiteral("orderSearchClear"));
    // Clearing the search brings the first page of ten back without leaving the screen.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return mob->workflowListingPagedViewItems.size() == 10u;
    }));

    // Done last, so that the light screenshots are taken before the theme changes; tear-down
    // restores it.
    installed_theme::apply(true);
    screens->settle();
    screens->screenshot(QStringLiteral("order_board_phone_dark"));
}

// At 390 x 844 every card's number, time and table or reference read whole beside the longest
// statuses, with a six-digit number; and the bar's title "Orders" reads whole beside its actions.
TEST_F(PhoneBoardScreen, CardsAndTheBarReadWholeAtPhoneSizeWithTheLongestStatuses)
{
    // The orders matter little here. They put a real card on the screen, whose rectangle then
    // serves to lay out the hand-made rows below.
    serve(3);
    auto mob = std::make_shared<OrderWorkflowListingMobController>(screen, navigation);
    mob->start();
    QWidget* page = screens->showPage([&] { return new OrderWorkflowListingMobView(mob); });
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return !mob->isLoading.value() && mob->workflowFilteredViewItems.size() == 3u;
    }));
    screens->settle();
    auto* cards = screens->find<QListView>(QStringLiteral("orderWorkflowMobCards"));
    ASSERT_NE(cards, nullptr);
    const QRect rowRect = cards->visualRect(cards->model()->index(0, 0));
    ASSERT_FALSE(rowRect.isEmpty());
    // The card is narrower than its row by 12 pixels on the left and on the right; the status pill
    // has to stay inside this box.
    const QRect cardBox = rowRect.adjusted(12, 0, -12, 0);
    for (const char* status : {"ASSIGNED_TO_PREPARING", "ASSIGNED_TO_DELIVERY_PERSON", "PREPARING_COMPLETED",
                               "ASSIGNED_TO_PACKAGING", "REJECTED_BY_BUSINESS", "ACCEPTED"}) {
        // An unread row is laid out separately, since its mark or font may leave the texts less
        // room.
        for (const bool unread : {false, true}) {
            SCOPED_TRACE(std::string(status) + (unread ? " unread" : ""));
            WorkflowViewOrder row;
            // Six digits use the whole padded width, so no zeros are added.
            row.orderNo = 123456;
            row.status = QString::fromLatin1(status);
            row.time = QDateTime(QDate(2026, 9, 30), QTime(23, 58), Qt::UTC);
            row.deliveryType = QStringLiteral("IN_STORE");
            row.reference = QStringLiteral("T12");
            // The layout is computed without painting, so each line's text, font and box can be
            // measured directly.
            const order_workflow_card::Layout shown = order_workflow_card::layout(row, rowRect, unread);
            ASSERT_EQ(shown.lines.size(), 3u);
            EXPECT_TRUE(shown.lines[0].text.endsWith(QStringLiteral("#123456")));
            for (const order_workflow_card::Line& line : shown.lines) {
                // A text no wider than its box, measured in the font it is drawn with, is not cut.
                EXPECT_LE(QFontMetrics(line.font).horizontalAdvance(line.text), line.box.width()) << line.text.toStdString();
                // toAlignedRect() rounds the pill outwards to whole pixels. Taking one pixel off
                // each side keeps that rounding, or mere touching, from counting as an overlap: a
                // left edge at 200.4 becomes 200 and then 201.
                EXPECT_FALSE(line.box.intersects(shown.pill.toAlignedRect().adjusted(1, 1, -1, -1))) << line.text.toStdString();
            }
            EXPECT_LE(QFontMetrics(shown.pillFont).horizontalAdvance(shown.pillText), shown.pill.width());
            EXPECT_TRUE(QRectF(cardBox).contains(shown.pill)) << shown.pillText.toStdString();
        }
    }
    auto* title = dynamic_cast<CustomText*>(screens->find<QWidget>(QStringLiteral("appBarTitle")));
    ASSERT_NE(title, nullptr);
    // shownText() gives what is actually drawn, so a shortened title would differ from "Orders"
    // here.
    EXPECT_EQ(title->shownText(), QStringLiteral("Orders"));
    EXPECT_FALSE(title->isTruncated()) << "the title is cut to " << title->width() << " pixels";
    auto* strip = screens->find<QScrollArea>(QStringLiteral("appBarActions"));
    ASSERT_NE(strip, nullptr);
    // The actions sit in a scroll area, which would hide an overflow by scrolling. Comparing the
    // wanted width with the visible one brings it to light.
    EXPECT_LE(strip->widget()->sizeHint().width(), strip->viewport()->width()) << "the bar's actions are cut";
    screens->screenshot(QStringLiteral("order_board_phone_whole_texts"));
}

TEST_F(PhoneBoardScreen, AStaffMemberWhoMayNotChangeTheTabsSeesNoTabsSetting)
{
    // The role has to be set before the controller starts, because that is when the board works
    // out whether the user is at admin level.
    signIn(QStringLiteral("ORDER_PREPARATION"));
    serve(3);
    auto mob = std::make_shared<OrderWorkflowListingMobController>(screen, navigation);
    mob->start();
    QWidget* page = screens->showPage([&] { return new OrderWorkflowListingMobView(mob); });
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return !mob->isLoading.value();
    }));
    EXPECT_FALSE(mob->isAdminLevelUser.value());
    // The action is still part of the page but hidden, so the test asks for its visibility and not
    // for its absence.
    EXPECT_FALSE(screens->find<QWidget>(QStringLiteral("tabsSettingAction"))->isVisible());
}

} // namespace workflowtest

#include "app/app_entry.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/online_order/online_order_feature.h"
#include "app/modules/order_detail/shared/controllers/order_detail_ports.h"
#include "app/routes/app_pages.h"

namespace workflowtest {

namespace {

// Answers yes to each dialog at once, so that no step on the routes waits for a user.
struct PhoneBoardDialogs final : ControllerDialogs {
    QCoro::Task<bool> confirm(QString, QString, QString) override { co_return true; }
    QCoro::Task<bool> success(QString, QString, QString) override { co_return true; }
};

} // namespace

// Unlike the tests above, this one goes through the app's real routes: the board, the order
// screen, the payment step and the tab settings are opened by the navigator, and the route name is
// checked after each move.
TEST_F(PhoneBoardScreen, TheRouteOpensTheBoardWhoseCardsAndTabSettingsOpenScreensOfTheirOwn)
{
    serve(4);
    // The routes' scopes look up the screen's own registry.
    screens->registry().put<ControllerDialogs>(std::make_shared<PhoneBoardDialogs>());
    AppPages::install(screens->navigator().routes(), programFeatures());
    screens->navigator().toNamed(Routes::ONLINE_ORDER_REQUESTS_S1);
    // The list does not exist until the route has built its page, so a null result just means to
    // keep waiting.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        auto* cards = screens->window()->findChild<QListView*>(QStringLiteral("orderWorkflowMobCards"));
        return cards && cards->isVisible() && cards->model()->rowCount() == 4;
    })) << screens->navigator().currentRoute().toStdString();
    EXPECT_EQ(screens->navigator().currentRoute(), Routes::ONLINE_ORDER_REQUESTS_S1);

    // A card opens the order on the phone's order screen.
    auto* cards = screens->find<QListView>(QStringLiteral("orderWorkflowMobCards"));
    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(cards->model()->index(0, 0)).center());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return screens->navigator().currentRoute() == Routes::ORDER_DETAILS_MOB;
    }));
    // A delivery confirmed from the phone's order screen uses the phone's payment screen.
    onlineOrderFeature().services();
    // The step is fetched by its interface, as a caller on the order screen would get it, so the
    // test also covers which implementation is registered.
    auto delivered = fw::Registry::instance().find<DeliveredOrderStep>();
    ASSERT_NE(delivered, nullptr);
    // Two levels of optional tell two things apart: the outer one is empty until the coroutine has
    // finished, the inner one is empty when it finished without a confirmation.
    std::optional<std::optional<jsonio::JsonMap>> confirmed;
    // The step and the order are passed by value so that they live in the coroutine's frame while
    // it is suspended; `out` points at a local that outlives it.
    const auto confirm = [](std::shared_ptr<DeliveredOrderStep> step, Order o,
                            std::optional<std::optional<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
        *out = co_await step->confirmDeliveredPayment(std::move(o));
    };
    // The board was built by its route and not with `navigation`, so `opened` is empty here and
    // the step receives an empty order.
    fw::spawn(confirm(delivered, navigation->opened.empty() ? Order::empty() : navigation->opened[0], &confirmed));
    screens->settle();
    QWidget* phoneStep = screens->find<QWidget>(QStringLiteral("deliveredCpmMobView"));
    ASSERT_NE(phoneStep, nullptr);
    EXPECT_TRUE(phoneStep->isVisible());
    // Searched for inside the payment step, because the order screen beneath it can have a back
    // arrow of the same name.
    QWidget* stepBack = phoneStep->findChild<QWidget*>(QStringLiteral("appBarBack"));
    ASSERT_NE(stepBack, nullptr);
    QTest::mouseClick(stepBack, Qt::LeftButton);
    screens->settle();
    // The back arrow has to end the coroutine, and with no payment map. The route below is still
    // the order screen, since the step was shown on top of it.
    ASSERT_TRUE(confirmed.has_value());
    EXPECT_FALSE(confirmed->has_value());
    EXPECT_EQ(screens->navigator().currentRoute(), Routes::ORDER_DETAILS_MOB);

    screens->navigator().back();
    screens->settle();
    EXPECT_EQ(screens->navigator().currentRoute(), Routes::ONLINE_ORDER_REQUESTS_S1);

    // The tab settings are a screen of their own too.
    screens->click(QStringLiteral("tabsSettingAction"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        screens->settle();
        return screens->navigator().currentRoute() == Routes::CHANGE_SECOND_LEVEL_TABS;
    }));
    screens->navigator().back();
    screens->settle();
    EXPECT_EQ(screens->navigator().currentRoute(), Routes::ONLINE_ORDER_REQUESTS_S1);

    // The payment step's own route works on the order it is given; its back arrow hands the opener
    // an empty map, which reads as not confirmed.
    backend.on("GET", "/api/v1/checkout/workflow-users",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
    Order order = Order::empty();
    order.id = QStringLiteral("ord-77");
    order.serialNo = 77;
    order.senderInfo.id = businessId;
    // The call returns a result that can be awaited; the page stays open until something closes
    // it.
    auto step = screens->navigator().toNamed<jsonio::JsonMap>(Routes::PATH_ORDERS_CHANGE_PAYMENT_METHOD,
                                                              fw::ArgMap{{QStringLiteral("order"), order}});
    std::optional<fw::RouteOutcome<jsonio::JsonMap>> left;
    // Takes the route result by value, because it can be moved from once and has to stay alive
    // while the coroutine waits.
    const auto waitFor = [](fw::TypedRouteResult<jsonio::JsonMap> route,
                            std::optional<fw::RouteOutcome<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
        *out = co_await std::move(route);
    };
    // Started before the back arrow is clicked, so that the coroutine is already waiting when the
    // route closes.
    fw::spawn(waitFor(std::move(step), &left));
    screens->settle();
    ASSERT_EQ(screens->navigator().currentRoute(), Routes::PATH_ORDERS_CHANGE_PAYMENT_METHOD);
    EXPECT_NE(screens->find<QWidget>(QStringLiteral("deliveredCpmMobView")), nullptr);
    screens->click(QStringLiteral("appBarBack"));
    screens->settle();
    EXPECT_EQ(screens->navigator().currentRoute(), Routes::ONLINE_ORDER_REQUESTS_S1);
    // `left` is set once the route has closed, and hasValue() says that it closed with a map. The
    // map is then empty, unlike the step above, which came back with no map at all.
    ASSERT_TRUE(left.has_value() && left->hasValue());
    EXPECT_TRUE(left->value->empty());
}

} // namespace workflowtest
