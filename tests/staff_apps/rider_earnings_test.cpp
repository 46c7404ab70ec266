// The rider's earnings as tables: the fee per delivered order, which windows an order counts in
// (the rider's day, week and month on the device's own clock), and the history of the newest fees.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/utils/business_date_time.h"
#include "app/models/user.h"
#include "app/modules/staff_apps/rider/rider_earnings_controller.h"
#include "app/modules/staff_apps/rider/rider_earnings_view.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/device_zone.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtCore/QTimeZone>
#include <gtest/gtest.h>

namespace {

using rider_earnings::deliveryFee;
using rider_earnings::figuresOf;
namespace st = staff_orders::status;

Order earningOrder(const QString& id, const QString& state, const QString& createdUtc, int64_t grand, int64_t serial = 1)
{
    Order o = Order::empty();
    o.id = id;
    o.currentState = state;
    o.serialNo = serial;
    o.createdDate = QDateTime::fromString(createdUtc, Qt::ISODate);
    o.cart.cartGrandTotalAmount = grand;
    return o;
}

QDateTime earningNow(const char* utc)
{
    return QDateTime::fromString(QString::fromLatin1(utc), Qt::ISODate).toTimeZone(QTimeZone::utc());
}

TEST(RiderEarnings, TheFeeIsFivePercentRoundedHalfUpAndNeverBelowFifty)
{
    const struct {
        int64_t grand, fee;
    } cases[] = {{0, 50}, {300, 50}, {1000, 50}, {1009, 50}, {1010, 51}, {1029, 51}, {1030, 52}, {1600, 80}, {2000, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(deliveryFee(c.grand), c.fee) << c.grand;
}

TEST(RiderEarnings, OnlyDeliveredOrdersCountEachInTheWindowsItWasCreatedIn)
{
    // 2026-06-03 is a Wednesday; its week and its month both start on Monday 2026-06-01.
    // 2026-07-01 is a Wednesday whose week started on Monday 2026-06-29, in the month before.
    const struct {
        const char* now;
        std::vector<Order> orders;
        int64_t today, week, month, total;
    } cases[] = {
        {"2026-06-03T15:00:00Z",
         {earningOrder("a", st::delivered, "2026-06-03T09:00:00Z", 2000),
          earningOrder("b", st::delivered, "2026-06-02T09:00:00Z", 1010),
          earningOrder("c", st::delivered, "2026-05-31T09:00:00Z", 1000),
          earningOrder("d", st::delivered, "2026-04-30T09:00:00Z", 3000)},
         100,
         151,
         151,
         351},
        {"2026-06-03T15:00:00Z",
         {earningOrder("e", st::homeDelivery, "2026-06-03T09:00:00Z", 2000),
          earningOrder("f", st::assignedToRider, "2026-06-03T09:00:00Z", 2000),
          earningOrder("g", st::rejectedByRider, "2026-06-03T09:00:00Z", 2000),
          earningOrder("h", QStringLiteral("delivered"), "2026-06-03T09:00:00Z", 2000)},
         0,
         0,
         0,
         0},
        {"2026-07-01T10:00:00Z",
         {earningOrder("i", st::delivered, "2026-06-30T09:00:00Z", 2000),
          earningOrder("j", st::delivered, "2026-07-01T08:00:00Z", 1000)},
         50,
         150,
         50,
         150},
        // Created exactly at midnight is not after it; an order dated later than now still counts.
        {"2026-06-03T15:00:00Z",
         {earningOrder("k", st::delivered, "2026-06-03T00:00:00Z", 2000),
          earningOrder("l", st::delivered, "2026-06-09T00:00:00Z", 1000)},
         50,
         150,
         150,
         150},
        {"2026-06-03T15:00:00Z", {}, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto f = figuresOf(c.orders, earningNow(c.now));
        EXPECT_EQ(f.today, c.today) << c.now << " " << c.orders.size();
        EXPECT_EQ(f.week, c.week) << c.now << " " << c.orders.size();
        EXPECT_EQ(f.month, c.month) << c.now << " " << c.orders.size();
        EXPECT_EQ(f.total, c.total) << c.now << " " << c.orders.size();
    }
}

TEST(RiderEarnings, TheHistoryHoldsTheFiftyNewestDeliveriesWhileTheTotalCountsThemAll)
{
    std::vector<Order> orders;
    for (int i = 0; i < 60; ++i)
        orders.push_back(
            earningOrder(QString::number(i), st::delivered,
                         QDateTime(QDate(2026, 5, 1), QTime(0, 0), QTimeZone::utc()).addSecs(3600 * i).toString(Qt::ISODate),
                         1000 + 20 * i, i));
    orders.push_back(earningOrder("out", st::homeDelivery, "2026-06-02T00:00:00Z", 5000));
    const auto f = figuresOf(orders, earningNow("2026-06-03T15:00:00Z"));
    ASSERT_EQ(f.history.size(), 50u);
    EXPECT_EQ(f.history.front().orderId, "59");
    EXPECT_EQ(f.history.back().orderId, "10");
    int64_t all = 0;
    for (int i = 0; i < 60; ++i)
        all += deliveryFee(1000 + 20 * i);
    EXPECT_EQ(f.total, all);
    // Each entry carries the fee and the order's own total and number.
    EXPECT_EQ(f.history.front().amount, deliveryFee(1000 + 20 * 59));
    EXPECT_EQ(f.history.front().orderAmount, 1000 + 20 * 59);
    EXPECT_EQ(f.history.front().orderNo, "#000059");
    EXPECT_EQ(figuresOf({earningOrder("z", st::delivered, "2026-06-02T00:00:00Z", 100, 0)}, earningNow("2026-06-03T15:00:00Z"))
                  .history.at(0)
                  .orderNo,
              QStringLiteral("—"));
}

// Answers every read with the orders it holds.
struct HeldOrders final : AssignedOrdersSource {
    std::vector<Order> orders;
    int reads = 0;
    QCoro::Task<Reply> assignedOrders(QString, QString, Person) override
    {
        ++reads;
        co_return Reply{orders, std::nullopt};
    }
};

// The day, the week and the month start at midnight on the device's clock, not the business's:
// the device is set to Honolulu (UTC-10) and, with no business chosen, the business's clock runs
// at UTC+5, so at each moment below the two clocks stand on different days.
TEST(RiderEarnings, TodayThisWeekAndThisMonthStartAtMidnightOnTheDevicesClock)
{
    QTemporaryDir dir;
    InMemorySecureStore store;
    ASSERT_TRUE(testsupport::openTestBox(store, dir.path() + QStringLiteral("/box")));
    User rider = User::empty();
    rider.id = QStringLiteral("usr-rider-005");
    rider.role = QStringLiteral("DELIVERY_PERSON");
    rider.defaultBusinessId = QStringLiteral("biz-demo-001");
    ASSERT_TRUE(Session::storeLoggedInUser(rider));
    const testsupport::DeviceZone honolulu("HST10");
    fw::ScopedVirtualClock clock;

    const struct {
        const char* now; // UTC
        std::vector<Order> orders;
        int64_t today, week, month, total;
    } cases[] = {
        // Sunday 31 May 20:00 on the device (its week from Monday 25 May, its month from 1 May);
        // Monday 1 June 11:00 at the business.
        {"2026-06-01T06:00:00Z",
         {earningOrder("sunMorning", st::delivered, "2026-05-31T12:00:00Z", 2000),  // Sun 02:00 on the device
          earningOrder("sunEvening", st::delivered, "2026-06-01T02:00:00Z", 3000),  // Sun 16:00; Mon 07:00 at the business
          earningOrder("saturday", st::delivered, "2026-05-31T08:00:00Z", 4000),    // Sat 30 May 22:00
          earningOrder("lastSunday", st::delivered, "2026-05-25T05:00:00Z", 6000),  // Sun 24 May 19:00
          earningOrder("april", st::delivered, "2026-04-30T12:00:00Z", 10000)},     // 30 April 02:00
         250,
         450,
         750,
         1250},
        // Tuesday 30 June 20:00 on the device; Wednesday 1 July 11:00 at the business.
        {"2026-07-01T06:00:00Z",
         {earningOrder("tuesday", st::delivered, "2026-06-30T12:00:00Z", 2000),  // Tue 30 June 02:00 on the device
          earningOrder("midJune", st::delivered, "2026-06-15T12:00:00Z", 3000)},
         100,
         100,
         250,
         250},
    };
    for (const auto& c : cases) {
        clock->setNow(QDateTime::fromString(QString::fromLatin1(c.now), Qt::ISODate));
        ASSERT_NE(fw::localNow().date(), BusinessDateTime::today()) << c.now << ": the two clocks are on one day";
        auto source = std::make_shared<HeldOrders>();
        source->orders = c.orders;
        RiderEarningsController earnings(source);
        ASSERT_TRUE(testsupport::await(earnings.loadEarnings()));
        ASSERT_EQ(source->reads, 1) << c.now;
        EXPECT_EQ(earnings.todayEarnings.value(), c.today) << c.now;
        EXPECT_EQ(earnings.weekEarnings.value(), c.week) << c.now;
        EXPECT_EQ(earnings.monthEarnings.value(), c.month) << c.now;
        EXPECT_EQ(earnings.totalEarnings.value(), c.total) << c.now;
        EXPECT_FALSE(earnings.isLoading.value()) << c.now;
    }
}


// While the earnings load the page is their shimmering skeleton and nothing else, no loading
// line; once loaded the figures stand in its place.
class RiderEarningsPage : public testsupport::ScreenTest {};

TEST_F(RiderEarningsPage, LoadingShowsOnlyTheSkeleton)
{
    struct NoOrders final : AssignedOrdersSource {
        QCoro::Task<Reply> assignedOrders(QString, QString, Person) override { co_return Reply{}; }
    };
    auto controller = std::make_shared<RiderEarningsController>(std::make_shared<NoOrders>());
    ASSERT_TRUE(controller->isLoading.value());
    showPage([controller] { return riderEarningsView(controller); });
    const auto shownNamed = [this](const QString& name) {
        for (QWidget* w : window()->findChildren<QWidget*>(name))
            if (w->isVisible())
                return true;
        return false;
    };
    EXPECT_TRUE(shownNamed(QStringLiteral("riderEarningsSkeleton")));
    for (QLabel* label : window()->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().startsWith(QStringLiteral("Loading"))) << label->text().toStdString();
    screenshot(QStringLiteral("rider_earnings_loading"));
    controller->isLoading.set(false);
    settle();
    EXPECT_FALSE(shownNamed(QStringLiteral("riderEarningsSkeleton")));
}

} // namespace
