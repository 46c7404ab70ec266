#include "app/modules/dev_tools/dev_tools_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/dev_tools/web/views/morvessa_custom_sidebar_test_page.h"
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

Feature devToolsFeature()
{
    auto routes = [] {
        // The custom sidebar on a page of its own, for trying it out during development.
        return std::vector<PageRow>{AppPages::screenRow<MorvessaCustomSidebarTestPage>(
            Routes::PATH_DEV_MORVESSA_CUSTOM_SIDEBAR, QStringLiteral("Morvessa custom sidebar (test)"))};
    };
    return {.name = QStringLiteral("development tools"), .routes = routes};
}
