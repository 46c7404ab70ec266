/*
 * Describes the feature to the shell as a name and a function that builds its page rows when
 * called. The one row ties the route to its controller type and page builder, with access open to
 * users who are not signed in.
 */
#include "app/modules/option_selection/option_selection_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/option_selection/mobile/views/option_selection_mob_view.h"
#include "app/modules/option_selection/shared/controllers/option_selection_mob_controller.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature optionSelectionFeature()
{
    // Captures nothing, so it can outlive this call; each run returns a fresh list.
    auto routes = [] {
        return std::vector<PageRow>{
            AppPages::controllerRow<OptionSelectionMobController>(Routes::OPTION_SELECTION_MOB,
                                                                  QStringLiteral("Option Selection"), option_selection_view::page,
                                                                  {.access = Access::open}),
        };
    };
    return {.name = QStringLiteral("option selection"), .routes = routes};
}
