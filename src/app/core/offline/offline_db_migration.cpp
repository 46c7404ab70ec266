/*
 * Moves offline data out of the key-value box in three steps, catalogue, write queues and cached
 * answers, followed by a sweep that removes the old keys. The step functions throw when a database
 * write or sealing fails; migrateIfNeeded catches that, so the failed step keeps its marker unset
 * and the sweep is not reached. The queue step also stores the list of keys it could not read
 * whole, which the sweep consults, even in a later run.
 */
#include "app/core/offline/offline_db_migration.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/offline/sealed_text.h"
#include "app/core/storage/app_shared_preferences.h"
#include "app/core/storage/hive_service.h"
#include "app/models/offline_sync_item.h"
#include "app/models/product.h"
#include "data/local/offline_api_cache_dao.h"
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "data/local/pos_product_dao.h"
#include "data/local/pos_sync_meta_dao.h"
#include "framework/clock.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace offline_db_migration_detail {

// Two key shapes carry the business id: after a prefix, as in "pos.catalog.watermark.b7", or
// before the suffix, as in "b7@listAllProducts". These must match the stored keys exactly, or that
// data is not found.
const QString kWatermarkPrefix = QStringLiteral("pos.catalog.watermark.");
const QString kVersionPrefix = QStringLiteral("pos.catalog.payloadVersion.");
const QString kProductsSuffix = QStringLiteral("@listAllProducts");
const QString kPendingKey = QStringLiteral("desktop_offline_sync_queue_v1");
const QString kFailedKey = QStringLiteral("desktop_offline_failed_sync_queue_v1");
const QString kCachePrefix = QStringLiteral("desktop_offline_cache_v1");

// The step "catalog" gives "__pos_isar_migrated_v1__.catalog"; renaming a step would make it run
// again.
QString stepMarker(const char* step)
{
    return OfflineDbMigration::kMarker + u'.' + QLatin1String(step);
}

// Returns a separate list of names, so the sweep can remove entries while it loops.
QStringList boxKeys()
{
    QStringList keys;
    for (const auto& entry : HiveService::getAll())
        keys << entry.first;
    return keys;
}

void migrateCatalog(OfflineDb& db)
{
    QStringList ids;
    for (const QString& key : boxKeys()) {
        QString id;
        if (key.startsWith(kWatermarkPrefix))
            id = key.mid(kWatermarkPrefix.size());
        else if (key.endsWith(kProductsSuffix))
            id = key.left(key.indexOf(u'@'));
        // The id is kept untrimmed because the box keys are rebuilt from it; the sync-state lookup
        // and record use the trimmed form.
        if (!id.trimmed().isEmpty() && !ids.contains(id))
            ids << id;
    }
    PosProductDao products(db);
    PosSyncMetaDao meta(db);
    for (const QString& id : ids) {
        // A business the database already knows was synced since: its copy is the newer one.
        if (meta.forBusinessSync(id.trimmed()))
            continue;
        const int64_t version = AppSharedPreferences::getInt(kVersionPrefix + id);
        const QString watermark = AppSharedPreferences::getString(kWatermarkPrefix + id);
        std::vector<PosProductRecord> records;
        for (const QString& text : AppSharedPreferences::getListString(id + kProductsSuffix)) {
            const auto parsed = jsonio::parseText(text.toUtf8());
            if (!parsed || !parsed->is_object())
                continue;
            jsonio::ReadStatus status;
            const Product product = Product::fromMap(parsed->as_object(), status);
            if (!status.ok())
                continue;
            PosProductRecord record = PosProductRecordMapper::fromProduct(product, id);
            if (!record.productId.isEmpty())
                records.push_back(std::move(record));
        }
        // Products go in before the sync state, because a stored state makes the next run skip the
        // business. A crash between the two writes therefore repeats the products instead of
        // losing the rest.
        if (!records.empty() && !products.upsertAll(records))
            throw std::runtime_error("the catalogue products could not be stored");
        // With nothing to carry over, no state is written, so the business does not count as
        // already synced.
        if (watermark.isEmpty() && version <= 0 && records.empty())
            continue;
        PosSyncMetaRecord record;
        record.businessId = id.trimmed();
        record.catalogWatermark = watermark;
        // A version below 1 is stored as 3; 1 and above are kept.
        record.payloadVersion = version < 1 ? 3 : version;
        record.lastSyncedAt = fw::Clock::instance().now().toUTC();
        if (!meta.upsert(record))
            throw std::runtime_error("the catalogue sync state could not be stored");
    }
}

