// A customer on the real program in its large window, against the local back end, by clicks on
// the window: signs in, opens the demo restaurant from the restaurant list and lands on the
// large-window storefront (the menu beside the cart); puts a medium Margherita with a stuffed
// crust and extra cheese in the cart from the product page over it; adds a Mint Margarita with
// the card's "+" and a second one with the quantity pill; applies the SAVE200 voucher from the
// cart panel; and checks out in the checkout over the storefront. The back end's order holds the
// two lines with their names, options and quantities, the voucher and the totals it priced itself.
#include "app/core/services/status_notices.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/order_holders.h"
#include "app/custom_widgets/pickers/kit_card_grid.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "framework/list_model.h"
#include "app/modules/storefront/web/views/restaurant_card_delegate.h"
#include "app/modules/storefront/web/views/sfr_restaurants_items_listing_web_view.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/location/location_popup_menu.h"
#include "app/theme/app_colors.h"
#include "e2e/journey_seed.h"
#include "e2e/online_board_steps.h"
#include "e2e/web_storefront_cards.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

namespace storefront_web_journey {

using namespace std::chrono_literals;
using WebView = SfrRestaurantsItemsListingWebView;

class StorefrontWebJourney : public journey::OnlineBoardJourney {
protected:
    using CardAt = journey::WebMenuCard;
    CardAt cardNamed(const QString& name)
    {
        CardAt at = journey::webMenuCard(shown<QListView>(QStringLiteral("webMenuList")), name);
        settle();
        return at;
    }
    // Signed in as the demo customer, on the customer's home: the restaurants of their city; the
    // demo restaurant opened from it.
    void openTheGrillAsTheCustomer()
    {
        ASSERT_NO_FATAL_FAILURE(typeTheCustomersSignIn());
        ASSERT_NO_FATAL_FAILURE(openFromTheRestaurantList(QStringLiteral("Demo Grill House")));
    }
    int cartRows()
    {
        auto* lines = shown<QListView>(QStringLiteral("webCartLines"));
        return lines ? lines->model()->rowCount() : -1;
    }
};

TEST_F(StorefrontWebJourney, ACustomerOrdersAPizzaWithItsChoicesAndTwoDrinksWithAVoucherOnTheLargeStorefront)
{
    // The restaurant takes online orders only while its day is open.
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(openTheGrillAsTheCustomer());

    // The large window shows the storefront: the menu beside the cart panel.
    CardAt pizza;
    ASSERT_TRUE(settleUntil([&] {
        pizza = cardNamed(QStringLiteral("Margherita"));
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && pizza.found();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    ASSERT_TRUE(shown<QWidget>(QStringLiteral("webCartPanel")));
    EXPECT_EQ(cartRows(), 0);
    // The restaurant's first three categories over its name, on one line.
    ASSERT_TRUE(settleUntil([&] {
        auto* tags = shown<QLabel>(QStringLiteral("webTagLine"));
        return tags && tags->text() == QStringLiteral("Burgers . Pizza . Karahi & BBQ");
    }));
    auto* tags = shown<QLabel>(QStringLiteral("webTagLine"));
    EXPECT_LE(tags->fontMetrics().horizontalAdvance(tags->text()), tags->contentsRect().width()) << "the category line is cut";
    screenshot(QStringLiteral("journey_web_storefront_opened"));

    // The pizza's card opens its page over the storefront: medium, stuffed crust, extra cheese.
    clickIn(pizza.list, WebView::cardRect(pizza.rect(), pizza.column).topLeft() + QPoint(40, 30));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("addToCartButton")) != nullptr; }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_EQ(journey::topRouteName(navigator()), Routes::MORVESSA_SFR_RESTAURANTS_PRODUCT_DETAIL_MOB)
        << "the product page is a pop-up over it";
    QAbstractButton* medium = shownButtonContaining(QStringLiteral("variationButton"), QStringLiteral("Medium"));
    ASSERT_NE(medium, nullptr);
    click(medium);
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("option_og-008-crust_crust-stuffed")) != nullptr; }));
    // The page fits its pop-up: nothing runs past its right edge, every size and choice reads whole.
    auto* body = shown<QWidget>(QStringLiteral("productDetailBody"));
    ASSERT_NE(body, nullptr);
    const QWidget* page = body->parentWidget(); // the scroll area's viewport
    ASSERT_NE(page, nullptr);
    EXPECT_LE(body->width(), page->width());
    int sizes = 0;
    for (QAbstractButton* b : body->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || (b->objectName() != QLatin1String("variationButton") && !b->objectName().startsWith(QLatin1String("option_"))))
            continue;
        sizes += b->objectName() == QLatin1String("variationButton") ? 1 : 0;
        const QRect onPage(b->mapTo(page, QPoint(0, 0)), b->size());
        EXPECT_LE(onPage.right(), page->width()) << b->text().toStdString();
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    }
    EXPECT_EQ(sizes, 3) << "small, medium and large";
    click(QStringLiteral("option_og-008-crust_crust-stuffed"));
    click(QStringLiteral("option_og-008-toppings_top-cheese"));
    screenshot(QStringLiteral("journey_web_storefront_product_popup"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && cartRows() == 1; }))
        << route().toStdString() << " " << toastText().toStdString();

    // The drink's "+" on its card puts one in and opens the pill; the pill's "+" a second.
    CardAt drink = cardNamed(QStringLiteral("Mint Margarita"));
    ASSERT_TRUE(drink.found());
    clickIn(drink.list, WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::control).center());
    ASSERT_TRUE(settleUntil([&] { return cartRows() == 2; })) << toastText().toStdString();
    drink = cardNamed(QStringLiteral("Mint Margarita"));
    clickIn(drink.list, WebView::cardRect(drink.rect(), drink.column, WebView::CardPart::plus).center());
    int64_t drinks = 0;
    ASSERT_TRUE(settleUntil([&] {
        drinks = 0;
        for (const Product* line : StorefrontCart().productLines())
            if (line->productName == QLatin1String("Mint Margarita"))
                drinks += line->selectedQuantity.value();
        return drinks == 2;
    })) << drinks;
    screenshot(QStringLiteral("journey_web_storefront_pill"));
    settle(2100ms);

    // The voucher from the cart panel: SAVE200 typed on the voucher sheet.
    click(QStringLiteral("webApplyVoucher"));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("applyVoucherButton")) != nullptr; }))
        << toastText().toStdString();
    auto* code = shown<QLineEdit>(QStringLiteral("voucherField"));
    ASSERT_NE(code, nullptr);
    code->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(code, QStringLiteral("SAVE200"));
    settle();
    click(QStringLiteral("applyVoucherButton"));
    ASSERT_TRUE(settleUntil([&] {
        auto* card = shown<QLabel>(QStringLiteral("webVoucherTitle"));
        return card && card->text() == QLatin1String("SAVE200");
    })) << toastText().toStdString();
    EXPECT_EQ(find<QLabel>(QStringLiteral("webVoucherAmount"))->text(), QStringLiteral("- Rs. 200"));
    // Medium 1,400 + stuffed crust 250 + extra cheese 150, and two drinks at 180.
    EXPECT_EQ(find<QLabel>(QStringLiteral("webSubTotal"))->text(), QStringLiteral("Rs. 2160"));
    const QString shownTotal = find<QLabel>(QStringLiteral("webGrandTotal"))->text();
    screenshot(QStringLiteral("journey_web_storefront_voucher"));

    // The checkout over the storefront, placed and confirmed.
    ASSERT_NO_FATAL_FAILURE(openTheCheckout());
    EXPECT_EQ(journey::topRouteName(navigator()), Routes::MORVESSA_SFR_RESTAURANTS_CHECKOUT_MOB);
    // The checkout names the dish, not only its size, with the size and each choice under it.
    QStringList checkoutLines;
    for (QLabel* line : m_window->findChildren<QLabel*>(QStringLiteral("checkoutLine")))
        if (line->isVisible())
            checkoutLines << line->text();
    QStringList checkoutDetails;
    for (QLabel* details : m_window->findChildren<QLabel*>(QStringLiteral("checkoutLineDetails")))
        if (details->isVisible())
            checkoutDetails << details->text();
    EXPECT_EQ(checkoutLines.filter(QStringLiteral("1 X Margherita")).size(), 1) << checkoutLines.join(QStringLiteral(" | ")).toStdString();
    const QString pizzaDetails = checkoutDetails.filter(QStringLiteral(" × Medium")).value(0);
    EXPECT_TRUE(pizzaDetails.startsWith(QStringLiteral(" × Medium\n")) && pizzaDetails.contains(QStringLiteral(" × 1 Stuffed ("))
                && pizzaDetails.contains(QStringLiteral("Extra cheese (")))
        << checkoutDetails.join(QStringLiteral(" | ")).toStdString();
    screenshot(QStringLiteral("journey_web_storefront_checkout"));
    click(QStringLiteral("placeOrderButton"));
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("confirmLooksGood")) != nullptr; }))
        << toastText().toStdString();
    // So does the last look before the order goes.
    QStringList confirmLines;
    for (QLabel* line : m_window->findChildren<QLabel*>(QStringLiteral("confirmLine")))
        if (line->isVisible())
            confirmLines << line->text();
    QStringList confirmDetails;
    for (QLabel* details : m_window->findChildren<QLabel*>(QStringLiteral("confirmLineDetails")))
        if (details->isVisible())
            confirmDetails << details->text();
    EXPECT_EQ(confirmLines.count(QStringLiteral("Margherita")), 1) << confirmLines.join(QStringLiteral(" | ")).toStdString();
    const QString pizzaBullets = confirmDetails.filter(QStringLiteral("- Medium")).value(0);
    EXPECT_TRUE(pizzaBullets.startsWith(QStringLiteral("- Medium\n")) && pizzaBullets.contains(QStringLiteral("- 1 Stuffed ("))
                && pizzaBullets.contains(QStringLiteral("Extra cheese (")))
        << confirmDetails.join(QStringLiteral(" | ")).toStdString();
    screenshot(QStringLiteral("journey_web_storefront_confirm"));
    click(QStringLiteral("confirmLooksGood"));
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::MORVESSA_SFR_ORDER_SUCCESS_MOB; }))
        << route().toStdString() << " " << toastText().toStdString();
    EXPECT_TRUE(StorefrontCart().productLines().empty()) << "the cart is emptied after the order";
    screenshot(QStringLiteral("journey_web_storefront_success"));

    // What the back end took: the two lines with their choices, the voucher and its own totals.
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::array& theirs = orders.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    const QString orderId = QString::fromStdString(std::string(theirs.front().at("id").as_string()));
    const auto [read, full] = customer.call("GET", QStringLiteral("workflow/orders/") + orderId);
    ASSERT_EQ(read, 200);
    const boost::json::value order = full.at("data").at("Order");
    const boost::json::value& cart = order.at("cart");
    const boost::json::array& lines = cart.at("productsList").as_array();
    ASSERT_EQ(lines.size(), 2u) << boost::json::serialize(cart);
    const boost::json::value* pizzaLine = nullptr;
    const boost::json::value* drinkLine = nullptr;
    for (const boost::json::value& line : lines) {
        if (line.at("productName").as_string() == "Mint Margarita")
            drinkLine = &line;
        else
            pizzaLine = &line;
    }
    ASSERT_TRUE(pizzaLine && drinkLine) << boost::json::serialize(cart);
    // The medium Margherita: a line of the product, its size and its quantity inside it.
    EXPECT_EQ(pizzaLine->at("id").as_string(), "prd-008") << boost::json::serialize(*pizzaLine);
    const boost::json::array& chosenSize = pizzaLine->at("variations").at("combinedVariants").as_array();
    ASSERT_EQ(chosenSize.size(), 1u) << boost::json::serialize(*pizzaLine);
    EXPECT_EQ(chosenSize.front().at("id").as_string(), "prd-008-M");
    EXPECT_EQ(chosenSize.front().at("selectedQuantity").to_number<int64_t>(), 1);
    QStringList chosen;
    for (const boost::json::value& group : pizzaLine->at("selectedOptionGroups").as_array())
        for (const boost::json::value& option : group.at("options").as_array())
            if (option.as_object().contains("isSelected") && option.at("isSelected").as_bool())
                chosen << QString::fromStdString(std::string(option.at("name").as_string()));
    chosen.sort();
    EXPECT_EQ(chosen, (QStringList{"Extra cheese", "Stuffed"})) << boost::json::serialize(*pizzaLine);
    EXPECT_EQ(drinkLine->at("selectedQuantity").to_number<int64_t>(), 2);
    EXPECT_EQ(cart.at("productsTotalAmount").to_number<int64_t>(), 2160);
    EXPECT_EQ(cart.at("discountType").as_string(), "PROMO_CODE");
    EXPECT_EQ(cart.at("promoCode").at("code").as_string(), "SAVE200");
    EXPECT_EQ(cart.at("discount").to_number<int64_t>(), 200);
    const int64_t grand = cart.at("cartGrandTotalAmount").to_number<int64_t>();
    EXPECT_EQ(grand,
              cart.at("productsTotalAmount").to_number<int64_t>() + cart.at("taxCalculatedAmount").to_number<int64_t>()
                  + cart.at("deliveryCharges").to_number<int64_t>() - 200);
    EXPECT_EQ(QStringLiteral("Rs. ") + QString::number(grand), shownTotal) << "the total the storefront showed is the one the back end priced";
    // Billed under the customer's name split once ("Demo Customer"), never the whole name twice.
    const boost::json::value& billed = order.at("billingAddress");
    EXPECT_EQ(billed.at("firstName").as_string(), "Demo") << boost::json::serialize(billed);
    EXPECT_EQ(billed.at("lastName").as_string(), "Customer") << boost::json::serialize(billed);
}

