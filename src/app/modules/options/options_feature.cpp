#include "app/modules/options/options_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/options/shared/controllers/select_list_option_controller.h"
#include "app/modules/options/shared/views/select_list_option_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature optionsFeature()
{
    auto routes = [] {
        // Open to anyone: the drop-down sheets of every screen lead here, signed in or not. Each
        // opening (a page or a pop-up) has a controller of its own, which reads its arguments.
        std::vector<PageRow> rows;
        rows.push_back(AppPages::screenRow<SelectListOptionView>(
            Routes::SELECT_LIST_OPTION, QStringLiteral("Select List Option"),
            {.access = Access::open,
             .bindings = {fw::putNew<SelectListOptionController>(fw::routeArguments(), fw::routeNavigator(), fw::routeId())}}));
        // The user's own saved areas, handed in by whoever opens the path; it needs a sign-in but
        // no business profile.
        rows.push_back(
            {.path = Routes::PATH_DELIVERY_AREAS_SELECT_SAVED,
             .title = QStringLiteral("Select From Saved Delivery Areas"),
             .screenName = QStringLiteral("SelectFromSavedDeliveryAreasView"),
             .access = Access::signedIn,
             .page = fw::viewPage<SelectListOptionView, SelectListOptionController>(),
             .bindings = {fw::putNew<SelectListOptionController>(fw::routeArguments(), fw::routeNavigator(), fw::routeId(),
                                                                 SelectListOptionController::Kind::savedDeliveryAreas)}});
        return rows;
    };
    return {.name = QStringLiteral("options"), .routes = routes};
}
