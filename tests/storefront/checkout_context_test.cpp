// The customer's checkout context against the fake back end: what the read asks for, what it
// takes from the answer, that a newer read drops an older one, and that the checkout places
// nothing when the context cannot be read.
#include "app/core/checkout/checkout_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/storefront_cart.h"
#include "app/models/order.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_checkout_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/clock.h"
#include "pos_core/pos_cart_test_util.h"
#include "remote/area_test_support.h"
#include "support/program_probes.h"
#include "support/test_box.h"
#include "support/virtual_clock.h"

#include <boost/json.hpp>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

// The storefront controllers' own fixtures (storefront_checkout_test.cpp).
namespace storefront_controllers {
Business restaurant();
ShippingAddress addressAt(const char* lat, const char* lng);
std::string placedReply(const std::string& id, int serial);
} // namespace storefront_controllers

namespace {

using testsupport::ScriptedReply;

// Gives "<absent>" for a key the query does not hold, so a key sent with no value, which reads as
// an empty string, can be told from one that was left out.
QString queryOf(const testsupport::RecordedRequest& r, const char* key)
{
    // A target without a '?' is parsed as an empty query, so asking it for a key gives "<absent>"
    // too. The + 1 skips the '?' itself, which would otherwise become part of the first key's
    // name.
    const auto at = r.target.find('?');
    const QUrlQuery query(QString::fromStdString(at == std::string::npos ? std::string() : r.target.substr(at + 1)));
    return query.hasQueryItem(QString::fromLatin1(key)) ? query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded)
                                                        : QStringLiteral("<absent>");
}

class CheckoutContextTest : public areatest::AreaTest {
protected:
    // The base comes first, as the box is opened on its store and directory. If the box does not
    // open, the ASSERT ends the set-up and gtest skips the test body, though TearDown still runs.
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
        // The receiver u1 and the sender b1 are the two halves of the account id "u1_b1" that the
        // checkout test looks for in the query.
        OnlineOrderUtil::getInstance().orderInProgress.update([](OnlineOrderUtil::OrderBox& box) {
            box.order.receiverInfo.id = QStringLiteral("u1");
            box.order.senderInfo.id = QStringLiteral("b1");
            box.order.deliveryType = QStringLiteral("HOME_DELIVERY");
        });
        // A line of p1 with no options, two of it, so that the checkout has something to place.
        // The reader's own tests do not take this order; they hand fetch one made by orderOf.
        StorefrontCart().addConfigured({poscore_test::line(QStringLiteral("p1"), 650, 0), {}, 2});
    }
    // Takes back the cart and the clock that SetUp put into process-wide state, so the next test
    // does not inherit them. The base is torn down last, the reverse of SetUp.
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        fw::Clock::install(nullptr);
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }
    // Fills in the two ids alone and leaves the rest at its defaults. An empty sender makes the
    // order without a business that the reader must refuse.
    static Order orderOf(const char* receiver, const char* sender)
    {
        Order o;
        o.receiverInfo.id = QString::fromLatin1(receiver);
        o.senderInfo.id = QString::fromLatin1(sender);
        return o;
    }
    // Counts the order requests that reached the fake back end, whatever it answered, so zero
    // means the checkout stopped before sending and not that a placement was refused.
    size_t placements() const { return backend.requestsTo("POST", "/api/v1/storefront/orders").size(); }

    std::shared_ptr<fw::VirtualClock> clock =
        std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC));
};

