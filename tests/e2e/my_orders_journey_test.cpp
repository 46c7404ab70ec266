// A signed-in customer's own orders against the local back end, by clicks: the customer places an
// order from the demo restaurant's menu; on the order-placed screen "Track your order" opens "My
// Orders". On the desktop it lists the order under "Active Orders" as the back end lists the
// customer's orders and shows it beside the list; "Past Orders" has none. From the storefront's
// restaurants, "My Order" of the header's account menu opens the same screen again. Nothing of
// another customer shows. On the phone the order just placed opens at once, before the list is
// asked of the back end, and the list holds it when the back end's first page comes; the tabs
// under the list lead to the restaurants and back to the orders. When the restaurant's owner
// accepts the order from the staff's side, the customer's Refresh brings it to the list and to
// the order shown, and the two say the same.
#include "app/app_entry.h"
#include "app/core/constants/routes.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/app_bars/app_bar_icon_button.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "app/custom_widgets/order_status/order_status_components.h"
#include "app/core/constants/app_enums.h"
#include "app/core/utils/storefront_cart.h"
#include "app/models/order_holders.h"
#include "app/modules/my_orders/shared/my_orders_controller.h"
#include "app/modules/my_orders/shared/my_orders_source.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/routes/app_pages.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/profile_menu_destinations.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/account_menu_clicks.h"
#include "e2e/journey_core_start.h"
#include "e2e/second_till.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/screen_fixture.h"
#include "support/program_probes.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace my_orders_journey {

using namespace std::chrono_literals;

