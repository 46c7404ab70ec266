// Refunds and split bills over real HTTP: the refund body key by key, its guards, the refund
// reads and lists, and the split-bill calls, which test nothing of their own.
#include "app/base/json/json_read.h"
#include "area_test_support.h"

#include "data/remote/v1/pos/pos_refund_api.h"

#include <QtCore/QTimeZone>

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

Decimal dec(const char* text)
{
    return *Decimal::parse(text);
}

PosRefundRequest refundOf(const QString& type)
{
    PosRefundRequest r;
    r.businessId = QStringLiteral(" b1 ");
    r.orderId = QStringLiteral(" o1 ");
    r.type = type;
    r.reason = QStringLiteral(" damaged ");
    r.notes = QStringLiteral(" box torn ");
    r.processedBy = jsonMap(R"({"id":"u1","name":"Kim","role":"CASHIER"})");
    return r;
}

RefundLineItem refundLine()
{
    RefundLineItem l;
    l.productId = QStringLiteral("p1");
    l.variantKey = QStringLiteral("v1");
    l.name = QStringLiteral("Soup");
    l.qty = dec("1.5");
    l.unitPrice = dec("10");
    l.lineTotal = dec("15");
    l.disposition = QStringLiteral("waste");
    l.inventoryQty = dec("0.5");
    l.wasteQty = dec("1");
    return l;
}

RefundReplacementItem replacementLine()
{
    return RefundReplacementItem{QStringLiteral("p2"), QString(),   QStringLiteral("Tea"),      dec("1"),
                                 dec("4.25"),          dec("4.25"), QStringLiteral("inventory")};
}

QString refundId(const jsonio::JsonMap& m)
{
    return jsonio::readAnyAsText(jsonio::find(m.get(), "id"));
}

class PosRefundTest : public AreaTest {};

TEST_F(PosRefundTest, RefundBodiesCarryEveryLineKindInOrder)
{
    backend.on("POST", "/api/v1/pos/orders/o1/refund",
               ScriptedReply::json(200, envelope(R"({"refund":{"id":"r1"},"id":"outer"})")));
    struct Case {
        const char* name;
        PosRefundRequest request;
        std::string body;
    };
    PosRefundRequest partial = refundOf(QStringLiteral("partial"));
    partial.refundLines = {refundLine()};
    partial.customerPayment = jsonMap(R"({"method":"cash"})");
    PosRefundRequest replacement = refundOf(QStringLiteral("partial_with_replacement"));
    replacement.replacementLines = {replacementLine()};
    PosRefundRequest addOn = refundOf(QStringLiteral("with_add_items"));
    addOn.refundLines = {refundLine()};
    addOn.refundLines[0].meta = jsonMap(R"({"note":"x"})");
    addOn.addOnLines = {RefundAddOnItem{QStringLiteral("p3"), QStringLiteral("k"), QStringLiteral("Cake"), dec("2"), dec("3"),
                                        dec("6"), jsonio::JsonMap()}};
    // The back end prices a refund from the order itself: a line carries no tax of its own and
    // the body states no amount.
    const std::string line = R"({"productId":"p1","variantKey":"v1","name":"Soup","qty":1.5,"unitPrice":10,"lineTotal":15,)"
                             R"("disposition":"waste","inventoryQty":0.5,"wasteQty":1)";
    const std::string tail = R"("reason":"damaged","notes":"box torn","processedBy":{"id":"u1","name":"Kim","role":"CASHIER"}})";
    std::vector<Case> cases = {
        {"partial", partial,
         R"({"businessId":"b1","type":"partial","refundLines":[)" + line + R"(}],"replacementLines":[],"addOnLines":[],
             "customerPayment":{"method":"cash"},)"
             + tail},
        {"replacement_only", replacement,
         R"({"businessId":"b1","type":"partial_with_replacement","refundLines":[],"replacementLines":[{"productId":"p2",
             "variantKey":"","name":"Tea","qty":1,"unitPrice":4.25,"lineTotal":4.25,"disposition":"inventory"}],
             "addOnLines":[],"customerPayment":{},)"
             + tail},
        {"with_added_items", addOn,
         R"({"businessId":"b1","type":"with_add_items","refundLines":[)" + line + R"(,"meta":{"note":"x"}}],"replacementLines":[],
             "addOnLines":[{"productId":"p3","variantKey":"k","name":"Cake","qty":2,"unitPrice":3,"lineTotal":6}],
             "customerPayment":{},)"
             + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        auto r = await(PosRefundApi::processRefund(c.request));
        EXPECT_EQ(describeResult(r, refundId), "r1");
        EXPECT_EQ(canonicalJson(onlyRequest().body), canonicalJson(c.body));
        EXPECT_EQ(onlyRequest().headers.count("idempotency-key"), 0u) << "a refund goes with the default headers only";
    }
}

