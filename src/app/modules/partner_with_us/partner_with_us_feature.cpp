/*
 * Registers the partner request form as a feature with one route, tying its path and title to the
 * page builder and the controller type, with open access.
 */
#include "app/modules/partner_with_us/partner_with_us_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/partner_with_us/mobile/views/partner_with_us_form_mob_view.h"
#include "app/modules/partner_with_us/shared/controllers/partner_with_us_form_mob_controller.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature partnerWithUsFeature()
{
    // The rows sit behind a function, so the list is built when `routes` is called, not when the
    // feature is described.
    auto routes = [] {
        return std::vector<PageRow>{
            AppPages::controllerRow<PartnerWithUsFormMobController>(Routes::PARTNER_WITH_US_FORM_MOB,
                                                                    QStringLiteral("Partner with Us"), partner_with_us_view::page,
                                                                    {.access = Access::open}),
        };
    };
    return {.name = QStringLiteral("partner with us"), .routes = routes};
}
