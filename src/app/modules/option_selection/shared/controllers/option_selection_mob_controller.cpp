/*
 * Opens the destination of each choice, awaiting the navigation under the controller's life token.
 */
#include "app/modules/option_selection/shared/controllers/option_selection_mob_controller.h"

#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "framework/async.h"
#include "framework/navigator.h"

QCoro::Task<void> OptionSelectionMobController::onOrderFoodClick()
{
    co_await fw::guarded(lifeToken(), NavHandlingUtils::goToCustomerDashboard());
}

QCoro::Task<void> OptionSelectionMobController::onPartnerWithUsClick()
{
    // Without a root navigator the coroutine just ends and the tap opens nothing.
    if (auto* navigator = fw::Navigator::root())
        co_await fw::guarded(lifeToken(), navigator->toNamed(Routes::PARTNER_WITH_US_FORM_MOB));
}
