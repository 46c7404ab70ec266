// Waste from a delivered order: the preview read leniently, its lines turned into bundles at their
// full remaining quantity and the order's prices, and the controller against the fake back end:
// the save asks for the whole rest once, as the back end has it when the save arrives.
#include "app/base/json/json_read.h"
#include "app/modules/waste/shared/order_waste.h"
#include "app/modules/waste/shared/waste_recording_controller.h"
#include "app/modules/waste/web/controllers/waste_from_order_controller.h"
#include "framework/feedback.h"
#include "inventory/inventory_fixture.h"
#include "support/async.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedReply;

// The parser throws on malformed text, so a typo in a test's JSON fails that test instead of
// passing as an empty object.
jsonio::Object orderWasteMap(const char* json)
{
    return boost::json::parse(json).as_object();
}

// Five entries go in: the string is dropped on reading, which leaves four lines, and the lines
// with 0 and -1 remaining give no bundle, which leaves two.
TEST(OrderWastePreview, ReadsFiguresLenientlyAndTurnsEachLineWithSomethingLeftIntoOneBundle)
{
    const auto preview = waste::OrderPreview::fromMap(orderWasteMap(R"({"order":{"id":"abc","orderNo":"42"},"lines":[
        {"lineIndex":2,"lineKey":"L7","productId":" x1 ","name":" Fries ","productType":"bundle","remainingQty":3,"unitPrice":12.5},
        {"lineIndex":3,"lineKey":"L8","productId":"x2","name":"Gone","remainingQty":0,"unitPrice":5},
        {"lineIndex":4,"lineKey":"L9","productId":"x3","name":"","productType":"Raw stock","remainingQty":"2","unitPrice":"3"},
        {"lineIndex":5,"lineKey":"L10","productId":"x4","name":"Minus","remainingQty":-1,"unitPrice":5},
        "not a line"]})"));
    EXPECT_EQ(preview.order.orderNo, 42);
    ASSERT_EQ(preview.lines.size(), 4u);
    // The lookup finds no product, so names and kinds have to come from the preview lines alone.
    const auto bundles = waste::bundlesFromOrderPreview(preview, [](const QString&) { return nullptr; });
    ASSERT_EQ(bundles.size(), 2u);
    const waste::Bundle& fries = bundles[0];
    // Built from the order id, the line's index and its key: "abc", 2 and "L7". The index is the
    // one the line states, not its position in the list.
    EXPECT_EQ(fries.bundleId, QStringLiteral("order_abc_2_L7"));
    EXPECT_EQ(fries.bundleQuantity, 3);
    // The bundle starts at the full rest, and the same number is its upper limit.
    EXPECT_EQ(fries.maxBundleQuantity, std::optional<int64_t>(3));
    EXPECT_EQ(fries.sourceProductId, QStringLiteral(" x1 ")) << "the id as the order has it";
    // The name is trimmed, unlike the id just above.
    EXPECT_EQ(fries.sourceProductName, QStringLiteral("Fries"));
    // The line's type is "bundle", which counts as a deal.
    EXPECT_EQ(fries.sourceKind, QStringLiteral("deal"));
    ASSERT_EQ(fries.lines.size(), 1u);
    EXPECT_EQ(fries.lines[0].wasteAmount, 13) << "12.5 rounds half away from zero";
    EXPECT_EQ(fries.lines[0].quantityPerBundle, 1);
    // The price is rounded before it is multiplied: 13 × 3 = 39. Rounding the product instead
    // would turn 37.5 into 38.
    EXPECT_EQ(fries.totalValuation(), std::optional<int64_t>(39));
    // Without a name and outside the catalogue a line is named by its product id.
    EXPECT_EQ(bundles[1].sourceProductName, QStringLiteral("x3"));
    EXPECT_EQ(bundles[1].sourceKind, QStringLiteral("raw"));
    // The rest came as the text "2" and the price as the text "3"; both are read as numbers.
    EXPECT_EQ(bundles[1].bundleQuantity, 2);
    EXPECT_EQ(bundles[1].lines[0].wasteAmount, 3);
}

