#include "app/modules/signup/shared/controllers/signup_success_controller_base.h"

#include "app/core/utils/app_utils.h"

QCoro::Task<void> SignupSuccessControllerBase::navigateToLogin()
{
    auto moving = AppUtils::moveToDashboard();
    co_await std::move(moving);
}
