// The desktop point of sale's controller over its ports: scripted dialogs, a held-orders store in
// memory, a catalogue source and the fake back end for order numbers and placements. Cart edits,
// checkout and held orders each run as a table; the totals are checked against the lines after
// every operation.
#include "pos_core/pos_catalogue_test_support.h"
#include "pos_screen/pos_screen_port_fakes.h"
#include "support/pool_gate.h"
#include "remote/area_test_support.h"

#include "app/base/json/json_write.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/controllers/pos_split_bill_sheets_port.h"
#include "data/local/offline_db.h"
#include "data/local/pos_sale_journal.h"
#include "data/local/sqlite_file.h"
#include "framework/async.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace pos_screen_controller_test {

using poscatalogue_test::FakeCatalogueSource;
using poscatalogue_test::product;
using testsupport::ScriptedReply;
using Screen = PointOfSaleSelectItemsListingWebController;
using namespace pos_screen_fakes;

class ScriptedDialogs final : public PosScreenDialogs {
public:
    bool confirmAnswer = true;
    int chooseAnswer = 1;
    std::optional<QString> statusAnswer = QStringLiteral("ACCEPTED");
    QStringList asked; // every question, in order
    int statusDialogs = 0;
    int noProductDialogs = 0;
    std::vector<std::vector<Product>> popups;

    void showNoProductDialog() override { ++noProductDialogs; }
    QCoro::Task<> showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController>, std::vector<Product> items,
                                   std::optional<Product>) override
    {
        popups.push_back(std::move(items));
        co_return;
    }
    QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry>) override
    {
        ++statusDialogs;
        std::optional<QString> answer = statusAnswer;
        co_return answer;
    }
    QCoro::Task<bool> confirm(QString, QString message) override
    {
        asked << message;
        const bool answer = confirmAnswer;
        co_return answer;
    }
    QCoro::Task<int> choose(QString, QString message, QStringList) override
    {
        asked << message;
        const int answer = chooseAnswer;
        co_return answer;
    }
    void showErrorDialog(QString, QString message) override { asked << message; }
    QCoro::Task<std::optional<User>> pickStaff(QString) override { co_return std::nullopt; }
    void showCartValidationFailure(const PosCartValidation&) override { asked << QStringLiteral("<validation>"); }
    void leaveScreen() override { ++left; }
    int left = 0;
};

int64_t amount(const boost::json::value& v)
{
    return v.is_int64() ? v.as_int64() : static_cast<int64_t>(v.to_number<double>());
}

// A burger whose "Extras" group holds cheese +50 (chosen twice on a line of its own).
Product burgerWithCheese(int64_t quantity)
{
    Product line = product(QStringLiteral("burger"), QStringLiteral("Burger"), 500);
    OptionGroup extras;
    extras.id = QStringLiteral("g-extras");
    extras.title = QStringLiteral("Extras");
    OptionItem cheese;
    cheese.id = QStringLiteral("cheese");
    cheese.name = QStringLiteral("Cheese");
    cheese.price = 50;
    cheese.quantity = 2;
    cheese.isSelected = true;
    extras.options = {cheese};
    line.optionGroups = {extras};
    line.selectedOptionGroups = {extras};
    line.id = QStringLiteral("burger_opt_cheese2");
    line.selectedQuantity.set(quantity);
    return line;
}

