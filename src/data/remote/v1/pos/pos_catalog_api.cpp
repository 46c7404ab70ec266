/*
 * Fetches the product catalogue in batches and searches products on the server. deltaSync asks for
 * one batch; syncAll calls it in a loop, feeds the cursor of each reply into the next request and
 * folds the batches into one change set. Both read replies through decodeCatalog, while search has
 * its own request and reader. Nothing is stored here: the watermark comes in as since and goes
 * back to the caller as syncedAt.
 */
#include "data/remote/v1/pos/pos_catalog_api.h"
#include "app/base/json/json_read.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/products/product_api.h"

using namespace remote;

Decoded<PosCatalogDelta> PosCatalogPayload::decodeCatalog(const jsonio::Value& data)
{
    const auto* map = data.if_object();
    if (!map)
        return Decoded<PosCatalogDelta>::ok(PosCatalogDelta::empty());
    jsonio::ReadStatus status;
    PosCatalogDelta delta = PosCatalogDelta::fromMap(*map, status);
    // One failed read refuses the whole batch, and syncAll then ends with that failure instead of
    // merging a batch with gaps.
    if (!status.ok())
        return Decoded<PosCatalogDelta>::fail(status.message());
    return Decoded<PosCatalogDelta>::ok(std::move(delta));
}

QCoro::Task<ApiResult<PosCatalogDelta>> PosCatalogApi::deltaSync(QString businessId, QString cursor,
                                                                 std::optional<QDateTime> since)
{
    const QString id = businessId.trimmed();
    auto op = area::businessOperation<PosCatalogDelta>(QStringLiteral("pos.catalog"), QStringLiteral("pos/catalog"), id);
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(kBatchSize));
    if (since)
        addQueryItem(op.query, QStringLiteral("since"), jsonio::toMapTimeStamp(*since));
    // The first batch has no cursor, so the item is left out rather than sent empty.
    if (const QString c = cursor.trimmed(); !c.isEmpty())
        addQueryItem(op.query, QStringLiteral("cursor"), c);
    addQueryItem(op.query, QStringLiteral("status"), QStringLiteral("active"));
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) { return PosCatalogPayload::decodeCatalog(data); };
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PosCatalogDelta>> PosCatalogApi::syncAll(QString businessId, bool showLoading,
                                                               std::optional<QDateTime> since)
{
    const QString id = businessId.trimmed();
    // Checked before the loader is created, so a blank id returns without starting it. The one
    // loader object then lives through all batches.
    if (id.isEmpty())
        co_return ApiResult<PosCatalogDelta>::failure(area::Guards::businessIdRequired());
    fw::LoaderScope loader(showLoading);
    PosCatalogDelta merged;
    QString cursor;
    bool more = false;
    for (int batch = 0; batch < kMaxBatches; ++batch) {
        auto task = deltaSync(id, cursor, since);
        ApiResult<PosCatalogDelta> result = co_await std::move(task);
        // A failure in a later batch drops everything merged so far; the caller gets either a
        // merged result or an error.
        if (result.isFailure())
            co_return ApiResult<PosCatalogDelta>::failure(*result.error());
        PosCatalogDelta& delta = *result.data();
        // Whole batches only: a product left out of a batch whose cursor moved on would be lost
        // until its next change.
        if (merged.products.empty())
            merged.products = std::move(delta.products);
        else
            merged.products.insert(merged.products.end(), std::make_move_iterator(delta.products.begin()),
                                   std::make_move_iterator(delta.products.end()));
        merged.deletedIds += delta.deletedIds;
        if (!delta.syncedAt.isEmpty())
            merged.syncedAt = delta.syncedAt;
        if (!delta.since.isEmpty())
            merged.since = delta.since;
        // Subcategories are replaced, not appended: the last batch that carries some wins, and a
        // batch without them leaves the earlier list alone.
        if (!delta.subCategories.empty())
            merged.subCategories = std::move(delta.subCategories);
        // hasMore without a cursor counts as the end, because deltaSync would omit the blank
        // cursor and ask for the first batch again.
        more = delta.hasMore && !delta.nextCursor.isEmpty();
        cursor = delta.nextCursor;
        // Tested after the merge, so the total may pass the cap: 49,800 products plus a batch of
        // 500 gives 50,300. Full batches reach this cap after 100 rounds; kMaxBatches matters when
        // batches bring few products, for example mostly deletions.
        if (!more || int(merged.products.size()) >= kMaxProducts)
            break;
    }
    merged.count = int64_t(merged.products.size());
    // Still true only when a cap ended the loop. Reaching the product cap with the server's last
    // batch is a complete sync and keeps its syncedAt.
    if (more) {
        merged.truncated = true;
        merged.hasMore = true;
        merged.nextCursor = cursor;
        merged.syncedAt.clear();
    }
    co_return ApiResult<PosCatalogDelta>::success(std::move(merged));
}

QCoro::Task<ApiResult<std::vector<Product>>> PosCatalogApi::search(QString businessId, CancelToken cancel,
                                                                   jsonio::JsonMap filters, QString text)
{
    const QString id = businessId.trimmed();
    // Page and limit are fixed here, as this method offers its caller no paging.
    jsonio::Object body{{"businessId", jsonio::str(id)}, {"page", 1},        {"limit", 100},
                        {"sortBy", "orderIndex"},        {"sortDir", "asc"}, {"view", "pos"}};
    area::putTrimmedIfSet(body, "search", text);
    area::mergeFilters(body, filters.get());
    auto op = area::bodyOperation<std::vector<Product>>(
        QStringLiteral("pos.products.search"), "POST", QStringLiteral("pos/products/search"), body,
        [](const jsonio::Value& data, const jsonio::Value&) { return ProductPayload::decodeList(data); });
    op.cancel = cancel;
    area::require(op, id, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}
