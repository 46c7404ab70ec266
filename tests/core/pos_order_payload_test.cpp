/*
 * Pins the order bodies that the point of sale sends to the back end, and the rules by which
 * PosOrderPayloadBuilder derives their parts from an Order. The helpers build small products,
 * variants, options and a paid cash order; payloadBody then puts the builder's parts together as
 * one place-order request and writes it as JSON text. The golden rows compare that whole text,
 * while the later tests call single builder methods for lines, validation lines, totals, payment,
 * status, loyalty and mirror fields. The builder also reads the registered session, so the tests
 * run on a fixture that supplies one.
 */
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/pos_order_payload_builder.h"
#include "app/models/order.h"
#include "data/remote/remote_env.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "support/json_golden.h"
#include "support/registered.h"

#include <gtest/gtest.h>

namespace {

using Builder = PosOrderPayloadBuilder;

// The user id comes back as "cashierId" in the source block. The business id in the golden bodies
// is set by payloadBody itself, not read from here.
struct PayloadSession : remote::SessionSource {
    QString defaultBusinessId() const override { return QStringLiteral("b1"); }
    QString loggedInUserId() const override { return QStringLiteral("u9"); }
};

// Sets no original price. For such a product without variants the golden bodies expect the selling
// price in "originalPrice".
Product payloadProduct(const QString& id, const QString& name, int64_t price, int64_t qty)
{
    Product p = Product::empty();
    p.id = id;
    p.productName = name;
    p.productType = QStringLiteral("G");
    p.sellingPrice = price;
    p.selectedQuantity.set(qty);
    return p;
}

// The id equals the title here. The variant key on a line is the title, which the catalogue-row
// test shows by giving the two different values.
CombinedVariant payloadVariant(const QString& title, int64_t price, int64_t qty)
{
    CombinedVariant v = CombinedVariant::empty();
    v.id = title;
    v.combinedTitle = title;
    v.price = price;
    v.selectedQuantity.set(qty);
    return v;
}

// The name doubles as the option's id, so "optionId" reads "Cheese" in the golden body.
// Availability keeps the default of OptionItem; a case about an unavailable option clears it
// afterwards.
OptionItem payloadOption(const QString& productId, const QString& name, int64_t price, int64_t qty, bool isFree = false)
{
    OptionItem o;
    o.id = name;
    o.productId = productId;
    o.name = name;
    o.price = price;
    o.quantity = qty;
    o.isSelected = true;
    o.isFree = isFree;
    return o;
}

// The product's own price and quantity are 0, so whatever a line shows must come from its
// variants: 2 × 200 and 3 × 400, 1600 together.
Product payloadTea()
{
    Product tea = payloadProduct(QStringLiteral("tea"), QStringLiteral("Tea"), 0, 0);
    tea.variations.combinedVariants = {payloadVariant(QStringLiteral("Tea(Small)"), 200, 2),
                                       payloadVariant(QStringLiteral("Tea(Large)"), 400, 3)};
    return tea;
}

// A paid cash sale at the counter for a known customer; each golden row changes what it is about.
Order payloadOrder()
{
    Order o = Order::empty();
    o.id = QStringLiteral("o1");
    o.currentState = QStringLiteral("POS_ACCEPTED");
    o.deliveryType = QStringLiteral("IN_STORE");
    // The spaces here and after the customer's name are expected to be gone in the bodies, which
    // read "CASH" and "Sam".
    o.paymentMethod = QStringLiteral(" CASH ");
    o.paymentType = QStringLiteral("FULL");
    o.receiverInfo.id = QStringLiteral("c1");
    o.receiverInfo.name = QStringLiteral("Sam ");
    o.receiverInfo.phoneNo = QStringLiteral("0300");
    return o;
}

// Both amounts are needed because the totals read them separately: the products total becomes
// "items", the grand total becomes "total" and, for a full payment, "paid". Tax, charges and
// discount are left at their empty values.
void payloadTotal(Order& o, int64_t total)
{
    o.cart.productsTotalAmount = total;
    o.cart.cartGrandTotalAmount = total;
}

// The body of "pos/orders" the way the checkout assembles it from the builder's parts.
QByteArray payloadBody(const Order& o)
{
    PosPlaceOrder place;
    place.businessId = QStringLiteral("b1");
    // The idempotency key has no field in the expected body; only the client order id, given the
    // same value, shows up there.
    place.idempotencyKey = QStringLiteral("k-1");
    place.clientOrderId = QStringLiteral("k-1");
    // The same state is sent twice: mapped to the back end's own vocabulary as the status, and
    // unchanged as the workflow state. "POS_ACCEPTED" therefore travels beside "pending".
    place.status = Builder::v1PlaceOrderStatus(o.currentState);
    place.workflowState = o.currentState;
    place.lines = Builder::buildOrderLines(o);
    place.totals = Builder::buildTotals(o);
    place.payment = Builder::buildPayment(o);
    // Dereferenced without a check, so the order must have a customer id; for a blank one the
    // builder returns nothing.
    place.customer = *Builder::buildCustomerStub(o);
    place.source = Builder::buildSource();
    // A fixed moment in UTC keeps the text the same in any time zone: "2026-03-01T10:00:00.000Z".
    place.placedAt = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    place.orderNo = 17;
    place.mirror = Builder::workflowMirrorFields(o);
    place.loyalty = Builder::buildLoyaltyPayload(o);
    return jsonio::toJsonText(PosPayload::forPlaceOrder(place));
}

// The application version is a process-wide switch. It is saved before each test and put back
// after it, so that tests elsewhere in the same program do not see the value used here.
class PosOrderPayload : public testing::Test {
protected:
    void SetUp() override
    {
        previousVersion = remote::switches().appVersion;
        // Differs on purpose of the check from the "0.0.1" in the bodies: if the builder took its
        // version from the switches, the golden rows would fail.
        remote::switches().appVersion = QStringLiteral("2.3.1");
    }
    void TearDown() override { remote::switches().appVersion = previousVersion; }
    QString previousVersion;
    testsupport::Registered<remote::SessionSource, PayloadSession> session;
};

// Each row starts from payloadOrder and changes the cart or the payment. The rows use captureless
// functions on the order, so they cannot influence one another.
TEST_F(PosOrderPayload, GoldenBodies)
{
    struct Row {
        const char* name;
        std::function<void(Order&)> setUp;
        const char* golden;
    };
    const Row rows[] = {
        {"two variants of one product are two lines at their own prices",
         [](Order& o) {
             o.cart.productsList = {payloadTea()};
             payloadTotal(o, 1600);
         },
         R"json({"businessId":"b1","channel":"pos","status":"pending",
             "lines":[
               {"productId":"tea","variantKey":"Tea(Small)","name":"Tea","code":"","qty":2,"sellingPrice":200,
                "originalPrice":200,"taxAmount":0,"discountAmount":0,"lineTotal":400,"unitCode":"",
                "meta":{"productType":"G","workflowLineBullets":["Tea(Small)"]}},
               {"productId":"tea","variantKey":"Tea(Large)","name":"Tea","code":"","qty":3,"sellingPrice":400,
                "originalPrice":400,"taxAmount":0,"discountAmount":0,"lineTotal":1200,"unitCode":"",
                "meta":{"productType":"G","workflowLineBullets":["Tea(Large)"]}}],
             "totals":{"items":1600,"discount":0,"tax":0,"serviceCharge":0,"total":1600,"paid":1600,"change":0},
             "payment":{"method":"CASH","status":"paid","txnRef":""},
             "customer":{"id":"c1","name":"Sam","phone":"0300"},
             "source":{"device":"windows","terminalId":"","cashierId":"u9","appVersion":"0.0.1"},
             "notes":null,"workflowState":"POS_ACCEPTED","placedAt":"2026-03-01T10:00:00.000Z","clientOrderId":"k-1",
             "orderNo":17,"deliveryType":"IN_STORE","isGuestOrder":false,"guestAmountReceived":0,
             "createCopyOnDelivered":false,
             "loyalty":{"pointsToRedeem":0,"promoCodeApplied":false,"deliveryFee":0}})json"},
        {"options are taken from stock by their base product, listed for the kitchen and charged on the line",
         [](Order& o) {
             // The suffix "_opt_5" marks the line's choice of options and is cut off for the back
             // end, which gets "pizza". The selling price stays 700 on the line, while the line
             // total adds the paid options: 700 + 2 × 50 = 800.
             Product pizza = payloadProduct(QStringLiteral("pizza_opt_5"), QStringLiteral("Pizza"), 700, 1);
             pizza.code = QStringLiteral(" PZ ");
             pizza.barCode = QStringLiteral("4001");
             // Equals the line total only by coincidence. The total is built from the selling
             // price and the options; the original price is just reported.
             pizza.originalPrice = 800;
             pizza.unitCode = QStringLiteral("pc");
             pizza.specialInstructions = QStringLiteral(" no onions ");
             OptionGroup extras;
             extras.id = QStringLiteral("g-extras");
             // The stock list names cheese by its base id "cheese", the chosen options keep
             // "cheese_opt_1". Olives have quantity 0 although they are selected and are sent as
             // 1; being free, they add nothing to the line and are marked "(Free)" in the bullets.
             extras.options = {payloadOption(QStringLiteral("cheese_opt_1"), QStringLiteral("Cheese"), 50, 2),
                               payloadOption(QStringLiteral("olives"), QStringLiteral("Olives"), 30, 0, true),
                               payloadOption(QStringLiteral("ham"), QStringLiteral("Ham"), 90, 1)};
             // An unavailable option is dropped throughout, even if selected: ham appears neither
             // in the stock list nor in the bullets, and its 90 is not charged.
             extras.options[2].isAvailable = false;
             pizza.selectedOptionGroups = {extras};
             o.cart.productsList = {pizza};
             payloadTotal(o, 800);
         },
         R"json({"businessId":"b1","channel":"pos","status":"pending",
             "lines":[
               {"productId":"pizza","variantKey":"","name":"Pizza","code":"PZ","qty":1,"sellingPrice":700,
                "originalPrice":800,"taxAmount":0,"discountAmount":0,"lineTotal":800,"unitCode":"pc",
                "meta":{"barCode":"4001","productType":"G",
                        "selectedOptions":[{"productId":"cheese","qty":2},{"productId":"olives","qty":1}],
                        "chosenOptions":[{"groupId":"g-extras","optionId":"Cheese","qty":2,"groupTitle":"","name":"Cheese",
                                          "price":50,"isFree":false,"productId":"cheese_opt_1"},
                                         {"groupId":"g-extras","optionId":"Olives","qty":1,"groupTitle":"","name":"Olives",
                                          "price":30,"isFree":true,"productId":"olives"}],
                        "workflowLineBullets":["2 Cheese (Rs. 100)","1 Olives (Free)","Special: no onions"],
                        "specialInstructions":"no onions"}}],
             "totals":{"items":800,"discount":0,"tax":0,"serviceCharge":0,"total":800,"paid":800,"change":0},
             "payment":{"method":"CASH","status":"paid","txnRef":""},
             "customer":{"id":"c1","name":"Sam","phone":"0300"},
             "source":{"device":"windows","terminalId":"","cashierId":"u9","appVersion":"0.0.1"},
             "notes":null,"workflowState":"POS_ACCEPTED","placedAt":"2026-03-01T10:00:00.000Z","clientOrderId":"k-1",
             "orderNo":17,"deliveryType":"IN_STORE","isGuestOrder":false,"guestAmountReceived":0,
             "createCopyOnDelivered":false,
             "loyalty":{"pointsToRedeem":0,"promoCodeApplied":false,"deliveryFee":0}})json"},
        {"a deal read from an order record is a line of its own",
         [](Order& o) {
             // Products come before deals in the lines. The total is 2 × 150 for the cola plus 900
             // for the deal, 1200.
             o.cart.productsList = {payloadProduct(QStringLiteral("cola"), QStringLiteral("Cola"), 150, 2)};
             Deal combo;
             combo.id = QStringLiteral("d1");
             combo.name = QStringLiteral("Family Combo");
             combo.code = QStringLiteral("FC");
             combo.sellingPrice = 900;
             combo.originalPrice = 1100;
             combo.selectedQuantity.set(1);
             // A copy that differs in id and quantity only, so the quantity of 0 is the sole
             // reason why no line for "d2" appears.
             Deal unselected = combo;
             unselected.id = QStringLiteral("d2");
             unselected.selectedQuantity.set(0);
             o.cart.dealsList = {combo, unselected};
             payloadTotal(o, 1200);
         },
         R"json({"businessId":"b1","channel":"pos","status":"pending",
             "lines":[
               {"productId":"cola","variantKey":"","name":"Cola","code":"","qty":2,"sellingPrice":150,
                "originalPrice":150,"taxAmount":0,"discountAmount":0,"lineTotal":300,"unitCode":"",
                "meta":{"productType":"G"}},
               {"productId":"d1","variantKey":"","name":"Family Combo","code":"FC","qty":1,"sellingPrice":900,
                "originalPrice":1100,"taxAmount":0,"discountAmount":0,"lineTotal":900,"unitCode":"",
                "meta":{"isDeal":true}}],
             "totals":{"items":1200,"discount":0,"tax":0,"serviceCharge":0,"total":1200,"paid":1200,"change":0},
             "payment":{"method":"CASH","status":"paid","txnRef":""},
             "customer":{"id":"c1","name":"Sam","phone":"0300"},
             "source":{"device":"windows","terminalId":"","cashierId":"u9","appVersion":"0.0.1"},
             "notes":null,"workflowState":"POS_ACCEPTED","placedAt":"2026-03-01T10:00:00.000Z","clientOrderId":"k-1",
             "orderNo":17,"deliveryType":"IN_STORE","isGuestOrder":false,"guestAmountReceived":0,
             "createCopyOnDelivered":false,
             "loyalty":{"pointsToRedeem":0,"promoCodeApplied":false,"deliveryFee":0}})json"},
        {"a partial payment has paid what was settled",
         [](Order& o) {
             // With a partial payment "paid" is the settlement of 300, not the total of 1000, and
             // as it stays below the total there is no change.
             o.cart.productsList = {payloadProduct(QStringLiteral("thali"), QStringLiteral("Thali"), 1000, 1)};
             payloadTotal(o, 1000);
             o.paymentType = QStringLiteral("PARTIAL");
             o.settlementAmount = 300;
             // This state maps to "confirmed", unlike the "POS_ACCEPTED" of the other rows, which
             // maps to "pending".
             o.currentState = QStringLiteral("ACCEPTED");
         },
         R"json({"businessId":"b1","channel":"pos","status":"confirmed",
             "lines":[
               {"productId":"thali","variantKey":"","name":"Thali","code":"","qty":1,"sellingPrice":1000,
                "originalPrice":1000,"taxAmount":0,"discountAmount":0,"lineTotal":1000,"unitCode":"",
                "meta":{"productType":"G"}}],
             "totals":{"items":1000,"discount":0,"tax":0,"serviceCharge":0,"total":1000,"paid":300,"change":0},
             "payment":{"method":"CASH","status":"partial","txnRef":""},
             "customer":{"id":"c1","name":"Sam","phone":"0300"},
             "source":{"device":"windows","terminalId":"","cashierId":"u9","appVersion":"0.0.1"},
             "notes":null,"workflowState":"ACCEPTED","placedAt":"2026-03-01T10:00:00.000Z","clientOrderId":"k-1",
             "orderNo":17,"deliveryType":"IN_STORE","isGuestOrder":false,"guestAmountReceived":0,
             "createCopyOnDelivered":false,
             "loyalty":{"pointsToRedeem":0,"promoCodeApplied":false,"deliveryFee":0}})json"},
        {"a pending payment has paid nothing",
         [](Order& o) {
             // The total is still sent in full; a pending payment type only brings "paid" down to
             // 0 and sets the payment status. The method is passed on although nothing has been
             // paid.
             o.cart.productsList = {payloadProduct(QStringLiteral("thali"), QStringLiteral("Thali"), 1000, 1)};
             payloadTotal(o, 1000);
             o.paymentType = QStringLiteral("PENDING");
             o.paymentMethod = QStringLiteral("CREDIT_CARD");
         },
         R"json({"businessId":"b1","channel":"pos","status":"pending",
             "lines":[
               {"productId":"thali","variantKey":"","name":"Thali","code":"","qty":1,"sellingPrice":1000,
                "originalPrice":1000,"taxAmount":0,"discountAmount":0,"lineTotal":1000,"unitCode":"",
                "meta":{"productType":"G"}}],
             "totals":{"items":1000,"discount":0,"tax":0,"serviceCharge":0,"total":1000,"paid":0,"change":0},
             "payment":{"method":"CREDIT_CARD","status":"pending","txnRef":""},
             "customer":{"id":"c1","name":"Sam","phone":"0300"},
             "source":{"device":"windows","terminalId":"","cashierId":"u9","appVersion":"0.0.1"},
             "notes":null,"workflowState":"POS_ACCEPTED","placedAt":"2026-03-01T10:00:00.000Z","clientOrderId":"k-1",
             "orderNo":17,"deliveryType":"IN_STORE","isGuestOrder":false,"guestAmountReceived":0,
             "createCopyOnDelivered":false,
             "loyalty":{"pointsToRedeem":0,"promoCodeApplied":false,"deliveryFee":0}})json"},
    };
    // A new order for each row, because the row's function changes it in place.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Order o = payloadOrder();
        row.setUp(o);
        EXPECT_EQ(payloadBody(o), testsupport::goldenJson(row.golden));
    }
}

