// The storefront's controllers against the fake back end: the checkout's placement (once, from
// the first press to the reply, through the confirmation's countdown or its dismissal, and across
// a lost reply), the product page's required groups, the guest table order's key, and the
// restaurant list's loads and hearts.
#include "app/base/json/json_read.h"
#include "app/base/server_time.h"
#include "app/core/compute/distance_calculator_using_math.h"
#include "app/modules/base/offer_labels.h"
#include "app/core/utils/business_date_time.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/order_holders.h"
#include "app/models/promo_code.h"
#include "app/modules/storefront/shared/controllers/add_update_delivery_instructions_mob_controller.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "app/modules/storefront/shared/controllers/filters_sidebar_controller.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/apply_voucher_mob_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/product_detail_mob_controller.h"
#include "app/modules/storefront/shared/controllers/restaurant_reviews_popup_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"
#include "app/core/session/business_context.h"
#include "app/modules/storefront/shared/controllers/table_qr_guest_controller.h"
#include "framework/clock.h"
#include "framework/navigator.h"
#include "storefront/storefront_test_records.h"
#include "support/async.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "pos_core/pos_cart_test_util.h"
#include "remote/area_test_support.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <boost/json.hpp>
#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>

namespace storefront_controllers {

using poscore_test::line;
using testsupport::ScriptedReply;

// Open all day, every day.
std::vector<TimeSchedule> allWeek()
{
    // Only isOpen is touched here; the opening and closing times stay as Business::defaultWeek()
    // gives them. A test that needs particular hours has to overwrite them on its own copy, as the
    // opening-hours tests do.
    std::vector<TimeSchedule> week = Business::defaultWeek();
    for (TimeSchedule& day : week)
        day.isOpen = true;
    return week;
}

// The restaurant most tests start from, built afresh at each call so that a test may change its
// copy freely. Its id "b1" is the one in the request paths and in the order's senderInfo. Its
// single delivery area charges 150, which is the 150 inside nearly every total asserted below. No
// timezone is set, so tests that depend on the hour set one themselves.
Business restaurant()
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("b1");
    b.name = QStringLiteral("Demo Grill House");
    b.addressInfo.latitude = QStringLiteral("33.7206");
    b.addressInfo.longitude = QStringLiteral("73.0553");
    b.areaInfoList = {jsonio::JsonMap(
        boost::json::parse(
            R"({"id":"003","name":"Within 3 km","estimatedDeliveryTime":"30-40","deliveryTimeType":"03","deliveryCharges":150})")
            .as_object())};
    b.businessTimings = allWeek();
    return b;
}

// An address that differs from call to call only in its point. The id is fixed to "a1", so saving
// one goes to /shipping-addresses/a1. The contact number is filled in so that the checkout has one
// to work with; the row without a number clears it by hand. The point 33.7296, 73.0553 lies about
// 0.009 degrees, roughly 1 km, north of restaurant().
ShippingAddress addressAt(const char* lat, const char* lng)
{
    ShippingAddress a = ShippingAddress::empty();
    a.id = QStringLiteral("a1");
    a.fullName = QStringLiteral("Demo Customer");
    a.contactNo = QStringLiteral("+923001110004");
    a.address = QStringLiteral("House 12, F-7/2");
    a.latitude = QString::fromLatin1(lat);
    a.longitude = QString::fromLatin1(lng);
    return a;
}

// The back end's answer to an accepted order, wrapped in its usual envelope. The id is pasted into
// the JSON unescaped, so it must hold no quotes or backslashes. The serial comes back as
// placedOrder->serialNo.
std::string placedReply(const std::string& id, int serial)
{
    return areatest::envelope(R"({"id":")" + id + R"(","serialNo":)" + std::to_string(serial)
                              + R"(,"orderType":"ONLINE","currentState":"PENDING"})");
}

// Header names are compared without regard to case, because HTTP treats them so and the client's
// library may change their spelling. A request without the header gives an empty string, which
// counts as a value like any other in the comparisons below.
std::string keyOf(const testsupport::RecordedRequest& r)
{
    for (const auto& [name, value] : r.headers)
        if (QString::fromStdString(name).compare(QStringLiteral("Idempotency-Key"), Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

// The fixture puts a signed-in customer, an order in progress and a filled cart into the program's
// global holders (Session, OnlineOrderUtil, the installed clock). Controllers read these holders
// instead of being handed the data, so a test arranges its case by changing the holders, and
// whatever it changes must be reset before the next test.
class StorefrontControllers : public areatest::AreaTest {
protected:
    // The base comes first because it supplies the back end, the store and the directory used
    // here. The virtual clock is installed before any controller exists, so the timers the
    // controllers start run on it. A fatal failure in here makes GoogleTest skip the test body, so
    // no test runs without its storage box.
    void SetUp() override
    {
        AreaTest::SetUp();
        ASSERT_TRUE(testsupport::openTestBox(*store, dir.path() + QStringLiteral("/appdata")));
        Session::resetForTests();
        fw::Clock::install(clock);
        OnlineOrderUtil::reset();
        User u;
        u.id = QStringLiteral("u1");
        u.name = QStringLiteral("Demo Customer");
        Session::storeLoggedInUser(u);
        // The checkout refuses an order without a delivery type, so one is set for every test; the
        // NoOrderType row clears it again. Customer u1 and restaurant b1 match the user stored
        // above and the record restaurant() builds.
        OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
            box.order.receiverInfo.id = QStringLiteral("u1");
            box.order.senderInfo.id = QStringLiteral("b1");
            box.order.deliveryType = QStringLiteral("HOME_DELIVERY");
        });
        // Two of p1 at 650 come to 1,300, and with the area's 150 for delivery to the grand total
        // of 1,450 that many tests expect. StorefrontCart() is a handle on the shared cart, not a
        // cart of its own: temporaries made in different places all see these lines, and a test
        // that wants other lines must call clear() first.
        StorefrontCart().addConfigured({line(QStringLiteral("p1"), 650, 0), {}, 2});
        // The checkout reads its context before every placement.
        backend.on("GET", "/api/v1/checkout/context", ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
    }
    // Undoes SetUp's globals before the base is taken down, the reverse of the order they were
    // built in. Installing a null clock takes the virtual one out of use, so a later test without
    // this fixture does not run on a clock nobody advances.
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        fw::Clock::install(nullptr);
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }
    // Gives a checkout on which a press succeeds: address set, area found, totals worked out. Each
    // call makes a new controller with its own key counter, so the first key of every checkout is
    // "key-1" and the next "key-2". It is shared because the confirmation controllers take it as a
    // shared pointer.
    std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> readyCheckout()
    {
        int made = 0;
        auto c = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(
            source, restaurant(), [made]() mutable { return QStringLiteral("key-%1").arg(++made); });
        // The address is awaited before the checkout is handed out, since its area, delivery
        // charge and grand total follow from it; a press before that would be judged on a checkout
        // without a delivery area.
        testsupport::await(c->setAddress(addressAt("33.7296", "73.0553")));
        return c;
    }
    // Counts the order requests that reached the back end, whatever became of them: a refused
    // order or one whose reply was dropped counts as well. Orders actually taken are checked
    // through placedOrder or the back end's replies.
    size_t placements() const { return backend.requestsTo("POST", "/api/v1/storefront/orders").size(); }
    // Only the messages, in the order shown; titles and kinds are left out. The list grows through
    // the whole test unless toasts.clear() is called, so tests that loop over rows clear it or
    // remember its length.
    QStringList toastTexts() const
    {
        QStringList out;
        for (const auto& t : toasts)
            out << t.message;
        return out;
    }

    // Each test gets a new clock standing at Sunday, 1 March 2026, 10:00 UTC, and time passes only
    // through advance(). Countdowns, debounces, opening hours and voucher dates can therefore be
    // checked to the millisecond without waiting for real time.
    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
    // The source that talks HTTP, so what the controllers send really arrives as requests at the
    // fake back end and can be counted and read there.
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

// ---- placement once ----

TEST_F(StorefrontControllers, ADoublePressAndADoubleConfirmationPlaceOneOrder)
{
    backend.on("POST", "/api/v1/storefront/orders", ScriptedReply::json(200, placedReply("u1_b1_7", 7)));
    auto checkout = readyCheckout();
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 1450"));
    // A successful press switches the button off until the order is placed, refused or dismissed;
    // the second press meets that switch and not any check of the cart.
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_FALSE(checkout->handleCheckoutClicked()) << "the second press finds the button off";
    // Both placements are begun before either is awaited, so the second runs into the first while
    // its request is still under way. Awaiting them one after the other would test only the empty
    // cart, not the guard against a placement in progress.
    auto first = checkout->selectPaymentMode();
    auto second = checkout->selectPaymentMode();
    // The fallback in value_or is the opposite of what is expected: a placement that never ends
    // gives no value and so fails the check instead of passing as a "no". The same pattern is used
    // for every awaited result in these tests.
    EXPECT_FALSE(testsupport::await(std::move(second)).value_or(true));
    EXPECT_TRUE(testsupport::await(std::move(first)).value_or(false));
    EXPECT_EQ(placements(), 1u);
    ASSERT_TRUE(checkout->placedOrder);
    EXPECT_EQ(checkout->placedOrder->serialNo, 7);
    EXPECT_TRUE(OnlineOrderUtil::getInstance().onlineCartItems.value().items.empty()) << "the holder is cleared";
    EXPECT_FALSE(checkout->handleCheckoutClicked()) << "nothing left to place again";

    // What was sent: the lines and a settlement equal to the total asked.
    const auto body = boost::json::parse(backend.requestsTo("POST", "/api/v1/storefront/orders").front().body);
    // 2 × 650 + 150 = 1,450, the same number the customer saw as "Rs. 1450". The two burgers are
    // one line with quantity 2, hence one entry in productsList.
    EXPECT_EQ(body.at("order").at("settlementAmount").to_number<int64_t>(), 1450);
    EXPECT_EQ(body.at("order").at("cart").at("productsList").as_array().size(), 1u);
}

// Plays the confirmation twice on one checkout: dismissed after 3 of its 5 seconds, then run to
// its end. The second part also shows that a dismissal leaves the checkout ready for another
// press.
TEST_F(StorefrontControllers, TheCountdownPlacesOnceAndADismissedCountdownPlacesNothing)
{
    backend.on("POST", "/api/v1/storefront/orders", ScriptedReply::json(200, placedReply("u1_b1_8", 8)));
    auto checkout = readyCheckout();

    // Dismissed at 3 s: the clock runs past 5 s and nothing is placed.
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    {
        // The inner block ends this confirmation's life before the next is made. The clock is then
        // advanced past the moment its countdown would have ended, so a timer left behind by
        // close() or by the destructor would show up as a placement.
        PreOrderConfirmationMobController confirmation(checkout);
        confirmation.startCountdown();
        clock->advance(std::chrono::seconds(3));
        EXPECT_EQ(confirmation.secondsLeft.value(), 2);
        confirmation.close();
    }
    clock->advance(std::chrono::seconds(5));
    // The condition is never true, so this simply lets real time and the event loop run for 50 ms.
    // A request sent by mistake travels over a connection and needs that time to be recorded;
    // checking the count at once could miss it.
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_EQ(placements(), 0u);
    EXPECT_TRUE(checkout->placeOrderEnabled.value()) << "the dismissal gives the button back";

    // Run out: 5, 4, 3, 2, 1 and exactly one placement; "Looks good" afterwards adds none.
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    PreOrderConfirmationMobController confirmation(checkout);
    bool finished = false;
    confirmation.onFinished = [&finished] { finished = true; };
    confirmation.startCountdown();
    clock->advance(std::chrono::seconds(5));
    // The last tick starts the placement, but its reply comes over the network in real time, so
    // the end has to be waited for even though the virtual clock has already moved on.
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished; }));
    // Pressing the button after the countdown has already placed the order. Its result does not
    // matter here, only that the number of requests stays at one.
    testsupport::await(confirmation.confirmAndPlaceOrder());
    EXPECT_EQ(placements(), 1u);
}

// The last look as a page: a refused order leaves it open, its countdown stopped, and "Looks good"
// tries again.
TEST_F(StorefrontControllers, ARefusedLastLookStaysForAnotherTry)
{
    // The first attempt is refused with a 422 and the second is taken, so one test can follow the
    // same page through both. The cart is untouched in between.
    backend.onSequence("POST", "/api/v1/storefront/orders",
                       {ScriptedReply::json(422, R"({"success":false,"error":{"code":"VALIDATION","message":"Try again"}})"),
                        ScriptedReply::json(200, placedReply("u1_b1_9", 9))});
    auto checkout = readyCheckout();
    {
        ASSERT_TRUE(checkout->handleCheckoutClicked());
        PreOrderConfirmationMobController page(checkout);
        int finished = 0;
        page.onFinished = [&finished] { ++finished; };
        page.startCountdown();
        clock->advance(std::chrono::seconds(5));
        // The request is recorded before its reply has been handled, so the count alone would be
        // too early. Waiting for isPlacing to drop as well makes sure the refusal has been dealt
        // with before the page is looked at.
        ASSERT_TRUE(testsupport::waitUntil([&] { return placements() == 1u && !checkout->isPlacing.value(); }));
        EXPECT_EQ(finished, 0) << "the refused order's page stays";
        // Twice the length of a full countdown. Had the refusal left the countdown running or
        // started it again, a second order would go out within this time.
        clock->advance(std::chrono::seconds(10));
        testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(50));
        EXPECT_EQ(placements(), 1u) << "its countdown stopped";
        // The page asks again by itself: handleCheckoutClicked() is not needed between the two
        // tries, because the last look is still open. Only this second, accepted order calls
        // onFinished.
        testsupport::await(page.confirmAndPlaceOrder());
        EXPECT_EQ(placements(), 2u);
        EXPECT_EQ(finished, 1) << "the order taken, the page goes";
    }
}

// The two callbacks note how many orders had been sent when each ran, which pins the order of
// steps: close with 0 sent, place, finish with 1 sent.
TEST_F(StorefrontControllers, AWideLastLookClosesBeforeTheOrderGoesAndStillLeadsToItsSuccess)
{
    backend.on("POST", "/api/v1/storefront/orders", ScriptedReply::json(200, placedReply("u1_b1_9", 9)));
    auto checkout = readyCheckout();
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    auto popUp = std::make_shared<PreOrderConfirmationMobController>(checkout);
    std::vector<std::string> seen;
    // Setting this callback is what makes the confirmation behave as a pop-up; the tests that
    // leave it unset keep the page open until the order is taken. It returns true here after
    // noting the count.
    popUp->closeBeforePlacing = [&] {
        seen.push_back("closed with " + std::to_string(placements()) + " sent");
        return true;
    };
    popUp->onFinished = [&] { seen.push_back("finished with " + std::to_string(placements()) + " sent"); };
    // As a pop-up over a wide window it closes before the order goes, so the checkout's wait
    // shows while the back end takes it; its controller goes with it.
    auto placing = popUp->confirmAndPlaceOrder();
    // The controller's owner lets go of it while the placement is still running. The placement
    // must therefore keep alive whatever it still needs, among it the onFinished callback, which
    // is expected to run after the reply.
    popUp.reset();
    testsupport::await(std::move(placing));
    EXPECT_EQ(seen, (std::vector<std::string>{"closed with 0 sent", "finished with 1 sent"}));
    ASSERT_TRUE(checkout->placedOrder) << "the success page follows from the checkout's placed order";
}

TEST_F(StorefrontControllers, ALostReplyIsRetriedUnderTheSameKeyAndTheBackEndHasOneOrder)
{
    // The back end takes the order, but its first reply never arrives; the retry under the same
    // key gets the order it took.
    std::mutex lock;
    // The fake back end's memory of the orders it has taken, one for each key. Because the handler
    // can run on another thread than the test, it holds the mutex while it uses the map, and the
    // switch for the replies is atomic.
    std::map<std::string, int> ordersByKey;
    std::atomic<bool> repliesArrive{false};
    backend.onRequest("POST", "/api/v1/storefront/orders", [&](const testsupport::RecordedRequest& r) {
        std::lock_guard guard(lock);
        const std::string key = keyOf(r);
        // A key seen for the first time is given the next number. C++17 evaluates the right side
        // of the assignment first, so the first key still finds the map empty and gets 1; a
        // repeated key keeps the number it has.
        if (!ordersByKey.count(key))
            ordersByKey[key] = int(ordersByKey.size()) + 1;
        // The order is already noted above when the connection is dropped. That is the awkward
        // case: the customer's side sees a failure although the back end holds the order.
        if (!repliesArrive)
            return ScriptedReply::dropped();
        return ScriptedReply::json(200, placedReply("u1_b1_" + std::to_string(ordersByKey[key]), ordersByKey[key]));
    });
    auto checkout = readyCheckout();
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_FALSE(testsupport::await(checkout->selectPaymentMode()).value_or(true));
    EXPECT_FALSE(OnlineOrderUtil::getInstance().onlineCartItems.value().items.empty()) << "the cart stays for the retry";
    // After a lost reply nobody knows whether the order was taken, so the checkout must hold on to
    // the key. A new key for the retry would make the back end take a second order.
    const QString key = checkout->pendingIdempotencyKey();
    EXPECT_FALSE(key.isEmpty());
    repliesArrive = true;
    // The retry starts with a new press, like any first attempt, yet it has to go out under the
    // key kept from the failed one.
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_TRUE(testsupport::await(checkout->selectPaymentMode()).value_or(false));
    const auto sent = backend.requestsTo("POST", "/api/v1/storefront/orders");
    // At least two and not exactly two, since the client may repeat a dropped request on its own.
    // What counts is that every request, however many there were, carried the one key.
    ASSERT_GE(sent.size(), 2u);
    for (const auto& r : sent)
        EXPECT_EQ(keyOf(r), key.toStdString());
    EXPECT_EQ(ordersByKey.size(), 1u);
    EXPECT_TRUE(checkout->pendingIdempotencyKey().isEmpty()) << "the next order gets a key of its own";
}

// The first reply refuses product p2 alone. The checkout is expected to drop that line, say so and
// show the lower total, but not to send the smaller order by itself: the customer has to press and
// confirm again.
TEST_F(StorefrontControllers, LinesTheRestaurantCannotSupplyLeaveTheCartAndTheNewTotalIsAsked)
{
    // Added before the checkout is made, so that its first total already includes it: 1,300 + 300
    // + 150 = 1,750. With p2 gone the total falls back to 1,450.
    StorefrontCart().addConfigured({line(QStringLiteral("p2"), 300, 0), {}, 1});
    backend.onSequence("POST", "/api/v1/storefront/orders",
                       {ScriptedReply::json(409,
                                            R"({"success":false,"error":{"code":"CART_NOT_VALID","message":"no",)"
                                            R"("details":{"refused":[{"problem":"INSUFFICIENT_STOCK","productId":"p2"}]}}})"),
                        ScriptedReply::json(200, placedReply("u1_b1_9", 9))});
    auto checkout = readyCheckout();
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 1750"));
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_FALSE(testsupport::await(checkout->selectPaymentMode()).value_or(true));
    EXPECT_TRUE(
        toastTexts().contains(QStringLiteral("Some items are out of stock. Order will be placed with available items only.")));
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 1450"));
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_TRUE(testsupport::await(checkout->selectPaymentMode()).value_or(false));
    // The second request is the one read. Its settlement must equal the total shown after the line
    // was removed, not the 1,750 of the first attempt.
    const auto body = boost::json::parse(backend.requestsTo("POST", "/api/v1/storefront/orders").back().body);
    EXPECT_EQ(body.at("order").at("settlementAmount").to_number<int64_t>(), 1450);
    EXPECT_EQ(body.at("order").at("cart").at("productsList").as_array().size(), 1u);
}

