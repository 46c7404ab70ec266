/*
 * Builds one request operation per inventory call and hands it to V1ApiInvoker. Most reads start
 * in inventoryRead, which sets the business guard and the data-map decoder; the method then adds
 * its own query items and passes the operation on through runInventoryMap. The product picker
 * decodes straight into stock rows, and the stock lookup posts its ids. The two writes post a body
 * and set no guard. The FromPayload readers make no request: they take a data map from an earlier
 * success and pull rows or paging out of it.
 */
#include "data/remote/v1/inventory/inventory_api.h"
#include "app/base/json/json_read.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/core/area_frame.h"

#include <QtCore/QSet>

using namespace remote;

namespace {

// Every inventory read: GET "inventory-reads/<path>" returning the data map.
ApiOperation<jsonio::JsonMap> inventoryRead(const char* name, const char* path, const QString& businessId)
{
    // Callers trim the business id first, so an id of spaces reaches the businessIdEmpty guard as
    // empty. The path argument is the last segment: "info" gives "inventory-reads/info".
    auto op = area::businessOperation<jsonio::JsonMap>(QString::fromLatin1(name),
                                                       QStringLiteral("inventory-reads/") + QString::fromLatin1(path), businessId,
                                                       area::Guards::businessIdEmpty());
    op.decode = &area::dataMap;
    return op;
}

QCoro::Task<ApiResult<jsonio::JsonMap>> runInventoryMap(ApiOperation<jsonio::JsonMap> op)
{
    return V1ApiInvoker::run(std::move(op));
}

// Page and limit travel as a pair: page 2 with limit 0 adds neither. With both defaults of 0 the
// query carries no paging at all.
void addInventoryPaging(QUrlQuery& q, int page, int limit)
{
    if (page > 0 && limit > 0) {
        addQueryItem(q, QStringLiteral("page"), QString::number(page));
        addQueryItem(q, QStringLiteral("limit"), QString::number(limit));
    }
}

// Adds the trimmed text, or no key when nothing is left: " low " is sent as "low", while "   "
// leaves the query as it was.
void addInventoryText(QUrlQuery& q, const char* key, const QString& value)
{
    if (const QString t = value.trimmed(); !t.isEmpty())
        addQueryItem(q, QString::fromLatin1(key), t);
}

// Keeps the first occurrence of an id and the given order. The comparison comes after trimming and
// minds case: " a", "b", "a ", "" gives a, b, while "A" and "a" both stay.
QStringList distinctTrimmedIds(const QStringList& ids)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& id : ids) {
        const QString t = id.trimmed();
        if (!t.isEmpty() && !seen.contains(t)) {
            seen.insert(t);
            out << t;
        }
    }
    return out;
}

// Lenient reader for replies already in hand: a missing or non-array list gives no records, and a
// bad element is skipped instead of failing the rest. Of three rows whose second cannot be read,
// the first and third come back, so the result may be shorter than the list.
template <typename T>
std::vector<T> inventoryRecords(const jsonio::Value* list)
{
    std::vector<T> out;
    if (!list || !list->is_array())
        return out;
    jsonio::ReadStatus status;
    for (const auto& item : list->get_array())
        if (const auto* m = item.if_object()) {
            T record = T::fromMap(*m, status);
            if (status.ok())
                out.push_back(std::move(record));
            // A fresh status per record keeps one row's failure from being counted against the
            // rows after it.
            status = jsonio::ReadStatus();
        }
    return out;
}

} // namespace

InventoryReadsApi::MapResult InventoryReadsApi::lowStockSummary(QString businessId)
{
    auto op = inventoryRead("inventoryReads.lowStockSummary", "low-stock-summary", businessId.trimmed());
    // The preview length is fixed at 8 here; callers cannot change it.
    addQueryItem(op.query, QStringLiteral("previewLimit"), QStringLiteral("8"));
    return runInventoryMap(std::move(op));
}

