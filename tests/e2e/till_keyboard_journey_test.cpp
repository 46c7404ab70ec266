// The till with the keyboard only, in the program's own window against the local back end: the
// cashier types in the product search, Tabs into the products and adds one with +, Tabs to the
// order type and payment tiles and chooses each with Space, checks out with Enter and picks the
// status in the dialog the same way. Every stop on the way shows where the keyboard is, and the
// sale reaches the back end once, as chosen.
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"
#include "e2e/journey_recorded.h"
#include "e2e/program_journey.h"
#include "e2e/till_cart.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

namespace till_keyboard_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

class TillKeyboardJourney : public journey::ProgramJourney {
protected:
    std::shared_ptr<PosScreen> till;

    bool tillReady()
    {
        till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }
    static QString focusedName()
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QStringLiteral("(nothing)");
    }
    // One key to whatever holds the focus, as the cashier presses it.
    void key(Qt::Key pressed)
    {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << "nothing holds the focus";
        QTest::keyClick(focused, pressed);
        settle();
    }
    // Tab until `name` holds the focus; false when a whole round of the window never reaches it.
    bool tabTo(const QString& name)
    {
        for (int i = 0; i < 150; ++i) {
            if (focusedName() == name)
                return true;
            QWidget* focused = QApplication::focusWidget();
            if (!focused)
                return false;
            QTest::keyClick(focused, Qt::Key_Tab);
            settle();
        }
        return false;
    }
};

TEST_F(TillKeyboardJourney, ASaleRungAndPlacedWithTheKeyboardOnlyReachesTheBackEndOnce)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"),
                                             [&] { return tillReady(); }));
    e2e::SecondTill reader(m_backend.apiRoot());
    ASSERT_TRUE(reader.signIn(QStringLiteral("owner")));
    const journey::Recorded before = journey::newestRecordedSale(reader, kDemoBusiness);

    // The search, then one Tab to the products: the first one found is ringed and + adds it.
    typeInto(QStringLiteral("posProductSearchInput"), QStringLiteral("mint"));
    ASSERT_TRUE(settleUntil([&] { return till->localSearchesRunning() == 0 && !till->visibleRows.value().empty(); }));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Tab));
    const QString products = focusedName();
    ASSERT_TRUE(products == QStringLiteral("posProductTable") || products == QStringLiteral("posProductGrid"))
        << "Tab from the search went to " << products.toStdString();
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Plus));
    ASSERT_TRUE(settleUntil([&] { return journey::cartQuantityOf(QStringLiteral("prd-021")) == 1; }))
        << "+ on the ringed product added nothing; " << toastText().toStdString();
    screenshot(QStringLiteral("till_keyboard_product_added"));

    // The order type and the payment, each reached with Tab and chosen with Space.
    ASSERT_TRUE(tabTo(QStringLiteral("orderType_TAKE_AWAY")));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    EXPECT_EQ(till->checkout().selectedOrderType.value(), QStringLiteral("TAKE_AWAY"));
    EXPECT_EQ(focusedName(), QStringLiteral("orderType_TAKE_AWAY")) << "the choice lost the focus";
    screenshot(QStringLiteral("till_keyboard_order_type"));
    ASSERT_TRUE(tabTo(QStringLiteral("paymentMethod_CASH")));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    EXPECT_EQ(till->selectedPaymentMethod.value(), QStringLiteral("CASH"));

    // Checkout with Enter; the status dialog answered from the keyboard too.
    ASSERT_TRUE(tabTo(QStringLiteral("posCheckoutButton")));
    screenshot(QStringLiteral("till_keyboard_checkout_focused"));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }))
        << toastText().toStdString();
    ASSERT_TRUE(tabTo(QStringLiteral("posStatusOption_ACCEPTED")));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Space));
    ASSERT_TRUE(tabTo(QStringLiteral("posChangeStatusSave")));
    ASSERT_NO_FATAL_FAILURE(key(Qt::Key_Return));
    ASSERT_TRUE(settleUntil([&] {
        return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << toastText().toStdString();

    const journey::Recorded sale = journey::newestRecordedSale(reader, kDemoBusiness);
    ASSERT_TRUE(sale.found());
    if (before.found()) {
        ASSERT_NE(sale.whole("/orderNo"), before.whole("/orderNo")) << "no new sale reached the back end";
    }
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"1 × Mint Margarita = 180"});
    EXPECT_EQ(sale.text("/deliveryType"), "TAKE_AWAY");
    EXPECT_EQ(sale.text("/payment/method"), "CASH");
    EXPECT_EQ(sale.statusTrail().back(), "ACCEPTED");
}

} // namespace till_keyboard_journey
