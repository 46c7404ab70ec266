/*
 * Checks how promo codes, their usage records, carts and deals are read from JSON, computed on and
 * written back. The reading tests follow one path: JSON text goes through readOk or readError, the
 * record's fields are compared, and for whole-record tests the toMap output is read again to see
 * that nothing is lost. Tests that compare dates hold a virtual clock, because status, blank codes
 * and absent dates depend on the current moment. The server offset is set through a free function
 * rather than a scoped object, so the test that changes it puts it back to zero.
 */
#include "app/models/cart.h"
#include "app/models/promo_code.h"
#include "app/base/server_time.h"
#include "framework/clock.h"
#include "model_test_util.h"
#include "support/device_zone.h"
#include "support/virtual_clock.h"

using namespace modeltest;

namespace {

// A device whose clock is off judges a voucher on the server's time, as its "Expires on" reads.
TEST(PromoCode, StatusOnTheServersTimeNotTheDevicesClock)
{
    fw::ScopedVirtualClock clock;
    const QDateTime device = clock->now();
    struct Row {
        const char* name;
        // Positive when the server is ahead: the server's now is the device's now plus this.
        std::chrono::hours serverAhead;
        QDateTime start, end;
        const char* status;
    };
    // With +48 hours the server stands at device + 2 days, so an end at device + 1 day has passed
    // ("04") and a span from + 1 to + 3 days is running ("01"). With -48 hours it stands at device
    // - 2 days: a span from - 3 to - 1 days is running, and a start at - 1 day is still to come
    // ("03").
    const Row rows[] = {
        {"ended by the server's time, running by the device's", std::chrono::hours(48), device.addDays(-1), device.addDays(1),
         "04"},
        {"running by the server's time, not begun by the device's", std::chrono::hours(48), device.addDays(1), device.addDays(3),
         "01"},
        {"running by the server's time, ended by the device's", std::chrono::hours(-48), device.addDays(-3), device.addDays(-1),
         "01"},
        {"not begun by the server's time, running by the device's", std::chrono::hours(-48), device.addDays(-1),
         device.addDays(1), "03"},
    };
    for (const Row& row : rows) {
        // getStatus takes no time argument, so the offset has to be in place before it is called.
        server_time::setOffset(row.serverAhead);
        EXPECT_EQ(PromoCode::getStatus(row.start, row.end), QString::fromLatin1(row.status)) << row.name;
    }
    // The offset would otherwise stay at the last row's -48 hours and shift the status checks of
    // tests run later in the same process. The loop uses EXPECT, not ASSERT, so a failed row still
    // reaches this line.
    server_time::setOffset(std::chrono::milliseconds(0));
}

TEST(PromoCode, StatusAgainstNow)
{
    fw::ScopedVirtualClock clock;
    const QDateTime now = clock->now();
    EXPECT_EQ(PromoCode::getStatus(now.addDays(-1), now.addDays(1)), "01");
    EXPECT_EQ(PromoCode::getStatus(now.addDays(1), now.addDays(2)), "03");
    EXPECT_EQ(PromoCode::getStatus(now.addDays(-2), now.addDays(-1)), "04");
    // The start is inclusive: a code that begins exactly now is already active.
    EXPECT_EQ(PromoCode::getStatus(now, now.addDays(1)), "01");

    // A fixed offset of 18000 seconds east of UTC, so the test needs no time zone database entry.
    const QTimeZone karachi(5 * 3600);
    const PromoCode fresh = PromoCode::empty(karachi);
    EXPECT_EQ(fresh.status(), "01");
    // The next midnight is taken from the Karachi date, not the UTC one: late in the UTC evening
    // the two dates differ by a day. The same const object then turns from "01" to "04", which
    // shows that status() is worked out at each call and not kept from when the code was made.
    clock->setNow(QDateTime(now.toTimeZone(karachi).date().addDays(1), QTime(0, 0), karachi).toUTC());
    EXPECT_EQ(fresh.status(), "04");

    // A missing end date does not make a code open-ended. One millisecond after it was read, the
    // code already counts as ended.
    const PromoCode noEnd = readOk<PromoCode>("{}");
    clock->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(noEnd.status(), "04");
    // An absent minimum reads as -1, which keeps "not set" apart from a real minimum of 0.
    EXPECT_EQ(noEnd.minOrderAmount, -1);
    // A status code with no entry of its own still gives a usable config, labelled "Unknown".
    EXPECT_EQ(PromoStatusConfig::getConfig("02").label, "Unknown");
    EXPECT_EQ(PromoStatusConfig::getConfig("01").labelKey, "textActive");
}

// A new code runs over the business's today, whatever zone the device is set to: at 20:30 UTC
// it is already the next day in Karachi and still the same day in Los Angeles.
TEST(PromoCode, NewCodeRunsOverTheBusinessToday)
{
    testsupport::DeviceZone device("America/Los_Angeles");
    fw::ScopedVirtualClock clock;
    clock->setNow(QDateTime(QDate(2026, 3, 10), QTime(20, 30), QTimeZone::utc()));
    struct Case {
        const char* zone;
        int offsetHours;
        QDateTime start; // in UTC
        QDateTime end;
    };
    // Karachi is at UTC+5, so its 11 March starts at 19:00 UTC on the 10th and ends one
    // millisecond before 19:00 UTC on the 11th. The end is the last millisecond of the day, not
    // the next midnight.
    const Case cases[] = {
        {"Karachi", 5, QDateTime(QDate(2026, 3, 10), QTime(19, 0), QTimeZone::utc()),
         QDateTime(QDate(2026, 3, 11), QTime(18, 59, 59, 999), QTimeZone::utc())},
        {"UTC", 0, QDateTime(QDate(2026, 3, 10), QTime(0, 0), QTimeZone::utc()),
         QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59, 999), QTimeZone::utc())},
        // Asked again for Karachi on the same thread: the kept day is the zone's, not the last one asked.
        {"Karachi again", 5, QDateTime(QDate(2026, 3, 10), QTime(19, 0), QTimeZone::utc()),
         QDateTime(QDate(2026, 3, 11), QTime(18, 59, 59, 999), QTimeZone::utc())},
    };
    for (const Case& c : cases) {
        const PromoCode fresh = PromoCode::empty(QTimeZone(c.offsetHours * 3600));
        // QDateTime equality compares moments, not zones, so the UTC values in the table match
        // whichever zone the code keeps its dates in.
        EXPECT_EQ(fresh.startedDate, c.start) << c.zone;
        EXPECT_EQ(fresh.endDate, c.end) << c.zone;
    }
}

