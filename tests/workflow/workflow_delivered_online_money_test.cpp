// An online order paid another way at the door: the delivered step, on the desktop sheet and on the
// phone screen, prices the new method by the storefront's rule the order was placed by (its taxed
// lines with their options, or their selling prices alone for an order taken before options were
// taxed; before any discount, the tax truncated), shows those figures and sends them with the
// order's documents; a till order keeps the till's rule. A document the back end
// refuses keeps the step open with the server's own words.
#include "workflow_fixture.h"
#include "support/amount_rows_probe.h"

#include "app/base/json/json_read.h"
#include "app/modules/online_order/shared/controllers/order_workflow_delivered_cpm_controller.h"
#include "app/modules/online_order/shared/views/delivered_cpm_sheet.h"
#include "framework/async.h"
#include "support/caught_toasts.h"
#include "support/screen_fixture.h"

#include <QtWidgets/QLabel>

namespace workflowtest {

namespace {

const char* kOnlineMoneyStatus = "/api/v1/workflow/orders/web-12/status";
const char* kOnlineMoneyBatch = "/api/batch";

// An online order as the back end recorded it when the storefront taxed selling prices alone: two
// burgers with fries (650 + 350 each) and a tikka roll (1,550 + 120), 3,670 of dishes, of which
// 2,850 are selling prices of taxed products; 150 for the delivery; 16 % in cash is 456, 4,276 in all.
const char* kPlacedOnlineOrder = R"json({
  "id": "web-12", "serialNo": 12, "orderType": "ONLINE", "orderDataMode": "actual", "currentState": "HOME_DELIVERY",
  "deliveryType": "HOME_DELIVERY", "paymentMethod": "CASH", "paymentType": "FULL", "settlementAmount": 4276,
  "senderInfo": {"id": "b1", "name": "Demo Restaurant"}, "receiverInfo": {"id": "c1", "name": "Demo Customer"},
  "cart": {
    "productsList": [
      {"id": "prd-001_opt_abc", "productName": "Classic Beef Burger", "selectedQuantity": 2, "sellingPrice": 650,
       "taxApplied": true, "selectedOptionGroups": [{"id": "og-001-meal", "options": [
         {"id": "meal-fries", "name": "Fries", "isSelected": true, "price": 350}]}]},
      {"id": "prd-018_opt_def", "productName": "Chicken Tikka", "selectedQuantity": 1, "sellingPrice": 1550,
       "taxApplied": true, "selectedOptionGroups": [{"id": "og-018-serving", "options": [
         {"id": "serve-roll", "name": "Roll", "isSelected": true, "price": 120}]}]}],
    "dealsList": [], "productsTotalAmount": 3670, "deliveryCharges": 150, "serviceChargeAmount": 0, "discount": 0,
    "taxCalculatedAmount": 456, "cartGrandTotalAmount": 4276, "izTaxAppliedOnProducts": true,
    "salesTaxOnCash": 16, "taxOnCardOrBankTransfer": 5}})json";

struct OnlineMoneyCase {
    const char* name;
    bool phone;
    const char* variant; // "", "voucher" (10 % off the tikka), "sizes" (a pizza in two sizes), "optionsTaxed" (taxed
                         // with its options) or "till" (a till order's copy)
    const char* method;  // the tile or chip chosen
    int64_t tax;
    int64_t total;
    bool sendsDocuments;
};

