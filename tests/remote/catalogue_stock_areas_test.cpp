// Products, promo codes and inventory reads and writes over real HTTP: each operation's method,
// path, query and body, what its caller gets back, and the write forms that need care.
#include "area_test_support.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/promo/promo_code_api.h"

#include <QtCore/QTimeZone>

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::ScriptedReply;

namespace {

QString mapText(const jsonio::JsonMap& m)
{
    return QString::fromStdString(boost::json::serialize(m.get()));
}

template <typename T>
QString idsOfRecords(const T& list)
{
    QStringList ids;
    for (const auto& r : list)
        ids << r.id;
    return ids.join(QLatin1Char(','));
}

boost::json::object bodyOf(const testsupport::RecordedRequest& r)
{
    return boost::json::parse(r.body).as_object();
}

class CatalogueStockAreasTest : public AreaTest {};

TEST_F(CatalogueStockAreasTest, ProductOperations)
{
    auto productId = [](const Product& p) { return p.id; };
    auto page = [](const PaginatedList<Product>& p) {
        return idsOfRecords(p.items) + QStringLiteral("|") + p.pagination->toString();
    };
    std::vector<OperationCase> cases = {
        {"list_defaults", "GET", "/api/v1/products", R"({"Products":null,"items":[{"id":"a"},3]})",
         [&] { return describeResult(await(ProductApi::list(QStringLiteral(" b1 "), 0, 0, QString())), page); },
         "/api/v1/products?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc", "",
         "a|ApiPagination(page=1/0, limit=10, total=0, hasNext=false, hasPrev=false)"},
        {"list_view_and_filters", "GET", "/api/v1/products", R"({"products":[{"id":"b"}]})",
         [&] {
             return describeResult(
                 await(ProductApi::list(QStringLiteral("b1"), 50, 2, QStringLiteral(" pos "),
                                        jsonMap(R"({"productType":"RM","blank":" ","off":false,"none":null})"))),
                 page);
         },
         "/api/v1/products?businessId=b1&page=2&limit=50&sortBy=createdDate&sortDir=desc&view=pos&productType=RM&off=false", "",
         "b|ApiPagination(page=1/0, limit=10, total=0, hasNext=false, hasPrev=false)"},
        {"get", "GET", "/api/v1/products/p1", R"({"product":{"id":"p1"},"id":"outer"})",
         [&] { return describeResult(await(ProductApi::getById(QStringLiteral(" p1 "))), productId); }, "/api/v1/products/p1", "",
         "p1"},
        {"patch", "PATCH", "/api/v1/products/p1", R"({"id":"p1"})",
         [&] { return describeResult(await(ProductApi::patch(QStringLiteral("p1"), jsonMap(R"({"stock":4})"))), productId); },
         "/api/v1/products/p1", R"({"stock":4})", "p1"},
        {"approve", "PATCH", "/api/v1/products/p2", R"({"id":"p2"})",
         [&] { return describeResult(await(ProductApi::approve(QStringLiteral("p2"))), productId); }, "/api/v1/products/p2",
         R"({"approvalStatus":"approved"})", "p2"},
        {"delete", "DELETE", "/api/v1/products/p3", R"("ignored")",
         [&] {
             return describeResult(await(ProductApi::remove(QStringLiteral("p3"))), [](bool b) { return QString::number(b); });
         },
         "/api/v1/products/p3", "", "1"},
        {"bulk_alerts", "PATCH", "/api/v1/products/bulk/low-inventory-alerts", R"({"updated":1})",
         [&] {
             jsonio::JsonList updates(boost::json::parse(R"([{"id":"p1","lowInventoryAlert":3}])").as_array());
             return describeResult(await(ProductApi::bulkPatchLowInventoryAlerts(QStringLiteral("b1"), updates)), mapText);
         },
         "/api/v1/products/bulk/low-inventory-alerts", R"({"businessId":"b1","updates":[{"id":"p1","lowInventoryAlert":3}]})",
         R"({"updated":1})"},
        {"bulk_create_without_created", "POST", "/api/v1/products/bulk", R"({"other":[]})",
         [&] {
             Product p = Product::empty();
             p.productName = QStringLiteral("Tea");
             return describeResult(await(ProductApi::bulkCreate({p}, QStringLiteral("b1"))),
                                   [](const std::vector<Product>& v) { return QString::number(v.size()); });
         },
         "/api/v1/products/bulk", "", "0"},
    };
    // The bulk body is the create form of each product; checked below rather than spelled out.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on(c.method, c.path, ScriptedReply::json(200, envelope(c.replyData)));
        EXPECT_EQ(c.call(), c.result);
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.method, c.method);
        EXPECT_EQ(sent.target, c.target);
        if (std::string(c.name) != "bulk_create_without_created") {
            EXPECT_EQ(canonicalJson(sent.body), canonicalJson(c.body));
        }
    }
    const auto bulk = bodyOf(backend.requests().back());
    EXPECT_EQ(bulk.at("businessId"), "b1");
    ASSERT_EQ(bulk.at("items").as_array().size(), 1u);
    EXPECT_FALSE(bulk.at("items").as_array()[0].as_object().contains("id"));
}

