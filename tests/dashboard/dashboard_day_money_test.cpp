// The owner's dashboards and a day's money, against the fake back end: the periods go out as the
// business's days on its own clock (never the device's zone), a profit the back end cannot work
// out reads "Not known" on either dashboard, and the count of the raw records counts sales only
// (a paid till order before it is handed over, a delivered online order), refunds on their day
// and waste at its cost.
#include "app/modules/dashboard/mobile/admin_dashboard_copy_controller.h"
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "framework/clock.h"
#include "support/async.h"
#include "support/virtual_clock.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

using testsupport::await;
using testsupport::ScriptedReply;

namespace dashboard_day_money_test {

QString queryValue(const testsupport::RecordedRequest& r, const char* key)
{
    const auto at = r.target.find('?');
    const QUrlQuery query(QString::fromStdString(at == std::string::npos ? std::string() : r.target.substr(at + 1)));
    return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

const char* kSummaryWithoutProfit = R"({"success":true,"data":{
  "Revenue":{"totalRevenue":3408,"percentageDifference":0},"Expense":{"totalExpense":0,"percentageDifference":0},
  "Profit":{"currentProfit":null,"percentageDifference":null,"uncostedProducts":2},
  "NewUsers":{"totalNewUsers":0,"percentageDifference":0},"Waste":{"totalWaste":300,"percentageDifference":0},"graphs":{}}})";

const char* kMetricsWithoutProfit = R"({"success":true,"data":{"topCards":{
  "sales":{"title":"Total Sales","value":3408,"growthPercent":"0.00%","trend":"no_change","duration":"1"},
  "profit":{"title":"Profit","value":null,"growthPercent":"100.00%","trend":"new_growth","duration":"1"}},"graphs":{}}})";

class DashboardDayMoneyTest : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController> {
protected:
    void SetUp() override
    {
        // 20:00 UTC on 1 January: already 01:00 on 2 January at the business (UTC+5), still
        // 10:00 on 1 January on this computer's clock when it runs in Honolulu.
        clock = std::make_shared<fw::VirtualClock>(QDateTime(QDate(2027, 1, 1), QTime(20, 0), Qt::UTC));
        fw::Clock::install(clock);
        OwnerDashboardFixture::SetUp();
    }
    void TearDown() override
    {
        OwnerDashboardFixture::TearDown();
        fw::Clock::install(nullptr);
    }
    template <typename Controller>
    Controller& open()
    {
        auto made = std::make_shared<Controller>([](const QString&) { return true; },
                                                 []() -> QCoro::Task<bool> { co_return true; });
        controller = made;
        controller->start();
        return *made;
    }
    static BusinessDashboardDesktopController::TopLevelFilter filter(const char* key)
    {
        for (const auto& f : BusinessDashboardDesktopController::topLevelFilters())
            if (f.key == QLatin1String(key))
                return f;
        return {};
    }

    std::shared_ptr<fw::VirtualClock> clock;
};

