#include "app/core/navigation/routes.h"
#include "app/modules/change_user_profile/shared/bindings/change_user_profile_binding.h"
#include "app/modules/change_user_profile/shared/views/change_user_profile_view.h"
#include "app/routes/app_pages_groups.h"
#include "app/routes/route_entries.h"

namespace AppPages {

std::vector<fw::RouteEntry> profilePages()
{
    std::vector<fw::RouteEntry> entries;
    // The switch of the active business: a signed-in user without a business profile may open it
    // too (to choose one). The sidebar stays while the user works in a business.
    entries.push_back(guardedEntry({.path = Routes::CHANGE_USER_PROFILE,
                                    .title = QStringLiteral("Change User Profile"),
                                    .screenName = QStringLiteral("ChangeUserProfileView"),
                                    .access = Access::signedIn,
                                    .shell = WebShellKind::businessWhenProfile,
                                    .page = ChangeUserProfileView::page,
                                    .bindings = {ChangeUserProfileBinding::dependencies}}));
    return entries;
}

} // namespace AppPages
