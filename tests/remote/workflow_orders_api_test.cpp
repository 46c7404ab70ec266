// The order workflow area over real HTTP: the period list with its paging key, one order, a
// status change, held orders and the older queries by person kind.
#include "area_test_support.h"

#include "data/remote/remote_env.h"
#include "framework/registry.h"
#include "data/remote/v1/workflow/workflow_orders_api.h"

#include <QtCore/QTimeZone>

#include <functional>

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

// Turns a map into JSON text so that a reply can be compared as one string. Boost.JSON writes the
// keys in the order the object holds them, so the expected texts below fix the key order as well
// as the values.
QString workflowMapText(const jsonio::JsonMap& m)
{
    return QString::fromStdString(boost::json::serialize(m.get()));
}

class WorkflowOrdersApiTest : public AreaTest {};

// The rows check a whole round trip: the target with its query, the body sent, and the data as the
// caller sees it. The comparison is on exact text, so a parameter that is added, lost or moved
// fails the row.
TEST_F(WorkflowOrdersApiTest, OperationsSendWhatTheyShouldAndReadTheReply)
{
    // The bounds are given in UTC, so the expected text does not depend on the time zone of the
    // machine: midnight on 1 March is sent as 2025-03-01T00%3A00%3A00.000Z.
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime end(QDate(2025, 3, 2), QTime(0, 0), QTimeZone::utc());
    // A row holds its name, the method and path to answer, the data of the reply, the call, then
    // what is expected: the target, the request body ("" for none) and the text of the result.
    std::vector<OperationCase> cases = {
        {"list_cashier_as_sales_person", "GET", "/api/v1/workflow/orders", R"({"Orders":[]})",
         [&] {
             WorkflowOrderListQuery q;
             // Blanks around an id are trimmed before it is sent: " b1 " goes out as
             // businessId=b1.
             q.businessId = QStringLiteral(" b1 ");
             q.startDate = start;
             q.endDate = end;
             q.orderDataMode = QStringLiteral("copy");
             // Page 0 puts no page key in the expected query.
             q.page = 0;
             // A limit over 100 is cut to 100: 250 goes out as limit=100.
             q.limit = 250;
             // The cashier travels under another key: " c1 " is trimmed and sent as
             // salesPersonId=c1.
             q.cashierId = QStringLiteral(" c1 ");
             // An id of blanks counts as not given, so the query has no key for the delivery
             // person.
             q.deliveryPersonId = QStringLiteral("  ");
             return describeResult(await(OrderWorkflowOrdersApi::listOrders(q)), workflowMapText);
         },
         "/api/v1/workflow/orders?businessId=b1&orderDataMode=copy&startDate=2025-03-01T00%3A00%3A00.000Z"
         "&endDate=2025-03-02T00%3A00%3A00.000Z&limit=100&salesPersonId=c1&view=summary",
         "", R"({"Orders":[]})"},
        {"get_order_wrapped", "GET", "/api/v1/workflow/orders/o1", R"({"order":{"id":"o1"}})",
         [&] {
             // The order comes back without its wrapper: {"order":{"id":"o1"}} is read as
             // {"id":"o1"}. The order id is trimmed before it becomes part of the path, and the
             // false flag goes out as orderDataMode=actual.
             return describeResult(
                 await(OrderWorkflowOrdersApi::getOrderById(QStringLiteral("b1"), QStringLiteral(" o1 "), false)),
                 workflowMapText);
         },
         "/api/v1/workflow/orders/o1?businessId=b1&orderDataMode=actual", "", R"({"id":"o1"})"},
        {"status_change", "PUT", "/api/v1/workflow/orders/o1/status", R"({"ok":true})",
         [&] {
             // The order id goes into the path and is not repeated in the body. updateInventory is
             // not set here, yet the body carries it as false.
             WorkflowStatusChange c;
             c.businessId = QStringLiteral("b1");
             c.orderId = QStringLiteral("o1");
             c.newStatus = QStringLiteral("ACCEPTED");
             c.actorUserId = QStringLiteral(" u1 ");
             // A name of blanks is left out of the body altogether, not sent as an empty string.
             c.assignedUserName = QStringLiteral("  ");
             return describeResult(await(OrderWorkflowOrdersApi::changeOrderStatus(c)), workflowMapText);
         },
         "/api/v1/workflow/orders/o1/status",
         R"({"businessId":"b1","newStatus":"ACCEPTED","updateInventory":false,"actorUserId":"u1"})", R"({"ok":true})"},
        {"hold_without_sender", "GET", "/api/v1/workflow/order-holds/h1", R"({"id":"h1"})",
         [&] {
             // A sender of blanks adds no parameter, so the target ends at the hold's id without a
             // question mark.
             return describeResult(await(OrderWorkflowOrdersApi::getOrderHold(QStringLiteral("h1"), QStringLiteral(" "))),
                                   workflowMapText);
         },
         "/api/v1/workflow/order-holds/h1", "", R"({"id":"h1"})"},
        {"hold_upsert", "PUT", "/api/v1/workflow/order-holds/h1", R"({})",
         [&] {
             // The hold is sent as the body just as it was given, with no wrapper and no added
             // keys.
             return describeResult(
                 await(OrderWorkflowOrdersApi::upsertOrderHold(QStringLiteral("h1"), jsonMap(R"({"id":"h1","total":5})"))),
                 workflowMapText);
         },
         "/api/v1/workflow/order-holds/h1", R"({"id":"h1","total":5})", "{}"},
        {"hold_delete", "DELETE", "/api/v1/workflow/order-holds/h1", R"(null)",
         [&] {
             // A reply whose data is null still succeeds and reads as an empty map, so the
             // expected text is "{}" and not "null".
             return describeResult(await(OrderWorkflowOrdersApi::deleteOrderHold(QStringLiteral("h1"), false)), workflowMapText);
         },
         "/api/v1/workflow/order-holds/h1", "", "{}"},
    };
    // The calls in the rows capture start and end by reference, so they have to run while this
    // test's locals are alive.
    runOperationCases(*this, backend, cases);

    // Paging in the meta becomes "__workflowPagination".
    backend.on("GET", "/api/v1/workflow/orders",
               ScriptedReply::json(200, envelope(R"({"Orders":[]})", R"({"page":2,"total":25,"limit":10})")));
    WorkflowOrderListQuery q;
    q.businessId = QStringLiteral("b1");
    auto paged = await(OrderWorkflowOrdersApi::listOrders(q));
    // This stops the test when the call gave no result or failed, because the next check
    // dereferences both paged and its data.
    ASSERT_TRUE(paged && paged->isSuccess());
    // The meta gives page 2, total 25 and limit 10; the rest is worked out. 25 / 10 rounds up to 3
    // pages, page 2 is before the last so hasNext is true, and it is after the first so hasPrev is
    // true.
    EXPECT_EQ(
        workflowMapText(*paged->data()),
        R"({"Orders":[],"__workflowPagination":{"page":2,"limit":10,"total":25,"totalPages":3,"hasNext":true,"hasPrev":true}})");

    // Earlier requests are forgotten here, so the check for an empty list at the end speaks only
    // of the three refused calls.
    backend.clearRequests();
    q.businessId = QStringLiteral("  ");
    // A business id of blanks has an error code of its own; a missing hold id or order id gives
    // the general BAD_REQUEST.
    EXPECT_EQ(describeResult(await(OrderWorkflowOrdersApi::listOrders(q)), workflowMapText), "ERR:BUSINESS_ID_REQUIRED");
    EXPECT_EQ(describeResult(await(OrderWorkflowOrdersApi::getOrderHold(QStringLiteral(" "), QString())), workflowMapText),
              "ERR:BAD_REQUEST");
    EXPECT_EQ(
        describeResult(await(OrderWorkflowOrdersApi::getOrderById(QStringLiteral("b1"), QString(), false)), workflowMapText),
        "ERR:BAD_REQUEST");
    // The ids are checked before anything is sent, so none of the three refusals reaches the back
    // end.
    EXPECT_TRUE(backend.requests().empty());
}

