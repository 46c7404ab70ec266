// The desktop customer home as its screen tests start it: the restaurants stored as the last
// fetch left them and measured for an address in Islamabad, through the controller's own
// category build, with the load ended and a short list's pictures already asked for.
#pragma once

#include "app/core/session/business_context.h"
#include "app/core/utils/app_utils.h"
#include "app/models/shipping_address.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"
#include "support/async.h"

#include <memory>
#include <vector>

namespace sftest {

// A restaurant with the standard delivery area "30-40" minutes, Rs. 150, served at any distance,
// in one catalogue category (the home lists only restaurants that have one).
inline Business withStandardArea(Business b, const char* time = "30-40", int64_t charge = 150)
{
    AreaInfo area;
    area.id = QStringLiteral("000");
    area.name = QStringLiteral("Std");
    area.estimatedDeliveryTime = QString::fromLatin1(time);
    area.deliveryTimeType = QStringLiteral("03");
    area.deliveryCharges = charge;
    b.useStandardDeliveryCharges = true;
    b.areaInfoList = {jsonio::JsonMap(area.toMap())};
    if (b.categoryIds.isEmpty())
        b.categoryIds = {QStringLiteral("cat-grill")};
    return b;
}

inline ShippingAddress islamabadAddress()
{
    ShippingAddress at = ShippingAddress::empty();
    at.address = QStringLiteral("House 12, Street 5");
    at.city = QStringLiteral("Islamabad");
    at.latitude = QStringLiteral("33.7296");
    at.longitude = QStringLiteral("73.0931");
    return at;
}

inline std::shared_ptr<MorvessaSfrCustomerDashboardWebController> dashboardShowing(std::shared_ptr<StorefrontSource> source,
                                                                                   const std::vector<Business>& businesses)
{
    auto d = std::make_shared<MorvessaSfrCustomerDashboardWebController>(std::move(source));
    BusinessContext::instance().setAllBusinesses(businesses);
    d->selectedAddress.set(islamabadAddress());
    d->categories.set({AppUtils::allCategoriesOption()});
    d->selectedCategory = AppUtils::allCategoriesOption();
    d->isLoading.set(false);
    d->smallListAssetsPreloaded.set(true);
    testsupport::await(d->setupAllBusinesses());
    return d;
}

} // namespace sftest
