/*
 * Checks the way of an event from its wire name and JSON text to the listeners, using a fake
 * source in place of a network connection. A test sets the business and user ids on the source,
 * subscribes with on() and then calls push(), which decodes the text, sorts out what belongs to
 * another business, calls the listeners and returns whether the event was delivered. The ids have
 * to be set before push(), since they decide what is foreign. Two tables hold the delivered and
 * the dropped payloads, and single tests cover snapshots, assignees, listeners that throw and the
 * connection signals.
 */
#include "app/core/realtime/realtime_events.h"
#include "support/fake_realtime_source.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(RealtimeEventNames, EveryNameMapsBackToItsEvent)
{
    // Asserted first because the loop below runs over the count, which must match the list of
    // names.
    ASSERT_EQ(realtimeEventNames().size(), kRealtimeEventCount);
    for (size_t i = 0; i < kRealtimeEventCount; ++i) {
        // Relies on the enum values running from 0 without gaps, in step with the count.
        const auto event = static_cast<RealtimeEvent>(i);
        EXPECT_EQ(realtimeEventFromName(realtimeEventName(event)), event) << i;
    }
    // Differs from a real name by two trailing letters, so a lookup by prefix would be caught
    // here. An empty name is no event either.
    EXPECT_FALSE(realtimeEventFromName(u"notification.upserted").has_value());
    EXPECT_FALSE(realtimeEventFromName(u"").has_value());
}

// What a listener sees of one well-formed event.
struct DeliveredRow {
    const char* name;
    RealtimeEvent event;
    // An empty text stands for an event sent without data, which is not the same as an empty
    // object.
    const char* json;
    // Stays empty for kinds that have no change type.
    QString changeType;
    QStringList notificationKeys; // orderNo, else id, of each decoded notification
    QString orderNo;
    // App notifications arrive as documents and are counted here; they do not show up among the
    // notification keys.
    int documents;
    // The business the payload as a whole names, left empty when it names none.
    QString businessId;
};

class RealtimeDelivery : public ::testing::TestWithParam<DeliveredRow> {};

TEST_P(RealtimeDelivery, DecodesThePayloadForItsListeners)
{
    const DeliveredRow& row = GetParam();
    testsupport::FakeRealtimeSource source;
    // Rows that name b1 count as our own business and must pass the check.
    source.businessId = QStringLiteral("b1");
    std::vector<RealtimeEventPayload> seen;
    // The payload is copied, so it can be examined after the callback has returned.
    auto sub = source.on(row.event, [&seen](const RealtimeEventPayload& p) { seen.push_back(p); });
    ASSERT_TRUE(source.push(row.event, row.json));
    // Tells a single call from a doubled one, and guards the front() that follows.
    ASSERT_EQ(seen.size(), 1u);
    const RealtimeEventPayload& p = seen.front();
    EXPECT_EQ(p.event, row.event);
    EXPECT_EQ(p.changeType, row.changeType);
    QStringList keys;
    for (const auto& n : p.notifications)
        keys << (n.orderNo.isEmpty() ? n.id : n.orderNo);
    EXPECT_EQ(keys, row.notificationKeys);
    EXPECT_EQ(p.orderNo, row.orderNo);
    EXPECT_EQ(static_cast<int>(p.documents.size()), row.documents);
    EXPECT_EQ(p.businessId, row.businessId);
    // The raw object is present exactly when data was sent. The string_view is needed because
    // comparing two plain character pointers would compare addresses, not texts.
    EXPECT_EQ(p.object != nullptr, std::string_view(row.json) != "");
}

