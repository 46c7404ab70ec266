#include "app/core/navigation/routes.h"
#include "app/modules/dev_tools/web/views/morvessa_custom_sidebar_test_page.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

std::vector<fw::RouteEntry> devPages()
{
    std::vector<fw::RouteEntry> entries;
    // The custom sidebar on a page of its own, for trying it out during development.
    entries.push_back(
        guardedEntry({.path = Routes::PATH_DEV_MORVESSA_CUSTOM_SIDEBAR,
                      .title = QStringLiteral("Morvessa custom sidebar (test)"),
                      .screenName = QStringLiteral("MorvessaCustomSidebarTestPage"),
                      .page = [](const fw::RouteContext&) -> QWidget* { return new MorvessaCustomSidebarTestPage; }}));
    return entries;
}

} // namespace AppPages
