// The first whole sale on the desktop point of sale against the local back end, with the program's
// start-up: the owner opens the day, the cashier signs in with her PIN, searches the synced
// catalogue, adds a burger made a meal, a large pizza and a drink through the screen's controller
// and its product pop-up, takes ten percent off, takes cash and places the order once. The back
// end then holds that one order with the lines, totals and payment the screen showed, and the
// running bill printed from the screen reads back from its PDF. A second sale is held and resumed.
#include "app/core/printing/order_receipt_printer.h"
#include "app/core/printing/print_dialog_port.h"
#include "app/core/printing/print_queue.h"
#include "app/core/printing/receipt_delivery.h"
#include "app/core/secure/secure_store.h"
#include "app/core/services/printer_catalog.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/config/app_config.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_held_orders_store.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/controllers/product_detail_pos_mob_controller.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/business_day/business_day_api.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_recorded.h"
#include "e2e/journey_sales.h"
#include "e2e/journey_sign_in.h"
#include "e2e/roll_printer.h"
#include "export/pdf_text.h"
#include "framework/feedback.h"
#include "support/async.h"
#include "support/caught_toasts.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>

namespace whole_sale_journey {

using Screen = PointOfSaleSelectItemsListingWebController;
using Popup = ProductDetailPosMobController;

// What the cashier does in one product pop-up, before pressing its add button.
using PopupScript = std::function<void(Popup&)>;

// The screen's dialogs as the cashier answers them: each product pop-up runs the next script on
// the pop-up controller the screen's own pop-up would build, the status dialog takes "accepted"
// when it offers it, and every question is answered "OK".
class CashierAtTheDialogs final : public PosScreenDialogs {
public:
    std::vector<PopupScript> popupScripts;
    QStringList asked;
    int statusDialogs = 0;

    void showNoProductDialog() override { asked << QStringLiteral("<no products>"); }
    QCoro::Task<> showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController> catalogue,
                                   std::vector<Product> items, std::optional<Product> editItem) override
    {
        Popup::Options options;
        options.deferPopupContentInit = true;
        options.embeddedInWebPosPopup = true;
        auto popup = std::make_shared<Popup>(std::move(catalogue), std::move(editItem), std::move(items), std::move(options));
        popup->start();
        popup->initPopupContent();
        if (m_nextScript < popupScripts.size())
            popupScripts[m_nextScript++](*popup);
        const bool added = popup->handleNextClick();
        if (!added || !popup->closeRequested.value())
            asked << QStringLiteral("<pop-up left open>");
        popup->close();
        co_return;
    }
    QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry> entries) override
    {
        ++statusDialogs;
        std::optional<QString> accepted;
        if (!entries.empty())
            for (const OrderStatusOption& option : entries.front().radioButtonOptions)
                if (option.changeStatusTo == QLatin1String("ACCEPTED"))
                    accepted = option.changeStatusTo;
        co_return accepted;
    }
    QCoro::Task<bool> confirm(QString, QString message) override
    {
        asked << message;
        co_return true;
    }
    QCoro::Task<int> choose(QString, QString message, QStringList) override
    {
        asked << message;
        co_return 1;
    }
    void showErrorDialog(QString, QString message) override { asked << message; }
    QCoro::Task<std::optional<User>> pickStaff(QString) override { co_return std::nullopt; }
    void showCartValidationFailure(const PosCartValidation& validation) override
    {
        QStringList refused;
        for (const PosUnavailableLine& line : validation.unavailable)
            refused << line.productId + QLatin1Char('/') + line.variantKey + QLatin1Char(' ') + line.reason;
        for (const PosPriceChangedLine& line : validation.priceChanged)
            refused << line.productId + QLatin1Char('/') + line.variantKey
                    + QStringLiteral(" priced %1, now %2").arg(line.expectedPrice.toString(), line.currentPrice.toString());
        asked << QStringLiteral("<cart refused: %1>").arg(refused.join(QStringLiteral(", ")));
    }
    void leaveScreen() override { asked << QStringLiteral("<left the screen>"); }

private:
    size_t m_nextScript = 0;
};

using e2e::RollPrinter;

const QString kBusiness = QStringLiteral("biz-demo-001");

