// The desktop point of sale's controller over its ports: scripted dialogs, a held-orders store in
// memory, a catalogue source and the fake back end for order numbers and placements. Cart edits
// and checkout each run as a table (held orders have a file of their own); the totals are checked
// against the lines after every operation.
#include "pos_screen/pos_screen_bench.h"

#include "app/core/services/reservation_booking_port.h"
#include "framework/registry.h"
#include "framework/route_context.h"

namespace pos_screen_controller_test {

// ---------------------------------------------------------------- start-up

TEST_F(PosScreenBench, ANewSaleStartsEmptyWithTheAllTabAndTheNextOrderNumber)
{
    open();
    EXPECT_FALSE(screen->isLoading.value());
    EXPECT_EQ(screen->selectedSubCategoryId.value(), OfflineOrderUtilTest::kAllSubCategories);
    // Tea, cake and the table booking: a reservable product is listed like the others, although it
    // cannot be sold.
    EXPECT_EQ(screen->tabRows.size(), 3u);
    EXPECT_TRUE(quantities().empty());
    // The number comes from the back end and may arrive after start-up has ended, so the test
    // waits for it. The scripted 57 is shown padded to six digits.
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
    // Withheld before open(), because the right is checked while the screen starts with the
    // resumed order.
    refused << QStringLiteral("POS_RESUME_HOLD");
    open(arguments);
    EXPECT_EQ(dialogs->left, 1);
    EXPECT_EQ(errors(), QStringList{Screen::kOperationNotAllowed});
    EXPECT_FALSE(screen->isLoading.value());
    // A count of zero shows that the refusal comes before the catalogue is asked for, not merely
    // before its rows are shown.
    EXPECT_EQ(source->freshCalls, 0) << "the catalogue is not loaded";
}

// ---------------------------------------------------------------- cart edits

struct CartRow {
    const char* name;
    // Receives the bench and the screen because a row's function is no member of the fixture. An
    // ASSERT inside it leaves that function alone; the checks in the test body still run
    // afterwards.
    std::function<void(PosScreenBench&, Screen&)> act;
    // The complete sale after the action, so a line that should have gone, or one too many, fails
    // the row as well.
    std::map<QString, int64_t> expected;
    QStringList expectedErrors;
    QStringList expectedQuestions;
    // Withheld only after the two teas are in the sale; empty for rows that keep all rights.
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
        // The resumed order already has an id at the back end, unlike a new sale.
        placed.sourceOrderId = QStringLiteral("srv-1");
        Product tea = product(QStringLiteral("tea"), QStringLiteral("Tea"), 250);
        tea.selectedQuantity.set(r.placedTeaQuantity);
        placed.cart.productsList = {tea};
        arguments.isResumeOrderData = true;
        arguments.isOrderForModification = true;
        // Sets the placed quantity as a floor: teas added in this session may be taken off again,
        // those already placed may not.
        arguments.allowOnlyAdditionsInModification = true;
        arguments.order = placed;
    }
    open(arguments);
    // Two teas in the sale before each row acts (the resumed order already holds them).
    if (r.placedTeaQuantity == 0) {
        // The first press makes the line and the second raises it, so each row begins with a
        // quantity of 2.
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    }
    // Drops messages from opening and ringing up, so expectedErrors lists what the row's own
    // action caused.
    toasts.clear();
    // Has to follow the two presses above, which need the same right. The port looks into refused
    // at each call, so the open screen sees the change.
    if (!r.refusedTask.isEmpty())
        refused << r.refusedTask;
    r.act(*this, *screen);
    EXPECT_EQ(quantities(), r.expected);
    EXPECT_EQ(errors(), r.expectedErrors);
    // Error dialogs and validation failures go into the same list, so an empty expectation means
    // that none of those was shown either.
    EXPECT_EQ(dialogs->asked, r.expectedQuestions);
    expectTotalsFromLines();
}