TEST_F(CatalogueStockAreasTest, ProductWriteFormsDropScreenStateAndClearARemovedExpiryDate)
{
    backend.on("POST", "/api/v1/products", ScriptedReply::json(200, envelope(R"({"id":"new"})")));
    backend.on("PUT", "/api/v1/products/p1", ScriptedReply::json(200, envelope(R"({"id":"p1"})")));
    Product p = Product::empty();
    p.id = QStringLiteral("p1");
    p.productName = QStringLiteral("  ");
    p.isSelected = true;
    p.expiryDate = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    struct Case {
        const char* name;
        bool hasExpiry, hadExpiry;
        bool sendsExpiry;
        bool expiryIsNull;
    } cases[] = {
        {"kept", true, true, true, false},
        {"removed_in_editor", false, true, true, true},
        {"never_had_one", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        p.hasExpiryDate = c.hasExpiry;
        p.hadExpiryDateOnLoad = c.hadExpiry;
        ASSERT_TRUE(await(ProductApi::update(QStringLiteral("p1"), p, QStringLiteral(" b1 ")))->isSuccess());
        const auto body = bodyOf(onlyRequest());
        EXPECT_FALSE(body.contains("id"));
        EXPECT_FALSE(body.contains("createdDate"));
        EXPECT_FALSE(body.contains("isSelected"));
        EXPECT_FALSE(body.contains("selectedQuantity"));
        EXPECT_EQ(body.at("businessId"), "b1");
        EXPECT_EQ(body.contains("expiryDate"), c.sendsExpiry);
        if (c.sendsExpiry) {
            EXPECT_EQ(body.at("expiryDate").is_null(), c.expiryIsNull);
        }
    }
    // The create form keeps the product's approval and expiry date as its map writes them: a
    // product without a date goes with "expiryDate" null, in one create as in a bulk one.
    p.approvalStatus = QStringLiteral("10");
    p.hasExpiryDate = false;
    backend.clearRequests();
    ASSERT_TRUE(await(ProductApi::create(p, QStringLiteral("b1")))->isSuccess());
    const auto created = bodyOf(onlyRequest());
    EXPECT_FALSE(created.contains("id"));
    EXPECT_FALSE(created.contains("isSelected"));
    EXPECT_TRUE(created.contains("createdDate"));
    EXPECT_EQ(created.at("productName"), "");
    EXPECT_EQ(created.at("approvalStatus"), "10");
    ASSERT_TRUE(created.contains("expiryDate"));
    EXPECT_TRUE(created.at("expiryDate").is_null());
    backend.on("POST", "/api/v1/products/bulk", ScriptedReply::json(200, envelope(R"({"created":[{"id":"n1"}]})")));
    backend.clearRequests();
    const int loaderBefore = loaderShown;
    auto bulk = await(ProductApi::bulkCreate({p}, QStringLiteral("b1")));
    ASSERT_TRUE(bulk && bulk->isSuccess());
    EXPECT_EQ(loaderShown, loaderBefore) << "a bulk create shows no loader";
    const auto bulkItem = bodyOf(onlyRequest()).at("items").as_array().at(0).as_object();
    EXPECT_EQ(bulkItem.at("approvalStatus"), "10");
    ASSERT_TRUE(bulkItem.contains("expiryDate"));
    EXPECT_TRUE(bulkItem.at("expiryDate").is_null());

    // Guards.
    backend.clearRequests();
    auto pid = [](const Product& x) { return x.id; };
    EXPECT_EQ(describeResult(await(ProductApi::patch(QStringLiteral("p1"), jsonio::JsonMap())), pid), "ERR:VALIDATION_ERROR");
    EXPECT_EQ(describeResult(await(ProductApi::update(QStringLiteral(" "), p, QStringLiteral("b1"))), pid),
              "ERR:VALIDATION_ERROR");
    EXPECT_EQ(describeResult(await(ProductApi::create(p, QStringLiteral(" "))), pid), "ERR:BUSINESS_ID_REQUIRED");
    auto empty = await(ProductApi::bulkCreate({}, QStringLiteral("b1")));
    ASSERT_TRUE(empty && empty->isSuccess());
    EXPECT_TRUE(empty->data()->empty());
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(CatalogueStockAreasTest, PromoCodeOperations)
{
    auto promoIds = [](const std::vector<PromoCode>& list) { return idsOfRecords(list); };
    std::vector<OperationCase> cases = {
        {"list", "GET", "/api/v1/promo-codes", R"({"PromoCodes":[{"id":"c1"},"x"]})",
         [&] {
             return describeResult(await(PromoCodeApi::list(QStringLiteral("b1"), jsonMap(R"({"endTo":" ","isPublic":true})"), 0,
                                                            0, QStringLiteral("  "))),
                                   [](const PaginatedList<PromoCode>& p) { return idsOfRecords(p.items); });
         },
         "/api/v1/promo-codes?businessId=b1&page=1&limit=10&sortBy=createdDate&sortDir=desc&view=summary&isPublic=true", "",
         "c1"},
        {"find_by_code", "GET", "/api/v1/promo-codes/by-code", R"([{"id":"c2"}])",
         [&] {
             return describeResult(await(PromoCodeApi::findByCode(QStringLiteral("b1"), QStringLiteral(" SAVE10 "))), promoIds);
         },
         "/api/v1/promo-codes/by-code?businessId=b1&code=SAVE10", "", "c2"},
        {"find_by_code_none", "GET", "/api/v1/promo-codes/by-code", R"({"PromoCodes":[]})",
         [&] { return describeResult(await(PromoCodeApi::findByCode(QStringLiteral("b1"), QStringLiteral("X"))), promoIds); },
         "/api/v1/promo-codes/by-code?businessId=b1&code=X", "", ""},
        {"get", "GET", "/api/v1/promo-codes/c3", R"({"promoCode":{"id":"c3"}})",
         [&] {
             return describeResult(await(PromoCodeApi::getById(QStringLiteral("c3"))), [](const PromoCode& c) { return c.id; });
         },
         "/api/v1/promo-codes/c3", "", "c3"},
        {"totals_batch", "GET", "/api/v1/promo-codes/totals-batch",
         R"({"PromoTotals":[{"promoCode":"A","businessId":"b1","totalUsageCount":4,"lastUpdatedAt":"2025-01-01T00:00:00Z"}]})",
         [&] {
             return describeResult(await(PromoCodeApi::getUsageTotalsBatch(
                                       QStringLiteral("b1"),
                                       {QStringLiteral("A"), QStringLiteral(" "), QStringLiteral(" B "), QStringLiteral("A")})),
                                   [](const std::vector<PromoTotals>& t) {
                                       return t.empty() ? QString() : t[0].promoCode + QString::number(t[0].totalUsageCount);
                                   });
         },
         "/api/v1/promo-codes/totals-batch?businessId=b1&codes=A%2CB%2CA", "", "A4"},
        {"usage_stats_list_data", "GET", "/api/v1/promo-codes/usage-stats", R"([1])",
         [&] {
             return describeResult(
                 await(PromoCodeApi::getUsageStats(QStringLiteral("b1"), QStringLiteral("A"))), [](const PromoUsageStats& s) {
                     return QString::number(s.totalOrders) + QLatin1Char('/') + QString::number(s.remainingUses);
                 });
         },
         "/api/v1/promo-codes/usage-stats?businessId=b1&code=A", "", "0/-1"},
    };
    runOperationCases(*this, backend, cases);

    // The update form sends each of its four texts trimmed and only when it holds something; the
    // numbers, flags, dates and products always.
    backend.on("PUT", "/api/v1/promo-codes/c1", ScriptedReply::json(200, envelope(R"({"id":"c1"})")));
    PromoCode promo = PromoCode::empty(QTimeZone::utc());
    promo.title = QStringLiteral(" Ten off ");
    promo.description = QStringLiteral(" Weekdays ");
    promo.code = QStringLiteral("TEN");
    promo.discountTypeCode = QStringLiteral("01");
    promo.discount = 10;
    promo.startedDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0), QTimeZone(7200));
    promo.endDate = QDateTime(QDate(2025, 2, 1), QTime(0, 0), QTimeZone::utc());
    const std::string rest = R"("totalOrderUsingPromo":0,"minOrderAmount":-1,"maxOrderCountForSameUser":-1,"discount":10,
                 "izPromoAppliedOnProducts":false,"isPublic":false,"startedDate":"2024-12-31T22:00:00.000Z",
                 "endDate":"2025-02-01T00:00:00.000Z","promoProducts":[]})";
    struct PromoTextCase {
        const char* name;
        QString PromoCode::*field;
        QString value;
        std::string texts; // the body's keys up to the numbers
    };
    const std::vector<PromoTextCase> textCases = {
        {"all_set", &PromoCode::title, QStringLiteral(" Ten off "),
         R"("title":"Ten off","description":"Weekdays","code":"TEN","discountTypeCode":"01",)"},
        {"blank_title", &PromoCode::title, QStringLiteral("  "), R"("description":"Weekdays","code":"TEN","discountTypeCode":"01",)"},
        {"blank_description", &PromoCode::description, QStringLiteral("   "),
         R"("title":"Ten off","code":"TEN","discountTypeCode":"01",)"},
        {"empty_code", &PromoCode::code, QString(), R"("title":"Ten off","description":"Weekdays","discountTypeCode":"01",)"},
        {"empty_type", &PromoCode::discountTypeCode, QString(), R"("title":"Ten off","description":"Weekdays","code":"TEN",)"},
    };
    for (const auto& c : textCases) {
        SCOPED_TRACE(c.name);
        PromoCode edited = promo;
        edited.*c.field = c.value;
        backend.clearRequests();
        ASSERT_TRUE(await(PromoCodeApi::update(QStringLiteral("c1"), edited, QStringLiteral("b1")))->isSuccess());
        EXPECT_EQ(canonicalJson(onlyRequest().body), canonicalJson(R"({"businessId":"b1",)" + c.texts + rest));
    }
    backend.clearRequests();
    EXPECT_EQ(describeResult(await(PromoCodeApi::getUsageTotalsBatch(QStringLiteral("b1"), {QStringLiteral(" ")})),
                             [](const std::vector<PromoTotals>& t) { return QString::number(t.size()); }),
              "0");
    EXPECT_EQ(describeResult(await(PromoCodeApi::findByCode(QStringLiteral("b1"), QStringLiteral(" "))), promoIds),
              "ERR:VALIDATION_ERROR");
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(CatalogueStockAreasTest, PromoListAllHidesItsLoaderWhenAPageFails)
{
    backend.onSequence("GET", "/api/v1/promo-codes",
                       {ScriptedReply::json(200, envelope(R"([{"id":"a"}])", R"({"pagination":{"hasNext":true}})")),
                        ScriptedReply::json(503, refusal("UNAVAILABLE"))});
    auto r = await(PromoCodeApi::listAll(QStringLiteral("b1"), true));
    ASSERT_TRUE(r && r->isFailure());
    EXPECT_EQ(r->error()->code(), "UNAVAILABLE");
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
}

