// The storefront at a phone's width (390 wide): the menu's header keeps the whole restaurant name
// with its Info, Reviews and Favourite buttons under it, and its open state on the coloured badge;
// the "All" tab is marked as the menu opens; the restaurant list's header keeps its buttons and
// the account menu inside the window; a cart line's name can be read whole.
#include "app/core/secure/secure_store.h"
#include "app/core/utils/storefront_cart.h"
#include "app/custom_widgets/controls/tab_strip.h"
#include "app/custom_widgets/visuals/opening_status_badge.h"
#include "app/modules/storefront/shared/controllers/cart_selected_items_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_order_views.h"
#include "app/shell/frame/custom_header.h"
#include "app/shell/frame/profile_menu_destinations.h"
#include "app/shell/frame/profile_popup_menu.h"
#include "app/shell/theme_applier.h"
#include "app/theme/app_theme.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_discovery_views.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "storefront/storefront_test_records.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace storefront_phone_width {

using sftest::onSale;

class StorefrontPhoneWidth : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        User customer;
        customer.id = QStringLiteral("usr-customer-004");
        customer.name = QStringLiteral("Demo Customer");
        Session::storeLoggedInUser(customer);
        Session::userLoginInState().set(true);
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kUser);
        window()->setFixedSize(390, 844);
        settle();
    }
    void TearDown() override
    {
        window()->setFixedSize(kWindowSize);
        Session::storeLoggedInUser(User{});
        Session::userLoginInState().set(false);
        OnlineOrderUtil::reset();
        fw::Translations::instance().clear();
    }
    // `w` lies inside the window from its left edge to its right edge.
    ::testing::AssertionResult insideTheWindow(QWidget* w)
    {
        if (!w || !w->isVisible())
            return ::testing::AssertionFailure() << "not shown";
        const QRect at(w->mapTo(window(), QPoint(0, 0)), w->size());
        if (at.left() < 0 || at.right() >= window()->width())
            return ::testing::AssertionFailure()
                << w->objectName().toStdString() << " spans " << at.left() << ".." << at.right() << " of " << window()->width();
        return ::testing::AssertionSuccess();
    }

    InMemorySecureStore keys;
    QTemporaryDir dir;
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

TEST_F(StorefrontPhoneWidth, TheMenusHeaderKeepsTheWholeNameAndItsButtons)
{
    Business b = Business::empty(BusinessConfigDefaults::builtIn());
    b.id = QStringLiteral("biz-demo-001");
    b.name = QStringLiteral("Demo Grill House");
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, AreaInfo{});
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    auto* name = find<QLabel>(QStringLiteral("restaurantName"));
    ASSERT_TRUE(name);
    EXPECT_TRUE(insideTheWindow(name));
    EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(b.name)) << "the name fits on its line";
    for (const char* button : {"restaurantInfoButton", "restaurantReviewsButton", "favouriteButton"})
        EXPECT_TRUE(insideTheWindow(find<QPushButton>(QString::fromLatin1(button)))) << button;
    screenshot(QStringLiteral("storefront_menu_phone_header"));
}

// As the menu loads, its tabs arrive before its section is chosen: "All" is marked all the same,
// and the open state is the kit's badge in green, in both themes (an emoji dot came out black).
TEST_F(StorefrontPhoneWidth, TheMenuOpensOnAMarkedAllTabWithAGreenOpenBadge)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        applyAppTheme(true, dark);
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, sftest::allDay(), AreaInfo{});
        showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
        settle();
        sftest::fileMenu(*menu, {onSale("prd-001", "Classic Beef Burger", 650, "cat-burgers"),
                                 onSale("prd-021", "Mint Margarita", 180, "cat-drinks")},
                                {{QStringLiteral("cat-burgers"), QStringLiteral("Burgers")},
                                 {QStringLiteral("cat-drinks"), QStringLiteral("Drinks")}});
        menu->onSubCategoryClick(ShopFromRestaurantBaseController::kAll, true);
        settle();
        auto* tabs = find<kit::TabStrip>(QStringLiteral("menuTabs"));
        ASSERT_TRUE(tabs);
        ASSERT_EQ(tabs->count(), 3) << "All, Burgers, Drinks";
        const int chosen = tabs->indexOf(tabs->chosen());
        ASSERT_GE(chosen, 0);
        EXPECT_EQ(tabs->tab(chosen).text, QStringLiteral("All"));

        auto* badge = dynamic_cast<OpeningStatusBadge*>(find<QWidget>(QStringLiteral("menuOpenState")));
        ASSERT_TRUE(badge);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->label(), QStringLiteral("Open"));
        const QColor dot = badge->colors().dot;
        EXPECT_GT(dot.green(), dot.red());
        EXPECT_GT(dot.green(), dot.blue());
        EXPECT_TRUE(insideTheWindow(badge));
        screenshot(dark ? QStringLiteral("storefront_menu_phone_open_dark") : QStringLiteral("storefront_menu_phone_open_light"));

        // A click on the Drinks tab, where the strip draws it, shows that section alone.
        ASSERT_EQ(tabs->tab(2).text, QStringLiteral("Drinks"));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        settle();
        EXPECT_EQ(menu->selectedSubCategoryKey.value(), QStringLiteral("sub:sub-cat-drinks"));
        EXPECT_EQ(tabs->chosen(), QStringLiteral("sub:sub-cat-drinks"));
        QStringList shown;
        for (const MenuCategoryGroup& group : menu->categoryGroups.value())
            for (const auto& entry : group.items)
                shown << entry.front().productName;
        EXPECT_EQ(shown, QStringList{QStringLiteral("Mint Margarita")});
    }
    applyAppTheme(true, false);
}

