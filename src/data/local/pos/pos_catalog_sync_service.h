// PosCatalogSyncService: brings a business's point-of-sale catalogue up to date by delta from its
// watermark, one sync per business at a time, and forwards server-side product searches.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/product.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"
#include "framework/async.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class PosCatalogSyncService {
public:
    // The catalogue is handed out as a shared snapshot: tens of thousands of products are not
    // copied for every screen that opens.
    using CatalogueResult = remote::ApiResult<PosCatalogSnapshot>;
    using ProductsResult = remote::ApiResult<std::vector<Product>>;

    explicit PosCatalogSyncService(std::shared_ptr<PosCatalogStore> store);
    static std::shared_ptr<PosCatalogSyncService> instance();

    // The business's merged catalogue after a sync, or the sync's error (memory, disk and
    // watermark then stay as they were). Callers asking while a sync of the business runs share
    // it, unless they force a full sync, which always starts its own.
    QCoro::Task<CatalogueResult> ensureFresh(QString businessId, bool showLoading, bool forceFullSync = false);
    // Binds the business and returns its catalogue in memory; no network.
    PosCatalogSnapshot cachedFor(const QString& businessId);
    QCoro::Task<ProductsResult> searchRemote(QString businessId, remote::CancelToken cancel, jsonio::JsonMap filters,
                                             QString text);

    bool isSyncing(const QString& businessId) const { return m_inFlight.contains(businessId.trimmed()); }

private:
    struct InFlight {
        uint64_t run = 0;
        fw::SharedTask<CatalogueResult> task;
    };
    static QCoro::Task<CatalogueResult> sync(std::shared_ptr<PosCatalogStore> store, QString businessId, bool showLoading,
                                             bool forceFullSync);

    std::shared_ptr<PosCatalogStore> m_store;
    // Shared with the runs, which remove their own entry when they end.
    std::shared_ptr<QHash<QString, InFlight>> m_inFlightShared = std::make_shared<QHash<QString, InFlight>>();
    QHash<QString, InFlight>& m_inFlight = *m_inFlightShared;
    uint64_t m_runs = 0;
};
