// The owner of the demo restaurant receives stock for three products from a supplier, sees it in
// the inventory list and in the item's history, sets a low-stock threshold from the product list,
// sells at the till, and the low-stock alert appears once the stock falls under the threshold;
// the stock report then shows the delivery and the sale, and exports as a file.
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/modules/inventory/shared/controllers/inventory_movements_controller.h"
#include "app/modules/inventory/shared/controllers/supplier_demand_picker.h"
#include "app/modules/inventory/shared/controllers/inventory_report_controller.h"
#include "app/modules/inventory/shared/controllers/stock_in_controller.h"
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "app/base/json/json_read.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "e2e/journey_sales.h"
#include "e2e/second_till.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"

#include "support/answering_dialogs.h"
#include "support/program_probes.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The result points into the controller's own row list, so it holds only until the rows are next
// replaced; the tests look the row up again after a refresh. A product that is not listed gives
// nullptr, which callers check before reading a quantity.
const InventoryInfoData* rowOf(const InventoryListingController& c, const QString& id)
{
    for (const auto& r : c.rows.value())
        if (r.productId == id)
            return &r;
    return nullptr;
}

// What the back end's low-stock summary says: the count of items under their threshold (-1 when
// it could not be read) and the ids it previews.
struct LowStockSeen {
    // Starting at -1 keeps a failed read apart from a summary that counts nothing low, so a caller
    // can demand at least 0 before it compares two readings.
    int64_t low = -1;
    QStringList preview;
};

// Asks the back end directly instead of reading the inventory controller, so the alert is checked
// apart from what the list has loaded.
LowStockSeen lowStockSeen(const QString& businessId)
{
    LowStockSeen seen;
    auto request = InventoryReadsApi::lowStockSummary(businessId);
    const auto reply = testsupport::await(std::move(request));
    // The order of the three checks matters: the reply must be there before its outcome is read,
    // and its data must be there before it is dereferenced below. If one fails, the untouched -1
    // and an empty preview go back.
    if (!reply || reply->isFailure() || !reply->data())
        return seen;
    const boost::json::object& data = reply->data()->get();
    seen.low = jsonio::coerceToInt(data.if_contains("lowStockCount"), 0);
    // The preview is optional: when it is missing or is not an array the id list stays empty, and
    // a row that is not an object is passed over without failing the read.
    if (const auto* rows = data.if_contains("preview"); rows && rows->is_array())
        for (const auto& row : rows->get_array())
            if (const auto* m = row.if_object())
                seen.preview << jsonio::readTrimmedText(m->if_contains("productId"));
    return seen;
}

} // namespace