TEST_F(CatalogueStockAreasTest, InventoryOperations)
{
    const QDateTime start(QDate(2025, 3, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime end(QDate(2025, 3, 31), QTime(0, 0), QTimeZone::utc());
    std::vector<OperationCase> cases = {
        {"low_stock", "GET", "/api/v1/inventory-reads/low-stock-summary", R"({"lowStockCount":2})",
         [&] { return describeResult(await(InventoryReadsApi::lowStockSummary(QStringLiteral(" b1 "))), mapText); },
         "/api/v1/inventory-reads/low-stock-summary?businessId=b1&previewLimit=8", "", R"({"lowStockCount":2})"},
        {"products_with_info_no_paging", "GET", "/api/v1/inventory-reads/products-with-inventory-info", R"([1])",
         [&] {
             return describeResult(await(InventoryReadsApi::productsWithInventoryInfo(QStringLiteral("b1"), false, {}, 100, 0,
                                                                                      true, QStringLiteral(" full "))),
                                   mapText);
         },
         "/api/v1/inventory-reads/products-with-inventory-info?businessId=b1&sellOnline=true&view=full", "", "{}"},
        {"table_rows", "GET", "/api/v1/inventory-reads/inventory-table-rows", R"({"Rows":[]})",
         [&] {
             return describeResult(
                 await(InventoryReadsApi::inventoryTableRows(QStringLiteral("b1"), {}, 25, 2, QStringLiteral(" milk "),
                                                             QStringLiteral("STOCK_ALERTS"))),
                 mapText);
         },
         "/api/v1/inventory-reads/inventory-table-rows?businessId=b1&search=milk&stockFilter=STOCK_ALERTS&page=2&limit=25", "",
         R"({"Rows":[]})"},
        {"history_ids_win", "GET", "/api/v1/inventory-reads/history-in-range", R"({})",
         [&] {
             return describeResult(await(InventoryReadsApi::inventoryHistoryInDateRange(
                                       QStringLiteral("b1"), start, end, 50, {}, QStringLiteral("single"),
                                       {QStringLiteral(" a"), QStringLiteral("a"), QStringLiteral(""), QStringLiteral("b")}, 0,
                                       QStringLiteral(" v1 "))),
                                   mapText);
         },
         "/api/v1/inventory-reads/history-in-range?businessId=b1&startDate=2025-03-01T00%3A00%3A00.000Z"
         "&endDate=2025-03-31T00%3A00%3A00.000Z&productIds=a%2Cb&vendorId=v1&limit=50",
         "", "{}"},
        {"history_single", "GET", "/api/v1/inventory-reads/history-in-range", R"({})",
         [&] {
             return describeResult(await(InventoryReadsApi::inventoryHistoryInDateRange(QStringLiteral("b1"), start, end, 0, {},
                                                                                        QStringLiteral(" p9 "), {}, 20)),
                                   mapText);
         },
         "/api/v1/inventory-reads/history-in-range?businessId=b1&startDate=2025-03-01T00%3A00%3A00.000Z"
         "&endDate=2025-03-31T00%3A00%3A00.000Z&productId=p9&skip=20",
         "", "{}"},
        {"stock_lookup", "POST", "/api/v1/inventory-reads/stock-lookup", R"({"inventoryInfoDataMap":{"a":{}}})",
         [&] {
             return describeResult(await(InventoryReadsApi::stockLookup(
                                       QStringLiteral("b1"),
                                       {QStringLiteral(" a"), QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")})),
                                   mapText);
         },
         "/api/v1/inventory-reads/stock-lookup", R"({"businessId":"b1","productIds":["a","b"]})",
         R"({"inventoryInfoDataMap":{"a":{}}})"},
        {"info_empty_ids", "GET", "/api/v1/inventory-reads/info", R"({"InventoryInfo":{}})",
         [&] { return describeResult(await(InventoryReadsApi::inventoryInfo(QStringLiteral("b1"), {})), mapText); },
         "/api/v1/inventory-reads/info?businessId=b1", "", R"({"InventoryInfo":{}})"},
        {"picker_without_products", "GET", "/api/v1/inventory-reads/product-picker", R"({"Products":null})",
         [&] {
             return describeResult(await(InventoryReadsApi::inventoryProductPicker(QStringLiteral("b1"), {})),
                                   [](const std::vector<InventoryInfoData>& rows) { return QString::number(rows.size()); });
         },
         "/api/v1/inventory-reads/product-picker?businessId=b1", "", "0"},
        {"picker_bad_element_fails", "GET", "/api/v1/inventory-reads/product-picker", R"({"Products":[1]})",
         [&] {
             return describeResult(await(InventoryReadsApi::inventoryProductPicker(QStringLiteral("b1"), {})),
                                   [](const std::vector<InventoryInfoData>& rows) { return QString::number(rows.size()); });
         },
         "/api/v1/inventory-reads/product-picker?businessId=b1", "", "ERR:PARSE_ERROR"},
        {"stock_in_as_given", "POST", "/api/v1/inventory-writes/stock-in", R"({"historyWritten":2})",
         [&] {
             return describeResult(
                 await(InventoryWritesApi::stockIn(jsonMap(R"({"businessId":"b1","historyLines":[],"products":[]})"))), mapText);
         },
         "/api/v1/inventory-writes/stock-in", R"({"businessId":"b1","historyLines":[],"products":[]})",
         R"({"historyWritten":2})"},
        {"adjust_untrimmed", "POST", "/api/v1/inventory-writes/adjust-stock", R"([1])",
         [&] {
             jsonio::JsonList lines(boost::json::parse(R"([{"productId":"p1","deltaQty":-2}])").as_array());
             return describeResult(await(InventoryWritesApi::adjustStock(QStringLiteral(" b1 "), lines)), mapText);
         },
         "/api/v1/inventory-writes/adjust-stock", R"({"businessId":" b1 ","lines":[{"productId":"p1","deltaQty":-2}]})", "{}"},
    };
    runOperationCases(*this, backend, cases);

    backend.clearRequests();
    auto noIds = await(InventoryReadsApi::stockLookup(QStringLiteral("b1"), {QStringLiteral(" ")}));
    EXPECT_EQ(describeResult(noIds, mapText), R"({"inventoryInfoDataMap":{}})");
    auto blank = await(InventoryReadsApi::lowStockSummary(QStringLiteral(" ")));
    ASSERT_TRUE(blank && blank->isFailure());
    EXPECT_EQ(blank->error()->message(), "business id empty");
    EXPECT_TRUE(backend.requests().empty());

    // Readers of the replies.
    const jsonio::JsonMap payload = jsonMap(R"({"InventoryHistory":null,"inventoryHistory":[],"Meta":{"page":2,"total":30}})");
    EXPECT_TRUE(InventoryReadsApi::inventoryHistoryFromPayload(payload).empty());
    EXPECT_EQ(InventoryReadsApi::paginationFromTableRowsPayload(payload).totalPages, 3);
    EXPECT_EQ(InventoryReadsApi::paginationFromTableRowsPayload(jsonMap("{}")), ApiPagination::emptyPaging());
}

} // namespace
