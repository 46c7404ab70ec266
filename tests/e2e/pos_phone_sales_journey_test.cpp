// Sales on the phone layout's point of sale, in the program's own phone-sized window against the
// local back end: the owner signs in on the sign-in page, opens the Point of Sale from the phone
// menu and signs out; the cashier signs in, opens it the same way and sells, every step a click
// or a key: a take-away with a dish whose options are chosen in the product pop-up, reviewed in
// the selected items; a dine-in sale at a table for two; a delivery to a customer found by phone
// at an address added for her; a take-away with a promo code typed in; and a sale held at
// checkout, resumed from the held orders' screen and placed. Each sale is placed exactly once,
// and the back end's record of it holds what the phone's checkout showed: its lines with names
// and options, the tax, the discount, the total, the payment and the status chosen.
#include "app/shell/root_window.h"
#include <QtGui/QScreen>
#include "app/theme/custom_font_style.h"
#include "e2e/place_search_clicks.h"
#include "e2e/phone_till_journey.h"
#include <QtWidgets/QLabel>

namespace pos_phone_sales_journey {

using phone_till::PhoneTillJourney;
using phone_till::ShownSale;
using namespace std::chrono_literals;

TEST_F(PhoneTillJourney, TheCashierSellsWithOptionsAtATableToADeliveryAndWithAPromoFromThePhone)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    // The owner's phone reaches the point of sale from its menu too; after the owner signs out,
    // the cashier's phone menu holds the cashier's menus.
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    screenshot(QStringLiteral("phone_sale_owner_catalogue"));
    ASSERT_NO_FATAL_FAILURE(signOutOnThePhone());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("cashier")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    // The phone's size, as much of it as the screen holds.
    const QRect screenArea = m_window->screen()->availableGeometry();
    ASSERT_EQ(m_window->size(), RootWindow::phoneFrameGeometry(screenArea).size()) << "the phone-sized window";
    EXPECT_TRUE(screenArea.contains(m_window->frameGeometry())) << "the phone-sized window within the screen";
    screenshotsLightAndDark(QStringLiteral("phone_sale_catalogue"));
    // A product not yet in the sale offers the phone's round add button, 32 across.
    {
        auto* list = shown<PosMobCatalogueListView>(QStringLiteral("posMobProductList"));
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->model()->rowCount(), 0);
        const auto [control, parts] = PosCatalogueViewProbe::controlAt(*list, list->model()->index(0, 0));
        EXPECT_EQ(control.shown, pos_catalogue::QuantityShown::addButton);
        EXPECT_TRUE(parts.roundAdd);
        EXPECT_NEAR(parts.whole.width(), customSizeScaler(32), 0.5);
        EXPECT_NEAR(parts.whole.height(), customSizeScaler(32), 0.5);
    }

    // ---- take-away: Chicken Tikka as a roll with raita, chosen in the pop-up, and two limes ----
    int before = salesCount(reader);
    ASSERT_TRUE(tapCard(QStringLiteral("Tikka"), QStringLiteral("prd-018")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("option_og-018-serving_serve-roll")) != nullptr; }));
    screenshotsLightAndDark(QStringLiteral("phone_sale_product_popup"));
    click(shownAnywhere(QStringLiteral("option_og-018-serving_serve-roll")));
    click(shownAnywhere(QStringLiteral("option_og-018-sides_side-raita")));
    click(shownAnywhere(QStringLiteral("addToCartButton")));
    ASSERT_TRUE(settleUntil([&] { return quantityOf(QStringLiteral("prd-018")) == 1; })) << toastText().toStdString();
    ASSERT_TRUE(addFromCard(QStringLiteral("Lime"), QStringLiteral("prd-022"), 2)) << toastText().toStdString();
    // The selected items from the app bar's menu: one more lime there.
    click(QStringLiteral("posMobMenuButton"));
    QMenu* more = nullptr;
    ASSERT_TRUE(
        settleUntil([&] { return (more = qobject_cast<QMenu*>(shownAnywhere(QStringLiteral("posMobMenu")))) != nullptr; }));
    for (QAction* action : more->actions())
        if (action->objectName() == QLatin1String("selected_items"))
            QTest::mouseClick(more, Qt::LeftButton, {}, more->actionGeometry(action).center());
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::POINT_OF_SALE_SELECTED_ITEMS_LISTING && shown(QStringLiteral("posMobLine_prd-022")) != nullptr;
    })) << route().toStdString();
    click(shown(QStringLiteral("posMobLine_prd-022"))->findChild<QWidget*>(QStringLiteral("linePlus")));
    ASSERT_TRUE(settleUntil([&] { return quantityOf(QStringLiteral("prd-022")) == 3; }));
    // The line shows the quantity it now has.
    ASSERT_TRUE(settleUntil([&] {
        QWidget* lime = shown(QStringLiteral("posMobLine_prd-022"));
        auto* quantity = lime ? lime->findChild<QLabel*>(QStringLiteral("lineQuantity")) : nullptr;
        return quantity && quantity->text() == QStringLiteral("3");
    }));
    ASSERT_TRUE(settleUntil([&] {
        auto* total = shown<QLabel>(QStringLiteral("posMobSelectedTotal"));
        return total && total->text() == QStringLiteral("Rs. %1").arg(1550 + 120 + 80 + 3 * 230);
    }));
    screenshotsLightAndDark(QStringLiteral("phone_sale_selected_items"));
    click(QStringLiteral("posMobSelectedProceed"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::POS_POS_S3 && shown(QStringLiteral("orderType_TAKE_AWAY")); }));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    ShownSale sale = shownSale();
    EXPECT_EQ(sale.subTotal, 1750 + 690);
    EXPECT_EQ(sale.lines, (std::vector<std::string>{"1 × Chicken Tikka = 1750", "3 × Fresh Lime = 690"}));
    screenshotsLightAndDark(QStringLiteral("phone_sale_checkout"));
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    journey::Recorded placed = expectPlacedOnceAsShown(
        reader, before, sale, {"1 × Chicken Tikka (Roll paratha, Raita) = 1750", "3 × Fresh Lime = 690"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "TAKE_AWAY");

    // ---- dine-in: two Mint Margaritas at table T4 for two guests ----
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 2)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_IN_STORE"));
    click(QStringLiteral("dineInTableTile"));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("tablePicker"), QStringLiteral("tbl-04")));
    screenshotsLightAndDark(QStringLiteral("phone_sale_table_picker"));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("tablePicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shownAnywhere(QStringLiteral("guestCountField")) != nullptr; }));
    {
        // The guests are asked on the kit's sheet: its title and close, hanging from the window's bottom edge.
        auto* title = qobject_cast<QLabel*>(shownAnywhere(QStringLiteral("guestCountTitle")));
        ASSERT_NE(title, nullptr) << "the guest count is not on the kit's sheet";
        EXPECT_EQ(title->text(), QStringLiteral("Guests at T4"));
        ASSERT_NE(shownAnywhere(QStringLiteral("guestCountClose")), nullptr);
        QWidget* body = shownAnywhere(QStringLiteral("guestCount"));
        ASSERT_NE(body, nullptr);
        const QRect onWindow(body->mapTo(body->window(), QPoint(0, 0)), body->size());
        EXPECT_GT(onWindow.center().y(), body->window()->height() / 2) << "the sheet should rise from the bottom";
    }
    screenshotsLightAndDark(QStringLiteral("phone_sale_guest_count"));
    QTest::keyClicks(shownAnywhere(QStringLiteral("guestCountField")), QStringLiteral("2"));
    click(shownAnywhere(QStringLiteral("guestCountPrimary")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedTable.value().id == QLatin1String("tbl-04"); }));
    // The table's tile: its name, then its number and seats joined by a dash (no guests there).
    ASSERT_TRUE(settleUntil([&] {
        auto* details = shown<QLabel>(QStringLiteral("tableDetails"));
        return details && details->text() == QStringLiteral("#4 — Capacity: 4 seats");
    })) << (shown<QLabel>(QStringLiteral("tableDetails")) ? shown<QLabel>(QStringLiteral("tableDetails"))->text().toStdString() : "no tile");
    screenshot(QStringLiteral("phone_sale_dine_in_table_tile"));
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"2 × Mint Margarita = 360"});
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"2 × Mint Margarita = 360"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "IN_STORE");
    EXPECT_EQ(placed.text("/restaurantTableId"), "tbl-04");
    EXPECT_EQ(placed.whole("/tableGuestCount"), 2);

    // ---- delivery: two Mango Shakes to Ayesha Khan, found by phone, at an address added for her ----
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("Mango"), QStringLiteral("prd-023"), 2)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("selectedCustomerCard"));
    ASSERT_TRUE(
        e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002")));
    // On the phone the picker is a screen of its own, with its Add New Customer link.
    EXPECT_EQ(route(), Routes::SELECT_CUSTOMER);
    EXPECT_NE(e2e::inPicker(QStringLiteral("customerPicker"), QStringLiteral("pickAddNew")), nullptr);
    screenshot(QStringLiteral("phone_select_customer_screen"));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedCustomer.value().id == QLatin1String("cus-ayesha-002"); }));
    click(QStringLiteral("orderType_HOME_DELIVERY"));
    click(QStringLiteral("deliveryAddressEdit"));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("addressPicker"), QStringLiteral("pickAddNew")));
    // The receiver's form in the picker's place, as a page at its own path on the phone. Typed
    // with its point by hand; its City is the business's, which the till gives the address.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressTextInput")) != nullptr; }));
    EXPECT_EQ(route(), Routes::CREATE_UPDATE_SHIPPING_ADDRESS_FOR_BUSINESS_MORVESSA);
    EXPECT_EQ(shown(QStringLiteral("addressPicker")), nullptr);
    ASSERT_TRUE(e2e::typeIntoEditor([this] { settle(); }, QStringLiteral("receiverAddressTextInput"),
                                    QStringLiteral("House 9, Street 2")));
    typeInto(QStringLiteral("receiverAddressLatitudeInput"), QStringLiteral("33.7210"));
    typeInto(QStringLiteral("receiverAddressLongitudeInput"), QStringLiteral("73.0560"));
    screenshot(QStringLiteral("phone_receiver_address_form"));
    clickThroughWindow(shown(QStringLiteral("receiverAddressSave")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("receiverAddressTextInput")) == nullptr; }))
        << toastText().toStdString();
    const auto saved = reader.call("GET", QStringLiteral("shipping-addresses?linkedWithId=cus-ayesha-002"));
    ASSERT_EQ(saved.first, 200);
    const auto& addresses = saved.second.at("data").at("ShippingAddresses").as_array();
    ASSERT_EQ(addresses.size(), 1u) << "the address, stored once";
    const QString addressId = QString::fromStdString(std::string(addresses.front().at("id").as_string()));
    // The address saved is the one chosen: no list left to choose it in again.
    ASSERT_TRUE(settleUntil([&] { return till()->selectedAddress.value().id == addressId; })) << toastText().toStdString();
    EXPECT_EQ(shown(QStringLiteral("addressPicker")), nullptr);
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"2 × Mango Shake = 560"});
    screenshotsLightAndDark(QStringLiteral("phone_sale_delivery_checkout"));
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"2 × Mango Shake = 560"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "HOME_DELIVERY");
    EXPECT_EQ(placed.text("/customer/id"), "cus-ayesha-002");
    EXPECT_EQ(placed.text("/shippingAddress/id"), addressId.toStdString());
    EXPECT_EQ(placed.text("/shippingAddress/address"), "House 9, Street 2");
    EXPECT_EQ(placed.text("/shippingAddress/city"), "Islamabad");
    EXPECT_EQ(placed.text("/shippingAddress/latitude"), "33.7210");

    // ---- take-away with the code WELCOME10 typed in: ten percent off six Mint Margaritas ----
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 6)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("selectedCustomerCard"));
    ASSERT_TRUE(
        e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002")));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return till()->selectedCustomer.value().id == QLatin1String("cus-ayesha-002"); }));
    click(QStringLiteral("discountOption4"));
    QLineEdit* code = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        for (QLineEdit* edit : m_window->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->objectName().endsWith(QLatin1String("promoCodeFieldInput")))
                code = edit;
        return code != nullptr;
    }));
    code->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(code, QStringLiteral("WELCOME10"));
    click(QStringLiteral("applyPromoButton"));
    ASSERT_TRUE(settleUntil([&] {
        const Cart cart = OfflineOrderUtilTest::getInstance()->currentOrder.value().cart;
        return cart.discountType == QLatin1String("PROMO_CODE") && cart.discount > 0;
    })) << toastText().toStdString();
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"6 × Mint Margarita = 1080"});
    EXPECT_EQ(sale.discount, 108) << "ten percent of 6 × 180";
    screenshotsLightAndDark(QStringLiteral("phone_sale_promo_checkout"));
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"6 × Mint Margarita = 1080"}, "ACCEPTED");
    EXPECT_EQ(placed.text("/deliveryType"), "TAKE_AWAY");
    EXPECT_EQ(placed.text("/discount/cartDiscountType"), "PROMO_CODE");
    EXPECT_EQ(placed.text("/discount/promoCodeLabel"), "WELCOME10");

    // ---- a Kheer held at checkout, found again under the menu's "Previous held orders" on the
    // held orders' own screen, resumed and placed ----
    const auto heldNow = [&reader] {
        const auto [status, reply] = reader.call("GET", QStringLiteral("workflow/order-holds?businessId=biz-demo-001"));
        return status == 200 ? int(reply.at("data").at("holds").as_array().size()) : -1;
    };
    const int heldBefore = heldNow();
    before = salesCount(reader);
    ASSERT_TRUE(addFromCard(QStringLiteral("Kheer"), QStringLiteral("prd-028"))) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("posMobHoldOrder"));
    QAbstractButton* ok = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (ok = buttonWithText(QStringLiteral("OK"))) != nullptr; }));
    click(ok);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && till() && !till()->isLoading.value()
            && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << toastText().toStdString();
    ASSERT_EQ(heldNow(), heldBefore + 1) << "held once";
    EXPECT_EQ(salesCount(reader), before) << "a hold is not a sale";
    click(QStringLiteral("posMobMenuButton"));
    ASSERT_TRUE(
        settleUntil([&] { return (more = qobject_cast<QMenu*>(shownAnywhere(QStringLiteral("posMobMenu")))) != nullptr; }));
    for (QAction* action : more->actions())
        if (action->objectName() == QLatin1String("previous_holded_orders"))
            QTest::mouseClick(more, Qt::LeftButton, {}, more->actionGeometry(action).center());
    QWidget* heldCard = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        if (route() != Routes::MANAGE_ON_HOLD_ORDERS)
            return false;
        for (QWidget* w : m_window->findChildren<QWidget*>())
            if (w->isVisible() && w->objectName().startsWith(QLatin1String("heldOrder_")))
                heldCard = w;
        return heldCard != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    screenshotsLightAndDark(QStringLiteral("phone_sale_held_orders"));
    click(heldCard);
    ASSERT_TRUE(settleUntil([&] {
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING && till() && !till()->isLoading.value()
            && quantityOf(QStringLiteral("prd-028")) == 1;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    sale = shownSale();
    EXPECT_EQ(sale.lines, std::vector<std::string>{"1 × Kheer = 350"});
    ASSERT_NO_FATAL_FAILURE(checkoutAs(QStringLiteral("ACCEPTED")));
    placed = expectPlacedOnceAsShown(reader, before, sale, {"1 × Kheer = 350"}, "ACCEPTED");
    EXPECT_EQ(heldNow(), heldBefore) << "the hold goes once its order is placed";
}

} // namespace pos_phone_sales_journey
