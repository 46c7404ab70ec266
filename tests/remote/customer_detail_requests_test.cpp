// What the large screen's customer detail asks the back end for its orders table: the till
// sales of the customer in the chosen period, the period's ends at the business's midnight and
// last millisecond, none for all time.
#include "area_test_support.h"

#include "app/modules/customers/web/controllers/customer_detail_web_controller.h"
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

} // namespace
