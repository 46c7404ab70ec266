// The reporting repository and the basic report controller over real HTTP: which business a
// report is asked for, how each outcome arrives, and how the controller turns loads, failures,
// overlapping periods and exports into what the screen shows.
#include "remote_fixture.h"

#include "app/core/services/reporting_repository.h"
#include "app/core/utils/report_period.h"
#include "app/modules/reporting/shared/controllers/basic_report_controller.h"
#include "app/modules/reporting/shared/controllers/report_content.h"
#include "export/pdf_text.h"
#include "export/xlsx_probe.h"
#include "support/fake_session_view.h"
#include "support/registered.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <boost/json.hpp>

using namespace remotetest;
using testsupport::await;
using testsupport::ScriptedReply;

namespace reporting_repository_test {

// Each test starts signed in as user "u1" with default business "b1", under a "business" profile.
// The two ids differ so that a recorded request shows which one was sent. Tests change the session
// in place before calling, and read the outcome from the response, the backend's request log or,
// in the controller tests, the toasts.
class ReportingTest : public RemoteFixture {
protected:
    void SetUp() override
    {
        RemoteFixture::SetUp();
        holdTokens(QStringLiteral("acc"), QStringLiteral("ref"), future(), future());
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Demo Diner");
        business.timezone = QStringLiteral("Asia/Karachi");
        session->business = business;
        session->user = User::empty();
        session->user->id = QStringLiteral("u1");
        session->profileState = QStringLiteral("business");
    }

    // Runs one report call to its end and hands back the plain response. The repository is made
    // afresh for each call, so nothing carries over between calls except the session and the
    // backend's scripted replies.
    ReportResponse fetch(ReportKind kind, fw::CancelToken cancel = {})
    {
        RestReportingRepository repository;
        return *await(repository.report(kind, marchInKarachi(), cancel));
    }

    // A fixed month, so the expected dates don't depend on the day the tests run. It covers the
    // whole of March 2025 by Karachi's clock, not just the span around 14 March.
    static DateRangeFilter marchInKarachi()
    {
        return report_period::monthly(QDate(2025, 3, 14), QDate(2025, 4, 2), QTimeZone("Asia/Karachi"));
    }