TEST(PromoCode, ProductLevelDiscounts)
{
    // The rows mix the accepted forms on purpose: a number, a number as text, and a fraction with
    // a numeric type code.
    PromoCode promo = readOk<PromoCode>(R"({"izPromoAppliedOnProducts": true, "promoProducts": [
        {"id": "pct", "discount": 15, "discountTypeCode": "02"},
        {"id": "fix", "discount": "500", "discountTypeCode": "01"},
        {"id": "odd", "discount": 12.5, "discountTypeCode": 2}]})");
    // A fractional discount reads as 0 rather than being cut to 12. The numeric type code becomes
    // the text "2", without the leading zero of "02", so this product matches neither kind of
    // discount.
    EXPECT_EQ(promo.promoProducts[2].discount, 0);
    EXPECT_EQ(promo.promoProducts[2].discountTypeCode, "2");
    // Builds one cart line from a blank product, so that only price and quantity can affect the
    // result.
    auto line = [](int64_t price, int64_t qty) {
        Product p = Product::empty();
        p.sellingPrice = price;
        p.selectedQuantity.set(qty);
        return p;
    };
    struct Case {
        const char* id;
        int64_t price, qty, expected;
    };
    // "pct" rounds to the nearest unit: 15% of 999 is 149.85, giving 150, and 15% of 7 is 1.05,
    // giving 1. "fix" is taken once per line and capped at the line's value: 320 x 1 is below 500,
    // so 320 comes off, while 400 x 2 = 800 leaves room for the full 500. A quantity of 0, an
    // unmatched type code and an id the promo does not list each give 0.
    const Case cases[] = {{"pct", 999, 1, 150}, {"pct", 7, 1, 1},   {"fix", 320, 1, 320}, {"fix", 400, 2, 500},
                          {"pct", 999, 0, 0},   {"odd", 999, 1, 0}, {"none", 999, 1, 0}};
    for (const auto& c : cases) {
        // The product needs a name here because the call below is given its address, which has to
        // stay valid while the total is computed.
        const Product p = line(c.price, c.qty);
        EXPECT_EQ(promo.computeProductWiseDiscountTotal({{c.id, &p}}), c.expected) << c.id << " " << c.price;
    }
    // A variant is accepted in the same place as a product and uses its own price field: 100 x 3 =
    // 300, and 15% of that is 45.
    CombinedVariant v = CombinedVariant::empty();
    v.price = 100;
    v.selectedQuantity.set(3);
    EXPECT_EQ(promo.computeProductWiseDiscountTotal({{"pct", &v}}), 45);

    // Without type codes the promo counts as having no product discount, even though
    // izPromoAppliedOnProducts is still true and "pct" still carries 15.
    for (auto& p : promo.promoProducts)
        p.discountTypeCode.clear();
    const Product p = line(999, 1);
    EXPECT_FALSE(promo.hasProductWiseDiscount());
    EXPECT_EQ(promo.computeProductWiseDiscountTotal({{"pct", &p}}), 0);

    PromoCode fixed;
    fixed.discount = 50;
    fixed.discountTypeCode = "01";
    EXPECT_EQ(PromoCode::getDiscountText(fixed), "Rs. 50");
    // Passing false drops the "Rs. " prefix and leaves the bare amount.
    EXPECT_EQ(PromoCode::getDiscountText(fixed, false), "50");
    fixed.discountTypeCode = "02";
    EXPECT_EQ(PromoCode::getDiscountText(fixed), "50%");
}

