// An order event finds the order among the listed ones whatever order they stand in: by serial
// when the listing runs newest first, one by one when a host listed them otherwise, when orders
// share a serial, and when the loaded orders were assigned anew with the order renumbered. The
// order is listed once afterwards, at the place its tab gives it, and the rows follow.
#include "workflow_fixture.h"

#include "framework/list_model.h"

#include <QtCore/QSet>

namespace workflowtest {

namespace {

struct Loaded {
    const char* id;
    int64_t serial;
    bool accepted; // listed under the "Accepted" tab; otherwise preparing
};

struct Event {
    const char* id;
    int64_t serial;
    bool accepted;
};

struct ListedSearchCase {
    const char* name;
    std::vector<Loaded> loaded;
    std::vector<Event> events;
    std::vector<QString> expectListed; // in order; empty: check membership only
    QSet<QString> expectMembers;
    // The loaded orders are assigned anew (this order renumbered to this serial) before the events.
    const char* renumberedId = nullptr;
    int64_t renumberedSerial = 0;
};

Order listedOrder(const QString& id, int64_t serial, bool accepted, const QDateTime& created)
{
    Order order = Order::empty();
    order.id = id;
    order.serialNo = serial;
    order.orderType = QStringLiteral("OFFLINE");
    order.deliveryType = QStringLiteral("IN_STORE");
    order.currentState = accepted ? QStringLiteral("ACCEPTED") : QStringLiteral("PREPARING");
    order.createdDate = created;
    order.senderInfo.id = QStringLiteral("b1");
    return order;
}

} // namespace

class BoardListedSearch : public WorkflowTest, public testing::WithParamInterface<ListedSearchCase> {};

TEST_P(BoardListedSearch, FindsTheOrderAndListsItOnce)
{
    const ListedSearchCase& c = GetParam();
    board->initTabsData();
    board->selectedOfflineSecondLevelTab =
        OfflineOrdersTabSecondLevelStatus{{QStringLiteral("Accepted"), QStringLiteral("ACCEPTED")}};
    const QDateTime created = clock->now().addSecs(-60);
    for (const Loaded& l : c.loaded)
        board->loadedOrders.push_back(
            std::make_shared<const Order>(listedOrder(QString::fromLatin1(l.id), l.serial, l.accepted, created)));
    ASSERT_TRUE(testsupport::await(board->workflowApplyListingFromLoadedItemsAsync(true)));
    fw::ListModel<WorkflowViewOrder> rows{[](const WorkflowViewOrder& r) { return r.status; }};
    rows.follow(board->workflowFilteredViewItems, [](const WorkflowViewOrder& r) { return r.id; });
    // A first event settles the board's indexes over the loaded orders as the host gave them.
    const Order settle = *board->loadedOrders.back();
    board->workflowApplyOrderChange(settle);

    if (c.renumberedId) {
        std::vector<std::shared_ptr<const Order>> anew;
        for (const auto& order : board->loadedOrders) {
            Order copy = *order;
            if (copy.id == QLatin1String(c.renumberedId))
                copy.serialNo = c.renumberedSerial;
            anew.push_back(std::make_shared<const Order>(copy));
        }
        board->loadedOrders = std::move(anew);
    }
    for (const Event& e : c.events)
        board->workflowApplyOrderChange(listedOrder(QString::fromLatin1(e.id), e.serial, e.accepted, created));

    std::vector<QString> listed;
    for (const auto& order : board->workflowOrders.value())
        listed.push_back(order->id);
    std::vector<QString> shown;
    for (int r = 0; r < rows.rowCount(); ++r)
        shown.push_back(rows.rows()[size_t(r)].id);
    EXPECT_EQ(shown, listed) << "the rows follow the listed orders";
    const QSet<QString> members(listed.begin(), listed.end());
    EXPECT_EQ(size_t(members.size()), listed.size()) << "an order is listed twice";
    if (!c.expectListed.empty())
        EXPECT_EQ(listed, c.expectListed);
    else
        EXPECT_EQ(members, c.expectMembers);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, BoardListedSearch,
    testing::Values(ListedSearchCase{"NewestFirstLeavesAndComesBack",
                                     {{"o5", 5, true}, {"o4", 4, false}, {"o3", 3, true}, {"o2", 2, true}, {"o1", 1, true}},
                                     {{"o3", 3, false}, {"o2", 2, true}, {"o3", 3, true}},
                                     {"o5", "o3", "o2", "o1"},
                                     {}},
                    ListedSearchCase{"NewestFirstLeaves",
                                     {{"o5", 5, true}, {"o4", 4, false}, {"o3", 3, true}, {"o2", 2, true}, {"o1", 1, true}},
                                     {{"o3", 3, false}},
                                     {"o5", "o2", "o1"},
                                     {}},
                    // A host's listing in another order: the order is still found where it stands.
                    ListedSearchCase{"OtherOrderLeavesAndComesBack",
                                     {{"o2", 2, true}, {"o5", 5, true}, {"o1", 1, true}, {"o4", 4, true}, {"o3", 3, true}},
                                     {{"o1", 1, false}, {"o4", 4, false}, {"o1", 1, true}},
                                     {},
                                     {"o2", "o5", "o3", "o1"}},
                    ListedSearchCase{"OtherOrderLeaves",
                                     {{"o2", 2, true}, {"o5", 5, true}, {"o1", 1, true}, {"o4", 4, true}, {"o3", 3, true}},
                                     {{"o1", 1, false}},
                                     {"o2", "o5", "o4", "o3"},
                                     {}},
                    ListedSearchCase{"SharedSerialLeavesAndComesBack",
                                     {{"a", 7, true}, {"b", 7, true}, {"c", 7, true}, {"d", 6, true}},
                                     {{"c", 7, false}, {"b", 7, false}, {"c", 7, true}},
                                     {},
                                     {"a", "c", "d"}},
                    ListedSearchCase{"RenumberedWhileListed",
                                     {{"o5", 5, true}, {"o3", 3, true}, {"o1", 1, true}},
                                     {{"o3", 9, true}},
                                     {"o3", "o5", "o1"},
                                     {}},
                    // The loaded orders assigned anew with the order renumbered, the listing not applied again:
                    // the listed record still carries the old serial.
                    ListedSearchCase{"LoadedAnewRenumbered",
                                     {{"o5", 5, true}, {"o3", 3, true}, {"o1", 1, true}},
                                     {{"o3", 4, false}},
                                     {"o5", "o1"},
                                     {},
                                     "o3",
                                     4}),
    [](const testing::TestParamInfo<ListedSearchCase>& info) { return std::string(info.param.name); });

} // namespace workflowtest