int64_t whole(const boost::json::object& map, const char* key)
{
    const boost::json::value* v = map.if_contains(key);
    return v && v->is_number() ? v->to_number<int64_t>() : -1;
}

QString textOf(const boost::json::object& map, const char* key)
{
    const boost::json::value* v = map.if_contains(key);
    return v && v->is_string() ? QString::fromStdString(std::string(v->as_string())) : QString();
}

// The first visible row selling `productId` (any of its sizes), after the search for `query` settled.
PosCatalogueRowPtr searchFor(Screen& screen, const QString& query, const QString& productId)
{
    screen.productSearchField.text.set(query);
    screen.filterList(query);
    if (!testsupport::waitUntil([&screen] { return screen.localSearchesRunning() == 0; }))
        return nullptr;
    // A product sold in sizes is listed as one row of its sizes, each "<product>_<size>".
    for (const auto& row : screen.visibleRows) {
        const QString id = row->size() == 0 ? QString() : row->frontId();
        if (id == productId || id.startsWith(productId + QLatin1Char('_')))
            return row;
    }
    return nullptr;
}

// The sale's lines as the order panel lists them: product id (with its choices) → quantity.
std::map<QString, int64_t> panelLines()
{
    std::map<QString, int64_t> out;
    for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
        if (line.selectedQuantity.value() > 0)
            out[id] = line.selectedQuantity.value();
    return out;
}

const Cart& cart()
{
    return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart;
}

QCoro::Task<bool> signIn(QString who)
{
    auto signing = journey::signInWithPin(who, testsupport::LocalBackend::demoPin(who));
    const auto signedIn = co_await std::move(signing);
    co_return signedIn.isSuccess();
}

} // namespace whole_sale_journey

using namespace whole_sale_journey;