class MyOrdersJourney : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        m_desktop = AppPlateform::isWebOrDesktopPlateform;
        AppPlateform::isWebOrDesktopPlateform = true;
        m_rootBefore = UrlContants::BASE_URL();
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        // The account menu of the signed-in headers, as the program registers it.
        registerProfileMenu();
    }
    void TearDown() override
    {
        HeaderMenus::instance().profile = nullptr;
        fw::Registry::instance().remove<ProfileMenuDestinations>({}, fw::Registry::RemoveMode::Force);
        OnlineOrderUtil::reset();
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        fw::Translations::instance().clear();
        HiveServiceProbe::reset();
        V1AuthTokenService::instance().setStore(nullptr);
        V1AuthTokenService::instance().resetForTests();
        UrlContants::rebindFromApiRoot(m_rootBefore);
        remote::V1DioClient::instance().reset();
        AppPlateform::isWebOrDesktopPlateform = m_desktop;
    }
    template <typename Predicate>
    bool settleUntil(Predicate done)
    {
        return testsupport::waitUntil([&] {
            settle(50ms);
            return done();
        });
    }
    // The fixture's own wait, for the clicks of the account menu.
    auto waits()
    {
        return [this](auto done) { return settleUntil(done); };
    }
    // A tap on the shown widget `name`, on the window where a person sees it.
    void tapOnWindow(const QString& name)
    {
        QWidget* shown = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            for (QWidget* w : window()->findChildren<QWidget*>(name))
                if (w->isVisible())
                    shown = w;
            return shown != nullptr;
        })) << name.toStdString();
        ASSERT_EQ(e2e::clickOnWindow(window(), shown, waits()), "");
        settle();
    }
    // The customer, signed in with the demo password on their own profile, places an order of two
    // burgers from the menu, delivered to an address inside the 3 km area; the order the back end
    // accepted, and the restaurant's name.
    void placeAnOrder(testsupport::LocalBackend& backend, const QString& folder, Order* placed, QString* restaurant)
    {
        // The restaurant takes online orders only while its day is open.
        ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
        ASSERT_TRUE(journey::startCoreAgainst(backend, folder));
        AppPages::install(navigator().routes(), programFeatures());
        wireFeatureServices(programFeatures());
        auto source = registry().find<StorefrontSource>();
        if (!source)
            source = std::make_shared<RestStorefrontSource>();
        registry().put<MyOrdersSource>(orders);

        // The customer, signed in with the demo password, on their own profile.
        const auto signedIn = testsupport::await(UsersApi::loginWithPassword(
            QStringLiteral("customer"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer"))));
        ASSERT_TRUE(signedIn && signedIn->isSuccess());
        const auto session = testsupport::await(LoginAuthFinalize::ensureV1Session(signedIn->data()->user));
        ASSERT_TRUE(session && session->ok);
        Session::storeLoggedInUser(session->user);
        Session::userLoginInState().set(true);
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kUser);

        // An order from the menu: two burgers, delivered to an address inside the 3 km area.
        ShippingAddress home = ShippingAddress::empty();
        home.fullName = QStringLiteral("Demo Customer");
        home.contactNo = QStringLiteral("+923001110004");
        home.address = QStringLiteral("House 12, F-7/2, Islamabad");
        home.floor = QStringLiteral("2nd floor");
        home.street = QStringLiteral("Street 5");
        home.city = QStringLiteral("Islamabad");
        home.latitude = QStringLiteral("33.7296");
        home.longitude = QStringLiteral("73.0553");
        auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
        ASSERT_TRUE(testsupport::await(listing->load(QStringLiteral("Islamabad"), home)));
        ASSERT_EQ(listing->restaurants.value().size(), 1u) << listing->loadError.value().toStdString();
        const RestaurantCardData card = listing->restaurants.value().front();
        listing->chooseRestaurant(card);
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, card.business, card.area);
        ASSERT_TRUE(testsupport::await(menu->start()));
        Product burger;
        for (const auto& entry : menu->visibleItems)
            for (const Product& p : entry)
                if (p.id == QLatin1String("prd-001"))
                    burger = p;
        ASSERT_EQ(burger.id, QStringLiteral("prd-001"));
        ASSERT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
        ASSERT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
        auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, card.business);
        ASSERT_TRUE(testsupport::await(checkout->setAddress(home)));
        ASSERT_TRUE(checkout->handleCheckoutClicked());
        PreOrderConfirmationMobController confirmation(checkout);
        ASSERT_TRUE(testsupport::await(confirmation.confirmAndPlaceOrder()));
        ASSERT_TRUE(checkout->placedOrder);
        // The checkout read the customer's context from the back end before it placed.
        EXPECT_FALSE(backend.lines().filter(QStringLiteral("REQ GET /api/v1/checkout/context 200")).isEmpty());
        *placed = *checkout->placedOrder;
        ASSERT_GT(placed->serialNo, 0);
        *restaurant = card.business.name;
    }

    // An order placed by the customer against a back end of its own, seen on the large window or
    // on the phone.
    enum class Layout { desktop, phone };
    struct Placed {
        testsupport::LocalBackend backend;
        QTemporaryDir dir;
        Order order;
        QString restaurant;
    };
    void placeAnOrderOn(Layout layout, Placed& p)
    {
        ASSERT_TRUE(p.backend.start()) << p.backend.error().toStdString();
        ASSERT_NO_FATAL_FAILURE(placeAnOrder(p.backend, p.dir.path(), &p.order, &p.restaurant));
        if (layout == Layout::phone) {
            AppPlateform::isWebOrDesktopPlateform = false;
            window()->setFixedSize(420, 820);
        }
    }
    // The order-placed screen, as the checkout opens it; "Track your order".
    void trackYourOrder(const Order& placed, const QString& restaurant)
    {
        (void)navigator().toNamed(Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB,
                                  MorvessaSfrOrderSuccessMobView::arguments(placed, restaurant));
        ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }));
        click(QStringLiteral("successTrackOrder"));
    }
    // The phone's order screen closed by its app bar's back: the list again.
    void backToTheList()
    {
        auto* bar = dynamic_cast<CustomAppBarCustom*>(find<QWidget>(QStringLiteral("myOrderDetailBar")));
        ASSERT_TRUE(bar && bar->backButton());
        QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MY_ORDERS; }));
    }
    // The restaurant's owner, from the staff's own till, moves the order on as the order board
    // sends it; the status the back end then keeps for it.
    std::string staffMoves(testsupport::LocalBackend& backend, const Order& placed, const char* newStatus)
    {
        e2e::SecondTill owner(backend.apiRoot());
        if (!owner.signIn(QStringLiteral("owner")))
            return "not signed in";
        const QString path = QStringLiteral("workflow/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(placed.id));
        const boost::json::value body{{"businessId", "biz-demo-001"}, {"newStatus", newStatus}};
        const auto [moved, answer] = owner.call("PUT", path + QStringLiteral("/status"), &body);
        if (moved != 200)
            return "refused " + std::to_string(moved) + " " + boost::json::serialize(answer);
        const auto [read, kept] = owner.call("GET", path);
        boost::system::error_code ec;
        const auto* state = read == 200 ? kept.find_pointer("/data/Order/currentState", ec) : nullptr;
        return state && state->is_string() ? std::string(state->as_string()) : "unread";
    }
    // The requests of the run the back end refused ("REQ <method> <path> <status> ...").
    static QStringList refusals(testsupport::LocalBackend& backend)
    {
        QStringList refused;
        static const QRegularExpression line(QStringLiteral("REQ \\S+ \\S+ ([45]\\d\\d)\\b"));
        for (const QString& l : backend.lines())
            if (line.match(l).hasMatch())
                refused << l;
        return refused;
    }
    // The status pill's words, of the order's card on the list and of the detail shown.
    QString pillOf(const QString& name)
    {
        for (auto* pill : window()->findChildren<OrderStatusPill*>(name))
            if (pill->isVisible())
                return pill->label();
        return {};
    }

    // The program's own source of the customer's orders, its pages counted.
    class CountedOrders final : public MyOrdersSource {
    public:
        int pages = 0;
        QCoro::Task<Page> page(QString receiverId, QString cursor) override
        {
            ++pages;
            return m_rest.page(std::move(receiverId), std::move(cursor));
        }

    private:
        RestMyOrdersSource m_rest;
    };

    std::shared_ptr<CountedOrders> orders = std::make_shared<CountedOrders>();
    bool m_desktop = false;
    QString m_rootBefore;
};