TEST(PromoUsage, CountersFollowTheRecordedOrders)
{
    fw::ScopedVirtualClock clock;
    // Far from the stored 100 seconds after the epoch, so an updated lastUsedAt cannot be mistaken
    // for the old one.
    clock->setNow(QDateTime(QDate(2024, 6, 1), QTime(10, 0), Qt::UTC));
    struct Case {
        const char* stored;
        const char* order;
        int64_t count;
        int ids;
        bool touched; // lastUsedAt moved to now
    };
    // "b" is already among the ids, so nothing changes: the count stays at 5 although only three
    // ids are stored, and the date is left alone. Recording an order twice is therefore harmless.
    const Case cases[] = {
        {R"({"usageCount": 5, "orderIds": ["a", "b", "c"], "lastUsedAt": {"_seconds": 100}})", "b", 5, 3, false},
        // The count follows the ids, not the stored count.
        {R"({"usageCount": 5, "orderIds": ["a", "b", "c"], "lastUsedAt": {"_seconds": 100}})", "d", 4, 4, true},
        {R"({"usageCount": 1, "orderIds": ["a"], "lastUsedAt": {"_seconds": 100}})", "e", 2, 2, true},
        {R"({"lastUsedAt": {"_seconds": 100}})", "a", 1, 1, true},
    };
    for (const Case& c : cases) {
        PromoUsageTracking t = readOk<PromoUsageTracking>(c.stored);
        // addOrderUsage changes the record in place, so the old date is copied first for the rows
        // that expect it unchanged.
        const QDateTime before = t.lastUsedAt;
        t.addOrderUsage(QString::fromLatin1(c.order));
        EXPECT_EQ(t.usageCount, c.count) << c.stored << c.order;
        EXPECT_EQ(t.orderIds.size(), c.ids) << c.stored << c.order;
        EXPECT_EQ(t.lastUsedAt, c.touched ? clock->now() : before) << c.stored << c.order;
        // The equality above compares moments only and would also hold for a local time, so the
        // UTC form is checked separately.
        if (c.touched) {
            EXPECT_EQ(t.lastUsedAt.timeSpec(), Qt::UTC);
        }
    }

    // The totals count every call, the same order twice too.
    PromoTotals totals = readOk<PromoTotals>(R"({"totalUsageCount": 2, "lastUpdatedAt": {"_seconds": 100}})");
    totals.incrementTotal();
    EXPECT_EQ(totals.totalUsageCount, 3);
    EXPECT_EQ(totals.lastUpdatedAt, clock->now());
    // The clock moves on so that the second call has to write a new date; with the clock still, a
    // date left from the first call would pass too.
    clock->advance(std::chrono::minutes(5));
    totals.incrementTotal();
    EXPECT_EQ(totals.totalUsageCount, 4);
    EXPECT_EQ(totals.lastUpdatedAt, clock->now());
}