TEST(LocalBackendJourney, ACashierMakesTheFirstWholeSaleThenHoldsASecondAndResumesIt)
{
    testsupport::LocalBackend backend;
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    testsupport::CaughtToasts toasts;
    QStringList& errors = toasts.caught;

    // A cashier may not open the day: the owner does, when none is open yet.
    ASSERT_TRUE(testsupport::await(signIn(QStringLiteral("owner"))));
    const auto active = testsupport::await(BusinessDayApi::getActive(kBusiness));
    ASSERT_TRUE(active && active->isSuccess());
    if (!active->data()->isOpen()) {
        const auto opened = testsupport::await(
            BusinessDayApi::openDay(boost::json::object{{"businessId", "biz-demo-001"}, {"openingBalance", 500}}));
        ASSERT_TRUE(opened && opened->isSuccess());
        ASSERT_TRUE(opened->data()->isOpen());
    }
    ASSERT_TRUE(testsupport::await(signIn(QStringLiteral("cashier"))));
    User cashier = User::empty();
    cashier.id = QStringLiteral("usr-cashier-002");
    cashier.name = QStringLiteral("Cashier");
    cashier.role = QStringLiteral("CASHIER");
    Session::storeLoggedInUser(cashier);
    // The business as the back end keeps it, with its own tax settings, as a signed-in till has it.
    const auto businessRead = testsupport::await(BusinessApi::getById(kBusiness, false));
    ASSERT_TRUE(businessRead && businessRead->isSuccess());
    const Business business = *businessRead->data();
    ASSERT_TRUE(business.izTaxAppliedOnProducts);
    SharedPrefQuery::storeDefaultBusiness(business);

    // The screen's ports as its route builds them, with the cashier answering the dialogs and the
    // counter's roll printer behind the program's receipt printer.
    auto dialogs = std::make_shared<CashierAtTheDialogs>();
    auto roll = std::make_shared<RollPrinter>();
    PosScreenPorts ports;
    ports.catalogue = StorePosCatalogueSource::fromRegistry();
    ports.dialogs = dialogs;
    ports.holds = std::make_shared<RestPosHeldOrdersStore>();
    ports.loyalty = std::make_shared<RestPosLoyaltySource>();
    ports.splitSheets = std::make_shared<PosSplitBillSheetsOnScreen>();
    ports.printer = std::make_shared<OrderReceiptPrinter>(std::make_shared<ReceiptDelivery>(roll, roll, roll));
    OfflineOrderUtilTest::getInstance()->clear();
    auto screen = Screen::create(std::move(ports));
    screen->start();
    // What the route runs once the page is up.
    ASSERT_TRUE(testsupport::await(screen->startUp()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && !screen->tabRows.empty(); }))
        << errors.join(QStringLiteral(" | ")).toStdString() << dialogs->asked.join(QStringLiteral(" | ")).toStdString();
    // The counter's walk-in customer is chosen for a new sale.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->selectedCustomer.value().id.isEmpty(); }));
    EXPECT_EQ(screen->selectedCustomer.value().name, QStringLiteral("Walk-in Customer"));

    // ---- the first sale ----
    // Two Classic Beef Burgers made a meal with fries and a drink (+350 each).
    const PosCatalogueRowPtr burger = searchFor(*screen, QStringLiteral("beef burger"), QStringLiteral("prd-001"));
    ASSERT_TRUE(burger);
    dialogs->popupScripts.push_back([](Popup& popup) {
        popup.toggleOptionSelection(QStringLiteral("og-001-meal"), QStringLiteral("meal-fries"));
        popup.handlePlusClick();
    });
    ASSERT_TRUE(testsupport::await(screen->handleItemClick(burger)));
    // A large Chicken Tikka Pizza: the third of its sizes.
    const PosCatalogueRowPtr pizza = searchFor(*screen, QStringLiteral("tikka pizza"), QStringLiteral("prd-009"));
    ASSERT_TRUE(pizza);
    dialogs->popupScripts.push_back([](Popup& popup) { popup.handleVariationSelection(2); });
    ASSERT_TRUE(testsupport::await(screen->handleItemClick(pizza)));
    // A Mint Margarita, added straight from its tile.
    const PosCatalogueRowPtr drink = searchFor(*screen, QStringLiteral("mint"), QStringLiteral("prd-021"));
    ASSERT_TRUE(drink);
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(drink)));
    EXPECT_TRUE(dialogs->asked.isEmpty()) << dialogs->asked.join(QStringLiteral(" | ")).toStdString();

    const int64_t items = 2 * (650 + 350) + 1850 + 180;
    EXPECT_EQ(cart().productsTotalAmount, items);
    ASSERT_EQ(panelLines().size(), 3u);

    // Ten percent off, cash, take away, for the walk-in guest the screen starts with.
    screen->onDiscountButtonSelection(2);
    screen->etPercentage.input(QStringLiteral("10"));
    screen->onOrderTypeTapped(QStringLiteral("TAKE_AWAY"));
    screen->choosePaymentMethod(QStringLiteral("CASH"));
    screen->setUpOrderCalculations();
    const int64_t discount = items / 10;
    EXPECT_EQ(cart().discount, discount);
    const int64_t shownTotal = cart().cartGrandTotalAmount;
    const int64_t shownTax = cart().taxCalculatedAmount;
    const int64_t shownServiceCharge = cart().serviceChargeAmount;
    EXPECT_EQ(shownTotal, items - discount + cart().taxCalculatedAmount + cart().serviceChargeAmount);
    const std::map<QString, int64_t> shownLines = panelLines();

    // The running bill from the screen's print button, read back from the PDF the printer got.
    ASSERT_TRUE(testsupport::await(screen->printing().printGuestThermalReceipt()));
    ASSERT_EQ(roll->jobs().size(), 1u) << errors.join(QStringLiteral(" | ")).toStdString();
    const testsupport::PdfText bill = testsupport::readPdf(roll->jobs().front().pdf);
    // Long names wrap on the 80 mm roll; the figures stay on one row.
    for (const QString& row :
         {QStringLiteral("650 2 1300"), QStringLiteral("+ Fries and drink 350 2 700"), QStringLiteral("1850 1 1850"),
          QStringLiteral("Mint Margarita 180 1 180"), QStringLiteral("SUB TOTAL %1").arg(items),
          QStringLiteral("DISCOUNT %1 (10%)").arg(discount), QStringLiteral("TOTAL Rs. %1").arg(shownTotal)})
        EXPECT_TRUE(bill.lines.contains(row)) << row.toStdString() << "\n" << bill.text();

    // Checkout, pressed twice by a cashier in a rush: one status dialog, one order.
    fw::spawn(screen->handleCheckoutClicked());
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && panelLines().empty(); }))
        << errors.join(QStringLiteral(" | ")).toStdString() << dialogs->asked.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dialogs->statusDialogs, 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();

    // The back end holds that one order, as the screen showed it.
    const auto listed = testsupport::await(PosOrderApi::list(kBusiness, {}, 20, 1));
    ASSERT_TRUE(listed && listed->isSuccess());
    ASSERT_EQ(listed->data()->items.size(), 1u);
    const PosOrder& kept = listed->data()->items.front();
    std::map<QString, int64_t> keptQuantities;
    int64_t keptLinesTotal = 0;
    for (const auto& line : kept.lines) {
        keptQuantities[textOf(line.get(), "productId") + QLatin1Char('|') + textOf(line.get(), "variantKey")] +=
            whole(line.get(), "qty");
        keptLinesTotal += whole(line.get(), "lineTotal");
    }
    EXPECT_EQ(keptQuantities,
              (std::map<QString, int64_t>{
                  {QStringLiteral("prd-001|"), 2}, {QStringLiteral("prd-009|Size(Large)"), 1}, {QStringLiteral("prd-021|"), 1}}));
    EXPECT_EQ(keptLinesTotal, items);
    EXPECT_EQ(whole(kept.totals.get(), "items"), items);
    EXPECT_EQ(whole(kept.totals.get(), "discount"), discount);
    EXPECT_EQ(whole(kept.totals.get(), "total"), shownTotal);
    EXPECT_EQ(whole(kept.totals.get(), "paid"), shownTotal);
    EXPECT_EQ(textOf(kept.payment.get(), "method"), QStringLiteral("CASH"));
    EXPECT_EQ(textOf(kept.payment.get(), "status"), QStringLiteral("paid"));
    EXPECT_EQ(shownLines.size(), kept.lines.size());
    // Each line under its name with its options (the pizza's crust as the pop-up chose it), the tax
    // the screen showed (the demo restaurant's 16 % in cash after the discount), the discount's kind
    // where the till reads it back, and the status the cashier chose as the log's first entry.
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded sale = journey::recordedSale(ownersView, kept.id);
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(),
              (std::vector<std::string>{"2 × Classic Beef Burger (Fries and drink) = 2000",
                                        "1 × Chicken Tikka Pizza (Thin) = 1850", "1 × Mint Margarita = 180"}));
    // The pizza's line is named by its product; its size travels in its variant key.
    EXPECT_EQ(sale.text("/lines/1/variantKey"), "Size(Large)");
    EXPECT_EQ(sale.whole("/totals/tax"), journey::demoTax(items - discount, QStringLiteral("CASH")));
    EXPECT_EQ(sale.whole("/totals/tax"), shownTax);
    EXPECT_EQ(sale.whole("/totals/serviceCharge"), shownServiceCharge);
    EXPECT_EQ(sale.text("/cartDiscountType"), "PERCENTAGE");
    ASSERT_FALSE(sale.text("/workflowState").empty());
    EXPECT_EQ(sale.statusTrail(), (std::vector<std::string>{sale.text("/workflowState")}));
    EXPECT_EQ(sale.text("/statusLogs/0/userId"), "usr-cashier-002");

    // ---- a second sale, held and resumed ----
    const PosCatalogueRowPtr secondDrink = searchFor(*screen, QStringLiteral("mint"), QStringLiteral("prd-021"));
    ASSERT_TRUE(secondDrink);
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(secondDrink)));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(secondDrink)));
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && panelLines().empty(); }))
        << errors.join(QStringLiteral(" | ")).toStdString();

    screen->showHoldOrdersPopup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->heldOrdersLoading.value(); }));
    ASSERT_EQ(screen->heldOrders.value().size(), 1u) << errors.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(testsupport::await(screen->resumeHeldOrder(screen->heldOrders.value().front())));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && !panelLines().empty(); }))
        << "loading " << screen->isLoading.value() << ", lines " << panelLines().size() << ", cart lines "
        << cart().productsList.size() << "; " << errors.join(QStringLiteral(" | ")).toStdString() << "; "
        << dialogs->asked.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(panelLines(), (std::map<QString, int64_t>{{QStringLiteral("prd-021"), 2}}));
    EXPECT_EQ(cart().productsTotalAmount, 2 * 180);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
    screen->close();

    OfflineOrderUtilTest::getInstance()->clear();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
