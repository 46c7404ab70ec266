// The kitchen's and the riders' rules as tables: which order goes in which tab and in what
// order, the search over a tab, the numbers a customer is called on, the greeting by the hour on
// the business's clock, the kitchen's home figures, the packed-items names and quantities, and
// the dotted dividers.
#include "app/core/utils/business_date_time.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/clock.h"
#include "support/virtual_clock.h"

#include <ctime>

#include <gtest/gtest.h>

namespace {

using namespace staff_orders;

// The text is read as ISO 8601, so the trailing Z makes the time UTC whatever zone the machine is
// in. Text that does not parse leaves an invalid date, which is how a test gets an order without
// one. The serial matters only to the search by order number, so other tests leave it at -1.
Order orderOf(const QString& id, const QString& state, const QString& createdUtc, int64_t serial = -1)
{
    Order o = Order::empty();
    o.id = id;
    o.currentState = state;
    o.serialNo = serial;
    o.createdDate = QDateTime::fromString(createdUtc, Qt::ISODate);
    return o;
}

// Keeps the sequence of the list, so a comparison with its result checks the sorting as well as
// which orders are present.
QStringList idsOf(const std::vector<Order>& orders)
{
    QStringList ids;
    for (const Order& o : orders)
        ids << o.id;
    return ids;
}

TEST(StaffOrderTabs, EachTabHoldsItsStatusesNewestFirstAndOtherStatusesNowhere)
{
    // The first three share a status and were created at 10:00, 12:00 and 11:00, so neither the
    // input order nor its reverse passes for newest first. The packaging order "g" has a status
    // that neither the kitchen's nor the rider's tabs take.
    const std::vector<Order> orders{
        orderOf("a", status::assignedToPreparing, "2026-06-01T10:00:00Z"),
        orderOf("b", status::assignedToPreparing, "2026-06-01T12:00:00Z"),
        orderOf("c", status::assignedToPreparing, "2026-06-01T11:00:00Z"),
        orderOf("d", status::preparing, "2026-06-01T09:00:00Z"),
        orderOf("e", status::preparingCompleted, "2026-06-01T08:00:00Z"),
        orderOf("f", status::rejectedByPreparing, "2026-06-01T08:30:00Z"),
        orderOf("g", QStringLiteral("ASSIGNED_TO_PACKAGING"), "2026-06-01T08:00:00Z"),
        orderOf("h", status::assignedToRider, "2026-06-01T07:00:00Z"),
        orderOf("i", status::homeDelivery, "2026-06-01T07:30:00Z"),
        orderOf("j", status::delivered, "2026-06-01T06:00:00Z"),
        orderOf("k", status::rejectedByRider, "2026-06-01T06:00:00Z"),
    };
    const TabLists kitchen = kitchenTabs(orders);
    EXPECT_EQ(idsOf(kitchen.tab(0)), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(idsOf(kitchen.tab(1)), (QStringList{"d"}));
    // The last kitchen tab mixes finished and rejected orders and sorts them together: the
    // rejected "f" from 08:30 stands before the finished "e" from 08:00.
    EXPECT_EQ(idsOf(kitchen.tab(2)), (QStringList{"f", "e"}));
    // The kitchen's tabs run from 0 to 2. An index past the end, or a negative one as checked for
    // the rider below, must give an empty list.
    EXPECT_TRUE(kitchen.tab(3).empty());
    const TabLists rider = riderTabs(orders);
    EXPECT_EQ(idsOf(rider.tab(0)), (QStringList{"h"}));
    EXPECT_EQ(idsOf(rider.tab(1)), (QStringList{"i"}));
    // The order the rider rejected, "k", is as old as "j" but belongs to none of the rider's tabs.
    EXPECT_EQ(idsOf(rider.tab(2)), (QStringList{"j"}));
    EXPECT_TRUE(rider.tab(-1).empty());

    // An order handed back by the detail lands in the tab of its new status, once.
    Order moved = orderOf("i", status::delivered, "2026-06-01T07:30:00Z");
    // The merge returns orders that must be sorted into tabs again. Here "i" leaves tab 1 and
    // joins tab 2 ahead of "j", because its creation time of 07:30 is later than 06:00; the old
    // copy must not stay behind in tab 1.
    const TabLists after = riderTabs(mergedOrder(rider, moved));
    EXPECT_TRUE(after.tab(1).empty());
    EXPECT_EQ(idsOf(after.tab(2)), (QStringList{"i", "j"}));
    // Starts again from the first lists, not from the result above. The new status has no rider
    // tab, so the order disappears from view.
    const TabLists dropped = riderTabs(mergedOrder(rider, orderOf("h", status::rejectedByRider, "2026-06-01T07:00:00Z")));
    EXPECT_TRUE(dropped.tab(0).empty());
}

TEST(StaffOrderSearch, FindsByIdNameAddressAndOrderNumberIgnoringCase)
{
    // Serial 12 is searched as the padded number #000012. The plain query "12" also finds serial
    // 312, since it matches inside the number, while "000012" does not, because 312 pads to
    // 000312.
    Order twelve = orderOf("A1B2C3D4E5", status::preparing, "2026-06-01T10:00:00Z", 12);
    twelve.receiverInfo.name = QStringLiteral("Sara KHAN");
    twelve.shippingAddress.address = QStringLiteral("12 Canal Road");
    Order other = orderOf("zz99", status::preparing, "2026-06-01T09:00:00Z", 312);
    other.receiverInfo.name = QStringLiteral("Omar");
    Order unnumbered = orderOf("qq77", status::preparing, "2026-06-01T08:00:00Z", 0);
    const std::vector<Order> tab{twelve, other, unnumbered};
    struct Row {
        const char* query;
        QStringList found;
    };
    // A blank query or a lone "#" narrows nothing and returns the whole tab, including the order
    // whose serial is 0. Where several orders match, they keep the order they had in the tab.
    const Row rows[] = {
        {"", {"A1B2C3D4E5", "zz99", "qq77"}},
        {"kh", {"A1B2C3D4E5"}},
        {"#000012", {"A1B2C3D4E5"}},
        {"000012", {"A1B2C3D4E5"}},
        {"12", {"A1B2C3D4E5", "zz99"}}, // also 312, and "12 Canal Road"
        {"#", {"A1B2C3D4E5", "zz99", "qq77"}},
        {"   ", {"A1B2C3D4E5", "zz99", "qq77"}},
        {"canal", {"A1B2C3D4E5"}},
        {"QQ7", {"qq77"}},
        {"nothing", {}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(idsOf(searched(tab, QString::fromUtf8(r.query))), r.found) << r.query;
}

TEST(StaffOrderPhones, TheDeliveryContactFirstAndTheSameNumberOnce)
{
    struct Row {
        const char* contact;
        const char* receiver;
        QStringList numbers;
    };
    // The first row differs only by a trailing space, so numbers have to be trimmed before they
    // are compared or the customer would be listed twice. A contact made of spaces counts as
    // missing, and the receiver's number then stands alone.
    const Row rows[] = {
        {"+92300111", "+92300111 ", {"+92300111"}},
        {"", "+92300222", {"+92300222"}},
        {"  ", "+92300222", {"+92300222"}},
        {"+92300111", "+92300222", {"+92300111", "+92300222"}},
        {"", "", {}},
    };
    for (const Row& r : rows) {
        Order o = Order::empty();
        o.shippingAddress.contactNo = QString::fromUtf8(r.contact);
        o.receiverInfo.phoneNo = QString::fromUtf8(r.receiver);
        EXPECT_EQ(customerPhoneList(o), r.numbers) << r.contact << "/" << r.receiver;
    }
}

TEST(StaffGreeting, ChangesAtNoonAndAtFive)
{
    // The hours come in pairs on both sides of each change, 11 and 12, then 16 and 17, with the
    // first and last hour of the day at the ends.
    const std::pair<int, const char*> rows[] = {{0, "Good morning"},    {11, "Good morning"}, {12, "Good afternoon"},
                                                {16, "Good afternoon"}, {17, "Good evening"}, {23, "Good evening"}};
    for (const auto& [hour, text] : rows)
        EXPECT_EQ(greetingFor(hour), QString::fromLatin1(text)) << hour;
    // The second argument asks for the form with both words capitalised.
    EXPECT_EQ(greetingFor(12, true), QStringLiteral("Good Afternoon"));
}

// The greeting reads the hour on the device's own clock, the person's time of day, not the
// business's: a device set to Honolulu (ten hours behind UTC) greets by its own hour while the
// business's clock (five hours ahead of UTC when no business is chosen, as the demo's) reads
// fifteen hours later, another part of the day at each row.
TEST(StaffGreeting, ReadsTheHourOnTheDevicesClockNotTheBusinesss)
{
    fw::ScopedVirtualClock clock;
    // The value and whether it was set are kept apart, because qgetenv returns an empty array both
    // for an unset variable and for an empty one.
    const QByteArray zoneBefore = qgetenv("TZ");
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // In this POSIX form the number counts hours west of UTC, so HST10 is ten hours behind it. The
    // C library takes up the change when tzset is called.
    qputenv("TZ", "HST10");
    tzset();
    struct Row {
        QTime device;
        const char* greeting;
        const char* lower;
        const char* atTheBusiness; // what the business's clock would have given
    };
    const Row rows[] = {
        {QTime(0, 0), "Good Morning", "Good morning", "Good Afternoon"},     // 15:00 at the business
        {QTime(11, 59), "Good Morning", "Good morning", "Good Morning"},     // 02:59
        {QTime(12, 0), "Good Afternoon", "Good afternoon", "Good Morning"},  // 03:00
        {QTime(16, 59), "Good Afternoon", "Good afternoon", "Good Morning"}, // 07:59
        {QTime(17, 0), "Good Evening", "Good evening", "Good Morning"},      // 08:00
        {QTime(23, 59), "Good Evening", "Good evening", "Good Afternoon"},   // 14:59
    };
    for (const Row& row : rows) {
        // The device's time is turned into UTC under the zone set above, so the zone must be in
        // place first. For 17:00 on the 21st the clock is set to 03:00 UTC on the 22nd, which is
        // 08:00 at the business.
        clock->setNow(QDateTime(QDate(2026, 12, 21), row.device, Qt::LocalTime).toUTC());
        const std::string at = row.device.toString().toStdString();
        EXPECT_EQ(fw::localNow().time(), row.device) << at;
        // Shows that the two clocks really part: at 17:00 on the device the business's hour gives
        // a morning greeting, so a greeting taken from the wrong clock fails the checks below.
        EXPECT_EQ(greetingFor(BusinessDateTime::now().time().hour(), true), QString::fromLatin1(row.atTheBusiness)) << at;
        EXPECT_EQ(greetingNow(true), QString::fromLatin1(row.greeting)) << at;
        EXPECT_EQ(greetingNow(), QString::fromLatin1(row.lower)) << at;
    }
    // The zone belongs to the whole process, so it is put back for the tests that follow. The loop
    // uses EXPECT, which carries on after a failure; an ASSERT there would return before this
    // point.
    if (hadZone)
        qputenv("TZ", zoneBefore);
    else
        qunsetenv("TZ");
    tzset();
}

TEST(KitchenHomeFigures, CountTodayTheWeekTheMonthAndTheRangeOfOneCook)
{
    // Wednesday 10 June 2026; the week began on Monday the 8th. Times at 09:00 UTC stay on their
    // day in any business zone the program knows.
    const QDate today(2026, 6, 10);
    // The last check picks orders by position, 12 for "monday" and 13 for "first", so an order
    // inserted before them would shift what it reads.
    std::vector<Order> orders;
    for (int i = 0; i < 4; ++i)
        orders.push_back(
            orderOf(QStringLiteral("new%1").arg(i), status::assignedToPreparing, QStringLiteral("2026-06-10T09:0%1:00Z").arg(i)));
    orders.push_back(orderOf("cook", status::preparing, "2026-06-10T09:00:00Z"));
    for (int i = 0; i < 6; ++i)
        orders.push_back(
            orderOf(QStringLiteral("done%1").arg(i), status::preparingCompleted, QStringLiteral("2026-06-10T09:1%1:00Z").arg(i)));
    orders.push_back(orderOf("rejected", status::rejectedByPreparing, "2026-06-10T09:00:00Z"));
    orders.push_back(orderOf("monday", status::preparingCompleted, "2026-06-08T09:00:00Z"));
    orders.push_back(orderOf("first", status::preparingCompleted, "2026-06-01T09:00:00Z"));
    orders.push_back(orderOf("may", status::preparingCompleted, "2026-05-31T09:00:00Z"));
    // A new order from the day before counts neither as new nor as queued today: the figures stay
    // at 4 new, and 5 in the queue with the one cooking.
    orders.push_back(orderOf("yesterdayNew", status::assignedToPreparing, "2026-06-09T09:00:00Z"));
    // Without a date it cannot fall in a day, week or month, so it adds to the total alone.
    Order undated = orderOf("undated", status::preparingCompleted, "");
    orders.push_back(undated);

    const KitchenFigures f = kitchenFigures(orders, today);
    EXPECT_EQ(f.pipelineNew, 4);
    EXPECT_EQ(f.pipelineCooking, 1);
    EXPECT_EQ(f.pipelineDone, 6);
    EXPECT_EQ(f.pipelineRejected, 1);
    EXPECT_EQ(f.todayPrepared, 6);
    EXPECT_EQ(f.inQueueToday, 5);
    EXPECT_EQ(f.weekPrepared, 7);   // today's six and Monday's
    EXPECT_EQ(f.monthPrepared, 8);  // and the 1st
    EXPECT_EQ(f.totalPrepared, 10); // and May's and the one without a date
    // The list stops at the three newest, which drops "new0", although the count above still says
    // 4.
    EXPECT_EQ(idsOf(f.newAssigned), (QStringList{"new3", "new2", "new1"}));
    // Five at most, so "done0" from 09:10 falls off.
    EXPECT_EQ(idsOf(f.recentPrepared), (QStringList{"done5", "done4", "done3", "done2", "done1"}));

    // Neither order is from today, so today's counts are all zero. The 1st lies before this week's
    // Monday but inside the month, hence 1 and 2.
    const KitchenFigures quiet = kitchenFigures({orders[12], orders[13]}, today);
    EXPECT_EQ(quiet.pipelineNew + quiet.pipelineCooking + quiet.pipelineDone + quiet.pipelineRejected, 0);
    EXPECT_EQ(quiet.weekPrepared, 1);
    EXPECT_EQ(quiet.monthPrepared, 2);
}

TEST(RiderHomeFigures, FiveNewestDeliveriesAndTheCountOfAll)
{
    std::vector<Order> orders;
    // Added oldest first, from the 1st to the 7th, so the list must be sorted and not just cut at
    // five. The total still counts "d0" and "d1", which the list leaves out.
    for (int i = 0; i < 7; ++i)
        orders.push_back(
            orderOf(QStringLiteral("d%1").arg(i), status::delivered, QStringLiteral("2026-06-0%1T09:00:00Z").arg(i + 1)));
    orders.push_back(orderOf("n", status::assignedToRider, "2026-06-01T09:00:00Z"));
    orders.push_back(orderOf("a", status::homeDelivery, "2026-06-01T09:00:00Z"));
    // A status outside the rider's three groups must change neither the lists nor the total.
    orders.push_back(orderOf("x", QStringLiteral("ACCEPTED"), "2026-06-01T09:00:00Z"));
    const RiderFigures f = riderFigures(orders);
    EXPECT_EQ(f.totalDeliveries, 7);
    EXPECT_EQ(idsOf(f.recentDeliveries), (QStringList{"d6", "d5", "d4", "d3", "d2"}));
    EXPECT_EQ(idsOf(f.newOrders), QStringList{"n"});
    EXPECT_EQ(idsOf(f.activeOrders), QStringList{"a"});
}

TEST(PackedItemLines, AVariantLineShowsTheVariantTheCustomerChose)
{
    Product plain;
    plain.productName = QStringLiteral("Classic Beef Burger");
    plain.selectedQuantity = ObservableField<int64_t>(2);
    EXPECT_EQ(itemDisplayName(plain), QStringLiteral("Classic Beef Burger"));
    EXPECT_EQ(itemQuantity(plain), 2);

    Product unnamed;
    unnamed.displayName = QStringLiteral("Fries");
    EXPECT_EQ(itemDisplayName(unnamed), QStringLiteral("Fries"));

    // The product's own quantity of 9 competes with the 3 on the large size. The size that has a
    // quantity wins for both the name and the number, though the small one comes first.
    Product tea;
    tea.productName = QStringLiteral("Tea");
    tea.selectedQuantity = ObservableField<int64_t>(9);
    CombinedVariant small;
    small.combinedTitle = QStringLiteral("Tea(Small)");
    CombinedVariant large;
    large.combinedTitle = QStringLiteral("Tea(Large)");
    large.selectedQuantity = ObservableField<int64_t>(3);
    tea.variations.combinedVariants = {small, large};
    EXPECT_EQ(itemDisplayName(tea), QStringLiteral("Tea(Large)"));
    EXPECT_EQ(itemQuantity(tea), 3);
    // A line that counts only its size is named by the size's own title all the same.
    tea.selectedQuantity = ObservableField<int64_t>(0);
    EXPECT_EQ(itemDisplayName(tea), QStringLiteral("Tea(Large)"));
    EXPECT_EQ(itemQuantity(tea), 3);
    // An empty title is shown empty: no other name stands in for it.
    tea.variations.combinedVariants[1].combinedTitle.clear();
    EXPECT_EQ(itemDisplayName(tea), QString());
    // With no quantity given to any size, the line is still named by the size it has.
    tea.variations.combinedVariants = {small};
    EXPECT_EQ(itemDisplayName(tea), QStringLiteral("Tea(Small)"));
    EXPECT_EQ(itemQuantity(tea), 0);

    // A deal goes through the same two calls, but takes its name and quantity from its own fields.
    Deal deal;
    deal.name = QStringLiteral("Family Deal");
    deal.selectedQuantity = ObservableField<int64_t>(1);
    EXPECT_EQ(itemDisplayName(deal), QStringLiteral("Family Deal"));
    EXPECT_EQ(itemQuantity(deal), 1);
}

TEST(DottedDivider, TheKitchensLastDashRunsOnTheRidersIsCut)
{
    // A dash of 4 and a gap of 4 start a dash every 8, at 0 and 8; the next start, 16, is past the
    // width of 10. The second dash would end at 12, and the last argument decides whether it is
    // cut to 10.
    EXPECT_EQ(dottedDashes(10, 4, 4, false), (std::vector<Dash>{{0, 4}, {8, 12}}));
    EXPECT_EQ(dottedDashes(10, 4, 4, true), (std::vector<Dash>{{0, 4}, {8, 10}}));
    // The next dash would start at 8, exactly the width, and is not drawn, so no dash of zero
    // length appears at the edge.
    EXPECT_EQ(dottedDashes(8, 4, 4, true), (std::vector<Dash>{{0, 4}}));
    EXPECT_TRUE(dottedDashes(0, 4, 4, false).empty());
    EXPECT_TRUE(dottedDashes(10, 0, 4, false).empty()); // no endless loop on a zero dash
}

} // namespace