// The preview line calls the product "Pizza" and gives no type, so the expected name and kind can
// only come from the catalogue.
TEST(OrderWastePreview, ACatalogueProductGivesItsNameStockItemAndKind)
{
    jsonio::ReadStatus status;
    Product medium = Product::fromMap(
        orderWasteMap(R"({"id":"pz_M","productName":"Margherita","productType":"CP","categoryId":"c1","unitCode":"PCS"})"),
        status);
    const auto preview = waste::OrderPreview::fromMap(orderWasteMap(
        R"({"order":{"id":"o1"},"lines":[{"lineIndex":0,"lineKey":"k","productId":"pz_M","name":"Pizza","remainingQty":1,"unitPrice":1800}]})"));
    // The lookup hands out a pointer to the local `medium`, which has to live at least until the
    // call returns.
    const auto bundles = waste::bundlesFromOrderPreview(
        preview, [&](const QString& id) { return id == QLatin1String("pz_M") ? &medium : nullptr; });
    ASSERT_EQ(bundles.size(), 1u);
    EXPECT_EQ(bundles[0].sourceProductName, waste::listingDisplayName(medium));
    EXPECT_EQ(bundles[0].lines[0].productId, QStringLiteral("pz_M"));
    EXPECT_EQ(bundles[0].lines[0].categoryId, QStringLiteral("c1"));
    EXPECT_EQ(bundles[0].lines[0].unitCode, QStringLiteral("PCS"));
    // Comes from the product's type "CP", since the line has none.
    EXPECT_EQ(bundles[0].sourceKind, QStringLiteral("composite"));
}

// Bad fields must not make an order unreadable: 7.9 is cut to 7, the text "3" reads as 3, and "x",
// null or a missing field gives 0. A date that is empty, not a date or not a text leaves
// `createdDate` unset. No row has an id, so it stays empty.
TEST(OrderWastePreview, OrdersAreReadLeniently)
{
    const struct {
        const char* json;
        int64_t orderNo;
        int64_t lineCount;
        bool dated;
    } rows[] = {
        {R"({"orderNo":7,"lineCount":2,"createdDate":"2026-06-01T10:00:00.000Z"})", 7, 2, true},
        {R"({"orderNo":7.9,"lineCount":"3","createdDate":""})", 7, 3, false},
        {R"({"orderNo":"x","lineCount":null,"createdDate":"yesterday"})", 0, 0, false},
        {R"({"createdDate":12})", 0, 0, false},
    };
    for (const auto& r : rows) {
        const auto o = waste::EligibleOrder::fromMap(orderWasteMap(r.json));
        EXPECT_EQ(o.orderNo, r.orderNo) << r.json;
        EXPECT_EQ(o.lineCount, r.lineCount) << r.json;
        EXPECT_EQ(o.createdDate.has_value(), r.dated) << r.json;
        EXPECT_TRUE(o.id.isEmpty()) << r.json;
    }
}

// Words are matched anywhere in the text and without regard to case, and a type with no known word
// is "general". "TIME deal" also contains "deal", so the time deal has to be recognised before the
// plain deal; "combo bundle" counts as a deal.
TEST(OrderWastePreview, KindsFromTheWordsOfAProductType)
{
    const std::pair<const char*, const char*> rows[] = {
        {"TIME deal", "time_deal"}, {"Deal", "deal"},     {"combo bundle", "deal"}, {"Composite", "composite"},
        {" raw ", "raw"},           {"pizza", "general"}, {"", "general"},
    };
    for (const auto& [type, kind] : rows)
        EXPECT_EQ(waste::kindFromProductType(QString::fromUtf8(type)), QString::fromUtf8(kind)) << type;
}

