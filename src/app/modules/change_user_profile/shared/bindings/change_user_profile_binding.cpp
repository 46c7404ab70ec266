/*
 * Registers a deferred factory for the page's controller in the route's registry.
 */
#include "app/modules/change_user_profile/shared/bindings/change_user_profile_binding.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/change_user_profile/shared/controllers/change_user_profile_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void ChangeUserProfileBinding::dependencies(const fw::RouteContext& ctx)
{
    // Looked up now and captured by value, so the factory owns its dialogs and needs no route
    // context when it runs later.
    auto dialogs = ctx.registry().require<ControllerDialogs>();
    ctx.registry().lazyPut<ChangeUserProfileController>(
        [dialogs] { return std::make_shared<ChangeUserProfileController>(dialogs); });
}
