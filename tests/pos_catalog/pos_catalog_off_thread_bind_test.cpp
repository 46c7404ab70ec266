// The store's first read of a stored catalogue on a worker thread: it gives what the UI thread's
// read gives, reads on another thread, falls back to the UI thread's read when the worker cannot
// read, and never overwrites a catalogue a merge filled while it was reading.
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "framework/work_pool.h"

#include "support/async.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <atomic>
#include <future>
#include <memory>

namespace {

Product offThreadProductOf(const QString& id, int64_t price)
{
    Product p;
    p.id = id;
    p.productName = QStringLiteral("Product ") + id;
    p.sellingPrice = price;
    return p;
}

std::vector<QString> offThreadIdsOf(const PosCatalogSnapshot& products)
{
    std::vector<QString> ids;
    for (const Product& p : *products)
        ids.push_back(p.id);
    return ids;
}

std::shared_ptr<PosCatalogStore> offThreadStoreOver(OfflineDb& db)
{
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(db);
    return std::make_shared<PosCatalogStore>([disk] { return disk; });
}

struct StoredCase {
    const char* name;
    std::vector<std::pair<QString, std::vector<Product>>> stored; // business -> products written
    QString asked;                                                // the business bound
    std::vector<QString> expected;                                // ids, in order
};

TEST(PosCatalogOffThreadBind, GivesWhatTheUiThreadReadGivesFromTheDatabase)
{
    const std::vector<StoredCase> cases = {
        {"nothing stored", {}, QStringLiteral("b1"), {}},
        {"three products in their stored order",
         {{QStringLiteral("b1"),
           {offThreadProductOf(QStringLiteral("p3"), 30), offThreadProductOf(QStringLiteral("p1"), 10),
            offThreadProductOf(QStringLiteral("p2"), 20)}}},
         QStringLiteral("b1"),
         {QStringLiteral("p3"), QStringLiteral("p1"), QStringLiteral("p2")}},
        {"only the asked business's products",
         {{QStringLiteral("b1"), {offThreadProductOf(QStringLiteral("p1"), 10)}},
          {QStringLiteral("b2"), {offThreadProductOf(QStringLiteral("q1"), 5), offThreadProductOf(QStringLiteral("q2"), 6)}}},
         QStringLiteral("b2"),
         {QStringLiteral("q1"), QStringLiteral("q2")}},
        {"a padded business id is trimmed",
         {{QStringLiteral("b1"), {offThreadProductOf(QStringLiteral("p1"), 10)}}},
         QStringLiteral("  b1 "),
         {QStringLiteral("p1")}},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        std::unique_ptr<OfflineDb> db = OfflineDb::open(dir.path());
        ASSERT_TRUE(db);
        auto writer = offThreadStoreOver(*db);
        for (const auto& [business, products] : c.stored)
            ASSERT_TRUE(writer->mergeDelta(business, {}, products, true, {}, QStringLiteral("w1")));

        auto onWorker = offThreadStoreOver(*db);
        ASSERT_TRUE(testsupport::await(PosCatalogStore::bindOffThread(onWorker, c.asked)));
        auto onUi = offThreadStoreOver(*db);
        onUi->bind(c.asked);

        EXPECT_EQ(offThreadIdsOf(onWorker->snapshot(c.asked)), c.expected);
        EXPECT_EQ(offThreadIdsOf(onWorker->snapshot(c.asked)), offThreadIdsOf(onUi->snapshot(c.asked)));
        EXPECT_EQ(onWorker->boundBusinessId(), c.asked.trimmed());
        for (const QString& id : c.expected) {
            const auto found = onWorker->byId(id);
            ASSERT_TRUE(found.has_value()) << id.toStdString();
            EXPECT_EQ(found->sellingPrice, onUi->byId(id)->sellingPrice);
        }
    }
}

// A disk whose worker job waits for the test to let it go, so a merge can land meanwhile.
struct GatedDisk : PosCatalogDisk {
    std::vector<Product> onWorker;                                                                // what the worker's job gives
    bool workerFails = false;                                                                     // the job gives nothing
    std::vector<Product> onUi;                                                                    // what load() gives
    std::atomic<int> loads{0};                                                                    // load() calls
    std::shared_ptr<std::atomic<bool>> ranOnUiThread = std::make_shared<std::atomic<bool>>(true); // where the job ran
    std::shared_ptr<std::promise<void>> gate = std::make_shared<std::promise<void>>();

