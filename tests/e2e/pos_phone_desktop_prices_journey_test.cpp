// The same carts rung on the phone layout's checkout and on the desktop till, each in the
// program's own window against the local back end, every step a click or a key: drinks without a
// discount, ten percent off, a fixed amount off paid by card, and the code WELCOME10 typed in for a
// customer. Each cart is placed once under "Accept Order", and the back end's record of it holds
// the lines, the discount, the tax and the total worked out by hand below, on both layouts alike.
// On the phone, a product booked by reservation opens the booking pop-ups from its card, and the
// booking the owner makes there is the one the back end stores.
#include "app/custom_widgets/controls/custom_button_new.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "e2e/phone_till_journey.h"

#include <QtWidgets/QLineEdit>

#include <string>
#include <vector>

namespace pos_phone_desktop_prices_journey {

using namespace std::chrono_literals;

// One cart, how the cashier discounts and pays it, and what the back end must record of it.
// Tax is 16 % on cash and 5 % on card, on the products less the discount, rounded half up.
struct PricedCart {
    const char* name;
    std::vector<std::tuple<const char*, const char*, int>> adds; // search, product id, units
    int discountOption;                                          // 1 none, 2 percent, 3 fixed, 4 promo
    const char* discountTyped;                                   // typed into the option's field
    const char* paymentMethod;
    bool forAyesha; // the customer Ayesha Khan is chosen (a promo needs a customer of record)
    std::vector<std::string> lines;
    const char* discountType;
    int64_t items, discount, tax, total;
};

const std::vector<PricedCart>& pricedCarts()
{
    static const std::vector<PricedCart> carts = {
        {"two drinks, no discount",
         {{"mint", "prd-021", 2}},
         1,
         "",
         "CASH",
         false,
         {"2 × Mint Margarita = 360"},
         "", // a sale without a discount is recorded without a discount type
         360,
         0,
         58, // 16 % of 360 = 57.6
         418},
        {"ten percent off",
         {{"Lime", "prd-022", 3}, {"Kheer", "prd-028", 1}},
         2,
         "10",
         "CASH",
         false,
         {"3 × Fresh Lime = 690", "1 × Kheer = 350"},
         "PERCENTAGE",
         1040,
         104,
         150, // 16 % of 936 = 149.76
         1086},
        {"a fixed 60 off, by card",
         {{"Mango", "prd-023", 2}},
         3,
         "60",
         "CREDIT_CARD",
         false,
         {"2 × Mango Shake = 560"},
         "FIXED",
         560,
         60,
         25, // 5 % of 500
         525},
        {"WELCOME10 for a customer",
         {{"mint", "prd-021", 6}},
         4,
         "WELCOME10",
         "CASH",
         true,
         {"6 × Mint Margarita = 1080"},
         "PROMO_CODE",
         1080,
         108, // 10 % of 1080
         156, // 16 % of 972 = 155.52
         1128},
    };
    return carts;
}

const Cart& saleCart()
{
    return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart;
}

int64_t unitsOf(const QString& productId)
{
    int64_t n = 0;
    for (const auto& [id, line] : OfflineOrderUtilTest::getInstance()->selectedProducts)
        if (id == productId || id.startsWith(productId + QLatin1Char('_')))
            n += line.selectedQuantity.value();
    return n;
}

// The shown input whose name ends with `suffix` (the fields are named after their screen).
QLineEdit* shownInputEndingWith(QWidget* window, const QString& suffix)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->objectName().endsWith(suffix))
            return edit;
    return nullptr;
}

// The discount of `cart` chosen and typed in the order summary shown in `window`, on either
// layout: the option's radio, then its field; a promo code is applied with "Apply".
template <typename Journey>
void giveDiscount(Journey& j, const PricedCart& cart)
{
    if (cart.discountOption == 1)
        return;
    j.click(QStringLiteral("discountOption%1").arg(cart.discountOption));
    const QString field = cart.discountOption == 2 ? QStringLiteral("percentageDiscountFieldInput")
        : cart.discountOption == 3                 ? QStringLiteral("fixedDiscountFieldInput")
                                                   : QStringLiteral("promoCodeFieldInput");
    QLineEdit* input = nullptr;
    ASSERT_TRUE(j.settleUntil([&] { return (input = shownInputEndingWith(j.window(), field)) != nullptr; }))
        << field.toStdString();
    input->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(input, QString::fromUtf8(cart.discountTyped));
    j.settle();
    if (cart.discountOption == 4) {
        j.click(QStringLiteral("applyPromoButton"));
        ASSERT_TRUE(j.settleUntil([] {
            return saleCart().discountType == QLatin1String("PROMO_CODE") && saleCart().discount > 0;
        })) << j.toastText().toStdString();
    }
    ASSERT_TRUE(j.settleUntil([&] { return saleCart().discount == cart.discount; }))
        << cart.name << ": the till took " << saleCart().discount << " off";
}

