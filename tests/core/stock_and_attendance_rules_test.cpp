// What a sale takes from stock when its figures are out of bounds, and the check-in time a
// business sees for its staff.
#include "app/core/inventory/inventory_utility.h"
#include "app/core/inventory/stock_requirements.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/staff_attendance_status.h"
#include "app/models/business.h"
#include "app/models/product.h"
#include "app/models/user.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/registered.h"
#include "support/virtual_clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>

namespace stock_attendance_test {

Product line(const char* type, const char* id, int64_t quantity)
{
    Product p;
    p.productType = QString::fromLatin1(type);
    p.id = QString::fromLatin1(id);
    p.productName = p.id;
    p.selectedQuantity.set(quantity);
    return p;
}

Product bundleOf(const char* id, int64_t quantity, Product item)
{
    Product p = line("G", id, quantity);
    p.fixedItems.push_back(std::move(item));
    return p;
}

CompositeProductInfo component(const char* productId, int64_t quantity)
{
    CompositeProductInfo c;
    c.productId = QString::fromLatin1(productId);
    c.quantity = quantity;
    return c;
}

// `levels` bundles, each holding the next, the innermost holding one unit of flour.
Product nestedBundle(int levels)
{
    Product p = line("RM", "flour", 1);
    for (int i = levels; i >= 1; --i)
        p = bundleOf(QStringLiteral("box%1").arg(i).toLatin1().constData(), 1, std::move(p));
    return p;
}

// A quantity below zero never gives stock back: the stock is left as it was (and a sane line
// beside it still takes its share).
TEST(StockRules, NegativeQuantitiesTakeNothingAndGiveNothingBack)
{
    Product composite = line("CP", "pie", 1);
    composite.compositeProducts = {component("flour", -2)};
    struct Case {
        const char* name;
        Product product;
        int64_t flourAfter;
    } const cases[] = {
        {"raw material sold -3 times", line("RM", "flour", -3), 5},
        {"composite with a component of -2", composite, 5},
        {"bundle sold -2 times", bundleOf("box", -2, line("RM", "flour", 1)), 5},
        {"bundle holding -1 flour", bundleOf("box", 1, line("RM", "flour", -1)), 5},
        {"raw material sold 2 times", line("RM", "flour", 2), 3},
    };
    for (const auto& c : cases) {
        StockMap stock{{QStringLiteral("flour"), 5}};
        const auto served = InventoryAllocationUtility::allocateProductsByPriorityOnExistingInventory(true, {c.product}, stock);
        EXPECT_EQ(served.size(), 1u) << c.name;
        EXPECT_EQ(stock.total(QStringLiteral("flour")).value_or(-1), c.flourAfter) << c.name;
    }
}

// Bundles nested up to the limit are followed to their raw material; one level more cannot be
// known and is refused, never taken to need nothing.
TEST(StockRules, BundleNestedPastTheLimitIsRefused)
{
    const StockMap noFlour;
    const StockMap flour{{QStringLiteral("flour"), 5}};
    const Product atLimit = nestedBundle(stock_keys::kMaxFixedDepth);
    const Product pastLimit = nestedBundle(stock_keys::kMaxFixedDepth + 1);

    EXPECT_EQ(InventoryUtility::CheckOutOfStock(true, noFlour, {atLimit}).outOfStock.size(), 1u);
    EXPECT_TRUE(InventoryUtility::CheckOutOfStock(true, flour, {atLimit}).outOfStock.empty());
    EXPECT_EQ(InventoryUtility::CheckOutOfStock(true, flour, {pastLimit}).outOfStock.size(), 1u);

    StockMap left = flour;
    const auto served = InventoryAllocationUtility::allocateProductsByPriorityOnExistingInventory(
        true, {pastLimit, line("RM", "flour", 1)}, left);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].id, QStringLiteral("flour"));
    EXPECT_EQ(left.total(QStringLiteral("flour")).value_or(-1), 4);
    EXPECT_EQ(InventorySkuKeys::collectFromItems({atLimit}), QStringList{QStringLiteral("flour")});
}

// Runs a test in a fixed zone of the machine and restores the old one after it.
class MachineZone {
public:
    explicit MachineZone(const char* tz) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", tz);
        tzset();
    }
    ~MachineZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

struct OneRecordAttendance final : AttendanceListSource {
    Attendance record;
    QCoro::Task<std::optional<std::vector<Attendance>>> listAttendance(AttendanceQuery) override
    {
        std::optional<std::vector<Attendance>> copy = std::vector<Attendance>{record};
        co_return copy;
    }
};

// A check-in is shown on the business's clock, or on the machine's when the business names no
// zone it knows.
TEST(CheckInTime, ShownInTheBusinessZone)
{
    MachineZone newYork("America/New_York");
    struct Case {
        const char* businessZone;
        const char* shown;
    } const cases[] = {
        {"Asia/Karachi", "02:05 PM"}, // UTC+5
        {"Asia/Kolkata", "02:35 PM"}, // UTC+5:30
        // No zone, or one that is no zone: the offset of the business's country (UTC+5 for one of
        // no known country), never the machine's zone (UTC-5 in March).
        {"", "02:05 PM"},
        {"Mars/Olympus", "02:05 PM"},
    };
    for (const auto& c : cases) {
        fw::ScopedVirtualClock clock;
        clock->setNow(QDateTime(QDate(2026, 3, 5), QTime(12, 0), Qt::LocalTime).toUTC());
        testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("biz1");
        business.timezone = QString::fromLatin1(c.businessZone);
        session->business = business;
        testsupport::Registered<AttendanceListSource, OneRecordAttendance> api;
        api->record.attendanceDate = QStringLiteral("20260305");
        api->record.checkIn = QDateTime(QDate(2026, 3, 5), QTime(9, 5), Qt::UTC);

        EXPECT_EQ(testsupport::await(RiderAttendanceUtil::getCheckInTimeString(QStringLiteral("rider1"))).value(),
                  QString::fromLatin1(c.shown))
            << c.businessZone;
    }
}

} // namespace stock_attendance_test
