// The point-of-sale catalogue's delta sync end to end: the fake back end pages, the store merges
// into memory and a real local database, and a new run finds what the last one stored.
#include "pos_catalog_test_support.h"

#include "data/local/pos_product_dao.h"
#include "data/local/pos_sync_meta_dao.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace poscatalogtest;
using testsupport::ScriptedReply;

namespace {

class PosCatalogSync : public CatalogueTest {};

TEST_F(PosCatalogSync, FiftyThousandProductsInAHundredPagesThenADeltaWithDeletions)
{
    auto catalogue = std::make_shared<ScriptedCatalogue>();
    catalogue->wholeCount = 50000;
    catalogue->deltaSince = catalogue->wholeSyncedAt;
    catalogue->deltaItems = {productJson("p10", 999), productJson("p-new", 5)};
    catalogue->deltaDeleted = {" p20 ", "p30", "p-never-held"};
    serve(catalogue);

    auto whole = sync(QStringLiteral("b1"));
    ASSERT_TRUE(whole.isSuccess());
    ASSERT_EQ(whole.data()->size(), 50000u);
    const auto pages = backend.requests();
    ASSERT_EQ(pages.size(), 100u);
    for (const auto& page : pages) {
        EXPECT_EQ(queryValue(page, QStringLiteral("limit")), QStringLiteral("500"));
        EXPECT_TRUE(queryValue(page, QStringLiteral("since")).isEmpty());
    }
    EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")), QString::fromStdString(catalogue->wholeSyncedAt));
    EXPECT_EQ(PosProductDao(*db).productsForBusinessSync(QStringLiteral("b1")).size(), 50000u);

    backend.clearRequests();
    auto delta = sync(QStringLiteral(" b1 "));
    ASSERT_TRUE(delta.isSuccess());
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(queryValue(backend.requests()[0], QStringLiteral("since")), QString::fromStdString(catalogue->wholeSyncedAt));
    const std::vector<Product>& merged = *delta.data();
    ASSERT_EQ(merged.size(), 49999u);
    EXPECT_EQ(merged[10].id, "p10");
    EXPECT_EQ(merged[10].sellingPrice, 999);
    EXPECT_EQ(merged.back().id, "p-new");
    const QStringList ids = idsOf(merged);
    EXPECT_FALSE(ids.contains(QStringLiteral("p20")));
    EXPECT_FALSE(ids.contains(QStringLiteral("p30")));
    EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")), QString::fromStdString(catalogue->deltaSyncedAt));
    EXPECT_EQ(PosProductDao(*db).productsForBusinessSync(QStringLiteral("b1")).size(), 49999u);
}

TEST_F(PosCatalogSync, TheNextRunWarmsTheSameCatalogueInTheSameOrderAndGoesOnFromTheStoredWatermark)
{
    auto catalogue = std::make_shared<ScriptedCatalogue>();
    catalogue->wholeCount = 1200;
    catalogue->deltaSince = catalogue->wholeSyncedAt;
    catalogue->deltaItems = {productJson("p10", 999), productJson("p-new", 5)};
    catalogue->deltaDeleted = {"p20"};
    serve(catalogue);
    ASSERT_TRUE(sync(QStringLiteral("b1")).isSuccess());
    auto delta = sync(QStringLiteral("b1"));
    ASSERT_TRUE(delta.isSuccess());
    const QStringList ids = idsOf(*delta.data());

    reopen();
    EXPECT_EQ(idsOf(*service->cachedFor(QStringLiteral("b1"))), ids);
    EXPECT_EQ(store->byId(QStringLiteral("p10"))->sellingPrice, 999);
    backend.clearRequests();
    ASSERT_TRUE(sync(QStringLiteral("b1")).isSuccess());
    ASSERT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(queryValue(backend.requests()[0], QStringLiteral("since")), QString::fromStdString(catalogue->deltaSyncedAt));
}

TEST_F(PosCatalogSync, CallsWhileASyncRunsShareItsOneApiCallUnlessTheyForceAFullSync)
{
    auto catalogue = std::make_shared<ScriptedCatalogue>();
    catalogue->wholeCount = 20;
    serve(catalogue);
    struct Case {
        const char* name;
        bool forceSecond;
        size_t calls;
    } cases[] = {{"shared", false, 1}, {"forced_second", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        backend.clearRequests();
        // Both start before the event loop runs again, so the first is certainly still waiting
        // for its reply when the second asks.
        auto first = service->ensureFresh(QStringLiteral("b1"), false);
        EXPECT_TRUE(service->isSyncing(QStringLiteral("b1")));
        auto second = service->ensureFresh(QStringLiteral("b1"), false, c.forceSecond);
        auto a = testsupport::await(std::move(first));
        auto b = testsupport::await(std::move(second));
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(a->isSuccess() && b->isSuccess());
        EXPECT_EQ(idsOf(**a->data()), idsOf(**b->data()));
        EXPECT_EQ((*a->data())->size(), 20u);
        EXPECT_EQ(backend.requests().size(), c.calls);
        EXPECT_FALSE(service->isSyncing(QStringLiteral("b1")));
    }
}

TEST_F(PosCatalogSync, ABlankBusinessFailsAtOnceWithoutACall)
{
    auto result = sync(QStringLiteral("  "));
    ASSERT_TRUE(result.isFailure());
    EXPECT_EQ(result.error()->code(), "BUSINESS_ID_REQUIRED");
    EXPECT_EQ(result.error()->userMessage(), "Please select a business first.");
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_TRUE(service->cachedFor(QStringLiteral(" "))->empty());
}

TEST_F(PosCatalogSync, AFailedSyncLeavesMemoryDiskAndWatermarkAsTheyWere)
{
    auto catalogue = std::make_shared<ScriptedCatalogue>();
    catalogue->wholeCount = 3;
    serve(catalogue);
    ASSERT_TRUE(sync(QStringLiteral("b1")).isSuccess());
    backend.on("GET", "/api/v1/pos/catalog", ScriptedReply::json(503, areatest::refusal("UNAVAILABLE")));
    auto failed = sync(QStringLiteral("b1"), true);
    ASSERT_TRUE(failed.isFailure());
    EXPECT_EQ(store->all(QStringLiteral("b1")).size(), 3u);
    EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")), QString::fromStdString(catalogue->wholeSyncedAt));
    EXPECT_EQ(PosProductDao(*db).productsForBusinessSync(QStringLiteral("b1")).size(), 3u);
}

TEST_F(PosCatalogSync, WhatAStoredWatermarkAndADeltaDecide)
{
    struct Case {
        const char* name;
        QString storedWatermark;   // set before the sync
        std::string deltaSyncedAt; // the delta's sync time
        bool expectSince;          // whether the sync asked for changes since the watermark
        size_t expectProducts;     // products held after the sync
        QString expectWatermark;   // the watermark after the sync
    } cases[] = {
        // A watermark that is not a date-time gives a whole listing that replaces the catalogue.
        {"unreadable_watermark", QStringLiteral("not a time"), "", false, 4, QStringLiteral("2026-03-01T10:00:00.000Z")},
        // A delta without a sync time merges but leaves the watermark.
        {"blank_sync_time", QStringLiteral("2026-02-01T00:00:00.000Z"), "", true, 3, QStringLiteral("2026-02-01T00:00:00.000Z")},
        {"sync_time_moves_it", QStringLiteral("2026-02-01T00:00:00.000Z"), "2026-03-05T00:00:00.000Z", true, 3,
         QStringLiteral("2026-03-05T00:00:00.000Z")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dbDir.remove();
        ASSERT_TRUE(QDir().mkpath(dbDir.path()));
        reopen();
        // Three products held from before, under a sync state at the current version.
        store->ensurePayloadVersion(QStringLiteral("b1"));
        std::vector<Product> held(3);
        for (int i = 0; i < 3; ++i)
            held[size_t(i)].id = QStringLiteral("old%1").arg(i);
        ASSERT_TRUE(store->mergeDelta(QStringLiteral("b1"), {}, held, true, {}, {}));
        ASSERT_TRUE(store->setWatermarkFor(QStringLiteral("b1"), c.storedWatermark));
        auto catalogue = std::make_shared<ScriptedCatalogue>();
        catalogue->wholeCount = 4;
        catalogue->deltaSince = "never";
        catalogue->deltaSyncedAt = c.deltaSyncedAt;
        serve(catalogue);
        backend.clearRequests();
        ASSERT_TRUE(sync(QStringLiteral("b1")).isSuccess());
        ASSERT_EQ(backend.requests().size(), 1u);
        EXPECT_EQ(!queryValue(backend.requests()[0], QStringLiteral("since")).isEmpty(), c.expectSince);
        EXPECT_EQ(store->all(QStringLiteral("b1")).size(), c.expectProducts);
        EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")), c.expectWatermark);
    }
}

// A whole sync clears and rewrites the stored catalogue. Cut short between the two, by a failure
// or by the process dying, it must leave the old catalogue under the old watermark: an empty
// catalogue under a valid watermark would never be filled again, as later syncs fetch only changes.
TEST_F(PosCatalogSync, AWholeSyncCutShortBetweenClearAndWriteLeavesTheOldCatalogueUnderTheOldWatermark)
{
    auto catalogue = std::make_shared<ScriptedCatalogue>();
    catalogue->wholeCount = 1200;
    serve(catalogue);
    ASSERT_TRUE(sync(QStringLiteral("b1")).isSuccess());
    const QString oldWatermark = QString::fromStdString(catalogue->wholeSyncedAt);
    catalogue->wholeCount = 700;
    catalogue->wholeSyncedAt = "2026-04-01T10:00:00.000Z";

    // In this run: the write fails after the clear; memory keeps the merge, the disk does not.
    disk->setStepHookForTesting([](PosCatalogDbDisk::Step step) { return step != PosCatalogDbDisk::Step::Cleared; });
    auto forced = sync(QStringLiteral("b1"), true);
    ASSERT_TRUE(forced.isSuccess());
    EXPECT_EQ(forced.data()->size(), 700u);
    EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")), oldWatermark);
    EXPECT_EQ(PosProductDao(*db).productsForBusinessSync(QStringLiteral("b1")).size(), 1200u);

    // Another process dies between the clear and the write.
    close();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto childDb = OfflineDb::open(dbDir.path());
        if (!childDb)
            _exit(3);
        PosCatalogDbDisk childDisk(*childDb);
        childDisk.setStepHookForTesting([](PosCatalogDbDisk::Step step) {
            if (step == PosCatalogDbDisk::Step::Cleared)
                raise(SIGKILL);
            return true;
        });
        std::vector<Product> fresh(5);
        for (int i = 0; i < 5; ++i)
            fresh[size_t(i)].id = QStringLiteral("fresh%1").arg(i);
        PosCatalogChange change;
        change.replaceAll = true;
        change.products = &fresh;
        change.merged = &fresh;
        // As the store writes a merge: the change and its watermark in one step.
        childDisk.atomically([&] {
            return childDisk.persist(QStringLiteral("b1"), change, nullptr)
                && childDisk.setWatermark(QStringLiteral("b1"), QStringLiteral("2026-05-01T00:00:00.000Z"), nullptr);
        });
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    reopen();
    EXPECT_EQ(service->cachedFor(QStringLiteral("b1"))->size(), 1200u);
    EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")), oldWatermark);

    // Uncut, the whole sync replaces catalogue and watermark together.
    ASSERT_TRUE(sync(QStringLiteral("b1"), true).isSuccess());
    reopen();
    EXPECT_EQ(service->cachedFor(QStringLiteral("b1"))->size(), 700u);
    EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")), QStringLiteral("2026-04-01T10:00:00.000Z"));
}

TEST_F(PosCatalogSync, TheFirstSyncOfABusinessDropsProductsStoredWithoutACurrentSyncState)
{
    struct Case {
        const char* name;
        std::optional<int64_t> storedVersion; // none: no sync state at all
        bool dropped;
    } cases[] = {{"no_sync_state", std::nullopt, true}, {"older_version", 3, true}, {"current_version", 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dbDir.remove();
        ASSERT_TRUE(QDir().mkpath(dbDir.path()));
        reopen();
        std::vector<PosProductRecord> rows;
        Product legacy;
        legacy.id = QStringLiteral("legacy");
        rows.push_back(PosProductRecordMapper::fromProduct(legacy, QStringLiteral("b1")));
        ASSERT_TRUE(PosProductDao(*db).upsertAll(rows));
        if (c.storedVersion) {
            ASSERT_TRUE(PosSyncMetaDao(*db).upsert({0, QStringLiteral("b1"), QStringLiteral("2026-02-01T00:00:00.000Z"),
                                                    *c.storedVersion, QDateTime::currentDateTimeUtc()}));
        }
        store->ensurePayloadVersion(QStringLiteral("b1"));
        store->bind(QStringLiteral("b1"));
        EXPECT_EQ(store->isEmpty(), c.dropped);
        EXPECT_EQ(store->watermarkFor(QStringLiteral("b1")).isEmpty(), c.dropped);
        const auto meta = PosSyncMetaDao(*db).forBusinessSync(QStringLiteral("b1"));
        ASSERT_TRUE(meta);
        EXPECT_EQ(meta->payloadVersion, c.dropped ? 5 : *c.storedVersion);
    }
}

} // namespace
