// The desktop order list's board tabs: what the first full load selects with and without a
// notification, the working list taken from the placed-orders holder, the fallback top tab, a
// top tab without status tabs, the positions, and the delayed rebuilds on the virtual clock.
#include "app/models/config/default_config_data.h"
#include "app/modules/my_orders/shared/my_order_workflow_tab_state.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>
#include <algorithm>
#include <gtest/gtest.h>

namespace my_order_workflow_tab_state_test {

// Works for all four tab types, since they are built from the same pair of label and value. The
// label differs from the value on purpose, so a lookup by label would not find these tabs.
template <typename Tab>
Tab tab(const char* value)
{
    return Tab{{QString::fromLatin1(value) + QStringLiteral(" label"), QString::fromLatin1(value)}};
}

// The order of the values becomes the order of the row, and so the position that selectTabByIndex
// takes.
template <typename Tab>
std::vector<Tab> tabs(std::initializer_list<const char*> values)
{
    std::vector<Tab> out;
    for (const char* v : values)
        out.push_back(tab<Tab>(v));
    return out;
}

// Online: All, home delivery, take-away, and dine-in, which has no status tabs. Point of sale:
// All and dine-in.
OrderStatusTabSet boardTabs()
{
    using OT = OnlineOrdersTabTopStatus;
    using OS = OnlineOrdersTabSecondLevelStatus;
    using FT = OfflineOrdersTabTopStatus;
    using FS = OfflineOrdersTabSecondLevelStatus;
    OrderStatusTabSet set;
    // Positions used below: home delivery is 1, take-away is 2 and in-store is 3. In-store has no
    // entry in the status map that follows, which makes it the top tab without status tabs.
    set.onlineTopTabs = tabs<OT>({"OPTION_ALL", "HOME_DELIVERY", "TAKE_AWAY", "IN_STORE"});
    set.onlineSecondLevelTabsMap = {{"OPTION_ALL", tabs<OS>({"PENDING", "ACCEPTED"})},
                                    {"HOME_DELIVERY", tabs<OS>({"PENDING", "ACCEPTED", "DELIVERED"})},
                                    {"TAKE_AWAY", tabs<OS>({"PENDING", "READY"})}};
    set.offlineTopTabs = tabs<FT>({"OPTION_ALL", "IN_STORE"});
    set.offlineSecondLevelTabsMap = {{"OPTION_ALL", tabs<FS>({"PENDING"})}, {"IN_STORE", tabs<FS>({"PENDING", "COMPLETED"})}};
    return set;
}

// Returns a shared pointer because that is what the holder's maps store. The time ends in Z and is
// read as UTC, and it decides the place in the list.
OnlineOfflineOrdersAfterPlacedUtil::OrderPtr held(int64_t serial, const char* delivery, const char* at)
{
    auto o = std::make_shared<Order>();
    o->id = QStringLiteral("o%1").arg(serial);
    o->serialNo = serial;
    o->deliveryType = QString::fromLatin1(delivery);
    o->createdDate = QDateTime::fromString(QString::fromLatin1(at), Qt::ISODate);
    return o;
}

std::vector<int64_t> serials(const std::vector<Order>& orders)
{
    std::vector<int64_t> out(orders.size());
    std::transform(orders.begin(), orders.end(), out.begin(), [](const Order& o) { return o.serialNo; });
    return out;
}

class TabStateTest : public ::testing::Test {
protected:
    // Runs before each test and is also called by hand between the rows of a table, so it assigns
    // whole entries and does not add to them.
    void SetUp() override
    {
        // Three accepted orders of two delivery types and a null entry, which the selection has to
        // pass over. Home delivery newest first gives 3 and 1; order 2 is filtered out as
        // take-away.
        holder.onlineOrderMaps["ACCEPTED"] = {held(1, "HOME_DELIVERY", "2026-06-01T09:00:00Z"),
                                              held(2, "TAKE_AWAY", "2026-06-01T10:00:00Z"),
                                              held(3, "HOME_DELIVERY", "2026-06-01T11:00:00Z"), nullptr};
        holder.onlineOrderMaps["PENDING"] = {held(4, "HOME_DELIVERY", "2026-06-01T08:00:00Z")};
        // Stored oldest first, so the expected 8, 7 shows that the state sorts by time and does
        // not just copy the holder's order.
        holder.offlineOrderMap["COMPLETED"] = {held(7, "IN_STORE", "2026-06-01T07:00:00Z"),
                                               held(8, "IN_STORE", "2026-06-01T12:00:00Z")};
        state.initTabsData(boardTabs());
        // What the list showed before the load ended: an order beside it and a search.
        state.orders.set(std::vector<Order>(2));
        state.searchText.set(QStringLiteral("42"));
        state.selectedOrderTitle.set(QStringLiteral("Order # 000042"));
    }

