// The kitchen home's tapped order: on the large screen it is shown beside the figures, at once and
// without the kitchen's detail screen, and a newer tap or the close takes its place; on the phone
// the tap opens the kitchen's detail screen.
#include "app/core/constants/routes.h"
#include "app/modules/staff_apps/kitchen/preparing_dashboard_controller.h"
#include "support/async.h"

#include <gtest/gtest.h>

namespace {

struct NoOrders final : AssignedOrdersSource {
    QCoro::Task<Reply> assignedOrders(QString, QString, Person) override { co_return Reply{}; }
};

struct RecordingOpener final : StaffOrderOpener {
    QStringList opened;
    QCoro::Task<std::any> openDetail(QString route, Order order) override
    {
        opened << route + QLatin1Char(' ') + order.id;
        co_return std::any{};
    }
    QCoro::Task<std::any> openScreen(QString route, std::any) override
    {
        opened << route;
        co_return std::any{};
    }
    bool hasScreen(const QString&) const override { return true; }
};

// An order whose cart already holds its lines, so it needs no further read.
Order withLines(const char* id)
{
    Order o = Order::empty();
    o.id = QString::fromLatin1(id);
    Product p = Product::empty();
    p.productName = QStringLiteral("Classic Beef Burger");
    o.cart.productsList.push_back(p);
    return o;
}

TEST(KitchenHomeSelection, ATapShowsTheOrderInPlaceOnTheLargeScreenAndOpensItsDetailOnThePhone)
{
    const struct {
        const char* name;
        bool inPlace;
        const char* selected; // the order beside the figures after both taps; "" for none
        QStringList opened;
    } rows[] = {
        {"large screen", true, "b", {}},
        {"phone",
         false,
         "",
         {Routes::PREPARING_ORDER_DETAIL_MOB + QStringLiteral(" a"), Routes::PREPARING_ORDER_DETAIL_MOB + QStringLiteral(" b")}},
    };
    for (const auto& row : rows) {
        auto opener = std::make_shared<RecordingOpener>();
        PreparingDashboardController kitchen(std::make_shared<NoOrders>(), opener);
        kitchen.showOrdersInPlace(row.inPlace);
        ASSERT_TRUE(testsupport::await(kitchen.openTile(withLines("a")))) << row.name;
        ASSERT_TRUE(testsupport::await(kitchen.openTile(withLines("b")))) << row.name;
        EXPECT_EQ(kitchen.selectedOrder.value() ? kitchen.selectedOrder.value()->id : QString(),
                  QString::fromLatin1(row.selected))
            << row.name;
        EXPECT_EQ(opener->opened, row.opened) << row.name;
        kitchen.clearSelection();
        EXPECT_FALSE(kitchen.selectedOrder.value().has_value()) << row.name;
    }
}

} // namespace
