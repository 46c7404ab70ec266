// The point-of-sale catalogue synced from the local back end into the store and a real local
// database: the demo restaurant's whole catalogue first, then nothing new since its watermark.
#include "app/base/json/json_read.h"
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/shell/app_startup.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"
#include "data/local/pos_product_dao.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/auth/auth_api.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "e2e/second_till.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace remote;

namespace {

QCoro::Task<bool> signInAsCashier()
{
    auto signedIn =
        co_await journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")));
    co_return signedIn.isSuccess();
}

// The program's core started against the back end with the cashier signed in, and a catalogue
// store with its sync over a local database of its own; the session and clients are put back as
// they were when it goes.
struct CashiersCatalogue {
    QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    std::unique_ptr<OfflineDb> db;
    std::shared_ptr<PosCatalogStore> store;
    std::unique_ptr<PosCatalogSyncService> service;

    // Run through ASSERT_NO_FATAL_FAILURE.
    void start(testsupport::LocalBackend& backend)
    {
        ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
        const auto signedIn = testsupport::await(signInAsCashier());
        ASSERT_TRUE(signedIn && *signedIn);
        db = OfflineDb::open(dir.path() + QStringLiteral("/offline"));
        ASSERT_TRUE(db);
        std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(*db);
        store = std::make_shared<PosCatalogStore>([disk] { return disk; });
        service = std::make_unique<PosCatalogSyncService>(store);
    }
    ~CashiersCatalogue()
    {
        HiveServiceProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(rootBefore);
        V1DioClient::instance().reset();
    }
};

QStringList storedIds(OfflineDb& db, const QString& businessId)
{
    QStringList ids;
    for (const Product& p : PosProductDao(db).productsForBusinessSync(businessId))
        ids << p.id;
    return ids;
}

} // namespace

TEST(LocalBackendJourney, TheDemoRestaurantsCatalogueSyncsIntoTheStoreAndThenOnlyByDelta)
{
    testsupport::LocalBackend backend;
    backend.expectRefusal({"GET", "pos/catalog", 403, "a business the cashier does not belong to"});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    CashiersCatalogue at;
    ASSERT_NO_FATAL_FAILURE(at.start(backend));
    auto& db = at.db;
    auto& store = at.store;
    PosCatalogSyncService& service = *at.service;

    const auto whole = testsupport::await(service.ensureFresh(QStringLiteral("biz-demo-001"), false));
    ASSERT_TRUE(whole && whole->isSuccess()) << (whole ? whole->error()->toString().toStdString() : "no answer");
    ASSERT_EQ((*whole->data())->size(), 272u);
    for (const Product& p : **whole->data())
        ASSERT_EQ(p.businessId, "biz-demo-001") << p.id.toStdString();
    EXPECT_EQ(store->byId(QStringLiteral("prd-001"))->productName, "Classic Beef Burger");
    EXPECT_EQ(PosProductDao(*db).productsForBusinessSync(QStringLiteral("biz-demo-001")).size(), 272u);
    const QString watermark = store->watermarkFor(QStringLiteral("biz-demo-001"));
    EXPECT_TRUE(jsonio::parseIsoDateTime(watermark).has_value()) << watermark.toStdString();

    const auto delta = testsupport::await(service.ensureFresh(QStringLiteral("biz-demo-001"), false));
    ASSERT_TRUE(delta && delta->isSuccess());
    EXPECT_EQ((*delta->data())->size(), 272u);

    // A business the cashier does not belong to gives a refusal, and nothing is stored for it.
    const auto refused = testsupport::await(service.ensureFresh(QStringLiteral("biz-other-002"), false));
    ASSERT_TRUE(refused && refused->isFailure());
    EXPECT_EQ(refused->error()->code(), "BUSINESS_ACCESS_DENIED");
    EXPECT_TRUE(store->all(QStringLiteral("biz-other-002")).empty());

    const QStringList requests = backend.waitForLines(QStringLiteral("REQ GET /api/v1/pos/catalog"), 3);
    EXPECT_EQ(
        requests,
        (QStringList{QStringLiteral("REQ GET /api/v1/pos/catalog 200 -"), QStringLiteral("REQ GET /api/v1/pos/catalog 200 -"),
                     QStringLiteral("REQ GET /api/v1/pos/catalog 403 BUSINESS_ACCESS_DENIED")}));
}

// The stored catalogue follows the back end's deletions: a product deleted there is dropped from
// memory and from the database by the next sync, which moves the watermark on; a whole sync
// (the till's Refresh) rewrites the business's rows, dropping a row the back end no longer lists,
// and leaves the rows of another business whose id begins with the same characters.
TEST(LocalBackendJourney, AProductDeletedOnTheBackEndLeavesTheTillsStoredCatalogueAtTheNextSync)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    CashiersCatalogue at;
    ASSERT_NO_FATAL_FAILURE(at.start(backend));
    OfflineDb& db = *at.db;
    PosCatalogStore& store = *at.store;
    PosCatalogSyncService& service = *at.service;
    e2e::SecondTill owner(backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const QString business = QStringLiteral("biz-demo-001");

    ASSERT_TRUE(testsupport::await(service.ensureFresh(business, false))->isSuccess());
    ASSERT_TRUE(storedIds(db, business).contains(QStringLiteral("prd-001")));
    const QString firstWatermark = store.watermarkFor(business);
    ASSERT_FALSE(firstWatermark.isEmpty());

    const auto [deleted, reply] = owner.call("DELETE", QStringLiteral("products/prd-001"));
    ASSERT_EQ(deleted, 200) << boost::json::serialize(reply);
    const auto delta = testsupport::await(service.ensureFresh(business, false));
    ASSERT_TRUE(delta && delta->isSuccess());
    EXPECT_EQ((*delta->data())->size(), 271u);
    EXPECT_FALSE(store.byId(QStringLiteral("prd-001"), business).has_value());
    EXPECT_FALSE(storedIds(db, business).contains(QStringLiteral("prd-001")));
    EXPECT_EQ(storedIds(db, business).size(), 271u);
    EXPECT_GT(jsonio::parseIsoDateTime(store.watermarkFor(business)), jsonio::parseIsoDateTime(firstWatermark));
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ GET /api/v1/pos/catalog"), 2).last(),
              QStringLiteral("REQ GET /api/v1/pos/catalog 200 -"));

    // A row the back end never listed, and a row of a business whose id only begins alike.
    Product stale;
    stale.id = QStringLiteral("prd-stale");
    Product neighbour;
    neighbour.id = QStringLiteral("prd-001");
    ASSERT_TRUE(PosProductDao(db).upsertAll({PosProductRecordMapper::fromProduct(stale, business),
                                              PosProductRecordMapper::fromProduct(neighbour, business + QStringLiteral("x"))}));
    ASSERT_TRUE(testsupport::await(service.ensureFresh(business, false))->isSuccess());
    EXPECT_TRUE(storedIds(db, business).contains(QStringLiteral("prd-stale"))) << "a delta does not touch other rows";
    const auto whole = testsupport::await(service.ensureFresh(business, false, true));
    ASSERT_TRUE(whole && whole->isSuccess());
    EXPECT_EQ(storedIds(db, business).size(), 271u);
    EXPECT_FALSE(storedIds(db, business).contains(QStringLiteral("prd-stale")));
    EXPECT_EQ(storedIds(db, business + QStringLiteral("x")), QStringList{QStringLiteral("prd-001")});
}
