// The bench of the desktop point of sale's controller over its ports: scripted dialogs, a
// held-orders store in memory, a catalogue source and the fake back end for order numbers and
// placements, with the sale's readers the tests check the totals with.
#pragma once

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
#include <vector>

namespace pos_screen_controller_test {

using poscatalogue_test::FakeCatalogueSource;
using poscatalogue_test::product;
using testsupport::ScriptedReply;
using Screen = PointOfSaleSelectItemsListingWebController;
using namespace pos_screen_fakes;

// Answers the till's dialogs at once from its fields and records what was asked, so an action
// under test runs through without a user. An answer is read when its dialog is shown, not when the
// screen is opened, so a test can still change it after open().
class ScriptedDialogs final : public PosScreenDialogs {
public:
    bool confirmAnswer = true;
    int chooseAnswer = 1;
    std::vector<int> chooseAnswers;
    // A reset optional stands for a status dialog closed without a choice; statusDialogs goes up
    // in that case too.
    std::optional<QString> statusAnswer = QStringLiteral("ACCEPTED");
    // Messages of confirm, choose and error dialogs land here together with a fixed mark for a
    // cart validation failure, so comparing the whole list also catches a dialog the test did not
    // expect. Status dialogs, product pop-ups and the no-product dialog are recorded in fields of
    // their own.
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
        // The answers to the questions in turn, then `chooseAnswer` for every further one.
        const int answer = chooseAnswers.empty() ? chooseAnswer : chooseAnswers.front();
        // With chooseAnswers {2, 0} and chooseAnswer 1, four questions get 2, 0, 1 and 1. The
        // front answer is copied before it is erased, and erasing is skipped on an empty list,
        // where begin() is no valid element.
        if (!chooseAnswers.empty())
            chooseAnswers.erase(chooseAnswers.begin());
        co_return answer;
    }
    void showErrorDialog(QString, QString message) override { asked << message; }
    QCoro::Task<std::optional<User>> pickStaff(QString) override { co_return std::nullopt; }
    void showCartValidationFailure(const PosCartValidation&) override { asked << QStringLiteral("<validation>"); }
    void leaveScreen() override { ++left; }
    int left = 0;
};

// Reads an amount whether the JSON holds it as 600 or as 600.0. The second form goes through a
// double, and the cast drops any fraction; a value that is no number makes to_number throw.
inline int64_t amount(const boost::json::value& v)
{
    return v.is_int64() ? v.as_int64() : static_cast<int64_t>(v.to_number<double>());
}

// A burger whose "Extras" group holds cheese +50 (chosen twice on a line of its own).
inline Product burgerWithCheese(int64_t quantity)
{
    Product line = product(QStringLiteral("burger"), QStringLiteral("Burger"), 500);
    OptionGroup extras;
    extras.id = QStringLiteral("g-extras");
    extras.title = QStringLiteral("Extras");
    OptionItem cheese;
    cheese.id = QStringLiteral("cheese");
    cheese.name = QStringLiteral("Cheese");
    cheese.price = 50;
    // Two portions on each burger, so the unit price with options is 500 + 2 × 50 = 600, whatever
    // quantity the line itself gets.
    cheese.quantity = 2;
    cheese.isSelected = true;
    extras.options = {cheese};
    line.optionGroups = {extras};
    line.selectedOptionGroups = {extras};
    // Replaces the plain product id, so the configured burger stands under an id of its own, apart
    // from a burger without options.
    line.id = QStringLiteral("burger_opt_cheese2");
    line.selectedQuantity.set(quantity);
    return line;
}

