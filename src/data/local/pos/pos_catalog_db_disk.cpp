/*
 * Reads and writes the stored products and the sync state of a business through SQLite. Loads and
 * watermark reads use the shared database object, while `loadOffThread` hands out a job that opens
 * a connection of its own. Every change runs inside `m_db.write`, whose callback's answer decides
 * whether it stands; called within `atomically`, `persist` and `setWatermark` become nested steps
 * of one larger transaction.
 */
#include "data/local/pos/pos_catalog_db_disk.h"

#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos_product_dao.h"
#include "data/local/pos_sync_meta_dao.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <sqlite3.h>

std::vector<Product> PosCatalogDbDisk::load(const QString& businessId, size_t limit)
{
    // Products come back in listing form; the store completes them in `all()` and `byId()`, but
    // not in its snapshots.
    return PosProductDao::listingsForBusinessIn(m_db.handle(), businessId, limit);
}

PosCatalogDisk::OffThreadLoad PosCatalogDbDisk::loadOffThread(const QString& businessId, size_t limit)
{
    // The path is copied out here, on the caller's thread, because the job must not touch this
    // object. Without a path the empty job makes the store fall back to its synchronous `bind()`.
    const QByteArray path = m_db.filePath().toUtf8();
    if (path.isEmpty())
        return {};
    return [path, businessId, limit]() -> std::optional<std::vector<Product>> {
        sqlite3* own = nullptr;
        const int opened = sqlite3_open_v2(path.constData(), &own, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (opened != SQLITE_OK) {
            // SQLite can hand back a handle even when opening fails, so it is closed here too;
            // closing a null one does nothing.
            sqlite3_close(own);
            return std::nullopt;
        }
        // A writer on the UI thread may hold the file for a moment.
        sqlite3_busy_timeout(own, 5000);
        std::vector<Product> products = PosProductDao::listingsForBusinessIn(own, businessId, limit);
        sqlite3_close(own);
        return products;
    };
}

QString PosCatalogDbDisk::watermark(const QString& businessId)
{
    // No sync row reads as an empty watermark, which leads to a full sync.
    const auto meta = PosSyncMetaDao(m_db).forBusinessSync(businessId);
    return meta ? meta->catalogWatermark : QString();
}

bool PosCatalogDbDisk::setWatermark(const QString& businessId, const QString& watermark, QString* error)
{
    const bool stored = m_db.write([&](sqlite3* db) {
        // The row is read within the same write so that its payload version is carried over; only
        // a business without a row starts at the current version.
        PosSyncMetaRecord meta = PosSyncMetaDao::forBusinessIn(db, businessId)
                                     .value_or(PosSyncMetaRecord{0, businessId, {}, PosCatalogStore::kPayloadVersion, {}});
        meta.catalogWatermark = watermark;
        meta.lastSyncedAt = fw::Clock::instance().now();
        return PosSyncMetaDao::upsertIn(db, meta);
    });
    if (!stored && error)
        *error = QStringLiteral("the sync state of %1 was not written").arg(businessId);
    return stored;
}

PosCatalogDisk::VersionCheck PosCatalogDbDisk::ensurePayloadVersion(const QString& businessId)
{
    const auto meta = PosSyncMetaDao(m_db).forBusinessSync(businessId);
    // With the current version at 5, a stored 5 or higher passes, while 4 or a missing row leads
    // to the reset.
    if (meta && meta->payloadVersion >= PosCatalogStore::kPayloadVersion)
        return VersionCheck::Current;
    // The products and the fresh sync state go together: a crash between them would leave old
    // products under a current version.
    const bool reset = m_db.write([&](sqlite3* db) {
        // The watermark starts out empty, so the next sync replaces the whole catalogue instead of
        // asking for changes to products just dropped.
        const PosSyncMetaRecord fresh{0, businessId, {}, PosCatalogStore::kPayloadVersion, fw::Clock::instance().now()};
        return PosProductDao(m_db).clearBusiness(businessId) && PosSyncMetaDao::upsertIn(db, fresh);
    });
    if (!reset)
        qCDebug(lcStorage).noquote() << "PosCatalogStore: resetting the stored catalogue of" << businessId << "failed";
    return VersionCheck::ProductsDropped;
}

bool PosCatalogDbDisk::persist(const QString& businessId, const PosCatalogChange& change, QString* error)
{
    std::vector<PosProductRecord> records;
    if (change.products) {
        records.reserve(change.products->size());
        // Products without an id are skipped, as the store skips them in memory.
        for (const Product& product : *change.products)
            if (!product.id.isEmpty())
                records.push_back(PosProductRecordMapper::fromProduct(product, businessId));
    }
    QStringList keys;
    for (const QString& id : change.deletedIds)
        keys << PosProductRecord::buildCacheKey(businessId, id);

    // Each step is a write of its own, nested in this one: the business's catalogue changes
    // whole or not at all.
    PosProductDao rows(m_db);
    // The order matters: clearing first keeps the new rows, and deleting last lets a deletion win.
    // Replacing everything with A and B while B is also in `deletedIds` leaves only A. The first
    // step to fail ends the callback with false, and the steps before it are undone.
    const bool stored = m_db.write([&](sqlite3*) {
        if (change.replaceAll && !(rows.clearBusiness(businessId) && stepDone(Step::Cleared)))
            return false;
        if (!records.empty() && !(rows.upsertAll(records) && stepDone(Step::Written)))
            return false;
        return keys.isEmpty() || (rows.deleteByCacheKeys(keys) && stepDone(Step::Deleted));
    });
    if (!stored && error)
        *error = QStringLiteral("the catalogue change of %1 was rolled back").arg(businessId);
    return stored;
}

bool PosCatalogDbDisk::atomically(const std::function<bool()>& work)
{
    // A false from `work` undoes writes that had already succeeded, such as a persisted change
    // whose watermark then failed.
    return m_db.write([&work](sqlite3*) { return work(); });
}