// Guards the sum of the lines against the amount the customer saw, and the validation request
// against the order itself. If the two used different prices or variant keys, a cart could pass
// the check and then be sold as something else.
TEST_F(PosOrderPayload, VariantLinesAddUpToWhatTheCustomerChose)
{
    Order o = payloadOrder();
    o.cart.productsList = {payloadTea()};
    int64_t sum = 0;
    for (const PosOrderLine& line : Builder::buildOrderLines(o))
        sum += line.lineTotal;
    // 400 for the small teas and 1200 for the large ones, 1600 in all.
    EXPECT_EQ(sum, 2 * 200 + 3 * 400);

    // The stock check asks for the same variants at the same prices.
    const auto checks = Builder::buildCartValidationLines(o);
    // Stops the test before the list is indexed, since reading past its end would be undefined.
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].variantKey, "Tea(Small)");
    EXPECT_EQ(checks[0].expectedPrice, 200);
    EXPECT_EQ(checks[1].variantKey, "Tea(Large)");
    EXPECT_EQ(checks[1].qty, 3);
    EXPECT_EQ(checks[1].expectedPrice, 400);

    // Only the chosen variant of several is sold, at its own price.
    o.cart.productsList[0].variations.combinedVariants[0].selectedQuantity.set(0);
    // The small tea now has quantity 0, so its line disappears; the remaining one must still be 3
    // × 400 and not fall back to the first variant's price.
    const auto lines = Builder::buildOrderLines(o);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].variantKey, "Tea(Large)");
    EXPECT_EQ(lines[0].lineTotal, 1200);
}