// Joins the four parts of a response into one line, such as ok|200|success|{"Orders":[]}. The
// texts go in through a single arg call, so a percent sign inside a message is not taken for a
// placeholder.
QString describeLegacy(const LegacyOrdersResponse& r)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(r.success ? QStringLiteral("ok") : QStringLiteral("failed"), r.code, r.message,
             QString::fromStdString(boost::json::serialize(r.data.get())));
}

using LegacyCall = std::function<QCoro::Task<LegacyOrdersResponse>(jsonio::JsonMap)>;

TEST_F(WorkflowOrdersApiTest, LegacyQueriesSetTheirScopeAndModeAndNeverThrow)
{
    struct Case {
        const char* name;
        LegacyCall call;
        const char* params;
        // The order of the parameters is checked too: the caller's keys come first, then
        // orderDataMode, then scope. In the "hold" row the caller's scope "other" gives way to
        // scope=hold; in the "receiver" row the number and the boolean are written as page=1 and
        // refresh=true.
        std::string query;
    } cases[] = {
        {"hold", &OrderWorkflowOrdersApi::legacyGetHoldOrders, R"({"senderId":"b1","scope":"other"})",
         "senderId=b1&orderDataMode=copy&scope=hold"},
        {"all_keeps_callers_mode_and_drops_scope",
         [](jsonio::JsonMap p) { return OrderWorkflowOrdersApi::legacyGetAllOrders(std::move(p)); },
         R"({"senderId":"b1","scope":"hold","orderDataMode":"actual"})", "senderId=b1&orderDataMode=actual"},
        {"receiver", &OrderWorkflowOrdersApi::legacyGetOrdersByReceiver, R"({"receiverId":"u1","page":1,"refresh":true})",
         "receiverId=u1&page=1&refresh=true&orderDataMode=copy&scope=receiver"},
        {"preparing", &OrderWorkflowOrdersApi::legacyGetOrdersByPreparingPerson, R"({"preparingPersonId":"k1"})",
         "preparingPersonId=k1&orderDataMode=copy&scope=preparing"},
        {"delivery", &OrderWorkflowOrdersApi::legacyGetOrdersByDeliveryPerson, R"({"deliveryPersonId":"r1"})",
         "deliveryPersonId=r1&orderDataMode=copy&scope=delivery"},
        {"other_kind_through_the_query",
         [](jsonio::JsonMap p) { return OrderWorkflowOrdersApi::legacyOrdersQuery(std::move(p), QStringLiteral("refund")); },
         R"({"senderId":"b1"})", "senderId=b1&orderDataMode=copy&scope=refund"},
    };
    // With the default business on copied orders, a query that names no mode gets
    // orderDataMode=copy. The row that brings "actual" keeps it.
    defaultBusinessOnCopiedOrders = true;
    backend.on("GET", "/api/v1/workflow/orders", ScriptedReply::json(200, envelope(R"({"Orders":[{"id":"o1"}]})")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        const jsonio::JsonMap params = jsonMap(c.params);
        const LegacyOrdersResponse r = *await(c.call(params));
        EXPECT_EQ(describeLegacy(r), R"(ok|200|success|{"Orders":[{"id":"o1"}]})");
        // The requests were cleared at the top of the loop, so the one found here belongs to this
        // row.
        EXPECT_EQ(onlyRequest().target, "/api/v1/workflow/orders?" + c.query);
        // The caller's own map is never changed by the query.
        EXPECT_EQ(workflowMapText(params), QString::fromLatin1(c.params));
    }

    // A failure is a response, not a throw: no data, the error's user message and code.
    struct Refusal {
        const char* name;
        int status;
        const char* code;
        const char* message;
    } refusals[] = {
        {"server_error", 500, "SERVER_ERROR", "boom"},
        {"unprocessable", 422, "VALIDATION_ERROR", "Bad query"},
    };
    for (const auto& f : refusals) {
        SCOPED_TRACE(f.name);
        // This takes the place of the successful reply set for the same path above.
        backend.on("GET", "/api/v1/workflow/orders", ScriptedReply::json(f.status, refusal(f.code, f.message)));
        const LegacyOrdersResponse failed = *await(OrderWorkflowOrdersApi::legacyGetOrdersByDeliveryPerson(jsonMap("{}")));
        EXPECT_FALSE(failed.success);
        EXPECT_EQ(failed.code, QString::fromLatin1(f.code));
        // The wording shown to the user is left open: it must be there and must not be the success
        // text, but it is not compared with the row's message.
        EXPECT_FALSE(failed.message.isEmpty());
        EXPECT_NE(failed.message, QStringLiteral("success"));
        EXPECT_TRUE(failed.data.empty());
    }
}

// The mode sent is the session's default business's, whichever business the query names: the
// order queries of another business (the platform desk's, the offline refresh of each business)
// follow the mode the session works in.
TEST_F(WorkflowOrdersApiTest, LegacyQueriesTakeTheModeOfTheSessionsDefaultBusiness)
{
    // Three rows ask for the business "other", so a mode taken from the queried business would
    // show. The last row brings a mode of its own, which must win over the session's.
    struct Case {
        const char* name;
        bool sessionOnCopies;
        bool withSession;
        const char* params;
        std::string query;
    } cases[] = {
        {"default_on_copies", true, true, R"({"senderId":"other"})", "senderId=other&orderDataMode=copy"},
        {"default_on_actual", false, true, R"({"senderId":"other"})", "senderId=other&orderDataMode=actual"},
        {"no_session_reads_actual", true, false, R"({"senderId":"other"})", "senderId=other&orderDataMode=actual"},
        {"callers_copy_kept_while_default_on_actual", false, true, R"({"senderId":"b1","orderDataMode":"copy"})",
         "senderId=b1&orderDataMode=copy"},
    };
    backend.on("GET", "/api/v1/workflow/orders", ScriptedReply::json(200, envelope(R"({"Orders":[]})")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // The mode is set anew for each row, before the call, because the query reads it when it
        // is built.
        defaultBusinessOnCopiedOrders = c.sessionOnCopies;
        if (!c.withSession)
            fw::Registry::instance().remove<remote::SessionSource>({}, fw::Registry::RemoveMode::Force);
        ASSERT_TRUE(await(OrderWorkflowOrdersApi::legacyGetAllOrders(jsonMap(c.params)))->success);
        EXPECT_EQ(onlyRequest().target, "/api/v1/workflow/orders?" + c.query);
    }
}

} // namespace
