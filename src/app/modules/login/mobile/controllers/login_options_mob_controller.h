// The mobile sign-in screen's controller: the shared sign-in form, the back button (also shown
// when a checkout waits for the sign-in with its completion callback) and the fingerprint button.
#pragma once

#include "app/modules/login/shared/controllers/login_options_controller.h"
#include "app/modules/login_flow/shared/controllers/base_mobile_login_flow_controller.h"

class LoginOptionsMobController : public LoginOptionsController<BaseMobileLoginFlowController> {
public:
    using LoginOptionsController::LoginOptionsController;

    QCoro::Task<void> handleFingerprintLoginTap();

protected:
    bool wantsBackButton() const override;
};