class PosScreenBench : public areatest::AreaTest {
public:
    void SetUp() override
    {
        AreaTest::SetUp();
        // The per-user display choices live in the encrypted box.
        HiveServiceProbe::reset();
        ASSERT_TRUE(boxDir.isValid());
        auto opened = testsupport::await(HiveService::init({store.get(), boxDir.path(), nullptr}));
        ASSERT_TRUE(opened && opened->ok);
        Business business;
        business.id = QStringLiteral("b1");
        business.name = QStringLiteral("Demo");
        session->business = business;
        User user;
        user.id = QStringLiteral("u1");
        user.name = QStringLiteral("Cashier");
        user.role = QStringLiteral("CASHIER");
        session->user = user;
        source->fresh = {product(QStringLiteral("tea"), QStringLiteral("Tea"), 250),
                         product(QStringLiteral("cake"), QStringLiteral("Cake"), 400)};
        Product booking = product(QStringLiteral("table-booking"), QStringLiteral("Table booking"), 1000);
        booking.isReservationDeal = true;
        source->fresh.push_back(booking);
        backend.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order",
                   ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
        backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("POST", "/api/v1/pos/orders",
                   ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"status":"confirmed"})")));
    }
    void TearDown() override
    {
        if (screen)
            screen->close();
        screen.reset();
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }

    // The phone's steps over the catalogue, which this bench never opens: each closes at once.
    class StayingRoutes final : public PosMobRoutes {
    public:
        QCoro::Task<bool> open(QString, std::shared_ptr<PosItemsListingMobController>) override { co_return false; }
        void backToCatalogue() override {}
    };
    // The phone layout's till (the same sale with the phone's steps) in place of the large screen's.
    bool phoneLayout = false;

    Screen& open(PosCatalogueRouteArguments arguments = {}, bool freshSale = true)
    {
        if (freshSale)
            OfflineOrderUtilTest::getInstance()->clear();
        PosScreenPorts ports;
        ports.catalogue = source;
        ports.dialogs = dialogs;
        ports.holds = holds;
        ports.loyalty = std::make_shared<SilentLoyalty>();
        ports.splitSheets = std::make_shared<NoSplitSheets>();
        ports.hasTaskPermission = [this](const QString& task) { return !refused.contains(task); };
        ports.taskRefusalText = [this](const QString& task) { return refusalTexts.value(task); };
        ports.printer = printer;
        if (phoneLayout)
            screen =
                PosItemsListingMobController::create(std::move(ports), std::make_shared<StayingRoutes>(), std::move(arguments));
        else
            screen = Screen::create(std::move(ports), std::move(arguments));
        screen->start();
        EXPECT_TRUE(testsupport::await(screen->startUp()));
        return *screen;
    }

    // A sale ready for checkout: a known customer, dine-in, cash, full payment.
    void readyForCheckout()
    {
        CustomerInfo customer;
        customer.id = QStringLiteral("c1");
        customer.name = QStringLiteral("Sam");
        screen->selectedCustomer.set(customer);
        screen->checkout().selectedOrderType.set(QStringLiteral("TAKE_AWAY"));
        screen->checkout().selectedPaymentMode.set(PosCheckoutBaseController::kFullPayment);
        OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& order) {
            order.receiverInfo.id = QStringLiteral("c1");
            order.receiverInfo.name = QStringLiteral("Sam");
            order.deliveryType = QStringLiteral("TAKE_AWAY");
            order.paymentMethod = QStringLiteral("CASH");
            order.paymentType = QStringLiteral("FULL");
        });
    }

    static const Order& order() { return OfflineOrderUtilTest::getInstance()->currentOrder.value(); }
    static std::map<QString, int64_t> quantities()
    {
        std::map<QString, int64_t> out;
        for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
            out[id] = line.selectedQuantity.value();
        return out;
    }
    PosCatalogueRowPtr row(const QString& id) const
    {
        for (const auto& r : screen->tabRows)
            if (r->front().id == id)
                return r;
        return nullptr;
    }
    QStringList errors() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out << t.message;
        return out;
    }
    QStringList successes() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Success)
                out << t.message;
        return out;
    }
    // The sale's totals follow from its lines: the subtotal is the sum of unit price with options
    // times quantity, and with no tax or charge the grand total is the subtotal.
    static void expectTotalsFromLines()
    {
        int64_t sum = 0;
        int64_t items = 0;
        for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts) {
            sum += pos_lines::unitPriceWithOptions(line) * line.selectedQuantity.value();
            items += line.selectedQuantity.value();
        }
        EXPECT_EQ(order().cart.productsTotalAmount, sum);
        EXPECT_EQ(order().cart.totalItemInCart, items);
        EXPECT_EQ(order().cart.cartGrandTotalAmount, sum);
    }
    size_t placements() const { return backend.requestsTo("POST", "/api/v1/pos/orders").size(); }
    void onBackend(const std::string& method, const std::string& path, ScriptedReply reply)
    {
        backend.on(method, path, std::move(reply));
    }

    QTemporaryDir boxDir;
    fw::ScopedVirtualClock clock;
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    testsupport::Registered<SessionView, testsupport::FakeSessionView> registeredSession{session};
    std::shared_ptr<FakeCatalogueSource> source = std::make_shared<FakeCatalogueSource>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<MemoryHolds> holds = std::make_shared<MemoryHolds>();
    QSet<QString> refused;
    QHash<QString, QString> refusalTexts;
    std::shared_ptr<PrintDataUtil> printer;
    std::shared_ptr<Screen> screen;
};

// The receipts the print buttons hand on, each with the order it was made of.
struct KeptReceipts final : PrintDataUtil {
    std::vector<std::pair<QString, Order>> printed;
    QCoro::Task<bool> keep(QString kind, Order order)
    {
        printed.emplace_back(std::move(kind), std::move(order));
        co_return true;
    }
    QCoro::Task<bool> generateReceiptForCustomer(Order order, bool) override { return keep(QStringLiteral("guest"), order); }
    QCoro::Task<bool> generateReceiptForKitchen(Order order, bool) override { return keep(QStringLiteral("kitchen"), order); }
    QCoro::Task<bool> generateReceiptForPackaging(Order order, bool) override { return keep(QStringLiteral("packaging"), order); }
    QCoro::Task<bool> shareOrDownloadOrder(Order) override { co_return false; }
};

// ---------------------------------------------------------------- start-up

TEST_F(PosScreenBench, ANewSaleStartsEmptyWithTheAllTabAndTheNextOrderNumber)
{
    open();
    EXPECT_FALSE(screen->isLoading.value());
    EXPECT_EQ(screen->selectedSubCategoryId.value(), OfflineOrderUtilTest::kAllSubCategories);
    EXPECT_EQ(screen->tabRows.size(), 3u);
    EXPECT_TRUE(quantities().empty());
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return screen->checkout().orderNumberDisplay.value() == QStringLiteral("000057"); }));
    EXPECT_EQ(dialogs->noProductDialogs, 0);
}

TEST_F(PosScreenBench, ResumingWithoutTheRightLeavesTheScreenAndTouchesNothing)
{
    OfflineOrderUtilTest::getInstance()->clear();
    Order held = Order::empty();
    held.cart.productsList = {product(QStringLiteral("tea"), QStringLiteral("Tea"), 250)};
    PosCatalogueRouteArguments arguments;
    arguments.isResumeOrderData = true;
    arguments.order = held;
    refused << QStringLiteral("POS_RESUME_HOLD");
    open(arguments);
    EXPECT_EQ(dialogs->left, 1);
    EXPECT_EQ(errors(), QStringList{Screen::kOperationNotAllowed});
    EXPECT_FALSE(screen->isLoading.value());
    EXPECT_EQ(source->freshCalls, 0) << "the catalogue is not loaded";
}

// ---------------------------------------------------------------- cart edits

struct CartRow {
    const char* name;
    std::function<void(PosScreenBench&, Screen&)> act;
    std::map<QString, int64_t> expected;
    QStringList expectedErrors;
    QStringList expectedQuestions;
    QString refusedTask;           // the edit right withheld for the row
    int64_t placedTeaQuantity = 0; // >0: an additions-only modification of an order with this many teas
};

class CartEdits : public PosScreenBench, public testing::WithParamInterface<CartRow> {};

