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

} // namespace

TEST(LocalBackendJourney, TheDemoRestaurantsCatalogueSyncsIntoTheStoreAndThenOnlyByDelta)
{
    testsupport::LocalBackend backend;
    backend.expectRefusal({"GET", "pos/catalog", 403, "a business the cashier does not belong to"});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto signedIn = testsupport::await(signInAsCashier());
    ASSERT_TRUE(signedIn && *signedIn);

    auto db = OfflineDb::open(dir.path() + QStringLiteral("/offline"));
    ASSERT_TRUE(db);
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(*db);
    auto store = std::make_shared<PosCatalogStore>([disk] { return disk; });
    PosCatalogSyncService service(store);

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

    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    V1DioClient::instance().reset();
}