// The query names the order's business and the customer's account with it; the answer's parts
// are read into their records, and a part that is missing or of the wrong kind is left blank.
TEST_F(CheckoutContextTest, TheReadAsksForTheCustomersAccountAndTakesEachPart)
{
    // The last row gives each part a different wrong shape: a list where one record belongs, a
    // record where a list belongs, and a plain string for the account. The read must still
    // succeed, with that part blank.
    struct Case {
        const char* name;
        const char* data;
        QString superAdmin;
        QStringList linked;
        QString account;
        int64_t remaining;
    } cases[] = {
        {"every_part",
         R"({"SuperAdminUser":{"id":"own-1","name":"Owner"},"LinkedUsers":[{"id":"s1","name":"Cook"},{"id":"s2","name":"Rider"}],
             "CustomerOrders":{"id":"u1_b1","remainingAmount":300,"totalAmount":900}})",
         QStringLiteral("own-1"),
         {QStringLiteral("s1"), QStringLiteral("s2")},
         QStringLiteral("u1_b1"),
         300},
        {"no_parts", R"({})", QString(), {}, QString(), 0},
        {"parts_of_the_wrong_kind",
         R"({"SuperAdminUser":[1],"LinkedUsers":{"id":"s1"},"CustomerOrders":"u1_b1"})",
         QString(),
         {},
         QString(),
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests pile up from row to row, so they are cleared for onlyRequest below to speak of
        // this row's read.
        backend.clearRequests();
        backend.on("GET", "/api/v1/checkout/context", ScriptedReply::json(200, areatest::envelope(c.data)));
        CheckoutContextReader reader;
        // There are two layers to open: the outer one is await's, the inner one is the reader's
        // own and is empty when a newer read has taken over. Both are checked before the result is
        // touched.
        const auto read = testsupport::await(reader.fetch(orderOf("u1", "b1")));
        ASSERT_TRUE(read && *read);
        ASSERT_TRUE((*read)->isSuccess());
        const CheckoutContext& context = *(*read)->data();
        EXPECT_EQ(context.superAdmin.id, c.superAdmin);
        QStringList linked;
        for (const User& u : context.linkedUsers)
            linked << u.id;
        EXPECT_EQ(linked, c.linked);
        EXPECT_EQ(context.customerOrders.id, c.account);
        EXPECT_EQ(context.customerOrders.remainingAmount, c.remaining);
        const auto sent = onlyRequest();
        EXPECT_EQ(queryOf(sent, "businessId"), QStringLiteral("b1"));
        EXPECT_EQ(queryOf(sent, "customerOrdersId"), QStringLiteral("u1_b1"));
        // In Qt a null QString equals an empty one, and a missing key would read "<absent>", so
        // this and the next check pass only if the key was sent with no value.
        EXPECT_EQ(queryOf(sent, "superAdminDocId"), QString()) << "sent empty, not left out";
        EXPECT_EQ(queryOf(sent, "receiverOwnerId"), QString());
        EXPECT_EQ(queryOf(sent, "includeInventory"), QStringLiteral("false"));
    }
    // An order without a business is refused before anything is sent.
    backend.clearRequests();
    CheckoutContextReader reader;
    // The refusal is a failed result inside a filled optional, unlike a superseded read, which
    // leaves the optional empty. The empty request list below shows that it was decided on this
    // side.
    const auto blank = testsupport::await(reader.fetch(orderOf("u1", "")));
    ASSERT_TRUE(blank && *blank);
    ASSERT_TRUE((*blank)->isFailure());
    EXPECT_EQ((*blank)->error()->code(), QStringLiteral("BUSINESS_ID_REQUIRED"));
    EXPECT_TRUE(backend.requests().empty());
}

// Two reads in a row: the first is cancelled and its answer dropped, the second answers.
TEST_F(CheckoutContextTest, ANewerReadDropsTheOlderOne)
{
    backend.on("GET", "/api/v1/checkout/context",
               ScriptedReply::json(200, areatest::envelope(R"({"SuperAdminUser":{"id":"own-1"}})")));
    CheckoutContextReader reader;
    // Both reads are started on one reader before either is awaited. Awaiting the first here would
    // let it finish, and there would be nothing left to supersede.
    auto first = reader.fetch(orderOf("u1", "b1"));
    auto second = reader.fetch(orderOf("u1", "b1"));
    const auto older = testsupport::await(std::move(first));
    const auto newer = testsupport::await(std::move(second));
    ASSERT_TRUE(older);
    EXPECT_FALSE(*older) << "the superseded read answers nothing";
    ASSERT_TRUE(newer && *newer);
    ASSERT_TRUE((*newer)->isSuccess());
    EXPECT_EQ((*newer)->data()->superAdmin.id, QStringLiteral("own-1"));
}

// The checkout reads the context before it places; a refused read places nothing, says why and
// gives the button back; a read that succeeds lets the order go.
TEST_F(CheckoutContextTest, TheCheckoutPlacesOnlyAfterTheContextIsRead)
{
    // Placement is scripted to succeed from the start, so the zero count further down can come
    // only from the checkout holding the order back.
    backend.on("POST", "/api/v1/storefront/orders", ScriptedReply::json(200, storefront_controllers::placedReply("u1_b1_7", 7)));
    backend.on("GET", "/api/v1/checkout/context",
               ScriptedReply::json(403, areatest::refusal("FORBIDDEN", "This order account belongs to another customer.")));
    auto checkout = std::make_shared<MorvessaSfrRestaurantsCheckoutMobController>(
        std::make_shared<RestStorefrontSource>(), storefront_controllers::restaurant(), [] { return QStringLiteral("key-1"); });
    testsupport::await(checkout->setAddress(storefront_controllers::addressAt("33.7296", "73.0553")));
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    // The fallback is true so that an await without a result fails the check and is not taken for
    // a refusal. The later success check falls back to false for the same reason.
    EXPECT_FALSE(testsupport::await(checkout->selectPaymentMode()).value_or(true));
    EXPECT_EQ(placements(), 0u) << "placed without its context";
    EXPECT_TRUE(checkout->placeOrderEnabled.value());
    EXPECT_FALSE(checkout->isPlacing.value());
    EXPECT_FALSE(toastTexts(fw::ToastKind::Error).isEmpty()) << "the refusal was not told";
    ASSERT_EQ(backend.requestsTo("GET", "/api/v1/checkout/context").size(), 1u);
    EXPECT_EQ(queryOf(backend.requestsTo("GET", "/api/v1/checkout/context").front(), "customerOrdersId"),
              QStringLiteral("u1_b1"));

    // The same controller now tries again. The answer has an empty user list and neither of the
    // other two parts, which is still a context good enough to place with.
    backend.on("GET", "/api/v1/checkout/context", ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
    ASSERT_TRUE(checkout->handleCheckoutClicked());
    EXPECT_TRUE(testsupport::await(checkout->selectPaymentMode()).value_or(false));
    // The count covers both attempts: none from the refused one and one from this one.
    EXPECT_EQ(placements(), 1u);
}

} // namespace
