// The mobile sign-in screen's controller: the shared sign-in form, the back button (also shown
// when a checkout waits for the sign-in with its completion callback) and the fingerprint button.
#pragma once

#include "app/modules/login/shared/controllers/login_form_state.h"
#include "app/modules/login_flow/shared/controllers/base_mobile_login_flow_controller.h"

class LoginOptionsMobController : public BaseMobileLoginFlowController, public LoginFormState {
public:
    explicit LoginOptionsMobController(std::shared_ptr<LoginUsersApi> users, std::any routeArguments = {},
                                       std::shared_ptr<DesktopUpdateGate> updates = nullptr);

    // Reads the route arguments into the login-flow base and sets the back-button flag; the
    // ready hook runs it.
    void applyRouteArguments();
    // The "Log in" button and the "done" key of the password and PIN fields.
    QCoro::Task<void> submitStaffLoginFromFields();
    QCoro::Task<void> onBackButtonClicked(std::any result = {});
    QCoro::Task<void> handleFingerprintLoginTap();

protected:
    void onReady() override;

private:
    std::any m_routeArguments;
};