// Compared word for word with the message passed to confirm, so a change to the wording in the
// controller must be made here too.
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
                    // From 2 to 1, then from 1 to nothing: the line is removed rather than kept
                    // with quantity 0, and the row expects no question.
                    s.handleMinusClick(QStringLiteral("tea"));
                    s.handleMinusClick(QStringLiteral("tea"));
                },
                {}},
        CartRow{"PanelMinusAtOneAsksAndOkRemoves",
                [](PosScreenBench&, Screen& s) {
                    // Of the two presses just the second asks: the first takes 2 to 1, and the
                    // second would empty the line. The presses are not awaited, so the removal has
                    // to be done when the call returns; the scripted confirm answers without
                    // suspending.
                    s.handleMinusClickRightPanel(QStringLiteral("tea"));
                    s.handleMinusClickRightPanel(QStringLiteral("tea"));
                },
                {},
                {},
                {kDeleteQuestion}},
        CartRow{"DeleteCancelledKeepsTheLine",
                [](PosScreenBench& b, Screen& s) {
                    // Set on the bench's dialogs after the screen is open, which works because
                    // confirm reads the field when it is called.
                    b.dialogs->confirmAnswer = false;
                    ASSERT_TRUE(testsupport::await(s.handleDeleteClick(QStringLiteral("tea"), true)));
                },
                {{"tea", 2}},
                {},
                {kDeleteQuestion}},
        CartRow{"AReservableProductNeverGoesIntoTheSale",
                [](PosScreenBench& b, Screen& s) {
                    ASSERT_TRUE(testsupport::await(s.handlePlusClick(b.row(QStringLiteral("table-booking")))));
                    ASSERT_TRUE(testsupport::await(s.handleItemClick(b.row(QStringLiteral("table-booking")))));
                    // Checked here because the table's body does not look at the product pop-ups;
                    // the quantities it does check show that neither press sold the booking.
                    EXPECT_TRUE(b.dialogs->popups.empty());
                },
                {{"tea", 2}}},
        CartRow{"WithoutTheEditRightEveryChangeIsRefused",
                [](PosScreenBench& b, Screen& s) {
                    // Four different ways to change the sale, each answered by one error, which is
                    // why the row lists the same message four times. The two teas rung up before
                    // the right was withheld stay.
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
                    // The floor is the placed quantity of 2, given as the row's last value.
                    s.handleMinusClick(QStringLiteral("tea"));           // 2 → refused
                    s.handlePlusClickRightPanel(QStringLiteral("tea"));  // 3
                    // Allowed, because it takes off the tea just added: 3 falls to 2, which is
                    // still the floor.
                    s.handleMinusClick(QStringLiteral("tea"));           // back to 2
                    s.handleMinusClickRightPanel(QStringLiteral("tea")); // refused
                    // Deleting the line has a refusal text of its own, apart from the one for
                    // taking off a unit. It comes without the delete question, as the row's empty
                    // list of questions shows.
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

// ---------------------------------------------------------------- reservable products

// The booking pop-ups over the till, recorded.
class RecordedBooking final : public ReservationBookingPort {
public:
    // Only the ids are kept, which is enough to tell which product was booked and for which
    // business.
    std::vector<std::pair<QString, QString>> booked; // product id, business id
    QCoro::Task<void> bookAtTill(Product product, Business business) override
    {
        booked.emplace_back(product.id, business.id);
        co_return;
    }
    // Records nothing, so a till that took this way instead of bookAtTill would fall short of the
    // expected number of bookings.
    QCoro::Task<void> bookForCustomer(Product, Business) override { co_return; }
};

// One layout with one business id, and whether a tap may lead to a booking there.
struct ReservableRow {
    const char* name;
    bool phone;
    QString businessId;
    bool opensBooking;
};

class ReservableTaps : public PosScreenBench, public testing::WithParamInterface<ReservableRow> {};

// The card's plus and a tap on the card: each opens the booking once (in pop-ups on the large
// screen, on the booking's route on the phone), without a business neither does anything, and
// no tap says anything or puts the product into the sale.
TEST_P(ReservableTaps, OpenTheBookingOfTheDefaultBusinessAndNeverSellTheProduct)
{
    const ReservableRow& r = GetParam();
    auto booking = std::make_shared<RecordedBooking>();
    // The large screen's pop-ups go through this registered port. It is put in for the phone rows
    // too, so that the test can show the phone leaves it alone.
    fw::Registry::instance().put<ReservationBookingPort>(booking);
    const auto forget =
        qScopeGuard([] { fw::Registry::instance().remove<ReservationBookingPort>({}, fw::Registry::RemoveMode::Force); });
    // Read once by open() to choose the controller, so it has to be set first.
    phoneLayout = r.phone;
    open();
    // Changed after start-up, which therefore ran with business b1 and its scripted order number.
    // The taps must go by the business of the moment, not by one remembered from opening.
    session->business->id = r.businessId;

    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("table-booking")))));
    ASSERT_TRUE(testsupport::await(screen->handleItemClick(row(QStringLiteral("table-booking")))));

    // One booking for the plus and one for the tap on the card.
    const size_t expected = r.opensBooking ? 2 : 0;
    if (r.phone) {
        // Each layout is also checked for not using the other's way: no pop-up booking on the
        // phone, no route on the large screen.
        EXPECT_TRUE(booking->booked.empty());
        ASSERT_EQ(phoneRoutes->openedWithArguments.size(), expected);
        for (const auto& [route, arguments] : phoneRoutes->openedWithArguments) {
            EXPECT_EQ(route, QStringLiteral("/app/restaurants/reservation-detail"));
            EXPECT_EQ(arguments.size(), 3u);
            // A missing argument falls back to an empty product, so the comparison fails with a
            // readable message instead of reading an optional without a value.
            EXPECT_EQ(fw::argValue<Product>(std::any(arguments), QStringLiteral("product")).value_or(Product::empty()).id,
                      QStringLiteral("table-booking"));
            EXPECT_EQ(fw::argValue<Business>(std::any(arguments), QStringLiteral("business")).value_or(Business{}).id,
                      r.businessId);
            // Compared as an optional, so a missing flag fails just as a false one does.
            EXPECT_EQ(fw::argValue<bool>(std::any(arguments), QStringLiteral("isPointOfSale")), std::optional<bool>(true));
        }
    } else {
        EXPECT_TRUE(phoneRoutes->openedWithArguments.empty());
        ASSERT_EQ(booking->booked.size(), expected);
        for (const auto& [productId, businessId] : booking->booked) {
            EXPECT_EQ(productId, QStringLiteral("table-booking"));
            EXPECT_EQ(businessId, r.businessId);
        }
    }
    EXPECT_TRUE(quantities().empty());
    EXPECT_TRUE(dialogs->popups.empty());
    // The rows without a business must stay silent too: the tap is dropped without an error
    // message.
    EXPECT_EQ(errors(), QStringList{});
    // No line was rung up, so this asks for a subtotal, item count and grand total of 0.
    expectTotalsFromLines();
}

