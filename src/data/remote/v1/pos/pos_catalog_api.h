// The point-of-sale catalogue: change sets since a watermark in cursor-paged batches, the whole
// sync that merges them, and the server-side product search.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/pos_catalog_delta.h"
#include "app/models/product.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct PosCatalogPayload {
    // The empty change set when the data is not an object; fails when a product does not read.
    static remote::Decoded<PosCatalogDelta> decodeCatalog(const jsonio::Value& data);
};

class PosCatalogApi {
public:
    static constexpr int kBatchSize = 500;
    static constexpr int kMaxBatches = 200;
    static constexpr int kMaxProducts = 50000;

    // GET "pos/catalog": one batch after `cursor`, changed since `since`.
    static QCoro::Task<remote::ApiResult<PosCatalogDelta>> deltaSync(QString businessId, QString cursor,
                                                                     std::optional<QDateTime> since);
    // Every batch, merged. A batch is never cut: when the caps stop the sync while the server has
    // more, the result says `truncated`, keeps hasMore and the next cursor, and carries no syncedAt,
    // so the stored watermark stays where it was.
    static QCoro::Task<remote::ApiResult<PosCatalogDelta>> syncAll(QString businessId, bool showLoading,
                                                                   std::optional<QDateTime> since);
    // POST "pos/products/search": the first 100 matches.
    static QCoro::Task<remote::ApiResult<std::vector<Product>>> search(QString businessId, remote::CancelToken cancel,
                                                                       jsonio::JsonMap filters, QString text);
};
