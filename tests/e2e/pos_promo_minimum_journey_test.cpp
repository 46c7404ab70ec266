// A promo with a minimum order amount at the till, in the program's own window against the local
// back end: the cashier picks SAVE200 (Rs. 200 off orders of Rs. 1,500 or more) from the promo
// list for a sale of Rs. 1,080 and the till takes the 200 off (the minimum plays no part in the
// discount block; the back end judges the sale); with three more drinks the sale reaches it, and
// the sale the back end records carries the promo, its discount and the totals the screen showed.
#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/controllers/pos_till_sale.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "e2e/journey_recorded.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/till_cart.h"
#include "e2e/program_journey.h"

#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabBar>

namespace pos_promo_minimum_journey {

using PosScreen = PointOfSaleSelectItemsListingWebController;

class PromoMinimumJourney : public journey::ProgramJourney {
public:
    using journey::ProgramJourney::settle; // the picker clicks settle the program between steps

protected:
    std::shared_ptr<PosScreen> till;

    static const Cart& cart() { return OfflineOrderUtilTest::getInstance()->currentOrder.value().cart; }
    static int64_t quantityOf(const QString& productId) { return journey::cartQuantityOf(productId); }

    // The tile of `productId`, found by `query`, clicked until the sale holds `total` of it.
    void addUntil(const QString& query, const QString& productId, int64_t total)
    {
        if (quantityOf(productId) < total)
            addFromTile(*till, query, productId, int(total - quantityOf(productId)));
    }


    // Checkout, the status sheet's Accept and Save, then the sale as the back end recorded it, read
    // by a second till signed in as the owner.
    journey::Recorded checkOutAccepted()
    {
        journey::Recorded none;
        click(QStringLiteral("posCheckoutButton"));
        EXPECT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; }));
        click(QStringLiteral("posStatusOption_ACCEPTED"));
        click(QStringLiteral("posChangeStatusSave"));
        if (!settleUntil(
                [&] { return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty(); })) {
            ADD_FAILURE() << "the sale was not placed: " << toastText().toStdString();
            return none;
        }
        e2e::SecondTill reader(m_backend.apiRoot());
        if (!reader.signIn(QStringLiteral("owner"))) {
            ADD_FAILURE() << "the second till could not sign in";
            return none;
        }
        return journey::newestRecordedSale(reader, kDemoBusiness);
    }

    // "Select promo from list", the Fixed tab's `promoId` chosen and Select pressed.
    void pickPromo(const QString& promoId)
    {
        click(QStringLiteral("selectPromoFromList"));
        ASSERT_TRUE(settleUntil(
            [] { return e2e::inPicker<QTabBar>(QStringLiteral("promoPicker"), QStringLiteral("pickTabs")) != nullptr; }));
        ASSERT_TRUE(e2e::clickPickerRow(*this, QStringLiteral("promoPicker"), promoId));
        ASSERT_TRUE(e2e::clickInPicker(*this, QStringLiteral("promoPicker"), QStringLiteral("pickSelect")));
        ASSERT_TRUE(settleUntil([] { return !shownAnywhere(QStringLiteral("promoPicker")); }));
    }
};

