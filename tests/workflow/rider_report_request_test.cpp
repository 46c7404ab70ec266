// What the rider report asks the back end: one delivery listing of the period for the rider, and
// what the reply holds is what the report reads; the kitchen-line reports still read every page.
#include "app/modules/sales_history/shared/workload_report_source.h"
#include "workflow_fixture.h"

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace workflowtest {

namespace {

class RiderReportRequest : public WorkflowTest {};

std::map<QString, QString> queryOf(const testsupport::RecordedRequest& request)
{
    const QUrlQuery query(QUrl(QString::fromStdString(request.target)).query());
    std::map<QString, QString> out;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        out[key] = value;
    return out;
}

} // namespace

TEST_F(RiderReportRequest, OneDeliveryListingOfThePeriodForTheRider)
{
    backend.on("GET", "/api/v1/workflow/orders",
               testsupport::ScriptedReply::json(
                   200, areatest::envelope(R"({"Orders":[{"id":"on-2","serialNo":2,"currentState":"DELIVERED"},7,)"
                                           R"({"id":"on-1","serialNo":1,"currentState":"ASSIGNED_TO_DELIVERY_PERSON"}]})",
                                           R"({"pagination":{"page":1,"limit":10,"total":2,"totalPages":1,"hasNext":false}})")));
    RestWorkloadReportSource source;
    struct Case {
        const char* name;
        QDate from;
        QDate to;
        qint64 spanMs; // the window, first midnight to the last day's last millisecond
    } cases[] = {
        {"one day", QDate(2026, 6, 1), QDate(2026, 6, 1), 86'400'000 - 1},
        {"eight days", QDate(2026, 5, 25), QDate(2026, 6, 1), 8 * 86'400'000LL - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        auto loaded = testsupport::await(
            source.assigned(businessId, c.from, c.to, AssignedAs::delivery, QStringLiteral("usr-rider-5")));
        ASSERT_TRUE(loaded);
        const auto requests = backend.requestsTo("GET", "/api/v1/workflow/orders");
        ASSERT_EQ(requests.size(), 1u);
        std::map<QString, QString> query = queryOf(requests.front());
        const QDateTime start = QDateTime::fromString(query["startDate"], Qt::ISODateWithMs);
        const QDateTime end = QDateTime::fromString(query["endDate"], Qt::ISODateWithMs);
        ASSERT_TRUE(start.isValid() && end.isValid()) << query["startDate"].toStdString() << " " << query["endDate"].toStdString();
        EXPECT_EQ(start.msecsTo(end), c.spanMs);
        query.erase("startDate");
        query.erase("endDate");
        // No page, limit, status or search: the rider's delivery listing is one request.
        const std::map<QString, QString> expected{{"senderId", businessId},
                                                  {"deliveryPersonId", "usr-rider-5"},
                                                  {"view", "summary"},
                                                  {"scope", "delivery"},
                                                  {"orderDataMode", "actual"}};
        EXPECT_EQ(query, expected);
        // The element that is no order is left out; the rest come in the reply's order.
        ASSERT_EQ(loaded->orders.size(), 2u);
        EXPECT_EQ(loaded->orders[0].id, QStringLiteral("on-2"));
        EXPECT_EQ(loaded->orders[1].id, QStringLiteral("on-1"));
        EXPECT_TRUE(loaded->error.isEmpty());
    }

    // A refused listing is a failure the report hears of, not an empty period.
    backend.on("GET", "/api/v1/workflow/orders",
               testsupport::ScriptedReply::json(503, R"({"success":false,"error":{"code":"UNAVAILABLE","message":"Service unavailable"}})"));
    auto failed = testsupport::await(source.assigned(businessId, QDate(2026, 6, 1), QDate(2026, 6, 1), AssignedAs::delivery,
                                                     QStringLiteral("usr-rider-5")));
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->error.isEmpty());
    EXPECT_TRUE(failed->orders.empty());
}

TEST_F(RiderReportRequest, ThePackersReportStillNamesOnlyThePackerAndNoRider)
{
    backend.on("GET", "/api/v1/workflow/orders",
               testsupport::ScriptedReply::json(200, areatest::envelope(R"({"Orders":[]})")));
    RestWorkloadReportSource source;
    auto loaded = testsupport::await(source.assigned(businessId, QDate(2026, 6, 1), QDate(2026, 6, 1), AssignedAs::packaging,
                                                     QStringLiteral("usr-packer-1")));
    ASSERT_TRUE(loaded);
    const auto requests = backend.requestsTo("GET", "/api/v1/workflow/orders");
    ASSERT_EQ(requests.size(), 1u);
    const std::map<QString, QString> query = queryOf(requests.front());
    EXPECT_EQ(query.count("packagingPersonId"), 1u);
    EXPECT_EQ(query.count("deliveryPersonId"), 0u);
    EXPECT_EQ(query.count("scope"), 0u);
    EXPECT_EQ(query.at("businessId"), businessId);
}

} // namespace workflowtest