InventoryReadsApi::MapResult InventoryReadsApi::productsWithInventoryInfo(QString businessId, bool showLoading,
                                                                          CancelToken cancel, int limit, int page,
                                                                          bool sellOnline, QString view)
{
    auto op = inventoryRead("inventoryReads.productsWithInfo", "products-with-inventory-info", businessId.trimmed());
    op.showLoading = showLoading;
    op.cancel = cancel;
    // False adds no key at all rather than sending "false".
    if (sellOnline)
        addQueryItem(op.query, QStringLiteral("sellOnline"), QStringLiteral("true"));
    addInventoryPaging(op.query, page, limit);
    addInventoryText(op.query, "view", view);
    return runInventoryMap(std::move(op));
}

// The map in a success can go to inventoryTableRowsFromPayload for its rows and to
// paginationFromTableRowsPayload for its paging.
InventoryReadsApi::MapResult InventoryReadsApi::inventoryTableRows(QString businessId, CancelToken cancel, int limit, int page,
                                                                   QString search, QString stockFilter)
{
    auto op = inventoryRead("inventoryReads.tableRows", "inventory-table-rows", businessId.trimmed());
    op.cancel = cancel;
    addInventoryText(op.query, "search", search);
    addInventoryText(op.query, "stockFilter", stockFilter);
    addInventoryPaging(op.query, page, limit);
    return runInventoryMap(std::move(op));
}

// Asks for the movements between two dates, narrowed by products and vendor where given. It pages
// by skip and limit, each sent on its own when above zero, and not by the page and limit pair of
// the other reads.
InventoryReadsApi::MapResult InventoryReadsApi::inventoryHistoryInDateRange(QString businessId, QDateTime startDate,
                                                                            QDateTime endDate, int limit, CancelToken cancel,
                                                                            QString productId, QStringList productIds, int skip,
                                                                            QString vendorId)
{
    auto op = inventoryRead("inventoryReads.history", "history-in-range", businessId.trimmed());
    op.cancel = cancel;
    addQueryItem(op.query, QStringLiteral("startDate"), jsonio::toMapTimeStamp(startDate));
    addQueryItem(op.query, QStringLiteral("endDate"), jsonio::toMapTimeStamp(endDate));
    // The id list wins over the single id. With productIds "p1 ", "p1", "p2" the query gets
    // "p1,p2" and productId is ignored; productId counts only when no usable id is left in the
    // list.
    if (const QStringList ids = distinctTrimmedIds(productIds); !ids.isEmpty())
        addQueryItem(op.query, QStringLiteral("productIds"), ids.join(QLatin1Char(',')));
    else
        addInventoryText(op.query, "productId", productId);
    addInventoryText(op.query, "vendorId", vendorId);
    if (skip > 0)
        addQueryItem(op.query, QStringLiteral("skip"), QString::number(skip));
    if (limit > 0)
        addQueryItem(op.query, QStringLiteral("limit"), QString::number(limit));
    return runInventoryMap(std::move(op));
}

// Decodes to typed rows, so it cannot use inventoryRead, but it keeps the same trimming and
// business guard.
QCoro::Task<ApiResult<std::vector<InventoryInfoData>>> InventoryReadsApi::inventoryProductPicker(QString businessId,
                                                                                                 CancelToken cancel)
{
    const QString id = businessId.trimmed();
    auto op = area::businessOperation<std::vector<InventoryInfoData>>(QStringLiteral("inventoryReads.productPicker"),
                                                                      QStringLiteral("inventory-reads/product-picker"), id,
                                                                      area::Guards::businessIdEmpty());
    op.cancel = cancel;
    // Stricter than inventoryRecords: the first bad row fails the whole reply, so a success never
    // holds a partly read list.
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        using Rows = std::vector<InventoryInfoData>;
        const auto* map = data.if_object();
        const auto* products = map ? map->if_contains("Products") : nullptr;
        // Data that is not an object, a missing "Products" and a null one all count as an empty
        // list, not as a failure.
        if (!products || products->is_null())
            return Decoded<Rows>::ok({});
        if (!products->is_array())
            return Decoded<Rows>::fail(QStringLiteral("Products is not a list"));
        Rows rows;
        // One status can serve all rows because the loop returns on the first failure.
        jsonio::ReadStatus status;
        for (const auto& item : products->get_array()) {
            if (!item.is_object())
                return Decoded<Rows>::fail(QStringLiteral("a product row is not an object"));
            rows.push_back(InventoryInfoData::fromMap(item.get_object(), status));
            if (!status.ok())
                return Decoded<Rows>::fail(status.message());
        }
        return Decoded<Rows>::ok(std::move(rows));
    };
    return V1ApiInvoker::run(std::move(op));
}