    testsupport::Registered<SessionView, testsupport::FakeSessionView> session;
};

struct OutcomeRow {
    const char* name;
    ScriptedReply reply;
    bool success;
    const char* code;
    const char* message;
    // How many members the report object must have. It is compared on success rows only; a failed
    // response must hold no report at all.
    size_t reportKeys;
};

// The sales path is scripted again for each row, so one fetch meets each reply in turn. Failures
// have to come back as a response with a code, since the loop has no handling for a throw.
TEST_F(ReportingTest, EachOutcomeArrivesAsAResponseNeverAnException)
{
    // The second row has a list where the report object belongs: that still counts as success,
    // with an empty report of 0 members. A dropped connection brings no body to take a code from,
    // so the client supplies NETWORK_ERROR itself.
    const std::vector<OutcomeRow> rows = {
        {"report", ScriptedReply::json(200, R"({"data":{"SalesReport":{"totalSales":1200,"totalOrders":3}}})"), true, "", "", 2},
        {"no report under the key", ScriptedReply::json(200, R"({"data":{"SalesReport":[1,2]}})"), true, "", "", 0},
        {"server failure", ScriptedReply::json(500, R"({"success":false,"error":{"code":"INTERNAL","message":"boom"}})"), false,
         "INTERNAL", nullptr, 0},
        {"refused", ScriptedReply::json(403, R"({"success":false,"error":{"code":"FORBIDDEN","message":"Not allowed"}})"), false,
         "FORBIDDEN", nullptr, 0},
        {"connection dropped", ScriptedReply::dropped(), false, "NETWORK_ERROR", nullptr, 0},
    };
    for (const OutcomeRow& row : rows) {
        SCOPED_TRACE(row.name);
        backend.on("POST", "/api/v1/reports/sales", row.reply);
        const ReportResponse response = fetch(ReportKind::sales);
        EXPECT_EQ(response.success, row.success);
        EXPECT_EQ(response.code.toStdString(), row.code);
        if (row.success) {
            // This has to be an ASSERT: the next line dereferences the report, and only a fatal
            // check leaves the test before that.
            ASSERT_TRUE(response.report);
            EXPECT_EQ(response.report->size(), row.reportKeys);
            EXPECT_TRUE(response.message.isEmpty());
        } else {
            EXPECT_FALSE(response.report);
            EXPECT_FALSE(response.message.isEmpty()) << "a failure always tells the user something";
        }
    }
}

// The id a report is asked under follows the default profile: the signed-in user's on a personal
// profile, the default business's otherwise.
TEST_F(ReportingTest, AsksUnderTheProfilesIdWithThePeriodInUtc)
{
    // An empty profile state counts as a business one, so the third row expects "b1" although a
    // user is signed in.
    const struct {
        const char* profile;
        const char* sentId;
    } rows[] = {{"user", "u1"}, {"business", "b1"}, {"", "b1"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profile);
        session->profileState = QString::fromLatin1(row.profile);
        // Empties the log so that each pass finds exactly one request per path. Without it the
        // second pass would count two and read the body sent for the previous profile.
        backend.clearRequests();
        backend.on("POST", "/api/v1/reports/orders", ScriptedReply::json(200, R"({"data":{"OrderReport":{}}})"));
        ASSERT_TRUE(fetch(ReportKind::orders).success);
        backend.on("POST", "/api/v1/reports/inventory-product", ScriptedReply::json(200, R"({"data":{"ProductInventoryReport":{}}})"));
        RestReportingRepository repository;
        // The product report has its own entry point beside report(), so it is checked separately
        // for choosing the id by the same rule.
        EXPECT_TRUE(await(repository.getProductInventoryReport(marchInKarachi(), QStringLiteral("p1"), QStringLiteral("Rice"), {}))->success);
        for (const char* path : {"/api/v1/reports/orders", "/api/v1/reports/inventory-product"}) {
            const auto sent = backend.requestsTo("POST", path);
            ASSERT_EQ(sent.size(), 1u) << path;
            EXPECT_EQ(boost::json::parse(sent[0].body).at("businessId").as_string(), row.sentId) << path;
        }
    }
    // A personal profile with nobody signed in has no id to send.
    session->profileState = QStringLiteral("user");
    // The business "b1" is still set here. The call must be refused rather than fall back to it,
    // which would fetch the business's figures for someone on a personal profile.
    session->user.reset();
    backend.clearRequests();
    const ReportResponse refused = fetch(ReportKind::orders);
    EXPECT_EQ(refused.code, QStringLiteral("BUSINESS_ID_REQUIRED"));
    EXPECT_TRUE(backend.requests().empty());
    session->user = User::empty();

    session->profileState = QStringLiteral("business");
    backend.clearRequests();
    // Clearing the requests drops only the log; the orders reply scripted in the loop above still
    // answers this call.
    ASSERT_TRUE(fetch(ReportKind::orders).success);
    const auto sent = backend.requestsTo("POST", "/api/v1/reports/orders");
    ASSERT_EQ(sent.size(), 1u);
    const boost::json::object body = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(body.at("businessId").as_string(), "b1");
    // Karachi is five hours ahead of UTC, so 1 March 00:00 there is 28 February 19:00 in UTC. The
    // end is the last millisecond of 31 March, 23:59:59.999, which becomes 18:59:59.999 on the
    // same day.
    EXPECT_EQ(body.at("startDate").as_string(), "2025-02-28T19:00:00.000Z");
    EXPECT_EQ(body.at("endDate").as_string(), "2025-03-31T18:59:59.999Z");
    EXPECT_EQ(body.at("filterType").as_string(), "monthly");
    EXPECT_EQ(body.at("orderDataMode").as_string(), "actual");
}

TEST_F(ReportingTest, WithoutABusinessNothingIsSent)
{
    // Both the session's business and the fixture's own businessId are emptied, so that neither
    // can supply an id. No reply is scripted for expenses, because the refusal must come before
    // any request.
    session->business.reset();
    businessId.clear();
    const ReportResponse response = fetch(ReportKind::expenses);
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.code, QStringLiteral("BUSINESS_ID_REQUIRED"));
    EXPECT_EQ(response.message, QStringLiteral("Please select a business first."));
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(ReportingTest, AProductsStockReportIsAskedForTheDefaultBusinessAndThatProduct)
{
    backend.on(
        "POST", "/api/v1/reports/inventory-product",
        ScriptedReply::json(200, R"({"data":{"ProductInventoryReport":{"scope":"product","product":{"productName":"Flour"}}}})"));
    RestReportingRepository repository;
    const ReportResponse one =
        *await(repository.getProductInventoryReport(marchInKarachi(), QStringLiteral("p-7"), QStringLiteral("Flour"), {}));
    ASSERT_TRUE(one.success);
    ASSERT_TRUE(one.report);
    EXPECT_EQ(one.report->at("scope").as_string(), "product");
    // The same call with a null product id and name asks about all products. It gets the same
    // scripted reply; what matters is the second request's body.
    const ReportResponse all = *await(repository.getProductInventoryReport(marchInKarachi(), QString(), QString(), {}));
    ASSERT_TRUE(all.success);
    const auto sent = backend.requestsTo("POST", "/api/v1/reports/inventory-product");
    ASSERT_EQ(sent.size(), 2u);
    const boost::json::object product = boost::json::parse(sent[0].body).as_object();
    EXPECT_EQ(product.at("businessId").as_string(), "b1");
    EXPECT_EQ(product.at("productId").as_string(), "p-7");
    EXPECT_EQ(product.at("productName").as_string(), "Flour");
    EXPECT_EQ(product.at("startDate").as_string(), "2025-02-28T19:00:00.000Z");
    const boost::json::object every = boost::json::parse(sent[1].body).as_object();
    // An absent product is left out of the body altogether, not sent as an empty string, which a
    // server could take for a filter that matches nothing.
    EXPECT_FALSE(every.contains("productId"));
    EXPECT_FALSE(every.contains("productName"));

    // Without a default business the product's report is refused before anything is sent.
    session->business.reset();
    businessId.clear();
    const ReportResponse refused =
        *await(repository.getProductInventoryReport(marchInKarachi(), QStringLiteral("p-7"), QStringLiteral("Flour"), {}));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.code, QStringLiteral("BUSINESS_ID_REQUIRED"));
    EXPECT_EQ(refused.message, QStringLiteral("Please select a business first."));
    // The log was not cleared, so a count still at 2 means the refused call added nothing to the
    // two requests above.
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/reports/inventory-product").size(), 2u);
}