// The phone row without a business uses two blanks as the id, so an id made of blanks alone has to
// count as no business.
INSTANTIATE_TEST_SUITE_P(Layouts, ReservableTaps,
                         testing::Values(ReservableRow{"LargeScreenBooksInPopUps", false, QStringLiteral("b1"), true},
                                         ReservableRow{"LargeScreenWithoutABusinessDoesNothing", false, QString(), false},
                                         ReservableRow{"PhoneOpensTheBookingRoute", true, QStringLiteral("b1"), true},
                                         ReservableRow{"PhoneWithoutABusinessDoesNothing", true, QStringLiteral("  "), false}),
                         [](const testing::TestParamInfo<ReservableRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- checkout

TEST_F(PosScreenBench, ASaleIsPlacedOnceWithItsLinesOneToOneAndANewSaleStarts)
{
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    // Puts the finished line in directly, without going through the product pop-up where options
    // would be chosen.
    screen->putConfiguredLine(burgerWithCheese(1));
    readyForCheckout();
    expectTotalsFromLines();
    // Two teas make 500 and the burger with its two cheeses 600, together 1100.
    ASSERT_EQ(order().cart.cartGrandTotalAmount, 2 * 250 + 600);

    // A second press while the first waits for its order number is ignored.
    fw::spawn(screen->handleCheckoutClicked());
    // The second call returns at once while the first is still under way, so its end says nothing
    // about the sale being placed. The wait for a success message below is what covers the first.
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !successes().isEmpty(); }));
    // One status dialog shows that the second press was dropped before it asked anything; a single
    // placement alone would not tell that.
    EXPECT_EQ(dialogs->statusDialogs, 1);
    ASSERT_EQ(placements(), 1u);
    EXPECT_EQ(successes(), QStringList{QStringLiteral("Order 000057 is created successfully")});

    const auto sent = jsonio::parseText(QByteArray::fromStdString(backend.requestsTo("POST", "/api/v1/pos/orders")[0].body));
    ASSERT_TRUE(sent && sent->is_object());
    // The body is read as it was sent, so the checks cover what the back end receives and not the
    // controller's own state.
    const auto& lines = sent->as_object().at("lines").as_array();
    ASSERT_EQ(lines.size(), 2u) << "one placed line per sale line";
    int64_t linesTotal = 0;
    for (const auto& line : lines)
        linesTotal += amount(line.as_object().at("lineTotal"));
    // The lines sent must add up to the total sent: 500 for the teas and 600 for the burger give
    // 1100.
    EXPECT_EQ(linesTotal, amount(sent->as_object().at("totals").as_object().at("total")));
    // Lines are sent in the order they were rung up, which puts the burger second.
    EXPECT_EQ(amount(lines[1].as_object().at("lineTotal")), 600) << "the burger keeps its cheese";

    // The screen starts a new sale in place.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    EXPECT_EQ(order().cart.cartGrandTotalAmount, 0);
    // The checkout was locked while the sale was being placed and has to be free again for the
    // next one.
    EXPECT_TRUE(screen->checkout().isCheckoutEnabled.value());
}