// Fixture that builds the controller on fakes. A test first sets what open() hands over or
// start-up reads (phoneLayout, printer, refused rights, back end replies), then calls open(), then
// rings up lines, and calls readyForCheckout() before a checkout. The members are public because
// the table rows' functions receive the bench from outside the class.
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
        // The id is part of the order number path scripted below, so the two must change together.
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
        // The peeked 57 is what the tests later see as order number 000057.
        backend.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order",
                   ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
        backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("POST", "/api/v1/pos/orders",
                   ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"status":"confirmed"})")));
    }
    void TearDown() override
    {
        // A test may end before open() was reached, so the screen can be null here. It is closed
        // and released first, while the box and the base fixture it was opened over are still up.
        if (screen)
            screen->close();
        screen.reset();
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }

    // The phone's steps over the catalogue, which this bench never opens: each closes at once.
    class StayingRoutes final : public PosMobRoutes {
    public:
        // The routes of other areas asked for, with their arguments.
        std::vector<std::pair<QString, std::map<QString, std::any>>> openedWithArguments;
        QCoro::Task<bool> open(QString, std::shared_ptr<PosItemsListingMobController>) override { co_return false; }
        QCoro::Task<> openWithArguments(QString route, std::map<QString, std::any> arguments) override
        {
            openedWithArguments.emplace_back(std::move(route), std::move(arguments));
            co_return;
        }
        void backToCatalogue() override {}
    };
    std::shared_ptr<StayingRoutes> phoneRoutes = std::make_shared<StayingRoutes>();
    // The phone layout's till (the same sale with the phone's steps) in place of the large screen's.
    bool phoneLayout = false;

    // Builds the screen from the ports and waits for its start-up. The sale lives in a singleton
    // that outlasts the screen, hence the clearing by default; pass freshSale as false to find the
    // sale an earlier screen left. The returned reference is good until screen is reset or open()
    // is called again.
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
        // Looks the task up in refused at each call, so a right can be withheld after the screen
        // is open. The printer below is different: its pointer is handed over here, and setting it
        // later does not reach this screen.
        ports.hasTaskPermission = [this](const QString& task) { return !refused.contains(task); };
        ports.taskRefusalText = [this](const QString& task) { return refusalTexts.value(task); };
        ports.printer = printer;
        if (phoneLayout)
            screen =
                PosItemsListingMobController::create(std::move(ports), phoneRoutes, std::move(arguments));
        else
            screen = Screen::create(std::move(ports), std::move(arguments));
        screen->start();
        EXPECT_TRUE(testsupport::await(screen->startUp()));
        return *screen;
    }

    // A sale ready for checkout: a known customer, dine-in, cash, full payment.
    void readyForCheckout()
    {
        // Needs an open screen. The choices are written twice, to the screen with its checkout and
        // to the current order itself, so that both agree; a test that wants a refusal then spoils
        // one of them.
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
    // The whole sale as product id to quantity. The map is sorted by id, so comparisons do not
    // depend on the order in which lines were rung up.
    static std::map<QString, int64_t> quantities()
    {
        std::map<QString, int64_t> out;
        for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
            out[id] = line.selectedQuantity.value();
        return out;
    }
    // Finds a row by the id of its first product among the rows of the tab now shown, and gives
    // null when there is none.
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
        // Two teas at 250 and one burger at 600 must give a subtotal and grand total of 1100 and
        // an item count of 3: units are counted, not lines.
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
    // Counts requests that reached the back end, including those answered with a failure.
    size_t placements() const { return backend.requestsTo("POST", "/api/v1/pos/orders").size(); }
    // A later reply for the same method and path takes over from the earlier one; the failed-sale
    // test relies on this to let its retry succeed.
    void onBackend(const std::string& method, const std::string& path, ScriptedReply reply)
    {
        backend.on(method, path, std::move(reply));
    }

    QTemporaryDir boxDir;
    fw::ScopedVirtualClock clock;
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    // Must stay below session, from which it is initialised; members are destroyed in reverse
    // order, so the registration goes before the session it refers to.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> registeredSession{session};
    std::shared_ptr<FakeCatalogueSource> source = std::make_shared<FakeCatalogueSource>();
    std::shared_ptr<ScriptedDialogs> dialogs = std::make_shared<ScriptedDialogs>();
    std::shared_ptr<MemoryHolds> holds = std::make_shared<MemoryHolds>();
    QSet<QString> refused;
    QHash<QString, QString> refusalTexts;
    // Null unless a test sets it before open().
    std::shared_ptr<PrintDataUtil> printer;
    std::shared_ptr<Screen> screen;
};

// The receipts the print buttons hand on, each with the order it was made of.
struct KeptReceipts final : PrintDataUtil {
    std::vector<std::pair<QString, Order>> printed;
    // Records the receipt and reports success, so the caller sees a print that worked. The three
    // receipt methods differ only in the kind they pass on.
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

} // namespace pos_screen_controller_test
