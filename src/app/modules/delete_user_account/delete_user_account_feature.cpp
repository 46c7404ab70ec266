#include "app/modules/delete_user_account/delete_user_account_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "framework/registry.h"
#include "app/modules/delete_user_account/shared/bindings/delete_user_account_binding.h"
#include "app/modules/delete_user_account/shared/views/delete_user_account_view.h"

using AppPages::Access;
using AppPages::PageRow;

Feature deleteUserAccountFeature()
{
    auto routes = [] {
        // Like the PIN pages: sign-in required, the business shell kept around it.
        return std::vector<PageRow>{{.path = Routes::DELETE_USER_ACCOUNT,
                                     .title = QStringLiteral("Delete User Account"),
                                     .screenName = QStringLiteral("DeleteUserAccountView"),
                                     .access = Access::signedIn,
                                     .shell = WebShellKind::businessWhenProfile,
                                     .page = DeleteUserAccountView::page,
                                     .bindings = {DeleteUserAccountBinding::dependencies}}};
    };
    return {.name = QStringLiteral("delete user account"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
