// An order's status history: the entry a status change writes, the history a request sends and
// taking over the history the back end returns.
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/order_status_logger.h"
#include "app/models/order.h"
#include "app/models/user.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace order_status_logger_test {

// The id and userId differ on purpose: the entry's userId is expected to be "u-7", so using the
// login name by mistake would show.
User cashier()
{
    User u = User::empty();
    u.id = QStringLiteral("u-7");
    u.userId = QStringLiteral("login-name");
    u.name = QStringLiteral("Ana");
    u.role = QStringLiteral("CASHIER");
    u.phoneNo = QStringLiteral("+100");
    u.email = QStringLiteral("ana@example.test");
    return u;
}

// An entry of the back end's form for a status, by a given user.
std::string entry(const char* status, const char* user = "srv")
{
    // Starting from a std::string lets the plain character pointers be joined with +. Status and
    // user go in unescaped, so they must not contain quotes or backslashes.
    return std::string(R"({"userId":")") + user + R"(","userName":"S","userRole":"ADMIN","userPhoneNo":"","userEmail":"",)"
        + R"("orderStatus":")" + status + R"(","orderStatusModifiedDate":"2026-01-01T08:00:00.000Z","notes":"",)"
        + R"("platform":"android","orderAssignedPersonInfo":null,"isOrderModified":false})";
}

// Pairs each status with the user who set it, so a local "PENDING/u-7" and the back end's
// "PENDING/s1" stay distinct although the status is the same.
QStringList statuses(const Order& o)
{
    QStringList out;
    for (const OrderStatusLog& l : o.statusLogs)
        out << l.orderStatus + u'/' + l.userId;
    return out;
}

// Three entries, all by the same local user, made through the logger itself. Each call appends to
// the order passed in, so the history grows in the order of the loop.
Order withLocalHistory()
{
    Order o = Order::empty();
    for (const char* s : {"PENDING", "ACCEPTED", "PREPARING"})
        OrderStatusLogger::addStatusLog(std::nullopt, cashier(), false, QString::fromLatin1(s), o);
    return o;
}

TEST(OrderStatusLogger, EntryOfAStatusChange)
{
    fw::ScopedVirtualClock clock;
    // The odd milliseconds are there to show that they survive into the written date, as ".345Z".
    clock->setNow(QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12, 345), Qt::UTC));
    // Runs before the entry is built, which is then expected to carry the platform "linux".
    AppPlateform::updateOnAppStart();

    // The values go in by position: id, name, role, phone, email. All are texts, so a swap would
    // still compile and only the comparison below would catch it.
    OrderAssignedPersonInfo rider{QStringLiteral("r1"), QStringLiteral("Ravi"), QStringLiteral("DELIVERY_PERSON"),
                                  QStringLiteral("+200"), QStringLiteral("r@x.test")};
    const OrderStatusLog log = OrderStatusLogger::buildPendingEntry(cashier(), QStringLiteral("ASSIGNED_TO_DELIVERY_PERSON"),
                                                                    rider, true, QStringLiteral("extra cheese"));
    // Compares the JSON as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(jsonio::toJsonText(log.toMap()).toStdString(),
              R"({"userId":"u-7","userName":"Ana","userRole":"CASHIER","userPhoneNo":"+100","userEmail":"ana@example.test",)"
              R"("orderStatus":"ASSIGNED_TO_DELIVERY_PERSON","orderStatusModifiedDate":"2026-03-04T10:11:12.345Z",)"
              R"("notes":"extra cheese","platform":"linux","orderAssignedPersonInfo":{"userId":"r1","userName":"Ravi",)"
              R"("userRole":"DELIVERY_PERSON","userPhoneNo":"+200","userEmail":"r@x.test"},"isOrderModified":true})");

    Order o = Order::empty();
    OrderStatusLogger::addStatusLog(std::nullopt, cashier(), false, QStringLiteral("ACCEPTED"), o);
    ASSERT_EQ(o.statusLogs.size(), 1u);
    const boost::json::object written = o.statusLogs[0].toMap();
    // Without an assigned person the key is still written, with null as its value. The notes
    // likewise stay as an empty text.
    EXPECT_TRUE(written.at("orderAssignedPersonInfo").is_null());
    EXPECT_EQ(written.at("notes"), "");
    EXPECT_EQ(written.at("isOrderModified"), false);
    EXPECT_EQ(o.statusLogs[0].orderStatusModifiedDate.timeSpec(), Qt::UTC);
}

TEST(OrderStatusLogger, PayloadIsTheHistoryAndThePendingEntryLast)
{
    const Order o = withLocalHistory();
    const OrderStatusLog pending = OrderStatusLogger::buildPendingEntry(cashier(), QStringLiteral("PACKAGING"));
    const boost::json::array payload = OrderStatusLogger::buildFullStatusLogsPayload(o, pending);
    ASSERT_EQ(payload.size(), 4u);
    EXPECT_EQ(payload[0].at("orderStatus"), "PENDING");
    EXPECT_EQ(payload[3].at("orderStatus"), "PACKAGING");
    // A pending entry made without person or notes still has all eleven keys, the same set as the
    // full entry in the test above.
    EXPECT_EQ(payload[3].as_object().size(), 11u);
    // Building the payload must not touch the order: the pending entry is the fourth in the
    // request, while the local history stays at three.
    EXPECT_EQ(o.statusLogs.size(), 3u);
}