// Cancelling is reported as a failure, but one with an empty message, unlike the failures in the
// outcome table. A caller tells the two apart with cancelled() and has nothing to show the user.
TEST_F(ReportingTest, ACancelledCallIsSilent)
{
    ScriptedReply slow = ScriptedReply::json(200, R"({"data":{"InventoryReport":{}}})");
    // Far longer than the 50 ms before the cancel, so the call is still waiting for its answer
    // when the token fires.
    slow.delay = std::chrono::milliseconds(3000);
    backend.on("POST", "/api/v1/reports/inventory", slow);
    fw::CancelToken cancel;
    // The lambda holds a copy of the token, and cancelling that copy must reach the call given the
    // original. The timer is set before fetch() because fetch() blocks here until the call ends;
    // the event loop that runs meanwhile fires it.
    QTimer::singleShot(50, [cancel]() mutable { cancel.cancel(QStringLiteral("superseded")); });
    const ReportResponse response = fetch(ReportKind::inventory, cancel);
    EXPECT_FALSE(response.success);
    EXPECT_TRUE(response.cancelled());
    EXPECT_TRUE(response.message.isEmpty());
}

// ---- the controller ----

std::string orderReply(int totalOrders)
{
    // Only totalOrders varies, so the number on screen tells which reply was shown. The list
    // always holds one order, whatever the total says, because a report with nothing listed would
    // count as having no records.
    return R"({"data":{"OrderReport":{"totalOrders":)" + std::to_string(totalOrders)
        + R"(,"deliveredCount":1,"orderStatusCounts":{"DELIVERED":1},"ordersList":[{"serialNo":7,"amount":1249.6,"status":"DELIVERED","createdDate":"2025-03-01T20:30:00.000Z"}]}}})";
}

// Adds a controller and a temporary export folder to the signed-in session. The controller talks
// to the same scripted backend through a real repository, so these tests cover the whole path from
// reply to screen content, toast or file.
class ReportControllerTest : public ReportingTest {
protected:
    std::shared_ptr<BasicReportController> controller(ReportKind kind)
    {
        auto c =
            std::make_shared<BasicReportController>(kind, std::make_shared<RestReportingRepository>(), QTimeZone("Asia/Karachi"));
        // Must be set before an export, so that files land in the test's own folder, where they
        // can be counted.
        c->exportFolder = exports.path();
        return c;
    }
    // A new folder for each test, deleted with its files when the fixture goes, so no test sees
    // another's exports.
    QTemporaryDir exports;
};