TEST(PromoUsage, RecordsAndStats)
{
    const PromoUsageTracking t = readOk<PromoUsageTracking>(R"({"usageCount": 5, "orderIds": ["a", "b", "c"],
                                                                "lastUsedAt": {"_seconds": 100}})");
    EXPECT_EQ(t.usageCount, 5);
    EXPECT_EQ(t.orderIds.size(), 3);
    // A bare number is refused as a date here, while the promo code's endDate takes one as
    // milliseconds.
    EXPECT_FALSE(readError<PromoUsageTracking>(R"({"lastUsedAt": 12345})").isEmpty());
    EXPECT_EQ(readOk<PromoTotals>(R"({"totalUsageCount": 2})").totalUsageCount, 2);
    // The parts are joined with underscores in argument order, so changing the order or the
    // separator would point to a different document.
    EXPECT_EQ(PromoUsageTracking::documentId("b", "SAVE", "u"), "b_SAVE_u");

    // The stats are read leniently and fromMap reports no status: "12" counts as 12, 37.9 is cut
    // to 37, and a date that can't be parsed leaves the optional empty instead of failing the
    // read.
    const auto stats =
        PromoUsageStats::fromMap(obj(R"({"totalOrders": "12", "avgDiscount": 37.9, "firstUsedAt": "not a date"})"));
    EXPECT_EQ(stats.totalOrders, 12);
    EXPECT_EQ(stats.avgDiscount, 37);
    // -1 stands for a value the map did not give, as distinct from 0 uses left.
    EXPECT_EQ(stats.remainingUses, -1);
    EXPECT_FALSE(stats.firstUsedAt.has_value());
}

// The keys of a written map in their order.
std::vector<std::string> keysOf(const jsonio::Object& m)
{
    // The keys are copied into strings, so the result does not depend on the map staying alive.
    std::vector<std::string> keys;
    for (const auto& kv : m)
        keys.emplace_back(kv.key());
    return keys;
}

TEST(PromoRecords, WrittenMapsReadBackWholeWithTheirKeysInOrder)
{
    fw::ScopedVirtualClock clock;
    // Gives the three dates in three forms: an object with _seconds, ISO text, and a number of
    // milliseconds. All are accepted, and the check on endDate below shows that writing turns the
    // number 1743465600000 into ISO text with milliseconds.
    const PromoCode promo = readOk<PromoCode>(R"({"id":"p1","title":"Spring","code":"SPRING","minOrderAmount":500,
        "businessId":"b1","createdDate":{"_seconds":1700000000},"startedDate":"2025-03-01T00:00:00Z",
        "endDate":1743465600000,"discountTypeCode":"02","discount":10,"izPromoAppliedOnProducts":true,"isPublic":true,
        "promoProducts":[{"id":"x","name":"Tea","discount":"15","discountTypeCode":1}]})");
    EXPECT_EQ(promo.maxOrderCountForSameUser, -1);
    ASSERT_EQ(promo.promoProducts.size(), 1u);
    EXPECT_EQ(promo.promoProducts[0].discount, 15);
    EXPECT_EQ(promo.promoProducts[0].discountTypeCode, "1");
    const auto m = promo.toMap();
    // Both maps come from the same writer, so a changed key order could go unnoticed here. The key
    // lists below pin the order down.
    EXPECT_EQ(readOk<PromoCode>(m).toMap(), m);
    EXPECT_EQ(m.at("endDate").as_string(), "2025-04-01T00:00:00.000Z");
    EXPECT_EQ(
        keysOf(m),
        (std::vector<std::string>{"id", "title", "description", "code", "totalOrderUsingPromo", "minOrderAmount",
                                  "maxOrderCountForSameUser", "businessId", "createdDate", "startedDate", "endDate",
                                  "discountTypeCode", "discount", "izPromoAppliedOnProducts", "isPublic", "promoProducts"}));
    EXPECT_EQ(keysOf(m.at("promoProducts").as_array().at(0).as_object()),
              (std::vector<std::string>{"id", "name", "discount", "discountTypeCode"}));
    // The message names the full path with the array index, so a bad field deep in a list can be
    // found from the text alone.
    EXPECT_EQ(readError<PromoCode>(R"({"promoProducts":[{"name":5}]})"), "promoProducts[0].name: expected text");

    const PromoUsageTracking t = readOk<PromoUsageTracking>(R"({"userId":"u","promoCode":"SPRING","businessId":"b1",
        "usageCount":2,"lastUsedAt":"2025-03-02T10:00:00Z","orderIds":["o1","o2"]})");
    const auto tm = t.toMap();
    EXPECT_EQ(readOk<PromoUsageTracking>(tm).toMap(), tm);
    EXPECT_EQ(keysOf(tm),
              (std::vector<std::string>{"userId", "promoCode", "businessId", "usageCount", "lastUsedAt", "orderIds"}));

    const PromoTotals totals = readOk<PromoTotals>(R"({"promoCode":"SPRING","businessId":"b1","totalUsageCount":9})");
    // An absent lastUpdatedAt takes the moment of reading. The virtual clock stands still, so the
    // comparison can be exact.
    EXPECT_EQ(totals.lastUpdatedAt, clock->now());
    const auto totalsMap = totals.toMap();
    EXPECT_EQ(readOk<PromoTotals>(totalsMap).toMap(), totalsMap);
    EXPECT_EQ(keysOf(totalsMap), (std::vector<std::string>{"promoCode", "businessId", "totalUsageCount", "lastUpdatedAt"}));
}

