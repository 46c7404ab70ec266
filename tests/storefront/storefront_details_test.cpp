// Storefront details. Quick presses on the counters, given as a person gives them: through the
// window, where two presses close together reach the list as a click and a double click. Each
// press on a "+" or "−" counts, and none opens the product's page. The menu's open state, which
// follows the restaurant's hours while the menu stays open; and the phone menu following the
// shared delivery address.
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "storefront/sfr_web_fixture.h"

#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"

#include <QtGui/QWindow>

namespace storefront_details {

using namespace sfr_web_tests;
using View = SfrRestaurantsItemsListingWebView;

class QuickClicks : public WebStorefront {
protected:
    // Two presses at `at` of `target`, close enough together to make a double click.
    void doubleClick(QWidget* target, QPoint at)
    {
        QWindow* handle = window()->windowHandle();
        ASSERT_NE(handle, nullptr);
        QTest::mouseDClick(handle, Qt::LeftButton, Qt::NoModifier, target->mapTo(window(), at));
        settle();
    }
    // The row whose first card (or only text) is `first`; -1 when none.
    static int rowOf(QListView* list, const QString& first)
    {
        for (int i = 0; list && i < list->model()->rowCount(); ++i)
            if (list->model()->index(i, 0).data().toString().section(QLatin1Char('\n'), 0, 0) == first)
                return i;
        return -1;
    }
};

TEST_F(QuickClicks, EachPressOnTheLargeStorefrontsCountersCounts)
{
    struct Row {
        const char* what;
        bool cartLine;        // the cart panel's line, else the burger's card
        View::CardPart card;  // where on the card
        View::LinePart line;  // where on the line
        int64_t burgersAfter; // from 2 in the cart
        size_t pagesOpened;
    };
    const Row rows[] = {
        {"the card pill's plus", false, View::CardPart::plus, View::LinePart::plus, 4, 0},
        {"the card pill's minus", false, View::CardPart::minus, View::LinePart::plus, 0, 0},
        {"the cart line's plus", true, View::CardPart::plus, View::LinePart::plus, 4, 0},
        {"the cart line's minus", true, View::CardPart::plus, View::LinePart::minus, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (controller)
            controller->close();
        OnlineOrderUtil::reset();
        make();
        popups->confirmAnswer = true;
        ASSERT_EQ(controller->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
        controller->handlePillPlusClick(burger);
        ASSERT_EQ(controller->getItemCartCount(burger), 2);
        auto c = controller;
        showPage([c] { return new View(c); });
        settle();
        if (row.cartLine) {
            auto* lines = find<QListView>(QStringLiteral("webCartLines"));
            ASSERT_TRUE(lines && lines->model()->rowCount() == 1);
            const QRect rect = lines->visualRect(lines->model()->index(0, 0));
            doubleClick(lines->viewport(), View::lineRect(rect, row.line).center());
        } else {
            auto* menu = find<QListView>(QStringLiteral("webMenuList"));
            const int at = rowOf(menu, QStringLiteral("Classic Beef Burger"));
            ASSERT_GE(at, 0);
            const QRect rect = menu->visualRect(menu->model()->index(at, 0));
            doubleClick(menu->viewport(), View::cardRect(rect, 0, row.card).center());
        }
        settle(400ms);
        EXPECT_EQ(controller->getItemCartCount(burger), row.burgersAfter);
        EXPECT_EQ(popups->choices.size(), row.pagesOpened);
        popups->choices.clear();
    }
}

// The phone menu's pill: a quick second "+" adds a second one.
TEST_F(QuickClicks, EachPressOnThePhoneMenusPillCounts)
{
    OnlineOrderUtil::getInstance().onlineBusiness = webRestaurant();
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(std::make_shared<RestStorefrontSource>(),
                                                                            webRestaurant(), webArea());
    sftest::fileMenu(*menu, {burger, drink}, {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")}});
    menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, false);
    ASSERT_EQ(menu->handlePlusClick(burger), VkSfrRestaurantsItemsListingMobController::Plus::added);
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* list = find<QListView>(QStringLiteral("menuList"));
    ASSERT_TRUE(list);
    int burgerRow = -1;
    for (int i = 0; i < list->model()->rowCount() && burgerRow < 0; ++i)
        if (list->model()->index(i, 0).data().toString() == QLatin1String("Classic Beef Burger"))
            burgerRow = i;
    ASSERT_GE(burgerRow, 0);
    ASSERT_TRUE(menu->isPillShown(burger.id));
    // The pill's "+" at its right end, over the card's picture, where the card draws it.
    const QRect card = list->visualRect(list->model()->index(burgerRow, 0)).adjusted(12, 4, -12, -4);
    const QRect picture(card.right() - 96 - 8, card.top() + (card.height() - 96) / 2, 96, 96);
    doubleClick(list->viewport(), QPoint(picture.right() - 10, picture.bottom() - 12));
    EXPECT_EQ(menu->getItemCartCount(burger), 3);
    menu->close();
}

// A restaurant opening at 12:00 (UTC) whose menu is shown from 11:59:20: both menus' badges say
// it is not open, then, once the hour has come, "Open", without anything else happening.
TEST_F(QuickClicks, TheMenusOpenStateFollowsTheHoursWhileItIsShown)
{
    Business evening = webRestaurant();
    evening.timezone = QStringLiteral("UTC");
    for (TimeSchedule& day : evening.businessTimings) {
        day.openingTime = QStringLiteral("12:00");
        day.closingTime = QStringLiteral("22:00");
    }
    struct Row {
        const char* what;
        const char* badge;
        std::function<QWidget*()> page;
    };
    std::shared_ptr<VkSfrRestaurantsItemsListingMobController> phone;
    const Row rows[] = {
        {"the phone menu", "menuOpenState",
         [&] {
             phone = std::make_shared<VkSfrRestaurantsItemsListingMobController>(std::make_shared<RestStorefrontSource>(),
                                                                                 evening, webArea());
             auto menu = phone;
             return new VkSfrRestaurantsItemsListingMobView(menu);
         }},
        {"the large storefront", "webOpenBadge",
         [&] {
             make(evening);
             auto c = controller;
             return new View(c);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clock().setNow(QDateTime(QDate(2026, 6, 1), QTime(11, 59, 20), Qt::UTC));
        showPage(row.page);
        settle();
        const auto badge = [&] { return dynamic_cast<OpeningStatusBadge*>(find<QWidget>(QString::fromLatin1(row.badge))); };
        ASSERT_TRUE(badge());
        EXPECT_NE(badge()->label(), QStringLiteral("Open"));
        EXPECT_FALSE(badge()->label().isEmpty());
        settle(61s);
        ASSERT_TRUE(badge());
        EXPECT_EQ(badge()->label(), QStringLiteral("Open")) << "at " << clock().now().toString().toStdString();
    }
    if (phone)
        phone->close();
}

// The phone menu follows the shared delivery address: only the last of a burst counts, 350 ms
// after it; an address the restaurant does not reach has no area, no charge and no distance,
// and one it reaches has its area's.
TEST_F(QuickClicks, ThePhoneMenuTakesTheLastDeliveryAddressOfABurst)
{
    OnlineOrderUtil::getInstance().onlineBusiness = webRestaurant();
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(std::make_shared<RestStorefrontSource>(),
                                                                            webRestaurant(), webArea());
    menu->proceedWithBusinessAndProductSetup();
    menu->followSharedAddress();
    const auto at = [](const char* lat, const char* lng) {
        ShippingAddress a = ShippingAddress::empty();
        a.address = QStringLiteral("somewhere");
        a.latitude = QString::fromLatin1(lat);
        a.longitude = QString::fromLatin1(lng);
        return a;
    };
    const auto order = [] { return OnlineOrderUtil::getInstance().orderInProgress.value().order; };
    auto& shared = CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress;
    ASSERT_EQ(order().cart.deliveryCharges, 150);
    struct Step {
        const char* what;
        std::vector<ShippingAddress> burst;
        const char* distance;
        int64_t charge;
    };
    const Step steps[] = {
        {"near, then Lahore: Lahore counts", {at("33.7210", "73.0560"), at("31.5204", "74.3587")}, "", 0},
        {"Lahore, then next door: next door counts", {at("31.5204", "74.3587"), at("33.7215", "73.0549")}, "Within 3 km", 150},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const QString before = menu->distanceText.value();
        const int64_t chargeBefore = order().cart.deliveryCharges;
        for (const ShippingAddress& a : step.burst) {
            shared.set(a);
            settle(100ms);
        }
        settle(240ms);
        EXPECT_EQ(menu->distanceText.value(), before) << "nothing before the burst has settled";
        EXPECT_EQ(order().cart.deliveryCharges, chargeBefore);
        settle(20ms);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            settle();
            return order().shippingAddress.latitude == step.burst.back().latitude;
        }));
        EXPECT_EQ(menu->distanceText.value(), QString::fromUtf8(step.distance));
        EXPECT_EQ(order().cart.deliveryCharges, step.charge);
        EXPECT_EQ(menu->selectedAreaInfo.value().deliveryCharges, step.charge);
    }
    menu->close();
}

} // namespace storefront_details
