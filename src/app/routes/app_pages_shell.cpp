#include "app/core/navigation/routes.h"
#include "app/custom_widgets/dialogs/inactive_business_dialogs.h"
#include "app/custom_widgets/empty_states/page_not_found_web_view.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

fw::RouteEntry notFoundEntry()
{
    return unguardedEntry({.path = Routes::PAGE_NOT_FOUND,
                           .title = QStringLiteral("Page Not Found"),
                           .screenName = QStringLiteral("PageNotFoundWebView"),
                           .wrap = Wrap::bare,
                           .page = [](const fw::RouteContext&) -> QWidget* { return new PageNotFoundWebView; }});
}

std::vector<fw::RouteEntry> shellPages()
{
    std::vector<fw::RouteEntry> entries;
    entries.push_back(notFoundEntry());
    // The block page reads the business from the route's arguments itself.
    entries.push_back(guardedEntry({.path = Routes::PATH_BUSINESS_INACTIVE_BLOCK,
                                    .title = QStringLiteral("Business Inactive"),
                                    .screenName = QStringLiteral("BusinessInactiveBlockView"),
                                    .access = Access::signedIn,
                                    .wrap = Wrap::bare,
                                    .page = businessInactiveBlockPage}));
    return entries;
}

} // namespace AppPages