// Two sizes of one pizza (two medium, one small) and a burger made a meal: the order reaches the
// back end as two lines of the pizza, each with its size and quantity inside it, and the burger's
// own line with only its chosen option; the cashier's board then shows each size, its quantity
// and its choices.
TEST_F(StorefrontWebJourney, TwoSizesOfOnePizzaAndABurgerMealReachTheBackEndAndTheBoardAsOrdered)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(openTheGrillAsTheCustomer());
    CardAt pizza;
    ASSERT_TRUE(settleUntil([&] {
        pizza = cardNamed(QStringLiteral("Margherita"));
        return route() == Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB && pizza.found();
    })) << route().toStdString()
        << " " << toastText().toStdString();

    // A size from the pizza's page, with its default crust, `more` units over the first.
    const auto addSize = [&](const QString& size, int more, int rowsAfter) {
        CardAt card = cardNamed(QStringLiteral("Margherita"));
        ASSERT_TRUE(card.found());
        clickIn(card.list, WebView::cardRect(card.rect(), card.column).topLeft() + QPoint(40, 30));
        ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("addToCartButton")) != nullptr; }))
            << toastText().toStdString();
        QAbstractButton* button = shownButtonContaining(QStringLiteral("variationButton"), size);
        ASSERT_NE(button, nullptr) << size.toStdString();
        click(button);
        ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("option_og-008-crust_crust-thin")) != nullptr; }));
        for (int i = 0; i < more; ++i)
            click(QStringLiteral("quantityPlus"));
        click(QStringLiteral("addToCartButton"));
        ASSERT_TRUE(settleUntil([&] { return cartRows() == rowsAfter; })) << cartRows() << " " << toastText().toStdString();
    };
    ASSERT_NO_FATAL_FAILURE(addSize(QStringLiteral("Medium"), 1, 1));
    ASSERT_NO_FATAL_FAILURE(addSize(QStringLiteral("Small"), 0, 2));
    // The burger made a meal with fries and a drink. Its meal is optional, yet the card's "+"
    // opens its page rather than putting a plain burger in.
    CardAt burger = cardNamed(QStringLiteral("Classic Beef Burger"));
    ASSERT_TRUE(burger.found());
    clickIn(burger.list, WebView::cardRect(burger.rect(), burger.column, WebView::CardPart::control).center());
    ASSERT_TRUE(settleUntil([&] { return shown<QWidget>(QStringLiteral("option_og-001-meal_meal-fries")) != nullptr; }))
        << toastText().toStdString();
    EXPECT_EQ(cartRows(), 2) << "nothing of the burger goes in before its page is answered";
    click(QStringLiteral("option_og-001-meal_meal-fries"));
    click(QStringLiteral("addToCartButton"));
    ASSERT_TRUE(settleUntil([&] { return cartRows() == 3; })) << cartRows() << " " << toastText().toStdString();
    // Two mediums at 1,400, a small at 900 and the meal at 650 + 350.
    EXPECT_EQ(find<QLabel>(QStringLiteral("webSubTotal"))->text(), QStringLiteral("Rs. 4700"));
    const QString shownTotal = find<QLabel>(QStringLiteral("webGrandTotal"))->text();
    screenshot(QStringLiteral("journey_sizes_cart"));

    ASSERT_NO_FATAL_FAILURE(placeTheCart());

    // What the back end took, line by line.
    e2e::SecondTill customer(m_backend.apiRoot());
    ASSERT_TRUE(customer.signIn(QStringLiteral("customer")));
    const auto [listed, orders] = customer.call("GET", QStringLiteral("workflow/orders?scope=receiver&limit=20&view=summary"));
    ASSERT_EQ(listed, 200);
    const boost::json::array& theirs = orders.at("data").at("Orders").as_array();
    ASSERT_EQ(theirs.size(), 1u);
    const QString orderId = QString::fromStdString(std::string(theirs.front().at("id").as_string()));
    const auto [read, full] = customer.call("GET", QStringLiteral("workflow/orders/") + orderId);
    ASSERT_EQ(read, 200);
    const boost::json::value order = full.at("data").at("Order");
    const boost::json::value& cart = order.at("cart");
    const boost::json::array& lines = cart.at("productsList").as_array();
    ASSERT_EQ(lines.size(), 3u) << boost::json::serialize(cart);
    const auto chosenOf = [](const boost::json::value& line) {
        QStringList chosen;
        for (const boost::json::value& group : line.at("selectedOptionGroups").as_array())
            for (const boost::json::value& option : group.at("options").as_array())
                chosen << QString::fromStdString(std::string(group.at("id").as_string())) + QLatin1Char('/')
                        + QString::fromStdString(std::string(option.at("id").as_string()))
                        + (option.at("isSelected").as_bool() ? QString() : QStringLiteral(" (not selected)"));
        return chosen;
    };
    struct Size {
        const char* variant;
        const char* title;
        int64_t price;
        int64_t qty;
    };
    const Size sizes[] = {{"prd-008-M", "Size(Medium)", 1400, 2}, {"prd-008-S", "Size(Small)", 900, 1}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i].variant);
        const boost::json::value& line = lines[i];
        EXPECT_EQ(line.at("id").as_string(), "prd-008");
        EXPECT_EQ(line.at("productName").as_string(), "Margherita");
        EXPECT_EQ(line.at("sellingPrice").to_number<int64_t>(), 900) << "the product's own price";
        EXPECT_EQ(line.at("selectedQuantity").to_number<int64_t>(), 0);
        const boost::json::array& variants = line.at("variations").at("combinedVariants").as_array();
        ASSERT_EQ(variants.size(), 1u) << boost::json::serialize(line);
        const boost::json::value& v = variants.front();
        EXPECT_EQ(v.at("id").as_string(), sizes[i].variant);
        EXPECT_EQ(v.at("combinedTitle").as_string(), sizes[i].title);
        EXPECT_EQ(v.at("price").to_number<int64_t>(), sizes[i].price);
        EXPECT_EQ(v.at("selectedQuantity").to_number<int64_t>(), sizes[i].qty);
        EXPECT_FALSE(v.at("discountAppliedUsingPromo").as_bool());
        EXPECT_EQ(chosenOf(line), QStringList{QStringLiteral("og-008-crust/crust-thin")});
    }
    const boost::json::value& meal = lines[2];
    EXPECT_TRUE(meal.at("id").as_string().starts_with("prd-001_opt_")) << "the cart line's id";
    EXPECT_EQ(meal.at("productName").as_string(), "Classic Beef Burger");
    EXPECT_EQ(meal.at("sellingPrice").to_number<int64_t>(), 650);
    EXPECT_EQ(meal.at("selectedQuantity").to_number<int64_t>(), 1);
    EXPECT_TRUE(meal.at("variations").at("combinedVariants").as_array().empty());
    EXPECT_EQ(chosenOf(meal), QStringList{QStringLiteral("og-001-meal/meal-fries")});
    // The back end took the large window's tax: each taxed line's unit price with its options,
    // the meal's fries too: 16 % of 2 × 1,400 + 900 + (650 + 350) = 4,700 in cash (the phone's
    // rule, on the selling prices alone, would give 696).
    EXPECT_EQ(cart.at("productsTotalAmount").to_number<int64_t>(), 4700);
    EXPECT_EQ(cart.at("totalItemInCart").to_number<int64_t>(), 4);
    EXPECT_EQ(cart.at("taxCalculatedAmount").to_number<int64_t>(), 752);
    EXPECT_EQ(order.at("taxBasis").at("taxable").to_number<int64_t>(), 4700) << "what a later payment is taxed on";
    const int64_t grand = cart.at("cartGrandTotalAmount").to_number<int64_t>();
    EXPECT_EQ(grand, 4700 + 752 + cart.at("deliveryCharges").to_number<int64_t>());
    EXPECT_EQ(QStringLiteral("Rs. ") + QString::number(grand), shownTotal);
    const int64_t number = order.at("serialNo").to_number<int64_t>();

    // The cashier's board: the order opened beside the list shows each size with its quantity,
    // its price and its crust, and the meal with its option.
    {
        auto signingOut = status_services::signOut();
        testsupport::await(std::move(signingOut));
    }
    ASSERT_TRUE(settleUntil([&] { return route() == Routes::LOGNIN_STEP0_OPTIONS_WEB; })) << route().toStdString();
    ASSERT_NO_FATAL_FAILURE(
        signIn(QStringLiteral("cashier"), testsupport::LocalBackend::demoPin(QStringLiteral("cashier")), true));
    ASSERT_NO_FATAL_FAILURE(openTheDesktopBoard());
    auto board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_NO_FATAL_FAILURE(chooseChannel(QStringLiteral("orderWorkflowChannels"), QStringLiteral("ONLINE")));
    ASSERT_TRUE(settleUntil([&] { return rowsOnScreen().count(number) == 1; })) << rowsOnScreen().size() << " rows";
    auto* view = boardView();
    grid::DataTableView* grid = view->tableArea()->table();
    int at = -1;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (const WorkflowViewOrder* row = view->tableSource()->rowForTap(r + 1); row && row->orderNo == number)
            at = r;
    ASSERT_GE(at, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(at, 0)).center());
    QStringList tiles;
    ASSERT_TRUE(settleUntil([&] {
        tiles.clear();
        for (QWidget* tile : m_window->findChildren<QWidget*>(QStringLiteral("orderLineTile"))) {
            if (!tile->isVisible())
                continue;
            QStringList texts;
            for (QLabel* label : tile->findChildren<QLabel*>())
                if (!label->text().trimmed().isEmpty())
                    texts << label->text().trimmed();
            tiles << texts.join(QStringLiteral(" | "));
        }
        return board->order.serialNo == number && tiles.size() == 3;
    })) << tiles.join(QStringLiteral("\n")).toStdString();
    screenshot(QStringLiteral("journey_sizes_board"));
    const auto tileWith = [&](const QString& a, const QString& b) { return tiles.filter(a).filter(b).size(); };
    EXPECT_EQ(tileWith(QStringLiteral("Margherita | Rs. 1400 | Qty: 2"), QStringLiteral("Medium")), 1)
        << tiles.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(tileWith(QStringLiteral("Margherita | Rs. 900 | Qty: 1"), QStringLiteral("Small")), 1)
        << tiles.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(tiles.filter(QStringLiteral("Thin")).size(), 2) << tiles.join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(tileWith(QStringLiteral("Classic Beef Burger | Rs. 1000 | Qty: 1"), QStringLiteral("Fries and drink")), 1)
        << tiles.join(QStringLiteral("\n")).toStdString();
}

