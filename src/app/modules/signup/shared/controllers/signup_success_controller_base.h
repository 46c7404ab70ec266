// The sign-up success screens' controller: "Continue" moves the signed-in user to their first
// screen (the storefront for a visitor without a session); it never opens the sign-in screen.
#pragma once

#include "app/modules/base/base_controller.h"

class SignupSuccessControllerBase : public BaseController {
public:
    QCoro::Task<void> navigateToLogin();
};