TEST_P(CartEdits, ChangeTheLinesAsToldAndTheTotalsFollowTheLines)
{
    const CartRow& r = GetParam();
    PosCatalogueRouteArguments arguments;
    if (r.placedTeaQuantity > 0) {
        Order placed = Order::empty();
        placed.id = QStringLiteral("c1_b1_12");
        placed.sourceOrderId = QStringLiteral("srv-1");
        Product tea = product(QStringLiteral("tea"), QStringLiteral("Tea"), 250);
        tea.selectedQuantity.set(r.placedTeaQuantity);
        placed.cart.productsList = {tea};
        arguments.isResumeOrderData = true;
        arguments.isOrderForModification = true;
        arguments.allowOnlyAdditionsInModification = true;
        arguments.order = placed;
    }
    open(arguments);
    // Two teas in the sale before each row acts (the resumed order already holds them).
    if (r.placedTeaQuantity == 0) {
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    }
    toasts.clear();
    if (!r.refusedTask.isEmpty())
        refused << r.refusedTask;
    r.act(*this, *screen);
    EXPECT_EQ(quantities(), r.expected);
    EXPECT_EQ(errors(), r.expectedErrors);
    EXPECT_EQ(dialogs->asked, r.expectedQuestions);
    expectTotalsFromLines();
}

const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this Item?");

INSTANTIATE_TEST_SUITE_P(
    Table, CartEdits,
    testing::Values(
        CartRow{"PlusOnANewProductAddsOneUnit",
                [](PosScreenBench& b, Screen& s) {
                    ASSERT_TRUE(testsupport::await(s.handlePlusClick(b.row(QStringLiteral("cake")))));
                },
                {{"tea", 2}, {"cake", 1}}},
        CartRow{
            "PillPlusAddsOne", [](PosScreenBench&, Screen& s) { s.handlePillPlusClick(QStringLiteral("tea")); }, {{"tea", 3}}},
        CartRow{"PanelPlusAddsOne",
                [](PosScreenBench&, Screen& s) { s.handlePlusClickRightPanel(QStringLiteral("tea")); },
                {{"tea", 3}}},
        CartRow{"PillMinusTakesOne", [](PosScreenBench&, Screen& s) { s.handleMinusClick(QStringLiteral("tea")); }, {{"tea", 1}}},
        CartRow{"PillMinusAtOneRemovesTheLineWithoutAsking",
                [](PosScreenBench&, Screen& s) {
                    s.handleMinusClick(QStringLiteral("tea"));
                    s.handleMinusClick(QStringLiteral("tea"));
                },
                {}},
        CartRow{"PanelMinusAtOneAsksAndOkRemoves",
                [](PosScreenBench&, Screen& s) {
                    s.handleMinusClickRightPanel(QStringLiteral("tea"));
                    s.handleMinusClickRightPanel(QStringLiteral("tea"));
                },
                {},
                {},
                {kDeleteQuestion}},
        CartRow{"DeleteCancelledKeepsTheLine",
                [](PosScreenBench& b, Screen& s) {
                    b.dialogs->confirmAnswer = false;
                    ASSERT_TRUE(testsupport::await(s.handleDeleteClick(QStringLiteral("tea"), true)));
                },
                {{"tea", 2}},
                {},
                {kDeleteQuestion}},
        CartRow{"AReservableProductIsRefusedWithAMessage",
                [](PosScreenBench& b, Screen& s) {
                    ASSERT_TRUE(testsupport::await(s.handlePlusClick(b.row(QStringLiteral("table-booking")))));
                    ASSERT_TRUE(testsupport::await(s.handleItemClick(b.row(QStringLiteral("table-booking")))));
                    EXPECT_TRUE(b.dialogs->popups.empty());
                },
                {{"tea", 2}},
                {Screen::kReservableRefused, Screen::kReservableRefused}},
        CartRow{"WithoutTheEditRightEveryChangeIsRefused",
                [](PosScreenBench& b, Screen& s) {
                    ASSERT_TRUE(testsupport::await(s.handlePlusClick(b.row(QStringLiteral("cake")))));
                    s.handleMinusClick(QStringLiteral("tea"));
                    s.handlePlusClickRightPanel(QStringLiteral("tea"));
                    ASSERT_TRUE(testsupport::await(s.handleDeleteClick(QStringLiteral("tea"), false)));
                },
                {{"tea", 2}},
                {Screen::kOperationNotAllowed, Screen::kOperationNotAllowed, Screen::kOperationNotAllowed,
                 Screen::kOperationNotAllowed},
                {},
                QStringLiteral("POS_EDIT_CART")},
        CartRow{"AnAdditionsOnlyLineNeverFallsBelowWhatWasPlaced",
                [](PosScreenBench&, Screen& s) {
                    s.handleMinusClick(QStringLiteral("tea"));           // 2 → refused
                    s.handlePlusClickRightPanel(QStringLiteral("tea"));  // 3
                    s.handleMinusClick(QStringLiteral("tea"));           // back to 2
                    s.handleMinusClickRightPanel(QStringLiteral("tea")); // refused
                    ASSERT_TRUE(testsupport::await(s.handleDeleteClick(QStringLiteral("tea"), true)));
                },
                {{"tea", 2}},
                {QStringLiteral("Cannot remove items. Only additions allowed."),
                 QStringLiteral("Cannot remove items. Only additions allowed."),
                 QStringLiteral("Items cannot be removed after ACCEPTED stage. You can only add new items.")},
                {},
                {},
                2}),
    [](const testing::TestParamInfo<CartRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- checkout

TEST_F(PosScreenBench, ASaleIsPlacedOnceWithItsLinesOneToOneAndANewSaleStarts)
{
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    screen->putConfiguredLine(burgerWithCheese(1));
    readyForCheckout();
    expectTotalsFromLines();
    ASSERT_EQ(order().cart.cartGrandTotalAmount, 2 * 250 + 600);

    // A second press while the first waits for its order number is ignored.
    fw::spawn(screen->handleCheckoutClicked());
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !successes().isEmpty(); }));
    EXPECT_EQ(dialogs->statusDialogs, 1);
    ASSERT_EQ(placements(), 1u);
    EXPECT_EQ(successes(), QStringList{QStringLiteral("Order 000057 is created successfully")});

    const auto sent = jsonio::parseText(QByteArray::fromStdString(backend.requestsTo("POST", "/api/v1/pos/orders")[0].body));
    ASSERT_TRUE(sent && sent->is_object());
    const auto& lines = sent->as_object().at("lines").as_array();
    ASSERT_EQ(lines.size(), 2u) << "one placed line per sale line";
    int64_t linesTotal = 0;
    for (const auto& line : lines)
        linesTotal += amount(line.as_object().at("lineTotal"));
    EXPECT_EQ(linesTotal, amount(sent->as_object().at("totals").as_object().at("total")));
    EXPECT_EQ(amount(lines[1].as_object().at("lineTotal")), 600) << "the burger keeps its cheese";

    // The screen starts a new sale in place.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    EXPECT_EQ(order().cart.cartGrandTotalAmount, 0);
    EXPECT_TRUE(screen->checkout().isCheckoutEnabled.value());
}

