// Who receives the order and how it is served, against the real screen controller: the order
// type as loaded and as tapped with the business's switches and delivery charges, the table,
// customer and delivery address pickers; and the payment method and type with the guest order.
#include "pos_screen/order_panel_bench.h"

#include "app/models/restaurant_table.h"
#include "app/models/shipping_address.h"
#include "app/core/constants/translation_keys.h"
#include "app/modules/pos/item_listings/controllers/pos_order_panel_rules.h"
#include "app/modules/pos/shared/widgets/pos_order_panel_pickers_on_screen.h"

#include <gtest/gtest.h>

namespace order_panel_order_type_test {

using order_panel_bench::OrderPanelBench;

// ---- order type -------------------------------------------------------------------------------

struct TypeCase {
    // Ends up in the generated test's name, so it must be unique within the table and hold only
    // letters, digits and underscores.
    const char* name;
    // JSON text with the three enable flags, parsed anew for each case, so a row can switch off
    // one way of serving without touching the others.
    const char* settings; // the business's point-of-sale switches
    bool standardCharges; // the business charges its first area's delivery charge
    // An empty text stands for an order that has no type yet; loading then has to pick one that
    // the switches allow.
    const char* stored;   // the order's deliveryType before
    bool fullAddress;     // the order holds a named address before
    bool walkIn;          // the chosen customer is a walk-in customer
    const char* tapped;   // empty: the order is loaded, else the button tapped after loading
    // Expected both in the checkout controller and in the order itself. After a refused tap this
    // is the type loaded before it, as in the walk-in row, which stays TAKE_AWAY.
    const char* type;     // the type in force after
    // The seeded charge is 90 and the only area charges 150, so the expected number tells the
    // outcomes apart: 90 was kept, 0 was dropped, 150 was taken from the area.
    int64_t deliveryCharges;
    bool tableKept; // the table id, the merged table ids and the guests survive
    bool addressKept;
    const char* toast;
};

// Used by the table-driven cases and by a plain TEST_F below. The plain test has no parameter, so
// it must not call GetParam().
class OrderTypes : public OrderPanelBench, public ::testing::WithParamInterface<TypeCase> {};

// Each row seeds the business, the order and the customer, loads the order type, taps a button if
// the row names one, and then compares the screen, the order and the cart totals.
TEST_P(OrderTypes, WriteTheOrderAsTheBusinessAllows)
{
    const TypeCase& c = GetParam();
    session->business->posSettings = areatest::jsonMap(c.settings);
    session->business->useStandardDeliveryCharges = c.standardCharges;
    // One area is present in each row, even where standard charges are off. A row without them
    // expects 90 or 0, which shows that having an area is not enough for its 150 to be charged.
    session->business->areaInfoList = {areatest::jsonMap(R"({"id":"a1","deliveryCharges":150})")};
    addLine(QStringLiteral("burger"), 500, 1);
    sale()->currentOrder.update([&](Order& o) {
        o.deliveryType = QString::fromLatin1(c.stored);
        // A leftover charge that differs from both 0 and the area's 150, so that keeping it,
        // clearing it and replacing it give three different totals.
        o.cart.deliveryCharges = 90;
        o.restaurantTableId = QStringLiteral("t1");
        // Two merged tables and, below, four guests: the checks can then see whether the whole
        // binding goes, not only the main table id.
        o.restaurantTableIds = {QStringLiteral("t1"), QStringLiteral("t2")};
        o.tableGuestCount = 4;
        if (c.fullAddress) {
            // Name and address are filled together because the rows speak of a named address;
            // without this block the order keeps whatever address the bench gave it.
            o.shippingAddress.fullName = QStringLiteral("Ana");
            o.shippingAddress.address = QStringLiteral("1 Main St");
        }
    });
    CustomerInfo customer;
    customer.id = QStringLiteral("c1");
    customer.walkInCounterCustomer = c.walkIn;
    // Set before loading, since the choice of customer decides whether delivery may be taken.
    screen->selectedCustomer.set(customer);

    screen->setUpOrderTypeAndAddress();
    // The first character of an empty text is the terminating zero, so a row with no button stops
    // after loading. The toast check at the end reads its field in the same way.
    if (*c.tapped)
        screen->onOrderTypeTapped(QString::fromLatin1(c.tapped));

    // The type lives in two places, the checkout controller and the order. A change that updates
    // only one of them fails here.
    EXPECT_EQ(screen->checkout().selectedOrderType.value(), QString::fromLatin1(c.type));
    EXPECT_EQ(order().deliveryType, QString::fromLatin1(c.type));
    // Holds for each row, the refused tap included: the order is in the accepted state whichever
    // type ends up in force.
    EXPECT_EQ(order().currentState, QStringLiteral("ACCEPTED"));
    EXPECT_EQ(cart().deliveryCharges, c.deliveryCharges);
    // The single line costs 500 and carries no discount or tax, so the total shows the delivery
    // charge alone: 590 when 90 is kept, 650 with the area's 150. It also proves that the totals
    // were worked out again after the charge changed.
    EXPECT_EQ(cart().cartGrandTotalAmount, 500 + c.deliveryCharges);
    // The table id, the merged ids and the guest count must stand or fall together; a half-cleared
    // binding fails one of these three checks.
    EXPECT_EQ(!order().restaurantTableId.isEmpty(), c.tableKept);
    EXPECT_EQ(order().restaurantTableIds.size(), c.tableKept ? 2 : 0);
    EXPECT_EQ(order().tableGuestCount, c.tableKept ? 4 : 0);
    EXPECT_EQ(!order().shippingAddress.address.isEmpty(), c.addressKept);
    EXPECT_EQ(errorToasts(), *c.toast ? QStringList{QString::fromLatin1(c.toast)} : QStringList{});
}

const char* const kAll = R"({"dineInEnabled":true,"takeAwayEnabled":true,"deliveryEnabled":true})";

// Loading prefers dine-in, then take-away, then delivery, as the switches allow: a blank type
// gives IN_STORE, or TAKE_AWAY with dine-in off, and a stored IN_STORE turns into HOME_DELIVERY
// when only delivery is on. Delivery does not by itself unbind the table: it survives in the
// standard-charge row and in the row that loads a stored delivery, but not when a tap moves an
// addressed in-store order to delivery without standard charges.
INSTANTIATE_TEST_SUITE_P(
    Table, OrderTypes,
    ::testing::Values(TypeCase{"blank_loads_in_store", kAll, false, "", false, false, "", "IN_STORE", 0, true, false, ""},
                      TypeCase{"blank_without_dine_in_takes_take_away",
                               R"({"dineInEnabled":false,"takeAwayEnabled":true,"deliveryEnabled":true})", false, "", false,
                               false, "", "TAKE_AWAY", 0, false, false, ""},
                      TypeCase{"only_delivery_enabled",
                               R"({"dineInEnabled":false,"takeAwayEnabled":false,"deliveryEnabled":true})", false, "IN_STORE",
                               false, false, "", "HOME_DELIVERY", 0, false, false, ""},
                      // A take-away order binds no table at all, its merged tables included.
                      TypeCase{"take_away_unbinds_every_table", kAll, false, "IN_STORE", false, false, "TAKE_AWAY", "TAKE_AWAY",
                               0, false, false, ""},
                      TypeCase{"standard_charge_without_address", kAll, true, "IN_STORE", false, false, "HOME_DELIVERY",
                               "HOME_DELIVERY", 150, true, false, ""},
                      TypeCase{"delivery_keeps_its_named_address", kAll, false, "HOME_DELIVERY", true, false, "", "HOME_DELIVERY",
                               90, true, true, ""},
                      TypeCase{"delivery_from_in_store_starts_empty", kAll, false, "IN_STORE", true, false, "HOME_DELIVERY",
                               "HOME_DELIVERY", 0, false, false, ""},
                      TypeCase{"walk_in_cannot_take_delivery", kAll, false, "TAKE_AWAY", false, true, "HOME_DELIVERY",
                               "TAKE_AWAY", 0, false, false, "Delivery is not available for walk-in / counter customers."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderTypes, InStoreClearsTheReferenceButTakeAwayKeepsIt)
{
    session->business->posSettings = areatest::jsonMap(kAll);
    for (const char* type : {"TAKE_AWAY", "IN_STORE"}) {
        // Typed again for each type, so the second pass does not depend on what the first one left
        // in the field.
        screen->referenceController.text.set(QStringLiteral("Car 7"));
        screen->onOrderTypeTapped(QString::fromLatin1(type));
        EXPECT_EQ(screen->referenceController.text.value(), QLatin1String(type) == QLatin1String("IN_STORE") ? "" : "Car 7")
            << type;
    }
}

// ---- table ------------------------------------------------------------------------------------

struct TableCase {
    const char* name;
    // When empty, the guest count of the picked table is used, which is 3 in this test.
    std::optional<int64_t> answeredGuests;
    // When empty, the table's merged members are bound, and if it has none, its own id alone.
    std::optional<QStringList> answeredIds;
    QStringList merged;
    int64_t tableIds;
    QStringList ids;
    int64_t guests;
};

class TablePicks : public OrderPanelBench, public ::testing::WithParamInterface<TableCase> {};

// The ids carry spaces on purpose: the bound table, the hold and the picked table must all be
// trimmed before they are compared or stored.
TEST_P(TablePicks, BindTheTableItsMembersAndItsGuests)
{
    const TableCase& c = GetParam();
    sale()->currentOrder.update([](Order& o) {
        o.restaurantTableId = QStringLiteral(" t0 ");
        o.holdId = QStringLiteral(" h9 ");
    });
    RestaurantTable table;
    table.id = QStringLiteral(" t1 ");
    table.tableName = QStringLiteral("Patio");
    table.tableNumber = QStringLiteral("12");
    table.guestCount = 3;
    table.mergedMemberIds = c.merged;
    // The answer the picker will give. It has to be in place before the screen asks, and a picker
    // left without an answer acts as one the cashier closed.
    pickers->table = PosTablePick{table, c.answeredGuests, c.answeredIds};

    ASSERT_TRUE(testsupport::await(screen->selectRestaurantTable()));

    // The picker is told which table the order held before the pick, so this is t0 and not the new
    // t1.
    EXPECT_EQ(pickers->askedBoundTable, QStringLiteral("t0"));
    // A held order is named to the picker by its trimmed hold id behind the prefix "hold:", so "
    // h9 " becomes "hold:h9".
    EXPECT_EQ(pickers->askedHoldBinding, QStringLiteral("hold:h9"));
    EXPECT_EQ(order().restaurantTableId, QStringLiteral("t1"));
    EXPECT_EQ(order().restaurantTableIds, c.ids);
    EXPECT_EQ(order().tableGuestCount, c.guests);
    EXPECT_EQ(screen->selectedTable.value().tableName, QStringLiteral("Patio"));
    // Picking a table also fills the reference field. Only its presence is checked, so the wording
    // may change without breaking this test.
    EXPECT_FALSE(screen->referenceController.text.value().isEmpty());
}

// What the picker answers wins over what the table says: with answered ids t1 and t4 the merged
// member "x" is ignored, and 5 answered guests replace the table's 3. An answer of -2 guests is
// stored as 0, not as the table's own 3.
INSTANTIATE_TEST_SUITE_P(
    Table, TablePicks,
    ::testing::Values(TableCase{"plain_table_own_guests", std::nullopt, std::nullopt, {}, 1, {"t1"}, 3},
                      TableCase{"answered_guests_and_ids", 5, QStringList{"t1", "t4"}, {"x"}, 2, {"t1", "t4"}, 5},
                      TableCase{"merged_members", std::nullopt, std::nullopt, {"t1", "t2", "t3"}, 3, {"t1", "t2", "t3"}, 3},
                      TableCase{"negative_guests_stored_as_zero", -2, std::nullopt, {}, 1, {"t1"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TablePicks, ClosedPickersChangeNothing)
{
    sale()->currentOrder.update([](Order& o) { o.restaurantTableId = QStringLiteral("t0"); });
    screen->selectedAddress.set(ShippingAddress::empty());
    // A copy taken before any picker opens, to compare with after all three were dismissed.
    const Order before = order();
    ASSERT_TRUE(testsupport::await(screen->selectRestaurantTable()));
    ASSERT_TRUE(testsupport::await(screen->selectCustomer()));
    ASSERT_TRUE(testsupport::await(screen->onSelectShippingAddressClickedMorvessa()));
    // Proves that each picker really opened; without it, a screen that returned early would also
    // leave the order unchanged and pass.
    EXPECT_EQ(pickers->opened, 3);
    EXPECT_EQ(order().restaurantTableId, before.restaurantTableId);
    EXPECT_EQ(order().receiverInfo.id, before.receiverInfo.id);
    // The address form was shown the business's city on a copy: a dismissed form leaves the
    // screen's address as it was.
    ASSERT_TRUE(pickers->addressShown);
    EXPECT_EQ(pickers->addressShown->city, session->business->addressInfo.cityName);
    EXPECT_EQ(screen->selectedAddress.value().city, ShippingAddress::empty().city);
}

// ---- delivery address -------------------------------------------------------------------------

TEST_F(TablePicks, DeliveryAddressSetsTheChargeOrIsRefused)
{
    // Both rows share one fixture, and their order matters: the first leaves a charge of 120 and
    // an address on the order, so the second shows that a refusal clears them instead of merely
    // not writing new ones.
    session->business->posSettings = areatest::jsonMap(kAll);
    addLine(QStringLiteral("burger"), 500, 1);
    struct Row {
        const char* name;
        bool standard;
        const char* areas;
        bool deliverable;
        int64_t charge;
    };
    const Row rows[] = {{"standard_area", true, R"({"id":"a1","deliveryCharges":120})", true, 120},
                        {"standard_without_area", true, nullptr, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        toasts.clear();
        session->business->useStandardDeliveryCharges = row.standard;
        // Empties the area left by the row before; a row without area text relies on the list
        // staying empty.
        session->business->areaInfoList.clear();
        if (row.areas)
            session->business->areaInfoList = {areatest::jsonMap(row.areas)};
        ShippingAddress saved = ShippingAddress::empty();
        saved.fullName = QStringLiteral("Ana");
        saved.address = QStringLiteral("1 Main St");
        // A position is given so that the later check on the empty latitude shows it being
        // dropped, not just missing from the start.
        saved.latitude = QStringLiteral("24.8");
        saved.longitude = QStringLiteral("67.0");
        pickers->address = saved;
        ASSERT_TRUE(testsupport::await(screen->onSelectShippingAddressClickedMorvessa()));
        EXPECT_EQ(cart().deliveryCharges, row.charge);
        // With the 500 line this is 620 for the accepted address and 500 for the refused one, so
        // no charge of the earlier address may linger in the total.
        EXPECT_EQ(cart().cartGrandTotalAmount, 500 + row.charge);
        EXPECT_EQ(order().shippingAddress.address, row.deliverable ? QStringLiteral("1 Main St") : QString());
        // A standard charge needs no position: the saved one is dropped.
        EXPECT_TRUE(order().shippingAddress.latitude.isEmpty());
        EXPECT_EQ(errorToasts(),
                  row.deliverable ? QStringList{} : QStringList{PointOfSaleSelectItemsListingWebController::kNotDeliverableText});
    }
}

// ---- customer ---------------------------------------------------------------------------------

TEST_F(TablePicks, ChosenCustomerBecomesTheReceiverOrIsExplained)
{
    // The rows build on each other. The second customer has no id, so the receiver keeps c7 from
    // the first row while the cashier is told that the phone is not linked. In the third, the bad
    // phone number is reported but c8 still becomes the receiver. Reordering the rows changes what
    // the second one must expect.
    struct Row {
        const char* id;
        const char* phone;
        const char* receiverId; // after
        QString toast;
    };
    const Row rows[] = {{"c7", "", "c7", QString()},
                        {"", "+923001234567", "c7", PointOfSaleSelectItemsListingWebController::kPhoneNotLinkedText},
                        {"c8", "12", "c8", QStringLiteral("Enter a valid phone number")}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The toasts gather in the shared fixture, so they are emptied to let each row see only
        // its own.
        toasts.clear();
        CustomerInfo customer;
        customer.id = QString::fromLatin1(row.id);
        customer.name = QStringLiteral("Ana");
        customer.phoneNo = QString::fromLatin1(row.phone);
        pickers->customer = customer;
        ASSERT_TRUE(testsupport::await(screen->selectCustomer()));
        EXPECT_EQ(order().receiverInfo.id, QString::fromLatin1(row.receiverId));
        EXPECT_EQ(order().receiverInfo.name, QStringLiteral("Ana"));
        EXPECT_EQ(screen->selectedCustomer.value().name, QStringLiteral("Ana"));
        EXPECT_EQ(errorToasts(), row.toast.isEmpty() ? QStringList{} : QStringList{row.toast});
    }
    // Nobody's directory record was asked for by phone.
    EXPECT_TRUE(backend.requests().empty() || backend.requests().front().path.find("check-phone") == std::string::npos);
}

// ---- payment ----------------------------------------------------------------------------------

struct PaymentCase {
    const char* name;
    const char* storedMethod;
    const char* storedType;
    bool guest;
    bool creditBook;
    bool partialRight;
    const char* method;     // shown after loading
    // The screen and the order spell the same choice differently: FULL_PAYMENT and PARTIAL_PAYMENT
    // here, FULL and PARTIAL in the order. The two columns must move together.
    const char* screenType; // shown after loading
    const char* orderType;  // the order's paymentType after loading
    int64_t taxRate;        // the rate the totals used (sales tax on cash 10, card 16)
};

class Payments : public OrderPanelBench, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(Payments, LoadFromTheOrderWithinWhatTheCashierMayTake)
{
    const PaymentCase& c = GetParam();
    session->business->creditBookEnabled = c.creditBook;
    // The bench grants this right at the start, so only the rows without it need to act.
    if (!c.partialRight)
        screen->granted.remove(QStringLiteral("POS_PARTIAL_PAYMENT"));
    // A round 1000 keeps the tax exact in whole numbers: 100 at the cash rate of 10, 160 at the
    // card rate of 16.
    addLine(QStringLiteral("burger"), 1000, 1);
    sale()->currentOrder.update([&](Order& o) {
        o.paymentMethod = QString::fromLatin1(c.storedMethod);
        o.paymentType = QString::fromLatin1(c.storedType);
        o.isGuestOrder = c.guest;
        o.cart.izTaxAppliedOnProducts = true;
        // The two rates differ, so the tax in the cart reveals which payment method the totals
        // were worked out with.
        o.cart.salesTaxOnCash = Decimal::fromInt(10);
        o.cart.taxOnCardOrBankTransfer = Decimal::fromInt(16);
    });

    screen->setUpPaymentType();
    screen->setUpPaymentMethod();

    EXPECT_EQ(screen->selectedPaymentMethod.value(), QString::fromLatin1(c.method));
    // The fallback is written back, not only displayed: an order stored with CHEQUE or with no
    // method holds CASH after loading.
    EXPECT_EQ(order().paymentMethod, QString::fromLatin1(c.method));
    EXPECT_EQ(screen->checkout().selectedPaymentMode.value(), QString::fromLatin1(c.screenType));
    EXPECT_EQ(order().paymentType, QString::fromLatin1(c.orderType));
    EXPECT_EQ(screen->checkout().guestOrderSelected.value(), c.guest);
    EXPECT_EQ(cart().taxCalculatedAmount, 1000 * c.taxRate / 100);
}

// A stored partial payment survives only when the cashier has the right, the business keeps a
// credit book and the order is not a guest order; three rows each break one of these and expect
// FULL. A bank transfer is taxed at the card rate of 16.
INSTANTIATE_TEST_SUITE_P(
    Table, Payments,
    ::testing::Values(
        PaymentCase{"blank_is_cash_full", "", "", false, true, true, "CASH", "FULL_PAYMENT", "FULL", 10},
        PaymentCase{"unknown_method_is_cash", "CHEQUE", "FULL", false, true, true, "CASH", "FULL_PAYMENT", "FULL", 10},
        PaymentCase{"card_uses_card_rate", "CREDIT_CARD", "FULL", false, true, true, "CREDIT_CARD", "FULL_PAYMENT", "FULL", 16},
        PaymentCase{"partial_kept_with_right", "BANK_TRANSFER", "PARTIAL", false, true, true, "BANK_TRANSFER", "PARTIAL_PAYMENT",
                    "PARTIAL", 16},
        PaymentCase{"partial_without_right_is_full", "CASH", "PARTIAL", false, true, false, "CASH", "FULL_PAYMENT", "FULL", 10},
        PaymentCase{"partial_without_credit_book_is_full", "CASH", "PARTIAL", false, false, true, "CASH", "FULL_PAYMENT", "FULL",
                    10},
        // A guest order is paid in full: the guest flag wins over a stored partial.
        PaymentCase{"guest_order_forces_full", "CASH", "PARTIAL", true, true, true, "CASH", "FULL_PAYMENT", "FULL", 10}),
    [](const auto& info) { return std::string(info.param.name); });

// Goes from partial to guest and back to partial, calling onPaymentTypeChanged after each switch
// and then reading the order's payment type. Each switch must also turn the other choice off and
// empty the amount typed for it.
TEST_F(Payments, GuestOrderAndAdvancePaymentExcludeEachOther)
{
    PosCheckoutBaseController& checkout = screen->checkout();
    screen->setUpPaymentType();
    checkout.applyPartialPaymentSelection(true);
    screen->onPaymentTypeChanged();
    // Filled so that its clearing can be seen after the switch to a guest order; the guest amount
    // below serves the same purpose for the way back.
    checkout.advanceAmountController.text.set(QStringLiteral("300"));
    // Confirms the starting point: the later FULL only means something if the order was PARTIAL
    // first.
    ASSERT_EQ(order().paymentType, QStringLiteral("PARTIAL"));

    checkout.toggleGuestOrder();
    screen->onPaymentTypeChanged();
    EXPECT_EQ(order().paymentType, QStringLiteral("FULL"));
    EXPECT_TRUE(checkout.advanceAmountController.text.value().isEmpty());

    checkout.guestAmountController.text.set(QStringLiteral("200"));
    checkout.togglePartialPayment();
    screen->onPaymentTypeChanged();
    EXPECT_EQ(order().paymentType, QStringLiteral("PARTIAL"));
    EXPECT_FALSE(checkout.guestOrderSelected.value());
    EXPECT_TRUE(checkout.guestAmountController.text.value().isEmpty());
}

// The dine-in tile's lines: the name ("—" when blank) over "#number · Capacity: N seats · G guests",
// each part only when known; a table the order is bound to but not yet read (capacity 0) says
// nothing of its seats rather than "Capacity: 0 seats".
TEST(DineInTile, NamesTheTableAndTellsWhatIsKnownOfIt)
{
    struct Row {
        const char* name;
        const char* number;
        int64_t capacity;
        int64_t guests;
        const char* title;
        const char* details;
        const char* phoneDetails; // the phone checkout: number and capacity only, " — " between
    };
    // Names and numbers are trimmed, and one made of spaces counts as blank. The tile leaves out a
    // guest count of 0 and a capacity of 0, while the phone line still prints "Capacity: 0 seats"
    // and has no guests in it.
    const Row rows[] = {
        {"T4", "4", 6, 3, "T4", "#4 · Capacity: 6 seats · 3 guests", "#4 — Capacity: 6 seats"},
        {"  Terrace  ", "  12 ", 4, 0, "Terrace", "#12 · Capacity: 4 seats", "#12 — Capacity: 4 seats"},
        {"", "", 2, 0, "—", "Capacity: 2 seats", "Capacity: 2 seats"},
        {"Bound, not read", "7", 0, 2, "Bound, not read", "#7 · 2 guests", "#7 — Capacity: 0 seats"},
        {"   ", "  ", 0, 0, "—", "", "Capacity: 0 seats"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RestaurantTable table;
        // The expected texts hold a long dash and a middle dot, which take several bytes in UTF-8;
        // reading them as Latin-1 would garble them and the comparisons would fail.
        table.tableName = QString::fromUtf8(row.name);
        table.tableNumber = QString::fromUtf8(row.number);
        table.capacity = row.capacity;
        table.guestCount = row.guests;
        EXPECT_EQ(pos_order_panel::tableTitle(table), QString::fromUtf8(row.title));
        EXPECT_EQ(pos_order_panel::tableDetails(table), QString::fromUtf8(row.details));
        EXPECT_EQ(pos_order_panel::phoneTableDetails(table), QString::fromUtf8(row.phoneDetails));
    }
}

// The delivery address picker reads and saves addresses under the receiver's id: without a
// customer it is not opened and nothing is asked of the back end.
TEST_F(OrderPanelBench, TheAddressPickerWantsACustomerFirst)
{
    // Counted before the call and compared after it, so requests made while the bench was set up
    // do not matter.
    const size_t before = backend.requests().size();
    // The real on-screen pickers, which hide the bench's scripted ones of the same name within
    // this test.
    PosOrderPanelPickersOnScreen pickers;
    ReceiverInfo nobody;
    // An id made only of spaces has to count as no customer, just like an empty one.
    nobody.id = QStringLiteral("  ");
    // Two layers of optional come back: the outer one tells that the awaited call finished, the
    // inner one is the picked address and must be empty here.
    const auto picked = testsupport::await(pickers.pickShippingAddress(nobody, ShippingAddress::empty()));
    ASSERT_TRUE(picked.has_value());
    EXPECT_FALSE(picked->has_value());
    EXPECT_EQ(errorToasts(), QStringList{TranslationKeys::textSelectCustomerAndProceed()});
    EXPECT_EQ(backend.requests().size(), before);
}

} // namespace order_panel_order_type_test
