// The storefront at a phone's width (390 wide): the menu's header keeps the whole restaurant name
// with its Info, Reviews and Favourite buttons under it, and the restaurant list's own buttons
// wrap onto another line instead of running past the window's edge.
#include "app/core/secure/secure_store.h"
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
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace storefront_phone_width {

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

TEST_F(StorefrontPhoneWidth, TheRestaurantListsButtonsWrapInsideTheWindow)
{
    auto listing = std::make_shared<MorvessaSfrRestaurantsListingMobController>(source);
    showPage([listing] { return new MorvessaSfrRestaurantsListingMobView(listing); });
    settle();
    for (const char* button : {"listingChangeAddress", "listingMyOrders", "listingAccount", "listingFavourites"})
        EXPECT_TRUE(insideTheWindow(find<QPushButton>(QString::fromLatin1(button)))) << button;
    screenshot(QStringLiteral("storefront_list_phone_buttons"));
}

} // namespace storefront_phone_width