// Follows one product's stock through every step: prd-001 stands at 105 after 5 are received, gets
// a threshold of 104, and drops to 102 when 3 are sold. The later steps rely on the numbers left
// by the earlier ones, so their order cannot change.
TEST(LocalBackendJourney, TheOwnerReceivesStockSellsSomeAndSeesTheLowStockAlert)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // The API root is shared by the whole process, so it is read before the core starts against
    // this test's back end and is put back at the end.
    const QString rootBefore = UrlContants::BASE_URL();
    // Holds the core's files and later the exported report; the folder is deleted with this
    // object, so it has to outlive the controllers in the block below.
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    // No window runs here to fill in the session, so the test stores the user and the default
    // business itself, with the demo data's ids.
    User owner = User::empty();
    owner.id = QStringLiteral("usr-owner-001");
    owner.name = QStringLiteral("Owner");
    owner.role = QStringLiteral("SUPER_ADMIN");
    Session::storeLoggedInUser(owner);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-demo-001");
    business.name = QStringLiteral("Demo Restaurant");
    business.checkAndUpdateInventory = true;
    SharedPrefQuery::storeDefaultBusiness(business);
    testsupport::CaughtToasts toasts;
    // A reference to the live list, not a copy: each later failure message and the final emptiness
    // check see toasts caught after this line.
    QStringList& errors = toasts.caught;
    {
        // Goods arrive from the supplier: three burgers' worth of stock, each with its cost.
        auto stockIn = std::make_shared<StockInController>(business);
        // The form is loaded before a supplier is selected by its id; the name checked after the
        // selection shows that the id was matched to a full supplier record.
        ASSERT_TRUE(testsupport::await(stockIn->load()));
        ASSERT_TRUE(stockIn->loadError.value().isEmpty()) << stockIn->loadError.value().toStdString();
        stockIn->selectSupplier(QStringLiteral("ven-001"));
        ASSERT_EQ(stockIn->selectedSupplier.value().name, QStringLiteral("Fresh Farms Supply"));
        stockIn->invoiceNumber.text.set(QStringLiteral("FF-1042"));
        stockIn->setQuantity(QStringLiteral("prd-001"), QStringLiteral("5"));
        stockIn->setUnitCost(QStringLiteral("prd-001"), QStringLiteral("300"));
        stockIn->setQuantity(QStringLiteral("prd-002"), QStringLiteral("10"));
        stockIn->setUnitCost(QStringLiteral("prd-002"), QStringLiteral("320.50"));
        stockIn->setQuantity(QStringLiteral("prd-003"), QStringLiteral("4"));
        // This line gives the cost of the whole lot instead of one unit: 1500 for 4 pieces comes
        // to 375 each. The other two lines give the unit cost, so both ways of entering a cost go
        // through the same save.
        stockIn->setTotalCost(QStringLiteral("prd-003"), QStringLiteral("1500"));
        // Compared with true, not merely tested, because a save that finished but answered false
        // must fail here as well.
        EXPECT_EQ(testsupport::await(stockIn->save()), true) << errors.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(stockIn->saved.value());
        stockIn->close();

        // The stock shows in the inventory list and in the item's history.
        auto inventory = std::make_shared<InventoryListingController>(business);
        inventory->search.text.set(QStringLiteral("burger"));
        ASSERT_TRUE(testsupport::await(inventory->refresh()));
        ASSERT_TRUE(inventory->loadError.value().isEmpty());
        const InventoryInfoData* classic = rowOf(*inventory, QStringLiteral("prd-001"));
        ASSERT_NE(classic, nullptr);
        // 5 were received, so the demo stock began at 100; the same holds for prd-002, where 10
        // received give 110.
        EXPECT_EQ(classic->totalQuantity, 105);
        ASSERT_NE(rowOf(*inventory, QStringLiteral("prd-002")), nullptr);
        EXPECT_EQ(rowOf(*inventory, QStringLiteral("prd-002"))->totalQuantity, 110);
        ASSERT_TRUE(testsupport::await(inventory->selectItem(*classic)));
        // The single entry is today's delivery; the 100 pieces of opening stock have no entry of
        // their own in this history.
        ASSERT_EQ(inventory->history.value().size(), 1u);
        EXPECT_EQ(inventory->history.value()[0].quantity, 5);
        EXPECT_EQ(inventory->history.value()[0].vendorInfo.name, QStringLiteral("Fresh Farms Supply"));
        // Costs are kept in minor units, a hundred to one: the 300 typed in the form comes back as
        // 30000.
        EXPECT_EQ(inventory->history.value()[0].purchaseUnitCostMinor, 30000);

        // The owner sets the burger's low-stock threshold from the product list.
        auto listing = std::make_shared<ProductsListingController>(ListingKind::products, business);
        ASSERT_TRUE(testsupport::await(listing->fetchDataFromServer(true)));
        // An exact count of the demo catalogue, so adding or removing a demo product means
        // changing this number.
        EXPECT_EQ(listing->productCount(), 272u);
        // 104 lies between the stock before the sale, 105, and after it, 102, so the sale alone
        // carries the burger under its threshold.
        listing->setLowInventoryAlertText(QStringLiteral("prd-001"), QStringLiteral("104"));
        ASSERT_TRUE(testsupport::await(listing->saveLowInventoryAlertChanges()));
        EXPECT_FALSE(listing->hasLowInventoryAlertChanges.value()) << errors.join(QStringLiteral(" | ")).toStdString();
        listing->close();

        // Read after the threshold is saved and before the sale, so that the rise of one checked
        // later can come only from the sale.
        const LowStockSeen before = lowStockSeen(business.id);
        // Without this check a failed first read of -1 followed by a count of 0 would pass for a
        // rise of one.
        ASSERT_GE(before.low, 0);

        // Once the owner's day is open, a sale at the till takes three of them: 102 left, under the
        // threshold of 104.
        ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
        const auto sold = testsupport::await(PosOrderApi::placeOrder(journey::burgerSale(QStringLiteral("stock-sale-1"), 3)));
        ASSERT_TRUE(sold && sold->isSuccess());

        // The refresh brings new rows, so the earlier pointer to the burger's row must not be read
        // again; it is looked up afresh on the next line.
        ASSERT_TRUE(testsupport::await(inventory->refresh()));
        classic = rowOf(*inventory, QStringLiteral("prd-001"));
        ASSERT_NE(classic, nullptr);
        EXPECT_EQ(classic->totalQuantity, 102);
        const LowStockSeen after = lowStockSeen(business.id);
        EXPECT_EQ(after.low, before.low + 1);
        EXPECT_TRUE(after.preview.contains(QStringLiteral("prd-001"))) << after.preview.join(u',').toStdString();
        inventory->onTabClicked(QStringLiteral("LOW_STOCK"));
        // The burger was already listed before the tab was clicked, so finding its row is not
        // enough; the wait also requires that loading has ended.
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return !inventory->isLoading.value() && rowOf(*inventory, QStringLiteral("prd-001")); }));
        EXPECT_EQ(inventory->stockFilter(), QStringLiteral("LOW_STOCK"));
        inventory->close();

        // The stock report shows the delivery and the sale, and its export lands as a file.
        auto report = std::make_shared<InventoryReportController>(business);
        // The outcome of the wait is not looked at here; the empty load error and the report's
        // contents checked next show that the load worked.
        testsupport::await(report->loadReport());
        ASSERT_TRUE(report->loadError.value().isEmpty()) << report->loadError.value().toStdString();
        const auto* top = report->report.if_contains("topProductsByStockIn");
        ASSERT_TRUE(top && top->is_array() && !top->as_array().empty());
        // The products are ranked by quantity received: prd-002 with 10 comes before prd-001 with
        // 5 and prd-003 with 4.
        EXPECT_EQ(top->as_array()[0].at("productId").as_string(), "prd-002");
        EXPECT_EQ(top->as_array()[0].at("quantity").as_int64(), 10);
        // Set before the export and placed in a folder nothing else here writes to, so a count of
        // one file there means this export.
        report->exportFolder = dir.path() + QStringLiteral("/exports");
        testsupport::await(report->exportReport(InventoryReportController::ExportFormat::csv));
        EXPECT_EQ(QDir(report->exportFolder).entryList(QDir::Files).size(), 1);
        report->close();
        // Given a product's id and name, the same controller reports on that product alone, and
        // its report carries a "product" object.
        auto burgerReport = std::make_shared<InventoryReportController>(business, QStringLiteral("prd-001"),
                                                                        QStringLiteral("Classic Beef Burger"));
        testsupport::await(burgerReport->loadReport());
        const auto* product = burgerReport->report.if_contains("product");
        ASSERT_TRUE(product && product->is_object());
        // 100 at the start, 5 received and 3 sold leave 102, which is under the threshold of 104
        // and so reads as low stock.
        EXPECT_EQ(product->as_object().at("currentQty").as_int64(), 102);
        EXPECT_EQ(product->as_object().at("stockStatus").as_string(), "low_stock");
        burgerReport->close();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
    }
    // These services are shared by the whole process, so they are cleared for the next test. This
    // comes after the block has ended, when the controllers made inside it have gone out of scope.
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}