TEST_F(PosOrderPayload, ASizeSoldFromItsCatalogueRowIsSentAsItsProductAndSize)
{
    // The point of sale lists each size as a product of its own ("<product>_<size>"), with and
    // without options chosen; the back end knows the product and its sizes, not those ids.
    Product tea = payloadTea();
    // These ids form the ids of the catalogue rows: product id, underscore, variant id, so the
    // large tea becomes "tea_tea-l". They differ from the titles, which shows that the variant key
    // sent is the title and not the id.
    tea.variations.combinedVariants[0].id = QStringLiteral("tea-s");
    tea.variations.combinedVariants[1].id = QStringLiteral("tea-l");
    for (CombinedVariant& size : tea.variations.combinedVariants)
        size.isAvailable = true;
    // One product gives one group, whose second part is the list of its sizes as separate
    // products.
    const Product::ProductGroups rows = Product::splitAllVariantsIntoListPutIntoMap(std::vector<Product>{tea}, false);
    ASSERT_EQ(rows.size(), 1u);
    // Points into the split result, which must stay alive and unchanged until the copies below are
    // made.
    const Product* large = nullptr;
    for (const Product& size : rows.front().second)
        if (size.id == QLatin1String("tea_tea-l"))
            large = &size;
    ASSERT_NE(large, nullptr);
    // Copies, so the two cart lines can have different ids and quantities while both come from the
    // same catalogue row.
    Product plain = *large;
    plain.selectedQuantity.set(2);
    Product withOption = *large;
    // Gives "tea_tea-l_opt_sugar". Both the option suffix and the size part have to come off
    // before the back end can recognise "tea".
    withOption.id += QStringLiteral("_opt_sugar");
    withOption.selectedQuantity.set(1);

    Order o = payloadOrder();
    o.cart.productsList = {plain, withOption};
    const auto lines = Builder::buildOrderLines(o);
    const auto checks = Builder::buildCartValidationLines(o);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(checks.size(), 2u);
    // The order line and the validation line are checked side by side with the same expectations,
    // as the two requests must name the same product, size and price.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].productId, QStringLiteral("tea"));
        EXPECT_EQ(lines[i].variantKey, QStringLiteral("Tea(Large)"));
        EXPECT_EQ(lines[i].sellingPrice, 400);
        EXPECT_EQ(checks[i].productId, QStringLiteral("tea"));
        EXPECT_EQ(checks[i].variantKey, QStringLiteral("Tea(Large)"));
        EXPECT_EQ(checks[i].expectedPrice, 400);
    }
}