// A sale placed at once is answered first and counts as shown only once its success is shown: a
// placement whose success never comes up stays for the next start to name.
TEST_F(PosScreenBench, APlacedSaleCountsAsShownOnceItsSuccessIsShown)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    std::unique_ptr<OfflineDb> db = OfflineDb::open(data.path());
    ASSERT_TRUE(db);
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    auto journal = std::make_shared<PosSaleJournal>(*db, same, same);
    fw::Registry::instance().put<PosSaleJournal>(journal);
    const auto forget = qScopeGuard([] { fw::Registry::instance().remove<PosSaleJournal>({}, fw::Registry::RemoveMode::Force); });
    onBackend("POST", "/api/v1/pos/orders",
              ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"totals":{"total":500}})")));
    // Told of the success: by then the sale is recorded as placed, not yet as shown.
    std::optional<PosSaleJournal::Attempt> atTheToast;
    const auto sink =
        fw::setFeedbackSink({[&](fw::ToastKind kind, const QString&, const QString&) {
                                 if (kind == fw::ToastKind::Success && !atTheToast) {
                                     sqlite_file::Statement st(db->handle(), "SELECT client_order_id FROM pos_sale_attempt");
                                     if (st.step() == SQLITE_ROW)
                                         atTheToast = journal->find(st.text(0));
                                 }
                             },
                             [] {}, [] {}, [] {}});
    const auto restore = qScopeGuard([&sink] { fw::setFeedbackSink(sink); });
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return atTheToast.has_value(); }));
    EXPECT_EQ(atTheToast->state, PosSaleJournal::State::Placed);
    EXPECT_EQ(atTheToast->orderNo, 57);
    EXPECT_EQ(atTheToast->total, 500);
    EXPECT_FALSE(atTheToast->shown) << "shown before the cashier saw it";
    const auto after = journal->find(atTheToast->clientOrderId);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->shown) << "the success was shown";
    EXPECT_TRUE(journal->untold().empty());
}

// A sale taken while the back end answers with a server error waits on this computer and is on
// no board: the print buttons print it, under its local number, until the next sale has a line,
// and under its order number once it was placed meanwhile.
TEST_F(PosScreenBench, AWaitingSalePrintsFromTheButtonsUnderItsLocalNumberUntilTheNextSaleIsRung)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    std::unique_ptr<OfflineDb> db = OfflineDb::open(data.path());
    ASSERT_TRUE(db);
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    auto journal = std::make_shared<PosSaleJournal>(*db, same, same);
    fw::Registry::instance().put<PosSaleJournal>(journal);
    const auto forget = qScopeGuard([] { fw::Registry::instance().remove<PosSaleJournal>({}, fw::Registry::RemoveMode::Force); });
    onBackend("POST", "/api/v1/pos/orders", ScriptedReply::json(503, "{}"));
    auto receipts = std::make_shared<KeptReceipts>();
    printer = receipts;
    open();
    EXPECT_FALSE(screen->printing().canPrintGuestThermalReceipt()) << "nothing to print yet";
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    ASSERT_EQ(journal->unresolved().size(), 1u) << "taken and waiting";
    EXPECT_TRUE(successes().isEmpty()) << successes().join(u'|').toStdString();

    // The next sale is empty: the buttons print the sale just taken.
    EXPECT_TRUE(screen->printing().canPrintGuestThermalReceipt());
    EXPECT_TRUE(screen->printing().canPrintKitchenThermalReceipt());
    testsupport::await(screen->printing().printGuestThermalReceipt());
    testsupport::await(screen->printing().printKitchenThermalReceipt());
    ASSERT_EQ(receipts->printed.size(), 2u);
    for (const auto& [kind, printed] : receipts->printed) {
        SCOPED_TRACE(kind.toStdString());
        EXPECT_EQ(printed.localSaleNo, 1);
        EXPECT_LT(printed.serialNo, 1) << "no order number yet";
        ASSERT_EQ(printed.cart.productsList.size(), 1u);
        EXPECT_EQ(printed.cart.productsList[0].selectedQuantity.value(), 2);
        EXPECT_EQ(printed.cart.cartGrandTotalAmount, 500);
    }

    // Placed meanwhile (the replay found it): its order number from then on.
    const PosSaleJournal::Attempt waiting = journal->unresolved().front();
    ASSERT_TRUE(journal->markPlaced(waiting.clientOrderId, QStringLiteral("srv-61"), 61, 500, 0));
    testsupport::await(screen->printing().printGuestThermalReceipt());
    ASSERT_EQ(receipts->printed.size(), 3u);
    EXPECT_EQ(receipts->printed.back().second.serialNo, 61);

    // A line of the next sale: the buttons print that sale, not the one taken before.
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("cake")))));
    testsupport::await(screen->printing().printGuestThermalReceipt());
    ASSERT_EQ(receipts->printed.size(), 4u);
    const Order& next = receipts->printed.back().second;
    EXPECT_EQ(next.localSaleNo, 0);
    ASSERT_EQ(next.cart.productsList.size(), 1u);
    EXPECT_EQ(next.cart.productsList[0].id, QStringLiteral("cake"));
}

