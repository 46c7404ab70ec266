// The business day as it changes on another till, in the program's own window against the local
// back end. A cashier is signed in while the day is closed; the owner starts the day from a till
// of their own, and the cashier's till knows it at once (over the live channel, before any poll
// of the day's status) and sells: the sale reaches the back end. The owner ends the day, the
// cashier's till knows that at once too and refuses the next sale with the day's message, and
// nothing more reaches the back end. A customer fills a cart while the restaurant's day is open;
// the owner ends the day before the customer checks out, and the back end refuses the order: the
// checkout says so and nothing is placed.
#include "app/core/constants/routes.h"
#include "app/core/realtime/realtime_event_source.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/core/services/business_day_gate_service.h"
#include "data/local/pos_sale_journal.h"
#include "e2e/journey_recorded.h"
#include "e2e/program_journey.h"
#include "e2e/till_cart.h"
#include "e2e/web_storefront_cards.h"
#include "framework/registry.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QListView>

namespace business_day_live_journey {

using namespace std::chrono_literals;
using PosScreen = PointOfSaleSelectItemsListingWebController;

const QString kStartTheDay = QStringLiteral("Please start the business day first to use this feature.");
// What the back end's refusal of a sale on a closed day reads as.
const QString kDayNotStarted = QStringLiteral("Start of day is not open for this business yet. Open the business day from the "
                                              "dashboard before using POS, orders, or other day operations.");
// The failed write's toast: the back end's refusal of an order while the day is not open.
const QString kDayRefused =
    QStringLiteral("Start of day is not open for this business yet. Open the business day from the dashboard before using POS, orders, or other day operations.");

class BusinessDayLiveJourney : public journey::ProgramJourney {
protected:
    std::shared_ptr<PosScreen> till;

