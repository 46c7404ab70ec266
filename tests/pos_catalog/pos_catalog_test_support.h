// A point-of-sale catalogue on a real local database in a private folder, against the fake back
// end, and a scripted catalogue server that pages like the real one.
#pragma once

#include "remote/area_test_support.h"

#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"

#include <QtCore/QUrlQuery>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace poscatalogtest {

// The id goes into the JSON as it is, so it must not contain quotes or backslashes.
inline std::string productJson(const std::string& id, int64_t price)
{
    return R"({"id":")" + id + R"(","productName":"Product )" + id + R"(","sellingPrice":)" + std::to_string(price)
        + R"(,"stock":5,"status":"01"})";
}

// Gives an empty string both when the parameter is missing and when it has no value. Decoding
// matters for sync times, whose colons may arrive percent-encoded and would then not equal the
// plain text they are compared with.
inline QString queryValue(const testsupport::RecordedRequest& r, const QString& name)
{
    const auto q = r.target.find('?');
    if (q == std::string::npos)
        return {};
    return QUrlQuery(QString::fromStdString(r.target.substr(q + 1))).queryItemValue(name, QUrl::FullyDecoded);
}

// The catalogue the scripted server holds: a whole listing of `wholeCount` products in pages of
// 500, and, for a delta asked since `deltaSince`, one page of changes and deletions.
struct ScriptedCatalogue {
    int wholeCount = 0;
    std::string wholeSyncedAt = "2026-03-01T10:00:00.000Z";
    // Compared as plain text with the request's since. Any other value gets an empty delta, which
    // still carries deltaSyncedAt.
    std::string deltaSince;
    std::vector<std::string> deltaItems; // product JSON
    std::vector<std::string> deltaDeleted;
    std::string deltaSyncedAt = "2026-03-02T10:00:00.000Z";

    testsupport::ScriptedReply reply(const testsupport::RecordedRequest& r) const
    {
        const QString since = queryValue(r, QStringLiteral("since"));
        std::string data;
        if (since.isEmpty()) {
            const QString cursor = queryValue(r, QStringLiteral("cursor"));
            // The cursor is simply the page number as text, and a request without one gets page 0.
            const int page = cursor.isEmpty() ? 0 : cursor.toInt();
            const int from = page * 500;
            // With 1200 products, page 2 runs from 1000 to 1200 and is the last. With none, page 0
            // is empty and ends the listing.
            const int to = std::min(wholeCount, from + 500);
            std::string items;
            // Prices repeat every 50 products: p10 costs 110, p49 costs 149 and p50 is back at
            // 100.
            for (int i = from; i < to; ++i)
                items += (items.empty() ? "" : ",") + productJson("p" + std::to_string(i), 100 + i % 50);
            // A count that fills its last page exactly gets no empty page after it: 50000 products
            // end with page 99, which makes 100 requests.
            const bool more = to < wholeCount;
            data = R"({"items":[)" + items + R"(],"deletedIds":[],"nextCursor":")" + (more ? std::to_string(page + 1) : "")
                + R"(","hasMore":)" + (more ? "true" : "false") + R"(,"syncedAt":")" + wholeSyncedAt + R"("})";
        } else {
            std::string items;
            for (const auto& item : deltaItems)
                items += (items.empty() ? "" : ",") + item;
            std::string deleted;
            // Ids are sent untouched, so a padded one such as " p20 " tests the trimming on the
            // receiving side.
            for (const auto& id : deltaDeleted)
                deleted += (deleted.empty() ? "\"" : ",\"") + id + "\"";
            const bool known = since.toStdString() == deltaSince;
            data = R"({"items":[)" + (known ? items : "") + R"(],"deletedIds":[)" + (known ? deleted : "")
                + R"(],"hasMore":false,"syncedAt":")" + deltaSyncedAt + R"(","since":")" + since.toStdString() + R"("})";
        }
        auto out = testsupport::ScriptedReply::json(200, areatest::envelope(data));
        out.compress = false;
        return out;
    }
};

class CatalogueTest : public areatest::AreaTest {
protected:
    void SetUp() override
    {
        AreaTest::SetUp();
        ASSERT_TRUE(dbDir.isValid());
        reopen();
    }
    // The service and store go before the base class takes down what its own SetUp prepared.
    void TearDown() override
    {
        close();
        AreaTest::TearDown();
    }

    // A fresh run: a new store and service over the database file as the last run left it.
    void reopen()
    {
        // Lets go of the previous run's database before opening the same folder again. The folder
        // itself is left alone, which is how stored data passes from one run to the next.
        close();
        QString error;
        db = OfflineDb::open(dbDir.path(), &error);
        ASSERT_TRUE(db) << error.toStdString();
        disk = std::make_shared<PosCatalogDbDisk>(*db);
        // The store gets the same disk object that the fixture keeps, so a step hook set on disk
        // acts on the store's own writes.
        std::shared_ptr<PosCatalogDisk> chosen = disk;
        store = std::make_shared<PosCatalogStore>([chosen] { return chosen; });
        service = std::make_shared<PosCatalogSyncService>(store);
    }
    // Releases in the reverse order of creation, so each object goes before the one it was built
    // on. Calling it twice does no harm, as resetting an empty pointer does nothing; a test may
    // close early and TearDown still runs.
    void close()
    {
        service.reset();
        store.reset();
        disk.reset();
        db.reset();
    }

    // The handler shares ownership of the catalogue and reads it at each request, so a test can
    // change its fields between two syncs and the next reply shows it.
    void serve(std::shared_ptr<ScriptedCatalogue> catalogue)
    {
        backend.onRequest("GET", "/api/v1/pos/catalog",
                          [catalogue](const testsupport::RecordedRequest& r) { return catalogue->reply(r); });
    }

    PosCatalogSyncService::ProductsResult sync(const QString& businessId, bool force = false)
    {
        auto result = testsupport::await(service->ensureFresh(businessId, false, force), std::chrono::seconds(60));
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void. A
        // timeout is therefore also turned into a failure result below.
        EXPECT_TRUE(result.has_value()) << "sync did not end";
        using Result = PosCatalogSyncService::ProductsResult;
        if (!result)
            return Result::failure(remote::ApiError::unknown());
        if (result->isFailure())
            return Result::failure(*result->error());
        return Result::success(**result->data()); // the snapshot's products, for the checks to read
    }

    // Keeps order and repeats, so comparing two of these lists also checks the order of the
    // catalogue.
    static QStringList idsOf(const std::vector<Product>& products)
    {
        QStringList ids;
        ids.reserve(qsizetype(products.size()));
        for (const auto& p : products)
            ids << p.id;
        return ids;
    }

    // Declared first and so destroyed last: the folder is removed only after the database in it
    // has been released.
    QTemporaryDir dbDir;
    std::unique_ptr<OfflineDb> db;
    std::shared_ptr<PosCatalogDbDisk> disk;
    std::shared_ptr<PosCatalogStore> store;
    std::shared_ptr<PosCatalogSyncService> service;
};

} // namespace poscatalogtest