    // Turns an unset tab into "none", so a missing selection can be compared and printed like any
    // other value.
    static QString value(const auto& selected) { return selected ? selected->value : QStringLiteral("none"); }

    // Members are built in this order and destroyed in reverse, so the virtual clock is in place
    // before the state exists and is still there when the state goes.
    fw::ScopedVirtualClock clock;
    OnlineOfflineOrdersAfterPlacedUtil holder;
    // The state is given a function that returns the holder, so the holder must outlive it and is
    // declared first.
    MyOrderWorkflowTabState state{[this]() -> OnlineOfflineOrdersAfterPlacedUtil& { return holder; }};
};

TEST_F(TabStateTest, TheFirstTabsOfEachChannelAreSelectedFromTheStart)
{
    EXPECT_EQ(value(state.selectedOnlineTopTab), "OPTION_ALL");
    EXPECT_EQ(value(state.selectedOnlineSecondLevelTab), "PENDING");
    // The top tab "OPTION_ALL" has two status tabs, and the row of status tabs is already filled
    // before any click.
    EXPECT_EQ(state.onlineSecondLevelTabs.size(), 2u);
    EXPECT_EQ(value(state.selectedOfflineTopTab), "OPTION_ALL");
    EXPECT_EQ(value(state.selectedOfflineSecondLevelTab), "PENDING");
    EXPECT_EQ(state.selectedType.value(), OrderChannel::offline);
}

TEST_F(TabStateTest, TheFirstLoadSelectsTheNotifiedTabsAndTakesTheirOrdersFromTheHolder)
{
    struct Case {
        const char* name;
        bool fromSplash;
        bool pending;
        const char* info;
        const char* onlineTop;
        const char* onlineSecond;
        const char* offlineTop;
        const char* offlineSecond;
        // An empty list and no value mean different things: the first expects the working list to
        // be replaced by nothing, the second expects it not to be touched.
        std::optional<std::vector<int64_t>> listed; // none: the working list is left alone
    } cases[] = {
        {"no_notification", false, false, "{}", "OPTION_ALL", "PENDING", "OPTION_ALL", "PENDING", std::nullopt},
        {"notification_already_handled", true, false, R"({"type":"ONLINE","parentTab":"HOME_DELIVERY","subTab":"ACCEPTED"})",
         "OPTION_ALL", "PENDING", "OPTION_ALL", "PENDING", std::nullopt},
        {"online_tabs_named", true, true, R"({"type":"ONLINE","parentTab":"HOME_DELIVERY","subTab":"ACCEPTED"})",
         "HOME_DELIVERY", "ACCEPTED", "OPTION_ALL", "PENDING", std::vector<int64_t>{3, 1}},
        {"online_sub_tab_unknown_takes_the_first", true, true,
         R"({"type":"ONLINE","parentTab":"HOME_DELIVERY","subTab":"NOPE"})", "HOME_DELIVERY", "PENDING", "OPTION_ALL", "PENDING",
         std::vector<int64_t>{4}},
        {"online_without_sub_tab", true, true, R"({"type":"ONLINE","parentTab":"TAKE_AWAY"})", "TAKE_AWAY", "PENDING",
         "OPTION_ALL", "PENDING", std::vector<int64_t>{}},
        {"point_of_sale_tabs_named", true, true, R"({"type":"OFFLINE","parentTab":"IN_STORE","subTab":"COMPLETED"})",
         "OPTION_ALL", "PENDING", "IN_STORE", "COMPLETED", std::vector<int64_t>{8, 7}},
        {"unknown_parent_tab_falls_back_and_lists_nothing_new", true, true,
         R"({"type":"ONLINE","parentTab":"NOPE","subTab":"ACCEPTED"})", "PENDING", "PENDING", "OPTION_ALL", "PENDING",
         std::nullopt},
        {"no_parent_tab", true, true, R"({"type":"ONLINE","subTab":"ACCEPTED"})", "OPTION_ALL", "PENDING", "OPTION_ALL",
         "PENDING", std::nullopt},
        {"unknown_channel", true, true, R"({"type":"PHONE","parentTab":"HOME_DELIVERY"})", "OPTION_ALL", "PENDING",
         "OPTION_ALL", "PENDING", std::nullopt},
    };
    // With online, HOME_DELIVERY and ACCEPTED, the state takes 3 and 1 from the holder. TAKE_AWAY
    // without a sub tab falls to its first status, PENDING, whose single order is a home delivery,
    // so the list becomes empty. An unknown parent selects a top tab "PENDING" that is in no row
    // and leaves the old list standing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One state object serves all cases, so the tabs, the two placeholder orders, the search
        // and the title are put back before the next one.
        SetUp();
        MyOrderWorkflowTabState::OpenedFrom opened;
        opened.fromSplash = c.fromSplash;
        opened.pendingSplashOpen = c.pending;
        opened.info = jsonio::JsonMap(boost::json::parse(c.info).as_object());
        const int revisionBefore = state.screenRevision.value();
        state.onFirstLoadComplete(opened);
        EXPECT_EQ(value(state.selectedOnlineTopTab), c.onlineTop);
        EXPECT_EQ(value(state.selectedOnlineSecondLevelTab), c.onlineSecond);
        EXPECT_EQ(value(state.selectedOfflineTopTab), c.offlineTop);
        EXPECT_EQ(value(state.selectedOfflineSecondLevelTab), c.offlineSecond);
        // The channel on show stays the point of sale even when the notification named online
        // tabs.
        EXPECT_EQ(state.selectedType.value(), OrderChannel::offline);
        // Every selection empties the panel beside the list.
        EXPECT_EQ(state.selectedOrderTitle.value(), QString());
        EXPECT_GT(state.screenRevision.value(), revisionBefore);
        if (c.listed) {
            EXPECT_EQ(serials(state.orders.value()), *c.listed);
            // Both the visible list and the full list behind the search are replaced, and the
            // search text is cleared with them. Otherwise the old "42" would remain over orders it
            // was not typed for.
            EXPECT_EQ(serials(state.allOrders), *c.listed);
            EXPECT_EQ(state.searchText.value(), QString());
        } else {
            // Two is the number of placeholder orders from SetUp, and "42" is its search, so both
            // show that nothing was written.
            EXPECT_EQ(state.orders.value().size(), 2u);
            EXPECT_EQ(state.searchText.value(), QStringLiteral("42"));
        }
    }
}

