// The own-order maps: which events land in the status sets, the pending online orders of each
// business, and removals, including the id-only removal the channel sends.
#include "notification_test_support.h"

#include "app/core/notifications/my_order_realtime_listeners.h"

#include <gtest/gtest.h>

using namespace notifytest;

namespace {

// The business these tests look from: the listener is fed added, modified and removed events, or a
// whole snapshot, and files each order by status, in a map of own orders and in a list of pending
// online orders per business. The first two depend on whom the order is addressed to; the pending
// list does not, which is why an order for b2 can still be pending under b1. Each test makes its
// own listener, so no state passes between them.
const QString kMine = QStringLiteral("b1");

// The statuses that have a set of their own. An order in another status, such as PREPARING, is not
// filed among the own orders.
QStringList ownStatuses()
{
    return {QStringLiteral("PENDING"), QStringLiteral("ACCEPTED"), QStringLiteral("DELIVERED")};
}

// A document addressed to b1, with one optional difference. The change runs last, so it can also
// replace the receiver.
Doc addressed(std::function<void(Doc&)> change = {})
{
    Doc d;
    d.receiver = kMine;
    // The default argument is an empty function, and calling that would throw.
    if (change)
        change(d);
    return d;
}

struct Step {
    QString change;
    Doc doc;
};

// The steps are applied in order to one listener, and the remaining fields describe its state
// after the last step.
struct MyOrderRow {
    const char* name;
    std::vector<Step> steps;
    QString status; // the set to look in
    int inStatus;
    bool listed; // in allMyOrdersMaps
    int pendingOfB1;
};

class MyOrders : public ::testing::TestWithParam<MyOrderRow> {};

// Replays the row's events and looks at the three maps, since one event can enter or leave them
// independently.
TEST_P(MyOrders, FilesTheEventsAsTheRowSays)
{
    const MyOrderRow& row = GetParam();
    MyOrderRealtimeListeners listeners({[] { return staff(QStringLiteral("SUPER_ADMIN")); }, &ownStatuses});
    for (const Step& s : row.steps)
        listeners.applyRemoteMyOrderNotification(s.change, make(s.doc));
    // A status without a set reads as an empty one, so the PREPARING row can ask for it and get 0.
    EXPECT_EQ(int(listeners.myOrdersScreenOrdersMap().value(row.status).size()), row.inStatus);
    EXPECT_EQ(listeners.allMyOrdersMaps().contains(QStringLiteral("7")), row.listed);
    EXPECT_EQ(int(listeners.allOnlinePendingOrders().value(kMine).size()), row.pendingOfB1);
    // When the last pending order of a business goes, its key has to go too; an empty list left
    // behind would fail here.
    EXPECT_EQ(listeners.allOnlinePendingOrders().contains(kMine), row.pendingOfB1 > 0);
}

const QString kAdded = QStringLiteral("added");
const QString kModified = QStringLiteral("modified");

// The last four fields are the status looked up, the size of its set, whether order 7 is listed
// and the pending count of b1. Addressed to b2, an order gives 0, false and 1: not an own order,
// still pending. Offline it is the reverse: 1, true and 0. A change to another environment clears
// all three.
INSTANTIATE_TEST_SUITE_P(
    Events, MyOrders,
    ::testing::Values(MyOrderRow{"AddressedToTheBusiness", {{kAdded, addressed()}}, "PENDING", 1, true, 1},
                      MyOrderRow{
                          "AddressedElsewhere", {{kAdded, addressed([](Doc& d) { d.receiver = "b2"; })}}, "PENDING", 0, false, 1},
                      MyOrderRow{"ReaddressedElsewhereLeaves",
                                 {{kAdded, addressed()}, {kModified, addressed([](Doc& d) { d.receiver = "b2"; })}},
                                 "PENDING",
                                 0,
                                 false,
                                 1},
                      MyOrderRow{"AcceptedLeavesThePendingList",
                                 {{kAdded, addressed()}, {kModified, addressed([](Doc& d) { d.status = "ACCEPTED"; })}},
                                 "ACCEPTED",
                                 1,
                                 true,
                                 0},
                      MyOrderRow{"OfflinePendingIsNeverListedAsPending",
                                 {{kAdded, addressed([](Doc& d) { d.mode = "OFFLINE"; })}},
                                 "PENDING",
                                 1,
                                 true,
                                 0},
                      MyOrderRow{"OtherEnvironmentRemovesEverywhere",
                                 {{kAdded, addressed()}, {kModified, addressed([](Doc& d) { d.environment = "staging"; })}},
                                 "PENDING",
                                 0,
                                 false,
                                 0},
                      MyOrderRow{"StatusWithoutTabKeepsOnlyThePending",
                                 {{kAdded, addressed([](Doc& d) { d.status = "PREPARING"; })}},
                                 "PREPARING",
                                 0,
                                 false,
                                 0},
                      // The channel's removal carries only the notification's id.
                      MyOrderRow{"RemovalByIdAlone",
                                 {{kAdded, addressed()},
                                  {"removed",
                                   [] {
                                       // Keeps the default id and drops the order number, sender,
                                       // mode and status. The listener has to find the order from
                                       // what it stored under that id when it was added.
                                       Doc d;
                                       d.orderNo.clear();
                                       d.sender.clear();
                                       d.mode.clear();
                                       d.status.clear();
                                       return d;
                                   }()}},
                                 "PENDING",
                                 0,
                                 false,
                                 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Compares a snapshot, which replaces the orders but keeps the status keys, with dispose(), which
// empties the maps.
TEST(MyOrderListeners, SnapshotKeepsTheStatusSetsAndSignOutEmptiesEverything)
{
    MyOrderRealtimeListeners listeners({[] { return staff(QStringLiteral("SUPER_ADMIN")); }, &ownStatuses});
    listeners.applyRemoteMyOrderNotification(kAdded, make(addressed()));
    // The snapshot holds order 8 and not 7, so 7 must disappear although no removal was sent for
    // it.
    listeners.applyMyOrderNotificationSnapshot({make(addressed([](Doc& d) {
        d.orderNo = "8";
        d.id = "n8";
        d.status = "ACCEPTED";
    }))});
    // PENDING and DELIVERED have no orders now, yet their keys remain. The lists are compared in
    // order, so the keys must also come in the order ownStatuses() gives.
    EXPECT_EQ(listeners.myOrdersScreenOrdersMap().keys(), ownStatuses());
    EXPECT_FALSE(listeners.allMyOrdersMaps().contains(QStringLiteral("7")));
    // Order 7 comes back as delivered, which shows that a set left empty by the snapshot still
    // takes orders.
    listeners.applyRemoteMyOrderNotification(kAdded, make(addressed([](Doc& d) { d.status = "DELIVERED"; })));
    EXPECT_EQ(listeners.myOrdersScreenOrdersMap().value(QStringLiteral("DELIVERED")).size(), 1u);

    // The maps are read after dispose(), so the listener object has to remain usable for reading.
    listeners.dispose();
    EXPECT_TRUE(listeners.allMyOrdersMaps().isEmpty());
    EXPECT_TRUE(listeners.allOnlinePendingOrders().isEmpty());
}

TEST(MyOrderListeners, CustomerSessionMatchesTheUserNotTheBusiness)
{
    ListenerContext customer = staff(QStringLiteral("CUSTOMER"), QStringLiteral("c1"));
    // Makes this a customer's session, in which the receiver is compared with the user's id, c1.
    customer.profileKind = QStringLiteral("user");
    MyOrderRealtimeListeners listeners({[customer] { return customer; }, &ownStatuses});
    listeners.applyRemoteMyOrderNotification(kAdded, make(addressed()));
    EXPECT_TRUE(listeners.allMyOrdersMaps().isEmpty());
    // The same order as before, now addressed to c1. The earlier refusal must not keep it out.
    listeners.applyRemoteMyOrderNotification(kAdded, make(addressed([](Doc& d) { d.receiver = "c1"; })));
    EXPECT_TRUE(listeners.allMyOrdersMaps().contains(QStringLiteral("7")));
}

} // namespace