// A line checked before the sale names its options only as the stock they take.
TEST_F(PosOrderPayload, AValidationLineCarriesOnlyTheOptionsItTakesFromStock)
{
    // The ids carry option suffixes on both the product and the cheese, and both are expected in
    // their base form.
    Product pizza = payloadProduct(QStringLiteral("pizza_opt_5"), QStringLiteral("Pizza"), 700, 1);
    OptionGroup extras;
    extras.id = QStringLiteral("g-extras");
    extras.options = {payloadOption(QStringLiteral("cheese_opt_1"), QStringLiteral("Cheese"), 50, 2),
                      payloadOption(QStringLiteral("olives"), QStringLiteral("Olives"), 30, 0, true)};
    pizza.selectedOptionGroups = {extras};
    Order o = payloadOrder();
    o.cart.productsList = {pizza};
    const auto checks = Builder::buildCartValidationLines(o);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0].productId, QStringLiteral("pizza"));
    // The comparison covers the whole meta object. An order line for the same pizza would also
    // carry the chosen options with their prices and the kitchen bullets, and any of these here
    // would fail the check. The olives' quantity of 0 counts as 1, as it does in the order.
    EXPECT_EQ(jsonio::toJsonText(boost::json::value(checks[0].meta.get())),
              testsupport::goldenJson(R"({"selectedOptions":[{"productId":"cheese","qty":2},{"productId":"olives","qty":1}]})"));
}

