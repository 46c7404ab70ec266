/*
 * Registers a factory for the PIN create controller. The dialogs it needs are required at once and
 * captured, so the factory has them whenever it runs.
 */
#include "app/modules/settings/create_pin_code/shared/bindings/create_pin_code_binding.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/settings/create_pin_code/shared/controllers/create_pin_code_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void CreatePinCodeBinding::dependencies(const fw::RouteContext& ctx)
{
    auto dialogs = ctx.registry().require<ControllerDialogs>();
    ctx.registry().lazyPut<CreatePinCodeController>([dialogs] { return std::make_shared<CreatePinCodeController>(dialogs); });
}
