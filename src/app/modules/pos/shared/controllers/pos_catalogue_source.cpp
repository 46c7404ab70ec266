/*
 * Serves the catalogue controller from a shared store and a shared sync service. Both ways of
 * opening the cached catalogue have the store check its payload version for the business before
 * the sync service is asked for the snapshot; the off-thread one also waits for the store's bind
 * in between. Refreshes and server searches are awaited here and their results handed on
 * unchanged, failures included.
 */
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"

#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"

#include <boost/json.hpp>

StorePosCatalogueSource::StorePosCatalogueSource(std::shared_ptr<PosCatalogStore> store,
                                                 std::shared_ptr<PosCatalogSyncService> sync)
    : m_store(std::move(store)),
      m_sync(std::move(sync))
{}

std::shared_ptr<PosCatalogueSource> StorePosCatalogueSource::fromRegistry()
{
    return std::make_shared<StorePosCatalogueSource>(PosCatalogStore::instance(), PosCatalogSyncService::instance());
}

PosCatalogSnapshot StorePosCatalogueSource::openCached(const QString& businessId)
{
    m_store->ensurePayloadVersion(businessId);
    return m_sync->cachedFor(businessId);
}

QCoro::Task<PosCatalogSnapshot> StorePosCatalogueSource::openCachedOffThread(QString businessId)
{
    // The till that asked may close, and let go of this source, while the read is on a worker:
    // what is used after the wait is held by the read itself, never reached through `this`.
    const std::shared_ptr<PosCatalogStore> store = m_store;
    const std::shared_ptr<PosCatalogSyncService> sync = m_sync;
    store->ensurePayloadVersion(businessId);
    auto warming = PosCatalogStore::bindOffThread(store, businessId);
    co_await std::move(warming);
    co_return sync->cachedFor(businessId);
}

std::vector<SubCategory> StorePosCatalogueSource::storedSubCategories(const QString& businessId)
{
    return m_store->subCategoriesFor(businessId);
}

QCoro::Task<PosCatalogueSource::CatalogueResult> StorePosCatalogueSource::ensureFresh(QString businessId, bool showProgress,
                                                                                      bool forceFullSync)
{
    auto running = m_sync->ensureFresh(std::move(businessId), showProgress, forceFullSync);
    // No member is read after this wait. A step added below that needs the store or the service
    // has to hold its own pointer to it, as openCachedOffThread does.
    CatalogueResult result = co_await std::move(running);
    co_return result;
}

QCoro::Task<PosCatalogueSource::ProductsResult> StorePosCatalogueSource::searchRemote(QString businessId,
                                                                                      remote::CancelToken cancel, QString text)
{
    jsonio::JsonMap filters;
    // These filters go with each search whatever its text, so the answer is limited by status and
    // current availability as well as by what was typed.
    filters.get()["status"] = "01";
    filters.get()["isCurrentlyAvailable"] = true;
    filters.get()["view"] = "pos";
    auto running = m_sync->searchRemote(std::move(businessId), std::move(cancel), std::move(filters), std::move(text));
    ProductsResult result = co_await std::move(running);
    co_return result;
}
