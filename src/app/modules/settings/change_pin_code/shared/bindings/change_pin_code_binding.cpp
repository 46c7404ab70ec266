/*
 * Registers how the PIN change controller is made: the dialogs are required right away, and the
 * factory keeps them until the controller is asked for.
 */
#include "app/modules/settings/change_pin_code/shared/bindings/change_pin_code_binding.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/settings/change_pin_code/shared/controllers/change_pin_code_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void ChangePinCodeBinding::dependencies(const fw::RouteContext& ctx)
{
    auto dialogs = ctx.registry().require<ControllerDialogs>();
    ctx.registry().lazyPut<ChangePinCodeController>([dialogs] { return std::make_shared<ChangePinCodeController>(dialogs); });
}
