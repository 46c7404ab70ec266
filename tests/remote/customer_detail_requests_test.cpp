// What the large screen's customer detail asks the back end for its orders table: the till
// sales of the customer in the chosen period, the period's ends at the business's midnight and
// last millisecond, none for all time.
#include "area_test_support.h"

#include "app/modules/customers/web/controllers/customer_detail_web_controller.h"
#include "framework/async.h"
#include "support/async.h"
#include "support/virtual_clock.h"

using namespace areatest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

class CustomerDetailRequestsTest : public AreaTest {};

TEST_F(CustomerDetailRequestsTest, TheOrdersTableAsksForTillSalesOfThePeriodInTheBusinesssDays)
{
    fw::ScopedVirtualClock clock;
    // 01:00 UTC is 06:00 on 2 March where the business is, five hours ahead.
    clock->setNow(QDateTime(QDate(2025, 3, 2), QTime(1, 0), Qt::UTC));
    Business business;
    business.id = QStringLiteral("b1");
    CustomerDetailWebController c(nullptr, business, QStringLiteral("c 1"), 300);
    backend.on("GET", "/api/v1/customers/c%201/orders", ScriptedReply::json(200, envelope(R"([{"id":"o1"}])")));
    struct Case {
        const char* name;
        CustomerDetailRangePreset preset;
        std::string target;
    } cases[] = {
        {"thirty_days", CustomerDetailRangePreset::days30,
         "/api/v1/customers/c%201/orders?businessId=b1&page=1&limit=20&channel=pos"
         "&startDate=2025-01-30T19%3A00%3A00.000Z&endDate=2025-03-02T18%3A59%3A59.999Z"},
        {"a_year", CustomerDetailRangePreset::days365,
         "/api/v1/customers/c%201/orders?businessId=b1&page=1&limit=20&channel=pos"
         "&startDate=2024-03-01T19%3A00%3A00.000Z&endDate=2025-03-02T18%3A59%3A59.999Z"},
        {"all_time_has_no_ends", CustomerDetailRangePreset::allTime,
         "/api/v1/customers/c%201/orders?businessId=b1&page=1&limit=20&channel=pos"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        c.rangePreset.set(k.preset);
        backend.clearRequests();
        await(c.orders.reload());
        const auto sent = backend.requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].target, k.target);
        ASSERT_EQ(c.orders.rows.value().size(), 1u);
        EXPECT_EQ(c.orders.rows.value()[0].id, QStringLiteral("o1"));
    }
}

// Each reload shows the shape of the parts it reloads until its answers arrive: a refresh every
// part, a new period the figures and the period tabs, a new tab the tab strip and panel.
TEST_F(CustomerDetailRequestsTest, EachReloadShowsTheShapeOfWhatItReloadsUntilItsAnswersArrive)
{
    Business business;
    business.id = QStringLiteral("b1");
    CustomerDetailWebController c(nullptr, business, QStringLiteral("c1"), 0);
    backend.on("GET", "/api/v1/customers/c1/detail", ScriptedReply::json(200, envelope("{}")));
    backend.on("GET", "/api/v1/customers/c1/orders", ScriptedReply::json(200, envelope("[]")));
    backend.on("GET", "/api/v1/customers/c1/settlements", ScriptedReply::json(200, envelope("[]")));
    auto shapes = [&c] {
        return QStringLiteral("stats=%1 periods=%2 strip=%3 panel=%4")
            .arg(c.showStatsShimmer())
            .arg(c.showRangeTabsShimmer())
            .arg(c.showMainTabsShimmer())
            .arg(c.isTabSwitching.value());
    };
    auto idle = [&c] {
        return !c.isDetailLoading.value() && !c.orders.loading.value() && !c.settlements.loading.value() && !c.isRefreshing.value()
            && !c.isRangeLoading.value() && !c.isTabSwitching.value();
    };
    await(c.refreshAll());
    ASSERT_TRUE(testsupport::waitUntil(idle));
    ASSERT_EQ(shapes(), QStringLiteral("stats=0 periods=0 strip=0 panel=0"));
    struct Case {
        const char* name;
        std::function<void()> start;
        QString whileLoading;
    } cases[] = {
        {"refresh", [&c] { fw::spawn(c.refreshAll()); }, QStringLiteral("stats=1 periods=1 strip=1 panel=0")},
        {"new_period", [&c] { fw::spawn(c.setRangePreset(CustomerDetailRangePreset::days30)); },
         QStringLiteral("stats=1 periods=1 strip=0 panel=0")},
        {"same_period_does_nothing", [&c] { fw::spawn(c.setRangePreset(CustomerDetailRangePreset::days30)); },
         QStringLiteral("stats=0 periods=0 strip=0 panel=0")},
        {"settlements_tab", [&c] { c.onMainTabClicked(1); }, QStringLiteral("stats=0 periods=0 strip=1 panel=1")},
        {"same_tab_does_nothing", [&c] { c.onMainTabClicked(1); }, QStringLiteral("stats=0 periods=0 strip=0 panel=0")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        k.start();
        EXPECT_EQ(shapes(), k.whileLoading);
        ASSERT_TRUE(testsupport::waitUntil(idle));
        EXPECT_EQ(shapes(), QStringLiteral("stats=0 periods=0 strip=0 panel=0"));
    }
    EXPECT_EQ(c.mainTabIndex.value(), 1);
}

} // namespace
