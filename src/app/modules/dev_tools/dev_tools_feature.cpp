#include "app/modules/dev_tools/dev_tools_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/dev_tools/web/views/morvessa_custom_sidebar_test_page.h"

using AppPages::PageRow;

Feature devToolsFeature()
{
    auto routes = [] {
        // The custom sidebar on a page of its own, for trying it out during development.
        return std::vector<PageRow>{
            {.path = Routes::PATH_DEV_MORVESSA_CUSTOM_SIDEBAR,
             .title = QStringLiteral("Morvessa custom sidebar (test)"),
             .screenName = QStringLiteral("MorvessaCustomSidebarTestPage"),
             .page = [](const fw::RouteContext&) -> QWidget* { return new MorvessaCustomSidebarTestPage; }}};
    };
    return {.name = QStringLiteral("development tools"), .routes = routes};
}