// A failed load, after a report was shown, leaves the report empty: the toast says why, the body
// shows the empty report's state and nothing can be exported until a load succeeds.
TEST_F(ReportControllerTest, AFailedLoadToastsAndLeavesTheEmptyReportUntilTheNextLoad)
{
    // The replies are used up in order, one per load: 4 orders, a failure, then 5 orders. The
    // different totals show whether the last load's report or the first one's is on screen.
    backend.onSequence("POST", "/api/v1/reports/orders",
                       {ScriptedReply::json(200, orderReply(4)),
                        ScriptedReply::json(503, R"({"success":false,"error":{"code":"UNAVAILABLE","message":"Down for upkeep"}})"),
                        ScriptedReply::json(200, orderReply(5))});
    auto c = controller(ReportKind::orders);
    await(c->load());
    ASSERT_EQ(c->state(), BasicReportController::State::report);
    // Leaves only what the failing load says to be counted below.
    toasts.clear();

    await(c->load());
    // A failed load ends in the same state as a period without records, so the toast is the only
    // thing that tells the user them apart.
    EXPECT_EQ(c->state(), BasicReportController::State::noRecords);
    EXPECT_FALSE(c->reportData()) << "the earlier report is not kept";
    ASSERT_TRUE(c->content());
    EXPECT_EQ(c->content()->glance, QStringList{QStringLiteral("Total Orders: 0")});
    EXPECT_FALSE(c->hasData());
    EXPECT_FALSE(c->isLoading());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, QStringLiteral("Down for upkeep"));
    toasts.clear();
    // Exporting without a report doesn't fail silently: it writes no file and tells the user to
    // load first.
    await(c->exportReport(BasicReportController::ExportFormat::csv));
    EXPECT_EQ(QDir(exports.path()).entryList(QDir::Files), QStringList()) << "nothing to export";
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].message, QStringLiteral("Load the report first."));

    await(c->load());
    EXPECT_EQ(c->state(), BasicReportController::State::report);
    ASSERT_TRUE(c->content());
    EXPECT_EQ(c->content()->kpis.front().value, QStringLiteral("5"));
}

// Two loads overlap and the older one is answered last. The reply depends on the period asked for,
// so 111 on screen would mean the late answer had replaced the newer one.
TEST_F(ReportControllerTest, OnlyTheLatestPeriodIsShown)
{
    ScriptedReply slow = ScriptedReply::json(200, orderReply(111));
    slow.delay = std::chrono::milliseconds(1500);
    backend.onRequest("POST", "/api/v1/reports/orders", [slow](const testsupport::RecordedRequest& r) {
        // A plain text search on the body, so it relies on the JSON being written without a space
        // after the colon. If it didn't match, the daily request would get the slow reply with
        // 111.
        return r.body.find("\"filterType\":\"daily\"") != std::string::npos ? ScriptedReply::json(200, orderReply(2)) : slow;
    });
    auto c = controller(ReportKind::orders);
    auto first = c->load(); // this month, answered late
    // Choosing a preset starts the second load by itself; the test never calls load() for it.
    c->selectPreset(DateRangeKind::daily);
    ASSERT_TRUE(testsupport::waitUntil([&] { return c->state() == BasicReportController::State::report; }));
    // The superseded load is also run to its end before anything is checked. Otherwise the checks
    // could pass simply because its late answer had not arrived yet.
    await(std::move(first));
    EXPECT_EQ(c->dateRange().kind, DateRangeKind::daily);
    EXPECT_EQ(c->content()->kpis.front().value, QStringLiteral("2"));
    EXPECT_TRUE(toasts.empty()) << "the superseded load says nothing";
}

