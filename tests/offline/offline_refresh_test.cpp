// The refresh after a replay: each business named by a replayed write has its product list, its
// point-of-sale catalogue and its order query fetched again from the fake back end, one business
// after the other; businesses of writes that failed are left alone.
#include "../pos_catalog/pos_catalog_test_support.h"

#include "app/core/offline/offline_queue_store.h"
#include "app/core/offline/offline_runtime_service.h"
#include "app/core/secure/secure_store.h"
#include "app/core/storage/hive_service.h"
#include "app/core/storage/box_cipher.h"
#include "data/local/offline_list_cache.h"
#include "framework/registry.h"
#include "support/test_box.h"
#include "support/program_probes.h"

#include <boost/json.hpp>

#include <stdexcept>

namespace {

using testsupport::await;
using testsupport::ScriptedReply;

// Remembers which businesses had their product, customer and order lists stored for offline reading.
struct StoredProductLists : OfflineListCache {
    QStringList businesses;
    QStringList customerBusinesses;
    QStringList orderQueries;
    bool canUseOfflineRead() const override { return false; }
    std::optional<std::vector<Product>> readProducts(const QString&) const override { return std::nullopt; }
    bool cacheProducts(const QString& businessId, const std::vector<Product>&, QString*) override
    {
        businesses << businessId;
        return true;
    }
    std::optional<std::vector<CustomerInfo>> readCustomers(const QString&) const override { return std::nullopt; }
    bool cacheCustomers(const QString& businessId, const std::vector<CustomerInfo>&, QString*) override
    {
        customerBusinesses << businessId;
        return true;
    }
    std::optional<boost::json::array> readOrders(const boost::json::object&) const override { return std::nullopt; }
    bool cacheOrders(const boost::json::object& query, const boost::json::array&, QString*) override
    {
        orderQueries << QString::fromStdString(boost::json::serialize(query));
        return true;
    }
};

class OfflineRefreshTest : public poscatalogtest::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        // The program keeps its businesses in the box, which is open wherever the runtime runs.
        ASSERT_TRUE(testsupport::openTestBox(secure, dbDir.path() + QStringLiteral("/box")));
        auto& registry = fw::Registry::instance();
        registry.put<PosCatalogSyncService>(service);
        registry.put<OfflineListCache>(lists);
        auto catalogue = std::make_shared<poscatalogtest::ScriptedCatalogue>();
        catalogue->wholeCount = 3;
        serve(catalogue);
        backend.on("GET", "/api/v1/products",
                   ScriptedReply::json(200,
                                       areatest::envelope(R"([{"id":"p1"}])",
                                                          R"({"pagination":{"page":1,"limit":100,"total":1,"hasNext":false}})")));
        backend.on("GET", "/api/v1/workflow/orders", ScriptedReply::json(200, areatest::envelope(R"({"Orders":[]})")));
        backend.on("GET", "/api/v1/customers",
                   ScriptedReply::json(200,
                                       areatest::envelope(R"({"customers":[{"id":"c1","name":"Ayesha"}]})",
                                                          R"({"pagination":{"page":1,"limit":100,"total":1,"hasNext":false}})")));

        OfflineRuntimeService::Ports ports;
        ports.store = OfflineQueueStore::inDatabase(*db, cipher);
        ports.send = [this](RequestAttr attr) -> QCoro::Task<ServerResponse> {
            ServerResponse answer;
            answer.success = !refusedUrls.contains(attr.url);
            answer.message = answer.success ? QString() : QStringLiteral("refused");
            if (afterSend)
                afterSend();
            co_return answer;
        };
        ports.connected = [this] { return online; };
        ports.userId = [] { return QStringLiteral("u1"); };
        ports.businessId = [] { return QStringLiteral("b1"); };
        ports.urlAllowed = [](const QString&) { return true; };
        ports.desktop = true;
        ports.refreshBusiness = [this](QString id) {
            return refreshOverride ? refreshOverride(std::move(id)) : OfflineRuntimeService::refreshBusinessOnline(std::move(id));
        };
        runtime = std::make_shared<OfflineRuntimeService>(std::move(ports));
    }
    void TearDown() override
    {
        runtime.reset();
        auto& registry = fw::Registry::instance();
        registry.remove<PosCatalogSyncService>({}, fw::Registry::RemoveMode::Force);
        registry.remove<OfflineListCache>({}, fw::Registry::RemoveMode::Force);
        HiveServiceProbe::reset();
        CatalogueTest::TearDown();
    }

    void enqueue(const QString& url, const char* payloadJson)
    {
        boost::json::object payload = boost::json::parse(payloadJson).as_object();
        payload["url"] = url.toStdString();
        payload["userId"] = "u1";
        payload["businessId"] = "b1";
        ASSERT_TRUE(*await(runtime->enqueueSyncItem(url, OfflineMutationQueue::Operation::Update, payload)));
    }

    // The back end's reads in the order they came, as "<business> <path>".
    QStringList reads() const
    {
        QStringList out;
        for (const auto& r : backend.requests())
            out << poscatalogtest::queryValue(r, QStringLiteral("businessId")) + u' ' + QString::fromStdString(r.path);
        return out;
    }

    InMemorySecureStore secure;
    storage::BoxCipher cipher{*storage::BoxCipher::randomBytes(32)};
    std::shared_ptr<StoredProductLists> lists = std::make_shared<StoredProductLists>();
    std::shared_ptr<OfflineRuntimeService> runtime;
    QStringList refusedUrls;
    std::function<void()> afterSend;
    std::function<QCoro::Task<void>(QString)> refreshOverride;
    bool online = true;
};