TEST_F(MyOrdersJourney, ThePlacedOrderIsTrackedInMyOrdersAsTheBackEndListsTheCustomersOrders)
{
    Placed p;
    ASSERT_NO_FATAL_FAILURE(placeAnOrderOn(Layout::desktop, p));
    ASSERT_NO_FATAL_FAILURE(trackYourOrder(p.order, p.restaurant));
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MY_ORDERS_WEB; }))
        << navigator().currentRoute().toStdString();
    auto mine = navigator().registry().find<MyOrderWorkflowWebController>();
    ASSERT_TRUE(mine);
    ASSERT_TRUE(settleUntil([&] { return !mine->isLoading.value(); }));

    // What the screen lists is what the back end lists as the customer's orders.
    e2e::SecondTill customer(p.backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [status, reply] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(status, 200);
    const boost::json::array& theirs = reply.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs.front().at("serialNo").to_number<int64_t>(), p.order.serialNo);
    EXPECT_EQ(theirs.front().at("receiverInfo").at("id").as_string(), "usr-customer-004");
    ASSERT_EQ(mine->activeOrders.value().size(), 1u);
    EXPECT_EQ(mine->activeOrders.value().front().id.toStdString(), std::string(theirs.front().at("id").as_string()));
    EXPECT_EQ(mine->activeOrders.value().front().cart.cartGrandTotalAmount,
              theirs.front().at("cart").at("cartGrandTotalAmount").to_number<int64_t>());
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("myOrdersTab_active"))->text(), "Active Orders (1)");
    EXPECT_EQ(find<QAbstractButton>(QStringLiteral("myOrdersTab_past"))->text(), "Past Orders (0)");
    screenshot(QStringLiteral("journey_my_orders_desktop"));

    // A click on its card shows the order beside the list, read in full from the back end.
    click(QStringLiteral("myOrder_") + QString::number(p.order.serialNo));
    ASSERT_TRUE(settleUntil([&] { return mine->order.value().has_value(); }));
    EXPECT_EQ(mine->order.value()->serialNo, p.order.serialNo);
    EXPECT_FALSE(mine->order.value()->cart.productsList.empty()) << "the lines of the full order";
    EXPECT_TRUE(find<QWidget>(QStringLiteral("myOrderDetail"))->isVisible());
    // The panel's heading stands in line with the cards under it, not against the panel's edge.
    {
        QLabel* title = nullptr;
        QWidget* card = nullptr;
        ASSERT_TRUE(settleUntil([&] {
            title = find<QLabel>(QStringLiteral("myOrderDetailTitle"));
            card = find<QWidget>(QStringLiteral("orderStatusDetailCard"));
            return title && card && title->isVisible() && card->isVisible();
        }));
        const int textLeft = title->mapTo(window(), title->contentsRect().topLeft()).x();
        EXPECT_EQ(textLeft, card->mapTo(window(), QPoint(0, 0)).x()) << "the heading is not in line with the status card";
    }
    screenshot(QStringLiteral("journey_my_orders_detail_desktop"));
    click(QStringLiteral("myOrdersTab_past"));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("myOrdersEmpty"))->text(), "No Record Found\nNo past orders found.");
    mine.reset();

    // From the storefront's restaurants, "My Order" of the header's account menu opens the
    // screen again.
    (void)navigator().toNamed(Routes::CUSTOMER_DASHBOARD_DESKTOP);
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::CUSTOMER_DASHBOARD_DESKTOP; }));
    ASSERT_EQ(e2e::chooseInAccountMenu(window(), QStringLiteral("ID_CDSM_MY_ORDERS"), waits()), "")
        << navigator().currentRoute().toStdString();
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MY_ORDERS_WEB; }))
        << navigator().currentRoute().toStdString();
}

