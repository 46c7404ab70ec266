/*
 * Registers a factory for each desktop sign-up controller, which runs only when the controller is
 * first looked up.
 */
#include "app/modules/signup/web/bindings/signup_web_bindings.h"

#include "app/modules/signup/web/controllers/signup_step0_options_web_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

void SignupStep0OptionsWebBinding::dependencies(const fw::RouteContext& ctx)
{
    // Copied out of `ctx` because the factory runs later, when that reference may no longer be
    // valid.
    std::any arguments = ctx.arguments;
    ctx.registry().lazyPut<SignupStep0OptionsWebController>(
        [arguments] { return std::make_shared<SignupStep0OptionsWebController>(arguments); });
}

void SignupSuccessWebBinding::dependencies(const fw::RouteContext& ctx)
{
    ctx.registry().lazyPut<SignupSuccessWebController>([] { return std::make_shared<SignupSuccessWebController>(); });
}
