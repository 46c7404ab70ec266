// The phone layout's sale over the till's controller: the same carts come to the same totals and
// the same placed order on the phone and the desktop; the phone's steps (selected items, checkout)
// open only when the sale allows them, place once and bring the cashier back to the catalogue;
// the selected items keep the totals equal to the lines through every change.
#include "pos_core/pos_catalogue_test_support.h"
#include "pos_screen/pos_screen_port_fakes.h"
#include "remote/area_test_support.h"

#include "app/base/json/json_write.h"
#include "app/core/constants/routes.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/controllers/pos_selected_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/views/pos_check_mob_view.h"
#include "app/custom_widgets/controls/custom_button_new.h"
#include "support/installed_theme.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "support/screenshot.h"
#include "framework/async.h"
#include "support/virtual_clock.h"
#include "support/program_probes.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

namespace pos_phone_sale_test {

using poscatalogue_test::FakeCatalogueSource;
using poscatalogue_test::product;
using testsupport::ScriptedReply;
using Till = PointOfSaleSelectItemsListingWebController;
using Phone = PosItemsListingMobController;
using namespace pos_screen_fakes;

// Runs the phone's and the desktop's sale controllers over one set of fakes and a scripted
// backend, and compares carts, opened routes, error toasts and posted orders. PhoneSaleBench::open
// closes the last screen, empties the shared sale and starts a controller for the layout asked
// for. A test then fills the cart by taps or configured lines, and calls readyForCheckout before
// it places or holds the order. Permissions and dialog answers are read at the moment they are
// needed, so a test can change them while a screen is open.
class Dialogs final : public PosScreenDialogs {
public:
    // The tests read 0 as yes and anything else as no; the question callbacks they hand to the
    // selected items use this field too.
    int chooseAnswer = 0;
    bool confirmAnswer = true;
    // Messages of confirmations, choices and error dialogs in the order they came, so the last
    // entry is the latest question.
    QStringList asked;
    void showNoProductDialog() override {}
    QCoro::Task<> showProductPopup(std::shared_ptr<PointOfSaleSelectItemsListingBaseController>, std::vector<Product>,
                                   std::optional<Product>) override
    {
        co_return;
    }
    QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry>) override
    {
        co_return std::optional<QString>(QStringLiteral("ACCEPTED"));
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
    void showCartValidationFailure(const PosCartValidation&) override {}
    void leaveScreen() override {}
};

// The phone's route changes, recorded; a step returns {"result": true} at once.
class RecordedRoutes final : public PosMobRoutes {
public:
    // Both ways of opening a route write here, so comparing the whole list also catches a route
    // opened twice or by the other call.
    QStringList opened;
    int backToCatalogueCalls = 0;
    QCoro::Task<bool> open(QString route, std::shared_ptr<PosItemsListingMobController>) override
    {
        opened << route;
        co_return true;
    }
    QCoro::Task<> openWithArguments(QString route, std::map<QString, std::any>) override
    {
        opened << route;
        co_return;
    }
    void backToCatalogue() override { ++backToCatalogueCalls; }
};

// A JSON total may arrive as an integer or as a floating-point number, and as_int64 throws on the
// latter. The fallback cuts off the fraction: 380.0 gives 380, 99.9 would give 99.
int64_t amount(const boost::json::value& v)
{
    return v.is_int64() ? v.as_int64() : static_cast<int64_t>(v.to_number<double>());
}

// Builds a cart line with one selected extra. The option's price counts once per option unit: a
// burger of 500 with cheese of 50 twice costs 600 a piece. The id joins product and option, as in
// "burger_opt_cheese", so the same product with another option becomes a separate line.
Product withOption(const QString& id, const QString& name, int64_t price, const QString& option, int64_t optionPrice,
                   int64_t optionQuantity, int64_t quantity)
{
    Product line = product(id, name, price);
    OptionGroup extras;
    extras.id = QStringLiteral("g-") + id;
    extras.title = QStringLiteral("Extras");
    OptionItem item;
    item.id = option;
    item.name = option;
    item.price = optionPrice;
    item.quantity = optionQuantity;
    item.isSelected = true;
    extras.options = {item};
    // The group goes into both lists: what the product offers and what the cashier picked.
    line.optionGroups = {extras};
    line.selectedOptionGroups = {extras};
    line.id = id + QStringLiteral("_opt_") + option;
    line.selectedQuantity.set(quantity);
    return line;
}

class PhoneSaleBench : public areatest::AreaTest {
public:
    // Storage is reset and opened in a temporary folder of this test before any controller exists,
    // then the session, the catalogue and the backend's answers are put in place. Controllers are
    // started by open, not here, so a test can refuse a permission first.
    void SetUp() override
    {
        AreaTest::SetUp();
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
                         product(QStringLiteral("cake"), QStringLiteral("Cake"), 400),
                         product(QStringLiteral("burger"), QStringLiteral("Burger"), 500),
                         product(QStringLiteral("pizza"), QStringLiteral("Pizza"), 999)};
        // Looking at the next order number and taking it both give 57, the number the placed order
        // comes back with.
        backend.on("GET", "/api/v1/businesses/b1/sequences/peek?type=order",
                   ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
        backend.on("POST", "/api/v1/businesses/b1/sequences/allocate",
                   ScriptedReply::json(200, areatest::envelope(R"({"next":57})")));
        backend.on("POST", "/api/v1/pos/cart/validate", ScriptedReply::json(200, areatest::envelope(R"({"ok":true})")));
        backend.on("POST", "/api/v1/pos/orders",
                   ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"status":"confirmed"})")));
    }
    // The controller is closed while its storage and backend still exist; only then are these
    // taken down.
    void TearDown() override
    {
        closeScreen();
        HiveServiceProbe::reset();
        AreaTest::TearDown();
    }
    // On the phone both pointers hold the same controller, so it is closed once, through screen,
    // and both are released. Calling this with nothing open is fine, which lets open and TearDown
    // call it freely.
    void closeScreen()
    {
        if (screen)
            screen->close();
        screen.reset();
        phone.reset();
    }

