#include "app/modules/option_selection/option_selection_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/option_selection/mobile/views/option_selection_mob_view.h"
#include "app/modules/option_selection/shared/controllers/option_selection_mob_controller.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::Access;
using AppPages::PageRow;

Feature optionSelectionFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{
            {.path = Routes::OPTION_SELECTION_MOB,
             .title = QStringLiteral("Option Selection"),
             .screenName = QStringLiteral("OptionSelectionMobView"),
             .access = Access::open,
             .page = option_selection_view::page,
             .bindings = {fw::lazyPutNew<OptionSelectionMobController>()}},
        };
    };
    return {.name = QStringLiteral("option selection"), .routes = routes};
}
