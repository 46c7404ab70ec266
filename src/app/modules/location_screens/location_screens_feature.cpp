#include "app/modules/location_screens/location_screens_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/location_screens/mobile/views/location_screens_mob_views.h"
#include "app/modules/location_screens/shared/controllers/location_screens_controllers.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"
#include "place_picker/select_map_location_view.h"

using AppPages::Access;
using AppPages::PageRow;

Feature locationScreensFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{
            // Opened by its path; no other screen of the flow links to it.
            AppPages::controllerRow<LocationIntroMobController>(Routes::PATH_APP_LOCATION_INTRO, QStringLiteral("Allow Location"),
                                                                location_screens_view::introPage, {.access = Access::open}),
            AppPages::controllerRow<LocationPermissionDeniedMobController>(
                Routes::LOCATION_PERMISSION_DENIED_MOB, QStringLiteral("Share Location"), location_screens_view::deniedPage,
                {.access = Access::open}),
            // The place picker's bench, opened by its path alone; the view keeps a fresh
            // controller of its own for each opening.
            AppPages::controllerRow<SelectMapLocationController>(Routes::PATH_MAP_SELECT_LOCATION,
                                                                 QStringLiteral("Select Map Location"),
                                                                 select_map_location_view::page, {.access = Access::open}),
        };
    };
    return {.name = QStringLiteral("location screens"), .routes = routes};
}
