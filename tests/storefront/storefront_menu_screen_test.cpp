// The phone menu of one restaurant as it opens: the order it prepares, its header and its cards.
#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/models/area_info.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "app/modules/storefront/web/views/storefront_menu_view.h"
#include "framework/translations.h"
#include "l10n/english.h"
#include "storefront/storefront_test_records.h"
#include "app/core/secure/secure_store.h"
#include "support/program_probes.h"
#include "support/screen_fixture.h"
#include "support/test_box.h"

#include <QtCore/QTemporaryDir>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {


AreaInfo area(const char* time, const char* unit, int64_t charge)
{
    AreaInfo a;
    a.id = QStringLiteral("003");
    a.name = QStringLiteral("Within 3 km");
    a.estimatedDeliveryTime = QString::fromLatin1(time);
    a.deliveryTimeType = QString::fromLatin1(unit);
    a.deliveryCharges = charge;
    return a;
}

Business restaurant()
{
    return sftest::allDay(true);
}

class MenuScreen : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        fw::Translations::instance().clear();
        l10n::installTranslations();
        OnlineOrderUtil::reset();
        // The shared delivery context keeps what it is given in the program's store.
        ASSERT_TRUE(testsupport::openTestBox(keys, dir.path() + QStringLiteral("/appdata")));
    }
    void TearDown() override
    {
        OnlineOrderUtil::reset();
        HiveServiceProbe::reset();
        fw::Translations::instance().clear();
    }
    QTemporaryDir dir;
    InMemorySecureStore keys;
    std::shared_ptr<StorefrontSource> source = std::make_shared<RestStorefrontSource>();
};

// The order a menu opens on: a restaurant with standard charges delivers under its first area
// (its charge and the area the shared delivery context holds), unless that area is blank; an area
// without a charge of its own leaves the standard charge; the payment starts as cash.
TEST_F(MenuScreen, AMenuWithStandardChargesDeliversUnderTheRestaurantsFirstArea)
{
    struct Row {
        const char* name;
        bool standard;
        boost::json::array areas;
        int64_t handedCharge;
        const char* areaInForce;
        int64_t cartCharge;
    };
    const boost::json::object flat{{"id", "std"}, {"name", "Everywhere"}, {"deliveryCharges", 150}};
    const boost::json::object blank{{"id", ""}, {"name", ""}, {"deliveryCharges", 0}};
    const Row rows[] = {
        {"StandardFirstAreaWins", true, {flat}, 40, "std", 150},
        {"StandardOverAFreeHandedArea", true, {flat}, 0, "std", 150},
        {"StandardWithoutAreasKeepsTheHandedOne", true, {}, 80, "003", 80},
        {"StandardBlankFirstAreaKeepsTheHandedOne", true, {blank}, 0, "003", 0},
        {"DistanceChargesKeepTheHandedArea", false, {flat}, 0, "003", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OnlineOrderUtil::reset();
        OnlineOrderUtil::getInstance().orderInProgress.update(
            [](OnlineOrderUtil::OrderBox& box) { box.order.paymentMethod = QStringLiteral("CARD"); });
        Business b = restaurant();
        b.useStandardDeliveryCharges = row.standard;
        b.areaInfoList.clear();
        for (const auto& a : row.areas)
            b.areaInfoList.push_back(jsonio::JsonMap(a.as_object()));
        OnlineOrderUtil::getInstance().onlineBusiness = b; // the same restaurant: the order is not started afresh
        auto menu = std::make_shared<VkSfrRestaurantsItemsListingMobController>(source, b, area("30-40", "03", row.handedCharge));
        menu->proceedWithBusinessAndProductSetup();
        EXPECT_EQ(menu->selectedAreaInfo.value().id, QString::fromLatin1(row.areaInForce));
        EXPECT_EQ(jsonio::readAnyAsText(
                      CustomBaseController::instance()->shippingAddressController()->selectedAreaInfo.value().get().if_contains("id")),
                  row.standard && QString::fromLatin1(row.areaInForce) == QLatin1String("std") ? QStringLiteral("std") : QString())
            << "the shared delivery context";
        const Order& order = OnlineOrderUtil::getInstance().orderInProgress.value().order;
        EXPECT_EQ(order.cart.deliveryCharges, row.cartCharge);
        EXPECT_EQ(order.paymentMethod, QStringLiteral("CASH"));
        EXPECT_EQ(order.deliveryType, QStringLiteral("HOME_DELIVERY"));
        CustomBaseController::instance()->shippingAddressController()->selectedAreaInfo.set(
            jsonio::JsonMap(CustomSfrOrderDetailController::blankAreaInfo()));
        menu->close();
    }
}

} // namespace