// A period whose report has totals but nothing to list shows the empty state's fixed lines.
TEST_F(ReportControllerTest, APeriodWithoutRecordsShowsTheFixedZeroLines)
{
    backend.on("POST", "/api/v1/reports/sales",
               ScriptedReply::json(200, R"({"data":{"SalesReport":{"totalSales":150.5,"totalOrders":2}}})"));
    auto c = controller(ReportKind::sales);
    await(c->load());
    // What decides is the list, not the totals: 2 orders worth 150.5 are reported, yet without any
    // listed the period counts as having no records. The lines below therefore read 0 rather than
    // those totals.
    EXPECT_EQ(c->state(), BasicReportController::State::noRecords);
    ASSERT_TRUE(c->content());
    EXPECT_EQ(c->content()->glance, (QStringList{QStringLiteral("Total Sales: 0"), QStringLiteral("Orders: 0")}));
    await(c->exportReport(BasicReportController::ExportFormat::csv));
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().message, QStringLiteral("Load the report first."));
    EXPECT_TRUE(QDir(exports.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ReportControllerTest, ExportsTheLoadedReportAsAWorkbookAndAPdf)
{
    backend.on("POST", "/api/v1/reports/orders", ScriptedReply::json(200, orderReply(4)));
    auto c = controller(ReportKind::orders);
    await(c->load());
    // An export needs loaded data. Without this check a failed load would show up further down as
    // missing files.
    ASSERT_TRUE(c->hasData());
    await(c->exportReport(BasicReportController::ExportFormat::excel));
    await(c->exportReport(BasicReportController::ExportFormat::pdf));
    const QStringList files = QDir(exports.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(u',').toStdString();
    QString error;
    // value(0) gives an empty string when no name matches, so a missing workbook ends in the
    // probe's error message rather than an index out of range.
    const boost::json::value probe =
        testsupport::probeXlsx(QDir(exports.path()).filePath(files.filter(".xlsx").value(0)), &error);
    ASSERT_FALSE(probe.is_null()) << error.toStdString();
    // The name comes from the session's business, since the scripted reply doesn't contain it.
    EXPECT_NE(boost::json::serialize(probe).find("Demo Diner"), std::string::npos);
    QFile pdf(QDir(exports.path()).filePath(files.filter(".pdf").value(0)));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const testsupport::PdfText text = testsupport::readPdf(pdf.readAll());
    EXPECT_NE(text.text().find("Order Report"), std::string::npos) << text.text();
    EXPECT_EQ(toasts.back().message, QStringLiteral("PDF downloaded."));
}

// The workbook and the comma-separated file each come from their own writer, under their own
// extension, and each says which kind was saved where.
TEST_F(ReportControllerTest, EachSheetFormatWritesItsOwnFileAndSaysSo)
{
    backend.on("POST", "/api/v1/reports/orders", ScriptedReply::json(200, orderReply(4)));
    auto c = controller(ReportKind::orders);
    await(c->load());
    ASSERT_TRUE(c->hasData());
    struct Row {
        BasicReportController::ExportFormat format;
        const char* extension;
        const char* told;
    };
    const Row rows[] = {
        {BasicReportController::ExportFormat::excel, ".xlsx", "Excel downloaded."},
        {BasicReportController::ExportFormat::csv, ".csv", "CSV downloaded."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.extension);
        // The folder isn't emptied between passes, so the new file is found by difference. In the
        // second pass the workbook is already there: it is in both listings and gets removed,
        // which leaves only the .csv.
        const QStringList before = QDir(exports.path()).entryList(QDir::Files, QDir::Name);
        await(c->exportReport(row.format));
        QStringList added = QDir(exports.path()).entryList(QDir::Files, QDir::Name);
        for (const QString& old : before)
            added.removeAll(old);
        ASSERT_EQ(added.size(), 1) << added.join(u',').toStdString();
        ASSERT_TRUE(added[0].endsWith(QLatin1String(row.extension)));
        const QString path = QDir(exports.path()).filePath(added[0]);
        ASSERT_FALSE(toasts.empty());
        EXPECT_EQ(toasts.back().message, QString::fromLatin1(row.told));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A workbook is a zip archive; the comma-separated file is plain text naming the business.
        EXPECT_EQ(bytes.startsWith("PK"), row.format == BasicReportController::ExportFormat::excel);
        // The name can be searched for directly only in the plain text file; in the workbook it
        // sits inside the archive.
        if (row.format == BasicReportController::ExportFormat::csv) {
            EXPECT_TRUE(bytes.contains("Demo Diner")) << bytes.left(200).toStdString();
        }
    }
}

// The load must still finish after close(), or the await below would never return. It ends without
// a toast and without content, even though the reply itself is a good one.
TEST_F(ReportControllerTest, ClosingDuringALoadSaysNothing)
{
    ScriptedReply slow = ScriptedReply::json(200, orderReply(4));
    slow.delay = std::chrono::milliseconds(1500);
    backend.on("POST", "/api/v1/reports/orders", slow);
    auto c = controller(ReportKind::orders);
    auto running = c->load();
    c->close();
    await(std::move(running));
    EXPECT_TRUE(toasts.empty());
    EXPECT_FALSE(c->content());
}

} // namespace reporting_repository_test