// With sales of an earlier run kept on this computer, a new sale the back end fails is not added
// to them: it stays on screen with its lines for the cashier to retry, and no success is shown;
// the retry, once the back end answers, is placed and told, and nothing is kept for it either.
TEST_F(PosScreenBench, ASaleTheBackEndFailsStaysOnScreenAndIsNotKeptOnThisComputer)
{
    // Declared first so that it is destroyed last. At the end the guard takes the journal out of
    // the registry, then the journal, the database it refers to and the directory follow in that
    // order.
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    std::unique_ptr<OfflineDb> db = OfflineDb::open(data.path());
    ASSERT_TRUE(db);
    // Hands the text back unchanged; it serves for both text functions the journal takes.
    const auto same = [](const QString& text, const QString&) { return std::optional<QString>(text); };
    auto journal = std::make_shared<PosSaleJournal>(*db, same, same);
    // Registered before open(), so the journal is there for the whole life of the screen. Without
    // it the checks below would prove nothing about keeping sales.
    fw::Registry::instance().put<PosSaleJournal>(journal);
    const auto forget = qScopeGuard([] { fw::Registry::instance().remove<PosSaleJournal>({}, fw::Registry::RemoveMode::Force); });
    onBackend("POST", "/api/v1/pos/orders", ScriptedReply::json(503, "{}"));
    open();
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    // Taken before the checkout, to compare the lines with what is left after the failure.
    const auto rung = quantities();
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    // The placement is counted as soon as the request arrives, before its failure has been dealt
    // with, so the wait also asks for the checkout to be enabled again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return placements() == 1u && screen->checkout().isCheckoutEnabled.value(); }));
    EXPECT_EQ(quantities(), rung) << "the failed sale left the screen";
    EXPECT_TRUE(successes().isEmpty()) << successes().join(u'|').toStdString();
    EXPECT_TRUE(journal->unresolved().empty()) << "a new sale was kept on this computer";
    // Counts the rows of the table itself, since unresolved() need not list every attempt that was
    // written.
    sqlite_file::Statement count(db->handle(), "SELECT COUNT(*) FROM pos_sale_attempt");
    ASSERT_EQ(count.step(), SQLITE_ROW);
    EXPECT_EQ(count.integer(0), 0);

    // Replaces the 503, so the next press gets an answer. The total of 500 matches the two teas
    // still on screen.
    onBackend("POST", "/api/v1/pos/orders",
              ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"totals":{"total":500}})")));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !successes().isEmpty(); }));
    EXPECT_EQ(successes(), QStringList{QStringLiteral("Order 000057 is created successfully")});
    // The failed request counts as well: one refused with 503 and one accepted.
    ASSERT_EQ(placements(), 2u);
    // A fresh statement, because the first has already been stepped to its single row and would
    // not count again.
    sqlite_file::Statement after(db->handle(), "SELECT COUNT(*) FROM pos_sale_attempt");
    ASSERT_EQ(after.step(), SQLITE_ROW);
    EXPECT_EQ(after.integer(0), 0);
}

