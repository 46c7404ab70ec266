#include "app/modules/delete_user_account/delete_user_account_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "app/modules/delete_user_account/shared/bindings/delete_user_account_binding.h"
#include "app/modules/delete_user_account/shared/views/delete_user_account_view.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature deleteUserAccountFeature()
{
    auto routes = [] {
        // Sign-in required. The screen has no header of its own, so a user working in a business
        // keeps the business shell around it as the way back.
        return std::vector<PageRow>{AppPages::screenRow<DeleteUserAccountView, DeleteUserAccountBinding>(
            Routes::DELETE_USER_ACCOUNT, QStringLiteral("Delete User Account"),
            {.access = Access::signedIn, .shell = WebShellKind::businessWhenProfile})};
    };
    return {.name = QStringLiteral("delete user account"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
