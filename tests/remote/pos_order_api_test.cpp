// The point-of-sale order area over real HTTP: the place-order body key by key, the retry of a
// sale the server is still working on, the list query and reply shapes, and the other calls.
#include "area_test_support.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/pos/pos_order_api.h"

#include <QtCore/QTimeZone>

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace {

// A complete sale that the tests change one aspect at a time. Several texts have spaces around
// them on purpose: ids, keys and the workflow state must be trimmed on the way out, while the
// notes must keep theirs.
PosPlaceOrder sampleSale()
{
    PosPlaceOrder o;
    o.businessId = QStringLiteral(" b1 ");
    o.idempotencyKey = QStringLiteral(" key-1 ");
    o.clientOrderId = QStringLiteral(" key-1 ");
    o.status = QStringLiteral("completed");
    PosOrderLine line;
    line.productId = QStringLiteral(" p1 ");
    line.variantKey = QStringLiteral("large");
    line.name = QStringLiteral("Soup");
    line.code = QStringLiteral("S1");
    line.qty = 2;
    line.sellingPrice = 150;
    line.originalPrice = 180;
    line.taxAmount = 10;
    line.discountAmount = 30;
    line.lineTotal = 300;
    line.unitCode = QStringLiteral("pc");
    o.lines.push_back(line);
    // The values are positional: items, discount, loyalty discount, tax, service charge, total,
    // paid, change. They add up: 300 - 30 + 10 + 5 = 285, and 300 paid leaves 15 change. The
    // loyalty discount of 0 is expected to be missing from the body.
    o.totals = PosOrderTotals{300, 30, 0, 10, 5, 285, 300, 15};
    // The empty third value is still sent, as "txnRef":"", and so is the empty terminal id of the
    // source below.
    o.payment = PosPayment{QStringLiteral("cash"), QStringLiteral("paid"), QString()};
    o.customer = PosCustomerStub{QStringLiteral("c1"), QStringLiteral("Ana"), QStringLiteral("555")};
    o.source = PosOrderSource{QStringLiteral("windows"), QString(), QStringLiteral("u1"), QStringLiteral("0.0.1")};
    o.notes = QStringLiteral(" no onions ");
    o.workflowState = QStringLiteral(" POS_ACCEPTED ");
    // 15:30 at five hours ahead of UTC, sent as 10:30 UTC.
    o.placedAt = QDateTime(QDate(2025, 3, 1), QTime(15, 30), QTimeZone(5 * 3600));
    o.orderNo = 42;
    return o;
}

class PosOrderApiTest : public AreaTest {};

TEST_F(PosOrderApiTest, PlaceOrderSendsTheWholeBodyInOrderWithTheIdempotencyHeader)
{
    // The order number comes back as text here and must still be read as the number 42.
    backend.on("POST", "/api/v1/pos/orders",
               ScriptedReply::json(201, envelope(R"({"id":"o1","orderNo":"42","status":"completed"})")));
    // Each row alters a fresh sample sale and states the whole expected body, so a key that is
    // sent when it should not be fails the row just as a missing one does.
    struct Case {
        const char* name;
        std::function<void(PosPlaceOrder&)> change;
        std::string body;
    } cases[] = {
        {"full_sale", [](PosPlaceOrder&) {},
         R"({"businessId":"b1","channel":"pos","status":"completed",
             "lines":[{"productId":"p1","variantKey":"large","name":"Soup","code":"S1","qty":2,"sellingPrice":150,
                       "originalPrice":180,"taxAmount":10,"discountAmount":30,"lineTotal":300,"unitCode":"pc","meta":{}}],
             "totals":{"items":300,"discount":30,"tax":10,"serviceCharge":5,"total":285,"paid":300,"change":15},
             "payment":{"method":"cash","status":"paid","txnRef":""},
             "customer":{"id":"c1","name":"Ana","phone":"555"},
             "source":{"device":"windows","terminalId":"","cashierId":"u1","appVersion":"0.0.1"},
             "notes":" no onions ","workflowState":"POS_ACCEPTED","placedAt":"2025-03-01T10:30:00.000Z",
             "clientOrderId":"key-1","orderNo":42})"},
        {"optional_keys_left_out",
         [](PosPlaceOrder& o) {
             // A blank workflow state, an empty client order id and an order number of 0 all make
             // their keys disappear.
             o.workflowState = QStringLiteral("  ");
             o.clientOrderId.clear();
             o.orderNo = 0;
             // Notes behave differently from the other optional values: when unset they are sent
             // as null instead of being left out.
             o.notes.reset();
             // A loyalty discount other than 0 brings its key into the totals; the other amounts
             // are sent as given and are not recalculated.
             o.totals.loyaltyDiscount = 7;
         },
         R"({"businessId":"b1","channel":"pos","status":"completed",
             "lines":[{"productId":"p1","variantKey":"large","name":"Soup","code":"S1","qty":2,"sellingPrice":150,
                       "originalPrice":180,"taxAmount":10,"discountAmount":30,"lineTotal":300,"unitCode":"pc","meta":{}}],
             "totals":{"items":300,"discount":30,"loyaltyDiscount":7,"tax":10,"serviceCharge":5,"total":285,"paid":300,"change":15},
             "payment":{"method":"cash","status":"paid","txnRef":""},
             "customer":{"id":"c1","name":"Ana","phone":"555"},
             "source":{"device":"windows","terminalId":"","cashierId":"u1","appVersion":"0.0.1"},
             "notes":null,"placedAt":"2025-03-01T10:30:00.000Z"})"},
        {"mirror_and_loyalty",
         [](PosPlaceOrder& o) {
             // Mirror entries are added at the top level of the body. The blank text, the null and
             // the empty object are dropped, deliveryType is added, and status replaces the sale's
             // own "completed" with "pending".
             o.mirror = jsonMap(
                 R"({"deliveryType":"dine_in","restaurantTableId":"  ","refundId":null,"meta":{},"status":"pending","loyalty":{"x":1}})");
             // Both the mirror and the sale carry a loyalty value; the sale's own wins, so
             // {"points":5} is sent and {"x":1} is not.
             o.loyalty = jsonMap(R"({"points":5})");
             o.clientOrderId.clear();
             o.orderNo = 0;
             o.workflowState.clear();
         },
         R"({"businessId":"b1","channel":"pos","status":"pending",
             "lines":[{"productId":"p1","variantKey":"large","name":"Soup","code":"S1","qty":2,"sellingPrice":150,
                       "originalPrice":180,"taxAmount":10,"discountAmount":30,"lineTotal":300,"unitCode":"pc","meta":{}}],
             "totals":{"items":300,"discount":30,"tax":10,"serviceCharge":5,"total":285,"paid":300,"change":15},
             "payment":{"method":"cash","status":"paid","txnRef":""},
             "customer":{"id":"c1","name":"Ana","phone":"555"},
             "source":{"device":"windows","terminalId":"","cashierId":"u1","appVersion":"0.0.1"},
             "notes":" no onions ","placedAt":"2025-03-01T10:30:00.000Z","deliveryType":"dine_in","loyalty":{"points":5}})"},
        {"empty_loyalty_not_sent",
         [](PosPlaceOrder& o) {
             // A loyalty map that is set but empty must be treated like one that was not set.
             o.loyalty = jsonio::JsonMap();
             o.clientOrderId.clear();
             o.orderNo = 0;
             o.workflowState.clear();
         },
         R"({"businessId":"b1","channel":"pos","status":"completed",
             "lines":[{"productId":"p1","variantKey":"large","name":"Soup","code":"S1","qty":2,"sellingPrice":150,
                       "originalPrice":180,"taxAmount":10,"discountAmount":30,"lineTotal":300,"unitCode":"pc","meta":{}}],
             "totals":{"items":300,"discount":30,"tax":10,"serviceCharge":5,"total":285,"paid":300,"change":15},
             "payment":{"method":"cash","status":"paid","txnRef":""},
             "customer":{"id":"c1","name":"Ana","phone":"555"},
             "source":{"device":"windows","terminalId":"","cashierId":"u1","appVersion":"0.0.1"},
             "notes":" no onions ","placedAt":"2025-03-01T10:30:00.000Z"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // A new sale for each row, so that one row's changes do not reach the next.
        PosPlaceOrder order = sampleSale();
        c.change(order);
        auto result = await(PosOrderApi::placeOrder(order));
        ASSERT_TRUE(result && result->isSuccess());
        EXPECT_EQ(result->data()->id, "o1");
        EXPECT_EQ(result->data()->orderNo, 42);
        const auto sent = onlyRequest();
        // The sample key is " key-1 "; the header has to carry it trimmed, the same in every row,
        // including those that clear the client order id.
        EXPECT_EQ(sent.header("idempotency-key"), "key-1");
        EXPECT_EQ(canonicalJson(sent.body), canonicalJson(c.body));
    }
    // One loader for each of the four rows; a row added to the table changes this number.
    EXPECT_EQ(loaderShown, 4);
}