// A sale placed at once leaves the cart for the next one, on both layouts: the print buttons go
// with the next sale at once, an empty one prints nothing, and the next sale's line is printed
// as its own (a placed sale is printed again from its order's detail).
struct PlacedSalePrintRow {
    const char* name;
    bool phone;
};

class PlacedSalePrintTable : public PosScreenBench, public testing::WithParamInterface<PlacedSalePrintRow> {};

// Places one sale, tries to print with the cart empty, then rings up a cake and prints that. The
// receipts kept by the fake printer show which sale each press was about.
TEST_P(PlacedSalePrintTable, APlacedSaleLeavesTheButtonsToTheNextSale)
{
    phoneLayout = GetParam().phone;
    onBackend("POST", "/api/v1/pos/orders",
              ScriptedReply::json(201, areatest::envelope(R"({"id":"srv-9","orderNo":57,"totals":{"total":500}})")));
    // Kept under its own type as well, because the bench's printer pointer does not show the
    // printed list.
    auto receipts = std::make_shared<KeptReceipts>();
    // Must come before open(), which hands the pointer to the screen.
    printer = receipts;
    open();
    EXPECT_FALSE(screen->printing().canPrintGuestThermalReceipt()) << "nothing to print yet";
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("tea")))));
    readyForCheckout();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !successes().isEmpty(); }));
    // The success message can come before the cart is emptied, so the new sale is waited for
    // separately; printing too early could still find the placed lines.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }));
    ASSERT_EQ(placements(), 1u);

    EXPECT_FALSE(screen->printing().canPrintGuestThermalReceipt());
    // Calls the print although its button is off: the method itself has to turn down an empty
    // sale, not just the button.
    testsupport::await(screen->printing().printGuestThermalReceipt());
    EXPECT_TRUE(receipts->printed.empty()) << "an empty sale was printed";

    ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("cake")))));
    testsupport::await(screen->printing().printGuestThermalReceipt());
    ASSERT_EQ(receipts->printed.size(), 1u);
    const Order& next = receipts->printed.back().second;
    ASSERT_EQ(next.cart.productsList.size(), 1u);
    EXPECT_EQ(next.cart.productsList[0].id, QStringLiteral("cake"));
    // 57 is the number of the sale just placed; the next sale's receipt must not carry it.
    EXPECT_NE(next.serialNo, 57);
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlacedSalePrintTable,
                         testing::Values(PlacedSalePrintRow{"Phone", true}, PlacedSalePrintRow{"LargeScreen", false}),
                         [](const testing::TestParamInfo<PlacedSalePrintRow>& info) { return std::string(info.param.name); });

// A placed order opened again for modification goes through the checkout again and settles its
// whole new total: the patch pays that total, and no question about money is left for later.
struct ModifiedMoneyRow {
    const char* name;
    const char* paymentType;
    // May be 0 for an order marked as fully paid; the new checkout must reach the same result.
    int64_t paid;  // the amount the order was paid before
    bool addCake;  // else one of the two teas is taken off
    int64_t total; // the new total, paid in full
};

