// The one-time move of the box's offline data into the local database.
#include "app/core/offline/offline_db_migration.h"
#include "app/core/offline/offline_queue_store.h"
#include "app/core/offline/sealed_text.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "data/local/offline_api_cache_dao.h"
#include "data/local/offline_db.h"
#include "data/local/offline_sync_queue_dao.h"
#include "data/local/pos_product_dao.h"
#include "data/local/pos_sync_meta_dao.h"
#include "framework/clock.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets a folder, a box and a database of its own. Members are destroyed from the last to
// the first, so the database closes before the folder under it is removed.
class OfflineDbMigrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(testsupport::openTestBox(secure, dir.path() + QStringLiteral("/box")));
        db = OfflineDb::open(dir.path() + QStringLiteral("/offline"));
        ASSERT_TRUE(db);
        ASSERT_TRUE(HiveService::cipher());
    }
    // HiveService is used through static calls, so its state would outlast the fixture without
    // this reset.
    void TearDown() override { HiveServiceProbe::reset(); }

    void migrate() { OfflineDbMigration::migrateIfNeeded(*db, *HiveService::cipher()); }
    // Lists one queue as id=payload in the order the store returns it, so a single comparison
    // covers which items are there, their order and their opened payloads. An item f with an empty
    // payload reads f={}.
    QStringList queue(bool failed)
    {
        QStringList out;
        auto store = OfflineQueueStore::inDatabase(*db, *HiveService::cipher());
        for (const auto& e : failed ? store->failed() : store->pending())
            out << e.item.id + u'=' + QString::fromStdString(boost::json::serialize(e.item.payload));
        return out;
    }

    fw::ScopedVirtualClock clock;
    QTemporaryDir dir;
    InMemorySecureStore secure;
    std::unique_ptr<OfflineDb> db;
};

TEST_F(OfflineDbMigrationTest, CatalogueStateFollowsWhatTheBoxHeld)
{
    // An absent watermark (nullptr) and an empty one differ: products_only expects sync state with
    // an empty watermark, because one of its three entries reads as a product with an id, while
    // nothing_useful expects no state at all. Where products or a watermark came without a
    // version, 3 is expected; a stored 4 or 5 is kept.
    struct Row {
        const char* business;
        const char* watermark; // nullptr: absent
        int version;           // 0: absent
        QStringList products;
        const char* expectedWatermark; // nullptr: no sync state
        int expectedVersion;
        size_t expectedProducts;
    } rows[] = {
        {"wm_only", "2026-01-01T00:00:00Z", 0, {}, "2026-01-01T00:00:00Z", 3, 0},
        {"products_only", nullptr, 0, {R"({"id":"p1","productName":"Tea"})", "not json", R"({"productName":"no id"})"}, "", 3, 1},
        {"version_five", "w5", 5, {}, "w5", 5, 0},
        {"both", "wb", 4, {R"({"id":"p1"})", R"({"id":"p2"})"}, "wb", 4, 2},
        {"nothing_useful", nullptr, 0, {"[]"}, nullptr, 0, 0},
    };
    // The whole table goes into the box before the one migration, so a row also fails if a
    // neighbour's products or watermark end up under its id.
    for (const Row& row : rows) {
        const QString id = QLatin1String(row.business);
        if (row.watermark)
            HiveService::putString(QStringLiteral("pos.catalog.watermark.") + id, QLatin1String(row.watermark));
        if (row.version)
            HiveService::putInt(QStringLiteral("pos.catalog.payloadVersion.") + id, row.version);
        if (!row.products.isEmpty())
            HiveService::putStringList(id + QStringLiteral("@listAllProducts"), row.products);
    }
    migrate();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.business);
        const auto meta = PosSyncMetaDao(*db).forBusinessSync(QLatin1String(row.business));
        ASSERT_EQ(meta.has_value(), row.expectedWatermark != nullptr);
        if (meta) {
            EXPECT_EQ(meta->catalogWatermark, QLatin1String(row.expectedWatermark));
            EXPECT_EQ(meta->payloadVersion, row.expectedVersion);
        }
        EXPECT_EQ(PosProductDao(*db).productsForBusinessSync(QLatin1String(row.business)).size(), row.expectedProducts);
        EXPECT_FALSE(HiveServiceProbe::getValue(QStringLiteral("pos.catalog.watermark.") + QLatin1String(row.business)));
        EXPECT_FALSE(HiveServiceProbe::getValue(QLatin1String(row.business) + QStringLiteral("@listAllProducts")));
    }
    EXPECT_EQ(HiveService::getBool(OfflineDbMigration::kMarker), true);
}