// What the back end recorded of the newest sale against the cart's row.
void expectRecordedAsPriced(e2e::SecondTill& reader, int salesBefore, const PricedCart& cart)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100&page=1"));
    ASSERT_EQ(status, 200);
    EXPECT_EQ(int(reply.at("data").as_array().size()), salesBefore + 1) << cart.name << ": placed exactly once";
    const journey::Recorded recorded = journey::newestRecordedSale(reader, QStringLiteral("biz-demo-001"));
    ASSERT_TRUE(recorded.found()) << cart.name;
    EXPECT_EQ(recorded.lines(), cart.lines) << cart.name;
    EXPECT_EQ(recorded.text("/discount/cartDiscountType"), cart.discountType) << cart.name;
    EXPECT_EQ(recorded.whole("/totals/items"), cart.items) << cart.name;
    EXPECT_EQ(recorded.whole("/totals/discount"), cart.discount) << cart.name;
    EXPECT_EQ(recorded.whole("/totals/tax"), cart.tax) << cart.name;
    EXPECT_EQ(recorded.whole("/totals/total"), cart.total) << cart.name;
    EXPECT_EQ(recorded.text("/payment/method"), cart.paymentMethod) << cart.name;
    EXPECT_EQ(recorded.text("/deliveryType"), "TAKE_AWAY") << cart.name;
    EXPECT_EQ(recorded.statusTrail(), std::vector<std::string>{"ACCEPTED"}) << cart.name;
    if (cart.forAyesha) {
        EXPECT_EQ(recorded.text("/customer/id"), "cus-ayesha-002") << cart.name;
    }
}

int salesNow(e2e::SecondTill& reader)
{
    const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001&limit=100&page=1"));
    return status == 200 ? int(reply.at("data").as_array().size()) : -1;
}

// ---- the phone ------------------------------------------------------------------------------

class PhonePrices : public phone_till::PhoneTillJourney {
public:
    using phone_till::PhoneTillJourney::click;
    using phone_till::PhoneTillJourney::settle;
    using phone_till::PhoneTillJourney::settleUntil;
    using phone_till::PhoneTillJourney::toastText;
    QWidget* window() { return m_window.get(); }

protected:
    void chooseAyesha()
    {
        click(QStringLiteral("selectedCustomerCard"));
        ASSERT_TRUE(e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"),
                                      QStringLiteral("1112233")));
        ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002")));
        ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
        ASSERT_TRUE(settleUntil([&] { return till()->selectedCustomer.value().id == QLatin1String("cus-ayesha-002"); }));
    }
};

TEST_F(PhonePrices, EachCartIsPlacedFromThePhoneCheckoutWithTheTotalsWorkedOutByHand)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    for (const PricedCart& cart : pricedCarts()) {
        SCOPED_TRACE(cart.name);
        const int before = salesNow(reader);
        for (const auto& [query, productId, units] : cart.adds) {
            ASSERT_TRUE(addFromCard(QString::fromUtf8(query), QString::fromUtf8(productId), units)) << toastText().toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
        click(QStringLiteral("orderType_TAKE_AWAY"));
        if (cart.forAyesha) {
            ASSERT_NO_FATAL_FAILURE(chooseAyesha());
        }
        click(QStringLiteral("paymentMethod_") + QString::fromUtf8(cart.paymentMethod));
        ASSERT_NO_FATAL_FAILURE(giveDiscount(*this, cart));
        // The phone's checkout shows what the back end is about to record.
        const phone_till::ShownSale shownNow = shownSale();
        EXPECT_EQ(shownNow.lines, cart.lines);
        EXPECT_EQ(shownNow.subTotal, cart.items);
        EXPECT_EQ(shownNow.discount, cart.discount);
        EXPECT_EQ(shownNow.tax, cart.tax);
        EXPECT_EQ(shownNow.total, cart.total);
        if (cart.discountOption == 3) {
            screenshotsLightAndDark(QStringLiteral("phone_checkout_fixed_discount"));
        }
        if (cart.discountOption == 4) {
            screenshotsLightAndDark(QStringLiteral("phone_checkout_promo_applied"));
        }
        ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
        ASSERT_NO_FATAL_FAILURE(expectRecordedAsPriced(reader, before, cart));
    }
}