// A sale placed at once leaves the cart for the next one. The phone's print buttons are on its
// checkout, which an empty sale cannot reach, so on the phone the till keeps the sale just rung
// for its receipts: the buttons print it, under the number the back end gave it and with the cash
// handed over, until a line of the next sale is chosen. The large screen's buttons go with the
// next sale at once.
struct PlacedSalePrintRow {
    const char* name;
    bool phone;
};

class PlacedSalePrintTable : public PosScreenBench, public testing::WithParamInterface<PlacedSalePrintRow> {};

TEST_P(PlacedSalePrintTable, APlacedSaleIsPrintedFromTheButtonsOnlyWhereTheCheckoutCannotBeReachedAgain)
{
    phoneLayout = GetParam().phone;
    onBackend("POST", "/api/v1/pos/orders",
              ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"totals":{"total":500}})")));
    auto receipts = std::make_shared<KeptReceipts>();
    printer = receipts;
    open();
    EXPECT_FALSE(screen->hasLastRungSale.value());
    EXPECT_FALSE(screen->printing().canPrintGuestThermalReceipt()) << "nothing to print yet";
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    screen->checkout().cashTenderedController.text.set(QStringLiteral("1000"));
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !successes().isEmpty(); }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    ASSERT_EQ(placements(), 1u);

    EXPECT_EQ(screen->hasLastRungSale.value(), GetParam().phone);
    EXPECT_EQ(screen->printing().canPrintGuestThermalReceipt(), GetParam().phone);
    testsupport::await(screen->printing().printGuestThermalReceipt());
    if (!GetParam().phone) {
        EXPECT_TRUE(receipts->printed.empty()) << "the large screen printed an empty sale";
        return;
    }
    ASSERT_EQ(receipts->printed.size(), 1u);
    const Order& rung = receipts->printed.back().second;
    EXPECT_EQ(rung.serialNo, 57);
    ASSERT_EQ(rung.cart.productsList.size(), 1u);
    EXPECT_EQ(rung.cart.productsList[0].selectedQuantity.value(), 2);
    EXPECT_EQ(rung.cart.cartGrandTotalAmount, 500);
    EXPECT_EQ(rung.cashTendered, 1000);

    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("cake")))));
    EXPECT_FALSE(screen->printsLastRungSale());
    testsupport::await(screen->printing().printGuestThermalReceipt());
    ASSERT_EQ(receipts->printed.size(), 2u);
    const Order& next = receipts->printed.back().second;
    ASSERT_EQ(next.cart.productsList.size(), 1u);
    EXPECT_EQ(next.cart.productsList[0].id, QStringLiteral("cake"));
    EXPECT_NE(next.serialNo, 57);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlacedSalePrintTable,
                         testing::Values(PlacedSalePrintRow{"Phone", true}, PlacedSalePrintRow{"LargeScreen", false}),
                         [](const testing::TestParamInfo<PlacedSalePrintRow>& info) { return std::string(info.param.name); });

// A placed order opened again for modification and saved: when it was paid in full and now comes
// to more than was paid, the cashier is told to take the rest before the next sale starts; an
// order that costs less, or that was only paid in advance, asks nothing here.
struct ModifiedMoneyRow {
    const char* name;
    const char* paymentType;
    int64_t paid;               // the amount the back end recorded as taken
    bool addCake;               // else one of the two teas is taken off
    const char* told;           // the cashier's question, empty for none
    bool printsReceipt = false; // "Print receipt" pressed on the question
};

class ModifiedOrderMoney : public PosScreenBench, public testing::WithParamInterface<ModifiedMoneyRow> {};

