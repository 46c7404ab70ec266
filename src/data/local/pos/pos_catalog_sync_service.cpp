/*
 * Brings a business's catalogue up to date with the back end and hands it out as shared snapshots.
 * `ensureFresh` lets callers for the same business share one running sync, which checks the
 * payload version, warms the store, fetches what changed since the watermark and merges it.
 */
#include "data/local/pos/pos_catalog_sync_service.h"

#include "app/base/json/json_read.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/pos/pos_catalog_api.h"
#include "framework/registry.h"

using remote::ApiResult;

PosCatalogSyncService::PosCatalogSyncService(std::shared_ptr<PosCatalogStore> store) : m_store(std::move(store)) {}

std::shared_ptr<PosCatalogSyncService> PosCatalogSyncService::instance()
{
    return fw::Registry::instance().require<PosCatalogSyncService>();
}

QCoro::Task<PosCatalogSyncService::CatalogueResult> PosCatalogSyncService::ensureFresh(QString businessId, bool showLoading,
                                                                                       bool forceFullSync)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        co_return CatalogueResult::failure(remote::area::Guards::businessIdRequired());
    fw::SharedTask<CatalogueResult> shared;
    // A forced call never joins a running sync, which may be fetching changes only. Callers that
    // do join get that run's result, and their own `showLoading` has no effect.
    if (const auto at = m_inFlight.constFind(id); at != m_inFlight.cend() && !forceFullSync) {
        shared = at->task;
    } else {
        // The number tells runs of one business apart. If run 2 is forced while run 1 is waiting,
        // it replaces the entry; run 1 then finds 2 there and leaves it, and run 2 removes it at
        // its end.
        const uint64_t run = ++m_runs;
        // The task captures the shared table and the store instead of `this`, so its clean-up does
        // not depend on the service still existing.
        std::shared_ptr<QHash<QString, InFlight>> inFlight = m_inFlightShared;
        std::shared_ptr<PosCatalogStore> store = m_store;
        shared = fw::SharedTask<CatalogueResult>(
            [store, id, showLoading, forceFullSync, inFlight, run]() -> QCoro::Task<CatalogueResult> {
                CatalogueResult result = co_await sync(store, id, showLoading, forceFullSync);
                // A forced sync that started meanwhile owns the entry now; leave it.
                if (const auto mine = inFlight->constFind(id); mine != inFlight->cend() && mine->run == run)
                    inFlight->erase(mine);
                co_return result;
            });
        // A sync that ended at once has already passed its clean-up.
        if (!shared.isReady())
            m_inFlight.insert(id, InFlight{run, shared});
    }
    // The local handle is awaited, since the clean-up erases the table's entry before the result
    // is returned.
    auto wait = shared.get();
    CatalogueResult result = co_await std::move(wait);
    co_return result;
}

QCoro::Task<PosCatalogSyncService::CatalogueResult>
PosCatalogSyncService::sync(std::shared_ptr<PosCatalogStore> store, QString businessId, bool showLoading, bool forceFullSync)
{
    // This has to precede the next two calls: otherwise `bind` could warm products of an older
    // payload, and their watermark would limit the request to later changes.
    store->ensurePayloadVersion(businessId);
    store->bind(businessId);
    const QString watermark = forceFullSync ? QString() : store->watermarkFor(businessId);
    std::optional<QDateTime> since;
    if (const QString trimmed = watermark.trimmed(); !trimmed.isEmpty())
        since = jsonio::parseIsoDateTime(trimmed);
    auto request = PosCatalogApi::syncAll(businessId, showLoading, since);
    ApiResult<PosCatalogDelta> fetched = co_await std::move(request);
    // A failed request merges nothing and moves no watermark; the caller gets the error, not the
    // cached products.
    if (fetched.isFailure())
        co_return CatalogueResult::failure(*fetched.error());
    const PosCatalogDelta& delta = *fetched.data();
    // Without a `since` the delta is taken as the whole catalogue, so products absent from it
    // disappear; with one, they stay unless listed as deleted. A failed disk write still ends in
    // success here, because the snapshot comes from memory, which has the merge.
    store->mergeDelta(businessId, delta.deletedIds, delta.products, forceFullSync || !since, delta.subCategories, delta.syncedAt);
    co_return CatalogueResult::success(store->snapshot(businessId));
}

PosCatalogSnapshot PosCatalogSyncService::cachedFor(const QString& businessId)
{
    const QString id = businessId.trimmed();
    if (id.isEmpty())
        return std::make_shared<const std::vector<Product>>();
    // Besides warming the catalogue, this makes the business the bound one, which `byId` uses when
    // given no business.
    m_store->bind(id);
    return m_store->snapshot(id);
}

QCoro::Task<PosCatalogSyncService::ProductsResult>
PosCatalogSyncService::searchRemote(QString businessId, remote::CancelToken cancel, jsonio::JsonMap filters, QString text)
{
    // The matches go straight to the caller and are not merged into the store.
    auto request = PosCatalogApi::search(businessId, cancel, filters, text);
    ProductsResult result = co_await std::move(request);
    co_return result;
}
