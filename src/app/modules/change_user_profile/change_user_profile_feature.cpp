#include "app/modules/change_user_profile/change_user_profile_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/services/status_notices.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/shell/feature.h"
#include "app/shell/frame/profile_side_panels.h"
#include "app/modules/change_user_profile/shared/bindings/change_user_profile_binding.h"
#include "app/modules/change_user_profile/shared/bindings/change_user_profile_services.h"
#include "app/modules/change_user_profile/shared/views/change_user_profile_view.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature changeUserProfileFeature()
{
    auto routes = [] {
        // A signed-in user without a business profile may open it too (to choose one). The
        // sidebar stays while the user works in a business.
        return std::vector<PageRow>{AppPages::screenRow<ChangeUserProfileView, ChangeUserProfileBinding>(
            Routes::CHANGE_USER_PROFILE, QStringLiteral("Change User Profile"),
            {.access = Access::signedIn})};
    };
    return {.name = QStringLiteral("change user profile"),
            .services = wireChangeUserProfileServices,
            .routes = routes,
            .ports = {fw::Port::of<ProfileSwitcher>(), fw::Port::of<SwitchProfileSource>(), fw::Port::of<ControllerDialogs>()}};
}