// The demo seed with a second restaurant of the city that runs an offer of the program's offer
// table and is temporarily closed, and the demo restaurant closed today by its hours (open every
// other day, so it opens at midnight): today is the business's date at `start`.
QString seedWithAnOfferAndTheHours(const QDateTime& start)
{
    return journey::seededFixture([start](boost::json::value& seed) {
        boost::json::array& businesses = seed.at("businesses").as_array();
        boost::json::object offer;
        for (auto& business : businesses) {
            if (business.at("id").as_string() != "biz-demo-001")
                continue;
            offer = business.as_object();
            const QString today = start.toTimeZone(QTimeZone("Asia/Karachi")).date().toString(u"dddd");
            boost::json::array week;
            for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
                week.push_back(boost::json::object{
                    {"dayName", day}, {"openingTime", "00:00"}, {"closingTime", "00:00"}, {"isOpen", today != QLatin1String(day)}});
            business.as_object()["businessTimings"] = std::move(week);
        }
        if (offer.empty())
            return; // no demo restaurant to copy: the journey's own checks say so
        offer["id"] = "01176670015094x76367";
        offer["name"] = "Harbour Offers Kitchen";
        offer["isTemporarilyClosed"] = true;
        businesses.push_back(offer);
        boost::json::array& products = seed.at("products").as_array();
        for (const auto& product : products) {
            if (product.at("id").as_string() != "prd-001")
                continue;
            boost::json::object copy = product.as_object();
            copy["id"] = "prd-offer-001";
            copy["businessId"] = "01176670015094x76367";
            products.push_back(copy);
            break;
        }
    });
}