// Two sizes of one pizza beside the burgers: a refusal naming the size short of stock takes only
// that size's line, in either form the back end names it; one naming the product alone (no longer
// sold) takes every size of it.
struct SizeRefusalRow {
    // One way the back end may name what it cannot supply, and what should be left of the cart.
    // `refused` is the raw JSON object placed in the reply's "refused" list; `totalAfter` is the
    // text shown once the lines are gone.
    const char* name;
    const char* refused;
    const char* totalAfter;
    std::vector<std::string> kept; // the products placed in the end, by their base id
};

// GoogleTest finds this by its name and uses it to print a parameter. Without it a failing row
// would be shown as the raw bytes of the struct.
void PrintTo(const SizeRefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

class SizeRefusals : public StorefrontControllers, public ::testing::WithParamInterface<SizeRefusalRow> {};

TEST_P(SizeRefusals, TakeOnlyTheLinesTheyName)
{
    const SizeRefusalRow& row = GetParam();
    StorefrontCart cart;
    // The fixture's burgers are removed and added again so that the three lines are known in full
    // and in order: 1,300 + 900 + 600, with 150 for delivery, is 2,950. The ids "p3_p3-M" and
    // "p3_p3-S" are the product p3 joined with its size.
    cart.clear();
    cart.addConfigured({line(QStringLiteral("p1"), 650, 0), {}, 2});
    cart.addConfigured({line(QStringLiteral("p3_p3-M"), 900, 0), {}, 1});
    cart.addConfigured({line(QStringLiteral("p3_p3-S"), 600, 0), {}, 1});
    backend.onSequence("POST", "/api/v1/storefront/orders",
                       {ScriptedReply::json(409,
                                            std::string(R"({"success":false,"error":{"code":"CART_NOT_VALID",)")
                                                + R"("message":"no","details":{"refused":[)" + row.refused + "]}}}"),
                        ScriptedReply::json(200, placedReply("u1_b1_9", 9))});
    auto checkout = readyCheckout();
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 2950"));
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_FALSE(testsupport::await(checkout->selectPaymentMode()).value_or(true));
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QString::fromUtf8(row.totalAfter));
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_TRUE(testsupport::await(checkout->selectPaymentMode()).value_or(false));
    const auto sent = backend.requestsTo("POST", "/api/v1/storefront/orders");
    // Exactly one refused order and one accepted one. The checkout must not have sent a trimmed
    // order on its own between the two presses.
    ASSERT_EQ(sent.size(), 2u);
    const boost::json::value body = boost::json::parse(sent.back().body);
    std::vector<std::string> placed;
    for (const auto& l : body.at("order").at("cart").at("productsList").as_array())
        placed.push_back(storefront::baseProductId(QString::fromStdString(std::string(l.at("id").as_string()))).toStdString());
    // The order of the lines is compared as well, so a removal must keep the remaining lines in
    // the sequence in which they were added.
    EXPECT_EQ(placed, row.kept);
}

// Without the medium pizza 2,950 falls to 2,050, and without both sizes to 1,450. The first two
// rows name the medium size in the two forms, once as product and variant and once as the joined
// id, and must end alike. In the third the bare "p3" matches both sizes but leaves p1 alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, SizeRefusals,
    ::testing::Values(SizeRefusalRow{"TheSizeBesideItsProduct",
                                     R"({"problem":"INSUFFICIENT_STOCK","productId":"p3","variantId":"p3-M"})",
                                     "Rs. 2050",
                                     {"p1", "p3_p3-S"}},
                      SizeRefusalRow{"TheSizeAsItsCartLine",
                                     R"({"problem":"INSUFFICIENT_STOCK","productId":"p3_p3-M"})",
                                     "Rs. 2050",
                                     {"p1", "p3_p3-S"}},
                      SizeRefusalRow{"TheProductAlone", R"({"problem":"INACTIVE","productId":"p3"})", "Rs. 1450", {"p1"}}),
    [](const ::testing::TestParamInfo<SizeRefusalRow>& info) { return std::string(info.param.name); });

// A case in which the press itself must be refused. `arrange` spoils a checkout that was ready to
// order, so the one change it makes is the reason for the refusal; `toast` is the text the
// customer must then see.
struct RefusalRow {
    const char* name;
    std::function<void(MorvessaSfrRestaurantsCheckoutMobController&)> arrange;
    const char* toast;
};

class CheckoutRefusals : public StorefrontControllers, public ::testing::WithParamInterface<RefusalRow> {};

// A refused press must also give the button back, otherwise the customer could not try again after
// putting things right. Since the refusal comes at the press, no placement is started.
TEST_P(CheckoutRefusals, PlaceNothingAndSayWhy)
{
    auto checkout = readyCheckout();
    GetParam().arrange(*checkout);
    EXPECT_FALSE(checkout->handleCheckoutClicked());
    EXPECT_TRUE(checkout->placeOrderEnabled.value());
    EXPECT_TRUE(toastTexts().contains(QString::fromUtf8(GetParam().toast))) << toastTexts().join(u'|').toStdString();
    EXPECT_EQ(placements(), 0u);
}