Order placedOnlineOrder(const std::string& variant)
{
    boost::json::object map = boost::json::parse(kPlacedOnlineOrder).as_object();
    auto& cart = map["cart"].as_object();
    if (variant == "voucher") {
        // Placed since options are taxed, with 167 off the tikka: the tax stays 16 % of the
        // whole 3,670, 587.
        cart["discountType"] = "PROMO_CODE";
        cart["promoCode"] = boost::json::parse(R"({"code":"TIKKA10","discount":10,"discountTypeCode":"02",
            "izPromoAppliedOnProducts":true,"promoProducts":[{"id":"prd-018"}]})");
        cart["discount"] = 167;
        cart["taxCalculatedAmount"] = 587;
        cart["cartGrandTotalAmount"] = 4240;
        map["settlementAmount"] = 4240;
    } else if (variant == "sizes") {
        // Two sizes of one pizza inside its product's lines, as the storefront writes them: two
        // stuffed mediums (1,400 + 250) and a small (900), 4,200; taxed on the sizes' own prices,
        // 2 × 1,400 + 900 = 3,700: 592 in cash.
        cart["productsList"] = boost::json::parse(R"json([
          {"id":"prd-008","productName":"Margherita","sellingPrice":900,"selectedQuantity":0,"taxApplied":true,
           "selectedOptionGroups":[{"id":"og-008-crust","options":[
             {"id":"crust-stuffed","name":"Stuffed","price":250,"quantity":1,"isSelected":true}]}],
           "variations":{"combinedVariants":[{"id":"M","combinedTitle":"Size(Medium)","price":1400,"selectedQuantity":2}]}},
          {"id":"prd-008","productName":"Margherita","sellingPrice":900,"selectedQuantity":0,"taxApplied":true,
           "variations":{"combinedVariants":[{"id":"S","combinedTitle":"Size(Small)","price":900,"selectedQuantity":1}]}}])json");
        cart["productsTotalAmount"] = 4200;
        cart["taxCalculatedAmount"] = 592;
        cart["cartGrandTotalAmount"] = 4942;
        map["settlementAmount"] = 4942;
    } else if (variant == "optionsTaxed") {
        // Placed from the checkout, which taxes the unit prices with their paid options: 16 % of
        // 3,670 is 587.
        cart["taxCalculatedAmount"] = 587;
        cart["cartGrandTotalAmount"] = 4407;
        map["settlementAmount"] = 4407;
    } else if (variant == "till") {
        map["sourceOrderId"] = "pos12";
    }
    jsonio::ReadStatus status;
    Order order = Order::fromMap(map, status);
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return order;
}

int64_t numberAt(const boost::json::object& doc, const char* pointer)
{
    boost::system::error_code error;
    const auto* v = boost::json::value(doc).find_pointer(pointer, error);
    return v && v->is_number() ? v->to_number<int64_t>() : -1;
}

} // namespace