// On the phone "Track your order" opens the order just placed at once, with the whole delivery
// address, before the back end is asked for the list; back on the list it stands alone under
// "Active Orders" until Refresh brings the back end's first page, which lists it once.
TEST_F(MyOrdersJourney, OnThePhoneTheOrderJustPlacedOpensAtOnceAndTheListKeepsIt)
{
    Placed p;
    ASSERT_NO_FATAL_FAILURE(placeAnOrderOn(Layout::phone, p));

    ASSERT_NO_FATAL_FAILURE(trackYourOrder(p.order, p.restaurant));
    ASSERT_TRUE(settleUntil([&] {
        QLabel* number = nullptr;
        for (QLabel* l : window()->findChildren<QLabel*>(QStringLiteral("myOrderNumberValue")))
            if (l->isVisible())
                number = l;
        return navigator().currentRoute() == Routes::MY_ORDER_DETAIL && number
            && number->text() == AppUtils::formatDatabaseNumber(p.order.serialNo);
    })) << navigator().currentRoute().toStdString();
    EXPECT_EQ(orders->pages, 0) << "the order shows before the list is asked for";
    auto* address = find<QLabel>(QStringLiteral("myOrderShippingAddress"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->text(), QStringLiteral("2nd floor, Street 5, House 12, F-7/2, Islamabad"));
    // The app bar says "Order Details"; the page does not say it again against its left edge.
    for (QLabel* l : window()->findChildren<QLabel*>(QStringLiteral("myOrderDetailTitle")))
        EXPECT_FALSE(l->isVisible()) << "a second \"Order Details\" under the app bar";
    screenshot(QStringLiteral("journey_my_order_just_placed_phone"));

    // What the back end recorded of the order: the customer's, with the address as given.
    e2e::SecondTill customer(p.backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [status, reply] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(status, 200);
    const boost::json::array& theirs = reply.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs.front().at("serialNo").to_number<int64_t>(), p.order.serialNo);
    EXPECT_EQ(QString::fromStdString(std::string(theirs.front().at("id").as_string())), p.order.id);
    const auto [fullStatus, full] =
        customer.call("GET", QStringLiteral("workflow/orders/") + QString::fromLatin1(QUrl::toPercentEncoding(p.order.id)));
    ASSERT_EQ(fullStatus, 200);
    boost::system::error_code ec;
    const auto* given = full.find_pointer("/data/Order/shippingAddress", ec);
    ASSERT_NE(given, nullptr) << boost::json::serialize(full);
    EXPECT_EQ(given->at("floor").as_string(), "2nd floor");
    EXPECT_EQ(given->at("street").as_string(), "Street 5");

    // Back on the list: the one order, until Refresh lists the back end's page.
    ASSERT_NO_FATAL_FAILURE(backToTheList());
    auto mine = navigator().registry().find<MyOrderListingMobController>();
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->activeOrders.value().size(), 1u);
    EXPECT_EQ(mine->activeOrders.value().front().id, p.order.id);
    click(QStringLiteral("myOrdersRefresh"));
    ASSERT_TRUE(settleUntil([&] { return orders->pages == 1 && !mine->isLoading.value(); }));
    ASSERT_EQ(mine->activeOrders.value().size(), 1u) << "listed once when the page brings it";
    EXPECT_EQ(mine->activeOrders.value().front().id, p.order.id);
    EXPECT_EQ(mine->activeOrders.value().front().cart.cartGrandTotalAmount,
              theirs.front().at("cart").at("cartGrandTotalAmount").to_number<int64_t>());
    mine.reset();

    // The tabs under the list: Home leads to the restaurants, whose system back only warns (the
    // list does not close on one press), and Order back to the customer's orders.
    ASSERT_NO_FATAL_FAILURE(tapOnWindow(QStringLiteral("bottomNavHome")));
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB; }))
        << navigator().currentRoute().toStdString();
    const size_t depth = navigator().stack().size();
    fw::spawn(navigator().maybeBack(), QStringLiteral("test.back"));
    settle();
    settle();
    EXPECT_EQ(navigator().currentRoute(), Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
    EXPECT_EQ(navigator().stack().size(), depth);
    settle(std::chrono::milliseconds(2100));
    ASSERT_NO_FATAL_FAILURE(tapOnWindow(QStringLiteral("bottomNavOrder")));
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MY_ORDERS; }))
        << navigator().currentRoute().toStdString();
    EXPECT_EQ(navigator().stack().size(), depth) << "a tab replaces the screen";
}