TEST_F(PromoMinimumJourney, ThePromoAppliesBelowItsMinimumAndTheSaleReachingItIsRecordedWithIt)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));

    // Six Mint Margaritas at 180: 1,080, below SAVE200's 1,500.
    ASSERT_NO_FATAL_FAILURE(addUntil(QStringLiteral("mint"), QStringLiteral("prd-021"), 6));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    click(QStringLiteral("discountOption4"));
    // The promo field shows its whole hint in the order panel of this window.
    QWidget* promoRow = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (promoRow = shown(QStringLiteral("promoCodeRow"))) != nullptr; }));
    auto* promoInput = promoRow->findChild<QLineEdit*>();
    ASSERT_NE(promoInput, nullptr);
    EXPECT_EQ(promoInput->placeholderText(), QStringLiteral("Enter Promo Code"));
    EXPECT_LE(QFontMetrics(promoInput->font()).horizontalAdvance(promoInput->placeholderText()),
              promoInput->contentsRect().width() - 4);
    screenshot(QStringLiteral("promo_minimum_field"));
    ASSERT_NO_FATAL_FAILURE(pickPromo(QStringLiteral("promo-demo-002")));
    ASSERT_TRUE(settleUntil([] { return cart().discountType == QLatin1String("PROMO_CODE") && cart().discount == 200; }))
        << toastText().toStdString();
    EXPECT_EQ(shownAnywhere(QStringLiteral("dialogMessage")), nullptr);
    EXPECT_EQ(cart().productsTotalAmount, 1080);
    screenshot(QStringLiteral("promo_minimum_below"));

    // Nine: 1,620. The same promo, picked again, takes 200 off.
    ASSERT_NO_FATAL_FAILURE(addUntil(QStringLiteral("mint"), QStringLiteral("prd-021"), 9));
    ASSERT_NO_FATAL_FAILURE(pickPromo(QStringLiteral("promo-demo-002")));
    ASSERT_TRUE(settleUntil([] { return cart().discountType == QLatin1String("PROMO_CODE") && cart().discount == 200; }))
        << toastText().toStdString();
    screenshot(QStringLiteral("promo_minimum_applied"));
    const Cart shownCart = cart();

    const journey::Recorded sale = checkOutAccepted();
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"9 × Mint Margarita = 1620"});
    EXPECT_EQ(sale.text("/discount/cartDiscountType"), "PROMO_CODE");
    EXPECT_EQ(sale.text("/discount/promoCodeLabel"), "SAVE200");
    EXPECT_EQ(sale.whole("/totals/items"), 1620);
    EXPECT_EQ(sale.whole("/totals/discount"), 200);
    EXPECT_EQ(sale.whole("/totals/tax"), shownCart.taxCalculatedAmount);
    EXPECT_EQ(sale.whole("/totals/total"), shownCart.cartGrandTotalAmount);
    EXPECT_EQ(sale.text("/payment/method"), "CASH");
    EXPECT_EQ(sale.statusTrail(), std::vector<std::string>{"ACCEPTED"});
}

// The sale in progress, left for the order list from the top bar and taken up again from it: the
// till shows the same lines and money, and the sale placed then is the one the cashier rang.
TEST_F(PromoMinimumJourney, TheSaleInProgressIsStillThereAfterAVisitToTheOrders)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    const auto tillShown = [&] {
        till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    };
    ASSERT_NO_FATAL_FAILURE(
        openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), tillShown));
    ASSERT_NO_FATAL_FAILURE(addUntil(QStringLiteral("mint"), QStringLiteral("prd-021"), 3));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    const Cart before = cart();
    ASSERT_EQ(before.productsTotalAmount, 540);
    // The walk-in holds no points: its card asks for a customer, before the visit and after it.
    const auto loyaltyCardSays = [&] {
        auto* subtitle = qobject_cast<QLabel*>(shown(QStringLiteral("loyaltySubtitle")));
        return subtitle ? subtitle->text() : QString();
    };
    ASSERT_TRUE(settleUntil([&] { return loyaltyCardSays() == PosLoyaltyMixin::kSelectCustomer; }))
        << loyaltyCardSays().toStdString();

    const auto quickOption = [&](const QString& label) -> QAbstractButton* {
        QWidget* strip = shown(QStringLiteral("topBarQuickOptions"));
        if (!strip)
            return nullptr;
        for (QAbstractButton* b : strip->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == label)
                return b;
        return nullptr;
    };
    const QString tillRoute = route();
    ASSERT_NE(quickOption(QStringLiteral("Orders")), nullptr);
    clickThroughWindow(quickOption(QStringLiteral("Orders")));
    ASSERT_TRUE(settleUntil([&] { return route() != tillRoute; })) << route().toStdString();
    screenshot(QStringLiteral("sale_kept_orders_visited"));
    ASSERT_NE(quickOption(QStringLiteral("Point of Sale")), nullptr);
    clickThroughWindow(quickOption(QStringLiteral("Point of Sale")));
    ASSERT_TRUE(settleUntil([&] { return route() == tillRoute && tillShown() && quantityOf(QStringLiteral("prd-021")) == 3; }))
        << route().toStdString() << " " << toastText().toStdString();
    screenshot(QStringLiteral("sale_kept_back_at_the_till"));
    ASSERT_TRUE(settleUntil([&] { return loyaltyCardSays() == PosLoyaltyMixin::kSelectCustomer; }))
        << loyaltyCardSays().toStdString();
    EXPECT_TRUE(till->selectedCustomer.value().walkInCounterCustomer);
    EXPECT_EQ(cart().productsTotalAmount, before.productsTotalAmount);
    EXPECT_EQ(cart().cartGrandTotalAmount, before.cartGrandTotalAmount);

    click(QStringLiteral("paymentMethod_CASH"));
    const journey::Recorded sale = checkOutAccepted();
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"3 × Mint Margarita = 540"});
    EXPECT_EQ(sale.whole("/totals/total"), before.cartGrandTotalAmount);
}

} // namespace pos_promo_minimum_journey