    // Each controller gets new ports over the same fakes, so stored holds and recorded dialogs
    // outlive a change of screen.
    PosScreenPorts ports()
    {
        PosScreenPorts p;
        p.catalogue = source;
        p.dialogs = dialogs;
        p.holds = holds;
        p.loyalty = std::make_shared<SilentLoyalty>();
        p.splitSheets = std::make_shared<NoSplitSheets>();
        // Looks into the set at the time of the question, not when the screen opens: a task
        // refused halfway through a test counts from the next check on.
        p.hasTaskPermission = [this](const QString& task) { return !refused.contains(task); };
        // A task without an entry gives an empty text; for the edit right the cashier then sees
        // the general "Operation not allowed".
        p.taskRefusalText = [this](const QString& task) { return refusalTexts.value(task); };
        return p;
    }

    // The sale's controller of one layout, started as its screen starts it.
    Till& open(bool onPhone)
    {
        // The old controller goes first, so it is no longer open on the shared sale when that is
        // emptied.
        closeScreen();
        OfflineOrderUtilTest::getInstance()->clear();
        if (onPhone) {
            phone = Phone::create(ports(), routes);
            // The phone's controller is also a till controller. Helpers and cart cases work
            // through screen on both layouts; phone stays null on the desktop.
            screen = phone;
        } else {
            screen = Till::create(ports());
        }
        screen->start();
        // Start-up has to finish before row can find products in the tabs. It is an EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(testsupport::await(screen->startUp()));
        return *screen;
    }

    // Finds the catalogue row whose first product has this id; null when there is none, so it is
    // of use only after start-up.
    PosCatalogueRowPtr row(const QString& id) const
    {
        for (const auto& r : screen->tabRows)
            if (r->front().id == id)
                return r;
        return nullptr;
    }
    static const Order& order() { return OfflineOrderUtilTest::getInstance()->currentOrder.value(); }
    QStringList errors() const
    {
        QStringList out;
        for (const auto& t : toasts)
            if (t.kind == fw::ToastKind::Error)
                out << t.message;
        return out;
    }
    // Adds up the lines afresh, options included, and compares the sums with the totals the
    // controller stored. A change to a line that forgets to reprice the order shows up here,
    // whatever the numbers are.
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
    }
    // Fills in what checkout asks for: customer, take-away, full payment in cash. The choices are
    // written to the controller and to the order alike. Call it after open, which empties the sale
    // and would wipe them.
    void readyForCheckout()
    {
        CustomerInfo customer;
        customer.id = QStringLiteral("c1");
        customer.name = QStringLiteral("Sam");
        screen->selectedCustomer.set(customer);
        screen->checkout().selectedOrderType.set(QStringLiteral("TAKE_AWAY"));
        screen->checkout().selectedPaymentMode.set(PosCheckoutBaseController::kFullPayment);
        OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) {
            o.receiverInfo.id = QStringLiteral("c1");
            o.receiverInfo.name = QStringLiteral("Sam");
            o.deliveryType = QStringLiteral("TAKE_AWAY");
            o.paymentMethod = QStringLiteral("CASH");
            o.paymentType = QStringLiteral("FULL");
        });
    }
    // Counts since the start of the test, not since the last open; a test with several checkouts
    // compares against a count taken before.
    size_t placements() const { return backend.requestsTo("POST", "/api/v1/pos/orders").size(); }

    QTemporaryDir boxDir;
    fw::ScopedVirtualClock clock;
    std::shared_ptr<testsupport::FakeSessionView> session = std::make_shared<testsupport::FakeSessionView>();
    // Built from session, so it must stay declared below it: members are initialised in order of
    // declaration.
    testsupport::Registered<SessionView, testsupport::FakeSessionView> registeredSession{session};
    std::shared_ptr<FakeCatalogueSource> source = std::make_shared<FakeCatalogueSource>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<MemoryHolds> holds = std::make_shared<MemoryHolds>();
    std::shared_ptr<RecordedRoutes> routes = std::make_shared<RecordedRoutes>();
    QSet<QString> refused;
    QHash<QString, QString> refusalTexts;
    std::shared_ptr<Till> screen;
    std::shared_ptr<Phone> phone;
};