// The kitchen moves the order on while the customer looks at it on the large screen: "Track your
// order" opens the order just placed beside the list; the owner accepts it from the staff's till;
// the customer's Refresh brings the back end's word to the list and to the detail shown at once,
// and they never disagree.
TEST_F(MyOrdersJourney, OnTheDesktopTheOrderShownFollowsTheKitchenWithTheList)
{
    Placed p;
    ASSERT_NO_FATAL_FAILURE(placeAnOrderOn(Layout::desktop, p));
    window()->setFixedSize(1280, 800);

    ASSERT_NO_FATAL_FAILURE(trackYourOrder(p.order, p.restaurant));
    ASSERT_TRUE(settleUntil([&] { return navigator().currentRoute() == Routes::MY_ORDERS_WEB; }));
    auto mine = navigator().registry().find<MyOrderWorkflowWebController>();
    ASSERT_TRUE(mine);
    // "Track your order" shows that order beside the list, not the note asking to pick one.
    ASSERT_TRUE(settleUntil([&] {
        return mine->order.value() && mine->order.value()->id == p.order.id && !pillOf(QStringLiteral("myOrderDetailStatus")).isEmpty();
    }));
    const QString card = QStringLiteral("myOrderStatus_") + QString::number(p.order.serialNo);
    const QString pending = AppEnums::getStatusConfigForMyOrders(false, QStringLiteral("PENDING")).currentState;
    EXPECT_EQ(pillOf(card), pending);
    EXPECT_EQ(pillOf(QStringLiteral("myOrderDetailStatus")), pending);
    EXPECT_EQ(orders->pages, 1);

    // The owner accepts it from the staff's till; the back end keeps it accepted.
    ASSERT_EQ(staffMoves(p.backend, p.order, "ACCEPTED"), "ACCEPTED");

    // Refresh: one page, and the list and the order shown say the same at once.
    click(QStringLiteral("myOrdersRefresh"));
    ASSERT_TRUE(settleUntil([&] { return orders->pages == 2 && !mine->isLoading.value(); }));
    ASSERT_TRUE(mine->order.value());
    EXPECT_EQ(mine->order.value()->currentState, QStringLiteral("ACCEPTED")) << "the order shown took the list's word";
    const QString accepted = AppEnums::getStatusConfigForMyOrders(false, QStringLiteral("ACCEPTED")).currentState;
    ASSERT_TRUE(settleUntil([&] { return pillOf(QStringLiteral("myOrderDetailStatus")) == accepted; }))
        << pillOf(QStringLiteral("myOrderDetailStatus")).toStdString();
    EXPECT_EQ(pillOf(card), accepted);
    // Read again in full: the lines stay and the log holds the acceptance.
    ASSERT_TRUE(settleUntil([&] {
        const auto& shown = mine->order.value();
        return shown && !shown->cart.productsList.empty()
            && std::any_of(shown->statusLogs.begin(), shown->statusLogs.end(),
                           [](const OrderStatusLog& log) { return log.orderStatus == QLatin1String("ACCEPTED"); });
    }));
    EXPECT_EQ(pillOf(QStringLiteral("myOrderDetailStatus")), pillOf(card));
    settle(100ms);
    screenshot(QStringLiteral("journey_my_order_follows_kitchen_desktop"));
    EXPECT_EQ(refusals(p.backend).join(QLatin1Char('\n')).toStdString(), "");
    mine.reset();
}