TEST_F(PosRefundTest, RefundGuardsRefuseBeforeSending)
{
    struct Case {
        const char* name;
        PosRefundRequest request;
        const char* message;
    };
    PosRefundRequest blankOrder = refundOf(QStringLiteral("full"));
    blankOrder.orderId = QStringLiteral("  ");
    PosRefundRequest noLines = refundOf(QStringLiteral("partial"));
    PosRefundRequest noReplacement = refundOf(QStringLiteral("partial_with_replacement"));
    noReplacement.refundLines = {refundLine()};
    std::vector<Case> cases = {
        {"blank_order_first", blankOrder, "orderId is required"},
        {"no_lines", noLines, "refundLines is empty"},
        {"replacement_type_without_replacements", noReplacement, "replacementLines is empty"},
    };
    for (const auto& c : cases) {
        auto r = await(PosRefundApi::processRefund(c.request));
        ASSERT_TRUE(r && r->isFailure()) << c.name;
        EXPECT_EQ(r->error()->message(), c.message) << c.name;
    }
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(PosRefundTest, RefundReadsListsAndSplitBillsSendAndRead)
{
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0), QTimeZone(3600));
    const QDateTime end(QDate(2025, 3, 2), QTime(0, 0), QTimeZone(3600));
    auto listIds = [](const std::vector<jsonio::JsonMap>& list) {
        QStringList ids;
        for (const auto& m : list)
            ids << refundId(m);
        return ids.join(QLatin1Char(','));
    };
    auto mapText = [](const jsonio::JsonMap& m) { return QString::fromStdString(boost::json::serialize(m.get())); };
    std::vector<OperationCase> cases = {
        {"refund_by_order", "GET", "/api/v1/pos/orders/o1/refund", R"({"id":"r1","type":"full"})",
         [&] { return describeResult(await(PosRefundApi::getRefundByOrderId(QStringLiteral(" o1 "))), refundId); },
         "/api/v1/pos/orders/o1/refund", "", "r1"},
        {"refund_by_order_number_as_text", "GET", "/api/v1/pos/orders/o1/refund",
         R"({"id":"r1","orderNo":"1042"})",
         [&] { return describeResult(await(PosRefundApi::getRefundByOrderId(QStringLiteral("o1"))), refundId); },
         "/api/v1/pos/orders/o1/refund", "", "ERR:PARSE_ERROR"},
        {"refund_by_order_fractional_number", "GET", "/api/v1/pos/orders/o1/refund",
         R"({"id":"r1","orderNo":1042.9})",
         [&] { return describeResult(await(PosRefundApi::getRefundByOrderId(QStringLiteral("o1"))), refundId); },
         "/api/v1/pos/orders/o1/refund", "", "r1"},
        {"list_one_unreadable_number_fails_all", "GET", "/api/v1/pos/refunds",
         R"({"records":[{"id":"a","orderNo":1},{"id":"b","orderNo":"2"}]})",
         [&] {
             PosRefundFilter f{QStringLiteral("b1"), QString(), QString(), QString(), QString(), start, end};
             return describeResult(await(PosRefundApi::listRefunds(f)), listIds);
         },
         "/api/v1/pos/refunds?businessId=b1&page=1&limit=500&startDate=2025-02-28T23%3A00%3A00.000Z"
         "&endDate=2025-03-01T23%3A00%3A00.000Z",
         "", "ERR:PARSE_ERROR"},
        {"list_null_number_is_read", "GET", "/api/v1/pos/refunds", R"({"records":[{"id":"a","orderNo":null},{"id":"b"}]})",
         [&] {
             PosRefundFilter f{QStringLiteral("b1"), QString(), QString(), QString(), QString(), start, end};
             return describeResult(await(PosRefundApi::listRefunds(f)), listIds);
         },
         "/api/v1/pos/refunds?businessId=b1&page=1&limit=500&startDate=2025-02-28T23%3A00%3A00.000Z"
         "&endDate=2025-03-01T23%3A00%3A00.000Z",
         "", "a,b"},
        {"list_refunds", "GET", "/api/v1/pos/refunds", R"({"records":null,"Refunds":[{"id":"a"},1,{"id":"b"}]})",
         [&] {
             PosRefundFilter f{
                 QStringLiteral("b1"), QStringLiteral(" full "), QStringLiteral(" "), QString(), QString(), start, end};
             return describeResult(await(PosRefundApi::listRefunds(f)), listIds);
         },
         "/api/v1/pos/refunds?businessId=b1&page=1&limit=500&type=full&startDate=2025-02-28T23%3A00%3A00.000Z"
         "&endDate=2025-03-01T23%3A00%3A00.000Z",
         "", "a,b"},
        {"report_summary", "GET", "/api/v1/pos/refunds/report-summary", R"({"RefundReportSummary":{"count":2}})",
         [&] {
             PosRefundFilter f{QStringLiteral("b1"),
                               QString(),
                               QStringLiteral("waste"),
                               QStringLiteral("late"),
                               QStringLiteral(" soup "),
                               start,
                               end};
             return describeResult(await(PosRefundApi::reportSummary(f)), mapText);
         },
         "/api/v1/pos/refunds/report-summary?businessId=b1&disposition=waste&search=soup&reason=late"
         "&startDate=2025-02-28T23%3A00%3A00.000Z&endDate=2025-03-01T23%3A00%3A00.000Z",
         "", R"({"count":2})"},
        {"configure_equal", "PUT", "/api/v1/pos/orders/o1/splits", R"({"id":"o1","workflowState":"SPLIT"})",
         [&] {
             PosSplitConfig c{
                 QStringLiteral(" b1 "), QStringLiteral(" o1 "), QStringLiteral("equal"), 3, std::nullopt, std::nullopt};
             return describeResult(await(PosSplitBillApi::configure(c)), [](const PosOrder& o) { return o.workflowState; });
         },
         "/api/v1/pos/orders/o1/splits", R"({"businessId":"b1","mode":"equal","seatCount":3})", "SPLIT"},
        {"configure_by_item", "PUT", "/api/v1/pos/orders/o1/splits", R"({"id":"o1"})",
         [&] {
             PosSplitConfig c{QStringLiteral("b1"),
                              QStringLiteral("o1"),
                              QStringLiteral("by_item"),
                              1,
                              std::nullopt,
                              std::vector<jsonio::JsonMap>{
                                  jsonMap(R"({"label":"Guest 1","seatIndex":1,"items":[{"lineIndex":0,"qty":1.5}]})")}};
             return describeResult(await(PosSplitBillApi::configure(c)), [](const PosOrder& o) { return o.id; });
         },
         "/api/v1/pos/orders/o1/splits",
         R"({"businessId":"b1","mode":"by_item","seatCount":1,"assignments":[{"label":"Guest 1","seatIndex":1,"items":[{"lineIndex":0,"qty":1.5}]}]})",
         "o1"},
        {"configure_by_amount", "PUT", "/api/v1/pos/orders/o1/splits", R"({"id":"o1"})",
         [&] {
             PosSplitConfig c{QStringLiteral("b1"),
                              QStringLiteral("o1"),
                              QStringLiteral("by_amount"),
                              2,
                              std::vector<Decimal>{dec("10.5"), dec("4")},
                              std::nullopt};
             return describeResult(await(PosSplitBillApi::configure(c)), [](const PosOrder& o) { return o.id; });
         },
         "/api/v1/pos/orders/o1/splits", R"({"businessId":"b1","mode":"by_amount","seatCount":2,"amounts":[10.5,4]})", "o1"},
        {"pay_split", "POST", "/api/v1/pos/orders/o1/splits/s%2F2/pay", R"({"paid":true})",
         [&] {
             return describeResult(await(PosSplitBillApi::paySplit(dec("12.5"), QStringLiteral("b1"), QStringLiteral("card"),
                                                                   QStringLiteral("o1"), QStringLiteral(" s/2 "))),
                                   mapText);
         },
         "/api/v1/pos/orders/o1/splits/s%2F2/pay", R"({"businessId":"b1","amount":12.5,"method":"card"})", R"({"paid":true})"},
        // The split-bill calls test nothing themselves: a blank business id goes to the back end.
        {"configure_blank_business_is_sent", "PUT", "/api/v1/pos/orders/o1/splits", R"({"id":"o1"})",
         [&] {
             PosSplitConfig c{QString(), QStringLiteral("o1"), QStringLiteral("equal"), 2, std::nullopt, std::nullopt};
             return describeResult(await(PosSplitBillApi::configure(c)), [](const PosOrder& o) { return o.id; });
         },
         "/api/v1/pos/orders/o1/splits", R"({"businessId":"","mode":"equal","seatCount":2})", "o1"},
        {"pay_split_blank_business_is_sent", "POST", "/api/v1/pos/orders/o1/splits/s1/pay", R"({"paid":true})",
         [&] {
             return describeResult(await(PosSplitBillApi::paySplit(dec("3"), QStringLiteral(" "), QStringLiteral("cash"),
                                                                   QStringLiteral("o1"), QStringLiteral("s1"))),
                                   mapText);
         },
         "/api/v1/pos/orders/o1/splits/s1/pay", R"({"businessId":"","amount":3,"method":"cash"})", R"({"paid":true})"},
    };
    runOperationCases(*this, backend, cases);

    // Blank refund ids and business ids are refused before sending; a blank split-bill id goes
    // no further than the shared refusal of an id that would address another path.
    backend.clearRequests();
    const PosSplitConfig blankOrder{QStringLiteral("b1"), QStringLiteral(" "), QStringLiteral("equal"), 2,
                                    std::nullopt,         std::nullopt};
    EXPECT_EQ(describeResult(await(PosSplitBillApi::configure(blankOrder)), [](const PosOrder&) { return QString(); }),
              "ERR:VALIDATION_ERROR");
    EXPECT_EQ(describeResult(await(PosSplitBillApi::paySplit(dec("1"), QStringLiteral("b1"), QStringLiteral("cash"),
                                                             QStringLiteral("o1"), QStringLiteral("  "))),
                             mapText),
              "ERR:VALIDATION_ERROR");
    EXPECT_EQ(describeResult(await(PosRefundApi::listRefunds(PosRefundFilter{})), listIds), "ERR:BAD_REQUEST");
    EXPECT_EQ(describeResult(await(PosRefundApi::getRefundByOrderId(QStringLiteral(" "))), refundId), "ERR:BAD_REQUEST");
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