TEST_F(PosOrderPayload, LineRules)
{
    // A product with a quantity of its own and one variant: one line at the variant's price.
    Product single = payloadProduct(QStringLiteral("p1_opt_x_opt_y"), QString(), 0, 3);
    single.displayName = QStringLiteral(" Chai ");
    // The variant's quantity is 0, yet the line is sold, because the product's own quantity of 3
    // counts. The price comes from the variant, as the product's is 0: 3 × 250 = 750.
    single.variations.combinedVariants = {payloadVariant(QStringLiteral(" Chai(Cup) "), 250, 0)};
    // Left at 0 everywhere: no line.
    Product none = payloadProduct(QStringLiteral("p2"), QStringLiteral("Water"), 50, 0);
    Order o = payloadOrder();
    o.cart.productsList = {single, none};
    const auto lines = Builder::buildOrderLines(o);
    // Exactly one line: the water is left out rather than sent with quantity 0.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].productId, "p1");
    EXPECT_EQ(lines[0].variantKey, "Chai(Cup)");
    EXPECT_EQ(lines[0].name, "Chai"); // named by its product: the size travels in the variant key
    EXPECT_EQ(lines[0].sellingPrice, 250);
    EXPECT_EQ(lines[0].lineTotal, 750);
    EXPECT_EQ(lines[0].originalPrice, 0); // the variant's original price, as read
    // Without options there is nothing to take from stock, and the meta of a validation line stays
    // empty, whereas an order line would still name the product type.
    EXPECT_TRUE(Builder::buildCartValidationLines(o)[0].meta.empty());
}

