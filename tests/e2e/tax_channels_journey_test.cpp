// One basket on each channel, in the real program against the local back end: two Classic Beef
// Burgers made a meal with large fries and a drink (650 + 450) and a tea (430), both products
// carrying their own tax switch, paid in cash at the demo restaurant's 16 %. The large-window
// storefront taxes each taxed line's unit price with its options, truncated: 16 % of 2,630 is
// 420.8, so 420 on its cart, the customer's order detail and the back end's order. At the till
// every line is taxed with its options, rounded: 421 on the till and the back end's sale. One
// basket, two amounts, each its channel's.
#include "app/core/constants/routes.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/point_of_sale_select_items_listing_web_controller.h"
#include "app/modules/pos/item_listings/widgets/pos_catalogue_grid.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "e2e/journey_recorded.h"
#include "e2e/second_till.h"
#include "e2e/online_board_steps.h"
#include "e2e/till_cart.h"
#include "e2e/web_storefront_cards.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>

namespace tax_channels_journey {

using WebView = SfrRestaurantsItemsListingWebView;
using PosScreen = PointOfSaleSelectItemsListingWebController;

constexpr int64_t kProducts = 2630;
constexpr int64_t kOnlineTax = 420; // 16 % of 2,630, truncated
constexpr int64_t kTillTax = 421;   // 16 % of 2,630, rounded

class TaxChannelsJourney : public journey::OnlineBoardJourney {
protected:
    QStringList labelsIn(const QString& objectName)
    {
        QStringList texts;
        if (QWidget* row = shown<QWidget>(objectName))
            for (QLabel* label : row->findChildren<QLabel*>())
                if (label->isVisible())
                    texts << label->text();
        return texts;
    }
    int cartRows()
    {
        auto* lines = shown<QListView>(QStringLiteral("webCartLines"));
        return lines ? lines->model()->rowCount() : -1;
    }
    journey::WebMenuCard cardNamed(const QString& name)
    {
        journey::WebMenuCard at = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), name);
        settle();
        return at;
    }
};

TEST_F(TaxChannelsJourney, OnTheLargeStorefrontTheTaxedLinesAreTaxedWithTheirOptionsCutAndTheBackEndKeepsThatTax)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
    ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    journey::WebMenuCard burger;
    ASSERT_TRUE(settleUntil([&] {
        burger = cardNamed(QStringLiteral("Classic Beef Burger"));
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && burger.found();
    })) << route().toStdString()
        << " " << toastText().toStdString();

    // Two burgers with large fries and a drink, from the burger's page.
    clickIn(burger.list, WebView::cardRect(burger.rect(), burger.column).topLeft() + QPoint(40, 30));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("option_og-001-meal_meal-large")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("option_og-001-meal_meal-large"));
    click(QStringLiteral("quantityPlus"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(settleUntil([&] { return cartRows() == 1; })) << toastText().toStdString();
    // A tea from its card's "+".
    journey::WebMenuCard drink = cardNamed(QStringLiteral("Doodh Patti Chai"));
    ASSERT_TRUE(drink.found());
    clickIn(drink.list, WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::control).center());
    ASSERT_TRUE(settleUntil([&] { return cartRows() == 2; })) << toastText().toStdString();

    // The summary under the lines, scrolled to as a customer scrolls to it.
    click(QStringLiteral("webSeeSummary"));
    scrollIntoView(find<QWidget>(QStringLiteral("webTax")));
    settle();
    EXPECT_EQ(shown<QLabel>(QStringLiteral("webSubTotal"))->text(), QStringLiteral("Rs. 2630"));
    ASSERT_NE(shown<QLabel>(QStringLiteral("webTax")), nullptr) << "the tax row is on screen";
    EXPECT_EQ(shown<QLabel>(QStringLiteral("webTax"))->text(), QStringLiteral("420 (16%)"));
    EXPECT_EQ(find<QWidget>(QStringLiteral("webTaxNote")), nullptr) << "the summary has its four rows, no note under them";
    screenshot(QStringLiteral("journey_tax_storefront_cart"));

    ASSERT_NO_FATAL_FAILURE(placeTheCart());

    // What the back end priced and kept, as the customer's order reads there.
    const boost::json::value order = customersOnlyOrder();
    ASSERT_TRUE(order.is_object());
    const boost::json::value* recorded = &order;
    const boost::json::value& cart = recorded->at("cart");
    EXPECT_EQ(cart.at("productsTotalAmount").to_number<int64_t>(), kProducts);
    EXPECT_EQ(cart.at("taxCalculatedAmount").to_number<int64_t>(), kOnlineTax);
    EXPECT_EQ(cart.at("cartGrandTotalAmount").to_number<int64_t>(),
              kProducts + kOnlineTax + cart.at("deliveryCharges").to_number<int64_t>());
    if (const boost::json::value* charged = recorded->as_object().if_contains("chargedLines")) {
        std::vector<std::pair<std::string, bool>> taxed;
        for (const boost::json::value& line : charged->as_array())
            taxed.emplace_back(std::string(line.at("productId").as_string()), line.at("taxed").as_bool());
        EXPECT_EQ(taxed, (std::vector<std::pair<std::string, bool>>{{"prd-001", true}, {"prd-026", true}}));
    }
    const int64_t number = recorded->at("serialNo").to_number<int64_t>();

    // The customer's order, opened from "Track your order": its tax as it was charged.
    click(QStringLiteral("successTrackOrder"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MY_ORDERS_WEB && shown<QWidget>(QStringLiteral("myOrder_") + QString::number(number)); }))
        << route().toStdString() << " " << toastText().toStdString();
    click(QStringLiteral("myOrder_") + QString::number(number));
    ASSERT_TRUE(settleUntil([&] { return labelsIn(QStringLiteral("mysummaryTax")).size() >= 2; })) << toastText().toStdString();
    scrollIntoView(find<QWidget>(QStringLiteral("mysummaryTax")));
    settle();
    EXPECT_EQ(labelsIn(QStringLiteral("mysummaryTax")), (QStringList{QStringLiteral("VAT"), QStringLiteral("420 (16%)")}));
    screenshot(QStringLiteral("journey_tax_my_order_detail"));
}