// ---------------------------------------------------------------- one price on both layouts

struct CartCase {
    const char* name;
    // Runs once for each layout on a newly opened, empty sale. It adds lines and discounts and
    // leaves the repricing to the test.
    std::function<void(PhoneSaleBench&)> fill;
    // The sum of the lines before any discount; grandTotal is what is left after it.
    int64_t subtotal;
    int64_t grandTotal;
};

// The row is looked up again for each press. A failed ASSERT leaves this helper but not the test
// that called it, so the totals are still compared afterwards.
void tap(PhoneSaleBench& b, const char* id, int times)
{
    for (int i = 0; i < times; ++i)
        ASSERT_TRUE(testsupport::await(b.screen->handlePlusClick(b.row(QString::fromLatin1(id)))));
}

class CartsOnBothLayouts : public PhoneSaleBench, public testing::WithParamInterface<CartCase> {};

struct Priced {
    int64_t subtotal = 0;
    int64_t grandTotal = 0;
    int64_t items = 0;
    // Starts at a value no order can have, so a request that could not be read does not pass for a
    // total of zero.
    int64_t placedTotal = -1;
    std::vector<std::pair<std::string, int64_t>> placedLines; // name, line total
};

TEST_P(CartsOnBothLayouts, ComeToTheSameTotalsAndPlaceTheSameLines)
{
    const CartCase& c = GetParam();
    // Takes one layout from an empty sale to a posted order and returns what it came to. The calls
    // depend on their order: open empties the sale, fill needs the loaded catalogue, and the
    // totals are read before checkout, since placing an order starts a new sale.
    auto price = [&](bool onPhone) {
        Priced out;
        open(onPhone);
        c.fill(*this);
        // The discount cases set the field's text directly, so the order is repriced here before
        // its totals are read.
        screen->setUpOrderCalculations();
        expectTotalsFromLines();
        out.subtotal = order().cart.productsTotalAmount;
        out.grandTotal = order().cart.cartGrandTotalAmount;
        out.items = order().cart.totalItemInCart;
        readyForCheckout();
        // Both runs post to the same backend: the desktop's order is the first request and the
        // phone's the second, so each run waits for one more than it found.
        const size_t before = placements();
        EXPECT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
        EXPECT_TRUE(testsupport::waitUntil([&] { return placements() == before + 1; }));
        // The newest request is the one this run has just sent.
        const auto sent =
            jsonio::parseText(QByteArray::fromStdString(backend.requestsTo("POST", "/api/v1/pos/orders").back().body));
        EXPECT_TRUE(sent && sent->is_object());
        // The EXPECT above does not stop the run, so the body is opened only when it really is an
        // object.
        if (sent && sent->is_object()) {
            out.placedTotal = amount(sent->as_object().at("totals").as_object().at("total"));
            for (const auto& line : sent->as_object().at("lines").as_array())
                out.placedLines.emplace_back(std::string(line.as_object().at("name").as_string()),
                                             amount(line.as_object().at("lineTotal")));
        }
        return out;
    };
    const Priced desk = price(false);
    const Priced onPhone = price(true);
    // The desktop is held against the written numbers and the phone against the desktop, so a
    // failure tells whether the price itself is wrong or just one layout differs.
    EXPECT_EQ(desk.subtotal, c.subtotal);
    EXPECT_EQ(desk.grandTotal, c.grandTotal);
    EXPECT_EQ(onPhone.subtotal, desk.subtotal);
    EXPECT_EQ(onPhone.grandTotal, desk.grandTotal);
    EXPECT_EQ(onPhone.items, desk.items);
    EXPECT_EQ(onPhone.placedTotal, desk.placedTotal);
    // Ties the posted total to the case's own number too; two layouts that post the same wrong
    // total would otherwise agree.
    EXPECT_EQ(onPhone.placedTotal, c.grandTotal);
    EXPECT_EQ(onPhone.placedLines, desk.placedLines);
}