// Each row breaks one thing. The first address lies about 0.36 degrees, some 40 km, north of the
// restaurant, whose only area is "Within 3 km". The minimum rows set 2,000 against a total of
// 1,450. The last row breaks two rules at once and thereby fixes the order in which they are
// checked.
INSTANTIATE_TEST_SUITE_P(
    Rows, CheckoutRefusals,
    ::testing::Values(
        RefusalRow{"AnAddressOutsideEveryArea",
                   [](auto& c) { testsupport::await(c.setAddress(addressAt("34.0800", "73.0553"))); },
                   "The restaurant does not deliver to selected address"},
        RefusalRow{"DealLines",
                   [](auto&) {
                       // The deal goes straight into the cart holder beside the fixture's burgers.
                       // One deal line is thus enough to refuse the whole press, even though the
                       // rest of the cart could be ordered.
                       OnlineOrderUtil::getInstance().onlineCartItems.update([](OnlineOrderUtil::CartBox& box) {
                           box.items.emplace_back(QStringLiteral("d1"), std::make_shared<Deal>());
                       });
                   },
                   "Deals cannot be ordered online; remove them from the cart."},
        RefusalRow{"BelowTheMinimum", [](auto& c) { c.business.minOrderAmount = 2000; }, "Minimum order amount is Rs. 2000"},
        RefusalRow{"AnEmptyCart", [](auto&) { StorefrontCart().clear(); }, "Please select products and then proceed"},
        RefusalRow{"NoOrderType",
                   [](auto&) {
                       OnlineOrderUtil::getInstance().orderInProgress.update(
                           [](OnlineOrderUtil::OrderBox& box) { box.order.deliveryType.clear(); });
                   },
                   "Please select order type and then proceed"},
        RefusalRow{"NoPaymentMethod",
                   [](auto&) {
                       OnlineOrderUtil::getInstance().orderInProgress.update(
                           [](OnlineOrderUtil::OrderBox& box) { box.order.paymentMethod.clear(); });
                   },
                   "Please select payment type and then proceed"},
        // The minimum is asked before the contact number: the toast, not the number's dialog.
        RefusalRow{"BelowTheMinimumWithoutAContactNumber",
                   [](auto& c) {
                       // Both the minimum and the number are wrong here. The address is copied,
                       // changed and set again, which leaves the area and the totals already
                       // worked out as they are.
                       c.business.minOrderAmount = 2000;
                       ShippingAddress a = c.checkoutAddress.value();
                       a.contactNo.clear();
                       c.checkoutAddress.set(a);
                   },
                   "Minimum order amount is Rs. 2000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The minimum is held against what the customer pays: 2 × 650 and 150 delivery come to 1,450.
struct MinimumRow {
    // One minimum against the fixed total of 1,450. `opens` says whether the press is accepted; a
    // minimum of 0 stands for a restaurant that asks for none.
    const char* name;
    int64_t minimum;
    bool opens;
};

class CheckoutMinimum : public StorefrontControllers, public ::testing::WithParamInterface<MinimumRow> {};

TEST_P(CheckoutMinimum, IsHeldAgainstTheGrandTotal)
{
    auto checkout = readyCheckout();
    checkout->business.minOrderAmount = GetParam().minimum;
    ASSERT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 1450"));
    EXPECT_EQ(checkout->handleCheckoutClicked(), GetParam().opens);
    // Checks both directions at once: the toast must be there when the press is refused and must
    // be missing when it is accepted.
    EXPECT_EQ(toastTexts().contains(QStringLiteral("Minimum order amount is Rs. ") + QString::number(GetParam().minimum)),
              !GetParam().opens)
        << toastTexts().join(u'|').toStdString();
    // Zero in the accepted rows too, because a press only opens the last look. An order goes out
    // only with selectPaymentMode(), which this test does not call.
    EXPECT_EQ(placements(), 0u);
}

// 1,400 lies between the products' 1,300 and the total of 1,450, so that row passes only if the
// delivery charge is counted. 1,450 and 1,451 mark the edge: a total equal to the minimum is
// accepted, one rupee less is refused.
INSTANTIATE_TEST_SUITE_P(Rows, CheckoutMinimum,
                         ::testing::Values(MinimumRow{"NoMinimum", 0, true},
                                           MinimumRow{"AboveTheProductsButNotTheTotal", 1400, true},
                                           MinimumRow{"TheTotalExactly", 1450, true},
                                           MinimumRow{"OneRupeeAboveTheTotal", 1451, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The conditions are changed after a successful press and before the placement, the time in which
// the customer is looking at the confirmation. A placement that relied on the checks of the press
// would send these orders.
TEST_F(StorefrontControllers, ThePlacementAsksTheTotalAndTheMinimumAgainAndSendsNothingBelowThem)
{
    struct Row {
        const char* name;
        std::function<void(MorvessaSfrRestaurantsCheckoutMobController&)> afterTheLastLook;
        const char* toast;
    };
    const std::vector<Row> rows{
        {"TheMinimumRoseMeanwhile", [](auto& c) { c.business.minOrderAmount = 1500; }, "Minimum order amount is Rs. 1500"},
        {"NothingLeftToPay",
         [](auto& c) {
             // A free line delivered free comes to nothing.
             StorefrontCart().clear();
             // A line priced 0 together with a delivery charge of 0 gives a grand total of 0. The
             // cart is not empty, so the refusal comes from the total and not from the check for
             // missing products.
             StorefrontCart().addConfigured({line(QStringLiteral("p9"), 0, 0), {}, 1});
             c.business.areaInfoList = {jsonio::JsonMap(
                 boost::json::parse(R"({"id":"003","name":"Within 3 km","deliveryTimeType":"03","deliveryCharges":0})")
                     .as_object())};
             // The same point as before, set again so that the checkout looks up the area in the
             // changed list and works out its totals anew. Changing the list alone would leave the
             // old charge of 150 in place.
             testsupport::await(c.setAddress(addressAt("33.7296", "73.0553")));
         },
         "Order cannot be placed, as total amount is invalid"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        auto checkout = readyCheckout();
        ASSERT_TRUE(checkout->handleCheckoutClicked());
        row.afterTheLastLook(*checkout);
        EXPECT_FALSE(testsupport::await(checkout->selectPaymentMode()).value_or(true));
        EXPECT_TRUE(toastTexts().contains(QString::fromUtf8(row.toast))) << toastTexts().join(u'|').toStdString();
        EXPECT_TRUE(checkout->placeOrderEnabled.value()) << "Place Order is given back";
        EXPECT_EQ(placements(), 0u);
        // The context is what the checkout reads before it places an order, so its absence shows
        // that the checks come before any request. It also requires that no earlier row of the
        // loop has got that far.
        EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/checkout/context").empty()) << "refused before anything is asked";
        // The second row replaced the cart's contents, so the loop puts the burgers back after
        // each row. Every row then starts from the same 1,450.
        StorefrontCart().clear();
        StorefrontCart().addConfigured({line(QStringLiteral("p1"), 650, 0), {}, 2});
    }
}

// ---- product page: required groups ----

OptionGroup requiredGroup()
{
    // A required group with three options: boti at no extra price, roll at 120, and platter at
    // 900, which is the default choice but the only one not available. No kind is set, and the
    // rows below expect the behaviour of a single-choice group from it.
    OptionGroup g;
    g.id = QStringLiteral("serving");
    g.isRequired = true;
    OptionItem boti = poscore_test::option(0, 0, true, false, false);
    boti.id = QStringLiteral("boti");
    OptionItem roll = poscore_test::option(120, 0, true, false, false);
    roll.id = QStringLiteral("roll");
    OptionItem platter = poscore_test::option(900, 0, false, false, false);
    platter.id = QStringLiteral("platter");
    platter.isDefault = true;
    g.options = {boti, roll, platter};
    return g;
}

// The options tapped, in order, and what should come of them. `unitPrice` is read only in rows
// where the product is added; the others leave it 0.
struct RequiredRow {
    const char* name;
    std::vector<const char*> taps;
    bool adds;
    int64_t unitPrice;
};

class RequiredOptions : public StorefrontControllers, public ::testing::WithParamInterface<RequiredRow> {};

TEST_P(RequiredOptions, FillTheirGroupOnlyWithAvailableOptions)
{
    StorefrontCart().clear();
    Product tikka = line(QStringLiteral("p18"), 1550, 0);
    tikka.optionGroups = {requiredGroup()};
    // A product with a required group cannot be added from its card with one tap; the cart answers
    // that the detail page is needed and takes nothing. That matters for the count below, where a
    // refused row expects no lines.
    EXPECT_EQ(StorefrontCart().quickAdd(tikka), StorefrontCart::QuickAdd::needsDetail);
    ProductDetailMobController detail({tikka});
    EXPECT_EQ(detail.count.value(), 1);
    for (const char* tap : GetParam().taps)
        detail.toggleOptionSelection(QStringLiteral("serving"), QString::fromLatin1(tap));
    // The question and the button must agree: the page may not add a product whose required group
    // it reports as unfilled, nor hold back one it reports as complete.
    EXPECT_EQ(detail.areAllRequiredOptionsSelected(), GetParam().adds);
    EXPECT_EQ(detail.handleNextClick(), GetParam().adds);
    EXPECT_EQ(StorefrontCart().productLines().size(), GetParam().adds ? 1u : 0u);
    if (GetParam().adds)
        EXPECT_EQ(storefront::unitPriceWithOptions(*StorefrontCart().productLines().front()), GetParam().unitPrice);
    else
        EXPECT_TRUE(toastTexts().contains(QStringLiteral("Please select all required options")));
}

// The unit price is the product's 1,550 plus the chosen option: 1,550 + 120 = 1,670 with roll,
// unchanged with boti. After boti and then roll only roll is counted. Tapping boti twice keeps it,
// since a required single choice is not taken back by a second tap.
INSTANTIATE_TEST_SUITE_P(Rows, RequiredOptions,
                         ::testing::Values(RequiredRow{"NothingPicked", {}, false, 0},
                                           RequiredRow{"AnUnavailableDefaultOrTapDoesNotCount", {"platter"}, false, 0},
                                           RequiredRow{"ARollIsPricedWithTheLine", {"roll"}, true, 1670},
                                           RequiredRow{"TappingTheChosenOptionKeepsIt", {"boti", "boti"}, true, 1550},
                                           RequiredRow{"TheLastTapWins", {"boti", "roll"}, true, 1670}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only a group of the "single" kind keeps one choice; a group of any other kind takes several, up
// to its most, and a tap past that is refused by name of the number.
TEST_F(StorefrontControllers, OnlyASingleChoiceGroupKeepsOneAndTheOthersStopAtTheirMost)
{
    // `kept` is the selection after all taps, in the order tapped, and `refused` says whether a
    // tap met the limit of two.
    struct Row {
        const char* kind;
        std::vector<const char*> taps;
        QStringList kept;
        bool refused;
    };
    // With a limit of 2 the third tap, naan, is turned away and the first two stay. In the last
    // row the second tap on boti takes it off again, so roll is the only one left and the limit is
    // not reached. An empty or unknown kind behaves like "multiple".
    const Row rows[] = {
        {"single", {"boti", "roll"}, {QStringLiteral("roll")}, false},
        {"multiple", {"boti", "roll"}, {QStringLiteral("boti"), QStringLiteral("roll")}, false},
        {"multiple", {"boti", "roll", "naan"}, {QStringLiteral("boti"), QStringLiteral("roll")}, true},
        {"", {"boti", "roll", "naan"}, {QStringLiteral("boti"), QStringLiteral("roll")}, true},
        {"checkbox", {"boti", "roll"}, {QStringLiteral("boti"), QStringLiteral("roll")}, false},
        {"multiple", {"boti", "boti", "roll"}, {QStringLiteral("roll")}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.kind) + " after " + std::to_string(row.taps.size()) + " taps");
        StorefrontCart().clear();
        // Built from the required group and turned into an optional one with its own id. The
        // platter is still in it as an unavailable default, yet appears in none of the expected
        // selections.
        OptionGroup extras = requiredGroup();
        extras.id = QStringLiteral("extras");
        extras.isRequired = false;
        extras.selectionType = QString::fromLatin1(row.kind);
        extras.maxSelection = 2;
        OptionItem naan = poscore_test::option(60, 0, true, false, false);
        naan.id = QStringLiteral("naan");
        extras.options.push_back(naan);
        Product tikka = line(QStringLiteral("p18"), 1550, 0);
        tikka.optionGroups = {extras};
        ProductDetailMobController detail({tikka});
        // The toasts of earlier rows are still in the list. Remembering its length lets the check
        // below look only at what this row's taps caused, so an earlier refusal cannot pass for
        // one of this row.
        const qsizetype toastsBefore = toastTexts().size();
        for (const char* tap : row.taps)
            detail.toggleOptionSelection(QStringLiteral("extras"), QString::fromLatin1(tap));
        EXPECT_EQ(detail.selectedOptions.value().value(QStringLiteral("extras")), row.kept);
        const QStringList told = toastTexts().mid(toastsBefore);
        EXPECT_EQ(told.contains(QStringLiteral("Maximum 2 items allowed")), row.refused) << told.join(u'|').toStdString();
    }
}

// With two of the roll-paratha tikka in the cart, the page adds to that line when the same
// choices, note (blanks round it are not part of it) and if-not-available choice are made again;
// another serving, note or choice is a line of its own.
TEST_F(StorefrontControllers, ThePageAddsToTheLineOfItsChoicesAndAnyOtherChoiceMakesAnother)
{
    // `lines` is the number of cart lines after the second add, and `landed` the quantity of the
    // line it went to. 3 means it joined the two units already there; 1 means it became a line of
    // its own.
    struct Row {
        const char* what;
        const char* serving;
        QString note;
        QString ifNotAvailable;
        size_t lines;
        int64_t landed; // the units of the line the add went to
    };
    const Row rows[] = {
        {"the same choices", "roll", {}, QStringLiteral("remove"), 1, 3},
        {"a note of blanks alone", "roll", QStringLiteral("  "), QStringLiteral("remove"), 1, 3},
        {"a note", "roll", QStringLiteral("extra chutney"), QStringLiteral("remove"), 2, 1},
        {"another if-not-available choice", "roll", {}, QStringLiteral("call_me"), 2, 1},
        {"another serving", "boti", {}, QStringLiteral("remove"), 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StorefrontCart().clear();
        Product tikka = line(QStringLiteral("p18"), 1550, 0);
        tikka.optionGroups = {requiredGroup()};
        ProductDetailMobController first({tikka});
        first.toggleOptionSelection(QStringLiteral("serving"), QStringLiteral("roll"));
        // The page opens at a quantity of 1, so one press on plus makes it 2. That gives the cart
        // its two units before the second page is opened.
        first.handlePlusClick();
        ASSERT_TRUE(first.handleNextClick());

        ProductDetailMobController again({tikka});
        EXPECT_EQ(again.count.value(), 1) << "the page adds its own quantity";
        again.toggleOptionSelection(QStringLiteral("serving"), QString::fromLatin1(row.serving));
        again.specialInstructions = row.note;
        again.ifNotAvailableOption.set(row.ifNotAvailable);
        ASSERT_TRUE(again.handleNextClick());
        const auto lines = StorefrontCart().productLines();
        ASSERT_EQ(lines.size(), row.lines);
        // Finds the line by all three things that tell lines apart. The note is trimmed for the
        // comparison because the cart keeps it trimmed: the row with two blanks is looked up with
        // an empty note and must find the line that has none.
        const auto landed = std::find_if(lines.begin(), lines.end(), [&](const Product* p) {
            return p->specialInstructions == row.note.trimmed() && p->ifNotAvailableOption == row.ifNotAvailable
                && p->selectedOptionGroups.front().options.front().id == QLatin1String(row.serving);
        });
        // Stops the test if no line matches, as the next line would otherwise dereference the end
        // iterator.
        ASSERT_NE(landed, lines.end());
        EXPECT_EQ((*landed)->selectedQuantity.value(), row.landed);
        // The card counts every unit of the product whatever its choices: 2 + 1 = 3, whether they
        // share a line or not.
        EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("p18")), 3);
    }
}

// The cart already holds two of p1 from the fixture. The first half adds to them from a page, the
// second edits the resulting line; the two differ in whether the page's quantity is added or put
// in place of the old one.
TEST_F(StorefrontControllers, TheProductPageAddsItsOwnQuantityNotTheCartsAgain)
{
    Product burger = line(QStringLiteral("p1"), 650, 0);
    // The quantity carried by the product handed to the page. If the page started from it, one
    // press on plus would give 3 and the cart would end at 5 instead of 4.
    burger.selectedQuantity.set(2); // what the menu card showed
    ProductDetailMobController detail({burger});
    EXPECT_EQ(detail.count.value(), 1);
    detail.handlePlusClick();
    ASSERT_TRUE(detail.handleNextClick());
    EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("p1")), 4) << "2 in the cart and the 2 chosen on the page";

    // Editing a line starts at its quantity and replaces it.
    const Product* held = StorefrontCart().productLines().front();
    // The second argument is the cart line being edited, and with it the page starts at that
    // line's 4 instead of 1. After one press on minus the line must read 3; an add instead of a
    // replacement would make it 7.
    ProductDetailMobController edit({burger}, *held);
    EXPECT_EQ(edit.count.value(), 4);
    edit.handleMinusClick();
    ASSERT_TRUE(edit.handleNextClick());
    EXPECT_EQ(StorefrontCart().cardCount(QStringLiteral("p1")), 3);
}

// ---- guest order at a table ----

// An empty table cart sends nothing and says what is missing.
TEST_F(StorefrontControllers, AnEmptyGuestCartIsNotSentAndTheGuestIsToldToAddItems)
{
    // The slug of the table is part of every request path of this controller. No reply is prepared
    // for it, since the empty cart has to be noticed before anything is sent.
    TableQrGuestController guest(source, QStringLiteral("demo-table-t1"));
    EXPECT_FALSE(testsupport::await(guest.submitOrder()).value_or(true));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/public/table-qr/demo-table-t1/orders").size(), 0u);
    // QList::value() returns an empty string for an index out of range, so with no toast at all
    // (index -1) the comparison fails cleanly instead of reading outside the list.
    EXPECT_EQ(toastTexts().value(toastTexts().size() - 1), QStringLiteral("Add items to your order first"));
    EXPECT_FALSE(guest.isSubmitting.value());
}

// Each sending of a guest order carries a key of its own: the milliseconds of that call, "-", and
// the slug's hash.
TEST_F(StorefrontControllers, EachGuestOrderSendingCarriesTheKeyOfItsOwnMoment)
{
    std::atomic<bool> repliesArrive{false};
    backend.onRequest("POST", "/api/v1/public/table-qr/demo-table-t1/orders", [&](const testsupport::RecordedRequest& r) {
        if (!repliesArrive)
            return ScriptedReply::dropped();
        // The order's id is built from the key of its request, so each reply belongs to the
        // sending that caused it. The key must be free of quotes, as it is pasted into the JSON.
        return ScriptedReply::json(200, areatest::envelope(R"({"orderId":"g-)" + keyOf(r) + R"(","orderNo":3})"));
    });
    TableQrGuestController guest(source, QStringLiteral("demo-table-t1"));
    guest.addProduct(line(QStringLiteral("p21"), 450, 0));
    guest.addProduct(line(QStringLiteral("p21"), 450, 0));
    guest.addProduct(line(QStringLiteral("p22"), 120, 0));
    guest.addProduct(line(QStringLiteral("free"), 0, 0));
    // 2 × 450 + 120 = 1,020 for three items. The product priced 0 was offered as well, but the
    // count stays at 3, so a product without a price does not enter a guest's cart.
    EXPECT_EQ(guest.cartTotal(), 1020);
    EXPECT_EQ(guest.cartCountText(), QStringLiteral("3 items"));
    std::vector<std::string> expected;
    // Works out the key the controller should use at this moment. It has to be called before
    // submitOrder() and without moving the clock in between, as the milliseconds are part of the
    // key.
    const auto keyNow = [&] {
        return TableQrApi::guestOrderKey(QStringLiteral("demo-table-t1"), clock->now().toMSecsSinceEpoch()).toStdString();
    };
    expected.push_back(keyNow());
    EXPECT_FALSE(testsupport::await(guest.submitOrder()).value_or(true));
    const size_t lost = backend.requestsTo("POST", "/api/v1/public/table-qr/demo-table-t1/orders").size();
    // Exactly one request for the lost order: the controller does not repeat it by itself, and the
    // guest decides whether to send again.
    ASSERT_EQ(lost, 1u);
    EXPECT_FALSE(toastTexts().contains(QStringLiteral("Order placed"))) << "nothing was taken yet";
    EXPECT_EQ(guest.cartCount(), 3) << "a failed order keeps the cart";
    repliesArrive = true;
    // Any step of at least a millisecond changes the key. Without it the virtual clock would stand
    // still and both sendings would carry the same one.
    clock->advance(std::chrono::milliseconds(1500));
    expected.push_back(keyNow());
    EXPECT_TRUE(testsupport::await(guest.submitOrder()).value_or(false));
    EXPECT_TRUE(guest.orderSent.value());
    EXPECT_EQ(guest.successMessage.value(), QStringLiteral("Order placed"));
    EXPECT_EQ(toastTexts().value(toastTexts().size() - 1), QStringLiteral("Order placed")) << "the back end's word, as a toast too";
    EXPECT_EQ(guest.cartCount(), 0);
    const auto sent = backend.requestsTo("POST", "/api/v1/public/table-qr/demo-table-t1/orders");
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(keyOf(sent[i]), expected[i]) << i;
    EXPECT_NE(expected[0], expected[1]);
    // Looks through every header of both sendings. A customer is signed in throughout this
    // fixture, so the check also shows that this customer's token does not slip into a guest's
    // order.
    for (const auto& r : sent)
        for (const auto& [name, value] : r.headers)
            EXPECT_NE(QString::fromStdString(name).toLower(), QStringLiteral("authorization")) << "a guest sends no token";
    // The first sending is read, the one whose reply was lost: two lines in the order added, 2 ×
    // 450 = 900 and 120. The product priced 0 is not among the first two.
    const auto lines = boost::json::parse(sent[0].body).at("lines").as_array();
    EXPECT_EQ(lines.at(0).at("lineTotal").to_number<int64_t>(), 900);
    EXPECT_EQ(lines.at(1).at("lineTotal").to_number<int64_t>(), 120);
}

// Three tables that differ only in one flag of their context. The third leaves the flag out and
// must behave like the one switched on, so ordering is off only where the back end says so.
TEST_F(StorefrontControllers, ATableWhoseOrderingIsOffShowsNoMenuAndSendsNothing)
{
    struct Row {
        const char* name;
        const char* flag; // the context's "orderingEnabled", left out when null
        bool enabled;
    };
    const Row rows[] = {{"switched off", "false", false}, {"switched on", "true", true}, {"not said", nullptr, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        // One back end serves all three rows, so the recorded requests and the toasts are cleared
        // at the start of each; the counts below are then those of a single table.
        backend.clearRequests();
        const std::string flag = row.flag ? std::string(R"(,"orderingEnabled":)") + row.flag : std::string();
        // Registered anew in every row because the reply contains the row's flag. The menu always
        // comes with one product, so an empty list afterwards is the controller's doing and not
        // the back end's.
        backend.on("GET", "/api/v1/public/table-qr/demo-table-t1/bootstrap",
                   ScriptedReply::json(200,
                                       areatest::envelope(R"({"context":{"business":{"id":"b1","name":"Karahi House"},)"
                                                          R"("table":{"id":"t1","tableName":"T1"})"
                                                          + flag
                                                          + R"(},"menu":{"items":[{"id":"p21","productName":"Mint Tea",)"
                                                            R"("sellingPrice":450,"status":"01"}]}})")));
        backend.on("POST", "/api/v1/public/table-qr/demo-table-t1/orders",
                   ScriptedReply::json(200, areatest::envelope(R"({"orderId":"g-1","orderNo":3})")));
        TableQrGuestController guest(source, QStringLiteral("demo-table-t1"));
        testsupport::await(guest.bootstrap());
        EXPECT_EQ(guest.orderingEnabled.value(), row.enabled);
        EXPECT_EQ(guest.products.value().empty(), !row.enabled) << "the menu shows only where guests may order";
        // Only error toasts are collected. An accepted order may show a message of its own, and
        // the check is about the complaint that ordering is switched off.
        QStringList errors;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                errors << t.message;
        EXPECT_EQ(errors, row.enabled ? QStringList{} : QStringList{QStringLiteral("Ordering is disabled for this table")});
        // A cart filled all the same is not sent where ordering is off.
        guest.addProduct(line(QStringLiteral("p21"), 450, 0));
        // value_or() falls back to the opposite of the expected result, so an unfinished submit
        // fails in every row, whichever answer the row expects.
        EXPECT_EQ(testsupport::await(guest.submitOrder()).value_or(!row.enabled), row.enabled);
        EXPECT_EQ(backend.requestsTo("POST", "/api/v1/public/table-qr/demo-table-t1/orders").size(), row.enabled ? 1u : 0u);
        EXPECT_EQ(guest.orderSent.value(), row.enabled);
    }
}

// The slug becomes one segment of the request path, between "table-qr" and "orders" or
// "bootstrap". That is why what follows it in the link is cut off, why ".." gives no slug, and why
// a link without "/t/" gives none either.
TEST(TableLinks, GiveTheirSlugAndNeverAStepOutOfThePath)
{
    EXPECT_EQ(TableQrGuestController::slugFromLink(QStringLiteral("https://order.example.com/t/demo-table-t1")),
              QStringLiteral("demo-table-t1"));
    EXPECT_EQ(TableQrGuestController::slugFromLink(QStringLiteral("/t/abc/extra")), QStringLiteral("abc"));
    EXPECT_EQ(TableQrGuestController::slugFromLink(QStringLiteral("/t/..")), QString());
    EXPECT_EQ(TableQrGuestController::slugFromLink(QStringLiteral("https://order.example.com/menu")), QString());
}

// ---- restaurant list ----

std::string restaurantsOf(const char* id, const char* estimate)
{
    // One restaurant as the back end's list sends it, its id doubling as its name. The caller
    // wraps it in brackets to make a list. The text must begin with the opening brace, because the
    // dashboard test inserts further fields directly after it.
    return std::string(R"({"id":")") + id + R"(","name":")" + id + R"(","izSellOnline":true,"status":"01",)"
        + R"("useStandardDeliveryCharges":true,"areaInfoList":[{"id":"1","name":"Std","estimatedDeliveryTime":")" + estimate
        + R"(","deliveryTimeType":"03","deliveryCharges":100}]})";
}

// Two loads overlap, and the older one is answered last. Without a check of which load is the
// current one, the late reply would put the Lahore restaurant over the Islamabad one.
TEST_F(StorefrontControllers, AnOldCitysLateReplyNeverReplacesTheNewList)
{
    backend.onRequest("GET", "/api/v1/businesses/by-city", [](const testsupport::RecordedRequest& r) {
        const bool old = r.target.find("cityName=Lahore") != std::string::npos;
        ScriptedReply reply = ScriptedReply::json(200,
                                                  areatest::envelope("[" + restaurantsOf(old ? "lahore-1" : "isb-1", "30") + "]",
                                                                     R"({"nextOffset":1,"returnedCount":1,"hasMore":false})"));
        // 300 ms are enough for the second load to be sent, answered and shown before this reply
        // arrives.
        if (old)
            reply.delay = std::chrono::milliseconds(300);
        return reply;
    });
    MorvessaSfrRestaurantsListingMobController listing(source);
    // Both loads are begun before either is awaited. The newer is awaited first, then the older
    // one is given time to finish, so that its reply has really come in when the list is checked.
    auto first = listing.load(QStringLiteral("Lahore"), ShippingAddress::empty());
    auto second = listing.load(QStringLiteral("Islamabad"), ShippingAddress::empty());
    testsupport::await(std::move(second));
    testsupport::await(std::move(first));
    ASSERT_EQ(listing.restaurants.value().size(), 1u);
    EXPECT_EQ(listing.restaurants.value().front().business.id, QStringLiteral("isb-1"));
}

// The desktop home's pictures: after a fetch of 40 restaurants or fewer every cover and logo is
// asked for and no short list waits; after a longer one the first 20 only, and a short list then
// waits until its pictures have been asked for once. Nothing is asked without a window to show
// them in.
TEST_F(StorefrontControllers, TheDashboardAsksForAShortListsPicturesOnceBeforeItsCardsShow)
{
    // `warmedAtFetch` is the number of pictures asked for by the fetch alone, and `preloaded`
    // whether a short list may be shown at once afterwards.
    struct Row {
        int count;
        bool window;
        int warmedAtFetch;
        bool preloaded;
    };
    // 40 and 41 stand on either side of the limit: 40 restaurants give 40 pictures, 41 give only
    // the first 20. The row with 5 has no window, so none are asked for and the flag stays down.
    for (const Row row : {Row{40, true, 40, true}, Row{41, true, 20, false}, Row{5, false, 0, false}}) {
        SCOPED_TRACE(row.count);
        // Each row's own pictures: none is in the image cache from an earlier row.
        const std::string pictures = backend.baseUrl().toStdString() + "/pictures/" + std::to_string(row.count) + "/";
        // The handler is given copies of the row and the address prefix, because it stays
        // registered with the back end after this turn of the loop has ended.
        backend.onRequest("GET", "/api/v1/businesses/by-city", [row, pictures](const testsupport::RecordedRequest&) {
            std::string list;
            for (int i = 0; i < row.count; ++i) {
                std::string one = restaurantsOf(("r" + std::to_string(i)).c_str(), "30");
                // Position 1 is just behind the opening brace, so the new fields become the
                // object's first. Only a cover is given and no logo, which makes the number of
                // pictures equal to the number of restaurants.
                one.insert(1, R"("coverImageUrl":")" + pictures + "r" + std::to_string(i) + R"(.png","categoryIds":["grill"],)");
                list += (i ? "," : "") + one;
            }
            return ScriptedReply::json(200, areatest::envelope("[" + list + "]", R"({"nextOffset":)" + std::to_string(row.count)
                                                                                      + R"(,"returnedCount":)" + std::to_string(row.count)
                                                                                      + R"(,"hasMore":false})"));
        });
        backend.clearRequests();
        fw::Navigator navigator;
        fw::Navigator* before = fw::Navigator::root();
        // The home takes the root navigator as the sign that there is a window. It points at a
        // local object here, so the guard below must put the old one back; being declared later it
        // runs before the navigator is destroyed.
        fw::Navigator::setRoot(row.window ? &navigator : nullptr);
        const auto restore = qScopeGuard([before] { fw::Navigator::setRoot(before); });
        MorvessaSfrCustomerDashboardWebController home(source);
        // The dashboard asks for restaurants by city, so an address with a city has to be chosen
        // before the fetch. The lambda is called on the spot to build that address.
        home.selectedAddress.set([] {
            ShippingAddress at = ShippingAddress::empty();
            at.city = QStringLiteral("Islamabad");
            return at;
        }());
        testsupport::await(home.fetchAllBusinesses());
        // The distinct picture paths requested so far. A set is used so that a picture asked for
        // twice counts once, and requests for other things are left out by their path.
        const auto warmed = [&] {
            QSet<QString> paths;
            for (const auto& r : backend.requests())
                if (r.path.rfind("/pictures/", 0) == 0)
                    paths.insert(QString::fromStdString(r.path));
            return paths;
        };
        // The picture requests arrive after the fetch itself has ended. The result of the wait is
        // not checked here, because the comparison that follows reports the actual number when it
        // falls short.
        testsupport::waitUntil([&] { return warmed().size() >= row.warmedAtFetch; });
        EXPECT_EQ(warmed().size(), row.warmedAtFetch);
        // Numbering starts at 0, so r20 is the 21st restaurant. It is expected only in the row of
        // 40; in the row of 41 it lies just beyond the 20 that are warmed.
        EXPECT_EQ(warmed().contains(QStringLiteral("/pictures/%1/r20.png").arg(row.count)), row.count <= 40 && row.warmedAtFetch > 0)
            << "the 21st restaurant of a long list was warmed";
        EXPECT_EQ(home.smallListAssetsPreloaded.value(), row.preloaded);
        if (!row.window)
            continue;
        // What the long list still lacked: asking once for a short list's pictures raises the
        // flag. In the row of 40 it was already up and must stay so.
        home.preloadSmallListAssets(home.allBusinesses);
        EXPECT_TRUE(home.smallListAssetsPreloaded.value()) << "from then on no list waits";
    }
}

// The first customer's load succeeds and the second one's fails on purpose. Had the second
// succeeded, its reply would have replaced the hearts anyway, and nothing would show whether the
// old ones were dropped.
TEST_F(StorefrontControllers, HeartsAreEmptiedWhenAnotherCustomerSignsIn)
{
    backend.onRequest("GET", "/api/v1/favourite-businesses/u1", [](const testsupport::RecordedRequest&) {
        return ScriptedReply::json(200, areatest::envelope(R"({"businesses":[{"id":"x","name":"X"}]})"));
    });
    backend.on("GET", "/api/v1/favourite-businesses/u2", ScriptedReply::json(500, areatest::refusal("INTERNAL_SERVER_ERROR")));
    MorvessaSfrRestaurantsListingMobController listing(source);
    testsupport::await(listing.loadFavourites());
    EXPECT_TRUE(listing.favouriteBusinessIds.value().contains(QStringLiteral("x")));
    User other;
    other.id = QStringLiteral("u2");
    Session::storeLoggedInUser(other);
    testsupport::await(listing.loadFavourites());
    EXPECT_TRUE(listing.favouriteBusinessIds.value().isEmpty())
        << "a failed load for the new customer shows none of the old hearts";
}

// The same card is judged twice on the same record, and only the clock has moved. It shows that
// refreshStatuses() works the status out again instead of keeping the one stored on the card.
TEST_F(StorefrontControllers, TheOpeningStatusFollowsTheClock)
{
    MorvessaSfrRestaurantsListingMobController listing(source);
    RestaurantCardData card;
    card.business = restaurant();
    card.business.timezone = QStringLiteral("UTC");
    // Only Sunday is given, 9 to 11. The restaurant's zone is set to UTC so that the clock's 10:00
    // and 13:00 are also the hours on its wall.
    card.business.businessTimings = {
        TimeSchedule{QStringLiteral("Sunday"), QStringLiteral("09:00"), QStringLiteral("11:00"), true}};
    listing.restaurants.set({card});
    listing.refreshStatuses();
    const QString atTen = listing.restaurants.value().front().statusId;
    clock->advance(std::chrono::hours(3));
    listing.refreshStatuses();
    EXPECT_NE(listing.restaurants.value().front().statusId, atTen) << "10:00 and 13:00 of a 9-to-11 Sunday";
}

// A card's badge at one moment (Sunday 10:00 in the restaurant's zone): its word and whether it
// reads open or closed, as the restaurant's hours and its temporary closure give them.
TEST_F(StorefrontControllers, ACardsBadgeSaysWhatTheHoursAndATemporaryClosureSay)
{
    using S = BusinessTimingStatus;
    // Handed to statusOf() as an argument, so this test does not depend on the fixture's clock.
    const QDateTime sunday10(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    const auto day = [](const char* name, const char* from, const char* to, bool open = true) {
        return TimeSchedule{QString::fromLatin1(name), QString::fromLatin1(from), QString::fromLatin1(to), open};
    };
    // `open` and `closed` are separate flags and not opposites: a restaurant about to close is
    // shown as neither.
    struct Row {
        const char* what;
        std::vector<TimeSchedule> week;
        bool temporarilyClosed;
        QString label;
        bool open;
        bool closed;
    };
    // At 10:00, hours until 10:20 leave twenty minutes and read as about to close. Opening at
    // 13:00 is "in 3 hours"; opening at midnight is fourteen hours off yet told as "in 1 day".
    // Monday's 00:00 to 00:00 counts as open, while a lone closed Sunday leaves nothing to open
    // later. The temporary closure outweighs hours that would say open.
    const Row rows[] = {
        {"open for three more hours", {day("Sunday", "09:00", "13:00")}, false, S::labelFor(S::Open), true, false},
        {"about to close", {day("Sunday", "09:00", "10:20")}, false, S::labelFor(S::AboutToClose), false, false},
        {"closed today, open from midnight",
         {day("Sunday", "00:00", "00:00", false), day("Monday", "00:00", "00:00")},
         false,
         QStringLiteral("Opening in 1 day"),
         false,
         true},
        {"closed today, opens at one",
         {day("Sunday", "13:00", "20:00")},
         false,
         QStringLiteral("Opening in 3 hours"),
         false,
         true},
        {"closed all week", {day("Sunday", "00:00", "00:00", false)}, false, S::labelFor(S::Closed), false, true},
        {"temporarily closed in its hours",
         {day("Sunday", "09:00", "13:00")},
         true,
         QStringLiteral("Temporarily Closed"),
         false,
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RestaurantCardData card;
        card.business = restaurant();
        card.business.timezone = QStringLiteral("UTC");
        card.business.businessTimings = row.week;
        card.business.isTemporarilyClosed = row.temporarilyClosed;
        // Writes the label and both flags into the card it is given; the three checks below read
        // them from there.
        MorvessaSfrRestaurantsListingMobController::statusOf(card, sunday10);
        EXPECT_EQ(card.statusLabel, row.label);
        EXPECT_EQ(card.isOpen, row.open);
        EXPECT_EQ(card.isClosed, row.closed);
    }
}

// The list judges the hours at the application's time, the device's set right by the back end's,
// as the menu and the checkout do: a device two hours behind still shows a restaurant closed at
// eleven.
TEST_F(StorefrontControllers, TheCardsJudgeTheHoursAtTheBackEndsTime)
{
    MorvessaSfrRestaurantsListingMobController listing(source);
    RestaurantCardData card;
    card.business = restaurant();
    card.business.timezone = QStringLiteral("UTC");
    card.business.businessTimings = {
        TimeSchedule{QStringLiteral("Sunday"), QStringLiteral("09:00"), QStringLiteral("11:00"), true}};
    listing.restaurants.set({card});
    listing.refreshStatuses();
    const QString device = listing.restaurants.value().front().statusId;
    // Puts the back end's clock three hours ahead of the device's. The virtual clock still says
    // 10:00, so only code that adds this offset arrives at 13:00, past the closing hour of 11:00.
    server_time::setOffset(std::chrono::hours(3));
    listing.refreshStatuses();
    const RestaurantCardData shifted = listing.restaurants.value().front();
    // The offset is global to the program and outlives the test. It is taken back before the
    // checks, and the shifted card was copied beforehand so that it can still be examined.
    server_time::setOffset(std::chrono::milliseconds(0));
    EXPECT_NE(device, BusinessTimingStatus::Closed) << "10:00 on the device";
    EXPECT_EQ(shifted.statusId, BusinessTimingStatus::Closed) << "13:00 at the back end";
    EXPECT_TRUE(shifted.isClosed);
}

// The offers of the program's table, by business id; none for any other id.
TEST_F(StorefrontControllers, ARestaurantsOfferComesFromTheProgramsTable)
{
    // The third and fourth ids differ only in the case of one letter, and only the first of the
    // two has an offer, so the lookup is by the exact text. Ids that are not in the table, the
    // empty one included, give no offer at all instead of an empty text.
    const std::pair<const char*, std::optional<QString>> rows[] = {
        {"30412272026517007Q27", QStringLiteral("Up to 20% OFF")},
        {"5u071771989777909943", QStringLiteral("Up to 20% OFF")},
        {"01176670015094x76367", QStringLiteral("Up to 10% OFF")},
        {"01176670015094X76367", std::nullopt},
        {"biz-demo-001", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [id, offer] : rows)
        EXPECT_EQ(getOfferDescriptionForBusiness(QString::fromLatin1(id)), offer) << id;
    RestaurantCardData card;
    card.business = restaurant();
    card.business.id = QStringLiteral("7659d317676073137904");
    // Fills in what the card shows from its business record; here the offer is looked up by the id
    // set just above.
    MorvessaSfrRestaurantsListingMobController::fillLooks(card);
    EXPECT_EQ(card.offerText, QStringLiteral("Up to 20% OFF")) << "the card carries it";
}

// ---- reviews ----

TEST_F(StorefrontControllers, ReviewsAreSummedUpAndAFailedLoadChangesNothing)
{
    // The first load gets three reviews and the next one a failure. The ratings 5, 2.5 and 0 are
    // chosen for their edges: a half that must be rounded, and a zero, for which there is no star
    // row.
    backend.onSequence(
        "GET", "/api/v1/reviews",
        {ScriptedReply::json(
             200,
             areatest::envelope(
                 R"({"Reviews":[{"id":"r1","rating":5,"receiverName":"Ayesha Khan","createdDate":"2026-02-11T18:20:00.000Z"},)"
                 R"({"id":"r2","rating":2.5,"receiverName":"Sara","createdDate":"2026-02-20T20:40:00.000Z"},)"
                 R"({"id":"r3","rating":0,"receiverName":"Bo","createdDate":"2026-01-01T00:00:00.000Z"}]})",
                 R"({"pagination":{"page":1,"limit":100,"total":3,"totalPages":1,"hasNext":false}})")),
         ScriptedReply::json(500, areatest::refusal("INTERNAL_SERVER_ERROR", "down"))});
    RestaurantReviewsPopupController reviews(source, QStringLiteral("b1"), QStringLiteral("Demo Grill House"));
    testsupport::await(reviews.loadBusinessReviews());
    EXPECT_EQ(reviews.totalReviews.value(), 3);
    // The zero counts in full: (5 + 2.5 + 0) / 3 = 2.5. Only the star rows below treat it as one
    // star.
    EXPECT_NEAR(reviews.averageRating.value(), 7.5 / 3, 1e-9);
    const std::vector<RatingBarData> bars = reviews.ratingBars.value();
    ASSERT_EQ(bars.size(), 5u);
    // The rows run from five stars at index 0 down to one star at index 4, so index 2 is the row
    // for three stars. Each ratio is the row's share of all reviews, here one of three.
    EXPECT_NEAR(bars[0].ratio, 1.0 / 3, 1e-9) << "five stars";
    EXPECT_NEAR(bars[2].ratio, 1.0 / 3, 1e-9) << "2.5 rounds to three stars";
    EXPECT_NEAR(bars[4].ratio, 1.0 / 3, 1e-9) << "0 counts as one star";
    EXPECT_EQ(reviews.sortedAndFilteredReviews().front().id, QStringLiteral("r2")) << "newest first";
    reviews.updateSortById(QStringLiteral("lowest"));
    EXPECT_EQ(reviews.sortedAndFilteredReviews().front().id, QStringLiteral("r3"));
    // The second load fails. The total, the star rows and the list, with its chosen sorting, must
    // all stay, and the loading flag must still come down.
    testsupport::await(reviews.loadBusinessReviews());
    EXPECT_FALSE(reviews.isLoading.value());
    EXPECT_EQ(reviews.totalReviews.value(), 3) << "the reviews shown stay";
    EXPECT_EQ(reviews.ratingBars.value().size(), 5u);
    EXPECT_EQ(reviews.sortedAndFilteredReviews().size(), 3u);

    // Before any success, and after a failed one, there are no star rows (a restaurant without
    // reviews has five empty ones).
    RestaurantReviewsPopupController failed(source, QStringLiteral("b1"), QStringLiteral("Demo Grill House"));
    EXPECT_TRUE(failed.ratingBars.value().empty());
    testsupport::await(failed.loadBusinessReviews());
    EXPECT_TRUE(failed.ratingBars.value().empty());
    EXPECT_EQ(failed.totalReviews.value(), 0);
}

// ---- the filter sidebar's choices on the list ----

// The phone applies its choices in one fixed order with the stored rating and keeps free
// delivery first by charge; the desktop home applies them as chosen, 150 ms after the last
// change, with 0 for a restaurant nobody rated, and its charge order leaves free delivery out.
enum class FilterRules { phone, dashboard };

// `rules` picks whose filter code runs, `options` are the chosen ids in the order chosen, and
// `order` is the expected result as restaurant ids joined with commas. A restaurant missing from
// it was filtered out.
struct FilterRow {
    const char* name;
    FilterRules rules;
    QStringList options;
    const char* order;
};

// Does not use the fixture, since the filters need no back end, session or cart. The dashboard's
// branch therefore has to install a clock itself and remove it again.
class RestaurantFilters : public ::testing::TestWithParam<FilterRow> {};

TEST_P(RestaurantFilters, NarrowAndOrderTheList)
{
    auto card = [](const char* id, const char* estimate, const char* type, int64_t charge, double rating, int64_t voters) {
        RestaurantCardData c;
        c.business.id = QString::fromLatin1(id);
        c.business.rating.totalRating = rating;
        c.business.rating.totalVoters = voters;
        c.area.estimatedDeliveryTime = QString::fromLatin1(estimate);
        c.area.deliveryTimeType = QString::fromLatin1(type);
        c.area.deliveryCharges = charge;
        return c;
    };
    // "30-45" minutes is 38, "1-2" hours 90, "2" days 2,880, "25" minutes 25, an empty estimate
    // 0. "e" holds a stored rating of 4.9 that nobody gave.
    const std::vector<RestaurantCardData> cards{card("a", "30-45", "03", 150, 4.6, 10), card("b", "1-2", "02", 0, 3.9, 10),
                                                card("c", "", "03", 100, 4.8, 10), card("d", "2", "01", 50, 3.0, 10),
                                                card("e", "25", "03", 80, 4.9, 0)};
    QStringList ids;
    // The phone's filter is a plain function from cards and choices to cards, so it needs neither
    // a clock nor a controller.
    if (GetParam().rules == FilterRules::phone) {
        for (const auto& c : MorvessaSfrRestaurantsListingMobController::applyFilters(cards, GetParam().options))
            ids << c.business.id;
    } else {
        auto clock = std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
        fw::Clock::install(clock);
        // Declared before the controller, so it runs after the controller is gone; a filter timer
        // still pending is then ended while the virtual clock is in place.
        const auto uninstall = qScopeGuard([] { fw::Clock::install(nullptr); });
        MorvessaSfrCustomerDashboardWebController home(std::make_shared<RestStorefrontSource>());
        // Fills by hand what a fetch would have left behind: the restaurants, and for each the
        // delivery area, looked up by its id. The filters read times and charges from that map and
        // not from the business.
        for (const auto& c : cards) {
            home.allBusinesses.push_back(c.business);
            home.distanceWiseBusinessMap.insert(c.business.id, c.area);
        }
        home.filteredBusinesses = home.allBusinesses;
        home.applyBusinessFilters(GetParam().options);
        // One millisecond short of the delay nothing may be shown yet; the next advance completes
        // it. Since the constant itself is used, the test follows a change of the delay.
        clock->advance(MorvessaSfrCustomerDashboardWebController::kFilterDelay - std::chrono::milliseconds(1));
        QCoreApplication::processEvents();
        EXPECT_TRUE(home.displayedBusinesses.value().empty()) << "filtered before the choices settled";
        clock->advance(std::chrono::milliseconds(1));
        // An empty list is the sign that the filter has not run, so a dashboard row must expect at
        // least one restaurant; a row expecting none would wait in vain.
        ASSERT_TRUE(testsupport::waitUntil([&] { return !home.displayedBusinesses.value().empty(); }));
        for (const Business& b : home.displayedBusinesses.value())
            ids << b.id;
    }
    EXPECT_EQ(ids.join(u','), QString::fromLatin1(GetParam().order));
}

constexpr auto kPhone = FilterRules::phone;
constexpr auto kDashboard = FilterRules::dashboard;

// By time the order is c 0, e 25, a 38, b 90, d 2,880; by charge b 0, d 50, e 80, c 100, a 150. A
// phone's time limit also sorts by time, and its rating limit by rating, hence "e,c,a" after a
// quick sort. On the dashboard e has no voters and drops to 0 behind d. There, charge first
// removes b, then quick sorts the rest into "c,e,a,d"; on the phone the same two choices end in
// charge order.
INSTANTIATE_TEST_SUITE_P(
    Rows, RestaurantFilters,
    ::testing::Values(
        FilterRow{"PhoneQuickDeliveryPutsNoEstimateFirst", kPhone, {QStringLiteral("ID_SORT_QUICK_DELIVERY")}, "c,e,a,b,d"},
        FilterRow{"PhoneNoEstimatePassesEveryLimit", kPhone, {QStringLiteral("ID_DELIVERY_TIME_40MINUTES")}, "c,e,a"},
        FilterRow{"PhoneFreeDeliveryStaysAndComesFirst", kPhone, {QStringLiteral("ID_SORT_DELIVERY_CHARGES")}, "b,d,e,c,a"},
        FilterRow{"PhoneRanksByTheStoredRating", kPhone, {QStringLiteral("ID_SORT_TOP_RATED")}, "e,c,a,b,d"},
        FilterRow{"PhoneQuickDeliveryThenFourAndAHalf",
                  kPhone,
                  {QStringLiteral("ID_SORT_QUICK_DELIVERY"), QStringLiteral("ID_RATING_4POINT5PLUS")},
                  "e,c,a"},
        // The phone's order is fixed: the charge order comes after the quick one, whatever was chosen first.
        FilterRow{"PhoneAppliesInItsOwnOrder",
                  kPhone,
                  {QStringLiteral("ID_SORT_DELIVERY_CHARGES"), QStringLiteral("ID_SORT_QUICK_DELIVERY")},
                  "b,d,e,c,a"},
        FilterRow{"PhoneRecommended", kPhone, {QStringLiteral("ID_SORT_RECOMMENDED")}, "a,b,c,d,e"},
        FilterRow{"DashboardCountsNobodyRatedAsZero", kDashboard, {QStringLiteral("ID_SORT_TOP_RATED")}, "c,a,b,d,e"},
        FilterRow{"DashboardFourAndAHalf", kDashboard, {QStringLiteral("ID_RATING_4POINT5PLUS")}, "c,a"},
        FilterRow{"DashboardChargeOrderLeavesFreeDeliveryOut", kDashboard, {QStringLiteral("ID_SORT_DELIVERY_CHARGES")},
                  "d,e,c,a"},
        FilterRow{"DashboardAppliesAsChosen",
                  kDashboard,
                  {QStringLiteral("ID_SORT_DELIVERY_CHARGES"), QStringLiteral("ID_SORT_QUICK_DELIVERY")},
                  "c,e,a,d"},
        FilterRow{"DashboardDistanceKeepsTheOrder", kDashboard, {QStringLiteral("ID_SORT_DISTANCE")}, "a,b,c,d,e"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the favourites ----

namespace {

// A restaurant for the session's cache, distinguished by its id, which also appears in its name.
Business sessionRestaurant(const char* id)
{
    Business b = restaurant();
    b.id = QString::fromLatin1(id);
    b.name = QStringLiteral("Restaurant ") + b.id;
    b.categoryIds = {QStringLiteral("bbq")};
    return b;
}

} // namespace

// The favourites shown are the session's records of the back end's entries, in the session's
// order; a failed read, no entries, none of them cached or nobody signed in all end in an empty
// list, and the loading flag is down once the load ends.
TEST_F(StorefrontControllers, TheFavouritesAreTheSessionsRecordsOfTheBackEndsEntriesInTheSessionsOrder)
{
    // `signedIn` chooses between customer u1 and an empty user, `entries` is the list the back end
    // sends, and `expected` are the ids shown, joined with commas.
    struct Row {
        const char* name;
        bool signedIn;
        int status;
        const char* entries; // the reply's "businesses"
        const char* expected;
    };
    const Row rows[] = {
        {"SessionOrderNotTheEntries", true, 200, R"([{"id":"a"},{"id":"b"},{"id":"c"}])", "c,a"},
        {"AnEmptyIdIsLeftOut", true, 200, R"([{"id":""},{"id":"x"}])", "x"},
        {"NoneCachedShowsNothing", true, 200, R"([{"id":"z"}])", ""},
        {"NoEntries", true, 200, R"([])", ""},
        {"AFailedReadIsNoFavourites", true, 500, R"([])", ""},
        {"NobodySignedIn", false, 200, R"([{"id":"a"}])", ""},
    };
    // The session's order is c, x, a. The first row's entries a, b, c must therefore come out as
    // "c,a": b is not in the session and is skipped, and the back end's sequence is ignored.
    BusinessContext::instance().setAllBusinesses({sessionRestaurant("c"), sessionRestaurant("x"), sessionRestaurant("a")});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        toasts.clear();
        User u;
        // A user with an empty id stands for nobody signed in. The reply for u1 is still
        // registered in that row, so the request count of 0 shows that the controller did not ask.
        u.id = row.signedIn ? QStringLiteral("u1") : QString();
        Session::storeLoggedInUser(u);
        backend.on("GET", "/api/v1/favourite-businesses/u1",
                   row.status == 200
                       ? ScriptedReply::json(200, areatest::envelope(std::string(R"({"businesses":)") + row.entries + "}"))
                       : ScriptedReply::json(row.status, areatest::refusal("INTERNAL_SERVER_ERROR")));
        MorvessaSfrFavouritesMobController favourites(source);
        EXPECT_TRUE(favourites.isLoading.value()) << "placeholders until the first load ends";
        // Something is put on the list before the load. In the rows that expect nothing, x has to
        // disappear, which an untouched list would not show.
        favourites.favourites.set({sessionRestaurant("x")});
        testsupport::await(favourites.loadFavourites());
        QStringList shown;
        for (const Business& b : favourites.favourites.value())
            shown << b.id;
        EXPECT_EQ(shown.join(QLatin1Char(',')), QString::fromLatin1(row.expected));
        EXPECT_FALSE(favourites.isLoading.value());
        EXPECT_EQ(backend.requestsTo("GET", "/api/v1/favourite-businesses/u1").size(), row.signedIn ? 1u : 0u);
        EXPECT_TRUE(toasts.empty()) << "a load says nothing";
    }
}

// The heart takes one restaurant out at the back end and then off the list; a refusal says
// "Failed to remove from favourites" and keeps the card; with nobody signed in nothing is sent.
TEST_F(StorefrontControllers, ARemovedFavouriteLeavesTheListOnlyOnceTheBackEndTookItOut)
{
    // `left` are the ids still on the list after the attempt, `toast` tells whether the failure is
    // announced, and `sent` is the number of requests expected.
    struct Row {
        const char* name;
        bool signedIn;
        int status;
        const char* left;
        bool toast;
        size_t sent;
    };
    const Row rows[] = {
        {"Removed", true, 200, "y", false, 1},
        {"Refused", true, 500, "x,y", true, 1},
        {"NobodySignedIn", false, 200, "x,y", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        backend.clearRequests();
        toasts.clear();
        User u;
        u.id = row.signedIn ? QStringLiteral("u1") : QString();
        Session::storeLoggedInUser(u);
        backend.on("DELETE", "/api/v1/favourite-businesses/u1/items/x",
                   row.status == 200 ? ScriptedReply::json(200, areatest::envelope("{}"))
                                     : ScriptedReply::json(row.status, areatest::refusal("INTERNAL_SERVER_ERROR")));
        MorvessaSfrFavouritesMobController favourites(source);
        // Two favourites are set directly, without a load, so that the one not removed can be seen
        // to stay in each row.
        favourites.favourites.set({sessionRestaurant("x"), sessionRestaurant("y")});
        // The count of loaders shown keeps growing over the rows, so the difference to this value
        // is what one removal caused: 1 when a request was sent, 0 when nobody was signed in.
        const int loadersBefore = loaderShown;
        testsupport::await(favourites.removeFavourite(sessionRestaurant("x")));
        QStringList left;
        for (const Business& b : favourites.favourites.value())
            left << b.id;
        EXPECT_EQ(left.join(QLatin1Char(',')), QString::fromLatin1(row.left));
        EXPECT_EQ(backend.requestsTo("DELETE", "/api/v1/favourite-businesses/u1/items/x").size(), row.sent);
        EXPECT_EQ(loaderShown - loadersBefore, int(row.sent)) << "the removal covers the screen while it runs";
        EXPECT_EQ(toastTexts().contains(QStringLiteral("Failed to remove from favourites")), row.toast);
    }
}

// Opened as a tab of the bottom bar, the back key first warns ("Press back again to exit",
// titled "Confirmation") and stays; a second press within two seconds leaves; after more than
// two seconds the next press warns again.
TEST_F(StorefrontControllers, TheFavouritesTabLeavesOnASecondBackPressWithinTwoSeconds)
{
    // The time between the two presses and whether the second one leaves. 1,999 and 2,001 ms lie
    // close on either side of the two seconds.
    struct Row {
        const char* name;
        std::chrono::milliseconds pause;
        bool leaves;
    };
    const Row rows[] = {{"AtOnce", std::chrono::milliseconds(0), true},
                        {"JustWithin", std::chrono::milliseconds(1999), true},
                        {"TooLate", std::chrono::milliseconds(2001), false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        MorvessaSfrFavouritesMobController favourites(source);
        // The double press applies to the page opened as a tab, so this has to be set before the
        // first press.
        favourites.fromBottomNav = true;
        EXPECT_FALSE(favourites.handleDoubleBackPress()) << "the first press left";
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts.front().message, QStringLiteral("Press back again to exit"));
        EXPECT_EQ(toasts.front().title, QStringLiteral("Confirmation"));
        clock->advance(row.pause);
        // The first press remembers its time on the virtual clock, and this one is measured
        // against it. A press that comes too late counts as a new first press, with its own
        // warning and its own two seconds.
        EXPECT_EQ(favourites.handleDoubleBackPress(), row.leaves);
        EXPECT_EQ(toasts.size(), row.leaves ? 1u : 2u) << "the warning again only after the pause";
        // Armed again after a late press, idle after leaving: one more press tells which.
        EXPECT_EQ(favourites.handleDoubleBackPress(), !row.leaves);
    }
}

// A favourite's card: the stored area (a blank one without), the estimate with its unit's label
// (no label for a code without one), the charge as "Rs. " and the whole number, the rating with
// one decimal ("0.0" before anyone rated) and the pictures of an approved restaurant only.
TEST(FavouriteCards, ShowTheStoredAreaTheRatingAndThePicturesOfAnApprovedRestaurant)
{
    // The upper fields describe the restaurant and whether an area is stored for it; the lower
    // ones are the texts the card must show. `pictures` holds for the cover and the logo together.
    struct Row {
        const char* name;
        bool stored;
        const char* unit;
        int64_t voters;
        double rating;
        const char* approval;
        const char* time;
        const char* charge;
        const char* ratingText;
        bool pictures;
    };
    // 4.46 is rounded to "4.5". The Hours row has a rating of 4.9 but no voters and shows "0.0".
    // An unknown unit leaves "30 " with its blank, and without a stored area both estimate and
    // label are missing, so the blank alone remains and the charge is 0.
    const Row rows[] = {
        {"Minutes", true, "03", 4, 4.46, "01", "30 Minutes", "Rs. 1500", "4.5", true},
        {"Days", true, "01", 1, 3.0, "01", "30 Days", "Rs. 1500", "3.0", true},
        {"Hours", true, "02", 0, 4.9, "01", "30 Hours", "Rs. 1500", "0.0", true},
        {"AnUnknownUnitHasNoLabel", true, "07", 2, 4.0, "01", "30 ", "Rs. 1500", "4.0", true},
        {"NoStoredArea", false, "03", 2, 4.0, "01", " ", "Rs. 0", "4.0", true},
        {"NotApproved", true, "03", 2, 4.0, "02", "30 Minutes", "Rs. 1500", "4.0", false},
    };
    const QHash<QString, QString> labels{{QStringLiteral("01"), QStringLiteral("Days")},
                                         {QStringLiteral("02"), QStringLiteral("Hours")},
                                         {QStringLiteral("03"), QStringLiteral("Minutes")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Business b = restaurant();
        b.id = QStringLiteral("b1");
        b.approvalStatus = QString::fromLatin1(row.approval);
        b.imageUrl = QStringLiteral("https://cdn.example/logo.png");
        b.coverImageUrl = QStringLiteral("https://cdn.example/cover.png");
        b.rating.totalVoters = row.voters;
        b.rating.totalRating = row.rating;
        AreaInfo area = AreaInfo::empty();
        area.estimatedDeliveryTime = QStringLiteral("30");
        area.deliveryTimeType = QString::fromLatin1(row.unit);
        area.deliveryCharges = 1500;
        std::map<QString, AreaInfo> areas;
        // The area is looked up by the restaurant's id. b2's area is always in the map, so the row
        // without a stored one also shows that another restaurant's area is not taken instead.
        if (row.stored)
            areas.emplace(QStringLiteral("b1"), area);
        areas.emplace(QStringLiteral("b2"), AreaInfo::empty());
        const RestaurantCardData card = MorvessaSfrFavouritesMobController::cardOf(b, areas, labels);
        EXPECT_EQ(card.deliveryTimeText, QString::fromLatin1(row.time));
        EXPECT_EQ(card.deliveryChargeText, QString::fromLatin1(row.charge));
        EXPECT_EQ(card.ratingText, QString::fromLatin1(row.ratingText));
        EXPECT_EQ(card.coverUrl.isEmpty(), !row.pictures);
        EXPECT_EQ(card.logoUrl.isEmpty(), !row.pictures);
    }
}

// The desktop panel's search: of the session's restaurants, those listed now whose name or
// type holds the text as typed, in any case, in the session's order; a text of blanks keeps
// them all; what an earlier search took away does not come back.
TEST(FavouriteSearch, NarrowsTheListedFavouritesByNameOrTypeInAnyCase)
{
    const auto business = [](const char* id, const char* name, const char* type) {
        Business b = restaurant();
        b.id = QString::fromLatin1(id);
        b.name = QString::fromLatin1(name);
        b.businessType = QString::fromLatin1(type);
        return b;
    };
    // The session's order a, b, c, d is the order of every result. Only c has the searched word in
    // its type ("pizzeria") and not in its name.
    const std::vector<Business> session{business("a", "Pizza Roma", "Italian"), business("b", "Tandoor Corner", "Desi"),
                                        business("c", "Slice House", "pizzeria"), business("d", "Pizza Hub", "Fast food")};
    struct Row {
        const char* name;
        const char* shown; // listed now, in the order shown
        const char* text;
        const char* kept;
    };
    // "PIZ" finds a and d by name and c by type. " pizza" finds nothing, because the blank belongs
    // to the text and no name or type has one before that word. In the last row the cleared text
    // keeps b alone: the search works on what is listed now, not on the whole session.
    const Row rows[] = {
        {"BlanksKeepAll", "c,a,b", "   ", "a,b,c"},
        {"NameOrTypeInAnyCase", "a,b,c,d", "PIZ", "a,c,d"},
        {"OnlyTheListedOnes", "b,c", "piz", "c"},
        {"TheTextAsTyped", "a,b,c,d", " pizza", ""},
        {"ClearedDoesNotBringBack", "b", "", "b"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<Business> shown;
        // Builds the listed favourites in the row's own order and not the session's. The first row
        // lists c, a, b and expects a, b, c back, which shows that the result is put in the
        // session's order again.
        for (const QString& id : QString::fromLatin1(row.shown).split(QLatin1Char(',')))
            for (const Business& b : session)
                if (b.id == id)
                    shown.push_back(b);
        QStringList kept;
        for (const Business& b : MorvessaSfrFavouritesMobController::searched(session, shown, QString::fromLatin1(row.text)))
            kept << b.id;
        EXPECT_EQ(kept.join(QLatin1Char(',')), QString::fromLatin1(row.kept));
    }
}

// ---- vouchers ----

// Four public codes of b1 (the clock stands at 1 March 2026, 10:00 UTC): SAVE10 (10 %, from
// 1,000, five uses of which two are gone), FLAT200 (Rs. 200, newest, from 1 March 10:00 sharp),
// OLD15 (ended in February) and SOON (starts in April).
const char* kVoucherList = R"({"PromoCodes":[
  {"id":"v1","code":"SAVE10","description":"10% off","discountTypeCode":"02","discount":10,"minOrderAmount":1000,
   "totalOrderUsingPromo":5,"isPublic":true,"createdDate":"2026-01-10T09:00:00Z",
   "startedDate":"2026-01-01T00:00:00Z","endDate":"2026-12-31T00:00:00Z"},
  {"id":"v2","code":"Flat200","description":"Rs. 200 off","discountTypeCode":"01","discount":200,"minOrderAmount":-1,
   "totalOrderUsingPromo":0,"isPublic":true,"createdDate":"2026-02-20T09:00:00Z",
   "startedDate":"2026-03-01T10:00:00Z","endDate":"2026-03-31T00:00:00Z"},
  {"id":"v3","code":"OLD15","description":"15% off","discountTypeCode":"02","discount":15,"minOrderAmount":-1,
   "totalOrderUsingPromo":0,"isPublic":true,"createdDate":"2025-12-01T09:00:00Z",
   "startedDate":"2025-12-01T00:00:00Z","endDate":"2026-02-28T00:00:00Z"},
  {"id":"v4","code":"SOON","description":"Spring","discountTypeCode":"02","discount":5,"minOrderAmount":-1,
   "totalOrderUsingPromo":0,"isPublic":true,"createdDate":"2026-01-20T09:00:00Z",
   "startedDate":"2026-04-01T00:00:00Z","endDate":"2026-05-01T00:00:00Z"}]})";

TEST_F(StorefrontControllers, TheVoucherListIsTheRestaurantsPublicCodesNewestFirstWithTheirUsesLeft)
{
    // The refusals are the program's own texts.
    fw::Translations::instance().clear();
    // Puts the English texts into the table just cleared, so the toasts below can be compared word
    // for word. The guard empties the table again, as it is shared by the whole program.
    l10n::installTranslations();
    const auto untranslate = qScopeGuard([] { fw::Translations::instance().clear(); });
    backend.on("GET", "/api/v1/promo-codes",
               ScriptedReply::json(200, areatest::envelope(kVoucherList, R"({"pagination":{"hasNext":false}})")));
    // The number of uses comes from a second request. Only SAVE10 is reported, with 2 uses.
    backend.on("GET", "/api/v1/promo-codes/totals-batch",
               ScriptedReply::json(200, areatest::envelope(R"({"PromoTotals":[{"promoCode":"SAVE10","totalUsageCount":2}]})")));
    ApplyVoucherMobController c(QStringLiteral("b1"), 999);
    testsupport::await(c.fetchPublicPromoCodes());
    const auto lists = backend.requestsTo("GET", "/api/v1/promo-codes");
    // One request for the list, narrowed by the back end to this restaurant's public codes; the
    // controller has no need to sort out others itself.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_NE(lists[0].target.find("isPublic=true"), std::string::npos) << lists[0].target;
    EXPECT_NE(lists[0].target.find("businessId=b1"), std::string::npos);
    QStringList codes;
    for (const PromoCode& v : c.vouchers)
        codes << v.code;
    // By creation date, newest first: 20 February, 20 January, 10 January and 1 December. Codes
    // outside their dates are listed too; they are refused only when chosen. The indexes used
    // below rely on this order.
    EXPECT_EQ(codes, (QStringList{"Flat200", "SOON", "SAVE10", "OLD15"}));
    EXPECT_FALSE(c.isLoading.value());
    // Five uses allowed less two made leaves three.
    EXPECT_EQ(c.remainingUses.value().value(QStringLiteral("SAVE10")), 3);
    EXPECT_EQ(c.remainingUses.value().value(QStringLiteral("Flat200")), 0) << "no use limit: no badge";

    // What each card says.
    EXPECT_EQ(ApplyVoucherMobController::getVoucherDiscountText(c.vouchers[0]), QStringLiteral("Rs. 200"));
    EXPECT_EQ(ApplyVoucherMobController::getVoucherDiscountText(c.vouchers[2]), QStringLiteral("10%"));
    EXPECT_EQ(ApplyVoucherMobController::minSpendText(c.vouchers[2]), QStringLiteral("Min. spend Rs. 1000"));
    // Its minimum is -1, which means there is none, and the text is left empty instead of naming a
    // number.
    EXPECT_EQ(ApplyVoucherMobController::minSpendText(c.vouchers[0]), QString());
    EXPECT_TRUE(ApplyVoucherMobController::expiryText(c.vouchers[3]).startsWith(QStringLiteral("Expired on Feb")));
    EXPECT_TRUE(ApplyVoucherMobController::expiryText(c.vouchers[2]).startsWith(QStringLiteral("Expires on Dec")));

    // Typed codes: trimmed, any letter case, only among the listed codes, then the checks.
    struct Typed {
        // `chosen` is the code as the voucher spells it, not as it was typed, and an empty one
        // means a refusal. `toast` is the single message expected, or empty when the code is
        // accepted.
        const char* typed;
        int64_t cartTotal;
        const char* chosen; // empty: refused with `toast`
        const char* toast;
    };
    // SAVE10 is accepted at exactly its minimum of 1,000 and refused at 999. Flat200 begins at
    // 10:00, the very moment of the clock, so the start itself belongs to its time; with no
    // minimum a cart of 10 is enough. STAFF50 is not on the loaded list and counts as unknown.
    const Typed rows[] = {
        {"  ", 5000, "", "Invalid voucher code entered"},
        {"STAFF50", 5000, "", "This voucher code does not exist"},
        {" save10 ", 1000, "SAVE10", ""},
        {"SAVE10", 999, "", "Minimum order amount is Rs. 1000"},
        {"FLAT200", 10, "Flat200", ""},
        {"old15", 5000, "", "This voucher is not active"},
        {"soon", 5000, "", "This voucher is not active"},
    };
    for (const Typed& row : rows) {
        QString chosen;
        // Listens to what the controller publishes as chosen. For a refused code the local text
        // must stay empty, so a refusal may not publish a voucher.
        const fw::Subscription watch = c.chosen.subscribe([&chosen](const std::optional<PromoCode>& v) {
            if (v)
                chosen = v->code;
        });
        // The controller was built with 999; the total it judges by can be changed afterwards, and
        // each row sets its own.
        c.cartTotalAmount = row.cartTotal;
        toasts.clear();
        EXPECT_EQ(c.applyVoucherFromField(QString::fromLatin1(row.typed)), *row.chosen != 0) << row.typed;
        EXPECT_EQ(chosen, QString::fromLatin1(row.chosen)) << row.typed;
        EXPECT_EQ(toastTexts(), *row.toast ? QStringList{QString::fromLatin1(row.toast)} : QStringList{}) << row.typed;
    }

    // Chosen from the list, a voucher outside its dates, ended or not begun, is refused alike.
    for (const size_t at : {size_t(1), size_t(3)}) {
        // Index 1 is SOON and index 3 is OLD15. A tap in the list takes another way in than the
        // typed code, yet it must pass the same check of dates.
        toasts.clear();
        EXPECT_FALSE(c.returnSelectedVoucher(c.vouchers[at])) << c.vouchers[at].code.toStdString();
        EXPECT_EQ(toastTexts(), QStringList{QStringLiteral("This voucher is not active")}) << c.vouchers[at].code.toStdString();
    }
}

// A failed list ends quietly, and the second request for the numbers of use is not made, as there
// are no codes to ask about.
TEST_F(StorefrontControllers, AFailedVoucherListLeavesTheListEmptyAndTheLoadEnded)
{
    backend.on("GET", "/api/v1/promo-codes", ScriptedReply::json(500, areatest::refusal("INTERNAL_SERVER_ERROR")));
    ApplyVoucherMobController c(QStringLiteral("b1"), 1000);
    testsupport::await(c.fetchPublicPromoCodes());
    EXPECT_TRUE(c.vouchers.empty());
    EXPECT_FALSE(c.isLoading.value());
    EXPECT_TRUE(toasts.empty()) << "the empty list says it; no toast";
    EXPECT_TRUE(backend.requestsTo("GET", "/api/v1/promo-codes/totals-batch").empty());

    // Built without a restaurant. The load ends at once and leaves the back end alone.
    ApplyVoucherMobController blank;
    backend.clearRequests();
    testsupport::await(blank.fetchPublicPromoCodes());
    EXPECT_TRUE(backend.requests().empty()) << "no restaurant: nothing is asked";
    EXPECT_TRUE(blank.vouchers.empty());
}

// ---- delivery details ----

TEST_F(StorefrontControllers, ThePhoneEntryShowsTheNationalDigitsOfOnlyTheConfiguredDialCode)
{
    // The dial code is removed only in its full form with the plus sign, after blanks are trimmed.
    // A number with another country's code, with the code lacking its plus, or in national form
    // with a leading zero is shown as stored, and blanks alone become an empty field.
    const std::pair<const char*, const char*> rows[] = {
        {"+923001110004", "3001110004"},    {" +923001110004 ", "3001110004"}, {"923001110004", "923001110004"},
        {"+441234567890", "+441234567890"}, {"03001110004", "03001110004"},    {"  ", ""},
    };
    for (const auto& [stored, shown] : rows)
        EXPECT_EQ(AddUpdateDeliveryInstructionsMobController::nationalDigitsForPhoneField(QString::fromLatin1(stored)),
                  QString::fromLatin1(shown))
            << stored;
}

TEST_F(StorefrontControllers, TheDeliveryDetailsAreSavedFromACopyAndARefusedSaveChangesNothing)
{
    auto checkout = readyCheckout();
    ShippingAddress opened = checkout->checkoutAddress.value();
    // The address must name its owner; the body sent later is checked for it. It is set on the
    // checkout first, so that the editor starts from the checkout's own address.
    opened.linkedWithId = QStringLiteral("u1");
    testsupport::await(checkout->setAddress(opened));
    AddUpdateDeliveryInstructionsMobController editor(checkout->checkoutAddress.value());
    EXPECT_EQ(editor.entries.contactPhone, QStringLiteral("3001110004"));
    EXPECT_EQ(editor.selectedLabel.value(), QStringLiteral("Home")) << "no stored label: Home";

    using Entries = AddUpdateDeliveryInstructionsMobController::Entries;
    // The floor has a trailing blank on purpose: the request must carry it trimmed while the
    // address handed back keeps it.
    const Entries typed{QStringLiteral("3rd "), QStringLiteral("Street 5"), QStringLiteral("3001110005"),
                        QStringLiteral("Ring twice")};
    struct Refused {
        const char* phone;
        const char* toast;
    };
    for (const Refused& row : {Refused{"  ", "Please input and then proceed"}, Refused{"12", "Enter a valid phone number"}}) {
        toasts.clear();
        Entries e = typed;
        e.contactPhone = QString::fromLatin1(row.phone);
        EXPECT_FALSE(testsupport::await(editor.saveAddress(e)).value_or(true));
        EXPECT_EQ(toastTexts(), QStringList{QString::fromLatin1(row.toast)});
    }
    // Stands before any reply is prepared. It also means that setting the checkout's address twice
    // has not asked the back end for anything.
    EXPECT_TRUE(backend.requests().empty()) << "nothing is sent for a missing or wrong phone";

    // A PUT, because the address already has the id a1. The first save is refused and the second
    // accepted with the same entries, so the editor must still be usable after a refusal.
    backend.onSequence("PUT", "/api/v1/shipping-addresses/a1",
                       {ScriptedReply::json(422, areatest::refusal("VALIDATION_ERROR", "Floor is too long")),
                        ScriptedReply::json(200, areatest::envelope(R"({"id":"a1","floor":"3rd"})"))});
    editor.selectLabel(QStringLiteral("Work"));
    toasts.clear();
    EXPECT_FALSE(testsupport::await(editor.saveAddress(typed)).value_or(true));
    EXPECT_FALSE(editor.savedAddress);
    // The editor works on a copy of the checkout's address. Had it written into the shared one
    // before saving, the floor and the new number would show up here.
    EXPECT_EQ(checkout->checkoutAddress.value().floor, QString()) << "a refused save leaves the checkout's address as it was";
    EXPECT_EQ(checkout->checkoutAddress.value().contactNo, QStringLiteral("+923001110004"));

    ASSERT_TRUE(testsupport::await(editor.saveAddress(typed)).value_or(false));
    const auto puts = backend.requestsTo("PUT", "/api/v1/shipping-addresses/a1");
    ASSERT_EQ(puts.size(), 2u);
    const auto body = boost::json::parse(puts.back().body).as_object();
    EXPECT_EQ(body.at("floor").as_string(), "3rd");
    // The field holds the national digits only; the configured dial code is put back in front
    // before sending, the reverse of how the stored number was shown.
    EXPECT_EQ(body.at("contactNo").as_string(), "+923001110005");
    EXPECT_EQ(body.at("label").as_string(), "Work");
    EXPECT_EQ(body.at("linkedWithId").as_string(), "u1");
    ASSERT_TRUE(editor.savedAddress);
    // savedAddress is built from the entries and not from the reply, whose floor reads "3rd"
    // without the blank. What the editor does not show, such as the street address, comes over
    // from the address it was opened with.
    EXPECT_EQ(editor.savedAddress->floor, QStringLiteral("3rd ")) << "the address keeps the entries as typed";
    EXPECT_EQ(editor.savedAddress->deliveryInstruction, QStringLiteral("Ring twice"));
    EXPECT_EQ(editor.savedAddress->address, opened.address);
}

TEST_F(StorefrontControllers, AStoredLabelOtherThanTheThreeIsKeptUnlessAnotherIsChosen)
{
    // The label is free text and may come from elsewhere, so opening the editor must not replace
    // it by one of the offered labels. Only an address without any label falls back to Home.
    ShippingAddress a = addressAt("33.7296", "73.0553");
    a.label = QStringLiteral("Grandma's");
    AddUpdateDeliveryInstructionsMobController editor(a);
    EXPECT_EQ(editor.selectedLabel.value(), QStringLiteral("Grandma's"));
    EXPECT_FALSE(AddUpdateDeliveryInstructionsMobController::kLabels.contains(editor.selectedLabel.value()));
}

// ---- the listing's delivery address chooser ----

ShippingAddress saved(const char* id, const char* address, const char* lat = "", const char* lng = "", const char* label = "",
                      const char* city = "Islamabad")
{
    // A saved address given in short form; whatever a test does not mention stays empty, apart
    // from the city. The coordinates are texts, as they are stored, which allows missing and
    // unreadable ones.
    ShippingAddress a = ShippingAddress::empty();
    a.id = QString::fromLatin1(id);
    a.address = QString::fromLatin1(address);
    a.latitude = QString::fromLatin1(lat);
    a.longitude = QString::fromLatin1(lng);
    a.label = QString::fromLatin1(label);
    a.city = QString::fromLatin1(city);
    return a;
}

TEST(AddressChooser, TheSameAddressByIdByPointOrByItsText)
{
    using L = MorvessaSfrRestaurantsListingMobController;
    struct Row {
        ShippingAddress a, b;
        bool same;
        const char* why;
    };
    // Any one of the three matches is enough: id, point or text. Each needs something to compare:
    // empty ids, a point with only one coordinate and blank texts count as no match even when both
    // sides are equal.
    const Row rows[] = {
        {saved("a1", "X"), saved("a1", "Y"), true, "equal ids"},
        {saved("", "X"), saved("", "Y"), false, "empty ids never match"},
        {saved("a1", "X", "33.1", "73.1"), saved("a2", "Y", "33.1", "73.1"), true, "equal coordinate texts"},
        {saved("a1", "X", "33.1", ""), saved("a2", "Y", "33.1", ""), false, "a missing coordinate"},
        {saved("a1", " House 12 "), saved("a2", "House 12"), true, "equal trimmed texts"},
        {saved("a1", "  "), saved("a2", ""), false, "blank texts"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(L::addressMatchesSelected(r.a, r.b), r.same) << r.why;
}

TEST(AddressChooser, TheCardShowsALocatedAddressAndTheListLeavesTheCurrentOneOut)
{
    using L = MorvessaSfrRestaurantsListingMobController;
    // The current address has no point; a saved one with its id has: the card shows that one.
    const ShippingAddress current = saved("a2", "Office 4");
    // a2 carries the current address's id and a point. a3 has the same text as a1 apart from a
    // blank, and both are still listed among the others: only the current address is left out, not
    // repetitions within the list.
    std::vector<ShippingAddress> list = {saved("a1", "House 12", "33.7296", "73.0553"), saved("a2", "Office 4", "33.71", "73.06"),
                                         saved("a3", "House 12 ", "", "", "Home")};
    // Eight more, making ten candidates besides the current address, well over the five the
    // chooser shows.
    for (int i = 4; i <= 11; ++i)
        list.push_back(saved(QString::number(i).toLatin1().constData(), "Somewhere", "", "", "", ""));
    const L::AddressChoice c = L::addressChoice(current, list);
    EXPECT_EQ(c.shown.id, QStringLiteral("a2"));
    EXPECT_DOUBLE_EQ(c.latitude, 33.71);
    ASSERT_EQ(c.others.size(), 5u) << "at most five others";
    EXPECT_EQ(c.others[0].id, QStringLiteral("a1"));
    EXPECT_EQ(c.others[1].id, QStringLiteral("a3"));
    for (const ShippingAddress& a : c.others)
        EXPECT_NE(a.id, QStringLiteral("a2")) << "the current address is not repeated";

    // No saved address with a point: the first saved one, on the default point.
    const L::AddressChoice bare = L::addressChoice(saved("", ""), {saved("b1", "Street 1", "x", "y"), saved("b2", "Street 2")});
    EXPECT_EQ(bare.shown.id, QStringLiteral("b1"));
    EXPECT_DOUBLE_EQ(bare.latitude, L::kDefaultLatitude) << "a text that is not a number takes the default point";
    EXPECT_DOUBLE_EQ(bare.longitude, L::kDefaultLongitude);
}

// ---- opening hours at the checkout ----

// 1 March 2026 is a Sunday; the clock stands at 10:00 UTC, 15:00 in Karachi.
struct HoursRow {
    // The same hours apply to every day of the week in a row. `open` is the day's switch, and
    // `placed` says whether an order is possible at 15:00 in Karachi.
    const char* name;
    const char* opening;
    const char* closing;
    bool open;
    bool placed;
};

class CheckoutOpeningHours : public StorefrontControllers, public ::testing::WithParamInterface<HoursRow> {};

TEST_P(CheckoutOpeningHours, AClosedRestaurantIsNotOrderedFrom)
{
    backend.on("POST", "/api/v1/storefront/orders", ScriptedReply::json(200, placedReply("u1_b1_7", 7)));
    Business b = restaurant();
    // Five hours ahead of the clock's UTC. Judging the hours by UTC instead would turn some rows
    // around: at 10:00 the 09:00 to 14:00 restaurant would be open.
    b.timezone = QStringLiteral("Asia/Karachi");
    for (TimeSchedule& day : b.businessTimings) {
        day.openingTime = QString::fromLatin1(GetParam().opening);
        day.closingTime = QString::fromLatin1(GetParam().closing);
        day.isOpen = GetParam().open;
    }
    // Made without the key function that readyCheckout() passes in, so the checkout uses its own;
    // no key is looked at in this test.
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, b);
    testsupport::await(checkout->setAddress(addressAt("33.7296", "73.0553")));
    const bool confirmed = checkout->handleCheckoutClicked();
    EXPECT_EQ(confirmed, GetParam().placed);
    // After an accepted press the button is off, after a refused one it is on, so the two values
    // must always differ.
    EXPECT_TRUE(checkout->placeOrderEnabled.value() != confirmed) << "a refusal leaves Place Order on";
    if (confirmed) {
        EXPECT_TRUE(testsupport::await(checkout->selectPaymentMode()).value_or(false));
    }
    EXPECT_EQ(placements(), GetParam().placed ? 1u : 0u);
}

// A closing time earlier than the opening time means the next day: 14:00 to 03:00 includes 15:00,
// while 20:00 to 02:00 does not yet. 09:00 to 14:00 ended an hour ago. The last row has the switch
// off, and its 00:00 to 00:00 is not read as open all day.
INSTANTIATE_TEST_SUITE_P(Rows, CheckoutOpeningHours,
                         ::testing::Values(HoursRow{"OpenUntilElevenAtNight", "09:00", "23:00", true, true},
                                           HoursRow{"ClosedAtTwo", "09:00", "14:00", true, false},
                                           HoursRow{"OpenPastMidnight", "14:00", "03:00", true, true},
                                           HoursRow{"NotOpenYetTonight", "20:00", "02:00", true, false},
                                           HoursRow{"ADayMarkedClosed", "00:00", "00:00", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The countdown may outlast the opening hours; the back end's refusal of a closed restaurant is
// said in the same words and changes nothing.
TEST_F(StorefrontControllers, ARestaurantThatClosedMeanwhileIsRefusedAtPlacementAndByTheBackEnd)
{
    // Open from 9 to 10 in UTC, with the clock exactly on the closing time. The press at 10:00 is
    // accepted, so the closing minute still counts as open; one minute later the placement checks
    // again and stops.
    Business b = restaurant();
    b.timezone = QStringLiteral("UTC");
    for (TimeSchedule& day : b.businessTimings) {
        day.openingTime = QStringLiteral("09:00");
        day.closingTime = QStringLiteral("10:00");
    }
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(source, b);
    testsupport::await(checkout->setAddress(addressAt("33.7296", "73.0553")));
    ASSERT_TRUE(checkout->handleCheckoutClicked()) << "10:00 is still open";
    clock->advance(std::chrono::minutes(1));
    EXPECT_FALSE(testsupport::await(checkout->selectPaymentMode()).value_or(true));
    EXPECT_EQ(placements(), 0u) << "closed at 10:01: nothing is sent";
    EXPECT_TRUE(checkout->placeOrderEnabled.value());

    backend.on(
        "POST", "/api/v1/storefront/orders",
        ScriptedReply::json(
            409, areatest::refusal("BUSINESS_CLOSED_NOW", "Order can not be processed, as this store is currently closed")));
    // A second checkout at a restaurant that is open by its own record, so the order is sent and
    // the refusal can come only from the back end. The count of 1 includes both checkouts, the
    // first having sent nothing.
    auto open = readyCheckout();
    ASSERT_TRUE(open->handleCheckoutClicked());
    EXPECT_FALSE(testsupport::await(open->selectPaymentMode()).value_or(true));
    EXPECT_EQ(placements(), 1u);
    EXPECT_FALSE(open->placedOrder);
    EXPECT_FALSE(StorefrontCart().productLines().empty()) << "the cart stays for a later order";
    EXPECT_TRUE(open->placeOrderEnabled.value());
}

// Another address chosen for the storefront anywhere (the shared delivery address) becomes the
// checkout's once a burst of changes has settled, 350 ms after the last, with its area and totals;
// the checkout's own choice, echoed back through the shared address, is not taken twice.
TEST_F(StorefrontControllers, TheCheckoutFollowsTheSharedDeliveryAddressAfterABurstSettles)
{
    auto checkout = readyCheckout();
    ASSERT_EQ(checkout->checkoutAddress.value().latitude, QStringLiteral("33.7296"));
    // The shared address belongs to a controller that lives as long as the program, and the
    // checkout is only told which value to follow.
    auto shared = CustomBaseController::instance()->shippingAddressController();
    checkout->followSharedAddress(shared->selectedShippingAddress);
    // The first of two quick changes. It could not be delivered to, so if it were taken even for a
    // moment, the checkout would show an area and total the customer never asked for.
    ShippingAddress far = addressAt("34.0151", "71.5249"); // Peshawar: beyond every delivery area
    far.id = QStringLiteral("a2");
    far.address = QStringLiteral("University Road, Peshawar");
    ShippingAddress near = addressAt("33.7300", "73.0560");
    near.id = QStringLiteral("a3");
    near.address = QStringLiteral("House 14, F-7/2");
    shared->selectedShippingAddress.set(far);
    clock->advance(std::chrono::milliseconds(200));
    shared->selectedShippingAddress.set(near);
    // 549 ms after the first change but only 349 after the second. Nothing taken yet means that
    // the second change started the waiting time afresh.
    clock->advance(std::chrono::milliseconds(349));
    QCoreApplication::processEvents();
    EXPECT_EQ(checkout->checkoutAddress.value().id, QStringLiteral("a1")) << "taken before the burst settled";
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        QCoreApplication::processEvents();
        return checkout->checkoutAddress.value().id == QStringLiteral("a3");
    })) << "the shared address was not followed";
    EXPECT_TRUE(checkout->deliverable.value());
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress.address,
              QStringLiteral("House 14, F-7/2"));
    // The new address lies in the same area, so the charge of 150 and the total are unchanged.
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 1450"));

    // Chosen at the checkout itself: set once, and its echo through the shared address changes nothing.
    const size_t before = backend.requests().size();
    ASSERT_TRUE(testsupport::await(checkout->selectShippingAddress(addressAt("33.7296", "73.0553"))));
    clock->advance(std::chrono::milliseconds(400));
    QCoreApplication::processEvents();
    EXPECT_EQ(checkout->checkoutAddress.value().id, QStringLiteral("a1"));
    EXPECT_EQ(shared->selectedShippingAddress.value().id, QStringLiteral("a1"));
    EXPECT_EQ(backend.requests().size(), before) << "the address was validated again by the back end";
}

// The restaurant is read again just before the order goes: closed for the moment since its menu
// was read, nothing is sent; open, the order goes, and the back end's own refusal (its day not
// started) is the failed write's toast, nothing placed and the cart kept. A restaurant that cannot
// be read again is judged on the record held before.
TEST_F(StorefrontControllers, TheRestaurantIsReadAgainAsTheOrderGoesAndTheBackEndsRefusalIsTheWritesFailure)
{
    const std::string menu = "/api/v1/storefront/businesses/b1/menu";
    // The restaurant as the back end sends it now, open all week, closed for the moment or not.
    const auto menuOf = [](bool closedForNow) {
        Business b = restaurant();
        b.isTemporarilyClosed = closedForNow;
        boost::json::object data{{"business", b.toMap()}, {"Products", boost::json::array()}};
        return ScriptedReply::json(200, areatest::envelope(boost::json::serialize(data)));
    };
    // One menu reply for each of the three placements, in order: open, closed for the moment, and
    // a failed read. A placement that read the menu twice would shift the others onto the wrong
    // reply.
    backend.onSequence("GET", menu,
                       {menuOf(false), menuOf(true), ScriptedReply::json(500, areatest::refusal("INTERNAL_SERVER_ERROR"))});
    // Only two order replies for three placements, because the middle one must stop before
    // sending.
    backend.onSequence("POST", "/api/v1/storefront/orders",
                       {ScriptedReply::json(409, areatest::refusal("BUSINESS_DAY_NOT_OPEN", "Day not open")),
                        ScriptedReply::json(200, placedReply("u1_b1_8", 8))});

    // Open, but its day not started: the back end refuses the write, and that is its failure.
    auto checkout = readyCheckout();
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    const QStringList before = toastTexts();
    EXPECT_FALSE(testsupport::await(checkout->selectPaymentMode()).value_or(true));
    EXPECT_EQ(backend.requestsTo("GET", menu).size(), 1u);
    EXPECT_EQ(placements(), 1u) << "the restaurant's day is the back end's to judge";
    EXPECT_FALSE(checkout->placedOrder);
    EXPECT_GT(toastTexts().size(), before.size()) << "the refusal was not told";
    EXPECT_FALSE(StorefrontCart().productLines().empty()) << "the cart stays for a later order";
    EXPECT_TRUE(checkout->placeOrderEnabled.value());
    EXPECT_FALSE(checkout->isPlacing.value());

    // Closed for the moment since its menu was read: nothing is sent.
    auto later = readyCheckout();
    ASSERT_TRUE(later->handleCheckoutClicked());
    EXPECT_FALSE(testsupport::await(later->selectPaymentMode()).value_or(true));
    EXPECT_EQ(placements(), 1u) << "closed for the moment: nothing is sent";
    EXPECT_TRUE(later->business.isTemporarilyClosed) << "the record read again is the one judged";
    EXPECT_TRUE(later->placeOrderEnabled.value());

    // A restaurant that cannot be read again is judged on the record held before.
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_TRUE(testsupport::await(checkout->selectPaymentMode()).value_or(false));
    EXPECT_EQ(placements(), 2u);
    ASSERT_TRUE(checkout->placedOrder);
}

// A guest at a table: a closed day is told before the cart goes, and the back end's refusal of
// one is told in the same words, never as the till's "start the day".
TEST_F(StorefrontControllers, AGuestIsToldTheStoreIsClosedBeforeTheCartGoesAndWhenTheBackEndRefusesIt)
{
    const QString closed = QStringLiteral("Order can not be processed, as this store is currently closed");
    const std::string bootstrap = "/api/v1/public/table-qr/demo-table-t1/bootstrap";
    const std::string orders = "/api/v1/public/table-qr/demo-table-t1/orders";
    // The table's context with the business day open or closed. It has no menu, which the submit
    // does not need.
    const auto context = [](bool open) {
        return ScriptedReply::json(
            200,
            areatest::envelope(
                std::string(
                    R"({"context":{"business":{"id":"b1","name":"Demo Grill House"},"table":{"id":"t1","tableName":"T1"},"businessDayOpen":)")
                + (open ? "true" : "false") + "}}"));
    };
    // submitOrder() reads the context itself before each sending; bootstrap() is not called here.
    // The three replies belong to the three submits: closed, open but refused by the back end,
    // open and accepted.
    backend.onSequence("GET", bootstrap, {context(false), context(true), context(true)});
    backend.onSequence("POST", orders,
                       {ScriptedReply::json(409, areatest::refusal("BUSINESS_DAY_NOT_OPEN", "Day not open")),
                        ScriptedReply::json(200, areatest::envelope(R"({"orderId":"g-1","orderNo":3})"))});
    TableQrGuestController guest(source, QStringLiteral("demo-table-t1"));
    guest.addProduct(line(QStringLiteral("p21"), 450, 0));

    EXPECT_FALSE(testsupport::await(guest.submitOrder()).value_or(true));
    EXPECT_EQ(backend.requestsTo("POST", orders).size(), 0u) << "nothing is sent while the day is closed";
    EXPECT_EQ(toastTexts().value(toastTexts().size() - 1), closed);
    EXPECT_FALSE(guest.isSubmitting.value());
    EXPECT_EQ(guest.cartCount(), 1);

    // The context said open, so the order is sent, and the refusal arrives with the order's reply.
    // The guest must get the same sentence as before and not the back end's "Day not open".
    EXPECT_FALSE(testsupport::await(guest.submitOrder()).value_or(true));
    EXPECT_EQ(backend.requestsTo("POST", orders).size(), 1u);
    EXPECT_EQ(toastTexts().value(toastTexts().size() - 1), closed);
    EXPECT_EQ(guest.cartCount(), 1) << "the cart stays";

    EXPECT_TRUE(testsupport::await(guest.submitOrder()).value_or(false));
    EXPECT_TRUE(guest.orderSent.value());
}

// ---- the voucher's use ----

PromoCode tenPercent()
{
    // fromMap() reports reading problems through this argument; the voucher here is complete, so
    // it is not looked at. A minimum of -1 means none, and the dates cover the clock's 1 March
    // 2026.
    jsonio::ReadStatus status;
    return PromoCode::fromMap(boost::json::parse(R"({"id":"v1","code":"SAVE10","discountTypeCode":"02","discount":10,
        "minOrderAmount":-1,"isPublic":true,"startedDate":"2026-01-01T00:00:00Z","endDate":"2026-12-31T00:00:00Z"})")
                                  .as_object(),
                              status);
}

TEST_F(StorefrontControllers, APlacedOrdersVoucherUseIsAskedToBeRecordedOnceAndAnOrderWithoutOneAsksNothing)
{
    // The placed order comes back with its own id, its restaurant and the voucher in its cart, the
    // three things the record of use is checked for below.
    backend.on("POST", "/api/v1/storefront/orders",
               ScriptedReply::json(200, areatest::envelope(R"({"id":"u1_b1_7","serialNo":7,"senderInfo":{"id":"b1"},
                   "cart":{"discountType":"PROMO_CODE","promoCode":{"code":"SAVE10"}}})")));
    backend.on("POST", "/api/v1/promo-codes/usages", ScriptedReply::json(200, areatest::envelope(R"({"recorded":true})")));
    auto checkout = readyCheckout();
    // The voucher as the cart puts it on the order; the checkout's totals follow it.
    ASSERT_TRUE(storefront_cart_steps::applyVoucher(tenPercent(), [checkout] { checkout->setUpOrderCalculations(); }));
    EXPECT_EQ(checkout->summary.voucherCode.value(), QStringLiteral("SAVE10"));
    // Ten percent is taken from the products only: 1,300 - 130 = 1,170, and the full 150 for
    // delivery is added afterwards.
    EXPECT_EQ(checkout->summary.grandTotalText.value(), QStringLiteral("Rs. 1320")) << "1,300 less 130, with 150 delivery";
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    ASSERT_TRUE(testsupport::await(checkout->selectPaymentMode()).value_or(false));
    // The record of use is sent on its own after the placement has already answered, so it has to
    // be waited for. The customer's order does not depend on it.
    ASSERT_TRUE(testsupport::waitUntil([this] { return !backend.requestsTo("POST", "/api/v1/promo-codes/usages").empty(); }));
    const auto asked = backend.requestsTo("POST", "/api/v1/promo-codes/usages");
    ASSERT_EQ(asked.size(), 1u);
    const auto body = boost::json::parse(asked.front().body).as_object();
    EXPECT_EQ(body.at("orderId").as_string(), "u1_b1_7");
    EXPECT_EQ(body.at("promoCode").as_string(), "SAVE10");
    EXPECT_EQ(body.at("businessId").as_string(), "b1");

    backend.on("POST", "/api/v1/storefront/orders", ScriptedReply::json(200, placedReply("u1_b1_8", 8)));
    // The first order emptied the cart, so the second needs a line of its own.
    StorefrontCart().addConfigured({line(QStringLiteral("p1"), 650, 0), {}, 1});
    // The menu opened again starts the next order as it starts every order.
    OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
        // Placing an order also clears the order in progress. The customer and the delivery type
        // must be set again or the next press would be refused.
        box.order.receiverInfo.id = QStringLiteral("u1");
        box.order.deliveryType = QStringLiteral("HOME_DELIVERY");
    });
    auto plain = readyCheckout();
    ASSERT_TRUE(plain->handleCheckoutClicked());
    ASSERT_TRUE(testsupport::await(plain->selectPaymentMode()).value_or(false));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/promo-codes/usages").size(), 1u) << "no voucher, no record";
}

// ---- the restaurant list's filters and tabs ----

struct SeedRow {
    // `applied` are the ids handed to the sheet when it opens and `handedBack` those it would
    // return unchanged. The three lists between hold at most one id each.
    const char* name;
    QStringList applied;
    QStringList sort, delivery, rating; // each group's choice after opening ("" for none)
    bool active;
    QStringList handedBack;
};

class FilterSheetSeeding : public ::testing::TestWithParam<SeedRow> {};

TEST_P(FilterSheetSeeding, OpensOnTheAppliedChoices)
{
    FiltersSidebarController f;
    // A choice made before the sheet is opened. Opening must replace it, so the rating is empty in
    // the rows that do not name one.
    f.chooseRadio(QStringLiteral("ID_RATING"), QStringLiteral("ID_RATING_3POINT5PLUS")); // left over from an unapplied edit
    f.initializeWithCurrentState(GetParam().applied, {QStringLiteral("FILTER_CATE_x")});
    // value(0) of an empty list is an empty string, the same as a group without a choice returns,
    // so the rows can write {} for "none".
    EXPECT_EQ(f.selectedRadio(QStringLiteral("ID_SORT")), GetParam().sort.value(0));
    EXPECT_EQ(f.selectedRadio(QStringLiteral("ID_DELIVERY_TIME")), GetParam().delivery.value(0));
    EXPECT_EQ(f.selectedRadio(QStringLiteral("ID_RATING")), GetParam().rating.value(0));
    EXPECT_EQ(f.hasActiveFilters(), GetParam().active);
    EXPECT_EQ(f.allSelectedRadios(), GetParam().handedBack);
    EXPECT_TRUE(f.allSelectedCheckboxes().isEmpty()) << "no group takes category ids";
}

// An id belongs to a group by its prefix, even if the group does not offer it, as ID_SORT_DISTANCE
// shows; "OTHER" has no known prefix and is dropped. A group holds one choice, so the later of two
// sort ids remains. A recommended choice still counts as a filter.
INSTANTIATE_TEST_SUITE_P(
    Rows, FilterSheetSeeding,
    ::testing::Values(SeedRow{"TopRatedAndFour",
                              {QStringLiteral("ID_SORT_TOP_RATED"), QStringLiteral("ID_RATING_4POINT0PLUS")},
                              {QStringLiteral("ID_SORT_TOP_RATED")},
                              {},
                              {QStringLiteral("ID_RATING_4POINT0PLUS")},
                              true,
                              {QStringLiteral("ID_SORT_TOP_RATED"), QStringLiteral("ID_RATING_4POINT0PLUS")}},
                      SeedRow{"TheLaterSortWins",
                              {QStringLiteral("ID_SORT_QUICK_DELIVERY"), QStringLiteral("ID_SORT_DELIVERY_CHARGES")},
                              {QStringLiteral("ID_SORT_DELIVERY_CHARGES")},
                              {},
                              {},
                              true,
                              {QStringLiteral("ID_SORT_DELIVERY_CHARGES")}},
                      SeedRow{"AnUnknownIdOfAKnownPrefixIsKept",
                              {QStringLiteral("ID_SORT_DISTANCE")},
                              {QStringLiteral("ID_SORT_DISTANCE")},
                              {},
                              {},
                              true,
                              {QStringLiteral("ID_SORT_DISTANCE")}},
                      SeedRow{"RecommendedOfDeliveryCountsAsActive",
                              {QStringLiteral("ID_DELIVERY_RECOMMENDED"), QStringLiteral("OTHER")},
                              {},
                              {QStringLiteral("ID_DELIVERY_RECOMMENDED")},
                              {},
                              true,
                              {QStringLiteral("ID_DELIVERY_RECOMMENDED")}},
                      SeedRow{"NothingApplied", {}, {}, {}, {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilterSheet, ChoicesComeBackInGroupOrderABackActionRevertsAndClearingKeepsTheBackup)
{
    FiltersSidebarController f;
    // Opening also sets the backup to which a back action returns.
    f.initializeWithCurrentState({QStringLiteral("ID_SORT_TOP_RATED")}, {});
    EXPECT_TRUE(f.chooseRadio(QStringLiteral("ID_RATING"), QStringLiteral("ID_RATING_4POINT5PLUS")));
    EXPECT_TRUE(f.chooseRadio(QStringLiteral("ID_SORT"), QStringLiteral("ID_SORT_QUICK_DELIVERY")));
    // False means that nothing changed; the choice itself stays.
    EXPECT_FALSE(f.chooseRadio(QStringLiteral("ID_SORT"), QStringLiteral("ID_SORT_QUICK_DELIVERY"))) << "the chosen one again";
    EXPECT_EQ(f.allSelectedRadios(),
              (QStringList{QStringLiteral("ID_SORT_QUICK_DELIVERY"), QStringLiteral("ID_RATING_4POINT5PLUS")}))
        << "group order, not the order chosen";
    f.revertToBackup();
    EXPECT_EQ(f.allSelectedRadios(), QStringList{QStringLiteral("ID_SORT_TOP_RATED")});
    // Clears the choices but not the backup, so leaving the sheet without applying still brings
    // back what was applied before.
    f.clearAllAppliedFilters();
    EXPECT_FALSE(f.hasActiveFilters());
    f.revertToBackup();
    EXPECT_EQ(f.allSelectedRadios(), QStringList{QStringLiteral("ID_SORT_TOP_RATED")}) << "clearing does not renew the backup";
    f.toggleExpanded(QStringLiteral("ID_SORT"));
    // Folded after a single toggle, so the group was open to begin with.
    EXPECT_FALSE(f.isExpanded(QStringLiteral("ID_SORT")));
    EXPECT_EQ(f.allSelectedRadios(), QStringList{QStringLiteral("ID_SORT_TOP_RATED")}) << "a folded group keeps its choice";
}

// A category reduced to what the tabs use: its id and name, its place in the order and whether it
// is available.
Category tabCategory(const char* id, const char* name, int64_t order, bool available = true)
{
    Category c;
    c.id = QString::fromLatin1(id);
    c.name = QString::fromLatin1(name);
    c.showOrder = order;
    c.isAvailable = available;
    return c;
}

TEST(RestaurantTabs, AreTheCarriedAvailableCategoriesByShowOrderAfterAll)
{
    using L = MorvessaSfrRestaurantsListingMobController;
    // Listed in another order than their showOrder. "off" is not available and "none" is carried
    // by no restaurant; both have order 0 and would come first if they were not left out.
    const std::vector<Category> known{tabCategory("bbq", "BBQ", 3), tabCategory("fast", "Fast Food", 1),
                                      tabCategory("desi", "Desi", 2), tabCategory("off", "Closed kind", 0, false),
                                      tabCategory("none", "Nobody's", 0)};
    Business a = Business::empty(BusinessConfigDefaults::builtIn());
    // Besides bbq this restaurant carries an unavailable category, one that is not known and an
    // empty id. None of these may give a tab.
    a.categoryIds = {QStringLiteral("bbq"), QStringLiteral("off"), QStringLiteral("missing"), QString()};
    Business b = a;
    b.categoryIds = {QStringLiteral("desi"), QStringLiteral("fast"), QStringLiteral("bbq")};
    QStringList names;
    for (const Category& c : L::categoryTabs({a, b}, known))
        names << c.id;
    // By showOrder fast 1, desi 2, bbq 3, after the fixed "all". bbq is carried by both
    // restaurants and appears once.
    EXPECT_EQ(names, (QStringList{QStringLiteral("all"), QStringLiteral("fast"), QStringLiteral("desi"), QStringLiteral("bbq")}));
    names.clear();
    for (const Category& c : L::categoryTabs({}, known))
        names << c.id;
    // Five known categories and "all". Here the list is taken as it is, without sorting by
    // showOrder and with the unavailable one, so bbq follows directly after "all".
    EXPECT_EQ(names.size(), 6) << "none carried: every known category in its own order, after All";
    EXPECT_EQ(names.value(1), QStringLiteral("bbq"));
}

TEST_F(StorefrontControllers, ATabNarrowsTheListAndSetsTheAppliedFiltersAsideWhileTheBadgeKeepsThem)
{
    using L = MorvessaSfrRestaurantsListingMobController;
    L listing(source);
    // The delivery time is filled in twice, as the area's text with its unit and as the number of
    // minutes worked out from it.
    auto card = [](const char* id, const char* category, int64_t minutes) {
        RestaurantCardData c;
        c.business = restaurant();
        c.business.id = QString::fromLatin1(id);
        c.business.categoryIds = {QString::fromLatin1(category)};
        c.area.estimatedDeliveryTime = QString::number(minutes);
        c.area.deliveryTimeType = QStringLiteral("03");
        c.deliveryMinutes = minutes;
        return c;
    };
    listing.restaurants.set({card("x", "bbq", 45), card("y", "desi", 25), card("z", "bbq", 15)});
    listing.setKnownCategories({tabCategory("bbq", "BBQ", 1), tabCategory("desi", "Desi", 2)});
    const auto shown = [&listing] {
        QStringList ids;
        for (const auto& c : listing.visibleCards())
            ids << c.business.id;
        return ids.join(u',');
    };
    EXPECT_EQ(shown(), QStringLiteral("x,y,z"));
    // A time choice measures from the address's point: without one the apply stops.
    listing.applyBusinessFilters({QStringLiteral("ID_DELIVERY_TIME_30MINUTES")}, {});
    EXPECT_EQ(listing.activeFilterCount.value(), 0);
    EXPECT_TRUE(listing.appliedOptionIds.isEmpty());
    EXPECT_EQ(shown(), QStringLiteral("x,y,z"));
    listing.address.latitude = QStringLiteral("33.7");
    listing.address.longitude = QStringLiteral("73.07");
    // The 30-minute limit drops x with its 45, and the quick order puts z with 15 before y with
    // 25. Two choices make the badge 2.
    listing.applyBusinessFilters({QStringLiteral("ID_DELIVERY_TIME_30MINUTES"), QStringLiteral("ID_SORT_QUICK_DELIVERY")}, {});
    EXPECT_EQ(shown(), QStringLiteral("z,y"));
    EXPECT_EQ(listing.activeFilterCount.value(), 2);
    // Index 0 is "all", so 1 is BBQ. x comes back although it misses the time limit, and the order
    // is the list's own again.
    listing.handleClick(1);
    EXPECT_EQ(shown(), QStringLiteral("x,z")) << "the BBQ tab, unfiltered";
    EXPECT_EQ(listing.activeFilterCount.value(), 2) << "the badge keeps its number";
    EXPECT_EQ(listing.appliedOptionIds.size(), 2) << "and the sheet its choices";
    // Filters applied while a tab is chosen work within it: of x with 45 and z with 15 only z is
    // within 20 minutes, and y does not return.
    listing.applyBusinessFilters({QStringLiteral("ID_DELIVERY_TIME_20MINUTES")}, {});
    EXPECT_EQ(shown(), QStringLiteral("z"));
    // Applying nothing removes the filters but not the tab, so the two BBQ restaurants remain and
    // not all three.
    listing.applyBusinessFilters({}, {});
    EXPECT_EQ(listing.activeFilterCount.value(), 0);
    EXPECT_EQ(shown(), QStringLiteral("x,z"));
}

// ---- the menu's quantity pill, its pictures and its reviews ----

Product simpleProduct(const char* id, int64_t price, const char* picture = "")
{
    // A product approved, active, sold online and available now, so that the menu has no reason of
    // its own to hide it or to refuse adding it. Without a picture argument its list of pictures
    // stays empty.
    Product p = line(QString::fromLatin1(id), price, 0);
    p.approvalStatus = QStringLiteral("01");
    p.status = QStringLiteral("01");
    p.productType = QStringLiteral("G");
    p.sellOnline = true;
    p.isCurrentlyAvailable = true;
    if (*picture)
        p.imageUrls = {QString::fromLatin1(picture)};
    return p;
}

TEST_F(StorefrontControllers, ThePillStaysOpenTwoSecondsAfterItsLastUseAndClosesAtOnceOnTheLastMinus)
{
    // The fixture's burgers are removed so that the counts below are those of this product alone.
    StorefrontCart().clear();
    VkSfrRestaurantsItemsListingMobController menu(source, restaurant(), AreaInfo{});
    const Product p = simpleProduct("p7", 500);
    ASSERT_EQ(menu.handlePlusClick(p), VkSfrRestaurantsItemsListingMobController::Plus::added);
    EXPECT_TRUE(menu.isPillShown(QStringLiteral("p7")));
    // Three quarters of the two seconds are used up before the next press. If that press did not
    // start them afresh, the pill would close during the following 1,999 ms.
    clock->advance(std::chrono::milliseconds(1500));
    menu.handlePillPlusClick(p);
    EXPECT_EQ(menu.getItemCartCount(p), 2);
    clock->advance(std::chrono::milliseconds(1999));
    EXPECT_TRUE(menu.isPillShown(QStringLiteral("p7"))) << "the second use started two seconds afresh";
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(menu.isPillShown(QStringLiteral("p7")));
    menu.showPill(QStringLiteral("p7")); // a tap on the count circle
    // Two units are in the cart. The first minus leaves one and the pill open, the second takes
    // the last and closes it without waiting.
    menu.handleMinusClick(p);
    EXPECT_TRUE(menu.isPillShown(QStringLiteral("p7"))) << "one left";
    menu.handleMinusClick(p);
    EXPECT_FALSE(menu.isPillShown(QStringLiteral("p7"))) << "the last one went";
    EXPECT_EQ(menu.getItemCartCount(p), 0);
    // Closing at once must also cancel the running hide timer; one left over could close a pill
    // that is opened again soon after.
    EXPECT_EQ(clock->pendingTimers(), 0u) << "no hide timer is left running";
}

TEST_F(StorefrontControllers, TheFirstSixteenDistinctApprovedPicturesAreLoadedAheadTwelveMillisecondsApart)
{
    const QString a = QStringLiteral("https://img.example/a.png");
    std::vector<Product> products;
    // Placed first, so that a prefetch that ignored the approval would begin with its picture.
    Product unapproved = simpleProduct("p0", 100, "https://img.example/hidden.png");
    unapproved.approvalStatus = QStringLiteral("02");
    products.push_back(unapproved);
    products.push_back(simpleProduct("p1", 100, "https://img.example/a.png"));
    products.push_back(simpleProduct("p2", 100, "https://img.example/a.png"));
    products.push_back(simpleProduct("p3", 100));
    // Twenty more products with a picture each. With the shared one of p1 and p2 that makes 21
    // different approved pictures, five more than are fetched ahead.
    for (int i = 4; i < 24; ++i)
        products.push_back(simpleProduct(QStringLiteral("p%1").arg(i).toLatin1().constData(), 100,
                                         QStringLiteral("https://img.example/%1.png").arg(i).toLatin1().constData()));
    VkSfrRestaurantsItemsListingMobController menu(source, restaurant(), AreaInfo{});
    // Puts the products into the menu without a request; choosing the category for everything then
    // fills the list from which the pictures are taken.
    sftest::fileMenu(menu, products);
    menu.onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    const std::vector<QString> ahead = menu.prefetchImageAddresses();
    ASSERT_EQ(ahead.size(), 16u);
    EXPECT_EQ(ahead.front(), a) << "not the unapproved product's, and a only once";
    EXPECT_EQ(ahead[1], QStringLiteral("https://img.example/4.png"));
    EXPECT_EQ(std::count(ahead.begin(), ahead.end(), a), 1);
    std::vector<std::pair<QString, int64_t>> loaded;
    const fw::Millis start = clock->elapsed();
    // Replaces the real loading and notes each address with the time passed on the virtual clock
    // since the start.
    menu.prefetchImage = [&loaded, start, this](const QString& address) {
        loaded.emplace_back(address, (clock->elapsed() - start).count());
    };
    menu.prefetchTopProductImages();
    // The first picture goes at 0 ms and the eighth at 7 × 12 = 84. The next advance ends at 180 =
    // 15 × 12, the moment of the sixteenth.
    clock->advance(std::chrono::milliseconds(12 * 7));
    EXPECT_EQ(loaded.size(), 8u) << "eight by 84 ms, one every 12 ms";
    clock->advance(std::chrono::milliseconds(12 * 8));
    ASSERT_EQ(loaded.size(), 16u);
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].first, ahead[i]);
        EXPECT_EQ(loaded[i].second, int64_t(12 * i));
    }
    clock->advance(std::chrono::seconds(1));
    EXPECT_EQ(loaded.size(), 16u) << "the first sixteen only";
}

TEST_F(StorefrontControllers, TheReviewsPreviewIsTheFiveNewestAndAFailedLoadEmptiesIt)
{
    backend.on("GET", "/api/v1/reviews",
               ScriptedReply::json(200, areatest::envelope(R"({"Reviews":[{"id":"r1","rating":5,"receiverName":"Ayesha"},
                   {"id":"r2","rating":4,"receiverName":""}]})")));
    VkSfrRestaurantsItemsListingMobController menu(source, restaurant(), AreaInfo{});
    testsupport::await(menu.loadBusinessReviewsPreview(QStringLiteral("b1")));
    ASSERT_EQ(menu.reviewsPreview.value().size(), 2u);
    const std::string target = backend.requestsTo("GET", "/api/v1/reviews").front().target;
    EXPECT_NE(target.find("businessId=b1"), std::string::npos);
    EXPECT_NE(target.find("featureType=business"), std::string::npos);
    EXPECT_NE(target.find("5"), std::string::npos);
    // A new reply for the same path. Unlike the reviews pop-up, which keeps what it last showed,
    // the menu's preview is emptied by a failed load.
    backend.on("GET", "/api/v1/reviews", ScriptedReply::json(500, areatest::refusal("INTERNAL_SERVER_ERROR")));
    testsupport::await(menu.loadBusinessReviewsPreview(QStringLiteral("b1")));
    EXPECT_TRUE(menu.reviewsPreview.value().empty());
}

// ---- reservable products ----

struct BookingRow {
    // `date` is the day reserved for, `ahead` how many days before it the booking opens, and `now`
    // the time on the restaurant's wall.
    const char* name;
    const char* date;
    int64_t ahead;
    QDateTime now; // on the business's clock (no default business: UTC+5)
    bool open;
};

class ReservationBooking : public ::testing::TestWithParam<BookingRow> {};

TEST_P(ReservationBooking, OpensAtOneMinutePastMidnightTheDaysAheadGiven)
{
    Product p = Product::empty();
    p.isReservationDeal = true;
    ReservationRules rules = ReservationRules::empty();
    rules.reservationDate = QString::fromLatin1(GetParam().date);
    rules.advanceBookingDays = GetParam().ahead;
    p.reservationRules = rules;
    // The row's time is marked as UTC only to have a fixed carrier for its date and hour;
    // toUtcMoment() then reads it as business time. With the default of UTC+5, 00:01 on 7 June is
    // 19:01 UTC on 6 June.
    const QDateTime wall(GetParam().now.date(), GetParam().now.time(), Qt::UTC);
    EXPECT_EQ(VkSfrRestaurantsItemsListingMobController::isReservationBookingStarted(p, BusinessDateTime::toUtcMoment(wall)),
              GetParam().open);
}

// Three days before 10 June is 7 June: closed at 00:00, open at 00:01. With no days ahead the
// booking opens on the day itself. A date that cannot be read gives no opening moment to wait for,
// so the product counts as open.
INSTANTIATE_TEST_SUITE_P(
    Rows, ReservationBooking,
    ::testing::Values(BookingRow{"JustBefore", "2026-06-10", 3, QDateTime(QDate(2026, 6, 7), QTime(0, 0)), false},
                      BookingRow{"AtOneMinutePast", "2026-06-10", 3, QDateTime(QDate(2026, 6, 7), QTime(0, 1)), true},
                      BookingRow{"NoDaysAheadOpensOnTheDay", "2026-06-10", 0, QDateTime(QDate(2026, 6, 10), QTime(0, 1)), true},
                      BookingRow{"NoDaysAheadNotTheDayBefore", "2026-06-10", -2, QDateTime(QDate(2026, 6, 9), QTime(23, 0)),
                                 false},
                      BookingRow{"ADateThatDoesNotRead", "10/06/2026", 3, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StorefrontControllers, AReservableProductIsNeverQuickAddedAndUnopenedBookingSaysSo)
{
    VkSfrRestaurantsItemsListingMobController menu(source, restaurant(), AreaInfo{});
    Product p = simpleProduct("r1", 2500);
    p.isReservationDeal = true;
    ReservationRules rules = ReservationRules::empty();
    // Far ahead of the clock's 1 March, so the booking has not begun.
    rules.reservationDate = QStringLiteral("2026-12-24");
    p.reservationRules = rules;
    StorefrontCart().clear();
    // The plus of such a product leads to its page instead of the cart, so the count stays 0
    // whether or not the booking is open.
    EXPECT_EQ(menu.handlePlusClick(p), VkSfrRestaurantsItemsListingMobController::Plus::openDetail);
    EXPECT_EQ(menu.getItemCartCount(p), 0);
    testsupport::await(menu.bookReservation(p));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Booking is not open yet for this reservation.")));
}

// ---- sign-in from the cart, and a new delivery address ----

// The cart judges only the sign-in: a restaurant closed for the moment, or by its hours, and an
// empty cart go on to the checkout, which refuses them (nothing is said on the cart).
TEST_F(StorefrontControllers, TheCartOfAClosedRestaurantOrAnEmptyCartGoesOnToTheCheckoutWhichJudgesIt)
{
    // Two carts that the checkout would refuse, one for its restaurant and one for having no
    // lines. The cart page must let both through.
    const struct {
        const char* name;
        bool closed;
        bool empty;
    } rows[] = {{"closed_for_the_moment", true, false}, {"empty_cart", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Business b = restaurant();
        b.isTemporarilyClosed = row.closed;
        OnlineOrderUtil::getInstance().onlineBusiness = b;
        if (row.empty)
            StorefrontCart().clear();
        auto cart = std::make_shared<CartSelectedItemsMobController>();
        cart->setValues();
        // Compared as a whole afterwards, so any new toast would fail the row and not only the
        // ones expected from the checkout.
        const QStringList before = toastTexts();
        EXPECT_TRUE(cart->proceedToCheckout());
        EXPECT_EQ(toastTexts(), before);
    }
}

TEST_F(StorefrontControllers, ASignedOutCustomerIsSignedInFromTheCartAndTheOrderIsTheirsAfterwards)
{
    // A user without an id counts as signed out.
    Session::storeLoggedInUser(User{});
    // The cart of the restaurant whose menu filled it.
    OnlineOrderUtil::getInstance().onlineBusiness = restaurant();
    OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) { box.order.receiverInfo = {}; });
    // Stands in for the customer at the sign-in: keeps its completion to run once signed in.
    struct HeldSignIn final : StorefrontSignIn {
        void open(std::function<void()> completed) override { completion = std::move(completed); }
        std::function<void()> completion;
    };
    auto signIn = std::make_shared<HeldSignIn>();
    auto cart = std::make_shared<CartSelectedItemsMobController>(signIn);
    // A reference to the member of the shared object, so it sees the function that open() stores
    // there later; a copy taken now would stay empty.
    std::function<void()>& completion = signIn->completion;
    EXPECT_FALSE(cart->proceedToCheckout());
    ASSERT_TRUE(completion) << "the sign-in was opened";
    User u;
    u.id = QStringLiteral("u9");
    u.name = QStringLiteral("Sara");
    // The user is stored before the completion runs, as at a real sign-in, because the completion
    // takes the customer's id and name from the session.
    Session::storeLoggedInUser(u);
    completion();
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.receiverInfo.id, QStringLiteral("u9"));
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.billingAddress.firstName, QStringLiteral("Sara"));
    // The same cart goes on without being built again, now that somebody is signed in.
    EXPECT_TRUE(cart->proceedToCheckout());
}

TEST_F(StorefrontControllers, ANewAddressIsCreatedWithTheIdTheBackEndGivesAndASavedOneIsUpdated)
{
    backend.on(
        "POST", "/api/v1/shipping-addresses",
        ScriptedReply::json(200, areatest::envelope(R"({"id":"addr-new","address":"House 12, F-7/2","linkedWithId":"u1"})")));
    backend.on("PUT", "/api/v1/shipping-addresses/a1", ScriptedReply::json(200, areatest::envelope(R"({"id":"a1"})")));
    // Takes over the point but not the id, so the address counts as new although it was made from
    // one with the id a1. The customer's id is passed in as its owner.
    const ShippingAddress fresh = MorvessaSfrRestaurantsListingMobController::newAddressFrom(addressAt("33.7296", "73.0553"),
                                                                                             QStringLiteral("u1"), QString());
    EXPECT_TRUE(fresh.id.isEmpty());
    EXPECT_EQ(fresh.latitude, QStringLiteral("33.7296"));
    EXPECT_TRUE(fresh.floor.isEmpty());
    AddUpdateDeliveryInstructionsMobController editor(fresh);
    ASSERT_TRUE(
        testsupport::await(editor.saveAddress({QStringLiteral("2"), QString(), QStringLiteral("3001110004"), QString()})));
    ASSERT_TRUE(editor.savedAddress);
    // The id comes from the reply. Without it the next save of the same address would create it a
    // second time.
    EXPECT_EQ(editor.savedAddress->id, QStringLiteral("addr-new"));
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/shipping-addresses").size(), 1u);
    EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/shipping-addresses/a1").size(), 0u);
    // This one has an id and goes out as a PUT to its own path. The number of POSTs must stay at
    // the one made above.
    AddUpdateDeliveryInstructionsMobController saved(addressAt("33.7296", "73.0553"));
    // addressAt() does not name an owner, so it is filled in on the editor's address before
    // saving.
    saved.currentAddress.update([](ShippingAddress& a) { a.linkedWithId = QStringLiteral("u1"); });
    ASSERT_TRUE(testsupport::await(saved.saveAddress({QString(), QString(), QStringLiteral("3001110004"), QString()})));
    EXPECT_EQ(backend.requestsTo("PUT", "/api/v1/shipping-addresses/a1").size(), 1u);
    EXPECT_EQ(backend.requestsTo("POST", "/api/v1/shipping-addresses").size(), 1u);
}

// A check of a new address that fails (the restaurant's own position does not read) leaves the
// checkout's address, area and delivery charge as they were, together: the address shown is
// never one whose charge was not worked out.
TEST_F(StorefrontControllers, AFailedCheckOfANewAddressLeavesTheCheckoutsAddressAndChargeAsTheyWere)
{
    auto c = readyCheckout();
    ASSERT_EQ(c->checkoutAddress.value().latitude, QStringLiteral("33.7296"));
    ASSERT_EQ(c->checkoutArea.value().id, QStringLiteral("003"));
    // Reads the charge from the order in progress at the time of the call, since that is what
    // would be sent, and not from the checkout's area.
    const auto charge = [] { return OnlineOrderUtil::getInstance().orderInProgress.value().order.cart.deliveryCharges; };
    ASSERT_EQ(charge(), 150);
    // Spoils the restaurant's own position after the first address has been accepted, so the next
    // distance cannot be worked out although the new address itself is fine.
    c->business.addressInfo.latitude = QStringLiteral("unreadable");
    // Turns the exception into a text that can be awaited like any result; an empty text means the
    // call went through. The lambda captures nothing and gets the task as a parameter, so the
    // coroutine does not depend on the lambda's lifetime.
    const auto failureOf = [](QCoro::Task<void> task) -> QCoro::Task<QString> {
        try {
            co_await std::move(task);
        } catch (const DistanceFormatError& e) {
            co_return QString::fromUtf8(e.what());
        }
        co_return QString();
    };
    const auto failed = testsupport::await(failureOf(c->setAddress(addressAt("33.7400", "73.0600"))));
    // Without a value the call did not finish at all, which is a different matter from finishing
    // without an error; the next check covers that one.
    ASSERT_TRUE(failed.has_value());
    EXPECT_FALSE(failed->isEmpty()) << "the check failed";
    EXPECT_EQ(c->checkoutAddress.value().latitude, QStringLiteral("33.7296"));
    EXPECT_EQ(c->checkoutArea.value().id, QStringLiteral("003"));
    EXPECT_EQ(charge(), 150);
    // The order holds its own copy of the address. It has to be the old one as well, or the order
    // would go to the new place at the old charge.
    EXPECT_EQ(OnlineOrderUtil::getInstance().orderInProgress.value().order.shippingAddress.latitude, QStringLiteral("33.7296"));
}

} // namespace storefront_controllers