TEST_F(TaxChannelsJourney, AtTheTillTheSameBasketIsTaxedOnEveryLineWithItsOptionsAndTheBackEndKeepsThatTax)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    std::shared_ptr<PosScreen> till;
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_SALES_AND_SERVICE"), QStringLiteral("ID_BD_POS"), [&] {
        till = navigator().registry().find<PosScreen>();
        return till && !till->isLoading.value() && !till->tabRows.empty() && !till->selectedCustomer.value().id.isEmpty();
    }));

    // Two burgers made a meal with large fries and a drink, from the burger's tile and its pop-up.
    typeInto(QStringLiteral("posProductSearchInput"), QStringLiteral("classic"));
    ASSERT_TRUE(settleUntil([&] { return till->localSearchesRunning() == 0; }));
    if (till->displayMode.value() != PosScreen::kGrid)
        click(QStringLiteral("posDisplayGrid"));
    const auto [grid, tile] = shownTileOf(QStringLiteral("prd-001"));
    ASSERT_TRUE(tile.isValid());
    const auto [control, parts] = PosCatalogueViewProbe::controlAt(*grid, tile);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, parts.whole.center().toPoint());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("option_og-001-meal_meal-large")) != nullptr; }))
        << toastText().toStdString();
    click(QStringLiteral("option_og-001-meal_meal-large"));
    click(QStringLiteral("quantityPlus"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(settleUntil([&] { return journey::cartQuantityOf(QStringLiteral("prd-001")) == 2; })) << toastText().toStdString();
    ASSERT_NO_FATAL_FAILURE(addFromTile(*till, QStringLiteral("chai"), QStringLiteral("prd-026")));

    click(QStringLiteral("orderType_TAKE_AWAY"));
    click(QStringLiteral("paymentMethod_CASH"));
    settle();
    EXPECT_EQ(OfflineOrderUtilTest::getInstance()->currentOrder.value().cart.productsTotalAmount, kProducts);
    scrollIntoView(find<QWidget>(QStringLiteral("taxAmountText")));
    settle();
    ASSERT_NE(shown<QLabel>(QStringLiteral("taxAmountText")), nullptr) << "the tax row is on screen";
    EXPECT_EQ(shown<QLabel>(QStringLiteral("taxAmountText"))->text(), QStringLiteral("421 (16%)"));
    screenshot(QStringLiteral("journey_tax_till_cart"));

    click(QStringLiteral("posCheckoutButton"));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("posChangeStatusSave")) != nullptr; })) << toastText().toStdString();
    click(QStringLiteral("posStatusOption_ACCEPTED"));
    click(QStringLiteral("posChangeStatusSave"));
    ASSERT_TRUE(settleUntil([&] {
        return !till->isLoading.value() && OfflineOrderUtilTest::getInstance()->selectedProducts.empty();
    })) << toastText().toStdString();

    // What the back end took: the till's tax, on every line.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const journey::Recorded sale = journey::newestRecordedSale(owner, kDemoBusiness);
    ASSERT_TRUE(sale.found());
    EXPECT_EQ(sale.whole("/totals/items"), kProducts);
    EXPECT_EQ(sale.whole("/totals/tax"), kTillTax);
    EXPECT_EQ(sale.whole("/totals/total"), kProducts + kTillTax);
    std::vector<std::pair<std::string, bool>> taxed;
    for (const boost::json::value& line : sale.order.at("lines").as_array())
        taxed.emplace_back(std::string(line.at("productId").as_string()), line.at("taxed").as_bool());
    EXPECT_EQ(taxed, (std::vector<std::pair<std::string, bool>>{{"prd-001", true}, {"prd-026", true}}));
}

} // namespace tax_channels_journey