// A reservable product on the phone's catalogue opens the booking pop-ups the desktop till opens:
// the owner books it for a guest and the back end stores that booking; the sale takes no line.
TEST_F(PhonePrices, AReservableProductIsBookedFromItsCardOnThePhone)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    ASSERT_TRUE(tapCard(QStringLiteral("Family BBQ"), QStringLiteral("prd-rsv-001")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("reservationBook")) != nullptr; }))
        << toastText().toStdString();
    screenshotsLightAndDark(QStringLiteral("phone_till_reservation_detail"));
    EXPECT_EQ(unitsOf(QStringLiteral("prd-rsv-001")), 0) << "a booking is not a line of the sale";
    click(shownAnywhere(QStringLiteral("reservationBook")));
    ASSERT_TRUE(settleUntil([&] { return shown<QLineEdit>(QStringLiteral("nameFieldInput")) != nullptr; }));
    typeInto(QStringLiteral("nameFieldInput"), QStringLiteral("Imran Shah"));
    typeInto(QStringLiteral("phoneFieldInput"), QStringLiteral("3331234567"));
    typeInto(QStringLiteral("adultsFieldInput"), QStringLiteral("2"));
    click(shown(QStringLiteral("reservationProceed")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("reservationConfirm")) != nullptr; })) << toastText().toStdString();
    screenshot(QStringLiteral("phone_till_reservation_review"));
    click(shown(QStringLiteral("reservationConfirm")));
    ASSERT_TRUE(settleUntil([&] {
        auto* message = shown<dialog_parts::TextBlock>(QStringLiteral("dialogMessage"));
        return message && message->text().contains(QStringLiteral("Reservation has been successfully created."));
    })) << toastText().toStdString();
    click(shown(QStringLiteral("dialogPrimaryButton")));
    // The booking's pages close on the till's catalogue, where the sale goes on.
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && shownAnywhere(QStringLiteral("reservationBook")) == nullptr;
    })) << route().toStdString();
    screenshot(QStringLiteral("phone_till_after_reservation"));

    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [status, reply] = owner.call("GET", QStringLiteral("reservations?businessId=biz-demo-001"));
    ASSERT_EQ(status, 200);
    boost::system::error_code ec;
    const auto* rows = reply.find_pointer("/data/Reservations", ec);
    ASSERT_TRUE(rows && rows->is_array());
    const boost::json::array& stored = rows->get_array();
    ASSERT_EQ(stored.size(), 1u) << "booked once";
    const auto textAt = [](const boost::json::value& v, const char* pointer) {
        boost::system::error_code e;
        const auto* found = v.find_pointer(pointer, e);
        return found && found->is_string() ? std::string(found->get_string()) : std::string();
    };
    EXPECT_EQ(textAt(stored[0], "/productId"), "prd-rsv-001");
    EXPECT_EQ(textAt(stored[0], "/customerName"), "Imran Shah");
    EXPECT_EQ(textAt(stored[0], "/customerPhone"), "+923331234567");
    EXPECT_EQ(textAt(stored[0], "/bookedByStaffId"), "usr-owner-001");
    boost::system::error_code amountError;
    const auto* amount = stored[0].find_pointer("/totalAmount", amountError);
    ASSERT_TRUE(amount && amount->is_number()) << boost::json::serialize(stored[0]);
    EXPECT_EQ(amount->to_number<int64_t>(), 5000) << "two adults at 2500";
    EXPECT_TRUE(OfflineOrderUtilTest::getInstance()->selectedProducts.empty()) << "the sale took nothing";
    // The till asked who at its business would be told of the booking, and was answered.
    const QStringList lookUps = m_backend.waitForLines(QStringLiteral("REQ GET /api/v1/checkout/workflow-users"), 1);
    ASSERT_EQ(lookUps.size(), 1);
    EXPECT_TRUE(lookUps[0].contains(QStringLiteral(" 200"))) << lookUps[0].toStdString();
}

// ---- the desktop till ------------------------------------------------------------------------

class DesktopPrices : public journey::ProgramJourney {
public:
    using journey::ProgramJourney::click;
    using journey::ProgramJourney::settle;
    using journey::ProgramJourney::settleUntil;
    using journey::ProgramJourney::toastText;
    QWidget* window() { return m_window.get(); }

protected:
    std::shared_ptr<PointOfSaleSelectItemsListingWebController> till;

    // The pickers' clicks settle the program between their steps.
    struct Hands {
        DesktopPrices* journey;
        void settle() { journey->settle(); }
    };
    Hands m_hands{this};


    void chooseAyesha()
    {
        click(QStringLiteral("customerEditButton"));
        ASSERT_TRUE(e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"),
                                      QStringLiteral("1112233")));
        ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002")));
        ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
        ASSERT_TRUE(settleUntil([&] { return till->selectedCustomer.value().id == QLatin1String("cus-ayesha-002"); }));
    }
};

TEST_F(DesktopPrices, TheSameCartsPlacedFromTheDesktopTillComeToTheSameTotals)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PointOfSaleSelectItemsListingWebController>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    for (const PricedCart& cart : pricedCarts()) {
        SCOPED_TRACE(cart.name);
        const int before = salesNow(reader);
        for (const auto& [query, productId, units] : cart.adds) {
            ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QString::fromUtf8(query), QString::fromUtf8(productId), units));
        }
        click(QStringLiteral("orderType_TAKE_AWAY"));
        if (cart.forAyesha) {
            ASSERT_NO_FATAL_FAILURE(chooseAyesha());
        }
        click(QStringLiteral("paymentMethod_") + QString::fromUtf8(cart.paymentMethod));
        ASSERT_NO_FATAL_FAILURE(giveDiscount(*this, cart));
        click(QStringLiteral("posCheckoutButton"));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
            << toastText().toStdString();
        click(QStringLiteral("posStatusOption_ACCEPTED"));
        click(QStringLiteral("posChangeStatusSave"));
        ASSERT_TRUE(settleUntil([&] {
            return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
        })) << toastText().toStdString();
        ASSERT_NO_FATAL_FAILURE(expectRecordedAsPriced(reader, before, cart));
    }
}

} // namespace pos_phone_desktop_prices_journey