TEST_F(TabStateTest, AStatusWithoutOrdersIsGivenAnEmptyEntryInTheHolder)
{
    // The entry must be missing beforehand, or the check after the selection would prove nothing.
    ASSERT_FALSE(holder.onlineOrderMaps.contains("READY"));
    // Position 2 is take-away and position 1 in its row is READY. The working list ends empty here
    // instead of keeping the two placeholder orders.
    state.selectTabByIndex(OrderChannel::online, 2, 1);
    EXPECT_EQ(value(state.selectedOnlineTopTab), "TAKE_AWAY");
    EXPECT_EQ(value(state.selectedOnlineSecondLevelTab), "READY");
    ASSERT_TRUE(holder.onlineOrderMaps.contains("READY"));
    EXPECT_TRUE(holder.onlineOrderMaps.at("READY").empty());
    EXPECT_TRUE(state.orders.value().empty());
}

TEST_F(TabStateTest, ATopTabWithoutStatusTabsShowsNoneAndSelectsNone)
{
    // Starts with no status selected, so "none" after the click shows that the click did not pick
    // one.
    state.selectedOnlineSecondLevelTab.reset();
    state.handleClick(tab<OnlineOrdersTabTopStatus>("IN_STORE"));
    EXPECT_EQ(value(state.selectedOnlineTopTab), "IN_STORE");
    EXPECT_TRUE(state.onlineSecondLevelTabs.empty());
    EXPECT_EQ(value(state.selectedOnlineSecondLevelTab), "none");
    // Selecting it by position changes no list either: there is no status to list.
    state.selectTabByIndex(OrderChannel::online, 3, 0);
    // Contrast with a status that has no orders, which empties the list: without any status the
    // two placeholder orders stay.
    EXPECT_EQ(state.orders.value().size(), 2u);
}

