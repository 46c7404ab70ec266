// The back end's inventory reads (stock of products, table rows, history, low-stock summary,
// picker and lookups; most hand back the reply's data map) and stock writes (stock-in and
// per-product adjustments).
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/inventory.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class InventoryReadsApi {
public:
    using MapResult = QCoro::Task<remote::ApiResult<jsonio::JsonMap>>;

    static MapResult lowStockSummary(QString businessId);
    static MapResult productsWithInventoryInfo(QString businessId, bool showLoading, remote::CancelToken cancel = {},
                                               int limit = 0, int page = 0, bool sellOnline = false, QString view = {});
    static MapResult inventoryTableRows(QString businessId, remote::CancelToken cancel = {}, int limit = 0, int page = 0,
                                        QString search = {}, QString stockFilter = {});
    static MapResult inventoryHistoryInDateRange(QString businessId, QDateTime startDate, QDateTime endDate, int limit,
                                                 remote::CancelToken cancel = {}, QString productId = {},
                                                 QStringList productIds = {}, int skip = 0, QString vendorId = {});
    // "Products" as stock rows; a value that is not a list or an element that is not an object
    // fails the call.
    static QCoro::Task<remote::ApiResult<std::vector<InventoryInfoData>>> inventoryProductPicker(QString businessId,
                                                                                                 remote::CancelToken cancel);
    // Ids trimmed, blanks and repeats dropped; none left: {"inventoryInfoDataMap": {}} at once.
    static MapResult stockLookup(QString businessId, QStringList productIds);
    static MapResult inventoryInfo(QString businessId, QStringList productIds);

    // Readers of the replies above (no call).
    static std::vector<InventoryInfoData> inventoryTableRowsFromPayload(const jsonio::JsonMap& payload);
    static std::vector<InventoryHistory> inventoryHistoryFromPayload(const jsonio::JsonMap& payload);
    static remote::ApiPagination paginationFromTableRowsPayload(const jsonio::JsonMap& payload);
};

class InventoryWritesApi {
public:
    // POST "inventory-writes/stock-in" with the body as given.
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> stockIn(jsonio::JsonMap body);
    // POST "inventory-writes/adjust-stock": {"businessId" as given, "lines"}.
    static QCoro::Task<remote::ApiResult<jsonio::JsonMap>> adjustStock(QString businessId, jsonio::JsonList lines);
};
