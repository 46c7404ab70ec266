// The workflow board's unread maps: how each event is filed (change type, environment, sender,
// assignment, status), the badge counts with and without an order-number filter, snapshots,
// sign-out, and the delete sent when staff open an order.
#include "notification_test_support.h"

#include "app/core/notifications/order_workflow_realtime_listeners.h"
#include "remote/remote_fixture.h"

#include <gtest/gtest.h>

using namespace notifytest;

namespace workflow_listeners_test {

// One step of a filing row: the change type as the feed would name it, and the document from which
// the notification is built. A row's steps are applied in order, so a later one acts on what an
// earlier one left.
struct Event {
    QString change;
    Doc doc;
};

// The expected values describe the state after the last event, not after each one. The two unread
// flags are asked for order 7, the number a default Doc is expected to carry.
struct FilingRow {
    const char* name;
    QString role;
    std::vector<Event> events;
    int total;
    bool unreadOnline;
    bool unreadOffline;
    // One tab count to check: channel, tab, status, expected.
    QString channel, tab, status;
    // Checked apart from `total`, since an order can be held without being in the tab asked about:
    // after a channel change the total is 1 while the online take-away count is 0.
    int count;
};

// Builds a document from the defaults so that a row spells out only what differs. Unchanged, a Doc
// is expected to file as online, take-away, pending, order 7, as the first row shows.
Doc with(std::function<void(Doc&)> change)
{
    Doc d;
    change(d);
    return d;
}

const QString kAdded = QStringLiteral("added");
const QString kAdmin = QStringLiteral("SUPER_ADMIN");
const QString kKitchen = QStringLiteral("ORDER_PREPARATION");
const QString kTaker = QStringLiteral("ORDER_TAKER");
const QString kOnline = QStringLiteral("ONLINE");
const QString kOffline = QStringLiteral("OFFLINE");
const QString kTakeAway = QStringLiteral("TAKE_AWAY");

// Values are positional: name, role, events, total, online flag, offline flag, channel, tab,
// status, count. In ModifiedMovesToNewStatus the order is filed as pending, then the unknown
// change type "whatever" is treated as an update, so the total stays 1 and the ACCEPTED count is
// 1.
std::vector<FilingRow> filingRows()
{
    // The first step of the two-event rows. The second document keeps the same order number, so it
    // has to move or drop this entry instead of adding another.
    const Doc pending;
    return {
        {"AdminGetsOwnOnlineOrder", kAdmin, {{kAdded, pending}}, 1, true, false, kOnline, kTakeAway, "PENDING", 1},
        {"EmptyEnvironmentMeansAny",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.environment.clear(); })}},
         1,
         true,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         1},
        {"OtherEnvironmentIsDropped",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.environment = "staging"; })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"OtherBusinessIsDropped",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.sender = "b2"; })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"OtherBusinessRemovesEarlierEntry",
         kAdmin,
         {{kAdded, pending}, {"modified", with([](Doc& d) { d.sender = "b2"; })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"PosAcceptedByTakerCountsAsAccepted",
         kAdmin,
         {{kAdded, with([](Doc& d) {
               // The row expects this status to be counted when ACCEPTED is asked for, so a raw
               // status is mapped to its tab's status before it is counted.
               d.mode = "OFFLINE";
               d.delivery = "IN_STORE";
               d.status = "POS_ACCEPTED_ORDER_TAKER";
           })}},
         1,
         false,
         true,
         kOffline,
         "IN_STORE",
         "ACCEPTED",
         1},
        {"KitchenAssignedWithBusinessAndSelf",
         kKitchen,
         {{kAdded, with([](Doc& d) {
               // Both ids matter: the next row lists "b1" alone and expects nothing to be filed
               // for the same role.
               d.assignees = {"b1", "u1"};
           })}},
         1,
         true,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         1},
        {"KitchenWithOnlyBusinessAssigned",
         kKitchen,
         {{kAdded, with([](Doc& d) { d.assignees = {"b1"}; })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"TakerUnassignedLosesEarlierEntry",
         kTaker,
         {{kAdded, with([](Doc& d) {
               // Files the order for the taker first, so the total of 0 at the end comes from the
               // second event, whose list no longer holds "u1".
               d.assignees = {"b1", "u1"};
           })},
          {"modified", with([](Doc& d) { d.assignees = {"b1"}; })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        // An assignee list holding an item that is not a text fails where it is read: staff who
        // see only their own orders get nothing filed (an earlier entry is gone with the change),
        // an administrator, who never reads the list, gets the order.
        {"KitchenCannotReadAssigneesOfAnotherKind",
         kKitchen,
         {{kAdded, with([](Doc& d) {
               // The same list files the order two rows above, so the flag on the next line is the
               // one thing that can turn the result to 0.
               d.assignees = {"b1", "u1"};
               d.assigneeOfOtherKind = true;
           })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"TakerLosesEarlierEntryWhenAssigneesTurnUnreadable",
         kTaker,
         {{kAdded, with([](Doc& d) { d.assignees = {"b1", "u1"}; })},
          {"modified", with([](Doc& d) {
               // Repeats the first event's list, so the entry is lost because the list cannot be
               // read and not because "u1" left it.
               d.assignees = {"b1", "u1"};
               d.assigneeOfOtherKind = true;
           })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"AdminFilesOrderWhoseAssigneesAreOfAnotherKind",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.assigneeOfOtherKind = true; })}},
         1,
         true,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         1},
        {"AdminIgnoresAssignment",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.assignees = {}; })}},
         1,
         true,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         1},
        {"StatusWithoutTabStillHighlights",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.status = "SOMETHING_NEW"; })}},
         0,
         true,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"DeliveryTypeWithoutTabStillHighlights",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.delivery = "DRONE"; })}},
         0,
         true,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"RemovedDropsIt", kAdmin, {{kAdded, pending}, {"removed", pending}}, 0, false, false, kOnline, kTakeAway, "PENDING", 0},
        {"ModifiedMovesToNewStatus",
         kAdmin,
         {{kAdded, pending}, {"whatever", with([](Doc& d) { d.status = "ACCEPTED"; })}},
         1,
         true,
         false,
         kOnline,
         kTakeAway,
         "ACCEPTED",
         1},
        {"AddedAgainMovesToo",
         kAdmin,
         {{kAdded, pending}, {kAdded, with([](Doc& d) { d.status = "ACCEPTED"; })}},
         1,
         true,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"ChannelChangeMovesTheOrder",
         kAdmin,
         {{kAdded, pending}, {kAdded, with([](Doc& d) { d.mode = "OFFLINE"; })}},
         1,
         false,
         true,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
        {"NoOrderNumberChangesNothing",
         kAdmin,
         {{kAdded, with([](Doc& d) { d.orderNo.clear(); })}},
         0,
         false,
         false,
         kOnline,
         kTakeAway,
         "PENDING",
         0},
    };
}

