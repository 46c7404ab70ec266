/*
 * Turns a page's back requests into calls on the form and answers each one with a refusal, leaving
 * the form to close the page.
 */
#include "app/modules/business_onboarding/shared/controllers/business_form_back_guard.h"

#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

void sendBackRequestsToForm(const fw::RouteContext& ctx, const std::shared_ptr<CreateUpdateBusinessBaseController>& form,
                            const QString& tag)
{
    fw::Navigator* navigator = ctx.navigator();
    if (!navigator)
        return;
    std::weak_ptr<CreateUpdateBusinessBaseController> weak = form;
    // The guard holds the form weakly, so it does not extend the form's life.
    navigator->setBackGuard(ctx.id, [weak, tag]() -> QCoro::Task<bool> {
        if (auto c = weak.lock())
            fw::spawnHeld(c, &CreateUpdateBusinessBaseController::onBackButtonClicked, tag);
        co_return false;
    });
}
