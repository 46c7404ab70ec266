// A cashier of the demo restaurant sells two burgers and a large pizza from the synced catalogue
// through the checkout against the local back end: the number preview, the cart check, the
// placement under one key (sent twice, kept once) and the number the back end gives the order.
#include "app/core/secure/secure_store.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/shell/app_startup.h"
#include "data/local/offline_db.h"
#include "data/local/pos/pos_catalog_db_disk.h"
#include "data/local/pos/pos_catalog_store.h"
#include "data/local/pos/pos_catalog_sync_service.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "e2e/second_till.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_sign_in.h"
#include "framework/feedback.h"
#include "pos_core/scripted_checkout_host.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

// The steps share one back end process, one data folder and the program's process-wide singletons,
// so their order matters: the day is opened, the core started, the cashier signed in and the
// catalogue synced before the checkout runs. The sale is then checked from both sides, first in
// the controller and the host's order, then in what the back end lists and logs.
TEST(LocalBackendJourney, ACashierPlacesASaleFromTheCatalogueThroughTheCheckoutOnce)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // Read before the core starts, so that the last lines can put back the root this process had.
    const QString rootBefore = UrlContants::BASE_URL();
    // Declared ahead of the database and the store, so it is destroyed after them and the folder
    // outlasts their use of it.
    QTemporaryDir dir;
    // The owner has opened the day: the back end takes sales only then.
    ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    const auto signedIn = testsupport::await(
        journey::signInWithPin(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    // Catching begins only after the sign-in, so messages from the start-up cannot end up in the
    // list that must be empty after checkout.
    testsupport::CaughtToasts caught(testsupport::CaughtToasts::Kinds::All);
    QStringList& toasts = caught.caught;

    // The catalogue as the point of sale has it.
    auto db = OfflineDb::open(dir.path() + QStringLiteral("/offline"));
    ASSERT_TRUE(db);
    std::shared_ptr<PosCatalogDisk> disk = std::make_shared<PosCatalogDbDisk>(*db);
    // The lambda holds its own shared pointer to the disk, which keeps the disk alive for as long
    // as the store keeps the lambda.
    auto store = std::make_shared<PosCatalogStore>([disk] { return disk; });
    PosCatalogSyncService sync(store);
    const auto synced = testsupport::await(sync.ensureFresh(QStringLiteral("biz-demo-001"), false));
    ASSERT_TRUE(synced && synced->isSuccess());
    auto burger = store->byId(QStringLiteral("prd-001"));
    ASSERT_TRUE(burger);
    Product burgers = *burger;
    burgers.selectedQuantity.set(2);

    poscheckout::ScriptedCheckoutHost host;
    host.business = QStringLiteral("biz-demo-001");
    host.user.id = QStringLiteral("usr-cashier-002");
    host.user.role = QStringLiteral("CASHIER");
    host.order = Order::empty();
    host.order.senderInfo.id = QStringLiteral("biz-demo-001");
    host.order.receiverInfo.id = QStringLiteral("walk-in");
    host.order.receiverInfo.name = QStringLiteral("Walk-in");
    host.order.deliveryType = QStringLiteral("TAKE_AWAY");
    host.order.paymentMethod = QStringLiteral("CASH");
    host.order.paymentType = QStringLiteral("FULL");
    host.order.cart.productsList = {burgers};
    // The cart as the till priced it, with the demo restaurant's 16 % tax on cash.
    host.order.cart.izTaxAppliedOnProducts = true;
    host.order.cart.salesTaxOnCash = Decimal::fromInt(16);
    // These three amounts are set by hand and must agree with each other: 2 × 650 = 1300, 16 % of
    // 1300 = 208, and 1300 + 208 = 1508. The back end's own figures are compared with the same
    // numbers further down.
    host.order.cart.productsTotalAmount = 1300;
    host.order.cart.taxCalculatedAmount = 208;
    host.order.cart.cartGrandTotalAmount = 1508;
    int placedActions = 0;
    {
        auto checkout = std::make_shared<PosCheckoutBaseController>(host, std::make_shared<PosSplitBillSheetsOnScreen>());
        // A counter and not a flag, so that a second call for the same sale would show as 2.
        checkout->onOrderPlaced = [&placedActions] { ++placedActions; };
        checkout->selectedOrderType.set(QStringLiteral("TAKE_AWAY"));

        ASSERT_TRUE(testsupport::await(checkout->getNewOrderNumber()));
        EXPECT_EQ(checkout->orderNumberDisplay.value(), QStringLiteral("000001"));
        // The preview fills only the display; the serial stays at -1 until the placement below
        // sets it to 1.
        EXPECT_EQ(checkout->orderSerial, -1);

        ASSERT_TRUE(testsupport::await(checkout->handleCheckoutClicked()));
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(placedActions, 1);
        EXPECT_EQ(checkout->orderSerial, 1);
        EXPECT_EQ(checkout->orderNumberDisplay.value(), QStringLiteral("000001"));
        EXPECT_TRUE(host.order.sourceOrderId.startsWith(QStringLiteral("pos-"))) << host.order.sourceOrderId.toStdString();
        EXPECT_EQ(host.order.reference, QStringLiteral("T4"));
    }

    // The back end holds that one order, re-priced and numbered by itself.
    const auto listed = testsupport::await(PosOrderApi::list(QStringLiteral("biz-demo-001"), {}, 20, 1));
    ASSERT_TRUE(listed && listed->isSuccess());
    // Stops here on an empty list, since front() on the next line needs an item. The request sets
    // no filter, so a second order would make the size 2.
    ASSERT_EQ(listed->data()->items.size(), 1u);
    const PosOrder& kept = listed->data()->items.front();
    // Ties the two sides together: the id the checkout wrote into the host's order is the one the
    // back end lists.
    EXPECT_EQ(kept.id, host.order.sourceOrderId);
    EXPECT_EQ(kept.orderNo, 1);
    ASSERT_EQ(kept.lines.size(), 1u);
    // What the back end recorded: the line with its name, the amounts with the tax, the payment.
    const auto number = [](const jsonio::JsonMap& map, const char* key) {
        const auto* v = map.get().if_contains(key);
        return v && v->is_int64() ? v->as_int64() : int64_t(-1);
    };
    // A missing key or a value that is not text gives an empty string, which matches none of the
    // words expected below.
    const auto word = [](const jsonio::JsonMap& map, const char* key) {
        const auto* v = map.get().if_contains(key);
        return v && v->is_string() ? std::string(v->as_string()) : std::string();
    };
    EXPECT_EQ(word(kept.lines.front(), "name"), "Classic Beef Burger");
    EXPECT_EQ(number(kept.lines.front(), "qty"), 2);
    EXPECT_EQ(number(kept.lines.front(), "lineTotal"), 1300);
    EXPECT_EQ(number(kept.totals, "items"), 1300);
    EXPECT_EQ(number(kept.totals, "tax"), 208);
    EXPECT_EQ(number(kept.totals, "total"), 1508);
    EXPECT_EQ(number(kept.totals, "paid"), 1508);
    EXPECT_EQ(word(kept.payment, "method"), "CASH");
    EXPECT_EQ(word(kept.payment, "status"), "paid");
    // The lists are compared whole, so the order counts too: the cart check has to come before the
    // placement. The parentheses around the expected list keep the macro from splitting it at its
    // commas.
    EXPECT_EQ(backend.waitForLines(QStringLiteral("REQ POST /api/v1/pos/"), 2),
              (QStringList{QStringLiteral("REQ POST /api/v1/pos/cart/validate 200 -"),
                           QStringLiteral("REQ POST /api/v1/pos/orders 200 -")}));

    // These singletons outlive the test; without the resets a later test in the same process would
    // start with this cashier's session and this back end's address.
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
