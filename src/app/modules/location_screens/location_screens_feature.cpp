#include "app/modules/location_screens/location_screens_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/location_screens/mobile/views/location_screens_mob_views.h"
#include "app/modules/location_screens/shared/controllers/location_screens_controllers.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "place_picker/select_map_location_view.h"

using AppPages::Access;
using AppPages::PageRow;

Feature locationScreensFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{
            // Opened by its path; no other screen of the flow links to it.
            {.path = Routes::PATH_APP_LOCATION_INTRO,
             .title = QStringLiteral("Allow Location"),
             .screenName = QStringLiteral("LocationIntroMobView"),
             .access = Access::open,
             .page = location_screens_view::introPage,
             .bindings = {fw::lazyPutNew<LocationIntroMobController>()}},
            {.path = Routes::LOCATION_PERMISSION_DENIED_MOB,
             .title = QStringLiteral("Share Location"),
             .screenName = QStringLiteral("LocationPermissionDeniedMobView"),
             .access = Access::open,
             .page = location_screens_view::deniedPage,
             .bindings = {fw::lazyPutNew<LocationPermissionDeniedMobController>()}},
            // The place picker's bench, opened by its path alone; the view keeps a fresh
            // controller of its own for each opening.
            {.path = Routes::PATH_MAP_SELECT_LOCATION,
             .title = QStringLiteral("Select Map Location"),
             .screenName = QStringLiteral("SelectMapLocationView"),
             .access = Access::open,
             .page = select_map_location_view::page,
             .bindings = {fw::lazyPutNew<SelectMapLocationController>()}},
        };
    };
    return {.name = QStringLiteral("location screens"), .routes = routes};
}