TEST(OrderStatusLogger, MergeTakesTheBackEndsHistoryWholeOrNotAtAll)
{
    const std::string e1 = entry("PENDING", "s1"), e2 = entry("ACCEPTED", "s2");
    // The list is looked for at the top level, then under "Order", then under "order". A null
    // counts as absent and lets the search go on, but a value of the wrong kind ends it with a
    // refusal. Items that are no maps are skipped, whereas a map with a field of the wrong type
    // makes the whole reply fail, even beside a good entry.
    const struct {
        const char* name;
        std::string reply;
        bool merged;
        QStringList after; // empty: the local history unchanged
    } rows[] = {
        {"top-level list", R"({"statusLogs":[)" + e1 + "," + e2 + "]}", true, {"PENDING/s1", "ACCEPTED/s2"}},
        {"under order", R"({"order":{"statusLogs":[)" + e1 + "," + e2 + "]}}", true, {"PENDING/s1", "ACCEPTED/s2"}},
        {"Order before order",
         R"({"Order":{"statusLogs":[)" + e1 + R"(]},"order":{"statusLogs":[)" + e2 + "]}}",
         true,
         {"PENDING/s1"}},
        {"null Order falls to order", R"({"Order":null,"order":{"statusLogs":[)" + e2 + "]}}", true, {"ACCEPTED/s2"}},
        {"null list looks under order", R"({"statusLogs":null,"order":{"statusLogs":[)" + e2 + "]}}", true, {"ACCEPTED/s2"}},
        {"non-maps skipped", R"({"statusLogs":[)" + e1 + ",5," + e2 + "]}", true, {"PENDING/s1", "ACCEPTED/s2"}},
        {"entries kept as sent",
         R"({"statusLogs":[)" + e2 + "," + e1 + "," + e2 + "]}",
         true,
         {"ACCEPTED/s2", "PENDING/s1", "ACCEPTED/s2"}},
        {"empty list never clears", R"({"statusLogs":[]})", false, {}},
        {"text list not looked past", R"({"statusLogs":"x","order":{"statusLogs":[)" + e1 + "]}}", false, {}},
        {"only non-maps", R"({"statusLogs":[5,"a",null]})", false, {}},
        {"a broken entry spoils the reply", R"({"statusLogs":[)" + e1 + R"(,{"userName":5}]})", false, {}},
        {"non-boolean modified flag", R"({"statusLogs":[{"isOrderModified":"yes"}]})", false, {}},
        {"Order that is no map", R"({"Order":[1],"order":{"statusLogs":[)" + e1 + "]}}", false, {}},
        {"empty map", "{}", false, {}},
        {"null reply", "null", false, {}},
        {"list reply", "[" + e1 + "]", false, {}},
    };
    for (const auto& r : rows) {
        // Each row starts from a fresh local history, since a successful merge replaces it.
        Order o = withLocalHistory();
        const QStringList before = statuses(o);
        const boost::json::value reply = boost::json::parse(r.reply);
        EXPECT_EQ(OrderStatusLogger::mergeStatusLogsFromApiData(o, &reply), r.merged) << r.name;
        // A refused merge must leave the history exactly as it was, so the expected value is then
        // the list taken before the call.
        EXPECT_EQ(statuses(o), r.after.isEmpty() ? before : r.after) << r.name;
    }
    Order o = withLocalHistory();
    // A null pointer, meaning no reply at all, is accepted and refused like an unusable one.
    EXPECT_FALSE(OrderStatusLogger::mergeStatusLogsFromApiData(o, nullptr));
    EXPECT_EQ(o.statusLogs.size(), 3u);
}

TEST(OrderStatusLogger, MergedEntriesReadMissingKeysAsBlank)
{
    fw::ScopedVirtualClock clock;
    const QDateTime readAt(QDate(2026, 5, 6), QTime(7, 8, 9), Qt::UTC);
    // Pins the clock because an entry without a date takes the time at which it is read.
    clock->setNow(readAt);
    Order o = withLocalHistory();
    const boost::json::value reply =
        boost::json::parse(R"({"statusLogs":[{"orderStatus":"SERVED","orderAssignedPersonInfo":{"userName":"Kim"}}]})");
    ASSERT_TRUE(OrderStatusLogger::mergeStatusLogsFromApiData(o, &reply));
    ASSERT_EQ(o.statusLogs.size(), 1u);
    const OrderStatusLog& log = o.statusLogs[0];
    EXPECT_EQ(log.orderStatus, "SERVED");
    // The platform stays blank and is not filled in with the local one, since the entry was not
    // made here.
    EXPECT_EQ(log.platform, QString());
    EXPECT_EQ(log.notes, QString());
    EXPECT_FALSE(log.isOrderModified);
    EXPECT_EQ(log.orderStatusModifiedDate, readAt);
    // One known field is enough to keep the person; the missing id reads as empty text.
    ASSERT_TRUE(log.orderAssignedPersonInfo);
    EXPECT_EQ(log.orderAssignedPersonInfo->userName, "Kim");
    EXPECT_EQ(log.orderAssignedPersonInfo->userId, QString());
}

} // namespace order_status_logger_test