TEST_F(DashboardDayMoneyTest, PeriodsAreTheBusinessDaysOnItsOwnClock)
{
    struct Row {
        const char* key;
        const char* start;
        const char* end;
        const char* duration;
    };
    const Row rows[] = {
        // From 00:00:59 on the business's clock the filter's days × 24 hours before today, to the
        // end of today: "1D" is yesterday and today.
        {"1D", "2026-12-31T19:00:59.000Z", "2027-01-02T18:59:59.999Z", "1"},
        {"1M", "2026-12-02T19:00:59.000Z", "2027-01-02T18:59:59.999Z", "30"},
        {"1W", "2026-12-25T19:00:59.000Z", "2027-01-02T18:59:59.999Z", "7"},
    };
    for (const bool phone : {false, true}) {
        const char* path = phone ? "/api/v1/admin-dashboard/metrics" : "/api/v1/admin-dashboard/summary";
        backend.on("GET", path, ScriptedReply::json(200, phone ? kMetricsWithoutProfit : kSummaryWithoutProfit));
        BusinessDashboardDesktopController& c =
            phone ? static_cast<BusinessDashboardDesktopController&>(open<AdminDashboardCopyController>())
                  : open<BusinessDashboardDesktopController>();
        size_t asked = backend.requestsTo("GET", path).size();
        for (const Row& r : rows) {
            ASSERT_TRUE(await(c.handleTopLevelFilterSelection(filter(r.key))));
            const auto sent = backend.requestsTo("GET", path);
            ASSERT_EQ(sent.size(), asked + 1) << r.key;
            asked = sent.size();
            EXPECT_EQ(queryValue(sent.back(), "startDate"), QString::fromLatin1(r.start)) << r.key << (phone ? " phone" : "");
            EXPECT_EQ(queryValue(sent.back(), "endDate"), QString::fromLatin1(r.end)) << r.key << (phone ? " phone" : "");
            if (!phone) {
                EXPECT_EQ(c.revenueCardData().duration, QString::fromLatin1(r.duration)) << r.key;
            }
        }
        controller->close();
        controller.reset();
    }
}

TEST_F(DashboardDayMoneyTest, AProfitTheBackEndCannotWorkOutIsNotKnownOnEitherDashboard)
{
    for (const bool phone : {false, true}) {
        SCOPED_TRACE(phone ? "phone" : "desktop");
        backend.on("GET", phone ? "/api/v1/admin-dashboard/metrics" : "/api/v1/admin-dashboard/summary",
                   ScriptedReply::json(200, phone ? kMetricsWithoutProfit : kSummaryWithoutProfit));
        BusinessDashboardDesktopController& c =
            phone ? static_cast<BusinessDashboardDesktopController&>(open<AdminDashboardCopyController>())
                  : open<BusinessDashboardDesktopController>();
        ASSERT_TRUE(await(c.refreshDashboardGraphs()));
        // The summary was read, not the records.
        EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot").empty());
        EXPECT_EQ(c.revenueCardData().value, QStringLiteral("3,408"));
        EXPECT_EQ(c.profitCardData().value, QStringLiteral("Not known"));
        EXPECT_EQ(c.profitCardData().growthPercent, QString());
        EXPECT_EQ(c.profitCardData().trend, QStringLiteral("no_data"));
        controller->close();
        controller.reset();
    }
}

// The example day by hand, in the records the fallback reads (UTC+5: 2 January runs from
// 1 Jan 19:00Z): a cash sale of 1,508 paid but not handed over, a card sale of 1,000 refunded 400
// the same day, an online order of 900 delivered and one of 700 still open, a sale of 500 at 23:49
// the evening before the "1D" period (31 December, 18:49Z), a till order paid 300 of 800, and 2
// units of waste at a cost of 150 (recorded at a selling price of 400).
const char* kSnapshot = R"({"success":true,"data":{"orders":{"Orders":[
  {"id":"t1","orderType":"OFFLINE","createdDate":"2027-01-01T19:30:00Z","currentState":"POS_ACCEPTED","paymentMethod":"CASH",
   "paidAmount":2000,"changeAmount":492,"cart":{"cartGrandTotalAmount":1508,"taxCalculatedAmount":208,
   "productsList":[{"id":"p9","productName":"Chapli Burger","selectedQuantity":2}]}},
  {"id":"t2","orderType":"OFFLINE","createdDate":"2027-01-01T19:40:00Z","currentState":"DELIVERED","paymentMethod":"CREDIT_CARD",
   "paidAmount":1000,"cart":{"cartGrandTotalAmount":1000},
   "refundSummary":{"refundAmount":400,"refundTax":0,"netRefund":400},
   "statusLogs":[{"orderStatus":"REFUNDED","orderStatusModifiedDate":"2027-01-01T19:50:00Z"}]},
  {"id":"w1","orderType":"ONLINE","createdDate":"2027-01-01T19:45:00Z","currentState":"DELIVERED","paymentMethod":"CASH",
   "cart":{"cartGrandTotalAmount":900,"taxCalculatedAmount":124}},
  {"id":"w2","orderType":"ONLINE","createdDate":"2027-01-01T19:46:00Z","currentState":"ACCEPTED","paymentMethod":"CASH",
   "cart":{"cartGrandTotalAmount":700,"taxCalculatedAmount":96}},
  {"id":"t3","orderType":"OFFLINE","createdDate":"2026-12-31T18:49:00Z","currentState":"DELIVERED","paymentMethod":"CASH",
   "paidAmount":500,"cart":{"cartGrandTotalAmount":500}},
  {"id":"t4","orderType":"OFFLINE","createdDate":"2027-01-01T19:55:00Z","currentState":"POS_ACCEPTED","paymentMethod":"CASH",
   "paidAmount":300,"cart":{"cartGrandTotalAmount":800}}]},
  "customers":[],"expenses":[],
  "wastes":[{"id":"x1","createdDate":"2027-01-01T19:58:00Z","productId":"p1","wasteQuantity":2,"wasteAmount":400,"unitCost":150},
            {"id":"x2","createdDate":"2027-01-01T19:59:00Z","productId":"p2","wasteQuantity":1,"wasteAmount":90}]}})";

