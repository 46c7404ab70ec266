/*
 * Leaves the success page through AppLanding; the returned task ends only when that move has.
 */
#include "app/modules/signup/shared/controllers/signup_success_controller_base.h"

#include "app/core/navigation/app_landing.h"
#include "app/core/utils/app_utils.h"

QCoro::Task<void> SignupSuccessControllerBase::navigateToLogin()
{
    auto moving = AppLanding::moveToDashboard();
    co_await std::move(moving);
}