// The first row drops the bare 7 and keeps both objects. An upsert without a change type becomes
// "modified", and its business is taken from the sender; without a sender it stays empty. A
// removal holding both order number and id keeps the order number, whereas a my-order removal
// keeps the id. The numeric id 44 is read as the text "44", and the padded business id of the
// permission row is trimmed.
INSTANTIATE_TEST_SUITE_P(
    FourteenEvents, RealtimeDelivery,
    ::testing::Values(
        DeliveredRow{"snapshot_keeps_object_elements",
                     RealtimeEvent::NotificationSnapshot,
                     R"({"notifications":[{"orderNo":"A-1","senderId":"b1"},7,{"id":"r9","recordType":"Reservation"}]})",
                     {},
                     {"A-1", "r9"},
                     {},
                     0,
                     {}},
        DeliveredRow{"snapshot_without_list_is_empty", RealtimeEvent::NotificationSnapshot, R"({})", {}, {}, {}, 0, {}},
        DeliveredRow{"upsert_defaults_to_modified",
                     RealtimeEvent::NotificationUpsert,
                     R"({"notification":{"orderNo":"A-2","senderId":"b1"}})",
                     "modified",
                     {"A-2"},
                     {},
                     0,
                     "b1"},
        DeliveredRow{"upsert_keeps_its_change_type",
                     RealtimeEvent::NotificationUpsert,
                     R"({"changeType":"added","notification":{"orderNo":"A-3"}})",
                     "added",
                     {"A-3"},
                     {},
                     0,
                     {}},
        DeliveredRow{"remove_by_order_number_ignores_id",
                     RealtimeEvent::NotificationRemove,
                     R"({"orderNo":"A-4","id":"n4"})",
                     "removed",
                     {},
                     "A-4",
                     0,
                     {}},
        DeliveredRow{"remove_by_numeric_id", RealtimeEvent::NotificationRemove, R"({"id":44})", "removed", {"44"}, {}, 0, {}},
        DeliveredRow{"workflow_refresh_without_data", RealtimeEvent::WorkflowRefresh, "", {}, {}, {}, 0, {}},
        DeliveredRow{"app_snapshot_keeps_object_elements",
                     RealtimeEvent::AppNotificationSnapshot,
                     R"({"notifications":[{"id":"a1"},"x",{"id":"a2"}]})",
                     {},
                     {},
                     {},
                     2,
                     {}},
        DeliveredRow{"app_added", RealtimeEvent::AppNotificationAdded, R"({"notification":{"id":"a3"}})", {}, {}, {}, 1, {}},
        DeliveredRow{"my_order_snapshot",
                     RealtimeEvent::MyOrderNotificationSnapshot,
                     R"({"notifications":[{"orderNo":"M-1","receiverId":"u1"}]})",
                     {},
                     {"M-1"},
                     {},
                     0,
                     {}},
        DeliveredRow{"my_order_upsert",
                     RealtimeEvent::MyOrderNotificationUpsert,
                     R"({"changeType":"removed","notification":{"orderNo":"M-2","senderId":"b1"}})",
                     "removed",
                     {"M-2"},
                     {},
                     0,
                     "b1"},
        DeliveredRow{"my_order_remove_carries_only_the_id",
                     RealtimeEvent::MyOrderNotificationRemove,
                     R"({"id":"m3","orderNo":"M-3"})",
                     "removed",
                     {"m3"},
                     {},
                     0,
                     {}},
        DeliveredRow{"permission_names_its_business",
                     RealtimeEvent::PermissionUpdated,
                     R"({"businessId":" b1 ","affectedRoles":["CASHIER"],"logoutAfterSeconds":30})",
                     {},
                     {},
                     {},
                     0,
                     "b1"},
        DeliveredRow{"business_status",
                     RealtimeEvent::BusinessStatusChanged,
                     R"({"businessId":"b1","status":"INACTIVE"})",
                     {},
                     {},
                     {},
                     0,
                     "b1"},
        DeliveredRow{
            "user_status", RealtimeEvent::UserStatusChanged, R"({"userId":"u1","status":"INACTIVE"})", {}, {}, {}, 0, {}},
        DeliveredRow{"business_day_names_the_day_business",
                     RealtimeEvent::BusinessDayChanged,
                     R"({"event":"opened","businessDay":{"businessId":"b1"}})",
                     {},
                     {},
                     {},
                     0,
                     "b1"},
        DeliveredRow{"business_day_snapshot", RealtimeEvent::BusinessDaySnapshot, R"({"statusSnapshot":{}})", {}, {}, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Events that must not reach any listener: malformed for their kind, or of another business.
struct DroppedRow {
    const char* name;
    RealtimeEvent event;
    const char* json;
};

class RealtimeDropped : public ::testing::TestWithParam<DroppedRow> {};

TEST_P(RealtimeDropped, ReachesNoListener)
{
    const DroppedRow& row = GetParam();
    testsupport::FakeRealtimeSource source;
    source.businessId = QStringLiteral("b1");
    // Needed for the my-order row: its notification goes from b2 to u9, which is neither our
    // business nor our user.
    source.userId = QStringLiteral("u1");
    int calls = 0;
    auto sub = source.on(row.event, [&calls](const RealtimeEventPayload&) { ++calls; });
    // The return value says the event was dropped, and the counter confirms that no listener ran
    // before that was decided.
    EXPECT_FALSE(source.push(row.event, row.json));
    EXPECT_EQ(calls, 0);
}

// A snapshot skips elements that are not objects, but an element whose order number is the number
// 12 spoils the whole event. A missing list counts as empty for order notifications, yet drops an
// app snapshot. A my-order removal with an empty id names nothing and is dropped like one without
// an id. The rows from upsert_of_other_business on are well formed and fail because of b2 alone.
INSTANTIATE_TEST_SUITE_P(
    MalformedOrForeign, RealtimeDropped,
    ::testing::Values(
        DroppedRow{"snapshot_not_an_object", RealtimeEvent::NotificationSnapshot, R"([1,2])"},
        DroppedRow{"snapshot_list_of_wrong_kind", RealtimeEvent::NotificationSnapshot, R"({"notifications":"x"})"},
        DroppedRow{"snapshot_text_field_holding_number", RealtimeEvent::NotificationSnapshot,
                   R"({"notifications":[{"orderNo":12}]})"},
        DroppedRow{"upsert_without_notification", RealtimeEvent::NotificationUpsert, R"({"changeType":"added"})"},
        DroppedRow{"upsert_change_type_of_wrong_kind", RealtimeEvent::NotificationUpsert,
                   R"({"changeType":3,"notification":{"orderNo":"A"}})"},
        DroppedRow{"remove_naming_nothing", RealtimeEvent::NotificationRemove, R"({})"},
        DroppedRow{"app_added_not_an_object", RealtimeEvent::AppNotificationAdded, R"({"notification":"x"})"},
        DroppedRow{"app_snapshot_without_list", RealtimeEvent::AppNotificationSnapshot, R"({})"},
        DroppedRow{"my_order_remove_naming_nothing", RealtimeEvent::MyOrderNotificationRemove, R"({"id":""})"},
        DroppedRow{"permission_as_text", RealtimeEvent::PermissionUpdated, R"("b1")"},
        DroppedRow{"user_status_null", RealtimeEvent::UserStatusChanged, R"(null)"},
        DroppedRow{"upsert_of_other_business", RealtimeEvent::NotificationUpsert,
                   R"({"notification":{"orderNo":"A","senderId":"b2"}})"},
        DroppedRow{"my_order_upsert_neither_from_nor_to_us", RealtimeEvent::MyOrderNotificationUpsert,
                   R"({"notification":{"orderNo":"A","senderId":"b2","receiverId":"u9"}})"},
        DroppedRow{"remove_of_other_business", RealtimeEvent::NotificationRemove, R"({"orderNo":"A","businessId":"b2"})"},
        DroppedRow{"permission_of_other_business", RealtimeEvent::PermissionUpdated, R"({"businessId":"b2"})"},
        DroppedRow{"business_status_of_other_business", RealtimeEvent::BusinessStatusChanged,
                   R"({"businessId":"b2","status":"INACTIVE"})"},
        DroppedRow{"business_day_of_other_business", RealtimeEvent::BusinessDayChanged, R"({"businessDay":{"businessId":"b2"}})"},
        DroppedRow{"refresh_of_other_business", RealtimeEvent::WorkflowRefresh, R"({"businessId":"b2"})"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealtimeBusinessCheck, SnapshotLosesOnlyForeignElementsAndMyOrdersAddressedToUsStay)
{
    testsupport::FakeRealtimeSource source;
    source.businessId = QStringLiteral("b1");
    source.userId = QStringLiteral("u1");
    QStringList workflow, mine;
    // Both listeners collect order numbers in arrival order, so the comparisons below check order
    // as well as content.
    auto a = source.on(RealtimeEvent::NotificationSnapshot, [&](const RealtimeEventPayload& p) {
        for (const auto& n : p.notifications)
            workflow << n.orderNo;
    });
    auto b = source.on(RealtimeEvent::MyOrderNotificationSnapshot, [&](const RealtimeEventPayload& p) {
        for (const auto& n : p.notifications)
            mine << n.orderNo;
    });
    // Element 1 is from b1 and 3 names nobody, so both lists keep them. Element 2 is from b2 to b1
    // and 4 from b2 to our user; the workflow list goes by the sender and loses them, my orders
    // keep them for their receiver. Element 5 is between strangers and is lost in both.
    const char* list = R"({"notifications":[{"orderNo":"1","senderId":"b1"},{"orderNo":"2","senderId":"b2","receiverId":"b1"},
        {"orderNo":"3"},{"orderNo":"4","senderId":"b2","receiverId":"u1"},{"orderNo":"5","senderId":"b2","receiverId":"u2"}]})";
    // The same text goes out under both kinds, so the different results can come only from the
    // rule of each kind.
    ASSERT_TRUE(source.push(RealtimeEvent::NotificationSnapshot, list));
    ASSERT_TRUE(source.push(RealtimeEvent::MyOrderNotificationSnapshot, list));
    EXPECT_EQ(workflow, (QStringList{"1", "3"}));
    EXPECT_EQ(mine, (QStringList{"1", "2", "3", "4"}));
}

// An assignee that is not a text spoils only the use of that event's list: the event and the
// rest of its snapshot still arrive.
TEST(RealtimeBusinessCheck, AnAssigneeOfAnotherKindKeepsTheEventAndItsSnapshot)
{
    testsupport::FakeRealtimeSource source;
    source.businessId = QStringLiteral("b1");
    source.userId = QStringLiteral("u1");
    std::vector<OrderRealtimeNotification> got;
    // Both listeners append to one list, so after the two pushes it holds the two snapshot
    // elements followed by the upsert.
    auto a = source.on(RealtimeEvent::NotificationSnapshot, [&](const RealtimeEventPayload& p) {
        got.insert(got.end(), p.notifications.begin(), p.notifications.end());
    });
    auto b = source.on(RealtimeEvent::NotificationUpsert, [&](const RealtimeEventPayload& p) {
        got.insert(got.end(), p.notifications.begin(), p.notifications.end());
    });
    // One number among the assignees of order 1 makes its whole list unusable; it is not cut down
    // to u1. Order 2, in the same snapshot, keeps its list.
    ASSERT_TRUE(source.push(RealtimeEvent::NotificationSnapshot,
                            R"({"notifications":[{"orderNo":"1","senderId":"b1","orderAssignmentPerson":["u1",7]},
                                                 {"orderNo":"2","senderId":"b1","orderAssignmentPerson":["u1"]}]})"));
    ASSERT_TRUE(source.push(RealtimeEvent::NotificationUpsert,
                            R"({"notification":{"orderNo":"3","senderId":"b1","orderAssignmentPerson":[null]}})"));
    // Must hold before the elements are read by index, since indexing past the end is undefined.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].orderNo, "1");
    // No value means the list could not be read, which is kept apart from a list that is merely
    // empty.
    EXPECT_FALSE(got[0].assignees().has_value());
    // The substitute "none" makes an unreadable list fail the comparison, where value() would
    // throw.
    EXPECT_EQ(got[1].assignees().value_or(QStringList{"none"}), QStringList{"u1"});
    EXPECT_EQ(got[2].orderNo, "3");
    // A null inside the list has the same effect as the number above: the order arrives, its
    // assignees do not.
    EXPECT_FALSE(got[2].assignees().has_value());
}

TEST(RealtimeListeners, AThrowingListenerDoesNotStopTheOthersNorLaterEvents)
{
    testsupport::FakeRealtimeSource source;
    int reached = 0;
    // Subscribed ahead of the counting listener, so that the exception is raised while another
    // listener is still waiting for the same event.
    auto first = source.on(RealtimeEvent::WorkflowRefresh, [](const RealtimeEventPayload&) { throw std::runtime_error("boom"); });
    auto second = source.on(RealtimeEvent::WorkflowRefresh, [&reached](const RealtimeEventPayload&) { ++reached; });
    // Still reports delivery: a listener's exception neither leaves push() nor turns the event
    // into a dropped one.
    EXPECT_TRUE(source.push(RealtimeEvent::WorkflowRefresh));
    EXPECT_TRUE(source.push(RealtimeEvent::WorkflowRefresh));
    // One call for each push, so the throwing listener did not block the second event either.
    EXPECT_EQ(reached, 2);
}

TEST(RealtimeListeners, ReconnectedIsAnnouncedOnlyAfterAnEarlierConnection)
{
    testsupport::FakeRealtimeSource source;
    int connects = 0, reconnects = 0;
    QStringList reasons;
    auto a = source.connected.connect([&] { ++connects; });
    auto b = source.reconnected.connect([&] { ++reconnects; });
    // The reason given to drop() must reach the listeners unchanged.
    auto c = source.disconnected.connect([&](const QString& why) { reasons << why; });
    // The first connection raises connected alone.
    source.establish();
    EXPECT_EQ(reconnects, 0);
    source.drop(QStringLiteral("ping timeout"));
    // The return after a loss raises both signals, which makes two connects but one reconnect.
    source.establish();
    EXPECT_EQ(connects, 2);
    EXPECT_EQ(reconnects, 1);
    EXPECT_EQ(reasons, QStringList{QStringLiteral("ping timeout")});
}

} // namespace
