// The expense and reporting areas over real HTTP: the expense page and totals queries, the
// create body and the field-by-field update body, the summary figures, and the report bodies
// (period in UTC, fixed order data mode, the business name) with their reply keys.
#include "staff_area_wire.h"

#include "data/remote/v1/expenses/expense_api.h"
#include "data/remote/v1/reporting/reporting_api.h"
#include "support/registered.h"

#include <QtCore/QTimer>

using namespace remotetest;
using namespace staffwire;
using testsupport::await;
using testsupport::ScriptedReply;

namespace expense_reporting_test {

// Each test starts with a session that holds both tokens, so the calls under test go out as a
// signed-in user's would. The base set-up runs first and the tokens are put in afterwards, on top
// of what it prepared.
class ExpenseReportingTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
    }
};

// Reads ISO text with its offset, so a moment written in local time at +05:00 reaches the code as
// such and the UTC conversion can be checked. Text that is not ISO yields an invalid QDateTime,
// not an error.
QDateTime at(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// A record with awkward fields: a blank name, padded notes, no amount, and a paid date on an
// expense still pending. An update made from it must leave out the name and the amount, trim the
// notes to "rent" and send the paid date as null.
Expense sampleExpense()
{
    Expense e = Expense::empty();
    e.id = QStringLiteral("e1");
    e.name = QStringLiteral("  ");
    e.notes = QStringLiteral(" rent ");
    e.status = QStringLiteral("pending");
    // Marks the amount as not entered, which differs from zero: an update leaves the key out for
    // this value but sends "amount":0 for 0, and a create is refused.
    e.amount = Expense::kNoAmount;
    e.imageUrls = {QStringLiteral("https://img/1.png")};
    // 15:00 at +05:00 is 10:00 in UTC, which is the hour the expected update bodies carry.
    e.postedDate = at("2025-03-01T15:00:00+05:00");
    e.paidDate = at("2025-03-02T00:00:00Z");
    return e;
}

TEST_F(ExpenseReportingTest, ExpenseOperationsSendTheirRequests)
{
    // The blank note is a filter without a value: the expected queries carry startDate, with its
    // colons as %3A, and status, but no note.
    const boost::json::object filters{{"startDate", "2025-03-01T00:00:00.000Z"}, {"status", "paid"}, {"note", " "}};
    Expense paid = sampleExpense();
    paid.status = QStringLiteral("paid");
    paid.amount = 250;
    paid.name = QStringLiteral(" Rent ");
    const std::string one = R"({"data":{"expense":{"id":"e1","name":"Rent"}}})";
    // Each row holds a call that also judges its decoded result, then the method, address and body
    // expected on the wire and the reply given. The calls capture the locals above by reference
    // and run only inside expectWire, so those locals must outlive the table. The list rows pin
    // the defaults: limit 0 and page 0 are sent as limit=10 and page=1, while a padded search text
    // and business id are trimmed.
    const std::vector<WireCase> cases = {
        {"list",
         [&] {
             return valueOf(ExpenseApi::list({}, filters, 25, 2, QStringLiteral(" gas "), QStringLiteral(" b1 ")))->items.size()
                 == 2;
         },
         "GET",
         "/api/v1/expenses?businessId=b1&page=2&limit=25&sortBy=postedDate&sortDir=desc&search=gas&view=summary"
         "&startDate=2025-03-01T00%3A00%3A00.000Z&status=paid",
         "", R"({"data":{"Expenses":[{"id":"e1"},{"id":"e2"}]},"meta":{"page":2}})", 0},
        {"list as bare array",
         [&] { return valueOf(ExpenseApi::list({}, {}, 0, 0, {}, QStringLiteral("b1")))->items.size() == 1; }, "GET",
         "/api/v1/expenses?businessId=b1&page=1&limit=10&sortBy=postedDate&sortDir=desc&view=summary", "",
         R"({"data":[{"id":"e1"}]})", 0},
        {"totals",
         [&] {
             // The query returns the whole data object, so the summary is still under its own key
             // and is read out in a second step. There 99.9 is cut to 99, not rounded to 100.
             auto map = valueOf(ExpenseApi::reportSummary({}, filters, QString(), QStringLiteral("b1")));
             return ExpenseReportSummary::fromMap(map->at("ExpenseReportSummary").as_object()).totalAmount == 99;
         },
         "GET", "/api/v1/expenses/report-summary?businessId=b1&startDate=2025-03-01T00%3A00%3A00.000Z&status=paid", "",
         R"({"data":{"ExpenseReportSummary":{"entries":"12","totalAmount":99.9}}})", 0},
        {"totals of an array",
         [&] { return valueOf(ExpenseApi::reportSummary({}, {}, QStringLiteral("x"), QStringLiteral("b1")))->empty(); }, "GET",
         "/api/v1/expenses/report-summary?businessId=b1&search=x", "", R"({"data":[1]})", 0},
        {"record wrapped", [&] { return valueOf(ExpenseApi::getById(QStringLiteral(" e1 ")))->name == QStringLiteral("Rent"); },
         "GET", "/api/v1/expenses/e1", "", one, 1},
        {"capital Expense is not a wrapper", [&] { return valueOf(ExpenseApi::getById(QStringLiteral("e1")))->id.isEmpty(); },
         "GET", "/api/v1/expenses/e1", "", R"({"data":{"Expense":{"id":"e1"}}})", 1},
        {"update pending",
         [&] { return valueOf(ExpenseApi::update(QStringLiteral("e1"), sampleExpense(), QStringLiteral(" b1 "))).has_value(); },
         "PUT", "/api/v1/expenses/e1",
         R"({"businessId":"b1","notes":"rent","status":"pending","imageUrls":["https://img/1.png"],"postedDate":"2025-03-01T10:00:00.000Z","paidDate":null})",
         one, 1},
        {"update with the note emptied",
         [&] {
             // Notes of blanks alone drop the key from the body and do not send an empty text. The
             // amount of 0 in the same record is still sent, because it is a real value.
             Expense e = sampleExpense();
             e.notes = QStringLiteral("  ");
             e.amount = 0;
             return valueOf(ExpenseApi::update(QStringLiteral(" e1 "), e, QStringLiteral("b1"))).has_value();
         },
         "PUT", "/api/v1/expenses/e1",
         R"({"businessId":"b1","status":"pending","amount":0,"imageUrls":["https://img/1.png"],"postedDate":"2025-03-01T10:00:00.000Z","paidDate":null})",
         one, 1},
        {"paid date only for the status paid as written",
         [&] {
             // The status is compared with its case: "Paid" travels as written, but the paid date
             // held by the record is sent as null. Only the exact "paid" in the next row sends
             // 2025-03-02T00:00:00.000Z.
             Expense e = paid;
             e.status = QStringLiteral("Paid");
             return valueOf(ExpenseApi::update(QStringLiteral("e1"), e, QStringLiteral("b1"))).has_value();
         },
         "PUT", "/api/v1/expenses/e1",
         R"({"businessId":"b1","name":"Rent","notes":"rent","status":"Paid","amount":250,"imageUrls":["https://img/1.png"],"postedDate":"2025-03-01T10:00:00.000Z","paidDate":null})",
         one, 1},
        {"update paid", [&] { return valueOf(ExpenseApi::update(QStringLiteral("e1"), paid, QStringLiteral("b1"))).has_value(); },
         "PUT", "/api/v1/expenses/e1",
         R"({"businessId":"b1","name":"Rent","notes":"rent","status":"paid","amount":250,"imageUrls":["https://img/1.png"],"postedDate":"2025-03-01T10:00:00.000Z","paidDate":"2025-03-02T00:00:00.000Z"})",
         one, 1},
    };
    expectWire(backend, cases, loaderShown);

    // Create: the record's map with the business, without its id and creation date.
    backend.clearRequests();
    backend.on("POST", "/api/v1/expenses", ScriptedReply::json(200, one));
    ASSERT_TRUE(valueOf(ExpenseApi::create(paid, QStringLiteral(" b1 "))));
    // The recorded requests were cleared after the table ran, so the create is at index 0; at()
    // throws if nothing was sent.
    const boost::json::value parsed = boost::json::parse(backend.requests().at(0).body);
    const auto& body = parsed.as_object();
    // The record does hold the id "e1", so its absence here shows that create takes it out of the
    // map.
    EXPECT_FALSE(body.contains("id"));
    EXPECT_FALSE(body.contains("createdDate"));
    EXPECT_FALSE(body.contains("homeBusinessId"));
    EXPECT_EQ(body.at("businessId"), "b1");
    EXPECT_EQ(body.at("amount"), 250);
}

TEST_F(ExpenseReportingTest, ExpenseGuardsIncludeTheMissingAmount)
{
    // This one record serves the create and update rows and shows the order of the checks. Without
    // a business, create complains about the business first and reaches the missing amount only
    // once "b1" is given. Update answers a blank business with VALIDATION_ERROR, not with
    // BUSINESS_ID_REQUIRED.
    Expense noAmount = sampleExpense();
    const std::vector<GuardCase> cases = {
        {"list", [] { return errorOf(ExpenseApi::list({}, {}, 10, 1, {}, QStringLiteral(" "))); }, "BUSINESS_ID_REQUIRED",
         "tenant id is empty", "Please select a business first."},
        {"totals", [] { return errorOf(ExpenseApi::reportSummary({}, {}, {}, QString())); }, "BUSINESS_ID_REQUIRED",
         "tenant id is empty", "Please select a business first."},
        {"record", [] { return errorOf(ExpenseApi::getById(QStringLiteral(" "))); }, "VALIDATION_ERROR", "id is empty",
         "Invalid expense id."},
        {"create without business", [=] { return errorOf(ExpenseApi::create(noAmount, QString())); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty", "Please select a business first."},
        // The record's map would carry the missing amount as -1, an expense of -1.
        {"create without amount", [=] { return errorOf(ExpenseApi::create(noAmount, QStringLiteral("b1"))); }, "VALIDATION_ERROR",
         "amount is required", "Please enter the expense amount."},
        {"update", [=] { return errorOf(ExpenseApi::update(QStringLiteral("e1"), noAmount, QStringLiteral(" "))); },
         "VALIDATION_ERROR", "id or businessId is empty", "Please select a business and try again."},
    };
    expectGuards(backend, cases);
    // A refused call must not raise the loader either, as no exchange follows that would lower it.
    EXPECT_EQ(loaderShown, 0);
}

TEST_F(ExpenseReportingTest, SummaryFiguresReadTolerantly)
{
    // Numbers are cut toward zero, so -3.7 gives -3 and not -4. A text counts only when it is a
    // whole number: "12" gives 12, but "12.5" gives 0 and not 12. A boolean, null, an array or a
    // missing key gives 0 as well, so reading the figures has no failure to report.
    struct Case {
        const char* map;
        int64_t entries;
        int64_t total;
    } cases[] = {
        {R"({"entries":"12","totalAmount":99.9})", 12, 99},
        {R"({"entries":"12.5","totalAmount":-3.7})", 0, -3},
        {R"({"entries":true,"totalAmount":null})", 0, 0},
        {R"({"entries":7,"totalAmount":[1]})", 7, 0},
        {R"({})", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        const auto s = ExpenseReportSummary::fromMap(boost::json::parse(c.map).as_object());
        EXPECT_EQ(s.entries, c.entries);
        EXPECT_EQ(s.totalAmount, c.total);
    }
}

// The business name can be changed between calls, which lets one test see both a padded and a
// blank name. The two ids are fixed.
struct NamedSession final : remote::SessionSource {
    QString name;
    QString defaultBusinessId() const override { return QStringLiteral("b1"); }
    QString loggedInUserId() const override { return QStringLiteral("u1"); }
    QString defaultBusinessName() const override { return name; }
};

TEST_F(ExpenseReportingTest, ReportsPostThePeriodInUtcAndPickTheirReport)
{
    // No report call below is given a business name: the code under test takes it from this
    // registered session and trims it to "Cafe One".
    testsupport::Registered<remote::SessionSource, NamedSession> session;
    session->name = QStringLiteral(" Cafe One ");
    // Both ends move back five hours in UTC, so the start falls in the month before: midnight on 1
    // March becomes 19:00 on 28 February, and 23:59:59 on 31 March becomes 18:59:59 the same day.
    const DateRangeFilter period{at("2025-03-01T00:00:00+05:00"), at("2025-03-31T23:59:59+05:00"), DateRangeKind::monthly};
    const DateRangeFilter custom{at("2025-02-01T00:00:00Z"), at("2025-02-28T00:00:00Z"), DateRangeKind::custom};
    const std::string body =
        R"({"startDate":"2025-02-28T19:00:00.000Z","endDate":"2025-03-31T18:59:59.000Z","businessId":"b1","orderDataMode":"actual","filterType":"monthly","businessName":"Cafe One"})";
    using Call = ReportingApi::Report (*)(QString, remote::CancelToken, DateRangeFilter);
    // The seven reports that need only a period share one signature, so a function pointer can
    // drive them all. A call through a pointer has no default arguments, hence the explicit empty
    // cancel token below.
    struct Row {
        const char* label;
        Call call;
        const char* path;
        const char* key;
    } rows[] = {
        {"analytics", &ReportingApi::analyticsReport, "/api/v1/reports/analytics", "AnalyticsReport"},
        {"dashboard", &ReportingApi::dashboardReport, "/api/v1/reports/dashboard", "DashboardReport"},
        {"expenses", &ReportingApi::expenseReport, "/api/v1/reports/expenses", "ExpenseReport"},
        {"inventory", &ReportingApi::inventoryReport, "/api/v1/reports/inventory", "InventoryReport"},
        {"orders", &ReportingApi::orderReport, "/api/v1/reports/orders", "OrderReport"},
        {"products", &ReportingApi::productReport, "/api/v1/reports/products", "ProductReport"},
        {"sales", &ReportingApi::salesReport, "/api/v1/reports/sales", "SalesReport"},
    };
    std::vector<WireCase> cases;
    for (const auto& row : rows) {
        // The reply holds a second report with another total, so a total of 5 is reached only by
        // picking the report under its own key.
        const std::string reply = std::string(R"({"data":{")") + row.key + R"(":{"total":5},"Other":{"total":1}}})";
        // The row and the period are captured by value because the call runs later, in expectWire,
        // when the loop and its reference are over.
        cases.push_back({row.label,
                         [row, period] { return valueOf(row.call(QStringLiteral(" b1 "), {}, period))->at("total") == 5; },
                         "POST", row.path, body, reply, 0});
    }
    // The expected body is the shared one with its closing brace cut off and the product id added,
    // so "p1" is trimmed and the blank name has no key. A report that arrives as an array instead
    // of an object is read as an empty map.
    cases.push_back({"product inventory, name blank",
                     [=] {
                         return valueOf(ReportingApi::productInventoryReport(QStringLiteral("b1"), {}, QStringLiteral(" p1 "),
                                                                             QStringLiteral(" "), period))
                             ->empty();
                     },
                     "POST", "/api/v1/reports/inventory-product", body.substr(0, body.size() - 1) + R"(,"productId":"p1"})",
                     R"({"data":{"ProductInventoryReport":[1]}})", 0});
    // The range to compare with comes first among the arguments: custom ends up in
    // compareDateRange and period in dateRange. Each range carries its own filterType here, unlike
    // the flat body of the other reports.
    cases.push_back(
        {"comparative",
         [=] { return valueOf(ReportingApi::comparativeReport(QStringLiteral("b1"), {}, custom, period))->contains("x"); },
         "POST", "/api/v1/reports/comparative",
         R"({"businessId":"b1","orderDataMode":"actual","dateRange":{"startDate":"2025-02-28T19:00:00.000Z","endDate":"2025-03-31T18:59:59.000Z","filterType":"monthly"},"compareDateRange":{"startDate":"2025-02-01T00:00:00.000Z","endDate":"2025-02-28T00:00:00.000Z","filterType":"custom"},"businessName":"Cafe One"})",
         R"({"data":{"ComparativeReport":{"x":1}}})", 0});
    expectWire(backend, cases, loaderShown);

    // A blank business name reads "Business"; a blank business id sends nothing.
    session->name = QStringLiteral("  ");
    // The payload is built afresh from the session, so the changed name shows at once. The value
    // is compared as JSON text, quotes included.
    EXPECT_EQ(boost::json::serialize(ReportingPayload::forDateRange(QStringLiteral("b1"), custom).at("businessName")),
              R"("Business")");
    backend.clearRequests();
    const auto error = errorOf(ReportingApi::salesReport(QStringLiteral(" "), {}, period));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code(), QStringLiteral("BUSINESS_ID_REQUIRED"));
    EXPECT_EQ(error->message(), QStringLiteral("businessId is empty"));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(ExpenseReportingTest, ACancelledReportEndsAsCancelled)
{
    auto reply = ScriptedReply::json(200, R"({"data":{"SalesReport":{}}})");
    // The reply is held back for 2000 ms and the cancel comes after 50 ms, so the request is still
    // waiting when it is cancelled.
    reply.delay = std::chrono::milliseconds(2000);
    backend.on("POST", "/api/v1/reports/sales", reply);
    remote::CancelToken cancel;
    // The timer fires only while an event loop runs, which happens during the wait for the report.
    // The lambda cancels its own copy of the token, so the test also needs copies to share one
    // state; mutable is required because a captured copy is const otherwise.
    QTimer::singleShot(50, [cancel]() mutable { cancel.cancel(QStringLiteral("superseded")); });
    const DateRangeFilter period{at("2025-03-01T00:00:00Z"), at("2025-03-02T00:00:00Z"), DateRangeKind::daily};
    const auto error = errorOf(ReportingApi::salesReport(QStringLiteral("b1"), cancel, period));
    ASSERT_TRUE(error.has_value());
    // The caller gets the fixed code for a cancel; the reason "superseded" is not the code.
    EXPECT_EQ(error->code(), QStringLiteral("REQUEST_CANCELLED"));
}

} // namespace expense_reporting_test
