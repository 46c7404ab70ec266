/*
 * Registers the route's controller together with the dialogs it asks its question through.
 */
#include "app/modules/delete_user_account/shared/bindings/delete_user_account_binding.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/delete_user_account/shared/controllers/delete_user_account_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void DeleteUserAccountBinding::dependencies(const fw::RouteContext& ctx)
{
    auto dialogs = ctx.registry().require<ControllerDialogs>();
    // The dialogs are captured by value, so the factory does not need ctx when it runs later.
    ctx.registry().lazyPut<DeleteUserAccountController>(
        [dialogs] { return std::make_shared<DeleteUserAccountController>(dialogs); });
}