TEST_F(DashboardDayMoneyTest, TheRecordsAreCountedAsADaysMoney)
{
    backend.on("GET", "/api/v1/admin-dashboard/summary",
               ScriptedReply::json(503, R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"Maintenance."}})"));
    backend.on("GET", "/api/v1/admin-dashboard/snapshot", ScriptedReply::json(200, kSnapshot));
    auto& c = open<BusinessDashboardDesktopController>();
    ASSERT_TRUE(await(c.handleTopLevelFilterSelection(filter("1D"))));
    ASSERT_EQ(backend.requestsTo("GET", "/api/v1/admin-dashboard/snapshot").size(), 1u);
    EXPECT_EQ(c.skippedRecords(), 0);
    // 1,508 + 1,000 + 900: the open, the part-paid and the one before the period are not its sales.
    EXPECT_EQ(c.revenueCardData().value, QStringLiteral("3,408"));
    // 2 × 150 at cost, and the other entry at the 90 it was recorded at (it carries no cost).
    EXPECT_EQ(c.wasteCardData().value, QStringLiteral("390"));
    // No sold line carries a cost here: the profit cannot be worked out.
    EXPECT_EQ(c.profitCardData().value, QStringLiteral("Not known"));
    // The 23:49 sale of 31 December is the period before's: 3,408 grows against its 500.
    EXPECT_EQ(c.revenueCardData().growthPercent, QStringLiteral("581.6"));
}

// Where every sold line carries its unit cost, the profit is worked out: net sales less tax, the
// cost of what was sold, waste and expenses.
TEST_F(DashboardDayMoneyTest, LinesWithTheirCostGiveAProfit)
{
    std::string costed = kSnapshot;
    const std::string line = R"("selectedQuantity":2})";
    const size_t at = costed.find(line);
    ASSERT_NE(at, std::string::npos);
    costed.replace(at, line.size(), R"("selectedQuantity":2,"unitCost":250.5})");
    backend.on("GET", "/api/v1/admin-dashboard/summary",
               ScriptedReply::json(503, R"({"success":false,"error":{"code":"SERVICE_UNAVAILABLE","message":"Maintenance."}})"));
    backend.on("GET", "/api/v1/admin-dashboard/snapshot", ScriptedReply::json(200, costed));
    auto& c = open<BusinessDashboardDesktopController>();
    ASSERT_TRUE(await(c.handleTopLevelFilterSelection(filter("1D"))));
    // 3,408 − 400 refunded − 332 tax (208 + 124) − 501 (2 × 250.5) − 390 waste − 0 expenses.
    EXPECT_EQ(c.profitCardData().value, QStringLiteral("1,785"));
}

} // namespace dashboard_day_money_test
