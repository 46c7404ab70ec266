// The phone menu's "More info": the restaurant's facts open as a sheet risen from the foot of the
// screen, across its width, under the menu's head.
#include "app/core/secure/secure_store.h"
#include "app/core/session/session.h"
#include "app/core/session/shared_pref_query.h"
#include "app/models/order_holders.h"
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
#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace restaurant_more_info_sheet {

class RestaurantMoreInfoSheet : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        SharedPrefQuery::setDefaultState(SharedPrefQuery::kUser);
        window()->setFixedSize(390, 844);
        settle();
    }
    void TearDown() override
    {
        window()->setFixedSize(kWindowSize);
        OnlineOrderUtil::reset();
        fw::Translations::instance().clear();
    }

    InMemorySecureStore keys;
    QTemporaryDir dir;
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

TEST_F(RestaurantMoreInfoSheet, MoreInfoRisesAsASheetFromTheFootOfThePhoneScreen)
{
    auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, sftest::allDay(), AreaInfo{});
    showPage([menu] { return new VkSfrRestaurantsItemsListingMobView(menu); });
    settle();
    click(QStringLiteral("restaurantInfoButton"));
    settle(std::chrono::milliseconds(600)); // past the sheet's entrance
    auto* view = window()->findChild<RestaurantMoreInfoView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    // Its title bar stands below the menu's head, which stays in sight above the sheet.
    auto* bar = view->findChild<QWidget*>(QStringLiteral("infoBar"));
    ASSERT_NE(bar, nullptr);
    const QPoint barAt = bar->mapTo(window(), QPoint(0, 0));
    EXPECT_GT(barAt.y(), window()->height() / 10) << "a sheet, not a page over the menu";
    // The sheet's own surface, just under its title bar, runs down to the screen's foot at both
    // sides: no veiled room is left beside or under it, as a card centred in the screen leaves.
    const QImage drawn = window()->grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    const int foot = drawn.height() - 2;
    const QRgb surface = drawn.pixelColor(2, barAt.y() + bar->height() + 4).rgb();
    EXPECT_EQ(drawn.pixelColor(2, foot).rgb(), surface) << "at the foot's left";
    EXPECT_EQ(drawn.pixelColor(drawn.width() - 3, foot).rgb(), surface) << "at the foot's right";
    screenshot(QStringLiteral("storefront_menu_phone_more_info_sheet"));
}

} // namespace restaurant_more_info_sheet