namespace pos_promo_minimum_journey {

// Escape pressed as the cashier presses it: to whatever has the keyboard in the window.
void pressEscape(QWidget* window)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && target->window() == window ? target : window, Qt::Key_Escape);
}

// Escape at the till the order taker's dashboard opened: an empty till is left for the dashboard as
// before; with lines in the sale it stays, and a pop-up over it closes on Escape while the sale and
// the till stay; the sale placed afterwards is the one rung before the keys.
TEST_F(PromoMinimumJourney, EscapeNeverLeavesTheTillWithASaleInProgressButStillClosesAPopUp)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("ordertaker"), testsupport::LocalBackend::demoPin(QStringLiteral("ordertaker")), true));
    const QString dashboard = route();
    const auto tillShown = [&] {
        till = navigator().registry().find<PosScreen>();
        return route() == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB && till && !till->isLoading.value()
            && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    };
    // The order taker's dashboard opens the till over itself ("Take order").
    const auto newSale = [&] {
        QWidget* action = nullptr;
        ASSERT_TRUE(settleUntil([&] { return (action = shown(QStringLiteral("orderTakerTakeOrder"))) != nullptr; }))
            << route().toStdString();
        clickThroughWindow(action);
        ASSERT_TRUE(settleUntil(tillShown)) << route().toStdString() << " " << toastText().toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(newSale());
    ASSERT_FALSE(PosTillSale::cartHoldsAnything(cart()));
    pressEscape(m_window.get());
    ASSERT_TRUE(settleUntil([&] { return route() == dashboard; })) << route().toStdString();
    till.reset();

    ASSERT_NO_FATAL_FAILURE(newSale());
    ASSERT_NO_FATAL_FAILURE(addUntil(QStringLiteral("mint"), QStringLiteral("prd-021"), 2));
    for (int press = 0; press < 2; ++press) {
        pressEscape(m_window.get());
        settle();
    }
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(route(), Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB);
    EXPECT_EQ(quantityOf(QStringLiteral("prd-021")), 2);
    ASSERT_NE(shown(QStringLiteral("posCheckoutButton")), nullptr);

    // A picker over the till: Escape closes it, and only it.
    click(QStringLiteral("discountOption4"));
    QWidget* fromList = nullptr;
    ASSERT_TRUE(settleUntil([&] { return (fromList = shown(QStringLiteral("selectPromoFromList"))) != nullptr; }));
    click(fromList);
    ASSERT_TRUE(settleUntil([] { return shownAnywhere(QStringLiteral("promoPicker")) != nullptr; }));
    pressEscape(m_window.get());
    ASSERT_TRUE(settleUntil([] { return shownAnywhere(QStringLiteral("promoPicker")) == nullptr; }));
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(route(), Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING_WEB);
    EXPECT_EQ(quantityOf(QStringLiteral("prd-021")), 2);

    click(QStringLiteral("discountOption1"));
    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    const journey::Recorded sale = checkOutAccepted();
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.lines(), std::vector<std::string>{"2 × Mint Margarita = 360"});
    EXPECT_EQ(sale.whole("/totals/items"), 360);
    EXPECT_EQ(sale.statusTrail(), std::vector<std::string>{"ACCEPTED"});
}

} // namespace pos_promo_minimum_journey
