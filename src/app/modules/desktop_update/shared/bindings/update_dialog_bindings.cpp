/*
 * Makes the bindings that put each update dialog's controller into the registry of its route.
 */
#include "app/modules/desktop_update/shared/bindings/update_dialog_bindings.h"

#include "app/modules/desktop_update/shared/controllers/update_progress_controller.h"
#include "app/modules/desktop_update/shared/controllers/update_prompt_controller.h"
#include "framework/registry.h"
#include "framework/route_context.h"

fw::Binding UpdateDialogBindings::prompt(UpdatePrompt prompt)
{
    // The lambda owns the prompt, so it can run after this call has returned.
    return [prompt = std::move(prompt)](const fw::RouteContext& ctx) {
        ctx.registry().put(std::make_shared<UpdatePromptController>(prompt));
    };
}

fw::Binding UpdateDialogBindings::progress(const fw::Rx<double>& progress)
{
    // Captured by reference: the caller's progress value must outlive the binding.
    return [&progress](const fw::RouteContext& ctx) { ctx.registry().put(std::make_shared<UpdateProgressController>(progress)); };
}
