// A customer of the demo restaurant on the program's own start-up against the local back end:
// finds the restaurant in their city, opens its menu, quick-adds a burger, configures a Chicken
// Tikka whose serving must be chosen, checks out to an address inside a delivery area, confirms,
// and the order reaches the restaurant's staff live over the realtime channel and is in the
// staff's workflow listing. Then a guest at table T1 orders from the table's link, without
// signing in, and that order reaches the staff the same way.
//
// The staff side is the owner's own connection (the program's socket.io client with the owner's
// token from a sign-in of their own) and the owner's read of the workflow listing, so nothing of
// it passes through the customer's session.
#include "app/app_entry.h"
#include "app/base/json/json_read.h"
#include "app/core/realtime/socket_io_client.h"
#include "app/core/session/login_finalize.h"
#include "app/core/session/session.h"
#include "app/core/session/v1_auth_token_service.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/storefront_cart.h"
#include "app/models/business_timing.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/storefront_feature.h"
#include "app/shell/feature.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/users/users_api.h"
#include "e2e/journey_core_start.h"
#include "e2e/journey_recorded.h"
#include "e2e/second_till.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// The restaurant's owner, on a connection of their own.
class StaffSide {
public:
    explicit StaffSide(QString apiRoot) : m_root(std::move(apiRoot)) {}

    bool signIn()
    {
        const boost::json::value body{{"loginId", "owner"},
                                      {"pinCode", testsupport::LocalBackend::demoPin(QStringLiteral("owner")).toStdString()}};
        const auto [status, reply] = call("POST", QStringLiteral("users/auth/login-with-pin"), &body);
        boost::system::error_code ec;
        const auto* token = status == 200 ? reply.find_pointer("/data/tokens/accessToken", ec) : nullptr;
        if (!token || !token->is_string())
            return false;
        m_token = QString::fromStdString(std::string(token->get_string()));
        return true;
    }

    // The demo customer, by password (for reading the customer's own records).
    bool signInAsCustomer()
    {
        const boost::json::value body{
            {"loginId", "customer"},
            {"password", testsupport::LocalBackend::demoPassword(QStringLiteral("customer")).toStdString()}};
        const auto [status, reply] = call("POST", QStringLiteral("users/auth/login-with-password"), &body);
        boost::system::error_code ec;
        const auto* token = status == 200 ? reply.find_pointer("/data/tokens/accessToken", ec) : nullptr;
        if (!token || !token->is_string())
            return false;
        m_token = QString::fromStdString(std::string(token->get_string()));
        return true;
    }

    // Journeys only: the restaurant's week of opening hours, every day open or every day closed.
    bool setEveryDayOpen(bool open)
    {
        boost::json::array week;
        for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
            week.push_back(
                boost::json::object{{"dayName", day}, {"openingTime", "00:00"}, {"closingTime", "00:00"}, {"isOpen", open}});
        const boost::json::value body{{"businessId", "biz-demo-001"}, {"businessTimings", std::move(week)}};
        return call("POST", QStringLiteral("test/business-timings"), &body).first == 200;
    }

    // The caller's records of a voucher's use by one order.
    int voucherUsesOf(const QString& orderId)
    {
        const auto [status, reply] =
            call("GET", QStringLiteral("promo-codes/usages?orderId=") + QString::fromLatin1(QUrl::toPercentEncoding(orderId)));
        boost::system::error_code ec;
        const auto* records = status == 200 ? reply.find_pointer("/data", ec) : nullptr;
        return records && records->is_array() ? int(records->get_array().size()) : -1;
    }

    // Listens to the restaurant's room as the program's realtime layer does.
    void listen()
    {
        SocketIoOptions options;
        const QUrl api(m_root);
        options.origin = QUrl(api.scheme() + QStringLiteral("://") + api.authority());
        options.auth = std::make_shared<const boost::json::object>(
            boost::json::object{{"token", m_token.toStdString()}, {"businessId", "biz-demo-001"}});
        m_socket = std::make_unique<SocketIoClient>(options);
        m_listening = m_socket->event.connect([this](const QString& name, const jsonio::Array& args) {
            if (name != QLatin1String("notification.upsert") || args.empty())
                return;
            boost::system::error_code ec;
            // A named copy: the pointer found points into it, and a temporary would be gone
            // before the pointer is read.
            const boost::json::value event = args.front();
            const auto* no = event.find_pointer("/notification/orderNo", ec);
            if (no && no->is_string())
                heard.push_back(QString::fromStdString(std::string(no->get_string())));
        });
        m_socket->open();
    }
    bool connected() const { return m_socket && m_socket->isConnected(); }