TEST(Cart, ReadingRules)
{
    struct Case {
        const char* json;
        int64_t service, delivery;
    };
    // Older carts kept the service charge under the delivery charge: read, it is one charge, not
    // two, so the parts of the cart still add up to the total it was placed with.
    const Case service[] = {
        {R"({"productsTotalAmount": 1450, "deliveryCharges": 150, "cartGrandTotalAmount": 1600})", 150, 0},
        {R"({"productsTotalAmount": 1450, "deliveryCharges": 0, "cartGrandTotalAmount": 1450})", 0, 0},
        {R"({"productsTotalAmount": 1450, "serviceChargeAmount": 0, "deliveryCharges": 150, "cartGrandTotalAmount": 1600})", 0,
         150},
        {R"({"productsTotalAmount": 1450, "serviceChargeAmount": null, "deliveryCharges": 150, "cartGrandTotalAmount": 1600})", 0,
         150},
        {R"({"productsTotalAmount": 1450, "serviceChargeAmount": "40", "deliveryCharges": 150, "cartGrandTotalAmount": 1640})",
         40, 150},
        {R"({"productsTotalAmount": 300, "serviceChargeAmount": "40", "cartGrandTotalAmount": 340})", 40, 0}};
    for (const auto& c : service) {
        const Cart cart = readOk<Cart>(c.json);
        EXPECT_EQ(cart.serviceChargeAmount, c.service) << c.json;
        EXPECT_EQ(cart.deliveryCharges, c.delivery) << c.json;
        // Guards against counting the moved charge twice or losing it. In the fifth case 1450 + 40
        // + 150 gives the stored 1640.
        EXPECT_EQ(cart.productsTotalAmount + cart.taxCalculatedAmount + cart.serviceChargeAmount + cart.deliveryCharges
                      - cart.discount,
                  cart.cartGrandTotalAmount)
            << c.json;
    }
    EXPECT_EQ(readOk<Cart>(R"({"taxCalculatedAmount": "12"})").taxCalculatedAmount, 12);
    EXPECT_EQ(readOk<Cart>(R"({"percentageDiscount": "10"})").percentageDiscount, Decimal::fromInt(10));
    // Whole-number fields refuse a fraction outright instead of rounding, and even 12.0 and 3.0
    // are refused because they are written as fractions. A deal that is not an object fails the
    // whole cart.
    for (const char* bad :
         {R"({"taxCalculatedAmount": 12.5})", R"({"taxCalculatedAmount": "12.5"})", R"({"taxCalculatedAmount": 12.0})",
          R"({"percentageDiscount": "ten"})", R"({"totalItemInCart": 3.0})", R"({"dealsList": [1]})"})
        EXPECT_FALSE(readError<Cart>(bad).isEmpty()) << bad;
    // Products are treated more gently than deals: an entry that is not an object is kept as a
    // blank product with price -1, so the list keeps its length.
    const Cart odd = readOk<Cart>(R"({"productsList": [5]})");
    ASSERT_EQ(odd.productsList.size(), 1u);
    EXPECT_EQ(odd.productsList[0].sellingPrice, -1);

    Cart taxed = Cart::empty();
    taxed.taxOnCardOrBankTransfer = Decimal::fromInt(-1);
    taxed.salesTaxOnCash = Decimal::fromInt(16);
    // getTax also changes the cart: the unset rate of -1 gives 0 and is stored as 0, which the
    // next check relies on. The two lines must stay in this order.
    EXPECT_EQ(taxed.getTax("CREDIT_CARD"), Decimal());
    EXPECT_EQ(taxed.taxOnCardOrBankTransfer, Decimal());
    EXPECT_EQ(taxed.getTax("CASH"), Decimal::fromInt(16));
}