TEST_F(OfflineDbMigrationTest, QueuesMoveElementByElementWithoutReplacingNewerItems)
{
    // The middle element has a list as its payload and does not read as an item. It must not hold
    // up a and b around it.
    const QString pending = QStringLiteral(
        R"([{"id":"a","entity":"E","operation":"create","payload":{"url":"ADD_CUSTOMER","body":{"name":"Ayesha"}},"createdAtMs":1},)"
        R"({"id":"bad","payload":[1]},)"
        R"({"id":"b","payload":{"url":"old"},"createdAtMs":2}])");
    HiveService::putString(QStringLiteral("desktop_offline_sync_queue_v1"), pending);
    HiveService::putString(QStringLiteral("desktop_offline_failed_sync_queue_v1"),
                           QStringLiteral(R"([{"id":"f","payload":{},"retryCount":5,"lastError":"refused"}])"));
    // Written to the database since an earlier start stopped halfway: it is the newer copy.
    OfflineSyncItem newer;
    newer.id = QStringLiteral("b");
    newer.payload["url"] = "new";
    // b gets its place in the database before the migration runs, so the expected order below is
    // b, then a, although the box lists a first. The box's own b, with the url old, is passed
    // over.
    ASSERT_TRUE(OfflineQueueStore::inDatabase(*db, *HiveService::cipher())->append(newer));

    migrate();
    EXPECT_EQ(queue(false),
              (QStringList{QStringLiteral(R"(b={"url":"new"})"),
                           QStringLiteral(R"(a={"url":"ADD_CUSTOMER","body":{"name":"Ayesha"}})")}));
    EXPECT_EQ(queue(true), QStringList{QStringLiteral("f={}")});
    // Reads the rows through the DAO, without the cipher, to see each payload as it is stored: the
    // customer's name must not stand there in the clear.
    for (const auto& r : OfflineSyncQueueDao(*db).list(OfflineSyncQueueRecord::kPending))
        EXPECT_FALSE(r.payloadJson.contains(QLatin1String("Ayesha")));
    // The queue with an element that did not read stays in the box, whole; the other one goes.
    EXPECT_EQ(HiveService::getString(QStringLiteral("desktop_offline_sync_queue_v1")), pending);
    EXPECT_FALSE(HiveServiceProbe::getValue(QStringLiteral("desktop_offline_failed_sync_queue_v1")));

    // A later start does nothing again, even with the queue key still there.
    ASSERT_TRUE(OfflineSyncQueueDao(*db).remove(QStringLiteral("a")));
    // Item a is still in the box's text but no longer in the database, so a second move would
    // bring it back.
    migrate();
    EXPECT_EQ(queue(false), QStringList{QStringLiteral(R"(b={"url":"new"})")});
}

TEST_F(OfflineDbMigrationTest, AStartAfterAStepFinishedRunsOnlyTheStepsLeft)
{
    HiveService::putString(QStringLiteral("desktop_offline_sync_queue_v1"),
                           QStringLiteral(R"([{"id":"a","payload":{"url":"ADD_CUSTOMER"}}])"));
    // The queues were moved by an earlier start and item a was replayed since.
    HiveService::putBool(OfflineDbMigration::kMarker + QStringLiteral(".queues"), true);
    // The queue step has a marker of its own, so the box's text is not read into the database
    // again, yet its key is still removed.
    migrate();
    EXPECT_TRUE(queue(false).isEmpty()) << "a replayed write is not brought back";
    EXPECT_FALSE(HiveServiceProbe::getValue(QStringLiteral("desktop_offline_sync_queue_v1")));
}

TEST_F(OfflineDbMigrationTest, CachedListsKeepTheirTimeAndAreSealed)
{
    const QString withTime = QStringLiteral("desktop_offline_cache_v1::products::{\"a\":1}");
    const QString withoutTime = QStringLiteral("desktop_offline_cache_v1::customers::{}");
    HiveService::putString(withTime, QStringLiteral(R"({"cachedAtMs":1234,"data":[{"name":"Bilal"}]})"));
    HiveService::putString(withoutTime, QStringLiteral("not json"));
    migrate();
    OfflineApiCacheDao cache(*db);
    const auto timed = cache.getSync(withTime);
    const auto untimed = cache.getSync(withoutTime);
    ASSERT_TRUE(timed && untimed);
    EXPECT_EQ(timed->cachedAtMs, 1234);
    // The text that is not JSON has no time to keep and gets the time of the move. Both sides use
    // the fixture's clock, so an exact match can be asked for.
    EXPECT_EQ(untimed->cachedAtMs, fw::Clock::instance().now().toMSecsSinceEpoch());
    EXPECT_FALSE(timed->payloadJson.contains(QLatin1String("Bilal")));
    // The cache key takes part in opening the text, so it must be the key the entry is stored
    // under. What comes back is the box's whole text, its time included.
    EXPECT_EQ(sealed_text::open(*HiveService::cipher(), timed->payloadJson, withTime),
              QStringLiteral(R"({"cachedAtMs":1234,"data":[{"name":"Bilal"}]})"));
    EXPECT_FALSE(HiveServiceProbe::getValue(withTime));
}

} // namespace