TEST_F(PosOrderApiTest, PlaceOrderGuardsRunInOrderAndSendNothing)
{
    // Each row breaks one precondition, except the first, which blanks both the key and the
    // business id. Getting the key's code there shows that the key is checked before the business.
    struct Case {
        const char* name;
        std::function<void(PosPlaceOrder&)> change;
        const char* code;
        const char* message;
    } cases[] = {
        {"blank_key_first",
         [](PosPlaceOrder& o) {
             o.idempotencyKey = QStringLiteral("  ");
             o.businessId.clear();
         },
         "IDEMPOTENCY_KEY_REQUIRED", "idempotencyKey is empty"},
        {"blank_business", [](PosPlaceOrder& o) { o.businessId = QStringLiteral(" "); }, "BUSINESS_ID_REQUIRED",
         "businessId is empty"},
        {"no_lines", [](PosPlaceOrder& o) { o.lines.clear(); }, "VALIDATION_ERROR", "lines is empty"},
    };
    for (const auto& c : cases) {
        PosPlaceOrder order = sampleSale();
        c.change(order);
        auto result = await(PosOrderApi::placeOrder(order));
        ASSERT_TRUE(result && result->isFailure()) << c.name;
        EXPECT_EQ(result->error()->code(), c.code) << c.name;
        EXPECT_EQ(result->error()->message(), c.message) << c.name;
        // Status 0 marks an error raised on the client, without an answer from the server.
        EXPECT_EQ(result->error()->statusCode(), 0);
    }
    EXPECT_TRUE(backend.requests().empty());
    // The guards come before the loader as well as before the request, so a refused call does not
    // make it flash.
    EXPECT_EQ(loaderShown, 0);
}