    static std::shared_ptr<BusinessDayGateService> gate() { return fw::Registry::instance().find<BusinessDayGateService>(); }
    static std::optional<bool> tillDayOpen() { return gate() ? gate()->isDayOpen.value() : std::nullopt; }
    // How often the program has asked the back end for the day's status so far.
    int statusReads() { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/business-days/active/status ")).size(); }
    int salesTaken()
    {
        return m_backend.lines().filter(QRegularExpression(QStringLiteral("^REQ POST /api/v1/pos/orders 200"))).size();
    }

    static int64_t quantityOf(const QString& productId) { return journey::cartQuantityOf(productId); }


    // Take away, cash, checked out and saved as accepted.
    void checkOut()
    {
        click(QStringLiteral("orderType_TAKE_AWAY"));
        click(QStringLiteral("paymentMethod_CASH"));
        click(QStringLiteral("posCheckoutButton"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
            << toastText().toStdString();
        click(QStringLiteral("posStatusOption_ACCEPTED"));
        click(QStringLiteral("posChangeStatusSave"));
    }
};

TEST_F(BusinessDayLiveJourney, ADayStartedOnAnotherTillUnlocksTheSignedInCashierAtOnceAndItsEndLocksThem)
{
    m_backend.expectRefusal({"POST", "pos/orders", 503, "a sale after the day was ended on another till"});

    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    auto channel = fw::Registry::instance().find<RealtimeEventSource>();
    ASSERT_TRUE(channel);
    ASSERT_TRUE(settleUntil([&] { return channel->isConnected() && tillDayOpen() == false; }))
        << "the till knows the day is closed";

    // The owner starts the day on a till of their own.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const int readsBefore = statusReads();
    const QDateTime before = fw::Clock::instance().now();
    const boost::json::value openBody{{"businessId", "biz-demo-001"}, {"openingBalance", 500}};
    const auto [opened, day] = owner.call("POST", QStringLiteral("business-days/open"), &openBody);
    ASSERT_EQ(opened, 200);
    const QString dayId = QString::fromStdString(std::string(day.at("data").at("id").as_string()));
    ASSERT_TRUE(settleUntil([&] { return tillDayOpen() == true; })) << "the cashier's till never heard the day open";
    // It was told, not asking: no read of the day's status went out meanwhile, and the program's
    // clock is far from its 5-minute poll.
    EXPECT_EQ(statusReads(), readsBefore);
    EXPECT_LT(before.secsTo(fw::Clock::instance().now()), 60);
    EXPECT_EQ(gate()->isKnownClosed(), false);

    // The point of sale opens from the side menu without a restart, and the sale reaches the back end.
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    ASSERT_NO_FATAL_FAILURE(checkOut());
    ASSERT_TRUE(settleUntil([&] {
        return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << toastText().toStdString();
    const journey::Recorded sale = journey::newestRecordedSale(owner, kDemoBusiness);
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"2 × Mint Margarita = 360"});
    EXPECT_EQ(salesTaken(), 1);

    // The owner ends the day; the cashier's till knows at once.
    const int readsBeforeClose = statusReads();
    const boost::json::value closeBody{{"actualClosingBalance", 500}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("business-days/") + dayId + QStringLiteral("/close"), &closeBody).first, 200);
    ASSERT_TRUE(settleUntil([&] { return tillDayOpen() == false; })) << "the cashier's till never heard the day end";
    EXPECT_EQ(statusReads(), readsBeforeClose);
    EXPECT_TRUE(gate()->isKnownClosed());

    // The next sale is refused with the closed day's words, the till is sent to the start of the
    // day, and nothing more reaches the back end.
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("mint"), QStringLiteral("prd-021")));
    QStringList toasts;
    const auto collect = [&] {
        if (!toastText().isEmpty() && !toasts.contains(toastText()))
            toasts << toastText();
    };
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("posStatusOption_ACCEPTED"));
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(settleUntil([&] {
        collect();
        return route() == Routes::START_OF_DAY_WEB
            && (!toasts.filter(kStartTheDay).isEmpty() || !toasts.filter(kDayNotStarted).isEmpty());
    })) << toasts.join(QStringLiteral(" | ")).toStdString()
        << " on " << route().toStdString();
    const bool toldTheDayIsClosed = !toasts.filter(kStartTheDay).isEmpty() || !toasts.filter(kDayNotStarted).isEmpty();
    EXPECT_TRUE(toldTheDayIsClosed) << toasts.join(QStringLiteral(" | ")).toStdString();
    // The refusal is the back end's: the sale went and was turned down for the closed day.
    EXPECT_FALSE(m_backend.lines()
                     .filter(QRegularExpression(QStringLiteral("^REQ POST /api/v1/pos/orders 503 BUSINESS_DAY_NOT_OPEN")))
                     .isEmpty());
    screenshot(QStringLiteral("journey_business_day_live_locked"));
    EXPECT_EQ(salesTaken(), 1) << "no sale was taken after the end of the day";
    EXPECT_EQ(journey::newestRecordedSale(owner, kDemoBusiness).text("/id"), sale.text("/id"));
    // Nor is it kept on this computer to be sent again: once a day opens it would be placed into
    // that day. The cashier was told it was not taken; nothing of it is stored.
    const auto journal = fw::Registry::instance().find<PosSaleJournal>();
    ASSERT_TRUE(journal);
    EXPECT_TRUE(journal->unresolved(kDemoBusiness).empty()) << "the refused sale waits to be sent again";
    EXPECT_TRUE(journal->refused().empty()) << "a new sale was kept on this computer";
    // The refused sale's lines are this run's own: the next journey starts a new sale.
    OfflineOrderUtilTest::getInstance()->clear();
}

TEST_F(BusinessDayLiveJourney, ADayEndedWhileTheCartWasFilledIsRefusedByTheBackEndAndNothingIsPlaced)
{
    using WebView = SfrRestaurantsItemsListingWebView;
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const boost::json::value openBody{{"businessId", "biz-demo-001"}, {"openingBalance", 500}};
    const auto [opened, day] = owner.call("POST", QStringLiteral("business-days/open"), &openBody);
    ASSERT_EQ(opened, 200);
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));

    journey::WebMenuCard drink;
    ASSERT_TRUE(settleUntil([&] {
        drink = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), QStringLiteral("Mint Margarita"));
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && drink.found();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    QTest::mouseClick(drink.list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::control).center());
    ASSERT_TRUE(settleUntil([&] {
        auto* lines = shown<QListView>(QStringLiteral("webCartLines"));
        return lines && lines->model()->rowCount() == 1;
    })) << toastText().toStdString();
    settle(2100ms);

    // The owner ends the day while the customer's cart is full.
    const QString dayId = QString::fromStdString(std::string(day.at("data").at("id").as_string()));
    const boost::json::value closeBody{{"actualClosingBalance", 500}};
    ASSERT_EQ(owner.call("POST", QStringLiteral("business-days/") + dayId + QStringLiteral("/close"), &closeBody).first, 200);
    m_backend.expectRefusal({"POST", "storefront/orders", 409, "the order of a day the owner has ended"});
    ASSERT_NO_FATAL_FAILURE(checkOutTheCart());

    // The back end refuses the order of an ended day: the checkout says so and nothing is placed.
    ASSERT_TRUE(settleUntil([&] {
        return !m_backend.lines().filter(QStringLiteral("REQ POST /api/v1/storefront/orders")).isEmpty() && toastText() == kDayRefused;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    screenshot(QStringLiteral("journey_business_day_live_storefront_closed"));
    EXPECT_NE(route(), Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB);
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("storefront/orders"));
    ASSERT_EQ(listed, 200);
    EXPECT_TRUE(orders.at("data").as_array().empty()) << boost::json::serialize(orders);
}

} // namespace business_day_live_journey
