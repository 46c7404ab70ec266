// The point-of-sale catalogue sync across batches, the product search and the cart validation
// report, over real HTTP.
#include "area_test_support.h"

#include "data/remote/v1/pos/pos_cart_api.h"
#include "data/remote/v1/pos/pos_catalog_api.h"

#include <QtCore/QTimeZone>

using namespace areatest;
using namespace remote;
using testsupport::await;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

namespace {

// Returns what follows the first question mark, still percent-encoded, so expectations have to be
// written in encoded form (%3A for a colon). A target without a query gives an empty string.
std::string queryOf(const RecordedRequest& r)
{
    const auto q = r.target.find('?');
    return q == std::string::npos ? std::string() : r.target.substr(q + 1);
}

// Returns the cursor's value as sent, or an empty string when there is none; the scripted servers
// below take empty to mean the first batch.
std::string cursorOf(const RecordedRequest& r)
{
    const std::string q = queryOf(r);
    const auto at = q.find("cursor=");
    if (at == std::string::npos)
        return {};
    const auto end = q.find('&', at);
    // The 7 is the length of "cursor=". In "limit=500&cursor=c1&status=active" the value runs from
    // after the equals sign to the next ampersand, giving "c1"; a cursor at the end of the query
    // runs to the end of the string.
    return q.substr(at + 7, end == std::string::npos ? std::string::npos : end - at - 7);
}

// Builds a JSON array of products with ids p<from> up to p<from+count-1>. A count of 0 gives "[]",
// which the batch cap case relies on.
std::string products(int from, int count)
{
    std::string out;
    for (int i = from; i < from + count; ++i)
        out += std::string(out.empty() ? "" : ",") + R"({"id":"p)" + std::to_string(i) + R"(","productName":"P)"
            + std::to_string(i) + R"(","sellingPrice":10})";
    return "[" + out + "]";
}

// Keeps the list's order, so comparing the ids also checks the order in which batches were merged.
QStringList productIds(const std::vector<Product>& list)
{
    QStringList out;
    for (const auto& p : list)
        out << p.id;
    return out;
}

class PosCatalogTest : public AreaTest {};

TEST_F(PosCatalogTest, SyncMergesBatchesByCursorWithDeletionsAndKeepsTheLastSubCategories)
{
    // The reply is chosen by the cursor the client sends, so the walk only passes through all
    // three batches if each nextCursor is handed back. The stray 5, null and 12 check how entries
    // of the wrong kind are read.
    backend.onRequest("GET", "/api/v1/pos/catalog", [](const RecordedRequest& r) {
        const std::string cursor = cursorOf(r);
        if (cursor.empty())
            return ScriptedReply::json(200, envelope(R"({"items":[{"id":"a"},{"id":"b"},5],"deletedIds":[null,12,"x"],
                "subCategories":[{"id":"s1","name":"Soups"}],"nextCursor":"c1","hasMore":true,"syncedAt":"T1","since":"S"})"));
        // A batch in the middle with no products and a blank syncedAt must not end the walk:
        // hasMore and the cursor decide that.
        if (cursor == "c1")
            return ScriptedReply::json(200, envelope(R"({"items":[],"deletedIds":["y"],"subCategories":[],
                "nextCursor":"c2","hasMore":true,"syncedAt":""})"));
        return ScriptedReply::json(200, envelope(R"({"items":[{"id":"c"}],"subCategories":[{"id":"s2"}],"hasMore":false,
            "syncedAt":"T3","count":"7"})"));
    });
    // 10:00 at five hours ahead of UTC is 05:00 UTC, which is the time the query must carry.
    const QDateTime since(QDate(2025, 3, 1), QTime(10, 0), QTimeZone(5 * 3600));
    auto result = await(PosCatalogApi::syncAll(QStringLiteral(" b1 "), true, since));
    ASSERT_TRUE(result && result->isSuccess());
    const PosCatalogDelta& d = *result->data();
    EXPECT_EQ(productIds(d.products), (QStringList{"a", "b", "c"}));
    // The number 12 is kept as text and the null is dropped; the ids follow batch order, so "y"
    // from the second batch comes last.
    EXPECT_EQ(d.deletedIds, (QStringList{"12", "x", "y"}));
    ASSERT_EQ(d.subCategories.size(), 1u);
    // Subcategories are replaced, not merged: s1 from the first batch is gone once the last batch
    // brings s2.
    EXPECT_EQ(d.subCategories[0].id, "s2");
    EXPECT_EQ(d.syncedAt, "T3");
    // Only the first batch carried a since, and the later batches without one do not wipe it.
    EXPECT_EQ(d.since, "S");
    // The merged count is the number of products gathered (a, b, c), not the "7" that the last
    // batch claims for itself.
    EXPECT_EQ(d.count, 3);
    EXPECT_FALSE(d.truncated);
    EXPECT_FALSE(d.hasMore);
    const auto sent = backend.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(queryOf(sent[0]), "businessId=b1&limit=500&since=2025-03-01T05%3A00%3A00.000Z&status=active");
    // Follow-up requests repeat the same limit, since and status as the first one; the cursor is
    // the only addition, and its place between since and status is part of the expectation.
    EXPECT_EQ(queryOf(sent[1]), "businessId=b1&limit=500&since=2025-03-01T05%3A00%3A00.000Z&cursor=c1&status=active");
    EXPECT_EQ(cursorOf(sent[2]), "c2");
    // The loader is shown and hidden once for the whole walk, not once for each of the three
    // batches.
    EXPECT_EQ(loaderShown, 1);
    EXPECT_EQ(loaderHidden, 1);
}