// The answers a placement can get, and which of them say the server did not and will not place
// the sale under its key: the key and the client order id go as the header and in the body.
TEST_F(PosOrderApiTest, APlacementsAnswerTellsWhetherTheServerTookNothing)
{
    // The status alone does not settle the matter. Of the three 503 rows, the two business day
    // codes are definite and SERVICE_UNAVAILABLE is not. Among the 4xx answers 422 is definite,
    // but 408, 409 and 429 are not, since the sale may still be placed or may be sent again under
    // the same key.
    struct Row {
        const char* name;
        int status;
        const char* code;
        bool definite;
    } rows[] = {
        {"still_being_placed", 409, "IDEMPOTENCY_IN_FLIGHT", false},
        {"gateway_failure", 502, "BAD_GATEWAY", false},
        {"wrong_cart", 422, "VALIDATION_ERROR", true},
        {"day_not_open", 503, "BUSINESS_DAY_NOT_OPEN", true},
        {"day_end_being_completed", 503, "BUSINESS_DAY_PENDING_EOD", true},
        {"other_unavailable", 503, "SERVICE_UNAVAILABLE", false},
        {"too_many", 429, "TOO_MANY_REQUESTS", false},
        {"request_timeout", 408, "REQUEST_TIMEOUT", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        backend.on("POST", "/api/v1/pos/orders", ScriptedReply::json(row.status, refusal(row.code)));
        PosPlaceOrder order = sampleSale();
        // The key is padded and the client order id is not, yet both must arrive as the same "k1".
        order.idempotencyKey = QStringLiteral(" k1 ");
        order.clientOrderId = QStringLiteral("k1");
        auto result = await(PosOrderApi::placeOrder(order));
        ASSERT_TRUE(result && result->isFailure());
        EXPECT_EQ(result->error()->code(), row.code);
        EXPECT_EQ(PosPlacementKey::isDefiniteRefusal(*result->error()), row.definite);
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.header("idempotency-key"), "k1");
        // This searches the raw body, so it depends on the JSON being written without spaces after
        // the colon.
        EXPECT_NE(sent.body.find(R"("clientOrderId":"k1")"), std::string::npos);
    }
    // Nothing reached the server: no refusal.
    backend.stop();
    // This has to stay the last step, because the server is stopped from here on. A failure to
    // connect says nothing about what the server did, so the key must not be given up as refused.
    auto offline = await(PosOrderApi::placeOrder(sampleSale()));
    ASSERT_TRUE(offline && offline->isFailure());
    EXPECT_FALSE(PosPlacementKey::isDefiniteRefusal(*offline->error()));
}