// Copies one box queue into the database; true when every element was read (the key may go).
bool migrateQueue(OfflineDb& db, const storage::BoxCipher& cipher, const QString& key, const QString& queueType)
{
    const QString text = AppSharedPreferences::getString(key);
    if (text.isEmpty())
        return true;
    const auto parsed = jsonio::parseText(text.toUtf8());
    if (!parsed || !parsed->is_array())
        return false;
    bool whole = true;
    OfflineSyncQueueDao dao(db);
    for (const auto& element : parsed->as_array()) {
        std::optional<OfflineSyncItem> item;
        if (element.is_object())
            item = OfflineSyncItem::fromMap(element.as_object());
        // One bad element does not hold back the others: of ten with one lacking an id, nine are
        // imported and the result is false, so the key stays.
        if (!item || item->id.trimmed().isEmpty()) {
            whole = false;
            continue;
        }
        OfflineSyncQueueRecord record = OfflineSyncQueueMapper::fromItem(*item, queueType);
        const auto sealed = sealed_text::seal(cipher, record.payloadJson, QStringLiteral("offline_sync_queue:") + item->id);
        if (!sealed)
            throw std::runtime_error("a queued write could not be sealed");
        // The sealed text replaces the payload before the insert, so the plain payload is not
        // handed to the database.
        record.payloadJson = *sealed;
        if (!dao.insertIfAbsent(record))
            throw std::runtime_error("a queued write could not be stored");
    }
    return whole;
}

void migrateApiCache(OfflineDb& db, const storage::BoxCipher& cipher)
{
    OfflineApiCacheDao cache(db);
    for (const QString& key : boxKeys()) {
        if (!key.startsWith(kCachePrefix))
            continue;
        const QString text = AppSharedPreferences::getString(key);
        if (text.isEmpty())
            continue;
        // The current time is only the fallback: an integer "cachedAtMs" in the answer replaces
        // it, while a string or fraction does not. Text that does not parse is still stored, under
        // the current time.
        int64_t cachedAtMs = fw::Clock::instance().now().toMSecsSinceEpoch();
        if (const auto parsed = jsonio::parseText(text.toUtf8()); parsed && parsed->is_object())
            if (const auto* at = parsed->as_object().if_contains("cachedAtMs"); at && at->is_int64())
                cachedAtMs = at->as_int64();
        const auto sealed = sealed_text::seal(cipher, text, key);
        if (!sealed || !cache.putIfAbsent(key, cachedAtMs, *sealed))
            throw std::runtime_error("a cached list could not be stored");
    }
}

} // namespace offline_db_migration_detail

using namespace offline_db_migration_detail;

void OfflineDbMigration::migrateIfNeeded(OfflineDb& db, const storage::BoxCipher& cipher)
{
    if (AppSharedPreferences::getBool(kMarker))
        return;
    try {
        if (!AppSharedPreferences::getBool(stepMarker("catalog"))) {
            migrateCatalog(db);
            AppSharedPreferences::putBool(stepMarker("catalog"), true);
        }
        QStringList unreadable;
        if (!AppSharedPreferences::getBool(stepMarker("queues"))) {
            for (const auto& [key, type] : {std::pair{kPendingKey, OfflineSyncQueueRecord::kPending},
                                            std::pair{kFailedKey, OfflineSyncQueueRecord::kFailed}})
                if (!migrateQueue(db, cipher, key, type))
                    unreadable << key;
            // The list must be stored before the step's marker. In the other order, a crash in
            // between would leave the step marked done with no list, and the sweep would delete a
            // queue that was not fully imported.
            AppSharedPreferences::putListString(stepMarker("queues.unreadable"), unreadable);
            AppSharedPreferences::putBool(stepMarker("queues"), true);
        }
        // Read back from the box because the queue step may have finished in an earlier run,
        // leaving the local list empty.
        unreadable = AppSharedPreferences::getStringList(stepMarker("queues.unreadable"));
        if (!AppSharedPreferences::getBool(stepMarker("api_cache"))) {
            migrateApiCache(db, cipher);
            AppSharedPreferences::putBool(stepMarker("api_cache"), true);
        }
        for (const QString& key : boxKeys()) {
            const bool legacy = key.startsWith(kWatermarkPrefix) || key.startsWith(kVersionPrefix) || key == kPendingKey
                || key == kFailedKey || key.startsWith(kCachePrefix) || key.endsWith(kProductsSuffix);
            // A queue that did not read whole stays where it is, for a person to recover.
            if (legacy && !unreadable.contains(key))
                AppSharedPreferences::remove(key);
        }
        // Set last, so a crash during the sweep repeats the sweep but none of the marked steps.
        AppSharedPreferences::putBool(kMarker, true);
        qCDebug(lcStorage) << "[OfflineDbMigration] the box's offline data was imported and its old keys removed";
    } catch (const std::exception& e) {
        qCDebug(lcStorage).noquote() << "[OfflineDbMigration] stopped, tried again at the next start:" << e.what();
    }
}
