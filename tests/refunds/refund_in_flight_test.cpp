// What a refund the program closed on became, told from the refund lists loaded after the start:
// the order found refunded was taken, found still refundable was not; an order the lists do not
// hold, or a note of another business, tells nothing yet.
#include "app/models/order.h"
#include "app/modules/refund/shared/refund_in_flight.h"

#include <gtest/gtest.h>

namespace {

// Fills only the four fields the cases vary; the rest of the Order keeps its defaults. An order
// whose own id equals its source id stands for a till sale, while a differing pair such as
// "copy-7" and "cus_biz-1_12" stands for the copy of an online order.
Order inFlightOrder(const char* id, const char* sourceId, const char* state, int64_t number)
{
    Order o;
    o.id = QString::fromLatin1(id);
    o.sourceOrderId = QString::fromLatin1(sourceId);
    o.currentState = QString::fromLatin1(state);
    o.serialNo = number;
    return o;
}

} // namespace

TEST(RefundInFlight, TheListsTellWhetherTheNotedRefundWasTaken)
{
    const QString taken = QStringLiteral("The refund of order #000012 was taken before the program closed. It is refunded once; "
                                         "there is nothing more to do.");
    const QString notTaken = QStringLiteral("The refund of order #000012 did not reach the server before the program closed. "
                                            "Nothing was refunded; it can be done again now.");
    struct Row {
        // `told` is the exact sentence expected, or nullopt where the lists cannot settle the
        // question. `businessId` is the business asking, which may differ from the one in the
        // note.
        const char* name;
        RefundInFlight note;
        const char* businessId;
        std::vector<Order> orders;
        std::optional<QString> told;
    };
    // The two notes differ only in id: "pos-1" matches an order's own id, "cus_biz-1_12" only a
    // copy's source id. Their number 12 is written as #000012 in both sentences. The last row
    // notes 0 instead, so its #000012 must come from the order's serial number.
    const RefundInFlight sale{QStringLiteral("pos-1"), QStringLiteral("biz-1"), 12};
    const RefundInFlight online{QStringLiteral("cus_biz-1_12"), QStringLiteral("biz-1"), 12};
    const std::vector<Row> rows = {
        {"a till sale refunded",
         sale,
         "biz-1",
         {inFlightOrder("pos-9", "pos-9", "DELIVERED", 9), inFlightOrder("pos-1", "pos-1", "REFUNDED", 12)},
         taken},
        {"a till sale still delivered", sale, "biz-1", {inFlightOrder("pos-1", "pos-1", "DELIVERED", 12)}, notTaken},
        {"an online order found by its copy's source",
         online,
         "biz-1",
         {inFlightOrder("copy-7", "cus_biz-1_12", "REFUNDED", 12)},
         taken},
        {"an online order's copy still delivered",
         online,
         "biz-1",
         {inFlightOrder("copy-7", "cus_biz-1_12", "DELIVERED", 12)},
         notTaken},
        {"an order the lists do not hold", sale, "biz-1", {inFlightOrder("pos-2", "pos-2", "REFUNDED", 13)}, std::nullopt},
        {"a note of another business", sale, "biz-2", {inFlightOrder("pos-1", "pos-1", "REFUNDED", 12)}, std::nullopt},
        {"a note without its number takes the order's",
         RefundInFlight{QStringLiteral("pos-1"), QStringLiteral("biz-1"), 0},
         "biz-1",
         {inFlightOrder("pos-1", "pos-1", "REFUNDED", 12)},
         taken},
    };
    for (const Row& row : rows) {
        const std::optional<QString> told = refund_in_flight::outcome(row.note, QString::fromLatin1(row.businessId), row.orders);
        // Stops at a mismatch before the comparison below dereferences `row.told`, which is empty
        // in the nullopt rows.
        ASSERT_EQ(told.has_value(), row.told.has_value()) << row.name;
        if (told) {
            EXPECT_EQ(told->toStdString(), row.told->toStdString()) << row.name;
        }
    }
}