// The owner receives a delivery against the supplier's open demand SD-1001: the picker lists it,
// the import fills what is still to come (6 burgers of 10, 4 already received; 6 of another),
// the save names the demand, which is then fulfilled and leaves the picker; the item's phone
// movements show the delivery; and one product is deleted from the product list.
TEST(LocalBackendJourney, TheOwnerReceivesADeliveryAgainstASupplierDemandAndDeletesAProduct)
{
    // A back end of this test's own: the single movement expected for prd-001 further down depends
    // on no other delivery having been received there.
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    User owner = User::empty();
    owner.id = QStringLiteral("usr-owner-001");
    owner.name = QStringLiteral("Owner");
    owner.role = QStringLiteral("SUPER_ADMIN");
    Session::storeLoggedInUser(owner);
    Business business = Business::empty(BusinessConfigDefaults::builtIn());
    business.id = QStringLiteral("biz-demo-001");
    business.name = QStringLiteral("Demo Restaurant");
    business.checkAndUpdateInventory = true;
    SharedPrefQuery::storeDefaultBusiness(business);
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;
    {
        SupplierDemandPicker picker(business.id);
        testsupport::await(picker.fetch(1));
        QStringList open;
        for (const auto& d : picker.demands.value())
            open << d.demandNumber;
        // The lists are compared in order, so this also fixes that SD-1002 is listed ahead of
        // SD-1001.
        EXPECT_EQ(open, (QStringList{QStringLiteral("SD-1002"), QStringLiteral("SD-1001")}));
        // The iterator points into this picker's list, so the picker must not fetch again while
        // the chosen demand is in use; the check after the save uses a second picker.
        auto chosen = std::find_if(picker.demands.value().begin(), picker.demands.value().end(),
                                   [](const SupplierDemand& d) { return d.demandNumber == QLatin1String("SD-1001"); });
        ASSERT_NE(chosen, picker.demands.value().end());

        auto stockIn = std::make_shared<StockInController>(business);
        ASSERT_TRUE(testsupport::await(stockIn->load()));
        // The import sets the supplier, the notes and the quantities, which is why the test enters
        // none of them and types only the two unit costs before saving.
        testsupport::await(stockIn->applySupplierDemand(*chosen));
        ASSERT_TRUE(stockIn->hasLinkedSupplierDemand()) << errors.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(stockIn->selectedSupplier.value().id, QStringLiteral("ven-001"));
        EXPECT_EQ(stockIn->notes.text.value(), QStringLiteral("Deliver before the lunch rush"));
        stockIn->setUnitCost(QStringLiteral("prd-001"), QStringLiteral("300"));
        stockIn->setUnitCost(QStringLiteral("prd-002"), QStringLiteral("310"));
        EXPECT_EQ(testsupport::await(stockIn->save()), true) << errors.join(QStringLiteral(" | ")).toStdString();
        stockIn->close();

        SupplierDemandPicker again(business.id);
        testsupport::await(again.fetch(1));
        ASSERT_EQ(again.demands.value().size(), 1u);
        EXPECT_EQ(again.demands.value()[0].demandNumber, QStringLiteral("SD-1002"));

        // Only the id and the name are filled in; the movements are fetched from the back end by
        // the controller, not taken from this row.
        InventoryInfoData burger = InventoryInfoData::empty();
        burger.productId = QStringLiteral("prd-001");
        burger.productName = QStringLiteral("Classic Beef Burger");
        auto movements = std::make_shared<InventoryMovementsController>(business, burger);
        testsupport::await(movements->fetch());
        ASSERT_EQ(movements->rows.value().size(), 1u);
        // The demand asked for 10 burgers and 4 had come earlier, so the import must have entered
        // 6, not the full 10.
        EXPECT_EQ(movements->rows.value()[0].quantity, 6);
        EXPECT_EQ(movements->rows.value()[0].vendorInfo.name, QStringLiteral("Fresh Farms Supply"));
        movements->close();

        // Stands in for the person at the confirmation dialog: it agrees to the delete and counts
        // how often it was asked.
        auto agreeing = std::make_shared<testsupport::AnsweringDialogs>();
        auto listing = std::make_shared<ProductsListingController>(ListingKind::products, business, agreeing);
        ASSERT_TRUE(testsupport::await(listing->fetchDataFromServer(true)));
        const size_t before = listing->productCount();
        testsupport::await(listing->deleteProduct(QStringLiteral("prd-010")));
        // Checked before the list is fetched again, so this shows that the controller drops the
        // product from its own list.
        EXPECT_EQ(listing->getProductById(QStringLiteral("prd-010")), nullptr);
        EXPECT_EQ(agreeing->asked, 1) << "the delete was confirmed first";
        // The second fetch takes the list from the back end, so a count lower by one shows the
        // product was deleted there too.
        ASSERT_TRUE(testsupport::await(listing->fetchDataFromServer(true)));
        EXPECT_EQ(listing->productCount(), before - 1);
        listing->close();
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
    }
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