TEST_F(PosCatalogTest, OneBatchReadsItsOwnFields)
{
    // A single batch is read without the merging of syncAll. A count sent as text is accepted and
    // wins over the number of products (7 against 1), while hasMore sent as the text "true" reads
    // as false. Subcategories alone still leave the delta empty, and data that is not an object
    // gives an empty delta, not a failure.
    struct Case {
        const char* name;
        std::string data;
        int64_t count;
        bool hasMore;
        bool empty;
    } cases[] = {
        {"count_missing_is_product_count", R"({"items":[{"id":"a"},{"id":"b"},{"id":"c"}],"hasMore":"true"})", 3, false, false},
        {"count_as_text", R"({"items":[{"id":"a"}],"count":"7","hasMore":true})", 7, true, false},
        {"only_sub_categories_is_empty", R"({"subCategories":[{"id":"s"}]})", 0, false, true},
        {"not_an_object", R"([1,2])", 0, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/v1/pos/catalog", ScriptedReply::json(200, envelope(c.data)));
        // A blank cursor and a missing since must both stay out of the query, which the check
        // after the loop confirms.
        auto r = await(PosCatalogApi::deltaSync(QStringLiteral("b1"), QStringLiteral("  "), std::nullopt));
        ASSERT_TRUE(r && r->isSuccess());
        EXPECT_EQ(r->data()->count, c.count);
        EXPECT_EQ(r->data()->hasMore, c.hasMore);
        EXPECT_EQ(r->data()->isEmpty(), c.empty);
    }
    // Requests are not cleared between the cases, so this looks at the last of the four.
    EXPECT_EQ(queryOf(backend.requests().back()), "businessId=b1&limit=500&status=active");
}

TEST_F(PosCatalogTest, SyncStopsAtItsCapsWithoutCuttingABatchAndKeepsTheWatermark)
{
    // Each row fixes where the walk has to stop. For the product cap, 71 batches of 700 make
    // 49700, still below 50000, so one more is fetched and the total becomes 50400. With 500 per
    // batch, batch 100 lands on exactly 50000.
    struct Case {
        const char* name;
        int perBatch;       // products in every batch
        bool moreAfterLast; // whether the server still has more when the sync stops
        size_t expectedBatches;
        size_t expectedProducts;
        bool truncated;
    } cases[] = {
        // 72 batches of 700 pass 50000; the 72nd batch is kept whole.
        {"product_cap", 700, true, 72, 50400, true},
        // Batches without products count toward the 200 batches.
        {"batch_cap", 0, true, 200, 0, true},
        // The cap reached exactly as the server runs out: complete.
        {"cap_at_the_end", 500, false, 100, 50000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the request count checked below would include the batches of the earlier
        // cases.
        backend.clearRequests();
        // Every batch repeats the same ids from p0 upward, so the expected totals also show that
        // the merged list is not reduced to distinct ids.
        const std::string batch = products(0, c.perBatch);
        const size_t lastBatch = c.expectedBatches;
        // The handler holds references to this iteration's batch and case. That works because the
        // sync is awaited within the iteration and the next one installs its own handler before
        // sending anything.
        backend.onRequest("GET", "/api/v1/pos/catalog", [&batch, &c, lastBatch](const RecordedRequest& r) {
            const std::string cursor = cursorOf(r);
            // The cursor is the number of the last batch served: no cursor means batch 1, and
            // cursor "71" asks for batch 72.
            const size_t n = cursor.empty() ? 1 : std::stoul(cursor) + 1;
            // With moreAfterLast set the server never says it is done, so only the client's own
            // cap can end the walk. Without it, the last expected batch reports hasMore as false.
            const bool more = n < lastBatch || c.moreAfterLast;
            ScriptedReply reply =
                ScriptedReply::json(200,
                                    envelope(R"({"items":)" + batch + R"(,"deletedIds":["d)" + std::to_string(n)
                                             + R"("],"nextCursor":")" + std::to_string(n) + R"(","hasMore":)"
                                             + (more ? "true" : "false") + R"(,"syncedAt":"T)" + std::to_string(n) + R"("})"));
            // Compressing a hundred thousand products in the fake server took most of the
            // test's time; what is tested is the client's walk.
            reply.compress = false;
            return reply;
        });
        // One wait covers up to 200 round trips or 50400 products, hence the explicit time limit.
        auto result = await(PosCatalogApi::syncAll(QStringLiteral("b1"), false, std::nullopt), std::chrono::seconds(50));
        ASSERT_TRUE(result && result->isSuccess());
        const PosCatalogDelta& d = *result->data();
        EXPECT_EQ(backend.requests().size(), c.expectedBatches);
        EXPECT_EQ(d.products.size(), c.expectedProducts);
        // Each batch deletes one id, so this count shows that every batch was merged, including
        // those without products and the one that reached the cap.
        EXPECT_EQ(size_t(d.deletedIds.size()), c.expectedBatches);
        EXPECT_EQ(d.truncated, c.truncated);
        EXPECT_EQ(d.hasMore, c.truncated);
        // A truncated sync hands back no watermark, so the stored one stays; a complete one the last.
        EXPECT_EQ(d.syncedAt, c.truncated ? QString() : QStringLiteral("T%1").arg(c.expectedBatches));
        // Every reply carries a nextCursor, even the last. A truncated sync returns it, for
        // example "72", as the point where the walk stopped; a complete sync returns none.
        EXPECT_EQ(d.nextCursor, c.truncated ? QString::number(c.expectedBatches) : QString());
    }
}

