/*
 * Adds a location-first route to the shared sign-in flow: when the route arguments ask for it, a
 * customer without a home business lands on the storefront listing. Otherwise the base decides. It
 * also supplies a push token sync for the post-login work.
 */
#include "app/modules/login_flow/shared/controllers/base_mobile_login_flow_controller.h"

#include "app/core/navigation/fcm_token_sync.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/session/session.h"
#include "framework/navigator.h"

void BaseMobileLoginFlowController::applyCommonLoginArguments(const std::any& arguments)
{
    if (!arguments.has_value())
        return;
    BaseLoginFlowController::applyCommonLoginArguments(arguments);
    // Goes back to false when arguments come without the key.
    fromLocationFirstFlow = fw::argValue<bool>(arguments, QStringLiteral("fromLocationFirstFlow")).value_or(false);
}

QCoro::Task<void> BaseMobileLoginFlowController::navigateForCustomerWithoutHomeBusiness(QWidget* context, User signedIn)
{
    if (!fromLocationFirstFlow) {
        auto moving = BaseLoginFlowController::navigateForCustomerWithoutHomeBusiness(context, signedIn);
        co_await std::move(moving);
        co_return;
    }
    // This route replaces the base's, so the checkout callback is not called even if one was
    // given.
    FingerPrintController::instance().clearFromDBIfDifferentUser();
    SharedPrefQuery::setUserAsDefault();
    Session::userLoginInState().set(true);
    runPostLoginSyncInBackground(signedIn.id, signedIn.homeBusinessId());
    if (fw::Navigator* navigator = fw::Navigator::root())
        (void)navigator->offAllNamed(kStorefrontListing);
}

std::function<QCoro::Task<void>()> BaseMobileLoginFlowController::platformPostLoginSyncStep() const
{
    // Captures nothing, so it can run after this controller is gone.
    return []() -> QCoro::Task<void> {
        FcmTokenSyncService::onAppResumed();
        co_return;
    };
}