// The line's name has one line beside the picture, up to the edit and delete buttons, and a
// longer one is cut there; the quantity box and the amount sit under it. At 110 pixels for the
// amount beside four controls a phone left the name some 60 pixels ("Classi…").
TEST_F(StorefrontPhoneWidth, ACartLinesNameTakesOneLineBesideItsControls)
{
    OnlineOrderUtil::getInstance().onlineBusiness = sftest::allDay();
    StorefrontCart cart;
    const QString names[] = {QStringLiteral("Classic Beef Burger"), QStringLiteral("Chicken Tikka Family Platter with Garlic Naan")};
    cart.quickAdd(onSale("prd-001", "Classic Beef Burger", 650, "cat-burgers"));
    cart.quickAdd(onSale("prd-018", "Chicken Tikka Family Platter with Garlic Naan", 12500, "cat-karahi"));
    for (int i = 0; i < 11; ++i)
        cart.quickAdd(onSale("prd-018", "Chicken Tikka Family Platter with Garlic Naan", 12500, "cat-karahi"));
    auto controller = std::make_shared<CartSelectedItemsMobController>();
    showPage([controller] { return new CartSelectedItemsMobView(controller); });
    settle();
    auto* list = find<QListView>(QStringLiteral("cartLines"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->model()->rowCount(), 2);
    QFont bold = list->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    using C = CartSelectedItemsMobView::LineControl;
    for (int row = 0; row < 2; ++row) {
        const QRect rowRect = list->visualRect(list->model()->index(row, 0));
        const QRect name = CartSelectedItemsMobView::controlRect(rowRect, C::name);
        SCOPED_TRACE(names[row].toStdString());
        EXPECT_GE(name.height(), metrics.height()) << "the name has its line";
        EXPECT_LT(name.height(), 2 * metrics.lineSpacing()) << "the name has one line only";
        EXPECT_TRUE(list->viewport()->rect().contains(name));
        for (const C control : {C::minus, C::plus, C::edit, C::remove, C::picture}) {
            const QRect at = CartSelectedItemsMobView::controlRect(rowRect, control);
            EXPECT_FALSE(at.intersects(name)) << "control " << int(control);
            EXPECT_TRUE(rowRect.contains(at)) << "control " << int(control);
        }
    }
    EXPECT_GE(CartSelectedItemsMobView::controlRect(list->visualRect(list->model()->index(0, 0)), C::name).width(),
              metrics.horizontalAdvance(names[0]))
        << "a short name is read whole";
    screenshot(QStringLiteral("storefront_cart_phone_lines_light"));
    applyAppTheme(true, true);
    showPage([controller] { return new CartSelectedItemsMobView(controller); });
    settle();
    screenshot(QStringLiteral("storefront_cart_phone_lines_dark"));
    applyAppTheme(true, false);
}

TEST_F(StorefrontPhoneWidth, TheRestaurantListsHeaderKeepsItsButtonsInsideTheWindow)
{
    // The account menu of the signed-in header, as the program registers it.
    registerProfileMenu();
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    settle();
    for (const char* button : {"listingLocationButton", "listingChangeAddress", "listingFavourites", "profileMenuTrigger"})
        EXPECT_TRUE(insideTheWindow(find<QWidget>(QString::fromLatin1(button)))) << button;
    // The customer's orders and account are reached from that menu and the tabs under the list,
    // not from buttons of the list itself.
    for (QAbstractButton* button : window()->findChildren<QAbstractButton*>())
        for (const char* text : {"My Orders", "My Order", "Account"})
            EXPECT_NE(button->text().toStdString(), text) << button->objectName().toStdString();
    screenshot(QStringLiteral("storefront_list_phone_buttons"));
    HeaderMenus::instance().profile = nullptr;
    fw::Registry::instance().remove<ProfileMenuDestinations>({}, fw::Registry::RemoveMode::Force);
}

} // namespace storefront_phone_width