TEST_P(ModifiedOrderMoney, ThePaidOrderThatNowCostsMoreAsksTheCashierToCollectTheRest)
{
    const ModifiedMoneyRow& r = GetParam();
    auto receipts = std::make_shared<KeptReceipts>();
    printer = receipts;
    dialogs->chooseAnswer = r.printsReceipt ? 0 : 1;
    // The back end answers with the order as it stored it.
    backend.onRequest("PATCH", "/api/v1/pos/orders/srv-1", [](const testsupport::RecordedRequest& request) {
        auto stored = jsonio::parseText(QByteArray::fromStdString(request.body));
        auto order = stored && stored->is_object() ? stored->as_object() : jsonio::Object();
        order["id"] = "srv-1";
        order["orderNo"] = 12;
        return ScriptedReply::json(200, areatest::envelope(jsonio::toJsonText(order).toStdString()));
    });
    Order placed = Order::empty();
    placed.id = QStringLiteral("c1_b1_12");
    placed.sourceOrderId = QStringLiteral("srv-1");
    placed.serialNo = 12;
    placed.senderInfo.id = QStringLiteral("b1");
    placed.receiverInfo.id = QStringLiteral("c1");
    placed.receiverInfo.name = QStringLiteral("Sam");
    placed.deliveryType = QStringLiteral("TAKE_AWAY");
    placed.paymentMethod = QStringLiteral("CASH");
    placed.paymentType = QString::fromLatin1(r.paymentType);
    placed.settlementAmount = r.paid;
    Product tea = product(QStringLiteral("tea"), QStringLiteral("Tea"), 250);
    tea.selectedQuantity.set(2);
    placed.cart.productsList = {tea};
    placed.cart.productsTotalAmount = placed.cart.cartGrandTotalAmount = 500;
    PosCatalogueRouteArguments arguments;
    arguments.isResumeOrderData = true;
    arguments.isOrderForModification = true;
    arguments.order = placed;
    open(arguments);
    ASSERT_EQ(quantities(), (std::map<QString, int64_t>{{QStringLiteral("tea"), 2}}));
    if (r.addCake)
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("cake")))));
    else
        screen->handleMinusClick(QStringLiteral("tea"));
    readyForCheckout();
    ASSERT_EQ(order().cart.cartGrandTotalAmount, r.addCake ? 900 : 250);
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }))
        << errors().join(u'|').toStdString();
    EXPECT_EQ(backend.requestsTo("PATCH", "/api/v1/pos/orders/srv-1").size(), 1u);
    EXPECT_EQ(placements(), 0u) << "a modification placed a second order";
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    EXPECT_EQ(successes(), QStringList{QStringLiteral("Order 000012 is created successfully")});
    EXPECT_EQ(dialogs->asked, r.told[0] ? QStringList{QString::fromUtf8(r.told)} : QStringList{});
    // The receipt printed from the question is the modified order's, naming what was paid.
    ASSERT_EQ(receipts->printed.size(), r.printsReceipt ? 1u : 0u);
    if (r.printsReceipt) {
        const Order& printedOrder = receipts->printed.front().second;
        EXPECT_EQ(receipts->printed.front().first, QStringLiteral("guest"));
        EXPECT_EQ(printedOrder.cart.cartGrandTotalAmount, 900);
        EXPECT_EQ(printedOrder.settlementAmount, 500);
        EXPECT_EQ(printedOrder.serialNo, 12);
        EXPECT_EQ(printedOrder.cart.productsList.size(), 2u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ModifiedOrderMoney,
    testing::Values(
        ModifiedMoneyRow{"PaidInCashAndACakeAdded", "FULL", 500, true,
                         "Collect Rs. 400 from the customer: the order now comes to Rs. 900, of which Rs. 500 was paid."},
        ModifiedMoneyRow{"PaidAndTheReceiptPrintedFromTheQuestion", "FULL", 500, true,
                         "Collect Rs. 400 from the customer: the order now comes to Rs. 900, of which Rs. 500 was paid.", true},
        ModifiedMoneyRow{"PaidWithNoAmountRecordedCountsItsTotalAsPaid", "FULL_PAYMENT", 0, true,
                         "Collect Rs. 400 from the customer: the order now comes to Rs. 900, of which Rs. 500 was paid."},
        ModifiedMoneyRow{"PaidAndATeaTakenOff", "FULL", 500, false, ""},
        ModifiedMoneyRow{"OnlyAnAdvancePaid", "PARTIAL", 200, true, ""}),
    [](const testing::TestParamInfo<ModifiedMoneyRow>& info) { return std::string(info.param.name); });

TEST_F(PosScreenBench, ASaleLeftForAnotherScreenIsThereOnReturnButNeverForAnotherCashier)
{
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("cake")))));
    readyForCheckout();
    ASSERT_EQ(order().cart.cartGrandTotalAmount, 900);

    // To Orders and back: the till is closed and opened again.
    screen->close();
    screen.reset();
    open({}, false);
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{QStringLiteral("cake"), 1}, {QStringLiteral("tea"), 2}}));
    EXPECT_EQ(order().cart.cartGrandTotalAmount, 900);
    EXPECT_EQ(order().receiverInfo.name, QStringLiteral("Sam"));
    EXPECT_EQ(order().deliveryType, QStringLiteral("TAKE_AWAY"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();

    // Another cashier signs in at the same till: the sale is not theirs to see.
    screen->close();
    screen.reset();
    User other;
    other.id = QStringLiteral("u2");
    other.role = QStringLiteral("CASHIER");
    session->user = other;
    open({}, false);
    EXPECT_TRUE(quantities().empty());
    EXPECT_EQ(order().cart.cartGrandTotalAmount, 0);
}

struct CheckoutRow {
    const char* name;
    std::function<void(PosScreenBench&)> arrange;
    QStringList expectedErrors;
    int expectedDialogs;
    size_t expectedPlacements;
    std::map<QString, int64_t> expectedSale{{"tea", 1}};
};

class CheckoutRefusals : public PosScreenBench, public testing::WithParamInterface<CheckoutRow> {};

TEST_P(CheckoutRefusals, TheFirstFailingCheckIsShownAndNothingIsPlaced)
{
    const CheckoutRow& r = GetParam();
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    r.arrange(*this);
    toasts.clear();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    EXPECT_EQ(errors(), r.expectedErrors);
    EXPECT_EQ(dialogs->statusDialogs, r.expectedDialogs);
    EXPECT_EQ(placements(), r.expectedPlacements);
    EXPECT_TRUE(screen->checkout().isCheckoutEnabled.value());
    EXPECT_EQ(quantities(), r.expectedSale) << "the sale stays on screen";
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckoutRefusals,
    testing::Values(
        CheckoutRow{"AnEmptySale",
                    [](PosScreenBench& b) { b.screen->handleMinusClick(QStringLiteral("tea")); },
                    {Screen::kSelectProducts},
                    0,
                    0,
                    {}},
        CheckoutRow{"NoCustomer",
                    [](PosScreenBench&) {
                        OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) { o.receiverInfo.id.clear(); });
                    },
                    {QStringLiteral("Please select customer and then proceed")},
                    0,
                    0},
        CheckoutRow{"DeliveryWithoutAddress",
                    [](PosScreenBench&) {
                        OfflineOrderUtilTest::getInstance()->currentOrder.update(
                            [](Order& o) { o.deliveryType = QStringLiteral("HOME_DELIVERY"); });
                    },
                    {QStringLiteral("Please add delivery address and then proceed")},
                    0,
                    0},
        CheckoutRow{"TheStatusDialogClosedWithoutAStatus", [](PosScreenBench& b) { b.dialogs->statusAnswer.reset(); }, {}, 1, 0}),
    [](const testing::TestParamInfo<CheckoutRow>& info) { return std::string(info.param.name); });

TEST_F(PosScreenBench, ATakeAwayOrderCarriesNoTableEvenWhenOneWasChosen)
{
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    RestaurantTable table;
    table.id = QStringLiteral("t9");
    table.guestCount = 4;
    screen->selectedTable.set(table);
    screen->referenceController.text.set(QStringLiteral(" by the door "));
    dialogs->statusAnswer.reset(); // stop before placing, to look at the order
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    EXPECT_TRUE(order().restaurantTableId.isEmpty());
    EXPECT_EQ(order().tableGuestCount, 0);
    EXPECT_EQ(order().reference, QStringLiteral(" by the door ")) << "a take-away reference is kept as typed";
}