TEST_F(TabStateTest, PositionsAreThoseOfTheSelectedTabsAndZeroForATabNotInTheRow)
{
    struct Case {
        const char* name;
        int top;
        int second;
        int expectTop;
        int expectSecond;
    } cases[] = {
        {"home_delivery_delivered", 1, 2, 1, 2},
        {"take_away_second_out_of_range_takes_the_first", 2, 7, 2, 0},
        {"top_out_of_range_changes_nothing", 9, 1, 2, 0},
        {"negative_top_changes_nothing", -1, 1, 2, 0},
    };
    // The cases build on each other. The second leaves take-away with its first status selected,
    // and the two invalid positions after it must report that same 2 and 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.selectTabByIndex(OrderChannel::online, c.top, c.second);
        EXPECT_EQ(state.onlineTopTabIndex(), c.expectTop);
        EXPECT_EQ(state.onlineSecondLevelTabIndex(), c.expectSecond);
    }
    // The fallback top tab is in no row.
    state.selectedOnlineTopTab = tab<OnlineOrdersTabTopStatus>("PENDING");
    // Zero is also the position of the first tab, so the index alone does not tell a selected
    // first tab from one that is missing from the row.
    EXPECT_EQ(state.onlineTopTabIndex(), 0);
    state.selectTabByIndex(OrderChannel::offline, 1, 1);
    EXPECT_EQ(state.offlineTopTabIndex(), 1);
    EXPECT_EQ(state.offlineSecondLevelTabIndex(), 1);
}

TEST_F(TabStateTest, ASelectionRebuildsAtOnceThenAfterAHundredAndThreeHundredMillisecondsAndNotAfterClosing)
{
    // The steps add up to 0, 99, 100, 299, 300 and 1300 ms after the click. The pairs at 99 and
    // 100 and at 299 and 300 pin both delays to the millisecond, and the last step shows that no
    // third rebuild follows.
    struct Step {
        int advanceMs;
        int rebuilds; // since the click
    } steps[] = {{0, 0}, {99, 0}, {1, 1}, {199, 1}, {1, 2}, {1000, 2}};
    state.handleClick(tab<OfflineOrdersTabSecondLevelStatus>("PENDING"));
    // Taken after the click, so the immediate rebuild is part of the baseline and the steps count
    // the delayed ones alone.
    const int afterClick = state.screenRevision.value();
    EXPECT_GT(afterClick, 0);
    for (const auto& s : steps) {
        clock->advance(fw::Millis(s.advanceMs));
        EXPECT_EQ(state.screenRevision.value() - afterClick, s.rebuilds) << "after " << s.advanceMs << " ms more";
    }
    // Clicked again so that both delayed rebuilds are pending when the state closes; those of the
    // first click have already run.
    state.handleClick(tab<OfflineOrdersTabSecondLevelStatus>("PENDING"));
    const int beforeClose = state.screenRevision.value();
    state.onClose();
    clock->advance(fw::Millis(1000));
    EXPECT_EQ(state.screenRevision.value(), beforeClose);
}

} // namespace my_order_workflow_tab_state_test