class CustomerDashboardJourney : public journey::ProgramJourney {
protected:
    // The clocks start at 11:00 in Karachi: the day closed by the hours is the one the journey
    // runs in, whatever the hour.
    explicit CustomerDashboardJourney(const QDateTime& start = journey::businessMorning())
        : journey::ProgramJourney(testsupport::LocalBackend::Options{.clockAt = start, .fixture = seedWithAnOfferAndTheHours(start)})
    {}
};

// The desktop customer home as its Part has it: the header band with the delivery location and
// the favourites switch, the search beside the tabs, and cards whose badge says what the hours
// say (a temporarily closed restaurant so; one closed today when it opens) and whose tags show
// a restaurant's offer.
TEST_F(CustomerDashboardJourney, TheHomeShowsTheHeaderTheSearchBesideTheTabsAndEachRestaurantsHoursAndOffer)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("customer"),
                                   testsupport::LocalBackend::demoPassword(QStringLiteral("customer")), false,
                                   Routes::CUSTOMER_DASHBOARD_DESKTOP));
    kit::CardGridView* grid = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        grid = dynamic_cast<kit::CardGridView*>(shown<QListView>(QStringLiteral("restaurantList")));
        return grid && grid->model()->rowCount() == 2 && grid->model()->index(0, 0).data().toString() != QString();
    })) << route().toStdString()
        << " " << toastText().toStdString();
    auto home = navigator().registry().find<MorvessaSfrCustomerDashboardWebController>();
    ASSERT_TRUE(home);
    ASSERT_FALSE(home->isLoading.value());

    // The header band: the customer's address on the location chip, the favourites switch.
    auto* header = dynamic_cast<CustomHeaderForLoggedInUser*>(shown<QWidget>(QStringLiteral("customHeader")));
    ASSERT_NE(header, nullptr) << "no header band";
    auto* chip = dynamic_cast<LocationPopupMenu*>(shown<QWidget>(QStringLiteral("headerLocation")));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->shownText(), home->selectedAddress.value().address.trimmed());
    EXPECT_FALSE(chip->shownText().isEmpty());
    auto* pill = dynamic_cast<FavouritesButton*>(shown<QWidget>(QStringLiteral("headerFavourites")));
    ASSERT_NE(pill, nullptr);
    clickThroughWindow(pill);
    EXPECT_TRUE(home->showFavouritesOnly.value());
    EXPECT_TRUE(pill->filterApplied());
    clickThroughWindow(pill);
    EXPECT_FALSE(pill->filterApplied());
    ASSERT_TRUE(settleUntil([&] { return grid->model()->rowCount() == 2; }));

    // The search ("Search...") sits in one band with the tabs, left of them.
    auto* search = shown<QLineEdit>(QStringLiteral("listingSearch"));
    auto* tabs = shown<QWidget>(QStringLiteral("categoryTab_0"));
    ASSERT_TRUE(search && tabs);
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Search..."));
    const QRect searchAt(search->mapTo(m_window.get(), QPoint(0, 0)), search->size());
    const QRect tabAt(tabs->mapTo(m_window.get(), QPoint(0, 0)), tabs->size());
    EXPECT_LT(searchAt.right(), tabAt.left());
    EXPECT_LT(std::abs(searchAt.center().y() - tabAt.center().y()), 20) << "one band";
    EXPECT_FALSE(shown<QWidget>(QStringLiteral("dashboardFiltersPlaceholder"))) << "loaded: the filters themselves";

    // Each card's badge and tags, as the list shows them.
    const auto* cards = dynamic_cast<const RestaurantCardDelegate*>(grid->itemDelegate());
    ASSERT_NE(cards, nullptr);
    const QImage painted = grid->viewport()->grab().toImage();
    int checked = 0;
    const auto* shownRows = dynamic_cast<const fw::ListModel<RestaurantCardRow>*>(grid->model());
    ASSERT_NE(shownRows, nullptr);
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const RestaurantCardData& card = shownRows->rowAt(row)->card;
        SCOPED_TRACE(card.business.name.toStdString());
        const RestaurantCardDelegate::TagChips chips =
            cards->tagChips(grid->visualRect(grid->model()->index(row, 0)), card, grid->font());
        const qreal ratio = painted.devicePixelRatio();
        const auto colourAt = [&](const QPoint& at) { return painted.pixelColor(QPoint(at.x() * ratio, at.y() * ratio)); };
        if (card.business.name == QLatin1String("Harbour Offers Kitchen")) {
            ++checked;
            EXPECT_EQ(card.statusLabel, QStringLiteral("Temporarily Closed"));
            EXPECT_TRUE(card.isClosed);
            EXPECT_FALSE(card.isOpen);
            EXPECT_EQ(card.offerText, QStringLiteral("Up to 10% OFF"));
            ASSERT_FALSE(chips.offer.isEmpty()) << "no offer chip";
            EXPECT_EQ(colourAt(QPoint(chips.offer.left() + 4, chips.offer.center().y())), AppColors::primary())
                << "the offer chip in the primary colour";
        } else {
            ++checked;
            EXPECT_EQ(card.business.name, QStringLiteral("Demo Grill House"));
            EXPECT_TRUE(card.statusLabel.startsWith(QStringLiteral("Opening in "))) << card.statusLabel.toStdString();
            EXPECT_TRUE(card.isClosed);
            EXPECT_TRUE(card.offerText.isEmpty());
            EXPECT_TRUE(chips.offer.isEmpty());
            EXPECT_NE(colourAt(QPoint(chips.type.right() + 14, chips.type.center().y())), AppColors::primary())
                << "no offer chip beside the kind";
        }
    }
    EXPECT_EQ(checked, 2);
    screenshot(QStringLiteral("journey_customer_dashboard"));

    // The desktop favourites of a customer who saved none: the empty state's own words.
    (void)navigator().toNamed(Routes::PATH_RESTAURANTS_FAVOURITES);
    QLabel* empty = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        empty = shown<QLabel>(QStringLiteral("listingEmpty"));
        return route() == Routes::PATH_RESTAURANTS_FAVOURITES && empty;
    })) << route().toStdString();
    screenshot(QStringLiteral("journey_customer_favourites_empty"));
    EXPECT_EQ(empty->text(), QStringLiteral("No favourite restaurants"));
    // The kit's empty state: its line under the title.
    QStringList said;
    for (QLabel* line : empty->parentWidget()->findChildren<QLabel*>())
        if (line->isVisible() && !line->text().isEmpty())
            said << line->text();
    EXPECT_TRUE(said.contains(QStringLiteral("Add restaurants from the dashboard"))) << said.join(QLatin1Char('|')).toStdString();
}

} // namespace storefront_web_journey