    std::vector<Product> load(const QString&, size_t) override
    {
        ++loads;
        return onUi;
    }
    QString watermark(const QString&) override { return {}; }
    bool setWatermark(const QString&, const QString&, QString*) override { return true; }
    VersionCheck ensurePayloadVersion(const QString&) override { return VersionCheck::Current; }
    bool persist(const QString&, const PosCatalogChange&, QString*) override { return true; }
    OffThreadLoad loadOffThread(const QString&, size_t) override
    {
        // The job holds copies only: it may outlive this disk when a check fails early.
        QThread* ui = QThread::currentThread();
        std::shared_future<void> opened = gate->get_future().share();
        return [ui, opened, where = ranOnUiThread, fails = workerFails,
                products = onWorker]() -> std::optional<std::vector<Product>> {
            *where = QThread::currentThread() == ui;
            opened.wait();
            if (fails)
                return std::nullopt;
            return products;
        };
    }
};

struct GatedCase {
    const char* name;
    bool workerFails;
    std::vector<Product> mergedMeanwhile; // merged on the UI thread while the worker reads
    std::vector<QString> expected;
    int expectedLoads;
};

TEST(PosCatalogOffThreadBind, ReadsOnAWorkerFallsBackWhenItCannotAndKeepsANewerMerge)
{
    const std::vector<GatedCase> cases = {
        {"the worker's read is taken", false, {}, {QStringLiteral("w1"), QStringLiteral("w2")}, 0},
        {"a worker that cannot read leaves it to the UI thread", true, {}, {QStringLiteral("u1")}, 1},
        {"a merge that landed meanwhile is newer and kept",
         false,
         {offThreadProductOf(QStringLiteral("m1"), 7)},
         {QStringLiteral("m1")},
         0},
    };
    for (const GatedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto disk = std::make_shared<GatedDisk>();
        disk->onWorker = {offThreadProductOf(QStringLiteral("w1"), 1), offThreadProductOf(QStringLiteral("w2"), 2)};
        disk->onUi = {offThreadProductOf(QStringLiteral("u1"), 3)};
        disk->workerFails = c.workerFails;
        auto store = std::make_shared<PosCatalogStore>([disk] { return std::shared_ptr<PosCatalogDisk>(disk); });

        auto binding = PosCatalogStore::bindOffThread(store, QStringLiteral("b1"));
        // Nothing lands before the worker is back.
        EXPECT_EQ(store->count(QStringLiteral("b1")), 0u);
        EXPECT_TRUE(store->boundBusinessId().isEmpty());
        if (!c.mergedMeanwhile.empty()) {
            ASSERT_TRUE(store->mergeDelta(QStringLiteral("b1"), {}, c.mergedMeanwhile, true, {}, QStringLiteral("w9")));
        }
        disk->gate->set_value();
        ASSERT_TRUE(testsupport::await(std::move(binding)));

        EXPECT_FALSE(disk->ranOnUiThread->load());
        EXPECT_EQ(offThreadIdsOf(store->snapshot(QStringLiteral("b1"))), c.expected);
        EXPECT_EQ(disk->loads.load(), c.expectedLoads);
        EXPECT_EQ(store->boundBusinessId(), QStringLiteral("b1"));
    }
}

// A disk whose worker job reads one product whose stored record tells, when it is freed, on
// which thread that was.
struct FreedWhereDisk : GatedDisk {
    std::shared_ptr<std::atomic<QThread*>> freedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
    OffThreadLoad loadOffThread(const QString&, size_t) override
    {
        std::shared_future<void> opened = gate->get_future().share();
        return [opened, freedOn = freedOn]() -> std::optional<std::vector<Product>> {
            opened.wait();
            Product read = offThreadProductOf(QStringLiteral("w1"), 1);
            read.storedRecord = std::shared_ptr<const QByteArray>(new QByteArray("{}"), [freedOn](const QByteArray* record) {
                freedOn->store(QThread::currentThread());
                delete record;
            });
            std::vector<Product> products;
            products.push_back(std::move(read));
            return products;
        };
    }
};

// A catalogue read on a worker is made on that worker's heap: when the store lets go of it whole,
// it is freed on a worker, so the UI thread never waits for that heap's lock while workers
// allocate from it.
TEST(PosCatalogOffThreadBind, ACatalogueReadOnAWorkerIsLetGoOnAWorker)
{
    const struct {
        const char* name;
        bool mergedMeanwhile; // a merge lands while the worker reads, so the read is not taken
    } cases[] = {
        {"a read that a merge made stale", true},
        {"a read catalogue replaced whole by a later merge", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto disk = std::make_shared<FreedWhereDisk>();
        auto store = std::make_shared<PosCatalogStore>([disk] { return std::shared_ptr<PosCatalogDisk>(disk); });
        auto binding = PosCatalogStore::bindOffThread(store, QStringLiteral("b1"));
        const std::vector<Product> merged{offThreadProductOf(QStringLiteral("m1"), 7)};
        if (c.mergedMeanwhile) {
            ASSERT_TRUE(store->mergeDelta(QStringLiteral("b1"), {}, merged, true, {}, QStringLiteral("w9")));
        }
        disk->gate->set_value();
        ASSERT_TRUE(testsupport::await(std::move(binding)));
        if (!c.mergedMeanwhile) {
            ASSERT_EQ(offThreadIdsOf(store->snapshot(QStringLiteral("b1"))), std::vector<QString>{QStringLiteral("w1")});
            ASSERT_TRUE(store->mergeDelta(QStringLiteral("b1"), {}, merged, true, {}, QStringLiteral("w9")));
        }
        EXPECT_EQ(offThreadIdsOf(store->snapshot(QStringLiteral("b1"))), std::vector<QString>{QStringLiteral("m1")});
        fw::workPool().waitForDone();
        QThread* const freedOn = disk->freedOn->load();
        EXPECT_NE(freedOn, nullptr) << "the read catalogue is still held";
        EXPECT_NE(freedOn, QThread::currentThread()) << "the read catalogue was freed on the UI thread";
    }
}

// The till closes while its first read of the stored catalogue is on a worker: the source it
// read through is let go before the read comes back, and the read still ends with the catalogue
// (it once reached the sync service through the source freed meanwhile and crashed).
TEST(PosCatalogOffThreadBind, AReadOutlivesTheSourceThatStartedIt)
{
    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db = OfflineDb::open(dir.path());
    ASSERT_TRUE(db);
    auto writer = offThreadStoreOver(*db);
    ASSERT_TRUE(writer->mergeDelta(QStringLiteral("b1"), {},
                                   {offThreadProductOf(QStringLiteral("p1"), 10), offThreadProductOf(QStringLiteral("p2"), 20)},
                                   true, {}, QStringLiteral("w1")));
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        auto store = offThreadStoreOver(*db);
        auto source = std::make_shared<StorePosCatalogueSource>(store, std::make_shared<PosCatalogSyncService>(store));
        auto reading = source->openCachedOffThread(QStringLiteral("b1"));
        store.reset();
        source.reset(); // the till closed: nothing but the read holds the store and the sync service
        // What the freed source's memory held is overwritten before the read comes back.
        std::vector<std::shared_ptr<std::array<char, sizeof(StorePosCatalogueSource)>>> reuse;
        for (int i = 0; i < 64; ++i)
            reuse.push_back(std::make_shared<std::array<char, sizeof(StorePosCatalogueSource)>>());
        const PosCatalogSnapshot read = testsupport::await(std::move(reading)).value_or(PosCatalogSnapshot{});
        ASSERT_TRUE(read);
        EXPECT_EQ(offThreadIdsOf(read), (std::vector<QString>{QStringLiteral("p1"), QStringLiteral("p2")}));
    }
}

} // namespace