// The four reads of one business, in any order among themselves.
QStringList readsOf(const QStringList& reads, const QString& business)
{
    QStringList out;
    for (const QString& r : reads)
        if (r.startsWith(business + u' '))
            out << r.section(u' ', 1);
    out.sort();
    return out;
}

const QStringList kFourReads{QStringLiteral("/api/v1/customers"), QStringLiteral("/api/v1/pos/catalog"),
                             QStringLiteral("/api/v1/products"), QStringLiteral("/api/v1/workflow/orders")};

TEST_F(OfflineRefreshTest, BusinessesOfReplayedWritesAreRefreshedOneAfterTheOther)
{
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"body":{"businessId":"  b1 "}})");
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c2"), R"({"body":{"name":"x"},"queryParams":{"businessId":"b2"}})");
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c3"), R"({"body":{"businessId":"b1"},"queryParams":{"businessId":"b3"}})");
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c4"), R"({"body":{"businessId":null},"queryParams":{"businessId":"   "}})");
    // Refused: its business has nothing new to fetch.
    refusedUrls << QStringLiteral("UPDATE_CUSTOMER/c5");
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c5"), R"({"body":{"businessId":"b9"}})");
    await(runtime->syncPendingQueue());

    const QStringList seen = reads();
    for (const char* business : {"b1", "b2", "b3"})
        EXPECT_EQ(readsOf(seen, QLatin1String(business)), kFourReads) << business;
    EXPECT_EQ(seen.size(), 12) << seen.join(u'|').toStdString();
    // One business at a time: every read of b1, then of b2, then of b3 (the order first seen).
    QStringList businesses;
    for (const QString& r : seen)
        businesses << r.section(u' ', 0, 0);
    EXPECT_EQ(businesses, (QStringList{"b1", "b1", "b1", "b1", "b2", "b2", "b2", "b2", "b3", "b3", "b3", "b3"}));
    EXPECT_EQ(lists->businesses, (QStringList{"b1", "b2", "b3"})) << "each product list kept for offline reading";
    EXPECT_EQ(lists->customerBusinesses, (QStringList{"b1", "b2", "b3"})) << "each customer list kept for offline reading";
    ASSERT_EQ(lists->orderQueries.size(), 3) << "each order list kept for offline reading";
    EXPECT_TRUE(lists->orderQueries[1].contains(QLatin1String(R"("businessId":"b2")"))) << lists->orderQueries[1].toStdString();
    EXPECT_EQ(service->cachedFor(QStringLiteral("b2"))->size(), 3u) << "the catalogue synced into the store";
    for (const auto& r : backend.requests()) {
        if (r.path == "/api/v1/products") {
            EXPECT_EQ(poscatalogtest::queryValue(r, QStringLiteral("view")), QStringLiteral("summary"));
        } else if (r.path == "/api/v1/workflow/orders") {
            EXPECT_EQ(poscatalogtest::queryValue(r, QStringLiteral("reportingOrderLimit")), QStringLiteral("5000"));
        }
    }
    EXPECT_EQ(runtime->pendingCount.value(), 1);
}

TEST_F(OfflineRefreshTest, BusinessesWaitForTheNextRunWhileTheConnectionIsDown)
{
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"body":{"businessId":"b1"}})");
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c2"), R"({"body":{"businessId":"b2"}})");
    // The connection drops once the first write was taken.
    afterSend = [this] {
        online = false;
        afterSend = nullptr;
    };
    await(runtime->syncPendingQueue());
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(runtime->pendingCount.value(), 1);

    online = true;
    await(runtime->syncPendingQueue());
    const QStringList seen = reads();
    EXPECT_EQ(readsOf(seen, QStringLiteral("b1")), kFourReads) << "kept from the run that lost the connection";
    EXPECT_EQ(readsOf(seen, QStringLiteral("b2")), kFourReads);
    EXPECT_EQ(seen.size(), 8);
    EXPECT_EQ(runtime->pendingCount.value(), 0);
}

TEST_F(OfflineRefreshTest, ARefreshThatRaisesStillEndsTheRun)
{
    refreshOverride = [](QString) -> QCoro::Task<void> {
        throw std::runtime_error("the business could not be read");
        co_return;
    };
    enqueue(QStringLiteral("UPDATE_CUSTOMER/c1"), R"({"body":{"businessId":"b1"}})");
    auto run = [](std::shared_ptr<OfflineRuntimeService> r) -> QCoro::Task<bool> {
        try {
            co_await r->syncPendingQueue();
        } catch (const std::exception&) {
            co_return true;
        }
        co_return false;
    };
    EXPECT_EQ(await(run(runtime)), std::optional<bool>(true));
    EXPECT_FALSE(runtime->isSyncing.value()) << "a later replay must be able to start";
    EXPECT_EQ(runtime->pendingCount.value(), 0);
}

} // namespace