TEST_F(PosCatalogTest, AFailedBatchFailsTheSyncAndABlankBusinessSendsNothing)
{
    // The first batch succeeds and the second fails, so the products already gathered must not
    // come back as a partial success.
    backend.onRequest("GET", "/api/v1/pos/catalog", [](const RecordedRequest& r) {
        if (cursorOf(r).empty())
            return ScriptedReply::json(200, envelope(R"({"items":[{"id":"a"}],"nextCursor":"c1","hasMore":true})"));
        return ScriptedReply::json(500, refusal("SERVER_ERROR"));
    });
    auto failed = await(PosCatalogApi::syncAll(QStringLiteral("b1"), true, std::nullopt));
    ASSERT_TRUE(failed && failed->isFailure());
    EXPECT_EQ(failed->error()->code(), "SERVER_ERROR");
    // The loader has to be taken down on the failure path as well.
    EXPECT_EQ(loaderHidden, loaderShown);

    backend.clearRequests();
    auto blank = await(PosCatalogApi::syncAll(QStringLiteral("  "), true, std::nullopt));
    ASSERT_TRUE(blank && blank->isFailure());
    EXPECT_EQ(blank->error()->code(), "BUSINESS_ID_REQUIRED");
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(PosCatalogTest, SearchSendsItsBodyWithTheCallersFilters)
{
    // The null under "Products" must not hide the list under "products", and the text entry "x" is
    // skipped.
    backend.on("POST", "/api/v1/pos/products/search",
               ScriptedReply::json(200, envelope(R"({"Products":null,"products":[{"id":"m1"},"x",{"id":"m2"}]})")));
    // The caller's filters are laid over the defaults: a limit of 5 replaces 100, a blank value is
    // dropped, and new keys are added. The search text is trimmed, and its key is left out when
    // nothing remains.
    struct Case {
        QString text;
        const char* filters;
        std::string body;
    } cases[] = {
        {QStringLiteral(" soup "), R"({"categoryId":"c1","blank":" "})",
         R"({"businessId":"b1","page":1,"limit":100,"sortBy":"orderIndex","sortDir":"asc","view":"pos","search":"soup","categoryId":"c1"})"},
        {QStringLiteral("   "), R"({"limit":5})",
         R"({"businessId":"b1","page":1,"limit":5,"sortBy":"orderIndex","sortDir":"asc","view":"pos"})"},
    };
    for (const auto& c : cases) {
        backend.clearRequests();
        auto r = await(PosCatalogApi::search(QStringLiteral("b1"), CancelToken(),
                                             jsonio::JsonMap(boost::json::parse(c.filters).as_object()), c.text));
        ASSERT_TRUE(r && r->isSuccess());
        EXPECT_EQ(productIds(*r->data()), (QStringList{"m1", "m2"}));
        EXPECT_EQ(canonicalJson(onlyRequest().body), canonicalJson(c.body));
    }
}

// ---- cart validation ----------------------------------------------------------------------------

class PosCartTest : public AreaTest {};

// One line with a blank variant and no meta, one with both. The second leaves qty unset and is
// expected on the wire with 1, while the blank variant must not be sent at all.
std::vector<PosCartLine> cartLines()
{
    PosCartLine plain;
    plain.productId = QStringLiteral(" p1 ");
    plain.qty = 2;
    plain.variantKey = QStringLiteral("  ");
    plain.expectedPrice = 150;
    PosCartLine withOptions;
    withOptions.productId = QStringLiteral("p2");
    withOptions.variantKey = QStringLiteral(" large ");
    withOptions.expectedPrice = 90;
    withOptions.meta = jsonio::JsonMap(boost::json::parse(R"({"selectedOptions":[{"id":"o1"}]})").as_object());
    return {plain, withOptions};
}

// Flattens a report into one line so that a table row can state it whole. A missing amount is
// shown as "-", which keeps it apart from one that was read as 0; a price change reads
// "p1$150->160.5".
QString describeReport(const PosCartValidation& v)
{
    QStringList parts{v.ok ? QStringLiteral("ok") : QStringLiteral("refused")};
    auto num = [](const std::optional<Decimal>& d) { return d ? d->toString() : QStringLiteral("-"); };
    for (const auto& u : v.unavailable) {
        QString line =
            u.productId + QLatin1Char(':') + u.reason + QLatin1Char(':') + num(u.requested) + QLatin1Char('/') + num(u.available);
        for (const auto& s : u.stockShortages)
            line += QLatin1Char('[') + s.role + QLatin1Char(' ') + s.productId + QLatin1Char(' ') + s.requested.toString()
                + QLatin1Char('/') + s.available.toString() + QLatin1Char(']');
        parts << line;
    }
    for (const auto& p : v.priceChanged)
        parts << p.productId + QLatin1Char('$') + p.expectedPrice.toString() + QLatin1String("->") + p.currentPrice.toString();
    return parts.join(QLatin1Char(' '));
}

TEST_F(PosCartTest, ValidateSendsTheLinesAndReadsTheReport)
{
    const std::string sentBody =
        R"({"businessId":"b1","lines":[{"productId":"p1","qty":2,"expectedPrice":150},
            {"productId":"p2","qty":1,"variantKey":"large","expectedPrice":90,"meta":{"selectedOptions":[{"id":"o1"}]}}]})";
    // Only a real true counts as ok; the text "true" and a missing key both mean refused. An
    // amount that is there but unreadable ("two") becomes 0, while an absent one stays missing.
    // Within a shortage, an absent requested is 0 as well, which gives "0/1" for i1. Entries that
    // are not objects are skipped.
    struct Case {
        const char* name;
        std::string data;
        QString described; // or "ERR:<code>"
    } cases[] = {
        {"ok", R"({"ok":true,"unavailable":[],"priceChanged":[],"inventoryChecked":true})", "ok"},
        {"ok_as_text_is_not_ok", R"({"ok":"true"})", "refused"},
        {"no_ok_is_not_ok", R"({"unavailable":[{"productId":"p2","reason":"INACTIVE"}]})", "refused p2:INACTIVE:-/-"},
        {"lines_kept_even_when_ok", R"({"ok":true,"unavailable":[{"productId":"p1","reason":"NOT_FOUND"}]})",
         "ok p1:NOT_FOUND:-/-"},
        {"unavailable_with_shortages",
         R"({"ok":false,"unavailable":[7,{"productId":"p2","reason":"INSUFFICIENT_STOCK","requested":"2.5","available":"two",
             "hasNestedStock":true,"stockShortages":[{"productId":"i1","role":"INGREDIENT","available":1},"x"]}],
             "priceChanged":[{"productId":"p1","expectedPrice":150,"currentPrice":"160.5"}]})",
         "refused p2:INSUFFICIENT_STOCK:2.5/0[INGREDIENT i1 0/1] p1$150->160.5"},
        // No report object: an ok report without lines, so the placement goes ahead.
        {"data_not_an_object", R"("fine")", "ok"},
        {"no_data", "null", "ok"},
        {"data_a_list", R"([{"ok":false}])", "ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, envelope(c.data)));
        auto r = await(PosCartApi::validate(QStringLiteral(" b1 "), cartLines()));
        EXPECT_EQ(describeResult(r, describeReport), c.described);
        // The body must be the same whatever the reply is; the expected text is wrapped over two
        // lines, so both sides are put through canonicalJson.
        EXPECT_EQ(canonicalJson(onlyRequest().body), canonicalJson(sentBody));
    }
    backend.clearRequests();
    // Business id and lines are both missing here, so the code returned shows that the business id
    // is checked first.
    auto blank = await(PosCartApi::validate(QStringLiteral(" "), {}));
    EXPECT_EQ(describeResult(blank, describeReport), "ERR:BUSINESS_ID_REQUIRED");
    auto empty = await(PosCartApi::validate(QStringLiteral("b1"), {}));
    EXPECT_EQ(describeResult(empty, describeReport), "ERR:VALIDATION_ERROR");
    EXPECT_TRUE(backend.requests().empty());
}

} // namespace
