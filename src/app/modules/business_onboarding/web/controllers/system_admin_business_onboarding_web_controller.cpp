/*
 * Gates the base form's loading on the signed-in role, and otherwise closes the screen with a
 * result telling the opener that nothing was saved.
 */
#include "app/modules/business_onboarding/web/controllers/system_admin_business_onboarding_web_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/utils/status_utils.h"
#include "framework/async.h"

QString SystemAdminBusinessOnboardingWebController::postSaveRoute() const
{
    return fromSystemAdminBusinessList() ? Routes::BUSINESS_LISTING_FOR_APPROVAL : QString();
}

QCoro::Task<void> SystemAdminBusinessOnboardingWebController::loadForm()
{
    if (BusinessEditPolicy::isSystemAdmin(environment().signedInRole())) {
        auto loading = BusinessOnboardingWebController::loadForm();
        co_await std::move(loading);
        co_return;
    }
    m_refused = true;
    environment().showError(kRefused);
    // Taken before the wait, because the controller may be gone once the frame has passed; its
    // members are touched again only after this token says it still lives.
    const fw::LifeToken life = lifeToken();
    co_await fw::nextFrame();
    if (!life.alive())
        co_return;
    // Nothing was saved: the opener must not reload as if it had been.
    auto leaving = popOrNavigateAfterOnboarding(BusinessOnboardingResult::nothingSaved());
    co_await fw::guarded(life, std::move(leaving));
}