// ---------------------------------------------------------------- held orders

struct HoldRow {
    const char* name;
    std::function<void(PosScreenBench&)> arrange;
    int holdsStored;     // after the row
    bool newSaleStarted; // the sale was emptied
    QStringList expectedErrors;
    QStringList expectedQuestions;
};

class Holding : public PosScreenBench, public testing::WithParamInterface<HoldRow> {};

const QString kHoldQuestion = QStringLiteral("Are you sure you want to want hold this Order?");

TEST_P(Holding, StoresTheSaleUnderItsHoldIdOrSaysWhyNot)
{
    const HoldRow& r = GetParam();
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    r.arrange(*this);
    toasts.clear();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    EXPECT_EQ(errors(), r.expectedErrors);
    EXPECT_EQ(dialogs->asked, r.expectedQuestions);
    EXPECT_EQ(holds->stored.size(), size_t(r.holdsStored));
    if (r.newSaleStarted) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
        EXPECT_EQ(successes(), QStringList{QStringLiteral("Your order with No: 000057 is added to hold successfully")});
        const Order& held = holds->stored.begin()->second;
        EXPECT_EQ(held.holdId, holds->stored.begin()->first);
        EXPECT_EQ(held.serialNo, 57);
        ASSERT_EQ(held.cart.productsList.size(), 1u);
        EXPECT_EQ(held.cart.productsList[0].selectedQuantity.value(), 1);
    } else {
        EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"tea", 1}}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Holding,
    testing::Values(
        HoldRow{"Confirmed",
                [](PosScreenBench& b) {
                    b.onBackend("POST", "/api/v1/businesses/b1/sequences/allocate",
                                ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
                },
                1,
                true,
                {},
                {kHoldQuestion}},
        HoldRow{"Cancelled", [](PosScreenBench& b) { b.dialogs->confirmAnswer = false; }, 0, false, {}, {kHoldQuestion}},
        HoldRow{"WithoutTheRight",
                [](PosScreenBench& b) { b.refused << QStringLiteral("POS_HOLD"); },
                0,
                false,
                {Screen::kOperationNotAllowed},
                {}},
        HoldRow{
            "WithAPromoCode",
            [](PosScreenBench&) {
                OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) {
                    o.cart.discountType = QStringLiteral("PROMO_CODE");
                    o.cart.promoCode.code = QStringLiteral("SAVE10");
                });
            },
            0,
            false,
            {},
            {QStringLiteral("You can not hold this orders, as it contains promo code. Change your discount and then proceed")}}),
    [](const testing::TestParamInfo<HoldRow>& info) { return std::string(info.param.name); });

TEST_F(PosScreenBench, AFailedHoldKeepsTheSaleAndTheNextHoldReusesItsId)
{
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) { o.serialNo = 41; });
    holds->upsertError = QString();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    EXPECT_EQ(errors(), QStringList{Screen::kHoldFailed});
    const QString firstId = order().holdId;
    ASSERT_FALSE(firstId.isEmpty());
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"tea", 1}}));

    holds->upsertError.reset();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    ASSERT_EQ(holds->stored.size(), 1u);
    EXPECT_EQ(holds->stored.begin()->first, firstId);
}

struct ResumeRow {
    const char* name;
    bool saleHasItems;
    int choice;     // the answer to "hold it or discard it?"
    bool resumed;   // the held order is the sale afterwards
    int holdsAfter; // held orders stored afterwards
};

class Resuming : public PosScreenBench, public testing::WithParamInterface<ResumeRow> {};

TEST_P(Resuming, OpensTheHeldOrderAfterDealingWithTheSaleOnScreen)
{
    const ResumeRow& r = GetParam();
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(2);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    open();
    if (r.saleHasItems) {
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
        OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) { o.serialNo = 56; });
    }
    dialogs->chooseAnswer = r.choice;
    screen->showHoldOrdersPopup();
    ASSERT_TRUE(screen->heldOrdersOverlayOpen.value());
    ASSERT_TRUE(testsupport::await(screen->resumeHeldOrder(held)));
    EXPECT_FALSE(screen->heldOrdersOverlayOpen.value()) << "the panel closes before the resume";
    EXPECT_EQ(dialogs->asked.size(), r.saleHasItems ? 1 : 0);
    if (r.resumed) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
        EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
        EXPECT_EQ(order().holdId, QStringLiteral("hold-7"));
        EXPECT_EQ(screen->checkout().orderNumberDisplay.value(), QStringLiteral("000031"));
        expectTotalsFromLines();
    } else {
        EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"tea", 1}}));
    }
    EXPECT_EQ(holds->stored.size(), size_t(r.holdsAfter));
}

INSTANTIATE_TEST_SUITE_P(Table, Resuming,
                         testing::Values(ResumeRow{"WithAnEmptySaleAtOnce", false, -1, true, 1},
                                         ResumeRow{"DiscardingTheSaleOnScreen", true, 1, true, 1},
                                         ResumeRow{"HoldingTheSaleOnScreenFirst", true, 0, true, 2},
                                         ResumeRow{"DismissedChangesNothing", true, -1, false, 1}),
                         [](const testing::TestParamInfo<ResumeRow>& info) { return std::string(info.param.name); });