INSTANTIATE_TEST_SUITE_P(Carts, CartsOnBothLayouts,
                         testing::Values(CartCase{"plain_taps",
                                                  [](PhoneSaleBench& b) {
                                                      // 750 for the tea and 400 for the cake: 1150, with
                                                      // nothing taken off.
                                                      tap(b, "tea", 3);
                                                      tap(b, "cake", 1);
                                                  },
                                                  3 * 250 + 400, 3 * 250 + 400},
                                         // Two lines of one product with their own options keep their own prices.
                                         CartCase{"two_option_lines",
                                                  [](PhoneSaleBench& b) {
                                                      // Olives once: 500 + 30 = 530 a piece, 1060 for two.
                                                      b.screen->putConfiguredLine(withOption(QStringLiteral("burger"),
                                                                                             QStringLiteral("Burger"), 500,
                                                                                             QStringLiteral("olives"), 30, 1, 2));
                                                      // Cheese twice: 500 + 2 x 50 = 600. With the olives
                                                      // line that makes 1660; a merged line would give
                                                      // another sum.
                                                      b.screen->putConfiguredLine(withOption(QStringLiteral("burger"),
                                                                                             QStringLiteral("Burger"), 500,
                                                                                             QStringLiteral("cheese"), 50, 2, 1));
                                                  },
                                                  2 * 530 + 600, 2 * 530 + 600},
                                         CartCase{"percent_discount",
                                                  [](PhoneSaleBench& b) {
                                                      tap(b, "pizza", 1);
                                                      b.screen->onDiscountButtonSelection(2);
                                                      b.screen->etPercentage.text.set(QStringLiteral("10"));
                                                  },
                                                  // 10 % of 999 is 99.9: the till rounds it to 100.
                                                  999, 999 - 100},
                                         CartCase{"fixed_discount",
                                                  [](PhoneSaleBench& b) {
                                                      // 2 x 250 = 500, less 120 leaves 380. The discount
                                                      // lowers the grand total while the subtotal stays at
                                                      // 500.
                                                      tap(b, "tea", 2);
                                                      b.screen->onDiscountButtonSelection(3);
                                                      b.screen->etFixedDiscount.text.set(QStringLiteral("120"));
                                                  },
                                                  500, 380}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the phone's steps

struct StepCase {
    const char* name;
    bool withItem;
    // Whether POS_CREATE_ORDER is refused for this cashier, with a refusal text of its own.
    bool createRefused;
    bool proceed;      // Proceed, else Selected Items
    const char* route; // "" when no route may open
    const char* toast; // "" when none
};

// Each case opens the phone with or without a tea in the cart, presses one of the two buttons and
// compares the complete lists of routes and error toasts.
class PhoneSteps : public PhoneSaleBench, public testing::WithParamInterface<StepCase> {};

TEST_P(PhoneSteps, OpenOnlyWhenTheSaleAllowsThem)
{
    const StepCase& c = GetParam();
    // The refusal carries its own words, and the case expects exactly these in the toast, not the
    // general text.
    if (c.createRefused) {
        refused.insert(QStringLiteral("POS_CREATE_ORDER"));
        refusalTexts.insert(QStringLiteral("POS_CREATE_ORDER"), QStringLiteral("Cashiers may not create orders here"));
    }
    open(true);
    if (c.withItem)
        tap(*this, "tea", 1);
    ASSERT_TRUE(testsupport::await(c.proceed ? phone->handleProceedClick() : phone->handleNextClick()));
    // The whole list is compared, so an extra route fails the case as much as a missing one.
    EXPECT_EQ(routes->opened, QString::fromLatin1(c.route).isEmpty() ? QStringList{} : QStringList{QString::fromLatin1(c.route)});
    EXPECT_EQ(errors(), QString::fromLatin1(c.toast).isEmpty() ? QStringList{} : QStringList{QString::fromLatin1(c.toast)});
}

// The refused cases have an item in the cart, so an empty sale cannot be what stops them.
INSTANTIATE_TEST_SUITE_P(
    Steps, PhoneSteps,
    testing::Values(StepCase{"proceed_empty", false, false, true, "", "Please select products and then proceed"},
                    StepCase{"selected_empty", false, false, false, "", "Please select products and then proceed"},
                    StepCase{"proceed_refused", true, true, true, "", "Cashiers may not create orders here"},
                    // The review of the lines is not the creation of an order.
                    StepCase{"selected_refused_create", true, true, false, "/pos/selected-items", ""},
                    StepCase{"proceed", true, false, true, "/pos/step3", ""},
                    StepCase{"selected", true, false, false, "/pos/selected-items", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// "Previous held orders": the held orders' own screen on the phone, the till's pop-up on a large
// screen, nothing but the refusal for a cashier who may not resume holds.
TEST_F(PhoneSaleBench, PreviousHeldOrdersOpenTheirScreenOnThePhoneOnlyForACashierWhoMayResumeThem)
{
    struct Case {
        const char* name;
        bool phoneLayout;
        bool resumeRefused;
        QStringList routes;
        bool popup;
        QStringList toasts;
    };
    // The flag is static and outlives this test, so its value is kept here and put back at the
    // end.
    const bool largeBefore = AppPlateform::isWebOrDesktopPlateform;
    for (const Case& c : {Case{"phone", true, false, {QStringLiteral("/orders/on-hold/manage")}, false, {}},
                          Case{"large_screen", false, false, {}, true, {}},
                          Case{"refused", true, true, {}, false, {QStringLiteral("Holds are for managers")}}}) {
        SCOPED_TRACE(c.name);
        // The set belongs to the fixture and keeps its entries from one case to the next.
        refused.clear();
        if (c.resumeRefused) {
            refused.insert(QStringLiteral("POS_RESUME_HOLD"));
            refusalTexts.insert(QStringLiteral("POS_RESUME_HOLD"), QStringLiteral("Holds are for managers"));
        }
        // Set before the controller opens. All three cases use the phone's controller; this flag
        // alone decides between the separate screen and the pop-up.
        AppPlateform::isWebOrDesktopPlateform = !c.phoneLayout;
        open(true);
        ASSERT_TRUE(testsupport::await(phone->handlePreviousHeldOrdersClick()));
        EXPECT_EQ(routes->opened, c.routes);
        EXPECT_EQ(phone->heldOrdersOverlayOpen.value(), c.popup);
        EXPECT_EQ(errors(), c.toasts);
        // Closed before the records are emptied, so anything the closing itself reports cannot
        // count for the next case.
        closeScreen();
        toasts.clear();
        routes->opened.clear();
    }
    AppPlateform::isWebOrDesktopPlateform = largeBefore;
}

TEST_F(PhoneSaleBench, APhoneCheckoutPlacesOnceAndReturnsToANewSaleOnTheCatalogue)
{
    open(true);
    tap(*this, "tea", 2);
    readyForCheckout();
    // The first press is started without waiting for it, so the second one, awaited below, meets a
    // checkout that has already begun.
    fw::spawn(phone->handleCheckoutClicked());
    ASSERT_TRUE(testsupport::await(phone->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return routes->backToCatalogueCalls > 0; }));
    EXPECT_EQ(placements(), 1u) << "a second press while the first runs places nothing";
    EXPECT_EQ(routes->backToCatalogueCalls, 1);
    // The cashier can be back on the catalogue before the controller is done, so the end of
    // loading and the empty sale are waited for, not read at once.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !phone->isLoading.value() && !phone->isAnyItemSelected(); }));
    EXPECT_EQ(order().cart.productsTotalAmount, 0);
}

// A hold from the phone's checkout: once saved, the cashier is back on the catalogue with a new
// sale; a hold the cashier cancels, or the server refuses, leaves checkout open on the sale.
TEST_F(PhoneSaleBench, ASavedHoldBringsTheCashierBackToTheCatalogueAndOnlyThen)
{
    struct Case {
        const char* name;
        bool confirmed;
        // Three states: no value means the hold is stored, a text means it is refused with that
        // message, and an empty text means it is refused without one.
        std::optional<QString> storeError;
        size_t held;
        int backToCatalogue;
        const char* toast; // the error toast of a refused store ("" for none)
    };
    // A refusal without a message of its own is said in the phone checkout's words.
    for (const Case& c : {Case{"saved", true, std::nullopt, 1, 1, ""}, Case{"cancelled", false, std::nullopt, 0, 0, ""},
                          Case{"refused", true, QStringLiteral("The hold could not be saved"), 0, 0, "The hold could not be saved"},
                          Case{"refused without a message", true, QString(), 0, 0, "Error saving order to hold"}}) {
        SCOPED_TRACE(c.name);
        // The stored holds, the answers and the counters live as long as the test, so each case
        // sets them anew.
        holds->stored.clear();
        holds->upsertError = c.storeError;
        dialogs->confirmAnswer = c.confirmed;
        routes->backToCatalogueCalls = 0;
        open(true);
        tap(*this, "tea", 2);
        readyForCheckout();
        // Emptied after the sale has been prepared, so the list holds just what the hold itself
        // reports.
        toasts.clear();
        auto checkout = std::make_shared<PosCheckMobController>(phone, [] {});
        ASSERT_TRUE(testsupport::await(checkout->handleOnHoldClick()));
        // Together with the return count below this separates the outcomes: a saved hold gives 1
        // and 1, a cancelled or refused one 0 and 0.
        EXPECT_EQ(holds->stored.size(), c.held);
        EXPECT_EQ(routes->backToCatalogueCalls, c.backToCatalogue);
        EXPECT_EQ(errors(), QString::fromLatin1(c.toast).isEmpty() ? QStringList{} : QStringList{QString::fromLatin1(c.toast)});
        if (c.held == 0) {
            EXPECT_TRUE(phone->isAnyItemSelected()) << "the sale stays on checkout";
        }
        closeScreen();
    }
    holds->upsertError.reset();
    dialogs->confirmAnswer = true;
}

// ---------------------------------------------------------------- selected items

TEST_F(PhoneSaleBench, TheSelectedItemsKeepTheTotalsEqualToTheLinesThroughEveryChange)
{
    // Walks one sale through plus, minus, filter, delete and Empty Cart, comparing stored totals
    // with the lines after each change. The steps build on each other: the tea must be down to one
    // unit before its minus asks a question.
    open(true);
    tap(*this, "tea", 2);
    screen->putConfiguredLine(
        withOption(QStringLiteral("burger"), QStringLiteral("Burger"), 500, QStringLiteral("cheese"), 50, 2, 1));
    int left = 0;
    // Two different answers are in play: this callback answers Empty Cart from chooseAnswer, while
    // deleting a line asks through the till's dialogs and confirmAnswer. The last callback counts
    // how often the screen wants to be left.
    auto review = std::make_shared<PosSelectedItemsListingMobController>(
        phone, [this](QString, QString, QString) -> QCoro::Task<bool> { co_return dialogs->chooseAnswer == 0; },
        [&left] { ++left; });
    review->start();
    review->refresh();
    ASSERT_EQ(review->selectedItems.value().size(), 2u);

    const QString burger = QStringLiteral("burger_opt_cheese");
    // Lines are addressed by line id, option included, not by the id of the product.
    review->handlePlusClick(burger);
    expectTotalsFromLines();
    // 500 for two teas and 2 x 600 for the burgers: 1700.
    EXPECT_EQ(order().cart.productsTotalAmount, 2 * 250 + 2 * 600);
    review->handleMinusClick(QStringLiteral("tea"));
    expectTotalsFromLines();
    // One tea is left: 250 + 1200 = 1450, here as a bare number without the currency.
    EXPECT_EQ(review->totalPriceText.value(), QString::number(250 + 2 * 600));

    review->filterList(QStringLiteral("bur"));
    EXPECT_EQ(review->selectedItems.value(), std::vector<QString>{burger});
    // An empty filter brings back both lines, which the count of two further down relies on.
    review->filterList(QString());

    // Minus on the last unit asks first, as a delete does; "Cancel" keeps the line.
    dialogs->confirmAnswer = false;
    review->handleMinusClick(QStringLiteral("tea"));
    // The minus is not awaited, so the test waits for its question. No question came before this
    // one, so a list that is no longer empty is enough.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !dialogs->asked.isEmpty(); }));
    EXPECT_EQ(review->selectedItems.value().size(), 2u);
    EXPECT_EQ(dialogs->asked.last(), QStringLiteral("Are you sure you want to delete this Item?"));
    dialogs->confirmAnswer = true;
    ASSERT_TRUE(testsupport::await(review->handleDeleteClick(QStringLiteral("tea"))));
    expectTotalsFromLines();
    EXPECT_EQ(review->selectedItems.value(), std::vector<QString>{burger});
    EXPECT_EQ(left, 0) << "a line is left, so the screen stays";

    ASSERT_TRUE(testsupport::await(review->clearCart()));
    EXPECT_TRUE(OfflineOrderUtilTest::getInstance()->selectedProducts.empty()) << "Empty Cart removes the lines";
    EXPECT_EQ(order().cart.productsTotalAmount, 0);
    EXPECT_EQ(order().cart.totalItemInCart, 0);
    // Left exactly once, by emptying the cart; deleting the tea while the burger remained did not
    // count.
    EXPECT_EQ(left, 1);
    review->close();
}

TEST_F(PhoneSaleBench, EmptyCartNeedsTheEditRightAndTheCashiersYes)
{
    open(true);
    tap(*this, "tea", 1);
    int left = 0;
    auto review = std::make_shared<PosSelectedItemsListingMobController>(
        phone, [this](QString, QString, QString) -> QCoro::Task<bool> { co_return dialogs->chooseAnswer == 0; },
        [&left] { ++left; });
    review->start();
    // The cashier says no: the line stays and no error appears, as the single toast checked at the
    // end confirms.
    dialogs->chooseAnswer = 1;
    ASSERT_TRUE(testsupport::await(review->clearCart()));
    EXPECT_TRUE(phone->isAnyItemSelected());
    // Taken away while the screen is open. The answer goes back to yes, so the missing right is
    // the one thing that can still stop the clearing.
    refused.insert(QStringLiteral("POS_EDIT_CART"));
    dialogs->chooseAnswer = 0;
    ASSERT_TRUE(testsupport::await(review->clearCart()));
    EXPECT_TRUE(phone->isAnyItemSelected());
    EXPECT_EQ(errors(), QStringList{QStringLiteral("Operation not allowed")});
    EXPECT_EQ(left, 0);
    review->close();
}

// The phone's checkout page over the till's controller: a row per line at its unit price with its
// options and "Qty: n"; the customer on the order with "—" for a blank phone; a take-away asks for
// a reference and shows neither the address nor the table; the discount radios choose what the
// controller prices (a refused one changes nothing); Checkout does nothing while a placement runs
// and places once when pressed again.
TEST_F(PhoneSaleBench, ThePhoneCheckoutShowsTheLinesAsPricedAndHandsItsChoicesToTheTill)
{
    open(true);
    tap(*this, "tea", 2);
    // 3 x 600 = 1800; with two teas at 250 the subtotal is 2300, the base of the discount below.
    screen->putConfiguredLine(
        withOption(QStringLiteral("burger"), QStringLiteral("Burger"), 500, QStringLiteral("cheese"), 50, 2, 3));
    readyForCheckout();
    screen->setUpOrderCalculations();
    // The program's English texts, so the screenshots read as the cashier reads them.
    fw::Translations::instance().clear();
    l10n::installTranslations();
    auto checkout = std::make_shared<PosCheckMobController>(phone, [] {});
    checkout->start();
    // Declared after its controller, so the view is destroyed before the controller it shows.
    PosCheckMobView view(checkout);
    view.resize(412, 860);
    view.show();
    QCoreApplication::processEvents();

    const auto labelIn = [&view](const QString& row, const char* name) {
        QWidget* found = view.findChild<QWidget*>(row);
        auto* label = found ? found->findChild<QLabel*>(QLatin1String(name)) : nullptr;
        return label ? label->text() : QStringLiteral("<none>");
    };
    // Visibility is asked relative to the view: a label merely scrolled out of sight counts as
    // shown, one that was hidden does not.
    const auto shownText = [&view](const char* name) {
        auto* label = view.findChild<QLabel*>(QLatin1String(name));
        return label && label->isVisibleTo(&view) ? label->text() : QStringLiteral("<none>");
    };
    struct Row {
        const char* id;
        const char* quantity;
        const char* unit;
    };
    for (const Row& row : {Row{"orderLine_tea", "Qty: 2", "Rs. 250"}, Row{"orderLine_burger_opt_cheese", "Qty: 3", "Rs. 600"}}) {
        EXPECT_EQ(labelIn(QLatin1String(row.id), "lineQuantity"), QLatin1String(row.quantity)) << row.id;
        EXPECT_EQ(labelIn(QLatin1String(row.id), "lineUnitPrice"), QLatin1String(row.unit)) << row.id;
    }
    EXPECT_EQ(shownText("subTotalText"), QStringLiteral("Rs. %1").arg(2 * 250 + 3 * 600));
    EXPECT_EQ(labelIn(QStringLiteral("selectedCustomerCard"), "customerName"), QStringLiteral("Sam"));
    // readyForCheckout gives the customer an id and a name but no phone number, which makes this
    // the blank case.
    EXPECT_EQ(labelIn(QStringLiteral("selectedCustomerCard"), "customerPhone"), QStringLiteral("—"));
    const auto shownPart = [&view](const char* name) {
        QWidget* part = view.findChild<QWidget*>(QLatin1String(name));
        return part && part->isVisibleTo(&view);
    };
    EXPECT_TRUE(shownPart("referenceField"));
    EXPECT_FALSE(shownPart("deliveryAddressBlock"));
    EXPECT_FALSE(shownPart("dineInTableTile"));

    // Ten percent through the radio and its field: the till's own discount and total.
    const auto clickRadio = [&view](int option) {
        QWidget* radio = nullptr;
        // More than one widget may carry the name, so a visible one is picked; a click on a hidden
        // one would not show what the cashier can do.
        for (QWidget* w : view.findChildren<QWidget*>(QStringLiteral("discountOption%1").arg(option)))
            if (w->isVisibleTo(&view))
                radio = w;
        // This ASSERT ends just the lambda, so the calls are wrapped in ASSERT_NO_FATAL_FAILURE to
        // stop the test as well.
        ASSERT_NE(radio, nullptr) << option;
        QTest::mouseClick(radio, Qt::LeftButton, {}, radio->rect().center());
        QCoreApplication::processEvents();
    };
    ASSERT_NO_FATAL_FAILURE(clickRadio(2));
    EXPECT_EQ(screen->selectedDiscountOption.value(), 2);
    QLineEdit* percent = nullptr;
    // The field is found by the end of its name and by being visible, which it has to be once the
    // percentage is chosen.
    for (QLineEdit* edit : view.findChildren<QLineEdit*>())
        if (edit->isVisibleTo(&view) && edit->objectName().endsWith(QLatin1String("percentageDiscountFieldInput")))
            percent = edit;
    ASSERT_NE(percent, nullptr);
    QTest::keyClicks(percent, QStringLiteral("10"));
    // 10 % of 2300. The test does not reprice here: typing into the field has to do it.
    EXPECT_EQ(order().cart.discount, 230);
    EXPECT_TRUE(shownText("discountText").startsWith(QStringLiteral("Rs. 230"))) << shownText("discountText").toStdString();
    EXPECT_EQ(shownText("totalText"), screen->totalText.value());
    EXPECT_EQ(shownText("totalText"), QStringLiteral("Rs. %1").arg(order().cart.cartGrandTotalAmount));
    // Each look as the program switches it; the parts drawn again show from the event loop.
    for (const bool dark : {false, true}) {
        installed_theme::apply(dark);
        QCoreApplication::processEvents();
        // Widgets given to deleteLater are not removed by processEvents alone when no event loop
        // is running; sending these events keeps replaced parts out of the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(
            testsupport::saveScreenshot(
                &view,
                QStringLiteral("phone_checkout_view_percent_%1").arg(dark ? QStringLiteral("dark") : QStringLiteral("light")))
                .isEmpty());
    }
    installed_theme::apply(false);
    QCoreApplication::processEvents();

    // Refused after the page was built, so the click itself has to ask for the permission.
    refused.insert(QStringLiteral("POS_DISCOUNT_FIXED"));
    ASSERT_NO_FATAL_FAILURE(clickRadio(3));
    EXPECT_EQ(screen->selectedDiscountOption.value(), 2) << "a refused option changes nothing";
    EXPECT_EQ(order().cart.discount, 230);
    // With an empty list the index is -1, for which value returns an empty text; the comparison
    // then fails without a crash.
    EXPECT_EQ(errors().value(errors().size() - 1), TranslationKeys::textOperationNotAllowed());

    auto* press = view.findChild<CustomButtonNew*>(QStringLiteral("posMobCheckoutButton"));
    ASSERT_NE(press, nullptr);
    // Stands in for a placement under way: the flag is off and no request is running, so the click
    // below has nothing else to be held back by.
    screen->checkout().isCheckoutEnabled.set(false);
    const size_t before = placements();
    QTest::mouseClick(press, Qt::LeftButton, {}, press->rect().center());
    QCoreApplication::processEvents();
    EXPECT_FALSE(press->isActive());
    EXPECT_EQ(placements(), before) << "nothing placed while a placement runs";
    screen->checkout().isCheckoutEnabled.set(true);
    // Read without running the event loop in between: the button follows the flag directly.
    EXPECT_TRUE(press->isActive());
    QTest::mouseClick(press, Qt::LeftButton, {}, press->rect().center());
    // The count taken before the ignored click still holds, so one more means that of the two
    // clicks just the second placed an order.
    EXPECT_TRUE(testsupport::waitUntil([&] { return placements() == before + 1; }));
    checkout->close();
    // The English texts are process-wide and would otherwise remain for the tests that follow.
    fw::Translations::instance().clear();
}

} // namespace pos_phone_sale_test
