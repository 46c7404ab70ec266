// The point-of-sale catalogue screen's controller against the local back end: it opens on the
// demo restaurant's catalogue synced into a real local database, the cashier taps a product, and
// a second opening (the cached copy, then the delta) keeps the sale.
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/models/business.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_host.h"
#include "app/shell/app_startup.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "support/async.h"
#include "support/fake_session_view.h"
#include "support/local_backend.h"
#include "support/registered.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CountingHost final : public IPosHost {
public:
    int noProductDialogs = 0;
    void showNoProductDialog() override { ++noProductDialogs; }
    void openProductPopup(std::shared_ptr<const PosCatalogueRow>) override {}
    void setUpOrderCalculations() override {}
};

} // namespace

TEST(LocalBackendJourney, TheCatalogueScreenOpensOnTheSyncedCatalogueAndKeepsTheSaleOnTheNextPass)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Read before the core starts against the back end, so the teardown can restore the root that
    // was set before this test.
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());

    auto session = std::make_shared<testsupport::FakeSessionView>();
    Business business;
    // The id comes from the sign-in reply, so the session names the business this cashier signed
    // in to.
    business.id = signedIn->data()->businessId;
    session->business = business;
    testsupport::Registered<SessionView, testsupport::FakeSessionView> registered(session);

    auto db = OfflineDb::open(dir.path() + QStringLiteral("/offline"));
    ASSERT_TRUE(db);
    // The database is declared before the disk, store and source built over it, so it is destroyed
    // after these local handles to them.
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(*db);
    auto store = std::make_shared<PosCatalogStore>([disk] { return disk; });
    // The source and the sync service share one store, so what a sync puts there is what the
    // source reads.
    auto source = std::make_shared<StorePosCatalogueSource>(store, std::make_shared<PosCatalogSyncService>(store));
    auto host = std::make_shared<CountingHost>();
    auto sale = OfflineOrderUtilTest::getInstance();

    auto openScreen = [&] {
        auto controller = std::make_shared<PointOfSaleSelectItemsListingBaseController>(source, host);
        controller->start();
        controller->initValues();
        return controller;
    };
    // Returns how often the completion callback ran. A load must report exactly once, even when it
    // shows a cached copy and then a delta.
    auto load = [](PointOfSaleSelectItemsListingBaseController& controller) {
        int loaded = 0;
        testsupport::await(controller.fetchDataFromServer([&loaded](bool) { ++loaded; }));
        return loaded;
    };

    // The sale is a shared instance, so lines left from earlier use would upset the total and
    // quantity checked below.
    sale->clear();
    auto first = openScreen();
    ASSERT_EQ(load(*first), 1);
    EXPECT_EQ(host->noProductDialogs, 0);
    ASSERT_FALSE(first->subCategoryTabs.empty());
    EXPECT_EQ(first->subCategoryTabs.at(0).id, OfflineOrderUtilTest::kAllSubCategories);
    // The first simple product of the All tab is added with one tap each.
    PosCatalogueRowPtr simple;
    // The null check keeps the first match, as the loop runs on through the remaining rows.
    for (const auto& row : first->visibleRows)
        if (!simple && PointOfSaleSelectItemsListingBaseController::isSimpleProduct(*row))
            simple = row;
    ASSERT_TRUE(simple) << "the demo restaurant sells simple products";
    const QString id = simple->front().id;
    const int64_t price = simple->front().sellingPrice;
    ASSERT_TRUE(first->addToCart(simple));
    ASSERT_TRUE(first->addToCart(simple));
    // Two taps make one line of quantity 2: at a price of 450 the total must be 900.
    EXPECT_EQ(sale->currentOrder.value().cart.productsTotalAmount, 2 * price);

    // The same screen loads again: the cached pass from the database, then the delta.
    ASSERT_EQ(load(*first), 1);
    const Product* line = sale->selectedProducts.find(id);
    ASSERT_TRUE(line);
    // Still 2 after the reload: neither reset to 0 nor counted again to 4. The quantity field's
    // text must agree with the line.
    EXPECT_EQ(line->selectedQuantity.value(), 2);
    EXPECT_EQ((*sale->quantityControllers.find(id))->text.value(), QStringLiteral("2"));
    first->close();

    // Two loads make two requests, so the cached pass sends none of its own.
    const QStringList requests = backend.waitForLines(QStringLiteral("REQ GET /api/v1/pos/catalog"), 2);
    EXPECT_EQ(
        requests,
        (QStringList{QStringLiteral("REQ GET /api/v1/pos/catalog 200 -"), QStringLiteral("REQ GET /api/v1/pos/catalog 200 -")}));

    // These instances outlive the test, so their state is cleared here to keep it from reaching
    // the next test in the process.
    sale->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