    // The ids of the orders in the staff's workflow listing of the restaurant.
    QStringList workflowOrderIds()
    {
        const auto [status, reply] = call("GET", QStringLiteral("workflow/orders?businessId=biz-demo-001"));
        QStringList ids;
        boost::system::error_code ec;
        const auto* orders = status == 200 ? reply.find_pointer("/data/Orders", ec) : nullptr;
        if (orders && orders->is_array())
            for (const auto& o : orders->get_array()) {
                jsonio::ReadStatus read;
                const Order order = Order::fromMap(o.as_object(), read);
                if (read.ok())
                    ids << order.id;
            }
        return ids;
    }

    QStringList heard;

private:
    std::pair<int, boost::json::value> call(const QByteArray& method, const QString& path,
                                            const boost::json::value* body = nullptr)
    {
        QNetworkRequest request(QUrl(m_root + QStringLiteral("/v1/") + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!m_token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + m_token.toUtf8());
        const QByteArray payload = body ? QByteArray::fromStdString(boost::json::serialize(*body)) : QByteArray();
        QNetworkReply* reply = m_network.sendCustomRequest(request, method, payload);
        const bool finished = testsupport::waitUntil([reply] { return reply->isFinished(); });
        const int status = finished ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        boost::system::error_code ec;
        boost::json::value parsed = finished ? boost::json::parse(reply->readAll().toStdString(), ec) : boost::json::value();
        reply->deleteLater();
        return {status, parsed};
    }

    QString m_root;
    QString m_token;
    QNetworkAccessManager m_network;
    std::unique_ptr<SocketIoClient> m_socket;
    fw::Subscription m_listening;
};

// An online order's lines as the back end recorded them: "1 × Chicken Tikka (Roll paratha, Raita)",
// the quantity, the product's name and the names of its chosen options.
std::vector<std::string> onlineLines(const journey::Recorded& order)
{
    std::vector<std::string> out;
    boost::system::error_code ec;
    const auto* list = order.order.find_pointer("/cart/productsList", ec);
    if (!list || !list->is_array())
        return out;
    for (const auto& value : list->as_array()) {
        const journey::Recorded line{value};
        std::string options;
        if (const auto* groups = value.find_pointer("/selectedOptionGroups", ec); groups && groups->is_array())
            for (const auto& group : groups->as_array())
                if (const auto* items = group.find_pointer("/options", ec); items && items->is_array())
                    for (const auto& option : items->as_array())
                        if (const auto* chosen = option.find_pointer("/isSelected", ec);
                            chosen && chosen->is_bool() && chosen->as_bool())
                            options += (options.empty() ? "" : ", ") + journey::Recorded{option}.text("/name");
        out.push_back(std::to_string(line.whole("/selectedQuantity")) + " × " + line.text("/productName")
                      + (options.empty() ? std::string() : " (" + options + ")"));
    }
    return out;
}

} // namespace