class DeliveredOnlineMoney : public WorkflowTest, public testing::WithParamInterface<OnlineMoneyCase> {
protected:
    void SetUp() override
    {
        WorkflowTest::SetUp();
        screens.emplace();
        screens->clock().setNow(clock->now());
        // A shown screen reads the session's default profile: the order's business.
        Business business = Business::empty(BusinessConfigDefaults::builtIn());
        business.id = businessId;
        business.businessType = QStringLiteral("RESTAURANT");
        SharedPrefQuery::setBusinessAsDefault(business);
        caught.emplace(testsupport::CaughtToasts::Kinds::Errors);
        screen->granted = {OrderWorkflowBaseController::kChangeStatus, OrderWorkflowDeliveredCpmController::kChangePaymentMethod};
        backend.on("GET", "/api/v1/checkout/workflow-users",
                   testsupport::ScriptedReply::json(200, areatest::envelope(R"({"LinkedUsers":[]})")));
        backend.on("PUT", kOnlineMoneyStatus, testsupport::ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("GET", "/api/v1/pos/orders/pos12", testsupport::ScriptedReply::json(404, R"({"success":false})"));
    }
    void TearDown() override
    {
        caught.reset();
        screens.reset();
        WorkflowTest::TearDown();
    }
    // Opens the step as the status change opens it; `outcome` is set once it closed.
    void open(Order order, bool phone)
    {
        screen->largeScreen = !phone;
        auto shown = [](std::shared_ptr<OrderWorkflowScreenPort> port, Order o,
                        std::optional<std::optional<jsonio::JsonMap>>* out) -> QCoro::Task<void> {
            *out = co_await DeliveredCpmPopupUtil::show(std::move(port), std::move(o));
        };
        fw::spawn(shown(screen, std::move(order), &outcome));
        screens->settle();
    }
    QString amounts(bool phone)
    {
        return testsupport::amountLines(
                   screens->find<QWidget>(phone ? QStringLiteral("cpmMobAmounts") : QStringLiteral("cpmAmounts")))
            .join(u'\n');
    }
    // Presses "Mark as Delivered" and waits until the step closed or said what went wrong.
    void markDelivered(bool phone)
    {
        screens->click(phone ? QStringLiteral("cpmMobConfirm") : QStringLiteral("cpmConfirm"));
        ASSERT_TRUE(testsupport::waitUntil([&] {
            screens->settle();
            return outcome.has_value() || !caught->caught.isEmpty();
        })) << "the step neither closed nor said why";
        screens->settle();
    }

    std::optional<testsupport::ScreenFixture> screens;
    std::optional<testsupport::CaughtToasts> caught;
    std::optional<std::optional<jsonio::JsonMap>> outcome;
};

// The step shows the storefront's figures for the method chosen and sends the order's documents
// with them; the till's rule would have taxed the options too (5 % of 3,670 is 184).
TEST_P(DeliveredOnlineMoney, ThePaymentChosenAtTheDoorIsPricedAndSentByTheOrdersOwnRule)
{
    const OnlineMoneyCase& c = GetParam();
    backend.on("POST", kOnlineMoneyBatch, testsupport::ScriptedReply::json(200, R"({"success":true,"data":{"written":2}})"));
    open(placedOnlineOrder(c.variant), c.phone);
    const QString method = QString::fromUtf8(c.method);
    screens->click((c.phone ? QStringLiteral("cpmMobTile_") : QStringLiteral("cpmChip_")) + method);
    const QString rate = method == QLatin1String("CASH") ? QStringLiteral("16%") : QStringLiteral("5%");
    const QStringList rows = amounts(c.phone).split(u'\n');
    EXPECT_TRUE(rows.contains(QStringLiteral("VAT: %1 (%2)").arg(c.tax).arg(rate))) << amounts(c.phone).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Total: Rs. %1").arg(c.total))) << amounts(c.phone).toStdString();
    const int64_t products = std::string(c.variant) == "sizes" ? 4200 : 3670;
    EXPECT_TRUE(rows.contains(QStringLiteral("Sub Total: Rs. %1").arg(products))) << amounts(c.phone).toStdString();
    screens->screenshot(QStringLiteral("delivered_online_money_") + QString::fromUtf8(c.name));

    ASSERT_NO_FATAL_FAILURE(markDelivered(c.phone));
    EXPECT_TRUE(caught->caught.isEmpty()) << caught->said();
    ASSERT_TRUE(outcome.has_value() && outcome->has_value()) << "the step did not close with a result";
    const auto batches = backend.requestsTo("POST", kOnlineMoneyBatch);
    if (!c.sendsDocuments) {
        EXPECT_TRUE(batches.empty());
        // What the step hands over is what the status change then sends.
        jsonio::ReadStatus status;
        const auto* map = jsonio::find((*outcome)->get(), "order");
        ASSERT_TRUE(map && map->is_object());
        const Order handed = Order::fromMap(map->as_object(), status);
        EXPECT_EQ(handed.paymentMethod, method);
        EXPECT_EQ(handed.cart.taxCalculatedAmount, c.tax);
        EXPECT_EQ(handed.cart.cartGrandTotalAmount, c.total);
        return;
    }
    ASSERT_EQ(batches.size(), 1u);
    const auto operations = boost::json::parse(batches[0].body).as_object().at("operations").as_array();
    ASSERT_EQ(operations.size(), 2u); // under the business and under the receiver
    for (const auto& op : operations) {
        const auto& doc = op.as_object().at("data").as_object();
        EXPECT_EQ(doc.at("paymentMethod").as_string(), c.method);
        EXPECT_EQ(numberAt(doc, "/cart/taxCalculatedAmount"), c.tax);
        EXPECT_EQ(numberAt(doc, "/cart/cartGrandTotalAmount"), c.total);
        // The money the order was placed with stays as it was.
        EXPECT_EQ(numberAt(doc, "/cart/productsTotalAmount"), products);
        EXPECT_EQ(numberAt(doc, "/cart/deliveryCharges"), 150);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, DeliveredOnlineMoney,
    testing::Values(OnlineMoneyCase{"CardOnTheDesktop", false, "", "CREDIT_CARD", 142, 3962, true},
                    OnlineMoneyCase{"CardOnThePhone", true, "", "CREDIT_CARD", 142, 3962, true},
                    OnlineMoneyCase{"BankTransferOnTheDesktop", false, "", "BANK_TRANSFER", 142, 3962, true},
                    // 5 % of the same 3,670 the cash tax was charged on: 183, the discount kept.
                    OnlineMoneyCase{"CardWithAVoucherOnOneProduct", false, "voucher", "CREDIT_CARD", 183, 3836, true},
                    // 5 % of the sizes' own prices, 3,700: 185 (their lines' 900 would give 135).
                    OnlineMoneyCase{"CardOnAPizzaInTwoSizes", true, "sizes", "CREDIT_CARD", 185, 4535, true},
                    OnlineMoneyCase{"CashAsPlacedKeepsItsMoney", false, "", "CASH", 456, 4276, false},
                    // Taxed with its options when placed: 5 % of 3,670 is 183 (its selling prices' 142
                    // would be refused by the back end, which kept what it taxed).
                    OnlineMoneyCase{"CardOnAnOrderTaxedWithItsOptions", true, "optionsTaxed", "CREDIT_CARD", 183, 4003, true},
                    // A till order's copy keeps the till's rule: every line with its options.
                    OnlineMoneyCase{"TillOrderByCardKeepsTheTillsRule", false, "till", "CREDIT_CARD", 184, 4004, false}),
    [](const testing::TestParamInfo<OnlineMoneyCase>& info) { return std::string(info.param.name); });

struct RefusedWriteCase {
    const char* name;
    const char* reply;
    const char* toast;
};

class DeliveredOnlineRefused : public DeliveredOnlineMoney {};

// The status went through, the documents did not: the step stays open and says the batch failed
// with the reply's status, whatever words the server gave; nothing is reported done.
TEST_F(DeliveredOnlineRefused, ARefusedDocumentWriteKeepsTheStepOpenAndSaysTheBatchFailed)
{
    const RefusedWriteCase cases[] = {
        {"refused totals",
         R"({"error":{"code":"VALIDATION_ERROR","message":"The totals do not match the order.",
             "details":{"fieldErrors":{"cart.taxCalculatedAmount":"must be 142"}}}})",
         "BATCH failed: 422"},
        {"in the older envelope", R"({"success":false,"message":"Only a delivered order takes its delivery documents."})",
         "BATCH failed: 422"},
    };
    for (const RefusedWriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        caught->caught.clear();
        outcome.reset();
        backend.on("POST", kOnlineMoneyBatch, testsupport::ScriptedReply::json(422, c.reply));
        open(placedOnlineOrder(""), false);
        screens->click(QStringLiteral("cpmChip_CREDIT_CARD"));
        ASSERT_NO_FATAL_FAILURE(markDelivered(false));
        EXPECT_EQ(caught->caught, QStringList{QString::fromUtf8(c.toast)});
        EXPECT_FALSE(outcome.has_value()) << "the step closed";
        EXPECT_NE(screens->find<QWidget>(QStringLiteral("cpmConfirm")), nullptr);
        screens->click(QStringLiteral("cpmCancel"));
        screens->settle();
        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(outcome->has_value());
    }
}

} // namespace workflowtest
