// The phone's checkout chooses a promo code on the picker's own page: "Select promo from list"
// opens it as a screen of its own, the "Percentage" tab lists WELCOME10, and Select brings the
// checkout back with the code in its field and its discount on the sale.
#include "app/core/constants/routes.h"
#include "e2e/phone_till_journey.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace promo_phone_checkout_journey {

using phone_till::PhoneTillJourney;

// The sale is sized to earn the code: six of prd-021 at 180 come to 1080, and ten percent of that
// is 108. The customer and order type are set before the promo step, and the final wait reads the
// sale itself, not just the screen.
TEST_F(PhoneTillJourney, TheCheckoutPicksAPromoCodeOnThePickersOwnPage)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openTheTill());
    ASSERT_TRUE(addFromCard(QStringLiteral("mint"), QStringLiteral("prd-021"), 6)) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(proceedToCheckout());
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("selectedCustomerCard"));
    ASSERT_TRUE(
        e2e::typeInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSearch"), QStringLiteral("1112233")));
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, QStringLiteral("customerPicker"), QStringLiteral("cus-ayesha-002")));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, QStringLiteral("customerPicker"), QStringLiteral("pickSelect")));
    // Waits on the controller's customer, so the promo step starts with the choice already on the
    // sale and not merely with the picker closed.
    ASSERT_TRUE(settleUntil([&] { return till()->selectedCustomer.value().id == QLatin1String("cus-ayesha-002"); }));
    click(QStringLiteral("discountOption4"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("selectPromoFromList")) != nullptr; }));
    click(QStringLiteral("selectPromoFromList"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SELECT_PROMO_CODE; })) << route().toStdString();
    const QString picker = QStringLiteral("promoPicker");
    QTabBar* tabs = nullptr;
    // The lambda stores the tab bar in `tabs` as it polls, so the pointer that ended the wait is
    // the one used below.
    ASSERT_TRUE(settleUntil([&] { return (tabs = e2e::inPicker<QTabBar>(picker, QStringLiteral("pickTabs"))) != nullptr; }));
    // Stays -1 when no tab carries that text, and the check below then stops the test before
    // tabRect is asked for a tab that does not exist.
    int percentage = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QLatin1String("Percentage"))
            percentage = i;
    ASSERT_GE(percentage, 0);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(percentage).center());
    settle();
    ASSERT_TRUE(e2e::clickPickerRow(m_hands, picker, QStringLiteral("promo-demo-001")));
    screenshot(QStringLiteral("journey_phone_promo_select_page"));
    ASSERT_TRUE(e2e::clickInPicker(m_hands, picker, QStringLiteral("pickSelect")));
    // The cart is copied afresh at each poll. Route, discount type and code must all hold in the
    // same poll, so returning to the checkout without the code does not pass.
    ASSERT_TRUE(settleUntil([&] {
        const Cart cart = OfflineOrderUtilTest::getInstance()->currentOrder.value().cart;
        return route() == Routes::POS_POS_S3 && cart.discountType == QLatin1String("PROMO_CODE")
            && cart.promoCode.code == QLatin1String("WELCOME10");
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(shownSale().discount, 108) << "ten percent of 6 × 180";
}

} // namespace promo_phone_checkout_journey