TEST_F(PosScreenBench, AResumedOrderIsPlacedEvenWhenItsHeldCopyCannotBeDeleted)
{
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(1);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    holds->removeError = QStringLiteral("Server busy");
    open();
    ASSERT_TRUE(testsupport::await(screen->resumeHeldOrder(held)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    EXPECT_EQ(placements(), 1u);
    EXPECT_EQ(successes(), QStringList{QStringLiteral("Order 000057 is created successfully")});
    EXPECT_EQ(holds->removed, QStringList{QStringLiteral("hold-7")});
    EXPECT_EQ(screen->checkout().pendingHoldDeletions(), QStringList{QStringLiteral("hold-7")});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    // The finished sale cannot be checked out again; the copy goes once the server takes it.
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    EXPECT_EQ(placements(), 1u);
    holds->removeError.reset();
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry);
    ASSERT_TRUE(testsupport::waitUntil([&] { return holds->stored.empty(); }));
    EXPECT_TRUE(screen->checkout().pendingHoldDeletions().isEmpty());
}

// A held copy left behind by a placed sale is deleted by the next till that opens, whether the
// cashier only left the till or the program started again (the box read afresh from its file):
// a copy left on the held list could be resumed and placed a second time.
class HeldCopyKept : public PosScreenBench, public testing::WithParamInterface<bool> {};

TEST_P(HeldCopyKept, IsDeletedByTheNextTill)
{
    const bool restart = GetParam();
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-8");
    held.serialNo = 32;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(1);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    holds->removeError = QStringLiteral("Server busy");
    open();
    ASSERT_TRUE(testsupport::await(screen->resumeHeldOrder(held)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_EQ(placements(), 1u);
    ASSERT_EQ(holds->removed, QStringList{QStringLiteral("hold-8")});
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    // Its copy is still on the server, but the held orders no longer offer it.
    Order other = held;
    other.holdId = QStringLiteral("hold-9");
    other.serialNo = 33;
    holds->stored[other.holdId] = other;
    screen->showHoldOrdersPopup();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->heldOrdersLoading.value(); }));
    ASSERT_EQ(screen->heldOrders.value().size(), 1u);
    EXPECT_EQ(screen->heldOrders.value()[0].holdId, QStringLiteral("hold-9"));
    screen->closeHeldOrdersOverlay();
    holds->stored.erase(other.holdId);

    // The cashier leaves the till before the next attempt.
    screen->close();
    screen.reset();
    holds->removeError.reset();
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry * 2);
    EXPECT_EQ(holds->removed.size(), 1u) << "a closed till sends nothing";
    if (restart) {
        HiveServiceProbe::reset();
        auto reopened = testsupport::await(HiveService::init({store.get(), boxDir.path(), nullptr}));
        ASSERT_TRUE(reopened && reopened->ok);
    }
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return holds->stored.empty(); }));
    EXPECT_EQ(holds->removed, (QStringList{QStringLiteral("hold-8"), QStringLiteral("hold-8")}));
    EXPECT_TRUE(screen->checkout().pendingHoldDeletions().isEmpty());

    // Deleted once: a further till asks for nothing.
    screen->close();
    screen.reset();
    open();
    clock->advance(PosCheckoutBaseController::kHoldDeletionRetry * 2);
    EXPECT_EQ(holds->removed.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(AfterPlacement, HeldCopyKept, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "AfterARestart" : "AfterLeavingTheTill");
});

TEST_F(PosScreenBench, AHeldOrderResumedWhileTheNextSalesSyncIsOutKeepsItsLinesWhenTheSyncLands)
{
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(2);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    onBackend("POST", "/api/v1/businesses/b1/sequences/allocate", ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
    open();
    source->cached = source->fresh; // the till's stored catalogue, shown before every sync
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    // The back end is slow to answer the sync that follows the hold.
    source->freshGate = std::make_shared<fw::Completer<bool>>();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    // The cashier resumes the held order at once, from the stored catalogue.
    screen->showHoldOrdersPopup();
    auto resuming = screen->resumeHeldOrder(held);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && !quantities().empty(); }));
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
    // Both syncs land.
    source->freshGate->complete(true);
    ASSERT_TRUE(testsupport::await(std::move(resuming)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
    EXPECT_EQ(order().holdId, QStringLiteral("hold-7"));
    EXPECT_EQ(screen->checkout().orderNumberDisplay.value(), QStringLiteral("000031"));
    expectTotalsFromLines();
}

TEST_F(PosScreenBench, AHeldOrderOpenedWhileTheLastSalesPassIsStillBeingGroupedKeepsItsLines)
{
    // A catalogue large enough to be picked and grouped on a worker, and one worker thread so the
    // passes' jobs finish in the order they were handed over.
    for (int i = 0; i < 60; ++i)
        source->fresh.push_back(product(QStringLiteral("p%1").arg(i), QStringLiteral("Dish %1").arg(i), 100 + i));
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] {
        pool->waitForDone(10000);
        pool->setMaxThreadCount(threads);
    });
    Order held = Order::empty();
    held.holdId = QStringLiteral("hold-7");
    held.serialNo = 31;
    held.senderInfo.id = QStringLiteral("b1");
    Product cake = product(QStringLiteral("cake"), QStringLiteral("Cake"), 400);
    cake.selectedQuantity.set(2);
    held.cart.productsList = {cake};
    holds->stored[held.holdId] = held;
    onBackend("POST", "/api/v1/businesses/b1/sequences/allocate", ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
    source->cached = source->fresh;
    open();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    source->freshGate = std::make_shared<fw::Completer<bool>>();
    ASSERT_TRUE(testsupport::await(screen->handleOnHoldClick()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));

    // The sync that follows the hold answers; its pass is picked, then held while it is grouped.
    std::optional<testsupport::PoolGate> gate(std::in_place);
    source->freshGate->complete(true);
    QCoreApplication::processEvents();
    gate.reset();   // the pick runs on the one thread...
    gate.emplace(); // ...and the thread is held again once it is done
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(); // the pick's answer lands and the grouping is handed over

    // The cashier opens the held order meanwhile.
    screen->showHoldOrdersPopup();
    auto resuming = screen->resumeHeldOrder(held);
    gate.reset();
    ASSERT_TRUE(testsupport::await(std::move(resuming)));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value(); }));
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{"cake", 2}}));
    EXPECT_EQ(order().holdId, QStringLiteral("hold-7"));
    expectTotalsFromLines();
}

} // namespace pos_screen_controller_test