// On the phone the order's own screen stands for the one order; back on the list, Refresh brings
// the kitchen's word, and the order opened again from the list says the same as its card.
TEST_F(MyOrdersJourney, OnThePhoneTheListAndTheOrderFollowTheKitchenTogether)
{
    Placed p;
    ASSERT_NO_FATAL_FAILURE(placeAnOrderOn(Layout::phone, p));

    ASSERT_NO_FATAL_FAILURE(trackYourOrder(p.order, p.restaurant));
    ASSERT_TRUE(settleUntil([&] {
        return navigator().currentRoute() == Routes::MY_ORDER_DETAIL && !pillOf(QStringLiteral("myOrderDetailStatus")).isEmpty();
    }));
    const QString pending = AppEnums::getStatusConfigForMyOrders(false, QStringLiteral("PENDING")).currentState;
    EXPECT_EQ(pillOf(QStringLiteral("myOrderDetailStatus")), pending);

    ASSERT_EQ(staffMoves(p.backend, p.order, "ACCEPTED"), "ACCEPTED");

    ASSERT_NO_FATAL_FAILURE(backToTheList());
    auto mine = navigator().registry().find<MyOrderListingMobController>();
    ASSERT_TRUE(mine);
    click(QStringLiteral("myOrdersRefresh"));
    ASSERT_TRUE(settleUntil([&] { return orders->pages == 1 && !mine->isLoading.value(); }));
    const QString accepted = AppEnums::getStatusConfigForMyOrders(false, QStringLiteral("ACCEPTED")).currentState;
    const QString card = QStringLiteral("myOrderStatus_") + QString::number(p.order.serialNo);
    ASSERT_TRUE(settleUntil([&] { return pillOf(card) == accepted; })) << pillOf(card).toStdString();

    click(QStringLiteral("myOrder_") + QString::number(p.order.serialNo));
    ASSERT_TRUE(settleUntil([&] {
        return navigator().currentRoute() == Routes::MY_ORDER_DETAIL && pillOf(QStringLiteral("myOrderDetailStatus")) == accepted;
    })) << pillOf(QStringLiteral("myOrderDetailStatus")).toStdString();
    settle(100ms);
    screenshot(QStringLiteral("journey_my_order_follows_kitchen_phone"));
    EXPECT_EQ(refusals(p.backend).join(QLatin1Char('\n')).toStdString(), "");
    mine.reset();
}

} // namespace my_orders_journey