TEST(LocalBackendJourney, ACustomerOrdersFromTheMenuAndAGuestFromATableAndTheStaffHearBothLive)
{
    testsupport::LocalBackend backend(testsupport::LocalBackend::Options{.testControls = true});
    backend.expectRefusal({"POST", "storefront/orders", 409, "a checkout still holding the restaurant from before it closed"});
    ASSERT_TRUE(backend.start()) << backend.error().toStdString();
    // The restaurant takes online and table orders only while its day is open.
    ASSERT_TRUE(e2e::openDemoDay(backend.apiRoot()));
    const QString rootBefore = UrlContants::BASE_URL();
    QTemporaryDir dir;
    ASSERT_TRUE(journey::startCoreAgainst(backend, dir.path()));
    wireFeatureServices(programFeatures());
    auto source = fw::Registry::instance().find<StorefrontSource>();
    ASSERT_TRUE(source) << "the storefront feature provides its source";

    StaffSide staff(backend.apiRoot());
    ASSERT_TRUE(staff.signIn());
    staff.listen();
    ASSERT_TRUE(testsupport::waitUntil([&] { return staff.connected(); }));

    // The customer signs in with the password of the demo account.
    const auto signedIn = testsupport::await(UsersApi::loginWithPassword(
        QStringLiteral("customer"), testsupport::LocalBackend::demoPassword(QStringLiteral("customer"))));
    ASSERT_TRUE(signedIn && signedIn->isSuccess());
    const auto session = testsupport::await(LoginAuthFinalize::ensureV1Session(signedIn->data()->user));
    ASSERT_TRUE(session && session->ok);
    Session::storeLoggedInUser(session->user);

    // Restaurants of Islamabad for an address 1 km from the demo restaurant.
    ShippingAddress home = ShippingAddress::empty();
    home.fullName = QStringLiteral("Demo Customer");
    home.contactNo = QStringLiteral("+923001110004");
    home.address = QStringLiteral("House 12, Street 5, F-7/2, Islamabad");
    home.city = QStringLiteral("Islamabad");
    home.latitude = QStringLiteral("33.7296");
    home.longitude = QStringLiteral("73.0553");
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    ASSERT_TRUE(testsupport::await(listing->load(QStringLiteral("Islamabad"), home)));
    ASSERT_EQ(listing->restaurants.value().size(), 1u) << listing->loadError.value().toStdString();
    const RestaurantCardData card = listing->restaurants.value().front();
    EXPECT_EQ(card.business.name, QStringLiteral("Demo Grill House"));
    EXPECT_TRUE(card.deliverable);
    EXPECT_EQ(card.area.name, QStringLiteral("Within 3 km"));
    listing->chooseRestaurant(card);

    // The menu: every page of it, filed by category.
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, card.business, card.area);
    ASSERT_TRUE(testsupport::await(menu->start()));
    ASSERT_FALSE(menu->categoryGroups.value().empty()) << menu->loadError.value().toStdString();
    const auto findProduct = [&](const char* id) {
        for (const auto& entry : menu->visibleItems)
            for (const Product& p : entry)
                if (p.id == QLatin1String(id))
                    return p;
        return Product::empty();
    };
    size_t shown = 0;
    for (const auto& entry : menu->subCategoryItems)
        shown += entry.empty() ? 0 : 1;
    EXPECT_GT(shown, 100u) << "more than the first page of the menu";

    const Product burger = findProduct("prd-001");
    ASSERT_EQ(burger.id, QStringLiteral("prd-001"));
    EXPECT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
    EXPECT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
    const Product tikka = findProduct("prd-018");
    ASSERT_EQ(tikka.id, QStringLiteral("prd-018"));
    EXPECT_EQ(menu->handlePlusClick(tikka), VkSfrRestaurantsItemsListingMobController::Plus::openDetail);
    ProductDetailMobController detail(menu->entryOf(tikka));
    EXPECT_FALSE(detail.handleNextClick()) << "the serving must be chosen";
    detail.toggleOptionSelection(QStringLiteral("og-018-serving"), QStringLiteral("serve-platter"));
    EXPECT_FALSE(detail.areAllRequiredOptionsSelected()) << "the platter is not available";
    detail.toggleOptionSelection(QStringLiteral("og-018-serving"), QStringLiteral("serve-roll"));
    detail.toggleOptionSelection(QStringLiteral("og-018-sides"), QStringLiteral("side-raita"));
    detail.specialInstructions = QStringLiteral("extra chutney");
    ASSERT_TRUE(detail.handleNextClick());
    menu->refreshCartTexts();
    // 2 × 650 + (1550 + 120 + 80)
    EXPECT_EQ(menu->cartTotalText.value(), QStringLiteral("3050"));

    // The restaurant closes for the day: the list shows it closed, its checkout refuses before
    // anything is sent, and a checkout still holding the record from before it closed is refused
    // by the back end. Nothing is placed.
    ASSERT_TRUE(staff.setEveryDayOpen(false));
    ASSERT_TRUE(testsupport::await(listing->load(QStringLiteral("Islamabad"), home)));
    ASSERT_EQ(listing->restaurants.value().size(), 1u);
    const RestaurantCardData closedCard = listing->restaurants.value().front();
    EXPECT_EQ(closedCard.statusId, BusinessTimingStatus::Closed);
    auto closedCheckout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, closedCard.business);
    ASSERT_TRUE(testsupport::await(closedCheckout->setAddress(home)));
    EXPECT_FALSE(closedCheckout->handleCheckoutClicked()) << "closed by its hours";
    auto staleCheckout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, card.business);
    ASSERT_TRUE(testsupport::await(staleCheckout->setAddress(home)));
    ASSERT_TRUE(staleCheckout->handleCheckoutClicked()) << "the record from before says open";
    EXPECT_FALSE(testsupport::await(staleCheckout->selectPaymentMode()).value_or(true));
    EXPECT_FALSE(staleCheckout->placedOrder) << "the back end refused it";
    EXPECT_FALSE(StorefrontCart().productLines().empty()) << "the cart is kept";
    EXPECT_TRUE(staff.workflowOrderIds().isEmpty());
    ASSERT_TRUE(staff.setEveryDayOpen(true));

    // Checkout to the address inside the 3 km area (150); the checkout taxes both dishes on their
    // unit prices with their paid options: 16 % of 2 × 650 + 1,750 = 3,050 is 488.
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, card.business);
    ASSERT_TRUE(testsupport::await(checkout->setAddress(home)));
    EXPECT_TRUE(checkout->deliverable.value());
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 3688"));

    // The voucher screen: the restaurant's public vouchers, and WELCOME10 (10 %, from 1,000) typed
    // there and put on the order as the cart puts it; the checkout's totals follow. Confirmed with
    // "Looks good": 3,050 + 488 + 150 − 305: the voucher comes off the total, the tax stays 16 % of
    // the taxed 3,050.
    ApplyVoucherMobController vouchers(card.business.id, 3050);
    ASSERT_TRUE(testsupport::await(vouchers.fetchPublicPromoCodes()));
    QStringList codes;
    for (const PromoCode& v : vouchers.vouchers)
        codes << v.code;
    EXPECT_EQ(codes, (QStringList{"SAVE200", "WELCOME10", "WINTER15"})) << "the public codes, newest first";
    const fw::Subscription putOnOrder = vouchers.chosen.subscribe([checkout](const std::optional<PromoCode>& v) {
        if (v)
            storefront_cart_steps::applyVoucher(*v, [checkout] { checkout->setUpOrderCalculations(); });
    });
    ASSERT_TRUE(vouchers.applyVoucherFromField(QStringLiteral(" welcome10 ")));
    EXPECT_EQ(checkout->summary.discountText.value(), QStringLiteral("Rs. 305 (10%)"));
    EXPECT_EQ(checkout->summary.voucherCode.value(), QStringLiteral("WELCOME10"));
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 3383"));
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    PreOrderConfirmationMobController confirmation(checkout);
    ASSERT_TRUE(testsupport::await(confirmation.confirmAndPlaceOrder()));
    ASSERT_TRUE(checkout->placedOrder) << "placed";
    const Order placed = *checkout->placedOrder;
    EXPECT_EQ(placed.receiverInfo.id, QStringLiteral("usr-customer-004"));
    EXPECT_EQ(placed.cart.cartGrandTotalAmount, 3383) << "the back end priced the voucher and the tax as the cart did";
    EXPECT_EQ(placed.cart.taxCalculatedAmount, 488); // 16 % of the whole 3,050: the voucher leaves the tax
    EXPECT_EQ(placed.cart.discount, 305);
    EXPECT_EQ(placed.cart.promoCode.code, QStringLiteral("WELCOME10"));
    EXPECT_EQ(placed.cart.productsList.size(), 2u);
    EXPECT_TRUE(StorefrontCart().productLines().empty()) << "the order in progress is cleared";

    // The voucher's use is recorded once for the order; asking again records nothing more.
    StaffSide customerSide(backend.apiRoot());
    ASSERT_TRUE(customerSide.signInAsCustomer());
    ASSERT_TRUE(testsupport::waitUntil([&] { return customerSide.voucherUsesOf(placed.id) == 1; }));
    const auto again = testsupport::await(source->recordVoucherUse(card.business.id, placed.id, QStringLiteral("WELCOME10")));
    ASSERT_TRUE(again && again->isSuccess());
    EXPECT_FALSE(*again->data()) << "already recorded";
    EXPECT_EQ(customerSide.voucherUsesOf(placed.id), 1);

    // The staff hear it live and list it.
    const QString number = QString::number(placed.serialNo);
    ASSERT_TRUE(testsupport::waitUntil([&] { return staff.heard.contains(number); }));
    EXPECT_TRUE(staff.workflowOrderIds().contains(placed.id));

    // What the back end recorded: the lines with the chosen options, the amounts the checkout
    // showed, the customer's own first entry of the status log.
    e2e::SecondTill ownersView(backend.apiRoot());
    ASSERT_TRUE(ownersView.signIn(QStringLiteral("owner")));
    const journey::Recorded online = journey::recordedOnlineOrder(ownersView, QStringLiteral("biz-demo-001"), placed.id);
    ASSERT_TRUE(online.found());
    EXPECT_EQ(onlineLines(online),
              (std::vector<std::string>{"2 × Classic Beef Burger", "1 × Chicken Tikka (Roll paratha, Raita)"}));
    EXPECT_EQ(online.whole("/cart/productsTotalAmount"), 3050);
    EXPECT_EQ(online.whole("/cart/deliveryCharges"), 150);
    EXPECT_EQ(online.whole("/cart/discount"), 305);
    EXPECT_EQ(online.whole("/cart/taxCalculatedAmount"), placed.cart.taxCalculatedAmount);
    EXPECT_EQ(online.whole("/cart/cartGrandTotalAmount"), 3383);
    EXPECT_EQ(online.whole("/settlementAmount"), 3383);
    EXPECT_EQ(online.text("/paymentMethod"), placed.paymentMethod.toStdString());
    EXPECT_EQ(online.statusTrail(), (std::vector<std::string>{"PENDING"}));
    EXPECT_EQ(online.text("/statusLogs/0/userId"), "usr-customer-004");

    // A guest at table T1, from the table's link as the program takes it on its command line.
    const QString link = storefront_links::tableLinkFromArguments(
        {QStringLiteral("morvessa"), QStringLiteral("--open-link=https://order.example.com/t/demo-table-t1")});
    TableQrGuestController guest(source, TableQrGuestController::slugFromLink(link));
    ASSERT_TRUE(testsupport::await(guest.bootstrap()));
    EXPECT_EQ(guest.title.value(), QStringLiteral("Demo Grill House · T1"));
    Product drink;
    for (const Product& p : guest.products.value())
        if (p.id == QLatin1String("prd-021"))
            drink = p;
    ASSERT_EQ(drink.id, QStringLiteral("prd-021"));
    guest.addProduct(drink);
    guest.addProduct(drink);
    EXPECT_TRUE(testsupport::await(guest.submitOrder()).value_or(false));
    EXPECT_TRUE(guest.orderSent.value());
    ASSERT_TRUE(testsupport::waitUntil([&] { return staff.heard.size() >= 2; }));
    const QStringList listedIds = staff.workflowOrderIds();
    EXPECT_EQ(listedIds.size(), 2);
    // The guest's order as recorded: the two drinks priced by the back end, pending, in the guest's name.
    QString guestOrderId;
    for (const QString& id : listedIds)
        if (id != placed.id)
            guestOrderId = id;
    const journey::Recorded table = journey::recordedOnlineOrder(ownersView, QStringLiteral("biz-demo-001"), guestOrderId);
    ASSERT_TRUE(table.found()) << guestOrderId.toStdString();
    EXPECT_EQ(onlineLines(table), (std::vector<std::string>{"2 × Mint Margarita"}));
    EXPECT_EQ(table.whole("/cart/cartGrandTotalAmount"), 2 * 180);
    EXPECT_EQ(table.statusTrail(), (std::vector<std::string>{"PENDING"}));

    OnlineOrderUtil::reset();
    HiveServiceProbe::reset();
    V1AuthTokenService::instance().setStore(nullptr);
    V1AuthTokenService::instance().resetForTests();
    UrlContants::rebindFromApiRoot(rootBefore);
    remote::V1DioClient::instance().reset();
}