// The rate a payment is taxed at: card and bank transfer take the card rate, every other method
// (an empty one too) the cash rate; only an unset rate (-1) is stored back as 0.
TEST(Cart, TaxRateByPaymentMethod)
{
    struct Case {
        const char* method;
        int cardRate, cashRate;
        int expected, cardAfter, cashAfter;
    };
    // A rate of -1 on both sides becomes 0 on both, including the one the payment method does not
    // use. The last row shows that -1 alone means unset: -2 and -3 are returned and kept as they
    // are.
    const Case cases[] = {
        {"CREDIT_CARD", 5, 16, 5, 5, 16}, {"BANK_TRANSFER", 5, 16, 5, 5, 16}, {"CASH", 5, 16, 16, 5, 16},
        {"", 5, 16, 16, 5, 16},           {"VOUCHER", 5, 16, 16, 5, 16},      {"BANK_TRANSFER", -1, -1, 0, 0, 0},
        {"CASH", -1, -1, 0, 0, 0},        {"CASH", -2, -3, -3, -2, -3},
    };
    for (const Case& c : cases) {
        // Each row starts from a fresh cart, because getTax may overwrite the rates.
        Cart cart = Cart::empty();
        cart.taxOnCardOrBankTransfer = Decimal::fromInt(c.cardRate);
        cart.salesTaxOnCash = Decimal::fromInt(c.cashRate);
        const std::string row = std::string(c.method) + " " + std::to_string(c.cardRate) + "/" + std::to_string(c.cashRate);
        EXPECT_EQ(cart.getTax(QString::fromLatin1(c.method)), Decimal::fromInt(c.expected)) << row;
        EXPECT_EQ(cart.taxOnCardOrBankTransfer, Decimal::fromInt(c.cardAfter)) << row;
        EXPECT_EQ(cart.salesTaxOnCash, Decimal::fromInt(c.cashAfter)) << row;
        // What the cart sends next carries the rates as they now stand.
        EXPECT_EQ(readOk<Cart>(cart.toMap()).taxOnCardOrBankTransfer, Decimal::fromInt(c.cardAfter)) << row;
    }
    // Whole-number amounts read from text keep their sign.
    EXPECT_EQ(readOk<Cart>(R"({"taxCalculatedAmount": "+12"})").taxCalculatedAmount, 12);
    EXPECT_EQ(readOk<Cart>(R"({"loyaltyDiscountAmount": "-5"})").loyaltyDiscountAmount, -5);
    // Text has to be a number throughout; the leading 3 is not picked out of it.
    EXPECT_FALSE(readError<Cart>(R"({"loyaltyPointsToRedeem": "3 points"})").isEmpty());
}

TEST(Cart, WrittenMapReadsBackWholeWithItsKeysInOrder)
{
    fw::ScopedVirtualClock clock;
    const Cart cart = readOk<Cart>(R"({"productsList":[{"id":"p1","productName":"Tea"}],"dealsList":[{"id":"d1","name":"Duo"}],
        "totalItemInCart":2,"productsTotalAmount":500,"cartGrandTotalAmount":560,"deliveryCharges":0,"discount":40,
        "percentageDiscount":"10","discountType":"PERCENTAGE","promoCode":{"id":"pc1","code":"TEN"},"izTaxAppliedOnProducts":true,
        "taxType":"S","taxCalculatedAmount":"80","salesTaxOnCash":"16","taxOnCardOrBankTransfer":"5","serviceChargeAmount":"20",
        "loyaltyPointsToRedeem":"3","loyaltyDiscountAmount":"30"})");
    // Derived from the total discount less the loyalty part, 40 - 30 = 10. It has no key of its
    // own in the written map, so it has to be worked out again at each read.
    EXPECT_EQ(cart.discountBeforeLoyalty, 10);
    const auto m = cart.toMap();
    EXPECT_EQ(readOk<Cart>(m).toMap(), m);
    EXPECT_EQ(m.at("promoCode").as_object().at("code").as_string(), "TEN");
    EXPECT_EQ(keysOf(m),
              (std::vector<std::string>{"productsList", "dealsList", "totalItemInCart", "productsTotalAmount",
                                        "cartGrandTotalAmount", "deliveryCharges", "discount", "percentageDiscount",
                                        "discountType", "promoCode", "izTaxAppliedOnProducts", "taxType", "taxCalculatedAmount",
                                        "salesTaxOnCash", "taxOnCardOrBankTransfer", "serviceChargeAmount",
                                        "loyaltyPointsToRedeem", "loyaltyDiscountAmount"}));
}

