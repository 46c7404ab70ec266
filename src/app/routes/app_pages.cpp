#include "app/routes/app_pages.h"

#include "app/core/navigation/routes.h"
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"

namespace AppPages {

std::vector<fw::RouteEntry> routes()
{
    return {};
}

fw::RouteEntry unknownRoute()
{
    return {.path = Routes::PAGE_NOT_FOUND, .title = QString(), .page = [](const fw::RouteContext&) -> QWidget* {
                return new PageNotFoundWebView;
            }};
}

void install(fw::RouteTable& table)
{
    for (fw::RouteEntry& entry : routes())
        table.add(std::move(entry));
    table.setUnknownRoute(unknownRoute());
}

} // namespace AppPages