class ModifiedOrderMoney : public PosScreenBench, public testing::WithParamInterface<ModifiedMoneyRow> {};

TEST_P(ModifiedOrderMoney, TheModifiedOrderIsPaidItsNewTotalAtItsCheckout)
{
    const ModifiedMoneyRow& r = GetParam();
    // The back end answers with the order as it stored it.
    backend.onRequest("PATCH", "/api/v1/pos/orders/srv-1", [](const testsupport::RecordedRequest& request) {
        // Echoes the sent order with the id and number filled in. A body that is no JSON object
        // becomes an empty one, so a reply still goes out and the checks on the body below report
        // the problem.
        auto stored = jsonio::parseText(QByteArray::fromStdString(request.body));
        auto order = stored && stored->is_object() ? stored->as_object() : jsonio::Object();
        order["id"] = "srv-1";
        order["orderNo"] = 12;
        return ScriptedReply::json(200, areatest::envelope(jsonio::toJsonText(order).toStdString()));
    });
    Order placed = Order::empty();
    placed.id = QStringLiteral("c1_b1_12");
    // This id makes the address that the patch goes to, so it has to match the scripted path
    // above.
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
    // Two teas at 250, the totals the order had when it was placed.
    placed.cart.productsTotalAmount = placed.cart.cartGrandTotalAmount = 500;
    PosCatalogueRouteArguments arguments;
    arguments.isResumeOrderData = true;
    // The additions-only flag is left at its default here, which is what lets one row take a tea
    // off.
    arguments.isOrderForModification = true;
    arguments.order = placed;
    open(arguments);
    // Makes sure the placed line was taken over before the change, since the new totals are
    // reckoned from it.
    ASSERT_EQ(quantities(), (std::map<QString, int64_t>{{QStringLiteral("tea"), 2}}));
    if (r.addCake)
        ASSERT_TRUE(testsupport::await(screen->handlePlusClick(row(QStringLiteral("cake")))));
    else
        screen->handleMinusClick(QStringLiteral("tea"));
    readyForCheckout();
    ASSERT_EQ(order().cart.cartGrandTotalAmount, r.total);
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->isLoading.value() && quantities().empty(); }))
        << errors().join(u'|').toStdString();
    // One patch, settling the new total in the method chosen at its checkout.
    const auto patches = backend.requestsTo("PATCH", "/api/v1/pos/orders/srv-1");
    ASSERT_EQ(patches.size(), 1u);
    const auto sent = jsonio::parseText(QByteArray::fromStdString(patches.front().body));
    ASSERT_TRUE(sent && sent->is_object());
    const jsonio::Object& body = sent->as_object();
    const jsonio::Object& totals = body.at("totals").as_object();
    EXPECT_EQ(totals.at("total").to_number<int64_t>(), r.total);
    // The whole new total and not the difference: with a cake added it is 900, although 500 had
    // been paid before.
    EXPECT_EQ(totals.at("paid").to_number<int64_t>(), r.total);
    // Stays 0 even when the order shrinks from 500 to 250; the earlier payment is not turned into
    // change.
    EXPECT_EQ(totals.at("change").to_number<int64_t>(), 0);
    EXPECT_EQ(body.at("payment").as_object().at("status").as_string(), "paid");
    EXPECT_EQ(body.at("payment").as_object().at("method").as_string(), "CASH");
    EXPECT_EQ(placements(), 0u) << "a modification placed a second order";
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();
    // The same wording as for a new sale, with the order's own number 12 padded to six digits.
    EXPECT_EQ(successes(), QStringList{QStringLiteral("Order 000012 is created successfully")});
    EXPECT_TRUE(dialogs->asked.isEmpty()) << dialogs->asked.join(u'|').toStdString();
}