// Written as a coroutine because it can answer without a request; the other calls just return the
// invoker's task.
InventoryReadsApi::MapResult InventoryReadsApi::stockLookup(QString businessId, QStringList productIds)
{
    const QString id = businessId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("inventoryReads.stockLookup");
    op.method = "POST";
    op.path = QStringLiteral("inventory-reads/stock-lookup");
    // Must come before the empty-ids check below, which looks at op.guard.
    area::require(op, id, area::Guards::businessIdEmpty());
    const QStringList ids = distinctTrimmedIds(productIds);
    // The shortcut is taken only when no guard is set. With a blank business id and no product
    // ids, the operation still goes to the invoker with its guard, so the bad id is not hidden
    // behind an empty success.
    if (!op.guard && ids.isEmpty())
        co_return ApiResult<jsonio::JsonMap>::success(
            jsonio::JsonMap(jsonio::Object{{"inventoryInfoDataMap", jsonio::Object{}}}));
    op.body = V1ApiInvoker::encode(jsonio::Object{{"businessId", jsonio::str(id)}, {"productIds", jsonio::textList(ids)}});
    op.decode = &area::dataMap;
    auto task = V1ApiInvoker::run(std::move(op));
    co_return co_await std::move(task);
}

InventoryReadsApi::MapResult InventoryReadsApi::inventoryInfo(QString businessId, QStringList productIds)
{
    auto op = inventoryRead("inventoryReads.info", "info", businessId.trimmed());
    // Ids are joined as given, without the trimming and dropping of repeats done in stockLookup;
    // an empty list leaves the key out.
    if (!productIds.isEmpty())
        addQueryItem(op.query, QStringLiteral("productIds"), productIds.join(QLatin1Char(',')));
    return runInventoryMap(std::move(op));
}

std::vector<InventoryInfoData> InventoryReadsApi::inventoryTableRowsFromPayload(const jsonio::JsonMap& payload)
{
    return inventoryRecords<InventoryInfoData>(payload.get().if_contains("Rows"));
}

// Takes "InventoryHistory" first and turns to "inventoryHistory" when that is missing or null. A
// first key holding something other than a list gives no records and does not fall back.
std::vector<InventoryHistory> InventoryReadsApi::inventoryHistoryFromPayload(const jsonio::JsonMap& payload)
{
    const auto* upper = payload.get().if_contains("InventoryHistory");
    if (upper && !upper->is_null())
        return inventoryRecords<InventoryHistory>(upper);
    return inventoryRecords<InventoryHistory>(payload.get().if_contains("inventoryHistory"));
}

ApiPagination InventoryReadsApi::paginationFromTableRowsPayload(const jsonio::JsonMap& payload)
{
    // A missing "Meta", or one that is not an object, gives the empty paging instead of an error.
    if (const auto* meta = payload.get().if_contains("Meta"); meta && meta->is_object())
        return ApiPagination::fromMap(meta->get_object());
    return ApiPagination::emptyPaging();
}

QCoro::Task<ApiResult<jsonio::JsonMap>> InventoryWritesApi::stockIn(jsonio::JsonMap body)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("inventoryWrites.stockIn");
    op.method = "POST";
    op.path = QStringLiteral("inventory-writes/stock-in");
    op.body = V1ApiInvoker::encode(body.get());
    op.decode = &area::dataMap;
    return runInventoryMap(std::move(op));
}

// Unlike the reads, this neither trims nor guards the business id, so a blank one is sent as it
// is. The lines are not checked here either.
QCoro::Task<ApiResult<jsonio::JsonMap>> InventoryWritesApi::adjustStock(QString businessId, jsonio::JsonList lines)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("inventoryWrites.adjustStock");
    op.method = "POST";
    op.path = QStringLiteral("inventory-writes/adjust-stock");
    op.body = V1ApiInvoker::encode(jsonio::Object{{"businessId", jsonio::str(businessId)}, {"lines", lines.get()}});
    op.decode = &area::dataMap;
    return runInventoryMap(std::move(op));
}
