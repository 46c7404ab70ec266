#include "app/modules/delete_user_account/shared/bindings/delete_user_account_binding.h"

#include "app/modules/delete_user_account/shared/controllers/delete_user_account_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void DeleteUserAccountBinding::dependencies(const fw::RouteContext& ctx)
{
    ctx.registry().lazyPut<DeleteUserAccountController>([] { return std::make_shared<DeleteUserAccountController>(); });
}
