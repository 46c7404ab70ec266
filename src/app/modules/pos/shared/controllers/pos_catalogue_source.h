// Where the catalogue controller reads the point-of-sale catalogue: the local store (the cached
// copy, shown at once), the sync service that brings it up to date, and the server search. A port,
// so the controller's passes can be driven step by step in tests; the program's one reads the
// local store through PosCatalogSyncService.
#pragma once

#include "app/models/category.h"
#include "app/models/product.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/cancel_token.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class PosCatalogSyncService;

class PosCatalogueSource {
public:
    using ProductsResult = remote::ApiResult<std::vector<Product>>;
    using CatalogueResult = remote::ApiResult<PosCatalogSnapshot>;
    virtual ~PosCatalogueSource() = default;

    // Checks the stored payload version, binds the store to the business and gives its cached
    // catalogue (no network).
    virtual PosCatalogSnapshot openCached(const QString& businessId) = 0;
    // The same, with the first read of the stored catalogue off the caller's thread where the
    // store can do that; by default the synchronous one.
    virtual QCoro::Task<PosCatalogSnapshot> openCachedOffThread(QString businessId) { co_return openCached(businessId); }
    // The point-of-sale sub-categories the store keeps for the business.
    virtual std::vector<SubCategory> storedSubCategories(const QString& businessId) = 0;
    virtual QCoro::Task<CatalogueResult> ensureFresh(QString businessId, bool showProgress, bool forceFullSync) = 0;
    virtual QCoro::Task<ProductsResult> searchRemote(QString businessId, remote::CancelToken cancel, QString text) = 0;
};

class StorePosCatalogueSource final : public PosCatalogueSource {
public:
    StorePosCatalogueSource(std::shared_ptr<PosCatalogStore> store, std::shared_ptr<PosCatalogSyncService> sync);
    // The program's store and sync service.
    static std::shared_ptr<PosCatalogueSource> fromRegistry();

    PosCatalogSnapshot openCached(const QString& businessId) override;
    QCoro::Task<PosCatalogSnapshot> openCachedOffThread(QString businessId) override;
    std::vector<SubCategory> storedSubCategories(const QString& businessId) override;
    QCoro::Task<CatalogueResult> ensureFresh(QString businessId, bool showProgress, bool forceFullSync) override;
    QCoro::Task<ProductsResult> searchRemote(QString businessId, remote::CancelToken cancel, QString text) override;

private:
    std::shared_ptr<PosCatalogStore> m_store;
    std::shared_ptr<PosCatalogSyncService> m_sync;
};