// Whole means as many bundles as the preview has lines, each at its maximum. A bundle of 3 without
// a maximum does not count, as nothing shows that 3 is the rest, and an empty list is not whole
// even though 0 bundles match 0 lines.
TEST(OrderWastePreview, OnlyTheWholeRestOfAnOrderCountsAsWhole)
{
    const auto bundleOf = [](int64_t qty, std::optional<int64_t> max) {
        waste::Bundle b;
        b.bundleQuantity = qty;
        b.maxBundleQuantity = max;
        return b;
    };
    const struct {
        const char* what;
        std::vector<waste::Bundle> bundles;
        size_t lines;
        bool whole;
    } rows[] = {
        {"every line at its rest", {bundleOf(3, 3), bundleOf(2, 2)}, 2, true},
        {"one line below its rest", {bundleOf(3, 3), bundleOf(1, 2)}, 2, false},
        {"fewer lines than the preview", {bundleOf(3, 3)}, 2, false},
        {"a line without a rest", {bundleOf(3, std::nullopt)}, 1, false},
        {"nothing", {}, 0, false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(waste::isWholeRemainder(r.bundles, r.lines), r.whole) << r.what;
}

// Two lines left of order o1: 3 fries at 12.5 and 2 drinks at 3.
const std::string kPreview =
    invtest::envelope(R"({"order":{"id":"o1","orderNo":5},"lines":[)"
                      R"({"lineIndex":0,"lineKey":"a","productId":"fries","name":"Fries","remainingQty":3,"unitPrice":12.5},)"
                      R"({"lineIndex":1,"lineKey":"b","productId":"drink","name":"Drink","remainingQty":2,"unitPrice":3}]})");
// The same order after a refund took one drink back.
const std::string kPreviewAfterRefund =
    invtest::envelope(R"({"order":{"id":"o1","orderNo":5},"lines":[)"
                      R"({"lineIndex":0,"lineKey":"a","productId":"fries","name":"Fries","remainingQty":3,"unitPrice":12.5},)"
                      R"({"lineIndex":1,"lineKey":"b","productId":"drink","name":"Drink","remainingQty":1,"unitPrice":3}]})");
// The order list names the same order o1 that the preview path below contains, so selecting its
// only entry leads to that preview.
const std::string kOrders =
    invtest::envelope(R"({"Orders":[{"id":"o1","orderNo":5,"workflowState":"DELIVERED","receiverName":" ","lineCount":2}]})");
const char* const kPreviewPath = "/api/v1/wastes/from-order/o1/preview";
const char* const kSavePath = "/api/v1/wastes/from-order";

// Answers the question for a reason at once with "003", so save() can run without a dialog.
class TheReason : public WasteReasonChoice {
public:
    QCoro::Task<std::optional<QString>> choose(std::vector<DropDown>, bool) override
    {
        const std::optional<QString> given = QStringLiteral("003");
        co_return given;
    }
};

// Every test starts with order o1 open and its two preview lines loaded as bundles.
class WasteFromOrder : public invtest::InventoryFixture {
protected:
    void SetUp() override
    {
        // Runs first because the back end and the business used below belong to the base fixture.
        InventoryFixture::SetUp();
        backend.on("GET", "/api/v1/wastes/eligible-orders", ScriptedReply::json(200, kOrders));
        backend.on("GET", kPreviewPath, ScriptedReply::json(200, kPreview));
        // Set before the controller does any work, so a failure while loading is caught too. Error
        // toasts go to `errors` and all other kinds to `others`, as messages without their titles.
        m_sink = fw::setFeedbackSink({[this](fw::ToastKind kind, const QString&, const QString& message) {
                                          (kind == fw::ToastKind::Error ? errors : others) << message;
                                      },
                                      [] {}, [] {}, [] {}});
        controller = std::make_shared<WasteFromOrderController>(business, std::make_shared<TheReason>());
        testsupport::await(controller->fetchOrders());
        // Stops the setup when no order came, because the next step takes the front of the list.
        ASSERT_EQ(controller->orders.size(), 1u);
        testsupport::await(controller->selectOrder(controller->orders.value().front()));
        ASSERT_EQ(controller->bundles.size(), 2u) << errors.join(QStringLiteral(" | ")).toStdString();
    }
    // The controller goes before the base fixture is torn down, since it was built on that
    // fixture's objects.
    void TearDown() override
    {
        fw::setFeedbackSink(m_sink);
        controller.reset();
        InventoryFixture::TearDown();
    }
    // Counts all preview requests so far, including the one from SetUp; tests compare the count
    // before and after a step instead of expecting a fixed number.
    size_t previews() const { return backend.requestsTo("GET", kPreviewPath).size(); }
    std::vector<testsupport::RecordedRequest> savesSent() const { return backend.requestsTo("POST", kSavePath); }

    std::shared_ptr<WasteFromOrderController> controller;
    QStringList errors;
    QStringList others;

private:
    fw::FeedbackSink m_sink;
};

TEST_F(WasteFromOrder, TheWholeRestIsSavedOnceWithExactlyTheOrderAndTheReason)
{
    EXPECT_TRUE(controller->isSaveEnabled.value());
    // 3 fries and 2 drinks.
    EXPECT_EQ(controller->totalQuantity(), 5);
    EXPECT_EQ(controller->totalValue(), std::optional<int64_t>(45)) << "13 × 3 + 3 × 2";
    // Tapping the open order again asks for nothing.
    const size_t asked = previews();
    testsupport::await(controller->selectOrder(controller->orders.value().front()));
    EXPECT_EQ(previews(), asked);

    backend.on("POST", kSavePath,
               ScriptedReply::json(200, invtest::envelope(R"({"orderId":"o1","fullyWasted":true,"wastesCreated":2})")));
    // Replaced before the save, so the empty order list at the end can only come from a fresh
    // read.
    backend.on("GET", "/api/v1/wastes/eligible-orders", ScriptedReply::json(200, invtest::envelope(R"({"Orders":[]})")));
    // The reason comes from the chooser, so "003" in the body below shows that the answer was
    // passed on.
    testsupport::await(controller->save());
    const auto sent = savesSent();
    ASSERT_EQ(sent.size(), 1u) << errors.join(QStringLiteral(" | ")).toStdString();
    const auto body = boost::json::parse(sent[0].body).as_object();
    // Comparing the whole object also fails on an extra field, such as quantities or lines; the
    // order of the keys does not matter.
    EXPECT_EQ(body,
              (boost::json::object{{"businessId", "b1"}, {"orderId", "o1"}, {"mode", "order_full"}, {"reasonCode", "003"}}));
    // One message that is not an error, and no second one.
    EXPECT_EQ(others, QStringList{WasteFromOrderController::kSaved});
    EXPECT_FALSE(controller->selectedOrder.value().has_value());
    EXPECT_TRUE(controller->bundles.empty());
    EXPECT_FALSE(controller->isSelectionOpen.value());
    EXPECT_TRUE(controller->orders.empty()) << "the orders were read again";
}

// The save asks for the whole rest as the back end has it when the save arrives: the preview is
// not read again first, even when the order changed since it was opened.
TEST_F(WasteFromOrder, TheSaveSendsTheWholeRestWithoutReadingThePreviewAgain)
{
    // From here a new read of the preview would show one drink instead of two, and `previews()`
    // would grow.
    backend.on("GET", kPreviewPath, ScriptedReply::json(200, kPreviewAfterRefund));
    backend.on("POST", kSavePath,
               ScriptedReply::json(200, invtest::envelope(R"({"orderId":"o1","fullyWasted":true,"wastesCreated":2})")));
    const size_t asked = previews();
    // submit() takes the reason directly and skips the chooser that save() asks.
    EXPECT_EQ(testsupport::await(controller->submit(QStringLiteral("003"))), std::optional<bool>(true));
    EXPECT_EQ(previews(), asked);
    ASSERT_EQ(savesSent().size(), 1u);
    EXPECT_EQ(boost::json::parse(savesSent()[0].body).as_object().at("mode").as_string(), "order_full");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral(" | ")).toStdString();
}

// After a refusal the order, its bundles and the save button must be as before, so the user can
// try again or go back.
TEST_F(WasteFromOrder, ARefusedSaveIsToldAndKeepsTheOrderOpen)
{
    backend.on(
        "POST", kSavePath,
        ScriptedReply::json(
            409,
            R"({"success":false,"error":{"code":"ORDER_NOTHING_TO_WASTE","message":"Nothing is left of this order to waste."}})"));
    // A missing result counts as true, so the check below fails both when the save succeeds and
    // when submit() gives no answer.
    const bool saved = testsupport::await(controller->submit(QStringLiteral("003"))).value_or(true);
    EXPECT_FALSE(saved);
    ASSERT_EQ(savesSent().size(), 1u);
    ASSERT_FALSE(errors.isEmpty());
    // The user reads the back end's own message, taken from the 409 reply.
    EXPECT_EQ(errors.back(), QStringLiteral("Nothing is left of this order to waste."));
    EXPECT_TRUE(controller->selectedOrder.value().has_value());
    EXPECT_EQ(controller->bundles.size(), 2u);
    EXPECT_TRUE(controller->isSaveEnabled.value());
    // Must be reset after a failure as well; the flag marks a save that is still running.
    EXPECT_FALSE(controller->isSubmitting.value());
}

// Back with an order open clears the selection and disables saving.
TEST_F(WasteFromOrder, BackClosesTheOpenOrderFirst)
{
    testsupport::await(controller->handleBackClicked());
    EXPECT_FALSE(controller->isSelectionOpen.value());
    EXPECT_FALSE(controller->selectedOrder.value().has_value());
    EXPECT_FALSE(controller->isSaveEnabled.value());
    // Opening it again reads its preview again.
    const size_t asked = previews();
    testsupport::await(controller->selectOrder(controller->orders.value().front()));
    // Selecting the open order again asks for nothing, but once it is closed the same call must
    // read the preview afresh: exactly one request more.
    EXPECT_EQ(previews(), asked + 1);
}

} // namespace
