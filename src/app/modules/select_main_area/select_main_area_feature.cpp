/*
 * Describes the main area selection as a feature with a single page row, which joins the path, the
 * title, the page builder and the recipe for the controller.
 */
#include "app/modules/select_main_area/select_main_area_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/select_main_area/controllers/select_main_area_controller.h"
#include "app/modules/select_main_area/views/select_main_area_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

Feature selectMainAreaFeature()
{
    auto routes = [] {
        // The last two entries follow the order of the controller's constructor parameters: a
        // source from makeGeographyMainAreaSource, then the route argument "showBackButton", which
        // counts as false when it is not given.
        return std::vector<AppPages::PageRow>{AppPages::controllerRow<SelectMainAreaController>(
            Routes::PATH_AREAS_SELECT_MAIN, QStringLiteral("Select Main Area"), select_main_area_view::page,
            {.access = AppPages::Access::open}, fw::fresh(&makeGeographyMainAreaSource),
            fw::argument<bool>(QStringLiteral("showBackButton"), false))};
    };
    return {.name = QStringLiteral("select main area"), .routes = routes};
}