// Adding the cake gives 500 + 400 = 900, and taking one tea off leaves 250. The two cake rows
// differ in the payment type's spelling and in the amount recorded, and must end alike.
INSTANTIATE_TEST_SUITE_P(Rows, ModifiedOrderMoney,
                         testing::Values(ModifiedMoneyRow{"PaidInCashAndACakeAdded", "FULL", 500, true, 900},
                                         ModifiedMoneyRow{"PaidWithNoAmountRecorded", "FULL_PAYMENT", 0, true, 900},
                                         ModifiedMoneyRow{"PaidAndATeaTakenOff", "FULL", 500, false, 250}),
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
    // Drops the controller for good, so what the next screen shows cannot come from its fields.
    screen.reset();
    // Passing false keeps the bench from clearing the sale; with the default the test would always
    // find an empty one.
    open({}, false);
    EXPECT_EQ(quantities(), (std::map<QString, int64_t>{{QStringLiteral("cake"), 1}, {QStringLiteral("tea"), 2}}));
    EXPECT_EQ(order().cart.cartGrandTotalAmount, 900);
    // The customer and order type come back with the lines, not just the products.
    EXPECT_EQ(order().receiverInfo.name, QStringLiteral("Sam"));
    EXPECT_EQ(order().deliveryType, QStringLiteral("TAKE_AWAY"));
    EXPECT_TRUE(errors().isEmpty()) << errors().join(u'|').toStdString();

    // Another cashier signs in at the same till: the sale is not theirs to see.
    screen->close();
    screen.reset();
    User other;
    other.id = QStringLiteral("u2");
    // The same role as before, so it is the different user and not a different role that hides the
    // sale.
    other.role = QStringLiteral("CASHIER");
    session->user = other;
    // Again without clearing by the bench, so the empty sale that follows is the program's own
    // doing.
    open({}, false);
    EXPECT_TRUE(quantities().empty());
    EXPECT_EQ(order().cart.cartGrandTotalAmount, 0);
}

struct CheckoutRow {
    const char* name;
    // Runs after readyForCheckout() and spoils one thing, so that the check under test is the
    // first to fail.
    std::function<void(PosScreenBench&)> arrange;
    QStringList expectedErrors;
    // 0 where the refusal must come before the status question, 1 where the dialog itself ends the
    // checkout.
    int expectedDialogs;
    size_t expectedPlacements;
    // The single tea rung up by the test; only the row that empties the sale gives its own value.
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
    // Clears messages from the arranging too, so that what remains comes from the checkout press.
    toasts.clear();
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    EXPECT_EQ(errors(), r.expectedErrors);
    EXPECT_EQ(dialogs->statusDialogs, r.expectedDialogs);
    EXPECT_EQ(placements(), r.expectedPlacements);
    // A refused checkout must unlock again, or the cashier could not correct the sale and retry.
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
                        // Clears the id in the order alone; the customer stays selected on the
                        // screen, so the refusal has to come from the order's data.
                        OfflineOrderUtilTest::getInstance()->currentOrder.update([](Order& o) { o.receiverInfo.id.clear(); });
                    },
                    {QStringLiteral("Please select customer and then proceed")},
                    0,
                    0},
        CheckoutRow{"DeliveryWithoutAddress",
                    [](PosScreenBench&) {
                        // No address was set by the bench, so changing the delivery type is enough
                        // to make the order incomplete.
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
    // A guest count other than 0, so that the later check shows it was left out and did not merely
    // keep its default.
    table.guestCount = 4;
    screen->selectedTable.set(table);
    screen->referenceController.text.set(QStringLiteral(" by the door "));
    dialogs->statusAnswer.reset(); // stop before placing, to look at the order
    ASSERT_TRUE(testsupport::await(screen->handleCheckoutClicked()));
    // The checkout stopped at the status dialog, so the order must already be without its table by
    // then, not just in what would be sent.
    EXPECT_TRUE(order().restaurantTableId.isEmpty());
    EXPECT_EQ(order().tableGuestCount, 0);
    EXPECT_EQ(order().reference, QStringLiteral(" by the door ")) << "a take-away reference is kept as typed";
}

} // namespace pos_screen_controller_test