TEST_F(PosOrderApiTest, ListQueryAndReplyShapes)
{
    // Each row pairs list arguments with a reply shape. A limit of 0 becomes 20, a page of 0
    // becomes 1, and a limit of 250 is cut to 100. The caller's status filter is passed on, a
    // blank filter is dropped, and view stays "summary" even when the filters ask for "full".
    // skipTotal appears only when it is set.
    struct Case {
        const char* name;
        int limit, page;
        const char* filters;
        bool skipTotal;
        std::string data;
        std::string query;
        QStringList ids;
    } cases[] = {
        {"defaults_and_orders_key",
         0,
         0,
         "{}",
         false,
         R"({"orders":[{"id":"a"},{"id":7},3]})",
         "businessId=b1&page=1&limit=20&sortBy=createdDate&sortDir=desc&view=summary",
         {"a", "7"}},
        {"cap_filters_skip_total",
         250,
         3,
         R"({"status":"paid","blank":" ","view":"full"})",
         true,
         R"({"items":null,"records":[{"id":"r"}]})",
         "businessId=b1&page=3&limit=100&sortBy=createdDate&sortDir=desc&status=paid&view=summary&skipTotal=true",
         {"r"}},
        {"items_not_a_list",
         5,
         1,
         "{}",
         false,
         R"({"items":{},"orders":[{"id":"x"}]})",
         "businessId=b1&page=1&limit=5&sortBy=createdDate&sortDir=desc&view=summary",
         {}},
        {"bare_list",
         5,
         1,
         "{}",
         false,
         R"([{"id":"y"}])",
         "businessId=b1&page=1&limit=5&sortBy=createdDate&sortDir=desc&view=summary",
         {"y"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        // The same paging details go with every reply, given directly in the meta and not inside a
        // "pagination" object as in the listAll test below.
        backend.on("GET", "/api/v1/pos/orders", ScriptedReply::json(200, envelope(c.data, R"({"page":1,"total":3,"limit":5})")));
        PosOrderListFilter filter{jsonMap(c.filters), c.skipTotal};
        auto result = await(PosOrderApi::list(QStringLiteral(" b1 "), filter, c.limit, c.page));
        ASSERT_TRUE(result && result->isSuccess());
        QStringList ids;
        for (const auto& o : result->data()->items)
            ids << o.id;
        // The list is searched for under several keys. A null under items lets the search go on to
        // records, but an object there ends it with an empty list, although orders has an entry.
        // Numeric ids become text and entries that are not objects are skipped.
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(result->data()->pagination->total, 3); // reader B: flat meta
        EXPECT_EQ(onlyRequest().target, "/api/v1/pos/orders?" + c.query);
    }
}

TEST_F(PosOrderApiTest, OrderNumbersReadLeniently)
{
    // The values are JSON source, so "\"17\"" is a text and "17" a number. A fractional number is
    // cut to its whole part (17.8 gives 17), but a text has to be a whole number: "17.5" gives 0,
    // as do words, booleans and null.
    struct Case {
        const char* value;
        int64_t expected;
    } cases[] = {{"17", 17}, {"\"17\"", 17}, {"17.8", 17}, {"\"17.5\"", 0}, {"\"seven\"", 0}, {"true", 0}, {"null", 0}};
    for (const auto& c : cases) {
        const auto data = boost::json::parse(std::string(R"({"id":"o","orderNo":)") + c.value + "}");
        EXPECT_EQ(PosPayload::decodeOrder(data).orderNo, c.expected) << c.value;
    }
    // A value that is not an object decodes to an empty order and does not throw.
    EXPECT_TRUE(PosPayload::decodeOrder(boost::json::parse("[1]")).isEmpty());
    // Parts of the wrong kind are dropped one by one without losing the order: the 2 among the
    // lines goes, and a payment given as a list is read as empty. The numeric id becomes text.
    const auto full = PosPayload::decodeOrder(boost::json::parse(
        R"({"id":9,"lines":[{"a":1},2],"totals":{"total":5},"payment":[],"channel":"pos","placedAt":"2025-01-01"})"));
    EXPECT_EQ(full.id, "9");
    EXPECT_EQ(full.lines.size(), 1u);
    EXPECT_EQ(full.totals.size(), 1u);
    EXPECT_TRUE(full.payment.empty());
    // The date stays the text the server sent; it is not turned into a time or moved to another
    // zone.
    EXPECT_EQ(full.placedAt, "2025-01-01");
    // The raw object keeps keys that are not checked through a field of their own here, such as
    // channel.
    EXPECT_TRUE(full.raw.get().contains("channel"));
}

TEST_F(PosOrderApiTest, OtherOperationsSendWhatTheyShouldAndReadTheReply)
{
    auto orderSummary = [](const PosOrder& o) { return o.id + QLatin1Char('/') + o.workflowState; };
    auto mapSummary = [](const jsonio::JsonMap& m) { return QString::fromStdString(boost::json::serialize(m.get())); };
    // A row holds the method and path to script, the reply data, the call to make, and then the
    // expected target, body and summary. The calls capture local helpers by reference, so they
    // must run before this test returns, as they do in runOperationCases. In the first row " o 1 "
    // is trimmed outside but keeps its inner space, which is encoded as %20.
    std::vector<OperationCase> cases = {
        {"get_by_id", "GET", "/api/v1/pos/orders/o%201", R"({"id":"o 1","workflowState":"POS_ACCEPTED"})",
         [&] { return describeResult(await(PosOrderApi::getById(QStringLiteral(" o 1 "), true)), orderSummary); },
         "/api/v1/pos/orders/o%201", "", "o 1/POS_ACCEPTED"},
        {"patch", "PATCH", "/api/v1/pos/orders/o1", R"({"id":"o1","workflowState":"POS_READY"})",
         [&] {
             PosPatchOrder p;
             p.businessId = QStringLiteral(" b1 ");
             // The order id goes, trimmed, into the path only; the expected body does not repeat
             // it.
             p.orderId = QStringLiteral(" o1 ");
             p.workflowState = QStringLiteral("POS_READY");
             p.deliveryPersonInfo = jsonMap(R"({"id":"d1","name":"Rider","role":"DELIVERY_PERSON"})");
             // Setting one total sends the whole group, with the others as 0; only the loyalty
             // discount is left out when it is 0.
             p.totals.total = 10;
             p.payment = PosPayment{QStringLiteral("card"), QStringLiteral("paid"), QString()};
             // An empty status log is not sent, unlike the notes, which were never set here and
             // still go out as null.
             p.statusLog = jsonio::JsonMap();
             // As with a placement, mirror entries land at the top level and blank ones are
             // dropped.
             p.mirror = jsonMap(R"({"tableName":"T1","blank":""})");
             return describeResult(await(PosOrderApi::patchOrder(p)), orderSummary);
         },
         "/api/v1/pos/orders/o1",
         R"({"businessId":"b1","workflowState":"POS_READY","notes":null,
             "deliveryPersonInfo":{"id":"d1","name":"Rider","role":"DELIVERY_PERSON"},
             "totals":{"items":0,"discount":0,"tax":0,"serviceCharge":0,"total":10,"paid":0,"change":0},
             "payment":{"method":"card","status":"paid","txnRef":""},"tableName":"T1"})",
         "o1/POS_READY"},
        {"split_progress", "POST", "/api/v1/pos/orders/split-progress", R"({"progress":{"a":" 1/3 ","c":"","d":2}})",
         [&] {
             // Blank ids are removed and the rest trimmed, so only "a" and "c" are asked for. In
             // the reply " 1/3 " is trimmed, the blank progress of "c" is dropped and the number 2
             // becomes text. An id that was not asked for, "d", is kept.
             auto r = await(PosOrderApi::splitProgressBatch(QStringLiteral("b1"),
                                                            {QStringLiteral(" a"), QStringLiteral(""), QStringLiteral("c")}));
             return describeResult(r, [](const QMap<QString, QString>& m) {
                 QStringList parts;
                 // QMap iterates in key order, which makes the joined text the same on every run.
                 for (auto it = m.begin(); it != m.end(); ++it)
                     parts << it.key() + QLatin1Char('=') + it.value();
                 return parts.join(QLatin1Char(','));
             });
         },
         "/api/v1/pos/orders/split-progress", R"({"businessId":"b1","orderIds":["a","c"]})", "a=1/3,d=2"},
        {"delivered_copy", "POST", "/api/v1/pos/orders/o1/delivered-copy", R"({"copyId":"c9"})",
         [&] {
             // The last argument is the order and goes into the path; the one before it is the
             // copy and goes into the body as copyDocId.
             return describeResult(await(PosOrderApi::createDeliveredLegacyCopy(QStringLiteral("b1"), QStringLiteral(" c9 "),
                                                                                QStringLiteral("o1"))),
                                   mapSummary);
         },
         "/api/v1/pos/orders/o1/delivered-copy", R"({"businessId":"b1","copyDocId":"c9"})", R"({"copyId":"c9"})"},
    };
    runOperationCases(*this, backend, cases);

    // Blank ids are refused before anything is sent.
    backend.clearRequests();
    EXPECT_EQ(describeResult(await(PosOrderApi::getById(QStringLiteral("  "))), orderSummary), "ERR:BAD_REQUEST");
    EXPECT_EQ(describeResult(
                  await(PosOrderApi::createDeliveredLegacyCopy(QStringLiteral("b1"), QStringLiteral(" "), QStringLiteral("o1"))),
                  mapSummary),
              "ERR:VALIDATION_ERROR");
    // The business id is filled in and only the order id is missing, so the refusal comes from the
    // order id.
    PosPatchOrder blank;
    blank.businessId = QStringLiteral("b1");
    EXPECT_EQ(describeResult(await(PosOrderApi::patchOrder(blank)), orderSummary), "ERR:BAD_REQUEST");
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(PosOrderApiTest, ListAllPassesTheCallersCapsAndSaysWhenItStopped)
{
    // Every page brings the same three orders and promises another, so the server never ends the
    // list and only the caller's caps can.
    backend.on("GET", "/api/v1/pos/orders",
               ScriptedReply::json(200, envelope(R"([{"id":"a"},{"id":"b"},{"id":"c"}])", R"({"pagination":{"hasNext":true}})")));
    auto result = await(PosOrderApi::listAll(QStringLiteral("b1"), PosOrderListFilter{{}, true}, 20, 5));
    ASSERT_TRUE(result && result->isSuccess());
    // Two pages give 3 + 3 = 6 orders, and the list is cut to the cap of 5. This differs from the
    // catalogue sync, which keeps its last batch whole.
    EXPECT_EQ(result->data()->length(), 5);
    EXPECT_TRUE(result->data()->truncated);
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 2u);
    // The second page is asked for with 100 per page whatever the caps are, and skipTotal stands
    // before view here, while the single-page list puts it last.
    EXPECT_EQ(sent[1].target,
              "/api/v1/pos/orders?businessId=b1&page=2&limit=100&sortBy=createdDate&sortDir=desc&skipTotal=true&view=summary");
}

} // namespace