// Separates the amounts from the payment state: "items" depends on the cart alone, while "paid",
// "change" and the status depend on the payment type, the split mode and the settlement.
TEST_F(PosOrderPayload, TotalsAndPaymentStatus)
{
    struct Row {
        const char* name;
        // The rows fill these by position and they share one type, so a swapped pair would compile
        // without a word.
        int64_t productsTotal, total, tax, serviceCharge, delivery, discount;
        const char* paymentType;
        const char* splitMode;
        int64_t settlement;
        int64_t items, paid, change;
        const char* status;
    };
    // Without a products total the items are worked back: 900 - 100 tax - 50 service - 100
    // delivery = 650. In the next row 100 - 150 would be negative and is held at 0. A partial
    // settlement of 1200 on 1000 is reported as paid 1200 with 200 change. A split mode other than
    // blank or "none" overrides a full payment: nothing is paid yet and the status is pending.
    const Row rows[] = {
        {"items from the products total", 900, 1000, 100, 0, 0, 0, "FULL", "none", 0, 900, 1000, 0, "paid"},
        {"items worked back from the total", 0, 900, 100, 50, 100, 0, "FULL_PAYMENT", "", 0, 650, 900, 0, "paid"},
        {"items never below zero", 0, 100, 150, 0, 0, 0, "FULL", "none", 0, 0, 100, 0, "paid"},
        {"partial", 1000, 1000, 0, 0, 0, 0, "PARTIAL", " none ", 300, 1000, 300, 0, "partial"},
        {"over-settled partial gives change", 1000, 1000, 0, 0, 0, 0, "PARTIAL", "none", 1200, 1000, 1200, 200, "partial"},
        {"split is pending and unpaid", 1000, 1000, 0, 0, 0, 0, "FULL", "equal", 0, 1000, 0, 0, "pending"},
        {"no payment type yet", 1000, 1000, 0, 0, 0, 0, "", "none", 0, 1000, 0, 0, "pending"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Order o = payloadOrder();
        o.cart.productsTotalAmount = row.productsTotal;
        o.cart.cartGrandTotalAmount = row.total;
        o.cart.taxCalculatedAmount = row.tax;
        o.cart.serviceChargeAmount = row.serviceCharge;
        o.cart.deliveryCharges = row.delivery;
        o.cart.discount = row.discount;
        o.paymentType = QString::fromUtf8(row.paymentType);
        o.splitMode = QString::fromUtf8(row.splitMode);
        o.settlementAmount = row.settlement;
        const PosOrderTotals t = Builder::buildTotals(o);
        EXPECT_EQ(t.items, row.items);
        EXPECT_EQ(t.paid, row.paid);
        EXPECT_EQ(t.change, row.change);
        EXPECT_EQ(Builder::buildPayment(o).status, row.status);
    }
}

// Complements the table above with settlements that are filled in for full payments. Then the
// total is the limit: 2000 settled on 1750 is paid 1750 with change 0, whereas an over-settled
// partial payment does report change.
TEST_F(PosOrderPayload, PaidIsWhatTheCheckoutSettlesAndNothingComesBackAsChange)
{
    struct Row {
        const char* name;
        const char* method;
        const char* paymentType;
        const char* splitMode;
        int64_t settlement;
        int64_t paid, change;
    };
    // A total of 1,750 throughout.
    const Row rows[] = {
        {"paid in full in cash", "CASH", "FULL", "none", 1750, 1750, 0},
        {"paid in full, the method written loosely", " cash ", "FULL_PAYMENT", "none", 1750, 1750, 0},
        {"paid in full by card", "CREDIT_CARD", "FULL", "none", 1750, 1750, 0},
        {"a settlement above the total never pays more than it", "CASH", "FULL", "none", 2000, 1750, 0},
        {"a part payment pays its advance", "CASH", "PARTIAL", "none", 500, 500, 0},
        {"a split pays nothing at placement", "CASH", "FULL", "equal", 1750, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Order o = payloadOrder();
        o.cart.productsTotalAmount = 1750;
        o.cart.cartGrandTotalAmount = 1750;
        o.cart.taxCalculatedAmount = 0;
        o.cart.discount = 0;
        // The method varies between cash and card, in loose spelling too, while the expected
        // amounts stay the same: paid and change do not depend on it.
        o.paymentMethod = QString::fromUtf8(row.method);
        o.paymentType = QString::fromUtf8(row.paymentType);
        o.splitMode = QString::fromUtf8(row.splitMode);
        o.settlementAmount = row.settlement;
        const PosOrderTotals t = Builder::buildTotals(o);
        EXPECT_EQ(t.total, 1750);
        EXPECT_EQ(t.paid, row.paid);
        EXPECT_EQ(t.change, row.change);
    }
}

// States are trimmed and compared without regard to case, and matched as whole states rather than
// by the words in them: "POS_ACCEPTED" is pending although "ACCEPTED" is confirmed,
// "packaging_completed" is in progress and not completed, and "REJECTED_BY_PREPARING" is cancelled
// although it contains a word for work in progress. "HOLD" and an empty state end up as pending.
TEST_F(PosOrderPayload, BackEndStatusTable)
{
    const std::pair<const char*, const char*> rows[] = {
        {" Pending ", "pending"},
        {"Received", "pending"},
        {"ACCEPTED", "confirmed"},
        {"accepted", "confirmed"},
        {"REFUNDED", "refunded"},
        {"DELIVERED", "completed"},
        {"delivered", "completed"},
        {"COMPLETED", "completed"},
        {"REJECTED_BY_PREPARING", "cancelled"},
        {"CANCELLED_REQUEST", "cancelled"},
        {"canceled", "cancelled"},
        {"Preparing", "in_progress"},
        {"ASSIGNED_TO_DELIVERY_PERSON", "in_progress"},
        {"packaging_completed", "in_progress"},
        {"POS_ACCEPTED", "pending"},
        {"POS_ACCEPTED_ORDER_TAKER", "pending"},
        {"HOLD", "pending"},
        {"", "pending"},
    };
    // The input is printed on failure, since the expected value alone is shared by several rows.
    for (const auto& [input, expected] : rows)
        EXPECT_EQ(Builder::v1PlaceOrderStatus(QString::fromUtf8(input)), QString::fromUtf8(expected)) << input;
}

TEST_F(PosOrderPayload, SourceCustomerLoyaltyAndMirror)
{
    const PosOrderSource source = Builder::buildSource();
    // The desktop till's fixed names, whatever the configuration's version says.
    EXPECT_EQ(source.device, "windows");
    EXPECT_EQ(source.appVersion, "0.0.1");
    EXPECT_TRUE(source.terminalId.isEmpty());
    EXPECT_EQ(source.cashierId, "u9");

    Order o = payloadOrder();
    // Two spaces count as no customer. The builder then returns nothing and explains it through
    // the error pointer, which is optional: payloadBody calls it without one.
    o.receiverInfo.id = QStringLiteral("  ");
    QString error;
    EXPECT_FALSE(Builder::buildCustomerStub(o, &error));
    EXPECT_EQ(error, "Customer id is required. Please select a customer from the list.");
    // Without a customer id and without any loyalty amount there is no loyalty block. A discount
    // of 5 is enough to bring one back, and the golden bodies show that a customer id alone is
    // enough as well.
    EXPECT_FALSE(Builder::buildLoyaltyPayload(o));
    o.cart.loyaltyDiscountAmount = 5;
    EXPECT_TRUE(Builder::buildLoyaltyPayload(o));

    // Starts over, because the blank customer and the loyalty discount from above would otherwise
    // carry into the mirror and loyalty checks.
    o = payloadOrder();
    o.isGuestOrder = false;
    // Set although the order is not a guest order, so the mirror must report 0 and not these 500.
    o.guestAmountReceived = 500;
    o.restaurantTableId = QStringLiteral(" t4 ");
    o.tableGuestCount = 3;
    // A blank text is left out of the mirror instead of being sent empty; the expected keys
    // contain none for it.
    o.reference = QStringLiteral("  ");
    // The promo code is seen in two places: its trimmed label in the mirror fields and the
    // "promoCodeApplied" flag in the loyalty block.
    o.cart.discountType = QStringLiteral("PROMO_CODE");
    o.cart.promoCode.code = QStringLiteral(" SAVE10 ");
    o.cart.loyaltyPointsToRedeem = 40;
    o.splitMode = QStringLiteral("equal");
    o.splitAmounts = {Decimal::fromInt(500), Decimal::fromInt(500)};
    // One filled field is enough for the billing address to be sent.
    o.billingAddress.lastName = QStringLiteral("Khan");
    // Plain auto makes a copy of the object, so it outlives the temporary that
    // workflowMirrorFields returns.
    const auto mirror = Builder::workflowMirrorFields(o).get();
    QStringList keys;
    // The keys are gathered in the object's own order, so the comparison below pins the order of
    // the fields as well as which ones are present. A Boost.JSON key is a view with a length, and
    // that length is passed on explicitly.
    for (const auto& kv : mirror)
        keys << QString::fromUtf8(kv.key().data(), int(kv.key().size()));
    EXPECT_EQ(keys,
              QStringList({"deliveryType", "restaurantTableId", "tableGuestCount", "isGuestOrder", "guestAmountReceived",
                           "createCopyOnDelivered", "cartDiscountType", "promoCodeLabel", "loyaltyPointsToRedeem",
                           "billingAddress", "splitMode", "splitAmounts"}));
    EXPECT_EQ(mirror.at("guestAmountReceived").as_int64(), 0);
    EXPECT_EQ(mirror.at("promoCodeLabel").as_string(), "SAVE10");
    const auto loyalty = Builder::buildLoyaltyPayload(o);
    // The optional must be filled before the two checks below read from it.
    ASSERT_TRUE(loyalty);
    EXPECT_TRUE(loyalty->get().at("promoCodeApplied").as_bool());
    EXPECT_EQ(loyalty->get().at("pointsToRedeem").as_int64(), 40);
}

} // namespace
