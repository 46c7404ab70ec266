/*
 * Names the desktop controller type for the shared template, which does the whole registration for
 * this route.
 */
#include "app/modules/login/web/bindings/login_step0_options_web_binding.h"

#include "app/modules/login/shared/bindings/login_options_binding.h"
#include "app/modules/login/web/controllers/login_step0_options_web_controller.h"

void LoginStep0OptionsWebBinding::dependencies(const fw::RouteContext& ctx)
{
    putLoginOptionsController<LoginStep0OptionsWebController>(ctx);
}