// A cart that names no promo code carries the empty code of the moment it is read, as its map
// reads back: the same for carts read in one moment, and a later moment's for a later read.
TEST(Cart, WithoutAPromoCodeCarriesTheEmptyCodeOfTheMomentItIsRead)
{
    fw::ScopedVirtualClock clock;
    // The last millisecond of 4 March, so the smallest step of the clock already changes the date.
    clock->setNow(QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59, 999), QTimeZone::utc()));
    // The expected code goes through toMap and fromMap to pick up what reading fills in at the
    // current moment. It must be called while the clock still stands where the cart was read.
    const auto emptyCodeNow = [] {
        jsonio::ReadStatus status;
        const PromoCode code = PromoCode::fromMap(PromoCode::none().toMap(), status);
        EXPECT_TRUE(status.ok());
        return code.toMap();
    };
    const Cart first = readOk<Cart>(R"({"productsTotalAmount": 100})");
    const Cart second = readOk<Cart>(R"({"productsTotalAmount": 200})");
    EXPECT_EQ(first.promoCode.toMap(), emptyCodeNow());
    EXPECT_EQ(second.promoCode.toMap(), first.promoCode.toMap());
    EXPECT_EQ(first.promoCode.startedDate.date(), QDate(2026, 3, 4));
    const jsonio::Object before = first.promoCode.toMap();
    // The steps add up: 1 ms leads to midnight on 5 March, and a further 86400000 ms, one day, to
    // midnight on 6 March, the date expected after the loop.
    for (const auto step : {std::chrono::milliseconds(1), std::chrono::milliseconds(86400000)}) {
        clock->advance(step);
        const Cart later = readOk<Cart>(R"({"productsTotalAmount": 300})");
        EXPECT_EQ(later.promoCode.toMap(), emptyCodeNow()) << step.count();
        EXPECT_NE(later.promoCode.toMap(), before) << step.count();
    }
    EXPECT_EQ(readOk<Cart>(R"({"productsTotalAmount": 300})").promoCode.startedDate.date(), QDate(2026, 3, 6));
}

TEST(Deal, ReadingRules)
{
    // quantity only stands in when selectedQuantity is absent; the next line shows
    // selectedQuantity winning when both are given.
    EXPECT_EQ(readOk<Deal>(R"({"quantity": 2})").selectedQuantity.value(), 2);
    EXPECT_EQ(readOk<Deal>(R"({"quantity": 2, "selectedQuantity": "3"})").selectedQuantity.value(), 3);
    // Deals read numbers more loosely than carts: 2.9 is cut to 2, and text that is no number
    // gives 0 without an error.
    EXPECT_EQ(readOk<Deal>(R"({"selectedQuantity": 2.9})").selectedQuantity.value(), 2);
    EXPECT_EQ(readOk<Deal>(R"({"initialOrderQty": "5"})").initialOrderQty, 5);
    EXPECT_EQ(readOk<Deal>(R"({"initialOrderQty": "x"})").initialOrderQty, 0);
    EXPECT_EQ(readOk<Deal>(R"({"orderModificationTag": 12.5})").orderModificationTag, "12.5");
    EXPECT_EQ(readOk<Deal>(R"({"orderModificationTag": " added "})").orderModificationTag, "added");
    const auto m = readOk<Deal>("{}").toMap();
    // Counting from zero, these are the ninth and tenth keys. Adding a field to the map means
    // adjusting the total of 30 below, and these positions if it comes before them.
    EXPECT_EQ(std::next(m.begin(), 8)->key(), "approvalStatus");
    EXPECT_EQ(std::next(m.begin(), 9)->key(), "status");
    EXPECT_EQ(m.size(), 30u);
    EXPECT_EQ(readOk<Deal>("{}").firstImage(), "");
}

} // namespace