class Filing : public ::testing::TestWithParam<FilingRow> {};

// Each row gets its own listeners, so nothing filed by one row reaches another. The results are
// read directly after the last event, which means filing has to take effect within the call.
TEST_P(Filing, FilesTheEventAsItsRowSays)
{
    const FilingRow& row = GetParam();
    // The listeners take callables, one for the current user and one for the tabs, instead of
    // fixed values. The role is copied into the first.
    OrderWorkflowRealtimeListeners listeners({[role = row.role] { return staff(role); }, &adminTabs});
    for (const Event& e : row.events)
        listeners.applyRemoteOrderNotification(e.change, make(e.doc));
    EXPECT_EQ(listeners.totalCount().value(), row.total);
    // The spaces are deliberate: the lookup has to trim the order number, while the offline check
    // below passes it bare.
    EXPECT_EQ(listeners.hasUnreadNotificationForOrder(kOnline, QStringLiteral(" 7 ")), row.unreadOnline);
    EXPECT_EQ(listeners.hasUnreadNotificationForOrder(kOffline, QStringLiteral("7")), row.unreadOffline);
    // The tab comes first here although the row lists the channel first. `std::nullopt` switches
    // the order-number filter off.
    EXPECT_EQ(listeners.countUnreadNotifications(row.tab, std::nullopt, row.channel, row.status), row.count);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, or GoogleTest refuses it.
INSTANTIATE_TEST_SUITE_P(Events, Filing, ::testing::ValuesIn(filingRows()),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountRow {
    const char* name;
    QString tab;
    // No value means no filter, while an empty set is a filter that nothing passes. The two must
    // not be merged: with the same tab and status they give 4 and 0.
    std::optional<QSet<QString>> orders;
    QString status;
    int expected;
};

// Filed: online 1 (take-away pending), 2 (take-away accepted), 3 (in-store pending), 4 (home
// delivery, delivered); offline 5 (take-away pending).
class Counts : public ::testing::TestWithParam<CountRow> {};

// The channel asked is always online, so offline order 5 must stay out of each count, even where
// the row's order set names it.
TEST_P(Counts, CountsTheTabsAndOrdersAsked)
{
    const CountRow& row = GetParam();
    OrderWorkflowRealtimeListeners listeners({[] { return staff(kAdmin); }, &adminTabs});
    const std::vector<Doc> docs = {
        with([](Doc& d) { d.orderNo = "1"; }),
        with([](Doc& d) {
            d.orderNo = "2";
            d.status = "ACCEPTED";
        }),
        with([](Doc& d) {
            d.orderNo = "3";
            d.delivery = "IN_STORE";
        }),
        with([](Doc& d) {
            d.orderNo = "4";
            d.delivery = "HOME_DELIVERY";
            d.status = "DELIVERED";
        }),
        with([](Doc& d) {
            // Differs from order 1 only in number and channel, so a count that overlooked the
            // channel would give 5 instead of 4 when no filter is set.
            d.orderNo = "5";
            d.mode = "OFFLINE";
        }),
    };
    for (const Doc& d : docs)
        listeners.applyRemoteOrderNotification(kAdded, make(d));
    // For the set 1, 4, 5, 99 the answer is 2: orders 1 and 4 are online, 5 is offline and 99 was
    // never filed.
    EXPECT_EQ(listeners.countUnreadNotifications(row.tab, row.orders, kOnline, row.status), row.expected);
}

// Both an empty text and OPTION_ALL stand for "any" in tab and status. TAKE_AWAY alone finds
// orders 1 and 2, adding ACCEPTED leaves order 2, and PENDING across the tabs finds 1 and 3. An
// unknown tab or status gives 0, not everything.
INSTANTIATE_TEST_SUITE_P(Filters, Counts,
                         ::testing::Values(CountRow{"NoFilterCountsAll", "OPTION_ALL", std::nullopt, "", 4},
                                           CountRow{"EmptyTabCountsAll", "", std::nullopt, "OPTION_ALL", 4},
                                           // No order loaded for the period: no badge, not every unread of every date.
                                           CountRow{"EmptyOrderSetCountsNone", "OPTION_ALL", QSet<QString>{}, "", 0},
                                           CountRow{"OrderSetLimitsTheCount", "OPTION_ALL", QSet<QString>{"1", "4", "5", "99"},
                                                    "", 2},
                                           CountRow{"OneTab", "TAKE_AWAY", std::nullopt, "", 2},
                                           CountRow{"OneTabOneStatus", "TAKE_AWAY", std::nullopt, "ACCEPTED", 1},
                                           CountRow{"StatusAcrossTabs", "OPTION_ALL", std::nullopt, "PENDING", 2},
                                           CountRow{"UnknownTab", "DRIVE_THRU", std::nullopt, "", 0},
                                           CountRow{"UnknownStatus", "TAKE_AWAY", std::nullopt, "REFUNDED", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A snapshot of many entries must reach observers as one change, so the test counts callbacks and
// badge syncs as well as checking the final numbers.
TEST(WorkflowListeners, SnapshotReplacesEverythingWithOneRecountAndOneBadgeSync)
{
    RefreshCounter refreshes;
    OrderWorkflowRealtimeListeners listeners({[] { return staff(kAdmin); }, &adminTabs});
    listeners.applyRemoteOrderNotification(kAdded, make(with([](Doc& d) { d.orderNo = "old"; })));
    // Delivered before the baseline is read, so that the first order's sync is not mixed up with
    // the snapshot's.
    refreshes.deliver();
    ASSERT_EQ(refreshes.badgeSyncs, 1);

    std::vector<OrderRealtimeNotification> snapshot;
    // Order numbers 100 to 139, all distinct, so none overwrites another and the total must be
    // exactly 40.
    for (int i = 0; i < 40; ++i)
        snapshot.push_back(make(with([i](Doc& d) { d.orderNo = QString::number(100 + i); })));
    OrderRealtimeNotification reservation = make(with([](Doc& d) { d.id = "r1"; }));
    // Capitalised here and in lower case in the other tests; both spellings have to be recognised
    // as a reservation.
    reservation.recordType = QStringLiteral("Reservation");
    reservation.productId = QStringLiteral("p1");
    snapshot.push_back(reservation);
    int totals = 0;
    // Subscribed after the first order, so its change is not counted. The expected single call
    // also means that subscribing must not itself call back.
    auto watch = listeners.totalCount().subscribe([&totals](const int&) { ++totals; });
    listeners.applyNotificationSnapshot(snapshot);
    refreshes.deliver();

    EXPECT_EQ(refreshes.badgeSyncs, 2);
    // The total goes from 1 to 40 in one step; filing entry by entry would have called the
    // observer many times.
    EXPECT_EQ(totals, 1);
    EXPECT_EQ(listeners.totalCount().value(), 40);
    EXPECT_EQ(listeners.reservationCount().value(), 1);
    EXPECT_FALSE(listeners.hasUnreadNotificationForOrder(kOnline, QStringLiteral("old")));

    // An empty snapshot is a valid state and clears both orders and reservations; it must not be
    // taken for "no news".
    listeners.applyNotificationSnapshot({});
    refreshes.deliver();
    EXPECT_EQ(listeners.totalCount().value(), 0);
    EXPECT_EQ(listeners.reservationCount().value(), 0);
    EXPECT_TRUE(listeners.allOnlineOfflineOrdersMaps().isEmpty());
}

TEST(WorkflowListeners, ReservationsCountOnlyWithAProductAndLeaveById)
{
    OrderWorkflowRealtimeListeners listeners({[] { return staff(kAdmin); }, &adminTabs});
    // One complete reservation, one without a product and one without an id, to separate what is
    // stored from what is counted.
    for (const auto& [id, product] : std::vector<std::pair<QString, QString>>{{"r1", "p1"}, {"r2", ""}, {"", "p3"}}) {
        OrderRealtimeNotification r = make(with([id](Doc& d) { d.id = id; }));
        r.recordType = QStringLiteral("reservation");
        r.productId = product;
        listeners.applyRemoteOrderNotification(kAdded, r);
    }
    // "r1" and "r2" are stored and the one with no id is not. Only "r1" has a product, so the
    // count below is 1.
    EXPECT_EQ(listeners.allReservationsNotificationsMap().size(), 2);
    EXPECT_EQ(listeners.reservationCount().value(), 1);
    EXPECT_EQ(listeners.totalCount().value(), 0);
    listeners.deleteReservationNotification(QStringLiteral("r1"));
    EXPECT_EQ(listeners.reservationCount().value(), 0);
    // "r2" stays after "r1" is deleted: the map goes from 2 to 1 while the count goes from 1 to 0.
    EXPECT_EQ(listeners.allReservationsNotificationsMap().size(), 1);
}

TEST(WorkflowListeners, SignOutLeavesNothingForTheNextUser)
{
    ListenerContext who = staff(kAdmin);
    // Captured by reference, so assigning `who` later changes the user these same listeners see.
    // `who` is declared first and therefore outlives them.
    OrderWorkflowRealtimeListeners listeners({[&who] { return who; }, &adminTabs});
    listeners.applyRemoteOrderNotification(kAdded, make(Doc()));
    OrderRealtimeNotification r = make(with([](Doc& d) { d.id = "r1"; }));
    r.recordType = QStringLiteral("reservation");
    r.productId = QStringLiteral("p1");
    listeners.applyRemoteOrderNotification(kAdded, r);
    // Makes sure there is something to clear; otherwise the zeros after `dispose()` would prove
    // nothing.
    ASSERT_EQ(listeners.totalCount().value(), 1);

    // The same object is questioned again afterwards, so `dispose()` has to empty the maps and
    // counters and still leave the object usable.
    listeners.dispose();
    // The next user works for another business whose order numbers repeat the old ones.
    who = staff(kAdmin, QStringLiteral("u9"));
    who.defaultBusinessId = QStringLiteral("b2");
    EXPECT_EQ(listeners.totalCount().value(), 0);
    EXPECT_EQ(listeners.reservationCount().value(), 0);
    EXPECT_FALSE(listeners.hasUnreadNotificationForOrder(kOnline, QStringLiteral("7")));
    EXPECT_EQ(listeners.countUnreadNotifications(QString(), std::nullopt, kOnline), 0);
}

// Order 7 is filed once, then purged with a blank number and with a padded one.
TEST(WorkflowListeners, PurgeTrimsAndKeepsReservations)
{
    RefreshCounter refreshes;
    OrderWorkflowRealtimeListeners listeners({[] { return staff(kAdmin); }, &adminTabs});
    listeners.applyRemoteOrderNotification(kAdded, make(Doc()));
    refreshes.deliver();
    // Blank after trimming, so it names no order and must remove nothing: the total stays 1.
    listeners.purgeLocalUnreadHighlightForOrderNo(QStringLiteral("  "));
    EXPECT_EQ(listeners.totalCount().value(), 1);
    listeners.purgeLocalUnreadHighlightForOrderNo(QStringLiteral(" 7 "));
    refreshes.deliver();
    EXPECT_EQ(listeners.totalCount().value(), 0);
    EXPECT_FALSE(listeners.hasUnreadNotificationForOrder(kOnline, QStringLiteral("7")));
    // The one sync counted came from filing the order. It was delivered before the purge, so a
    // second would have to come from the purge.
    EXPECT_EQ(refreshes.badgeSyncs, 1); // a local purge asks the boards for nothing
}

class WorkflowListenersOverHttp : public remotetest::RemoteFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the tokens are placed in what it prepares.
        RemoteFixture::SetUp();
        // Both times lie ahead, so the tokens count as current. The test below expects exactly one
        // request, and a token renewal would add another.
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

TEST_F(WorkflowListenersOverHttp, OpeningAnOrderDeletesItsNotificationAtItsBusinessAndForgetsIt)
{
    // The slash in the id must be sent as %2F or it would split the path. The business is the
    // notification's sender, "b7", not the user's own, and the order number arrives trimmed. The
    // scripted 500 shows that a refusal does not bring the entry back.
    backend.on("DELETE", "/api/v1/realtime/order-notifications/n%2F1?businessId=b7&orderNo=7",
               testsupport::ScriptedReply::json(500, R"({"success":false})"));
    OrderWorkflowRealtimeListeners listeners({[] { return staff(kAdmin); }, &adminTabs});
    listeners.applyRemoteOrderNotification(kAdded, make(Doc()));
    OrderRealtimeNotification opened = make(with([](Doc& d) {
        d.id = "n/1";
        d.sender = "b7";
    }));
    // Set on the finished notification, so the spaces reach the delete call itself and both the
    // request and the local removal have to trim them.
    opened.orderNo = QStringLiteral(" 7 ");
    listeners.deleteOnlineOfflineNotificationWithoutWait(opened);
    // Forgotten at once, whatever the back end answers.
    EXPECT_EQ(listeners.totalCount().value(), 0);
    EXPECT_FALSE(listeners.hasUnreadNotificationForOrder(kOnline, QStringLiteral("7")));
    // The request is sent without waiting, so it may arrive after the local checks. The assertion
    // stops the test here if it never comes, because the next line reads the first request.
    ASSERT_TRUE(testsupport::waitUntil([&] { return backend.requests().size() == 1; }));
    EXPECT_EQ(backend.requests()[0].target, "/api/v1/realtime/order-notifications/n%2F1?businessId=b7&orderNo=7");
}

} // namespace workflow_listeners_test
